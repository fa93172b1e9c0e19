/*
 * Tests the commands that change a diagram's views: move, resize, reshape, recolour, restyle,
 * reorder, align and lay out. A fixture builds three class nodes and an edge, and turns the whole
 * diagram into one text, so a single string comparison shows whether undo and redo are exact. Most
 * tests create a command, initialize it with a set of views and pass it to a helper that runs,
 * undoes and redoes it, then check the resulting positions or attributes. Commands with nothing to
 * change are expected to make Run answer false. The layout tests replace the shared layout engine
 * with one that gives a fixed answer, so no external layout tool decides the numbers.
 */
#include "appcore/commands/layout_diagram_command.h"
#include "appcore/commands/view_appearance_commands.h"
#include "appcore/commands/view_geometry_commands.h"
#include "appcore/commands/view_order_commands.h"
#include "appcore/tests/command_fixture.h"
#include "diagrams/layout/diagram_layout.h"
#include "diagrams/layout/layout_engine.h"
#include "diagrams/layout/layout_exceptions.h"
#include "diagrams/views/generated/uml_custom_text_view.h"
#include "framework/drawing/points.h"
#include "framework/views/diagram_view.h"
#include "framework/views/edge_view.h"
#include "framework/views/node_view.h"
#include "framework/views/parasitic_view.h"
#include "umlmodel/generated/uml_class.h"
#include "umlmodel/generated/uml_generalization.h"
#include "umlmodel/generated/uml_package.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

PPoints MakePoints(std::initializer_list<TPoint> list)
{
    // The order of the list is kept, since an edge's route depends on it.
    PPoints points;
    for (const TPoint p : list)
        points.Add(p);
    return points;
}

// Everything a view command may change of a view and of what it holds, as text.
void Describe(const PView* view, std::string& text)
{
    text += view->GetClassName();
    // These casts are separate tests rather than an else chain, so a view that matches several
    // types writes the details of each one.
    if (const auto* node = dynamic_cast<const PNodeView*>(view))
        text += " " + std::to_string(node->GetLeft()) + "," + std::to_string(node->GetTop()) + " "
            + std::to_string(node->GetWidth()) + "x" + std::to_string(node->GetHeight());
    if (const auto* edge = dynamic_cast<const PEdgeView*>(view))
        text += " " + LineStyleKindToStr(edge->GetLineStyle()) + " " + PointsToStr(edge->GetPoints());
    if (const auto* label = dynamic_cast<const PParasiticView*>(view))
        text += " " + std::to_string(label->GetAlpha()) + "@" + std::to_string(label->GetDistance());
    if (const auto* note = dynamic_cast<const PUMLCustomTextView*>(view))
        text += " \"" + note->GetText() + "\"";
    // Every view writes these parts, whatever its type. The line break at the end keeps the text
    // of one view from running into that of the next.
    text += " line " + std::to_string(view->GetLineColor()) + " fill " + std::to_string(view->GetFillColor())
        + " font " + view->GetFontFace() + "/" + std::to_string(view->GetFontSize()) + "/"
        + std::to_string(view->GetFontStyle()) + "/" + std::to_string(view->GetFontColor()) + "\n";
    // Going down into the sub-views puts a label hung on an edge into the text as well, so a
    // change to the label alone still shows as a difference.
    for (int i = 0; i < view->GetSubViewCount(); ++i)
        Describe(view->GetSubViewAt(i), text);
}

// Base of the tests here. The diagram holds A at (100,100), B at (300,100), C at (200,300) and an
// edge AB from A to B; many expected numbers below are worked out from these positions.
class ViewChangeTest : public DiagramCommandTest {
protected:
    void SetUp() override
    {
        DiagramCommandTest::SetUp();
        View = Diagram(Package, "ClassDiagram");
        // The order of creation matters: the views end up at places 0 to 3 as A, B, C, AB, and the
        // drawing order test and the recorded layout both count on those places.
        A = Node(View, NewClass("A"), 100, 100);
        B = Node(View, NewClass("B"), 300, 100);
        C = Node(View, NewClass("C"), 200, 300);
        auto* generalization = dynamic_cast<PUMLGeneralization*>(
            Model(Package, "Generalization", A->GetModel(), B->GetModel()));
        AB = dynamic_cast<PEdgeView*>(Edge(View, generalization, A, B));
    }

