/*
 * Makes views and joins them to models, other views and the diagram. CreateViewByKind does the
 * work: it picks the table variant for the diagram, checks the ends, then creates, connects,
 * places, sizes and styles the view. CreateViewBetweenPoints finds the ends by hit-testing first.
 * CreateModelAndView also makes the model element, choosing its owner and ends from the views
 * under the two points, and removes it again if no view results. Hit tests and bounds need a
 * canvas, which CanvasOf picks.
 */
#include "appcore/factory/uml_factory.h"

#include "appcore/factory/uml_factory_errors.h"
#include "appcore/factory/uml_view_defaults.h"
#include "appcore/factory/view_kind_table.h"
#include "diagrams/views/generated/uml_view_enumerations.h"
#include "framework/model/diagram.h"
#include "framework/model/meta_class.h"
#include "framework/model/meta_model.h"
#include "framework/views/diagram_view.h"
#include "framework/views/edge_parasitic_view.h"
#include "framework/views/edge_view.h"
#include "framework/views/node_view.h"
#include "platform/rtl/conversions.h"

#include <algorithm>
#include <cstdlib>
#include <numbers>
#include <string>

namespace {

// The first match wins. A variant without diagram classes fits every diagram and ends the search,
// so variants for particular diagrams must stand before it in the row.
const TViewVariant* FindVariant(const TViewKindRow& row, const PDiagramView* diagramView)
{
    for (const TViewVariant& variant : row.Variants) {
        if (variant.ViewClass.empty())
            continue;
        if (variant.Diagrams[0].empty())
            return &variant;
        for (std::string_view diagram : variant.Diagrams)
            if (!diagram.empty() && IsOf(diagramView, diagram))
                return &variant;
    }
    return nullptr;
}

// The tail and head the variant gives the new edge, checked.
struct TEnds {
    PView* Tail = nullptr;
    PView* Head = nullptr;
};

// Runs before the view is created, so a refusal leaves nothing behind. The result may differ from
// the views passed in: ends can be swapped or replaced by their lifelines.
TEnds CheckEnds(const TViewVariant& variant, PView* tailSide, PView* headSide)
{
    switch (variant.Ends) {
    case TViewEnds::None:
        return {};
    case TViewEnds::Plain:
        CheckLink(tailSide && headSide);
        return { tailSide, headSide };
    // One side at least must be a note. The ends are exchanged: a link drawn from A to B gets B as
    // tail and A as head.
    case TViewEnds::NoteLink:
        CheckLink(tailSide && headSide && (IsOf(tailSide, "UMLNoteView") || IsOf(headSide, "UMLNoteView")));
        return { headSide, tailSide };
    // Either drawing direction is accepted, and the association view becomes the tail in both.
    case TViewEnds::AssociationClass:
        if (IsOf(tailSide, "UMLAssociationView") && IsOf(headSide, "UMLClassView"))
            return { tailSide, headSide };
        CheckLink(IsOf(tailSide, "UMLClassView") && IsOf(headSide, "UMLAssociationView"));
        return { headSide, tailSide };
    // The edge joins the LifeLine parts of the two views, not the views themselves, so both must
    // have one.
    case TViewEnds::LifeLines: {
        CheckLink(IsOf(tailSide, variant.EndViewClass) && IsOf(headSide, variant.EndViewClass));
        auto* tail = dynamic_cast<PView*>(tailSide->MOF_GetReference("LifeLine"));
        auto* head = dynamic_cast<PView*>(headSide->MOF_GetReference("LifeLine"));
        CheckLink(tail && head);
        return { tail, head };
    }
    // Tail carries the host edge for CreateViewByKind, which attaches the label to it; there is no
    // head.
    case TViewEnds::HostEdge:
        CheckLink(IsOf(tailSide, variant.EndViewClass));
        return { tailSide, nullptr };
    }
    return {};
}

// Lets one list of defaults serve views of different classes: an attribute the class does not
// declare is skipped.
void SetIfDeclared(PView* view, std::string_view attribute, const std::string& value)
{
    if (view->GetMetaClass() && view->GetMetaClass()->ExistsAttribute(attribute))
        view->MOF_SetAttribute(attribute, value);
}

// General defaults come first and those for particular classes after them, because the later value
// wins. An interface view first gets the common StereotypeDisplay and then the interface's own.
void ApplyDefaultAppearance(PView* view)
{
    const TUMLViewDefaults& d = UMLViewDefaults();
    view->SetFillColor(d.FillColor);
    view->SetLineColor(d.LineColor);
    view->SetFontFace(d.FontFace);
    view->SetFontSize(d.FontSize);
    view->SetFontColor(d.FontColor);
    SetIfDeclared(view, "LineStyle", LineStyleKindToStr(static_cast<LineStyleKind>(d.LineStyle)));
    SetIfDeclared(view, "StereotypeDisplay", StereotypeDisplayKindToText(d.StereotypeDisplay));
    SetIfDeclared(view, "ShowParentName", BoolToStr(d.ShowParentName));
    SetIfDeclared(view, "AutoResize", BoolToStr(d.AutoResize));
    SetIfDeclared(view, "ShowCompartmentVisibility", BoolToStr(d.ShowCompartmentVisibility));
    SetIfDeclared(view, "ShowCompartmentStereotype", BoolToStr(d.ShowCompartmentStereotype));
    SetIfDeclared(view, "ShowOperationSignature", BoolToStr(d.ShowOperationSignature));
    SetIfDeclared(view, "ShowProperty", BoolToStr(d.ShowProperty));
    SetIfDeclared(view, "SuppressAttributes", BoolToStr(d.SuppressAttributes));
    SetIfDeclared(view, "SuppressOperations", BoolToStr(d.SuppressOperations));
    if (IsOf(view, "UMLEnumerationView"))
        SetIfDeclared(view, "SuppressLiterals", BoolToStr(d.EnumerationSuppressLiterals));
    if (IsOf(view, "UMLActorView")) {
        SetIfDeclared(view, "SuppressAttributes", BoolToStr(d.ActorSuppressAttributes));
        SetIfDeclared(view, "SuppressOperations", BoolToStr(d.ActorSuppressOperations));
    }
    if (IsOf(view, "UMLUseCaseView")) {
        SetIfDeclared(view, "SuppressAttributes", BoolToStr(d.UseCaseSuppressAttributes));
        SetIfDeclared(view, "SuppressOperations", BoolToStr(d.UseCaseSuppressOperations));
    }
    if (IsOf(view, "UMLInterfaceView")) {
        SetIfDeclared(view, "StereotypeDisplay", StereotypeDisplayKindToText(d.InterfaceStereotypeDisplay));
        SetIfDeclared(view, "SuppressAttributes", BoolToStr(d.InterfaceSuppressAttributes));
        SetIfDeclared(view, "SuppressOperations", BoolToStr(d.InterfaceSuppressOperations));
    }
}

// Before the first owned view of the class, else at the end.
void Place(PDiagramView* diagramView, PView* view, std::string_view insertBefore)
{
    if (!insertBefore.empty())
        for (int i = 0; i < diagramView->GetOwnedViewCount(); ++i)
            if (IsOf(diagramView->GetOwnedViewAt(i), insertBefore)) {
                diagramView->InsertOwnedView(i, view);
                return;
            }
    diagramView->AddOwnedView(view);
}

} // namespace

