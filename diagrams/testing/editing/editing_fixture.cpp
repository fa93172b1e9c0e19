/*
 * Drives a diagram editor with scripted mouse steps and records what the action processor asks for
 * as text lines. Run feeds the steps to the driven editor, whose mouse events TRecordingHost
 * forwards to the processor. The processor's callbacks log a line each, and the selection
 * callbacks also act on a PSelectionManager, so later steps work with the updated selection. These
 * callbacks capture the host and the processor without owning them, so UseDiagram and TearDown
 * replace and destroy the objects in a deliberate order.
 */
#include "diagrams/testing/editing/editing_fixture.h"

#include "diagrams/views/generated/uml_association_view.h"
#include "diagrams/views/generated/uml_class_view.h"
#include "framework/drawing/points.h"
#include "framework/views/diagram_view.h"
#include "framework/views/parasitic_view.h"

#include <cstdio>

TMouseStep Press(int32_t x, int32_t y, TShiftState shift, TMouseButton button)
{
    // A press reports its own button as held: the right button with shift 0 gives ssRight. A
    // button that is neither left nor right counts as middle.
    const TShiftState held
        = button == TMouseButton::Left ? ssLeft : (button == TMouseButton::Right ? ssRight : ssMiddle);
    return { TMouseStep::Down, button, static_cast<TShiftState>(shift | held), x, y };
}

TMouseStep DragTo(int32_t x, int32_t y, TShiftState shift)
{
    // What marks a drag is ssLeft in the shift state, which HoverAt leaves out. The button is only
    // a filler, since Run does not pass it on for moves.
    return { TMouseStep::Move, TMouseButton::Left, static_cast<TShiftState>(shift | ssLeft), x, y };
}

TMouseStep HoverAt(int32_t x, int32_t y)
{
    return { TMouseStep::Move, TMouseButton::Left, 0, x, y };
}

TMouseStep Release(int32_t x, int32_t y, TShiftState shift, TMouseButton button)
{
    // Unlike in Press, the button is not added to the shift state, because it is no longer held
    // once released.
    return { TMouseStep::Up, button, shift, x, y };
}

std::string NameOf(const PView* view)
{
    if (!view)
        return "nil";
    // A model with an empty name gives an empty string, not the class name.
    if (const PModel* model = view->GetModel())
        return model->GetName();
    return view->GetClassName();
}

std::string PointsText(const PPoints& points)
{
    std::string text;
    // Two points give "(10,20)(30,40)", with nothing between the pairs.
    for (const TPoint& p : points.Items())
        text += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
    return text;
}

namespace {

std::string Numbers(std::initializer_list<int32_t> values)
{
    std::string text;
    // The comma goes in front of every value but the first, so 5 and -3 give "5,-3".
    for (const int32_t v : values)
        text += (text.empty() ? "" : ",") + std::to_string(v);
    return text;
}

} // namespace

TRecordingHost::TRecordingHost(PActionProcessor& processor, PCustomDiagramEditor& editor)
{
    // Needed before any event arrives: the manager's SelectView and SelectArea do nothing without
    // an active diagram view.
    Selection.SetActiveDiagramView(editor.GetDiagramView());
    // The canvas is asked for at each event instead of being captured, so the processor gets the
    // one the editor has at that moment.
    editor.OnDiagramMouseDown
        = [&processor](PCustomDiagramEditor& sender, TMouseButton button, TShiftState shift, int32_t x,
              int32_t y) { processor.MouseDown(sender, sender.GetCanvas(), button, shift, x, y); };
    editor.OnDiagramMouseMove
        = [&processor](PCustomDiagramEditor& sender, TShiftState shift, int32_t x, int32_t y) {
              processor.MouseMove(sender, sender.GetCanvas(), shift, x, y);
          };
    editor.OnDiagramMouseUp
        = [&processor](PCustomDiagramEditor& sender, TMouseButton button, TShiftState shift, int32_t x,
              int32_t y) { processor.MouseUp(sender, sender.GetCanvas(), button, shift, x, y); };

    // The line is logged before the manager acts, so a request appears even when the manager
    // ignores it, such as one for a view of another diagram.
    processor.OnSelectView = [this](PView* view) {
        Log("SelectView " + NameOf(view));
        Selection.SelectView(view);
    };
    processor.OnDeselectView = [this](PView* view) {
        Log("DeselectView " + NameOf(view));
        Selection.DeselectView(view);
    };
    processor.OnSelectAdditionalView = [this](PView* view) {
        Log("SelectAdditionalView " + NameOf(view));
        Selection.SelectAdditionalView(view);
    };
    processor.OnSelectArea = [this](int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
        Log("SelectArea " + Numbers({ x1, y1, x2, y2 }));
        Selection.SelectArea(x1, y1, x2, y2);
    };
    processor.OnQuickDialog = [this](PView* view, int32_t x, int32_t y) {
        Log("QuickDialog " + NameOf(view) + " " + Numbers({ x, y }));
    };
    // From here on the callbacks only log. The view stays where it was, so a test that needs it
    // moved has to move it itself. A typical line is "MoveView A 10,-5".
    processor.OnMoveView = [this](PView* view, int32_t dx, int32_t dy) {
        Log("MoveView " + NameOf(view) + " " + Numbers({ dx, dy }));
    };
    processor.OnMoveViewInto = [this](PView* view, int32_t dx, int32_t dy, PView* container) {
        Log("MoveViewInto " + NameOf(view) + " " + Numbers({ dx, dy }) + " " + NameOf(container));
    };
    processor.OnMoveSelectedViews = [this](int32_t dx, int32_t dy) {
        Log("MoveSelectedViews " + Numbers({ dx, dy }));
    };
    processor.OnMoveSelectedViewsInto = [this](int32_t dx, int32_t dy, PView* container) {
        Log("MoveSelectedViewsInto " + Numbers({ dx, dy }) + " " + NameOf(container));
    };
    processor.OnMoveParasiticView = [this](PParasiticView* view, double alpha, double distance) {
        char text[64];
        // Three fixed decimals keep the text stable: 0.5 and 20 become "0.500,20.000".
        std::snprintf(text, sizeof text, "%.3f,%.3f", alpha, distance);
        Log("MoveParasiticView " + NameOf(view) + " " + text);
    };
    processor.OnResizeNode
        = [this](PNodeView* view, int32_t left, int32_t top, int32_t right, int32_t bottom) {
              Log("ResizeNode " + NameOf(view) + " " + Numbers({ left, top, right, bottom }));
          };
    processor.OnReshapeEdge = [this](PEdgeView* edge, const PPoints& points) {
        Log("ReshapeEdge " + NameOf(edge) + " " + PointsText(points));
    };
    processor.OnReconnectEdge = [this](PEdgeView* edge, const PPoints& points, PView* end, bool tail) {
        Log("ReconnectEdge " + NameOf(edge) + " " + PointsText(points) + " " + NameOf(end)
            + (tail ? " tail" : " head"));
    };
    processor.OnCreateElement = [this](const std::string& kind, int32_t argument, int32_t x1, int32_t y1,
                                    int32_t x2, int32_t y2) {
        Log("CreateElement " + kind + " " + std::to_string(argument) + " " + Numbers({ x1, y1, x2, y2 }));
    };
    processor.OnToolFinished = [this](PActionProcessor&) { Log("ToolFinished"); };
}

