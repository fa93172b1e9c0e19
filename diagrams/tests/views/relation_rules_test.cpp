/*
 * Checks which elements a relation may join, both when a new relation is drawn and when an
 * existing edge is moved to other ends, and which picture index stands for an element. The
 * connection tests build two views, ask CanConnectViews or CanReconnectEdgeView, and compare the
 * answer; the first of these also hands back a text through a reference, which the tests compare
 * as well. The picture tests call GetElementImageIndex first for plain elements and then with
 * visibility, action role and document state changed, turning its three switches on and off.
 */
#include "diagrams/testing/view_fixture.h"
#include "diagrams/views/element_images.h"
#include "diagrams/views/generated/uml_view_classes.h"
#include "diagrams/views/relation_rules.h"
#include "framework/model/document.h"
#include "nls/messages/message_table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Put into the message before a call, this mark tells a refusal that left the text alone from one
// that set it to an empty text.
const std::string Unchanged = "<unchanged>";

class RelationRulesTest : public UMLViewTest {
protected:
    // A view of that class showing a new element of that kind (none for an empty kind).
    PView* ViewOf(const std::string& modelKind, const std::string& name = {},
        const std::string& viewClass = "UMLClassView")
    {
        // Unless another class is named, the view is a UMLClassView whatever the model's kind, so
        // the connection tables show that the rules go by the model and not by the view. An empty
        // kind gives a view without a model, which is not treated like a null view.
        auto* view = New<PView>(viewClass);
        if (!modelKind.empty()) {
            auto* model = New<PModel>(modelKind);
            model->SetName(name);
            view->SetModel(model);
        }
        return view;
    }

    void TearDown() override
    {
        // The message texts are shared between tests, and one test here changes a text; without
        // the reset, tests run later would see it.
        ResetMessageTable();
        UMLViewTest::TearDown();
    }
};

TEST_F(RelationRulesTest, ConnectionErrorNamesBothElements)
{
    PView* order = ViewOf("UMLClass", "Order");
    // With no name, the model's class stands in, in parentheses; a view without a model shows the
    // view's own class instead.
    PView* actor = ViewOf("UMLActor");
    PView* bare = ViewOf("");
    EXPECT_EQ(FormatConnectionError(order, actor, MessageText(TMessageKey::TXT_REL_GENERALIZATION)),
        "다음의 두 요소는 일반화관계(Generalization)(으)로 연결될 수 없습니다.\r[ Order , (UMLActor) ]");
    EXPECT_EQ(FormatConnectionError(bare, order, "X"),
        FormatMessageText(TMessageKey::ERR_CANNOT_CREATE_RELATION, { "X" }) + "\r[ (UMLClassView) , Order ]");
    EXPECT_EQ(FormatConnectionError(nullptr, order, "X"), "");
    EXPECT_EQ(FormatConnectionError(order, nullptr, "X"), "");
    // The current text of the keys is used.
    SetMessageText(TMessageKey::ERR_CANNOT_CREATE_RELATION, "No %s here.");
    // The first part alone comes from the message table; the bracketed pair is appended whatever
    // that text says.
    EXPECT_EQ(FormatConnectionError(order, order, "link"), "No link here.\r[ Order , Order ]");
}

struct ConnectCase {
    // An empty text stands for no diagram at all, passed as a null pointer.
    const char* Diagram;
    const char* Kind;
    const char* First;
    const char* Second;
    bool Allowed;
    // Unchanged, "" for an empty text, the key of a plain message, or the key of the
    // relation word of a formatted refusal after "refused ".
    std::string Message;
};

