/*
 * Reads enhanced and Windows metafiles from memory into a TMetafile whose longer side is limited
 * by the caller. ReadMetafile picks the format, ReadEnhanced or ReadWindows works out the picture
 * size and sets up the coordinate mapping, and TReader then plays the records in file order.
 * Playing works like a device context: some records change the mapping, the object table or the
 * current pen, brush, font and text colour, and the drawing records copy that state into the
 * result. The mapping therefore has to be set before Emf or Wmf runs. A bad header gives no
 * metafile, while a bad record length merely ends the reading and keeps what came before.
 */
#include "platform/metafile/metafile_reader.h"

#include "platform/mcom/bstr.h"
#include "platform/rtl/text_codecs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <variant>
#include <vector>

namespace {

// Record and object numbers come from the file, so these limits bound the work and the size of the
// object table whatever the file claims.
constexpr size_t MaxRecords = 200000;
constexpr size_t MaxObjects = 4096;
constexpr size_t MaxTextUnits = 4096;

// Little-endian numbers at offsets, each checked against the data.
class TBytes {
public:
    explicit TBytes(std::string_view data)
        : FData(data)
    {
    }

    size_t Size() const { return FData.size(); }
    bool Has(size_t offset, size_t count) const
    {
        // The count is compared with what is left instead of adding it to the offset, since that
        // sum could wrap around. With 10 bytes of data, offset 8 and count 4 fail because 4
        // exceeds 2.
        return offset <= FData.size() && count <= FData.size() - offset;
    }
    // A byte past the end reads as zero, and the wider reads are built on this one. A caller that
    // must tell a missing value from a zero has to check Has or the record size first.
    uint8_t U8(size_t at) const { return Has(at, 1) ? static_cast<uint8_t>(FData[at]) : 0; }
    uint16_t U16(size_t at) const { return static_cast<uint16_t>(U8(at) | U8(at + 1) << 8); }
    // The upper half is widened to unsigned before the shift, because a 16-bit value of 0x8000 or
    // more shifted as int would run into the sign bit.
    uint32_t U32(size_t at) const { return U16(at) | static_cast<uint32_t>(U16(at + 2)) << 16; }
    int16_t I16(size_t at) const { return static_cast<int16_t>(U16(at)); }
    int32_t I32(size_t at) const { return static_cast<int32_t>(U32(at)); }
    std::string_view Slice(size_t at, size_t count) const
    {
        // A range that runs past the end gives an empty view, not a shortened one. The view points
        // into the caller's data.
        return Has(at, count) ? FData.substr(at, count) : "";
    }

private:
    std::string_view FData;
};

using TObject = std::variant<std::monostate, TPen, TBrush, TFont>;

// The bytes of the fixed part of each enhanced record read here, the type and size included;
// a record shorter than that is passed over before any of its counts is believed.
size_t EmfFixedSize(uint32_t type)
{
    switch (type) {
    case 3: // POLYGON, POLYLINE, POLYGON16, POLYLINE16: bounds, count
    case 4:
    case 86:
    case 87:
        // Eight bytes of head, sixteen of bounds and four of count. The point check in EmfRecord
        // subtracts this 28 from the size and relies on it not going below zero.
        return 28;
    case 9: // SETWINDOWEXTEX, SETWINDOWORGEX, SETVIEWPORTEXTEX, SETVIEWPORTORGEX, MOVETOEX, LINETO
    case 10:
    case 11:
    case 12:
    case 27:
    case 54:
        return 16;
    case 15: // SETPIXELV
        return 20;
    case 24: // SETTEXTCOLOR, SELECTOBJECT, DELETEOBJECT
    case 37:
    case 40:
        return 12;
    case 38: // CREATEPEN
        return 28;
    case 95: // EXTCREATEPEN, up to the pen's colour
        return 44;
    case 39: // CREATEBRUSHINDIRECT
        return 24;
    case 42: // ELLIPSE, RECTANGLE
    case 43:
        return 24;
    case 44: // ROUNDRECT
        return 32;
    case 82: // EXTCREATEFONTINDIRECTW, up to the end of the face name
        return 104;
    case 84: // EXTTEXTOUTW, up to the text's offset
        return 52;
    default:
        // The head alone, which Emf has already checked, so unlisted types go on to EmfRecord and
        // are ignored there.
        return 8;
    }
}

// The same for the parameters of a Windows metafile record (after its six-byte head).
size_t WmfFixedLength(uint16_t function)
{
    // These lengths cover the fields read without a further check. Records with a variable tail,
    // such as polygons and texts, test the rest in WmfRecord.
    switch (function) {
    case 0x012D: // SELECTOBJECT, DELETEOBJECT, POLYGON, POLYLINE, POLYPOLYGON, TEXTOUT: a number first
    case 0x01F0:
    case 0x0324:
    case 0x0325:
    case 0x0538:
    case 0x0521:
        return 2;
    case 0x020B: // SETWINDOWORG, SETWINDOWEXT, SETTEXTCOLOR, MOVETO, LINETO
    case 0x020C:
    case 0x0209:
    case 0x0214:
    case 0x0213:
        return 4;
    case 0x02FC: // CREATEBRUSHINDIRECT
        return 6;
    case 0x041B: // RECTANGLE, ELLIPSE, SETPIXEL, EXTTEXTOUT
    case 0x0418:
    case 0x041F:
    case 0x0A32:
        return 8;
    case 0x02FA: // CREATEPENINDIRECT
        return 10;
    case 0x061C: // ROUNDRECT
        return 12;
    case 0x02FB: // CREATEFONTINDIRECT, up to the face name
        return 18;
    default:
        return 0;
    }
}

// Creation records that can be too short for their fixed part. Palettes, pattern brushes and
// regions need no entry: their fixed length is 0, so they reach WmfRecord, which stores a
// placeholder for them.
bool CreatesWmfObject(uint16_t function)
{
    return function == 0x02FA || function == 0x02FC || function == 0x02FB;
}

// Logical coordinates to picture pixels: the window mapped onto the viewport, then the
// frame's origin moved to (0, 0) and the whole scaled.
struct TMapping {
    double WindowX = 0, WindowY = 0, WindowW = 1, WindowH = 1;
    double ViewX = 0, ViewY = 0, ViewW = 1, ViewH = 1;
    double FrameX = 0, FrameY = 0, Scale = 1;
    bool HasWindow = false, HasViewport = false;

