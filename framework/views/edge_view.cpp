/*
 * Keeps an edge's route as a list of points from tail to head and refits it to the two end views
 * whenever the edge is arranged. The line style picks the oblique or the rectilinear fitting. Both
 * take the end boxes from GetEndBox, build a new route when fewer than two points are there, drop
 * inner points lying in an end's box and finish by setting the end points. Drawing, hit tests,
 * moving and the bounding box work on that same list.
 */
#include "framework/views/edge_view.h"

#include "framework/core/log_manager.h"
#include "framework/drawing/canvas.h"
#include "framework/drawing/plane_geometry.h"
#include "framework/model/element_cast.h"
#include "framework/views/view_limits.h"
#include "platform/rtl/conversions.h"

#include <cmath>
#include <initializer_list>
#include <memory>

MORVANE_DEFINE_CLASS(PEdgeView, PView)

namespace {

bool IsEdge(const PView* view)
{
    return dynamic_cast<const PEdgeView*>(view) != nullptr;
}

// The point at distance r from o in the screen direction a (clockwise, y down).
TPoint At(TPoint o, double a, double r)
{
    // The offset is added in 64 bits and then saturated, so an end point near the limit of the
    // range does not wrap around.
    return { Saturate(o.x + int64_t { SaturatedTrunc(r * std::cos(a)) }),
        Saturate(o.y + int64_t { SaturatedTrunc(r * std::sin(a)) }) };
}

// The neighbour of an end that lies off the box's edge extensions is brought in line with
// the box's centre, along the segment that continues past it.
TPoint AlignWithCentre(TPoint point, TPoint continuation, TPoint centre)
{
    // Equal y means a horizontal continuation: y is kept so that it stays horizontal, and x moves
    // to the centre. With point (50, 10), continuation (90, 10) and centre (30, 40) the result is
    // (30, 10), from where the end is reached by a vertical segment.
    return point.y == continuation.y ? TPoint { centre.x, point.y } : TPoint { point.x, centre.y };
}

} // namespace

std::string LineStyleKindToStr(LineStyleKind style)
{
    switch (style) {
    case lsRectilinear:
        return "lsRectilinear";
    case lsOblique:
        return "lsOblique";
    }
    return {};
}

LineStyleKind StrToLineStyleKind(std::string_view text)
{
    // Exact and case-sensitive; every other text gives lsRectilinear.
    return text == "lsOblique" ? lsOblique : lsRectilinear;
}

void PEdgeView::SetLineStyle(LineStyleKind style)
{
    if (style == FLineStyle)
        return;
    // Only the change to rectilinear alters the route; a change to oblique keeps the points as
    // they are.
    if (style == lsRectilinear)
        FPoints.MakeRectilinear();
    FLineStyle = style;
}

void PEdgeView::SetPoints(const PPoints& points)
{
    FPoints.Assign(&points);
}

void PEdgeView::AssignPoints(const PPoints* points)
{
    // Nil and the edge's own list are passed over and leave the route as it is.
    if (points && points != &FPoints)
        SetPoints(*points);
}

void PEdgeView::RecalcPoints(PCanvas& canvas)
{
    if (FLineStyle == lsOblique)
        ArrangeOblique(canvas);
    else
        ArrangeRectilinear(canvas);
}

bool PEdgeView::GetEndBox(PCanvas& canvas, PView* end, bool rectilinear, TRect& box) const
{
    if (!end)
        return false;
    if (const PEdgeView* edge = dynamic_cast<const PEdgeView*>(end)) {
        // The middle segment of the other edge, as its two corners (not normalised).
        const int32_t n = edge->FPoints.Count();
        if (n == 0)
            return false;
        // The first point of the middle segment: 5 points give the segment from 2 to 3, 4 points
        // the one from 1 to 2. A single point serves as both corners.
        const int32_t m = (n - 1) / 2;
        const TPoint a = edge->FPoints.Point(m), b = m + 1 < n ? edge->FPoints.Point(m + 1) : a;
        box = { a.x, a.y, b.x, b.y };
        // A rectilinear route aims at one point of the other edge, the centre of that segment, so
        // the box shrinks to it.
        if (rectilinear) {
            const TPoint c = RectCenter(box);
            box = { c.x, c.y, c.x, c.y };
        }
        return true;
    }
    box = end->GetBoundingBox(canvas);
    // False for an end without a usable box; the arranging methods then leave the route alone.
    return !IsEmptyBox(box);
}

