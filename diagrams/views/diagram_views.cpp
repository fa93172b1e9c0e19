/*
 * Answers which views a UML diagram can own, copy and paste and which model elements can be
 * dropped on it, and arranges the sequence and activity diagrams. The answers come from one table
 * with a row for each diagram kind: the question finds the row by the view's class and then reads
 * its view names, paste rule or accept list. A diagram without a row owns just the common views
 * and refuses pastes and drops. Arranging does not use the table; it first settles message order
 * or lane height from where the other views stand.
 */
#include "diagrams/views/generated/uml_activity_diagram_view.h"
#include "diagrams/views/generated/uml_view_classes.h"
#include "diagrams/views/message_order.h"
#include "framework/model/diagram.h"
#include "framework/views/parasitic_view.h"
#include "umlmodel/generated/uml_classes.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

namespace {

// What a dropped element needs besides its class.
enum class TAcceptRule : uint8_t {
    Always,
    Never,
    // The element and the diagram's owner have the same owner (the objects and roles of
    // the collaboration whose interaction the diagram shows).
    BesideDiagramOwner,
};

// Matches the class and all its descendants. Order matters within a list, since a row for a parent
// class placed earlier would hide the row of its child.
struct TAcceptRow {
    const PClassInfo* Model;
    TAcceptRule Rule;
};

enum class TPasteRule : uint8_t {
    // Views copied from any of the four structural diagrams.
    Structural,
    // Views copied from a diagram of the same kind whose owner is this diagram's owner.
    SameOwner,
    Never,
};

// The spans do not own their lists, so the arrays they point to must be static, as those below
// are.
struct TDiagramKindRow {
    const PClassInfo* DiagramView;
    // Besides the text, note and note link views every kind owns.
    std::span<const std::string_view> ViewKinds;
    TPasteRule Paste;
    // The first row the element's class descends from decides.
    std::span<const TAcceptRow> Accepts;
};

// Checked before the row is looked up, so a diagram without a row can own these too.
constexpr std::string_view CommonViewKinds[] { "UMLTextView", "UMLNoteView", "UMLNoteLinkView" };

// Names are compared whole and inheritance plays no part, so a new view class must be listed here
// under its own name.
constexpr std::string_view StructuralViewKinds[] { "UMLModelView", "UMLSubsystemView", "UMLPackageView",
    "UMLClassView", "UMLInterfaceView", "UMLEnumerationView", "UMLSignalView", "UMLExceptionView",
    "UMLActorView", "UMLUseCaseView", "UMLComponentView", "UMLNodeView", "UMLComponentInstanceView",
    "UMLNodeInstanceView", "UMLColObjectView", "UMLCollaborationView", "UMLCollaborationInstanceSetView",
    "UMLAssociationView", "UMLGeneralizationView", "UMLDependencyView", "UMLRealizationView",
    "UMLAssociationClassView", "UMLIncludeView", "UMLExtendView", "UMLLinkView" };
constexpr std::string_view SequenceViewKinds[] { "UMLSeqObjectView", "UMLSeqStimulusView" };
constexpr std::string_view SequenceRoleViewKinds[] { "UMLSeqClassifierRoleView", "UMLSeqMessageView" };
// Stimuli and messages are drawn along links and association roles, so these diagrams own
// them too.
constexpr std::string_view CollaborationViewKinds[] { "UMLColObjectView", "UMLColStimulusView",
    "UMLLinkView" };
constexpr std::string_view CollaborationRoleViewKinds[] { "UMLColClassifierRoleView", "UMLColMessageView",
    "UMLAssociationRoleView" };
constexpr std::string_view StatechartViewKinds[] { "UMLStateView", "UMLSubmachineStateView",
    "UMLPseudostateView", "UMLFinalStateView", "UMLTransitionView" };
constexpr std::string_view ActivityViewKinds[] { "UMLActionStateView", "UMLSubactivityStateView",
    "UMLPseudostateView", "UMLFinalStateView", "UMLSwimlaneView", "UMLTransitionView" };

// Keeps the address of the class info, so it must be given a static object and not a temporary.
// Such an address is a constant, which lets the lists be built at compile time.
constexpr TAcceptRow Always(const PClassInfo& model)
{
    return { &model, TAcceptRule::Always };
}

constexpr TAcceptRow BesideDiagramOwner(const PClassInfo& model)
{
    return { &model, TAcceptRule::BesideDiagramOwner };
}

// The project is a package, so it is refused before packages are taken.
const TAcceptRow StructuralAccepts[] { { &PUMLProject::ClassInfo, TAcceptRule::Never },
    Always(PUMLModel::ClassInfo), Always(PUMLSubsystem::ClassInfo), Always(PUMLPackage::ClassInfo),
    Always(PUMLClass::ClassInfo), Always(PUMLInterface::ClassInfo), Always(PUMLEnumeration::ClassInfo),
    Always(PUMLSignal::ClassInfo), Always(PUMLException::ClassInfo), Always(PUMLUseCase::ClassInfo),
    Always(PUMLActor::ClassInfo), Always(PUMLComponent::ClassInfo), Always(PUMLNode::ClassInfo),
    Always(PUMLComponentInstance::ClassInfo), Always(PUMLNodeInstance::ClassInfo),
    Always(PUMLObject::ClassInfo), Always(PUMLCollaboration::ClassInfo),
    Always(PUMLCollaborationInstanceSet::ClassInfo), Always(PUMLDependency::ClassInfo),
    Always(PUMLGeneralization::ClassInfo), Always(PUMLAssociation::ClassInfo),
    Always(PUMLAssociationClass::ClassInfo), Always(PUMLLink::ClassInfo), Always(PUMLInclude::ClassInfo),
    Always(PUMLExtend::ClassInfo), Always(PUMLRealization::ClassInfo) };

// Puts the rows of the first list before those of the second, so the first list decides when an
// element fits both. The length follows from the arguments: five classifiers and two more rows
// give seven.
template <size_t N, size_t M>
constexpr std::array<TAcceptRow, N + M> Join(
    const std::array<TAcceptRow, N>& first, const std::array<TAcceptRow, M>& second)
{
    std::array<TAcceptRow, N + M> rows {};
    std::ranges::copy(first, rows.begin());
    // The second list starts right behind the N rows already copied.
    std::ranges::copy(second, rows.begin() + N);
    return rows;
}

// The classifiers an interaction diagram takes an instance or role of.
constexpr std::array InteractionClassifiers { Always(PUMLClass::ClassInfo), Always(PUMLInterface::ClassInfo),
    Always(PUMLComponent::ClassInfo), Always(PUMLNode::ClassInfo), Always(PUMLActor::ClassInfo) };

// The classifiers may come from anywhere in the model, but an object must share its owner with the
// diagram's owner.
constexpr auto SequenceAccepts
    = Join(InteractionClassifiers, std::array { BesideDiagramOwner(PUMLObject::ClassInfo) });
constexpr auto SequenceRoleAccepts
    = Join(InteractionClassifiers, std::array { BesideDiagramOwner(PUMLClassifierRole::ClassInfo) });
// A link is taken wherever it belongs, while an object is still held to the owner rule.
constexpr auto CollaborationAccepts = Join(InteractionClassifiers,
    std::array { Always(PUMLLink::ClassInfo), BesideDiagramOwner(PUMLObject::ClassInfo) });
constexpr auto CollaborationRoleAccepts = Join(InteractionClassifiers,
    std::array { Always(PUMLAssociationRole::ClassInfo), BesideDiagramOwner(PUMLClassifierRole::ClassInfo) });

const TAcceptRow StatechartAccepts[] { Always(PUMLCompositeState::ClassInfo),
    Always(PUMLSubmachineState::ClassInfo), Always(PUMLPseudostate::ClassInfo),
    Always(PUMLFinalState::ClassInfo), Always(PUMLStateMachine::ClassInfo),
    Always(PUMLTransition::ClassInfo) };
const TAcceptRow ActivityAccepts[] { Always(PUMLActionState::ClassInfo),
    Always(PUMLSubactivityState::ClassInfo), Always(PUMLPseudostate::ClassInfo),
    Always(PUMLFinalState::ClassInfo), Always(PUMLPartition::ClassInfo), Always(PUMLActivityGraph::ClassInfo),
    Always(PUMLTransition::ClassInfo) };

using enum TPasteRule;

// The four structural kinds share one set of lists, so what one of them can own or take, the
// others can too. A new diagram kind needs a row here, or its views refuse everything but the
// common view kinds.
const TDiagramKindRow DiagramKinds[] {
    { &PUMLClassDiagramView::ClassInfo, StructuralViewKinds, Structural, StructuralAccepts },
    { &PUMLUseCaseDiagramView::ClassInfo, StructuralViewKinds, Structural, StructuralAccepts },
    { &PUMLComponentDiagramView::ClassInfo, StructuralViewKinds, Structural, StructuralAccepts },
    { &PUMLDeploymentDiagramView::ClassInfo, StructuralViewKinds, Structural, StructuralAccepts },
    { &PUMLSequenceDiagramView::ClassInfo, SequenceViewKinds, Never, SequenceAccepts },
    { &PUMLSequenceRoleDiagramView::ClassInfo, SequenceRoleViewKinds, Never, SequenceRoleAccepts },
    { &PUMLCollaborationDiagramView::ClassInfo, CollaborationViewKinds, Never, CollaborationAccepts },
    { &PUMLCollaborationRoleDiagramView::ClassInfo, CollaborationRoleViewKinds, Never,
        CollaborationRoleAccepts },
    { &PUMLStatechartDiagramView::ClassInfo, StatechartViewKinds, SameOwner, StatechartAccepts },
    { &PUMLActivityDiagramView::ClassInfo, ActivityViewKinds, SameOwner, ActivityAccepts },
};

// Kept as names and not as class infos, because the clipboard's kind arrives as a string.
constexpr std::string_view StructuralDiagramKinds[] { "UMLClassDiagramView", "UMLUseCaseDiagramView",
    "UMLComponentDiagramView", "UMLDeploymentDiagramView" };

// The row of the view's kind; the plain UML diagram view has none.
const TDiagramKindRow* RowOf(const PUMLDiagramView& view)
{
    // The first row the view's class descends from is taken, so a row for a derived diagram class
    // would have to stand before that of its parent.
    for (const TDiagramKindRow& row : DiagramKinds)
        if (view.GetClass().InheritsFrom(*row.DiagramView))
            return &row;
    return nullptr;
}

bool Lists(std::span<const std::string_view> names, std::string_view name)
{
    // The match is exact and respects case.
    return std::ranges::find(names, name) != names.end();
}

PModel* DiagramOwnerOf(const PDiagramView& view)
{
    // Null both for a view without a diagram and for a diagram without an owner, so callers must
    // test the result.
    return view.GetDiagram() ? view.GetDiagram()->GetDiagramOwner() : nullptr;
}

void ArrangeOwnedViews(PDiagramView& diagramView, PCanvas& canvas)
{
    for (int i = 0; i < diagramView.GetOwnedViewCount(); ++i)
        diagramView.GetOwnedViewAt(i)->Arrange(canvas);
}

// Each message view, in drawing order, takes the place its height gives its message; then
// every view arranges.
void ArrangeSequence(PDiagramView& diagramView, PCanvas& canvas)
{
    // The messages are gathered before any is moved, so that reordering cannot shift the indexes
    // of the owned views during the walk.
    std::vector<PUMLCustomSeqMessageView*> messages;
    for (int i = 0; i < diagramView.GetOwnedViewCount(); ++i)
        if (auto* message = dynamic_cast<PUMLCustomSeqMessageView*>(diagramView.GetOwnedViewAt(i)))
            messages.push_back(message);
    for (PUMLCustomSeqMessageView* message : messages)
        ReorderMessageByPosition(*message);
    // Runs after the reordering, so that the views are arranged with the messages in their final
    // order.
    ArrangeOwnedViews(diagramView, canvas);
}

} // namespace

