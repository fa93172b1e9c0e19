#pragma once

#include "framework/core/ordered_set.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

class PElement;

// The small routines the application object's edit operations share.

// The set of the one element (empty for nil).
POrderedSet SetOf(PObject* element);

// True as soon as one element whose meta class has the attribute holds another value text
// (exact comparison). Elements without the attribute are skipped; false for an empty set.
bool AttributeDiffers(const POrderedSet& elements, std::string_view attributeName, const std::string& value);
// The element's containing document becomes modified; nothing for nil or no document.
void MarkModified(const PElement* element);
// The same for several elements: their documents are found before the first is told it
// changed, since a subscriber told of it may free an element, or the project, meanwhile.
void MarkModified(std::initializer_list<const PElement*> elements);
void MarkModified(const std::vector<const PElement*>& elements);
void MarkAllModified(const POrderedSet& elements);
// Adds the model of each view that has one.
void CollectViewModels(const POrderedSet& views, POrderedSet& models);
// Drops every view contained, at any depth, in another view of the set, so a move does not
// move it twice.
void RemoveNestedViews(POrderedSet& views);
// The text with CR LF and lone CR turned into LF, for comparisons that ignore line-break style.
std::string WithLineFeeds(std::string_view text);