    // Walks the owned views in their stored order, so a mere change of drawing order gives a
    // different text too.
    std::string State() const
    {
        std::string text;
        for (int i = 0; i < View->GetOwnedViewCount(); ++i)
            Describe(View->GetOwnedViewAt(i), text);
        return text;
    }

    // Runs the command; the state it leaves must differ from the one before, undo must give
    // back exactly the one before and redo exactly the one it left.
    void RunUndoRedo(PCommand* command, const std::string& what)
    {
        // Taken here rather than in SetUp, so that whatever the test changed by hand beforehand is
        // part of the state undo has to restore.
        const std::string before = State();
        // A failed ASSERT leaves this helper but not the test that called it, so the checks after
        // the call still run.
        ASSERT_TRUE(Run(command)) << what;
        const std::string after = State();
        EXPECT_NE(after, before) << what;
        Engine.Undo();
        EXPECT_EQ(State(), before) << what;
        // The command stays done when the helper returns. A test that needs the earlier state for
        // its next step must call Undo itself.
        Engine.Redo();
        EXPECT_EQ(State(), after) << what;
    }

    template <class T> T* Make() { return new T; }

    PDiagramView* View = nullptr;
    PNodeView* A = nullptr;
    PNodeView* B = nullptr;
    PNodeView* C = nullptr;
    PEdgeView* AB = nullptr;
};

TEST_F(ViewChangeTest, MoveTakesLoopsAlongAndIsRefusedForNoOffset)
{
    PUMLClass* a = static_cast<PUMLClass*>(A->GetModel());
    // Both ends are A, which makes this edge a loop; AB, with two different ends, is the
    // counterexample.
    auto* loop = dynamic_cast<PEdgeView*>(Edge(View, Model(Package, "Association", a, a), A, A));
    ASSERT_NE(loop, nullptr);
    // Both points are copied before the move, as the views will hold the new values afterwards.
    const TPoint loopStart = loop->GetPoints().Point(0);
    const TPoint between = AB->GetPoints().Point(1);

    auto* move = Make<PMoveViewsCommand>();
    move->Initialize(View, SetOf({ A, B }), 15, -5);
    // The loop was not in the set passed in, so Initialize must have added it by itself, before
    // the command runs.
    EXPECT_TRUE(move->GetViews().Contains(loop));
    EXPECT_FALSE(move->GetViews().Contains(AB)) << "not a loop: it follows its ends when arranged";
    int notified = 0;
    // Each call overwrites the count, so after run, undo and redo it holds the number from the
    // last notification: A, B and the loop make 3.
    move->OnViewsChanged = [&](PCommand*, POrderedSet& views) { notified = views.GetCount(); };
    RunUndoRedo(move, "move");
    EXPECT_EQ(notified, 3);
    EXPECT_EQ(A->GetLeft(), 115);
    EXPECT_EQ(loop->GetPoints().Point(0), (TPoint { loopStart.x + 15, loopStart.y - 5 }));
    EXPECT_EQ(AB->GetPoints().Point(1), between);

    auto* still = Make<PMoveViewsCommand>();
    // Either a zero offset or an empty set is enough for a refusal, so each is tried with the
    // other part valid.
    still->Initialize(View, SetOf({ A }), 0, 0);
    EXPECT_FALSE(Run(still));
    auto* none = Make<PMoveViewsCommand>();
    none->Initialize(View, {}, 5, 5);
    EXPECT_FALSE(Run(none));
}

