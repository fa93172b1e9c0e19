#pragma once

#include <string>
#include <string_view>

// What the automatic layout needs of Graphviz: DOT text in, the layout in Graphviz's
// "plain" format out (lengths in inches, y growing upwards). Tests answer with recorded
// output; the program runs Graphviz in-process (PGraphvizEngine).
class PLayoutEngine {
public:
    virtual ~PLayoutEngine() = default;
    // Raises ELayoutEngineError when the text cannot be laid out.
    virtual std::string Layout(std::string_view dotText) = 0;
};
