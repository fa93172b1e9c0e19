/*
 * Tests the frame of a printed page: its margins, borders and the header or footer line around the
 * drawing area. SmallFrame gives numbers that can be checked by hand, and the recording canvas
 * turns the masks, text and borders drawn from them into text lines. The last test builds frames
 * from page settings, once in printer pixels and once in screen pixels for the preview.
 */
#include "platform/device/recording_canvas.h"
#include "shell/printing/page_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The four margins differ, so a mix-up of sides shows in the expected numbers. Without a text line
// the drawing area is 200 - 10 - 30 = 160 wide and 300 - 20 - 40 = 240 high.
TPageFrame SmallFrame(THeaderFooterPlace place)
{
    TPageFrame frame;
    frame.Width = 200;
    frame.Height = 300;
    frame.LeftMargin = 10;
    frame.TopMargin = 20;
    frame.RightMargin = 30;
    frame.BottomMargin = 40;
    frame.TextPlace = place;
    frame.TextLineHeight = 15;
    frame.LeftBorder = frame.TopBorder = frame.RightBorder = frame.BottomBorder = true;
    frame.BorderWidth = 2;
    return frame;
}

// The drawing calls without the tool lines.
std::vector<std::string> Calls(const TRecordingCanvas& canvas)
{
    std::vector<std::string> calls;
    for (const std::string& line : canvas.Lines()) {
        // Searching backwards from position 0 can match only at the start, which makes rfind a
        // test for a prefix.
        if (line.rfind("Pen ", 0) != 0 && line.rfind("Brush ", 0) != 0 && line.rfind("Font ", 0) != 0) {
            calls.push_back(line);
        }
    }
    return calls;
}

} // namespace

TEST(PageFrameTest, AHeaderLineSitsAboveTheDrawingAreaAndIsMaskedWithTheMargins)
{
    const TPageFrame frame = SmallFrame(hfHeader);
    EXPECT_EQ(frame.DrawLeft(), 10);
    // The header line's 15 pixels move the top from 20 to 35 and cut the height from 240 to 225.
    EXPECT_EQ(frame.DrawTop(), 35);
    EXPECT_EQ(frame.DrawWidth(), 160);
    EXPECT_EQ(frame.DrawHeight(), 225);

    TRecordingCanvas canvas;
    // Copies, taken before drawing, to compare with the tools the canvas has afterwards.
    const TPen pen = canvas.Pen();
    const TBrush brush = canvas.Brush();
    const TFont font = canvas.Font();
    // The masks come first: the top one fills down to 35 and would cover the header text at 10,20
    // if it came later.
    MaskPageMargins(canvas, frame);
    DrawPageText(canvas, frame, "Shop   Shop::Orders");
    DrawPageBorders(canvas, frame);
    // Masks and borders both go left, top, right, bottom. The area's right edge is 10 + 160 = 170
    // and its bottom edge 35 + 225 = 260.
    EXPECT_EQ(Calls(canvas),
        (std::vector<std::string> { "FillRect -1,-1,10,301", "FillRect -1,-1,202,35",
            "FillRect 170,-1,202,301", "FillRect -1,260,202,301", "TextOut 10,20 \"Shop   Shop::Orders\"",
            "MoveTo 10,35", "LineTo 10,260", "MoveTo 10,35", "LineTo 170,35", "MoveTo 170,35",
            "LineTo 170,260", "MoveTo 10,260", "LineTo 170,260" }));
    EXPECT_NE(std::find(canvas.Lines().begin(), canvas.Lines().end(), "Brush color=clWhite style=solid"),
        canvas.Lines().end());
    EXPECT_NE(std::find(canvas.Lines().begin(), canvas.Lines().end(),
                  "Font name=\"Verdana\" height=-11 color=clBlack style=none"),
        canvas.Lines().end());
    EXPECT_NE(std::find(canvas.Lines().begin(), canvas.Lines().end(),
                  "Pen width=2 color=clBlack style=solid mode=copy"),
        canvas.Lines().end());
    // The canvas's tools are as they were.
    EXPECT_EQ(canvas.Pen(), pen);
    EXPECT_EQ(canvas.Brush(), brush);
    EXPECT_EQ(canvas.Font(), font);
}

