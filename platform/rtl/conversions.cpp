/*
 * Converts integers, floating-point numbers and booleans to and from text, and rounds doubles to
 * integers. The Try... functions do the parsing and report bad text by returning false; the
 * raising forms wrap them through ConvertOrRaise. Both integer widths share ParseInteger, which
 * yields sign and magnitude for the caller to combine. General float output is laid out from the
 * digits and exponent that ToDecimal extracts. No state is kept between calls.
 */
#include "platform/rtl/conversions.h"

#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

// Control characters and the space count as blank, NUL doesn't. Without the unsigned cast, bytes
// from 0x80 up would be negative where char is signed and pass as blanks.
bool IsBlank(char c)
{
    return c != '\0' && static_cast<unsigned char>(c) <= ' ';
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Magnitude and sign of an integer text. Hexadecimal texts may use the whole
// unsigned range of the target type, so "$FFFFFFFF" is -1 as a 32-bit integer.
bool ParseInteger(
    std::string_view text, uint64_t decimalLimit, uint64_t hexLimit, bool& negative, uint64_t& magnitude)
{
    // The order is fixed: blanks, sign, hexadecimal prefix, digits, so " -$1F" gives negative and
    // 31. Blanks after the digits are not skipped and make the text invalid.
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    bool hex = false;
    if (i < text.size() && text[i] == '$') {
        hex = true;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    // Refuses an empty text and a sign or prefix without digits, such as "-" or "$".
    if (i == text.size())
        return false;
    const uint64_t base = hex ? 16 : 10;
    // A negative decimal may go one further: with a limit of 2147483647, "-2147483648" is accepted
    // and "2147483648" is not.
    const uint64_t limit = hex ? hexLimit : decimalLimit + (negative ? 1 : 0);
    magnitude = 0;
    for (; i < text.size(); ++i) {
        const int digit = hex ? HexDigit(text[i]) : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
        if (digit < 0)
            return false;
        // Tested before multiplying, so the product can't overflow. For the limit 2147483647 and
        // magnitude 214748364, digit 7 allows up to 214748364 and passes; digit 8 allows only
        // 214748363 and fails.
        if (magnitude > (limit - static_cast<uint64_t>(digit)) / base)
            return false;
        magnitude = magnitude * base + static_cast<uint64_t>(digit);
    }
    return true;
}

// The raising form of a Try... conversion.
template <typename T>
T ConvertOrRaise(std::string_view text, bool (*tryConvert)(std::string_view, T&), const char* what)
{
    // Left unset until tryConvert succeeds, so it must not be read before that.
    T value;
    if (!tryConvert(text, value))
        throw EConvertError("'" + std::string(text) + "' is not a valid " + what);
    return value;
}

// Digits and decimal exponent of `value` rounded to `precision` significant digits:
// value = d.ddd x 10^exponent, trailing zeros removed.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// Needs a finite value and a precision small enough for the buffer; FloatToStrGeneral sees to
// both. Scientific form counts the digits after the point, hence precision - 1. 1234.5 with
// precision 3 prints as "1.23e+03" and gives digits "123", exponent 3.
Decimal ToDecimal(double value, int precision)
{
    char buffer[64];
    auto result
        = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, precision - 1);
    Decimal d;
    const char* p = buffer;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    for (; p < result.ptr && *p != 'e'; ++p)
        if (*p != '.')
            d.digits += *p;
    // from_chars doesn't accept a leading "+", so it is stepped over; a "-" is read as part of the
    // number.
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), result.ptr, d.exponent);
    while (d.digits.size() > 1 && d.digits.back() == '0')
        d.digits.pop_back();
    // Negative zero loses its sign here and prints as "0".
    if (d.digits == "0") {
        d.negative = false;
        d.exponent = 0;
    }
    return d;
}

// The values closest to the largest double round up to a text beyond it, which reads
// back as an overflow: those take the next lower text of the same precision instead,
// the largest that can be read.
void KeepReadable(Decimal& d, int precision)
{
    // Tries the digits by reading them back. The largest double, 1.7976931348623157E308, rounds at
    // 15 digits to 1.79769313486232E308, which overflows, and is lowered to 1.79769313486231E308.
    const std::string text
        = d.digits.substr(0, 1) + "." + d.digits.substr(1) + "e" + std::to_string(d.exponent);
    double parsed = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), parsed).ec != std::errc::result_out_of_range)
        return;
    // The removed zeros come back first, so that the step down is made in the last place of the
    // precision. At three digits "18" becomes "180", then the borrow turns 0 into 9 and 8 into 7,
    // giving "179".
    d.digits.resize(static_cast<size_t>(precision), '0');
    for (size_t i = d.digits.size(); i-- > 0;) {
        if (d.digits[i] != '0') {
            --d.digits[i];
            break;
        }
        d.digits[i] = '9';
    }
    while (d.digits.size() > 1 && d.digits.back() == '0')
        d.digits.pop_back();
}

