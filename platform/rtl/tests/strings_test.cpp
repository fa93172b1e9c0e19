#include "platform/rtl/strings.h"

#include <gtest/gtest.h>

TEST(RtlStrings, TrimRemovesBlanksUpToSpace)
{
    EXPECT_EQ(Trim(" \t\r\n a b \x01 "), "a b");
    EXPECT_EQ(TrimLeft("  a "), "a ");
    EXPECT_EQ(TrimRight("  a \n"), "  a");
    EXPECT_EQ(Trim("   "), "");
    // Bytes of UTF-8 text are above the space and never trimmed.
    EXPECT_EQ(Trim(" 한 "), "한");
}

TEST(RtlStrings, CaseFoldingIsAsciiOnly)
{
    EXPECT_EQ(UpperCase("abc-xyz 한Ä"), "ABC-XYZ 한Ä");
    EXPECT_EQ(LowerCase("ABC-XYZ"), "abc-xyz");
}

TEST(RtlStrings, Comparisons)
{
    struct Case {
        const char* a;
        const char* b;
        int str; // sign of CompareStr
        int text; // sign of CompareText
    };
    const Case cases[] = {
        { "abc", "abc", 0, 0 },
        { "abc", "ABC", 1, 0 },
        { "a", "b", -1, -1 },
        { "ab", "a", 1, 1 },
        { "", "", 0, 0 },
        { "_", "a", -1, 1 }, // "_" sorts after letters folded to upper case
        { "Profiles", "PROFILES", 1, 0 },
    };
    auto sign = [](int v) { return (v > 0) - (v < 0); };
    for (const Case& c : cases) {
        EXPECT_EQ(sign(CompareStr(c.a, c.b)), c.str) << c.a << " / " << c.b;
        EXPECT_EQ(sign(CompareText(c.a, c.b)), c.text) << c.a << " / " << c.b;
        EXPECT_EQ(SameText(c.a, c.b), c.text == 0);
    }
}

TEST(RtlStrings, StartsAndEndsText)
{
    EXPECT_TRUE(StartsText("nls\\", "NLS\\STRS.LNG"));
    EXPECT_FALSE(StartsText("NLSX", "NLS"));
    EXPECT_TRUE(EndsText(".lng", "STRS.LNG"));
    EXPECT_FALSE(EndsText("x.lng", ".LNG"));
    EXPECT_TRUE(StartsText("", "a"));
}

TEST(RtlStrings, ReplaceAll)
{
    EXPECT_EQ(ReplaceAll("a\\b\\c", "\\", "/"), "a/b/c");
    EXPECT_EQ(ReplaceAll("aaa", "aa", "b"), "ba");
    EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
    EXPECT_EQ(ReplaceAll("Abc", "a", "x"), "Abc");
}

TEST(RtlStrings, LinesSplitAtEveryKindOfBreakAndJoinWithCarriageReturnLineFeed)
{
    using V = std::vector<std::string>;
    const struct {
        const char* Text;
        V Lines;
    } cases[] = {
        { "", {} },
        { "one", { "one" } },
        { "a\r\nb\nc\rd", { "a", "b", "c", "d" } },
        { "a\r\n", { "a" } },
        { "a\n\r", { "a", "" } },
        { "\r\n", { "" } },
        { "a\r\n\r\nb", { "a", "", "b" } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitLines(c.Text), c.Lines) << c.Text;
    EXPECT_EQ(JoinLines({}), "");
    EXPECT_EQ(JoinLines({ "a", "", "b" }), "a\r\n\r\nb\r\n");
    EXPECT_EQ(SplitLines(JoinLines({ "a", "", "b" })), (V { "a", "", "b" }));
}

TEST(RtlStrings, SplitString)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(SplitString("a,,b", ','), (V { "a", "", "b" }));
    EXPECT_EQ(SplitString("a,", ','), (V { "a", "" }));
    EXPECT_EQ(SplitString("abc", ','), (V { "abc" }));
    EXPECT_EQ(SplitString("", ','), V {});
}
