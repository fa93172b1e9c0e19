/*
 * Keeps the general node and edge views in step with their model and lays out their labels. Update
 * copies the name, stereotype and property text from the model into the labels, and for a node
 * also looks up the stereotype's icon. A node's Draw then arranges the view and paints either the
 * icon or the ordinary shape. The icon and its size are the state shared between the two phases:
 * Update sets them, arranging and drawing only read them.
 */
#include "diagrams/views/generated/uml_general_edge_view.h"
#include "diagrams/views/generated/uml_general_node_view.h"
#include "diagrams/views/generated/uml_name_compartment_view.h"
#include "diagrams/views/property_text.h"
#include "diagrams/views/stereotype_icons.h"
#include "diagrams/views/view_parts.h"
#include "framework/drawing/canvas.h"
#include "framework/extensions/extension_manager.h"
#include "framework/extensions/stereotype.h"
#include "framework/views/edge_label_view.h"
#include "framework/views/label_view.h"
#include "umlmodel/generated/uml_classifier.h"
#include "umlmodel/generated/uml_namespace.h"
#include "umlmodel/generated/uml_parameter.h"
#include "umlmodel/generated/uml_structural_feature.h"

#include <algorithm>
#include <numbers>

namespace {

// Name and stereotype share an angle and differ in distance, 15 against 30, so they do not
// overlap; the property label takes the opposite angle.
constexpr PEdgeLabelPlacement GeneralNamePlacement { epMiddle, 15, std::numbers::pi / 2 },
    GeneralStereotypePlacement { epMiddle, 30, std::numbers::pi / 2 },
    GeneralPropertyPlacement { epMiddle, 15, -std::numbers::pi / 2 };

} // namespace

bool PUMLGeneralNodeView::IsIconShown() const
{
    // A loaded icon is needed besides the display setting. Without one the view falls back to its
    // ordinary shape, and Update shows the stereotype as text instead.
    return FIcon && GetStereotypeDisplay() == sdkIcon;
}

std::string PUMLGeneralNodeView::ComposeNameText() const
{
    const PModel* model = GetModel();
    if (!model)
        return {};
    // Only the direct owner is named: Invoice in Orders in Shop gives "Orders::Invoice". An
    // element without a namespace keeps its bare name.
    if (GetShowParentName())
        if (const auto* element = dynamic_cast<const PUMLModelElement*>(model))
            if (const PUMLNamespace* owner = element->GetNamespace())
                return owner->GetName() + "::" + model->GetName();
    return model->GetName();
}

int32_t PUMLGeneralNodeView::GetIconWidth() const
{
    return FIconWidth;
}

int32_t PUMLGeneralNodeView::GetIconHeight() const
{
    return FIconHeight;
}

void PUMLGeneralNodeView::InitializeView()
{
    PNodeView::InitializeView();
    auto* compartment = NewSubView<PUMLNameCompartmentView>("UMLNameCompartmentView", nullptr);
    SetNameCompartment(compartment);
    compartment->InitializeView();
}

void PUMLGeneralNodeView::Draw(PCanvas& canvas)
{
    if (!GetVisible())
        return;
    // Arranging comes first because the icon's area ends at the top of the name compartment, which
    // is placed there. An invisible view has returned already and is not arranged by this call.
    Arrange(canvas);
    if (IsIconShown())
        DrawStereotypeIcon(canvas);
    else
        DrawObject(canvas);
    // Sub-views are drawn after the shape or icon, so that it does not cover them.
    for (int i = 0; i < GetSubViewCount(); ++i)
        GetSubViewAt(i)->Draw(canvas);
    if (!GetModel())
        DrawNoModelMark(canvas);
}

void PUMLGeneralNodeView::Arrange(PCanvas& canvas)
{
    // The sub-views go first: the steps below take this view's minimum size from the name
    // compartment's.
    for (int i = 0; i < GetSubViewCount(); ++i)
        GetSubViewAt(i)->Arrange(canvas);
    if (IsIconShown())
        ArrangeForIcon(canvas);
    else
        ArrangeObject(canvas);
}

