/*
 * Lays out a diagram by a round trip through Graphviz: WriteGraph turns the owned views into DOT
 * text, an engine answers in plain text, the parser reads it and ApplyLayout moves the views. The
 * index of a view in the diagram's owned list is the key on both ways, so that list must not
 * change between writing and applying. Sizes go out in inches; positions come back as whole units
 * and get the margins added. Routes are thinned, smoothed and cleared of nearly straight points
 * before the edges take them, and a last step shifts the whole result if labels stick out.
 */
#include "diagrams/layout/diagram_layout.h"

#include "diagrams/layout/graphviz_engine.h"
#include "diagrams/layout/graphviz_graph.h"
#include "diagrams/layout/layout_exceptions.h"
#include "diagrams/views/diagram_pictures.h"
#include "framework/drawing/plane_geometry.h"
#include "framework/drawing/points.h"
#include "framework/views/diagram_view.h"
#include "framework/views/edge_parasitic_view.h"
#include "framework/views/edge_view.h"
#include "framework/views/node_view.h"
#include "nls/messages/message_table.h"
#include "platform/rtl/conversions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_map>

namespace {

// One diagram unit counts as one point, so a length of 36 is written as 0.5 inch.
constexpr double PointsPerInch = 72;

std::string Inches(int32_t length)
{
    return FloatToStrGeneral(length / PointsPerInch, 7);
}

// The drawing index named by "n12" or "e7"; -1 for any other text.
int IndexOfName(const std::string& name, char prefix)
{
    // A lone prefix has no number to read.
    if (name.size() < 2 || name[0] != prefix)
        return -1;
    int index = -1;
    const char* end = name.data() + name.size();
    const auto [stop, error] = std::from_chars(name.data() + 1, end, index);
    // The whole rest must be a number: "n12" gives 12, while "n12x" stops early, "n-3" is negative
    // and a number too large for an int reports an error, all ending as -1.
    return error == std::errc() && stop == end && index >= 0 ? index : -1;
}

template <class TView> TView* ViewNamed(const PDiagramView& diagramView, const std::string& name, char prefix)
{
    // An unusable name arrives here as index -1, so this relies on GetOwnedViewAt answering nil
    // for it. The cast also refuses an index of the wrong kind, such as "n3" when view 3 is an
    // edge.
    auto* view = dynamic_cast<TView*>(diagramView.GetOwnedViewAt(IndexOfName(name, prefix)));
    if (!view)
        throw ELayoutOutputError(FormatMessageText(TMessageKey::ERR_LAYOUT_UNKNOWN_VIEW, { name }));
    return view;
}

// Graphviz's route, shifted by the margin; evenly thinned when longer than a point list
// holds (the ends always stay).
void CopyRoute(const std::vector<TPoint>& route, PPoints& points)
{
    points.Clear();
    const size_t count = route.size();
    const size_t kept = std::min<size_t>(count, PPoints::Capacity);
    for (size_t i = 0; i < kept; ++i) {
        // Spreads the kept indices evenly from 0 to count - 1. If 5 of 9 points were kept, they
        // would be 0, 2, 4, 6 and 8. Below two kept points the divisor would be 0 or less, so the
        // index is used as it is.
        const size_t from = kept < 2 ? i : i * (count - 1) / (kept - 1);
        const TPoint p = route[from];
        points.Add({ Saturate(int64_t { p.x } + PDiagramLayout::LeftMargin),
            Saturate(int64_t { p.y } + PDiagramLayout::TopMargin) });
    }
}

} // namespace

TPoint MidPoint(TPoint a, TPoint b)
{
    // Added as doubles, which hold the sum of two coordinates exactly where a 32-bit sum could
    // overflow.
    return { SaturatedRound((double(a.x) + b.x) / 2), SaturatedRound((double(a.y) + b.y) / 2) };
}

