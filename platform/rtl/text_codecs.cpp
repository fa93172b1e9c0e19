/*
 * Converts text between UTF-8, UTF-16 and CP949, repairs UTF-8 and finds where a text can be cut.
 * The UTF-16 pair is coded by hand: each function copies the ASCII start, then takes one code
 * point at a time from a decoding step to an appending one. The CP949 pair returns pure ASCII at
 * once and otherwise drives iconv through a Converter, resuming after bad bytes in one direction
 * and giving up in the other. Nothing is shared between calls.
 */
#include "platform/rtl/text_codecs.h"

#include <cerrno>
#include <iconv.h>

namespace {

constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";

bool IsAscii(std::string_view text)
{
    for (unsigned char c : text) {
        if (c >= 0x80) {
            return false;
        }
    }
    return true;
}

// One iconv descriptor per conversion direction and call; closed on every path.
class Converter {
public:
    Converter(const char* to, const char* from)
        : FHandle(iconv_open(to, from))
    {
    }
    ~Converter()
    {
        // A failed iconv_open leaves no descriptor that may be closed.
        if (Valid()) {
            iconv_close(FHandle);
        }
    }
    // A copy would close the same descriptor a second time.
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool Valid() const { return FHandle != reinterpret_cast<iconv_t>(-1); }

    // Converts as much as possible; answers false at the first byte it cannot take,
    // with `in` left pointing at it.
    bool Run(std::string_view& in, std::string& out)
    {
        char buffer[1024];
        while (!in.empty()) {
            char* src = const_cast<char*>(in.data());
            size_t srcLeft = in.size();
            char* dst = buffer;
            size_t dstLeft = sizeof buffer;
            size_t rc = iconv(FHandle, &src, &srcLeft, &dst, &dstLeft);
            // Appended before the result is looked at, because iconv may have converted a good
            // part of the input before it failed.
            out.append(buffer, static_cast<size_t>(dst - buffer));
            in.remove_prefix(in.size() - srcLeft);
            // E2BIG only means that the buffer is full, so the loop goes on with the rest. Any
            // other error ends the run, a character cut off at the end of the input included.
            if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
                // Puts the descriptor back in its initial state, so that a further Run can start
                // behind the bad byte.
                iconv(FHandle, nullptr, nullptr, nullptr, nullptr);
                return false;
            }
        }
        return true;
    }

private:
    iconv_t FHandle;
};

constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // U+AC00 becomes EA B0 80: its top 4 bits, then twice 6 bits.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void AppendUtf16(std::u16string& out, char32_t c)
{
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        // The remaining 20 bits are split in two halves: U+1F600 leaves 0xF600, which gives D83D
        // and DE00.
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 | (c >> 10));
        out += static_cast<char16_t>(0xDC00 | (c & 0x3FF));
    }
}

// One character from UTF-8 at text[i], advancing i. A bad sequence gives U+FFFD and
// advances past its longest valid-looking prefix (at least one byte).
char32_t DecodeUtf8(std::string_view text, size_t& i)
{
    // `i` must be inside the text. It moves past the lead here, so a caller's loop advances even
    // when the sequence is bad.
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80)
        return lead;
    int extra;
    char32_t c;
    unsigned char low = 0x80, high = 0xBF; // range of the first continuation byte
    // C0 and C1 could only start overlong forms; like stray continuation bytes they fall through
    // to the replacement.
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        c = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0; // no overlong forms
        if (lead == 0xED)
            high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        c = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F; // nothing above U+10FFFF
    } else {
        return kReplacement;
    }
    for (int k = 0; k < extra; ++k) {
        if (i >= text.size())
            return kReplacement;
        // A byte that does not fit is left unread and starts the next character: E2 82 41 gives
        // one U+FFFD, then "A".
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < low || byte > high)
            return kReplacement;
        // The narrowed range holds for the first continuation byte only.
        low = 0x80;
        high = 0xBF;
        c = (c << 6) | (byte & 0x3F);
        ++i;
    }
    return c;
}

} // namespace

