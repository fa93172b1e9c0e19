#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// 0x00BBGGRR; system colours are 0x80000000 | index and resolve through the GUI palette.
using TColor = int32_t;

constexpr TColor MakeSystemColor(int index)
{
    return static_cast<TColor>(0x80000000u | static_cast<uint32_t>(index));
}
constexpr TColor RGBColor(int r, int g, int b)
{
    return static_cast<TColor>((b << 16) | (g << 8) | r);
}
constexpr bool IsSystemColor(TColor c)
{
    return (static_cast<uint32_t>(c) & 0xFF000000u) == 0x80000000u;
}

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clMoneyGreen = 0xC0DCC0;
constexpr TColor clSkyBlue = 0xF0CAA6;
constexpr TColor clCream = 0xF0FBFF;
constexpr TColor clMedGray = 0xA4A0A0;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

constexpr TColor clScrollBar = MakeSystemColor(0);
constexpr TColor clBackground = MakeSystemColor(1);
constexpr TColor clActiveCaption = MakeSystemColor(2);
constexpr TColor clInactiveCaption = MakeSystemColor(3);
constexpr TColor clMenu = MakeSystemColor(4);
constexpr TColor clWindow = MakeSystemColor(5);
constexpr TColor clWindowFrame = MakeSystemColor(6);
constexpr TColor clMenuText = MakeSystemColor(7);
constexpr TColor clWindowText = MakeSystemColor(8);
constexpr TColor clCaptionText = MakeSystemColor(9);
constexpr TColor clActiveBorder = MakeSystemColor(10);
constexpr TColor clInactiveBorder = MakeSystemColor(11);
constexpr TColor clAppWorkSpace = MakeSystemColor(12);
constexpr TColor clHighlight = MakeSystemColor(13);
constexpr TColor clHighlightText = MakeSystemColor(14);
constexpr TColor clBtnFace = MakeSystemColor(15);
constexpr TColor clBtnShadow = MakeSystemColor(16);
constexpr TColor clGrayText = MakeSystemColor(17);
constexpr TColor clBtnText = MakeSystemColor(18);
constexpr TColor clInactiveCaptionText = MakeSystemColor(19);
constexpr TColor clBtnHighlight = MakeSystemColor(20);
constexpr TColor cl3DDkShadow = MakeSystemColor(21);
constexpr TColor cl3DLight = MakeSystemColor(22);
constexpr TColor clInfoText = MakeSystemColor(23);
constexpr TColor clInfoBk = MakeSystemColor(24);
// Added by later versions of the run-time library (and of the system).
constexpr TColor clHotLight = MakeSystemColor(26);
constexpr TColor clGradientActiveCaption = MakeSystemColor(27);
constexpr TColor clGradientInactiveCaption = MakeSystemColor(28);
constexpr TColor clMenuHighlight = MakeSystemColor(29);
constexpr TColor clMenuBar = MakeSystemColor(30);

// The colour names ("clBlack" ... "clWhite", the extra and system colour names),
// otherwise "$" + 8 upper-case hexadecimal digits.
std::string ColorToString(TColor color);
// A colour name (any letter case), "$" hexadecimal or a decimal integer.
// Raises EConvertError "'%s' is not a valid integer value" otherwise.
TColor StringToColor(std::string_view text);
bool TryStringToColor(std::string_view text, TColor& color);
// For a stored colour: as StringToColor, except that a colour name this table lacks ("cl"
// and letters or digits, such as a later library's web colours) gives `unknown` instead of
// raising, so one such name never fails the load of a whole file.
TColor StoredTextToColor(std::string_view text, TColor unknown);
