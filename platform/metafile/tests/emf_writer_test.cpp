/*
 * Checks the bytes that the enhanced metafile writer makes, mostly for the shared sample drawing.
 * The file is first cut into its chain of records; a test then finds a record by its type number
 * and reads fields at fixed offsets from the record's start. The expected numbers follow from the
 * sample's coordinates, colours and text, so a change to that drawing has to be followed here.
 */
#include "platform/metafile/emf_writer.h"
#include "platform/metafile/tests/metafile_samples.h"
#include "platform/testing/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

namespace {

struct EmfRecord {
    uint32_t Type;
    size_t Offset;
    uint32_t Size;
};

// The records by their sizes; fails the test on a size that does not fit.
std::vector<EmfRecord> Records(const std::string& bytes)
{
    std::vector<EmfRecord> records;
    // A record begins with eight bytes, its type and then its size in bytes, so the walk goes on
    // while a whole head is left.
    for (size_t at = 0; at + 8 <= bytes.size();) {
        const uint32_t size = ReadU32(bytes, at + 4);
        EXPECT_EQ(size % 4, 0u) << "record at " << at;
        // A size under eight would not even cover the head, and zero would keep the loop on the
        // same spot for ever. The records found so far are still returned.
        if (size < 8 || at + size > bytes.size()) {
            ADD_FAILURE() << "record at " << at << " runs past the end";
            break;
        }
        records.push_back({ ReadU32(bytes, at), at, size });
        at += size;
    }
    return records;
}

TEST(EmfWriter, HeaderDescribesTheFile)
{
    const std::string bytes = WriteEnhancedMetafile(SampleMetafile(true));
    const std::vector<EmfRecord> records = Records(bytes);
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.front().Type, 1u);
    EXPECT_EQ(records.front().Size, 108u);
    EXPECT_EQ(ReadU32(bytes, 40), 0x464D4520u); // " EMF"
    EXPECT_EQ(ReadU32(bytes, 44), 0x00010000u);
    EXPECT_EQ(ReadU32(bytes, 48), bytes.size());
    // The count takes in the header itself and the end record, as the walk does.
    EXPECT_EQ(ReadU32(bytes, 52), records.size());
    EXPECT_EQ(ReadU16(bytes, 56), 4); // handle slot 0 and pen, brush, font
    // Bounds in pixels and frame in hundredths of a millimetre, both inclusive.
    EXPECT_EQ(ReadU32(bytes, 8), 0u);
    EXPECT_EQ(ReadU32(bytes, 16), 199u);
    EXPECT_EQ(ReadU32(bytes, 20), 99u);
    // Worked out in integers: 200 * 2540 / 96 is 5291, so the right edge is 5290; 100 pixels give
    // 2645 and a bottom edge of 2644.
    EXPECT_EQ(ReadU32(bytes, 32), 200u * 2540 / 96 - 1);
    EXPECT_EQ(ReadU32(bytes, 36), 100u * 2540 / 96 - 1);
    // 96 DPI reference device.
    EXPECT_EQ(ReadU32(bytes, 72) * 254, ReadU32(bytes, 80) * 960);
    EXPECT_EQ(records.back().Type, 14u);
    EXPECT_EQ(records.back().Size, 20u);
}

TEST(EmfWriter, ObjectsChangeOnlyWhenARecordDrawsWithOthers)
{
    std::vector<uint32_t> types;
    for (const EmfRecord& record : Records(WriteEnhancedMetafile(SampleMetafile(true))))
        types.push_back(record.Type);
    // 37 selects an object and 40 deletes one. Replacing reads as select, delete, create, select:
    // the old object goes before the new one is made, which fits the four handle slots in the
    // header. The ellipse and the rounded rectangle add no object records because the pen and
    // brush are still those of the rectangle.
    const std::vector<uint32_t> expected = {
        1, 18, 22, // header, transparent text, top-left alignment
        27, 20, 38, 37, 54, // move, mix mode, dashed pen, line
        37, 40, 38, 37, 39, 37, 43, // solid pen replacing the dashed one, yellow brush, rectangle
        42, 44, // ellipse, rounded rectangle
        37, 40, 39, 37, 3, 4, // clear brush, polygon, polyline
        37, 40, 38, 37, 37, 40, 39, 37, 43, // no pen and a silver brush fill the rectangle
        82, 37, 24, 84, // font, text colour, text
        15, 81, 14, // pixel, picture, end
    };
    EXPECT_EQ(types, expected);
}

