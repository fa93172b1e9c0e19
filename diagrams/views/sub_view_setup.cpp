/*
 * Hands a sub-view field over from one view to another. ReplaceSubView detaches the old view,
 * gives the new one its optional set-up and then adds it to the owner, so the settings are in
 * place before the owner takes it. ApplySetup finds out by casts which settings the view can take.
 */
#include "diagrams/views/sub_view_setup.h"

#include "framework/views/edge_label_view.h"
#include "framework/views/label_view.h"
#include "framework/views/node_label_view.h"

namespace {

// The three label kinds share their text but not a base class.
template <class Label> bool AlignLabel(PView& view, const PSubViewSetup& setup)
{
    auto* label = dynamic_cast<Label*>(&view);
    if (!label)
        return false;
    if (setup.HorizontalAlignment >= 0)
        label->SetHorizontalAlignment(static_cast<uint8_t>(setup.HorizontalAlignment));
    if (setup.VerticalAlignment >= 0)
        label->SetVerticalAlignment(static_cast<uint8_t>(setup.VerticalAlignment));
    return true;
}

void ApplySetup(PView& view, const PSubViewSetup& setup)
{
    if (setup.Selectable >= 0)
        view.SetSelectable(setup.Selectable != 0);
    // The first label kind that fits ends the chain; a view that is no label fails all three casts
    // and keeps its state.
    if (!AlignLabel<PLabelView>(view, setup) && !AlignLabel<PNodeLabelView>(view, setup))
        AlignLabel<PEdgeLabelView>(view, setup);
    if (auto* node = dynamic_cast<PNodeView*>(&view)) {
        if (setup.Sizable >= 0)
            node->SetSizable(static_cast<uint8_t>(setup.Sizable));
        if (setup.Movable >= 0)
            node->SetMovable(static_cast<uint8_t>(setup.Movable));
    }
    if (setup.HasFromParent) {
        const uint8_t bits = setup.FromParent;
        // The six flags are set together: with 5 (1 + 4) line colour and font face follow the
        // parent, and the other four are switched off, not left alone.
        view.SetLineColorFromParent(bits & PSubViewSetup::LineColor);
        view.SetFillColorFromParent(bits & PSubViewSetup::FillColor);
        view.SetFontFaceFromParent(bits & PSubViewSetup::FontFace);
        view.SetFontSizeFromParent(bits & PSubViewSetup::FontSize);
        view.SetFontColorFromParent(bits & PSubViewSetup::FontColor);
        view.SetFontStyleFromParent(bits & PSubViewSetup::FontStyle);
    }
}

} // namespace

void ReplaceSubView(PView& owner, PView* old, PView* value, const PSubViewSetup* setup)
{
    if (old == value)
        return;
    if (old)
        owner.RemoveSubView(old);
    if (!value)
        return;
    if (setup)
        ApplySetup(*value, *setup);
    owner.AddSubView(value);
}
