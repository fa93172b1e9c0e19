/*
 * Feeds ReadMetafile with files made by both writers and compares the drawing that comes back,
 * then with files that are cut, damaged or put together by hand. The parameterised tests run once
 * per format, the parameter choosing both the kind of metafile and its writer. For damaged input
 * the tests assert just the limits that hold whatever is read, such as the size bound. The
 * hand-made cases start from a valid empty file and splice records in, leaving the totals in its
 * header as they were.
 */
#include "platform/metafile/emf_writer.h"
#include "platform/metafile/metafile_reader.h"
#include "platform/metafile/tests/metafile_samples.h"
#include "platform/metafile/wmf_writer.h"

#include <gtest/gtest.h>

#include <random>

namespace {

std::vector<TMetafileRecord::TKind> Kinds(const TMetafile& metafile)
{
    std::vector<TMetafileRecord::TKind> kinds;
    for (const TMetafileRecord& record : metafile.Records())
        kinds.push_back(record.Kind);
    return kinds;
}

// The result points into the metafile's own record list, so it is good only while that metafile
// lives unchanged. It is null when no record has the kind.
const TMetafileRecord* First(const TMetafile& metafile, TMetafileRecord::TKind kind)
{
    for (const TMetafileRecord& record : metafile.Records())
        if (record.Kind == kind)
            return &record;
    return nullptr;
}

// What the sample reads back as: the filled rectangle comes back as an outline-less
// rectangle and the picture is passed over.
const std::vector<TMetafileRecord::TKind> SampleKinds = { TMetafileRecord::MoveTo, TMetafileRecord::LineTo,
    TMetafileRecord::Rectangle, TMetafileRecord::Ellipse, TMetafileRecord::RoundRect,
    TMetafileRecord::Polygon, TMetafileRecord::Polyline, TMetafileRecord::Rectangle, TMetafileRecord::TextOut,
    TMetafileRecord::SetPixel };

class MetafileReaderTest : public ::testing::TestWithParam<bool> {
protected:
    // The metafile passed in should be made with the same parameter, so that its Enhanced flag
    // agrees with the writer chosen here.
    std::string Written(const TMetafile& metafile) const
    {
        return GetParam() ? WriteEnhancedMetafile(metafile) : WriteWindowsMetafile(metafile);
    }
};

TEST_P(MetafileReaderTest, ReadsBackWhatTheWriterWrote)
{
    const std::optional<TMetafile> read = ReadMetafile(Written(SampleMetafile(GetParam())));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->Enhanced(), GetParam());
    EXPECT_EQ(read->Width(), 200);
    EXPECT_EQ(read->Height(), 100);
    EXPECT_EQ(Kinds(*read), SampleKinds);
    const TMetafileRecord* line = First(*read, TMetafileRecord::LineTo);
    EXPECT_EQ(line->Points[0], (TPoint { 30, 2 }));
    EXPECT_EQ(line->Pen.Style, psDash);
    EXPECT_EQ(line->Pen.Color, clRed);
    // Finds the yellow box, as it comes before the filled rectangle that reads back as the same
    // kind.
    const TMetafileRecord* box = First(*read, TMetafileRecord::Rectangle);
    EXPECT_EQ(box->Points, (std::vector<TPoint> { { 10, 10 }, { 50, 40 } }));
    EXPECT_EQ(box->Brush.Color, clYellow);
    const TMetafileRecord* text = First(*read, TMetafileRecord::TextOut);
    // In the Windows format the text has gone through code page 949, so this also checks the way
    // back to UTF-8.
    EXPECT_EQ(text->Text, "Order 주문");
    EXPECT_EQ(text->Points[0], (TPoint { 80, 70 }));
    EXPECT_EQ(text->Font.Name(), "Verdana");
    EXPECT_EQ(text->Font.Height(), -13);
    EXPECT_EQ(text->Font.Style(), fsBold);
    EXPECT_EQ(text->Font.Color(), clNavy);
    // The first two points of a rounded rectangle are its corners; the third holds the width and
    // height of the rounding.
    EXPECT_EQ(First(*read, TMetafileRecord::RoundRect)->Points[2], (TPoint { 8, 6 }));
    EXPECT_EQ(First(*read, TMetafileRecord::SetPixel)->Color, clGreen);
}

