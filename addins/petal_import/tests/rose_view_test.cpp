// The diagrams of tests/data/rose_every_kind.mdl: which views they get, where, how large, with
// which lines, fonts and colours.
#include "addins/petal_import/convert/rose_adapter.h"
#include "addins/petal_import/messages/ilvaset_messages.h"
#include "addins/petal_import/tests/petal_test_support.h"
#include "addins/petal_import/tests/rose_import_fixture.h"

#include <utility>

namespace MC = MORVANE::Client;
using ilvaset::RoseMorvaneAdapter;

namespace {

// The fixture imports one petal file before each of its tests, and the tests read the result back
// through the automation client: a path of names leads to a model element, ViewOf finds its view
// in a diagram, and Bounds and Points turn that view into plain numbers to compare. NodeBounds and
// ColourText are also checked alone, without an import, because the numbers in the other tests
// rest on them. The font tests import petal text built for each case. Several tests address views
// by index, so they depend on the view order that the ViewKinds lists fix.
class RoseViewTest : public RoseImportTest {
protected:
    void SetUp() override
    {
        // The base class's set-up has to run first, because Import belongs to the base class.
        RoseImportTest::SetUp();
        Import(ReadFixture("rose_every_kind.mdl"));
    }

    // Walks the diagram's own views and returns the first whose model is the same object as the
    // one given, so a model drawn twice yields its earlier view.
    static MC::View ViewOf(const MC::Diagram& diagram, const MC::Model& model)
    {
        for (const MC::View& view : diagram.GetDiagramView().OwnedViews())
            if (view.GetModel().IsSameObject(model))
                return view;
        // ADD_FAILURE rather than an ASSERT, because the function returns a value and gtest's
        // fatal assertions need a void function. The test goes on with an empty view.
        ADD_FAILURE() << "no view of " << (model ? model.GetName() : std::string("nothing"));
        return {};
    }
    // Left, top, width and height in the program's units. A view that is not a node gives an empty
    // list, which fails a comparison with four numbers instead of reading a null object.
    static std::vector<int> Bounds(const MC::View& view)
    {
        const MC::NodeView node = view.As<MC::NodeView>();
        if (!node)
            return {};
        return { node.GetLeft(), node.GetTop(), node.GetWidth(), node.GetHeight() };
    }
    // The corners of a line in order, from its tail to its head. The tests call it for edge views.
    static std::vector<std::pair<int, int>> Points(const MC::View& view)
    {
        std::vector<std::pair<int, int>> points;
        const MC::Points line = view.As<MC::EdgeView>().GetPoints();
        for (int i = 0; i < line.GetPointCount(); ++i)
            points.emplace_back(line.GetPointX(i), line.GetPointY(i));
        return points;
    }
    MC::Diagram MainDiagram() const { return Get<MC::UMLModel>({ "Logical View" }).GetOwnedDiagramAt(0); }
};

using PointList = std::vector<std::pair<int, int>>;

} // namespace

// Rose's units are three to one of the program's. Here the centre 300, 150 becomes 100, 50 and the
// size 450 by 240 becomes 150 by 80; half the size off the centre gives left 100 - 75 = 25 and top
// 50 - 40 = 10.
TEST(RoseGeometryTest, ALocationIsTheCentreOfTheNode)
{
    ilvaset::RClassView view;
    view.SetLocation({ 300, 150 });
    view.SetWidth(450);
    view.SetHeight(240);
    const RoseMorvaneAdapter::TBounds bounds = RoseMorvaneAdapter::NodeBounds(view);
    EXPECT_EQ(std::vector<int>({ bounds.Left, bounds.Top, bounds.Width, bounds.Height }),
        std::vector<int>({ 25, 10, 150, 80 }));
    // A negative coordinate with no size shows the rounding alone: -10 / 3 has to give -3, the
    // mirror of 3 for 10, where rounding down would give -4.
    view.SetLocation({ -10, 10 });
    view.SetWidth(0);
    view.SetHeight(0);
    const RoseMorvaneAdapter::TBounds origin = RoseMorvaneAdapter::NodeBounds(view);
    EXPECT_EQ(std::vector<int>({ origin.Left, origin.Top }), std::vector<int>({ -3, 3 }));
    // A lifeline hangs from its head.
    ilvaset::RInterObjView lifeline;
    // Only the horizontal place is a centre here: left is 100 - 50 = 50, but top is 150 / 3 = 50
    // with no half height taken off. Treated as a centre, the top would be 50 - 150 = -100.
    lifeline.SetLocation({ 300, 150 });
    lifeline.SetWidth(300);
    lifeline.SetHeight(900);
    const RoseMorvaneAdapter::TBounds line = RoseMorvaneAdapter::NodeBounds(lifeline);
    EXPECT_EQ(std::vector<int>({ line.Left, line.Top, line.Width, line.Height }),
        std::vector<int>({ 50, 50, 100, 300 }));
}

