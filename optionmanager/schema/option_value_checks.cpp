/*
 * Decides which values an option type accepts and converts them to its plain C++ type. For
 * integers and reals the check and the conversion run the same helper, so the fallback 0 is
 * returned exactly for values that the check refuses. ParseOptionInteger reads the integer texts
 * of values and colours here, and range bounds elsewhere.
 */
#include "optionmanager/schema/option_value_checks.h"

#include "optionmanager/schema/option_colors.h"
#include "optionmanager/schema/option_value.h"
#include "platform/rtl/conversions.h"

#include <cmath>
#include <limits>

namespace {

bool IsBlank(char c)
{
    // The unsigned cast matters where char is signed: bytes from 0x80 up would be negative and
    // count as blanks.
    return c != '\0' && static_cast<unsigned char>(c) <= ' ';
}

bool WholeInt32(double value, int32_t& result)
{
    // The limits are tested before the cast, which is undefined for a double outside the target
    // range. 5.0 passes, 2.5 differs from its truncation, and 2147483648.0 is one above the
    // maximum.
    if (!std::isfinite(value) || std::trunc(value) != value || value < std::numeric_limits<int32_t>::min()
        || value > std::numeric_limits<int32_t>::max())
        return false;
    result = static_cast<int32_t>(value);
    return true;
}

bool ToInt32(const TOptionValue& value, int32_t& result)
{
    switch (value.GetKind()) {
    case TOptionValue::vkInteger:
        // Compared in 64 bits, since a cast first would cut 4294967297 to 1 and let it pass.
        if (value.AsInteger() < std::numeric_limits<int32_t>::min()
            || value.AsInteger() > std::numeric_limits<int32_t>::max())
            return false;
        result = static_cast<int32_t>(value.AsInteger());
        return true;
    case TOptionValue::vkReal:
        return WholeInt32(value.AsReal(), result);
    case TOptionValue::vkText:
        return ParseOptionInteger(value.AsText(), result);
    default:
        return false;
    }
}

bool ToFiniteReal(const TOptionValue& value, double& result)
{
    switch (value.GetKind()) {
    case TOptionValue::vkInteger:
        // Beyond 2^53 a double cannot hold each integer: 9007199254740993 becomes
        // 9007199254740992.
        result = static_cast<double>(value.AsInteger());
        return true;
    case TOptionValue::vkReal:
        result = value.AsReal();
        break;
    case TOptionValue::vkText:
        if (!TryStrToFloat(value.AsText(), result))
            return false;
        break;
    default:
        return false;
    }
    // Covers the real and text cases, so a text that parses to an infinity is refused as well.
    return std::isfinite(result);
}

} // namespace

bool ParseOptionInteger(std::string_view text, int32_t& value)
{
    // The run-time parse knows "$", "0x" and "0X"; a bare "x" or "X" marks hexadecimal too.
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    // Just the marker is replaced, with blanks and sign kept: "-x1F" is parsed as "-$1F". In
    // "0x1F" the scan stops at the "0", so the text goes on unaltered.
    if (i < text.size() && (text[i] == 'x' || text[i] == 'X')) {
        std::string dollar(text);
        dollar[i] = '$';
        return TryStrToInt(dollar, value);
    }
    return TryStrToInt(text, value);
}

bool IsIntegerValue(const TOptionValue& value)
{
    int32_t n;
    return ToInt32(value, n);
}

bool IsRealValue(const TOptionValue& value)
{
    double r;
    return ToFiniteReal(value, r);
}

bool IsBooleanValue(const TOptionValue& value)
{
    if (value.GetKind() == TOptionValue::vkBoolean)
        return true;
    // The case must match, so "true" fails, and so does the number 1.
    return value.IsText() && (value.AsText() == "True" || value.AsText() == "False");
}

bool IsStringValue(const TOptionValue& value)
{
    return value.IsText();
}

bool IsColorValue(const TOptionValue& value)
{
    int32_t n;
    // A colour number must arrive as text: the integer 255 is refused while "255" passes.
    return value.IsText() && (IsColorName(value.AsText()) || ParseOptionInteger(value.AsText(), n));
}

int32_t OptionValueToInteger(const TOptionValue& value)
{
    int32_t n;
    // A result of 0 may be a real zero or a refused value; IsIntegerValue tells them apart.
    return ToInt32(value, n) ? n : 0;
}

double OptionValueToReal(const TOptionValue& value)
{
    double r;
    return ToFiniteReal(value, r) ? r : 0.0;
}

bool OptionValueToBoolean(const TOptionValue& value)
{
    if (value.GetKind() == TOptionValue::vkBoolean)
        return value.AsBoolean();
    return value.IsText() && value.AsText() == "True";
}

std::string OptionValueToString(const TOptionValue& value)
{
    return value.IsText() ? value.AsText() : std::string();
}

std::string OptionValueToStoredText(const TOptionValue& value)
{
    switch (value.GetKind()) {
    case TOptionValue::vkInteger:
        return IntToStr(value.AsInteger());
    case TOptionValue::vkReal:
        return FloatToStr(value.AsReal());
    case TOptionValue::vkBoolean:
        // The spelling has to be one that IsBooleanValue accepts, or a stored boolean would fail
        // its check when read back.
        return BoolToStr(value.AsBoolean());
    case TOptionValue::vkText:
        return value.AsText();
    default:
        return {};
    }
}
