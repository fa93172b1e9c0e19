#include "diagrams/editing/grid_rule.h"

#include <gtest/gtest.h>

namespace {

struct GridRuleCase {
    int32_t Origin, Current, Delta, Step;
    int32_t Expected, Applied;
};

// A class at 13 on a grid of 5: kept while within two units to the right, then on 15, 20...;
// to the left it lands on the grid at once.
const GridRuleCase GridRuleCases[] = {
    { 13, 13, 1, 5, 13, 0 },
    { 13, 13, 2, 5, 13, 0 },
    { 13, 13, 3, 5, 15, 2 },
    { 13, 15, 5, 5, 20, 5 },
    { 13, 15, 2, 5, 15, 0 },
    { 13, 13, -1, 5, 10, -3 },
    { 13, 15, -2, 5, 13, -2 },
    { 13, 15, -3, 5, 10, -5 },
    { 10, 10, 5, 5, 10, 0 },
    { 10, 10, 6, 5, 15, 5 },
    // Negative coordinates snap toward zero.
    { 2, 2, -5, 5, 0, -2 },
    { 2, 2, -9, 5, -5, -7 },
    // A grid of 1 (no snapping) holds the first unit, as any grid does its first line.
    { 7, 7, 1, 1, 7, 0 },
    { 7, 7, 2, 1, 9, 2 },
    { 7, 7, -1, 1, 6, -1 },
    // A step below 1 acts as 1.
    { 7, 7, 3, 0, 10, 3 },
};

class GridRuleTable : public ::testing::TestWithParam<GridRuleCase> { };

TEST_P(GridRuleTable, LandsWhereTheRuleSays)
{
    const GridRuleCase& c = GetParam();
    int32_t delta = c.Delta;
    EXPECT_EQ(ApplyGridRule(c.Origin, c.Current, delta, c.Step), c.Expected);
    EXPECT_EQ(delta, c.Applied);
}

INSTANTIATE_TEST_SUITE_P(Cases, GridRuleTable, ::testing::ValuesIn(GridRuleCases));

TEST(GridRuleTest, SnapTruncatesTowardZero)
{
    EXPECT_EQ(SnapToGrid(13, 5), 10);
    EXPECT_EQ(SnapToGrid(-3, 5), 0);
    EXPECT_EQ(SnapToGrid(-7, 5), -5);
    EXPECT_EQ(SnapToGrid(13, 1), 13);
    EXPECT_EQ(SnapToGrid(13, 0), 13);
}

struct MultiplierCase {
    int32_t Step, ZoomPercent, Expected;
};

class GridDotTable : public ::testing::TestWithParam<MultiplierCase> { };

TEST_P(GridDotTable, KeepsDotsAboutTenPixelsApart)
{
    const MultiplierCase& c = GetParam();
    EXPECT_EQ(GridDotMultiplier(c.Step, c.ZoomPercent), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, GridDotTable,
    ::testing::Values(MultiplierCase { 5, 50, 4 }, MultiplierCase { 1, 100, 10 },
        MultiplierCase { 20, 100, 1 }, MultiplierCase { 4, 100, 2 }, // 2.5 to even
        MultiplierCase { 1, 1, 40 }, MultiplierCase { 0, 0, 40 }, MultiplierCase { 5, 200, 1 }));

} // namespace