// The text is a dollar sign and the number as eight upper-case hexadecimal digits, padded with
// zeros: 12648447 is C0FFFF, so two zeros go in front. Zero keeps all eight digits.
TEST(RoseGeometryTest, ColoursAreWrittenAsTheAutomationReadsThem)
{
    EXPECT_EQ(RoseMorvaneAdapter::ColourText(255), "$000000FF");
    EXPECT_EQ(RoseMorvaneAdapter::ColourText(12648447), "$00C0FFFF");
    EXPECT_EQ(RoseMorvaneAdapter::ColourText(0), "$00000000");
}

TEST_F(RoseViewTest, TheClassDiagramReplacesTheApproachsMainDiagram)
{
    const MC::UMLModel logical = Get<MC::UMLModel>({ "Logical View" });
    // One diagram, not two: the imported one takes the place of the diagram the approach made, and
    // does not stand beside it.
    ASSERT_EQ(logical.GetOwnedDiagramCount(), 1);
    const MC::Diagram main = MainDiagram();
    EXPECT_TRUE(main.IsKindOf("UMLClassDiagram"));
    EXPECT_EQ(main.GetName(), "Main");
    EXPECT_TRUE(main.GetDefaultDiagram());
    // Nodes come before the lines that join them. Other tests rely on these positions, such as
    // index 3 for the note and 4 for the text.
    EXPECT_EQ(ViewKinds(main),
        (std::vector<std::string> { "UMLClassView", "UMLClassView", "UMLInterfaceView", "UMLNoteView",
            "UMLTextView", "UMLPackageView", "UMLGeneralizationView", "UMLRealizationView",
            "UMLAssociationView", "UMLNoteLinkView" }));
    // A diagram's title is its name.
    EXPECT_EQ(Get<MC::UMLModel>({ "Deployment View" }).GetOwnedDiagramAt(0).GetName(), "Deployment View");
    EXPECT_EQ(ViewKinds(Get<MC::UMLModel>({ "Deployment View" }).GetOwnedDiagramAt(0)),
        (std::vector<std::string> { "UMLNodeView", "UMLNodeView", "UMLAssociationView" }));
    EXPECT_EQ(ViewKinds(Get<MC::UMLModel>({ "Component View" }).GetOwnedDiagramAt(0)),
        (std::vector<std::string> { "UMLComponentView", "UMLSubsystemView" }));
    EXPECT_EQ(ViewKinds(Get<MC::UMLModel>({ "Use Case View" }).GetOwnedDiagramAt(0)),
        (std::vector<std::string> { "UMLActorView", "UMLUseCaseView", "UMLAssociationView" }));
}

