#pragma once

#include "automation/generated/client/uml_namespace.h"

#include <string>
#include <vector>

// What a reading of C++ headers can tell about the model below `root`, one sorted line per
// package, classifier, feature, literal and relationship, with paths relative to `root`.
// Features typed by a classifier (attributes and navigable association ends alike) are "end"
// lines, since C++ writes both as data members; text types are shown as written, and a result
// of "void" counts as none.
std::vector<std::string> ModelOutline(const MORVANE::Client::UMLNamespace& root);
// The lines joined with line breaks (for readable failures).
std::string Joined(const std::vector<std::string>& lines);
