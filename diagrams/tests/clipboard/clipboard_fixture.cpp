/*
 * Builds the small project the clipboard tests copy from, wires the manager to an in-memory
 * clipboard and records its change events in Kinds. The helpers add diagrams, nodes and edges to
 * that project, and the data getters expose the raw bytes the manager wrote.
 */
#include "diagrams/tests/clipboard/clipboard_fixture.h"

#include "framework/views/diagram_view.h"
#include "framework/views/edge_view.h"
#include "framework/views/node_view.h"

void ClipboardTest::SetUp()
{
    UMLViewTest::SetUp();
    Document = NewProjectDocument(Dir.Path() / "Shop.mvj");
    Shop = NewOwned<PUMLPackage>(Project(), "UMLPackage", "Shop");
    Order = NewOwned<PUMLClass>(Shop, "UMLClass", "Order");
    Customer = NewOwned<PUMLClass>(Shop, "UMLClass", "Customer");
    // The clipboard and the handler are in place before Initialize, which works with both.
    Manager.SetClipboard(&Clipboard);
    Manager.OnClipboardChanged = [this](int kind) { Kinds.push_back(kind); };
    Manager.Initialize();
    // Drops whatever Initialize reported, so a test sees just the events it causes.
    Kinds.clear();
}

void ClipboardTest::TearDown()
{
    // The manager lets go of the clipboard before the base fixture takes the model down.
    Manager.Finalize();
    UMLViewTest::TearDown();
}

std::string ClipboardTest::ModelData() const
{
    const auto it = Clipboard.Content.find(std::string(PClipboardManager::ModelFormat));
    // A format that is absent and one with no bytes both read as an empty string.
    return it == Clipboard.Content.end() ? std::string() : it->second;
}

std::string ClipboardTest::ViewsData() const
{
    const auto it = Clipboard.Content.find(std::string(PClipboardManager::ViewsFormat));
    return it == Clipboard.Content.end() ? std::string() : it->second;
}

PDiagramView* ClipboardTest::NewClassDiagram()
{
    auto* diagram = New<PUMLClassDiagram>("UMLClassDiagram");
    diagram->SetName("Classes");
    Shop->AddOwnedDiagram(diagram);
    auto* diagramView = New<PDiagramView>("UMLClassDiagramView");
    diagram->SetDiagramView(diagramView);
    return diagramView;
}

PNodeView* ClipboardTest::NodeOf(
    PDiagramView* diagramView, const std::string& kind, PModel* model, int32_t left, int32_t top)
{
    auto* view = New<PNodeView>(kind);
    view->SetModel(model);
    view->SetLeft(left);
    view->SetTop(top);
    view->SetWidth(100);
    view->SetHeight(50);
    diagramView->AddOwnedView(view);
    return view;
}

PEdgeView* ClipboardTest::EdgeOf(
    PDiagramView* diagramView, const std::string& kind, PModel* model, PView* tail, PView* head)
{
    auto* view = New<PEdgeView>(kind);
    view->SetModel(model);
    // Both ends are set before the edge joins the diagram, so it is never there unconnected.
    view->SetTail(tail);
    view->SetHead(head);
    diagramView->AddOwnedView(view);
    return view;
}
