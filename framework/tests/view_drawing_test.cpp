#include "framework/model/diagram.h"
#include "framework/model/model.h"
#include "framework/tests/view_fixture.h"
#include "framework/views/edge_label_view.h"
#include "framework/views/label_view.h"
#include "framework/views/node_label_view.h"

#include <fstream>
#include <numbers>
#include <sstream>

namespace {

using ViewDrawingTest = ViewTest;

std::string ReadGolden(const char* name)
{
    std::ifstream file(std::string(MORVANE_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Two nodes with a text label each, a dotted edge with an arrow head and a label at its
// head, a free label, an edge that lost its model (drawn with the mark) and a selection of
// a node and the edge, at 150 % with the origin moved: the log must stay as recorded.
TEST_F(ViewDrawingTest, DiagramMatchesItsRecording)
{
    PModel* model = New<PModel>("Model");
    PDiagramView* diagramView = NewDiagramView();
    const auto withModel = [&](PView* view) {
        view->SetModel(model);
        diagramView->AddOwnedView(view);
        return view;
    };
    PNodeView* order = NewNode(20, 30, 12, 8);
    PNodeView* item = NewNode(200, 30, 12, 8);
    withModel(order);
    withModel(item);
    order->SetSizable(PNodeView::szCorners);
    for (PNodeView* node : { order, item }) {
        PNodeLabelView* name = New<PNodeLabelView>("NodeLabelView");
        name->SetModel(model);
        node->AddContainedView(name);
        name->SetText(node == order ? "Order" : "Item");
        name->SetAlpha(-std::numbers::pi / 2);
        name->SetDistance(20);
        name->SetFontColorFromParent(true);
    }
    order->SetFontColor(clNavy);

    PEdgeView* edge = NewEdge(order, item);
    withModel(edge);
    edge->SetDotted(true);
    edge->SetHeadEndStyle(2);
    edge->SetLineColor(clMaroon);
    PEdgeLabelView* multiplicity = New<PEdgeLabelView>("EdgeLabelView");
    multiplicity->SetModel(model);
    edge->AddContainedView(multiplicity);
    multiplicity->SetText("1..*");
    multiplicity->SetEdgePosition(epHead);
    multiplicity->SetAlpha(std::numbers::pi / 4);
    multiplicity->SetDistance(15);

    PLabelView* note = New<PLabelView>("LabelView");
    withModel(note);
    note->SetLeft(20);
    note->SetTop(100);
    note->SetText("note");
    note->SetFontStyle(fsBold | fsItalic);

    PEdgeView* lost = NewEdge(order, note);
    diagramView->AddOwnedView(lost);

    order->SetSelected(true);
    edge->SetSelected(true);
    Canvas.SetZoomFactor({ 150, 100 });
    Canvas.OriginX = -10;
    Canvas.OriginY = 5;
    diagramView->DrawDiagram(Canvas);
    EXPECT_EQ(Device.Text(), ReadGolden("views_scene.log"));
}

TEST_F(ViewDrawingTest, HighlightIsAnExclusiveOrOutlineDrawnTwice)
{
    PNodeView* node = NewNode(20, 30, 101, 51);
    node->ShowHighlight(Canvas);
    node->HideHighlight(Canvas);
    EXPECT_EQ(Calls(), (std::vector<std::string> { "Rectangle 17,27,123,83", "Rectangle 17,27,123,83" }));
    EXPECT_NE(Device.Text().find("mode=notxor"), std::string::npos);
}

TEST_F(ViewDrawingTest, HiddenViewsAndDiagramsDrawNothing)
{
    PDiagramView* diagramView = NewDiagramView();
    PEdgeView* edge = NewEdge(NewNode(0, 0, 10, 10), NewNode(100, 0, 10, 10));
    diagramView->AddOwnedView(edge);
    edge->SetSelected(true);
    edge->SetVisible(false);
    diagramView->Draw(Canvas);
    EXPECT_TRUE(Calls().empty());
    diagramView->SetVisible(false);
    diagramView->DrawDiagram(Canvas); // not even the selection
    EXPECT_TRUE(Calls().empty());
}

TEST_F(ViewDrawingTest, AViewportDrawsTheViewsThatCanShowInItAndArrangesAll)
{
    PDiagramView* diagramView = NewDiagramView();
    PEdgeView* shown
        = NewEdge(NewOwnedNode(diagramView, 100, 100, 40, 20), NewOwnedNode(diagramView, 300, 100, 40, 20));
    diagramView->AddOwnedView(shown);
    PNodeView* far = NewOwnedNode(diagramView, 2400, 900, 40, 20);
    PEdgeView* away = NewEdge(NewOwnedNode(diagramView, 2000, 100, 40, 20), far);
    diagramView->AddOwnedView(away);
    // Its route as it was before the node moved: arranging brings it up to date.
    far->SetLeft(2600);
    const std::string stale = PointsText(*away);
    Canvas.SetViewport({ 0, 0, 500, 400 }, false);
    diagramView->DrawDiagram(Canvas);
    std::vector<std::string> lines;
    for (const std::string& call : Calls())
        if (call.rfind("Polyline", 0) == 0)
            lines.push_back(call);
    EXPECT_EQ(lines, (std::vector<std::string> { "Polyline 139,109 300,109" }));
    const std::string arranged = PointsText(*away);
    EXPECT_NE(arranged, stale) << "a view left undrawn is arranged all the same";
    away->Arrange(Canvas);
    EXPECT_EQ(PointsText(*away), arranged);

    // A settled viewport (a scroll) arranges only what can show: nothing changed since.
    far->SetLeft(2800);
    Device.Clear();
    Canvas.SetViewport({ 0, 0, 500, 400 }, true);
    diagramView->DrawDiagram(Canvas);
    EXPECT_EQ(PointsText(*away), arranged);
    EXPECT_NE(Device.Text().find("Polyline 139,109 300,109"), std::string::npos);
    // Unless the diagram was updated since.
    diagramView->Update();
    diagramView->DrawDiagram(Canvas);
    EXPECT_NE(PointsText(*away), arranged);

    // Without a viewport everything is drawn.
    Device.Clear();
    Canvas.ClearViewport();
    diagramView->DrawDiagram(Canvas);
    int drawnLines = 0;
    for (const std::string& call : Calls())
        drawnLines += call.rfind("Polyline", 0) == 0;
    EXPECT_EQ(drawnLines, 2);
}

} // namespace