    // With window origin 100 and extent 200 on a viewport of origin 0 and extent 50, x = 150
    // becomes 50 * 50 / 200 = 12.5. With FrameX 0 and Scale 1 the result is 12, as Clamp cuts off
    // the fraction.
    TPoint Map(double x, double y) const
    {
        if (Mapped() && WindowW != 0 && WindowH != 0) {
            x = (x - WindowX) * ViewW / WindowW + ViewX;
            y = (y - WindowY) * ViewH / WindowH + ViewY;
        } else {
            // Without both extents, or with a zero window extent that could not be divided by, the
            // window origin still counts but the viewport does not.
            x -= WindowX;
            y -= WindowY;
        }
        return { Clamp((x - FrameX) * Scale), Clamp((y - FrameY) * Scale) };
    }

    int32_t Length(double v) const
    {
        // A length has no origin to subtract, and a mirrored axis must not make it negative. A
        // window extent of -200 on a viewport extent of 50 turns 8 into 2 at Scale 1.
        const double unit = Mapped() && WindowW != 0 ? std::abs(ViewW / WindowW) : 1.0;
        return Clamp(std::abs(v) * unit * Scale);
    }

    // Both extents known: an anisotropic mapping; else logical units are device units.
    bool Mapped() const { return HasWindow && HasViewport; }

    static int32_t Clamp(double v)
    {
        // Clamping leaves a NaN as it is, and converting one to an integer is undefined. The
        // limits below likewise keep the cast within the range of int32_t.
        if (!std::isfinite(v))
            return 0;
        return static_cast<int32_t>(std::clamp(v, -1.0e6, 1.0e6));
    }
};

// Plays the records of one file into the target. It keeps a view of the data and a reference to
// the target, so both must outlive it.
class TReader {
public:
    TReader(std::string_view data, TMetafile& target)
        : FBytes(data)
        , FTarget(target)
        , FObjects()
    {
    }

    // The caller fills this in before playing. Records may then replace the window and viewport
    // values, but FrameX, FrameY and Scale stay as the caller set them.
    TMapping Mapping;

