/*
 * Exports a diagram view to a picture file. Bitmap and JPEG go through a writer that must be
 * installed beforehand, while metafiles are saved directly; false means nothing could be exported.
 */
#include "appcore/application/diagram_raster_writer.h"
#include "appcore/application/morvane_application.h"
#include "diagrams/views/diagram_pictures.h"
#include "framework/views/diagram_view.h"

namespace {

// Not owned or deleted here, so an installed writer must outlive its use or be replaced with null.
PDiagramRasterWriter* InstalledWriter = nullptr;

bool HasPicture(const PDiagramView* diagramView, const std::string& fileName)
{
    // A diagram without views has no picture.
    return diagramView && diagramView->GetOwnedViewCount() > 0 && !fileName.empty();
}

} // namespace

PDiagramRasterWriter* GetDiagramRasterWriter()
{
    return InstalledWriter;
}

void SetDiagramRasterWriter(PDiagramRasterWriter* writer)
{
    InstalledWriter = writer;
}

bool PMorvaneApplication::ExportDiagramAsBitmap(PDiagramView* diagramView, const std::string& fileName)
{
    // Runs first, so a bad name raises even when the diagram is null.
    CheckFileNameCharacters(fileName);
    return HasPicture(diagramView, fileName) && InstalledWriter
        && InstalledWriter->SaveBitmap(diagramView, fileName);
}

bool PMorvaneApplication::ExportDiagramAsJPEG(PDiagramView* diagramView, const std::string& fileName)
{
    CheckFileNameCharacters(fileName);
    return HasPicture(diagramView, fileName) && InstalledWriter
        && InstalledWriter->SaveJpeg(diagramView, fileName);
}

bool PMorvaneApplication::ExportDiagramAsMetafile(
    PDiagramView* diagramView, const std::string& fileName, bool enhanced)
{
    CheckFileNameCharacters(fileName);
    return HasPicture(diagramView, fileName) && SaveDiagramMetafile(diagramView, fileName, enhanced);
}