bool PUMLDiagramView::CanOwnViewKind(std::string_view metaClassName) const
{
    if (Lists(CommonViewKinds, metaClassName))
        return true;
    const TDiagramKindRow* row = RowOf(*this);
    return row && Lists(row->ViewKinds, metaClassName);
}

bool PUMLDiagramView::CanCopyViews() const
{
    for (int i = 0; i < GetSelectedViewCount(); ++i) {
        const PView* view = GetSelectedViewAt(i);
        // One node is enough. A node with two edges can be copied, but a selection of nothing but
        // edges or labels cannot.
        if (dynamic_cast<const PNodeView*>(view) && !dynamic_cast<const PParasiticView*>(view))
            return true;
    }
    return false;
}

bool PUMLDiagramView::CanPasteViews(std::string_view clipboardKind, std::string_view sourceGuid) const
{
    const TDiagramKindRow* row = RowOf(*this);
    if (!row)
        return false;
    switch (row->Paste) {
    case Structural:
        // The source's owner does not matter here: views from a class diagram can go into a
        // deployment diagram of another package.
        return Lists(StructuralDiagramKinds, clipboardKind);
    case SameOwner: {
        const PModel* owner = DiagramOwnerOf(*this);
        // The kind and the owner must both match, so states of one machine cannot be pasted into
        // the diagram of another. The owner is tested first because its GUID is read.
        return owner && clipboardKind == GetClassName() && sourceGuid == owner->GetGuid();
    }
    case Never:
        break;
    }
    return false;
}

