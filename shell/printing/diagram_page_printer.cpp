/*
 * Collects a project's diagram views, plans how many pages one diagram needs and draws those pages
 * to a sink. Planning and drawing need the same frame, because the page origins are worked out
 * again from its drawing area. The sink alone decides where the pages end up, so the drawing is
 * the same for each kind of output.
 */
#include "shell/printing/diagram_page_printer.h"

#include "diagrams/views/diagram_pictures.h"
#include "framework/drawing/canvas.h"
#include "framework/model/diagram.h"
#include "framework/views/diagram_view.h"
#include "platform/device/device_canvas.h"
#include "shell/printing/page_frame.h"

#include <algorithm>
#include <limits>

namespace {

// Adds a parent's view before those of its children, and looks inside diagrams too; a diagram
// without a view is skipped.
void CollectDiagrams(PModel* owner, std::vector<PDiagramView*>& diagrams)
{
    for (int i = 0; i < owner->GetOwnedModelCount(); ++i) {
        PModel* model = owner->GetOwnedModelAt(i);
        if (auto* diagram = dynamic_cast<PDiagram*>(model)) {
            if (PDiagramView* view = diagram->GetDiagramView()) {
                diagrams.push_back(view);
            }
        }
        CollectDiagrams(model, diagrams);
    }
}

// Plans stay below the page limit, which keeps origins in range; beyond it they stop there.
int32_t ClampedOrigin(int64_t value)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

} // namespace

std::vector<PDiagramView*> CollectDiagramsForPrint(PModel* project)
{
    std::vector<PDiagramView*> diagrams;
    if (project) {
        CollectDiagrams(project, diagrams);
    }
    return diagrams;
}

std::optional<TPagePlan> PlanDiagramPages(PDiagramView& diagramView, const TPageFrame& frame,
    ZoomFactor ratio, TPrintSizeMode mode, int tileColumns, int tileRows)
{
    if (diagramView.GetOwnedViewCount() == 0) {
        return std::nullopt;
    }
    // Measured on the shared canvas: a diagram that no editor shows has no canvas of its own.
    ArrangeDiagramViews(diagramView);
    const TRect box = diagramView.GetBoundingBox(MeasuringCanvas());
    if (IsEmptyBox(box)) {
        return std::nullopt;
    }
    // The right and bottom edges count, not the box's width and height: a box from 100 to 500
    // takes 500 units, the blank 100 included.
    return PlanPages(
        box.Right, box.Bottom, ratio, frame.DrawWidth(), frame.DrawHeight(), mode, tileColumns, tileRows);
}

void DrawDiagramPages(PDiagramView& diagramView, const TPagePlan& plan, const TPageFrame& frame,
    const std::function<std::string(int64_t pageNumber)>& pageText, bool withDiagramFont, PPageSink& sink)
{
    const int32_t dw = frame.DrawWidth(), dh = frame.DrawHeight();
    for (int64_t row = 0; row < plan.Rows; ++row) {
        for (int64_t column = 0; column < plan.Columns; ++column) {
            TDeviceCanvas& device = sink.BeginPage();
            // Font() refers to the device's own font, so this copy undoes whatever the diagram's
            // drawing leaves in it.
            const TFont savedFont = device.Font();
            PCanvas canvas(&device);
            if (withDiagramFont) {
                diagramView.ApplyFont(canvas);
            }
            canvas.SetZoomFactor(plan.Zoom);
            const TPageOrigin origin = PageOrigin(column, row, frame.DrawLeft(), frame.DrawTop(), dw, dh);
            canvas.OriginX = ClampedOrigin(origin.X);
            canvas.OriginY = ClampedOrigin(origin.Y);
            diagramView.Draw(canvas);
            device.Font() = savedFont;
            // The bands also cover the header or footer room, so the text and borders must come
            // after them.
            MaskPageMargins(device, frame);
            if (pageText) {
                // With 3 columns, row 1 and column 2 give page 6.
                DrawPageText(device, frame, pageText(row * plan.Columns + column + 1));
            }
            DrawPageBorders(device, frame);
            sink.EndPage();
        }
    }
}
