#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

// One argument of a message template.
class FormatArg {
public:
    FormatArg(int v)
        : FValue(static_cast<int64_t>(v))
    {
    }
    FormatArg(long v)
        : FValue(static_cast<int64_t>(v))
    {
    }
    FormatArg(long long v)
        : FValue(static_cast<int64_t>(v))
    {
    }
    FormatArg(unsigned v)
        : FValue(static_cast<int64_t>(v))
    {
    }
    FormatArg(double v)
        : FValue(v)
    {
    }
    FormatArg(const char* v)
        : FValue(std::string(v ? v : ""))
    {
    }
    FormatArg(std::string v)
        : FValue(std::move(v))
    {
    }
    FormatArg(std::string_view v)
        : FValue(std::string(v))
    {
    }
    const std::variant<int64_t, double, std::string>& Value() const { return FValue; }

private:
    std::variant<int64_t, double, std::string> FValue;
};

// printf-style templates as message texts use them: "%s", "%d", "%x", "%f"/"%g",
// "%%", with optional width and "-". Each placeholder must match its argument's kind
// (a "%s" takes any argument and writes its text). Raises EConvertError on a
// mismatch or a wrong number of arguments.
std::string Format(std::string_view templ, std::initializer_list<FormatArg> args);

// True when the template's placeholders take exactly these arguments.
bool FormatMatches(std::string_view templ, std::initializer_list<FormatArg> args);

// For translated texts: formats with `templ`, and when it does not match the
// arguments, with `fallback` (the built-in text) instead. Never raises for a bad
// `templ`; a bad `fallback` is a programming error and raises.
std::string FormatChecked(
    std::string_view templ, std::string_view fallback, std::initializer_list<FormatArg> args);
