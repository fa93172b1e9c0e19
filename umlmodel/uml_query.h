#pragma once

#include <string_view>

class PElement;
class POrderedSet;
class PUMLGeneralizableElement;
class PUMLModelElement;

// Read-only queries over the relations of UML elements. Each adds to a caller's set,
// which ignores nil and what it holds already.

// The element, then its parents and realized generalizable elements (interfaces
// included), level by level, each once; generalization cycles end. Everything already in
// the set is expanded too, so it must hold generalizable elements only (else EInvalidCast).
void CollectAllSupertypes(PUMLGeneralizableElement* element, POrderedSet& set);
// The items of the element's collection of that name, in order; a name the element's
// class does not declare raises EMetaCollectionNotExist. Nothing for nil.
void CollectCollectionItems(PElement* element, std::string_view collectionName, POrderedSet& set);
// The items of that collection over the element and all its supertypes, in supertype
// order; supertypes whose class lacks the collection are passed over.
void CollectInheritedCollectionItems(
    PUMLGeneralizableElement* element, std::string_view collectionName, POrderedSet& set);
// One step of the relationships attached to the element (dependencies, generalizations,
// associations, messages, links, stimuli, use case relations, association classes,
// transitions); true when the set grew. Callers wanting the closure call it again on
// what was added.
bool CollectAttachedRelationships(PUMLModelElement* element, POrderedSet& set);
