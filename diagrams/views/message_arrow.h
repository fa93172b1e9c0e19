#pragma once

#include "platform/device/rect.h"

class PPoints;

// The geometry of collaboration messages: a short arrow that rides beside the middle
// segment of a link's route, placed by an angle and a distance from the segment.

// The segment a message rides on, from p to q: for n points and k = n div 2, points k and
// k + 1 when n is odd, k - 1 and k when it is even. False for fewer than two points.
bool GetMessageSegment(const PPoints& route, TPoint& p, TPoint& q);

// The direction from p to q, counter-clockwise with the y axis pointing up, in [0, 2π).
double DirectionAngle(TPoint p, TPoint q);

struct PMessagePlacement {
    double Alpha = 0;
    double Distance = 0;
};
// Where a message stays when it is dragged so that its centre lands at `centre`: the angle
// and the distance of the centre from the segment's midpoint, the angle measured
// counter-clockwise from the direction toward the segment's second point. Zero for a route
// without a segment.
PMessagePlacement ColMessagePlacementAt(const PPoints& route, TPoint centre);
