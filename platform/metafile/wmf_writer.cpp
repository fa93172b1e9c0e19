/*
 * Turns a recorded drawing into a Windows metafile: a placeable header with the size in pixels,
 * the metafile header, setup records, the drawing and an end record. The base encoder goes through
 * the drawing and calls the overrides here, which append one or more records to a single buffer.
 * Begin and End frame a record and fill in its size, and Select gives new pens, brushes and fonts
 * their slots. Totals known only at the end are patched into the header last.
 */
#include "platform/metafile/wmf_writer.h"

#include "platform/device/graphic.h"
#include "platform/files/file_io.h"
#include "platform/metafile/byte_buffer.h"
#include "platform/metafile/metafile_encoder.h"
#include "platform/rtl/text_codecs.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace {

enum : uint16_t {
    META_EOF = 0x0000,
    META_SETBKMODE = 0x0102,
    META_SETROP2 = 0x0104,
    META_SELECTOBJECT = 0x012D,
    META_SETTEXTALIGN = 0x012E,
    META_DELETEOBJECT = 0x01F0,
    META_SETTEXTCOLOR = 0x0209,
    META_SETWINDOWORG = 0x020B,
    META_SETWINDOWEXT = 0x020C,
    META_LINETO = 0x0213,
    META_MOVETO = 0x0214,
    META_CREATEPENINDIRECT = 0x02FA,
    META_CREATEFONTINDIRECT = 0x02FB,
    META_CREATEBRUSHINDIRECT = 0x02FC,
    META_POLYGON = 0x0324,
    META_POLYLINE = 0x0325,
    META_ELLIPSE = 0x0418,
    META_RECTANGLE = 0x041B,
    META_SETPIXEL = 0x041F,
    META_ROUNDRECT = 0x061C,
    META_EXTTEXTOUT = 0x0A32,
    META_STRETCHDIB = 0x0F43,
};

// The size and the patched offsets of the metafile header count from behind these bytes.
constexpr size_t PlaceableSize = 22;
constexpr uint8_t HangulCharset = 129;