    void Emf(size_t start)
    {
        size_t at = start;
        for (size_t count = 0; count < MaxRecords && FBytes.Has(at, 8); ++count) {
            const uint32_t type = FBytes.U32(at), size = FBytes.U32(at + 4);
            // The minimum of 8 guarantees that the loop moves forward. After a bad size the start
            // of the next record is unknown, so reading ends here and keeps the records added so
            // far.
            if (size < 8 || size % 4 || !FBytes.Has(at, size))
                return;
            if (type == 14) // EOF
                return;
            // A record too short for its type is skipped, not fatal, because its size still leads
            // to the next one.
            if (size >= EmfFixedSize(type))
                EmfRecord(type, at, size);
            at += size;
        }
    }

    void Wmf(size_t start)
    {
        size_t at = start;
        for (size_t count = 0; count < MaxRecords && FBytes.Has(at, 6); ++count) {
            // The size counts 16-bit words and is doubled in 64 bits: 0x80000003 words would wrap
            // to 6 bytes in 32-bit arithmetic and pass for an empty record.
            const uint64_t size = uint64_t { FBytes.U32(at) } * 2;
            const uint16_t function = FBytes.U16(at + 4);
            // Function 0 is the end record. A size below the six-byte head would stall the loop or
            // make the length below wrap around.
            if (size < 6 || !FBytes.Has(at, static_cast<size_t>(size)) || function == 0)
                return;
            const size_t length = static_cast<size_t>(size) - 6;
            if (length >= WmfFixedLength(function))
                WmfRecord(function, at + 6, length);
            else if (CreatesWmfObject(function))
                StoreFirstFree(TBrush {}); // keeps the numbers of the objects that follow
            at += static_cast<size_t>(size);
        }
    }

private:
    TPoint P(double x, double y) const { return Mapping.Map(x, y); }

    void Add(TMetafileRecord::TKind kind, std::vector<TPoint> points, std::string text = {})
    {
        // The record takes the pen, brush and font current at this moment, so later selections do
        // not affect shapes already added.
        TMetafileRecord record { kind, FPen, FBrush, FFont, std::move(points), std::move(text) };
        FTarget.Add(std::move(record));
    }

    void Store(size_t slot, TObject object)
    {
        // Slots at or above the limit are ignored, so a large handle cannot force a large
        // allocation. Growing the table fills the gap with empty slots, and storing std::monostate
        // is how an object is deleted.
        if (slot < MaxObjects) {
            if (slot >= FObjects.size())
                FObjects.resize(slot + 1);
            FObjects[slot] = std::move(object);
        }
    }

    // Wmf objects take the lowest free slot.
    void StoreFirstFree(TObject object)
    {
        // With a pen in slot 0, nothing in 1 and a brush in 2, the new object goes to 1. With no
        // free slot the search ends at the table's size, and Store appends there until the limit
        // is reached.
        const auto free = std::find_if(FObjects.begin(), FObjects.end(),
            [](const TObject& o) { return std::holds_alternative<std::monostate>(o); });
        Store(static_cast<size_t>(free - FObjects.begin()), std::move(object));
    }

    void Select(size_t slot)
    {
        // Selecting copies the object, so deleting or replacing its slot later leaves the current
        // tool intact. An unknown or empty slot changes nothing.
        if (slot >= FObjects.size())
            return;
        if (const auto* pen = std::get_if<TPen>(&FObjects[slot]))
            FPen = *pen;
        else if (const auto* brush = std::get_if<TBrush>(&FObjects[slot]))
            FBrush = *brush;
        else if (const auto* font = std::get_if<TFont>(&FObjects[slot]))
            FFont = *font;
    }

