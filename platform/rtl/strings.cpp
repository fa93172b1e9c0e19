/*
 * Byte-level text helpers that need no locale. Trimming, case folding and comparing work byte by
 * byte through the small functions at the top, and since these change or strip only ASCII bytes,
 * UTF-8 sequences pass through whole. The text comparisons share one loop that folds case on
 * request. Splitting and replacing build new strings, while the prefix function returns a view
 * into the caller's text, valid only as long as that text is.
 */
#include "platform/rtl/strings.h"

namespace {

bool IsBlankChar(char c)
{
    // Without the cast, bytes from 0x80 up would be negative where char is signed and count as
    // blanks, so trimming would eat the end of a UTF-8 word.
    return static_cast<unsigned char>(c) <= ' ';
}

char AsciiUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

char AsciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Bytes compare as unsigned, and a text that is a prefix of the other sorts first. Folding to
// upper case decides where the signs between "Z" and "a" fall: "_" (0x5F) sorts after every letter
// when case is ignored.
int CompareBytes(std::string_view a, std::string_view b, bool foldCase)
{
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        unsigned char ca = static_cast<unsigned char>(foldCase ? AsciiUpper(a[i]) : a[i]);
        unsigned char cb = static_cast<unsigned char>(foldCase ? AsciiUpper(b[i]) : b[i]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

} // namespace

std::string Trim(std::string_view text)
{
    return TrimRight(TrimLeft(text));
}

std::string TrimLeft(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && IsBlankChar(text[i]))
        ++i;
    return std::string(text.substr(i));
}

std::string TrimRight(std::string_view text)
{
    size_t n = text.size();
    while (n > 0 && IsBlankChar(text[n - 1]))
        --n;
    return std::string(text.substr(0, n));
}

std::string UpperCase(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        c = AsciiUpper(c);
    return result;
}

std::string LowerCase(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        c = AsciiLower(c);
    return result;
}

int CompareStr(std::string_view a, std::string_view b)
{
    return CompareBytes(a, b, false);
}

int CompareText(std::string_view a, std::string_view b)
{
    return CompareBytes(a, b, true);
}

bool SameText(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && CompareBytes(a, b, true) == 0;
}

bool StartsText(std::string_view prefix, std::string_view text)
{
    return text.size() >= prefix.size() && SameText(text.substr(0, prefix.size()), prefix);
}

bool EndsText(std::string_view suffix, std::string_view text)
{
    // The size test must come first, or the subtraction would wrap and substr would throw. An
    // empty suffix matches any text.
    return text.size() >= suffix.size() && SameText(text.substr(text.size() - suffix.size()), suffix);
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to)
{
    // An empty pattern is found at every position without advancing, so the loop below would never
    // end.
    if (from.empty())
        return std::string(text);
    std::string result;
    size_t pos = 0;
    // The search resumes behind the match in the source, so inserted text is not searched again:
    // "aaa" with "aa" replaced by "a" gives "aa".
    for (size_t hit; (hit = text.find(from, pos)) != std::string_view::npos; pos = hit + from.size()) {
        result.append(text.substr(pos, hit - pos));
        result.append(to);
    }
    result.append(text.substr(pos));
    return result;
}

std::vector<std::string> SplitString(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    if (text.empty())
        return parts;
    size_t start = 0;
    // Running one step past the last byte closes the final part, so "a," gives "a" and an empty
    // part.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == separator) {
            parts.emplace_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

std::vector<std::string> SplitLines(std::string_view text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        // "\r\n" is skipped as one break, so "a\r\n\nb" gives "a", an empty line and "b".
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text.append(line).append("\r\n");
    return text;
}

size_t Utf8Length(std::string_view text)
{
    size_t count = 0;
    for (const char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

std::string_view Utf8Prefix(std::string_view text, size_t count)
{
    size_t chars = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            // The cut waits for the first byte of the next character, which keeps the last one's
            // continuation bytes: two characters of "né!" are three bytes.
            if (chars == count)
                return text.substr(0, i);
            ++chars;
        }
    }
    return text;
}
