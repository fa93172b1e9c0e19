#pragma once

#include "platform/metafile/metafile.h"

#include <optional>
#include <string_view>

// Reads an enhanced metafile, or a Windows metafile with or without its placeable header,
// into a recorded drawing in picture pixels: the window mapping and the file's frame are
// applied, and the whole is scaled down so that no side exceeds maxSide. The records that
// pictures commonly use are read (pens, brushes, fonts, lines, rectangles, ellipses,
// rounded rectangles, polygons and polylines, text, pixels); others are passed over.
//
// The bytes are untrusted: every record is checked against the data, counts and object
// tables are bounded, and a file that is no metafile, is cut short or has no size gives
// none. Nothing read is trusted to be consistent.
std::optional<TMetafile> ReadMetafile(std::string_view bytes, int32_t maxSide = 1024);
