/*
 * Checks the scanner's token, comment and bracket scans by what they return and where they leave
 * the position. Single tokens go through Taken, which turns a scan into the text it consumed;
 * cases about failures or unclosed text use a scanner directly and look at its position and
 * Unclosed flag. Positions are byte offsets.
 */
#include "platform/parsetree/text_scanner.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using BalancedEnd = TextScanner::BalancedEnd;
using Syntax = TextScanner::Syntax;

// The token a scan takes from the start of `text`, "" when it takes none.
template <class Scan> std::string Taken(std::string_view text, Scan scan)
{
    TextScanner s(text);
    // A scan that refuses must not have moved. The marker text equals no expected token, so a
    // refusal that consumed something fails the comparison.
    if (!scan(s))
        return s.Pos() == 0 ? "" : "<refused after moving>";
    return std::string(text.substr(0, s.Pos()));
}

struct TokenCase {
    const char* Text;
    const char* Expected;
};

TEST(TextScannerTest, IdentifiersTakeLettersDigitsUnderscoresAndWideCharacters)
{
    const TokenCase cases[] = {
        { "abc1 x", "abc1" },
        { "_a_b(", "_a_b" },
        { "클래스 A", "클래스" },
        { "1abc", "" },
        { "$x", "" },
        { "", "" },
    };
    for (const TokenCase& c : cases)
        EXPECT_EQ(Taken(c.Text, [](TextScanner& s) { return s.ScanIdentifier(); }), c.Expected) << c.Text;
    // A leading "$" is refused by default, as in the table above, and accepted when the argument
    // is true.
    EXPECT_EQ(Taken("$x1 y", [](TextScanner& s) { return s.ScanIdentifier(true); }), "$x1");
}

TEST(TextScannerTest, NumbersAreTakenAsThePreprocessorSeesThem)
{
    // A sign belongs to the number only straight after an exponent letter: "1.5e-3f" and "0x1p+3"
    // are taken whole, while "3-1" and ".5+1" stop before the sign.
    const TokenCase cases[] = {
        { "0x1F;", "0x1F" },
        { "1.5e-3f)", "1.5e-3f" },
        { "1'000'000,", "1'000'000" },
        { "10_000L ", "10_000L" },
        { ".5+1", ".5" },
        { "3-1", "3" },
        { "0x1p+3", "0x1p+3" },
        { "a1", "" },
        { ".x", "" },
    };
    for (const TokenCase& c : cases)
        EXPECT_EQ(Taken(c.Text, [](TextScanner& s) { return s.ScanNumber(); }), c.Expected) << c.Text;
}

