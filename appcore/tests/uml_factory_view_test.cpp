/*
 * Checks how the factory makes diagrams, models and views, and what it refuses. The fixture
 * supplies a class diagram in a package and short helpers that pass models, end views and points
 * on to the factory. The tests then read back class names, sizes, edge ends and the order of the
 * owned views. Refusals come in two forms: an exception, or a null view for a kind or model that
 * has none. Several tests count views or models before and after a refusal, because nothing may be
 * left behind. The view defaults are shared by the whole process, so they are restored after each
 * test.
 */
#include "appcore/factory/uml_factory.h"
#include "appcore/factory/uml_factory_errors.h"
#include "appcore/factory/uml_view_defaults.h"
#include "appcore/tests/command_fixture.h"
#include "diagrams/views/generated/uml_view_classes.h"
#include "framework/drawing/canvas.h"
#include "framework/views/diagram_view.h"
#include "platform/device/recording_canvas.h"
#include "umlmodel/generated/uml_classes.h"

#include <numbers>
#include <string>
#include <vector>

namespace {

// Each test starts with an empty class diagram in Package. The helpers fill in the arguments that
// most calls leave alone, so a test spells out only what it is about.
class UMLFactoryViewTest : public CommandTest {
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        // The canvas is set before the first diagram is made, so that views created by the tests
        // can be measured without a real device.
        Factory.SetMeasuringCanvas(&Canvas);
        ClassDiagram = Diagram(Package, "ClassDiagram");
    }
    void TearDown() override
    {
        // UMLViewDefaults() hands out a reference to shared settings. Assigning a fresh value here
        // keeps a change made in one test from reaching the next.
        UMLViewDefaults() = TUMLViewDefaults();
        CommandTest::TearDown();
    }

    PDiagramView* Diagram(PModel* owner, std::string_view kind)
    {
        // The factory call takes this pointer as an argument, but the helper needs only the
        // returned diagram and drops it.
        PModel* created = nullptr;
        return Factory.CreateDiagramByKind(owner, kind, created)->GetDiagramView();
    }
    // The code comes last here although the factory takes it before the two end models, so that
    // plain calls can omit it. A stimulus that belongs to a link needs the last factory argument,
    // which is fixed to null here, and so calls the factory directly.
    PModel* Model(
        PModel* owner, std::string_view kind, PModel* first = nullptr, PModel* second = nullptr, int code = 0)
    {
        return Factory.CreateModelByKind(owner, kind, code, first, second, -1, nullptr);
    }
    // An empty kind leaves the choice of view to the factory, which goes by the model. For an
    // edge, tail and head are the end views; for a node they stay null and the points count.
    PView* View(PDiagramView* diagramView, PModel* model, std::string_view kind = {}, PView* tail = nullptr,
        PView* head = nullptr, int x1 = 0, int y1 = 0, int x2 = 0, int y2 = 0)
    {
        return Factory.CreateViewByKind(diagramView, model, kind, tail, head, x1, y1, x2, y2);
    }
    // Passes the same point twice, so the drawn rectangle has no extent and the view falls back on
    // its smallest size. The result is null when the factory makes something other than a node
    // view.
    PNodeView* Node(PDiagramView* diagramView, PModel* model, int x, int y)
    {
        return dynamic_cast<PNodeView*>(View(diagramView, model, {}, nullptr, nullptr, x, y, x, y));
    }
    // Lists class names by index, so a comparison checks the order of the views as well as their
    // number.
    static std::vector<std::string> OwnedClasses(const PDiagramView* diagramView)
    {
        std::vector<std::string> classes;
        for (int i = 0; i < diagramView->GetOwnedViewCount(); ++i)
            classes.push_back(diagramView->GetOwnedViewAt(i)->GetClassName());
        return classes;
    }

    // Canvas points at Device and Factory is given Canvas. Members are destroyed in reverse order
    // of declaration, so this order keeps each one alive as long as its user.
    TRecordingCanvas Device;
    PCanvas Canvas { &Device };
    PUMLFactory Factory;
    PDiagramView* ClassDiagram = nullptr;
};

