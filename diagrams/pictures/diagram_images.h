#pragma once

#include <filesystem>
#include <optional>

class PDiagramView;
class QImage;

// Raster and SVG pictures of whole diagrams, framed like their metafiles
// (diagrams/views/diagram_pictures.h): margin 20, zoom 100, Verdana 13 as the default font.

// The diagram drawn on a white RGB32 image of the picture's size; none when there is nothing
// to draw. A picture above the pixel limit raises EPictureTooLarge, one that cannot be had or
// drawn EPictureFailed (diagrams/views/picture_exceptions.h).
std::optional<QImage> CreateDiagramBitmap(PDiagramView* diagramView);

// Each writes the picture through a temporary file, so a failed write (which raises) leaves
// an existing file as it was; false, with nothing written, when there is nothing to draw, so
// the caller can say ERR_DGM_EXPORT_EMPTY_DGM.
bool SaveDiagramBitmap(PDiagramView* diagramView, const std::filesystem::path& file);
bool SaveDiagramJpeg(PDiagramView* diagramView, const std::filesystem::path& file);
bool SaveDiagramSvg(PDiagramView* diagramView, const std::filesystem::path& file);
