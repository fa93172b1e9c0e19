/*
 * Decodes an icon file into a TGraphic of 32-bit pixels, or returns null. LoadIcon checks the
 * file's size and picks a decoder by the lower-cased extension: LoadBitmap reads through Qt,
 * LoadMetafile plays the picture onto an image. Both finish in ToGraphic, so the result has one
 * pixel layout whatever the format.
 */
#include "diagrams/pictures/stereotype_icon_loader.h"

#include "platform/device/graphic.h"
#include "platform/files/file_io.h"
#include "platform/metafile/metafile.h"
#include "platform/metafile/metafile_reader.h"
#include "platform/qt/device/raster_canvas.h"
#include "platform/rtl/strings.h"

#include <QImage>
#include <QImageReader>
#include <QString>

#include <system_error>

namespace {

std::shared_ptr<const TGraphic> ToGraphic(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    std::vector<uint32_t> pixels;
    pixels.reserve(static_cast<size_t>(argb.width()) * static_cast<size_t>(argb.height()));
    for (int y = 0; y < argb.height(); ++y) {
        // Format_ARGB32 keeps each pixel in one 32-bit word, so a row can be read as uint32_t.
        // Pixel (x, y) ends up at index y * width + x.
        const auto* row = reinterpret_cast<const uint32_t*>(argb.constScanLine(y));
        pixels.insert(pixels.end(), row, row + argb.width());
    }
    return std::make_shared<TGraphic>(argb.width(), argb.height(), std::move(pixels));
}

std::shared_ptr<const TGraphic> LoadBitmap(const std::filesystem::path& file)
{
    QImageReader reader(QString::fromStdString(file.string()), "BMP");
    // The header's size is checked before anything is decoded.
    const QSize size = reader.size();
    // The size is invalid when the header cannot be read, which also stops here. A side of 1024
    // passes, 1025 does not.
    if (!size.isValid() || size.width() > TQtStereotypeIconLoader::MaxSide
        || size.height() > TQtStereotypeIconLoader::MaxSide)
        return nullptr;
    const QImage image = reader.read();
    return image.isNull() ? nullptr : ToGraphic(image);
}

std::shared_ptr<const TGraphic> LoadMetafile(const std::filesystem::path& file)
{
    const std::optional<TMetafile> metafile
        = ReadMetafile(ReadFileBytes(file), TQtStereotypeIconLoader::MaxSide);
    if (!metafile)
        return nullptr;
    QImage image(metafile->Width(), metafile->Height(), QImage::Format_RGB32);
    if (image.isNull())
        return nullptr;
    image.fill(Qt::white);
    TRasterCanvas canvas(image);
    metafile->Play(canvas);
    return ToGraphic(image);
}

} // namespace

std::shared_ptr<const TGraphic> TQtStereotypeIconLoader::LoadIcon(const std::filesystem::path& file)
{
    std::error_code error;
    const uintmax_t bytes = std::filesystem::file_size(file, error);
    // The error_code overload does not throw, so a missing file gives null. Exactly 8,388,608
    // bytes still passes.
    if (error || bytes > MaxFileBytes)
        return nullptr;
    const std::string extension = LowerCase(file.extension().string());
    if (extension == ".bmp")
        return LoadBitmap(file);
    if (extension == ".wmf" || extension == ".emf")
        return LoadMetafile(file);
    return nullptr;
}
