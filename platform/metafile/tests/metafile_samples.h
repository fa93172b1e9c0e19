#pragma once

#include "platform/metafile/metafile.h"

// Draws one call of every kind on the device: a dashed red pen for a line, a rectangle with
// a yellow brush, an ellipse and a rounded rectangle, a clear-brush polygon and a
// polyline, a filled rectangle, text in a bold font with Hangul, a pixel and a 2 x 2
// picture.
void DrawSample(TDeviceCanvas& canvas);

// The sample recorded on a 200 x 100 metafile.
TMetafile SampleMetafile(bool enhanced);

// The little-endian number at that offset.
uint32_t ReadU32(const std::string& bytes, size_t offset);
uint16_t ReadU16(const std::string& bytes, size_t offset);
