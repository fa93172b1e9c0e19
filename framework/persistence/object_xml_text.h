#pragma once

#include <string>
#include <string_view>

// Text values of the object files.
//
// Besides "&", "<", ">" and the double quote, a carriage return is written as "&#13;"
// (a raw one reads back as a line feed). Characters XML 1.0 cannot carry (control
// characters other than tab, line feed and carriage return, U+FFFE, U+FFFF, and bytes
// that are not valid UTF-8) are written as stand-ins from the private-use block
// U+10FF00..U+10FFFF, which the reader turns back; a character of that block that is in
// the text itself is written behind the quote mark U+10FF7D. So every text survives a
// save and load unchanged, and the file stays well-formed.

// Appends the escaped text as element content.
void AppendXmlValue(std::string& out, std::string_view text);
std::string EscapeXmlValue(std::string_view text);
// The same for an attribute value, where tab and line feed are character references too
// (readers turn raw ones into blanks).
void AppendXmlAttributeValue(std::string& out, std::string_view text);
// Turns the stand-ins of a text read by the parser back into what was written.
std::string UnescapeXmlValue(std::string text);
// Whether the text holds stand-ins; a text without any reads back as it is, uncopied.
bool HasXmlStandIns(std::string_view text);
