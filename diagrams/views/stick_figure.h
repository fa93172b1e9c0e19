#pragma once

#include "platform/device/rect.h"

class PCanvas;

// The stick figure of actors, drawn with the canvas's pen and brush in the rectangle (Left,
// Top) to (Right, Bottom): a head, a body, arms and two legs reaching the bottom corners.
// The figure is at most 48 % as wide as it is high, centred across the rectangle; a
// rectangle without height draws nothing.
void DrawStickFigure(PCanvas& canvas, const TRect& rect);
