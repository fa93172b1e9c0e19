/*
 * Backs the view tests with a running framework, ready-made views and a filtered log of what was
 * drawn. SetUp must run before a maker is called, since elements are created through the global
 * meta-model. TearDown sorts the living elements with IsOwned and frees just the roots, so a test
 * may leave its elements behind.
 */
#include "framework/tests/view_fixture.h"

#include "framework/declarations/framework_startup.h"
#include "framework/drawing/points.h"
#include "framework/model/diagram.h"
#include "framework/model/model.h"

#include <vector>

namespace {

bool IsOwned(PElement* element)
{
    // A diagram view counts as owned when its diagram names it back; otherwise it still has to
    // pass the view test below.
    if (auto* diagramView = dynamic_cast<PDiagramView*>(element))
        if (diagramView->GetDiagram() && diagramView->GetDiagram()->GetDiagramView() == diagramView)
            return true;
    if (auto* view = dynamic_cast<PView*>(element))
        return view->GetContainerView() || view->GetOwnerDiagramView();
    if (auto* model = dynamic_cast<PModel*>(element))
        return model->GetOwner() != nullptr;
    return false;
}

} // namespace

void ViewTest::SetUp()
{
    InitializeFramework();
}

void ViewTest::TearDown()
{
    // The roots are gathered before the first is freed: freeing one takes its parts along and
    // would shift the instances under the index.
    std::vector<PElement*> roots;
    const PMetaClass* element = GlobalMetaModel()->FindMetaClass("Element");
    for (int i = 0; i < element->GetInclusiveInstanceCount(); ++i)
        if (PElement* e = element->GetInclusiveInstanceAt(i); !IsOwned(e))
            roots.push_back(e);
    for (PElement* root : roots)
        FreeObject(root);
    FinalizeFramework();
}

PNodeView* ViewTest::NewNode(
    int32_t left, int32_t top, int32_t width, int32_t height, const std::string& metaClass)
{
    PNodeView* node = New<PNodeView>(metaClass);
    node->SetLeft(left);
    node->SetTop(top);
    node->SetWidth(width);
    node->SetHeight(height);
    return node;
}

PNodeView* ViewTest::NewOwnedNode(
    PDiagramView* diagramView, int32_t left, int32_t top, int32_t width, int32_t height)
{
    PNodeView* node = NewNode(left, top, width, height);
    diagramView->AddOwnedView(node);
    return node;
}

PEdgeView* ViewTest::NewEdge(PView* tail, PView* head, LineStyleKind style, const std::string& metaClass)
{
    PEdgeView* edge = New<PEdgeView>(metaClass);
    edge->SetTail(tail);
    edge->SetHead(head);
    edge->SetLineStyle(style);
    // Runs last because the route depends on both ends and the style: 101 x 51 nodes at 0,0 and
    // 300,0 give 100,25;300,25.
    edge->InitializeBounds(Canvas, 0, 0, 0, 0);
    return edge;
}

PDiagramView* ViewTest::NewDiagramView()
{
    PDiagram* diagram = New<PDiagram>("Diagram");
    PDiagramView* diagramView = New<PDiagramView>("DiagramView");
    diagram->SetDiagramView(diagramView);
    return diagramView;
}

std::vector<std::string> ViewTest::Calls() const
{
    std::vector<std::string> calls;
    for (const std::string& line : Device.Lines())
        if (line.rfind("Pen ", 0) != 0 && line.rfind("Brush ", 0) != 0 && line.rfind("Font ", 0) != 0)
            calls.push_back(line);
    return calls;
}

std::string PointsText(const PEdgeView& edge)
{
    return PointsToStr(edge.GetPoints());
}
