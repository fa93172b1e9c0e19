/*
 * Checks the bytes of the Windows metafile writer: the placeable header, the metafile header and
 * the chain of records behind them. The records are listed first, and the tests then find one by
 * its function number and read its parameters, which start six bytes into it. Sizes in this format
 * count 16-bit words, so they are doubled to get byte offsets. The last test hands a saved file to
 * another program, if that is installed.
 */
#include "platform/metafile/tests/metafile_samples.h"
#include "platform/metafile/wmf_writer.h"
#include "platform/testing/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

// Bytes of the placeable header; the offsets in the metafile header are counted from its end.
constexpr size_t Placeable = 22;

struct WmfRecord {
    uint16_t Function;
    size_t Offset;
    uint32_t Words;
};

std::vector<WmfRecord> WmfRecords(const std::string& bytes)
{
    std::vector<WmfRecord> records;
    // The records begin after the placeable header and the 18-byte metafile header, at byte 40.
    // Six bytes are the smallest record: a 32-bit size and the function.
    for (size_t at = Placeable + 18; at + 6 <= bytes.size();) {
        const uint32_t words = ReadU32(bytes, at);
        // Fewer than three words cannot hold the head, and zero would never move the loop on.
        if (words < 3 || at + 2 * words > bytes.size()) {
            ADD_FAILURE() << "record at " << at << " runs past the end";
            break;
        }
        records.push_back({ ReadU16(bytes, at + 4), at, words });
        at += 2 * words;
    }
    return records;
}

TEST(WmfWriter, PlaceableAndMetafileHeaders)
{
    const std::string bytes = WriteWindowsMetafile(SampleMetafile(false));
    EXPECT_EQ(ReadU32(bytes, 0), 0x9AC6CDD7u);
    EXPECT_EQ(ReadU16(bytes, 10), 200); // bounding box right and bottom
    EXPECT_EQ(ReadU16(bytes, 12), 100);
    EXPECT_EQ(ReadU16(bytes, 14), 96); // units per inch
    uint16_t checksum = 0;
    // The checksum is the exclusive or of the ten words that come before it.
    for (size_t i = 0; i < 20; i += 2)
        checksum ^= ReadU16(bytes, i);
    EXPECT_EQ(ReadU16(bytes, 20), checksum);
    EXPECT_EQ(ReadU16(bytes, Placeable), 1);
    EXPECT_EQ(ReadU16(bytes, Placeable + 2), 9);
    EXPECT_EQ(ReadU16(bytes, Placeable + 4), 0x0300);
    // The size is in words and leaves out the placeable header.
    EXPECT_EQ(ReadU32(bytes, Placeable + 6) * 2, bytes.size() - Placeable);
    const std::vector<WmfRecord> records = WmfRecords(bytes);
    ASSERT_FALSE(records.empty());
    uint32_t largest = 0;
    for (const WmfRecord& record : records)
        largest = std::max(largest, record.Words);
    EXPECT_EQ(ReadU32(bytes, Placeable + 12), largest);
    // Pen, brush and font: a replaced object's slot is reused.
    EXPECT_EQ(ReadU16(bytes, Placeable + 10), 3);
    EXPECT_EQ(records.back().Function, 0);
    EXPECT_EQ(records.back().Words, 3u);
}

TEST(WmfWriter, RecordsInOrderWithObjectsInTheLowestFreeSlot)
{
    const std::string bytes = WriteWindowsMetafile(SampleMetafile(false));
    std::vector<uint16_t> functions;
    // The slots named by the select records, in file order.
    std::vector<int> selected;
    for (const WmfRecord& record : WmfRecords(bytes)) {
        functions.push_back(record.Function);
        if (record.Function == 0x012D)
            selected.push_back(ReadU16(bytes, record.Offset + 6));
    }
    // Replacing an object reads as create, select, delete: here the new object is made while the
    // old one still holds its slot.
    const std::vector<uint16_t> expected = {
        0x020B, 0x020C, 0x0102, 0x012E, // window origin and extent, transparent text, alignment
        0x0214, 0x0104, 0x02FA, 0x012D, 0x0213, // move, mix mode, dashed pen, line
        0x02FA, 0x012D, 0x01F0, 0x02FC, 0x012D, 0x041B, // solid pen, yellow brush, rectangle
        0x0418, 0x061C, // ellipse, rounded rectangle
        0x02FC, 0x012D, 0x01F0, 0x0324, 0x0325, // clear brush, polygon, polyline
        0x02FA, 0x012D, 0x01F0, 0x02FC, 0x012D, 0x01F0, 0x041B, // no pen, silver brush, fill
        0x02FB, 0x012D, 0x0209, 0x0A32, // font, text colour, text
        0x041F, 0x0F43, 0x0000, // pixel, picture, end
    };
    EXPECT_EQ(functions, expected);
    // The dashed pen takes 0. The solid pen takes 1 and frees 0, which the yellow brush takes. The
    // clear brush finds 0 and 1 in use, takes 2 and frees 0. The empty pen takes 0 and frees 1,
    // the silver brush takes 1 and frees 2, and the font takes 2.
    EXPECT_EQ(selected, (std::vector<int> { 0, 1, 0, 2, 0, 1, 2 }));
}

