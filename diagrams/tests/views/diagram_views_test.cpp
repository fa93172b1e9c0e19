/*
 * Checks the rules by which each kind of diagram view accepts things: view classes it may own,
 * views it may copy or paste, model elements it may take when dropped, and how arranging stretches
 * swimlanes. Many rules stand in tables of expected answers, and loops compare them with what the
 * diagram views say, for refused combinations as well as accepted ones. The fixture builds a
 * diagram, ties it to a model owner and to its view, and places views that have model elements
 * behind them. The owner matters, because some kinds decide on pasting and dropping by it.
 */
#include "diagrams/tests/views/view_drawing_test.h"
#include "diagrams/views/diagram_pictures.h"
#include "diagrams/views/generated/uml_view_classes.h"
#include "framework/model/diagram.h"
#include "framework/model/meta_class.h"
#include "framework/views/edge_label_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// The four structural diagram kinds share this one list. OwnedByKind copies it while the objects
// of this file are initialised in order of definition, so it has to stay in the same source file
// and above that table.
const std::set<std::string> Structural { "UMLModelView", "UMLSubsystemView", "UMLPackageView", "UMLClassView",
    "UMLInterfaceView", "UMLEnumerationView", "UMLSignalView", "UMLExceptionView", "UMLActorView",
    "UMLUseCaseView", "UMLComponentView", "UMLNodeView", "UMLComponentInstanceView", "UMLNodeInstanceView",
    "UMLColObjectView", "UMLCollaborationView", "UMLCollaborationInstanceSetView", "UMLAssociationView",
    "UMLGeneralizationView", "UMLDependencyView", "UMLRealizationView", "UMLAssociationClassView",
    "UMLIncludeView", "UMLExtendView", "UMLLinkView" };

// Kinds leaves out the text, note and note link views, which the test adds to each row itself.
struct OwnedKinds {
    std::string Diagram;
    std::set<std::string> Kinds;
};

const OwnedKinds OwnedByKind[] {
    { "UMLClassDiagramView", Structural },
    { "UMLUseCaseDiagramView", Structural },
    { "UMLComponentDiagramView", Structural },
    { "UMLDeploymentDiagramView", Structural },
    { "UMLSequenceDiagramView", { "UMLSeqObjectView", "UMLSeqStimulusView" } },
    { "UMLSequenceRoleDiagramView", { "UMLSeqClassifierRoleView", "UMLSeqMessageView" } },
    // With the links and association roles their stimuli and messages are drawn along.
    { "UMLCollaborationDiagramView", { "UMLColObjectView", "UMLColStimulusView", "UMLLinkView" } },
    { "UMLCollaborationRoleDiagramView",
        { "UMLColClassifierRoleView", "UMLColMessageView", "UMLAssociationRoleView" } },
    { "UMLStatechartDiagramView",
        { "UMLStateView", "UMLSubmachineStateView", "UMLPseudostateView", "UMLFinalStateView",
            "UMLTransitionView" } },
    { "UMLActivityDiagramView",
        { "UMLActionStateView", "UMLSubactivityStateView", "UMLPseudostateView", "UMLFinalStateView",
            "UMLSwimlaneView", "UMLTransitionView" } },
};

class DiagramViewsTest : public ViewDrawingTest {
protected:
    // A diagram of the kind ("Statechart") owned by the model, with its diagram view.
    PUMLDiagramView* DiagramOf(const std::string& kind, PModel* owner)
    {
        // The kind is the middle part of both class names: "Class" gives UMLClassDiagram and
        // UMLClassDiagramView.
        auto* diagram = New<PDiagram>("UML" + kind + "Diagram");
        if (owner)
            owner->AddOwnedDiagram(diagram);
        auto* view = New<PUMLDiagramView>("UML" + kind + "DiagramView");
        // The view is never handed the owner directly, so this link is its way to the owner that
        // the rules on pasting and dropping look at.
        diagram->SetDiagramView(view);
        return view;
    }

