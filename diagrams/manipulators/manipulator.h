#pragma once

#include "platform/device/rect.h"

#include <cstdint>

class PCanvas;
class PContainmentHandlingProxy;
class PCustomDiagramEditor;
class PDiagramView;
class PView;
struct PSelectHandlerEvents;

// Drags the one selected view for the select handler: decides at the press what is grabbed,
// shows exclusive-or feedback while the pointer moves (drawing it twice erases it), snaps and
// holds what moves inside the diagram, and reports one request through the select handler's
// events at the release. Views never change here; the host's command does that.
class PManipulator {
public:
    PManipulator(PSelectHandlerEvents& events, PContainmentHandlingProxy& containment);
    virtual ~PManipulator();
    PManipulator(const PManipulator&) = delete;
    PManipulator& operator=(const PManipulator&) = delete;

    // The select handler's three steps; x, y in paint-box pixels.
    void Begin(PCustomDiagramEditor& editor, PView* view, int32_t x, int32_t y, PCanvas& canvas);
    void Continue(PCustomDiagramEditor& editor, PView* view, int32_t x, int32_t y, PCanvas& canvas);
    void End(PCustomDiagramEditor& editor, PView* view, PCanvas& canvas);

    bool GetMoved() const { return FMoved; }
    // Diagram units, not snapped; the current point follows what was really applied.
    TPoint GetStartPoint() const { return FStart; }
    TPoint GetCurrentPoint() const { return FCurrent; }
    // Whether the drag moves a view that may land in another container; the select handler
    // then tracks the container under the pointer.
    virtual bool MovesIntoContainers() const { return false; }

protected:
    virtual void BeginManipulation(
        PCustomDiagramEditor& editor, PCanvas& canvas, int32_t x, int32_t y, PView* view)
        = 0;
    virtual void DrawFeedback(PCustomDiagramEditor& editor, PCanvas& canvas) = 0;
    // Applies a pointer delta and sets dx, dy to what was really applied.
    virtual void ContinueManipulation(PCustomDiagramEditor& editor, int32_t& dx, int32_t& dy) = 0;
    virtual void EndManipulation(
        PCustomDiagramEditor& editor, PCanvas& canvas, int32_t totalDx, int32_t totalDy, PView* view)
        = 0;

    // The view a dragged end dropped at the point lands on: the last owned view there that a
    // click would find, never the dragged view itself (its own line runs next to its ends);
    // nil when there is none.
    static PView* FindDropTarget(
        PDiagramView& diagramView, PCanvas& canvas, const PView* dragged, TPoint point);

    PSelectHandlerEvents& Events() const { return FEvents; }
    PContainmentHandlingProxy& Containment() const { return FContainment; }

private:
    PSelectHandlerEvents& FEvents;
    PContainmentHandlingProxy& FContainment;
    bool FMoved = false;
    TPoint FStart;
    TPoint FCurrent;
};
