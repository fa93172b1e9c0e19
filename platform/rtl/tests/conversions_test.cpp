#include "platform/rtl/conversions.h"
#include "platform/rtl/exceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct IntCase {
    const char* text;
    bool valid;
    int64_t value;
};

} // namespace

TEST(RtlConversions, StrToIntTable)
{
    const IntCase cases[] = {
        { "0", true, 0 },
        { "123", true, 123 },
        { "  42", true, 42 },
        { "+7", true, 7 },
        { "-7", true, -7 },
        { " -0012", true, -12 },
        { "$1F", true, 31 },
        { "$ff", true, 255 },
        { "0x10", true, 16 },
        { "0X10", true, 16 },
        { "-$10", true, -16 },
        { "$FFFFFFFF", true, -1 },
        { "$80000005", true, static_cast<int32_t>(0x80000005u) },
        { "2147483647", true, 2147483647 },
        { "-2147483648", true, -2147483648LL },
        { "2147483648", false, 0 },
        { "-2147483649", false, 0 },
        { "$100000000", false, 0 },
        { "42 ", false, 0 },
        { "", false, 0 },
        { " ", false, 0 },
        { "-", false, 0 },
        { "$", false, 0 },
        { "0x", false, 0 },
        { "1.5", false, 0 },
        { "1e3", false, 0 },
        { "12a", false, 0 },
        { "- 1", false, 0 },
        { "x10", false, 0 },
    };
    for (const IntCase& c : cases) {
        int value = 12345;
        EXPECT_EQ(TryStrToInt(c.text, value), c.valid) << '"' << c.text << '"';
        if (c.valid) {
            EXPECT_EQ(value, c.value) << c.text;
            EXPECT_EQ(StrToInt(c.text), c.value);
        } else {
            EXPECT_EQ(value, 12345) << "a failed parse leaves the output alone";
            EXPECT_EQ(StrToIntDef(c.text, -99), -99);
        }
    }
}

TEST(RtlConversions, StrToIntErrorText)
{
    try {
        StrToInt("12 ");
        FAIL() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'12 ' is not a valid integer value");
    }
}

TEST(RtlConversions, StrToInt64Table)
{
    const IntCase cases[] = {
        { "9223372036854775807", true, INT64_MAX },
        { "-9223372036854775808", true, INT64_MIN },
        { "9223372036854775808", false, 0 },
        { "$FFFFFFFFFFFFFFFF", true, -1 },
        { "$FFFFFFFF", true, 0xFFFFFFFFLL },
        { "0x7fffffffffffffff", true, INT64_MAX },
        { "$10000000000000000", false, 0 },
        { "-12", true, -12 },
    };
    for (const IntCase& c : cases) {
        int64_t value = 0;
        EXPECT_EQ(TryStrToInt64(c.text, value), c.valid) << c.text;
        if (c.valid) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
    EXPECT_THROW(StrToInt64("x"), EConvertError);
}

TEST(RtlConversions, IntToStrAndHex)
{
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(-42), "-42");
    EXPECT_EQ(IntToStr(INT64_MIN), "-9223372036854775808");
    EXPECT_EQ(IntToHex(255, 4), "00FF");
    EXPECT_EQ(IntToHex(0xABCDEF, 2), "ABCDEF");
    EXPECT_EQ(IntToHex(0, 0), "0");
    EXPECT_EQ(IntToHex(0xFFFFFFFFu, 8), "FFFFFFFF");
}

