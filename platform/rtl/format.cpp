/*
 * Expands message templates with typed arguments, taken strictly in order, one per placeholder. A
 * single pass, Apply, parses each placeholder, checks its letter against the next argument and, if
 * it was given an output string, converts and pads the value. The three public functions share
 * that pass: one throws when it fails, one runs it without output as a pure check, and one retries
 * with a second template.
 */
#include "platform/rtl/format.h"

#include "platform/rtl/conversions.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"

#include <algorithm>

namespace {

struct Placeholder {
    bool leftAlign = false;
    int width = 0;
    // -1 means no precision was written, which differs from an explicit 0: "%.0s" gives an empty
    // text, "%s" the whole one.
    int precision = -1;
    char conversion = 0; // lower case
};

std::string ArgumentText(const FormatArg& arg)
{
    const auto& v = arg.Value();
    if (const auto* s = std::get_if<std::string>(&v))
        return *s;
    if (const auto* i = std::get_if<int64_t>(&v))
        return IntToStr(*i);
    return FloatToStr(std::get<double>(v));
}

// Relies on Accepts having passed the pair before: std::get throws std::bad_variant_access when
// the argument's kind does not fit the letter.
std::string Convert(const Placeholder& p, const FormatArg& arg)
{
    const auto& v = arg.Value();
    switch (p.conversion) {
    case 's': {
        // The argument becomes text first and is cut afterwards, so "%.3s" with the integer 12345
        // gives "123".
        std::string text = ArgumentText(arg);
        return p.precision >= 0 ? std::string(Utf8Prefix(text, static_cast<size_t>(p.precision))) : text;
    }
    case 'd':
    case 'x': {
        const int64_t value = std::get<int64_t>(v);
        std::string digits;
        bool negative = false;
        // The sign comes off so that precision zeros go between it and the digits: -42 under
        // "%.4d" becomes "42", "0042", then "-0042". Working on the text also avoids negating the
        // smallest 64-bit value, which would overflow.
        if (p.conversion == 'd') {
            negative = value < 0;
            digits = IntToStr(value);
            if (negative)
                digits.erase(0, 1);
        } else {
            // Negative 32-bit values show their 32-bit pattern, as integers do in hexadecimal.
            const bool fits32 = value >= INT32_MIN && value <= INT32_MAX;
            digits = IntToHex(fits32 ? static_cast<uint32_t>(value) : static_cast<uint64_t>(value), 0);
        }
        if (p.precision > static_cast<int>(digits.size()))
            digits.insert(0, static_cast<size_t>(p.precision) - digits.size(), '0');
        return negative ? "-" + digits : digits;
    }
    case 'f':
        return FloatToStrFixed(std::get<double>(v), p.precision >= 0 ? p.precision : 2);
    default: // 'g'
        return FloatToStrGeneral(std::get<double>(v), p.precision >= 0 ? p.precision : 15);
    }
}

bool Accepts(char conversion, const FormatArg& arg)
{
    const auto& v = arg.Value();
    switch (conversion) {
    case 's':
        return true;
    case 'd':
    case 'x':
        return std::holds_alternative<int64_t>(v);
    default:
        return std::holds_alternative<double>(v);
    }
}

// Gives 0 and leaves i alone when no digit is there, so "%.f" means precision 0. Reading stops
// once n reaches 100000, which bounds the result at 999999; a digit left over is then taken as the
// conversion letter and fails the template.
int ReadNumber(std::string_view templ, size_t& i)
{
    int n = 0;
    while (i < templ.size() && templ[i] >= '0' && templ[i] <= '9' && n < 100000)
        n = n * 10 + (templ[i++] - '0');
    return n;
}

// Walks the template once; writes the result when `out` is given. False when a
// placeholder is malformed, does not fit its argument, or the counts differ.
bool Apply(std::string_view templ, std::initializer_list<FormatArg> args, std::string* out)
{
    auto next = args.begin();
    size_t i = 0;
    while (i < templ.size()) {
        const size_t percent = templ.find('%', i);
        if (out)
            out->append(templ.substr(i, (percent == std::string_view::npos ? templ.size() : percent) - i));
        if (percent == std::string_view::npos)
            break;
        i = percent + 1;
        if (i < templ.size() && templ[i] == '%') {
            if (out)
                *out += '%';
            ++i;
            continue;
        }
        Placeholder p;
        if (i < templ.size() && templ[i] == '-') {
            p.leftAlign = true;
            ++i;
        }
        p.width = ReadNumber(templ, i);
        if (i < templ.size() && templ[i] == '.') {
            ++i;
            p.precision = ReadNumber(templ, i);
        }
        if (i == templ.size())
            return false;
        const char c = templ[i++];
        p.conversion = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (std::string_view("sdxfg").find(p.conversion) == std::string_view::npos)
            return false;
        if (next == args.end() || !Accepts(p.conversion, *next))
            return false;
        // A text as it stands, the most common placeholder, is appended without a copy.
        const std::string* plain = out && p.conversion == 's' && p.width == 0 && p.precision < 0
            ? std::get_if<std::string>(&next->Value())
            : nullptr;
        if (plain) {
            *out += *plain;
        } else if (out) {
            const std::string text = Convert(p, *next);
            // Characters are counted only for a width to pad to.
            const size_t length = p.width > 0 ? Utf8Length(text) : 0;
            // Width is a minimum: longer text is written whole, and the test keeps the unsigned
            // subtraction from wrapping. "%5s" with "né" (three bytes, two characters) gets 3
            // blanks.
            const size_t pad
                = static_cast<size_t>(p.width) > length ? static_cast<size_t>(p.width) - length : 0;
            if (!p.leftAlign)
                out->append(pad, ' ');
            *out += text;
            if (p.leftAlign)
                out->append(pad, ' ');
        }
        ++next;
    }
    // Arguments left over fail the template too.
    return next == args.end();
}

} // namespace

std::string Format(std::string_view templ, std::initializer_list<FormatArg> args)
{
    std::string result;
    if (!Apply(templ, args, &result))
        throw EConvertError("Format '" + std::string(templ) + "' invalid or incompatible with argument");
    return result;
}

bool FormatMatches(std::string_view templ, std::initializer_list<FormatArg> args)
{
    return Apply(templ, args, nullptr);
}

std::string FormatChecked(
    std::string_view templ, std::string_view fallback, std::initializer_list<FormatArg> args)
{
    std::string result;
    if (Apply(templ, args, &result))
        return result;
    // The failed attempt may have left part of a text in result, so the fallback is formatted into
    // a fresh string.
    return Format(fallback, args);
}
