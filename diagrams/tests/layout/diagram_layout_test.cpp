/*
 * Checks automatic layout from end to end: writing a diagram as DOT text, reading Graphviz's plain
 * answer, smoothing and pruning routes, and moving the views. The fixture builds views on a fresh
 * diagram and can replace the directed engine with one that returns a prepared answer, so that
 * expected coordinates can be worked out by hand. A view's index among the diagram's owned views
 * ties the two texts together: the first node is n0, and an edge added third is e2. The order of
 * Node and Edge calls must therefore match the names in each answer. The last test runs Graphviz
 * itself.
 */
#include "diagrams/layout/diagram_layout.h"
#include "diagrams/layout/graphviz_engine.h"
#include "diagrams/layout/graphviz_graph.h"
#include "diagrams/layout/graphviz_plain_output_parser.h"
#include "diagrams/layout/layout_engine.h"
#include "diagrams/layout/layout_exceptions.h"
#include "diagrams/testing/view_fixture.h"
#include "diagrams/views/diagram_pictures.h"
#include "framework/drawing/points.h"
#include "framework/views/diagram_view.h"
#include "framework/views/edge_view.h"
#include "framework/views/node_view.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

// Captured from the installed dot (-Tplain) for three classes: n1 and n2 specialise n0, and
// n1 has a loop.
const char* const RecordedPlain
    = "graph 1 3.5278 2.0972\n"
      "node n0 2.2917 0.34722 1.3889 0.69444 n0 solid box black lightgrey\n"
      "node n1 0.69444 1.75 1.3889 0.69444 n1 solid box black lightgrey\n"
      "node n2 2.8333 1.75 1.3889 0.69444 n2 solid box black lightgrey\n"
      "edge n1 n0 4 1.0852 1.3997 1.2979 1.2166 1.5633 0.9881 1.7911 0.79206 e3 "
      "1.7222 1.0486 solid black\n"
      "edge n1 n1 7 1.3905 1.8756 1.535 1.8624 1.6389 1.8205 1.6389 1.75 1.6389 "
      "1.7048 1.5962 1.6714 1.5276 1.6497 e5 1.7639 1.75 solid black\n"
      "edge n2 n0 4 2.7008 1.3997 2.6333 1.2283 2.55 1.017 2.4763 0.82986 e4 2.7083 "
      "1.0486 solid black\n"
      "stop\n";

// Answers a recorded text and keeps the DOT text it was given.
class TRecordedEngine : public PLayoutEngine {
public:
    // The engine does not own given, and null means that the DOT text is not wanted. In the
    // fixture it points at GivenDot, which is declared after Layout and so destroyed before it;
    // the pointer is written only during a layout, not on destruction.
    TRecordedEngine(std::string answer, std::string* given)
        : FAnswer(std::move(answer))
        , FGiven(given)
    {
    }
    std::string Layout(std::string_view dotText) override
    {
        // dotText merely refers to the caller's characters, so they are copied for checks made
        // after the layout has returned.
        if (FGiven)
            *FGiven = dotText;
        // A copy goes out and FAnswer stays whole, so a repeated layout gets the same answer.
        return FAnswer;
    }

private:
    std::string FAnswer;
    std::string* FGiven;
};

// Throws before there is any answer, which sets an engine's own failure apart from an answer that
// cannot be read or applied.
class TFailingEngine : public PLayoutEngine {
public:
    std::string Layout(std::string_view) override { throw ELayoutEngineError("engine missing"); }
};

// Turns a route into a vector so that a whole route can be compared in one expectation. Begin and
// end come from two calls of Items(), so both calls must refer to the same storage.
std::vector<TPoint> PointsOf(const PPoints& points)
{
    return { points.Items().begin(), points.Items().end() };
}

PPoints MakePoints(std::initializer_list<TPoint> list)
{
    PPoints points;
    for (const TPoint p : list)
        points.Add(p);
    return points;
}

// Holds the parts that the tests share: one diagram to fill, the layout under test, a parser for
// reading answers directly, and the last DOT text sent to a recorded engine. GoogleTest builds a
// new fixture for each test, so numbering starts again at 0.
class DiagramLayoutTest : public UMLViewTest {
protected:
    void SetUp() override
    {
        UMLViewTest::SetUp();
        Diagram = New<PDiagramView>("UMLClassDiagramView");
    }