bool SmoothPolyline(PPoints& points)
{
    const int32_t count = points.Count();
    // A pass makes the list one point longer, hence the need for a free place.
    if (count < 3 || count >= PPoints::Capacity)
        return false;
    // Saved first, because the loop overwrites the last place with a middle.
    const TPoint last = points.Point(count - 1);
    // From the end, so each middle is taken from points not yet replaced.
    for (int32_t i = count - 1; i >= 1; --i)
        points.SetPoint(i, MidPoint(points.Point(i - 1), points.Point(i)));
    // (0,0), (10,0), (10,10) has now become (0,0), (5,0), (10,5), (10,10).
    points.Add(last);
    return true;
}

PDiagramLayout::PDiagramLayout() = default;
PDiagramLayout::~PDiagramLayout() = default;

void PDiagramLayout::SetDirectedEngine(std::unique_ptr<PLayoutEngine> engine)
{
    FDirectedEngine = std::move(engine);
}

void PDiagramLayout::SetUndirectedEngine(std::unique_ptr<PLayoutEngine> engine)
{
    FUndirectedEngine = std::move(engine);
}

PLayoutEngine& PDiagramLayout::Engine(bool directed)
{
    std::unique_ptr<PLayoutEngine>& engine = directed ? FDirectedEngine : FUndirectedEngine;
    // An engine is made when its slot is empty, which is so before the first use and after a
    // setter was given nil. Otherwise the same one serves later layouts.
    if (!engine)
        engine = std::make_unique<PGraphvizEngine>(directed ? "dot" : "neato");
    return *engine;
}

void PDiagramLayout::LayoutDiagram(PDiagramView& diagramView, bool directed, bool leftToRight)
{
    std::vector<std::string> lines;
    // The direction must match in both calls: a digraph goes to the directed engine, a plain graph
    // to the other.
    const std::string plain = Engine(directed).Layout(WriteGraph(diagramView, lines, directed, leftToRight));
    ApplyLayout(*FParser.Parse(plain), diagramView);
}

std::string PDiagramLayout::WriteGraph(
    const PDiagramView& diagramView, std::vector<std::string>& lines, bool directed, bool leftToRight) const
{
    lines.clear();
    if (directed) {
        lines.emplace_back("digraph G {");
        // Makes dot keep the edges leaving a node in the order they are written, which is the
        // drawing order here.
        lines.emplace_back("  ordering=out;");
        lines.emplace_back(leftToRight ? " rankdir=LR;" : " rankdir=TB;");
    } else {
        lines.emplace_back("graph G {");
    }
    std::unordered_map<const PView*, int> nodeIndices;
    int32_t rankSeparation = DefaultRankSeparation;
    // Only the directed layout has ranks. The separation is one value for the whole graph, so the
    // edge with the greatest need sets it for all: a need of 90 is written as 1.25.
    if (directed) {
        for (int i = 0; i < diagramView.GetOwnedViewCount(); ++i)
            if (auto* edge = dynamic_cast<const PEdgeView*>(diagramView.GetOwnedViewAt(i)))
                rankSeparation = std::max(rankSeparation, LabelRoom(*edge, leftToRight));
        if (rankSeparation > DefaultRankSeparation)
            lines.push_back(" ranksep=" + Inches(rankSeparation) + ";");
    }
    for (int i = 0; i < diagramView.GetOwnedViewCount(); ++i)
        if (auto* node = dynamic_cast<const PNodeView*>(diagramView.GetOwnedViewAt(i))) {
            // The number is the place among all owned views, not among the nodes: a node, an edge
            // and a node give n0 and n2.
            nodeIndices.emplace(node, i);
            lines.push_back("n" + std::to_string(i) + " [shape=box,width=" + Inches(node->GetWidth())
                + ",height=" + Inches(node->GetHeight()) + "];");
        }
    const char* connector = directed ? " -> " : " -- ";
    // A separate pass after the nodes, because an edge may stand before its end nodes in the owned
    // list and needs their indices.
    for (int i = 0; i < diagramView.GetOwnedViewCount(); ++i) {
        auto* edge = dynamic_cast<const PEdgeView*>(diagramView.GetOwnedViewAt(i));
        if (!edge)
            continue;
        const auto tail = nodeIndices.find(edge->GetTail()), head = nodeIndices.find(edge->GetHead());
        // An edge with an end that is not an owned node view is not written. Its name then does
        // not come back and the edge keeps its route.
        if (tail == nodeIndices.end() || head == nodeIndices.end())
            continue;
        // The label identifies the edge in the answer; the two node names alone could not tell
        // parallel edges apart.
        lines.push_back("n" + std::to_string(tail->second) + connector + "n" + std::to_string(head->second)
            + " [label=\"e" + std::to_string(i) + "\"];");
    }
    lines.emplace_back("}");

    std::string text;
    for (const std::string& line : lines) {
        // The separator goes between lines, so the text does not end with one.
        if (!text.empty())
            text += "\r\n";
        text += line;
    }
    return text;
}

