#include "addins/java/codegen/comment_text.h"

namespace wendrel {

namespace {

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Whether the backslash at `at`, eligible to start an escape, starts one javac accepts: one or
// more "u" and four hex digits.
bool StartsValidEscape(std::string_view text, size_t at)
{
    size_t digits = at + 1;
    while (digits < text.size() && text[digits] == 'u')
        ++digits;
    if (digits + 4 > text.size())
        return false;
    for (size_t i = digits; i < digits + 4; ++i)
        if (!IsHexDigit(text[i]))
            return false;
    return true;
}

// A backslash starts an escape when "u" follows and the backslashes right before it are even in
// number (an odd run escapes it).
std::string EscapedBackslashes(std::string_view text, bool validToo)
{
    std::string out;
    out.reserve(text.size());
    size_t run = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\' && run % 2 == 0 && i + 1 < text.size() && text[i + 1] == 'u'
            && (validToo || !StartsValidEscape(text, i))) {
            out += "\\u005c";
            run = 0;
            continue;
        }
        run = c == '\\' ? run + 1 : 0;
        out += c;
    }
    return out;
}

} // namespace

std::string JavaDocText(std::string_view text)
{
    std::string escaped = EscapedBackslashes(text, true);
    for (size_t at = escaped.find("*/"); at != std::string::npos; at = escaped.find("*/", at + 6))
        escaped.replace(at, 2, "*&#47;");
    return escaped;
}

std::string HeaderCommentText(std::string_view text)
{
    return EscapedBackslashes(text, false);
}

} // namespace wendrel