// Only for values that are not finite: any other would come out as INF or -INF. TryStrToFloat
// reads these same words back.
const char* NonFiniteText(double value)
{
    if (std::isnan(value))
        return "NAN";
    return value > 0 ? "INF" : "-INF";
}

template <typename Int> Int RoundSaturated(double value)
{
    if (std::isnan(value))
        return 0;
    const double rounded = std::nearbyint(value);
    // The limits as doubles: the upper one is a power of two, one past the maximum.
    constexpr double upper = -static_cast<double>(std::numeric_limits<Int>::min());
    if (rounded >= upper)
        return std::numeric_limits<Int>::max();
    // The lower limit is itself a double, so a value equal to it passes on to the cast.
    if (rounded < -upper)
        return std::numeric_limits<Int>::min();
    return static_cast<Int>(rounded);
}

} // namespace

bool TryStrToInt64(std::string_view text, int64_t& value)
{
    bool negative;
    uint64_t magnitude;
    if (!ParseInteger(text, static_cast<uint64_t>(std::numeric_limits<int64_t>::max()),
            std::numeric_limits<uint64_t>::max(), negative, magnitude))
        return false;
    // Two's complement wrap-around is what a hexadecimal bit pattern means.
    const uint64_t bits = negative ? (~magnitude + 1) : magnitude;
    // For "-5" the complement plus one is 0xFFFFFFFFFFFFFFFB, which reads as -5.
    value = static_cast<int64_t>(bits);
    return true;
}

bool TryStrToInt(std::string_view text, int& value)
{
    bool negative;
    uint64_t magnitude;
    if (!ParseInteger(text, static_cast<uint64_t>(std::numeric_limits<int32_t>::max()),
            std::numeric_limits<uint32_t>::max(), negative, magnitude))
        return false;
    // Keeps the low 32 bits, so "-1" and "$FFFFFFFF" both end as 0xFFFFFFFF, that is -1.
    const uint32_t bits = static_cast<uint32_t>(negative ? (~magnitude + 1) : magnitude);
    value = static_cast<int32_t>(bits);
    return true;
}

int StrToInt(std::string_view text)
{
    return ConvertOrRaise<int>(text, TryStrToInt, "integer value");
}

int64_t StrToInt64(std::string_view text)
{
    return ConvertOrRaise<int64_t>(text, TryStrToInt64, "integer value");
}

int StrToIntDef(std::string_view text, int defaultValue)
{
    int value;
    return TryStrToInt(text, value) ? value : defaultValue;
}

std::string IntToStr(int64_t value)
{
    return std::to_string(value);
}

// `digits` is a minimum: 255 with 4 gives "00FF", while a longer number is never cut. Zero or a
// negative count adds no padding.
std::string IntToHex(uint64_t value, int digits)
{
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, 16);
    std::string text(buffer, result.ptr);
    for (char& c : text)
        if (c >= 'a' && c <= 'f')
            c = static_cast<char>(c - 'a' + 'A');
    if (static_cast<int>(text.size()) < digits)
        text.insert(0, static_cast<size_t>(digits) - text.size(), '0');
    return text;
}

// Picks the layout by the decimal exponent after rounding. With precision 15, 1e15 gives "1E15",
// 0.0001 stays "0.0001" and 0.00001 gives "1E-5". The precision is held to 1 to 17, and 17 digits
// are enough to tell any two doubles apart.
std::string FloatToStrGeneral(double value, int precision)
{
    if (!std::isfinite(value))
        return NonFiniteText(value);
    if (precision < 1)
        precision = 1;
    if (precision > 17)
        precision = 17;
    Decimal d = ToDecimal(value, precision);
    // Only in the topmost decade can rounding pass the largest double, so other values skip the
    // check.
    if (d.exponent == std::numeric_limits<double>::max_exponent10)
        KeepReadable(d, precision);
    std::string text = d.negative ? "-" : "";
    const int e = d.exponent;
    const int count = static_cast<int>(d.digits.size());
    if (e >= precision || e < -4) {
        text += d.digits[0];
        if (count > 1) {
            text += '.';
            text.append(d.digits, 1);
        }
        text += 'E';
        text += std::to_string(e);
    } else if (e < 0) {
        // 0.0012 has digits "12" and exponent -3: two zeros go between the point and the digits.
        text += "0.";
        text.append(static_cast<size_t>(-e - 1), '0');
        text += d.digits;
    } else if (count <= e + 1) {
        // Whole numbers get back the zeros ToDecimal removed: 1500 has digits "15" and exponent 3,
        // so two are added.
        text += d.digits;
        text.append(static_cast<size_t>(e + 1 - count), '0');
    } else {
        // The point falls inside the digits: 12.5 has "125" and exponent 1, so two digits stand
        // before it.
        text.append(d.digits, 0, static_cast<size_t>(e + 1));
        text += '.';
        text.append(d.digits, static_cast<size_t>(e + 1));
    }
    return text;
}

std::string FloatToStr(double value)
{
    // Fifteen digits hide binary rounding noise, so 0.1 + 0.2 prints "0.3"; the text may therefore
    // not read back as the very same double.
    return FloatToStrGeneral(value, 15);
}

