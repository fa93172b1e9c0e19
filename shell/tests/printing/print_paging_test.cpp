/*
 * Checks the arithmetic that spreads a diagram over printed pages, with no printer or canvas
 * involved. A table of cases feeds PlanPages; separate tests take the inputs that give no plan,
 * the origin of each page and the zoom of preview pages. Zooms are compared as numerator and
 * denominator, not as a quotient, so a case also fixes which number changes: the denominator grows
 * to shrink, the numerator to enlarge.
 */
#include "shell/printing/print_paging.h"

#include <gtest/gtest.h>

namespace {

struct TPlanCase {
    const char* Name;
    int32_t Right, Bottom;
    // The scale before planning. With { 625, 100 } a content width of 1000 takes 6250, which on a
    // drawing width of 4676 gives 6250 / 4676 + 1 = 2 columns.
    ZoomFactor Ratio;
    int32_t DrawWidth, DrawHeight;
    TPrintSizeMode Mode;
    int TileColumns, TileRows;
    // Expected.
    int64_t Columns, Rows;
    // Shrinking goes just past the exact ratio: 1000 wide on 500 needs { 100, 200 } and gets 201.
    // Enlarging 100 by 50 onto 1000 by 400 takes the smaller factor, 8 and not 10, hence { 800,
    // 100 }.
    ZoomFactor Zoom;
};

const TPlanCase PlanCases[] = {
    { "within the first page", 100, 100, { 625, 100 }, 4676, 6731, smAsInDiagram, 1, 1, 1, 1, { 625, 100 } },
    // Exactly one drawing area wide: a second, empty column (truncate + 1).
    { "exactly one page wide", 500, 100, { 100, 100 }, 500, 400, smAsInDiagram, 1, 1, 2, 1, { 100, 100 } },
    { "three pages across", 1200, 300, { 100, 100 }, 500, 400, smAsInDiagram, 1, 1, 3, 1, { 100, 100 } },
    { "at printer scale", 1000, 2000, { 625, 100 }, 4676, 6731, smAsInDiagram, 5, 5, 2, 2, { 625, 100 } },
    { "a view far away", 1000000, 10, { 625, 100 }, 4676, 6731, smAsInDiagram, 1, 1, 1337, 1, { 625, 100 } },
    { "fit: small stays as drawn", 100, 100, { 100, 100 }, 500, 400, smFitToPage, 1, 1, 1, 1, { 100, 100 } },
    { "fit: large is shrunk", 1000, 500, { 100, 100 }, 500, 400, smFitToPage, 3, 3, 1, 1, { 100, 201 } },
    { "fit: tall is shrunk", 100, 2000, { 625, 100 }, 4676, 6731, smFitToPage, 1, 1, 1, 1, { 625, 186 } },
    // Enlarged until it fills the two pages across or the one page down, whichever comes first.
    { "tile 2 by 1: small is enlarged", 100, 50, { 100, 100 }, 500, 400, smTile, 2, 1, 2, 1, { 800, 100 } },
    { "tile 2 by 1: large is shrunk", 3000, 500, { 100, 100 }, 500, 400, smTile, 2, 1, 2, 1, { 100, 301 } },
    { "tile counts are kept to 1 to 5", 100, 100, { 100, 100 }, 500, 400, smTile, 0, 9, 1, 5, { 500, 100 } },
};

class PlanPagesTest : public testing::TestWithParam<TPlanCase> { };

} // namespace

TEST_P(PlanPagesTest, ColumnsRowsAndZoom)
{
    const TPlanCase& c = GetParam();
    const std::optional<TPagePlan> plan
        = PlanPages(c.Right, c.Bottom, c.Ratio, c.DrawWidth, c.DrawHeight, c.Mode, c.TileColumns, c.TileRows);
    ASSERT_TRUE(plan.has_value());
    EXPECT_EQ(plan->Columns, c.Columns);
    EXPECT_EQ(plan->Rows, c.Rows);
    EXPECT_EQ(plan->PageCount(), c.Columns * c.Rows);
    EXPECT_EQ(plan->Zoom.Numerator, c.Zoom.Numerator);
    EXPECT_EQ(plan->Zoom.Denominator, c.Zoom.Denominator);
}

// Named by index, since the Name texts hold spaces and colons that a test name may not contain.
INSTANTIATE_TEST_SUITE_P(Cases, PlanPagesTest, testing::ValuesIn(PlanCases),
    [](const testing::TestParamInfo<TPlanCase>& info) { return "Case" + std::to_string(info.index); });

TEST(PlanPagesTest, NothingOnPaperGivesNoPages)
{
    // Content at or left of / above the origin, or no drawing area: no division by zero, no
    // page counts below one.
    const struct {
        int32_t Right, Bottom, DrawWidth, DrawHeight;
    } cases[] = { { 0, 100, 500, 400 }, { 100, 0, 500, 400 }, { -50, -20, 500, 400 }, { 100, 100, 0, 400 },
        { 100, 100, 500, -1 } };
    for (TPrintSizeMode mode : { smAsInDiagram, smFitToPage, smTile }) {
        for (const auto& c : cases) {
            EXPECT_FALSE(PlanPages(c.Right, c.Bottom, { 100, 100 }, c.DrawWidth, c.DrawHeight, mode, 2, 2))
                << mode << " " << c.Right << "," << c.Bottom << " " << c.DrawWidth << "x" << c.DrawHeight;
        }
    }
    EXPECT_FALSE(PlanPages(100, 100, { 0, 100 }, 500, 400, smTile, 2, 2));
}

TEST(PlanPagesTest, EachPageShowsTheNextPartOfTheDiagram)
{
    const struct {
        int64_t Column, Row;
        TPageOrigin Origin;
    } cases[] = { { 0, 0, { 40, 50 } }, { 1, 0, { -460, 50 } }, { 1, 2, { -460, -750 } } };
    for (const auto& c : cases) {
        // Each page further right moves the origin left by a drawing width: 40 - 1 * 500 = -460.
        // Two rows down give 50 - 2 * 400 = -750.
        const TPageOrigin origin = PageOrigin(c.Column, c.Row, 40, 50, 500, 400);
        EXPECT_EQ(origin.X, c.Origin.X);
        EXPECT_EQ(origin.Y, c.Origin.Y);
    }
}

TEST(PlanPagesTest, PreviewPagesOnlyShrinkToFit)
{
    const struct {
        const char* Name;
        int32_t PageWidth, PageHeight, AreaWidth, AreaHeight;
        int Pages;
        int32_t Denominator;
    } cases[] = {
        { "A4 in a short window", 794, 1122, 1000, 800, 1, 144 },
        { "two A4 side by side", 794, 1122, 1000, 800, 2, 164 },
        { "a page smaller than the window", 300, 400, 1000, 800, 1, 100 },
        { "two small pages", 300, 400, 1000, 800, 2, 100 },
        { "a window too small for its gaps", 794, 1122, 5, 5, 1, 112201 },
    };
    for (const auto& c : cases) {
        // The expected numbers leave a gap of 10 around and between pages: 112200 / (800 - 20) is
        // 143.8, so 144; two pages share 1000 - 30, and 158800 / 970 is 163.7, so 164. In the 5 by
        // 5 window the space left counts as 1, giving 112200 + 1.
        const ZoomFactor zoom = FitPreviewZoom(c.PageWidth, c.PageHeight, c.AreaWidth, c.AreaHeight, c.Pages);
        EXPECT_EQ(zoom.Numerator, 100) << c.Name;
        EXPECT_EQ(zoom.Denominator, c.Denominator) << c.Name;
    }
}