TEST_F(RoseViewTest, NodesSitWhereRoseDrewThemWithTheirFontsAndColours)
{
    const MC::Diagram main = MainDiagram();
    const MC::View customer = ViewOf(main, Get<MC::UMLClass>({ "Logical View", "Customer" }));
    // The centre is 75 + 75 = 150 across and 60 + 40 = 100 down, and the right edge lies at 225,
    // where the generalization line from Item ends.
    EXPECT_EQ(Bounds(customer), std::vector<int>({ 75, 60, 150, 80 }));
    EXPECT_EQ(customer.GetFontFace(), "Courier New");
    EXPECT_EQ(customer.GetFontSize(), 12);
    // The style is a set of bits: 1 is bold, 2 italics and 4 underline, so this font is bold and
    // underlined.
    EXPECT_EQ(customer.GetFontStyle(), 1 | 4);
    EXPECT_EQ(customer.GetFontColor(), "$000000FF");
    EXPECT_EQ(customer.GetLineColor(), "$00FF0000");
    EXPECT_EQ(customer.GetFillColor(), "$00C0FFFF");
    // Customer and Item differ in whether attributes are suppressed and in how the stereotype is
    // shown, so one fixed setting for all views could not satisfy both.
    const MC::UMLClassifierView compartments = customer.As<MC::UMLClassifierView>();
    EXPECT_FALSE(compartments.GetSuppressAttributes());
    EXPECT_FALSE(compartments.GetSuppressOperations());
    EXPECT_TRUE(compartments.GetShowOperationSignature());
    EXPECT_TRUE(compartments.GetShowCompartmentStereotype());
    EXPECT_EQ(compartments.GetStereotypeDisplay(), MORVANE::sdkLabel);

    // Without a font of its own a view takes the file's default font.
    const MC::View item = ViewOf(main, Get<MC::UMLClass>({ "Logical View", "Item" }));
    EXPECT_EQ(Bounds(item), std::vector<int>({ 400, 75, 100, 50 }));
    EXPECT_EQ(item.GetFontFace(), "Arial");
    EXPECT_EQ(item.GetFontSize(), 10);
    EXPECT_EQ(item.GetFontStyle(), 2);
    EXPECT_TRUE(item.As<MC::UMLClassifierView>().GetSuppressAttributes());
    EXPECT_EQ(item.As<MC::UMLClassifierView>().GetStereotypeDisplay(), MORVANE::sdkNone);

    const MC::DiagramView diagramView = main.GetDiagramView();
    // Text views answer their lines, each ended.
    EXPECT_EQ(diagramView.GetOwnedViewAt(3).As<MC::UMLNoteView>().GetText(), "Customers pay first.\r\n");
    // A note is placed by the same rule as a class, although it is looked up by its position in
    // the diagram instead of by a model element.
    EXPECT_EQ(Bounds(diagramView.GetOwnedViewAt(3)), std::vector<int>({ 75, 275, 150, 50 }));
    EXPECT_EQ(diagramView.GetOwnedViewAt(4).As<MC::UMLTextView>().GetText(), "Shop model\r\n");
}

// The names are given after the views are made, inside the import's update: when it closes,
// every view shows its model's name, also on a diagram never opened (its picture, its printout).
TEST_F(RoseViewTest, ViewsShowTheNamesTheirModelsTookLast)
{
    // Index 1 of the state diagram is the state's view, after the initial pseudostate. It stands
    // for a diagram owned by a state machine, next to a class view in the main diagram.
    const MC::UMLStateMachine machine = Get<MC::UMLClass>({ "Logical View", "Customer" }).GetBehaviorAt(0);
    const struct {
        MC::View View;
        const char* Name;
    } cases[] = {
        { ViewOf(MainDiagram(), Get<MC::UMLClass>({ "Logical View", "Customer" })), "Customer" },
        { machine.GetOwnedDiagramAt(0).GetDiagramView().GetOwnedViewAt(1), "Open" },
    };
    for (const auto& c : cases) {
        // The text is read from the label inside the view, by way of its name compartment. Asking
        // the view's model for its name would pass even if the label still held an old one.
        const MC::Element compartment = c.View.MOF_GetReference("NameCompartment");
        ASSERT_TRUE(compartment) << c.Name;
        EXPECT_EQ(compartment.MOF_GetReference("NameLabel").MOF_GetAttribute("Text"), c.Name);
    }
}