std::string FloatToStrFixed(double value, int decimals)
{
    if (!std::isfinite(value))
        return NonFiniteText(value);
    if (decimals < 0)
        decimals = 0;
    if (decimals > 18)
        decimals = 18;
    // Room for the longest result: a sign, 309 integer digits, the point and 18 decimals.
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return std::string(buffer, result.ptr);
}

bool TryStrToFloat(std::string_view text, double& value)
{
    size_t begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    // Unlike the integer parser, this one accepts trailing blanks too.
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    std::string_view body = text.substr(begin, end - begin);

    bool negative = false;
    size_t i = 0;
    if (i < body.size() && (body[i] == '+' || body[i] == '-')) {
        negative = body[i] == '-';
        ++i;
    }
    const std::string_view rest = body.substr(i);
    // Tested after the sign, so "-inf" works in any letter case; the sign of a NaN is ignored.
    if (SameText(rest, "INF")) {
        value = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return true;
    }
    if (SameText(rest, "NAN")) {
        value = std::numeric_limits<double>::quiet_NaN();
        return true;
    }

    // Rebuild the number in the one form from_chars reads, whatever the separator was.
    std::string normal = negative ? "-" : "";
    int mantissaDigits = 0;
    // Where the first non-zero digit stands, to tell underflow from overflow.
    int leadingIntDigits = 0, fractionZeros = 0;
    bool seenNonZero = false, inFraction = false;
    // Takes either "." or "," as the decimal separator, but only once. A second one ends the scan
    // and the text is refused further down, so "1,234.5" is not a number.
    for (; i < body.size(); ++i) {
        const char c = body[i];
        if (c >= '0' && c <= '9') {
            ++mantissaDigits;
            seenNonZero = seenNonZero || c != '0';
            if (!inFraction && seenNonZero)
                ++leadingIntDigits;
            else if (inFraction && !seenNonZero)
                ++fractionZeros;
            normal += c;
        } else if ((c == '.' || c == ',') && !inFraction) {
            inFraction = true;
            normal += '.';
        } else {
            break;
        }
    }
    // "5." and ".5" have a digit and go on; "." has none.
    if (mantissaDigits == 0)
        return false;
    int exponent = 0;
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        ++i;
        const size_t expStart = i;
        if (i < body.size() && (body[i] == '+' || body[i] == '-'))
            ++i;
        if (i == body.size())
            return false;
        for (size_t k = i; k < body.size(); ++k)
            if (body[k] < '0' || body[k] > '9')
                return false;
        std::string expText(body.substr(expStart));
        if (!expText.empty() && expText[0] == '+')
            expText.erase(0, 1);
        auto r = std::from_chars(expText.data(), expText.data() + expText.size(), exponent);
        // An exponent too long for an int is replaced by a huge one of the same sign, which still
        // lands on the right side of the range check below.
        if (r.ec != std::errc())
            exponent = expText[0] == '-' ? std::numeric_limits<int>::min() / 2
                                         : std::numeric_limits<int>::max() / 2;
        normal += 'e';
        normal += std::to_string(exponent);
        i = body.size();
    }
    if (i != body.size())
        return false;

    double parsed = 0;
    auto r = std::from_chars(normal.data(), normal.data() + normal.size(), parsed);
    if (r.ec == std::errc::result_out_of_range) {
        // The power of ten of the first non-zero digit: 2 for 123.4, -3 for 0.005. Adding the
        // exponent tells which end of the range was missed, as from_chars reports both alike:
        // "1e-400" reads as zero, "1e400" is refused.
        const long long position = leadingIntDigits > 0 ? leadingIntDigits - 1 : -(fractionZeros + 1);
        if (!seenNonZero || position + exponent < 0)
            parsed = negative ? -0.0 : 0.0; // too small: reads as zero
        else
            return false;
    } else if (r.ec != std::errc() || r.ptr != normal.data() + normal.size()) {
        return false;
    }
    value = parsed;
    return true;
}

double StrToFloat(std::string_view text)
{
    return ConvertOrRaise<double>(text, TryStrToFloat, "floating point value");
}

std::string BoolToStr(bool value)
{
    return value ? "True" : "False";
}

bool TryStrToBool(std::string_view text, bool& value)
{
    if (SameText(text, "True")) {
        value = true;
        return true;
    }
    if (SameText(text, "False")) {
        value = false;
        return true;
    }
    double number;
    // Any number is accepted once the two words fail: "0" is false, "-1" and "0.5" are true.
    if (TryStrToFloat(text, number)) {
        value = number != 0;
        return true;
    }
    return false;
}

bool StrToBool(std::string_view text)
{
    return ConvertOrRaise<bool>(text, TryStrToBool, "boolean value");
}

// Out-of-range values stop at the limits instead of wrapping: 3e9 gives 2147483647.
int RoundHalfEven(double value)
{
    return RoundSaturated<int>(value);
}

int64_t RoundHalfEven64(double value)
{
    return RoundSaturated<int64_t>(value);
}