// The first rectangle, 10,10 to 20,20, is only 10 by 10, so the class view grows to 80 by 42 while
// its left edge stays at 10.
TEST_F(UMLFactoryViewTest, NodeViewsTakeTheirMinimumSize)
{
    PModel* c = NewClass("C");
    auto* small = dynamic_cast<PNodeView*>(View(ClassDiagram, c, {}, nullptr, nullptr, 10, 10, 20, 20));
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->GetClassName(), "UMLClassView");
    EXPECT_EQ(small->GetModel(), c);
    EXPECT_EQ(small->GetLeft(), 10);
    EXPECT_EQ(small->GetWidth(), 80);
    EXPECT_EQ(small->GetHeight(), 42);
    // The second corner lies left of and above the first. The size is still positive: 300 - 100
    // gives width 200 and 300 - 200 gives height 100, both beyond the minimum.
    auto* large
        = dynamic_cast<PNodeView*>(View(ClassDiagram, c, "ClassView", nullptr, nullptr, 300, 300, 100, 200));
    EXPECT_EQ(large->GetWidth(), 200);
    EXPECT_EQ(large->GetHeight(), 100);
    // Two views of the same model may stand on one diagram.
    EXPECT_EQ(ClassDiagram->GetOwnedViewCount(), 2);
    auto* note = dynamic_cast<PNodeView*>(View(ClassDiagram, nullptr, "NoteView"));
    EXPECT_EQ(note->GetWidth(), 50);
    EXPECT_EQ(note->GetModel(), nullptr);
    // The class is passed on purpose: a text view accepts the call but does not keep the model.
    PView* text = View(ClassDiagram, c, "TextView");
    EXPECT_EQ(text->GetModel(), nullptr) << "texts show no model";
    // One line, read back with its line end.
    EXPECT_EQ(text->MOF_GetAttribute("Text"), "Text\r\n");
}

TEST_F(UMLFactoryViewTest, WrongModelOrDiagramRaisesAndUnknownKindsMakeNothing)
{
    PModel* c = NewClass("C");
    // Counted before the attempts. The models made below must not add views either, or the last
    // comparison would fail.
    const int views = ClassDiagram->GetOwnedViewCount();
    EXPECT_THROW(View(ClassDiagram, c, "PackageView"), EUMLFactoryParamError);
    EXPECT_THROW(View(ClassDiagram, nullptr, "ClassView"), EUMLFactoryParamError);
    PModel* collaboration = Model(c, "Collaboration");
    PModel* role = Model(collaboration, "ClassifierRole");
    // The role does fit this view kind, so the refusal comes from the diagram, which belongs to
    // the package and not to the collaboration.
    EXPECT_THROW(View(ClassDiagram, role, "ClassifierRoleView"), EUMLFactoryParamError);
    // An unknown kind yields null without raising, unlike the mismatches above.
    EXPECT_EQ(View(ClassDiagram, c, "NonsenseView"), nullptr);
    EXPECT_EQ(View(ClassDiagram, Model(c, "Attribute")), nullptr) << "attributes have no view kind";
    EXPECT_EQ(ClassDiagram->GetOwnedViewCount(), views);
}

// Covers three sorts of edges: an association between class views, the edge of an association
// class, and a note link. The last two put their ends in a fixed order whatever order the caller
// uses.
TEST_F(UMLFactoryViewTest, EdgesJoinTheirEndViews)
{
    PModel* a = NewClass("A");
    PModel* b = NewClass("B");
    PNodeView* va = Node(ClassDiagram, a, 0, 0);
    PNodeView* vb = Node(ClassDiagram, b, 200, 0);
    PModel* association = Model(Package, "Association", a, b);
    auto* edge = dynamic_cast<PEdgeView*>(View(ClassDiagram, association, {}, va, vb));
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->GetClassName(), "UMLAssociationView");
    EXPECT_EQ(edge->GetTail(), va);
    EXPECT_EQ(edge->GetHead(), vb);
    // An edge with one end missing raises; it is not made half connected.
    EXPECT_THROW(View(ClassDiagram, association, {}, va, nullptr), EUMLFactoryLinkError);

    PModel* associationClass = Model(Package, "AssociationClass", a, association);
    // Both orders are tried. Either way the association edge becomes the tail and the class view
    // the head.
    for (auto [tail, head] :
        { std::pair<PView*, PView*> { vb, edge }, std::pair<PView*, PView*> { edge, vb } }) {
        auto* classEdge = dynamic_cast<PEdgeView*>(View(ClassDiagram, associationClass, {}, tail, head));
        ASSERT_NE(classEdge, nullptr);
        EXPECT_EQ(classEdge->GetTail(), edge);
        EXPECT_EQ(classEdge->GetHead(), vb);
    }
    // Two class views do not do here, since one end has to be the view of the association.
    EXPECT_THROW(View(ClassDiagram, associationClass, {}, va, vb), EUMLFactoryLinkError);

    PView* note = View(ClassDiagram, nullptr, "NoteView");
    // The note is passed as tail but ends up as head, so the factory swaps the two.
    auto* link = dynamic_cast<PEdgeView*>(View(ClassDiagram, nullptr, "NoteLinkView", note, va));
    EXPECT_EQ(link->GetHead(), note);
    EXPECT_EQ(link->GetTail(), va);
    // Neither end is a note, which a note link requires.
    EXPECT_THROW(View(ClassDiagram, nullptr, "NoteLinkView", vb, va), EUMLFactoryLinkError);
}