TEST_F(RelationRulesTest, ConnectionsByKindAndDiagram)
{
    // The ends allowed for a stimulus depend on the diagram. On a sequence diagram it joins two
    // objects; on a collaboration diagram it joins an object and a link, in either order, and two
    // objects give a plain message instead of a formatted refusal. A class diagram, or none,
    // refuses and leaves the text as it was, even with ends that fit elsewhere. Messages follow
    // the same pattern with classifier roles and association roles on the role diagrams.
    const ConnectCase cases[] = {
        { "UMLClassDiagramView", "Transition", "UMLState", "UMLPseudostate", true, Unchanged },
        { "UMLClassDiagramView", "Transition", "UMLState", "UMLClass", false, "refused TXT_REL_TRANSITION" },
        { "UMLClassDiagramView", "Dependency", "UMLPackage", "UMLClass", true, Unchanged },
        { "UMLClassDiagramView", "Dependency", "UMLClass", "", false, "refused TXT_REL_DEPENDENCY" },
        { "UMLClassDiagramView", "Association", "UMLClass", "UMLActor", true, Unchanged },
        { "UMLClassDiagramView", "Association", "UMLClass", "UMLState", false,
            "refused TXT_REL_ASSOCIATION" },
        { "UMLClassDiagramView", "AssociationClass", "UMLAssociation", "UMLClass", true, Unchanged },
        { "UMLClassDiagramView", "AssociationClass", "UMLClass", "UMLAssociation", true, Unchanged },
        { "UMLClassDiagramView", "AssociationClass", "UMLClass", "UMLClass", false,
            "refused TXT_REL_ASSOCIATIONCLASS" },
        { "UMLClassDiagramView", "Generalization", "UMLUseCase", "UMLActor", true, Unchanged },
        { "UMLClassDiagramView", "Generalization", "UMLClass", "UMLObject", false,
            "refused TXT_REL_GENERALIZATION" },
        { "UMLClassDiagramView", "Link", "UMLObject", "UMLNodeInstance", true, Unchanged },
        { "UMLClassDiagramView", "Link", "UMLObject", "UMLClass", false, "refused TXT_REL_LINK" },
        { "UMLClassDiagramView", "AssociationRole", "UMLClassifierRole", "UMLClassifierRole", true,
            Unchanged },
        { "UMLClassDiagramView", "AssociationRole", "UMLClass", "UMLClassifierRole", false,
            "refused TXT_REL_ASSOCIATION_ROLE" },
        { "UMLSequenceDiagramView", "Stimulus", "UMLObject", "UMLObject", true, Unchanged },
        { "UMLSequenceDiagramView", "Stimulus", "UMLObject", "UMLClass", false, "refused TXT_REL_STIMULUS" },
        { "UMLCollaborationDiagramView", "Stimulus", "UMLLink", "UMLObject", true, Unchanged },
        { "UMLCollaborationDiagramView", "Stimulus", "UMLObject", "UMLLink", true, Unchanged },
        { "UMLCollaborationDiagramView", "Stimulus", "UMLObject", "UMLObject", false,
            "ERR_CANNOT_CREATE_STIMULUS" },
        { "UMLClassDiagramView", "Stimulus", "UMLLink", "UMLObject", false, Unchanged },
        { "", "Stimulus", "UMLObject", "UMLObject", false, Unchanged },
        { "UMLSequenceRoleDiagramView", "Message", "UMLClassifierRole", "UMLClassifierRole", true,
            Unchanged },
        { "UMLSequenceRoleDiagramView", "Message", "UMLClassifierRole", "UMLObject", false,
            "refused TXT_REL_MESSSAGE" },
        { "UMLCollaborationRoleDiagramView", "Message", "UMLClassifierRole", "UMLAssociationRole", true,
            Unchanged },
        { "UMLCollaborationRoleDiagramView", "Message", "UMLClassifierRole", "UMLClassifierRole", false,
            "ERR_CANNOT_CREATE_MESSAGE" },
        { "UMLSequenceDiagramView", "Message", "UMLClassifierRole", "UMLClassifierRole", false, Unchanged },
        { "UMLUseCaseDiagramView", "Include", "UMLUseCase", "UMLUseCase", true, Unchanged },
        { "UMLUseCaseDiagramView", "Include", "UMLUseCase", "UMLActor", false, "refused TXT_REL_INCLUDE" },
        { "UMLUseCaseDiagramView", "Extend", "UMLUseCase", "UMLUseCase", true, Unchanged },
        { "UMLUseCaseDiagramView", "Extend", "UMLActor", "UMLUseCase", false, "refused TXT_REL_EXTEND" },
        { "UMLClassDiagramView", "Realization", "UMLClass", "UMLInterface", true, Unchanged },
        { "UMLClassDiagramView", "Realization", "", "UMLInterface", false, "refused TXT_REL_REALIZATION" },
        // Kinds are exact texts.
        { "UMLClassDiagramView", "association", "UMLClass", "UMLClass", false, Unchanged },
        { "UMLClassDiagramView", "Aggregation", "UMLClass", "UMLClass", false, Unchanged },
    };
    for (const ConnectCase& c : cases) {
        SCOPED_TRACE(std::string(c.Diagram) + " " + c.Kind + " " + c.First + " -> " + c.Second);
        auto* diagram = *c.Diagram ? New<PDiagramView>(c.Diagram) : nullptr;
        // The two names differ, so a refusal text that swaps the ends does not match.
        PView* first = ViewOf(c.First, "A");
        PView* second = ViewOf(c.Second, "B");
        // Set again for each row, so a text left by the row before cannot pass as the result of
        // this one.
        std::string message = Unchanged;
        EXPECT_EQ(CanConnectViews(diagram, c.Kind, first, second, message), c.Allowed);
        std::string expected = c.Message;
        TMessageKey key;
        // The key starts after the eight characters of the prefix: "refused TXT_REL_LINK" becomes
        // the full refusal built with the text of TXT_REL_LINK. Without the prefix a known key
        // stands for its own text, and what is no key, such as an empty text or the mark
        // Unchanged, is compared as it stands.
        if (expected.starts_with("refused ") && FindMessageKey(expected.substr(8), key))
            expected = FormatConnectionError(first, second, MessageText(key));
        else if (FindMessageKey(expected, key))
            expected = MessageText(key);
        EXPECT_EQ(message, expected);
    }
}