TEST(WmfWriter, TextIsInTheKoreanCodePageWithAHangulFont)
{
    const std::string bytes = WriteWindowsMetafile(SampleMetafile(false));
    const std::vector<WmfRecord> records = WmfRecords(bytes);
    const auto text = std::find_if(
        records.begin(), records.end(), [](const WmfRecord& r) { return r.Function == 0x0A32; });
    ASSERT_NE(text, records.end());
    const size_t at = text->Offset + 6;
    EXPECT_EQ(ReadU16(bytes, at), 70); // y, then x
    EXPECT_EQ(ReadU16(bytes, at + 2), 80);
    ASSERT_EQ(ReadU16(bytes, at + 4), 10); // bytes: six ASCII, two per syllable
    // The string comes after four words: y, x, the byte count and the options.
    EXPECT_EQ(bytes.substr(at + 8, 10), "Order \xC1\xD6\xB9\xAE");
    const auto font = std::find_if(
        records.begin(), records.end(), [](const WmfRecord& r) { return r.Function == 0x02FB; });
    ASSERT_NE(font, records.end());
    EXPECT_EQ(static_cast<int16_t>(ReadU16(bytes, font->Offset + 6)), -13);
    EXPECT_EQ(ReadU16(bytes, font->Offset + 14), 700);
    // Charset 129 is Hangul, which tells a reader to take the text bytes as Korean. It lies after
    // five words and the three bytes for italic, underline and strikeout.
    EXPECT_EQ(static_cast<unsigned char>(bytes[font->Offset + 19]), 129);
    // The length is given because the literal contains a zero byte, which would otherwise end the
    // string.
    EXPECT_EQ(bytes.substr(font->Offset + 24, 8), std::string("Verdana\0", 8));
}

TEST(WmfWriter, CoordinatesBeyondSixteenBitsAreClamped)
{
    TMetafile metafile(100000, 20, false);
    TMetafileCanvas canvas(metafile);
    canvas.MoveTo(-70000, 5);
    canvas.LineTo(70000, 5);
    const std::string bytes = WriteWindowsMetafile(metafile);
    // The width of 100000 does not fit a signed 16-bit field and stops at its largest value.
    EXPECT_EQ(ReadU16(bytes, 10), 32767);
    const std::vector<WmfRecord> records = WmfRecords(bytes);
    const auto move = std::find_if(
        records.begin(), records.end(), [](const WmfRecord& r) { return r.Function == 0x0214; });
    ASSERT_NE(move, records.end());
    // y comes first, so x is at offset 8. Cutting -70000 to 16 bits would give -4464, a point on
    // the wrong place of the line; the nearest value that fits is -32768.
    EXPECT_EQ(static_cast<int16_t>(ReadU16(bytes, move->Offset + 8)), -32768);
}

// An independent reader (libwmf's converter), when it is installed.
TEST(WmfWriter, AnotherReaderConvertsTheFile)
{
    if (!std::filesystem::exists("/usr/bin/wmf2svg"))
        GTEST_SKIP() << "wmf2svg (libwmf-bin) is not installed";
    TempDir dir;
    SaveWindowsMetafile(SampleMetafile(false), dir.Path() / "sample.wmf");
    const std::filesystem::path svg = dir.Path() / "sample.svg";
    // The paths are quoted for the shell, and what the converter prints goes to a log file instead
    // of the test output.
    const std::string command = "/usr/bin/wmf2svg -o '" + svg.string() + "' '"
        + (dir.Path() / "sample.wmf").string() + "' > '" + (dir.Path() / "log.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(svg);
    std::stringstream text;
    text << in.rdbuf();
    const std::string picture = text.str();
    // Looks for the kinds of element and the text but not for coordinates, so the way the
    // converter formats numbers does not matter.
    EXPECT_NE(picture.find("<svg"), std::string::npos);
    EXPECT_NE(picture.find("<rect"), std::string::npos);
    EXPECT_NE(picture.find("<ellipse"), std::string::npos);
    EXPECT_NE(picture.find("<polygon"), std::string::npos);
    EXPECT_NE(picture.find("Order"), std::string::npos);
}

} // namespace
