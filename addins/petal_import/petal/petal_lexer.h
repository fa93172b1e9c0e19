#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ilvaset {

// The tokens of a petal file. A multi-line string is a run of lines that each start with "|"
// (after blanks); its text is the lines joined. Quoted strings end on their line.
enum class TPetalToken : uint8_t {
    End,
    LeftParen,
    RightParen,
    Comma,
    Word, // a letter or "_", then letters, digits and "_"
    Number, // integer or decimal number, with an optional sign and exponent
    Tag, // "@" and digits; the text is the digits
    String, // a quoted text; the text is without quotes, escapes resolved
    MultiString, // the text is the lines joined by kPetalLineBreak
    Error, // the text says what is wrong
};

// Lines of a multi-line string are joined with the program's line break, as its texts carry it.
inline constexpr std::string_view kPetalLineBreak = "\r\n";

// Longest text a string token may carry; a longer one is an error, not an allocation.
inline constexpr size_t kPetalMaxStringBytes = size_t { 16 } << 20;

// A forward-only scanner over the file's bytes. Texts are the file's bytes (not decoded);
// offsets are bytes from 0. Never reads past the input; every call advances or ends.
class TPetalLexer {
public:
    explicit TPetalLexer(std::string_view input)
        : FInput(input)
    {
    }

    // The next token; after End or Error, End again.
    TPetalToken Next();
    TPetalToken GetToken() const { return FToken; }
    // Raw text of a Word or Number, or the resolved text of a String, MultiString or Tag, or
    // what is wrong for an Error. Valid until the next call.
    std::string_view GetText() const { return FText; }
    // Where the token starts.
    int64_t GetPos() const { return static_cast<int64_t>(FStart); }
    bool IsInteger() const { return FInteger; }

private:
    TPetalToken Fail(size_t pos, std::string_view message);
    TPetalToken ScanString();
    TPetalToken ScanMultiString();
    TPetalToken ScanNumber();
    void SkipBlanks();

    std::string_view FInput;
    size_t FPos = 0;
    size_t FStart = 0;
    TPetalToken FToken = TPetalToken::End;
    std::string_view FText;
    std::string FBuffer;
    bool FInteger = false;
    bool FDone = false;
};

const char* PetalTokenName(TPetalToken token);

} // namespace ilvaset