TEST_F(RelationRulesTest, RefusalsNameTheElements)
{
    auto* diagram = New<PDiagramView>("UMLClassDiagramView");
    std::string message;
    // The expected text is written out in full here, because the table test takes its refusals
    // from FormatConnectionError and would not notice a mistake in that function.
    EXPECT_FALSE(CanConnectViews(
        diagram, "AssociationClass", ViewOf("UMLClass", "Order"), ViewOf("UMLClass", "Line"), message));
    EXPECT_EQ(message,
        "다음의 두 요소는 연관클래스관계(AssociationClass)(으)로 연결될 수 없습니다.\r[ Order , Line ]");
    // A missing view leaves an empty text to show.
    message = "old";
    // With one end missing there are no two elements to name, so the old text is overwritten with
    // an empty one and does not linger.
    EXPECT_FALSE(CanConnectViews(diagram, "Association", ViewOf("UMLClass", "Order"), nullptr, message));
    EXPECT_EQ(message, "");
}

TEST_F(RelationRulesTest, NoteLinksNeedANoteAtOneEnd)
{
    auto* diagram = New<PDiagramView>("UMLClassDiagramView");
    PView* note = ViewOf("", "", "UMLNoteView");
    PView* other = ViewOf("UMLClass", "Order");
    std::string message = Unchanged;
    EXPECT_TRUE(CanConnectViews(diagram, "NoteLink", note, other, message));
    EXPECT_TRUE(CanConnectViews(diagram, "NoteLink", other, note, message));
    EXPECT_TRUE(CanConnectViews(diagram, "NoteLink", note, ViewOf("", "", "UMLNoteView"), message));
    EXPECT_EQ(message, Unchanged);
    // Unlike an association, a note link with a missing end leaves the text as it was.
    EXPECT_FALSE(CanConnectViews(diagram, "NoteLink", note, nullptr, message));
    EXPECT_FALSE(CanConnectViews(diagram, "NoteLink", nullptr, note, message));
    EXPECT_EQ(message, Unchanged);
    EXPECT_FALSE(CanConnectViews(diagram, "NoteLink", other, ViewOf("UMLActor"), message));
    EXPECT_EQ(message, "요소의 연결이 잘못 되었습니다.");
}

struct ReconnectCase {
    // The class of the edge view takes the place of the relation kind, as no kind or diagram is
    // passed when reconnecting.
    const char* Edge;
    const char* First;
    const char* Second;
    bool Allowed;
};