    // Adding the view gives it the next index, so the first call in a test makes n0. The default
    // 100 x 50 box is written as 1.388889 x 0.6944444 inches, at 72 units to the inch.
    PNodeView* Node(
        const std::string& kind, int32_t left, int32_t top, int32_t width = 100, int32_t height = 50)
    {
        auto* node = New<PNodeView>(kind);
        node->SetLeft(left);
        node->SetTop(top);
        node->SetWidth(width);
        node->SetHeight(height);
        Diagram->AddOwnedView(node);
        return node;
    }
    // An edge takes an index from the same sequence as the nodes: after two nodes it is e2, not
    // e0. Bounds are initialized last, when both ends are set.
    PEdgeView* Edge(const std::string& kind, PView* tail, PView* head)
    {
        auto* edge = New<PEdgeView>(kind);
        Diagram->AddOwnedView(edge);
        edge->SetTail(tail);
        edge->SetHead(head);
        edge->InitializeBounds(MeasuringCanvas(), 0, 0, 0, 0);
        return edge;
    }
    // Replaces only the directed engine, so a test that relies on the prepared answer must pass
    // true as the first flag of LayoutDiagram. Each call installs a new engine, and the layout
    // takes ownership of it.
    void Answer(const std::string& plain)
    {
        Layout.SetDirectedEngine(std::make_unique<TRecordedEngine>(plain, &GivenDot));
    }
    std::unique_ptr<PGraphvizGraph> Parse(const std::string& text) const { return Parser.Parse(text); }

    PDiagramView* Diagram = nullptr;
    PDiagramLayout Layout;
    PGraphvizPlainOutputParser Parser;
    std::string GivenDot;
};

TEST_F(DiagramLayoutTest, WritesTwoClassesAndTheirAssociation)
{
    PNodeView* a = Node("UMLClassView", 0, 0);
    PNodeView* b = Node("UMLClassView", 300, 0);
    Edge("UMLAssociationView", a, b);
    std::vector<std::string> lines;
    // The first flag chooses a directed graph, the second the rank direction, TB or LR. The label
    // e2 is what leads a returned route back to its view. Lines are joined with CR LF, with none
    // after the closing brace.
    EXPECT_EQ(Layout.WriteGraph(*Diagram, lines, true, false),
        "digraph G {\r\n  ordering=out;\r\n rankdir=TB;\r\n"
        "n0 [shape=box,width=1.388889,height=0.6944444];\r\n"
        "n1 [shape=box,width=1.388889,height=0.6944444];\r\n"
        "n0 -> n1 [label=\"e2\"];\r\n}");
    // Three header lines, two nodes, one edge and the closing brace.
    EXPECT_EQ(lines.size(), 7u);

    EXPECT_EQ(Layout.WriteGraph(*Diagram, lines, true, true),
        "digraph G {\r\n  ordering=out;\r\n rankdir=LR;\r\n"
        "n0 [shape=box,width=1.388889,height=0.6944444];\r\n"
        "n1 [shape=box,width=1.388889,height=0.6944444];\r\n"
        "n0 -> n1 [label=\"e2\"];\r\n}");
    // An undirected graph has no ordering or rankdir line and joins its nodes with -- instead of
    // ->.
    EXPECT_EQ(Layout.WriteGraph(*Diagram, lines, false, false),
        "graph G {\r\n"
        "n0 [shape=box,width=1.388889,height=0.6944444];\r\n"
        "n1 [shape=box,width=1.388889,height=0.6944444];\r\n"
        "n0 -- n1 [label=\"e2\"];\r\n}");
}

TEST_F(DiagramLayoutTest, SizesAreWrittenInInchesWithSevenDigits)
{
    Node("UMLClassView", 0, 0, 72, 36);
    Node("UMLClassView", 0, 0, 1234, 7);
    std::vector<std::string> lines;
    Layout.WriteGraph(*Diagram, lines, true, false);
    // Index 3 is the first node, after the opening, ordering and rankdir lines. 72 / 72 is written
    // as 1, without trailing zeros.
    EXPECT_EQ(lines[3], "n0 [shape=box,width=1,height=0.5];");
    // Seven significant digits, not seven decimals: 1234 / 72 = 17.13889 and 7 / 72 = 0.09722222.
    EXPECT_EQ(lines[4], "n1 [shape=box,width=17.13889,height=0.09722222];");
}

