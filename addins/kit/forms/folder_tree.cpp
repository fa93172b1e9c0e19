#include "addins/kit/forms/folder_tree.h"

#include <QAbstractFileIconProvider>
#include <QDir>
#include <QFileSystemModel>
#include <QScrollBar>

namespace kit {

namespace {

// The model reads every entry of a folder, files too, and asks its provider for each one's
// icon and type in the window's thread; for a file the default provider consults the MIME
// database. The tree never shows a file: files are answered without it.
class TFolderOnlyIcons : public QAbstractFileIconProvider {
public:
    using QAbstractFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override
    {
        return info.isDir() ? QAbstractFileIconProvider::icon(info) : QIcon();
    }
    QString type(const QFileInfo& info) const override
    {
        return info.isDir() ? QAbstractFileIconProvider::type(info) : QString();
    }
};

} // namespace

TFolderTree::TFolderTree(QWidget* parent)
    : QTreeView(parent)
    , FIcons(std::make_unique<TFolderOnlyIcons>())
    , FModel(new QFileSystemModel(this))
{
    FModel->setIconProvider(FIcons.get());
    FModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    FModel->setRootPath(QDir::rootPath());
    setModel(FModel);
    setHeaderHidden(true);
    for (int column = 1; column < FModel->columnCount(); ++column)
        hideColumn(column);
    // Every folder read may move the followed one: the view follows once the rows are in.
    connect(FModel, &QFileSystemModel::directoryLoaded, this, [this] { Follow(); });
    connect(FModel, &QFileSystemModel::layoutChanged, this, [this] { Follow(); });
    for (QScrollBar* bar : { verticalScrollBar(), horizontalScrollBar() })
        connect(bar, &QScrollBar::actionTriggered, this, [this] { StopFollowing(); });
}

TFolderTree::~TFolderTree()
{
    delete FModel;
}

void TFolderTree::SelectFolder(const QString& path)
{
    FFollowed = path;
    const QModelIndex index = FModel->index(path);
    setCurrentIndex(index);
    Follow();
}

void TFolderTree::Follow()
{
    if (FFollowed.isEmpty())
        return;
    const QModelIndex index = FModel->index(FFollowed);
    if (!index.isValid() || (currentIndex() != index && currentIndex().isValid())) {
        // Another folder was made current meanwhile, or the folder is gone.
        StopFollowing();
        return;
    }
    // A listing of a folder above, read before the chosen one was made, drops its row and
    // leaves no current item; asked for again, the model has the folder back.
    if (currentIndex() != index)
        setCurrentIndex(index);
    if (isVisible())
        scrollTo(index, QAbstractItemView::PositionAtCenter);
}

void TFolderTree::showEvent(QShowEvent* event)
{
    QTreeView::showEvent(event);
    Follow();
}

void TFolderTree::resizeEvent(QResizeEvent* event)
{
    QTreeView::resizeEvent(event);
    Follow();
}

void TFolderTree::mousePressEvent(QMouseEvent* event)
{
    StopFollowing();
    QTreeView::mousePressEvent(event);
}

void TFolderTree::keyPressEvent(QKeyEvent* event)
{
    StopFollowing();
    QTreeView::keyPressEvent(event);
}

void TFolderTree::wheelEvent(QWheelEvent* event)
{
    StopFollowing();
    QTreeView::wheelEvent(event);
}

} // namespace kit