TEST_P(MetafileReaderTest, LargePicturesAreScaledDown)
{
    TMetafile big(4000, 2000, GetParam());
    TMetafileCanvas canvas(big);
    canvas.Rectangle(400, 200, 2000, 1000);
    // The longer side, 4000, has to come down to 1000, so everything is divided by four: the
    // height 2000 becomes 500 and the corner (400, 200) becomes (100, 50).
    const std::optional<TMetafile> read = ReadMetafile(Written(big), 1000);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->Width(), 1000);
    EXPECT_EQ(read->Height(), 500);
    EXPECT_EQ(read->Records().at(0).Points, (std::vector<TPoint> { { 100, 50 }, { 500, 250 } }));
}

// Every prefix and many damaged copies read without a fault; what is read stays in bounds.
TEST_P(MetafileReaderTest, DamagedFilesAreReadSafely)
{
    const std::string bytes = Written(SampleMetafile(GetParam()));
    // Runs from the empty prefix to one byte short of the whole file. A prefix may read as a
    // shorter drawing or give none; both are accepted.
    for (size_t length = 0; length < bytes.size(); ++length) {
        const std::optional<TMetafile> read = ReadMetafile(std::string_view(bytes).substr(0, length));
        if (read) {
            // A part of the file cannot hold more drawing records than the ten of the whole.
            EXPECT_LE(read->Records().size(), SampleKinds.size());
        }
    }
    // The fixed seed gives the same damage on each run, so a failing round can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        std::string damaged = bytes;
        for (int k = 0; k < 8; ++k)
            damaged[random() % damaged.size()] = static_cast<char>(random());
        const std::optional<TMetafile> read = ReadMetafile(damaged, 512);
        if (read) {
            // Damage can hit the size fields, so the sample's 200 x 100 cannot be expected here;
            // the limit passed to the reader is what must still hold.
            EXPECT_LE(read->Width(), 512);
            EXPECT_LE(read->Height(), 512);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, MetafileReaderTest, ::testing::Bool(),
    [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Enhanced" : "Windows"; });

TEST(MetafileReader, WhatIsNoMetafileGivesNone)
{
    EXPECT_FALSE(ReadMetafile("").has_value());
    EXPECT_FALSE(ReadMetafile("BM this is a bitmap, not a metafile").has_value());
    // 200 bytes are long enough for the headers of either format, so the refusal has to come from
    // the contents and not from the length.
    EXPECT_FALSE(ReadMetafile(std::string(200, '\0')).has_value());
    // A placeable header without units per inch, and one without a size.
    std::string placeable = WriteWindowsMetafile(SampleMetafile(false));
    std::string noUnits = placeable;
    // Units per inch is the 16-bit number at offset 14, so both of its bytes are cleared.
    noUnits[14] = noUnits[15] = 0;
    EXPECT_FALSE(ReadMetafile(noUnits).has_value());
    std::string noSize = placeable;
    // Offset 10 is the right edge of the bounding box. The left edge is written as 0, so clearing
    // the right one leaves no width.
    noSize[10] = noSize[11] = 0;
    EXPECT_FALSE(ReadMetafile(noSize).has_value());
}

TEST(MetafileReader, ObjectTablesAndCountsAreBounded)
{
    // A Windows metafile of 20000 pens, then one polygon claiming more points than it holds.
    std::string bytes = WriteWindowsMetafile(TMetafile(10, 10, false));
    // The end record is three words, six bytes. It has to go because it closes the list, and the
    // records below would stand behind it.
    bytes.resize(bytes.size() - 6); // drop the end record
    const auto word = [&](uint16_t v) {
        bytes.push_back(static_cast<char>(v));
        bytes.push_back(static_cast<char>(v >> 8));
    };
    // None of these pens is selected or deleted, so no slot is freed and a table that took them
    // all would grow to 20000 entries.
    for (int i = 0; i < 20000; ++i) {
        // The size counts words and includes itself: two for the size, one for the function and
        // five for the pen.
        word(8);
        word(0);
        word(0x02FA);
        for (int k = 0; k < 5; ++k)
            word(0);
    }
    // Five words are the three of the head, the count and one more, so the record has two bytes
    // where 60000 points would need 240000.
    word(5);
    word(0);
    word(0x0324);
    word(60000);
    word(0);
    const std::optional<TMetafile> read = ReadMetafile(bytes);
    // The bad polygon does not spoil the file: it still reads, as a metafile without drawing
    // records.
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(read->Records().empty());
}

// A point record shorter than its fixed part, followed by bytes that read as an enormous point
// count where the missing count would be: passed over, no points and no endless reading.
struct TShortPointRecord {
    bool Enhanced;
    uint16_t Type; // the record type (enhanced) or function (Windows)
    uint32_t Size; // bytes (enhanced) or parameter bytes after the six-byte head (Windows)
    uint32_t Count;
};

// Builds an empty 10 x 10 file and splices in one record whose declared size ends early, with
// copies of the count right behind it. The copies lie outside the record, so a reader that
// respects the size does not take them for its count.
std::string WithShortRecord(const TShortPointRecord& row)
{
    std::string bytes = row.Enhanced ? WriteEnhancedMetafile(TMetafile(10, 10, true))
                                     : WriteWindowsMetafile(TMetafile(10, 10, false));
    std::string record;
    const auto u16 = [&](uint32_t v) {
        record.push_back(static_cast<char>(v));
        record.push_back(static_cast<char>(v >> 8));
    };
    const auto u32 = [&](uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    size_t at = 0;
    if (row.Enhanced) {
        // The header record holds its own size at offset 4. Two of the four bytes are enough for
        // its 108.
        at = static_cast<unsigned char>(bytes[4])
            | static_cast<unsigned char>(bytes[5]) << 8; // after the header
        u32(row.Type);
        u32(row.Size);
        // The size includes the eight bytes of type and size just written, so a row must not give
        // less than 8 or the head itself would be cut.
        record.resize(row.Size, '\0');
    } else {
        at = bytes.size() - 6; // before the end record
        // Three words of head plus the parameters in words, so the row's byte size has to be even.
        u32(3 + row.Size / 2);
        u16(row.Type);
        record.resize(6 + row.Size, '\0');
    }
    // Eight copies cover 32 bytes. An enhanced polygon has its count at byte 24; with a record of
    // 8 bytes that is 16 bytes past the end, still inside the copies.
    for (int i = 0; i < 8; ++i)
        u32(row.Count);
    bytes.insert(at, record);
    return bytes;
}

TEST(MetafileReader, PointRecordsShorterThanTheirFixedPartGiveNoPoints)
{
    std::vector<TShortPointRecord> rows;
    // The two large counts would ask for enormous point lists, and 0xFFFFFFFF also overflows 32
    // bits once multiplied by a point's size. With 3 the points would seem to fit, so only the
    // record's own length shows that the count is missing.
    for (const uint32_t count : { 50000000u, 0xFFFFFFFFu, 3u })
        for (const uint16_t type : { 3, 4, 86, 87 }) // POLYGON, POLYLINE and their 16-bit forms
            for (const uint32_t size : { 8u, 12u, 16u, 20u, 24u })
                rows.push_back({ true, type, size, count });
    // Windows counts have 16 bits; 60000 is -5536 when read as signed. A size of 0 leaves the
    // record with nothing but its head.
    for (const uint32_t count : { 60000u, 3u })
        for (const uint16_t function : { 0x0324, 0x0325, 0x0538 }) // POLYGON, POLYLINE, POLYPOLYGON
            rows.push_back({ false, function, 0, count });
    for (const TShortPointRecord& row : rows) {
        // Names the row in the failure message, since the same checks run for all of them.
        SCOPED_TRACE(testing::Message() << (row.Enhanced ? "enhanced " : "windows ") << row.Type << " of "
                                        << row.Size << " bytes, count " << row.Count);
        const std::optional<TMetafile> read = ReadMetafile(WithShortRecord(row));
        ASSERT_TRUE(read.has_value());
        for (const TMetafileRecord& record : read->Records())
            EXPECT_TRUE(record.Points.empty()) << record.Kind;
    }
}

} // namespace