    void SelectStock(uint32_t index)
    {
        // The mask drops the high bit that marks a stock handle in an enhanced metafile. Numbers
        // not handled here, stock fonts among them, leave the current tools as they are.
        switch (index & 0xFF) {
        case 0: // white brush
            FBrush = { clWhite, bsSolid };
            break;
        case 1:
            FBrush = { clSilver, bsSolid };
            break;
        case 2:
            FBrush = { clGray, bsSolid };
            break;
        case 3:
            FBrush = { static_cast<TColor>(0x404040), bsSolid };
            break;
        case 4:
            FBrush = { clBlack, bsSolid };
            break;
        case 5:
            // The hollow brush changes just the style and keeps the colour; stock number 8 does
            // the same for the pen.
            FBrush.Style = bsClear;
            break;
        case 6:
            FPen = { 1, clWhite, psSolid, pmCopy };
            break;
        case 7:
            FPen = { 1, clBlack, psSolid, pmCopy };
            break;
        case 8:
            FPen.Style = psClear;
            break;
        default:
            break;
        }
    }

    static TPen MakePen(uint32_t style, int32_t width, uint32_t color)
    {
        TPen pen;
        // The line style sits in the low four bits; the cap, join and type flags above it are
        // dropped, so 0x10202 gives style 2. Styles above 5 are drawn solid.
        const uint32_t kind = style & 0x0F;
        pen.Style = kind <= 5 ? static_cast<TPenStyle>(kind) : psSolid;
        // A width of 0 means the thinnest line and becomes 1 pixel.
        pen.Width = std::clamp(width, 1, 100);
        pen.Color = static_cast<TColor>(color & 0xFFFFFF);
        return pen;
    }

    static TBrush MakeBrush(uint32_t style, uint32_t color)
    {
        // Hatched and pattern brushes fill solid in their colour.
        return { static_cast<TColor>(color & 0xFFFFFF), style == 1 ? bsClear : bsSolid };
    }

    TFont MakeFont(
        int32_t height, int32_t weight, bool italic, bool underline, bool strikeOut, std::string face)
    {
        TFont font;
        font.SetName(face.empty() ? "Tahoma" : std::move(face));
        // Length drops the sign, yet in a Windows font a negative height means character height
        // and a positive one cell height, so it is put back: -12 at half scale becomes -6. The
        // mapping in force at creation counts, not the one at drawing time.
        font.SetHeight(std::clamp(Mapping.Length(height) * (height < 0 ? -1 : 1), -1000, 1000));
        font.SetStyle(static_cast<TFontStyles>((weight >= 600 ? fsBold : 0) | (italic ? fsItalic : 0)
            | (underline ? fsUnderline : 0) | (strikeOut ? fsStrikeOut : 0)));
        font.SetColor(FTextColor);
        return font;
    }

    void Text(TPoint at, std::string text)
    {
        // The text colour belongs to the device, not to the font. It may have changed since the
        // font was created or selected, so it is applied again for each text.
        FFont.SetColor(FTextColor);
        Add(TMetafileRecord::TextOut, { at }, std::move(text));
    }