    // A view of a new element named `name` at (left, top) on the diagram.
    template <class V>
    V* NodeOn(PDiagramView& diagram, const std::string& viewClass, const std::string& modelClass,
        const std::string& name, int32_t left, int32_t top)
    {
        // The model comes before InitializeView, and Update runs last, once the view has its
        // model, its place and its diagram. The position is a starting point that arranging may
        // change, as it does for the top of a swimlane.
        auto* view = New<V>(viewClass);
        view->SetModel(Element<PUMLModelElement>(modelClass, name));
        view->InitializeView();
        view->SetLeft(left);
        view->SetTop(top);
        diagram.AddOwnedView(view);
        view->Update();
        return view;
    }
    PUMLSwimlaneView* Lane(PDiagramView& diagram, const std::string& name, int32_t left, int32_t top)
    {
        return NodeOn<PUMLSwimlaneView>(diagram, "UMLSwimlaneView", "UMLPartition", name, left, top);
    }
    PUMLActionStateView* Action(PDiagramView& diagram, const std::string& name, int32_t left, int32_t top)
    {
        return NodeOn<PUMLActionStateView>(diagram, "UMLActionStateView", "UMLActionState", name, left, top);
    }
};

// Walks every notation view class of the meta-model: a kind owns exactly its list and the
// three views every diagram owns.
TEST_F(DiagramViewsTest, EachKindOwnsItsListOfViewKinds)
{
    for (const OwnedKinds& row : OwnedByKind) {
        auto* diagram = New<PDiagramView>(row.Diagram);
        int owned = 0;
        for (const PMetaClass* metaClass : ViewClasses()) {
            const std::string& name = metaClass->GetName();
            const bool expected = row.Kinds.contains(name) || name == "UMLTextView" || name == "UMLNoteView"
                || name == "UMLNoteLinkView";
            EXPECT_EQ(diagram->CanOwnViewKind(name), expected) << row.Diagram << " " << name;
            // Counts the expected matches, not the answers. A name in a row that belongs to no
            // view class would go unnoticed in this loop, but it would make the count fall short:
            // the sequence row has 2 names, so 2 + 3 = 5 must be found.
            owned += expected;
        }
        EXPECT_EQ(owned, static_cast<int>(row.Kinds.size()) + 3) << row.Diagram;
        // Names are matched with regard to case, and the empty name is refused.
        EXPECT_FALSE(diagram->CanOwnViewKind("umlnoteview")) << row.Diagram;
        EXPECT_FALSE(diagram->CanOwnViewKind("")) << row.Diagram;
    }
    // The plain UML diagram view owns the three common kinds only.
    auto* plain = New<PDiagramView>("UMLDiagramView");
    EXPECT_TRUE(plain->CanOwnViewKind("UMLNoteView"));
    EXPECT_FALSE(plain->CanOwnViewKind("UMLClassView"));
}

TEST_F(DiagramViewsTest, OwnViewChecksTheViewsClass)
{
    auto* deployment = DiagramOf("Deployment", nullptr);
    auto* classes = DiagramOf("Class", nullptr);
    // The views are held as plain PView, so the answer has to come from the class name they were
    // created with, not from the C++ type of the pointer.
    EXPECT_TRUE(deployment->CanOwnView(New<PView>("UMLClassView")));
    EXPECT_TRUE(classes->CanOwnView(New<PView>("UMLNodeView")));
    EXPECT_FALSE(classes->CanOwnView(New<PView>("UMLStateView")));
    EXPECT_FALSE(classes->CanOwnView(nullptr));
}

TEST_F(DiagramViewsTest, CopyingNeedsASelectedNodeViewThatIsNoLabel)
{
    auto* diagram = DiagramOf("Class", nullptr);
    EXPECT_FALSE(diagram->CanCopyViews());
    auto* a = NodeOn<PUMLClassView>(*diagram, "UMLClassView", "UMLClass", "A", 10, 10);
    auto* association = New<PUMLAssociationView>("UMLAssociationView");
    association->SetModel(Element<PUMLAssociation>("UMLAssociation", "ab"));
    association->InitializeView();
    diagram->AddOwnedView(association);
    association->SetSelected(true);
    EXPECT_EQ(diagram->GetSelectedViewCount(), 1);
    EXPECT_FALSE(diagram->CanCopyViews());
    // An edge label is a node view, but a label.
    association->GetNameLabel()->SetSelected(true);
    // The count rises to 2 although the test never added the label to the diagram itself, so a
    // label inside an edge view counts as a selected view too.
    EXPECT_EQ(diagram->GetSelectedViewCount(), 2);
    EXPECT_FALSE(diagram->CanCopyViews());
    a->SetSelected(true);
    // One node view is enough; the edge and its label may stay selected.
    EXPECT_TRUE(diagram->CanCopyViews());
}