TEST_F(DiagramLayoutTest, ReadsRecordedPlainOutput)
{
    const auto graph = Parse(RecordedPlain);
    // Inches times 72, rounded: 3.5278 gives 254 and 2.0972 gives 150.998, hence 151.
    EXPECT_EQ(graph->Width, 254);
    EXPECT_EQ(graph->Height, 151);
    ASSERT_EQ(graph->Nodes.size(), 3u);
    const PGraphvizNode& n0 = graph->Nodes[0];
    EXPECT_EQ(n0.Name, "n0");
    // Centre (165, 25), size 100 x 50: the top-left corner.
    EXPECT_EQ((std::vector<int32_t> { n0.X, n0.Y, n0.Width, n0.Height }),
        (std::vector<int32_t> { 115, 0, 100, 50 }));
    EXPECT_EQ(graph->Nodes[1].X, 0);
    // Centre 1.75 * 72 = 126, less half the height of 50, gives 101. Graphviz's y grows upwards
    // but is taken over without being flipped, so the parent n0, with the smaller y, ends above
    // its children on the canvas.
    EXPECT_EQ(graph->Nodes[1].Y, 101);
    ASSERT_EQ(graph->Edges.size(), 3u);
    const PGraphvizEdge& e3 = graph->Edges[0];
    EXPECT_EQ(e3.TailName, "n1");
    EXPECT_EQ(e3.HeadName, "n0");
    EXPECT_EQ(e3.Label, "e3");
    // Route points are positions in themselves, with no half size taken off: 1.0852 * 72 = 78.13
    // gives 78, and 1.3997 * 72 = 100.78 gives 101.
    EXPECT_EQ(e3.Points, (std::vector<TPoint> { { 78, 101 }, { 93, 88 }, { 113, 71 }, { 129, 57 } }));
    EXPECT_EQ(graph->Edges[1].Points.size(), 7u);
}

TEST_F(DiagramLayoutTest, RecordWordsInAnyCaseAndRunsOfBlanks)
{
    // Covers a tab between words, leading blanks, CR LF line ends and an empty line inside the
    // output. The names n4 and e9 match no view, which is no concern of the parser; only the
    // layout looks them up.
    const auto graph = Parse("graph  1   3 2\r\n"
                             "   NODE\tn4   1.5  2 1   0.5 n4 solid box black lightgrey\r\n"
                             "Edge n4 n4 1  0.5 0.25   e9 1 1 solid black\r\n"
                             "\r\n"
                             "stop\r\n");
    ASSERT_EQ(graph->Nodes.size(), 1u);
    EXPECT_EQ(graph->Nodes[0].Name, "n4");
    // Centre 1.5 * 72 = 108, less half of the 72 wide box.
    EXPECT_EQ(graph->Nodes[0].X, 72);
    ASSERT_EQ(graph->Edges.size(), 1u);
    EXPECT_EQ(graph->Edges[0].Points, (std::vector<TPoint> { { 36, 18 } }));
    EXPECT_EQ(graph->Edges[0].Label, "e9");
    // A quoted name keeps its blanks.
    EXPECT_EQ(Parse("graph 1 1 1\nnode \"a \\\"b\" 0 0 1 1\n")->Nodes[0].Name, "a \"b");
}

TEST_F(DiagramLayoutTest, UnreadableOutputRaisesAndNamesTheLine)
{
    struct TCase {
        const char* Text;
        const char* Line;
    };
    for (const TCase& c : {
             TCase { "", "결과 1행" },
             TCase { "stop\n", "결과 1행" },
             TCase { "graph 1 3\n", "결과 1행" },
             TCase { "graph 1 3 2\nnode n0 1,5 2 1 0.5\n", "결과 2행" },
             TCase { "graph 1 3 2\nnode n0 1.5 2 1\n", "결과 2행" },
             TCase { "graph 1 3 2\nnode n0 1 1 1 1\nedge n0 n0 2 1 1 2 2\n", "결과 3행" },
             TCase { "graph 1 3 2\nedge n0 n0 -1 e1\n", "결과 2행" },
             TCase { "graph 1 3 2\nedge n0 n0 x e1\n", "결과 2행" },
             TCase { "graph 1 3 2\nnode n0 inf 1 1 1\n", "결과 2행" },
             TCase { "graph 1 3 2\nnode \"n0 1 1 1 1\n", "결과 2행" },
         }) {
        const std::string message = MessageOf<ELayoutOutputError>([&] { Parse(c.Text); });
        EXPECT_NE(message.find(c.Line), std::string::npos) << c.Text << " -> " << message;
    }
}