TEST_F(ViewChangeTest, GeometryCommandsUndoToTheExactEarlierState)
{
    auto* resize = Make<PResizeNodeCommand>();
    // The rectangle gives left, top, right and bottom, with the right and bottom edges counted in:
    // the width is 250 - 90 + 1 = 161 and the height 199 - 80 + 1 = 120.
    resize->Initialize(A, { 90, 80, 250, 199 });
    RunUndoRedo(resize, "resize");
    EXPECT_EQ((std::vector<int32_t> { A->GetLeft(), A->GetTop(), A->GetWidth(), A->GetHeight() }),
        (std::vector<int32_t> { 90, 80, 161, 120 }));

    auto* reshape = Make<PReshapeEdgeCommand>();
    reshape->Initialize(AB, MakePoints({ { 150, 150 }, { 200, 40 }, { 350, 150 } }));
    RunUndoRedo(reshape, "reshape");
    EXPECT_EQ(PointsToStr(AB->GetPoints()), "150,150;200,40;350,150");

    auto* same = Make<PReshapeEdgeCommand>();
    // Handing the edge its own points is no change, so the command must compare routes and refuse.
    same->Initialize(AB, AB->GetPoints());
    EXPECT_FALSE(Run(same));
    auto* unchanged = Make<PResizeNodeCommand>();
    // GetRight and GetBottom count the last pixel in, like the rectangle Initialize takes, so A's
    // own bounds describe exactly its present size.
    unchanged->Initialize(A, { A->GetLeft(), A->GetTop(), A->GetRight(), A->GetBottom() });
    EXPECT_FALSE(Run(unchanged));
}

TEST_F(ViewChangeTest, ALabelMovesAroundItsHost)
{
    auto* label = New<PParasiticView>("EdgeLabelView");
    AB->AddSubView(label);
    auto* move = Make<PMoveParasiticViewCommand>();
    // The new values are absolute, not offsets, which is why the present ones are added here.
    move->Initialize(label, label->GetAlpha() + 0.5, label->GetDistance() + 12);
    RunUndoRedo(move, "label");
    auto* same = Make<PMoveParasiticViewCommand>();
    same->Initialize(label, label->GetAlpha(), label->GetDistance());
    EXPECT_FALSE(Run(same));
    // A plain sub-view is not its parent's to free.
    Engine.ClearHistory();
    FreeObject(label);
}

TEST_F(ViewChangeTest, ColoursAndAttributesUndoEachViewsOwnValue)
{
    // B and C start with colours of their own, so an undo that gave all views one common colour
    // would fail the comparison.
    B->SetLineColor(clRed);
    C->SetFillColor(clYellow);
    auto* line = Make<PChangeViewsLineColorCommand>();
    line->Initialize(SetOf({ A, B, AB }), clBlue);
    RunUndoRedo(line, "line colour");
    EXPECT_EQ(AB->GetLineColor(), clBlue);
    auto* fill = Make<PChangeViewsFillColorCommand>();
    fill->Initialize(SetOf({ B, C }), clLime);
    RunUndoRedo(fill, "fill colour");
    EXPECT_EQ(C->GetFillColor(), clLime);
    // The lambda builds the command in place; an empty set must be refused even though the colour
    // is valid.
    EXPECT_FALSE(Run([&] {
        auto* empty = Make<PChangeViewsLineColorCommand>();
        empty->Initialize({}, clBlue);
        return empty;
    }()));

    // Only the class views have the attribute; the edge is left alone.
    auto* attribute = Make<PChangeViewsAttributeCommand>();
    // State() does not write this attribute, so RunUndoRedo would see no difference and fail. The
    // steps are therefore done by hand and the attribute is read directly.
    attribute->Initialize(SetOf({ A, AB, C }), "ShowOperationSignature", "False");
    const std::string before = State();
    ASSERT_TRUE(Run(attribute));
    EXPECT_EQ(A->MOF_GetAttribute("ShowOperationSignature"), "False");
    EXPECT_EQ(C->MOF_GetAttribute("ShowOperationSignature"), "False");
    // B was left out of the set and keeps the value it had.
    EXPECT_EQ(B->MOF_GetAttribute("ShowOperationSignature"), "True");
    Engine.Undo();
    EXPECT_EQ(A->MOF_GetAttribute("ShowOperationSignature"), "True");
    EXPECT_EQ(State(), before);
}