TEST_F(UMLFactoryViewTest, DefaultAppearanceFollowsTheSettings)
{
    // This is a reference to the shared settings, so the assignments below take effect for views
    // made afterwards. TearDown undoes them.
    TUMLViewDefaults& defaults = UMLViewDefaults();
    defaults.FillColor = 0x123456;
    defaults.FontFace = "Nanum Gothic";
    defaults.ShowCompartmentVisibility = false;
    defaults.StereotypeDisplay = 2;
    defaults.LineStyle = 0;
    PModel* c = NewClass("C");
    PView* classView = Node(ClassDiagram, c, 0, 0);
    EXPECT_EQ(classView->GetFillColor(), 0x123456);
    EXPECT_EQ(classView->GetFontFace(), "Nanum Gothic");
    EXPECT_EQ(classView->MOF_GetAttribute("ShowCompartmentVisibility"), "False");
    // This setting was not touched and keeps its default, which shows that switching off
    // compartment visibility affects nothing else here.
    EXPECT_EQ(classView->MOF_GetAttribute("ShowOperationSignature"), "True");
    EXPECT_EQ(classView->MOF_GetAttribute("StereotypeDisplay"), "sdkNone");
    // Under the same setting of 2, which gives the class view sdkNone, an interface still shows
    // its icon. The actor below follows the setting.
    PView* interfaceView = Node(ClassDiagram, Model(Package, "Interface"), 100, 0);
    EXPECT_EQ(interfaceView->MOF_GetAttribute("StereotypeDisplay"), "sdkIcon");
    PView* actorView = Node(ClassDiagram, Model(Package, "Actor"), 200, 0);
    EXPECT_EQ(actorView->MOF_GetAttribute("StereotypeDisplay"), "sdkNone");
    auto* edge = View(ClassDiagram, Model(Package, "Dependency", c, c), {}, classView, actorView);
    EXPECT_EQ(edge->MOF_GetAttribute("LineStyle"), "lsRectilinear");
}

TEST_F(UMLFactoryViewTest, SequenceObjectsGoBeneathTheStimuli)
{
    PModel* created = nullptr;
    PUMLDiagram* diagram = Factory.CreateDiagramByKind(Package, "SequenceDiagram", created);
    PDiagramView* sequence = diagram->GetDiagramView();
    // Objects and stimuli go under the owner of the diagram, which need not be the package the
    // diagram was asked for.
    PModel* interactions = diagram->GetDiagramOwner();
    PModel* a = Model(interactions, "Object");
    PModel* b = Model(interactions, "Object");
    auto* va = dynamic_cast<PUMLSeqObjectView*>(Node(sequence, a, 0, 0));
    auto* vb = dynamic_cast<PUMLSeqObjectView*>(Node(sequence, b, 200, 0));
    ASSERT_NE(va, nullptr);
    // Both points are the same, so 350 is the height the factory gives an object on a sequence
    // diagram by itself.
    EXPECT_EQ(va->GetHeight(), 350);
    // The stimulus is expected to end on the life lines and not on the object views, so a view
    // that has none yet gets one before the arrow is drawn.
    for (PUMLSeqObjectView* view : { va, vb })
        if (!view->GetLifeLine())
            view->SetLifeLine(New<PUMLLifeLineView>("UMLLifeLineView"));
    PModel* stimulus = Factory.CreateModelByKind(interactions, "Stimulus", 0, a, b, -1, nullptr);
    auto* arrow = dynamic_cast<PEdgeView*>(View(sequence, stimulus, {}, va, vb, 0, 100, 200, 100));
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->GetClassName(), "UMLSeqStimulusView");
    EXPECT_EQ(arrow->GetTail(), va->GetLifeLine());
    EXPECT_EQ(arrow->GetHead(), vb->GetLifeLine());
    // This object is added after the arrow, yet it must land at index 2, ahead of the stimulus at
    // index 3. Appending it at the end would break the order expected below.
    PView* late = Node(sequence, Model(interactions, "Object"), 400, 0);
    const std::vector<std::string> expected { "UMLSeqObjectView", "UMLSeqObjectView", "UMLSeqObjectView",
        "UMLSeqStimulusView" };
    EXPECT_EQ(OwnedClasses(sequence), expected);
    EXPECT_EQ(sequence->GetOwnedViewAt(2), late);
    EXPECT_EQ(View(ClassDiagram, stimulus, {}, va, vb), nullptr) << "no stimulus view on a class diagram";
}

