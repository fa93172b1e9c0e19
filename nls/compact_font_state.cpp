/*
 * Works out how a change in a font dialog's controls alters the working font and the bits of its
 * mixed parts, without touching a widget. Prepare copies the stored pair into the working pair,
 * the change methods alter only the working pair, and Accept copies it back while Cancel starts it
 * over. Choosing a value clears the part's mixed bit, and the getters for the controls then report
 * the value instead of a mixed state.
 */
#include "nls/compact_font_state.h"

#include <charconv>

void TCompactFontState::SetFont(const TFont& font)
{
    FFont = font;
    FWorkFont = font;
}

void TCompactFontState::SetIndeterminateParts(TCompactFontDialogParts parts)
{
    FIndeterminateParts = parts;
    FWorkIndeterminateParts = parts;
}

void TCompactFontState::Prepare()
{
    FWorkFont = FFont;
    FWorkIndeterminateParts = FIndeterminateParts;
}

void TCompactFontState::SetMixed(TCompactFontDialogPart part, bool mixed)
{
    FWorkIndeterminateParts = mixed ? FWorkIndeterminateParts | part : FWorkIndeterminateParts & ~part;
}

void TCompactFontState::NameTextChanged(const std::string& text, bool listed)
{
    if (text.empty()) {
        SetMixed(fpFontName, true);
    } else if (listed) {
        // A name that is only half typed matches no branch and leaves both the font and the mixed
        // bits alone.
        NameChosen(text);
    }
}

void TCompactFontState::NameChosen(const std::string& name)
{
    FWorkFont.SetName(name);
    SetMixed(fpFontName, false);
}

void TCompactFontState::StyleTextChanged(const std::string& text, int listedIndex)
{
    if (text.empty()) {
        SetMixed(fpFontStyle, true);
    } else if (listedIndex >= 0) {
        StyleChosen(listedIndex);
    }
}

void TCompactFontState::StyleChosen(int index)
{
    if (index < 0 || index > 3) {
        return;
    }
    // Only bold and italic are replaced, so strike-out and underline survive. Index 2 has its
    // second bit set but not its first and gives italic alone.
    TFontStyles style = FWorkFont.Style() & ~(fsBold | fsItalic);
    style |= (index & 1) ? fsBold : 0;
    style |= (index & 2) ? fsItalic : 0;
    FWorkFont.SetStyle(style);
    SetMixed(fpFontStyle, false);
}

void TCompactFontState::SizeTextChanged(const std::string& text)
{
    if (text.empty()) {
        SetMixed(fpFontSize, true);
        return;
    }
    int size = 0;
    const char* end = text.data() + text.size();
    // from_chars takes neither leading blanks nor a plus sign, and stop shows where it gave up:
    // "12pt" yields 12 but stops at the p, so it becomes 8, as does a number too large for int.
    const auto [stop, error] = std::from_chars(text.data(), end, size);
    // A size below 1 would give a font that draws nothing: it counts as no number.
    if (error != std::errc() || stop != end || size < 1) {
        size = DefaultSize;
    }
    // The default goes through the limits too: with a minimum of 10, "abc" gives 8 and then 10.
    if (FOptions & foLimitSize) {
        size = size < FMinFontSize ? FMinFontSize : size > FMaxFontSize ? FMaxFontSize : size;
    }
    FWorkFont.SetSize(size);
    SetMixed(fpFontSize, false);
}

void TCompactFontState::SetEffect(TFontStyle effect, TCheckState state)
{
    if (state == TCheckState::Grey) {
        // Strike-out and underline share one mixed bit: greying either greys both, and a definite
        // state for one ends the mix for both.
        SetMixed(fpFontEffect, true);
        return;
    }
    const TFontStyles style = FWorkFont.Style();
    FWorkFont.SetStyle(state == TCheckState::Checked ? style | effect : style & ~effect);
    SetMixed(fpFontEffect, false);
}

void TCompactFontState::StrikeOutClicked(TCheckState state)
{
    SetEffect(fsStrikeOut, state);
}

void TCompactFontState::UnderlineClicked(TCheckState state)
{
    SetEffect(fsUnderline, state);
}

void TCompactFontState::ColorChanged(TColor color)
{
    if (color == clNone) {
        SetMixed(fpFontColor, true);
        return;
    }
    FWorkFont.SetColor(color);
    SetMixed(fpFontColor, false);
}

void TCompactFontState::Accept()
{
    FFont = FWorkFont;
    FIndeterminateParts = FWorkIndeterminateParts;
}

void TCompactFontState::Cancel()
{
    Prepare();
}

bool TCompactFontState::CanConfirm() const
{
    // Making a part mixed leaves the working font as it was, so the mixed bits have to be compared
    // as well.
    return !SameFont(FFont, FWorkFont) || FWorkIndeterminateParts != FIndeterminateParts;
}

int TCompactFontState::GetStyleIndex() const
{
    if (IsMixed(fpFontStyle)) {
        return -1;
    }
    const TFontStyles style = FWorkFont.Style();
    return ((style & fsBold) ? 1 : 0) + ((style & fsItalic) ? 2 : 0);
}

TCheckState TCompactFontState::EffectState(TFontStyle effect) const
{
    if (IsMixed(fpFontEffect)) {
        return TCheckState::Grey;
    }
    return (FWorkFont.Style() & effect) ? TCheckState::Checked : TCheckState::Unchecked;
}

TCheckState TCompactFontState::GetStrikeOutState() const
{
    return EffectState(fsStrikeOut);
}

TCheckState TCompactFontState::GetUnderlineState() const
{
    return EffectState(fsUnderline);
}

TColor TCompactFontState::GetShownColor() const
{
    return IsMixed(fpFontColor) ? clNone : FWorkFont.Color();
}

bool TCompactFontState::SameFont(const TFont& a, const TFont& b)
{
    return a.Name() == b.Name() && a.Size() == b.Size() && a.Style() == b.Style() && a.Color() == b.Color();
}
