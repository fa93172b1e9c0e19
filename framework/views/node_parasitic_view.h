#pragma once

#include "framework/views/parasitic_view.h"

// A parasitic view on a node: anchored at the centre of the host's box.
class PNodeParasiticView : public PParasiticView {
    MORVANE_DECLARE_CLASS(PNodeParasiticView)
public:
    // Nil once the host is freed.
    PNodeView* GetHostNode() const { return static_cast<PNodeView*>(FHostNode.Get()); }
    void SetHostNode(PNodeView* node) { FHostNode.Set(node); }
    // HostNode, else the container when it is a node view; nil when none.
    PNodeView* GetHost() const;

    // Without a host the view keeps its place.
    void ArrangeObject(PCanvas& canvas) override;

    MORVANE_DECLARE_REFLECTION

private:
    PViewLink FHostNode;
};

// Base of node-shaped views that notation views hang on nodes.
class PNodeNodeView : public PNodeParasiticView {
    MORVANE_DECLARE_CLASS(PNodeNodeView)
};
