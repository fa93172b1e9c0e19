#pragma once

#include <string_view>

class PModel;
class PUMLElement;
class PUMLModelElement;
class PUMLNamespace;
class PUMLPackage;

// Finding UML elements by name, as typed type names and path names need. Names compare
// exactly (case-sensitive).

// The nearest owner up the chain that is a package (subsystem, model and project
// included); never the element itself; nil for nil or when there is none.
PUMLPackage* GetOwningPackage(const PModel* element);
// The first of the namespace's owned elements with exactly that name; false, and
// `element` left as it was, when there is none or the namespace is nil.
bool FindOwnedElementByName(std::string_view name, const PUMLNamespace* ns, PUMLModelElement*& element);
// The first of these that finds the name: the context itself when a namespace; its
// owning package; the packages that package imports or accesses (stereotype "import" or
// "access" in any letter case on its client dependencies), or such a supplier classifier
// of that name itself; the inclusive instances of the meta class of that name under the
// context's top owner (under any project when the context is in none); the name as
// a path from the context's top owner, with or without a leading "::". A step whose
// package is missing is passed over; nil when nothing is found or the context is nil.
PUMLElement* ResolveElementByName(
    const PModel* context, std::string_view name, std::string_view metaClassName);
