/*
 * Pins down how PStringTokenizer cuts legacy stream text into tokens, and how UnquoteString turns
 * a quoted literal into its value. A table of texts runs through one helper that collects tokens
 * until an empty one. Cases the helper cannot express, such as empty quoted strings, repeated
 * reads at the end and line numbers, have tests of their own.
 */
#include "addins/legacy_import/stream/string_tokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nuvrek {

namespace {

// Every token up to the end of the text (the table holds no empty quoted string), with a
// bound so a stalled tokenizer fails instead of hanging.
std::vector<std::string> Tokens(const std::string& text)
{
    PStringTokenizer tokenizer(text);
    std::vector<std::string> tokens;
    // Each token takes at least one character, so n characters give at most n tokens and call n +
    // 1 must return the empty one. "(;)" gives three tokens and ends on the fourth call.
    for (std::size_t bound = 0; bound <= text.size(); ++bound) {
        std::string token = tokenizer.NextToken();
        if (token.empty())
            return tokens;
        tokens.push_back(std::move(token));
    }
    ADD_FAILURE() << "more tokens than characters in " << text;
    return tokens;
}

// Name becomes part of the test's name, so it must be unique in the table and use only letters,
// digits and underscores, as googletest demands.
struct TTokenCase {
    const char* Name;
    std::string Text;
    std::vector<std::string> Expected;
};

class TokenizerTable : public ::testing::TestWithParam<TTokenCase> { };

TEST_P(TokenizerTable, SplitsAsTheStreamWasWritten)
{
    EXPECT_EQ(Tokens(GetParam().Text), GetParam().Expected);
}

// A sign joins a number only when a digit follows, and an E only when an exponent with digits
// follows: "3Ex" splits into "3" and "Ex". An unclosed quote stops at the line end and still loses
// its last character, so "open" comes out as "ope".
INSTANTIATE_TEST_SUITE_P(Tokens, TokenizerTable,
    ::testing::Values(TTokenCase { "Keywords", "integer 12\r\nstring x", { "integer", "12", "string", "x" } },
        TTokenCase {
            "DoubledQuote", "string \"say \"\"hi\"\"\"  \r\nnext", { "string", "say \"hi\"", "next" } },
        TTokenCase { "NegativeNumber", "-12 - 3 +4", { "-12", "-", "3", "+4" } },
        TTokenCase { "NegativeExponent", "1.5E-10 x", { "1.5E-10", "x" } },
        TTokenCase { "PositiveExponent", "1.5E+10 2E5 x", { "1.5E+10", "2E5", "x" } },
        TTokenCase { "EndsBeforeBareE", "3Ex", { "3", "Ex" } },
        TTokenCase { "EAtTheEnd", "7E", { "7", "E" } },
        TTokenCase { "DottedIdentifier", "PVUMl.Self_Link9 _a", { "PVUMl.Self_Link9", "_a" } },
        TTokenCase { "DigitThenLetters", "12abc", { "12", "abc" } },
        TTokenCase { "SingleCharacters", "(;)", { "(", ";", ")" } },
        TTokenCase { "HangulIsOneToken", "\xEA\xB0\x80\xEB\x82\x98", { "\xEA\xB0\x80", "\xEB\x82\x98" } },
        TTokenCase { "QuoteRunsToTheLineEnd", "\"open\r\nnext", { "ope", "next" } }),
    [](const ::testing::TestParamInfo<TTokenCase>& info) { return std::string(info.param.Name); });

TEST(StringTokenizer, EmptyQuotedStringIsAnEmptyValue)
{
    PStringTokenizer tokenizer("string \"\"\r\ninteger");
    EXPECT_EQ(tokenizer.NextToken(), "string");
    // The same result as at the end of the text; only the token after it shows that the stream
    // goes on.
    EXPECT_EQ(tokenizer.NextToken(), "");
    EXPECT_EQ(tokenizer.NextToken(), "integer");
}

TEST(StringTokenizer, EndOfTextYieldsEmptyTokensForever)
{
    PStringTokenizer tokenizer("");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(tokenizer.NextToken(), "");
    PStringTokenizer one("a");
    EXPECT_EQ(one.NextToken(), "a");
    EXPECT_EQ(one.NextToken(), "");
    EXPECT_EQ(one.NextToken(), "");
}

TEST(StringTokenizer, CountsLineBreaksBetweenTokens)
{
    PStringTokenizer tokenizer("a\r\nb\r\n\r\nc");
    EXPECT_EQ(tokenizer.GetLineNumber(), 1);
    (void)tokenizer.NextToken();
    (void)tokenizer.NextToken();
    // The number is that of the token just read: the break after "b" is not counted yet.
    EXPECT_EQ(tokenizer.GetLineNumber(), 2);
    (void)tokenizer.NextToken();
    EXPECT_EQ(tokenizer.GetLineNumber(), 4);
}

TEST(UnquoteString, TrimsDropsTheQuotesAndUndoublesQuotes)
{
    EXPECT_EQ(UnquoteString("  \"a\"\"b\"  "), "a\"b");
    EXPECT_EQ(UnquoteString("\"\""), "");
    // A lone quote serves as both the opening and the closing one, which leaves nothing.
    EXPECT_EQ(UnquoteString("\""), "");
}

} // namespace

} // namespace nuvrek
