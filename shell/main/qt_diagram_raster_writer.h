#pragma once

#include "appcore/application/diagram_raster_writer.h"

// Bitmap and JPEG pictures of diagrams for the application object, drawn with Qt images.
class TQtDiagramRasterWriter : public PDiagramRasterWriter {
public:
    bool SaveBitmap(PDiagramView* diagramView, const std::string& fileName) override;
    bool SaveJpeg(PDiagramView* diagramView, const std::string& fileName) override;
};