bool PEdgeView::BuildRoute(PCanvas& canvas)
{
    if (!HasEnds())
        return false;
    const TRect tailBox = GetTail()->GetBoundingBox(canvas), headBox = GetHead()->GetBoundingBox(canvas);
    // Both boxes are checked before the list is cleared, so a failure keeps the old route.
    if (IsEmptyBox(tailBox) || IsEmptyBox(headBox))
        return false;
    FPoints.Clear();
    // Each end point lies where the line toward the other box's centre crosses the border.
    FPoints.Add(GetBorderCrossing(tailBox, RectCenter(headBox)));
    FPoints.Add(GetBorderCrossing(headBox, RectCenter(tailBox)));
    if (FLineStyle == lsRectilinear)
        FPoints.MakeRectilinear();
    return true;
}

void PEdgeView::InitializeBounds(PCanvas& canvas, int32_t, int32_t, int32_t, int32_t)
{
    // The given coordinates are not used, as the route follows from the ends alone. When it cannot
    // be built, the points stay as they were.
    BuildRoute(canvas);
}

void PEdgeView::ArrangeObject(PCanvas& canvas)
{
    PView::ArrangeObject(canvas);
    // An end that was never resolved leaves the stored route as it is.
    if (!HasEnds())
        return;
    // An edge from a view to itself needs a loop, and only the rectilinear arranging builds one.
    if (GetHead() == GetTail())
        SetLineStyle(lsRectilinear);
    RecalcPoints(canvas);
}

void PEdgeView::ArrangeOblique(PCanvas& canvas)
{
    TRect tailBox, headBox;
    if (!GetEndBox(canvas, GetTail(), false, tailBox) || !GetEndBox(canvas, GetHead(), false, headBox))
        return;
    // From here on there are at least two points, and trimming keeps the first and the last, so
    // points 1 and last - 1 exist below.
    if (FPoints.Count() < 2 && !BuildRoute(canvas))
        return;
    TrimPointsInsideEnds(canvas);
    const int32_t last = FPoints.Count() - 1;
    // Both ends go to the centres before any border point is computed: in a two-point route each
    // end is the other's neighbour, and the tail has to aim at the head's new place, not at its
    // old one.
    FPoints.SetPoint(0, RectCenter(tailBox));
    FPoints.SetPoint(last, RectCenter(headBox));
    // An end on another edge has no border to stop at and stays at the centre of that edge's
    // middle segment.
    if (!IsEdge(GetTail()))
        FPoints.SetPoint(0, GetBorderCrossing(tailBox, FPoints.Point(1)));
    if (!IsEdge(GetHead()))
        FPoints.SetPoint(last, GetBorderCrossing(headBox, FPoints.Point(last - 1)));
}

