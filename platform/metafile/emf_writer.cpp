/*
 * Builds an enhanced metafile in memory as a chain of records, each with its type, its size and
 * its data, padded to four bytes. TEmfEncoder adds the format's own output to the base encoder:
 * Write puts out the header, leaves the drawing to EncodeRecords, adds the end record and then
 * fills in the totals. Records go through Begin and End, which share one start offset, so a record
 * must be ended before the next is begun. An encoder serves one Write, since its buffer and
 * counters are not reset.
 */
#include "platform/metafile/emf_writer.h"

#include "platform/device/graphic.h"
#include "platform/files/file_io.h"
#include "platform/mcom/bstr.h"
#include "platform/metafile/byte_buffer.h"
#include "platform/metafile/metafile_encoder.h"
#include "platform/rtl/text_codecs.h"

#include <algorithm>

namespace {

enum : uint32_t {
    EMR_HEADER = 1,
    EMR_POLYGON = 3,
    EMR_POLYLINE = 4,
    EMR_EOF = 14,
    EMR_SETPIXELV = 15,
    EMR_SETBKMODE = 18,
    EMR_SETROP2 = 20,
    EMR_SETTEXTALIGN = 22,
    EMR_SETTEXTCOLOR = 24,
    EMR_MOVETOEX = 27,
    EMR_SELECTOBJECT = 37,
    EMR_CREATEPEN = 38,
    EMR_CREATEBRUSHINDIRECT = 39,
    EMR_DELETEOBJECT = 40,
    EMR_ELLIPSE = 42,
    EMR_RECTANGLE = 43,
    EMR_ROUNDRECT = 44,
    EMR_LINETO = 54,
    EMR_STRETCHDIBITS = 81,
    EMR_EXTCREATEFONTINDIRECTW = 82,
    EMR_EXTTEXTOUTW = 84,
};

constexpr uint32_t HeaderSize = 108;
// Stock objects selected while a slot's object is replaced.
constexpr uint32_t BlackPen = 0x80000007, WhiteBrush = 0x80000000, SystemFont = 0x8000000D;
// Handle 0 belongs to the metafile itself, so the slots start at 1, and SlotCount, written to the
// header, includes it.
enum Slot : uint32_t { PenSlot = 1, BrushSlot = 2, FontSlot = 3, SlotCount = 4 };

class TEmfEncoder : public TMetafileEncoder {
public:
    using TMetafileEncoder::TMetafileEncoder;

    std::string Write(const TMetafile& metafile)
    {
        WriteHeader(metafile);
        Record(EMR_SETBKMODE, { 1 }); // transparent
        Record(EMR_SETTEXTALIGN, { 0 }); // top left, no update of the position
        EncodeRecords(metafile);
        Begin(EMR_EOF);
        // No palette entries, their offset, and the record's own size repeated: 8 bytes of type
        // and size plus these 12 make 20.
        FOut.U32(0);
        FOut.U32(16);
        FOut.U32(20);
        End();
        // Both totals include the end record, so they are set after it. Offsets 48 and 52 count
        // from the start of the buffer, which is why the header must come first.
        FOut.PatchU32(48, static_cast<uint32_t>(FOut.Size()));
        FOut.PatchU32(52, FRecords);
        return FOut.Bytes();
    }

protected:
    void SetMixMode(uint32_t rop2) override { Record(EMR_SETROP2, { rop2 }); }
    void SetTextColor(uint32_t colorRef) override { Record(EMR_SETTEXTCOLOR, { colorRef }); }

    void ChangePen(const TPen& pen) override
    {
        // Runs before Begin because it may write records of its own; the slot number is then free
        // for the new pen.
        Replace(PenSlot, BlackPen);
        Begin(EMR_CREATEPEN);
        FOut.U32(PenSlot);
        FOut.U32(pen.Style); // PS_SOLID ... PS_NULL in the order of TPenStyle
        FOut.I32(pen.Width);
        FOut.I32(0);
        FOut.U32(ColorRef(pen.Color));
        End();
        Record(EMR_SELECTOBJECT, { PenSlot });
    }

    void ChangeBrush(const TBrush& brush) override
    {
        Replace(BrushSlot, WhiteBrush);
        Begin(EMR_CREATEBRUSHINDIRECT);
        FOut.U32(BrushSlot);
        FOut.U32(brush.Style == bsSolid ? 0 : 1); // BS_SOLID, BS_NULL
        FOut.U32(ColorRef(brush.Color));
        FOut.U32(0);
        End();
        Record(EMR_SELECTOBJECT, { BrushSlot });
    }