TEST(EmfWriter, TextIsUnicodeWithTheMeasuredAdvances)
{
    const std::string bytes = WriteEnhancedMetafile(SampleMetafile(true));
    const std::vector<EmfRecord> records = Records(bytes);
    const auto text
        = std::find_if(records.begin(), records.end(), [](const EmfRecord& r) { return r.Type == 84; });
    ASSERT_NE(text, records.end());
    const size_t at = text->Offset;
    EXPECT_EQ(ReadU32(bytes, at + 36), 80u); // reference point
    EXPECT_EQ(ReadU32(bytes, at + 40), 70u);
    // Six ASCII characters with the space, and two syllables. The test stops here on another
    // count, since the loop below reads eight advances.
    ASSERT_EQ(ReadU32(bytes, at + 44), 8u); // characters
    // The offset counts from the start of the record, so it is added to the record's own position.
    // Characters take two bytes, which puts the seventh at 12.
    const uint32_t string = ReadU32(bytes, at + 48);
    EXPECT_EQ(ReadU16(bytes, at + string), u'O');
    EXPECT_EQ(ReadU16(bytes, at + string + 12), 0xC8FC); // 주
    EXPECT_EQ(ReadU16(bytes, at + string + 14), 0xBB38); // 문
    const uint32_t advances = ReadU32(bytes, at + 72);
    EXPECT_EQ(advances % 4, 0u);
    for (uint32_t i = 0; i < 8; ++i)
        EXPECT_EQ(ReadU32(bytes, at + advances + 4 * i), 6u);
    // The advances close the record: eight of four bytes make the 32.
    EXPECT_EQ(text->Size, advances + 32);

    // The font: bold Verdana, 13 pixels.
    const auto font
        = std::find_if(records.begin(), records.end(), [](const EmfRecord& r) { return r.Type == 82; });
    ASSERT_NE(font, records.end());
    EXPECT_EQ(font->Size, 104u);
    // A negative height asks for the height of the characters rather than of the line cell; the
    // field is read unsigned and cast back to show the sign.
    EXPECT_EQ(static_cast<int32_t>(ReadU32(bytes, font->Offset + 12)), -13);
    EXPECT_EQ(ReadU32(bytes, font->Offset + 28), 700u);
    EXPECT_EQ(ReadU16(bytes, font->Offset + 40), u'V');
}

TEST(EmfWriter, PicturesAreBottomUpDibs)
{
    const std::string bytes = WriteEnhancedMetafile(SampleMetafile(true));
    const std::vector<EmfRecord> records = Records(bytes);
    const auto picture
        = std::find_if(records.begin(), records.end(), [](const EmfRecord& r) { return r.Type == 81; });
    ASSERT_NE(picture, records.end());
    const size_t at = picture->Offset;
    // 80 bytes of fixed fields, a 40-byte bitmap header and 2 x 2 pixels of four bytes.
    EXPECT_EQ(picture->Size, 80u + 40 + 16);
    EXPECT_EQ(ReadU32(bytes, at + 72), 20u); // destination size
    EXPECT_EQ(ReadU32(bytes, at + 76), 20u);
    EXPECT_EQ(ReadU32(bytes, at + 80), 40u);
    // The bottom row (blue, white) comes first.
    EXPECT_EQ(ReadU32(bytes, at + 120), 0xFF0000FFu);
    // The pixels start at 80 + 40 = 120 and a row takes eight bytes, so 128 is the first pixel of
    // the upper row, the red one.
    EXPECT_EQ(ReadU32(bytes, at + 128), 0xFFFF0000u);
}

TEST(EmfWriter, SavesThroughAFileAndResolvesSystemColours)
{
    TMetafile metafile(10, 10, true);
    TMetafileCanvas canvas(metafile);
    // A system colour is an index rather than a colour value, so the writer has to resolve it
    // before it goes into the pen record.
    canvas.Pen().Color = clBtnShadow;
    canvas.LineTo(5, 5);
    TempDir dir;
    SaveEnhancedMetafile(metafile, dir.Path() / "line.emf");
    std::ifstream in(dir.Path() / "line.emf", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string text = bytes.str();
    // The file is opened as binary so that the comparison is byte for byte.
    EXPECT_EQ(text, WriteEnhancedMetafile(metafile));
    const std::vector<EmfRecord> records = Records(text);
    const auto pen
        = std::find_if(records.begin(), records.end(), [](const EmfRecord& r) { return r.Type == 38; });
    ASSERT_NE(pen, records.end());
    // The colour follows the eight-byte head, the handle (4), the style (4) and the width stored
    // as a point (8), which makes 24.
    EXPECT_EQ(ReadU32(text, pen->Offset + 24), 0x808080u);
}

} // namespace
