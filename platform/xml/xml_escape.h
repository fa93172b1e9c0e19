#pragma once

#include <functional>
#include <string>
#include <string_view>

// What a writer puts in place of a character XML 1.0 cannot carry: control characters
// other than tab, line feed and carriage return, U+FFFE, U+FFFF and surrogates. A byte
// that is not part of valid UTF-8 arrives as U+DC00 + the byte, so that a reversible
// escape can restore it. The answer is escaped like any other text, and whatever in it
// XML cannot carry becomes U+FFFD, so nothing invalid is ever written raw.
using XmlSubstitute = std::function<std::string(char32_t ch)>;

// Ready-made substitutes: drop the character, or write U+FFFD in its place.
std::string XmlDropInvalid(char32_t ch);
std::string XmlReplaceInvalid(char32_t ch);

// True for the characters of the XML 1.0 Char production.
bool IsXmlChar(char32_t ch);

// The text with every character XML cannot carry substituted; nothing else changes.
std::string XmlSanitize(std::string_view text, const XmlSubstitute& substitute = XmlReplaceInvalid);

// Element content: "&", "<", ">" and the double quote become entity references.
std::string XmlEscapeText(std::string_view text, const XmlSubstitute& substitute = XmlReplaceInvalid);

// Attribute values: as content, and tab, line feed and carriage return become
// character references, which survive the attribute-value normalisation of readers.
std::string XmlEscapeAttribute(std::string_view text, const XmlSubstitute& substitute = XmlReplaceInvalid);
