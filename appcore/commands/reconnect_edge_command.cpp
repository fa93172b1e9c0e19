/*
 * Moves one end of an edge view to another view and re-targets the matching reference in the
 * model. Initialize records the old end, route and line style and collects the relationship's
 * other views of the same class with all that hangs on them; Reexecute takes those off, lets
 * Retarget change the model and then changes the edge view. Model references are written through
 * SetReference, which notes the earlier places in FReferences for undo. Unexecute and the put-back
 * of a failed Execute share the same two restoring methods.
 */
#include "appcore/commands/reconnect_edge_command.h"

#include "diagrams/views/relation_rules.h"
#include "framework/model/meta_class.h"
#include "framework/model/model.h"
#include "framework/views/diagram_view.h"
#include "framework/views/edge_parasitic_view.h"
#include "umlmodel/generated/uml_association.h"
#include "umlmodel/generated/uml_association_end.h"
#include "umlmodel/generated/uml_association_role.h"
#include "umlmodel/generated/uml_classifier.h"
#include "umlmodel/generated/uml_instance.h"
#include "umlmodel/generated/uml_link.h"
#include "umlmodel/generated/uml_link_end.h"
#include "umlmodel/generated/uml_message.h"
#include "umlmodel/generated/uml_stimulus.h"

MORVANE_DEFINE_CLASS_NO_FACTORY(PReconnectEdgeCommand, PAbstractChangeCreateDeleteElementsCommand)

namespace {

// The slots an edge of each kind re-targets, tail end then head end; the first kind the edge
// view is of wins. Association and link ends are handled apart.
struct TEndSlots {
    const char* ViewClass;
    const char* Tail;
    const char* Head;
};

constexpr TEndSlots EndSlots[] = {
    { "UMLDependencyView", "Client", "Supplier" },
    { "UMLRealizationView", "Client", "Supplier" },
    { "UMLExtendView", "Extension", "Base" },
    { "UMLGeneralizationView", "Child", "Parent" },
    { "UMLIncludeView", "Base", "Addition" },
    { "UMLSeqMessageView", "Sender", "Receiver" },
    { "UMLSeqStimulusView", "Sender", "Receiver" },
    { "UMLTransitionView", "Source", "Target" },
};

// A view that goes, or hangs on one that goes (a label, a compartment).
bool IsGoing(const POrderedSet& views, const PView* view)
{
    // The climb starts at the view itself, and a null view is not going, so edges with a missing
    // end need no check.
    for (; view; view = view->GetParent())
        if (views.Contains(view))
            return true;
    return false;
}

// What hangs on the views taken off their diagrams, and on that in turn: edges with an end on
// one of them (a note link on an association) and labels hosted by one (the messages of an
// association role). Left behind, they would name a view that no diagram holds.
void AddAttachedViews(POrderedSet& views)
{
    // The set grows while it is walked, and the count is read anew each time, so added views are
    // searched in their turn: a removed association brings in its note link, and that link
    // whatever hangs on it. The Contains test below keeps a view from being added twice, which
    // lets the loop end.
    for (int i = 0; i < views.GetCount(); ++i) {
        PDiagramView* diagramView = static_cast<PView*>(views.GetAt(i))->GetDiagramView();
        for (int k = 0; diagramView && k < diagramView->GetOwnedViewCount(); ++k) {
            PView* owned = diagramView->GetOwnedViewAt(k);
            if (views.Contains(owned))
                continue;
            const auto* edge = dynamic_cast<const PEdgeView*>(owned);
            const auto* label = dynamic_cast<const PEdgeParasiticView*>(owned);
            if ((edge && (IsGoing(views, edge->GetTail()) || IsGoing(views, edge->GetHead())))
                || (label && IsGoing(views, label->GetHostEdge())))
                views.Add(owned);
        }
    }
}

// Gives Follow a set of its own to walk, apart from the model's range, while it changes references
// of the items.
POrderedSet SetOf(auto range)
{
    POrderedSet set;
    for (PObject* item : range)
        set.Add(item);
    return set;
}

} // namespace

