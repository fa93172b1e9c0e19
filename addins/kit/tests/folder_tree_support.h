#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QStringList>
#include <QThread>
#include <QTreeView>

#include <filesystem>
#include <functional>
#include <string>

// Many folders beside each other below `folder` (f000, f001, ...); answers the last, whose row
// lies far below the first once the tree has read them all.
inline QString ManyFolders(const std::filesystem::path& folder, int count = 300)
{
    std::filesystem::path last;
    for (int i = 0; i < count; ++i) {
        const std::string name = std::to_string(1000 + i).substr(1);
        last = folder / ("f" + name);
        std::filesystem::create_directories(last);
    }
    return QString::fromStdString(last.string());
}

// Processes events until `done` answers true; false when it never does within a bound far
// above what any machine needs.
inline bool ProcessEventsUntil(const std::function<bool()>& done)
{
    QDeadlineTimer deadline(20000);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(5);
    }
    return true;
}

// Records the folders a tree's model reads in the background.
class TFolderReads {
public:
    explicit TFolderReads(QTreeView* tree)
    {
        auto* model = qobject_cast<QFileSystemModel*>(tree->model());
        FConnection = QObject::connect(model, &QFileSystemModel::directoryLoaded,
            [this](const QString& path) { FLoaded << QDir(path).path(); });
    }
    ~TFolderReads() { QObject::disconnect(FConnection); }
    TFolderReads(const TFolderReads&) = delete;
    TFolderReads& operator=(const TFolderReads&) = delete;

    // Waits until every folder above `path` (the root's own list aside) has been read, and
    // the model has sorted what it read.
    bool WaitForFoldersAbove(const QString& path)
    {
        QStringList wanted;
        for (QDir dir = QFileInfo(path).dir(); !dir.isRoot(); dir.setPath(QFileInfo(dir.path()).path()))
            wanted << dir.path();
        const bool read = ProcessEventsUntil([&] {
            for (const QString& folder : wanted)
                if (!FLoaded.contains(folder))
                    return false;
            return true;
        });
        // What was read is sorted in by events posted after the signal.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return read;
    }

private:
    QStringList FLoaded;
    QMetaObject::Connection FConnection;
};

// The folder is the tree's current item and its row lies wholly inside the visible part.
inline bool ShowsCurrentFolder(QTreeView* tree, const QString& path)
{
    const auto* model = qobject_cast<QFileSystemModel*>(tree->model());
    const QModelIndex index = model->index(path);
    return index.isValid() && tree->currentIndex() == index
        && tree->viewport()->rect().contains(tree->visualRect(index));
}