TEST_F(RelationRulesTest, ReconnectionsByEdgeClass)
{
    // Classifier roles may end an association edge, but classes may not end an association role
    // edge. Sequence edges are kept apart: messages join classifier roles and stimuli join
    // objects. An association class edge needs one class and one association, in either order, so
    // two classes fail, and so do two views without models.
    const ReconnectCase cases[] = {
        { "UMLAssociationRoleView", "UMLClass", "UMLClass", false },
        { "UMLAssociationRoleView", "UMLClassifierRole", "UMLClassifierRole", true },
        { "UMLAssociationView", "UMLClassifierRole", "UMLClassifierRole", true },
        { "UMLAssociationView", "UMLClass", "UMLState", false },
        { "UMLAssociationClassView", "UMLClass", "UMLAssociation", true },
        { "UMLAssociationClassView", "UMLAssociation", "UMLClass", true },
        { "UMLAssociationClassView", "UMLClass", "UMLClass", false },
        { "UMLDependencyView", "UMLPackage", "UMLActor", true },
        { "UMLExtendView", "UMLUseCase", "UMLUseCase", true },
        { "UMLExtendView", "UMLUseCase", "UMLActor", false },
        { "UMLGeneralizationView", "UMLClass", "UMLInterface", true },
        { "UMLGeneralizationView", "UMLClass", "UMLObject", false },
        { "UMLIncludeView", "UMLUseCase", "UMLUseCase", true },
        { "UMLSeqMessageView", "UMLClassifierRole", "UMLClassifierRole", true },
        { "UMLSeqMessageView", "UMLObject", "UMLObject", false },
        { "UMLLinkView", "UMLObject", "UMLComponentInstance", true },
        { "UMLRealizationView", "UMLClass", "UMLInterface", true },
        { "UMLSeqStimulusView", "UMLObject", "UMLObject", true },
        { "UMLSeqStimulusView", "UMLClassifierRole", "UMLObject", false },
        { "UMLTransitionView", "UMLState", "UMLFinalState", true },
        { "UMLTransitionView", "UMLState", "UMLClass", false },
        // Views without models.
        { "UMLAssociationClassView", "", "", false },
    };
    for (const ReconnectCase& c : cases) {
        SCOPED_TRACE(std::string(c.Edge) + " " + c.First + " -> " + c.Second);
        auto* edge = New<PEdgeView>(c.Edge);
        EXPECT_EQ(CanReconnectEdgeView(edge, ViewOf(c.First), ViewOf(c.Second)), c.Allowed);
    }
    // Any edge with a missing end, the note link too.
    for (const char* edge : { "UMLAssociationView", "UMLDependencyView", "UMLNoteLinkView" }) {
        // A null end is refused on either side and for each of these edges; even a note at the
        // other end does not help.
        EXPECT_FALSE(CanReconnectEdgeView(New<PEdgeView>(edge), ViewOf("UMLClass"), nullptr)) << edge;
        EXPECT_FALSE(CanReconnectEdgeView(New<PEdgeView>(edge), nullptr, ViewOf("", "", "UMLNoteView")))
            << edge;
    }
    auto* noteLink = New<PEdgeView>("UMLNoteLinkView");
    EXPECT_TRUE(CanReconnectEdgeView(noteLink, ViewOf("UMLClass"), ViewOf("", "", "UMLNoteView")));
    EXPECT_FALSE(CanReconnectEdgeView(noteLink, ViewOf("UMLClass"), ViewOf("UMLClass")));
    // Two objects pass for UMLSeqStimulusView but not for this edge class. A null edge is answered
    // with a refusal too.
    EXPECT_FALSE(CanReconnectEdgeView(
        New<PEdgeView>("UMLCustomSeqMessageView"), ViewOf("UMLObject"), ViewOf("UMLObject")));
    EXPECT_FALSE(CanReconnectEdgeView(nullptr, ViewOf("UMLClass"), ViewOf("UMLClass")));
}

struct ImageCase {
    const char* Kind;
    int Index;
};