TEST_F(RoseViewTest, LinesFollowRosesPointsAndStyles)
{
    const MC::Diagram main = MainDiagram();
    const MC::UMLClass item = Get<MC::UMLClass>({ "Logical View", "Item" });
    const MC::View inherit = ViewOf(main, item.GetGeneralizationAt(0));
    // The line starts in the middle of Item's left side, at 400 and 75 + 25 = 100, bends once at
    // 300, 140, and ends in the middle of Customer's right side, at 75 + 150 = 225 and 60 + 40 =
    // 100.
    EXPECT_EQ(Points(inherit), (PointList { { 400, 100 }, { 300, 140 }, { 225, 100 } }));
    EXPECT_EQ(inherit.As<MC::EdgeView>().GetLineStyle(), MORVANE::lsRectilinear);
    // The tail is the child of the generalization, which matches the points: the first one lies on
    // Item's edge.
    EXPECT_TRUE(inherit.As<MC::EdgeView>().GetTail().GetModel().IsSameObject(item));
    const MC::View realize = ViewOf(main, item.GetClientDependencyAt(0));
    // The realization is drawn with slanting lines and the generalization with right angles, so
    // the style has to come from each line and not from the diagram as a whole.
    EXPECT_EQ(realize.As<MC::EdgeView>().GetLineStyle(), MORVANE::lsOblique);

    // The association's role views became its role-name labels, with their fonts.
    const MC::UMLAssociationView buys
        = ViewOf(main, Get<MC::UMLAssociation>({ "Logical View", "buys" })).As<MC::UMLAssociationView>();
    ASSERT_TRUE(buys);
    // The two ends carry different fonts, so role labels swapped between tail and head would be
    // noticed. Item is at the tail, as checked below, so Tahoma belongs to Item's end.
    EXPECT_EQ(buys.GetTailRoleNameLabel().GetFontFace(), "Tahoma");
    EXPECT_EQ(buys.GetTailRoleNameLabel().GetFontSize(), 8);
    EXPECT_EQ(buys.GetHeadRoleNameLabel().GetFontFace(), "Arial");
    EXPECT_TRUE(buys.GetTail().GetModel().IsSameObject(item));
}

// Both diagrams belong to a state machine, which is the first behavior of a class, so they are
// reached through Customer and Flow and not through the logical view's own diagrams.
TEST_F(RoseViewTest, StateAndActivityDiagramsDrawTheirVertices)
{
    const MC::UMLStateMachine machine = Get<MC::UMLClass>({ "Logical View", "Customer" }).GetBehaviorAt(0);
    ASSERT_EQ(machine.GetOwnedDiagramCount(), 1);
    const MC::Diagram life = machine.GetOwnedDiagramAt(0);
    EXPECT_EQ(life.GetName(), "Life");
    EXPECT_EQ(ViewKinds(life),
        (std::vector<std::string> { "UMLPseudostateView", "UMLStateView", "UMLFinalStateView",
            "UMLTransitionView", "UMLTransitionView" }));
    const MC::DiagramView lifeView = life.GetDiagramView();
    EXPECT_EQ(Bounds(lifeView.GetOwnedViewAt(1)), std::vector<int>({ 150, 25, 100, 50 }));
    // The state spans 150 to 250 across and 25 to 75 down, so the first point, 250, 50, is the
    // middle of its right side. The bend at 300, 100 has to survive between the two ends.
    EXPECT_EQ(Points(lifeView.GetOwnedViewAt(4)), (PointList { { 250, 50 }, { 300, 100 }, { 340, 50 } }));

    const MC::UMLStateMachine graph = Get<MC::UMLClass>({ "Logical View", "Flow" }).GetBehaviorAt(0);
    ASSERT_EQ(graph.GetOwnedDiagramCount(), 1);
    const MC::Diagram steps = graph.GetOwnedDiagramAt(0);
    EXPECT_TRUE(steps.IsKindOf("UMLActivityDiagram"));
    EXPECT_EQ(ViewKinds(steps),
        (std::vector<std::string> { "UMLSwimlaneView", "UMLActionStateView", "UMLPseudostateView",
            "UMLPseudostateView", "UMLTransitionView" }));
    EXPECT_EQ(Bounds(steps.GetDiagramView().GetOwnedViewAt(0)), std::vector<int>({ 0, 0, 200, 400 }));
    // A horizontal synchronization bar is wider than high.
    const std::vector<int> bar = Bounds(steps.GetDiagramView().GetOwnedViewAt(3));
    // Bounds may come back empty, so the size is asserted before the bar is indexed.
    ASSERT_EQ(bar.size(), 4u);
    // The difference has to be exactly one: a bar 20 high would have to be 21 wide.
    EXPECT_EQ(bar[2], bar[3] + 1);
}