struct PasteCase {
    const char* Diagram;
    const char* ClipboardKind;
    // The copy context: "own" for the diagram's owner, anything else as it is.
    const char* Context;
    bool Pastes;
};

TEST_F(DiagramViewsTest, PastesOnlyWhatComesFromACompatibleDiagram)
{
    // The rows fall into three groups. The four structural kinds take from one another whatever
    // the context, even an empty one. Statechart and activity diagrams take from their own kind
    // alone, and just when the context is their owner's GUID. Sequence and collaboration diagrams,
    // with their role forms, refuse even their own kind.
    const PasteCase cases[] {
        { "Class", "UMLComponentDiagramView", "x", true },
        { "Class", "UMLClassDiagramView", "", true },
        { "Deployment", "UMLUseCaseDiagramView", "own", true },
        { "UseCase", "UMLDeploymentDiagramView", "x", true },
        { "Component", "UMLStatechartDiagramView", "own", false },
        { "Class", "UMLSequenceDiagramView", "own", false },
        { "Class", "umlclassdiagramview", "own", false },
        { "Statechart", "UMLStatechartDiagramView", "own", true },
        { "Statechart", "UMLStatechartDiagramView", "x", false },
        { "Statechart", "UMLActivityDiagramView", "own", false },
        { "Statechart", "UMLClassDiagramView", "own", false },
        { "Activity", "UMLActivityDiagramView", "own", true },
        { "Activity", "UMLActivityDiagramView", "", false },
        { "Activity", "UMLStatechartDiagramView", "own", false },
        { "Sequence", "UMLSequenceDiagramView", "own", false },
        { "SequenceRole", "UMLSequenceRoleDiagramView", "own", false },
        { "Collaboration", "UMLCollaborationDiagramView", "own", false },
        { "CollaborationRole", "UMLCollaborationRoleDiagramView", "own", false },
        { "Collaboration", "UMLClassDiagramView", "own", false },
    };
    for (const PasteCase& row : cases) {
        // A new owner for each row, so the GUID behind "own" belongs to that row's diagram. An
        // activity graph serves as owner here whatever the kind of diagram.
        PModel* owner = Element<PUMLActivityGraph>("UMLActivityGraph", "graph");
        auto* diagram = DiagramOf(row.Diagram, owner);
        // Turned into a string first, because comparing two char pointers would compare addresses,
        // not text.
        const std::string context = std::string(row.Context) == "own" ? owner->GetGuid() : row.Context;
        EXPECT_EQ(diagram->CanPasteViews(row.ClipboardKind, context), row.Pastes)
            << row.Diagram << " " << row.ClipboardKind << " " << row.Context;
    }
    // A statechart diagram without an owner takes nothing.
    EXPECT_FALSE(DiagramOf("Statechart", nullptr)->CanPasteViews("UMLStatechartDiagramView", ""));
}

// AcceptedBy uses the short kind names of the kinds array below, such as "Class", and an empty set
// means that each kind refuses the element.
struct AcceptCase {
    const char* Element;
    std::set<std::string> AcceptedBy;
};

