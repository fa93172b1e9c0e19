#include "framework/persistence/object_xml_text.h"

#include "platform/xml/xml_escape.h"

namespace {

// Offsets from this base do not overlap: 00 to 1F are control characters, 7D the quote mark, 7E
// and 7F the noncharacters, 80 to FF stray bytes.
constexpr char32_t StandInBase = 0x10FF00;
constexpr char32_t QuoteMark = 0x10FF7D;
constexpr unsigned char NonCharacterFFFE = 0x7E;
constexpr unsigned char NonCharacterFFFF = 0x7F;

void AppendCodePoint(std::string& out, char32_t ch)
{
    // Only the four-byte block of stand-ins and the two noncharacters are ever made here.
    if (ch >= 0x10000) {
        out += static_cast<char>(0xF0 | (ch >> 18));
        out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (ch >> 12));
    }
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
}

// A character of the reserved block starts at `i`: F4 8F, then BC..BF, then a continuation.
bool IsReservedAt(std::string_view text, size_t i)
{
    return i + 4 <= text.size() && static_cast<unsigned char>(text[i]) == 0xF4
        && static_cast<unsigned char>(text[i + 1]) == 0x8F
        && (static_cast<unsigned char>(text[i + 2]) & 0xFC) == 0xBC
        && (static_cast<unsigned char>(text[i + 3]) & 0xC0) == 0x80;
}

char32_t ReservedAt(std::string_view text, size_t i)
{
    // For F4 8F BD BD the low bits give F40 + 3D; less F00 that is offset 7D, the quote mark.
    return StandInBase + ((static_cast<unsigned char>(text[i + 2]) & 0x3F) << 6)
        + (static_cast<unsigned char>(text[i + 3]) & 0x3F) - 0xF00;
}

std::string StandIn(char32_t ch)
{
    // U+0001 becomes U+10FF01; a stray byte E9, handed in as DCE9, becomes U+10FFE9.
    unsigned code;
    if (ch < 0x20)
        code = ch;
    else if (ch == 0xFFFE)
        code = NonCharacterFFFE;
    else if (ch == 0xFFFF)
        code = NonCharacterFFFF;
    else if (ch >= 0xDC80 && ch <= 0xDCFF) // a byte that is not part of valid UTF-8
        code = ch - 0xDC00;
    else
        return XmlReplaceInvalid(ch);
    std::string out;
    AppendCodePoint(out, StandInBase + code);
    return out;
}

std::string QuoteReserved(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 8);
    for (size_t i = 0; i < text.size();) {
        if (IsReservedAt(text, i)) {
            // A quote mark in the text belongs to the block too and gets one of its own, so
            // reading it back stays unambiguous.
            AppendCodePoint(out, QuoteMark);
            out.append(text.substr(i, 4));
            i += 4;
        } else {
            out += text[i++];
        }
    }
    return out;
}

// Printable ASCII without markup characters (and, in content, tab and line feed) goes out
// as it is, which is nearly every name and identity.
bool IsPlain(std::string_view text, bool attribute)
{
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x7F || c == '&' || c == '<' || c == '>' || c == '"'
            || (byte < 0x20 && (attribute || (c != '\t' && c != '\n'))))
            return false;
    }
    return true;
}

void Append(std::string& out, std::string_view text, bool attribute)
{
    if (IsPlain(text, attribute)) {
        out.append(text);
        return;
    }
    std::string quoted;
    if (text.find("\xF4\x8F") != std::string_view::npos) {
        quoted = QuoteReserved(text);
        text = quoted;
    }
    if (attribute) {
        out += XmlEscapeAttribute(text, StandIn);
        return;
    }
    for (const char c : XmlEscapeText(text, StandIn)) {
        if (c == '\r')
            out += "&#13;";
        else
            out += c;
    }
}

} // namespace

void AppendXmlValue(std::string& out, std::string_view text)
{
    Append(out, text, false);
}

void AppendXmlAttributeValue(std::string& out, std::string_view text)
{
    Append(out, text, true);
}

std::string EscapeXmlValue(std::string_view text)
{
    std::string out;
    AppendXmlValue(out, text);
    return out;
}

bool HasXmlStandIns(std::string_view text)
{
    return text.find("\xF4\x8F") != std::string_view::npos;
}

std::string UnescapeXmlValue(std::string text)
{
    if (!HasXmlStandIns(text))
        return text;
    std::string out;
    out.reserve(text.size());
    const std::string_view view = text;
    for (size_t i = 0; i < view.size();) {
        if (!IsReservedAt(view, i)) {
            out += view[i++];
            continue;
        }
        const char32_t ch = ReservedAt(view, i);
        const unsigned code = ch - StandInBase;
        // The character behind a quote mark is copied as it is, even if it is a quote mark itself,
        // and both are skipped.
        if (ch == QuoteMark && IsReservedAt(view, i + 4)) {
            out.append(view.substr(i + 4, 4));
            i += 8;
            continue;
        }
        // Offset E9 gives back the byte E9; offset 7E gives FF00 + 7E + 80 = FFFE. Offsets 20 to
        // 7D, including a quote mark with nothing reserved behind it, are kept as they stand.
        if (code < 0x20 || code >= 0x80)
            out += static_cast<char>(code);
        else if (code == NonCharacterFFFE || code == NonCharacterFFFF)
            AppendCodePoint(out, 0xFF00 + code + 0x80);
        else
            out.append(view.substr(i, 4));
        i += 4;
    }
    return out;
}
