/*
 * Checks the conversions between CP949 and UTF-8 with fixed byte strings: decoding, replacing
 * invalid bytes, encoding, and cutting at a byte limit.
 */
#include "platform/ini/code_page.h"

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
    // The literals are split because "b" is a hexadecimal digit and would otherwise join the
    // escape before it.
    EXPECT_EQ(Cp949ToUtf8("a\xFF"
                          "b"),
        "a\xEF\xBF\xBD"
        "b");
    EXPECT_EQ(Cp949ToUtf8("a\x8C"), "a\xEF\xBF\xBD"); // lead byte at the end
    // C3 needs a continuation byte and 28 is "(", so just C3 is replaced.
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
    // With limit 2, "a" plus a two-byte character gives 1, as the character would end at 3.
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
    // 똠 takes three UTF-8 bytes and ends at 4 here, so limit 3 leaves just the "a".
    EXPECT_EQ(Utf8PrefixLength("a똠", 3), 1u);
    EXPECT_EQ(Utf8PrefixLength("a똠", 4), 4u);
    EXPECT_EQ(Utf8PrefixLength("a똠b", 4), 4u);
}

} // namespace