    // Expects a record that lies wholly inside the data and is at least EmfFixedSize long.
    // Returning early drops this record alone; Emf goes on with the next one.
    void EmfRecord(uint32_t type, size_t at, size_t size)
    {
        const TBytes& b = FBytes;
        const size_t p = at + 8;
        switch (type) {
        case 3: // POLYGON
        case 4: // POLYLINE
        case 86: // POLYGON16
        case 87: // POLYLINE16
        {
            const bool wide = type == 3 || type == 4;
            const size_t count = b.U32(p + 16), item = wide ? 8 : 4;
            // Dividing the room left avoids a product that could overflow. A 44-byte record with
            // 16-bit points has room for (44 - 28) / 4 = 4 of them.
            if (count == 0 || count > (size - 28) / item)
                return;
            std::vector<TPoint> points;
            for (size_t i = 0; i < count; ++i) {
                // The points follow sixteen bytes of bounds and four of count.
                const size_t q = p + 20 + i * item;
                points.push_back(wide ? P(b.I32(q), b.I32(q + 4)) : P(b.I16(q), b.I16(q + 2)));
            }
            Add(type == 3 || type == 86 ? TMetafileRecord::Polygon : TMetafileRecord::Polyline,
                std::move(points));
            break;
        }
        case 9: // SETWINDOWEXTEX
            Mapping.WindowW = b.I32(p);
            Mapping.WindowH = b.I32(p + 4);
            // This has no effect on scaling until a viewport extent arrives as well; see Mapped.
            Mapping.HasWindow = true;
            break;
        case 10: // SETWINDOWORGEX
            Mapping.WindowX = b.I32(p);
            Mapping.WindowY = b.I32(p + 4);
            break;
        case 11: // SETVIEWPORTEXTEX
            Mapping.ViewW = b.I32(p);
            Mapping.ViewH = b.I32(p + 4);
            Mapping.HasViewport = true;
            break;
        case 12: // SETVIEWPORTORGEX
            Mapping.ViewX = b.I32(p);
            Mapping.ViewY = b.I32(p + 4);
            break;
        case 15: // SETPIXELV
        {
            // Built here and not through Add because the pixel's own colour has to be set on the
            // record.
            TMetafileRecord record { TMetafileRecord::SetPixel, FPen, FBrush, FFont,
                { P(b.I32(p), b.I32(p + 4)) } };
            record.Color = static_cast<TColor>(b.U32(p + 8) & 0xFFFFFF);
            FTarget.Add(std::move(record));
            break;
        }
        case 24: // SETTEXTCOLOR
            FTextColor = static_cast<TColor>(b.U32(p) & 0xFFFFFF);
            break;
        case 27: // MOVETOEX
            Add(TMetafileRecord::MoveTo, { P(b.I32(p), b.I32(p + 4)) });
            break;
        case 54: // LINETO
            Add(TMetafileRecord::LineTo, { P(b.I32(p), b.I32(p + 4)) });
            break;
        case 37: // SELECTOBJECT
            // The high bit tells a stock object from a slot in the file's own object table.
            if (b.U32(p) & 0x80000000u)
                SelectStock(b.U32(p));
            else
                Select(b.U32(p));
            break;
        case 38: // CREATEPEN
            // The width is stored as an x, y pair of which x alone is used, so the colour comes
            // eight bytes after it.
            Store(b.U32(p), MakePen(b.U32(p + 4), Mapping.Length(b.I32(p + 8)), b.U32(p + 16)));
            break;
        case 95: // EXTCREATEPEN
            // Four fields about a bitmap stand between the handle and the pen's style, hence the
            // jump to offset 20.
            Store(b.U32(p), MakePen(b.U32(p + 20), Mapping.Length(b.I32(p + 24)), b.U32(p + 32)));
            break;
        case 39: // CREATEBRUSHINDIRECT
            Store(b.U32(p), MakeBrush(b.U32(p + 4), b.U32(p + 8)));
            break;
        case 40: // DELETEOBJECT
            Store(b.U32(p), std::monostate {});
            break;
        case 42: // ELLIPSE
        case 43: // RECTANGLE
        case 44: // ROUNDRECT
        {
            std::vector<TPoint> points { P(b.I32(p), b.I32(p + 4)), P(b.I32(p + 8), b.I32(p + 12)) };
            TMetafileRecord::TKind kind = type == 42 ? TMetafileRecord::Ellipse : TMetafileRecord::Rectangle;
            if (type == 44) {
                // The corner is a size, not a position, so it goes through Length and no origin is
                // subtracted.
                points.push_back({ Mapping.Length(b.I32(p + 16)), Mapping.Length(b.I32(p + 20)) });
                kind = TMetafileRecord::RoundRect;
            }
            Add(kind, std::move(points));
            break;
        }
        case 82: // EXTCREATEFONTINDIRECTW
        {
            std::u16string face;
            // The face name has room for 32 units and need not end in a zero when it fills them
            // all.
            for (size_t i = 0; i < 32; ++i) {
                const char16_t c = b.U16(p + 32 + 2 * i);
                if (!c)
                    break;
                face.push_back(c);
            }
            Store(b.U32(p),
                MakeFont(b.I32(p + 4), b.I32(p + 20), b.U8(p + 24), b.U8(p + 25), b.U8(p + 26),
                    Utf16ToUtf8(face)));
            break;
        }
        case 84: // EXTTEXTOUTW
        {
            const size_t count = std::min<size_t>(b.U32(p + 36), MaxTextUnits);
            const size_t offset = b.U32(p + 40);
            // The offset counts from the start of the record, not from its parameters. The text
            // must lie inside the data and inside this record, or it would be taken from the bytes
            // of the next one.
            if (!b.Has(at, offset) || !b.Has(at + offset, count * 2) || offset + count * 2 > size)
                return;
            std::u16string text;
            for (size_t i = 0; i < count; ++i)
                text.push_back(b.U16(at + offset + 2 * i));
            Text(P(b.I32(p + 28), b.I32(p + 32)), Utf16ToUtf8(text));
            break;
        }
        default:
            break;
        }
    }

