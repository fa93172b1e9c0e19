// Class diagrams of 100, 500 and 2,000 classes (or the sizes given), shaped like domain models:
// boxes of 100 to 140 x 60 in generalization trees of 21 classes (a root, four children, four
// grandchildren under each child), and about every other class associated with a class at
// most 12 places away (so mostly within its tree or the next). Each layout is timed step by
// step: writing the DOT text,
// Graphviz's dot in-process, reading the plain output, and moving the views with their
// smoothed routes. Prints the best of three runs of each step and the share of the time that
// is ours (everything except Graphviz), which should stay a small fraction.
//
// Usage: diagram_layout [class count...]

#include "diagrams/layout/diagram_layout.h"
#include "diagrams/layout/graphviz_engine.h"
#include "diagrams/layout/graphviz_graph.h"
#include "diagrams/layout/graphviz_plain_output_parser.h"
#include "diagrams/views/uml_view_unit.h"
#include "framework/declarations/framework_startup.h"
#include "framework/model/meta_model.h"
#include "framework/views/diagram_view.h"
#include "framework/views/edge_view.h"
#include "framework/views/node_view.h"
#include "umlmodel/uml_unit.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int Runs = 3;

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

template <class T> T* New(const char* metaClass)
{
    return static_cast<T*>(GlobalMetaModel()->CreateInstance(metaClass));
}

PDiagramView* Build(int classes, int& edges)
{
    auto* diagram = New<PDiagramView>("UMLClassDiagramView");
    std::vector<PNodeView*> nodes;
    for (int i = 0; i < classes; ++i) {
        auto* node = New<PNodeView>("UMLClassView");
        node->SetLeft(i % 40 * 150);
        node->SetTop(i / 40 * 100);
        node->SetWidth(100 + i % 3 * 20);
        node->SetHeight(60);
        diagram->AddOwnedView(node);
        nodes.push_back(node);
    }
    edges = 0;
    auto connect = [&](const char* kind, int tail, int head) {
        auto* edge = New<PEdgeView>(kind);
        diagram->AddOwnedView(edge);
        edge->SetTail(nodes[static_cast<size_t>(tail)]);
        edge->SetHead(nodes[static_cast<size_t>(head)]);
        ++edges;
    };
    constexpr int Tree = 21;
    for (int i = 0; i < classes; ++i)
        if (const int k = i % Tree; k > 0)
            connect("UMLGeneralizationView", i, i - k + (k <= 4 ? 0 : 1 + (k - 5) / 4));
    // A fixed sequence, so every run lays out the same diagram.
    unsigned seed = 12345;
    auto next = [&seed] {
        seed = (seed * 1103515245u + 12345u) & 0x7fffffffu;
        return static_cast<int>(seed >> 8);
    };
    for (int i = 0; i < classes; ++i) {
        if (next() % 2 != 0)
            continue;
        const int other = i + next() % 25 - 12;
        if (other >= 0 && other < classes && other != i)
            connect("UMLAssociationView", i, other);
    }
    return diagram;
}

struct TTimes {
    double Write = 1e300, Graphviz = 1e300, Parse = 1e300, Apply = 1e300;
};

void Measure(int classes)
{
    int edges = 0;
    PDiagramView* diagram = Build(classes, edges);
    PDiagramLayout& layout = DiagramLayout();
    PGraphvizEngine engine("dot");
    PGraphvizPlainOutputParser parser;
    TTimes best;
    size_t dotSize = 0, plainSize = 0;
    for (int run = 0; run < Runs; ++run) {
        std::vector<std::string> lines;
        Clock::time_point start = Clock::now();
        const std::string dot = layout.WriteGraph(*diagram, lines, true, false);
        best.Write = std::min(best.Write, Milliseconds(start));
        start = Clock::now();
        const std::string plain = engine.Layout(dot);
        best.Graphviz = std::min(best.Graphviz, Milliseconds(start));
        start = Clock::now();
        const auto graph = parser.Parse(plain);
        best.Parse = std::min(best.Parse, Milliseconds(start));
        start = Clock::now();
        layout.ApplyLayout(*graph, *diagram);
        best.Apply = std::min(best.Apply, Milliseconds(start));
        dotSize = dot.size();
        plainSize = plain.size();
    }
    const double ours = best.Write + best.Parse + best.Apply;
    std::printf("%5d classes %5d edges  DOT %7zu B  plain %8zu B  | write %7.2f ms  graphviz %9.1f ms  "
                "parse %7.2f ms  apply %7.2f ms  | ours %5.2f %% of %9.1f ms\n",
        classes, edges, dotSize, plainSize, best.Write, best.Graphviz, best.Parse, best.Apply,
        100 * ours / (ours + best.Graphviz), ours + best.Graphviz);
    std::fflush(stdout);
    FreeObject(diagram);
}

} // namespace

int main(int argc, char** argv)
{
    InitializeFramework();
    InitializeUMLModel();
    InitializeUMLViews();
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::max(1, std::atoi(argv[i])));
    if (sizes.empty())
        sizes = { 100, 500, 2000 };
    for (const int classes : sizes)
        Measure(classes);
    FinalizeFramework();
    return 0;
}
