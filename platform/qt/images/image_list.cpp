/*
 * Loads the program's SVG pictures from Qt resources and hands them out as icons and pixmaps. The
 * functions that look up a resource first call InitializeImageResources, since an unregistered
 * resource cannot be found. Icons loaded here are wrapped in an engine that derives the disabled
 * form from the normal one on request and passes other modes through.
 */
#include "platform/qt/images/image_list.h"

#include <QFile>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QString>
#include <QSvgRenderer>

// Resources of a static library are registered by hand, outside any namespace.
static void InitializeImageResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(images);
        return true;
    }();
    (void)done;
}

namespace {

// Draws the normal form, and its light grey for the disabled mode.
class TLightDisabledIconEngine : public QIconEngine {
public:
    explicit TLightDisabledIconEngine(QIcon icon)
        : FIcon(std::move(icon))
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        // The pixmap is made at the device's pixel ratio, so a 16 by 16 area at ratio 2 gets 32 by
        // 32 real pixels and stays sharp.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, scaledPixmap(rect.size(), mode, state, ratio));
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        // The normal form is requested even for the disabled mode; asking for the wrapped icon's
        // disabled form would grey the picture twice.
        if (mode == QIcon::Disabled)
            return LightDisabledPixmap(FIcon.pixmap(size, scale, QIcon::Normal, state));
        return FIcon.pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return FIcon.actualSize(size, mode == QIcon::Disabled ? QIcon::Normal : mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return FIcon.availableSizes(mode == QIcon::Disabled ? QIcon::Normal : mode, state);
    }
    bool isNull() override { return FIcon.isNull(); }
    QString key() const override { return QStringLiteral("morvane-light-disabled"); }
    QIconEngine* clone() const override { return new TLightDisabledIconEngine(FIcon); }

private:
    QIcon FIcon;
};

QString ResourceName(const char* folder, std::string_view name)
{
    // Both parts go in with one arg call, so a percent sign in the name is not taken for a place
    // marker. A string_view need not end in a zero byte, hence the explicit size.
    return QStringLiteral(":/morvane/images/%1/%2.svg")
        .arg(QLatin1String(folder), QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
}

} // namespace

QIcon TImageList::GetIcon(int index) const
{
    if (index < 0 || index >= GetCount()) {
        return {};
    }
    return FIcons[static_cast<size_t>(index)];
}

QPixmap TImageList::GetPixmap(int index, QSize size) const
{
    return GetIcon(index).pixmap(size);
}

QPixmap LightDisabledPixmap(const QPixmap& pixmap)
{
    if (pixmap.isNull())
        return pixmap;
    // ARGB32 is not premultiplied, so colour and alpha can be scaled independently.
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Black becomes a mid grey, white stays white.
            const int light = 255 - (255 - qGray(line[x])) * 2 / 5;
            // Opaque black turns into grey 255 - 255 * 2 / 5 = 153 with alpha 255 * 3 / 5 = 153;
            // clear pixels stay clear. Multiplying comes first, as 2 / 5 alone is 0 in integers.
            line[x] = qRgba(light, light, light, qAlpha(line[x]) * 3 / 5);
        }
    }
    QPixmap result = QPixmap::fromImage(image);
    result.setDevicePixelRatio(pixmap.devicePixelRatio());
    return result;
}

QIcon WithLightDisabledForm(const QIcon& icon)
{
    // The new QIcon takes ownership of the engine.
    return icon.isNull() ? icon : QIcon(new TLightDisabledIconEngine(icon));
}

const TImageList& SharedImageList()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. An icon's place in the list equals the number in its file name.
    static const TImageList list = [] {
        InitializeImageResources();
        std::vector<QIcon> icons;
        // The indexes run without gaps, so the first missing one ends the list.
        for (int index = 0;; ++index) {
            const QString name = ResourceName("element", std::to_string(index));
            if (!QFile::exists(name)) {
                break;
            }
            icons.push_back(WithLightDisabledForm(QIcon(name)));
        }
        return TImageList(std::move(icons));
    }();
    return list;
}

QIcon CommandIcon(std::string_view itemName)
{
    InitializeImageResources();
    const QString name = ResourceName("command", itemName);
    return QFile::exists(name) ? WithLightDisabledForm(QIcon(name)) : QIcon();
}

QPixmap NamedPicture(std::string_view name, QSize size)
{
    InitializeImageResources();
    QSvgRenderer renderer(ResourceName("picture", name));
    if (!renderer.isValid()) {
        return {};
    }
    QPixmap pixmap(size);
    // A new QPixmap starts with undefined contents, which would show wherever the SVG draws
    // nothing.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    return pixmap;
}