TEST_F(DiagramLayoutTest, ANodeLandsAtItsCornerPlusTheMargin)
{
    PNodeView* node = Node("UMLClassView", 400, 400, 72, 36);
    Answer("graph 1 3 3\nnode n0 1.5 2 1 0.5 n0 solid box black lightgrey\nstop\n");
    Layout.LayoutDiagram(*Diagram, true, false);
    // Centre 1.5 * 72 = 108 less half of 72 gives 72, and the left margin of 10 makes it 82. The
    // old position of 400 plays no part.
    EXPECT_EQ(node->GetLeft(), 82);
    EXPECT_EQ(node->GetTop(), 126 + PDiagramLayout::TopMargin);
    EXPECT_EQ(node->GetWidth(), 72) << "sizes stay";
    EXPECT_EQ(GivenDot,
        "digraph G {\r\n  ordering=out;\r\n rankdir=TB;\r\nn0 [shape=box,width=1,height=0.5];\r\n}");
}

TEST_F(DiagramLayoutTest, SmoothingTable)
{
    struct TCase {
        std::vector<TPoint> In;
        int Passes;
        std::vector<TPoint> Out;
    };
    // One pass keeps both ends and puts the midpoint of each segment in place of the inner points,
    // so a route of three or more points grows by one per pass. Two points stay as they are,
    // however many passes are asked for.
    for (const TCase& c : {
             TCase { { { 0, 0 }, { 10, 0 } }, 10, { { 0, 0 }, { 10, 0 } } },
             TCase { { { 0, 0 }, { 10, 0 }, { 10, 10 } }, 1, { { 0, 0 }, { 5, 0 }, { 10, 5 }, { 10, 10 } } },
             TCase { { { 0, 0 }, { 10, 0 }, { 10, 10 } }, 2,
                 { { 0, 0 }, { 2, 0 }, { 8, 2 }, { 10, 8 }, { 10, 10 } } },
             // Halves round to the even neighbour.
             TCase { { { 0, 0 }, { 1, 3 }, { 4, 4 } }, 1, { { 0, 0 }, { 0, 2 }, { 2, 4 }, { 4, 4 } } },
             TCase { { { 0, 0 }, { 1, 3 }, { 4, 4 } }, 0, { { 0, 0 }, { 1, 3 }, { 4, 4 } } },
         }) {
        PPoints points;
        for (const TPoint p : c.In)
            points.Add(p);
        // In the two-pass case the second pass starts from (0,0) (5,0) (10,5) (10,10). Its
        // midpoints are (2.5,0), (7.5,2.5) and (10,7.5), which round to (2,0), (8,2) and (10,8).
        PDiagramLayout::SmoothPoints(points, c.Passes);
        EXPECT_EQ(PointsOf(points), c.Out) << c.In.size() << " points, " << c.Passes << " passes";
    }
    // The exact middle is (-1.5, 2.5); rounding halves to even holds for negative values too and
    // gives -2 and 2.
    EXPECT_EQ(MidPoint({ -3, 5 }, { 0, 0 }), (TPoint { -2, 2 }));
}

TEST_F(DiagramLayoutTest, SmoothingStopsAtThePointLimit)
{
    PPoints points;
    // Starts three points short of the limit, so three of the ten passes fill the list and the
    // rest must change nothing.
    for (int32_t i = 0; i < PPoints::Capacity - 3; ++i)
        points.Add({ i * 10, (i % 2) * 10 });
    PDiagramLayout::SmoothPoints(points, 10);
    EXPECT_EQ(points.Count(), PPoints::Capacity);
    // A full list makes a further pass report false, and the ends checked below are still the
    // original ones.
    EXPECT_FALSE(SmoothPolyline(points));
    EXPECT_EQ(points.Point(0), (TPoint { 0, 0 }));
    // The last point was added with i = Capacity - 4; its y is 0 only while Capacity is even.
    EXPECT_EQ(points.Point(PPoints::Capacity - 1), (TPoint { (PPoints::Capacity - 4) * 10, 0 }));
}

