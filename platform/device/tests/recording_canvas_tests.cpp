/*
 * Runs one canvas through its drawing and measuring calls and compares the whole log, so a changed
 * word, a changed order or an extra tool line fails the test.
 */
#include "platform/device/recording_canvas.h"

#include "platform/device/graphic.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(RecordingCanvas, LogsCallsWithTheToolsTheyUse)
{
    TRecordingCanvas canvas;
    canvas.MoveTo(1, 2);
    canvas.LineTo(30, 40);
    canvas.Rectangle(0, 0, 10, 10);
    // Pen and brush are as they were for the first rectangle, so only the call itself is logged.
    canvas.Rectangle(5, 5, 15, 15);
    // Changing a tool logs nothing by itself; both changes show up at the ellipse.
    canvas.Pen().Mode = pmXor;
    canvas.Brush().Style = bsClear;
    canvas.Ellipse(-1, -2, 3, 4);
    canvas.Pen().Style = psDot;
    const std::vector<TPoint> pts { { 0, 0 }, { 5, 0 }, { 5, 5 } };
    // A dotted pen asks for the brush too, but that was logged at the ellipse and has not changed.
    canvas.Polyline(pts);
    canvas.Polygon(pts);
    canvas.RoundRect(0, 0, 20, 10, 4, 6);
    canvas.FillRect({ 1, 2, 3, 4 });
    canvas.SetPixel(7, 8, clGray);
    canvas.StretchDraw({ 0, 0, 32, 16 }, TGraphic(2, 1, { 0, 0 }));
    canvas.Font().SetStyle(fsBold | fsUnderline);
    canvas.TextOut(3, 4, "a \"b\"\\\n");
    // Three characters at the default advance of 6.
    EXPECT_EQ(canvas.TextWidth("abc"), 18);
    EXPECT_EQ(canvas.TextHeight("abc"), 13);
    // The shapes and text drawn after LineTo have not moved the pen.
    EXPECT_EQ(canvas.PenPos(), (TPoint { 30, 40 }));
    EXPECT_EQ(canvas.Text(),
        "MoveTo 1,2\n"
        "Pen width=1 color=clBlack style=solid mode=copy\n"
        "LineTo 30,40\n"
        "Brush color=clWhite style=solid\n"
        "Rectangle 0,0,10,10\n"
        "Rectangle 5,5,15,15\n"
        "Pen width=1 color=clBlack style=solid mode=xor\n"
        "Brush color=clWhite style=clear\n"
        "Ellipse -1,-2,3,4\n"
        "Pen width=1 color=clBlack style=dot mode=xor\n"
        "Polyline 0,0 5,0 5,5\n"
        "Polygon 0,0 5,0 5,5\n"
        "RoundRect 0,0,20,10 corner=4,6\n"
        "FillRect 1,2,3,4\n"
        "SetPixel 7,8 clGray\n"
        "StretchDraw 0,0,32,16 graphic 2x1\n"
        "Font name=\"Tahoma\" height=-11 color=clBlack style=bold+underline\n"
        "TextOut 3,4 \"a \\\"b\\\"\\\\\\x0A\"\n"
        "TextWidth \"abc\" = 18\n"
        "TextHeight \"abc\" = 13\n");
    canvas.Clear();
    canvas.LineTo(0, 0);
    // The pen is still dotted, so the three lines are pen, brush and LineTo.
    EXPECT_EQ(canvas.Lines().size(), 3u); // the tools are logged again after Clear
}

} // namespace
