#pragma once

#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

namespace kit {
class TParsePoll;
}

// The tokens of C++ source for the declaration grammar. Comments and blanks are dropped, and
// so are preprocessor lines that are still in the text (when directive removal gave the file
// up), so the grammar sees declarations only. Brackets ( [ { are paired once, so a body is
// skipped in one step whatever its length.
namespace kestrum {

enum class TCppTokenKind : uint8_t {
    Identifier,
    Number,
    Literal, // string or character literal, with prefix and suffix
    Punct,
};

struct TCppToken {
    uint32_t Begin = 0;
    uint32_t End = 0;
    TCppTokenKind Kind = TCppTokenKind::Punct;
    bool LineStart = false; // the first token of its line
};

// A structural fault of the text the lexer found.
struct TCppLexFault {
    uint32_t Pos = 0;
    uint32_t Length = 0;
    const char* Description = "";
};

class TCppTokens {
public:
    // `poll`, when given, is stepped as the text is scanned (kit::EParseStopped may come out).
    explicit TCppTokens(std::string_view text, kit::TParsePoll* poll = nullptr);

    std::string_view Text() const { return FText; }
    int GetCount() const { return static_cast<int>(FTokens.size()); }
    const TCppToken& At(int index) const { return FTokens[static_cast<size_t>(index)]; }
    std::string_view TextOf(int index) const;
    // The byte offset where token `index` starts; the text's end past the last token.
    uint32_t BeginOf(int index) const;
    // The end of token `index - 1` (the position just after what came before `index`).
    uint32_t EndBefore(int index) const;
    // The partner of an opening or closing bracket; -1 when it has none.
    int MatchOf(int index) const { return FMatch[static_cast<size_t>(index)]; }
    bool Is(int index, char punct) const;
    bool Is(int index, std::string_view text) const;

    const std::vector<TCppLexFault>& Faults() const { return FFaults; }

private:
    void Scan(kit::TParsePoll& poll);
    void Pair(kit::TParsePoll& poll);

    std::string_view FText;
    // In blocks that stay where they are as more come: a file of tens of millions of tokens
    // is never copied to a larger array.
    std::deque<TCppToken> FTokens;
    std::deque<int> FMatch;
    std::vector<TCppLexFault> FFaults;
};

} // namespace kestrum
