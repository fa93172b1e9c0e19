#pragma once

#include "platform/metafile/color_ref.h"

#include <filesystem>
#include <string>

class TMetafile;

// The metafile as a placeable Windows metafile (.wmf): the 22-byte placeable header at 96
// units per inch bounding (0, 0)-(Width, Height), the 18-byte metafile header, the window
// origin and extent, then pen, brush and font objects (each made when a record draws with
// other ones, the old one deleted), lines, shapes, polygons, text in the Korean code page
// (949) with a Hangul font, pixels and 32-bit pictures, and the end record. Coordinates
// beyond the 16-bit range are clamped to it.
std::string WriteWindowsMetafile(const TMetafile& metafile, TColorResolver resolve = StandardColorRef);

// The same written to a file through a temporary one, so a failed write leaves the old
// file; raises the file layer's error.
void SaveWindowsMetafile(
    const TMetafile& metafile, const std::filesystem::path& file, TColorResolver resolve = StandardColorRef);
