/*
 * Checks that kit::ClassIdOf reads a class ID's text correctly, both while compiling and in a
 * running test. The static assertions stop the build on a wrong value; the test compares the
 * result with what StringToGUID reads from the same text.
 */
#include "addins/kit/server/add_in_module.h"

#include "platform/rtl/guid.h"

#include <gtest/gtest.h>

namespace {

// The module entry reads the class ID morvane_addin() gives it while compiling.
static_assert(kit::ClassIdOf("{34480074-9829-4543-B43D-FF0421F2C8DF}").D1 == 0x34480074);
// Lower-case digits must read alike: the last two, "df", are the last byte, 0xDF.
static_assert(kit::ClassIdOf("{34480074-9829-4543-b43d-ff0421f2c8df}").D4[7] == 0xDF);

TEST(AddInModuleTest, TheClassIdIsTheOneItsTextNames)
{
    struct TCase {
        CLSID Read;
        const char* Text;
    };
// Puts one literal into both fields, so the parsed ID and its text cannot drift apart.
#define MORVANE_CLASS_ID_CASE(text)                                                                          \
    TCase                                                                                                    \
    {                                                                                                        \
        kit::ClassIdOf(text), text                                                                           \
    }
    const TCase cases[] = {
        MORVANE_CLASS_ID_CASE("{34480074-9829-4543-B43D-FF0421F2C8DF}"),
        MORVANE_CLASS_ID_CASE("{18936F35-F68E-4D92-AC51-CE481938A23A}"),
        MORVANE_CLASS_ID_CASE("{ecb02f6d-7c5f-4083-ab8e-d66a468913d8}"),
        MORVANE_CLASS_ID_CASE("{00000000-0000-0000-0000-000000000000}"),
        MORVANE_CLASS_ID_CASE("{FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF}"),
    };
#undef MORVANE_CLASS_ID_CASE
    // Both sides are turned back into text, so the letter case of the input plays no part.
    for (const TCase& c : cases)
        EXPECT_EQ(GUIDToString(c.Read), GUIDToString(StringToGUID(c.Text))) << c.Text;
}

} // namespace
