#include "shell/addins/add_in_icon.h"

#include "platform/qt/images/image_list.h"
#include "platform/rtl/strings.h"

#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <system_error>

namespace {

// Icons and bitmap strips are small; anything larger is no picture of ours.
constexpr std::uintmax_t kMaxIconFileSize = 4u << 20;

QImage ReadImage(const std::filesystem::path& file, const char* format)
{
    std::error_code error;
    // A pipe or device would block the reader; only regular files are read.
    if (!std::filesystem::is_regular_file(file, error)
        || std::filesystem::file_size(file, error) > kMaxIconFileSize || error) {
        return {};
    }
    QImageReader reader(QString::fromStdString(file.string()), format);
    reader.setAllocationLimit(64);
    return reader.read();
}

} // namespace

QIcon LoadAddInIcon(const std::filesystem::path& file)
{
    const std::string ext = LowerCase(file.extension().string());
    if (ext == ".ico") {
        const QImage image = ReadImage(file, "ico");
        return image.isNull() ? QIcon() : WithLightDisabledForm(QIcon(QPixmap::fromImage(image)));
    }
    if (ext == ".bmp") {
        QImage image = ReadImage(file, "bmp");
        if (image.isNull()) {
            return {};
        }
        // An image list of 16 by 16 pictures cuts a wider strip into pictures; the first counts.
        if (image.width() >= 16 && image.height() >= 16) {
            image = image.copy(0, 0, 16, 16);
        } else {
            image = image.scaled(16, 16);
        }
        return WithLightDisabledForm(QIcon(QPixmap::fromImage(image)));
    }
    return {};
}