// One interaction owns both diagrams, the sequence diagram first and the collaboration diagram
// second, and both show the same kinds of things with different views.
TEST_F(RoseViewTest, InteractionDiagramsShowRolesAndMessages)
{
    const MC::UMLInteraction interaction
        = Get<MC::UMLModel>({ "Logical View" }).GetOwnedCollaborationAt(0).GetInteractionAt(0);
    ASSERT_EQ(interaction.GetOwnedDiagramCount(), 2);
    const MC::Diagram sequence = interaction.GetOwnedDiagramAt(0);
    EXPECT_TRUE(sequence.IsKindOf("UMLSequenceRoleDiagram"));
    EXPECT_TRUE(sequence.As<MC::UMLSequenceRoleDiagram>().GetShowSequenceNumber());
    EXPECT_EQ(ViewKinds(sequence),
        (std::vector<std::string> {
            "UMLSeqClassifierRoleView", "UMLSeqClassifierRoleView", "UMLSeqMessageView" }));
    // The same numbers as the lifeline in the geometry test. Its middle is at 50 + 100 / 2 = 100,
    // which is where the message line below begins.
    EXPECT_EQ(Bounds(sequence.GetDiagramView().GetOwnedViewAt(0)), std::vector<int>({ 50, 50, 100, 300 }));
    // A message line runs exactly from Rose's origin to its terminus.
    EXPECT_EQ(
        Points(sequence.GetDiagramView().GetOwnedViewAt(2)), (PointList { { 100, 100 }, { 300, 100 } }));
    const MC::Diagram collaboration = interaction.GetOwnedDiagramAt(1);
    EXPECT_TRUE(collaboration.IsKindOf("UMLCollaborationRoleDiagram"));
    // A message here is a view of its own beside the link between the roles, whereas in the
    // sequence diagram the message view is itself the line.
    EXPECT_EQ(ViewKinds(collaboration),
        (std::vector<std::string> { "UMLColClassifierRoleView", "UMLColClassifierRoleView",
            "UMLAssociationRoleView", "UMLColMessageView" }));
}

// Without diagrams the approach's own diagrams stay, and the first of the logical view opens.
TEST_F(RoseImportTest, WithoutDiagramsTheApproachsDiagramsStay)
{
    // The test stands on RoseImportTest because RoseViewTest would already have imported the file
    // with its diagrams. The path given last supplies the project's title and attachment.
    Import(ReadFixture("rose_every_kind.mdl"), { .MakeDiagramView = false, .AddToAttachment = true },
        "/models/shop.mdl");
    for (const char* name : { "Use Case View", "Logical View", "Component View", "Deployment View" }) {
        const MC::UMLModel model = Get<MC::UMLModel>({ name });
        ASSERT_EQ(model.GetOwnedDiagramCount(), 1) << name;
        // In the deployment view the name alone shows that nothing was imported, since the file's
        // diagram is called Deployment View. In the logical view both are called Main, and there
        // the count of views, zero, tells them apart.
        EXPECT_EQ(model.GetOwnedDiagramAt(0).GetName(), "Main") << name;
        EXPECT_EQ(model.GetOwnedDiagramAt(0).GetDiagramView().GetOwnedViewCount(), 0) << name;
    }
    EXPECT_TRUE(Get<MC::UMLModel>({ "Logical View" }).GetOwnedDiagramAt(0).GetDefaultDiagram());
    // The state machine itself is still made; it just owns no diagram, where the import with
    // diagrams gives it one.
    EXPECT_EQ(Get<MC::UMLClass>({ "Logical View", "Customer" }).GetBehaviorAt(0).GetOwnedDiagramCount(), 0);
    EXPECT_TRUE(Logged("DataFlowView").empty());
    // The title is the file's name without folder and extension, while the attachment keeps the
    // whole path.
    EXPECT_EQ(Project.GetTitle(), "shop");
    ASSERT_EQ(Project.GetAttachmentCount(), 1);
    EXPECT_EQ(Project.GetAttachmentAt(0), "/models/shop.mdl");
}

