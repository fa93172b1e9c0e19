#pragma once

#include <QTreeView>

#include <memory>

class QAbstractFileIconProvider;
class QFileSystemModel;

namespace kit {

// The folders of the file system from its root, for picking one. The model reads folders in
// the background, so the rows above a chosen folder keep arriving after it was chosen: the tree
// follows the chosen folder, keeping it in sight and choosing it again should a listing read
// before it existed drop it, until the user works the tree.
class TFolderTree : public QTreeView {
public:
    explicit TFolderTree(QWidget* parent = nullptr);
    ~TFolderTree() override;

    QFileSystemModel* GetModel() const { return FModel; }
    // Makes the folder the current item, opens the folders above it and keeps it in sight.
    void SelectFolder(const QString& path);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void Follow();
    void StopFollowing() { FFollowed.clear(); }

    // Outlives the model, which uses it.
    std::unique_ptr<QAbstractFileIconProvider> FIcons;
    QFileSystemModel* FModel;
    // The folder kept in sight; empty once the user took over.
    QString FFollowed;
};

} // namespace kit
