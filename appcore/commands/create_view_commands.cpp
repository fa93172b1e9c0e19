/*
 * Makes views on a diagram in three ways: one view of a given kind, whatever follows from dropping
 * a model element, and pasted views. Two constant tables drive the work on relationships:
 * PartnerRows leads from an element to its relationships and partners, DroppedRelationships names
 * the two ends that a dropped relationship joins. A drop looks the model up in the second table
 * first; a hit leads to edges between views already on the diagram, a miss to a node. A node that
 * shows the dropped model itself then gets its edges through the first table. The Initialize
 * methods do this work and leave the results in the inherited Views() and Models() sets.
 */
#include "appcore/commands/create_view_commands.h"

#include "appcore/factory/uml_factory.h"
#include "framework/drawing/points.h"
#include "framework/model/model.h"
#include "framework/views/diagram_view.h"
#include "framework/views/edge_view.h"
#include "framework/views/node_view.h"

#include <array>
#include <string_view>

MORVANE_DEFINE_CLASS_NO_FACTORY(PCreateViewCommand, PAbstractCreateElementsCommand)
MORVANE_DEFINE_CLASS_NO_FACTORY(PNewViewByDragDropCommand, PCreateViewCommand)
MORVANE_DEFINE_CLASS_NO_FACTORY(PNewViewsByCopyPasteCommand, PCreateViewCommand)

PCreateViewCommand::~PCreateViewCommand() = default;
PNewViewByDragDropCommand::~PNewViewByDragDropCommand() = default;
PNewViewsByCopyPasteCommand::~PNewViewsByCopyPasteCommand() = default;

