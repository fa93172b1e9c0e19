#include "nls/nls_manager.h"
#include "nls/nls_startup.h"
#include "platform/files/file_io.h"
#include "platform/testing/scoped_registry_dir.h"
#include "platform/testing/temp_dir.h"
#include "shell/main/main_form.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

// The main form's menus as the language files see them: each submenu is one item (its action
// carries the caption), and a popup menu is a menu, never also an item.
TEST(MainFormLanguageTest, SubmenusAreItemsOnceAndPopupMenusAreNone)
{
    // What the program's start-up does first: the control classes the language files know.
    InitializeMessageTable();
    ScopedRegistryDir registry;
    TempDir folder;
    TMainForm form;
    const std::filesystem::path file = folder.Path() / "MAINFRM.LNG";
    WriteFileAtomic(file, "");
    TNLSManager& nls = NLSManager();
    nls.SetLanguageFile(file);
    nls.SetWriteMode();
    nls.LocalizeComponent(&form);
    nls.ResetWriteMode();
    const std::string written = ReadFileBytes(file);
    EXPECT_NE(written.find("FileUnits.Caption="), std::string::npos);
    EXPECT_NE(written.find("FileMenu.Caption="), std::string::npos);
    EXPECT_EQ(written.find("ModelExplorerPopupMenu.Caption"), std::string::npos);
    EXPECT_EQ(written.find("DiagramEditorPopupMenu.Hint"), std::string::npos);

    // Read back: the submenu's item takes the new caption, which its menu shows.
    WriteFileAtomic(file, "\xEF\xBB\xBF[MainForm]\nFileUnits.Caption=단위(&T)\n");
    nls.SetLanguageFile(file);
    nls.LocalizeComponent(&form);
    EXPECT_EQ(form.Item("FileUnits")->text(), QStringLiteral("단위(&T)"));
    EXPECT_EQ(form.Item("FileUnits")->menu(), form.Menu("FileUnits"));
}