    // Expects at least WmfFixedLength bytes of parameters at p, with the head already passed.
    // Parameters mostly stand in the reverse order of the drawing call, last argument first.
    void WmfRecord(uint16_t function, size_t p, size_t length)
    {
        const TBytes& b = FBytes;
        const auto point = [&](size_t q) { return P(b.I16(q + 2), b.I16(q)); }; // y before x
        switch (function) {
        case 0x020B: // SETWINDOWORG
            Mapping.WindowY = b.I16(p);
            Mapping.WindowX = b.I16(p + 2);
            break;
        case 0x020C: // SETWINDOWEXT
            Mapping.WindowH = b.I16(p);
            Mapping.WindowW = b.I16(p + 2);
            Mapping.HasWindow = true;
            break;
        case 0x0209: // SETTEXTCOLOR
            FTextColor = static_cast<TColor>(b.U32(p) & 0xFFFFFF);
            break;
        case 0x02FA: // CREATEPENINDIRECT
            // The unused y of the width lies at p + 4, which puts the colour at p + 6.
            StoreFirstFree(MakePen(b.U16(p), Mapping.Length(b.I16(p + 2)), b.U32(p + 6)));
            break;
        case 0x02FC: // CREATEBRUSHINDIRECT
            StoreFirstFree(MakeBrush(b.U16(p), b.U32(p + 2)));
            break;
        case 0x02FB: // CREATEFONTINDIRECT
        {
            std::string face(b.Slice(p + 18, std::min<size_t>(32, length > 18 ? length - 18 : 0)));
            // The name may fill its field without a zero; find then returns npos and substr keeps
            // it whole. Names and texts in this format are decoded as code page 949.
            face = face.substr(0, face.find('\0'));
            StoreFirstFree(MakeFont(
                b.I16(p), b.I16(p + 8), b.U8(p + 10), b.U8(p + 11), b.U8(p + 12), Cp949ToUtf8(face)));
            break;
        }
        case 0x00F7: // CREATEPALETTE
        case 0x01F9: // CREATEPATTERNBRUSH
        case 0x0142: // DIBCREATEPATTERNBRUSH
        case 0x06FF: // CREATEREGION
            StoreFirstFree(TBrush {}); // an object the picture may select or delete
            break;
        case 0x012D: // SELECTOBJECT
            Select(b.U16(p));
            break;
        case 0x01F0: // DELETEOBJECT
            // Emptying the slot makes it the next candidate for StoreFirstFree, which keeps later
            // object numbers in step with the file.
            Store(b.U16(p), std::monostate {});
            break;
        case 0x0214: // MOVETO
            Add(TMetafileRecord::MoveTo, { point(p) });
            break;
        case 0x0213: // LINETO
            Add(TMetafileRecord::LineTo, { point(p) });
            break;
        case 0x041B: // RECTANGLE: bottom, right, top, left
        case 0x0418: // ELLIPSE
            Add(function == 0x041B ? TMetafileRecord::Rectangle : TMetafileRecord::Ellipse,
                { P(b.I16(p + 6), b.I16(p + 4)), P(b.I16(p + 2), b.I16(p)) });
            break;
        case 0x061C: // ROUNDRECT: height, width, bottom, right, top, left
            Add(TMetafileRecord::RoundRect,
                { P(b.I16(p + 10), b.I16(p + 8)), P(b.I16(p + 6), b.I16(p + 4)),
                    { Mapping.Length(b.I16(p + 2)), Mapping.Length(b.I16(p)) } });
            break;
        case 0x0324: // POLYGON
        case 0x0325: // POLYLINE
        {
            const size_t count = b.U16(p);
            // The count takes two bytes and each point four, so 14 bytes of parameters hold at
            // most (14 - 2) / 4 = 3 points.
            if (count == 0 || count > (length - 2) / 4)
                return;
            std::vector<TPoint> points;
            for (size_t i = 0; i < count; ++i)
                points.push_back(P(b.I16(p + 2 + 4 * i), b.I16(p + 4 + 4 * i)));
            Add(function == 0x0324 ? TMetafileRecord::Polygon : TMetafileRecord::Polyline, std::move(points));
            break;
        }
        case 0x0538: // POLYPOLYGON
        {
            const size_t polygons = b.U16(p);
            if (polygons == 0 || polygons > (length - 2) / 2)
                return;
            // The table of counts comes first, then the points of all polygons in one run. Two
            // polygons of 3 and 4 points have their counts at p + 2 and p + 4, and their points at
            // p + 6 and p + 18.
            size_t q = p + 2 + 2 * polygons;
            for (size_t k = 0; k < polygons; ++k) {
                const size_t count = b.U16(p + 2 + 2 * k);
                // A polygon that does not fit ends the record, since the start of the next would
                // be unknown; those already added stay.
                if (count == 0 || !b.Has(q, count * 4) || q + count * 4 > p + length)
                    return;
                std::vector<TPoint> points;
                for (size_t i = 0; i < count; ++i)
                    points.push_back(P(b.I16(q + 4 * i), b.I16(q + 4 * i + 2)));
                Add(TMetafileRecord::Polygon, std::move(points));
                q += count * 4;
            }
            break;
        }
        case 0x041F: // SETPIXEL: colour, y, x
        {
            TMetafileRecord record { TMetafileRecord::SetPixel, FPen, FBrush, FFont, { point(p + 4) } };
            record.Color = static_cast<TColor>(b.U32(p) & 0xFFFFFF);
            FTarget.Add(std::move(record));
            break;
        }
        case 0x0521: // TEXTOUT: length, text (padded), y, x
        {
            const size_t count = std::min<size_t>(b.U16(p), MaxTextUnits);
            // The text is padded to whole words and the position follows it: 5 bytes take up 6, so
            // y is found at p + 8.
            const size_t padded = (count + 1) / 2 * 2;
            if (length < 2 + padded + 4)
                return;
            Text(point(p + 2 + padded), Cp949ToUtf8(b.Slice(p + 2, count)));
            break;
        }
        case 0x0A32: // EXTTEXTOUT: y, x, length, options, [rectangle], text
        {
            const size_t count = std::min<size_t>(b.U16(p + 4), MaxTextUnits);
            const uint16_t options = b.U16(p + 6);
            // Either option bit, opaque or clipped, means that an eight-byte rectangle precedes
            // the text, which then starts at p + 16 and not at p + 8.
            const size_t text = p + 8 + ((options & 0x0006) ? 8 : 0);
            if (text + count > p + length)
                return;
            Text(point(p), Cp949ToUtf8(b.Slice(text, count)));
            break;
        }
        default:
            break;
        }
    }