TEST_F(ViewChangeTest, FontPartsChangeOnlyTheirOwnParts)
{
    // Italic and strikeout are styles the new font lacks, so the table can show which part removes
    // which style.
    A->SetFontStyle(fsItalic | fsStrikeOut);
    TFont font;
    font.SetName("Nanum Gothic");
    font.SetSize(14);
    font.SetStyle(fsBold | fsUnderline);
    font.SetColor(clNavy);
    struct TCase {
        int Parts;
        const char* Face;
        int Size;
        TFontStyles Style;
        TColor Color;
    };
    // The parts are bits that can be added: 1 takes the face, 2 the size, 4 and 8 styles, 16 the
    // colour, and 31 all of them. Part 4 drops italic but keeps strikeout, part 8 drops strikeout
    // but keeps italic, and both add bold and underline. With 31 both old styles go and the font's
    // own style is left.
    for (const TCase& c : {
             TCase { 1, "Nanum Gothic", 8, fsItalic | fsStrikeOut, clBlack },
             TCase { 2, "Tahoma", 14, fsItalic | fsStrikeOut, clBlack },
             // Each style part adds every style of the font.
             TCase { 4, "Tahoma", 8, fsBold | fsUnderline | fsStrikeOut, clBlack },
             TCase { 8, "Tahoma", 8, fsBold | fsItalic | fsUnderline, clBlack },
             TCase { 16, "Tahoma", 8, fsItalic | fsStrikeOut, clNavy },
             TCase { 31, "Nanum Gothic", 14, fsBold | fsUnderline, clNavy },
         }) {
        auto* command = Make<PChangeViewsFontCommand>();
        command->Initialize(SetOf({ A }), font, c.Parts);
        RunUndoRedo(command, "font parts " + std::to_string(c.Parts));
        EXPECT_EQ(A->GetFontFace(), c.Face) << c.Parts;
        EXPECT_EQ(A->GetFontSize(), c.Size) << c.Parts;
        EXPECT_EQ(A->GetFontStyle(), c.Style) << c.Parts;
        EXPECT_EQ(A->GetFontColor(), c.Color) << c.Parts;
        // Puts A back to its starting font, as the values each row expects for the untouched parts
        // are those from before the loop.
        Engine.Undo();
    }
    auto* nothing = Make<PChangeViewsFontCommand>();
    // With no part chosen the font has nothing to give, so the command is refused.
    nothing->Initialize(SetOf({ A }), font, 0);
    EXPECT_FALSE(Run(nothing));
}

TEST_F(ViewChangeTest, LineStyleUndoGivesBackStyleAndRoute)
{
    PUMLClass* c = static_cast<PUMLClass*>(C->GetModel());
    auto* second = dynamic_cast<PEdgeView*>(
        Edge(View, Model(Package, "Generalization", c, static_cast<PUMLClass*>(A->GetModel())), C, A));
    // One edge already has the target style and the other does not, so undo must restore a style
    // for each edge rather than one for both.
    second->SetLineStyle(lsRectilinear);
    // A bent route makes a lost point visible: undo has to bring back 180,60 as well as the style.
    AB->SetPoints(MakePoints({ { 150, 150 }, { 180, 60 }, { 350, 150 } }));
    auto* rectilinear = Make<PChangeEdgesLineStyleCommand>();
    rectilinear->Initialize(SetOf({ AB, second, A }), lsRectilinear);
    EXPECT_EQ(rectilinear->GetViews().GetCount(), 2) << "the node is no edge";
    RunUndoRedo(rectilinear, "rectilinear");
    EXPECT_EQ(AB->GetLineStyle(), lsRectilinear);
    // Back to the mixed state, where second is still rectilinear, so the oblique command below has
    // something to change.
    Engine.Undo();

    auto* oblique = Make<PChangeEdgesLineStyleCommand>();
    oblique->Initialize(SetOf({ AB, second }), lsOblique);
    RunUndoRedo(oblique, "oblique");
    EXPECT_EQ(second->GetLineStyle(), lsOblique);
}

