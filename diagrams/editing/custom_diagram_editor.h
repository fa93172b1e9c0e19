#pragma once

#include "diagrams/editing/diagram_editor_options.h"
#include "diagrams/editing/mouse_input.h"
#include "diagrams/editing/scroll_timer.h"
#include "framework/drawing/canvas.h"
#include "framework/drawing/zoom.h"
#include "platform/device/rect.h"

#include <cstdint>
#include <functional>

class PDiagramView;
class TDeviceCanvas;

// The diagram editor without its widget: it shows one diagram view on a canvas the size of the
// visible area, turns mouse actions in paint-box pixels (the zoomed diagram, scrolled) into its
// events, pans with Ctrl and the left button and scrolls by itself while a drag leaves the
// visible area. The widget (PDiagramEditor) supplies scrolling, repainting, focus, the cursor
// and the context menu; handlers and manipulators work through this class alone, so they run
// without a display. The editor never changes the model.
class PCustomDiagramEditor {
public:
    using PaintOverlayEvent = std::function<void(PCustomDiagramEditor& sender, PCanvas& canvas)>;
    using MouseButtonEvent = std::function<void(
        PCustomDiagramEditor& sender, TMouseButton button, TShiftState shift, int32_t x, int32_t y)>;
    using MouseMoveEvent
        = std::function<void(PCustomDiagramEditor& sender, TShiftState shift, int32_t x, int32_t y)>;

    // The diagram view is not owned; it gets this editor's canvas. The device is the widget's
    // drawing surface (not owned; it may be set later through GetCanvas).
    PCustomDiagramEditor(
        PDiagramView* diagramView, TDeviceCanvas* device, const TDiagramEditorOptions& options);
    virtual ~PCustomDiagramEditor();
    PCustomDiagramEditor(const PCustomDiagramEditor&) = delete;
    PCustomDiagramEditor& operator=(const PCustomDiagramEditor&) = delete;

    PDiagramView* GetDiagramView() const { return FDiagramView; }
    // Device pixels of the visible area; its origin follows the scroll position.
    PCanvas& GetCanvas() { return FCanvas; }
    PScrollTimer& GetScrollTimer() { return FScrollTimer; }

    // Setters do nothing when the value is unchanged. A grid step below 1 counts as 1.
    GridFactor GetGridSize() const { return FGridSize; }
    void SetGridSize(int32_t x, int32_t y);
    bool GetShowGrid() const { return FShowGrid; }
    void SetShowGrid(bool value);
    int32_t GetDiagramWidth() const { return FDiagramWidth; }
    void SetDiagramWidth(int32_t value);
    int32_t GetDiagramHeight() const { return FDiagramHeight; }
    void SetDiagramHeight(int32_t value);
    ::ZoomFactor GetZoomFactor() const { return FCanvas.ZoomFactor; }
    // Held at 1 % at least; a denominator below 1 counts as 1.
    void SetZoom(int32_t numerator, int32_t denominator);
    // Rounded to the nearest integer.
    int32_t GetZoomPercent() const;
    void SetZoomPercent(int32_t percent);
    // The zoomed diagram in pixels: the size of what scrolls.
    int32_t GetContentWidth() const;
    int32_t GetContentHeight() const;

    bool GetPanMode() const { return FPanMode; }
    // The size-all cursor while on.
    void SetPanMode(bool value);
    // True while the scroll timer really moves the view; handlers then register their
    // feedback with OnPaintOverlay, so a repaint of what scrolled in shows it.
    bool IsAutoScrolling() const { return FAutoScrolling; }

    // Pixels of the paint box, diagram units and back (snapped to the grid given).
    TPoint UnzoomPoint(int32_t x, int32_t y, const GridFactor& grid) const;

    // (horizontal scroll position, vertical scroll position, that + client width, that + client
    // height) in paint-box pixels.
    virtual TRect GetVisibleRect() const = 0;
    virtual void ScrollBy(int32_t dx, int32_t dy) = 0;
    // Paints the visible area anew, which wipes any feedback.
    virtual void Redraw() = 0;
    virtual void SetScreenCursor(TCursorKind cursor) = 0;
    // The diagram view re-reads its model.
    void UpdateView();

    // The silver grid dots over the rectangle r (paint-box pixels) on a canvas with this
    // editor's zoom, when ShowGrid.
    void DrawGrid(PCanvas& canvas, const TRect& r) const;

    // The widget's mouse actions, in paint-box pixels.
    void MouseDown(TMouseButton button, TShiftState shift, int32_t x, int32_t y);
    void MouseMove(TShiftState shift, int32_t x, int32_t y);
    void MouseUp(TMouseButton button, TShiftState shift, int32_t x, int32_t y);

    PaintOverlayEvent OnPaintOverlay;
    MouseButtonEvent OnDiagramMouseDown;
    MouseMoveEvent OnDiagramMouseMove;
    MouseButtonEvent OnDiagramMouseUp;

protected:
    // The zoomed diagram changed size.
    virtual void ContentSizeChanged() = 0;
    virtual void FocusEditor() = 0;
    // After a right press: the context menu at the cursor, when the host gave one.
    virtual void PopupContextMenu() = 0;

private:
    friend class PScrollTimer;

    void SetAutoScrolling(bool value) { FAutoScrolling = value; }
    void StopAutoScroll();

    PDiagramView* FDiagramView;
    PCanvas FCanvas;
    GridFactor FGridSize;
    int32_t FDiagramWidth;
    int32_t FDiagramHeight;
    bool FShowGrid;
    PScrollTimer FScrollTimer;
    bool FPanMode = false;
    int32_t FPanAnchorX = 0;
    int32_t FPanAnchorY = 0;
    bool FAutoScrolling = false;
};

// The picture of the diagram's tab in the shared image list, by the kind of diagram shown:
// class 91, use case 92, sequence 93, sequence role 94, collaboration 95, collaboration role 96,
// statechart 97, activity 98, component 99, deployment 100; -1 for anything else.
int GetDiagramImageIndex(const PDiagramView* diagramView);