    TBytes FBytes;
    TMetafile& FTarget;
    // Indexed by the object number used in the file; std::monostate marks a free slot.
    std::vector<TObject> FObjects;
    TPen FPen;
    TBrush FBrush;
    TFont FFont;
    TColor FTextColor = clBlack;
};

// The size in pixels scaled so that the longer side is at most maxSide; none for no size.
bool FitSize(double width, double height, int32_t maxSide, int32_t& w, int32_t& h, double& scale)
{
    // The comparisons are negated so that a NaN fails them too.
    if (!(width >= 1) || !(height >= 1) || !std::isfinite(width) || !std::isfinite(height) || maxSide < 1)
        return false;
    // Pictures are shrunk but not enlarged: 2000 by 500 with a limit of 1000 gives scale 0.5 and
    // 1000 by 250. A side that would round down to 0 is kept at 1.
    scale = std::min(1.0, maxSide / std::max(width, height));
    w = std::max(1, static_cast<int32_t>(width * scale));
    h = std::max(1, static_cast<int32_t>(height * scale));
    return true;
}

std::optional<TMetafile> ReadEnhanced(const TBytes& b, std::string_view data, int32_t maxSide)
{
    // The header is itself the first record, so its size field also tells where the next record
    // begins.
    const size_t headerSize = b.U32(4);
    if (headerSize < 88 || !b.Has(0, headerSize) || b.U32(40) != 0x464D4520)
        return std::nullopt;
    // The bounds of the drawing, inclusive, in the units the records use.
    const double left = b.I32(8), top = b.I32(12), right = b.I32(16), bottom = b.I32(20);
    int32_t w = 0, h = 0;
    double scale = 1;
    // Inclusive bounds need the extra 1: 0 to 99 is 100 pixels. The differences are taken as
    // doubles, so extreme bounds cannot overflow.
    if (!FitSize(right - left + 1, bottom - top + 1, maxSide, w, h, scale))
        return std::nullopt;
    TMetafile metafile(w, h, true);
    TReader reader(data, metafile);
    // Moves the corner of the bounds to (0, 0), so the drawing starts at the edge of the picture.
    reader.Mapping.FrameX = left;
    reader.Mapping.FrameY = top;
    reader.Mapping.Scale = scale;
    reader.Emf(headerSize);
    return metafile;
}

std::optional<TMetafile> ReadWindows(const TBytes& b, std::string_view data, int32_t maxSide)
{
    size_t start = 0;
    double width = 0, height = 0, unitsToPixels = 1, left = 0, top = 0;
    const bool placeable = b.U32(0) == 0x9AC6CDD7;
    if (placeable) {
        left = b.I16(6);
        top = b.I16(8);
        const double inch = b.U16(14);
        // The units per inch are a divisor below, so zero is refused.
        if (inch <= 0)
            return std::nullopt;
        // At 1440 units per inch, a box 2880 units wide becomes 192 pixels at 96 DPI.
        unitsToPixels = 96.0 / inch;
        width = (b.I16(10) - left) * unitsToPixels;
        height = (b.I16(12) - top) * unitsToPixels;
        start = 22;
    }
    const uint16_t headerWords = b.U16(start + 2);
    // Reading the header before checking its length does no harm, as missing bytes read as zero
    // and Has refuses the file here. The header has to be 9 words, the 18 bytes skipped later.
    if (!b.Has(start, 18) || (b.U16(start) != 1 && b.U16(start) != 2) || headerWords != 9)
        return std::nullopt;
    // Without a placeable header the window extent gives the size.
    if (!placeable)
        for (size_t at = start + 18; b.Has(at, 10);) {
            const uint64_t size = uint64_t { b.U32(at) } * 2;
            if (size < 6 || !b.Has(at, static_cast<size_t>(size)) || b.U16(at + 4) == 0)
                break;
            if (b.U16(at + 4) == 0x020C) {
                height = std::abs(b.I16(at + 6));
                width = std::abs(b.I16(at + 8));
                break;
            }
            at += static_cast<size_t>(size);
        }
    int32_t w = 0, h = 0;
    double scale = 1;
    if (!FitSize(std::abs(width), std::abs(height), maxSide, w, h, scale))
        return std::nullopt;
    TMetafile metafile(w, h, false);
    TReader reader(data, metafile);
    // The window maps onto the frame: logical units become pixels through its extent.
    reader.Mapping.ViewW = placeable ? width : w / scale;
    reader.Mapping.ViewH = placeable ? height : h / scale;
    reader.Mapping.WindowX = left;
    reader.Mapping.WindowY = top;
    reader.Mapping.WindowW = placeable ? width / unitsToPixels : width;
    reader.Mapping.WindowH = placeable ? height / unitsToPixels : height;
    // With both flags set the ratio applies from the first record on. A later SETWINDOWEXT
    // replaces the window while this viewport stays, as no Windows record handled here changes it.
    reader.Mapping.HasWindow = reader.Mapping.HasViewport = true;
    reader.Mapping.Scale = scale;
    reader.Wmf(start + 18);
    return metafile;
}

} // namespace

std::optional<TMetafile> ReadMetafile(std::string_view bytes, int32_t maxSide)
{
    const TBytes b(bytes);
    // Record type 1 together with the signature at offset 40 marks an enhanced metafile. Other
    // data of at least 18 bytes goes to ReadWindows, which checks its own header and may still
    // return nothing.
    if (b.Size() >= 88 && b.U32(0) == 1 && b.U32(40) == 0x464D4520)
        return ReadEnhanced(b, bytes, maxSide);
    if (b.Size() >= 18)
        return ReadWindows(b, bytes, maxSide);
    return std::nullopt;
}
