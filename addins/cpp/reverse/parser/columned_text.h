#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kit {
class TParsePoll;
}

namespace kestrum {

// A text rebuilt line by line at given rows and columns, so that what is written keeps the
// position it had in another text. Rows and columns count from 0; writing goes forward only.
class PColumnedText {
public:
    PColumnedText() { Clear(); }
    // Stepped per line written and taken (none unless given): a file's text of millions of
    // lines is rebuilt with the window served meanwhile.
    explicit PColumnedText(kit::TParsePoll* poll)
        : FPoll(poll)
    {
        Clear();
    }

    void Clear();
    // Writes `text` (which may span lines) with its first line at (row, column); blank lines
    // and blanks fill the gap. Raises EInvalidWritingPosition before the current position.
    void Write(int row, int column, std::string_view text);
    // Every line followed by CR LF.
    std::string GetText() const;

    int GetRow() const { return FRow; }
    int GetColumn() const { return FColumn; }
    const std::vector<std::string>& GetLines() const { return FLines; }

private:
    std::vector<std::string> FLines;
    kit::TParsePoll* FPoll = nullptr;
    int FRow = 0;
    int FColumn = 0;
};

// The lines of a text split at LF or CR LF; a final line break makes no extra line.
std::vector<std::string_view> SplitLines(std::string_view text);

} // namespace kestrum
