/*
 * Converts the bytes of petal strings to UTF-8 with iconv, from a code page chosen by charSet
 * number. The decoder opens one converter and reuses it for its whole life; bytes that do not
 * convert become replacement characters, so decoding never reports failure.
 */
#include "addins/petal_import/petal/petal_code_page.h"

#include "platform/rtl/text_codecs.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

namespace ilvaset {

const char* PetalCodePageName(int32_t charSet)
{
    switch (charSet) {
    case 128:
        return "CP932";
    case 129:
        return "CP949";
    case 130:
        return "JOHAB";
    case 134:
        return "GBK";
    case 136:
        return "BIG5";
    case 161:
        return "CP1253";
    case 162:
        return "CP1254";
    case 163:
        return "CP1258";
    case 177:
        return "CP1255";
    case 178:
        return "CP1256";
    case 186:
        return "CP1257";
    case 204:
        return "CP1251";
    case 222:
        return "CP874";
    case 238:
        return "CP1250";
    default:
        return "CP1252";
    }
}

namespace {

iconv_t Invalid()
{
    return reinterpret_cast<iconv_t>(-1);
}

} // namespace

TPetalDecoder::TPetalDecoder(int32_t charSet)
{
    // An iconv without the wanted page falls back to CP1252. If that fails too, the handle is null
    // and Decode only sanitizes.
    iconv_t handle = iconv_open("UTF-8", PetalCodePageName(charSet));
    if (handle == Invalid())
        handle = iconv_open("UTF-8", "CP1252");
    FHandle = handle == Invalid() ? nullptr : handle;
}

TPetalDecoder::~TPetalDecoder()
{
    if (FHandle)
        iconv_close(static_cast<iconv_t>(FHandle));
}

std::string TPetalDecoder::Decode(std::string_view bytes) const
{
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return std::string(bytes);
    if (!FHandle)
        return SanitizeUtf8(bytes);
    const iconv_t handle = static_cast<iconv_t>(FHandle);
    // Clears state left by the previous call. The handle changes even though Decode is const, so
    // threads must not share a decoder.
    iconv(handle, nullptr, nullptr, nullptr, nullptr);
    std::string out;
    out.reserve(bytes.size() * 2);
    char* src = const_cast<char*>(bytes.data());
    size_t srcLeft = bytes.size();
    char buffer[4096];
    while (srcLeft > 0) {
        char* dst = buffer;
        size_t dstLeft = sizeof buffer;
        const size_t rc = iconv(handle, &src, &srcLeft, &dst, &dstLeft);
        out.append(buffer, static_cast<size_t>(dst - buffer));
        // E2BIG only means the buffer is full: its content is already appended and the loop
        // continues with the rest.
        if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
            // A byte the code page does not map, or a character cut at the end.
            out += "\xEF\xBF\xBD";
            // Skipping one byte guarantees progress: an unmapped byte between "a" and "b" yields
            // "a", U+FFFD, "b".
            ++src;
            --srcLeft;
            iconv(handle, nullptr, nullptr, nullptr, nullptr);
        }
    }
    return out;
}

} // namespace ilvaset
