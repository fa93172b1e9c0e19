/*
 * Draws the stick figure on a recording canvas and compares the calls, kept as text, for boxes
 * that are narrow, wide or empty.
 */
#include "diagrams/views/stick_figure.h"
#include "framework/drawing/canvas.h"
#include "platform/device/recording_canvas.h"

#include <gtest/gtest.h>

namespace {

std::string Figure(TRect rect)
{
    TRecordingCanvas recording;
    PCanvas canvas { &recording };
    DrawStickFigure(canvas, rect);
    return recording.Text();
}

TEST(StickFigureTest, ANarrowRectangleIsFilledByTheFigure)
{
    // Width 20 is under 48 % of the height, which is 48, so the legs reach both sides, 0 and 20.
    EXPECT_EQ(Figure({ 0, 0, 20, 100 }), R"log(Pen width=1 color=clBlack style=solid mode=copy
Brush color=clWhite style=solid
Ellipse 3,1,17,34
MoveTo 10,34
LineTo 10,66
MoveTo 2,46
LineTo 18,46
MoveTo 10,66
LineTo 0,99
MoveTo 10,66
LineTo 20,99
)log");
}

TEST(StickFigureTest, AWideRectangleNarrowsTheFigureTo48PercentOfItsHeightCentred)
{
    const std::string figure = Figure({ 0, 0, 200, 100 });
    // 48 wide from 76: the head spans 76 + 7 to 124 - 7, the legs end at 76 and 124.
    EXPECT_NE(figure.find("Ellipse 83,1,117,34\n"), std::string::npos) << figure;
    EXPECT_NE(figure.find("LineTo 76,99\n"), std::string::npos) << figure;
    EXPECT_NE(figure.find("LineTo 124,99\n"), std::string::npos) << figure;
    // Exactly 48 % keeps its width.
    EXPECT_NE(Figure({ 10, 0, 58, 100 }).find("LineTo 58,99\n"), std::string::npos);
}

TEST(StickFigureTest, NoHeightDrawsNothing)
{
    // No height, a bottom above the top, and a right side left of the left one: not even pen and
    // brush are set.
    EXPECT_EQ(Figure({ 0, 50, 30, 50 }), "");
    EXPECT_EQ(Figure({ 0, 50, 30, 40 }), "");
    EXPECT_EQ(Figure({ 30, 0, 0, 100 }), "");
}

} // namespace