TEST_F(ViewChangeTest, NoteTextTurnsTabsIntoEightBlanks)
{
    auto* note = New<PUMLCustomTextView>("UMLNoteView");
    View->AddOwnedView(note);
    note->SetText("old");
    auto* command = Make<PChangeNoteViewStringsCommand>();
    // Each tab becomes a fixed eight blanks, not a jump to the next tab stop: one tab gives 8
    // blanks between a and b, two give 16 between b and c.
    command->Initialize(SetOf({ note }), "a\tb\t\tc");
    RunUndoRedo(command, "note");
    EXPECT_EQ(note->GetLines(), std::vector<std::string> { "a        b                c" });

    // A single view that is not a note refuses the whole set, unlike the line style command, which
    // just leaves nodes out. The empty set is refused with the same error.
    for (const POrderedSet& views : { SetOf({}), SetOf({ note, A }), SetOf({ A }) }) {
        auto* refused = Make<PChangeNoteViewStringsCommand>();
        refused->Initialize(views, "x");
        EXPECT_FALSE(Run(refused));
        EXPECT_EQ(Engine.GetLastError(), "Internal Error");
    }
}

TEST_F(ViewChangeTest, DrawingOrderComesBackExactly)
{
    // A B C AB: bring A and C to the front (B AB A C), then send C and AB to the back.
    auto* front = Make<PBringToFrontViewsCommand>();
    // C is named before A on purpose: the result must follow the order the views had in the
    // diagram, not that of the set.
    front->Initialize(SetOf({ C, A }));
    RunUndoRedo(front, "front");
    EXPECT_EQ(OwnedClasses(View).size(), 4u);
    EXPECT_EQ(View->GetOwnedViewAt(2), A) << "their own order kept";
    EXPECT_EQ(View->GetOwnedViewAt(3), C);
    auto* back = Make<PSendToBackViewsCommand>();
    // Starting from B AB A C, this gives AB C B A: AB stood before C, so it stays before it.
    back->Initialize(SetOf({ C, AB }));
    RunUndoRedo(back, "back");
    EXPECT_EQ(View->GetOwnedViewAt(0), AB);
    EXPECT_EQ(View->GetOwnedViewAt(1), C);
    // Two steps are undone, first back and then front, which leads to A B C AB again.
    Engine.Undo();
    Engine.Undo();
    EXPECT_EQ(View->GetOwnedViewAt(0), A);
    EXPECT_EQ(View->GetOwnedViewAt(3), AB);
}

