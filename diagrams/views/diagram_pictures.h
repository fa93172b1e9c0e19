#pragma once

#include "platform/device/rect.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

class PCanvas;
class PDiagramView;
class TMetafile;
class TTextMetrics;

// Pictures of diagrams: the metafile of the clipboard and of metafile exports here; the
// bitmap, JPEG and SVG exports draw the same way through diagrams/pictures. A picture
// frames what it shows with a margin of 20 at zoom 100, whether or not the diagram is open
// in an editor: boxes are measured on a shared canvas, not the editor's.

// The metrics diagrams are laid out with; fixed metrics until the program sets its own (not
// owned; nil restores the fixed ones).
void SetDiagramTextMetrics(const TTextMetrics* metrics);
const TTextMetrics& DiagramTextMetrics();
// A canvas at zoom 100 that measures with DiagramTextMetrics and draws nothing.
PCanvas& MeasuringCanvas();

// Arranges the diagram's views on the measuring canvas: sizes follow the texts and some
// diagram kinds place views themselves (swimlanes), so boxes are taken as drawing will leave
// them.
void ArrangeDiagramViews(PDiagramView& diagramView);
// A picture's size in pixels, counted in 64 bits: the box of views far apart can hold more
// than 32 bits do.
struct TPictureSize {
    int64_t Width = 0;
    int64_t Height = 0;
};
// The largest picture made, in pixels: 64 Mi pixels, 256 MiB as 32-bit pixels.
inline constexpr int64_t MaxPicturePixels = int64_t { 64 } * 1024 * 1024;
TPictureSize PictureSizeOf(const TRect& box);

// The box a picture of the diagram covers: the arranged views (or the selected ones) grown
// by the margin; none when there is no diagram view or nothing visible to frame, so an empty
// diagram gives no empty or negative-sized picture. A box of more than MaxPicturePixels
// raises EPictureTooLarge (ERR_DGM_PICTURE_TOO_LARGE), before anything is made of it.
std::optional<TRect> DiagramPictureBox(PDiagramView* diagramView, bool selectedOnly);
// Zoom 100, the default font (Verdana, height -13) and the origin at the box's top left.
void PreparePictureCanvas(PCanvas& canvas, const TRect& box);
// The diagram view with every owned view, or each selected view that is not a label (labels
// follow their hosts), in selection order.
void DrawDiagramPicture(PDiagramView& diagramView, PCanvas& canvas, bool selectedOnly);

// The recorded picture; none when DiagramPictureBox gives none. A picture too large raises
// EPictureTooLarge, one whose drawing fails EPictureFailed. The caller owns the picture.
std::unique_ptr<TMetafile> CreateDiagramMetafile(PDiagramView* diagramView, bool selectedOnly, bool enhanced);
// The whole diagram written as an enhanced or Windows metafile; false (nothing written) when
// there is nothing to draw, so the caller can say ERR_DGM_EXPORT_EMPTY_DGM. A failed write
// raises and leaves an existing file as it was.
bool SaveDiagramMetafile(PDiagramView* diagramView, const std::filesystem::path& file, bool enhanced);
