#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The tokens of one Java source for the declaration reader. Blanks and comments are dropped;
// a JavaDoc comment is remembered on the token that follows it. Unicode escapes are decoded
// before anything else, as the language asks. Brackets ( [ { are paired once, so a body or an
// initialiser is passed over in one step; the first structural fault (a comment or literal
// left open, a bracket without partner) ends the scan.
namespace wendrel {

enum class TJavaTokenKind : uint8_t { Identifier, Number, Literal, Punct, End };

struct TJavaToken {
    uint32_t Begin = 0;
    uint32_t End = 0;
    uint32_t Line = 1;
    uint32_t Column = 1;
    // The JavaDoc comment just before the token, [DocBegin, DocEnd); empty when none.
    uint32_t DocBegin = 0;
    uint32_t DocEnd = 0;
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
    explicit PJavaTokens(std::string_view source);

    // The decoded text the tokens point into.
    std::string_view Text() const { return FText; }
    // Always ends with one End token.
    int GetCount() const { return static_cast<int>(FTokens.size()); }
    const TJavaToken& At(int index) const { return FTokens[static_cast<size_t>(index)]; }
    std::string_view TextOf(int index) const;
    std::string_view DocOf(int index) const;
    // The partner of a bracket; -1 for other tokens.
    int MatchOf(int index) const { return FMatch[static_cast<size_t>(index)]; }
    bool IsPunct(int index, char c) const;
    bool IsWord(int index, std::string_view word) const;

    const TJavaLexFault& Fault() const { return FFault; }

private:
    void Decode(std::string_view source);
    void Scan();
    void SetFault(uint32_t pos, std::string description);
    uint32_t LineOf(uint32_t pos) const;
    uint32_t ColumnOf(uint32_t pos) const;

    std::string FText;
    std::vector<uint32_t> FLineStarts;
    std::vector<TJavaToken> FTokens;
    std::vector<int> FMatch;
    TJavaLexFault FFault;
};

} // namespace wendrel
