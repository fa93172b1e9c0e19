#pragma once

#include "platform/rtl/colors.h"

#include <cstdint>
#include <string>

// The pen, brush and font of a drawing device. They are plain values owned by the
// device; a device reads them at every primitive, so a change acts at once.

enum TPenStyle : uint8_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };

// The sixteen ways a pen or brush colour P mixes with the pixel D under it.
enum TPenMode : uint8_t {
    pmBlack, // 0
    pmWhite, // 1
    pmNop, // D
    pmNot, // ~D
    pmCopy, // P
    pmNotCopy, // ~P
    pmMergePenNot, // P | ~D
    pmMaskPenNot, // P & ~D
    pmMergeNotPen, // ~P | D
    pmMaskNotPen, // ~P & D
    pmMerge, // P | D
    pmNotMerge, // ~(P | D)
    pmMask, // P & D
    pmNotMask, // ~(P & D)
    pmXor, // P ^ D
    pmNotXor // ~(P ^ D)
};

// Mixes two 24-bit RGB values; bits above the lowest 24 are cleared.
uint32_t MixPenMode(TPenMode mode, uint32_t pen, uint32_t dest);

const char* PenStyleName(TPenStyle style);
const char* PenModeName(TPenMode mode);

struct TPen {
    int32_t Width = 1; // device pixels
    TColor Color = clBlack;
    TPenStyle Style = psSolid;
    TPenMode Mode = pmCopy;

    friend bool operator==(const TPen&, const TPen&) = default;
};

enum TBrushStyle : uint8_t { bsSolid, bsClear };

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;

    friend bool operator==(const TBrush&, const TBrush&) = default;
};

enum TFontStyle : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = uint8_t;

// The size is kept as a pixel height at 96 DPI: negative for the em height,
// positive for the cell height (ascent + descent). Size in points is derived.
class TFont {
public:
    static constexpr int PixelsPerInch = 96;

    const std::string& Name() const { return FName; }
    void SetName(std::string name) { FName = std::move(name); }
    int32_t Height() const { return FHeight; }
    void SetHeight(int32_t height) { FHeight = height; }
    int32_t Size() const;
    void SetSize(int32_t points);
    TColor Color() const { return FColor; }
    void SetColor(TColor color) { FColor = color; }
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles style) { FStyle = style; }

    friend bool operator==(const TFont&, const TFont&) = default;

private:
    std::string FName = "Tahoma";
    int32_t FHeight = -11; // 8 points
    TColor FColor = clBlack;
    TFontStyles FStyle = 0;
};