void PEdgeView::ArrangeRectilinear(PCanvas& canvas)
{
    if (!HasEnds())
        return;
    // A route of four or more points already counts as a loop and is kept.
    if (GetHead() == GetTail() && FPoints.Count() <= 3) {
        // A fresh loop: up from the centre, across to the right and back in.
        const TRect r = GetHead()->GetBoundingBox(canvas);
        if (IsEmptyBox(r))
            return;
        // A box from (100, 100) to (200, 140) has w 100, h 40 and centre (150, 120), which gives
        // top 80 and right 230. The loop is (150, 120), (150, 80), (230, 80), (230, 120), (150,
        // 120), that is 20 above the box and 30 to its right. The steps below then bring both ends
        // from the centre to the border.
        const int64_t w = int64_t { r.Right } - r.Left, h = int64_t { r.Bottom } - r.Top;
        const TPoint c = RectCenter(r);
        const int32_t top = Saturate(c.y - h / 2 - 20), right = Saturate(c.x + w / 2 + 30);
        FPoints.Clear();
        for (const TPoint p : { c, TPoint { c.x, top }, TPoint { right, top }, TPoint { right, c.y }, c })
            FPoints.Add(p);
    }
    TRect tailBox, headBox;
    if (!GetEndBox(canvas, GetTail(), true, tailBox) || !GetEndBox(canvas, GetHead(), true, headBox))
        return;
    if (FPoints.Count() < 2 && !BuildRoute(canvas))
        return;

    // Read only after a call that answered true, so what a failed call leaves in it does not
    // matter.
    TPoint q;
    if (FPoints.Count() == 2) {
        // A straight route gets an extra point where an end cannot be met at a right angle.
        if (TryGetRectilinearBorderPoint(tailBox, FPoints.Point(1), q))
            FPoints.SetPoint(0, q);
        else if (TryGetRectilinearBorderPoint(tailBox, FPoints.Point(0), q))
            FPoints.Insert(0, q);
        // Counted again because the tail may just have got an extra point; the head's neighbour is
        // then the old tail point.
        const int32_t n = FPoints.Count();
        if (TryGetRectilinearBorderPoint(headBox, FPoints.Point(n - 2), q))
            FPoints.SetPoint(n - 1, q);
        else if (TryGetRectilinearBorderPoint(headBox, FPoints.Point(n - 1), q))
            FPoints.Add(q);
    }

    // A straight route that still cannot meet an end at a right angle was never
    // rectilinear: it gets its first route again, with an elbow.
    if (FPoints.Count() == 2
        && (!TryGetRectilinearBorderPoint(tailBox, FPoints.Point(1), q)
            || !TryGetRectilinearBorderPoint(headBox, FPoints.Point(0), q)))
        BuildRoute(canvas);

    // A two-point route has no point beyond the end's neighbour: its other end stands in.
    int32_t n = FPoints.Count();
    // The neighbour is moved first and then tested again, so the end point changes only when a
    // border point was really found.
    if (!TryGetRectilinearBorderPoint(tailBox, FPoints.Point(1), q))
        FPoints.SetPoint(
            1, AlignWithCentre(FPoints.Point(1), FPoints.Point(n > 2 ? 2 : 0), RectCenter(tailBox)));
    if (TryGetRectilinearBorderPoint(tailBox, FPoints.Point(1), q))
        FPoints.SetPoint(0, q);
    // In a three-point route this is the same point that was just lined up for the tail. Moving it
    // can put the tail out of line again, which is one reason both ends are fitted once more at
    // the end.
    if (!TryGetRectilinearBorderPoint(headBox, FPoints.Point(n - 2), q))
        FPoints.SetPoint(n - 2,
            AlignWithCentre(FPoints.Point(n - 2), FPoints.Point(n > 2 ? n - 3 : n - 1), RectCenter(headBox)));
    if (TryGetRectilinearBorderPoint(headBox, FPoints.Point(n - 2), q))
        FPoints.SetPoint(n - 1, q);

    // Runs after the ends are set, since moving them can leave points that no longer make a bend.
    FPoints.RemoveRedundantRectilinearPoints();
    TrimPointsInsideEnds(canvas);

    // Both steps above can remove points, so the count is read again and each end is fitted to the
    // neighbour it has now.
    n = FPoints.Count();
    if (TryGetRectilinearBorderPoint(tailBox, FPoints.Point(1), q))
        FPoints.SetPoint(0, q);
    if (TryGetRectilinearBorderPoint(headBox, FPoints.Point(n - 2), q))
        FPoints.SetPoint(n - 1, q);
}

void PEdgeView::TrimPointsInsideEnds(PCanvas& canvas)
{
    // An end that is itself an edge is skipped: its bounding box spans its whole route, so a point
    // within the box need not be near the line.
    if (GetTail() && !IsEdge(GetTail())) {
        const TRect box = GetTail()->GetBoundingBox(canvas);
        int32_t i = 1;
        while (i < FPoints.Count() - 1) {
            // A point inside the tail takes all inner points before it along, since the route up
            // to there only led back into the box. With point 3 of points 0 to 5 inside, 1 to 3
            // go, old point 4 becomes point 1 and the scan starts over there.
            if (IsPointInRect(box, FPoints.Point(i))) {
                for (int32_t k = i; k >= 1; --k)
                    FPoints.Delete(1);
                i = 1;
            } else {
                ++i;
            }
        }
    }
    if (GetHead() && !IsEdge(GetHead())) {
        const TRect box = GetHead()->GetBoundingBox(canvas);
        int32_t i = 1;
        while (i < FPoints.Count() - 1) {
            // The mirror case: from the first point inside the head, everything up to the last
            // point goes. With point 2 of points 0 to 5 inside, 2 to 4 go and 0, 1 and 5 remain.
            if (IsPointInRect(box, FPoints.Point(i))) {
                while (i < FPoints.Count() - 1)
                    FPoints.Delete(i);
            } else {
                ++i;
            }
        }
    }
}

