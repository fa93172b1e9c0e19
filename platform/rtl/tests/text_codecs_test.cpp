#include "platform/rtl/text_codecs.h"

#include <gtest/gtest.h>

namespace {

// 똠 and 햏 lie outside EUC-KR; CP949 gives them trail bytes that are ASCII letters.
const std::string kDdomCp949 = "\x8C"
                               "\x63";
const std::string kHaengCp949 = "\xC1"
                                "\x64";

TEST(CodePage, DecodesExtendedHangul)
{
    EXPECT_EQ(Cp949ToUtf8(kDdomCp949 + kHaengCp949 + "\xB0\xA1"), "똠햏가");
    EXPECT_EQ(Cp949ToUtf8("plain ASCII"), "plain ASCII");
}

TEST(CodePage, InvalidBytesBecomeReplacementCharacters)
{
    EXPECT_EQ(Cp949ToUtf8("a\xFF"
                          "b"),
        "a\xEF\xBF\xBD"
        "b");
    EXPECT_EQ(Cp949ToUtf8("a\x8C"), "a\xEF\xBF\xBD"); // lead byte at the end
    EXPECT_EQ(SanitizeUtf8("x\xC3\x28y"), "x\xEF\xBF\xBD(y");
    EXPECT_EQ(SanitizeUtf8("\xED\xA0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"); // surrogate
    EXPECT_EQ(SanitizeUtf8("똠"), "똠");
}

TEST(CodePage, EncodesOrRefuses)
{
    std::string bytes;
    ASSERT_TRUE(TryUtf8ToCp949("똠햏", bytes));
    EXPECT_EQ(bytes, kDdomCp949 + kHaengCp949);
    EXPECT_FALSE(TryUtf8ToCp949("\xF0\x9F\x98\x80", bytes)); // an emoji has no CP949 form
}

TEST(CodePage, PrefixesEndOnCharacterBoundaries)
{
    struct Case {
        std::string text;
        size_t limit;
        size_t cp949;
    } cases[] = {
        { "abc", 2, 2 },
        { "abc", 5, 3 },
        { "a" + kDdomCp949, 2, 1 },
        { "a" + kDdomCp949, 3, 3 },
        { kDdomCp949 + kHaengCp949, 3, 2 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Cp949PrefixLength(c.text, c.limit), c.cp949) << c.text << " " << c.limit;
    }
    EXPECT_EQ(Utf8PrefixLength("a똠", 3), 1u);
    EXPECT_EQ(Utf8PrefixLength("a똠", 4), 4u);
    EXPECT_EQ(Utf8PrefixLength("a똠b", 4), 4u);
}

struct Utf8Case {
    const char* Name;
    std::string Utf8;
    std::u16string Utf16;
};

class Utf8RoundTrip : public ::testing::TestWithParam<Utf8Case> { };

TEST_P(Utf8RoundTrip, IsLossless)
{
    const Utf8Case& c = GetParam();
    EXPECT_EQ(Utf8ToUtf16(c.Utf8), c.Utf16);
    EXPECT_EQ(Utf16ToUtf8(c.Utf16), c.Utf8);
}

INSTANTIATE_TEST_SUITE_P(Texts, Utf8RoundTrip,
    ::testing::Values(Utf8Case { "Empty", "", u"" }, Utf8Case { "Ascii", "Class1", u"Class1" },
        Utf8Case { "Hangul", "옵션 관리자", u"옵션 관리자" },
        Utf8Case { "AsciiThenHangul", "Class1 옵션 x", u"Class1 옵션 x" },
        Utf8Case { "SurrogatePair", "\xF0\x9F\x98\x80 \xF0\x90\x80\x80", u"\U0001F600 \U00010000" },
        Utf8Case { "EmbeddedNul", std::string("x\0y", 3), std::u16string(u"x\0y", 3) },
        Utf8Case { "Extremes", "\xC2\x80\xEF\xBF\xBF\xF4\x8F\xBF\xBF", u"\u0080\uFFFF\U0010FFFF" }),
    [](const auto& info) { return std::string(info.param.Name); });

struct IllFormedCase {
    const char* Name;
    std::string Utf8;
    std::u16string Utf16;
};

class IllFormedUtf8 : public ::testing::TestWithParam<IllFormedCase> { };

TEST_P(IllFormedUtf8, BecomesReplacementCharacters)
{
    EXPECT_EQ(Utf8ToUtf16(GetParam().Utf8), GetParam().Utf16);
}

INSTANTIATE_TEST_SUITE_P(Bytes, IllFormedUtf8,
    ::testing::Values(IllFormedCase { "LoneContinuation", "a\x80z", u"a\uFFFDz" },
        IllFormedCase { "Overlong", "\xC0\xAF", u"\uFFFD\uFFFD" },
        IllFormedCase { "EncodedSurrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD" },
        IllFormedCase { "Truncated", "\xE4\xBD", u"\uFFFD" },
        IllFormedCase { "TruncatedBeforeAscii", "\xF0\x9F\x98z", u"\uFFFDz" },
        IllFormedCase { "AboveUnicode", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD" }),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(Utf16ToUtf8, LoneSurrogatesBecomeReplacementCharacters)
{
    EXPECT_EQ(Utf16ToUtf8(std::u16string(u"a") + char16_t(0xD800) + u"b"),
        "a\xEF\xBF\xBD"
        "b");
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xDC00))), "\xEF\xBF\xBD");
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD83D))), "\xEF\xBF\xBD"); // pair cut short
}

} // namespace