TEST(RtlConversions, FloatToStrTable)
{
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        { 0.0, "0" },
        { -0.0, "0" },
        { 1.0, "1" },
        { 100.0, "100" },
        { -0.5, "-0.5" },
        { 0.1, "0.1" },
        { 0.3, "0.3" },
        { 0.1 + 0.2, "0.3" },
        { 1.0 / 3.0, "0.333333333333333" },
        { 2.0 / 3.0, "0.666666666666667" },
        { 3.14159265358979, "3.14159265358979" },
        { 1234.5, "1234.5" },
        { 1e14, "100000000000000" },
        { 123456789012345.0, "123456789012345" },
        { 999999999999999.0, "999999999999999" },
        { 1e15, "1E15" },
        { 1e20, "1E20" },
        { -1e20, "-1E20" },
        { 123456789012345678.0, "1.23456789012346E17" },
        { 9999999999999999.0, "1E16" },
        { 0.0001, "0.0001" },
        { 0.00012345, "0.00012345" },
        { 0.00001, "1E-5" },
        { 1.5e-7, "1.5E-7" },
        { 1e-100, "1E-100" },
        { 1.7976931348623157e308, "1.79769313486231E308" }, // rounding up would not read back
        { 1.7976931348623149e308, "1.79769313486231E308" },
        { 1.7976931348623e308, "1.7976931348623E308" },
        { 4.9406564584124654e-324, "4.94065645841247E-324" },
        { std::numeric_limits<double>::infinity(), "INF" },
        { -std::numeric_limits<double>::infinity(), "-INF" },
        { std::numeric_limits<double>::quiet_NaN(), "NAN" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(FloatToStr(c.value), c.text) << c.text;
}

TEST(RtlConversions, FloatGeneralAndFixed)
{
    EXPECT_EQ(FloatToStrGeneral(1234.5, 3), "1.23E3");
    EXPECT_EQ(FloatToStrGeneral(123.0, 3), "123");
    EXPECT_EQ(FloatToStrGeneral(0.1, 17), "0.10000000000000001");
    EXPECT_EQ(FloatToStrFixed(1.5, 2), "1.50");
    EXPECT_EQ(FloatToStrFixed(-2.345, 1), "-2.3");
    EXPECT_EQ(FloatToStrFixed(1e20, 0), "100000000000000000000");
}

TEST(RtlConversions, StrToFloatTable)
{
    struct Case {
        const char* text;
        bool valid;
        double value;
    };
    const Case cases[] = {
        { "0", true, 0.0 },
        { "1.5", true, 1.5 },
        { "1,5", true, 1.5 },
        { "-0.25", true, -0.25 },
        { "+3", true, 3.0 },
        { " 2.5 ", true, 2.5 },
        { ".5", true, 0.5 },
        { "5.", true, 5.0 },
        { "1E20", true, 1e20 },
        { "1.5E-7", true, 1.5e-7 },
        { "1e+3", true, 1000.0 },
        { "1,5e2", true, 150.0 },
        { "1.23456789012346E17", true, 1.23456789012346e17 },
        { "1E-400", true, 0.0 },
        { "4.94065645841247E-324", true, 4.94065645841247e-324 },
        { "INF", true, std::numeric_limits<double>::infinity() },
        { "-inf", true, -std::numeric_limits<double>::infinity() },
        { "1E400", false, 0 },
        { "", false, 0 },
        { " ", false, 0 },
        { ".", false, 0 },
        { "-", false, 0 },
        { "1.000,5", false, 0 },
        { "1..5", false, 0 },
        { "1e", false, 0 },
        { "1e+", false, 0 },
        { "e5", false, 0 },
        { "abc", false, 0 },
        { "1.5x", false, 0 },
        { "0x10", false, 0 },
        { "1 000", false, 0 },
    };
    for (const Case& c : cases) {
        double value = -1;
        EXPECT_EQ(TryStrToFloat(c.text, value), c.valid) << '"' << c.text << '"';
        if (c.valid) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
    double nan = 0;
    ASSERT_TRUE(TryStrToFloat("NAN", nan));
    EXPECT_TRUE(std::isnan(nan));
}

TEST(RtlConversions, StrToFloatErrorText)
{
    try {
        StrToFloat("1.2.3");
        FAIL() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'1.2.3' is not a valid floating point value");
    }
}

TEST(RtlConversions, FloatTextRoundTripsAtFifteenDigits)
{
    const double values[] = { 0.1, 1.0 / 3.0, 123456.789, -98765.4321e-30, 6.02214076e23, 1e-5, 2.5e15 };
    for (double v : values) {
        const std::string text = FloatToStr(v);
        EXPECT_EQ(FloatToStr(StrToFloat(text)), text);
        EXPECT_NEAR(StrToFloat(text), v, std::fabs(v) * 1e-14);
    }
}

// Every finite value gives a text that reads back, at every precision: near the largest
// double, rounding up would give one beyond it.
TEST(RtlConversions, ExtremeFloatsReadBackAtEveryPrecision)
{
    const double max = std::numeric_limits<double>::max();
    const double values[]
        = { max, -max, std::nextafter(max, 0.0), 1.7976931348623150e308, 1.797693134862315e308, 1e308,
              std::numeric_limits<double>::min(), std::numeric_limits<double>::denorm_min(),
              -std::numeric_limits<double>::denorm_min(), 2.2250738585072009e-308, 9.9999999999999999e307 };
    for (const double v : values) {
        for (int precision = 1; precision <= 17; ++precision) {
            const std::string text = FloatToStrGeneral(v, precision);
            double back = 0;
            ASSERT_TRUE(TryStrToFloat(text, back)) << text;
            EXPECT_TRUE(std::isfinite(back)) << text;
            EXPECT_EQ(std::signbit(back), std::signbit(v)) << text;
            EXPECT_NEAR(back / v, 1.0, 2 * std::pow(10.0, 1 - precision)) << text;
            EXPECT_EQ(FloatToStrGeneral(back, precision), text) << "stable after one round";
        }
    }
    EXPECT_EQ(FloatToStrGeneral(std::numeric_limits<double>::max(), 1), "1E308");
    EXPECT_EQ(FloatToStrGeneral(std::numeric_limits<double>::max(), 3), "1.79E308");
    EXPECT_EQ(FloatToStrGeneral(std::numeric_limits<double>::max(), 17), "1.7976931348623157E308");
    EXPECT_EQ(FloatToStrGeneral(-std::numeric_limits<double>::max(), 15), "-1.79769313486231E308");
}

TEST(RtlConversions, Booleans)
{
    EXPECT_EQ(BoolToStr(true), "True");
    EXPECT_EQ(BoolToStr(false), "False");
    struct Case {
        const char* text;
        bool valid;
        bool value;
    };
    const Case cases[] = {
        { "True", true, true },
        { "FALSE", true, false },
        { "true", true, true },
        { "0", true, false },
        { "1", true, true },
        { "-1", true, true },
        { "2.5", true, true },
        { "Yes", false, false },
        { "", false, false },
        { " True", false, false },
    };
    for (const Case& c : cases) {
        bool value = false;
        EXPECT_EQ(TryStrToBool(c.text, value), c.valid) << c.text;
        if (c.valid) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
    try {
        StrToBool("Yes");
        FAIL() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'Yes' is not a valid boolean value");
    }
}

TEST(RtlConversions, RoundHalfEvenTable)
{
    struct Case {
        double value;
        int rounded;
    };
    const Case cases[] = {
        { 0.5, 0 },
        { 1.5, 2 },
        { 2.5, 2 },
        { -0.5, 0 },
        { -1.5, -2 },
        { -2.5, -2 },
        { 2.4999, 2 },
        { 2.5001, 3 },
        { 7.0, 7 },
        { 1e12, INT32_MAX },
        { -1e12, INT32_MIN },
        { std::numeric_limits<double>::quiet_NaN(), 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
    EXPECT_EQ(RoundHalfEven64(4503599627370495.5), 4503599627370496LL);
    EXPECT_EQ(RoundHalfEven64(1e30), INT64_MAX);
}

TEST(RtlExceptions, ListIndexErrorText)
{
    try {
        RaiseListIndexError(-3);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_NE(dynamic_cast<const EListError*>(&e), nullptr);
        EXPECT_EQ(e.Message(), "List index out of bounds (-3)");
        EXPECT_STREQ(e.what(), "List index out of bounds (-3)");
    }
}
