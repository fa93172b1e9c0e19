#pragma once

#include <functional>
#include <string_view>

class PMetaModel;
class PModel;

// The search of the Find dialog over the live model elements, by name.
//
// The element type names the meta class "UML" + type, whose own elements are searched
// (a package search finds no models or subsystems); an abstract meta class, which has no
// elements of its own ("Instance"), covers those of its subclasses instead. A type without
// a meta class (the first entry of the dialog's list) covers every model element. A name
// matches when it holds the text, which must not be empty; without case sensitivity only the
// letters A to Z are folded. Hits come in the meta classes' element order.
//
// Answers the number of hits; found is called for each.
int FindElementsByName(const PMetaModel& metaModel, std::string_view text, std::string_view elementType,
    bool caseSensitive, const std::function<void(PModel& model)>& found);

// Whether the name holds the text (not empty), with the folding above.
bool NameHoldsText(std::string_view name, std::string_view text, bool caseSensitive);
