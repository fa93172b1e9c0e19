/*
 * Sorts mouse actions into a pan, an automatic scroll or an event for the handlers, and keeps the
 * grid, drawing size and zoom that painting depends on. A press decides whether to pan, later
 * moves follow that choice and the release ends it. While a drag is outside the visible area, the
 * scroll timer feeds its own points into the move event. Changing the grid repaints, while
 * changing the drawing size or zoom reports a new content size.
 */
#include "diagrams/editing/custom_diagram_editor.h"

#include "diagrams/editing/grid_rule.h"
#include "framework/drawing/plane_geometry.h"
#include "framework/model/diagram.h"
#include "framework/views/diagram_view.h"
#include "platform/device/device_canvas.h"
#include "umlmodel/generated/uml_classes.h"

#include <algorithm>
#include <iterator>

PCustomDiagramEditor::PCustomDiagramEditor(
    PDiagramView* diagramView, TDeviceCanvas* device, const TDiagramEditorOptions& options)
    : FDiagramView(diagramView)
    , FCanvas(device)
    , FGridSize(std::max(options.GridWidth, 1), std::max(options.GridHeight, 1))
    , FDiagramWidth(options.DiagramWidth)
    , FDiagramHeight(options.DiagramHeight)
    , FShowGrid(options.ShowGrid)
    , FScrollTimer(*this)
{
    // Ticks go out through the same event as real moves, so a handler sees one continuous drag.
    // The event is looked up at each tick, so it may be assigned after construction.
    FScrollTimer.OnTick = [this](PScrollTimer&, TShiftState shift, int32_t x, int32_t y) {
        if (OnDiagramMouseMove)
            OnDiagramMouseMove(*this, shift, x, y);
    };
    if (FDiagramView)
        FDiagramView->SetCanvas(&FCanvas);
}

PCustomDiagramEditor::~PCustomDiagramEditor() = default;

void PCustomDiagramEditor::SetGridSize(int32_t x, int32_t y)
{
    // Held at 1 because DrawGrid divides by steps built from these values. Comparing after the
    // clamp means that asking for 0 on a grid of 1 does not repaint.
    const GridFactor grid(std::max(x, 1), std::max(y, 1));
    if (grid.Width == FGridSize.Width && grid.Height == FGridSize.Height)
        return;
    FGridSize = grid;
    Redraw();
}

void PCustomDiagramEditor::SetShowGrid(bool value)
{
    if (value == FShowGrid)
        return;
    FShowGrid = value;
    Redraw();
}

void PCustomDiagramEditor::SetDiagramWidth(int32_t value)
{
    if (value == FDiagramWidth)
        return;
    FDiagramWidth = value;
    ContentSizeChanged();
}

void PCustomDiagramEditor::SetDiagramHeight(int32_t value)
{
    if (value == FDiagramHeight)
        return;
    FDiagramHeight = value;
    ContentSizeChanged();
}

void PCustomDiagramEditor::SetZoom(int32_t numerator, int32_t denominator)
{
    // The raised numerator is rounded up so that the zoom stays at 1 % or more: 1/250 becomes
    // 3/250, as (250 + 99) / 100 is 3. Zero and negative numerators take the same path.
    denominator = std::max(denominator, 1);
    // At least 1 %: the conversions divide by the zoom.
    if (int64_t { numerator } * 100 < denominator)
        numerator = (denominator + 99) / 100;
    const ZoomFactor& zoom = FCanvas.ZoomFactor;
    if (zoom.Numerator == numerator && zoom.Denominator == denominator)
        return;
    FCanvas.SetZoomFactor({ numerator, denominator });
    ContentSizeChanged();
}

int32_t PCustomDiagramEditor::GetZoomPercent() const
{
    return SaturatedRound(FCanvas.ZoomFactor.Scale() * 100);
}

void PCustomDiagramEditor::SetZoomPercent(int32_t percent)
{
    SetZoom(percent, 100);
}

int32_t PCustomDiagramEditor::GetContentWidth() const
{
    // Works from the rounded percentage: 5000 units at a zoom of 1/3 give 5000 x 33 / 100 = 1650
    // pixels. The product is 64-bit so that it cannot overflow before the division.
    return Saturate(int64_t { FDiagramWidth } * GetZoomPercent() / 100);
}

int32_t PCustomDiagramEditor::GetContentHeight() const
{
    return Saturate(int64_t { FDiagramHeight } * GetZoomPercent() / 100);
}

void PCustomDiagramEditor::SetPanMode(bool value)
{
    // The cursor is set even when the flag is unchanged. MouseDown relies on this, as it has
    // already stored true in FPanMode.
    FPanMode = value;
    SetScreenCursor(value ? TCursorKind::SizeAll : TCursorKind::Default);
}

TPoint PCustomDiagramEditor::UnzoomPoint(int32_t x, int32_t y, const GridFactor& grid) const
{
    UnzoomXY(FCanvas.ZoomFactor, grid, x, y);
    return { x, y };
}

void PCustomDiagramEditor::UpdateView()
{
    if (FDiagramView)
        FDiagramView->Update();
}

