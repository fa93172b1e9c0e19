#pragma once

#include "framework/views/parasitic_view.h"

#include <string>
#include <string_view>

class PEdgeView;
class PPoints;
struct TPoint;

enum EdgePositionKind : uint8_t { epHead = 0, epMiddle = 1, epTail = 2 };

// "epHead", "epMiddle", "epTail"; empty for other values.
std::string EdgePositionKindToStr(EdgePositionKind kind);
// Exact, case-sensitive; every other text gives epHead.
EdgePositionKind StrToEdgePositionKind(std::string_view text);

// Where a parasitic view at the position hangs on the route: the anchor point and the point
// that gives the direction of its angle (head: the last point toward the one before it;
// tail: the first toward the second; middle: the middle point toward the next, or for an
// even count the middle of the two middle points toward the second of them). A one-point
// route anchors on that point; false for a route without points.
bool GetEdgeAnchorLine(const PPoints& points, EdgePositionKind position, TPoint& anchor, TPoint& direction);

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