TEST(TextScannerTest, QuotedLiteralsHonourEscapesAndStopAtTheLineEnd)
{
    EXPECT_EQ(Taken(R"("a\"b" + c)", [](TextScanner& s) { return s.ScanQuoted('"'); }), R"("a\"b")");
    EXPECT_EQ(Taken(R"('\\' x)", [](TextScanner& s) { return s.ScanQuoted('\''); }), R"('\\')");

    // The scan fails but keeps what it consumed: the quote and abc make 4 bytes, and the line
    // break is left for the caller.
    TextScanner open("\"abc\nnext");
    EXPECT_FALSE(open.ScanQuoted('"'));
    EXPECT_TRUE(open.Unclosed());
    EXPECT_EQ(open.Pos(), 4u);
    EXPECT_EQ(open.Peek(), '\n');
}

TEST(TextScannerTest, VerbatimAndRawStringsRunToTheirOwnEnds)
{
    // In the verbatim form a doubled quote stays inside the string and a backslash is an ordinary
    // character, so the quote after it closes.
    EXPECT_EQ(Taken(R"(@"a""b\" x)", [](TextScanner& s) { return s.ScanVerbatimString(); }), R"(@"a""b\")");
    // The )" before b does not end the string, because the delimiter x is missing between the
    // bracket and the quote.
    EXPECT_EQ(Taken(R"--(R"x(a)"b)x" y)--", [](TextScanner& s) { return s.ScanRawString(); }),
        R"--(R"x(a)"b)x")--");
    EXPECT_EQ(
        Taken(R"--(u8R"(z)" y)--", [](TextScanner& s) { return s.ScanRawString(); }), R"--(u8R"(z)")--");
    EXPECT_EQ(Taken(R"--(Rx"(z)")--", [](TextScanner& s) { return s.ScanRawString(); }), "");

    // Unlike an unclosed quoted literal, this scan succeeds and runs to the end, so Unclosed is
    // what tells the caller.
    TextScanner open(R"--(R"d(never closed)--");
    EXPECT_TRUE(open.ScanRawString());
    EXPECT_TRUE(open.Unclosed());
    EXPECT_TRUE(open.AtEnd());
}

TEST(TextScannerTest, CommentsOfBothFormsAreSkippedWithTheBlanksAround)
{
    // The first skip passes both closed comments and stops at x; the second meets a comment with
    // no end, which consumes the rest and sets Unclosed.
    TextScanner s("  // line\n /* block\n */ x /* open");
    s.SkipBlanksAndComments();
    EXPECT_EQ(s.Peek(), 'x');
    EXPECT_FALSE(s.Unclosed());
    s.Advance();
    s.SkipBlanksAndComments();
    EXPECT_TRUE(s.AtEnd());
    EXPECT_TRUE(s.Unclosed());
}

TEST(TextScannerTest, BracketedBodiesAreSkippedOverLiteralsAndComments)
{
    // Braces in the string, the character literal and both comments must not count, and the quote
    // in 1'000 must not open a literal that would hide the last brace.
    const std::string body = R"({ if (a) { s = "}"; c = '{'; } // }
    /* { */ n = 1'000; })";
    const std::string text = body + " tail";
    TextScanner s(text);
    ASSERT_TRUE(s.SkipBracketed());
    EXPECT_EQ(s.Pos(), body.size());

    // The scanner stops on the wrong bracket without consuming it, so a caller can report that
    // place.
    TextScanner wrong("( a ] b )");
    EXPECT_FALSE(wrong.SkipBracketed());
    EXPECT_EQ(wrong.Peek(), ']');

    TextScanner unclosed("{ a { b }");
    EXPECT_FALSE(unclosed.SkipBracketed());
    EXPECT_TRUE(unclosed.AtEnd());

    // The text has a bracket, but not at the current position, so nothing is consumed.
    TextScanner none("a { }");
    EXPECT_FALSE(none.SkipBracketed());
    EXPECT_EQ(none.Pos(), 0u);
}

TEST(TextScannerTest, DeepNestingNeedsNoRecursion)
{
    const std::string deep = std::string(200000, '(') + std::string(200000, ')');
    TextScanner s(deep);
    EXPECT_TRUE(s.SkipBracketed());
    EXPECT_TRUE(s.AtEnd());
}

// One scan and its outcome: Stops holds the characters to stop at, and Pos is the offset expected
// afterwards.
struct BalancedCase {
    const char* Text;
    const char* Stops;
    Syntax Kind;
    BalancedEnd End;
    size_t Pos;
};

TEST(TextScannerTest, BalancedScansStopOutsideBracketsQuotesAndComments)
{
    // On Stop and Mismatch the position is that of the character itself: in "f(a, b), c" the comma
    // at 3 is inside brackets and the one at 7 stops. End and Unclosed leave it at the end of the
    // text.
    const BalancedCase cases[] = {
        { "f(a, b), c", ",", Syntax::Plain, BalancedEnd::Stop, 7 },
        { "'a,b', c", ",", Syntax::Plain, BalancedEnd::Stop, 5 },
        { "x = 1", ",", Syntax::Plain, BalancedEnd::End, 5 },
        { "(a, b", ",", Syntax::Plain, BalancedEnd::Unclosed, 5 },
        { "'a, b", ",", Syntax::Plain, BalancedEnd::Unclosed, 5 },
        { "a), b", ",", Syntax::Plain, BalancedEnd::Mismatch, 1 },
        // Plain text has no comments: the comma inside "/* */" stops.
        { "a /* , */ b, c", ",", Syntax::Plain, BalancedEnd::Stop, 5 },
        { "a /* , */ b, c", ",", Syntax::Code, BalancedEnd::Stop, 11 },
        { "a // ,\n b; c", ";", Syntax::Code, BalancedEnd::Stop, 9 },
        { "a /* ; ", ";", Syntax::Code, BalancedEnd::Unclosed, 7 },
        { "x = \"a;\" ; y", ";", Syntax::Code, BalancedEnd::Stop, 9 },
    };
    for (const BalancedCase& c : cases) {
        TextScanner s(c.Text);
        EXPECT_EQ(s.ScanBalanced(c.Stops, c.Kind), c.End) << c.Text;
        EXPECT_EQ(s.Pos(), c.Pos) << c.Text;
    }
}

TEST(TextScannerTest, CharactersAndTrimmingCountBytes)
{
    TextScanner s("가a");
    EXPECT_EQ(s.CharLength(), 3u);
    s.Advance(3);
    EXPECT_EQ(s.CharLength(), 1u);
    // The first byte announces three bytes but two are left, so the length is cut to what remains.
    TextScanner cut("\xEA\xB0");
    EXPECT_EQ(cut.CharLength(), 2u);
    // The range 0 to 5 ends in two spaces and a tab, which leaves 2.
    EXPECT_EQ(TextScanner("ab  \t").TrimmedEnd(0, 5), 2u);
    // The second Accept finds x instead of "::" and must leave the position alone.
    TextScanner accept("::x");
    EXPECT_TRUE(accept.Accept("::"));
    EXPECT_FALSE(accept.Accept("::"));
    EXPECT_EQ(accept.Peek(), 'x');
}

} // namespace
