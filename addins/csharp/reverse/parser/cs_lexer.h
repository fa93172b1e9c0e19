#pragma once

#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

namespace kit {
class TParsePoll;
}

// The tokens of C# source for the declaration grammar. Blanks are dropped; comments are kept
// apart as groups (comments separated by blanks only form one group, so the lines of a "///"
// block are one). Preprocessor lines are dropped, and of an #if ... #elif ... #else ... #endif
// only the first branch is kept, so that the grammar sees one consistent set of declarations.
// Brackets ( [ { are paired once, so a body is skipped in one step whatever its length.
namespace dellaq {

enum class TCsTokenKind : uint8_t {
    Identifier, // with a leading "@" for a verbatim identifier
    Number,
    Literal, // string or character literal of any form, with its prefix and suffix
    Punct, // one character; "=>" and "::" are one token each
};

struct TCsToken {
    uint32_t Begin = 0;
    uint32_t End = 0;
    TCsTokenKind Kind = TCsTokenKind::Punct;
};

struct TCsComment {
    uint32_t Begin = 0;
    uint32_t End = 0;
};

// A structural fault of the text the lexer found.
struct TCsLexFault {
    uint32_t Pos = 0;
    uint32_t Length = 0;
    const char* Description = "";
};

class TCsTokens {
public:
    // Preprocessor conditionals nest no deeper than this; deeper ones are a fault.
    static constexpr int kMaxConditionalDepth = 64;

    // `poll`, when given, is stepped as the text is scanned (kit::EParseStopped may come out).
    explicit TCsTokens(std::string_view text, kit::TParsePoll* poll = nullptr);

    std::string_view Text() const { return FText; }
    int GetCount() const { return static_cast<int>(FTokens.size()); }
    const TCsToken& At(int index) const { return FTokens[static_cast<size_t>(index)]; }
    std::string_view TextOf(int index) const;
    // The byte offset where token `index` starts; the text's end past the last token.
    uint32_t BeginOf(int index) const;
    // The end of token `index - 1` (the position just after what came before `index`).
    uint32_t EndBefore(int index) const;
    // The partner of an opening or closing bracket; -1 when it has none.
    int MatchOf(int index) const
    {
        return index >= 0 && index < GetCount() ? FMatch[static_cast<size_t>(index)] : -1;
    }
    bool Is(int index, char punct) const;
    bool Is(int index, std::string_view text) const;
    bool IsIdentifier(int index) const
    {
        return index >= 0 && index < GetCount() && At(index).Kind == TCsTokenKind::Identifier;
    }

    const std::vector<TCsComment>& Comments() const { return FComments; }
    const std::vector<TCsLexFault>& Faults() const { return FFaults; }

private:
    void Scan(kit::TParsePoll& poll);
    void Pair(kit::TParsePoll& poll);
    // At a quote (after any prefix): consumes the literal; false with a fault when unclosed.
    size_t ScanString(size_t pos);
    size_t ScanInterpolated(size_t pos, bool verbatim);
    size_t ScanRaw(size_t pos);
    void Fault(size_t pos, size_t length, const char* description);

    std::string_view FText;
    size_t FLiteralBegin = 0; // where the literal being scanned starts, prefix included
    // In blocks that stay where they are as more come: a file of tens of millions of tokens
    // is never copied to a larger array.
    std::deque<TCsToken> FTokens;
    std::deque<int> FMatch;
    std::vector<TCsComment> FComments;
    std::vector<TCsLexFault> FFaults;
};

} // namespace dellaq
