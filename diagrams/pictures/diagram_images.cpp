/*
 * Draws a diagram into an image in memory and saves diagrams as BMP, JPEG or SVG. Both raster
 * formats go through CreateDiagramBitmap, while SVG draws the same box through a painter of its
 * own. Each saver returns false without writing when there is no picture box, and encodes fully in
 * memory before the atomic write, so a failed encoding leaves an existing file untouched.
 */
#include "diagrams/pictures/diagram_images.h"

#include "diagrams/pictures/jpeg_writer.h"
#include "diagrams/views/diagram_pictures.h"
#include "diagrams/views/picture_exceptions.h"
#include "framework/drawing/canvas.h"
#include "framework/views/diagram_view.h"
#include "nls/messages/message_table.h"
#include "platform/files/file_io.h"
#include "platform/qt/device/painter_canvas.h"
#include "platform/qt/device/raster_canvas.h"
#include "platform/rtl/exceptions.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include <exception>

namespace {

void Write(const std::filesystem::path& file, const QByteArray& bytes)
{
    // The size is passed along because picture bytes contain zeros, at which a view built from the
    // pointer alone would end.
    WriteFileAtomic(file, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

} // namespace

std::optional<QImage> CreateDiagramBitmap(PDiagramView* diagramView)
{
    const std::optional<TRect> box = DiagramPictureBox(diagramView, false);
    if (!box)
        return std::nullopt;
    // Within the pixel limit the box checked, so both sides fit an int.
    const TPictureSize size = PictureSizeOf(*box);
    QImage image(static_cast<int>(size.Width), static_cast<int>(size.Height), QImage::Format_RGB32);
    if (image.isNull())
        throw EPictureFailed(MessageText(TMessageKey::ERR_DGM_PICTURE_FAILED));
    // Left unfilled, the picture would show whatever the memory held outside the figures.
    image.fill(Qt::white);
    // The device and canvas live only inside this block, so they are gone before the image is
    // returned. A standard exception from the drawing reaches the caller as EPictureFailed.
    try {
        TRasterCanvas device(image);
        PCanvas canvas(&device);
        PreparePictureCanvas(canvas, *box);
        DrawDiagramPicture(*diagramView, canvas, false);
    } catch (const std::exception&) {
        throw EPictureFailed(MessageText(TMessageKey::ERR_DGM_PICTURE_FAILED));
    }
    return image;
}

bool SaveDiagramBitmap(PDiagramView* diagramView, const std::filesystem::path& file)
{
    const std::optional<QImage> image = CreateDiagramBitmap(diagramView);
    if (!image)
        return false;
    // The buffer writes into this array, so the array is declared first and outlives it.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image->save(&buffer, "BMP"))
        throw Exception("The bitmap could not be encoded (" + file.string() + ")");
    Write(file, bytes);
    return true;
}

bool SaveDiagramJpeg(PDiagramView* diagramView, const std::filesystem::path& file)
{
    const std::optional<QImage> image = CreateDiagramBitmap(diagramView);
    if (!image)
        return false;
    const std::string bytes = EncodeJpeg(*image);
    // An empty result is how the encoder's failure shows.
    if (bytes.empty())
        throw Exception("The JPEG picture could not be encoded (" + file.string() + ")");
    WriteFileAtomic(file, bytes);
    return true;
}

bool SaveDiagramSvg(PDiagramView* diagramView, const std::filesystem::path& file)
{
    const std::optional<TRect> box = DiagramPictureBox(diagramView, false);
    if (!box)
        return false;
    const TPictureSize size = PictureSizeOf(*box);
    const auto width = static_cast<int32_t>(size.Width), height = static_cast<int32_t>(size.Height);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator generator;
    // The output, size, view box and resolution are set before the painter is made, since its
    // constructor starts the painting and the generator does not accept such changes while active.
    generator.setOutputDevice(&buffer);
    generator.setSize(QSize(width, height));
    generator.setViewBox(QRect(0, 0, width, height));
    generator.setResolution(96);
    QPainter painter(&generator);
    TPainterCanvas device(painter, { 0, 0, width, height });
    PCanvas canvas(&device);
    PreparePictureCanvas(canvas, *box);
    DrawDiagramPicture(*diagramView, canvas, false);
    // Ending the painter completes the SVG document in the buffer. Left to the destructor, that
    // would happen only after the bytes were written to the file.
    painter.end();
    Write(file, bytes);
    return true;
}
