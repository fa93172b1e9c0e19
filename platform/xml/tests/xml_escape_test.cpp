/*
 * Checks the escaping functions on strings alone, without a document: the expected output for text
 * and for attributes, the substitutes for characters XML forbids, and the exact borders of the
 * allowed ranges. Invalid UTF-8 and forbidden characters go through the same substitute.
 */
#include "platform/xml/xml_escape.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// A reversible private escape of the kind a model writer may choose.
std::string Private(char32_t ch)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned>(ch));
    return buffer;
}

} // namespace

TEST(XmlEscape, Table)
{
    struct Case {
        const char* text;
        const char* asText;
        const char* asAttribute;
    };
    // The two columns differ only in the row with line ends and a tab, which attributes need as
    // references. Broken UTF-8 is replaced byte by byte, so the three bytes of a surrogate give
    // three replacement characters.
    const Case cases[] = {
        { "plain", "plain", "plain" },
        { "a & b < c > d \"e\" 'f'", "a &amp; b &lt; c &gt; d &quot;e&quot; 'f'",
            "a &amp; b &lt; c &gt; d &quot;e&quot; 'f'" },
        { "&amp;", "&amp;amp;", "&amp;amp;" },
        { "line\r\nnext\ttab", "line\r\nnext\ttab", "line&#13;&#10;next&#9;tab" },
        { "한글 똠햏 😀", "한글 똠햏 😀", "한글 똠햏 😀" },
        { "bell\x07"
          "end",
            "bell\xEF\xBF\xBD"
            "end",
            "bell\xEF\xBF\xBD"
            "end" },
        { "\xEF\xBF\xBE", "\xEF\xBF\xBD", "\xEF\xBF\xBD" }, // U+FFFE
        { "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD",
            "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD" }, // encoded surrogate
        { "\xC3", "\xEF\xBF\xBD", "\xEF\xBF\xBD" }, // cut sequence
        { "\xC0\xBC", "\xEF\xBF\xBD\xEF\xBF\xBD", "\xEF\xBF\xBD\xEF\xBF\xBD" }, // overlong "<"
    };
    for (const Case& c : cases) {
        EXPECT_EQ(XmlEscapeText(c.text), c.asText) << c.text;
        EXPECT_EQ(XmlEscapeAttribute(c.text), c.asAttribute) << c.text;
    }
    // The explicit length keeps the zero byte in the string; without it the text would end after
    // "a".
    EXPECT_EQ(XmlEscapeText(std::string("a\0b", 3)),
        "a\xEF\xBF\xBD"
        "b");
}

TEST(XmlEscape, SubstitutesChooseWhatReplacesInvalidCharacters)
{
    // The count of 5 covers a, 0x01, <, b and 0x1F; the last three bytes are U+FFFF, valid UTF-8
    // but no XML character.
    const std::string text = std::string("a\x01<b\x1F", 5) + "\xFF" + "c\xEF\xBF\xBF";
    EXPECT_EQ(XmlEscapeText(text, XmlDropInvalid), "a&lt;bc");
    EXPECT_EQ(XmlEscapeText(text, XmlReplaceInvalid),
        "a\xEF\xBF\xBD&lt;b\xEF\xBF\xBD\xEF\xBF\xBD"
        "c\xEF\xBF\xBD");
    // Broken UTF-8 arrives as U+DC00 + byte.
    EXPECT_EQ(XmlEscapeText(text, Private), "a\\u0001&lt;b\\u001F\\uDCFFc\\uFFFF");
    // Sanitizing replaces the invalid characters but leaves "<" unescaped.
    EXPECT_EQ(XmlSanitize(text, Private), "a\\u0001<b\\u001F\\uDCFFc\\uFFFF");
    // A substitute's answer is escaped too, and cannot smuggle invalid characters in.
    EXPECT_EQ(XmlEscapeText("\x02", [](char32_t) { return std::string("<\x03>"); }), "&lt;\xEF\xBF\xBD&gt;");
}

TEST(XmlEscape, XmlCharacters)
{
    // These are the ends of the allowed ranges, and the next list holds their neighbours just
    // outside, so a border moved by one fails.
    for (char32_t ch : { 0x9u, 0xAu, 0xDu, 0x20u, 0xD7FFu, 0xE000u, 0xFFFDu, 0x10000u, 0x10FFFFu })
        EXPECT_TRUE(IsXmlChar(ch)) << std::hex << static_cast<unsigned>(ch);
    for (char32_t ch : { 0x0u, 0x8u, 0xBu, 0x1Fu, 0xD800u, 0xDFFFu, 0xFFFEu, 0xFFFFu, 0x110000u })
        EXPECT_FALSE(IsXmlChar(ch)) << std::hex << static_cast<unsigned>(ch);
}
