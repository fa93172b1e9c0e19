#pragma once

class PElement;

// The index of the element's picture in the shared element image list, or -1 when its kind
// has none. With showUnitState a package, subsystem, model or project shows whether it is
// a unit and read-only; showVisibility gives attributes and operations their visibility;
// showActionPlace tells entry, do and exit actions apart.
int GetElementImageIndex(
    const PElement* element, bool showUnitState, bool showVisibility, bool showActionPlace);