TEST(PageFrameTest, AFooterLineSitsBelowItAndNoLineKeepsNoRoom)
{
    TRecordingCanvas footer;
    MaskPageMargins(footer, SmallFrame(hfFooter));
    DrawPageText(footer, SmallFrame(hfFooter), "Page 2");
    // An empty text draws nothing, so only one TextOut is expected.
    DrawPageText(footer, SmallFrame(hfFooter), "");
    // With the line below, the area runs from 20 to 245, which is where both the footer text and
    // the bottom mask begin.
    EXPECT_EQ(Calls(footer),
        (std::vector<std::string> { "FillRect -1,-1,10,301", "FillRect -1,-1,202,20",
            "FillRect 170,-1,202,301", "FillRect -1,245,202,301", "TextOut 10,245 \"Page 2\"" }));

    // hfNone gives the line's 15 pixels back to the drawing area and drops the text even when one
    // is passed.
    TPageFrame none = SmallFrame(hfNone);
    none.LeftBorder = none.RightBorder = false;
    EXPECT_EQ(none.DrawTop(), 20);
    EXPECT_EQ(none.DrawHeight(), 240);
    TRecordingCanvas plain;
    DrawPageText(plain, none, "not shown");
    DrawPageBorders(plain, none);
    EXPECT_EQ(Calls(plain),
        (std::vector<std::string> { "MoveTo 10,20", "LineTo 170,20", "MoveTo 10,260", "LineTo 170,260" }));
}

TEST(PageFrameTest, PrintedPagesAreInPrinterPixelsAndPreviewPagesInScreenPixels)
{
    PPageSettings settings;
    settings.SetHeaderFooterPlace(hfFooter);
    settings.SetBorder(sdTop, true);
    settings.SetBorderWidth(3);

    const TPageFrame printed = PrinterPageFrame(settings);
    // The printable part of the default A4 sheet. Margins are counted from its edge, hence 40
    // below and not the full 142 from the edge of the paper.
    EXPECT_EQ(printed.Width, 4756);
    EXPECT_EQ(printed.Height, 6811);
    EXPECT_EQ(printed.LeftMargin, 40);
    EXPECT_EQ(printed.BottomMargin, 40);
    EXPECT_EQ(printed.TextPlace, hfFooter);
    EXPECT_EQ(printed.TextLineHeight, 81);
    EXPECT_EQ(printed.TextFontHeight, -69); // 8 points at 600 dots per inch
    EXPECT_TRUE(printed.TopBorder);
    EXPECT_FALSE(printed.LeftBorder);
    EXPECT_EQ(printed.BorderWidth, 3);
    EXPECT_EQ(printed.BorderColor, clBlack);
    EXPECT_EQ(printed.DrawWidth(), settings.GetDrawWidth());

    // The whole sheet: unprintable margins included.
    const TPageFrame preview = PreviewPageFrame(settings);
    // The sheet of 4960 by 7015 printer pixels divided by 6.25 gives 794 by 1122, and the margin
    // of 102 + 40 becomes 23.
    EXPECT_EQ(preview.Width, 794);
    EXPECT_EQ(preview.Height, 1122);
    EXPECT_EQ(preview.LeftMargin, 23);
    EXPECT_EQ(preview.TopMargin, 23);
    EXPECT_EQ(preview.TextLineHeight, 13);
    EXPECT_EQ(preview.TextFontHeight, -11);
    EXPECT_EQ(preview.BorderColor, clSilver);

    // Nothing to say: no line and no room for it.
    settings.SetShowDiagramName(false);
    settings.SetShowProjectName(false);
    // The settings still ask for a footer, but with both names off it has no part left, so the
    // frame reports no line and its height is 6811 - 2 * 40 = 6731.
    EXPECT_EQ(PrinterPageFrame(settings).TextPlace, hfNone);
    EXPECT_EQ(PrinterPageFrame(settings).DrawHeight(), 6731);
}
