#pragma once

#include <memory>
#include <string_view>

struct PGraphvizGraph;

// Reads Graphviz's "plain" output: the graph line first, then "node" and "edge" lines (the
// record word in any case), fields separated by runs of blanks; other lines, "stop" among
// them, are skipped. Numbers are read with "." only, whatever the locale.
class PGraphvizPlainOutputParser {
public:
    // The whole text is read before anything is answered: a bad line raises
    // ELayoutOutputError naming it, and no graph is made.
    std::unique_ptr<PGraphvizGraph> Parse(std::string_view text) const;
};
