// The Rose diagram extension: diagrams of each kind, their views, and the look and place each view
// takes from its style and geometry, checked view by view.
#include "addins/xmi/tests/xmi_import_fixture.h"
#include "platform/rtl/strings.h"

#include <cstdio>

namespace MC = MORVANE::Client;
using namespace MORVANE;

namespace {

struct TBounds {
    int Left;
    int Top;
    int Width;
    int Height;
    bool operator==(const TBounds&) const = default;
};

TBounds BoundsOf(const MC::NodeView& view)
{
    return { view.GetLeft(), view.GetTop(), view.GetWidth(), view.GetHeight() };
}

// Colours as the program shows them.
std::string Color(int blue, int green, int red)
{
    char text[16];
    std::snprintf(text, sizeof text, "$00%02X%02X%02X", blue, green, red);
    return text;
}

std::ostream& operator<<(std::ostream& out, const TBounds& b)
{
    return out << b.Left << "," << b.Top << "," << b.Width << "," << b.Height;
}

} // namespace

TEST_F(XmiImportTest, DiagramsOfEachKindAndTheirFailures)
{
    Import(ReadFixture("rose_diagrams.xmi"));
    const MC::UMLDiagram main = Adapter->GetDiagrams().GetAt(0).Element.As<MC::UMLDiagram>();
    EXPECT_EQ(main.GetClassName(), "UMLClassDiagram");
    EXPECT_EQ(main.GetName(), "Main");
    EXPECT_EQ(main.GetDocumentation(), "The order model");
    EXPECT_TRUE(main.GetDiagramOwner().IsSameObject(Target));

    // Only diagrams directly under "XMI.content" are made ("DGX" stands inside the model).
    std::vector<std::string> made;
    for (size_t i = 0; i < Adapter->GetDiagrams().GetCount(); ++i)
        made.push_back(Adapter->GetDiagrams().GetAt(i).XmiId + " "
            + Adapter->GetDiagrams().GetAt(i).Element.GetClassName());
    EXPECT_EQ(made,
        (std::vector<std::string> { "DG1 UMLClassDiagram", "DG2 UMLComponentDiagram", "DG3 UMLClassDiagram",
            "DG7 UMLStatechartDiagram", "DG8 UMLSequenceRoleDiagram", "DG10 UMLCollaborationRoleDiagram",
            "DG11 UMLActivityDiagram", "DG9 UMLClassDiagram" }));
    EXPECT_EQ(LogLinesWith("\"classdiagram\" 타입의 다이어그램 (xmi.id: DG4)을 생성하지 못했습니다. (이유): "
                           "\"생성에 필요한 Owner를 결정할 수 없습니다.\"")
                  .size(),
        1u);
    EXPECT_EQ(LogLinesWith(
                  "XMI 요소 \"UML:Diagram\" (xmi.id: DG5)을 다이어그램 요소로 생성하지 못했습니다. (이유): "
                  "\"다이어그램의 타입이 지정되지 않았습니다.\"")
                  .size(),
        1u);
    EXPECT_EQ(LogLinesWith("\"SequenceDiagram\" 타입의 다이어그램은 생성되지 않습니다.").size(), 1u);
}

TEST_F(XmiImportTest, ClassDiagramViewByView)
{
    Import(ReadFixture("rose_diagrams.xmi"));

    const MC::UMLClassView order = View<MC::UMLClassView>("V1");
    ASSERT_TRUE(order);
    EXPECT_TRUE(order.GetModel().IsSameObject(Get<MC::UMLClass>("C1")));
    EXPECT_EQ(BoundsOf(order), (TBounds { 75, 85, 50, 30 }));
    EXPECT_EQ(order.GetFontSize(), 12);
    EXPECT_EQ(order.GetFontFace(), "Arial");
    EXPECT_EQ(order.GetFontColor(), Color(255, 0, 0));
    EXPECT_EQ(order.GetFontStyle(), 5);
    EXPECT_EQ(order.GetLineColor(), Color(0, 128, 0));
    EXPECT_EQ(order.GetFillColor(), Color(0, 0, 255));
    EXPECT_TRUE(order.GetSuppressAttributes());
    EXPECT_FALSE(order.GetSuppressOperations());
    EXPECT_TRUE(order.GetShowOperationSignature());
    EXPECT_FALSE(order.GetAutoResize());

    // Transparent keeps the program's fill; a "0" that is not the last pair fills; the last pair
    // of a style without a closing comma still reads.
    const MC::UMLClassView lineAbove = View<MC::UMLClassView>("V2");
    const MC::UMLClassView lineBelow = View<MC::UMLClassView>("V3");
    const MC::UMLClassView fresh = Factory.CreateClassView(Adapter->GetDiagrams()
                                                               .GetAt(0)
                                                               .Element.As<MC::UMLDiagram>()
                                                               .GetDiagramView()
                                                               .As<MC::UMLDiagramView>(),
        Get<MC::UMLClass>("C3"));
    EXPECT_EQ(lineAbove.GetFillColor(), fresh.GetFillColor());
    EXPECT_TRUE(lineAbove.GetSuppressOperations());
    EXPECT_EQ(lineBelow.GetFillColor(), Color(255, 0, 0));
    EXPECT_EQ(lineBelow.GetFontSize(), 14);
    EXPECT_EQ(BoundsOf(lineBelow), (TBounds { 275, 285, 50, 30 }));
    EXPECT_EQ(View<MC::View>("V4").GetFillColor(), Color(9, 9, 9));

    // The association runs to the view of "Line" whose box its own box overlaps.
    const MC::EdgeView holds = View<MC::EdgeView>("V5");
    ASSERT_TRUE(holds);
    EXPECT_TRUE(holds.GetModel().IsSameObject(Get<MC::UMLAssociation>("AS1")));
    EXPECT_TRUE(holds.GetTail().IsSameObject(order) || holds.GetHead().IsSameObject(order));
    EXPECT_TRUE(holds.GetTail().IsSameObject(lineBelow) || holds.GetHead().IsSameObject(lineBelow));
    const MC::EdgeView isa = View<MC::EdgeView>("V6");
    EXPECT_TRUE(isa.GetModel().IsSameObject(Get<MC::UMLGeneralization>("G1")));
    EXPECT_TRUE(isa.GetTail().IsSameObject(lineAbove) || isa.GetHead().IsSameObject(lineAbove));

    // A line whose end is not drawn is logged; the rest of the diagram is made.
    EXPECT_EQ(LogLinesWith("\"UMLDependency\" 타입의 뷰 요소 (xmi.id: V7)를 생성하지 못했습니다. (이유): "
                           "\"연결을 설정할 수 없습니다.\"")
                  .size(),
        1u);
    // The note links the drawn elements among those it annotates (given as reference elements).
    const MC::UMLNoteView note = View<MC::UMLNoteView>("V8");
    ASSERT_TRUE(note);
    EXPECT_EQ(Trim(note.GetText()), "Orders are never deleted.");
    int links = 0;
    const MC::DiagramView diagramView = note.GetOwnerDiagramView();
    for (int i = 0; i < diagramView.GetOwnedViewCount(); ++i)
        if (diagramView.GetOwnedViewAt(i).IsKindOf("UMLNoteLinkView"))
            ++links;
    EXPECT_EQ(links, 2); // Order, and the first view of Line; Hidden is not drawn
    for (const char* none : { "V7", "V9", "V10" })
        for (size_t i = 0; i < Adapter->GetViews().GetCount(); ++i)
            EXPECT_NE(Adapter->GetViews().GetAt(i).XmiId, none);
}