namespace {

// The end `reference` of connection `index` of an association or link.
PModel* ConnectionEnd(PElement* relationship, int index, std::string_view reference)
{
    // A null result covers a connection that is not there as well as a reference that is unset or
    // no PModel, so callers need only one test.
    PElement* connection = relationship->MOF_GetCollectionItem("Connections", index);
    return connection ? dynamic_cast<PModel*>(connection->MOF_GetReference(reference)) : nullptr;
}

enum TEdgeDirection {
    // Tail at the new view, head at the partner's view.
    edFromNew,
    edToNew,
    // As the element's end is connection 0 or 1 of the relationship.
    edByConnection,
};

// A relationship of an element with itself is reached twice, once from each end. The value tells
// on which of the two visits the loop is drawn, as otherwise the new view would get two.
enum TSelfLoop {
    // The new view is a partner of the element's relationships with itself.
    slYes,
    // The row before made the loop already.
    slOnce,
    // A relationship with itself appears twice among the element's ends: a loop on the first.
    slSwitch,
};

// One path from an element to its partners. Several rows can fit the same element, and the edges
// found through them add up.
struct TPartnerRow {
    std::string_view ElementKind;
    std::string_view Collection;
    // From the collection's item to the relationship; empty when the item is it.
    std::string_view Relationship;
    // From the relationship to the partner; empty: `ConnectionEnd` of the other connection.
    std::string_view Partner;
    // Read only when `Partner` is empty; it names the reference that leads from the other
    // connection to the partner.
    std::string_view ConnectionReference;
    TEdgeDirection Direction;
    TSelfLoop SelfLoop;
};

// Rows for the two directions of a relationship come in pairs, with slYes on one and slOnce on the
// other. A transition from a state to itself is in both Outgoings and Incomings: the first row
// draws the loop and the second skips it. Two slYes rows would draw it twice, two slOnce rows not
// at all.
constexpr std::array PartnerRows {
    TPartnerRow { "UMLStateVertex", "Outgoings", {}, "Target", {}, edFromNew, slYes },
    TPartnerRow { "UMLStateVertex", "Incomings", {}, "Source", {}, edToNew, slOnce },
    TPartnerRow { "UMLModelElement", "SupplierDependencies", {}, "Client", {}, edToNew, slYes },
    TPartnerRow { "UMLModelElement", "ClientDependencies", {}, "Supplier", {}, edFromNew, slOnce },
    TPartnerRow {
        "UMLClassifier", "Associations", "Association", {}, "Participant", edByConnection, slSwitch },
    TPartnerRow { "UMLGeneralizableElement", "Generalizations", {}, "Parent", {}, edFromNew, slYes },
    TPartnerRow { "UMLGeneralizableElement", "Specializations", {}, "Child", {}, edToNew, slOnce },
    TPartnerRow { "UMLInstance", "LinkEnds", "Link", {}, "Instance", edByConnection, slSwitch },
    TPartnerRow { "UMLUseCase", "Includes", {}, "Addition", {}, edFromNew, slYes },
    TPartnerRow { "UMLUseCase", "Includers", {}, "Base", {}, edToNew, slOnce },
    TPartnerRow { "UMLUseCase", "Extenders", {}, "Extension", {}, edToNew, slYes },
    TPartnerRow { "UMLUseCase", "Extends", {}, "Base", {}, edFromNew, slOnce },
};

// A dropped relationship: its two ends (by reference, or by connection) and the class of
// the edges that already show it.
struct TDroppedRelationship {
    std::string_view Kind;
    std::string_view TailReference;
    std::string_view HeadReference;
    std::string_view ConnectionReference;
    std::string_view EdgeClass;
};

// The first matching row wins, so a special kind has to stand before a general kind that it also
// counts as. With UMLDependency in front, a realization that passes as a dependency would be
// compared with the wrong edge class.
constexpr std::array DroppedRelationships {
    TDroppedRelationship { "UMLRealization", "Client", "Supplier", {}, "UMLRealizationView" },
    TDroppedRelationship { "UMLDependency", "Client", "Supplier", {}, "UMLDependencyView" },
    TDroppedRelationship { "UMLGeneralization", "Child", "Parent", {}, "UMLGeneralizationView" },
    TDroppedRelationship {
        "UMLAssociationClass", "AssociationSide", "ClassSide", {}, "UMLAssociationClassView" },
    // Association roles included: their views are association views.
    TDroppedRelationship { "UMLAssociation", {}, {}, "Participant", "UMLAssociationView" },
    TDroppedRelationship { "UMLLink", {}, {}, "Instance", "UMLLinkView" },
    TDroppedRelationship { "UMLInclude", "Base", "Addition", {}, "UMLIncludeView" },
    TDroppedRelationship { "UMLExtend", "Extension", "Base", {}, "UMLExtendView" },
    TDroppedRelationship { "UMLTransition", "Source", "Target", {}, "UMLTransitionView" },
};

// Null means that the model is no relationship of the table, and Initialize then drops it as a
// node.
const TDroppedRelationship* FindDroppedRelationship(const PModel* model)
{
    for (const TDroppedRelationship& row : DroppedRelationships)
        if (IsOf(model, row.Kind))
            return &row;
    return nullptr;
}

bool ShowsEdge(const PModel* relationship, std::string_view edgeClass, const PView* tail, const PView* head)
{
    // Goes through the relationship's own views, which may be on several diagrams; the comparison
    // with both end views picks out the right one. Direction counts: an edge from B to A does not
    // stand for one from A to B.
    for (int i = 0; i < relationship->GetViewCount(); ++i) {
        auto* edge = dynamic_cast<PEdgeView*>(relationship->GetViewAt(i));
        if (edge && IsOf(edge, edgeClass) && edge->GetTail() == tail && edge->GetHead() == head)
            return true;
    }
    return false;
}

} // namespace

void PCreateViewCommand::Initialize(
    PDiagramView* diagramView, PModel* model, const std::string& viewKind, PView* tailSide, PView* headSide)
{
    Views().Add(UMLFactory().CreateViewByKind(diagramView, model, viewKind, tailSide, headSide, 0, 0, 0, 0));
}

void PCreateViewCommand::CollectViewsOfModel(PDiagramView* diagramView, PModel* model, POrderedSet& views)
{
    views.Clear();
    for (int i = 0; i < diagramView->GetOwnedViewCount(); ++i)
        if (PView* view = diagramView->GetOwnedViewAt(i); view->GetModel() == model)
            views.Add(view);
}

