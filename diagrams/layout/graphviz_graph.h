#pragma once

#include "platform/device/rect.h"

#include <cstdint>
#include <string>
#include <vector>

// A layout as read from Graphviz's plain output, lengths in points (1/72 inch, rounded), y
// as Graphviz gives it.

struct PGraphvizNode {
    std::string Name;
    // The top-left corner once read (Graphviz gives the centre).
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Width = 0;
    int32_t Height = 0;
};

struct PGraphvizEdge {
    std::string Label;
    std::string HeadName;
    std::string TailName;
    // From the tail end; as many as Graphviz gives, which a view's point list may not hold.
    std::vector<TPoint> Points;
};

struct PGraphvizGraph {
    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<PGraphvizNode> Nodes;
    std::vector<PGraphvizEdge> Edges;
};