// Every diagram kind and each element kind: accepted exactly by the kinds listed.
TEST_F(DiagramViewsTest, AcceptsDroppedElementsByKind)
{
    const std::set<std::string> structural { "Class", "UseCase", "Component", "Deployment" };
    // Takes the set by value, so the shared base list stays as it is while the copy grows. For
    // UMLLink, the four structural kinds plus "Collaboration" make five accepting kinds.
    const auto with = [&](std::set<std::string> kinds, std::initializer_list<const char*> more) {
        kinds.insert(more.begin(), more.end());
        return kinds;
    };
    // The classifiers that interaction diagrams take too.
    const std::set<std::string> classifier
        = with(structural, { "Sequence", "SequenceRole", "Collaboration", "CollaborationRole" });
    const AcceptCase cases[] {
        { "UMLProject", {} },
        { "UMLModel", structural },
        { "UMLPackage", structural },
        { "UMLSubsystem", structural },
        { "UMLClass", classifier },
        { "UMLInterface", classifier },
        { "UMLComponent", classifier },
        { "UMLNode", classifier },
        { "UMLActor", classifier },
        { "UMLEnumeration", structural },
        { "UMLSignal", structural },
        { "UMLException", structural },
        { "UMLUseCase", structural },
        { "UMLComponentInstance", structural },
        { "UMLNodeInstance", structural },
        // Outside the collaboration (instance set) the diagram belongs to.
        { "UMLObject", structural },
        { "UMLClassifierRole", {} },
        { "UMLCollaboration", structural },
        { "UMLCollaborationInstanceSet", structural },
        { "UMLDependency", structural },
        { "UMLRealization", structural },
        { "UMLGeneralization", structural },
        { "UMLAssociation", structural },
        { "UMLAssociationRole", with(structural, { "CollaborationRole" }) },
        { "UMLAssociationClass", structural },
        { "UMLLink", with(structural, { "Collaboration" }) },
        { "UMLInclude", structural },
        { "UMLExtend", structural },
        { "UMLCompositeState", { "Statechart" } },
        { "UMLSubmachineState", { "Statechart" } },
        // A subactivity state is a submachine state.
        { "UMLSubactivityState", { "Statechart", "Activity" } },
        { "UMLActionState", { "Activity" } },
        { "UMLPseudostate", { "Statechart", "Activity" } },
        { "UMLFinalState", { "Statechart", "Activity" } },
        { "UMLStateMachine", { "Statechart" } },
        // An activity graph is a state machine.
        { "UMLActivityGraph", { "Statechart", "Activity" } },
        { "UMLPartition", { "Activity" } },
        { "UMLTransition", { "Statechart", "Activity" } },
        { "UMLAttribute", {} },
        { "UMLInteraction", {} },
    };
    const char* kinds[] { "Class", "UseCase", "Component", "Deployment", "Sequence", "SequenceRole",
        "Collaboration", "CollaborationRole", "Statechart", "Activity" };
    std::vector<PUMLDiagramView*> diagrams;
    // Fills diagrams in the order of kinds, because the check below pairs them by index. Each
    // owner is a plain package and not a collaboration, which is why the UMLObject and
    // UMLClassifierRole rows list no interaction diagram.
    for (const char* kind : kinds)
        diagrams.push_back(DiagramOf(kind, Element<PUMLPackage>("UMLPackage", kind)));
    for (const AcceptCase& row : cases) {
        auto* element = New<PModel>(row.Element);
        // Asks each kind about each element, so a refusal is checked as strictly as an acceptance:
        // 40 rows by 10 kinds make 400 checks.
        for (size_t i = 0; i < std::size(kinds); ++i)
            EXPECT_EQ(diagrams[i]->CanAcceptModel(element), row.AcceptedBy.contains(kinds[i]))
                << row.Element << " on " << kinds[i];
    }
    for (PUMLDiagramView* diagram : diagrams)
        EXPECT_FALSE(diagram->CanAcceptModel(nullptr));
    EXPECT_FALSE(New<PUMLDiagramView>("UMLDiagramView")->CanAcceptModel(Element<PUMLClass>("UMLClass", "C")));
}

