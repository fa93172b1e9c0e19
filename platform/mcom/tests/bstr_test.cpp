/*
 * Checks the runtime's BSTR functions, their conversions to and from UTF-8, and the WideString
 * class that owns such a string. The conversion tests compare results with the general codecs,
 * placing one non-ASCII character at every position of texts whose lengths lie around block sizes.
 * Another test makes and frees short texts in bulk and across threads, so that reused blocks would
 * show stale or overlapping content. A raw BSTR is freed by the test that made it, unless a
 * WideString adopts it.
 */
#include "platform/mcom/bstr.h"
#include "platform/mcom/wide_string.h"
#include "platform/rtl/text_codecs.h"

#include <gtest/gtest.h>

#include <thread>
#include <utility>
#include <vector>

namespace {

TEST(Bstr, KeepsLengthAndEmbeddedNul)
{
    // The array ends with the literal's own NUL as well, so the length 3 is what selects a, NUL
    // and b.
    const char16_t text[] = u"a\0b";
    BSTR s = SysAllocStringLen(text, 3);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(SysStringLen(s), 3u);
    // Counts bytes without the terminator: three units of two bytes.
    EXPECT_EQ(SysStringByteLen(s), 6u);
    EXPECT_EQ(s[3], u'\0'); // terminated beyond the length
    EXPECT_EQ(BstrView(s), std::u16string_view(text, 3));
    EXPECT_EQ(BstrToUtf8(s), std::string("a\0b", 3));
    SysFreeString(s);
}

TEST(Bstr, AsciiIsNarrowedUpToTheFirstOtherUnitWherever)
{
    // Lengths and places around the steps of eight units the narrowing may take.
    for (size_t length : { 0u, 1u, 3u, 4u, 5u, 7u, 8u, 9u, 15u, 16u, 17u, 40u }) {
        std::u16string ascii;
        // Runs through 90 printable characters, from '!' (33) to 'z' (122), so that a lost or
        // shifted unit shows.
        for (size_t index = 0; index < length; ++index)
            ascii += static_cast<char16_t>(u'!' + index % 90);
        std::string narrow(ascii.begin(), ascii.end());
        std::string out(length, '#');
        EXPECT_EQ(NarrowAscii(ascii, out.data()), length);
        EXPECT_EQ(out, narrow);
        WideString whole(ascii);
        EXPECT_EQ(BstrToUtf8(whole.Get()), narrow);

        for (size_t place = 0; place < length; ++place) {
            SCOPED_TRACE(testing::Message() << length << " units, other at " << place);
            // U+0080 is the first value past ASCII. U+C774 has the low byte 0x74, which would pass
            // for 't' if the high byte were ignored.
            for (char16_t other : { u'\u0080', u'\u00E9', u'\uC774', u'\uFF80' }) {
                std::u16string text = ascii;
                text[place] = other;
                std::string some(length, '#');
                // The result is the number of ASCII units before the first other one: 5 when that
                // one stands at index 5. Output past that point is left unchecked.
                EXPECT_EQ(NarrowAscii(text, some.data()), place);
                EXPECT_EQ(some.substr(0, place), narrow.substr(0, place));
                WideString mixed(text);
                // However far the narrowing got, the whole text must come out as the plain codec
                // writes it.
                EXPECT_EQ(BstrToUtf8(mixed.Get()), Utf16ToUtf8(text));
            }
        }
    }
}

TEST(Bstr, AsciiIsWidenedWholeAndOtherTextsConvertWherever)
{
    // Lengths and places around the steps of eight and sixteen bytes the widening may take.
    for (size_t length : { 0u, 1u, 3u, 4u, 7u, 8u, 9u, 15u, 16u, 17u, 31u, 32u, 33u, 70u }) {
        std::string ascii;
        for (size_t index = 0; index < length; ++index)
            ascii += static_cast<char>('!' + index % 90);
        const std::u16string wide(ascii.begin(), ascii.end());
        // Adopt takes over the new BSTR, so nothing here frees it by hand.
        WideString whole = WideString::Adopt(Utf8ToBstr(ascii));
        EXPECT_EQ(whole.View(), wide);
        EXPECT_EQ(whole.Get()[length], u'\0');

        for (size_t place = 0; place < length; ++place) {
            SCOPED_TRACE(testing::Message() << length << " bytes, other at " << place);
            // Characters of two, two, three and four bytes. The last becomes a surrogate pair: put
            // into 8 ASCII bytes it makes 11 bytes, but 9 units.
            for (const char* other : { "\xC2\x80", "\xC3\xA9", "\xEC\x9D\xB4", "\xF0\x9F\x98\x80" }) {
                std::string text = ascii;
                text.replace(place, 1, other);
                WideString mixed = WideString::Adopt(Utf8ToBstr(text));
                EXPECT_EQ(mixed.View(), Utf8ToUtf16(text));
            }
        }
    }
}

// Texts of every length around the sizes a thread keeps freed blocks of, made and freed in
// turn, in runs and across threads: each reads back whole, terminated, of its own length.
TEST(Bstr, ShortTextsMadeAndFreedInTurnKeepTheirContent)
{
    // The seed shifts the alphabet so that texts of one length differ: length 3 gives ABC for seed
    // 0 and BCD for seed 1. Two strings sharing a block would show.
    const auto text = [](size_t length, size_t seed) {
        std::u16string result;
        for (size_t index = 0; index < length; ++index)
            result += static_cast<char16_t>(u'A' + (index + seed) % 26);
        return result;
    };
    const auto expectWhole = [](BSTR made, const std::u16string& wanted) {
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(BstrView(made), wanted);
        EXPECT_EQ(SysStringByteLen(made), wanted.size() * 2);
        EXPECT_EQ(made[wanted.size()], u'\0');
    };
    // Later rounds can get blocks freed in earlier ones, and the round number in the seed keeps
    // old content from matching by chance.
    for (int round = 0; round < 3; ++round) {
        std::vector<std::pair<BSTR, std::u16string>> held;
        for (size_t length = 0; length <= 80; ++length)
            for (size_t copy = 0; copy < 20; ++copy) {
                std::u16string wanted = text(length, copy + round);
                held.emplace_back(SysAllocStringLen(wanted.data(), static_cast<UINT>(length)), wanted);
                // One made and freed at once between those held, as a member's result is.
                BSTR passing = Utf8ToBstr(std::string(length, 'x'));
                expectWhole(passing, std::u16string(length, u'x'));
                SysFreeString(passing);
            }
        // Checked when all 81 times 20 texts are held, so damage done by a later allocation is
        // seen too.
        for (const auto& [made, wanted] : held)
            expectWhole(made, wanted);
        // Half freed here, half by a thread of their own that then ends.
        std::vector<BSTR> theirs;
        for (size_t index = 0; index < held.size(); ++index)
            if (index % 2)
                theirs.push_back(held[index].first);
            else
                SysFreeString(held[index].first);
        // Joined within the round, because the thread uses this round's list by reference.
        std::thread([&] {
            for (BSTR made : theirs)
                SysFreeString(made);
            BSTR own = SysAllocString(u"made by the thread");
            expectWhole(own, u"made by the thread");
            SysFreeString(own);
        }).join();
    }
}

#if defined(__SANITIZE_ADDRESS__)
// Needs AddressSanitizer, which stops the process at the read; volatile keeps the compiler from
// dropping that read. The report says poison if the block was kept for reuse and free if it went
// back to the heap.
TEST(BstrDeathTest, ReadingAFreedShortTextIsFound)
{
    EXPECT_DEATH(
        {
            BSTR text = SysAllocString(u"short");
            SysFreeString(text);
            volatile char16_t first = text[1];
            (void)first;
        },
        "use-after-poison|use-after-free");
}
#endif

TEST(Bstr, NullReadsAsEmpty)
{
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    EXPECT_EQ(BstrToUtf8(nullptr), "");
    EXPECT_TRUE(BstrView(nullptr).empty());
    EXPECT_EQ(SysAllocString(nullptr), nullptr);
    SysFreeString(nullptr);

    // A null source with a length still makes a string, of that many zero units here.
    BSTR zeros = SysAllocStringLen(nullptr, 2);
    ASSERT_NE(zeros, nullptr);
    EXPECT_EQ(BstrView(zeros), std::u16string_view(u"\0\0", 2));
    SysFreeString(zeros);
}

TEST(Bstr, ReallocationReplacesTheText)
{
    BSTR s = SysAllocString(u"old");
    // The text may move, so the function takes the address of s and updates it; a copy of the old
    // pointer must not be used afterwards.
    ASSERT_TRUE(SysReAllocStringLen(&s, u"newer", 5));
    EXPECT_EQ(BstrView(s), u"newer");
    SysFreeString(s);
}

// One text written out in both encodings, so that neither conversion is judged by the other's
// result.
struct Utf8Case {
    const char* Name;
    std::string Utf8;
    std::u16string Utf16;
};

class BstrRoundTrip : public ::testing::TestWithParam<Utf8Case> { };

TEST_P(BstrRoundTrip, IsLossless)
{
    const Utf8Case& c = GetParam();
    BSTR s = Utf8ToBstr(c.Utf8);
    EXPECT_EQ(BstrView(s), c.Utf16);
    EXPECT_EQ(SysStringLen(s), c.Utf16.size());
    EXPECT_EQ(BstrToUtf8(s), c.Utf8);
    SysFreeString(s);
}

// Extremes joins the smallest two-byte character, the largest three-byte one and the last code
// point. EmbeddedNul gives its lengths, since a plain literal would end at the NUL.
INSTANTIATE_TEST_SUITE_P(Texts, BstrRoundTrip,
    ::testing::Values(Utf8Case { "Empty", "", u"" }, Utf8Case { "Ascii", "Class1", u"Class1" },
        Utf8Case { "Hangul", "옵션 관리자", u"옵션 관리자" },
        Utf8Case { "SurrogatePair", "\xF0\x9F\x98\x80 \xF0\x90\x80\x80", u"\U0001F600 \U00010000" },
        Utf8Case { "EmbeddedNul", std::string("x\0y", 3), std::u16string(u"x\0y", 3) },
        Utf8Case { "Extremes", "\xC2\x80\xEF\xBF\xBF\xF4\x8F\xBF\xBF", u"\u0080\uFFFF\U0010FFFF" }),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(WideString, OwnsItsText)
{
    WideString a("두 글자");
    // A copy gets its own buffer, while the move below hands over the pointer and leaves null
    // behind.
    WideString b = a;
    EXPECT_NE(a.Get(), b.Get());
    EXPECT_EQ(a, b);
    WideString c = std::move(b);
    EXPECT_EQ(b.Get(), nullptr);
    EXPECT_EQ(c.ToUtf8(), "두 글자");

    // Ownership goes from c to the raw pointer and on to adopted, so the text is freed once.
    BSTR detached = c.Detach();
    EXPECT_TRUE(c.IsEmpty());
    WideString adopted = WideString::Adopt(detached);
    // Counts UTF-16 units: three syllables and a space, which take 10 bytes in UTF-8.
    EXPECT_EQ(adopted.GetLength(), 4u);

    *adopted.Receive() = SysAllocString(u"out");
    EXPECT_EQ(adopted.View(), u"out");
}

} // namespace
