#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A printer's page in its own pixels, as its device reports it. The printable area is the
// part of the sheet the printer can reach; its left and top offsets are physical, the right
// and bottom ones what remains of the sheet.
struct TPrinterGeometry {
    int32_t ResolutionX = 600;
    int32_t ResolutionY = 600;
    int32_t PhysicalWidth = 4960;
    int32_t PhysicalHeight = 7015;
    int32_t PrintableWidth = 4756;
    int32_t PrintableHeight = 6811;
    int32_t OffsetLeft = 102;
    int32_t OffsetTop = 102;

    int32_t OffsetRight() const { return PhysicalWidth - OffsetLeft - PrintableWidth; }
    int32_t OffsetBottom() const { return PhysicalHeight - OffsetTop - PrintableHeight; }

    friend bool operator==(const TPrinterGeometry&, const TPrinterGeometry&) = default;
};

// Unprintable margins of a sheet, in millimetres.
struct TPaperMargins {
    double Left = 0;
    double Right = 0;
    double Top = 0;
    double Bottom = 0;
};

// The geometry of a sheet of widthMm by heightMm (already turned to its orientation) with the
// given unprintable margins: the sheet's pixels are whole ones (a part pixel is not on it),
// the margins are rounded to the nearest pixel.
TPrinterGeometry GeometryOfPaper(double widthMm, double heightMm, const TPaperMargins& unprintable,
    int32_t resolutionX, int32_t resolutionY);

// What a device reported, made usable: a resolution outside 1 to 9600 dots per inch or a sheet
// without area gives the default geometry; the printable area is kept within the sheet.
TPrinterGeometry ClampPrinterGeometry(const TPrinterGeometry& geometry);

// resolution * mm / 25.4 to the nearest pixel (halves to even); saturates far outside a page.
int32_t MillimetresToPixels(double millimetres, int32_t resolution);
double PixelsToMillimetres(int32_t pixels, int32_t resolution);
// The part of a margin beyond the unprintable one: a - b when a > b, else 0.
int32_t ExtraMargin(int32_t margin, int32_t unprintable);

// "0.#": at most one decimal, none when it is 0 ("6", "7.5").
std::string FormatMillimetres(double millimetres);
// A finite number with "." or "," as decimal separator, blanks around it allowed.
bool TryReadMillimetres(std::string_view text, double& millimetres);