// Values outside 16 bits stop at the nearest end of the range: 70000 becomes 32767, where a plain
// cast would wrap to 4464.
int16_t Clamp(int32_t v)
{
    return static_cast<int16_t>(
        std::clamp<int32_t>(v, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

// The text in code page 949; a character it cannot carry becomes "?".
std::string AnsiText(std::string_view text)
{
    std::string bytes;
    // Text that converts as a whole is done here; the slower way below is for text with at least
    // one character outside the code page.
    if (TryUtf8ToCp949(text, bytes))
        return bytes;
    // The failed attempt may have left part of the text behind, which would then appear twice.
    bytes.clear();
    for (size_t i = 0; i < text.size();) {
        size_t next = i + 1;
        // Bytes of the form 10xxxxxx continue a UTF-8 character. Taking them together with the
        // first byte gives one "?" for a lost character and not one for each of its bytes.
        while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80)
            ++next;
        std::string one;
        bytes += TryUtf8ToCp949(text.substr(i, next - i), one) ? one : "?";
        i = next;
    }
    return bytes;
}

class TWmfEncoder : public TMetafileEncoder {
public:
    using TMetafileEncoder::TMetafileEncoder;

    // An encoder serves for one file: the buffer, the slots and the largest size are not reset,
    // and the checksum and patches use offsets from the start of the buffer.
    std::string Write(const TMetafile& metafile)
    {
        // At least one pixel, so that an empty metafile still has a window extent, and at most
        // 32767.
        const int16_t width = Clamp(std::max(metafile.Width(), 1)),
                      height = Clamp(std::max(metafile.Height(), 1));
        FOut.U32(0x9AC6CDD7);
        FOut.U16(0); // no handle
        FOut.I16(0);
        FOut.I16(0);
        FOut.I16(width);
        FOut.I16(height);
        FOut.U16(96); // units per inch: one unit is one pixel
        FOut.U32(0);
        uint16_t checksum = 0;
        // Reads back the ten words just written, so it has to come after the last of them and
        // before the checksum is appended.
        for (size_t i = 0; i < 20; i += 2)
            checksum ^= static_cast<uint16_t>(static_cast<unsigned char>(FOut.Bytes()[i])
                | static_cast<unsigned char>(FOut.Bytes()[i + 1]) << 8);
        FOut.U16(checksum);

        FOut.U16(1); // in memory
        FOut.U16(9); // header words
        FOut.U16(0x0300);
        FOut.U32(0); // size in words, patched
        FOut.U16(0); // objects, patched
        FOut.U32(0); // largest record, patched
        FOut.U16(0);

        Record(META_SETWINDOWORG, { 0, 0 });
        // Parameters stand in the reverse order of the drawing call's arguments, so height comes
        // before width here and y before x in the records below.
        Record(META_SETWINDOWEXT, { height, width });
        Record(META_SETBKMODE, { 1 }); // transparent
        Record(META_SETTEXTALIGN, { 0 });
        // The setup records must come first, as they set the mapping and text modes that the
        // drawing relies on.
        EncodeRecords(metafile);
        Record(META_EOF, {});
        // Done after the end record so that it is counted too. End() pads records to whole words,
        // so the division leaves no remainder.
        FOut.PatchU32(PlaceableSize + 6, static_cast<uint32_t>((FOut.Size() - PlaceableSize) / 2));
        // The slot list grows only when no slot is free, so its length is the largest number of
        // objects held at one time, not the number created.
        FOut.PatchU16(PlaceableSize + 10, static_cast<uint16_t>(FSlots.size()));
        FOut.PatchU32(PlaceableSize + 12, FLargest);
        return FOut.Bytes();
    }

protected:
    void SetMixMode(uint32_t rop2) override { Record(META_SETROP2, { static_cast<int16_t>(rop2) }); }

    void SetTextColor(uint32_t colorRef) override
    {
        // The colour is one 32-bit value, so it is written directly; Record() takes 16-bit values.
        Begin(META_SETTEXTCOLOR);
        FOut.U32(colorRef);
        End();
    }

    void ChangePen(const TPen& pen) override
    {
        Begin(META_CREATEPENINDIRECT);
        FOut.U16(pen.Style);
        FOut.I16(Clamp(pen.Width));
        // The width is stored as a point, and this is its y, which carries nothing.
        FOut.I16(0);
        FOut.U32(ColorRef(pen.Color));
        End();
        // The file does not say which slot a new object gets; readers work it out from the order
        // of records. So the slot has to be taken right after the create record.
        Select(FPen);
    }

    void ChangeBrush(const TBrush& brush) override
    {
        Begin(META_CREATEBRUSHINDIRECT);
        // 0 is a solid brush and 1 is none, so a style other than bsSolid fills nothing.
        FOut.U16(brush.Style == bsSolid ? 0 : 1);
        FOut.U32(ColorRef(brush.Color));
        FOut.U16(0);
        End();
        Select(FBrush);
    }

    void ChangeFont(const TFont& font) override
    {
        Begin(META_CREATEFONTINDIRECT);
        FOut.I16(Clamp(font.Height()));
        FOut.I16(0); // width
        FOut.I16(0); // escapement
        FOut.I16(0); // orientation
        FOut.I16(font.Style() & fsBold ? 700 : 400);
        FOut.U8(font.Style() & fsItalic ? 1 : 0);
        FOut.U8(font.Style() & fsUnderline ? 1 : 0);
        FOut.U8(font.Style() & fsStrikeOut ? 1 : 0);
        // Must agree with AnsiText, which gives the text in the Korean code page.
        FOut.U8(HangulCharset);
        FOut.U8(0);
        FOut.U8(0);
        FOut.U8(0);
        FOut.U8(0);
        // The field is 32 bytes and its text ends with a zero, so at most 31 bytes of the name are
        // kept and resize fills the rest with zeros.
        std::string face = AnsiText(font.Name()).substr(0, 31);
        face.resize(32);
        FOut.Raw(face);
        End();
        Select(FFont);
    }

    void MoveTo(TPoint p) override { Record(META_MOVETO, { Clamp(p.y), Clamp(p.x) }); }
    void LineTo(TPoint p) override { Record(META_LINETO, { Clamp(p.y), Clamp(p.x) }); }

    void Box(int shape, TPoint a, TPoint b) override
    {
        // Shape 0 is a rectangle and other values an ellipse. The order is bottom, right, top,
        // left.
        Record(
            shape == 0 ? META_RECTANGLE : META_ELLIPSE, { Clamp(b.y), Clamp(b.x), Clamp(a.y), Clamp(a.x) });
    }

    void RoundRect(TPoint a, TPoint b, TPoint corner) override
    {
        Record(META_ROUNDRECT,
            { Clamp(corner.y), Clamp(corner.x), Clamp(b.y), Clamp(b.x), Clamp(a.y), Clamp(a.x) });
    }

    void Poly(bool closed, std::span<const TPoint> points) override
    {
        // A record counts its points in 16 bits.
        const size_t count = std::min<size_t>(points.size(), std::numeric_limits<int16_t>::max());
        Begin(closed ? META_POLYGON : META_POLYLINE);
        FOut.I16(static_cast<int16_t>(count));
        for (size_t i = 0; i < count; ++i) {
            // Points in a list are x first, unlike the single coordinates in the other records.
            FOut.I16(Clamp(points[i].x));
            FOut.I16(Clamp(points[i].y));
        }
        End();
    }

    void Text(const TMetafileRecord& record) override
    {
        std::string text = AnsiText(record.Text);
        // The length goes into a signed 16-bit field. It counts bytes of the code page, two for a
        // Hangul syllable, and not characters.
        if (text.size() > static_cast<size_t>(std::numeric_limits<int16_t>::max()))
            text.resize(static_cast<size_t>(std::numeric_limits<int16_t>::max()));
        Begin(META_EXTTEXTOUT);
        FOut.I16(Clamp(record.Points[0].y));
        FOut.I16(Clamp(record.Points[0].x));
        FOut.I16(static_cast<int16_t>(text.size()));
        FOut.U16(0); // no options, no rectangle
        // Text of odd length is padded by End(), while the length written above stays the true
        // one: three bytes of text take four in the file.
        FOut.Raw(text);
        End();
    }

    void Pixel(TPoint p, uint32_t colorRef) override
    {
        Begin(META_SETPIXEL);
        FOut.U32(colorRef);
        FOut.I16(Clamp(p.y));
        FOut.I16(Clamp(p.x));
        End();
    }

    void Picture(const TMetafileRecord& record) override
    {
        // The record must carry a graphic and two points, the opposite corners of the target.
        const TGraphic& graphic = *record.Graphic;
        const TPoint a = record.Points[0], b = record.Points[1];
        Begin(META_STRETCHDIB);
        FOut.U32(0x00CC0020); // SRCCOPY
        FOut.U16(0); // DIB_RGB_COLORS
        // Source height and width come first, then the source origin, then the target height,
        // width, y and x.
        FOut.I16(Clamp(graphic.Height()));
        FOut.I16(Clamp(graphic.Width()));
        FOut.I16(0);
        FOut.I16(0);
        // The size is clamped after the subtraction; a picture from 10 to 30 is 20 high.
        FOut.I16(Clamp(b.y - a.y));
        FOut.I16(Clamp(b.x - a.x));
        FOut.I16(Clamp(a.y));
        FOut.I16(Clamp(a.x));
        FOut.Raw(PackedDib(graphic));
        End();
    }

private:
    // Remembers where the record starts and leaves room for its size. There is one remembered
    // start, so a record must be ended before the next is begun.
    void Begin(uint16_t function)
    {
        FStart = FOut.Size();
        FOut.U32(0);
        FOut.U16(function);
    }

    void End()
    {
        // Padding comes before the count, because sizes are in whole words and include the
        // padding.
        FOut.Pad(2);
        const auto words = static_cast<uint32_t>((FOut.Size() - FStart) / 2);
        // A move is four bytes of size, two of function and two values of two bytes: ten bytes, so
        // 5 words.
        FOut.PatchU32(FStart, words);
        FLargest = std::max(FLargest, words);
    }

    void Record(uint16_t function, std::initializer_list<int16_t> values)
    {
        Begin(function);
        for (int16_t v : values)
            FOut.I16(v);
        End();
    }

    // The object just made takes the lowest free slot; it is selected, then the object it
    // replaces is deleted, freeing that slot.
    void Select(int& current)
    {
        const auto free = std::find(FSlots.begin(), FSlots.end(), false);
        // When no slot is free the search ends at the end of the list, so this is the index that
        // push_back is about to create. It is worked out first because push_back can invalidate
        // the iterator.
        const int slot = static_cast<int>(free - FSlots.begin());
        if (free == FSlots.end())
            FSlots.push_back(true);
        else
            *free = true;
        Record(META_SELECTOBJECT, { static_cast<int16_t>(slot) });
        // Below zero there is nothing to replace yet. The delete comes after the select so that
        // the old object is no longer in use when it goes.
        if (current >= 0) {
            Record(META_DELETEOBJECT, { static_cast<int16_t>(current) });
            FSlots[static_cast<size_t>(current)] = false;
        }
        current = slot;
    }

    TByteBuffer FOut;
    size_t FStart = 0;
    // In words, like the record sizes it is compared with.
    uint32_t FLargest = 0;
    // True where an object lives; the index is the slot number used in the file.
    std::vector<bool> FSlots;
    // The slots of the pen, brush and font now selected, or -1 before the first of each.
    int FPen = -1;
    int FBrush = -1;
    int FFont = -1;
};

} // namespace

std::string WriteWindowsMetafile(const TMetafile& metafile, TColorResolver resolve)
{
    // A new encoder for each call, so nothing is carried over from an earlier file.
    return TWmfEncoder(resolve).Write(metafile);
}

void SaveWindowsMetafile(const TMetafile& metafile, const std::filesystem::path& file, TColorResolver resolve)
{
    // The bytes are complete before the file is touched, so an exception while encoding leaves an
    // existing file as it was.
    WriteFileAtomic(file, WriteWindowsMetafile(metafile, resolve));
}