// The diagram view's own canvas comes first, then the measuring canvas; nil when there is neither.
PCanvas* PUMLFactory::CanvasOf(const PDiagramView* diagramView) const
{
    PCanvas* canvas = diagramView ? diagramView->GetCanvas() : nullptr;
    return canvas ? canvas : FMeasuringCanvas;
}

PView* PUMLFactory::ViewAt(PDiagramView* diagramView, int32_t x, int32_t y) const
{
    PCanvas* canvas = CanvasOf(diagramView);
    if (!canvas)
        return nullptr;
    PView* view = diagramView->GetViewAt(*canvas, x, y);
    // The diagram itself is no end of anything.
    return view == diagramView ? nullptr : view;
}

// The first entry whose class fits is taken, so an entry for a base class must come after those
// for its subclasses.
std::string PUMLFactory::DefaultViewKindOf(const PModel* model)
{
    for (const TDefaultViewKind& entry : DefaultViewKinds)
        if (IsOf(model, entry.ModelClass))
            return std::string(entry.ViewKind);
    return {};
}

std::string PUMLFactory::ViewClassFor(
    const PDiagramView* diagramView, const PModel* model, std::string_view viewKind)
{
    // The default kind is a temporary string that lives until the end of this statement, so no
    // view of it may be kept.
    const TViewKindRow* row = FindViewKindRow(viewKind.empty() ? DefaultViewKindOf(model) : viewKind);
    const TViewVariant* variant = row && diagramView ? FindVariant(*row, diagramView) : nullptr;
    return variant ? std::string(variant->ViewClass) : std::string();
}

