#pragma once

#include <cstdint>

class PCanvas;
class PCustomDiagramEditor;

// The hover cursor of the select handler: over a handle of the one selected node the sizing
// cursor of that handle, over an end of the one selected edge the hand, else the default.
class PManipulatableNotifier {
public:
    // x, y in paint-box pixels.
    void UpdateCursor(PCustomDiagramEditor& editor, PCanvas& canvas, int32_t x, int32_t y) const;
};
