#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace kit {
class TParsePoll;
}

// The tokens of one Java source for the declaration reader. Blanks and comments are dropped;
// a JavaDoc comment is remembered for the token that follows it. Unicode escapes are decoded
// before anything else, as the language asks. Brackets ( [ { are paired once, so a body or an
// initialiser is passed over in one step; the first structural fault (a comment or literal
// left open, a bracket without partner) ends the scan.
//
// A large file holds tens of millions of tokens: a token keeps only its span and kind, in
// blocks that never move as more come; lines and columns are found from the line starts, and
// comments and partners are kept apart for the few tokens that have them. The source text is
// used where it lies, copied only when escapes are decoded: the caller keeps it while the
// tokens live.
namespace wendrel {

enum class TJavaTokenKind : uint8_t { Identifier, Number, Literal, Punct, End };

struct TJavaToken {
    uint32_t Begin = 0;
    uint32_t End = 0;
    TJavaTokenKind Kind = TJavaTokenKind::End;
};

struct TJavaLexFault {
    bool Present = false;
    uint32_t Line = 0;
    uint32_t Column = 0;
    std::string Description;
};

class PJavaTokens {
public:
    // `poll`, when given, is stepped as the text is scanned (kit::EParseStopped may come out).
    explicit PJavaTokens(std::string_view source, kit::TParsePoll* poll = nullptr);

    // The decoded text the tokens point into.
    std::string_view Text() const { return FText; }
    // Always ends with one End token.
    int GetCount() const { return static_cast<int>(FTokens.size()); }
    const TJavaToken& At(int index) const { return FTokens[static_cast<size_t>(index)]; }
    std::string_view TextOf(int index) const;
    // The JavaDoc comment just before the token, from "/**" to "*/"; empty when none.
    std::string_view DocOf(int index) const;
    // The partner of a bracket; -1 for other tokens.
    int MatchOf(int index) const;
    bool IsPunct(int index, char c) const;
    bool IsWord(int index, std::string_view word) const;
    // The 1-based line and column where a token starts.
    uint32_t LineOf(int index) const { return LineAt(At(index).Begin); }
    uint32_t ColumnOf(int index) const { return ColumnAt(At(index).Begin); }

    const TJavaLexFault& Fault() const { return FFault; }

private:
    void Decode(std::string_view source, kit::TParsePoll& poll);
    void Scan(kit::TParsePoll& poll);
    void Pair(kit::TParsePoll& poll);
    void SetFault(uint32_t pos, std::string description);
    uint32_t LineAt(uint32_t pos) const;
    uint32_t ColumnAt(uint32_t pos) const;

    struct TDoc {
        int Token;
        uint32_t Begin;
        uint32_t End;
    };
    struct TPair {
        int Token;
        int Partner;
    };

    // The decoded text when the source held escapes; FText is it, or the source itself.
    std::string FDecoded;
    std::string_view FText;
    std::vector<uint32_t> FLineStarts;
    std::deque<TJavaToken> FTokens;
    // By token, ascending.
    std::vector<TDoc> FDocs;
    std::vector<TPair> FPairs;
    TJavaLexFault FFault;
};

} // namespace wendrel
