/*
 * Checks both the view and its canvas for null, so the returned reference always has an object
 * behind it.
 */
#include "appcore/commands/command_canvas.h"

#include "diagrams/views/diagram_pictures.h"
#include "framework/views/diagram_view.h"

PCanvas& CommandCanvas(const PDiagramView* diagramView)
{
    PCanvas* canvas = diagramView ? diagramView->GetCanvas() : nullptr;
    return canvas ? *canvas : MeasuringCanvas();
}
