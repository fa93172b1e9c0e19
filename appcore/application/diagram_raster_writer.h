#pragma once

#include <string>

class PDiagramView;

// Bitmap and JPEG pictures of whole diagrams need the GUI toolkit's images, so the program
// installs the writer that makes them (diagrams/pictures draws them); the application core
// only asks for them. Without a writer these pictures are not written.
class PDiagramRasterWriter {
public:
    virtual ~PDiagramRasterWriter() = default;
    // False, with nothing written, when there is nothing to draw; a failed write raises and
    // leaves an existing file as it was.
    virtual bool SaveBitmap(PDiagramView* diagramView, const std::string& fileName) = 0;
    virtual bool SaveJpeg(PDiagramView* diagramView, const std::string& fileName) = 0;
};

// The installed writer, or nil. The caller keeps ownership; installing nil removes it.
PDiagramRasterWriter* GetDiagramRasterWriter();
void SetDiagramRasterWriter(PDiagramRasterWriter* writer);
