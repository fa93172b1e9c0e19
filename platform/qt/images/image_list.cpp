#include "platform/qt/images/image_list.h"

#include <QFile>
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

QString ResourceName(const char* folder, std::string_view name)
{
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

const TImageList& SharedImageList()
{
    static const TImageList list = [] {
        InitializeImageResources();
        std::vector<QIcon> icons;
        // The indexes run without gaps, so the first missing one ends the list.
        for (int index = 0;; ++index) {
            const QString name = ResourceName("element", std::to_string(index));
            if (!QFile::exists(name)) {
                break;
            }
            icons.emplace_back(name);
        }
        return TImageList(std::move(icons));
    }();
    return list;
}

QIcon CommandIcon(std::string_view itemName)
{
    InitializeImageResources();
    const QString name = ResourceName("command", itemName);
    return QFile::exists(name) ? QIcon(name) : QIcon();
}

QPixmap NamedPicture(std::string_view name, QSize size)
{
    InitializeImageResources();
    QSvgRenderer renderer(ResourceName("picture", name));
    if (!renderer.isValid()) {
        return {};
    }
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    return pixmap;
}
