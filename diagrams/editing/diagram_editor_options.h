#pragma once

#include <cstdint>

// What a new diagram editor takes from the program's options (grid, drawing area, grid dots);
// the host fills it from its option store.
struct TDiagramEditorOptions {
    int32_t GridWidth = 5;
    int32_t GridHeight = 5;
    int32_t DiagramWidth = 5000;
    int32_t DiagramHeight = 5000;
    bool ShowGrid = true;
};
