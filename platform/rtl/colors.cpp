/*
 * Converts colours to and from text, using one name table for both directions. ColorToString
 * writes a colour without a name as "$" hexadecimal, which TryStringToColor reads back through
 * TryStrToInt, so the value survives the round trip. StringToColor and StoredTextToColor build on
 * TryStringToColor and differ in what they do with text it refuses.
 */
#include "platform/rtl/colors.h"

#include "platform/rtl/conversions.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"

namespace {

struct ColorName {
    TColor color;
    const char* name;
};

// Searched from the top, so if two entries ever shared a value, ColorToString would write the
// first. A colour constant without an entry is written in hexadecimal and its name isn't
// recognised.
constexpr ColorName kColorNames[] = {
    { clBlack, "clBlack" },
    { clMaroon, "clMaroon" },
    { clGreen, "clGreen" },
    { clOlive, "clOlive" },
    { clNavy, "clNavy" },
    { clPurple, "clPurple" },
    { clTeal, "clTeal" },
    { clGray, "clGray" },
    { clSilver, "clSilver" },
    { clRed, "clRed" },
    { clLime, "clLime" },
    { clYellow, "clYellow" },
    { clBlue, "clBlue" },
    { clFuchsia, "clFuchsia" },
    { clAqua, "clAqua" },
    { clWhite, "clWhite" },
    { clMoneyGreen, "clMoneyGreen" },
    { clSkyBlue, "clSkyBlue" },
    { clCream, "clCream" },
    { clMedGray, "clMedGray" },
    { clActiveBorder, "clActiveBorder" },
    { clActiveCaption, "clActiveCaption" },
    { clAppWorkSpace, "clAppWorkSpace" },
    { clBackground, "clBackground" },
    { clBtnFace, "clBtnFace" },
    { clBtnHighlight, "clBtnHighlight" },
    { clBtnShadow, "clBtnShadow" },
    { clBtnText, "clBtnText" },
    { clCaptionText, "clCaptionText" },
    { clDefault, "clDefault" },
    { clGrayText, "clGrayText" },
    { clHighlight, "clHighlight" },
    { clHighlightText, "clHighlightText" },
    { clInactiveBorder, "clInactiveBorder" },
    { clInactiveCaption, "clInactiveCaption" },
    { clInactiveCaptionText, "clInactiveCaptionText" },
    { clInfoBk, "clInfoBk" },
    { clInfoText, "clInfoText" },
    { clMenu, "clMenu" },
    { clMenuText, "clMenuText" },
    { clNone, "clNone" },
    { clScrollBar, "clScrollBar" },
    { cl3DDkShadow, "cl3DDkShadow" },
    { cl3DLight, "cl3DLight" },
    { clWindow, "clWindow" },
    { clWindowFrame, "clWindowFrame" },
    { clWindowText, "clWindowText" },
    { clHotLight, "clHotLight" },
    { clGradientActiveCaption, "clGradientActiveCaption" },
    { clGradientInactiveCaption, "clGradientInactiveCaption" },
    { clMenuHighlight, "clMenuHighlight" },
    { clMenuBar, "clMenuBar" },
};

// Tests only the shape: "cl" in any letter case and at least one more character, all letters or
// digits. "cl" alone and "cl Red" fail.
bool LooksLikeColorName(std::string_view text)
{
    if (text.size() < 3 || !(text[0] == 'c' || text[0] == 'C') || !(text[1] == 'l' || text[1] == 'L'))
        return false;
    for (char c : text.substr(2))
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

} // namespace

std::string ColorToString(TColor color)
{
    for (const ColorName& entry : kColorNames)
        if (entry.color == color)
            return entry.name;
    // Cast to 32 bits before widening, as a negative system colour would otherwise extend to 16
    // digits. MakeSystemColor(25), which has no name, gives "$80000019".
    return "$" + IntToHex(static_cast<uint32_t>(color), 8);
}

bool TryStringToColor(std::string_view text, TColor& color)
{
    for (const ColorName& entry : kColorNames) {
        if (SameText(text, entry.name)) {
            color = entry.color;
            return true;
        }
    }
    // Any 32-bit integer is accepted as a colour: "255" is 0x0000FF, the same as clRed. `color` is
    // left alone on failure.
    int value;
    if (!TryStrToInt(text, value))
        return false;
    color = value;
    return true;
}

TColor StringToColor(std::string_view text)
{
    TColor color;
    if (!TryStringToColor(text, color))
        throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
    return color;
}

TColor StoredTextToColor(std::string_view text, TColor unknown)
{
    TColor color;
    if (TryStringToColor(text, color))
        return color;
    if (LooksLikeColorName(text))
        return unknown;
    // TryStringToColor has already refused this text, so the call is made for the EConvertError it
    // raises: "clTomato" gives `unknown`, "Tomato" raises.
    return StringToColor(text);
}