void PEdgeView::RemovePointsInsideTail(PCanvas& canvas)
{
    // Differs from TrimPointsInsideEnds: only the points inside go, but the first and the last may
    // be among them, so the route can end up empty. After a deletion the index stays, because the
    // next point has moved into its place.
    if (!GetTail() || IsEdge(GetTail()))
        return;
    const TRect box = GetTail()->GetBoundingBox(canvas);
    int32_t i = 0;
    while (i < FPoints.Count())
        if (IsPointInRect(box, FPoints.Point(i)))
            FPoints.Delete(i);
        else
            ++i;
}

int PEdgeView::GetSegmentAt(PCanvas&, TPoint point)
{
    int result = -1;
    // There is no early exit, so of several oblique segments near the point the last one is
    // answered.
    if (FLineStyle == lsOblique) {
        for (int32_t i = 0; i + 1 < FPoints.Count(); ++i) {
            const TPoint a = FPoints.Point(i), b = FPoints.Point(i + 1);
            if (IsPointNearSegment({ a.x, a.y, b.x, b.y }, point))
                result = i;
        }
        return result;
    }
    double best = HitTolerance;
    for (int32_t i = 0; i + 1 < FPoints.Count(); ++i) {
        const double d = DistanceToAxisSegment(FPoints.Point(i + 1), FPoints.Point(i), point);
        // The nearest segment within the tolerance wins, and on a tie the later one: exactly on
        // the corner between segments 0 and 1 both distances are 0 and the answer is 1.
        if (d <= best) {
            result = i;
            best = d;
        }
    }
    return result;
}

int PEdgeView::GetPointAt(PCanvas&, TPoint point) const
{
    // Searched from the head end, so of points lying close together the one nearer the head in
    // route order is answered.
    for (int32_t i = FPoints.Count() - 1; i >= 0; --i)
        if (ArePointsClose(FPoints.Point(i), point))
            return i;
    return -1;
}

void PEdgeView::Draw(PCanvas& canvas)
{
    PView::Draw(canvas);
    // Marks an edge that has a model but not both of its ends.
    if (GetVisible() && GetModel() && !HasEnds())
        DrawNoModelMark(canvas);
}

void PEdgeView::DrawObject(PCanvas& canvas)
{
    ApplyPenAndBrush(canvas);
    canvas.GetPen().Style = FDotted ? psDot : psSolid;
    canvas.GetBrush().Color = clWhite;
    FPoints.Draw(canvas);
    // Set back before the early return, so that a dotted edge does not leave a dotted pen on the
    // canvas.
    canvas.GetPen().Style = psSolid;
    const int32_t n = FPoints.Count();
    if (n < 2)
        return;
    // Each end is passed with its neighbour, which turns the shape along the end segment.
    DrawEndStyle(canvas, FHeadEndStyle, FPoints.Point(n - 1), FPoints.Point(n - 2));
    DrawEndStyle(canvas, FTailEndStyle, FPoints.Point(0), FPoints.Point(1));
}

void PEdgeView::DrawEndStyle(PCanvas& canvas, uint8_t style, TPoint end, TPoint neighbour) const
{
    // Style 0 and values above 8 draw nothing.
    if (style == 0 || style > 8)
        return;
    // The screen direction from the end toward its neighbour; the wings spread 22.5 degrees.
    const double dy = static_cast<double>(neighbour.y) - end.y;
    // The small addition keeps the division below from dividing by zero on a vertical segment, and
    // is too small to change the sign of a whole-number difference.
    const double dx = static_cast<double>(neighbour.x) - end.x + 0.00001;
    double theta = std::atan(dy / dx);
    // The arctangent covers only the right half of the plane, so a neighbour to the left needs
    // half a turn more: for one at (-10, 0) from the end, 0 becomes about 3.14.
    if (dx < 0)
        theta += 3.141592;
    const double theta1 = theta - 0.392699, theta2 = theta + 0.392699;
    // With the end at (0, 0) and its neighbour level to the right, b and c are (10, -4) and (10,
    // 4), d is (22, 0), f and g are (20, -8) and (20, 8), and h and i are (32, -4) and (32, 4).
    const TPoint b = At(end, theta1, 11), c = At(end, theta2, 11), d = At(end, theta, 22);
    const TPoint f = At(end, theta1, 22), g = At(end, theta2, 22), h = At(d, theta1, 11),
                 i = At(d, theta2, 11);

    TPen& pen = canvas.GetPen();
    pen.Color = GetLineColor();
    pen.Style = psSolid;
    // Even styles are filled with the line colour and odd ones with white, which is the only
    // difference between 3 and 4, 5 and 6, 7 and 8.
    canvas.GetBrush().Color = style % 2 == 0 ? GetLineColor() : clWhite;
    const TPoint arrow[] = { b, end, c };
    const TPoint triangle[] = { f, end, g };
    const TPoint diamond[] = { b, end, c, d };
    const TPoint beyond[] = { h, d, i };
    switch (style) {
    case 1:
        canvas.Polyline(arrow);
        break;
    case 2:
        canvas.Polygon(arrow);
        break;
    case 3:
    case 4:
        canvas.Polygon(triangle);
        break;
    case 5:
    case 6:
        canvas.Polygon(diamond);
        break;
    default: // 7, 8
        canvas.Polygon(diamond);
        canvas.Polyline(beyond);
        break;
    }
}

