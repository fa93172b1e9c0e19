#pragma once

#include "framework/drawing/zoom.h"
#include "shell/printing/page_geometry.h"

#include <array>
#include <cstdint>
#include <string>

enum TPageOrientation { poPortrait = 0, poLandscape = 1 };
enum THeaderFooterPlace { hfHeader = 0, hfFooter = 1, hfNone = 2 };
// The four sides in the order the margin edits and their texts are kept.
enum TPageSide { sdLeft = 0, sdRight = 1, sdTop = 2, sdBottom = 3 };

using TMarginTexts = std::array<std::string, 4>;

// The page settings of one run of the program, in printer pixels unless stated: the printer's
// sheet, the margins beyond its unprintable ones, the drawing area left inside them, border
// lines and the one-line header or footer. Every setter keeps its value in range, so values
// the page setup or a printer give can never make printing divide by zero or count pages
// below one.
class PPageSettings {
public:
    // Text height of the header line's font at 96 dots per inch until it is measured.
    static constexpr int32_t DefaultHeaderTextHeight = 13;
    static constexpr double MinimumMarginMillimetres = 6.0;

    PPageSettings();

    const TPrinterGeometry& GetGeometry() const { return FGeometry; }
    // Clamped (ClampPrinterGeometry); the margins and the drawing area are not recomputed.
    void SetGeometry(const TPrinterGeometry& geometry);

    int32_t GetExtra(TPageSide side) const { return FExtra[side]; }
    int32_t GetExtraLeft() const { return FExtra[sdLeft]; }
    int32_t GetExtraRight() const { return FExtra[sdRight]; }
    int32_t GetExtraTop() const { return FExtra[sdTop]; }
    int32_t GetExtraBottom() const { return FExtra[sdBottom]; }
    int32_t GetOffset(TPageSide side) const;
    int32_t GetDrawWidth() const { return FDrawWidth; }
    int32_t GetDrawHeight() const { return FDrawHeight; }

    TPageOrientation GetOrientation() const { return FOrientation; }
    void SetOrientation(TPageOrientation orientation);
    // 1 to 5.
    int32_t GetBorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int32_t width);
    bool GetBorder(TPageSide side) const { return FBorders[side]; }
    void SetBorder(TPageSide side, bool on) { FBorders[side] = on; }
    THeaderFooterPlace GetHeaderFooterPlace() const { return FHeaderFooterPlace; }
    void SetHeaderFooterPlace(THeaderFooterPlace place);
    bool GetShowDiagramName() const { return FShowDiagramName; }
    void SetShowDiagramName(bool on) { FShowDiagramName = on; }
    bool GetShowProjectName() const { return FShowProjectName; }
    void SetShowProjectName(bool on) { FShowProjectName = on; }
    bool GetShowDiagramKind() const { return FShowDiagramKind; }
    void SetShowDiagramKind(bool on) { FShowDiagramKind = on; }
    bool GetShowDateTime() const { return FShowDateTime; }
    void SetShowDateTime(bool on) { FShowDateTime = on; }
    bool GetShowPageNumber() const { return FShowPageNumber; }
    void SetShowPageNumber(bool on) { FShowPageNumber = on; }

    // Printer pixels per screen pixel; the screen is the canvas's 96 dots per inch.
    ZoomFactor GetPrinterToScreenRatio() const { return FPrinterToScreenRatio; }
    // (truncate(horizontal resolution * 100 / 96), 100).
    void ComputePrinterRatio();

    // Height of "^_" in the header line's font (Verdana, 8 points) at 96 dots per inch;
    // clamped to 1 to 1000.
    int32_t GetHeaderTextHeight() const { return FHeaderTextHeight; }
    void SetHeaderTextHeight(int32_t height);
    // The header line's height in printer pixels.
    int32_t HeaderHeight() const;

    // A place is chosen and at least one part of the text is on.
    bool HasHeaderFooter() const;
    bool HasBorders() const;

    // Each margin the larger of 6 mm and the printer's own; answers the margins' texts.
    TMarginTexts SetDefaultMargins();
    // Takes the typed margins (in millimetres) and answers them as they are written back:
    // an empty text or one that is no number becomes "0", the printer's own margin. Raises
    // EPageSetupError for a margin below 0 or beyond the sheet; nothing changes then.
    TMarginTexts ReadMargins(const TMarginTexts& texts);
    // The margins in millimetres, unprintable part included.
    TMarginTexts MarginTexts() const;
    // The drawing area inside the margins (and the header line); raises EPageSetupError
    // with ERR_INVALID_VALUE, keeping the last area, when nothing would be left of it.
    void ComputeDrawArea();

private:
    int32_t Resolution(TPageSide side) const;
    int32_t PhysicalExtent(TPageSide side) const;

    TPrinterGeometry FGeometry;
    std::array<int32_t, 4> FExtra {};
    int32_t FDrawWidth = 1;
    int32_t FDrawHeight = 1;
    TPageOrientation FOrientation = poPortrait;
    int32_t FBorderWidth = 1;
    std::array<bool, 4> FBorders {};
    THeaderFooterPlace FHeaderFooterPlace = hfNone;
    bool FShowDiagramName = true;
    bool FShowProjectName = true;
    bool FShowDiagramKind = false;
    bool FShowDateTime = false;
    bool FShowPageNumber = false;
    ZoomFactor FPrinterToScreenRatio { 625, 100 };
    int32_t FHeaderTextHeight = DefaultHeaderTextHeight;
};
