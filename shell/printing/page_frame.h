#pragma once

#include "platform/rtl/colors.h"
#include "shell/printing/page_settings.h"

#include <cstdint>
#include <string_view>

class TDeviceCanvas;

// One page as it is decorated, in the pixels of the device it is drawn on: the area the
// page's canvas covers, the margins around the drawing area, the text line and the border
// lines. A printed page covers the printable area with the extra margins around the drawing
// area; a preview page covers the whole sheet in screen pixels, unprintable margins included.
struct TPageFrame {
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t LeftMargin = 0;
    int32_t TopMargin = 0;
    int32_t RightMargin = 0;
    int32_t BottomMargin = 0;
    // hfNone: no text line and no room kept for it.
    THeaderFooterPlace TextPlace = hfNone;
    int32_t TextLineHeight = 0;
    // Em height in device pixels of the text line's font (Verdana, 8 points).
    int32_t TextFontHeight = -11;
    bool LeftBorder = false;
    bool TopBorder = false;
    bool RightBorder = false;
    bool BottomBorder = false;
    int32_t BorderWidth = 1;
    TColor BorderColor = clBlack;

    int32_t TextRoom() const { return TextPlace == hfNone ? 0 : TextLineHeight; }
    int32_t DrawLeft() const { return LeftMargin; }
    int32_t DrawTop() const { return TopMargin + (TextPlace == hfHeader ? TextLineHeight : 0); }
    int32_t DrawWidth() const { return Width - LeftMargin - RightMargin; }
    int32_t DrawHeight() const { return Height - TopMargin - BottomMargin - TextRoom(); }
};

// The printed page of the settings: the printable area, in printer pixels.
TPageFrame PrinterPageFrame(const PPageSettings& settings);
// The preview's page of the settings: the whole sheet in screen pixels, each length the
// printer's times 96 / resolution, rounded.
TPageFrame PreviewPageFrame(const PPageSettings& settings);

// White bands over the margins, the text line's room included: whatever the diagram drew
// outside this page's drawing area disappears. The bands reach a little past the page's
// edges, so no hairline of the drawing stays at a border.
void MaskPageMargins(TDeviceCanvas& canvas, const TPageFrame& frame);
// The text line above or below the drawing area; nothing without a place or a text.
void DrawPageText(TDeviceCanvas& canvas, const TPageFrame& frame, std::string_view text);
// The chosen sides of the drawing area. The canvas's pen and font are left as they were.
void DrawPageBorders(TDeviceCanvas& canvas, const TPageFrame& frame);
