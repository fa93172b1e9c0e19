#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class TOptionValue;

// The value checks and conversions of option items.
//
// - Integer texts: optional leading blanks, an optional sign, decimal digits, or
//   hexadecimal digits after "$", "x", "X", "0x" or "0X". Hexadecimal may use all 32 bits
//   ("$80000005" is a negative number: a system colour), decimal must fit a signed 32 bits.
// - A number passes the integer check only when it is whole and fits 32 bits: scripts pass
//   every number as a real, so 5.0 is 5, while 2.5 is refused rather than rounded.
// - Reals are written with "." and read with "." or "," whatever the locale, so a change
//   of locale never turns a stored real unreadable; not-a-number and infinities are refused.

bool ParseOptionInteger(std::string_view text, int32_t& value);

bool IsIntegerValue(const TOptionValue& value);
bool IsRealValue(const TOptionValue& value);
// A boolean, or exactly "True" or "False".
bool IsBooleanValue(const TOptionValue& value);
// Any text, the empty one included.
bool IsStringValue(const TOptionValue& value);
// A text that names one of the standard colours or is an integer text.
bool IsColorValue(const TOptionValue& value);

// Conversions to the canonical forms. A value that fails the matching check gives the
// empty value of the type: 0, 0.0, false, "".
int32_t OptionValueToInteger(const TOptionValue& value);
double OptionValueToReal(const TOptionValue& value);
bool OptionValueToBoolean(const TOptionValue& value);
std::string OptionValueToString(const TOptionValue& value);

// The text a value is stored as: decimal integers, reals with up to 15 significant
// digits and ".", "True"/"False", texts as they are; "" for empty and null.
std::string OptionValueToStoredText(const TOptionValue& value);