TEST_F(DiagramLayoutTest, PruningTable)
{
    struct TCase {
        std::vector<TPoint> In;
        std::vector<TPoint> Out;
    };
    // The second and third cases enclose the threshold: a bulge of 8 gives 2 * 50.636 / 100 =
    // 1.0127 and is removed, while a bulge of 10 is kept. In the spike case |ac| is 0, so the
    // ratio cannot be formed and the point has to go by a rule of its own.
    for (const TCase& c : {
             // A straight run and a nearly straight one lose their inner points.
             TCase { { { 0, 0 }, { 50, 0 }, { 100, 0 } }, { { 0, 0 }, { 100, 0 } } },
             TCase { { { 0, 0 }, { 50, 8 }, { 100, 0 } }, { { 0, 0 }, { 100, 0 } } },
             // (|ab| + |bc|) / |ac| = 1.0198: kept.
             TCase { { { 0, 0 }, { 50, 10 }, { 100, 0 } }, { { 0, 0 }, { 50, 10 }, { 100, 0 } } },
             // Neighbours that coincide: the spike goes.
             TCase { { { 0, 0 }, { 30, 30 }, { 0, 0 } }, { { 0, 0 }, { 0, 0 } } },
             // After a removal the place is tested again against the new neighbour.
             TCase { { { 0, 0 }, { 10, 0 }, { 20, 0 }, { 30, 0 }, { 30, 30 } },
                 { { 0, 0 }, { 30, 0 }, { 30, 30 } } },
             TCase { { { 0, 0 }, { 10, 1 } }, { { 0, 0 }, { 10, 1 } } },
         }) {
        PPoints points;
        for (const TPoint p : c.In)
            points.Add(p);
        PDiagramLayout::RemoveStraightPoints(points, PDiagramLayout::StraightnessRatio);
        EXPECT_EQ(PointsOf(points), c.Out) << c.In.size() << " points";
    }
}

TEST_F(DiagramLayoutTest, RoutesAreShiftedSmoothedAndPruned)
{
    // Creation order fixes the names used by RecordedPlain: parent is n0, left n1, right n2, then
    // e3, e4 and the loop e5. All boxes start on the same spot, so any order seen afterwards comes
    // from the answer.
    PNodeView* parent = Node("UMLClassView", 0, 0);
    PNodeView* left = Node("UMLClassView", 0, 0);
    PNodeView* right = Node("UMLClassView", 0, 0);
    PEdgeView* e3 = Edge("UMLGeneralizationView", left, parent);
    PEdgeView* e4 = Edge("UMLGeneralizationView", right, parent);
    PEdgeView* loop = Edge("UMLAssociationView", left, left);
    // Set so that the check for lsOblique below proves a change made by the layout.
    e3->SetLineStyle(lsRectilinear);
    Answer(RecordedPlain);
    Layout.LayoutDiagram(*Diagram, true, false);

    // The parsed corners (115, 0) and (0, 101), each moved by the margin of 10 both ways.
    EXPECT_EQ((std::vector<int32_t> { parent->GetLeft(), parent->GetTop(), left->GetLeft(), left->GetTop() }),
        (std::vector<int32_t> { 125, 10, 10, 111 }));
    EXPECT_LT(parent->GetBottom(), left->GetTop()) << "the parent above";
    EXPECT_EQ(e3->GetLineStyle(), lsOblique);
    // Graphviz's spline 10 to the right and 10 down, smoothed and pruned; only its ends are
    // then fitted to the two boxes.
    PPoints expected = MakePoints({ { 88, 111 }, { 103, 98 }, { 123, 81 }, { 139, 67 } });
    PDiagramLayout::SmoothPoints(expected, 10);
    PDiagramLayout::RemoveStraightPoints(expected, PDiagramLayout::StraightnessRatio);
    ASSERT_EQ(e3->GetPoints().Count(), expected.Count());
    // Without an inner point the loop below would compare nothing and still pass.
    ASSERT_GT(expected.Count(), 2);
    // The ends are left out because they are moved onto the box borders; the checks after the loop
    // cover their y.
    for (int32_t i = 1; i + 1 < expected.Count(); ++i)
        EXPECT_EQ(e3->GetPoints().Point(i), expected.Point(i)) << i;
    EXPECT_EQ(e3->GetPoints().Point(0).y, left->GetTop()) << "starts on the child's top edge";
    EXPECT_EQ(e3->GetPoints().Point(e3->GetPoints().Count() - 1).y, parent->GetBottom());
    EXPECT_EQ(e4->GetPoints().Point(0).y, right->GetTop());
    ASSERT_NE(loop->GetTail(), nullptr);
}

