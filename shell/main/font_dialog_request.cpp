/*
 * Compares the fonts of the selected views with that of the first and records the differences as
 * dialog flags. After the dialog, SelectedFontPartsOf turns the flags that are left into the parts
 * to apply, using the table to change from one numbering to the other.
 */
#include "shell/main/font_dialog_request.h"

#include "diagrams/views/generated/uml_custom_text_view.h"
#include "framework/views/view.h"

namespace {

// The masks split one style value into the two halves the dialog treats as separate parts, so a
// difference in underline does not make bold and italic undecided.
constexpr TFontStyles kStyleBits = fsBold | fsItalic;
constexpr TFontStyles kEffectBits = fsUnderline | fsStrikeOut;

// The two numberings differ; each dialog part names its counterpart here.
constexpr struct {
    int Dialog;
    int Selected;
} kPartTranslation[] = {
    { fdpName, sfpFace },
    { fdpSize, sfpSize },
    { fdpColor, sfpColor },
    { fdpStyle, sfpStyle },
    { fdpEffect, sfpEffect },
};

} // namespace

TFontDialogRequest FontRequestOfViews(const std::vector<PView*>& views)
{
    TFontDialogRequest request;
    // An empty selection has to return before front() is used. The pointers themselves must not be
    // null, as each is dereferenced.
    if (views.empty()) {
        return request;
    }
    const PView& first = *views.front();
    request.Font.SetName(first.GetFontFace());
    request.Font.SetSize(first.GetFontSize());
    request.Font.SetColor(first.GetFontColor());
    request.Font.SetStyle(first.GetFontStyle() & kStyleBits);
    bool mixedKinds = false;
    for (const PView* view : views) {
        // Stands before the skip of the first view, because the kind of that view counts as well.
        if (!dynamic_cast<const PUMLCustomTextView*>(view)) {
            mixedKinds = true;
        }
        if (view == views.front()) {
            continue;
        }
        if (view->GetFontFace() != first.GetFontFace()) {
            request.IndeterminateParts |= fdpName;
        }
        if (view->GetFontSize() != first.GetFontSize()) {
            request.IndeterminateParts |= fdpSize;
        }
        if (view->GetFontColor() != first.GetFontColor()) {
            request.IndeterminateParts |= fdpColor;
        }
        // A bold view followed by a bold, underlined one agrees here and differs only in the
        // effect test below, so just fdpEffect is set.
        if ((view->GetFontStyle() & kStyleBits) != (first.GetFontStyle() & kStyleBits)) {
            request.IndeterminateParts |= fdpStyle;
        }
        if ((view->GetFontStyle() & kEffectBits) != (first.GetFontStyle() & kEffectBits)) {
            request.IndeterminateParts |= fdpEffect;
        }
    }
    if (mixedKinds) {
        request.DisabledParts = fdpStyle | fdpEffect;
    }
    return request;
}

// With disabled parts 24 and indeterminate part 1, name, style and effect drop out; size adds 2
// and colour, 4 in the dialog, adds 16, giving 18.
int SelectedFontPartsOf(int disabledParts, int indeterminateParts)
{
    int parts = 0;
    for (const auto& part : kPartTranslation) {
        if (indeterminateParts & part.Dialog) {
            continue;
        }
        // Only style and effect can be held back as disabled; a disabled bit for name, size or
        // colour has no influence.
        if ((part.Dialog == fdpStyle || part.Dialog == fdpEffect) && (disabledParts & part.Dialog)) {
            continue;
        }
        parts |= part.Selected;
    }
    return parts;
}
