/*
 * Checks the static conversions of PDiagramConverter that need no diagram: numeric codes to
 * Morvane constants, the test for built-in type names, and the text form of colours. Each
 * expectation is a fixed pair of input and result, so a changed mapping fails by itself.
 */
#include "addins/legacy_import/convert/diagram_converter.h"
#include "automation/generated/sdk/morvane_library.h"

#include <gtest/gtest.h>

namespace nuvrek {

namespace {

// Makes four functions of the base public under this name, so the tests can call them without
// creating a converter.
class TMaps : public PDiagramConverter {
public:
    using PDiagramConverter::IsBuiltinTypeName;
    using PDiagramConverter::MapDirection;
    using PDiagramConverter::MapScope;
    using PDiagramConverter::MapVisibility;
};

TEST(LegacyValueMaps, CodesOfTheEarlierProductBecomeTheProgramsKinds)
{
    EXPECT_EQ(TMaps::MapVisibility(1), MORVANE::vkPrivate);
    EXPECT_EQ(TMaps::MapVisibility(2), MORVANE::vkProtected);
    EXPECT_EQ(TMaps::MapVisibility(3), MORVANE::vkPublic);
    EXPECT_EQ(TMaps::MapVisibility(7), MORVANE::vkPackage);
    EXPECT_EQ(TMaps::MapScope(1), MORVANE::skClassifier);
    EXPECT_EQ(TMaps::MapScope(0), MORVANE::skInstance);
    EXPECT_EQ(TMaps::MapDirection(2), MORVANE::pdkOut);
    EXPECT_EQ(TMaps::MapDirection(3), MORVANE::pdkInout);
    EXPECT_EQ(TMaps::MapDirection(4), MORVANE::pdkReturn);
    EXPECT_EQ(TMaps::MapDirection(1), MORVANE::pdkIn);
    // Style bits pass through unchanged: 1 | 4 is 5.
    EXPECT_EQ(TMaps::MapFontStyle(1 | 4), 5);
    EXPECT_EQ(TMaps::MapLineStyle(true), MORVANE::lsOblique);
    EXPECT_EQ(TMaps::MapLineStyle(false), MORVANE::lsRectilinear);
}

TEST(LegacyValueMaps, BuiltInTypeNamesAreTrimmedAndCaseBlind)
{
    // The trailing blank is trimmed before the comparison.
    EXPECT_TRUE(TMaps::IsBuiltinTypeName("Integer "));
    EXPECT_TRUE(TMaps::IsBuiltinTypeName("WideString"));
    // Once never matched because of a trailing blank in the list.
    EXPECT_TRUE(TMaps::IsBuiltinTypeName("uniqueidentifier"));
    EXPECT_FALSE(TMaps::IsBuiltinTypeName("Customer"));
    EXPECT_FALSE(TMaps::IsBuiltinTypeName(""));
}

TEST(LegacyValueMaps, ColoursAreWrittenAsDollarAndEightHexDigits)
{
    // Six hex digits are padded with zeros on the left to eight.
    EXPECT_EQ(PDiagramConverter::ColorText(0x800000), "$00800000");
    EXPECT_EQ(PDiagramConverter::ColorText(0xC4FFFF), "$00C4FFFF");
    EXPECT_EQ(PDiagramConverter::ColorText(0), "$00000000");
}

} // namespace

} // namespace nuvrek