TEST_F(DiagramLayoutTest, ASelfAssociationIsDrawnFromItsClassNotFromGraphviz)
{
    PNodeView* node = Node("UMLClassView", 0, 0);
    PEdgeView* loop = Edge("UMLAssociationView", node, node);
    // A route that no layout would give, so the loop matches its twin only if its points were
    // computed afresh.
    loop->SetPoints(MakePoints({ { 1, 1 }, { 2, 2 }, { 3, 3 } }));
    Answer("graph 1 3 3\nnode n0 1 1 1.3889 0.69444\nedge n0 n0 4 1 1 2 2 2 1 1 1 e1 0 0 solid black\n");
    Layout.LayoutDiagram(*Diagram, true, false);

    // A twin loop made fresh on the laid-out class.
    PEdgeView* twin = Edge("UMLAssociationView", node, node);
    twin->RecalcPoints(MeasuringCanvas());
    EXPECT_EQ(PointsOf(loop->GetPoints()), PointsOf(twin->GetPoints()));
    EXPECT_GE(loop->GetPoints().Point(0).x, node->GetLeft());
}

TEST_F(DiagramLayoutTest, AnEdgeIntoANestedClassIsNotWrittenAndKeepsItsRoute)
{
    PNodeView* package = Node("UMLPackageView", 0, 0, 300, 200);
    PNodeView* nested = New<PNodeView>("UMLClassView");
    nested->SetLeft(20);
    nested->SetTop(40);
    package->AddContainedView(nested);
    PNodeView* outer = Node("UMLClassView", 400, 0);
    PEdgeView* edge = Edge("UMLDependencyView", outer, nested);
    // The nested class belongs to the package and takes no index of its own, so the edge comes
    // third, after package and outer.
    ASSERT_EQ(Diagram->IndexOfOwnedView(edge), 2);
    const std::vector<TPoint> route = PointsOf(edge->GetPoints());

    std::vector<std::string> lines;
    Layout.WriteGraph(*Diagram, lines, true, false);
    EXPECT_EQ(lines.size(), 6u) << "two boxes, no edge";
    Answer("graph 1 9 9\nnode n0 3 3 4.1667 2.7778\nnode n1 7 1 1.3889 0.69444\n");
    Layout.LayoutDiagram(*Diagram, true, false);
    // The dependency is absent from both the text and the answer, so its route stays even though
    // both of its boxes moved.
    EXPECT_EQ(PointsOf(edge->GetPoints()), route);
    // The package moved by (76, 116), and what it contains with it.
    EXPECT_EQ(package->GetLeft(), 76);
    // Centre 3 * 72 = 216 less half of 200 gives 116 before the margin; across, 216 - 150 + 10 =
    // 76.
    EXPECT_EQ(package->GetTop(), 116 + PDiagramLayout::TopMargin);
    EXPECT_EQ(nested->GetLeft(), 96);
    EXPECT_EQ(nested->GetTop(), 156 + PDiagramLayout::TopMargin);
}

