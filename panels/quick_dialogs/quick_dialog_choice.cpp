/*
 * Decides which quick dialog opens for a view, and on which element and item index. From a point,
 * an ordered list of rules tests the view's class and then its compartments, name area or nearest
 * end; a label may pass the question on to its host, and the rules then run again. From a model
 * element, the item's place in its shown compartment is looked up instead. An empty choice means
 * that no dialog opens. The zoom and truncation helpers at the end serve the dialogs' placement.
 */
#include "panels/quick_dialogs/quick_dialog_choice.h"

#include "diagrams/views/generated/uml_view_classes.h"
#include "framework/drawing/canvas.h"
#include "framework/drawing/points.h"
#include "framework/views/diagram_view.h"
#include "framework/views/edge_label_view.h"
#include "framework/views/node_label_view.h"
#include "panels/quick_dialogs/compartment_items.h"
#include "umlmodel/generated/uml_classes.h"

#include <cmath>

namespace {

using C = TQuickDialogClass;

// The item of a shown compartment under the point, -1 when none.
int ItemUnder(PCanvas& canvas, PUMLListCompartmentView* compartment, TPoint point)
{
    return CompartmentShows(compartment) ? compartment->ItemIndexAt(canvas, point) : -1;
}

// The action at a place counted over the state's entry actions, do activities and exit
// actions; nil past the end.
PUMLAction* ActionAt(const PUMLState& state, int index)
{
    // Each list that ends before the index takes its count off it. With two entry actions, one do
    // activity and two exit actions, index 3 becomes 1 after the entry list and 0 after the do
    // list, which is the first exit action.
    for (int list = alEntry; list <= alExit; ++list) {
        const int count = GetActionCount(state, list);
        if (index < count)
            return GetActionAt(state, list, index);
        index -= count;
    }
    return nullptr;
}

TQuickDialogChoice Feature(PView* view, PModel* element, int index)
{
    if (!element)
        return {};
    return { C::Feature, view, element, index };
}

// An item under the point in the first compartment that has one, else the view's own dialog.
TQuickDialogChoice ItemOrOwn(PCanvas& canvas, PView* view, TPoint point, bool hitTest, C own,
    std::initializer_list<std::pair<PUMLListCompartmentView*, TItemKind>> compartments)
{
    if (hitTest) {
        // The order of the list decides: the first compartment with an item under the point wins.
        // Without a hit test no compartment is asked.
        for (const auto& [compartment, kind] : compartments) {
            const int index = ItemUnder(canvas, compartment, point);
            if (index >= 0)
                return ItemTarget(view, view->GetModel(), kind, index);
        }
    }
    return { own, view };
}

// The end numbers are those of NearestEnd and the label helpers, 0 for the tail and 1 for the
// head. An edge that is neither an association nor a link gives nil.
PModel* EndOf(PModel* edge, int end)
{
    if (auto* association = dynamic_cast<PUMLAssociation*>(edge))
        return association->GetConnectionAt(end);
    if (auto* link = dynamic_cast<PUMLLink*>(edge))
        return link->GetConnectionAt(end);
    return nullptr;
}

// An association's labels name the end they belong to: 1 head, 0 tail, -1 neither.
int EndOfAssociationLabel(const PUMLAssociationView& host, const PView* label)
{
    // Labels are told apart by address, so the label must be the very object the association view
    // holds.
    if (label == host.GetHeadRoleNameLabel() || label == host.GetHeadMultiplicityLabel()
        || label == host.GetHeadPropertyLabel())
        return 1;
    if (label == host.GetTailRoleNameLabel() || label == host.GetTailMultiplicityLabel()
        || label == host.GetTailPropertyLabel())
        return 0;
    return -1;
}

int EndOfLinkLabel(const PUMLLinkView& host, const PView* label)
{
    if (label == host.GetHeadEndLabel())
        return 1;
    if (label == host.GetTailEndLabel())
        return 0;
    return -1;
}

TQuickDialogChoice ForLabel(PEdgeLabelView& label, PView*& host)
{
    PView* edge = label.GetHost();
    // The host is set even when the choice comes back empty, because Choose goes on with it.
    host = edge ? edge : label.GetParent();
    if (auto* association = dynamic_cast<PUMLAssociationView*>(host)) {
        const int end = EndOfAssociationLabel(*association, &label);
        if (end >= 0)
            return { C::AssociationEnd, host, EndOf(association->GetModel(), end) };
        return { C::General, host };
    }
    if (auto* link = dynamic_cast<PUMLLinkView*>(host)) {
        const int end = EndOfLinkLabel(*link, &label);
        // A link keeps the general dialog at its ends too; just the element differs, and nil means
        // no particular end.
        return { C::General, host, end >= 0 ? EndOf(link->GetModel(), end) : nullptr };
    }
    return {};
}

template <class... Ts> bool IsAny(const PView* view)
{
    // The casts also match derived classes, and the fold stops at the first match.
    return (dynamic_cast<const Ts*>(view) || ...);
}

// One pass of the rules; false in `again` means the choice stands.
TQuickDialogChoice Choose(PCanvas& canvas, PView*& view, TPoint point, bool& hitTest, bool& again)
{
    again = false;
    // Notes and texts come before the model check, since their dialog works on the view and needs
    // no model.
    if (IsAny<PUMLNoteView, PUMLTextView>(view))
        return { C::Note, view };
    if (!view->GetModel())
        return {};
    // From here on the first matching rule wins. Since a cast also accepts derived classes, a rule
    // for a specific class has to stand before a rule for one of its bases.
    if (auto* subsystem = dynamic_cast<PUMLSubsystemView*>(view))
        return ItemOrOwn(canvas, view, point, hitTest, C::Subsystem,
            { { subsystem->GetOperationCompartment(), TItemKind::Operation } });
    if (IsAny<PUMLPackageView, PUMLCustomComponentView, PUMLCustomNodeView, PUMLCollaborationView,
            PUMLCollaborationInstanceSetView, PUMLActionStateView, PUMLSwimlaneView, PUMLGeneralizationView,
            PUMLDependencyView, PUMLRealizationView, PUMLIncludeView, PUMLExtendView, PUMLTransitionView>(
            view))
        return { C::General, view };
    if (IsAny<PUMLCustomColObjectView, PUMLCustomSeqObjectView>(view))
        return { C::CustomObject, view };
    if (auto* classifier = dynamic_cast<PUMLClassifierView*>(view))
        return ItemOrOwn(canvas, view, point, hitTest, C::Classifier,
            { { classifier->GetAttributeCompartment(), TItemKind::Attribute },
                { classifier->GetOperationCompartment(), TItemKind::Operation } });
    if (auto* enumeration = dynamic_cast<PUMLEnumerationView*>(view))
        return ItemOrOwn(canvas, view, point, hitTest, C::Classifier,
            { { enumeration->GetEnumerationLiteralCompartment(), TItemKind::Literal },
                { enumeration->GetOperationCompartment(), TItemKind::Operation } });
    if (auto* association = dynamic_cast<PUMLAssociationView*>(view)) {
        // Near an end the association end's dialog opens; near the middle, or without a hit test,
        // the association's own.
        const int end = hitTest ? NearestEnd(association->GetPoints(), point) : -1;
        if (end >= 0)
            return { C::AssociationEnd, view, EndOf(view->GetModel(), end) };
        return { C::General, view };
    }
    if (auto* link = dynamic_cast<PUMLLinkView*>(view)) {
        const int end = hitTest ? NearestEnd(link->GetPoints(), point) : -1;
        return { C::General, view, end >= 0 ? EndOf(view->GetModel(), end) : nullptr };
    }
    if (auto* state = dynamic_cast<PUMLCustomStateView*>(view)) {
        PUMLNameCompartmentView* name = state->GetNameCompartment();
        // The name compartment, or a request without a hit test, opens the state's own dialog.
        // Elsewhere in the state an action is looked for, and a model that is not a PUMLState gets
        // no dialog.
        if (!hitTest || (name && name->ContainsXY(canvas, point.x, point.y)))
            return { C::State, view };
        const int index = ItemUnder(canvas, state->GetInternalTransitionCompartment(), point);
        const auto* model = dynamic_cast<const PUMLState*>(view->GetModel());
        return model ? Feature(view, ActionAt(*model, index), index) : TQuickDialogChoice {};
    }
    if (dynamic_cast<PUMLCustomColMessageView*>(view))
        return { C::ColMessage, view };
    if (dynamic_cast<PUMLCustomSeqMessageView*>(view))
        return { C::Message, view };
    if (auto* label = dynamic_cast<PEdgeLabelView*>(view)) {
        PView* host = nullptr;
        const TQuickDialogChoice choice = ForLabel(*label, host);
        // A finished choice stands, and a label without a host ends the search here.
        if (choice || !host)
            return choice;
        view = host;
        // The hit test is switched on for the host even if the caller had it off, so the point can
        // pick an end or an item there.
        hitTest = again = true;
        return {};
    }
    if (auto* label = dynamic_cast<PNodeLabelView*>(view)) {
        PView* host = label->GetHost();
        view = host ? host : label->GetParent();
        // With neither host nor parent the view becomes nil and both flags false, so the empty
        // choice stands.
        hitTest = again = view != nullptr;
        return {};
    }
    return {};
}

int64_t Distance(TPoint a, TPoint b)
{
    // Working in double keeps the difference of two far-apart 32-bit coordinates from overflowing.
    // The result drops its fraction, so (0,0) to (1,1) counts as 1.
    const double dx = static_cast<double>(a.x) - b.x, dy = static_cast<double>(a.y) - b.y;
    return static_cast<int64_t>(std::sqrt(dx * dx + dy * dy));
}

} // namespace