TEST_F(UMLFactoryViewTest, CollaborationStimulusHangsOnItsLink)
{
    PModel* created = nullptr;
    PUMLDiagram* diagram = Factory.CreateDiagramByKind(Package, "CollaborationDiagram", created);
    PDiagramView* collaboration = diagram->GetDiagramView();
    PModel* interactions = diagram->GetDiagramOwner();
    PModel* a = Model(interactions, "Object");
    PModel* b = Model(interactions, "Object");
    PView* va = Node(collaboration, a, 0, 0);
    EXPECT_EQ(va->GetClassName(), "UMLColObjectView");
    PView* vb = Node(collaboration, b, 300, 0);
    PModel* link = Model(interactions, "Link", a, b);
    auto* linkView = dynamic_cast<PEdgeView*>(View(collaboration, link, {}, va, vb));
    // The last argument ties the stimulus to its link. The Model helper always passes null there,
    // hence the direct call.
    PModel* stimulus = Factory.CreateModelByKind(interactions, "Stimulus", 0, a, b, -1, link);
    // The host edge travels in the tail argument and the head stays null, because the label hangs
    // on one edge and joins nothing.
    auto* label = dynamic_cast<PEdgeParasiticView*>(View(collaboration, stimulus, {}, linkView, nullptr));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetClassName(), "UMLColStimulusView");
    EXPECT_EQ(label->GetHostEdge(), linkView);
    EXPECT_DOUBLE_EQ(label->GetAlpha(), std::numbers::pi / 2);
    EXPECT_DOUBLE_EQ(label->GetDistance(), 10);
    // An object view is no edge, so it cannot carry the label.
    EXPECT_THROW(View(collaboration, stimulus, {}, va, nullptr), EUMLFactoryLinkError);
}

// Here the factory makes the model and its view in one call. It finds the ends of an edge by
// looking for the views under the two points.
TEST_F(UMLFactoryViewTest, ModelAndViewAtThePointsOfTheDiagram)
{
    PView* classView = Factory.CreateModelAndView(ClassDiagram, 10, 10, 10, 10, "Class", 0);
    ASSERT_NE(classView, nullptr);
    EXPECT_EQ(classView->GetModel()->GetName(), "Class1");
    EXPECT_EQ(classView->GetModel()->GetOwner(), Package);
    PView* other = Factory.CreateModelAndView(ClassDiagram, 300, 10, 300, 10, "Class", 0);
    // The class views start at 10,10 and 300,10, so the points 20,20 and 310,20 lie ten units
    // inside them. The final 3 makes the second end composite.
    auto* edge = dynamic_cast<PEdgeView*>(
        Factory.CreateModelAndView(ClassDiagram, 20, 20, 310, 20, "Association", 3));
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->GetTail(), classView);
    EXPECT_EQ(edge->GetHead(), other);
    auto* association = dynamic_cast<PUMLAssociation*>(edge->GetModel());
    EXPECT_EQ(association->GetConnectionAt(0)->GetParticipant(), classView->GetModel());
    EXPECT_EQ(association->GetConnectionAt(1)->GetAggregation(), akComposite);
    // No view lies at 600,600, so the generalization cannot be joined. The count must not change,
    // which means no model stays behind without a view.
    const int owned = Package->GetOwnedElementCount();
    EXPECT_THROW(Factory.CreateModelAndView(ClassDiagram, 20, 20, 600, 600, "Generalization", 0),
        EUMLFactoryLinkError);
    EXPECT_EQ(Package->GetOwnedElementCount(), owned);
}

TEST_F(UMLFactoryViewTest, StatesDrawnInsideAStateViewGoInsideIt)
{
    PModel* created = nullptr;
    PUMLDiagram* diagram = Factory.CreateDiagramByKind(NewClass("C"), "StatechartDiagram", created);
    PDiagramView* chart = diagram->GetDiagramView();
    // The state spans 0,0 to 300,300, so the pseudostate drawn next at 50,50 falls inside it.
    PView* outer = Factory.CreateModelAndView(chart, 0, 0, 300, 300, "State", 0);
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->GetClassName(), "UMLStateView");
    // Code 1 selects the initial kind, which also gives the element its name, Initial1. Nesting is
    // checked twice, on the view and on the model, because both must agree.
    PView* inner = Factory.CreateModelAndView(chart, 50, 50, 50, 50, "Pseudostate", 1);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->GetContainerView(), outer);
    EXPECT_EQ(inner->GetModel()->GetName(), "Initial1");
    EXPECT_EQ(dynamic_cast<PUMLStateVertex*>(inner->GetModel())->GetContainerState(), outer->GetModel());
}

