/*
 * Copies UTF-8 text, replacing what XML 1.0 cannot carry and, on request, escaping markup. The
 * public functions choose an Escape mode and go through Run to Append, which decodes one character
 * at a time and asks the substitute about each invalid one. The answer passes through Append again
 * without a substitute, so the recursion ends after one level.
 */
#include "platform/xml/xml_escape.h"

namespace {

void AppendUtf8(std::string& out, char32_t ch)
{
    if (ch < 0x80) {
        out += static_cast<char>(ch);
    } else if (ch < 0x800) {
        out += static_cast<char>(0xC0 | (ch >> 6));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        // U+FFFD, for example, becomes EF BF BD.
        out += static_cast<char>(0xE0 | (ch >> 12));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (ch >> 18));
        out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    }
}

// Decodes one UTF-8 sequence at `i` strictly (no overlong forms, surrogates or values
// above U+10FFFF). Answers its length, or 0 when the byte at `i` starts none.
size_t DecodeUtf8(std::string_view text, size_t i, char32_t& ch)
{
    // Plain char may be signed, which would make the range checks on lead bytes fail.
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    size_t length;
    char32_t min;
    if (lead < 0x80) {
        ch = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, ch = lead & 0x1F, min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, ch = lead & 0x0F, min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, ch = lead & 0x07, min = 0x10000;
    } else {
        // Continuation bytes (80 to BF) land here, as do C0 and C1, which could only start
        // overlong forms, and F5 upwards, which would exceed U+10FFFF.
        return 0;
    }
    // Checked before the loop, so a sequence cut off by the end of the text is never read past it.
    if (i + length > text.size())
        return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        ch = (ch << 6) | (byte(i + k) & 0x3F);
    }
    // E0 80 80 decodes to 0, below the minimum of 0x800 for three bytes; ED A0 80 gives the
    // surrogate U+D800. Both are refused.
    if (ch < min || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF))
        return 0;
    return length;
}

enum class Escape { None, Text, Attribute };

// `substitute` is null for the inner pass over a substitute's answer.
void Append(std::string& out, std::string_view text, Escape escape, const XmlSubstitute* substitute)
{
    for (size_t i = 0; i < text.size();) {
        char32_t ch;
        size_t length = DecodeUtf8(text, i, ch);
        if (length == 0) {
            // Only one byte is consumed, so decoding resumes right after it: E2 82 41 yields
            // U+DCE2, U+DC82 and then a plain "A". These values are surrogates, which IsXmlChar
            // refuses.
            ch = 0xDC00 + static_cast<unsigned char>(text[i]);
            length = 1;
        }
        if (!IsXmlChar(ch)) {
            // The answer is escaped in the same mode: "<?>" comes out as "&lt;?&gt;" in element
            // content.
            if (substitute)
                Append(out, (*substitute)(ch), escape, nullptr);
            else
                AppendUtf8(out, 0xFFFD);
            i += length;
            continue;
        }
        const char c = text[i];
        // Every character that needs escaping is ASCII, so longer sequences are copied whole.
        if (escape != Escape::None && length == 1) {
            switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\t':
                out += escape == Escape::Attribute ? "&#9;" : "\t";
                break;
            case '\n':
                out += escape == Escape::Attribute ? "&#10;" : "\n";
                break;
            case '\r':
                out += escape == Escape::Attribute ? "&#13;" : "\r";
                break;
            default:
                out += c;
            }
        } else {
            out.append(text.substr(i, length));
        }
        i += length;
    }
}

std::string Run(std::string_view text, Escape escape, const XmlSubstitute& substitute)
{
    std::string out;
    out.reserve(text.size());
    Append(out, text, escape, &substitute);
    return out;
}

} // namespace

std::string XmlDropInvalid(char32_t)
{
    return {};
}

std::string XmlReplaceInvalid(char32_t)
{
    // The UTF-8 bytes of U+FFFD, a valid XML character that the second pass leaves unchanged.
    return "\xEF\xBF\xBD";
}

bool IsXmlChar(char32_t ch)
{
    return ch == 0x9 || ch == 0xA || ch == 0xD || (ch >= 0x20 && ch <= 0xD7FF)
        || (ch >= 0xE000 && ch <= 0xFFFD) || (ch >= 0x10000 && ch <= 0x10FFFF);
}

// Markup stays as it is, which suits values stored in a libxml2 tree: they are escaped on saving,
// and doing it here too would turn "&" into "&amp;amp;".
std::string XmlSanitize(std::string_view text, const XmlSubstitute& substitute)
{
    return Run(text, Escape::None, substitute);
}

std::string XmlEscapeText(std::string_view text, const XmlSubstitute& substitute)
{
    return Run(text, Escape::Text, substitute);
}

std::string XmlEscapeAttribute(std::string_view text, const XmlSubstitute& substitute)
{
    return Run(text, Escape::Attribute, substitute);
}