// The model, the diagram and the ends are checked before the view is made. An unknown kind gives
// nil.
PView* PUMLFactory::CreateViewByKind(PDiagramView* diagramView, PModel* model, std::string_view viewKind,
    PView* tailSide, PView* headSide, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    const std::string kind = viewKind.empty() ? DefaultViewKindOf(model) : std::string(viewKind);
    const TViewKindRow* row = FindViewKindRow(kind);
    if (!row)
        return nullptr;
    if (!row->ModelClass.empty())
        CheckParam(IsOf(model, row->ModelClass));
    CheckParam(diagramView != nullptr);
    const TViewVariant* variant = FindVariant(*row, diagramView);
    // The row decides what an unsuitable diagram means: an error or a quiet nil.
    if (!variant) {
        CheckParam(!row->OtherDiagramsRefused);
        return nullptr;
    }
    const TEnds ends = CheckEnds(*variant, tailSide, headSide);

    auto* view = dynamic_cast<PView*>(GlobalMetaModel()->CreateInstance(variant->ViewClass));
    try {
        // Kinds without a model class ignore the model passed in.
        if (!row->ModelClass.empty())
            view->SetModel(model);
        view->InitializeView();
        if (auto* edge = dynamic_cast<PEdgeView*>(view)) {
            edge->SetTail(ends.Tail);
            edge->SetHead(ends.Head);
        }
        if (variant->Ends == TViewEnds::HostEdge) {
            // These casts are unchecked. They hold as long as a HostEdge variant names a parasitic
            // view class and its EndViewClass names an edge view class.
            auto* label = static_cast<PEdgeParasiticView*>(view);
            label->SetHostEdge(static_cast<PEdgeView*>(ends.Tail));
            label->SetAlpha(std::numbers::pi / 2);
            label->SetDistance(10);
        }
        if (kind == "TextView")
            view->MOF_SetAttribute("Text", "Text");
        auto* node = dynamic_cast<PNodeView*>(view);
        // Without a canvas, a node gets the top-left corner however the rectangle was dragged:
        // from (80, 90) to (20, 30) it lands at 20, 30. An edge is left without bounds.
        if (PCanvas* canvas = CanvasOf(diagramView)) {
            view->InitializeBounds(*canvas, x1, y1, x2, y2);
        } else if (node) {
            node->SetLeft(std::min(x1, x2));
            node->SetTop(std::min(y1, y2));
        }
        Place(diagramView, view, variant->InsertBefore);
        // The dragged size counts when it exceeds the minimum: with a MinWidth of 80, a drag of 30
        // gives 80 and a drag of -120 gives 120. Variants without a minimum keep the size they
        // have.
        if (node && (variant->MinWidth > 0 || variant->MinHeight > 0)) {
            node->SetWidth(std::max(std::abs(x2 - x1), variant->MinWidth));
            node->SetHeight(std::max(std::abs(y2 - y1), variant->MinHeight));
        }
        ApplyDefaultAppearance(view);
    } catch (...) {
        FreeObject(view);
        throw;
    }
    return view;
}

// A point with no view on it gives a nil side; whether that is accepted depends on the variant's
// ends.
PView* PUMLFactory::CreateViewBetweenPoints(PDiagramView* diagramView, int32_t x1, int32_t y1, int32_t x2,
    int32_t y2, PModel* model, std::string_view viewKind)
{
    PView* tailSide = ViewAt(diagramView, x1, y1);
    PView* headSide = ViewAt(diagramView, x2, y2);
    return CreateViewByKind(diagramView, model, viewKind, tailSide, headSide, x1, y1, x2, y2);
}