PReconnectEdgeCommand::~PReconnectEdgeCommand()
{
    // While the command is executed the removed views belong to it and go with it; once undone,
    // they are back on their diagrams and must not be freed here.
    if (IsExecuted())
        FreeElements(false);
}

void PReconnectEdgeCommand::Initialize(
    PEdgeView* edgeView, const PPoints& points, PView* newEndView, bool tailEndMoves)
{
    ChangedModels().Clear();
    ChangedViews().Clear();
    Models().Clear();
    Views().Clear();
    FEdgeView = edgeView;
    FTailEndMoves = tailEndMoves;
    FNewPoints.Assign(&points);
    FNewEndView = newEndView;
    if (!edgeView)
        return;
    FOldPoints.Assign(&edgeView->GetPoints());
    FOldEndView = tailEndMoves ? edgeView->GetTail() : edgeView->GetHead();
    FOldLineStyle = FNewLineStyle = edgeView->GetLineStyle();
    // The comparison is with the end that stays: moving the tail onto the present head makes a
    // loop. In other cases the new style remains the old one.
    if (newEndView && newEndView == (tailEndMoves ? edgeView->GetHead() : edgeView->GetTail()))
        FNewLineStyle = lsRectilinear;

    ChangedViews().Add(edgeView);
    PModel* model = edgeView->GetModel();
    ChangedModels().Add(model);
    // Follow may change the sender or receiver of these, so they are reported as changed along
    // with the relationship.
    if (auto* link = dynamic_cast<PUMLLink*>(model))
        for (PObject* stimulus : link->Stimuli())
            ChangedModels().Add(stimulus);
    else if (auto* role = dynamic_cast<PUMLAssociationRole*>(model))
        for (PObject* message : role->Messages())
            ChangedModels().Add(message);
    // Only views of exactly the same meta class go; views of another class that show the same
    // model stay.
    for (int i = 0; model && i < model->GetViewCount(); ++i)
        if (PView* other = model->GetViewAt(i);
            other != edgeView && other->GetMetaClass() == edgeView->GetMetaClass())
            Views().Add(other);
    // The attached views have to be in the set before the places are recorded, and both steps need
    // the views still on their diagrams.
    AddAttachedViews(Views());
    FDrawingPlaces.Record(Views(), FPlacedViews);
}

bool PReconnectEdgeCommand::CanExecute()
{
    if (!FEdgeView || !FNewEndView)
        return false;
    // The rule is asked about the pair as it would be after the move, with the unmoved end taken
    // from the edge.
    PView* tail = FTailEndMoves ? FNewEndView : FEdgeView->GetTail();
    PView* head = FTailEndMoves ? FEdgeView->GetHead() : FNewEndView;
    return CanReconnectEdgeView(FEdgeView, tail, head) && !FNewPoints.Equals(FOldPoints);
}

void PReconnectEdgeCommand::Execute()
{
    // The put-back is Unexecute without its notifications.
    ExecuteOrPutBack([this] {
        RestoreEdgeAndReferences();
        RestoreRemovedViews();
    });
}

void PReconnectEdgeCommand::SetReference(PElement* element, const char* slot, PModel* target)
{
    if (!element)
        return;
    // Recorded before the write, because afterwards the earlier value could no longer be read. A
    // null element, such as a missing connection end, was passed over above.
    FReferences.emplace_back().Record(element, slot, target);
    element->MOF_SetReference(slot, target);
}

void PReconnectEdgeCommand::Follow(const POrderedSet& items, PModel* from, PModel* to)
{
    for (PObject* object : items) {
        auto* item = static_cast<PElement*>(object);
        // At most one reference changes per item. Where both name the old element, only the sender
        // follows, so a message from A to itself becomes one from B to A.
        if (item->MOF_GetReference("Sender") == from)
            SetReference(item, "Sender", to);
        else if (item->MOF_GetReference("Receiver") == from)
            SetReference(item, "Receiver", to);
    }
}

