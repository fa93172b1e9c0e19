#pragma once

#include "diagrams/layout/layout_engine.h"

#include <string>

struct GVC_s;

// Graphviz's layout library called in-process, with its plug-ins linked in (so no plug-in
// configuration is read and no font library is loaded) and numbers read and written with
// "." whatever the program's locale. The context is made on first use and kept.
//
// The only translation unit that includes Graphviz's headers: they cannot share one with
// libjpeg's.
class PGraphvizEngine final : public PLayoutEngine {
public:
    // "dot" (directed) or "neato" (undirected).
    explicit PGraphvizEngine(std::string layoutName);
    ~PGraphvizEngine() override;
    PGraphvizEngine(const PGraphvizEngine&) = delete;
    PGraphvizEngine& operator=(const PGraphvizEngine&) = delete;

    std::string Layout(std::string_view dotText) override;

private:
    std::string FLayoutName;
    GVC_s* FContext = nullptr;
};
