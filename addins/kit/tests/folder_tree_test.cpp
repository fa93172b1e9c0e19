// What the folder tree's model shows of a folder's entries, and what it asks of the files it
// reads but never shows.
#include "addins/kit/forms/folder_tree.h"
#include "addins/kit/tests/folder_tree_support.h"

#include "platform/testing/temp_dir.h"

#include <QAbstractFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>

#include <gtest/gtest.h>

namespace {

TEST(FolderTreeTest, FoldersShowTheStandardIconAndTypeAndFilesAreAnsweredWithoutALookUp)
{
    const TempDir folder;
    std::filesystem::create_directories(folder.Path() / "sub");
    // Files of types the MIME database knows by their names and contents.
    folder.Write("picture.png", std::string_view("\x89PNG\r\n\x1a\n", 8));
    folder.Write("notes.html", "<html><body>notes</body></html>\n");

    kit::TFolderTree tree;
    QFileSystemModel* model = tree.GetModel();
    const QString path = QString::fromStdString(folder.Path().string());
    bool loaded = false;
    QObject::connect(model, &QFileSystemModel::directoryLoaded,
        [&](const QString& read) { loaded = loaded || QDir(read) == QDir(path); });
    tree.show();
    tree.SelectFolder(path);
    tree.expand(model->index(path));
    ASSERT_TRUE(ProcessEventsUntil([&] { return loaded; }));
    ASSERT_TRUE(ProcessEventsUntil([&] { return model->rowCount(model->index(path)) == 1; }));

    const QModelIndex sub = model->index(path + QStringLiteral("/sub"));
    ASSERT_TRUE(sub.isValid());
    const QAbstractFileIconProvider standard;
    const QFileInfo subInfo(model->filePath(sub));
    EXPECT_EQ(model->type(sub), standard.type(subInfo));
    EXPECT_EQ(model->fileIcon(sub).name(), standard.icon(subInfo).name());
    EXPECT_EQ(model->fileIcon(sub).isNull(), standard.icon(subInfo).isNull());

    // The tree lists no file, so a file's type and icon, looked up in the MIME database in the
    // window's thread for every file of every folder read, are never asked.
    const QAbstractFileIconProvider* icons = model->iconProvider();
    ASSERT_NE(icons, nullptr);
    for (const char* name : { "picture.png", "notes.html" }) {
        const QFileInfo file(path + QLatin1Char('/') + QLatin1String(name));
        ASSERT_FALSE(standard.type(file).isEmpty()) << name;
        EXPECT_TRUE(icons->type(file).isEmpty()) << name;
        EXPECT_TRUE(icons->icon(file).isNull()) << name;
    }
}

// The model reads a folder's entries in the background and drops the rows a listing lacks: a
// listing taken before a folder was made, arriving after that folder was chosen, drops the
// chosen folder. The tree chooses it again as soon as it is back.
TEST(FolderTreeTest, AChosenFolderDroppedByAListingReadBeforeItWasMadeIsChosenAgain)
{
    const TempDir folder;
    const QString root = QString::fromStdString(folder.Path().string());
    std::filesystem::create_directories(folder.Path() / "old");
    kit::TFolderTree tree;
    tree.resize(300, 200);
    tree.show();
    TFolderReads reads(&tree);
    // The listing of the folder starts now, and is handed to the tree when it next serves its
    // events: after the new folder below was made and chosen.
    tree.SelectFolder(root + QStringLiteral("/old"));
    QFileSystemModel* model = tree.GetModel();
    if (model->canFetchMore(model->index(root)))
        model->fetchMore(model->index(root));
    QThread::msleep(300);
    std::filesystem::create_directories(folder.Path() / "new" / "deep");
    const QString chosen = root + QStringLiteral("/new/deep");
    tree.SelectFolder(chosen);
    ASSERT_TRUE(reads.WaitForFoldersAbove(chosen));
    EXPECT_TRUE(ProcessEventsUntil([&] { return ShowsCurrentFolder(&tree, chosen); }));
}

} // namespace