    void ChangeFont(const TFont& font) override
    {
        Replace(FontSlot, SystemFont);
        Begin(EMR_EXTCREATEFONTINDIRECTW);
        FOut.U32(FontSlot);
        FOut.I32(font.Height());
        FOut.I32(0); // width
        FOut.I32(0); // escapement
        FOut.I32(0); // orientation
        FOut.I32(font.Style() & fsBold ? 700 : 400);
        FOut.U8(font.Style() & fsItalic ? 1 : 0);
        FOut.U8(font.Style() & fsUnderline ? 1 : 0);
        FOut.U8(font.Style() & fsStrikeOut ? 1 : 0);
        FOut.U8(1); // DEFAULT_CHARSET: the text is Unicode
        FOut.U8(0);
        FOut.U8(0);
        FOut.U8(0);
        FOut.U8(0);
        std::u16string face = Utf8ToUtf16(font.Name());
        // The face name fills a fixed field of 32 units: cut or zero-padded to 31 here, then
        // closed by a zero.
        face.resize(31);
        for (char16_t c : face)
            FOut.U16(c);
        FOut.U16(0);
        End();
        Record(EMR_SELECTOBJECT, { FontSlot });
    }

    void MoveTo(TPoint p) override { Record(EMR_MOVETOEX, { Word(p.x), Word(p.y) }); }
    void LineTo(TPoint p) override { Record(EMR_LINETO, { Word(p.x), Word(p.y) }); }

    void Box(int shape, TPoint a, TPoint b) override
    {
        Record(shape == 0 ? EMR_RECTANGLE : EMR_ELLIPSE, { Word(a.x), Word(a.y), Word(b.x), Word(b.y) });
    }

    void RoundRect(TPoint a, TPoint b, TPoint corner) override
    {
        Record(EMR_ROUNDRECT, { Word(a.x), Word(a.y), Word(b.x), Word(b.y), Word(corner.x), Word(corner.y) });
    }

    void Poly(bool closed, std::span<const TPoint> points) override
    {
        Begin(closed ? EMR_POLYGON : EMR_POLYLINE);
        // Reads the first point unchecked, so `points` must not be empty; the recording canvas
        // skips empty shapes.
        Bounds(points);
        FOut.U32(static_cast<uint32_t>(points.size()));
        for (const TPoint& p : points) {
            FOut.I32(p.x);
            FOut.I32(p.y);
        }
        End();
    }

    void Text(const TMetafileRecord& record) override
    {
        const std::u16string text = Utf8ToUtf16(record.Text);
        // One advance per UTF-16 unit; the second half of a pair advances nothing.
        std::vector<int32_t> advances;
        size_t character = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            // A character outside the basic plane takes two units but one advance: advances 7 and
            // 14 for "a" and an emoji become 7, 14, 0. Units beyond the recorded advances get 0.
            const bool low = text[i] >= 0xDC00 && text[i] <= 0xDFFF && i > 0;
            advances.push_back(!low && character < record.Advances.size() ? record.Advances[character++] : 0);
        }
        const TPoint at = record.Points[0];
        const uint32_t stringOffset = 76;
        // The text starts after 76 bytes of fixed fields, and the advances follow at the next
        // multiple of four: 3 units take 6 bytes, rounded up to 8, giving 84. The Pad(4) below
        // lands on the same place because each record starts on a multiple of four.
        const uint32_t advancesOffset = stringOffset + static_cast<uint32_t>((text.size() * 2 + 3) / 4 * 4);
        Begin(EMR_EXTTEXTOUTW);
        int32_t width = 0;
        for (int32_t advance : advances)
            width += advance;
        const int32_t height = record.Font.Height() < 0 ? -record.Font.Height() : record.Font.Height();
        FOut.I32(at.x);
        FOut.I32(at.y);
        FOut.I32(at.x + width);
        FOut.I32(at.y + height);
        FOut.U32(1); // GM_COMPATIBLE
        FOut.U32(0); // x and y scale (unused in that mode)
        FOut.U32(0);
        FOut.I32(at.x);
        FOut.I32(at.y);
        FOut.U32(static_cast<uint32_t>(text.size()));
        FOut.U32(stringOffset);
        FOut.U32(0); // options
        for (int i = 0; i < 4; ++i)
            FOut.I32(0); // no clipping rectangle
        FOut.U32(advancesOffset);
        for (char16_t c : text)
            FOut.U16(c);
        FOut.Pad(4);
        for (int32_t advance : advances)
            FOut.I32(advance);
        End();
    }

    void Pixel(TPoint p, uint32_t colorRef) override
    {
        Record(EMR_SETPIXELV, { Word(p.x), Word(p.y), colorRef });
    }