TEST_F(DiagramLayoutTest, NothingMovesWhenTheAnswerCannotBeUsed)
{
    PNodeView* a = Node("UMLClassView", 7, 8);
    PNodeView* b = Node("UMLClassView", 9, 10);
    PEdgeView* edge = Edge("UMLAssociationView", a, b);
    const std::vector<TPoint> route = PointsOf(edge->GetPoints());
    // The views are n0, n1 and e2. Every answer starts with a good record for n0, which would move
    // it to 36 + 10 = 46, so finding it still at 7 shows that all records are checked before the
    // first is applied.
    for (const char* answer : {
             // The last line is bad: nothing before it is applied.
             "graph 1 3 3\nnode n0 1 1 1 1\nnode n1 2 2 1 1\nedge n0 n1 2 1 1 2 2 e2\nedge n0 n1 2 1 1 2,2 "
             "e2\n",
             // Names that lead to no view, or to a view of the other kind.
             "graph 1 3 3\nnode n0 1 1 1 1\nnode n7 2 2 1 1\n",
             "graph 1 3 3\nnode n0 1 1 1 1\nnode n2 2 2 1 1\n",
             "graph 1 3 3\nnode n0 1 1 1 1\nnode x1 2 2 1 1\n",
             "graph 1 3 3\nnode n0 1 1 1 1\nedge n0 n1 2 1 1 2 2 e1\n",
             "graph 1 3 3\nnode n0 1 1 1 1\nedge n0 n1 2 1 1 2 2 e-2\n",
         }) {
        Answer(answer);
        EXPECT_THROW(Layout.LayoutDiagram(*Diagram, true, false), Exception) << answer;
        EXPECT_EQ((std::vector<int32_t> { a->GetLeft(), a->GetTop(), b->GetLeft(), b->GetTop() }),
            (std::vector<int32_t> { 7, 8, 9, 10 }))
            << answer;
        EXPECT_EQ(PointsOf(edge->GetPoints()), route) << answer;
    }
    Layout.SetDirectedEngine(std::make_unique<TFailingEngine>());
    EXPECT_THROW(Layout.LayoutDiagram(*Diagram, true, false), ELayoutEngineError);
    EXPECT_EQ(a->GetLeft(), 7);
}

TEST_F(DiagramLayoutTest, ARouteLongerThanAPointListIsThinned)
{
    PNodeView* a = Node("UMLClassView", 0, 0);
    PNodeView* b = Node("UMLClassView", 0, 0);
    PEdgeView* edge = Edge("UMLAssociationView", a, b);
    std::string answer = "graph 1 30 30\nnode n0 1 1 1 1\nnode n1 1 28 1 1\nedge n0 n1 2000";
    // A zigzag 36 units wide that descends by about one unit per point. Its corners are far too
    // sharp for pruning to remove, so the route has to be shortened in some other way.
    for (int i = 0; i < 2000; ++i)
        answer += " " + std::to_string(1 + (i % 2) * 0.5) + " " + std::to_string(1 + i * 0.0135);
    Answer(answer + " e2\n");
    Layout.LayoutDiagram(*Diagram, true, false);
    EXPECT_GE(edge->GetPoints().Count(), 2);
    EXPECT_LE(edge->GetPoints().Count(), PPoints::Capacity);
    // Here the answer puts the tail above the head, at y 1 against 28, so the route leaves through
    // the tail's bottom edge.
    EXPECT_EQ(edge->GetPoints().Point(0).y, a->GetBottom());
}

// Graphviz itself, in-process: only relations are checked, not its coordinates.
TEST_F(DiagramLayoutTest, TheRealEngineRanksParentsAboveChildren)
{
    PNodeView* parent = Node("UMLClassView", 0, 0);
    PNodeView* child = Node("UMLClassView", 0, 0);
    PNodeView* grandchild = Node("UMLClassView", 0, 0, 150, 80);
    PNodeView* other = Node("UMLInterfaceView", 0, 0);
    Edge("UMLGeneralizationView", child, parent);
    Edge("UMLGeneralizationView", grandchild, child);
    Edge("UMLRealizationView", child, other);
    Layout.LayoutDiagram(*Diagram, true, false);
    // Generalizations run from child to parent, so a child's rank must lie below its parent's at
    // each of the two levels.
    EXPECT_LT(parent->GetBottom(), child->GetTop());
    EXPECT_LT(child->GetBottom(), grandchild->GetTop());
    EXPECT_EQ(grandchild->GetWidth(), 150);
    for (PNodeView* node : { parent, child, grandchild, other })
        EXPECT_GE(node->GetLeft(), PDiagramLayout::LeftMargin);

    // The undirected engine places them too, apart from one another.
    Layout.LayoutDiagram(*Diagram, false, false);
    // Without ranks no order can be expected; the two boxes just must not share a corner.
    EXPECT_FALSE(parent->GetLeft() == child->GetLeft() && parent->GetTop() == child->GetTop());

    // Text Graphviz refuses comes back as its reason.
    const std::string message
        = MessageOf<ELayoutEngineError>([] { PGraphvizEngine("dot").Layout("digraph G { a -> [ }"); });
    EXPECT_NE(message.find("syntax error"), std::string::npos) << message;
}

} // namespace