void PUMLGeneralNodeView::ArrangeObject(PCanvas& canvas)
{
    PNodeView::ArrangeObject(canvas);
    PUMLNameCompartmentView* name = GetNameCompartment();
    if (!name)
        return;
    // The floors of 30 and 20 keep a view with a short name from collapsing: a name height of 12
    // gives 20, one of 25 gives 27.
    SetMinWidth(std::max(name->GetMinWidth(), 30));
    SetMinHeight(std::max(name->GetMinHeight() + 2, 20));
    name->SetLeft(GetLeft());
    name->SetTop(GetTop());
    name->SetRight(GetRight());
}

void PUMLGeneralNodeView::ArrangeForIcon(PCanvas&)
{
    PUMLNameCompartmentView* name = GetNameCompartment();
    if (!name)
        return;
    SetMinWidth(std::max(name->GetMinWidth(), FIconWidth));
    // Name and icon are stacked, with 2 units to spare: a name height of 14 and an icon height of
    // 32 give 48.
    SetMinHeight(name->GetMinHeight() + FIconHeight + 2);
    // The resize must precede the placing of the name, which is measured from the bottom edge.
    if (GetAutoResize()) {
        SetWidth(GetMinWidth());
        SetHeight(GetMinHeight());
    }
    // The name goes under the icon.
    name->SetLeft(GetLeft());
    name->SetRight(GetRight());
    name->SetTop(GetBottom() - name->GetHeight() - 2);
}

// Needs a loaded icon, since FIcon is dereferenced without a test; Draw comes here only when
// IsIconShown holds.
void PUMLGeneralNodeView::DrawStereotypeIcon(PCanvas& canvas)
{
    ApplyPenAndBrush(canvas);
    const int32_t areaBottom = GetNameCompartment() ? GetNameCompartment()->GetTop() : GetBottom();
    TRect rect { GetLeft(), GetTop(), GetRight(), areaBottom };
    const int32_t w = rect.Right - rect.Left, h = rect.Bottom - rect.Top;
    // The ratio comes from the profile's icon size, else from the picture itself; without
    // room or without a ratio nothing is drawn (a height of 0 divided before).
    const int32_t iconWidth = FIconWidth > 0 && FIconHeight > 0 ? FIconWidth : FIcon->Width();
    const int32_t iconHeight = FIconWidth > 0 && FIconHeight > 0 ? FIconHeight : FIcon->Height();
    if (w <= 0 || h <= 0 || iconWidth <= 0 || iconHeight <= 0)
        return;
    // Width to height in percent, truncated: 48 by 32 gives 150. The 64-bit product cannot
    // overflow. An icon over a hundred times as high as wide gives 0 and is not drawn.
    const int64_t r = int64_t { iconWidth } * 100 / iconHeight;
    if (r <= 0)
        return;
    // The area is narrower than the icon's ratio, so the width is filled and the height follows.
    // With ratio 150, an area of 60 by 80 gives 75, a drawn height of 40 and 20 units free above
    // and below.
    if (int64_t { w } * 100 / h < r) {
        const auto drawn = static_cast<int32_t>(int64_t { w } * 100 / r);
        rect.Top += (h - drawn) / 2;
        rect.Bottom = rect.Top + drawn;
    } else {
        // Here the height is filled: with ratio 150, an area of 90 by 40 gives a drawn width of 60
        // and 15 units free on either side.
        const auto drawn = static_cast<int32_t>(r * h / 100);
        rect.Left += (w - drawn) / 2;
        rect.Right = rect.Left + drawn;
    }
    canvas.StretchDraw(rect, *FIcon);
}

void PUMLGeneralNodeView::DrawNoModelMark(PCanvas& canvas)
{
    canvas.DrawModelMissingMark(GetLeft() + GetWidth() * 3 / 4, GetTop() + GetHeight() / 4);
}

