#pragma once

#include "platform/device/rect.h"

#include <cstdint>

// Integer plane geometry shared by the views and the diagram editor. Pure functions.
// Where a rectangle stands for a segment, (Left, Top) is its start and (Right, Bottom)
// its end.

// Hit tolerance of points and segments, in logical units.
inline constexpr int32_t HitTolerance = 5;

// The empty answer of GetRectilinearBorderPoint. A border can pass through this very
// point, so code that must tell the two apart uses TryGetRectilinearBorderPoint.
inline constexpr TPoint NoBorderPoint { -100, -100 };
inline bool IsNoBorderPoint(TPoint p)
{
    return p.x == NoBorderPoint.x && p.y == NoBorderPoint.y;
}

void NormalizeRect(int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2);
TRect CombineRects(const TRect& a, const TRect& b);
TPoint RectCenter(const TRect& r);
// Edges included.
bool IsPointInRect(const TRect& r, TPoint p);
inline bool SamePoint(TPoint a, TPoint b)
{
    return a == b;
}
// Within the half-open square of half size r around the centre.
bool IsPointNear(TPoint centre, TPoint p, int32_t halfSize);
inline bool ArePointsClose(TPoint a, TPoint b)
{
    return IsPointNear(a, b, HitTolerance);
}
bool IsPointNearSegment(const TRect& segment, TPoint p);
bool AreCollinear(TPoint a, TPoint b, TPoint c);

// The thin rectangle around a horizontal or vertical segment; for any other segment
// its normalised bounding box.
TRect SegmentToRect(TPoint e1, TPoint e2);
// Whether some part of R (right and bottom edges excluded) lies within the segment
// widened by one pixel on each side, lengthwise from end to end. Touching along a
// line is not enough; an empty R never meets anything.
bool SegmentIntersectsRect(const TRect& r, TPoint e1, TPoint e2);

// The point of R's border reached from P along a horizontal or vertical line, or
// NoBorderPoint when P lies off every edge's extension.
TPoint GetRectilinearBorderPoint(const TRect& r, TPoint p);
bool TryGetRectilinearBorderPoint(const TRect& r, TPoint p, TPoint& border);
// Where the line from R's centre toward P crosses R's border; R's centre when it
// crosses nowhere between the two.
TPoint GetBorderCrossing(const TRect& r, TPoint p);
// The elbow of A-B on a rectilinear route: on the lower of the two rows.
TPoint RectilinearCorner(TPoint a, TPoint b);

// The offset of length r at angle alpha (radians, counter-clockwise on the screen)
// from the direction A->B; A = B counts as the direction of the positive x axis.
TPoint PolarOffset(TPoint a, TPoint b, double alpha, double r);
// The (alpha, r) that PolarOffset needs to place P from the segment's start.
void GetAngleAndDistance(const TRect& segment, TPoint p, double& angle, double& distance);

double PointDistance(TPoint a, TPoint b);
// Distance from P to the horizontal (A.y = B.y) or else vertical segment A-B.
double DistanceToAxisSegment(TPoint a, TPoint b, TPoint p);

// Nearest integer (halves to even) and truncation, saturated to 32 bits; NaN gives 0.
int32_t SaturatedRound(double value);
int32_t SaturatedTrunc(double value);
int32_t Saturate(int64_t value);
