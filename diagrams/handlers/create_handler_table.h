#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// One palette tool: its handler's name (the key the host activates), the element kind and the
// argument passed on to the element's creation, whether the drag shows a line, and whether
// state views are framed as drop targets.
struct TCreateHandlerRow {
    std::string_view Name;
    std::string_view Kind;
    bool LineFeedback;
    bool FramesStates;
    int32_t Argument;
};

// Every palette tool, in the order the action processor creates their handlers.
std::span<const TCreateHandlerRow> CreateHandlerTable();