void EditingTest::SetUp()
{
    UMLViewTest::SetUp();
    // The processor must exist before UseDiagram, which passes it to the new host. It is kept when
    // a test switches diagrams later.
    Processor = std::make_unique<PActionProcessor>();
    UseDiagram("UMLClassDiagramView");
}

void EditingTest::UseDiagram(const std::string& viewKind)
{
    // The host goes first because its selection manager refers to the old diagram view. On the
    // first call Editor is null, and so is Diagram, which therefore must not be touched.
    Host.reset();
    if (Editor)
        Diagram->SetCanvas(nullptr);
    Diagram = New<PDiagramView>(viewKind);
    Editor = std::make_unique<TTestDiagramEditor>(Diagram, &Recording, Options);
    // A viewport larger than the drawing area: every point the tests use is in view.
    Editor->Visible = { 0, 0, 1400, 1000 };
    // The new host overwrites the processor's callbacks, which until now pointed at the destroyed
    // one. No mouse step may run between the two.
    Host = std::make_unique<TRecordingHost>(*Processor, *Editor);
    // A test that drives another editor has to set Driven again after switching diagrams.
    Driven = Editor.get();
}

void EditingTest::TearDown()
{
    Host.reset();
    Processor.reset();
    // The diagram lets go of its canvas while the editor still exists. The base class's tear-down
    // comes last, as its set-up came first.
    Diagram->SetCanvas(nullptr);
    Editor.reset();
    UMLViewTest::TearDown();
}

PNodeView* EditingTest::AddClass(
    const std::string& name, int32_t left, int32_t top, int32_t width, int32_t height)
{
    auto* view = New<PUMLClassView>("UMLClassView");
    view->SetModel(NewOwned<PUMLClass>(nullptr, "UMLClass", name));
    view->InitializeView();
    // Set after InitializeView, so that the bounds asked for are the ones that stand.
    view->SetLeft(left);
    view->SetTop(top);
    view->SetWidth(width);
    view->SetHeight(height);
    Diagram->AddOwnedView(view);
    return view;
}

PEdgeView* EditingTest::AddAssociation(const std::string& name, PNodeView* tail, PNodeView* head)
{
    auto* view = New<PUMLAssociationView>("UMLAssociationView");
    view->SetModel(NewOwned<PUMLAssociation>(nullptr, "UMLAssociation", name));
    // The ends are given to the view; the new model receives only its name here.
    view->SetTail(tail);
    view->SetHead(head);
    Diagram->AddOwnedView(view);
    return view;
}

void EditingTest::Select(std::initializer_list<PView*> views)
{
    // Works on the diagram directly and bypasses Host->Selection, so the manager's models stay as
    // they were and no line is logged. Call SelectModelsOfSelectedViews on the manager when a test
    // needs them to match.
    Diagram->DeselectAll();
    for (PView* view : views)
        view->SetSelected(true);
}

std::vector<std::string> EditingTest::SelectedNames() const
{
    std::vector<std::string> names;
    for (int i = 0; i < Diagram->GetSelectedViewCount(); ++i)
        names.push_back(NameOf(Diagram->GetSelectedViewAt(i)));
    return names;
}

std::vector<std::string> EditingTest::Run(const std::string& handler, const std::vector<TMouseStep>& steps)
{
    Processor->SetActiveHandler(handler);
    // Lines from an earlier run are dropped, but the selection it left on the diagram carries over
    // into this one.
    Host->Events.clear();
    for (const TMouseStep& step : steps)
        switch (step.Kind) {
        case TMouseStep::Down:
            Driven->MouseDown(step.Button, step.Shift, step.X, step.Y);
            break;
        case TMouseStep::Move:
            Driven->MouseMove(step.Shift, step.X, step.Y);
            break;
        case TMouseStep::Up:
            Driven->MouseUp(step.Button, step.Shift, step.X, step.Y);
            break;
        }
    return Host->Events;
}