TEST_F(XmiImportTest, StatechartAndSequenceViews)
{
    Import(ReadFixture("rose_diagrams.xmi"));
    EXPECT_EQ(View<MC::View>("S1").GetClassName(), "UMLPseudostateView");
    EXPECT_EQ(View<MC::View>("S2").GetClassName(), "UMLStateView");
    EXPECT_EQ(View<MC::View>("S3").GetClassName(), "UMLTransitionView");
    EXPECT_EQ(BoundsOf(View<MC::NodeView>("S2")), (TBounds { 60, 25, 80, 50 }));

    const MC::UMLSeqClassifierRoleView clerk = View<MC::UMLSeqClassifierRoleView>("Q1");
    const MC::UMLSeqClassifierRoleView order = View<MC::UMLSeqClassifierRoleView>("Q2");
    ASSERT_TRUE(clerk);
    ASSERT_TRUE(order);
    const MC::EdgeView create = View<MC::EdgeView>("Q3");
    ASSERT_TRUE(create);
    EXPECT_EQ(create.GetClassName(), "UMLSeqMessageView");
    // A horizontal segment from lifeline to lifeline at the height the file gives.
    const MC::Points points = create.GetPoints();
    ASSERT_EQ(points.GetPointCount(), 2);
    EXPECT_EQ(points.GetPointX(0), clerk.GetLifeLine().GetLeft());
    EXPECT_EQ(points.GetPointX(1), order.GetLifeLine().GetLeft());
    EXPECT_EQ(points.GetPointY(0), (600 - 15) / 3);
    EXPECT_EQ(points.GetPointY(1), (600 - 15) / 3);
}

TEST_F(XmiImportTest, DiagramsAreIgnoredWithoutTheOption)
{
    Import(ReadFixture("rose_diagrams.xmi"), { .CreateDiagrams = false });
    EXPECT_EQ(Adapter->GetDiagrams().GetCount(), 0u);
    EXPECT_EQ(Target.GetOwnedDiagramCount(), 0);
}

TEST_F(XmiImportTest, AssociationClassesCollaborationMessagesAndSwimlanes)
{
    Import(ReadFixture("rose_diagrams.xmi"));
    // Without "Association" in its style the diagram element draws the class part.
    const MC::View classPart = View<MC::View>("V12");
    ASSERT_TRUE(classPart);
    EXPECT_EQ(classPart.GetClassName(), "UMLClassView");
    EXPECT_EQ(classPart.GetModel().GetClassName(), "UMLClass");
    // With it, the association and the line to the class part.
    std::vector<std::string> lines;
    for (size_t i = 0; i < Adapter->GetViews().GetCount(); ++i)
        if (Adapter->GetViews().GetAt(i).XmiId == "V11")
            lines.push_back(Adapter->GetViews().GetAt(i).Element.GetClassName());
    EXPECT_EQ(lines, (std::vector<std::string> { "UMLAssociationView", "UMLAssociationClassView" }));

    // The message runs along its association role, drawn on the spot when the file has no line for it.
    const MC::View message = View<MC::View>("K3");
    ASSERT_TRUE(message);
    EXPECT_EQ(message.GetClassName(), "UMLColMessageView");
    const MC::UMLAssociationRole role = Get<MC::UMLAssociationRole>("AR1");
    int roleLines = 0;
    for (const MC::View& view : role.Views())
        if (view.IsKindOf("UMLAssociationRoleView")) {
            ++roleLines;
            EXPECT_TRUE(view.GetOwnerDiagramView().IsSameObject(message.GetOwnerDiagramView()));
        }
    EXPECT_EQ(roleLines, 1);

    // A swimlane takes its left edge only, moved by a third of its width.
    const MC::NodeView lane = View<MC::NodeView>("W1");
    ASSERT_TRUE(lane);
    EXPECT_EQ(lane.GetClassName(), "UMLSwimlaneView");
    EXPECT_EQ(lane.GetLeft(), 125);
}