TEST_F(ViewChangeTest, AlignAndSpreadTable)
{
    // A (100,100), B (300,100), C (200,300) resized to distinct sizes.
    A->SetWidth(80);
    A->SetHeight(40);
    B->SetWidth(100);
    B->SetHeight(60);
    C->SetWidth(60);
    C->SetHeight(50);
    C->SetLeft(150);
    // Right edges 179, 399, 209; bottoms 139, 159, 349.
    struct TCase {
        int Mode;
        std::vector<int32_t> Lefts;
        std::vector<int32_t> Tops;
    };
    // Modes 0 and 3 use the smallest left and top, modes 1 and 4 the largest right and bottom
    // edge. Edges count the last pixel, so mode 1 puts A at 399 - 80 + 1 = 320 and mode 4 puts it
    // at 349 - 40 + 1 = 310. The spreading modes go by position, not by the order of the set: in
    // mode 6 C comes before B, as 150 is less than 300. Mode 9 runs but moves nothing.
    for (const TCase& c : {
             TCase { 0, { 100, 100, 100 }, { 100, 100, 300 } },
             TCase { 1, { 320, 300, 340 }, { 100, 100, 300 } },
             // (100 + 399) div 2 = 249, less half of each width.
             TCase { 2, { 209, 199, 219 }, { 100, 100, 300 } },
             TCase { 3, { 100, 300, 150 }, { 100, 100, 100 } },
             TCase { 4, { 100, 300, 150 }, { 310, 290, 300 } },
             // (100 + 349) div 2 = 224, less half of each height.
             TCase { 5, { 100, 300, 150 }, { 204, 194, 199 } },
             // Gap (399 - 100 - (79 + 99 + 59)) div 2 = 31: A stays, C at 179 + 31, B at 269 + 31.
             TCase { 6, { 100, 300, 210 }, { 100, 100, 300 } },
             // Gap (349 - 100 - (39 + 59 + 49)) div 2 = 51: A stays, B at 139 + 51, C at 249 + 51.
             TCase { 7, { 100, 300, 150 }, { 100, 190, 300 } },
             TCase { 9, { 100, 300, 150 }, { 100, 100, 300 } },
         }) {
        auto* command = Make<PAlignViewsCommand>();
        command->Initialize(SetOf({ A, B, AB, C }), c.Mode);
        EXPECT_EQ(command->GetViews().GetCount(), 3) << "the edge is ignored";
        // RunUndoRedo is not used here because it demands a change, and mode 9 makes none.
        const std::string before = State();
        ASSERT_TRUE(Run(command)) << c.Mode;
        EXPECT_EQ((std::vector<int32_t> { A->GetLeft(), B->GetLeft(), C->GetLeft() }), c.Lefts) << c.Mode;
        EXPECT_EQ((std::vector<int32_t> { A->GetTop(), B->GetTop(), C->GetTop() }), c.Tops) << c.Mode;
        // Each row counts on the starting positions, so the step is taken back before the next
        // one.
        Engine.Undo();
        EXPECT_EQ(State(), before) << c.Mode;
    }

    // Spreading one view has no gap to share: nothing moves. Only edges: refused.
    for (int mode : { 6, 7 }) {
        // Three views share two gaps, so one view has none, and the command must not divide by
        // that zero. Run still answers true, although nothing moves.
        auto* one = Make<PAlignViewsCommand>();
        one->Initialize(SetOf({ A }), mode);
        ASSERT_TRUE(Run(one));
        EXPECT_EQ(A->GetLeft(), 100);
        EXPECT_EQ(A->GetTop(), 100);
    }
    auto* edges = Make<PAlignViewsCommand>();
    // Edges are dropped from the set, which leaves it empty here.
    edges->Initialize(SetOf({ AB }), 0);
    EXPECT_FALSE(Run(edges));
}

TEST_F(ViewChangeTest, AligningAPackageTakesWhatItContains)
{
    PNodeView* package = Node(View, NewIn<PUMLPackage>(Package, "UMLPackage", "P"), 400, 400);
    package->SetWidth(200);
    package->SetHeight(150);
    // Inner lies 20 to the right of and 50 below the package's corner; that offset decides where
    // it goes when the package carries it.
    PNodeView* inner = Node(View, NewClass("Inner"), 420, 450);
    package->AddContainedView(inner);
    auto* command = Make<PAlignViewsCommand>();
    // The smallest left is A's 100, so the package moves by -300 and takes inner from 420 to 120,
    // after which inner goes to its own target of 100. Inner stands first in the set, yet moving
    // it first would let the package carry it off again to -200.
    command->Initialize(SetOf({ inner, package, A }), 0);
    RunUndoRedo(command, "align with a container");
    EXPECT_EQ(package->GetLeft(), 100);
    EXPECT_EQ(inner->GetLeft(), 100) << "its own target, after riding along with the package";
    auto* top = Make<PAlignViewsCommand>();
    // Inner is not in the set this time and just rides along: the package's top goes from 400 to
    // 100, and inner's from 450 to 150.
    top->Initialize(SetOf({ package, A }), 3);
    RunUndoRedo(top, "align a container");
    EXPECT_EQ(inner->GetTop(), 150);
}

// Answers a recorded layout: A above B, C to the right.
class TRecordedLayout : public PLayoutEngine {
public:
    // Keeps the request so that a test can look at it, and returns a fixed answer in Graphviz's
    // plain format, where nodes are given by their centre in inches and y grows upwards. The names
    // n0, n1, n2 and e3 match the places of A, B, C and AB in the diagram.
    std::string Layout(std::string_view dotText) override
    {
        Given = dotText;
        return "graph 1 6 4\n"
               "node n0 1 3 1.3889 0.69444\n"
               "node n1 1 1 1.3889 0.69444\n"
               "node n2 4 1 1.3889 0.69444\n"
               "edge n0 n1 4 1 2.6 1.1 2.2 0.9 1.8 1 1.4 e3 1 2 solid black\n";
    }
    std::string Given;
};