TEST_F(DiagramViewsTest, InteractionDiagramsTakeInstancesAndRolesOfTheirOwnCollaboration)
{
    // The diagrams will belong to instanceSet, while the object takes part in the collaboration
    // instance set above it. Accepting the object therefore means going from the diagram's owner
    // up to its parent and looking there.
    auto* instances = Element<PUMLCollaborationInstanceSet>("UMLCollaborationInstanceSet", "run");
    auto* instanceSet = New<PUMLInteractionInstanceSet>("UMLInteractionInstanceSet");
    instances->AddInteractionInstanceSet(instanceSet);
    auto* object = New<PUMLObject>("UMLObject");
    instances->AddParticipatingInstance(object);
    auto* stranger = Element<PUMLObject>("UMLObject", "stranger");
    for (const char* kind : { "Sequence", "Collaboration" }) {
        auto* diagram = DiagramOf(kind, instanceSet);
        EXPECT_TRUE(diagram->CanAcceptModel(object)) << kind;
        EXPECT_FALSE(diagram->CanAcceptModel(stranger)) << kind;
        EXPECT_FALSE(diagram->CanAcceptModel(instanceSet)) << kind;
    }

    auto* collaboration = Element<PUMLCollaboration>("UMLCollaboration", "talk");
    auto* interaction = New<PUMLInteraction>("UMLInteraction");
    collaboration->AddInteraction(interaction);
    // Unlike the lonely role, this one is created inside the collaboration that also holds the
    // interaction, the same link through the parent as with the instances above.
    auto* role = NewOwned<PUMLClassifierRole>(collaboration, "UMLClassifierRole", "r");
    auto* lonely = Element<PUMLClassifierRole>("UMLClassifierRole", "lonely");
    for (const char* kind : { "SequenceRole", "CollaborationRole" }) {
        auto* diagram = DiagramOf(kind, interaction);
        EXPECT_TRUE(diagram->CanAcceptModel(role)) << kind;
        EXPECT_FALSE(diagram->CanAcceptModel(lonely)) << kind;
    }
    // A diagram without an owner takes no instance.
    EXPECT_FALSE(DiagramOf("Sequence", nullptr)->CanAcceptModel(stranger));
}

TEST_F(DiagramViewsTest, SwimlanesReachFiftyBelowTheLowestOtherView)
{
    auto* diagram = DiagramOf("Activity", Element<PUMLActivityGraph>("UMLActivityGraph", "cook"));
    // The top of 120 is there to be overruled: arranging moves the lane to 0 and keeps its left
    // edge.
    auto* lane = Lane(*diagram, "a", 300, 120);
    // Alone, the lane keeps its minimum height from the top of the diagram.
    diagram->Arrange(Canvas);
    EXPECT_EQ(lane->GetTop(), 0);
    EXPECT_EQ(lane->GetHeight(), 400);

    auto* action = Action(*diagram, "stir", 100, 600);
    auto* final = NodeOn<PUMLFinalStateView>(*diagram, "UMLFinalStateView", "UMLFinalState", "", 100, 700);
    diagram->Arrange(Canvas);
    EXPECT_EQ(lane->GetTop(), 0);
    EXPECT_EQ(lane->GetBottom(), final->GetBottom() + 50);
    EXPECT_EQ(lane->GetLeft(), 300);
    // A hidden view does not count.
    final->SetVisible(false);
    diagram->Arrange(Canvas);
    // The lane shrinks back as well as grows: its height is worked out anew from the views that
    // are visible now.
    EXPECT_EQ(lane->GetBottom(), action->GetBottom() + 50);
    // Nor do other lanes.
    auto* second = Lane(*diagram, "b", 500, 900);
    diagram->Arrange(Canvas);
    EXPECT_EQ(second->GetTop(), 0);
    // Had lanes counted, the second one, placed at 900, would push the bottom beyond the action,
    // and each further Arrange would add another 50.
    EXPECT_EQ(second->GetBottom(), action->GetBottom() + 50);
    EXPECT_EQ(lane->GetBottom(), action->GetBottom() + 50);
}

// A picture of an activity diagram holds its lanes as drawing stretches them.
TEST_F(DiagramViewsTest, PictureBoxHoldsTheStretchedSwimlanes)
{
    auto* diagram = DiagramOf("Activity", Element<PUMLActivityGraph>("UMLActivityGraph", "cook"));
    Lane(*diagram, "a", 300, 500);
    auto* action = Action(*diagram, "stir", 100, 600);
    // The test does not call Arrange, so the box function has to see to the arranging itself.
    const std::optional<TRect> box = DiagramPictureBox(diagram, false);
    ASSERT_TRUE(box);
    // The lane's top goes to 0, less the margin of 20. With the lane left at 500 this would be
    // 480.
    EXPECT_EQ(box->Top, -20);
    EXPECT_EQ(box->Bottom, action->GetBottom() + 50 + 20);
}

} // namespace
