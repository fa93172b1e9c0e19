#pragma once

#include "framework/drawing/points.h"
#include "framework/views/view.h"

#include <cstdint>
#include <string>
#include <string_view>

enum LineStyleKind : uint8_t { lsRectilinear = 0, lsOblique = 1 };

// "lsRectilinear", "lsOblique"; empty for other values.
std::string LineStyleKindToStr(LineStyleKind style);
// lsOblique only for the exact text "lsOblique".
LineStyleKind StrToLineStyleKind(std::string_view text);

// The line-shaped kind of view: a route from its Tail (point 0) to its Head (the last
// point), kept attached to the boxes of both ends on every arrange, obliquely or with
// horizontal and vertical segments only. An end may itself be an edge: the route then
// meets the middle of that edge.
//
// End decorations (HeadEndStyle, TailEndStyle): 0 none, 1 open arrow head, 2 filled arrow
// head, 3 hollow triangle, 4 filled triangle, 5 hollow diamond, 6 filled diamond, 7 and 8
// a hollow or filled diamond with an open arrow beyond it.
class PEdgeView : public PView {
    MORVANE_DECLARE_CLASS(PEdgeView)
public:
    // Nil once the end view is freed.
    PView* GetHead() const { return FHead.Get(); }
    void SetHead(PView* view) { FHead.Set(view); }
    PView* GetTail() const { return FTail.Get(); }
    void SetTail(PView* view) { FTail.Set(view); }
    bool GetDotted() const { return FDotted; }
    void SetDotted(bool value) { FDotted = value; }
    uint8_t GetHeadEndStyle() const { return FHeadEndStyle; }
    void SetHeadEndStyle(uint8_t style) { FHeadEndStyle = style; }
    uint8_t GetTailEndStyle() const { return FTailEndStyle; }
    void SetTailEndStyle(uint8_t style) { FTailEndStyle = style; }
    LineStyleKind GetLineStyle() const { return FLineStyle; }
    // Switching to lsRectilinear elbows the points first.
    void SetLineStyle(LineStyleKind style);

    const PPoints& GetPoints() const { return FPoints; }
    PPoints& GetPoints() { return FPoints; }
    // SetPoints unless points is nil or the own list.
    void AssignPoints(const PPoints* points);
    // The route from its text form; a bad text raises and leaves the route as it was. A text
    // of more than the capacity keeps the first points and logs one line.
    void SetPointsText(const std::string& text);
    // Routes by the line style, without the self-loop switch of ArrangeObject.
    void RecalcPoints(PCanvas& canvas);
    // The segment (points i, i + 1) under the point; -1 when none.
    int GetSegmentAt(PCanvas& canvas, TPoint point);
    // The last route point within the hit tolerance; -1 when none.
    int GetPointAt(PCanvas& canvas, TPoint point) const;
    // Whether both ends are set, so the route can be fitted to them.
    bool HasEnds() const { return FHead.Get() && FTail.Get(); }

    virtual void SetPoints(const PPoints& points);
    virtual void ArrangeOblique(PCanvas& canvas);
    virtual void ArrangeRectilinear(PCanvas& canvas);
    // Drops inner points that lie inside an end's box.
    virtual void TrimPointsInsideEnds(PCanvas& canvas);
    // Drops every point inside the tail's box (not used by the routing here).
    virtual void RemovePointsInsideTail(PCanvas& canvas);

    void DrawObject(PCanvas& canvas) override;
    void DrawSelection(PCanvas& canvas) override;
    // The mark sits at the middle of the route.
    void DrawNoModelMark(PCanvas& canvas) override;
    // Also marks an edge that lost an end.
    void Draw(PCanvas& canvas) override;
    void MoveObject(PCanvas& canvas, int32_t dx, int32_t dy) override;
    // A self-loop becomes rectilinear; an edge without both ends keeps its stored route.
    void ArrangeObject(PCanvas& canvas) override;
    // The first route, from the tail box toward the head box; the corners are not used.
    void InitializeBounds(PCanvas& canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
    TRect GetBoundingBox(PCanvas& canvas) override;
    bool ContainsPoint(PCanvas& canvas, TPoint point) override;
    bool OverlapsRect(PCanvas& canvas, const TRect& rect) override;

    MORVANE_DECLARE_REFLECTION

private:
    // The straight route between the two end boxes; false without both ends.
    bool BuildRoute(PCanvas& canvas);
    // The box an end attaches to; false when the end offers none (an edge without route).
    bool GetEndBox(PCanvas& canvas, PView* end, bool rectilinear, TRect& box) const;
    void DrawEndStyle(PCanvas& canvas, uint8_t style, TPoint end, TPoint neighbour) const;

    PViewLink FHead;
    PViewLink FTail;
    bool FDotted = false;
    LineStyleKind FLineStyle = lsOblique;
    uint8_t FHeadEndStyle = 0;
    uint8_t FTailEndStyle = 0;
    PPoints FPoints;
};
