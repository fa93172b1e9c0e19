/*
 * Pins down how option values of different kinds are checked, converted and written as text, how
 * colours are read from names or integer texts, and how a language file replaces the built-in
 * messages. Most tests walk a table in which the check and the conversion must agree for each row.
 * Colour names come from the message table, which is state shared by the whole program, so loading
 * a language file also changes which names count as colours. Tests that load one therefore use a
 * fixture that resets the table, because the other colour tests expect the built-in Korean names.
 */
#include "optionmanager/schema/gavrum_messages.h"
#include "optionmanager/schema/option_colors.h"
#include "optionmanager/schema/option_value.h"
#include "optionmanager/schema/option_value_checks.h"
#include "platform/rtl/colors.h"
#include "platform/testing/temp_dir.h"
#include "platform/ui/recording_message_port.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

namespace {

TOptionValue TextValue(const char* text)
{
    return TOptionValue::Text(text);
}

TEST(OptionValueChecksTest, IntegerTextsTakeTheRunTimeFormsAndABareX)
{
    // Value is compared for valid texts only. Leading blanks are accepted and trailing ones are
    // not. Hexadecimal digits may fill all 32 bits and are read as a bit pattern: $80000005 is
    // 2147483653 unsigned and becomes -2147483643, while the decimal 2147483648 is refused for
    // exceeding the signed range.
    struct Case {
        const char* Text;
        bool Valid;
        int32_t Value;
    } cases[] = {
        { "12", true, 12 },
        { "  -7", true, -7 },
        { "+3", true, 3 },
        { "$1F", true, 31 },
        { "x1F", true, 31 },
        { "X1f", true, 31 },
        { "0x10", true, 16 },
        { "-$10", true, -16 },
        { "$80000005", true, static_cast<int32_t>(0x80000005u) },
        { "$FFFFFFFF", true, -1 },
        { "2147483647", true, 2147483647 },
        { "2147483648", false, 0 },
        { "$100000000", false, 0 },
        { "12 ", false, 0 },
        { "1.5", false, 0 },
        { "", false, 0 },
        { "x", false, 0 },
        { "abc", false, 0 },
    };
    for (const Case& c : cases) {
        int32_t value = 0;
        EXPECT_EQ(ParseOptionInteger(c.Text, value), c.Valid) << c.Text;
        if (c.Valid) {
            EXPECT_EQ(value, c.Value) << c.Text;
        }
        // The check has to agree with the parser on each text, or a value could pass the check and
        // then fail to convert.
        EXPECT_EQ(IsIntegerValue(TextValue(c.Text)), c.Valid) << c.Text;
    }
}

TEST(OptionValueChecksTest, NumbersPassTheIntegerCheckOnlyWhenWholeAndWithin32Bits)
{
    // Converted is compared for refused rows as well, so a value that fails the check must convert
    // to 0. A real has to be whole and also fit: 3e10 has no fraction but is beyond 32 bits.
    // Booleans and nulls do not count as integers.
    struct Case {
        TOptionValue Value;
        bool Valid;
        int32_t Converted;
    } cases[] = {
        { TOptionValue::Integer(5), true, 5 },
        { TOptionValue::Integer(-2147483648LL), true, -2147483647 - 1 },
        { TOptionValue::Integer(1LL << 40), false, 0 },
        { TOptionValue::Real(5.0), true, 5 },
        { TOptionValue::Real(-3.0), true, -3 },
        { TOptionValue::Real(2.5), false, 0 },
        { TOptionValue::Real(3e10), false, 0 },
        { TOptionValue::Real(std::nan("")), false, 0 },
        { TOptionValue::Boolean(true), false, 0 },
        { TOptionValue::Null(), false, 0 },
        { TOptionValue(), false, 0 },
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(IsIntegerValue(cases[i].Value), cases[i].Valid) << i;
        EXPECT_EQ(OptionValueToInteger(cases[i].Value), cases[i].Converted) << i;
    }
}

TEST(OptionValueChecksTest, RealsReadEitherSeparatorAndRefuseWhatIsNoFiniteNumber)
{
    EXPECT_EQ(OptionValueToReal(TextValue("1.5")), 1.5);
    // A comma is taken as the decimal separator too, whichever locale is active.
    EXPECT_EQ(OptionValueToReal(TextValue("1,5")), 1.5);
    EXPECT_EQ(OptionValueToReal(TextValue(" 2E3 ")), 2000.0);
    EXPECT_EQ(OptionValueToReal(TOptionValue::Integer(4)), 4.0);
    // The C library's own number readers accept NAN and INF and stop quietly at the x of 1.5x, so
    // these rows need checks beyond a plain strtod call.
    for (const char* bad : { "abc", "NAN", "INF", "", "1.5x" })
        EXPECT_FALSE(IsRealValue(TextValue(bad))) << bad;
    EXPECT_FALSE(IsRealValue(TOptionValue::Boolean(false)));
    EXPECT_FALSE(IsRealValue(TOptionValue::Real(INFINITY)));
}

TEST(OptionValueChecksTest, StoredRealsUseAPointWhateverTheLocale)
{
    // Copied into a string because a later setlocale call may overwrite the buffer that the
    // returned pointer refers to.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    for (const char* locale : { "de_DE.UTF-8", "fr_FR.UTF-8", "C.UTF-8" }) {
        // A locale that is not installed yields null and leaves the current one in force, so it is
        // skipped rather than failed.
        if (!std::setlocale(LC_NUMERIC, locale))
            continue;
        const std::string text = OptionValueToStoredText(TOptionValue::Real(0.25));
        EXPECT_EQ(text, "0.25") << locale;
        // Reading back under the same locale shows that writer and reader agree, not just that the
        // text looks right.
        EXPECT_EQ(OptionValueToReal(TextValue(text.c_str())), 0.25) << locale;
    }
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(OptionValueChecksTest, BooleansAreExactlyTrueOrFalse)
{
    EXPECT_TRUE(IsBooleanValue(TextValue("True")));
    EXPECT_TRUE(IsBooleanValue(TextValue("False")));
    EXPECT_TRUE(IsBooleanValue(TOptionValue::Boolean(false)));
    // Case and blanks both matter here, unlike in the number readers, which skip leading blanks.
    for (const char* bad : { "true", "TRUE", "1", "", " True" })
        EXPECT_FALSE(IsBooleanValue(TextValue(bad))) << bad;
    EXPECT_FALSE(IsBooleanValue(TOptionValue::Integer(1)));
    EXPECT_TRUE(OptionValueToBoolean(TextValue("True")));
    EXPECT_FALSE(OptionValueToBoolean(TextValue("False")));
}

TEST(OptionValueChecksTest, StringsAreAnyTextOnly)
{
    EXPECT_TRUE(IsStringValue(TextValue("")));
    EXPECT_TRUE(IsStringValue(TextValue("a\r\nb")));
    EXPECT_FALSE(IsStringValue(TOptionValue::Integer(1)));
    EXPECT_FALSE(IsStringValue(TOptionValue::Null()));
}

TEST(OptionValueChecksTest, StoredTexts)
{
    EXPECT_EQ(OptionValueToStoredText(TOptionValue::Integer(-12)), "-12");
    EXPECT_EQ(OptionValueToStoredText(TOptionValue::Real(0.1)), "0.1");
    // Fifteen significant digits are kept. That makes 0.1 come out short, but a third does not
    // read back as exactly the same double.
    EXPECT_EQ(OptionValueToStoredText(TOptionValue::Real(1.0 / 3)), "0.333333333333333");
    EXPECT_EQ(OptionValueToStoredText(TOptionValue::Boolean(true)), "True");
    EXPECT_EQ(OptionValueToStoredText(TextValue("a\nb")), "a\nb");
    // A null is stored like an empty text, so the stored form cannot tell the two apart.
    EXPECT_EQ(OptionValueToStoredText(TOptionValue::Null()), "");
}

TEST(OptionColorsTest, NamesAndIntegerTextsAreColoursAnythingElseIsNoColour)
{
    // A colour has to arrive as text: "255" is accepted while the integer 255 is refused. Color is
    // compared for refused rows too, which must give kNoOptionColor.
    struct Case {
        TOptionValue Value;
        bool Valid;
        int32_t Color;
    } cases[] = {
        { TextValue("빨강"), true, clRed },
        { TextValue("짙은 옥색"), true, clMoneyGreen },
        { TextValue("255"), true, 0xFF },
        { TextValue("$000000FF"), true, 0xFF },
        { TextValue("$8000000F"), true, clBtnFace },
        { TextValue("abc"), false, kNoOptionColor },
        { TextValue(""), false, kNoOptionColor },
        { TOptionValue::Integer(255), false, kNoOptionColor },
        { TOptionValue(), false, kNoOptionColor },
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(IsColorValue(cases[i].Value), cases[i].Valid) << i;
        EXPECT_EQ(ValueToColor(cases[i].Value), cases[i].Color) << i;
    }
}

TEST(OptionColorsTest, TextsAreADollarAndEightUpperCaseDigits)
{
    EXPECT_EQ(ColorToText(clRed), "$000000FF");
    EXPECT_EQ(ColorToText(clWhite), "$00FFFFFF");
    // The bytes run blue, green, red from the top, so F0 is the blue part and A6 the red.
    EXPECT_EQ(ColorToText(clSkyBlue), "$00F0CAA6");
    EXPECT_EQ(ColorToText(clBtnFace), "$8000000F");
    // The no-colour marker is formatted like any other number, so a caller has to test for it
    // before asking for the text.
    EXPECT_EQ(ColorToText(kNoOptionColor), "$1FFFFFFF");
}

TEST(OptionColorsTest, TheTwentyStandardColoursInDropDownOrder)
{
    const auto& colors = StandardColors();
    EXPECT_EQ(colors.front().Name, "검정");
    EXPECT_EQ(colors.front().Color, clBlack);
    EXPECT_EQ(colors[9].Name, "빨강");
    EXPECT_EQ(colors[9].Color, clRed);
    EXPECT_EQ(colors.back().Name, "연한 회색");
    EXPECT_EQ(colors.back().Color, clMedGray);
}

class GavrumMessagesTest : public ::testing::Test {
protected:
    // Runs after a failed assertion as well, so replaced names cannot leak into later tests.
    void TearDown() override { ResetGavrumMessages(); }
    TempDir FTemp;
};

TEST_F(GavrumMessagesTest, ALanguageFileRenamesTextsAndColoursForInputToo)
{
    // The first three bytes are the UTF-8 byte order mark, which must not hide the section header
    // behind it. TXT_COLOR_BLUE is given an empty text on purpose, for the check on blank names
    // below.
    const auto file = FTemp.Write(
        "GAVRUM.LNG", "\xEF\xBB\xBF[Strings]\nTXT_UNSPECIFIED=(none)\nTXT_COLOR_RED=Red\nTXT_COLOR_BLUE=\n");
    LoadGavrumMessages(file);
    EXPECT_EQ(GavrumText(TGavrumMessage::TXT_UNSPECIFIED), "(none)");
    // A key that the file does not list keeps its built-in text.
    EXPECT_EQ(GavrumText(TGavrumMessage::TXT_EDIT_VALUE), "문자열 편집");
    // The new name is matched without regard to case, and it replaces the built-in name instead of
    // joining it.
    EXPECT_EQ(ValueToColor(TextValue("red")), clRed);
    EXPECT_EQ(ValueToColor(TextValue("빨강")), kNoOptionColor);
    // A blanked name names nothing.
    EXPECT_FALSE(IsColorValue(TextValue("")));
    EXPECT_EQ(StandardColors()[9].Name, "Red");
}

TEST_F(GavrumMessagesTest, AMissingFileKeepsTheBuiltInTexts)
{
    LoadGavrumMessages(FTemp.Path() / "missing.lng");
    EXPECT_EQ(GavrumText(TGavrumMessage::ERR_NOT_INITIALIZED), "옵션 관리자가 초기화되지 않았습니다.");
    EXPECT_EQ(GavrumText(TGavrumMessage::TXT_COLOR_CUSTOM), "다른 색상...");
    // The trailing space is part of the key name, yet the language file in the test above spells
    // the key without it and is still matched.
    EXPECT_STREQ(GavrumMessages().KeyName(TGavrumMessage::TXT_UNSPECIFIED), "TXT_UNSPECIFIED ");
    EXPECT_EQ(GavrumMessages().GetCount(), 25);
}

TEST_F(GavrumMessagesTest, TheTwoFixedMessagesAreOkBoxes)
{
    TRecordingMessagePort port;
    ShowInvalidXMLFileMessage("/x/a.xml");
    ShowInvalidValueMessage("실행 취소 단계");
    // Stops the test here if a request is missing, since the lines below index into the list.
    ASSERT_EQ(port.Requests.size(), 2u);
    EXPECT_EQ(port.Requests[0].Text, "Invalid XML File Format : /x/a.xml");
    EXPECT_EQ(port.Requests[1].Text, "Invalid Value : 실행 취소 단계");
    EXPECT_EQ(port.Requests[0].Buttons, static_cast<unsigned>(mbOK));
}

} // namespace
