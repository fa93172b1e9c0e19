#pragma once

#include "diagrams/editing/mouse_input.h"
#include "framework/views/view.h"

#include <cstdint>
#include <string>

class PCanvas;
class PCustomDiagramEditor;
class PDiagramView;

// A way of using the mouse on a diagram, active one at a time in the action processor: it reads
// the editor's mouse actions (paint-box pixels on the editor's canvas) and turns them into
// requests; it never changes the model or a view's geometry. The host activates it by name.
class PHandler {
public:
    explicit PHandler(std::string name);
    virtual ~PHandler();
    PHandler(const PHandler&) = delete;
    PHandler& operator=(const PHandler&) = delete;

    const std::string& GetName() const { return FName; }
    // The view framed as a drop target; nil when none (or when it was freed).
    PView* GetHighlightedView() const { return FHighlightedView.Get(); }

    // Hover feedback while a tool moves; x, y in diagram units. Nothing here.
    virtual void HighlightContainer(PDiagramView* diagramView, PCanvas& canvas, int32_t x, int32_t y);
    virtual void MouseDown(PCustomDiagramEditor& editor, PCanvas& canvas, TMouseButton button,
        TShiftState shift, int32_t x, int32_t y)
        = 0;
    virtual void MouseMove(
        PCustomDiagramEditor& editor, PCanvas& canvas, TShiftState shift, int32_t x, int32_t y)
        = 0;
    virtual void MouseUp(PCustomDiagramEditor& editor, PCanvas& canvas, TMouseButton button,
        TShiftState shift, int32_t x, int32_t y)
        = 0;

protected:
    void SetHighlightedView(PView* view) { FHighlightedView.Set(view); }

private:
    std::string FName;
    PViewLink FHighlightedView;
};

// The view under a point in diagram units (the topmost, innermost); nil over empty space, also
// where the diagram view answers itself.
PView* ViewUnderPoint(PDiagramView* diagramView, PCanvas& canvas, TPoint point);