void PCustomDiagramEditor::DrawGrid(PCanvas& canvas, const TRect& r) const
{
    if (!FShowGrid)
        return;
    const PenBrushState saved = canvas.SavePenAndBrush();
    canvas.GetPen().Width = 1;
    canvas.GetPen().Style = psSolid;
    canvas.GetPen().Mode = pmCopy;
    TRect units = r;
    UnzoomRect(FCanvas.ZoomFactor, FGridSize, units);
    const int32_t percent = GetZoomPercent();
    // A width of 5 at 100 % gives a multiplier of 2, so dots stand every 10 units. They are
    // counted from zero, not from the edge of r, so a partial repaint puts them in the same
    // places.
    const int32_t stepX = FGridSize.Width * GridDotMultiplier(FGridSize.Width, percent);
    const int32_t stepY = FGridSize.Height * GridDotMultiplier(FGridSize.Height, percent);
    TDeviceCanvas& device = *canvas.Canvas;
    const TRect clip = device.ClipRect();
    for (int32_t i = units.Left / stepX; i <= units.Right / stepX; ++i)
        for (int32_t j = units.Top / stepY; j <= units.Bottom / stepY; ++j) {
            int32_t x = Saturate(int64_t { i } * stepX), y = Saturate(int64_t { j } * stepY);
            ZoomXY(FCanvas.ZoomFactor, FGridSize, x, y);
            x = Saturate(int64_t { x } + canvas.OriginX);
            y = Saturate(int64_t { y } + canvas.OriginY);
            if (x >= clip.Left && x < clip.Right && y >= clip.Top && y < clip.Bottom)
                device.SetPixel(x, y, clSilver);
        }
    canvas.RestorePenAndBrush(saved);
}

void PCustomDiagramEditor::StopAutoScroll()
{
    // Runs at each press, so an overlay left by one drag does not survive into the next.
    FAutoScrolling = false;
    OnPaintOverlay = nullptr;
    FScrollTimer.Stop();
}

void PCustomDiagramEditor::MouseDown(TMouseButton button, TShiftState shift, int32_t x, int32_t y)
{
    FocusEditor();
    StopAutoScroll();
    // Both flags are needed, so a plain left press still reaches the handlers. The cursor is left
    // alone unless a pan starts.
    FPanMode = HasShift(shift, ssCtrl | ssLeft);
    if (FPanMode) {
        SetPanMode(true);
        FPanAnchorX = x;
        FPanAnchorY = y;
        return;
    }
    if (OnDiagramMouseDown)
        OnDiagramMouseDown(*this, button, shift, x, y);
    if (button == TMouseButton::Right)
        PopupContextMenu();
}

void PCustomDiagramEditor::MouseMove(TShiftState shift, int32_t x, int32_t y)
{
    if (FPanMode) {
        if (!HasShift(shift, ssCtrl | ssLeft)) {
            SetPanMode(false);
            return;
        }
        // The paint box moves under the pointer by what really scrolled, which is less than
        // asked at the ends of the scroll range.
        const TRect before = GetVisibleRect();
        ScrollBy(FPanAnchorX - x, FPanAnchorY - y);
        const TRect after = GetVisibleRect();
        // Dragging from 100 to 90 asks for a scroll of 10. If only 4 happen, the anchor becomes
        // 94, which is where the resting pointer now lies.
        FPanAnchorX = Saturate(int64_t { x } + after.Left - before.Left);
        FPanAnchorY = Saturate(int64_t { y } + after.Top - before.Top);
        return;
    }
    if (HasShift(shift, ssLeft)) {
        const TRect v = GetVisibleRect();
        if (x < v.Left || x > v.Right || y < v.Top || y > v.Bottom) {
            // The move itself is not reported; the timer's ticks report the drag until the pointer
            // is back inside.
            FScrollTimer.Track(shift, x, y);
            return;
        }
        FScrollTimer.Stop();
    }
    if (OnDiagramMouseMove)
        OnDiagramMouseMove(*this, shift, x, y);
}

void PCustomDiagramEditor::MouseUp(TMouseButton button, TShiftState shift, int32_t x, int32_t y)
{
    if (FPanMode) {
        SetPanMode(false);
        return;
    }
    StopAutoScroll();
    if (OnDiagramMouseUp)
        OnDiagramMouseUp(*this, button, shift, x, y);
}

namespace {

struct DiagramImageRow {
    const PClassInfo* Class;
    int Index;
};

// The first row whose class the diagram inherits from wins, so a class derived from another listed
// one must stand before it.
const DiagramImageRow DiagramImages[] = {
    { &PUMLClassDiagram::ClassInfo, 91 },
    { &PUMLUseCaseDiagram::ClassInfo, 92 },
    { &PUMLSequenceDiagram::ClassInfo, 93 },
    { &PUMLSequenceRoleDiagram::ClassInfo, 94 },
    { &PUMLCollaborationDiagram::ClassInfo, 95 },
    { &PUMLCollaborationRoleDiagram::ClassInfo, 96 },
    { &PUMLStatechartDiagram::ClassInfo, 97 },
    { &PUMLActivityDiagram::ClassInfo, 98 },
    { &PUMLComponentDiagram::ClassInfo, 99 },
    { &PUMLDeploymentDiagram::ClassInfo, 100 },
};

} // namespace

int GetDiagramImageIndex(const PDiagramView* diagramView)
{
    const PDiagram* diagram = diagramView ? diagramView->GetDiagram() : nullptr;
    if (!diagram)
        return -1;
    for (const DiagramImageRow& row : DiagramImages)
        if (diagram->GetClass().InheritsFrom(*row.Class))
            return row.Index;
    return -1;
}