// Each fitting row is followed from collection item to relationship to partner, and the new view
// is joined to the views of that partner. A null view or one without a model ends the method at
// once, so DropNode can pass on what the factory returned without a test.
void PCreateViewCommand::AddEdgesToShownPartners(PDiagramView* diagramView, PView* newView)
{
    PModel* element = newView ? newView->GetModel() : nullptr;
    if (!element || IsOf(diagramView, "UMLSequenceDiagramView")
        || IsOf(diagramView, "UMLSequenceRoleDiagramView"))
        return;
    auto addEdge = [&](PModel* relationship, PView* tail, PView* head) {
        Views().Add(UMLFactory().CreateViewByKind(diagramView, relationship, {}, tail, head, 0, 0, 0, 0));
    };
    POrderedSet partnerViews;
    for (const TPartnerRow& row : PartnerRows) {
        if (!IsOf(element, row.ElementKind))
            continue;
        // Kept for the whole row and not for one item, because the two ends of an association with
        // itself are two items of the collection.
        bool loopMade = false;
        for (int i = 0; i < element->MOF_GetCollectionCount(row.Collection); ++i) {
            PElement* item = element->MOF_GetCollectionItem(row.Collection, i);
            auto* relationship = dynamic_cast<PModel*>(
                row.Relationship.empty() ? item : item->MOF_GetReference(row.Relationship));
            if (!relationship)
                continue;
            PModel* partner = nullptr;
            bool fromNew = row.Direction == edFromNew;
            if (row.Partner.empty()) {
                // The partner is at the other connection. At index 0 the element looks at
                // connection 1 and its view becomes the tail; otherwise it looks at connection 0
                // and its view becomes the head. So the tail belongs to connection 0, as in
                // DropRelationship.
                const int own = relationship->MOF_IndexOfCollectionItem("Connections", item);
                partner = ConnectionEnd(relationship, own == 0 ? 1 : 0, row.ConnectionReference);
                fromNew = own == 0;
            } else {
                partner = dynamic_cast<PModel*>(relationship->MOF_GetReference(row.Partner));
            }
            if (!partner)
                continue;
            // Collected before the edges are made, so the loop below runs over a fixed set even
            // though addEdge puts new views on the diagram.
            CollectViewsOfModel(diagramView, partner, partnerViews);
            for (PObject* object : partnerViews) {
                auto* partnerView = static_cast<PView*>(object);
                // When the partner is the element itself, the set also holds its older views; they
                // are passed over here.
                if (partnerView != newView && partnerView->GetModel() == element)
                    continue;
                if (partnerView == newView) {
                    if (row.SelfLoop == slOnce)
                        continue;
                    if (row.SelfLoop == slSwitch) {
                        // For one association of a class with itself, the first end turns the flag
                        // to true and draws the loop, and the second turns it back to false and is
                        // skipped.
                        loopMade = !loopMade;
                        if (!loopMade)
                            continue;
                    }
                }
                if (fromNew)
                    addEdge(relationship, newView, partnerView);
                else
                    addEdge(relationship, partnerView, newView);
            }
        }
    }
    // A class shown with the association of its association class: the dashed edge.
    if (IsOf(element, "UMLClass"))
        if (PElement* associationClass = element->MOF_GetReference("AssociationClass")) {
            // The views of the association become tails and the new class view the head, the same
            // direction as in the UMLAssociationClass row of DroppedRelationships.
            auto* association = dynamic_cast<PModel*>(associationClass->MOF_GetReference("AssociationSide"));
            if (association) {
                CollectViewsOfModel(diagramView, association, partnerViews);
                for (PObject* object : partnerViews)
                    addEdge(static_cast<PModel*>(associationClass), static_cast<PView*>(object), newView);
            }
        }
}

void PNewViewByDragDropCommand::Initialize(PDiagramView* diagramView, PModel* model, int32_t x, int32_t y)
{
    // Emptied first, so that a drop which returns early leaves a command without results and not
    // with those of an earlier call.
    Models().Clear();
    Views().Clear();
    if (FindDroppedRelationship(model))
        DropRelationship(diagramView, model);
    else
        DropNode(diagramView, model, x, y);
}

void PNewViewByDragDropCommand::DropRelationship(PDiagramView* diagramView, PModel* relationship)
{
    // Dereferenced without a test, because Initialize comes here only after the same lookup has
    // found a row. Another caller would have to check that too.
    const TDroppedRelationship& row = *FindDroppedRelationship(relationship);
    // Rows with a ConnectionReference find their ends by connection index and ignore the reference
    // name; the others do the reverse.
    auto end = [&](std::string_view reference, int connection) {
        return row.ConnectionReference.empty()
            ? dynamic_cast<PModel*>(relationship->MOF_GetReference(reference))
            : ConnectionEnd(relationship, connection, row.ConnectionReference);
    };
    PModel* tailEnd = end(row.TailReference, 0);
    PModel* headEnd = end(row.HeadReference, 1);
    if (!tailEnd || !headEnd)
        return;
    POrderedSet tails;
    POrderedSet heads;
    CollectViewsOfModel(diagramView, tailEnd, tails);
    CollectViewsOfModel(diagramView, headEnd, heads);
    // Two views of the tail end and three of the head end give six pairs, less those that
    // ShowsEdge finds joined already. If one end has no view on the diagram, its set is empty and
    // nothing is made.
    for (PObject* tail : tails)
        for (PObject* head : heads)
            if (!ShowsEdge(relationship, row.EdgeClass, static_cast<PView*>(tail), static_cast<PView*>(head)))
                Views().Add(UMLFactory().CreateViewByKind(diagramView, relationship, {},
                    static_cast<PView*>(tail), static_cast<PView*>(head), 0, 0, 0, 0));
}