void PEdgeView::DrawSelection(PCanvas& canvas)
{
    const bool enabled = !IsReadOnly();
    for (const TPoint p : FPoints.Items())
        canvas.DrawHandle(p.x, p.y, 3, enabled, clBlack);
}

void PEdgeView::DrawNoModelMark(PCanvas& canvas)
{
    const int32_t n = FPoints.Count();
    if (n == 0)
        return;
    TPoint mark = FPoints.Point(n / 2);
    // An even count has no middle point, so the mark goes halfway between the two middle ones:
    // with 4 points between 1 and 2.
    if (n % 2 == 0) {
        const TPoint a = FPoints.Point(n / 2 - 1), b = mark;
        mark = { static_cast<int32_t>((int64_t { a.x } + b.x) / 2),
            static_cast<int32_t>((int64_t { a.y } + b.y) / 2) };
    }
    canvas.DrawModelMissingMark(mark.x, mark.y);
}

void PEdgeView::MoveObject(PCanvas&, int32_t dx, int32_t dy)
{
    for (int32_t i = 0; i < FPoints.Count(); ++i) {
        const TPoint p = FPoints.Point(i);
        FPoints.SetPoint(
            i, { StoredViewCoordinate(int64_t { p.x } + dx), StoredViewCoordinate(int64_t { p.y } + dy) });
    }
}

TRect PEdgeView::GetBoundingBox(PCanvas& canvas)
{
    TRect box = EmptyViewBox;
    if (FPoints.Count() > 0) {
        const TPoint first = FPoints.Point(0);
        box = { first.x, first.y, first.x, first.y };
        for (int32_t i = 1; i < FPoints.Count(); ++i) {
            const TPoint p = FPoints.Point(i);
            // The extra 1 keeps the box of a level or upright route from having no height or
            // width.
            box = CombineRects(
                box, { p.x, p.y, Saturate(int64_t { p.x } + 1), Saturate(int64_t { p.y } + 1) });
        }
    }
    // Also reached without points, so the box of an edge without a route comes from its visible
    // sub-views alone.
    for (int i = 0; i < GetSubViewCount(); ++i) {
        PView* view = GetSubViewAt(i);
        if (view->GetVisible())
            box = UnionBoxes(box, view->GetBoundingBox(canvas));
    }
    return box;
}

bool PEdgeView::ContainsPoint(PCanvas& canvas, TPoint point)
{
    // A route with fewer than two points has no segment and is hit nowhere; OverlapsRect likewise
    // finds nothing on it.
    return GetSegmentAt(canvas, point) >= 0;
}

bool PEdgeView::OverlapsRect(PCanvas&, const TRect& rect)
{
    for (int32_t i = 0; i + 1 < FPoints.Count(); ++i)
        if (SegmentIntersectsRect(rect, FPoints.Point(i), FPoints.Point(i + 1)))
            return true;
    return false;
}

void PEdgeView::SetPointsText(const std::string& text)
{
    // Read aside first: a bad text must not leave half a route behind.
    const auto points = std::make_unique<PPoints>();
    try {
        StrToPoints(text, *points);
    } catch (const EPointListFull&) {
        // A longer route (from a damaged or foreign file) keeps its first points rather
        // than failing the whole load or paste.
        GlobalLogManager().Log("The route of edge view " + GetGuid() + " has more than "
            + std::to_string(PPoints::Capacity) + " points; the first " + std::to_string(PPoints::Capacity)
            + " are kept.");
    }
    // A damaged file's far points are held where the drawing can take them.
    for (int32_t i = 0; i < points->Count(); ++i) {
        const TPoint p = points->Point(i);
        points->SetPoint(i, { StoredViewCoordinate(p.x), StoredViewCoordinate(p.y) });
    }
    // The edge's own route changes only here, so an exception other than EPointListFull passes on
    // with the old route intact.
    FPoints.Assign(points.get());
}