void PDiagramLayout::ApplyLayout(const PGraphvizGraph& graph, PDiagramView& diagramView) const
{
    std::vector<PNodeView*> nodes;
    nodes.reserve(graph.Nodes.size());
    // Keeps the order of graph.Nodes, as the loop below pairs view and position by index. The
    // edges do the same.
    for (const PGraphvizNode& node : graph.Nodes)
        nodes.push_back(ViewNamed<PNodeView>(diagramView, node.Name, 'n'));
    std::vector<PEdgeView*> edges;
    edges.reserve(graph.Edges.size());
    for (const PGraphvizEdge& edge : graph.Edges)
        edges.push_back(ViewNamed<PEdgeView>(diagramView, edge.Label, 'e'));

    PCanvas& canvas = diagramView.GetCanvas() ? *diagramView.GetCanvas() : MeasuringCanvas();
    // Nodes take their places before the edges are recalculated against them.
    for (size_t i = 0; i < nodes.size(); ++i) {
        // Moved, not just given a new corner: a package takes the views it contains along.
        const PGraphvizNode& node = graph.Nodes[i];
        nodes[i]->MoveTo(
            canvas, Saturate(int64_t { node.X } + LeftMargin), Saturate(int64_t { node.Y } + TopMargin));
    }
    // One buffer for all edges; CopyRoute empties it at the start.
    auto route = std::make_unique<PPoints>();
    for (size_t i = 0; i < edges.size(); ++i) {
        PEdgeView* view = edges[i];
        const PGraphvizEdge& edge = graph.Edges[i];
        if (edge.HeadName == edge.TailName) {
            // Graphviz's loop is small and one-sided; the view draws its own.
            view->GetPoints().Clear();
            view->InitializeBounds(canvas, 0, 0, 0, 0);
        } else {
            view->SetLineStyle(lsOblique);
            CopyRoute(edge.Points, *route);
            // Ten passes add up to ten points: a route of 4 becomes 14. Thinning out the straight
            // ones afterwards keeps the curve with fewer points; doing it first would leave the
            // added ones in.
            SmoothPoints(*route, SmoothingPasses);
            RemoveStraightPoints(*route, StraightnessRatio);
            view->SetPoints(*route);
        }
        view->RecalcPoints(canvas);
    }
    KeepLabelsInside(nodes, edges, canvas);
}

