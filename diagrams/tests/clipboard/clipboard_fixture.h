#pragma once

#include "diagrams/clipboard/clipboard_manager.h"
#include "diagrams/testing/view_fixture.h"
#include "platform/ui/memory_clipboard.h"
#include "platform/ui/recording_message_port.h"

#include <string>
#include <vector>

class PDiagramView;
class PEdgeView;
class PNodeView;

// A project "Project" in a document, with the package "Shop" holding the classes "Order"
// and "Customer"; the manager on an in-memory clipboard, initialised, its events counted.
class ClipboardTest : public UMLViewTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The bytes of the manager's model format on the clipboard.
    std::string ModelData() const;
    std::string ViewsData() const;

    // A class diagram of the package with its diagram view.
    PDiagramView* NewClassDiagram();
    PNodeView* NodeOf(
        PDiagramView* diagramView, const std::string& kind, PModel* model, int32_t left, int32_t top);
    PEdgeView* EdgeOf(
        PDiagramView* diagramView, const std::string& kind, PModel* model, PView* tail, PView* head);

    TRecordingMessagePort Messages;
    TMemoryClipboard Clipboard;
    PClipboardManager Manager;
    std::vector<int> Kinds;

    PUMLProjectDocument* Document = nullptr;
    PUMLPackage* Shop = nullptr;
    PUMLClass* Order = nullptr;
    PUMLClass* Customer = nullptr;
};
