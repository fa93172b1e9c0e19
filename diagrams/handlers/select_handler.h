#pragma once

#include "diagrams/handlers/handler.h"
#include "diagrams/manipulators/containment_handling_proxy.h"
#include "diagrams/manipulators/manipulatable_notifier.h"
#include "diagrams/manipulators/manipulator_binder.h"
#include "diagrams/manipulators/select_handler_events.h"

#include <cstdint>

class PManipulator;

// The select tool: a click selects (with Shift adds or removes), a drag on empty space draws
// the rubber band, a drag on the one selected view runs its manipulator, a drag on one of
// several selected views moves them all; a double click asks for the view's quick dialog. Every
// selection change and every move is a request through its events (the host performs them at
// once, before the handler goes on); only before an area selection does it deselect the
// diagram's views itself. It owns its manipulators, the hover notifier and the containment
// proxy.
class PSelectHandler : public PHandler, public PSelectHandlerEvents {
public:
    enum TState : uint8_t {
        Idle = 0,
        RubberBand = 1,
        Manipulating = 2,
        ShiftClicked = 3,
        MovingSelection = 4
    };

    PSelectHandler();
    ~PSelectHandler() override;

    TState GetState() const { return FState; }
    // The manipulator of the drag in progress; nil when none.
    PManipulator* GetManipulator() const { return FManipulator; }
    const PManipulatorBinder& GetBinder() const { return FBinder; }
    const PContainmentHandlingProxy& GetContainment() const { return FContainment; }
    // The selection's bounds as the group drag shows them.
    const TRect& GetMovingRect() const { return FMovingRect; }

    void MouseDown(PCustomDiagramEditor& editor, PCanvas& canvas, TMouseButton button, TShiftState shift,
        int32_t x, int32_t y) override;
    void MouseMove(
        PCustomDiagramEditor& editor, PCanvas& canvas, TShiftState shift, int32_t x, int32_t y) override;
    void MouseUp(PCustomDiagramEditor& editor, PCanvas& canvas, TMouseButton button, TShiftState shift,
        int32_t x, int32_t y) override;

private:
    // The one selected view when the press falls on its selection margin, else the view
    // under the point.
    PView* FindHitView(PCustomDiagramEditor& editor, PCanvas& canvas, int32_t x, int32_t y) const;
    void PressLeft(PCustomDiagramEditor& editor, PCanvas& canvas, TShiftState shift, int32_t x, int32_t y);
    void PressRight(PDiagramView& diagramView);
    void DragRubberBand(PCustomDiagramEditor& editor, PCanvas& canvas, TPoint raw);
    void DragSelection(PCustomDiagramEditor& editor, PCanvas& canvas, TPoint raw, TPoint snapped);
    void DropSelection(PCustomDiagramEditor& editor, PCanvas& canvas, TShiftState shift);
    void EndManipulation(PCustomDiagramEditor& editor, PCanvas& canvas, TPoint raw);
    // Exclusive-or: drawing it again erases it.
    static void DrawBand(PCanvas& canvas, const TRect& r);
    // While the editor scrolls by itself, a repaint of what scrolls in draws the band again.
    void RegisterOverlay(PCustomDiagramEditor& editor, const TRect& r);

    TState FState = Idle;
    // Diagram units: raw and snapped to the editor's grid.
    TPoint FPress;
    TPoint FCurrent;
    TPoint FPressSnapped;
    TPoint FLastSnapped;
    PView* FHitView = nullptr;
    TRect FMovingRect;
    bool FDrawn = false;
    TRect FOverlayRect;
    bool FDoubleClick = false;
    PManipulator* FManipulator = nullptr;
    PContainmentHandlingProxy FContainment;
    PManipulatorBinder FBinder;
    PManipulatableNotifier FNotifier;
};
