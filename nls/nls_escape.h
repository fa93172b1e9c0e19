#pragma once

#include <string>
#include <string_view>

// Language-file texts keep backslash, carriage return and line feed on one line as
// "\\", "\r" and "\n". The replacements run one after the other over the whole
// text, so any other backslash sequence passes through unchanged.
std::string NLSEscape(std::string_view text);
std::string NLSUnescape(std::string_view text);
