/*
 * Tests the App commands that are handed the view or diagram to change instead of taking it from
 * the selection: attributes, note text, moving, resizing, reshaping and layout. The fixture shows
 * two associated classes on a diagram and keeps one node and the edge at hand. Tests compare the
 * undo count and the document's modified flag before and after a command, then undo it and check
 * the old values.
 */
#include "appcore/tests/application_fixture.h"
#include "diagrams/views/generated/uml_custom_text_view.h"
#include "framework/drawing/points.h"
#include "framework/model/document.h"
#include "framework/model/model_exceptions.h"
#include "framework/views/diagram_view.h"
#include "framework/views/edge_view.h"
#include "framework/views/node_view.h"
#include "umlmodel/generated/uml_classes.h"

namespace {

class ApplicationViewsTest : public ApplicationTest {
protected:
    void SetUp() override
    {
        ApplicationTest::SetUp();
        C = CreateClass("C");
        D = CreateClass("D");
        Association = Create(Project, "Association", C, D);
        Diagram = ShowOnDiagram(Project, { C, D });
        CView = dynamic_cast<PNodeView*>(Diagram->GetOwnedViewAt(0));
        Edge = dynamic_cast<PEdgeView*>(Diagram->GetOwnedViewAt(2));
        ASSERT_NE(CView, nullptr);
        ASSERT_NE(Edge, nullptr);
        // Has to come last: building the diagram may mark the document as modified, and a test
        // must see only the change it makes itself.
        Project->GetDocument()->SetModified(false);
    }

    PUMLClass* C = nullptr;
    PUMLClass* D = nullptr;
    PModel* Association = nullptr;
    PDiagramView* Diagram = nullptr;
    PNodeView* CView = nullptr;
    PEdgeView* Edge = nullptr;
};

TEST_F(ApplicationViewsTest, ViewAttributeOnlyWhenItDiffers)
{
    const int steps = UndoCount();
    const std::string fill = CView->MOF_GetAttribute("FillColor");
    App->ChangeViewAttribute(CView, "FillColor", fill);
    // Setting the value already there is no change: no step, and the document stays unmodified.
    EXPECT_EQ(UndoCount(), steps);
    EXPECT_FALSE(Project->GetDocument()->IsModified());
    App->ChangeViewAttribute(CView, "FillColor", "clRed");
    EXPECT_EQ(UndoCount(), steps + 1);
    EXPECT_EQ(CView->MOF_GetAttribute("FillColor"), "clRed");
    EXPECT_TRUE(Project->GetDocument()->IsModified());
    App->Undo();
    EXPECT_EQ(CView->MOF_GetAttribute("FillColor"), fill);
}

TEST_F(ApplicationViewsTest, NoteTextIgnoresLineBreakStyleAndEmptyText)
{
    auto* note
        = dynamic_cast<PUMLCustomTextView*>(App->CreateElement(Diagram, 400, 400, 400, 400, "Note", 0));
    ASSERT_NE(note, nullptr);
    App->SetNoteText(note, "one\r\ntwo");
    const int steps = UndoCount();
    App->SetNoteText(note, "one\ntwo");
    App->SetNoteText(note, "");
    // Neither call counts as a change: the first text differs from the stored one only in its line
    // break, and an empty text is ignored instead of clearing the note.
    EXPECT_EQ(UndoCount(), steps);
    App->SetNoteText(note, "three");
    EXPECT_EQ(UndoCount(), steps + 1);
    // The text is stored with a closing line break, so what is read back is not exactly what was
    // passed in.
    EXPECT_EQ(note->GetText(), "three\r\n");
}

TEST_F(ApplicationViewsTest, GeometryChangesAreOneStepEach)
{
    const int left = CView->GetLeft();
    const int top = CView->GetTop();
    const int steps = UndoCount();
    App->MoveView(CView, 5, 7);
    EXPECT_EQ(CView->GetLeft(), left + 5);
    EXPECT_EQ(CView->GetTop(), top + 7);
    App->ResizeNode(CView, 10, 20, 210, 220);
    EXPECT_EQ(CView->GetLeft(), 10);
    // From 10 to 210 with both ends counted gives 210 - 10 + 1 = 201.
    EXPECT_EQ(CView->GetWidth(), 201) << "right and bottom are inside";
    PPoints points;
    points.Add({ 0, 0 });
    points.Add({ 50, 80 });
    points.Add({ 300, 0 });
    App->ReshapeEdge(Edge, points);
    // One step each for the move, the resize and the reshape, which is why three Undo calls lead
    // back to the first position.
    EXPECT_EQ(UndoCount(), steps + 3);
    EXPECT_TRUE(Project->GetDocument()->IsModified());
    App->Undo();
    App->Undo();
    App->Undo();
    EXPECT_EQ(CView->GetLeft(), left);
    EXPECT_EQ(CView->GetTop(), top);
}

TEST_F(ApplicationViewsTest, AViewMovesOnItsOwnDiagram)
{
    PDiagramView* other = CreateDiagramView(Project, "ClassDiagram");
    // Makes a diagram active that does not hold CView. The move must still reach the view's own
    // diagram and put nothing on the active one.
    App->SetActiveDiagram(other);
    const int left = CView->GetLeft();
    App->MoveView(CView, 30, 0);
    EXPECT_EQ(CView->GetLeft(), left + 30);
    EXPECT_EQ(other->GetOwnedViewCount(), 0);
}

TEST_F(ApplicationViewsTest, LayoutIsCheckedAndUndone)
{
    const int steps = UndoCount();
    App->LayoutDiagram(nullptr);
    // A null diagram is ignored without an exception and without a step.
    EXPECT_EQ(UndoCount(), steps);
    Project->GetDocument()->SetReadOnly(true);
    EXPECT_THROW(App->LayoutDiagram(Diagram), EReadOnlyDocument);
    EXPECT_THROW(App->MoveView(CView, 1, 1), EReadOnlyDocument);
    Project->GetDocument()->SetReadOnly(false);
    // Both commands threw before anything was recorded.
    EXPECT_EQ(UndoCount(), steps);
    const int left = CView->GetLeft();
    const int top = CView->GetTop();
    App->LayoutDiagram(Diagram);
    // Layout may move many views but is a single step, so one Undo returns CView to where it
    // stood.
    EXPECT_EQ(UndoCount(), steps + 1);
    App->Undo();
    EXPECT_EQ(CView->GetLeft(), left);
    EXPECT_EQ(CView->GetTop(), top);
}

} // namespace
