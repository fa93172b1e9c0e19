#pragma once

#include <string>

class PElement;
class POrderedSet;

// The inspector frame's rules, apart from its widgets.

// What is inspected: 0 nothing, 1 one element, 2 several; and whether anything inspected
// belongs to a read-only document. Each answer is taken from the elements given only: an
// element outside every document is writable.
struct TInspectionState {
    int SelectionState = 0;
    bool ReadOnly = false;
};
TInspectionState InspectionStateOf(const POrderedSet& elements);

// The selection strip: " (Nothing Selected)", " (UMLClass) Name" or " (Multiple Elements
// Selected)", with the message table's texts.
std::string SelectionText(const POrderedSet& elements);
// The strip's height for a text of that width and height in the available width: as many
// lines as the text needs, plus four border heights; 0 when the width is not positive.
int SelectionTextHeight(int textWidth, int textHeight, int availableWidth, int borderHeight);