std::u16string Utf8ToUtf16(std::string_view text)
{
    // The ASCII start of the text, most often all of it, is copied without decoding.
    std::u16string out(text.size(), u'\0');
    size_t ascii = 0;
    for (; ascii < text.size() && static_cast<unsigned char>(text[ascii]) < 0x80; ++ascii)
        out[ascii] = static_cast<char16_t>(text[ascii]);
    if (ascii == text.size())
        return out;
    // Keeps the ASCII part and appends the rest. UTF-16 never needs more units than the UTF-8 had
    // bytes: four bytes make two units, a bad sequence one.
    out.resize(ascii);
    for (size_t i = ascii; i < text.size();)
        AppendUtf16(out, DecodeUtf8(text, i));
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text)
{
    std::string out(text.size(), '\0');
    size_t ascii = 0;
    for (; ascii < text.size() && text[ascii] < 0x80; ++ascii)
        out[ascii] = static_cast<char>(text[ascii]);
    if (ascii == text.size())
        return out;
    out.resize(ascii);
    // An estimate, not a bound: a unit can take three bytes, and the string then grows.
    out.reserve(text.size() * 3 / 2);
    for (size_t i = ascii; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00
            && text[i + 1] <= 0xDFFF) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600. Both units are used up, hence
            // the extra step of `i`.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            // Only the lone surrogate is replaced; the unit after it is looked at on its own.
            c = kReplacement;
        }
        AppendUtf8(out, c);
    }
    return out;
}

std::string Cp949ToUtf8(std::string_view bytes)
{
    if (IsAscii(bytes)) {
        return std::string(bytes);
    }
    std::string out;
    out.reserve(bytes.size() * 3 / 2);
    Converter converter("UTF-8", "CP949");
    if (!converter.Valid()) {
        // Without a CP949 converter the ASCII characters still come through.
        return SanitizeUtf8(bytes);
    }
    // Run stops with `bytes` at the offending byte. Dropping that one byte lets it resume, and
    // guarantees that the loop ends.
    while (!converter.Run(bytes, out)) {
        out += kReplacementUtf8;
        bytes.remove_prefix(1);
    }
    return out;
}

bool TryUtf8ToCp949(std::string_view utf8, std::string& bytes)
{
    // `utf8` must not view the contents of `bytes`, which are gone from here on.
    bytes.clear();
    if (IsAscii(utf8)) {
        bytes.assign(utf8);
        return true;
    }
    Converter converter("CP949", "UTF-8");
    // Also false when iconv offers no such conversion.
    return converter.Valid() && converter.Run(utf8, bytes);
}

namespace {

// Length of the valid UTF-8 sequence at the start of `text`, 0 when it is invalid.
size_t Utf8SequenceLength(std::string_view text)
{
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(0);
    size_t length = 0;
    if (lead < 0x80) {
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
    } else {
        return 0;
    }
    // Checked before the continuation bytes are read, which could otherwise lie past the end.
    if (text.size() < length) {
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return 0;
        }
    }
    // Overlong forms, surrogates and values past U+10FFFF.
    if ((lead == 0xE0 && byte(1) < 0xA0) || (lead == 0xED && byte(1) >= 0xA0)
        || (lead == 0xF0 && byte(1) < 0x90) || (lead == 0xF4 && byte(1) >= 0x90)) {
        return 0;
    }
    return length;
}

} // namespace

std::string SanitizeUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        size_t length = Utf8SequenceLength(text);
        if (length == 0) {
            out += kReplacementUtf8;
            length = 1;
        } else {
            out.append(text.substr(0, length));
        }
        text.remove_prefix(length);
    }
    return out;
}

// Walks from the start, because a CP949 trail byte can look like a lead or an ASCII letter and so
// cannot be recognised backwards. With B0 A1 B0 A1 and a limit of 3, the second pair would end at
// 4, and the answer is 2.
std::size_t Cp949PrefixLength(std::string_view bytes, std::size_t limit)
{
    if (bytes.size() <= limit) {
        return bytes.size();
    }
    size_t pos = 0;
    while (pos < limit) {
        auto lead = static_cast<unsigned char>(bytes[pos]);
        // A lead that is the very last byte has no partner and counts as one.
        size_t length = (lead >= 0x81 && lead <= 0xFE && pos + 1 < bytes.size()) ? 2 : 1;
        if (pos + length > limit) {
            break;
        }
        pos += length;
    }
    return pos;
}

std::size_t Utf8PrefixLength(std::string_view text, std::size_t limit)
{
    if (text.size() <= limit) {
        return text.size();
    }
    // text[limit] exists, as the text is longer than the limit. While the first byte to be cut off
    // is a continuation byte, the cut moves back to its lead: EA B0 80 with a limit of 2 gives 0.
    size_t pos = limit;
    while (pos > 0 && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80) {
        --pos;
    }
    return pos;
}