TEST_F(RelationRulesTest, ElementImagesByKind)
{
    // A kind that UML derives from others still gets an index of its own: an association class
    // gives 76, neither the 16 of a class nor the 75 of an association. UMLCallState, in contrast,
    // shares 34 with UMLActionState, and UMLState gives -1 although UMLCompositeState has a
    // picture.
    const ImageCase cases[] = {
        { "UMLProject", 5 },
        { "UMLModel", 7 },
        { "UMLSubsystem", 10 },
        { "UMLPackage", 13 },
        { "UMLClass", 16 },
        { "UMLInterface", 17 },
        { "UMLEnumeration", 18 },
        { "UMLException", 20 },
        { "UMLSignal", 19 },
        { "UMLComponent", 21 },
        { "UMLComponentInstance", 22 },
        { "UMLNode", 23 },
        { "UMLNodeInstance", 24 },
        { "UMLUseCase", 25 },
        { "UMLActor", 26 },
        { "UMLActivityGraph", 27 },
        { "UMLStateMachine", 28 },
        { "UMLSubactivityState", 35 },
        { "UMLSubmachineState", 45 },
        { "UMLCompositeState", 29 },
        { "UMLCollaboration", 30 },
        { "UMLCollaborationInstanceSet", 31 },
        { "UMLInteraction", 32 },
        { "UMLInteractionInstanceSet", 33 },
        { "UMLActionState", 34 },
        { "UMLCallState", 34 },
        { "UMLFinalState", 43 },
        { "UMLPartition", 44 },
        { "UMLParameter", 54 },
        { "UMLTemplateParameter", 55 },
        { "UMLEnumerationLiteral", 56 },
        { "UMLTransition", 57 },
        { "UMLCallAction", 59 },
        { "UMLSendAction", 60 },
        { "UMLCreateAction", 61 },
        { "UMLDestroyAction", 62 },
        { "UMLReturnAction", 63 },
        { "UMLUninterpretedAction", 64 },
        { "UMLSignalEvent", 68 },
        { "UMLCallEvent", 69 },
        { "UMLTimeEvent", 70 },
        { "UMLChangeEvent", 71 },
        { "UMLClassifierRole", 72 },
        { "UMLObject", 73 },
        { "UMLRealization", 90 },
        { "UMLDependency", 74 },
        { "UMLAssociationRole", 80 },
        { "UMLAssociation", 75 },
        { "UMLAssociationClass", 76 },
        { "UMLGeneralization", 77 },
        { "UMLLink", 78 },
        { "UMLStimulus", 82 },
        { "UMLMessage", 85 },
        { "UMLInclude", 88 },
        { "UMLExtend", 89 },
        { "UMLAttribute", 46 },
        { "UMLOperation", 50 },
        // Kinds without a picture.
        { "UMLDataValue", -1 },
        { "UMLTerminateAction", -1 },
        { "UMLAssociationEnd", -1 },
        { "UMLAssociationEndRole", -1 },
        { "UMLComment", -1 },
        { "UMLClassDiagram", -1 },
        { "UMLState", -1 },
        { "UMLMethod", -1 },
        { "UMLLinkEnd", -1 },
        { "UMLArtifact", -1 },
        { "UMLDataType", -1 },
    };
    for (const ImageCase& c : cases)
        EXPECT_EQ(GetElementImageIndex(NewElement(c.Kind), true, true, true), c.Index) << c.Kind;
    EXPECT_EQ(GetElementImageIndex(nullptr, true, true, true), -1);
}

