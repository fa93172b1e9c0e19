/*
 * Tests the recorded drawing itself, without any file format. The sample is recorded through a
 * metafile canvas and its records are inspected, then it is played onto a recording canvas and
 * compared with the same calls made directly. The last test covers what the canvas answers while
 * recording: text sizes and the clip rectangle.
 */
#include "platform/device/graphic.h"
#include "platform/device/recording_canvas.h"
#include "platform/metafile/tests/metafile_samples.h"

#include <gtest/gtest.h>

namespace {

TEST(Metafile, RecordsEveryCallWithWhatItDrewWith)
{
    const TMetafile metafile = SampleMetafile(true);
    EXPECT_EQ(metafile.Width(), 200);
    EXPECT_EQ(metafile.Height(), 100);
    EXPECT_TRUE(metafile.Enhanced());
    // Eleven calls move or draw; setting the pen, brush or font adds no record of its own.
    ASSERT_EQ(metafile.Records().size(), 11u);
    const TMetafileRecord& line = metafile.Records()[1];
    EXPECT_EQ(line.Kind, TMetafileRecord::LineTo);
    // The sample turns the pen solid and black after this line, so the record must hold its own
    // copy of the pen.
    EXPECT_EQ(line.Pen.Style, psDash);
    EXPECT_EQ(line.Pen.Color, clRed);
    const TMetafileRecord& text = metafile.Records()[8];
    EXPECT_EQ(text.Kind, TMetafileRecord::TextOut);
    EXPECT_EQ(text.Text, "Order 주문");
    EXPECT_EQ(text.Font.Name(), "Verdana");
    // One advance per character, not per byte: fixed metrics give 6 each.
    EXPECT_EQ(text.Advances, std::vector<int32_t>(8, 6));
    EXPECT_EQ(metafile.Records()[10].Graphic->Width(), 2);
}

TEST(Metafile, PlaysBackWhatWasDrawn)
{
    TRecordingCanvas direct;
    DrawSample(direct);
    TRecordingCanvas played;
    SampleMetafile(false).Play(played);
    EXPECT_EQ(played.Text(), direct.Text());
}

TEST(Metafile, MeasuresWithTheGivenMetricsAndClipsToItsFrame)
{
    TMetafile metafile(30, 20, false);
    TFixedTextMetrics wide(7, 13);
    TMetafileCanvas canvas(metafile, &wide);
    // Two characters of width 7, although the text is four bytes of UTF-8.
    EXPECT_EQ(canvas.TextWidth("가a"), 14);
    EXPECT_EQ(canvas.TextHeight("^_"), 13);
    EXPECT_EQ(canvas.ClipRect(), (TRect { 0, 0, 30, 20 }));
    // Nothing to record for empty point lists.
    canvas.Polygon({});
    canvas.Polyline({});
    EXPECT_TRUE(metafile.Records().empty());
}

} // namespace
