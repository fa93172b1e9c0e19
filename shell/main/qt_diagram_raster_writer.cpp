/*
 * Passes each picture request and its result straight through to the diagram image functions; the
 * class holds no state.
 */
#include "shell/main/qt_diagram_raster_writer.h"

#include "diagrams/pictures/diagram_images.h"

bool TQtDiagramRasterWriter::SaveBitmap(PDiagramView* diagramView, const std::string& fileName)
{
    return SaveDiagramBitmap(diagramView, fileName);
}

bool TQtDiagramRasterWriter::SaveJpeg(PDiagramView* diagramView, const std::string& fileName)
{
    return SaveDiagramJpeg(diagramView, fileName);
}
