#pragma once

#include <string>

class PElement;
class PModel;
struct PUMLVerifyItem;

// The texts of the information panel's find and verification results.

// "(" meta-class name ") " path name: "(UMLClass) Model::Logical::Order".
std::string FoundElementText(const PModel& model);
// "(" element name ") " rule text; the rule text alone without an element.
std::string FailedElementText(const PUMLVerifyItem& rule, const PElement* element);
