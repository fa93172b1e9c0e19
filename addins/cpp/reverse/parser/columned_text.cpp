/*
 * Rebuilds text at given rows and columns: Write pads with empty lines and blanks up to the wanted
 * position and appends there, and GetText joins the rows. FRow and FColumn mark the end of what is
 * written, so calls must come in ascending order of position.
 */
#include "addins/cpp/reverse/parser/columned_text.h"

#include "addins/cpp/reverse/parser/parser_exceptions.h"
#include "addins/kit/parse/parse_poll.h"

namespace kestrum {

// The views point into `text`, so its buffer must outlive them.
std::vector<std::string_view> SplitLines(std::string_view text)
{
    // Lines end at LF (a CR before it belongs to the break); a CR alone is text, as it is for
    // the parse tree's line numbers that writers take their rows from.
    std::vector<std::string_view> lines;
    size_t begin = 0;
    while (begin < text.size()) {
        const size_t lf = text.find('\n', begin);
        if (lf == std::string_view::npos)
            break;
        const size_t end = lf > begin && text[lf - 1] == '\r' ? lf - 1 : lf;
        lines.push_back(text.substr(begin, end - begin));
        begin = lf + 1;
    }
    // An empty text still gives one empty line, which lets Write call front(); "a\n" gives just
    // "a".
    if (begin < text.size() || lines.empty())
        lines.push_back(text.substr(begin));
    return lines;
}

void PColumnedText::Clear()
{
    // One empty line stays, because Write appends to back().
    FLines.assign(1, std::string());
    FRow = 0;
    FColumn = 0;
}

void PColumnedText::Write(int row, int column, std::string_view text)
{
    if (row < FRow)
        throw EInvalidWritingPosition("Invalid text row.");
    if (row == FRow && column < FColumn)
        throw EInvalidWritingPosition("Invalid text column.");
    const std::vector<std::string_view> lines = SplitLines(text);
    if (row > FRow) {
        FLines.resize(FLines.size() + static_cast<size_t>(row - FRow));
        FRow = row;
        FColumn = 0;
    }
    // Do not use this reference after the loop below, where emplace_back may move the strings.
    std::string& last = FLines.back();
    last.append(static_cast<size_t>(column - FColumn), ' ');
    last.append(lines.front());
    for (size_t n = 1; n < lines.size(); ++n) {
        if (FPoll)
            FPoll->Step();
        FLines.emplace_back(lines[n]);
    }
    FRow = row + static_cast<int>(lines.size()) - 1;
    FColumn = static_cast<int>(FLines.back().size());
}

std::string PColumnedText::GetText() const
{
    std::string text;
    size_t size = 0;
    for (const std::string& line : FLines)
        size += line.size() + 2;
    text.reserve(size);
    for (const std::string& line : FLines) {
        if (FPoll)
            FPoll->Step();
        text += line;
        text += "\r\n";
    }
    return text;
}

} // namespace kestrum