TEST_F(RelationRulesTest, ElementImageVariants)
{
    auto* attribute = New<PUMLAttribute>("UMLAttribute");
    attribute->SetVisibility(vkPrivate);
    // Visibility adds to the basic index: 46 + 2 for a private attribute, 46 + 3 for package
    // visibility, 50 + 1 for a protected operation. The second switch turns this off, which brings
    // back 46.
    EXPECT_EQ(GetElementImageIndex(attribute, true, true, true), 48);
    EXPECT_EQ(GetElementImageIndex(attribute, true, false, true), 46);
    attribute->MOF_SetAttribute("Visibility", "vkPackage");
    EXPECT_EQ(GetElementImageIndex(attribute, false, true, false), 49);
    auto* operation = New<PUMLOperation>("UMLOperation");
    operation->SetVisibility(vkProtected);
    EXPECT_EQ(GetElementImageIndex(operation, true, true, true), 51);

    // Indexed by the enum value, so the loop needs pkChoice to be 0 and pkDecision to be 6, with
    // an entry for each value between them.
    const int pseudostates[] = { 40, 42, 38, 37, 39, 41, 36 };
    auto* pseudostate = New<PUMLPseudostate>("UMLPseudostate");
    for (int kind = pkChoice; kind <= pkDecision; ++kind) {
        pseudostate->SetPseudostateKind(static_cast<UMLPseudostateKind>(kind));
        EXPECT_EQ(GetElementImageIndex(pseudostate, true, true, true), pseudostates[kind]) << kind;
    }

    auto* state = New<PUMLState>("UMLState");
    auto* action = New<PUMLUninterpretedAction>("UMLUninterpretedAction");
    state->AddExitAction(action);
    EXPECT_EQ(GetElementImageIndex(action, true, true, true), 67);
    // Adding the same action as an entry action changes the result from 67 to 65, although it was
    // added as an exit action before. With the third switch off, its place in the state is ignored
    // and the basic 64 returns.
    state->AddEntryAction(action);
    EXPECT_EQ(GetElementImageIndex(action, true, true, true), 65);
    EXPECT_EQ(GetElementImageIndex(action, true, true, false), 64);
    auto* activity = New<PUMLUninterpretedAction>("UMLUninterpretedAction");
    state->AddDoActivity(activity);
    EXPECT_EQ(GetElementImageIndex(activity, true, true, true), 66);
}

TEST_F(RelationRulesTest, UnitStateOfPackagesAndProjects)
{
    auto* project = New<PUMLProject>("UMLProject");
    EXPECT_EQ(GetElementImageIndex(project, true, true, true), 5);
    PObjectPtr<PDocument> projectDocument(new PDocument);
    project->SetDocument(projectDocument.get());
    projectDocument->SetReadOnly(true);
    // The first switch lets the document's state show: a read-only document moves the project from
    // 5 to 6, and with the switch off it stays at 5.
    EXPECT_EQ(GetElementImageIndex(project, true, true, true), 6);
    EXPECT_EQ(GetElementImageIndex(project, false, true, true), 5);

    auto* inside = NewOwned<PUMLPackage>(project, "UMLPackage", "Inside");
    // The project's document is read-only at this point, yet the package keeps 13: the state of
    // the owner's document does not carry over to a package without one of its own.
    EXPECT_EQ(GetElementImageIndex(inside, true, true, true), 13);
    PObjectPtr<PDocument> unit(new PDocument);
    inside->SetDocument(unit.get());
    // A document of its own adds 1 to the index, and a read-only one adds 2, so the package goes
    // through 13, 14 and 15. The model below follows with 7 + 1 and the subsystem with 10 + 2.
    EXPECT_EQ(GetElementImageIndex(inside, true, true, true), 14);
    unit->SetReadOnly(true);
    EXPECT_EQ(GetElementImageIndex(inside, true, true, true), 15);
    EXPECT_EQ(GetElementImageIndex(inside, false, true, true), 13);

    auto* model = NewOwned<PUMLModel>(project, "UMLModel", "Model");
    PObjectPtr<PDocument> modelUnit(new PDocument);
    model->SetDocument(modelUnit.get());
    EXPECT_EQ(GetElementImageIndex(model, true, true, true), 8);
    auto* subsystem = NewOwned<PUMLSubsystem>(project, "UMLSubsystem", "Subsystem");
    PObjectPtr<PDocument> subsystemUnit(new PDocument);
    subsystem->SetDocument(subsystemUnit.get());
    subsystemUnit->SetReadOnly(true);
    EXPECT_EQ(GetElementImageIndex(subsystem, true, true, true), 12);

    // The documents belong to local pointers and are freed when this test ends, so the elements
    // must let go of them first or they would be left with dangling links. The list type is
    // spelled out because the four pointers have different types and none could be deduced.
    for (PElement* element : std::initializer_list<PElement*> { project, inside, model, subsystem })
        element->SetDocument(nullptr);
}

} // namespace
