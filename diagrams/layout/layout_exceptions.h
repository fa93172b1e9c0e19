#pragma once

#include "platform/rtl/exceptions.h"

// Graphviz could not lay the graph out: a layout it does not know, a text it refuses. The
// message carries Graphviz's own reason.
class ELayoutEngineError : public Exception {
public:
    using Exception::Exception;
};

// The engine's answer is no plain output this program can read (a bad number, a missing
// field), or it names no node or edge view of the diagram. Raised before any view moves.
class ELayoutOutputError : public Exception {
public:
    using Exception::Exception;
};
