#pragma once

// The zoom commands' arithmetic, apart from any editor.

enum TZoomKind { zkZoomIn = 0, zkZoomOut = 1, zkFitInWindow = 2, zkPercent = 3 };

constexpr int kMinZoomPercent = 10;
constexpr int kMaxZoomPercent = 200;

// a / b * 100, rounded to the nearest integer (halves away from zero); 100 when b is 0.
int ZoomPercentOf(int a, int b);

// The new zoom for a zoom-in, zoom-out or typed percentage from the current one; any other
// kind gives 100. Fit in window is FitInWindowPercent.
int ZoomPercentFor(int kind, int current, int percent);

// The percentage that shows a diagram of the extent in a client area: 100 when both fit,
// else the dimension that overflows (the one that overflows more when both do, the height on
// a tie). Held to the editor's range, so a huge diagram still gets a usable zoom.
int FitInWindowPercent(int extentWidth, int extentHeight, int clientWidth, int clientHeight);
