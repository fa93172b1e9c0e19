#pragma once

#include "platform/device/drawing_tools.h"

#include <string>

// Parts of a font the compact font dialog edits; style is bold and italic, effect is
// strike-out and underline.
enum TCompactFontDialogPart : int {
    fpFontName = 1,
    fpFontSize = 2,
    fpFontColor = 4,
    fpFontStyle = 8,
    fpFontEffect = 16,
};
using TCompactFontDialogParts = int;

enum TCompactFontDialogOption : int {
    foNoPreview = 1,
    foLimitSize = 2,
    foApplyButton = 4,
};
using TCompactFontDialogOptions = int;

// A check box's three states.
enum class TCheckState { Unchecked, Checked, Grey };

// What the compact font dialog's controls edit, apart from its widgets: the font and the parts
// left mixed as the caller gave them, and the working copies the controls change until OK or
// Apply stores them. A mixed part keeps its value in the working font, untouched.
class TCompactFontState {
public:
    static constexpr int DefaultSize = 8;

    const TFont& GetFont() const { return FFont; }
    // Sets the working copy too.
    void SetFont(const TFont& font);
    TCompactFontDialogParts GetIndeterminateParts() const { return FIndeterminateParts; }
    // Sets the working copy too.
    void SetIndeterminateParts(TCompactFontDialogParts parts);
    TCompactFontDialogParts GetDisableParts() const { return FDisableParts; }
    void SetDisableParts(TCompactFontDialogParts parts) { FDisableParts = parts; }
    TCompactFontDialogOptions GetOptions() const { return FOptions; }
    void SetOptions(TCompactFontDialogOptions options) { FOptions = options; }
    int GetMinFontSize() const { return FMinFontSize; }
    void SetMinFontSize(int size) { FMinFontSize = size; }
    int GetMaxFontSize() const { return FMaxFontSize; }
    void SetMaxFontSize(int size) { FMaxFontSize = size; }

    const TFont& GetWorkFont() const { return FWorkFont; }
    TCompactFontDialogParts GetWorkIndeterminateParts() const { return FWorkIndeterminateParts; }
    bool IsMixed(TCompactFontDialogPart part) const { return (FWorkIndeterminateParts & part) != 0; }
    bool IsDisabled(TCompactFontDialogPart part) const { return (FDisableParts & part) != 0; }

    // The working copies start from the font and the mixed parts.
    void Prepare();

    // The controls' changes. A name or style text that is not a listed one changes nothing
    // (listed false, or a style index of -1); an empty text makes the part mixed.
    void NameTextChanged(const std::string& text, bool listed);
    void NameChosen(const std::string& name);
    // Style index: 0 regular, 1 bold, 2 italic, 3 bold italic.
    void StyleTextChanged(const std::string& text, int listedIndex);
    void StyleChosen(int index);
    // Not a positive integer gives the default size; with foLimitSize the size is held to the limits.
    void SizeTextChanged(const std::string& text);
    void StrikeOutClicked(TCheckState state);
    void UnderlineClicked(TCheckState state);
    // clNone makes the colour mixed.
    void ColorChanged(TColor color);

    // OK and Apply store the working copies; Cancel drops them.
    void Accept();
    void Cancel();
    // Something can be confirmed: the working copies differ from what was given.
    bool CanConfirm() const;

    // What the controls show.
    // -1 when mixed.
    int GetStyleIndex() const;
    TCheckState GetStrikeOutState() const;
    TCheckState GetUnderlineState() const;
    // clNone when mixed.
    TColor GetShownColor() const;

    // Equal face name (exact), size, style set and colour.
    static bool SameFont(const TFont& a, const TFont& b);

private:
    void SetMixed(TCompactFontDialogPart part, bool mixed);
    void SetEffect(TFontStyle effect, TCheckState state);
    TCheckState EffectState(TFontStyle effect) const;

    TFont FFont;
    TCompactFontDialogParts FIndeterminateParts = 0;
    TCompactFontDialogParts FDisableParts = 0;
    TCompactFontDialogOptions FOptions = 0;
    int FMinFontSize = 1;
    int FMaxFontSize = 48;
    TFont FWorkFont;
    TCompactFontDialogParts FWorkIndeterminateParts = 0;
};
