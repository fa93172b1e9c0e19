#pragma once

#include <cstdint>

// The editor's snapping rules, as plain functions.

// v - v mod step with the remainder truncated toward zero; a step below 2 leaves v.
int32_t SnapToGrid(int32_t v, int32_t step);

// A coordinate dragged along a grid: origin is where it was when the drag began, current where
// it is before this step and delta the pointer's move. When current + delta lies between origin
// and the grid line above it (both included) the coordinate returns to origin; otherwise it
// lands on the grid line at or below current + delta. Answers the new coordinate and sets delta
// to the move really applied, so a coordinate off the grid keeps its value until the pointer
// passes the next grid line above it and lands on a grid line at once when moved lower.
int32_t ApplyGridRule(int32_t origin, int32_t current, int32_t& delta, int32_t step);

// How many grid steps lie between two drawn grid dots at a zoom, so that dots stay about
// 10 pixels apart: 10 / (step x zoom percent / 100) held between 1 and 40, halves to even.
int32_t GridDotMultiplier(int32_t step, int32_t zoomPercent);