void PDiagramLayout::KeepLabelsInside(
    const std::vector<PNodeView*>& nodes, const std::vector<PEdgeView*>& edges, PCanvas& canvas)
{
    // Graphviz keeps only its boxes inside the drawing: a text hung beside an edge near the
    // drawing's left or top reaches past the canvas, where it can be neither seen nor picked.
    // Twice, as a drawing arranges: a label is placed with the size of the pass before.
    for (int pass = 0; pass < 2; ++pass)
        for (PEdgeView* edge : edges)
            for (int i = 0; i < edge->GetSubViewCount(); ++i)
                edge->GetSubViewAt(i)->Arrange(canvas);
    // An edge's box holds its labels.
    TRect drawn = EmptyDiagramBox;
    for (PNodeView* node : nodes)
        drawn = UnionBoxes(drawn, node->GetBoundingBox(canvas));
    for (PEdgeView* edge : edges)
        drawn = UnionBoxes(drawn, edge->GetBoundingBox(canvas));
    // Nothing was laid out, so there is no edge of the drawing to measure.
    if (IsEmptyBox(drawn))
        return;
    // A left edge at -25 gives a shift of 35, one at 40 gives 0: the drawing is pushed away from
    // the margin but not pulled back to it.
    const int32_t dx = std::max(0, Saturate(int64_t { LeftMargin } - drawn.Left));
    const int32_t dy = std::max(0, Saturate(int64_t { TopMargin } - drawn.Top));
    if (dx == 0 && dy == 0)
        return;
    // Nodes and edges move by the same amount, so the arrangement among them is unchanged.
    for (PNodeView* node : nodes)
        node->Move(canvas, dx, dy);
    for (PEdgeView* edge : edges)
        edge->Move(canvas, dx, dy);
}

int32_t PDiagramLayout::LabelRoom(const PEdgeView& edge, bool leftToRight)
{
    // How far along the edge each shown label reaches from the point it hangs at, taken for an
    // edge that runs along the ranks' direction.
    int32_t reach[3] = {};
    for (int i = 0; i < edge.GetSubViewCount(); ++i) {
        const auto* label = dynamic_cast<const PEdgeParasiticView*>(edge.GetSubViewAt(i));
        if (!label || !label->GetVisible() || label->GetWidth() <= 0 || label->GetHeight() <= 0)
            continue;
        // The part of the label's offset that lies along the edge; its sign is dropped, so a label
        // counts the same on either side of its point.
        const double along = std::abs(label->GetDistance() * std::cos(label->GetAlpha()));
        // Ranks running left to right make the edge horizontal, so the width of the text takes up
        // its length; otherwise the height does.
        const int32_t extent = leftToRight ? label->GetWidth() : label->GetHeight();
        int32_t& end = reach[label->GetEdgePosition()];
        // The longest reach at a position wins. An offset of 20 along the edge and an extent of 15
        // give 27.5, rounded up to 28.
        end = std::max(end, static_cast<int32_t>(std::ceil(along + extent / 2.0)));
    }
    const int32_t ends = reach[epTail] + reach[epHead];
    // A middle label reaches both ways from the middle.
    const int32_t middle = reach[epMiddle] > 0 ? 2 * reach[epMiddle] + LabelGap : 0;
    // Tail 30 and head 20 need 30 + 20 + 10 = 60. A middle label reaching 15 adds 2 * 15 + 10,
    // making 100, with one gap on each side of it.
    return ends + middle > 0 ? ends + middle + LabelGap : 0;
}

void PDiagramLayout::SmoothPoints(PPoints& points, int passes)
{
    // The condition does the work: a pass that returns false, for too few points or a full list,
    // ends the loop.
    for (int pass = 0; pass < passes && SmoothPolyline(points); ++pass) { }
}

void PDiagramLayout::RemoveStraightPoints(PPoints& points, double ratio)
{
    int32_t i = 1;
    // Starts at 1 and stops before the last index, so both ends of the route stay.
    while (i < points.Count() - 1) {
        const TPoint a = points.Point(i - 1), b = points.Point(i), c = points.Point(i + 1);
        // The test for equal neighbours comes first, as their distance of 0 would be the divisor.
        // Between (0,0) and (100,0) the point (50,5) gives about 1.005 and is dropped at a ratio
        // of 1.015; (50,10) gives about 1.020 and stays.
        if (a == c || (PointDistance(a, b) + PointDistance(b, c)) / PointDistance(a, c) < ratio)
            points.Delete(i);
        else
            ++i;
    }
}

// Built at the first call and kept until the program ends, so an engine set on it serves all later
// callers.
PDiagramLayout& DiagramLayout()
{
    static PDiagramLayout layout;
    return layout;
}
