#pragma once

#include <string>

class PElement;

// The captions of the inspector's floating editors: title + " - (" + the element's class
// name without its first letter + ") " + its name; without an element, title + " - (" +
// noElementText + ")".
std::string EditorCaption(
    const std::string& title, const PElement* element, const std::string& noElementText);

// The enabled states of a list's editing buttons (add, delete and edit, move up, move down)
// for a list of `count` items with `selected` selected (-1 for none).
struct TListButtonStates {
    bool Add = false;
    bool Delete = false;
    bool MoveUp = false;
    bool MoveDown = false;
    bool operator==(const TListButtonStates&) const = default;
};
TListButtonStates ListButtonStatesOf(bool enabled, int selected, int count);
