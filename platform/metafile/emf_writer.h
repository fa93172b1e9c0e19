#pragma once

#include "platform/metafile/color_ref.h"

#include <filesystem>
#include <string>

class TMetafile;

// The metafile as an enhanced metafile (.emf): a 108-byte header at 96 DPI framing
// (0, 0)-(Width, Height), then pen, brush and font objects in three handle slots (created
// when a record draws with other ones), lines, shapes, polygons, Unicode text with the
// measured advances, pixels and 32-bit pictures, and the end record.
std::string WriteEnhancedMetafile(const TMetafile& metafile, TColorResolver resolve = StandardColorRef);

// The same written to a file through a temporary one, so a failed write leaves the old
// file; raises the file layer's error.
void SaveEnhancedMetafile(
    const TMetafile& metafile, const std::filesystem::path& file, TColorResolver resolve = StandardColorRef);
