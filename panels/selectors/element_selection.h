#pragma once

#include <string>
#include <utility>
#include <vector>

class PElement;
class POrderedSet;

// The element pickers' rules, apart from their windows.

// OK of the element selector: with "not specified" ticked, yes; else an element whose exact
// meta-class name is one of the selectable kinds (a subclass does not count), or a data type.
bool CanAcceptSelection(bool notSpecified, const PElement* element, bool dataTypeChosen,
    const std::vector<std::string>& selectableKinds);

// The kinds a type, classifier or instantiation picker offers and accepts, in the order its
// tree shows them.
const std::vector<std::string>& TypeSelectorKinds();

// The data types of the included profiles in inclusion order: (data type name, profile name).
std::vector<std::pair<std::string, std::string>> IncludedDataTypes();
// How the data type box lists one: "Integer  (Base)" (two blanks).
std::string DataTypeEntryText(const std::string& dataType, const std::string& profile);

// How the element list shows a candidate: a UML model element with its stereotype, owner
// and signature, without the visibility symbol; any other element by its name.
std::string ElementListText(PElement* element);
// Every live instance of the meta class (exact name), with its subclasses' after them when
// asked; nothing for a name no meta class bears.
void CollectInstances(const std::string& metaClassName, bool includeChildren, POrderedSet& set);
// The items of the element's collection; with `inherited`, of its supertypes too (for a
// generalizable element).
void CollectListCollection(
    PElement* element, const std::string& collectionName, bool inherited, POrderedSet& set);