void PNewViewByDragDropCommand::DropNode(PDiagramView* diagramView, PModel* model, int32_t x, int32_t y)
{
    // What the element becomes on the diagram, and which of its references the dropped
    // model fills; empty when the dropped model gets its own view.
    std::string_view kind;
    // Stays empty together with `kind`; the two are set in the same branches.
    std::string_view reference;
    bool unnamed = false;
    // Tested first and closed by a return, so a state machine dropped on any other kind of diagram
    // makes nothing and does not fall through to a view of its own.
    if (IsOf(model, "UMLStateMachine")) {
        if (IsOf(diagramView, "UMLStatechartDiagramView"))
            kind = "SubmachineState";
        else if (IsOf(diagramView, "UMLActivityDiagramView"))
            kind = "SubactivityState";
        else
            return;
        reference = "Submachine";
    } else if (IsOf(model, "UMLClassifier")
        && (IsOf(diagramView, "UMLSequenceDiagramView")
            || IsOf(diagramView, "UMLCollaborationDiagramView"))) {
        kind = "Object";
        reference = "Classifier";
        unnamed = true;
    } else if (IsOf(model, "UMLClassifier") && !IsOf(model, "UMLClassifierRole")
        && (IsOf(diagramView, "UMLSequenceRoleDiagramView")
            || IsOf(diagramView, "UMLCollaborationRoleDiagramView"))) {
        // A dropped classifier role is kept out of this branch. It leaves `kind` empty and gets
        // its own view, where it would otherwise become the base of another role.
        kind = "ClassifierRole";
        reference = "Base";
        unnamed = true;
    }
    if (kind.empty()) {
        // Both corners are the drop point, so the box handed to the factory has no extent.
        PView* view = UMLFactory().CreateViewBetweenPoints(diagramView, x, y, x, y, model, {});
        Views().Add(view);
        AddEdgesToShownPartners(diagramView, view);
        return;
    }
    PView* view = UMLFactory().CreateModelAndView(diagramView, x, y, x, y, kind, 0);
    if (!view)
        return;
    PModel* element = view->GetModel();
    // The new element points to the dropped model, which itself is left as it was.
    element->MOF_SetReference(reference, model);
    // Clears any name the element came with. Submachine and subactivity states keep theirs.
    if (unnamed)
        element->SetName("");
    // Only an element made by this drop goes into Models(). The branch above shows a model that
    // existed before, so it records views alone.
    Models().Add(element);
    Views().Add(view);
}

void PNewViewsByCopyPasteCommand::Initialize(const POrderedSet& views, PDiagramView* diagramView)
{
    Models().Clear();
    Views().Clear();
    // Has to come before the loop, since afterwards it would also undo the selection of the pasted
    // views.
    diagramView->DeselectAll();
    for (PObject* object : views) {
        auto* view = static_cast<PView*>(object);
        // A node moves by its left and top, an edge by each of its points. A view that is neither
        // joins the diagram unmoved.
        if (auto* node = dynamic_cast<PNodeView*>(view)) {
            node->SetLeft(node->GetLeft() + 10);
            node->SetTop(node->GetTop() + 10);
        } else if (auto* edge = dynamic_cast<PEdgeView*>(view)) {
            PPoints& points = edge->GetPoints();
            for (int32_t i = 0; i < points.Count(); ++i) {
                TPoint point;
                points.GetPoint(i, point);
                // A point at (40, 60) goes to (50, 70). All points move by the same amount, so the
                // edge keeps its shape.
                points.SetPoint(i, { point.x + 10, point.y + 10 });
            }
        }
        diagramView->AddOwnedView(view);
        view->SetSelected(true);
        Views().Add(view);
    }
}

bool PNewViewsByCopyPasteCommand::CanExecute()
{
    return !GetViews().IsEmpty();
}
