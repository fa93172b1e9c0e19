#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Number and boolean texts as the model files store them. Locale never matters:
// reals are always written with "." and read with "." or ",".

// Leading blanks and a sign are accepted, "$", "0x" and "0X" mark hexadecimal,
// anything else (trailing blanks included) fails. Raises EConvertError
// "'%s' is not a valid integer value".
int StrToInt(std::string_view text);
int64_t StrToInt64(std::string_view text);
bool TryStrToInt(std::string_view text, int& value);
bool TryStrToInt64(std::string_view text, int64_t& value);
int StrToIntDef(std::string_view text, int defaultValue);

std::string IntToStr(int64_t value);
std::string IntToHex(uint64_t value, int digits);

// 15 significant digits, general format, shortest exponent ("1E20", "1.5E-7").
// Non-finite values give "NAN", "INF" and "-INF".
std::string FloatToStr(double value);
// The general format with 1 to 17 significant digits: plain notation while the
// decimal exponent lies in -4 .. precision - 1, else "d.dddE[-]x".
std::string FloatToStrGeneral(double value, int precision);
// Fixed notation with `decimals` digits after the ".".
std::string FloatToStrFixed(double value, int decimals);
// Blanks around the number are ignored, "." or "," marks the decimals, an "E"
// exponent is optional; "INF", "-INF" and "NAN" read back what FloatToStr writes.
// Raises EConvertError "'%s' is not a valid floating point value".
double StrToFloat(std::string_view text);
bool TryStrToFloat(std::string_view text, double& value);

// "True" / "False".
std::string BoolToStr(bool value);
// "True"/"False" in any letter case, or a number (0 is false). Raises EConvertError
// "'%s' is not a valid boolean value".
bool StrToBool(std::string_view text);
bool TryStrToBool(std::string_view text, bool& value);

// Nearest integer, halves to the even neighbour. Values outside the result's range
// saturate to its limits; NaN gives 0.
int RoundHalfEven(double value);
int64_t RoundHalfEven64(double value);
