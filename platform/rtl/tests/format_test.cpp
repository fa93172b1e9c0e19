#include "platform/rtl/exceptions.h"
#include "platform/rtl/format.h"

#include <gtest/gtest.h>

TEST(RtlFormat, Placeholders)
{
    EXPECT_EQ(Format("'%s' is not a valid integer value", { "abc" }), "'abc' is not a valid integer value");
    EXPECT_EQ(Format("List index out of bounds (%d)", { -1 }), "List index out of bounds (-1)");
    EXPECT_EQ(Format("%d%%", { 50 }), "50%");
    EXPECT_EQ(Format("%s/%s/%s", { 1, 2.5, std::string("x") }), "1/2.5/x");
    EXPECT_EQ(Format("[%5d][%-5d][%.3d]", { 42, 42, 7 }), "[   42][42   ][007]");
    EXPECT_EQ(Format("%x %X %.4x", { 255, 255, 10 }), "FF FF 000A");
    EXPECT_EQ(Format("%x", { -1 }), "FFFFFFFF");
    EXPECT_EQ(Format("%f %.1f %g %.3g", { 1.0, 2.25, 1e20, 1234.5 }), "1.00 2.2 1E20 1.23E3");
    EXPECT_EQ(Format("[%4s][%-4s][%.2s]", { "ab", "ab", "abcdef" }), "[  ab][ab  ][ab]");
    // Widths and precisions count characters, not bytes.
    EXPECT_EQ(Format("[%3s][%.1s]", { "한", "한글" }), "[  한][한]");
    EXPECT_EQ(Format("no placeholders", {}), "no placeholders");
    EXPECT_EQ(Format("%S %D", { "a", 1 }), "a 1");
}

TEST(RtlFormat, MismatchedTemplatesRaise)
{
    struct Case {
        const char* templ;
        std::initializer_list<FormatArg> args;
    };
    const Case cases[] = {
        { "%d", { "text" } }, // text where a number is expected
        { "%d", { 1.5 } }, // real where an integer is expected
        { "%f", { 1 } }, // integer where a real is expected
        { "%s %s", { "one" } }, // too few arguments
        { "%s", { "one", "two" } }, // too many arguments
        { "%s", {} }, // none at all
        { "%q", { 1 } }, // unknown conversion
        { "100%", {} }, // lone percent at the end
        { "%5", { 1 } }, // placeholder cut short
        { "%n", { 1 } }, // writing conversions are never honoured
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(FormatMatches(c.templ, c.args)) << c.templ;
        EXPECT_THROW(Format(c.templ, c.args), EConvertError) << c.templ;
    }
}

TEST(RtlFormat, CheckedFallsBackToBuiltInTemplate)
{
    const char* builtIn = "'%s' is not a valid integer value";
    struct Case {
        const char* translated;
        const char* expected;
    };
    const Case cases[] = {
        { "'%s'은(는) 올바른 정수가 아닙니다", "'x'은(는) 올바른 정수가 아닙니다" },
        { "%d is wrong", "'x' is not a valid integer value" },
        { "%s %s", "'x' is not a valid integer value" },
        { "no placeholder", "'x' is not a valid integer value" },
        { "%", "'x' is not a valid integer value" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatChecked(c.translated, builtIn, { "x" }), c.expected) << c.translated;
    EXPECT_THROW(FormatChecked("%d", "%d %d", { "x" }), EConvertError);
}