class LayoutCommandTest : public ViewChangeTest {
protected:
    void SetUp() override
    {
        ViewChangeTest::SetUp();
        auto engine = std::make_unique<TRecordedLayout>();
        // The plain pointer is taken before ownership moves to the shared layout object. It is
        // borrowed, so it must not be used once another engine has been set.
        Engine_ = engine.get();
        DiagramLayout().SetDirectedEngine(std::move(engine));
    }
    void TearDown() override
    {
        DiagramLayout().SetDirectedEngine(nullptr);
        ViewChangeTest::TearDown();
    }
    TRecordedLayout* Engine_ = nullptr;
};

TEST_F(LayoutCommandTest, UndoRestoresEveryPositionAndPoint)
{
    // A right-angled route of four points is set first, so undo has both a style and a full list
    // of points to restore.
    AB->SetLineStyle(lsRectilinear);
    AB->SetPoints(MakePoints({ { 180, 120 }, { 240, 120 }, { 240, 130 }, { 300, 130 } }));
    auto* command = Make<PLayoutDiagramCommand>();
    command->Initialize(View);
    // Three nodes and the edge: the layout moves edges' points too, so they belong to the views it
    // must be able to undo.
    EXPECT_EQ(command->GetViews().GetCount(), 4);
    RunUndoRedo(command, "layout");
    // The edge's label in the request carries its name, which is how the answer's edge line can be
    // matched to AB.
    EXPECT_NE(Engine_->Given.find("n0 -> n1 [label=\"e3\"];"), std::string::npos);
    // Centre 72, Graphviz's box 100 wide.
    EXPECT_EQ(A->GetLeft(), 72 - 50 + PDiagramLayout::LeftMargin);
    EXPECT_EQ(AB->GetLineStyle(), lsOblique);
}

TEST_F(LayoutCommandTest, SequenceDiagramsAreNotLaidOutAndNoStep)
{
    PDiagramView* sequence = Diagram(Package, "SequenceDiagram");
    auto* note = New<PUMLCustomTextView>("UMLNoteView");
    sequence->AddOwnedView(note);
    note->SetLeft(33);
    auto* command = Make<PLayoutDiagramCommand>();
    command->Initialize(sequence);
    // A refused diagram type is no error: the last error stays empty, no undo step is added and
    // the engine is not asked, as the empty request below shows.
    EXPECT_FALSE(Run(command)) << "nothing would change";
    EXPECT_EQ(Engine.GetLastError(), "");
    EXPECT_EQ(Engine.GetUndoCount(), 0);
    EXPECT_EQ(note->GetLeft(), 33);
    EXPECT_TRUE(Engine_->Given.empty());
    EXPECT_FALSE(PLayoutDiagramCommand::CanLayout(sequence));
    EXPECT_TRUE(PLayoutDiagramCommand::CanLayout(View));

    auto* empty = Make<PLayoutDiagramCommand>();
    // A class diagram may be laid out, but this one has no views, so there is nothing to do.
    empty->Initialize(Diagram(Package, "ClassDiagram"));
    EXPECT_FALSE(Run(empty)) << "nothing recorded";
}

TEST_F(LayoutCommandTest, AFailingLayoutChangesNothing)
{
    class TBroken : public PLayoutEngine {
    public:
        std::string Layout(std::string_view) override
        {
            // The first node line is valid and the second names n9, which fits none of the
            // diagram's four views. A's new position is thus already known when the failure comes,
            // and it must not remain in the diagram.
            return "graph 1 1 1\nnode n0 1 1 1 1\nnode n9 1 1 1 1\n";
        }
    };
    DiagramLayout().SetDirectedEngine(std::make_unique<TBroken>());
    const std::string before = State();
    auto* command = Make<PLayoutDiagramCommand>();
    command->Initialize(View);
    // The exception comes out of Run itself rather than turning into a false result, so a caller
    // has to be ready for it.
    EXPECT_THROW(Run(command), ELayoutOutputError);
    EXPECT_EQ(State(), before);
}

} // namespace
