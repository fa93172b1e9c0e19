/*
 * Converts between millimetres and device pixels and derives a printer's page geometry from paper
 * size, unprintable margins and resolution. Derived geometry passes through the clamp, which
 * either replaces it with the default one or leaves at least one printable pixel in each
 * direction. The text functions write lengths to a tenth of a millimetre and read them back.
 */
#include "shell/printing/page_geometry.h"

#include "platform/rtl/conversions.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double MillimetresPerInch = 25.4;
constexpr int32_t MaxResolution = 9600;

int32_t WholePixels(double millimetres, int32_t resolution)
{
    // The small addition keeps a whole result that floating point left just under its integer from
    // losing a pixel; 210 mm at 600 dpi still gives 4960, from 4960.63. The clamp comes before the
    // cast because converting an out-of-range double to int32_t is undefined.
    const double pixels = std::floor(resolution * millimetres / MillimetresPerInch + 1e-9);
    return static_cast<int32_t>(
        std::clamp(pixels, 0.0, static_cast<double>(std::numeric_limits<int32_t>::max())));
}

} // namespace

TPrinterGeometry GeometryOfPaper(double widthMm, double heightMm, const TPaperMargins& unprintable,
    int32_t resolutionX, int32_t resolutionY)
{
    TPrinterGeometry geometry;
    geometry.ResolutionX = resolutionX;
    geometry.ResolutionY = resolutionY;
    geometry.PhysicalWidth = WholePixels(widthMm, resolutionX);
    geometry.PhysicalHeight = WholePixels(heightMm, resolutionY);
    geometry.OffsetLeft = MillimetresToPixels(unprintable.Left, resolutionX);
    geometry.OffsetTop = MillimetresToPixels(unprintable.Top, resolutionY);
    geometry.PrintableWidth
        = geometry.PhysicalWidth - geometry.OffsetLeft - MillimetresToPixels(unprintable.Right, resolutionX);
    geometry.PrintableHeight
        = geometry.PhysicalHeight - geometry.OffsetTop - MillimetresToPixels(unprintable.Bottom, resolutionY);
    return ClampPrinterGeometry(geometry);
}

TPrinterGeometry ClampPrinterGeometry(const TPrinterGeometry& geometry)
{
    const auto usableResolution = [](int32_t dpi) { return dpi >= 1 && dpi <= MaxResolution; };
    if (!usableResolution(geometry.ResolutionX) || !usableResolution(geometry.ResolutionY)
        || geometry.PhysicalWidth <= 0 || geometry.PhysicalHeight <= 0) {
        return TPrinterGeometry {};
    }
    TPrinterGeometry result = geometry;
    // Offsets are settled first, since they limit the printable size: with a width of 100, an
    // offset of 150 becomes 99 and leaves 1 pixel.
    result.OffsetLeft = std::clamp(geometry.OffsetLeft, 0, geometry.PhysicalWidth - 1);
    result.OffsetTop = std::clamp(geometry.OffsetTop, 0, geometry.PhysicalHeight - 1);
    result.PrintableWidth
        = std::clamp(geometry.PrintableWidth, 1, geometry.PhysicalWidth - result.OffsetLeft);
    result.PrintableHeight
        = std::clamp(geometry.PrintableHeight, 1, geometry.PhysicalHeight - result.OffsetTop);
    return result;
}

int32_t MillimetresToPixels(double millimetres, int32_t resolution)
{
    return RoundHalfEven(resolution * millimetres / MillimetresPerInch);
}

double PixelsToMillimetres(int32_t pixels, int32_t resolution)
{
    return resolution > 0 ? static_cast<double>(pixels) / resolution * MillimetresPerInch : 0.0;
}

int32_t ExtraMargin(int32_t margin, int32_t unprintable)
{
    // A margin of 150 over an unprintable 100 adds 50; one of 80 adds nothing.
    return margin > unprintable ? margin - unprintable : 0;
}

std::string FormatMillimetres(double millimetres)
{
    const double tenths = std::round(millimetres * 10);
    // Written this way round, the test also catches NaN, and it keeps the casts to long long in
    // range.
    if (!(std::fabs(tenths) < 1e15)) {
        return FloatToStr(millimetres);
    }
    if (tenths == 0) {
        return "0";
    }
    const auto whole = static_cast<long long>(tenths) / 10;
    const auto decimal = std::llabs(static_cast<long long>(tenths) % 10);
    // A whole part of 0 carries no sign: -0.4 gives -4 tenths, so the minus is added here.
    std::string text = (tenths < 0 && whole == 0 ? "-" : "") + std::to_string(whole);
    if (decimal != 0) {
        text += '.' + std::to_string(decimal);
    }
    return text;
}

bool TryReadMillimetres(std::string_view text, double& millimetres)
{
    double value = 0;
    // On failure the caller's value stays untouched.
    if (!TryStrToFloat(text, value) || !std::isfinite(value)) {
        return false;
    }
    millimetres = value;
    return true;
}