    void Picture(const TMetafileRecord& record) override
    {
        const TGraphic& graphic = *record.Graphic;
        const std::string dib = PackedDib(graphic);
        const TPoint a = record.Points[0], b = record.Points[1];
        Begin(EMR_STRETCHDIBITS);
        FOut.I32(a.x);
        FOut.I32(a.y);
        // The bounds include their last pixel while the recorded corner lies outside, hence the 1.
        FOut.I32(b.x - 1);
        FOut.I32(b.y - 1);
        FOut.I32(a.x);
        FOut.I32(a.y);
        FOut.I32(0);
        FOut.I32(0);
        FOut.I32(graphic.Width());
        FOut.I32(graphic.Height());
        // The fixed fields take 80 bytes, so the 40-byte bitmap header starts at 80 and the bits
        // at 120, both counted from the start of the record.
        FOut.U32(80); // header, then the bitmap header and the bits
        FOut.U32(40);
        FOut.U32(120);
        FOut.U32(static_cast<uint32_t>(dib.size() - 40));
        FOut.U32(0); // DIB_RGB_COLORS
        FOut.U32(0x00CC0020); // SRCCOPY
        FOut.I32(b.x - a.x);
        FOut.I32(b.y - a.y);
        FOut.Raw(dib);
        End();
    }

private:
    // Keeps the bit pattern, so a negative coordinate fits the unsigned list of Record: -1 becomes
    // 0xFFFFFFFF.
    static uint32_t Word(int32_t v) { return static_cast<uint32_t>(v); }

    void Begin(uint32_t type)
    {
        FStart = FOut.Size();
        FOut.U32(type);
        // Holds the place of the size, which End fills in.
        FOut.U32(0);
    }

    void End()
    {
        FOut.Pad(4);
        // The size covers type, size field, data and padding: a record with one value gets 12.
        FOut.PatchU32(FStart + 4, static_cast<uint32_t>(FOut.Size() - FStart));
        ++FRecords;
    }

    void Record(uint32_t type, std::initializer_list<uint32_t> values)
    {
        Begin(type);
        for (uint32_t v : values)
            FOut.U32(v);
        End();
    }

    // The slot's old object is deselected (a stock object takes its place) and deleted.
    void Replace(Slot slot, uint32_t stock)
    {
        // The first use of a slot has nothing to delete. Later ones deselect before deleting, as
        // an object should not be deleted while it is selected.
        if (!FUsed[slot]) {
            FUsed[slot] = true;
            return;
        }
        Record(EMR_SELECTOBJECT, { stock });
        Record(EMR_DELETEOBJECT, { slot });
    }

    void Bounds(std::span<const TPoint> points)
    {
        int32_t left = points[0].x, top = points[0].y, right = left, bottom = top;
        for (const TPoint& p : points) {
            left = std::min(left, p.x);
            top = std::min(top, p.y);
            right = std::max(right, p.x);
            bottom = std::max(bottom, p.y);
        }
        FOut.I32(left);
        FOut.I32(top);
        FOut.I32(right);
        FOut.I32(bottom);
    }

    void WriteHeader(const TMetafile& metafile)
    {
        // An empty drawing counts as 1 by 1, which keeps the inclusive edges from falling below 0.
        const int32_t width = std::max(metafile.Width(), 1), height = std::max(metafile.Height(), 1);
        Begin(EMR_HEADER);
        FOut.I32(0); // bounds, inclusive, in device pixels
        FOut.I32(0);
        FOut.I32(width - 1);
        FOut.I32(height - 1);
        FOut.I32(0); // frame, inclusive, in hundredths of a millimetre
        FOut.I32(0);
        // At 2540 hundredths of a millimetre to 96 pixels, 960 pixels give 25400, less 1 for the
        // inclusive edge: 25399. The product is taken in 64 bits because a width of 1000000 would
        // overflow 32.
        FOut.I32(static_cast<int32_t>(int64_t { width } * 2540 / 96) - 1);
        FOut.I32(static_cast<int32_t>(int64_t { height } * 2540 / 96) - 1);
        FOut.U32(0x464D4520); // " EMF"
        FOut.U32(0x00010000);
        FOut.U32(0); // file size, patched
        FOut.U32(0); // record count, patched
        FOut.U16(SlotCount);
        FOut.U16(0);
        FOut.U32(0); // no description
        FOut.U32(0);
        FOut.U32(0); // no palette
        // The reference device: 960 pixels on 254 mm, 96 DPI.
        FOut.I32(960);
        FOut.I32(960);
        FOut.I32(254);
        FOut.I32(254);
        FOut.U32(0); // no pixel format
        FOut.U32(0);
        FOut.U32(0); // no OpenGL
        // The device size once more, in micrometres.
        FOut.I32(254000);
        FOut.I32(254000);
        End();
    }

    TByteBuffer FOut;
    size_t FStart = 0;
    uint32_t FRecords = 0;
    bool FUsed[SlotCount] = {};
};

} // namespace

std::string WriteEnhancedMetafile(const TMetafile& metafile, TColorResolver resolve)
{
    return TEmfEncoder(resolve).Write(metafile);
}

void SaveEnhancedMetafile(
    const TMetafile& metafile, const std::filesystem::path& file, TColorResolver resolve)
{
    // The bytes are complete before the file layer is called.
    WriteFileAtomic(file, WriteEnhancedMetafile(metafile, resolve));
}