// A font record sets only the fields it names; the others stay as the program made the view.
// A view without a record of its own takes the file's default font, in the same way.
struct TFontCase {
    const char* Defaults; // fields of the file's default font, or none
    const char* Own; // the view's own font property, or none
    const char* Face; // empty: the program's face
    int Size; // 0: the program's size
    // Bits as in GetFontStyle: 1 bold, 2 italics, 4 underline. Unlike the face and size, 0 has no
    // special meaning here and is compared as it stands.
    int Style;
};

class RoseFontTest : public RoseImportTest, public ::testing::WithParamInterface<TFontCase> { };

TEST_P(RoseFontTest, AFontRecordSetsOnlyWhatItNames)
{
    const TFontCase& c = GetParam();
    // The case gives only the fields, so the object around them is added here. With no fields the
    // whole block is left out, which tests a file without a default font.
    const std::string defaults = *c.Defaults
        ? std::string("defaults (object defaults defaultFont (object Font ") + c.Defaults + "))"
        : std::string();
    // The case's own font is put in just before the brackets that close the Styled view, so it
    // belongs to that view and Plain has none.
    Import(ilvaset::testing::PetalFile("(object Design \"Logical View\" " + defaults + R"(
    root_category (object Class_Category "Logical View" quid "LV"
        logical_models (list unit_reference_list (object Class "Plain" quid "QP") (object Class "Styled" quid "QS"))
        logical_presentations (list unit_reference_list
            (object ClassDiagram "Main" quid "CD"
                items (list diagram_item_list
                    (object ClassView "Class" "Plain" @1 location (300, 300) quidu "QP")
                    (object ClassView "Class" "Styled" @2 location (900, 300) quidu "QS" )"
        + c.Own + "))))))"));
    // A slip in the assembled text should show here as a read error and not further down as a
    // wrong font.
    ASSERT_EQ(ReadErrors, std::vector<std::string> {});
    const MC::DiagramView diagram
        = Get<MC::UMLModel>({ "Logical View" }).GetOwnedDiagramAt(0).GetDiagramView();
    // Counted before the factory adds a third view to the same diagram for comparison.
    ASSERT_EQ(diagram.GetOwnedViewCount(), 2);
    // Made by the program from its defaults; the file's default font is not taken here.
    const MC::View made = App.GetUMLFactory().CreateClassView(
        diagram.As<MC::UMLDiagramView>(), Get<MC::UMLClass>({ "Logical View", "Plain" }));
    const MC::View styled = diagram.GetOwnedViewAt(1);
    EXPECT_EQ(styled.GetFontFace(), *c.Face ? std::string(c.Face) : made.GetFontFace());
    // Two unset faces would compare equal above, so the face must also be non-empty, and the size
    // below must be more than zero.
    EXPECT_FALSE(styled.GetFontFace().empty());
    EXPECT_EQ(styled.GetFontSize(), c.Size ? c.Size : made.GetFontSize());
    EXPECT_GT(styled.GetFontSize(), 0);
    EXPECT_EQ(styled.GetFontStyle(), c.Style);
}

// The fourth case shows that the two records are not merged: with a default of Arial 10 italics
// and an own font that names only underline, the view has the program's face and size and the
// style 4, not 6. In the last, the default's bold is likewise gone and the size is the program's,
// not 10.
INSTANTIATE_TEST_SUITE_P(Records, RoseFontTest,
    ::testing::Values(TFontCase { "", "font (object Font underline TRUE)", "", 0, 4 },
        TFontCase { "", "font (object Font size 14 bold TRUE)", "", 14, 1 },
        TFontCase { "face \"Arial\" size 10 italics TRUE", "", "Arial", 10, 2 },
        TFontCase { "face \"Arial\" size 10 italics TRUE", "font (object Font underline TRUE)", "", 0, 4 },
        TFontCase { "face \"Arial\" size 10 bold TRUE", "font (object Font bold FALSE face \"Tahoma\")",
            "Tahoma", 0, 0 }));