bool PUMLDiagramView::CanAcceptModel(PModel* model) const
{
    const TDiagramKindRow* row = RowOf(*this);
    if (!row || !model)
        return false;
    for (const TAcceptRow& accept : row->Accepts) {
        // Only a row that does not fit moves the search on. Once a row fits, its rule is final,
        // even when it refuses and a later row would accept. A project, for one, stops at its own
        // row and never reaches the package row.
        if (!model->GetClass().InheritsFrom(*accept.Model))
            continue;
        switch (accept.Rule) {
        case TAcceptRule::Always:
            return true;
        case TAcceptRule::Never:
            return false;
        case TAcceptRule::BesideDiagramOwner: {
            const PModel* owner = DiagramOwnerOf(*this);
            // If the diagram belongs to an interaction inside a collaboration, an object directly
            // in that collaboration passes and one in another collaboration does not. Testing the
            // owner's owner for null keeps two elements without an owner from counting as
            // neighbours.
            return owner && owner->GetOwner() && model->GetOwner() == owner->GetOwner();
        }
        }
    }
    return false;
}

void PUMLSequenceDiagramView::ArrangeObject(PCanvas& canvas)
{
    ArrangeSequence(*this, canvas);
}

void PUMLSequenceRoleDiagramView::ArrangeObject(PCanvas& canvas)
{
    ArrangeSequence(*this, canvas);
}

void PUMLActivityDiagramView::ArrangeObject(PCanvas& canvas)
{
    // The views are arranged first so that the boxes read below are current.
    ArrangeOwnedViews(*this, canvas);
    TRect others = EmptyDiagramBox;
    // The lanes are set aside and do not count toward the box. Otherwise their own bottom would be
    // the lowest edge and they would grow by 50 with each arrangement. Hidden views do not count
    // either.
    std::vector<PUMLSwimlaneView*> lanes;
    for (int i = 0; i < GetOwnedViewCount(); ++i) {
        PView* view = GetOwnedViewAt(i);
        if (auto* lane = dynamic_cast<PUMLSwimlaneView*>(view))
            lanes.push_back(lane);
        else if (view->GetVisible())
            others = UnionBoxes(others, view->GetBoundingBox(canvas));
    }
    // Without other views the bottom lies far above the top and the lanes keep their minimum height.
    for (PUMLSwimlaneView* lane : lanes) {
        lane->SetTop(0);
        // All lanes get the same height, with 50 of space below the lowest view: if that view ends
        // at 300, the lanes run from 0 to 350.
        lane->SetBottom(others.Bottom + 50);
    }
}