TQuickDialogChoice SelectQuickDialogClass(PCanvas& canvas, PView* view, TPoint point, bool hitTest)
{
    // A label hands over to its host, which is never a label of a label more than a few deep.
    for (int pass = 0; view && pass < 8; ++pass) {
        // Choose may replace the view and the hit test flag; both are local copies, so the caller
        // sees none of it. The pass limit also ends a chain of hosts that runs in a circle.
        bool again = false;
        TQuickDialogChoice choice = Choose(canvas, view, point, hitTest, again);
        if (!again)
            return choice;
    }
    return {};
}

// Gives 0 for the tail, 1 for the head and -1 when the middle is at least as near or there are no
// points. On a line from (0,0) to (100,0), x 20 gives 0 and x 90 gives 1, while x 25 is as far
// from the tail as from the middle and gives -1.
int NearestEnd(const PPoints& points, TPoint point)
{
    const int n = points.Count();
    if (n == 0)
        return -1;
    const int m = n < 3 ? 0 : n / 2;
    // The middle lies halfway along one segment: points 0 and 1 of a two-point line, points 1 and
    // 2 of three. The min keeps a single point from reading past the end.
    const TPoint pm = points.Point(m), pn = points.Point(std::min(m + 1, n - 1));
    const TPoint middle { static_cast<int32_t>((static_cast<int64_t>(pm.x) + pn.x) / 2),
        static_cast<int32_t>((static_cast<int64_t>(pm.y) + pn.y) / 2) };
    const int64_t toTail = Distance(point, points.Point(0));
    const int64_t toHead = Distance(point, points.Point(n - 1));
    const int64_t toMiddle = Distance(point, middle);
    if (toMiddle <= toTail && toMiddle <= toHead)
        return -1;
    return toTail <= toHead ? 0 : 1;
}

