/*
 * Checks the conversion between message texts and their one-line form in language files, including
 * the inputs that do not come back unchanged.
 */
#include "nls/nls_escape.h"

#include <gtest/gtest.h>

namespace {

TEST(NLSEscape, UnescapesInTheFixedOrder)
{
    // Line break marks are replaced before doubled backslashes. Stored \\n therefore loses its
    // last two characters to a line feed first, which leaves a single backslash in front of it and
    // no pair to reduce.
    struct Case {
        const char* stored;
        const char* text;
    } cases[] = {
        { "one\\r\\ntwo", "one\r\ntwo" },
        { "a\\\\b", "a\\b" },
        { "tab\\t", "tab\\t" },
        { "\\\\n", "\\\n" },
        { "\\\\r", "\\\r" },
        { "end\\", "end\\" },
        { "\\, /", "\\, /" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NLSUnescape(c.stored), c.text) << c.stored;
    }
}

TEST(NLSEscape, EscapeRoundTripsThroughUnescape)
{
    for (const char* text : { "plain", "two\r\nlines", "back\\slash", "c:\\temp", "상태:  " }) {
        EXPECT_EQ(NLSUnescape(NLSEscape(text)), text) << text;
    }
    EXPECT_EQ(NLSEscape("a\\b\r\n"), "a\\\\b\\r\\n");
    // A backslash before "n" or "r" does not survive: the replacements run in a fixed order.
    EXPECT_EQ(NLSUnescape(NLSEscape("c:\\new")), "c:\\\new");
}

} // namespace