TEST_F(UMLFactoryViewTest, ElementWhoseViewIsRefusedIsTakenBack)
{
    PModel* collaboration = Model(NewClass("C"), "Collaboration");
    PModel* created = nullptr;
    Factory.CreateDiagramByKind(collaboration, "ClassDiagram", created);
    // The diagram is the first model owned by the collaboration and is fetched from there, which
    // also shows that it was placed under that owner.
    PDiagramView* inCollaboration
        = dynamic_cast<PDiagram*>(collaboration->GetOwnedModelAt(0))->GetDiagramView();
    // Taken after the diagram exists, so the diagram is part of the count. Only a role left over
    // from the refused call could raise it.
    const int owned = collaboration->GetOwnedModelCount();
    EXPECT_THROW(
        Factory.CreateModelAndView(inCollaboration, 0, 0, 0, 0, "ClassifierRole", 0), EUMLFactoryParamError);
    EXPECT_EQ(collaboration->GetOwnedModelCount(), owned);
}

// ViewClassFor answers without creating a view. The same object yields two different classes
// depending on the diagram, and an empty string means that no view would be made.
TEST_F(UMLFactoryViewTest, TheViewClassIsKnownBeforeAnythingIsMade)
{
    PModel* created = nullptr;
    PUMLDiagram* sequence = Factory.CreateDiagramByKind(Package, "SequenceDiagram", created);
    PUMLDiagram* collaboration = Factory.CreateDiagramByKind(Package, "CollaborationDiagram", created);
    PModel* object = Model(sequence->GetDiagramOwner(), "Object");
    PModel* type = Model(Package, "Class");
    PModel* attribute = Model(type, "Attribute");
    struct Case {
        const char* Name;
        PDiagramView* DiagramView;
        PModel* Shown;
        const char* ViewKind;
        const char* Expected;
    };
    const Case cases[] = {
        { "object on a sequence diagram", sequence->GetDiagramView(), object, "", "UMLSeqObjectView" },
        { "object on a collaboration diagram", collaboration->GetDiagramView(), object, "",
            "UMLColObjectView" },
        { "class on a class diagram", ClassDiagram, type, "", "UMLClassView" },
        { "attribute, which no view shows", ClassDiagram, attribute, "", "" },
        { "note by its kind", ClassDiagram, nullptr, "NoteView", "UMLNoteView" },
        { "no diagram", nullptr, type, "", "" },
    };
    // The count shows that asking for the class leaves the diagram as it was.
    const int views = ClassDiagram->GetOwnedViewCount();
    for (const Case& c : cases)
        EXPECT_EQ(PUMLFactory::ViewClassFor(c.DiagramView, c.Shown, c.ViewKind), c.Expected) << c.Name;
    EXPECT_EQ(ClassDiagram->GetOwnedViewCount(), views);
}

TEST_F(UMLFactoryViewTest, DefaultViewKindOfSubclasses)
{
    // Pairs a meta class with the view kind chosen for it. A project has no kind of its own and
    // uses that of a package, while an attribute has none and gives an empty string.
    const std::vector<std::pair<std::string, std::string>> cases {
        { "UMLModel", "ModelView" },
        { "UMLSubsystem", "SubsystemView" },
        { "UMLProject", "PackageView" },
        { "UMLException", "ExceptionView" },
        { "UMLSignal", "SignalView" },
        { "UMLSubactivityState", "SubactivityStateView" },
        { "UMLSubmachineState", "SubmachineStateView" },
        { "UMLCompositeState", "CompositeStateView" },
        { "UMLRealization", "RealizationView" },
        { "UMLDependency", "DependencyView" },
        { "UMLAssociationRole", "AssociationRoleView" },
        { "UMLObject", "ObjectView" },
        { "UMLAttribute", "" },
    };
    for (const auto& [metaClass, viewKind] : cases) {
        // Made by name and without an owner, so the loop frees each element itself.
        auto* model = New<PModel>(metaClass);
        EXPECT_EQ(PUMLFactory::DefaultViewKindOf(model), viewKind) << metaClass;
        FreeObject(model);
    }
    EXPECT_EQ(PUMLFactory::DefaultViewKindOf(nullptr), "");
}

} // namespace
