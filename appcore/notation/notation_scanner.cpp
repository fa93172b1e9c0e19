#include "appcore/notation/notation_scanner.h"

#include <string>

bool PNotationScanner::IsNameChar(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x80 || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || c == '_'
        || c == '$' || c == '.';
}

size_t PNotationScanner::CharLength() const
{
    if (AtEnd())
        return 0;
    const auto lead = static_cast<unsigned char>(FText[FPos]);
    size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // A character cut short at the end covers what is left.
    for (size_t i = 1; i < length; ++i)
        if (FPos + i >= FText.size() || (static_cast<unsigned char>(FText[FPos + i]) & 0xC0) != 0x80)
            return i;
    return length;
}

void PNotationScanner::SkipBlanks()
{
    while (!AtEnd() && IsBlank(FText[FPos]))
        ++FPos;
}

bool PNotationScanner::ScanWord()
{
    if (!IsNameChar(Peek()))
        return false;
    while (true) {
        if (IsNameChar(Peek()))
            ++FPos;
        else if (Looking("::") && IsNameChar(Peek(2)))
            FPos += 2;
        else
            return true;
    }
}

size_t PNotationScanner::TrimmedEnd(size_t begin, size_t end) const
{
    while (end > begin && IsBlank(FText[end - 1]))
        --end;
    return end;
}

PNotationScanner::BalancedEnd PNotationScanner::ScanBalanced(std::string_view stops)
{
    std::string open; // the closers still expected, innermost last
    char quote = '\0';
    for (; !AtEnd(); ++FPos) {
        const char c = FText[FPos];
        if (quote != '\0') {
            if (c == '\\' && FPos + 1 < FText.size())
                ++FPos;
            else if (c == quote)
                quote = '\0';
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '(' || c == '[' || c == '{') {
            open += c == '(' ? ')' : c == '[' ? ']' : '}';
        } else if (!open.empty() && c == open.back()) {
            open.pop_back();
        } else if (open.empty() && stops.find(c) != std::string_view::npos) {
            return BalancedEnd::Stop;
        } else if (c == ')' || c == ']' || c == '}') {
            return BalancedEnd::Mismatch;
        }
    }
    return open.empty() && quote == '\0' ? BalancedEnd::End : BalancedEnd::Unclosed;
}
