#pragma once

#include "framework/views/parasitic_view.h"

#include <string>
#include <string_view>

class PEdgeView;

enum EdgePositionKind : uint8_t { epHead = 0, epMiddle = 1, epTail = 2 };

// "epHead", "epMiddle", "epTail"; empty for other values.
std::string EdgePositionKindToStr(EdgePositionKind kind);
// Exact, case-sensitive; every other text gives epHead.
EdgePositionKind StrToEdgePositionKind(std::string_view text);

// A parasitic view on an edge: anchored at the head end, the middle or the tail end of
// the host's route, with Alpha measured from the direction into the route.
class PEdgeParasiticView : public PParasiticView {
    MORVANE_DECLARE_CLASS(PEdgeParasiticView)
public:
    EdgePositionKind GetEdgePosition() const { return FEdgePosition; }
    void SetEdgePosition(EdgePositionKind kind) { FEdgePosition = kind; }
    // Nil once the host is freed.
    PEdgeView* GetHostEdge() const;
    void SetHostEdge(PEdgeView* edge);
    // HostEdge, else the container when it is an edge view; nil when none.
    PEdgeView* GetHost() const;

    // Without a host, or on a host without route, the view keeps its place.
    void ArrangeObject(PCanvas& canvas) override;

    MORVANE_DECLARE_REFLECTION

private:
    EdgePositionKind FEdgePosition = epHead;
    PViewLink FHostEdge;
};

// Base of node-shaped views that notation views hang on edges.
class PEdgeNodeView : public PEdgeParasiticView {
    MORVANE_DECLARE_CLASS(PEdgeNodeView)
};