void PReconnectEdgeCommand::Retarget(PModel* target)
{
    PModel* model = FEdgeView->GetModel();
    const PMetaClass* viewClass = FEdgeView->GetMetaClass();
    if (!model || !viewClass)
        return;
    // Connection 0 belongs to the tail, connection 1 to the head.
    const int end = FTailEndMoves ? 0 : 1;
    if (viewClass->IsKindOf("UMLAssociationView")) {
        PUMLAssociationEnd* connection = static_cast<PUMLAssociation*>(model)->GetConnectionAt(end);
        // The items follow before the end itself is re-targeted, since GetParticipant() must still
        // return the old element to compare with. Link ends below keep the same order.
        if (auto* role = dynamic_cast<PUMLAssociationRole*>(model); role && connection)
            Follow(SetOf(role->Messages()), connection->GetParticipant(), target);
        SetReference(connection, "Participant", target);
        return;
    }
    if (viewClass->IsKindOf("UMLAssociationClassView")) {
        // Here the kind of the new target selects the slot, not which end moved.
        SetReference(model,
            target && target->GetMetaClass()->IsKindOf("UMLAssociation") ? "AssociationSide" : "ClassSide",
            target);
        return;
    }
    if (viewClass->IsKindOf("UMLLinkView")) {
        auto* link = static_cast<PUMLLink*>(model);
        PUMLLinkEnd* connection = link->GetConnectionAt(end);
        if (connection)
            Follow(SetOf(link->Stimuli()), connection->GetInstance(), target);
        SetReference(connection, "Instance", target);
        return;
    }
    for (const TEndSlots& slots : EndSlots)
        if (viewClass->IsKindOf(slots.ViewClass)) {
            // For a generalization, moving the tail sets Child and moving the head sets Parent. An
            // edge of a class not in the table leaves the model as it is.
            SetReference(model, FTailEndMoves ? slots.Tail : slots.Head, target);
            return;
        }
}

void PReconnectEdgeCommand::Reexecute()
{
    NotifyDeleting();
    ViewClosure().DisconnectAll();
    NotifyDeleted();
    // Each redo records afresh; entries of an earlier run would otherwise pile up.
    FReferences.clear();
    Retarget(FNewEndView->GetModel());
    FEdgeView->SetPoints(FNewPoints);
    if (FTailEndMoves)
        FEdgeView->SetTail(FNewEndView);
    else
        FEdgeView->SetHead(FNewEndView);
    // A new loop is elbowed.
    FEdgeView->SetLineStyle(FNewLineStyle);
    NotifyModelsChanged();
    NotifyViewsChanged();
}

void PReconnectEdgeCommand::RestoreEdgeAndReferences()
{
    // Emptied before the style changes back, so the route is the recorded one exactly.
    FEdgeView->GetPoints().Clear();
    if (FTailEndMoves)
        FEdgeView->SetTail(FOldEndView);
    else
        FEdgeView->SetHead(FOldEndView);
    FEdgeView->SetLineStyle(FOldLineStyle);
    FEdgeView->SetPoints(FOldPoints);
    TItemPlaces::RestoreAll(FReferences);
}

void PReconnectEdgeCommand::RestoreRemovedViews()
{
    ViewClosure().RestoreAll();
    // The index counts within FPlacedViews, the set filled when the places were recorded, and not
    // within Views().
    for (int i = 0; i < FPlacedViews.GetCount(); ++i)
        FDrawingPlaces.PutBack(FPlacedViews, i);
}

void PReconnectEdgeCommand::Unexecute()
{
    // The edge and the model go back first and are reported, then the removed views return, the
    // reverse of Reexecute.
    RestoreEdgeAndReferences();
    NotifyViewsChanged();
    NotifyModelsChanged();
    RestoreRemovedViews();
    NotifyCreated();
}
