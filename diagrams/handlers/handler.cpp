/*
 * Gives the mouse tools their common base and a hit test that answers nil for a missing diagram
 * view as well as for empty space.
 */
#include "diagrams/handlers/handler.h"

#include "framework/views/diagram_view.h"

PHandler::PHandler(std::string name)
    : FName(std::move(name))
{
}

PHandler::~PHandler() = default;

void PHandler::HighlightContainer(PDiagramView*, PCanvas&, int32_t, int32_t) { }

PView* ViewUnderPoint(PDiagramView* diagramView, PCanvas& canvas, TPoint point)
{
    if (!diagramView)
        return nullptr;
    PView* view = diagramView->GetViewAt(canvas, point.x, point.y);
    return view == diagramView ? nullptr : view;
}