// Ends are looked up before anything is made, so the hit test cannot meet the new view. The view
// kind is the model kind plus "View": "Class" gives "ClassView".
PView* PUMLFactory::CreateModelAndView(PDiagramView* diagramView, int32_t x1, int32_t y1, int32_t x2,
    int32_t y2, std::string_view kind, int code)
{
    CheckParam(diagramView && diagramView->GetDiagram());
    PModel* owner = diagramView->GetDiagram()->GetDiagramOwner();
    PView* tailSide = ViewAt(diagramView, x1, y1);
    PView* headSide = ViewAt(diagramView, x2, y2);
    const std::string viewKind = std::string(kind) + "View";
    // A nil view gives a nil model, which leaves the decision about missing ends to
    // CreateModelByKind.
    auto modelOf = [](PView* view) { return view ? view->GetModel() : nullptr; };

    PModel* element = nullptr;
    PView* containerView = nullptr;
    const bool stimulus = kind == "Stimulus";
    const bool message = kind == "Message";
    if ((stimulus && IsOf(diagramView, "UMLCollaborationDiagramView"))
        || (message && IsOf(diagramView, "UMLCollaborationRoleDiagramView"))) {
        // Drawn on a link or association role: its ends are the sender and the receiver.
        auto* host = dynamic_cast<PEdgeView*>(tailSide);
        CheckParam(IsOf(host, stimulus ? "UMLLinkView" : "UMLAssociationRoleView"));
        // The sender and receiver come from the host edge's tail and head, whatever the direction
        // of the drag, and the host's model becomes the context.
        element = CreateModelByKind(
            owner, kind, code, modelOf(host->GetTail()), modelOf(host->GetHead()), -1, host->GetModel());
        // The tail side stays the host edge, which the label needs; the second point serves just
        // for the bounds.
        headSide = nullptr;
    } else if ((stimulus && IsOf(diagramView, "UMLSequenceDiagramView"))
        || (message && IsOf(diagramView, "UMLSequenceRoleDiagramView"))) {
        const std::string_view lifeLineOwner = stimulus ? "UMLSeqObjectView" : "UMLSeqClassifierRoleView";
        // An activation bar stands for the object view whose lifeline it sits on.
        auto objectView = [&](PView* view, int32_t x, int32_t y) {
            CheckParam(IsOf(view, lifeLineOwner) || IsOf(view, "UMLActivationView"));
            if (IsOf(view, "UMLActivationView"))
                if (PCanvas* canvas = CanvasOf(diagramView))
                    if (PView* found = diagramView->FindOwnedViewAt(*canvas, x, y);
                        IsOf(found, lifeLineOwner))
                        return found;
            return view;
        };
        // The replaced views serve twice: their models are the ends of the element, and
        // CreateViewByKind takes their lifelines.
        tailSide = objectView(tailSide, x1, y1);
        headSide = objectView(headSide, x2, y2);
        element = CreateModelByKind(owner, kind, code, modelOf(tailSide), modelOf(headSide), -1, nullptr);
    } else if ((kind == "CompositeState" || kind == "State" || kind == "Pseudostate" || kind == "FinalState"
                   || kind == "SubmachineState")
        && IsOf(tailSide, "UMLStateView")) {
        // The state under the first point becomes the owner instead of the diagram's owner. States
        // are nodes, so the sides are cleared after use.
        containerView = tailSide;
        element = CreateModelByKind(containerView->GetModel(), kind, code, nullptr, nullptr, -1, nullptr);
        tailSide = headSide = nullptr;
    } else {
        // Nodes and ordinary relationships. A kind outside the model table leaves the element nil,
        // and the view is still made if its kind needs no model.
        element = CreateModelByKind(owner, kind, code, modelOf(tailSide), modelOf(headSide), -1, nullptr);
    }

    PView* view = nullptr;
    try {
        view = CreateViewByKind(diagramView, element, viewKind, tailSide, headSide, x1, y1, x2, y2);
        // The view is already owned by the diagram at this point; this also nests it in the
        // state's view.
        if (view && containerView)
            containerView->AddContainedView(view);
    } catch (...) {
        // The element would stay in the model without a view and outside the history.
        FreeObject(view);
        FreeObject(element);
        throw;
    }
    // CreateViewByKind can answer nil without raising, so the element has to be taken back here as
    // well.
    if (!view)
        FreeObject(element);
    return view;
}
