/*
 * Supplies the drawing that the metafile tests share and the little-endian reads they use on
 * written bytes. The drawing goes to whatever canvas it is given, so it can be recorded or drawn
 * directly. Its order of calls and of pen, brush and font changes is spelled out in the expected
 * lists of the writer tests, so both must change together.
 */
#include "platform/metafile/tests/metafile_samples.h"

#include "platform/device/graphic.h"

void DrawSample(TDeviceCanvas& canvas)
{
    canvas.Pen().Color = clRed;
    canvas.Pen().Style = psDash;
    canvas.MoveTo(1, 2);
    canvas.LineTo(30, 2);
    // Style and colour both change before the next shape, so the writers replace the pen once and
    // not twice.
    canvas.Pen().Style = psSolid;
    canvas.Pen().Color = clBlack;
    canvas.Brush().Color = clYellow;
    canvas.Rectangle(10, 10, 50, 40);
    canvas.Ellipse(60, 10, 90, 40);
    canvas.RoundRect(100, 10, 140, 40, 8, 6);
    canvas.Brush().Style = bsClear;
    const TPoint triangle[] = { { 10, 60 }, { 40, 90 }, { 10, 90 } };
    canvas.Polygon(triangle);
    const TPoint zigzag[] = { { 50, 60 }, { 60, 70 }, { 70, 60 } };
    canvas.Polyline(zigzag);
    canvas.Brush().Style = bsSolid;
    canvas.Brush().Color = clSilver;
    canvas.FillRect({ 150, 60, 160, 70 });
    canvas.Font().SetName("Verdana");
    canvas.Font().SetHeight(-13);
    canvas.Font().SetStyle(fsBold);
    canvas.Font().SetColor(clNavy);
    canvas.TextOut(80, 70, "Order 주문");
    canvas.SetPixel(199, 99, clGreen);
    // Pixels are alpha, red, green, blue, with the top row first: red and green above blue and
    // white.
    canvas.StretchDraw(
        { 170, 10, 190, 30 }, TGraphic(2, 2, { 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF }));
}

TMetafile SampleMetafile(bool enhanced)
{
    TMetafile metafile(200, 100, enhanced);
    TMetafileCanvas canvas(metafile);
    DrawSample(canvas);
    return metafile;
}

uint32_t ReadU32(const std::string& bytes, size_t offset)
{
    // The upper half is made unsigned before the shift, as a 16-bit value would otherwise be
    // promoted to a signed int.
    return ReadU16(bytes, offset) | static_cast<uint32_t>(ReadU16(bytes, offset + 2)) << 16;
}

uint16_t ReadU16(const std::string& bytes, size_t offset)
{
    // at() throws on an offset past the end, so a file that is too short fails the test. The casts
    // keep bytes above 127 from being sign-extended.
    return static_cast<uint16_t>(
        static_cast<unsigned char>(bytes.at(offset)) | static_cast<unsigned char>(bytes.at(offset + 1)) << 8);
}
