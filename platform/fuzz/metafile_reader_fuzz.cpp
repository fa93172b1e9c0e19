// Any bytes as a stereotype icon file: the reader answers a picture or none, never raises,
// keeps the picture within the size asked for, and holds no more points than the file could
// carry (a point takes at least four bytes of it).

#include "platform/metafile/metafile_reader.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::optional<TMetafile> read = ReadMetafile(bytes, 256);
    if (!read)
        return 0;
    if (read->Width() > 256 || read->Height() > 256)
        std::abort();
    size_t points = 0;
    for (const TMetafileRecord& record : read->Records())
        if (record.Kind == TMetafileRecord::Polygon || record.Kind == TMetafileRecord::Polyline)
            points += record.Points.size();
    if (points > size / 4)
        std::abort();
    return 0;
}
