#pragma once

#include "diagrams/handlers/action_processor.h"
#include "diagrams/selection/selection_manager.h"
#include "diagrams/testing/editing/test_diagram_editor.h"
#include "diagrams/testing/view_fixture.h"
#include "framework/drawing/canvas.h"
#include "platform/device/recording_canvas.h"
#include "platform/ui/recording_message_port.h"

#include <memory>
#include <string>
#include <vector>

class PDiagramView;
class PEdgeView;
class PNodeView;
class PView;

// A mouse action as the editor reports it: press, move or release, with the button (presses
// and releases), the keys and buttons held, and the point in paint-box pixels.
struct TMouseStep {
    enum TKind { Down, Move, Up } Kind;
    TMouseButton Button;
    TShiftState Shift;
    int32_t X;
    int32_t Y;
};

TMouseStep Press(int32_t x, int32_t y, TShiftState shift = 0, TMouseButton button = TMouseButton::Left);
TMouseStep DragTo(int32_t x, int32_t y, TShiftState shift = 0);
TMouseStep HoverAt(int32_t x, int32_t y);
TMouseStep Release(int32_t x, int32_t y, TShiftState shift = 0, TMouseButton button = TMouseButton::Left);

// Stands in for the program around the editor: the editor's mouse events go to an action
// processor, and every request of the processor is written down as a line; selection requests
// are carried out at once by a selection manager on the editor's diagram, as the application
// does, while moves and creations are only recorded.
class TRecordingHost {
public:
    TRecordingHost(PActionProcessor& processor, PCustomDiagramEditor& editor);

    std::vector<std::string> Events;
    PSelectionManager Selection;

private:
    void Log(std::string line) { Events.push_back(std::move(line)); }
};

// The name a line shows for a view: its model's name, else its meta class; "nil" for none.
std::string NameOf(const PView* view);
std::string PointsText(const PPoints& points);

// A class diagram on a test editor (zoom 100, grid 1, drawing area 1000 x 800 in a larger
// viewport, recording canvas), an action processor and a recording host.
class EditingTest : public UMLViewTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A class view named so, at (left, top) of that size, on the diagram.
    PNodeView* AddClass(
        const std::string& name, int32_t left, int32_t top, int32_t width = 100, int32_t height = 60);
    PEdgeView* AddAssociation(const std::string& name, PNodeView* tail, PNodeView* head);
    void Select(std::initializer_list<PView*> views);
    // The names of the selected views, in selection order.
    std::vector<std::string> SelectedNames() const;
    // A new diagram view of that kind in place of the class diagram, on a new editor and host.
    void UseDiagram(const std::string& viewKind);
    // The steps through the driven editor (the test editor unless a test drives another), with
    // handler the active one; answers the recorded lines.
    std::vector<std::string> Run(const std::string& handler, const std::vector<TMouseStep>& steps);

    PDiagramView* Diagram = nullptr;
    TRecordingCanvas Recording;
    TDiagramEditorOptions Options { 1, 1, 1000, 800, false };
    std::unique_ptr<TTestDiagramEditor> Editor;
    std::unique_ptr<PActionProcessor> Processor;
    std::unique_ptr<TRecordingHost> Host;
    PCustomDiagramEditor* Driven = nullptr;
    TRecordingMessagePort Messages;
};