TQuickDialogChoice ChooseFeatureDialog(PView* view, PModel* element)
{
    if (!view || !element)
        return {};
    const TItemKind kind = ItemKindOf(element);
    // An item whose compartment is not shown has no row to place a dialog over.
    if (!CompartmentShows(CompartmentOf(view, kind)))
        return {};
    int index = -1;
    if (kind == TItemKind::Action) {
        if (const auto* state = dynamic_cast<const PUMLCompositeState*>(view->GetModel()))
            if (const TActionPlace place = FindActionList(*state, static_cast<PUMLAction*>(element)))
                index = GetOverallActionIndex(*state, place);
    } else {
        // An operation opens only over its own classifier's view.
        PModel* owner = ItemOwner(element, view);
        if (kind != TItemKind::Operation || owner == view->GetModel())
            index = GetItemIndex(owner, element);
    }
    // The index is still -1 when no rule above found a place for the element.
    if (index < 0)
        return {};
    return { TQuickDialogClass::Feature, view, element, index };
}

double ViewZoom(const PView* view)
{
    const PDiagramView* diagramView = view ? view->GetDiagramView() : nullptr;
    const PCanvas* canvas = diagramView ? diagramView->GetCanvas() : nullptr;
    // Without a canvas, or with a zero denominator that cannot be divided by, the view counts as
    // unzoomed.
    if (!canvas || canvas->ZoomFactor.Denominator == 0)
        return 1.0;
    return canvas->ZoomFactor.Scale();
}

int32_t Truncated(double value)
{
    // Rounds toward zero, so 7.9 gives 7 and -7.9 gives -7, not -8. The value must fit 32 bits, as
    // C++ leaves the conversion undefined otherwise.
    return static_cast<int32_t>(std::trunc(value));
}
