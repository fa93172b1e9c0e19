#pragma once

#include "diagrams/layout/graphviz_plain_output_parser.h"
#include "platform/device/rect.h"

#include <memory>
#include <string>
#include <vector>

class PCanvas;
class PDiagramView;
class PEdgeView;
class PLayoutEngine;
class PNodeView;
class PPoints;
struct PGraphvizGraph;

// The rounded middle of two points.
TPoint MidPoint(TPoint a, TPoint b);
// One pass of corner cutting: the first point, the middle of every pair of neighbours, the
// last point. Fewer than three points, or a list with no room for one more, stay as they are
// (false).
bool SmoothPolyline(PPoints& points);

// Automatic layout of a diagram's top-level views through Graphviz. Node views become boxes
// named "n" + their drawing index, edge views between two of them edges labelled "e" + theirs;
// Graphviz's answer moves the node views (with what they contain) and gives each edge a
// smoothed route. It changes the views directly; the layout command makes it undoable.
//
// Owns its two engines (directed: dot, undirected: neato), made on first use.
class PDiagramLayout {
public:
    static constexpr int SmoothingPasses = 10;
    static constexpr double StraightnessRatio = 1.015;
    // Graphviz's drawing starts at the canvas's edges; the views keep a margin from both.
    static constexpr int32_t LeftMargin = 10;
    static constexpr int32_t TopMargin = 10;
    // Graphviz's own distance between ranks (half an inch), and the free room kept along an
    // edge between the labels hung at its two ends when they need more than that.
    static constexpr int32_t DefaultRankSeparation = 36;
    static constexpr int32_t LabelGap = 10;

    PDiagramLayout();
    ~PDiagramLayout();
    PDiagramLayout(const PDiagramLayout&) = delete;
    PDiagramLayout& operator=(const PDiagramLayout&) = delete;

    // Nil gives back the in-process Graphviz engine.
    void SetDirectedEngine(std::unique_ptr<PLayoutEngine> engine);
    void SetUndirectedEngine(std::unique_ptr<PLayoutEngine> engine);

    // Writes the graph, has the engine lay it out, reads the whole answer and only then
    // moves views: a failing engine or an unreadable answer raises and changes nothing.
    void LayoutDiagram(PDiagramView& diagramView, bool directed, bool leftToRight);
    // The DOT text, one line per entry of `lines`, answered joined by CR LF. Numbers have 7
    // significant digits and "." whatever the locale. Ranks lie far enough apart that the
    // labels hung at each end of an edge (role names, multiplicities) stay by their own end,
    // clear of the other end's.
    std::string WriteGraph(const PDiagramView& diagramView, std::vector<std::string>& lines, bool directed,
        bool leftToRight) const;
    // Every name of the graph is checked against the diagram's views before the first view
    // moves; one that leads to no view of its kind raises ELayoutOutputError. Measures on the
    // diagram view's canvas, else on the shared measuring canvas. The laid-out views keep the
    // margins with everything they show, the labels beside an edge included.
    void ApplyLayout(const PGraphvizGraph& graph, PDiagramView& diagramView) const;

    // The length an edge needs along the ranks' direction for the labels at its ends and
    // middle to keep clear of one another; 0 for an edge without labels shown.
    static int32_t LabelRoom(const PEdgeView& edge, bool leftToRight);

    // SmoothPolyline, pass after pass while the points fit.
    static void SmoothPoints(PPoints& points, int passes);
    // Drops each inner point whose neighbours coincide or that lengthens the way from its
    // neighbour before to its neighbour after by less than the ratio; a dropped point's
    // place is tested again with its new neighbour.
    static void RemoveStraightPoints(PPoints& points, double ratio);

private:
    PLayoutEngine& Engine(bool directed);
    // Moves the laid-out views on by what the labels hung on them lack of the margins.
    static void KeepLabelsInside(
        const std::vector<PNodeView*>& nodes, const std::vector<PEdgeView*>& edges, PCanvas& canvas);

    std::unique_ptr<PLayoutEngine> FDirectedEngine;
    std::unique_ptr<PLayoutEngine> FUndirectedEngine;
    PGraphvizPlainOutputParser FParser;
};

// The program's one layout object.
PDiagramLayout& DiagramLayout();
