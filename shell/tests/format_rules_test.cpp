#include "shell/main/font_dialog_request.h"
#include "shell/main/zoom_rules.h"

#include <gtest/gtest.h>

TEST(FontPartsTest, DialogPartsTranslateToTheApplicationsNumbering)
{
    const struct {
        int Disabled;
        int Indeterminate;
        int Applied;
    } cases[] = {
        // Every part set: all five, in the other numbering.
        { 0, 0, sfpFace | sfpSize | sfpStyle | sfpEffect | sfpColor },
        // The dialog's colour (4) is the application's style (4): it must not be taken for it.
        { 0, fdpColor, sfpFace | sfpSize | sfpStyle | sfpEffect },
        { 0, fdpStyle, sfpFace | sfpSize | sfpEffect | sfpColor },
        { 0, fdpEffect, sfpFace | sfpSize | sfpStyle | sfpColor },
        { 0, fdpName, sfpSize | sfpStyle | sfpEffect | sfpColor },
        { 0, fdpSize, sfpFace | sfpStyle | sfpEffect | sfpColor },
        // Style and effect disabled (a class view among notes) are never applied.
        { fdpStyle | fdpEffect, 0, sfpFace | sfpSize | sfpColor },
        { fdpStyle | fdpEffect, fdpName, sfpSize | sfpColor },
        { 0, fdpName | fdpSize | fdpColor | fdpStyle | fdpEffect, 0 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SelectedFontPartsOf(c.Disabled, c.Indeterminate), c.Applied)
            << "disabled " << c.Disabled << " indeterminate " << c.Indeterminate;
    }
}

TEST(ZoomRulesTest, StepsAndTypedPercentagesStayInTheEditorsRange)
{
    const struct {
        int Kind;
        int Current;
        int Percent;
        int Expected;
    } cases[] = {
        { zkZoomIn, 198, 0, 200 },
        { zkZoomIn, 200, 0, 200 },
        { zkZoomIn, 100, 0, 105 },
        { zkZoomOut, 12, 0, 10 },
        { zkZoomOut, 10, 0, 10 },
        { zkZoomOut, 100, 0, 95 },
        { zkPercent, 100, 500, 200 },
        { zkPercent, 100, 3, 10 },
        { zkPercent, 100, 150, 150 },
        { 7, 150, 0, 100 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZoomPercentFor(c.Kind, c.Current, c.Percent), c.Expected)
            << "kind " << c.Kind << " from " << c.Current << " with " << c.Percent;
    }
}

TEST(ZoomRulesTest, FitInWindowChoosesTheDimensionThatOverflows)
{
    // A diagram that fits stays at 100 %, however small.
    EXPECT_EQ(FitInWindowPercent(50, 40, 800, 600), 100);
    // Only the width overflows: 800 / 1600.
    EXPECT_EQ(FitInWindowPercent(1600, 500, 800, 600), 50);
    // Only the height: 600 / 1200.
    EXPECT_EQ(FitInWindowPercent(700, 1200, 800, 600), 50);
    // Both by 300: the height decides (600 / 900 = 66.7).
    EXPECT_EQ(FitInWindowPercent(1100, 900, 800, 600), 67);
    // Both, the width by more: 800 / 2000.
    EXPECT_EQ(FitInWindowPercent(2000, 700, 800, 600), 40);
    // A huge diagram is held to the editor's smallest zoom.
    EXPECT_EQ(FitInWindowPercent(30000, 30000, 800, 600), kMinZoomPercent);
}

TEST(ZoomRulesTest, PercentOfRoundsToTheNearest)
{
    EXPECT_EQ(ZoomPercentOf(1, 3), 33);
    EXPECT_EQ(ZoomPercentOf(2, 3), 67);
    EXPECT_EQ(ZoomPercentOf(1, 8), 13); // 12.5 up
    EXPECT_EQ(ZoomPercentOf(5, 0), 100);
}
