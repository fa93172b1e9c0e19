/*
 * Exchanges private data and pictures with other programs through Qt's clipboard. SetContent
 * gathers all formats in one QMimeData, drawing a picture once as SVG and once as PNG, while
 * HasFormat and GetData ask the clipboard afresh on each call. Changes reach Report from Qt's
 * signals or from SetContent itself, and FReported keeps SetContent from reporting a change that
 * was already signalled.
 */
#include "platform/qt/clipboard/qt_clipboard.h"

#include "platform/metafile/metafile.h"
#include "platform/qt/device/painter_canvas.h"
#include "platform/qt/device/raster_canvas.h"
#include "platform/rtl/exceptions.h"

#include <QBuffer>
#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QSvgGenerator>

#include <cctype>

namespace {

constexpr qint64 MaxBitmapPixels = 32 * 1024 * 1024;

QClipboard& Clipboard()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        throw Exception("The clipboard cannot be opened.");
    return *clipboard;
}

QByteArray SvgOf(const TMetafile& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(QSize(picture.Width(), picture.Height()));
    generator.setViewBox(QRect(0, 0, picture.Width(), picture.Height()));
    // At 96 dots per inch a picture 40 units wide gets a physical width of 40 * 25.4 / 96, about
    // 10.6 mm.
    generator.setResolution(96);
    QPainter painter(&generator);
    TPainterCanvas device(painter, { 0, 0, picture.Width(), picture.Height() });
    picture.Play(device);
    // The SVG document is written out when painting ends, so this must come before bytes is
    // returned.
    painter.end();
    return bytes;
}

// Empty when the picture is too large to hand over as pixels.
QByteArray PngOf(const TMetafile& picture)
{
    // Widening before the multiplication keeps large sizes from overflowing int. 8000 x 4000
    // passes with 32,000,000 pixels; 6000 x 6000 does not.
    if (static_cast<qint64>(picture.Width()) * picture.Height() > MaxBitmapPixels)
        return {};
    QImage image(picture.Width(), picture.Height(), QImage::Format_RGB32);
    if (image.isNull())
        return {};
    // A new QImage has undefined pixels, so whatever the picture leaves unpainted needs a colour.
    image.fill(Qt::white);
    TRasterCanvas device(image);
    picture.Play(device);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

TQtClipboard::TQtClipboard()
    : FContext(std::make_unique<QObject>())
{
    QObject::connect(&Clipboard(), &QClipboard::dataChanged, FContext.get(), [this] { Report(); });
    // Clipboard() has made sure there is a QGuiApplication.
    QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, FContext.get(),
        [this](Qt::ApplicationState state) {
            // Activation reports even when nothing has changed, so listeners must put up with
            // extra calls.
            if (state == Qt::ApplicationActive)
                Report();
        });
}

// Defined here because the header only declares QObject, and unique_ptr needs the full type to
// delete it.
TQtClipboard::~TQtClipboard() = default;

std::string TQtClipboard::MimeTypeOf(const std::string& formatName)
{
    std::string type = "application/x-";
    // Names that differ only in case or in "_" against "-" share one type: A_B and a-b both give
    // application/x-a-b.
    for (const char c : formatName)
        type += c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return type;
}

// Any name makes a MIME type; only an empty one does not.
bool TQtClipboard::RegisterFormat(const std::string& name)
{
    return !name.empty();
}

bool TQtClipboard::HasFormat(const std::string& name)
{
    const QMimeData* data = Clipboard().mimeData();
    return data && data->hasFormat(QString::fromStdString(MimeTypeOf(name)));
}

std::string TQtClipboard::GetData(const std::string& name)
{
    const QMimeData* data = Clipboard().mimeData();
    if (!data)
        return {};
    // A missing format gives an empty string, just like one stored empty; HasFormat tells them
    // apart.
    const QByteArray bytes = data->data(QString::fromStdString(MimeTypeOf(name)));
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

void TQtClipboard::SetContent(const std::vector<TFormatData>& data, const TMetafile* picture)
{
    auto mime = std::make_unique<QMimeData>();
    for (const TFormatData& item : data)
        mime->setData(QString::fromStdString(MimeTypeOf(item.Format)),
            QByteArray(item.Data.data(), static_cast<qsizetype>(item.Data.size())));
    if (picture && picture->Width() > 0 && picture->Height() > 0) {
        mime->setData(QStringLiteral("image/svg+xml"), SvgOf(*picture));
        if (const QByteArray png = PngOf(*picture); !png.isEmpty())
            mime->setData(QStringLiteral("image/png"), png);
    }
    // Cleared before the hand-over because Qt may signal the change from within setMimeData, which
    // takes ownership of the data.
    FReported = false;
    Clipboard().setMimeData(mime.release());
    if (!FReported)
        Report();
}

void TQtClipboard::Report()
{
    FReported = true;
    Changed();
}