void PUMLGeneralNodeView::Update()
{
    PModel* model = GetModel();
    // Without a model the labels and the icon stay as they were last set.
    if (!model)
        return;
    PNodeView::Update();
    PLabelView* nameLabel = NameLabelOf(*this);
    const std::string name = ComposeNameText();
    // Typed features and parameters show this classifier's name: they follow a change of it.
    // Compared with the composed text, so a shown parent name or a role's "/" and base do not
    // count as a change.
    if (nameLabel && nameLabel->GetText() != name)
        if (auto* classifier = dynamic_cast<PUMLClassifier*>(model)) {
            for (int i = 0; i < classifier->GetTypedFeatureCount(); ++i)
                classifier->GetTypedFeatureAt(i)->UpdateViews();
            for (int i = 0; i < classifier->GetTypedParameterCount(); ++i)
                classifier->GetTypedParameterAt(i)->UpdateViews();
        }
    // Set only after the comparison above; setting it earlier would make every new name look
    // already shown, and the typed features would not be told.
    if (nameLabel)
        nameLabel->SetText(name);

    // Cleared before the lookup, so a stereotype that was removed, is unknown or has no icon file
    // does not leave the former icon behind.
    FIcon = nullptr;
    FIconWidth = FIconHeight = 0;
    const auto* element = dynamic_cast<const PExtensibleModel*>(model);
    const std::string stereotypeName = element ? element->GetStereotypeName() : std::string();
    // A non-empty name also proves that element is not null, which the lookup relies on.
    if (!stereotypeName.empty() && GlobalExtensionManager())
        if (const PStereotype* stereotype = GlobalExtensionManager()->FindStereotype(
                element->GetStereotypeProfile(), stereotypeName, model->GetClassName()))
            if (!stereotype->GetIconFile().empty())
                if ((FIcon = LoadStereotypeIcon(stereotype->GetIconFile()))) {
                    FIconWidth = stereotype->GetIconMinWidth();
                    FIconHeight = stereotype->GetIconMinHeight();
                }
    // This follows the icon lookup because IsIconShown reads FIcon: the stereotype text is blanked
    // when the icon takes its place.
    if (PUMLNameCompartmentView* compartment = GetNameCompartment()) {
        if (PLabelView* label = compartment->GetStereotypeLabel())
            label->SetText(GetStereotypeDisplay() == sdkNone || IsIconShown()
                    ? std::string()
                    : StereotypeText(stereotypeName));
        if (PLabelView* label = compartment->GetPropertyLabel())
            label->SetText(GetPropertyText(element));
    }
}

void PUMLGeneralEdgeView::InitializeView()
{
    PEdgeView::InitializeView();
    SetNameLabel(NewEdgeLabel(*this, GeneralNamePlacement, GetModel()));
    SetStereotypeLabel(NewEdgeLabel(*this, GeneralStereotypePlacement, GetModel()));
    SetPropertyLabel(NewEdgeLabel(*this, GeneralPropertyPlacement, GetModel()));
}

void PUMLGeneralEdgeView::AfterLoad(PObjectReader& reader)
{
    // The base class loads first, so that the test below sees a property label that came with the
    // file.
    PEdgeView::AfterLoad(reader);
    // Files written before property labels existed lack one.
    if (!GetPropertyLabel())
        SetPropertyLabel(NewEdgeLabel(*this, GeneralPropertyPlacement, GetModel()));
}

void PUMLGeneralEdgeView::ArrangeObject(PCanvas& canvas)
{
    PEdgeView::ArrangeObject(canvas);
    // Visibility is derived from the text at each arrangement, so a label that Update has emptied
    // disappears only when the edge is next arranged.
    if (PEdgeLabelView* label = GetNameLabel())
        label->SetVisible(!label->GetText().empty());
    if (PEdgeLabelView* label = GetStereotypeLabel())
        label->SetVisible(!label->GetText().empty());
    if (PEdgeLabelView* label = GetPropertyLabel())
        label->SetVisible(GetShowProperty() && !label->GetText().empty());
}

void PUMLGeneralEdgeView::Update()
{
    PModel* model = GetModel();
    if (!model)
        return;
    PEdgeView::Update();
    if (PEdgeLabelView* label = GetNameLabel())
        label->SetText(model->GetName());
    // For any other kind of model the stereotype and property labels keep their texts.
    if (const auto* element = dynamic_cast<const PUMLModelElement*>(model)) {
        if (PEdgeLabelView* label = GetStereotypeLabel())
            label->SetText(StereotypeText(element->GetStereotypeName()));
        if (PEdgeLabelView* label = GetPropertyLabel())
            label->SetText(GetPropertyText(element));
    }
}
