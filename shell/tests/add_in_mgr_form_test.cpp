/*
 * Drives the add-in manager dialog through its list and buttons and checks what reaches the
 * add-ins, the main menu and the log. The fixture registers two add-ins, one that works and one
 * whose object cannot be made, loads them and gives their manager to the dialog. Showing the
 * dialog fills the list from the add-ins' present state; ticking a box changes no add-in until OK
 * applies it, and Cancel drops it.
 */
#include "add_in_test_fixture.h"

#include "fixture_add_in/fixture_add_in.h"
#include "platform/qt/controls/list_view.h"
#include "shell/addins/add_in.h"
#include "shell/addins/add_in_manager.h"
#include "shell/dialogs/add_in_mgr_form.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QPushButton>

namespace {

class AddInMgrFormTest : public AddInTest {
protected:
    AddInMgrFormTest()
    {
        // The icon and menu files are written, and both add-ins registered, before Initialize,
        // which loads them.
        QImage icon(32, 16, QImage::Format_RGB32);
        icon.fill(Qt::red);
        icon.save(QString::fromStdString((FAddInFiles.Path() / "kestrum.bmp").string()));
        const std::string menu
            = MenuFile("k.xml", R"(<MAINITEM caption="Generate" availableWhen="ALWAYS"/>)");
        Register("Kestrum",
            { { "COMObj", kFixtureAddInProgId }, { "InstalledDir", AddInDir() }, { "MenuFile", menu },
                { "IsActive", "True" }, { "DisplayName", "C++ 코드" }, { "Version", "1.0" },
                { "Company", "Tulvo" }, { "Copyright", "(c) 2004" }, { "IconFile", "kestrum.bmp" } });
        // Without IsActive, DisplayName and IconFile this row shows the defaults, and its COMObj
        // makes switching it on fail.
        Register("Unknown",
            { { "COMObj", "NoSuch.AddIn" }, { "InstalledDir", AddInDir() }, { "MenuFile", menu } });
        FDialog.SetAddInManager(&Initialize());
        // The dialog's lines join the manager's in the one Log, in the order they come.
        FDialog.OnLog = [this](const std::string& text) { Log.push_back(text); };
    }

    TListView& List() const { return *FDialog.GetAddInListView(); }
    Qt::CheckState Check(int row) const { return List().topLevelItem(row)->checkState(0); }
    void SetCheck(int row, bool on)
    {
        List().topLevelItem(row)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    }
    void Click(const char* button) { FDialog.findChild<QPushButton*>(button)->click(); }

    // Destroyed before the base class destructor frees the manager it was given.
    TAddInMgrForm FDialog;
};

} // namespace

TEST_F(AddInMgrFormTest, EveryShowingListsTheAddInsAfresh)
{
    FDialog.show();
    ASSERT_EQ(List().topLevelItemCount(), 2);
    EXPECT_EQ(List().topLevelItem(0)->text(0), "C++ 코드");
    EXPECT_EQ(List().topLevelItem(0)->text(1), "1.0");
    EXPECT_EQ(List().topLevelItem(1)->text(0), "Unknown"); // the display name defaults to the key
    EXPECT_EQ(Check(0), Qt::Checked);
    EXPECT_EQ(Check(1), Qt::Unchecked);
    EXPECT_FALSE(List().topLevelItem(0)->icon(0).isNull());
    EXPECT_TRUE(List().topLevelItem(1)->icon(0).isNull());
    // One image for two rows, as the second add-in names no icon.
    EXPECT_EQ(FDialog.GetAddInImageCount(), 1);
    EXPECT_EQ(List().headerItem()->text(0), "이름");
    EXPECT_EQ(List().headerItem()->text(1), "버전");

    // Unchecked, then cancelled: forgotten at the next showing, and the icons do not pile up.
    SetCheck(0, false);
    Click("CancelButton");
    EXPECT_TRUE(AddIn("Kestrum")->IsActive());
    FDialog.show();
    EXPECT_EQ(Check(0), Qt::Checked);
    EXPECT_EQ(FDialog.GetAddInImageCount(), 1);
    FDialog.hide();
}

TEST_F(AddInMgrFormTest, OKSwitchesTheAddInsToTheirCheckBoxes)
{
    FDialog.show();
    // Drops what loading the add-ins recorded, so that the comparison below sees the effects of OK
    // alone.
    TakeFixtureLog();
    Log.clear();
    SetCheck(0, false);
    SetCheck(1, true); // its object cannot be made
    Click("OKButton");
    EXPECT_FALSE(FDialog.isVisible());
    EXPECT_EQ(FDialog.result(), QDialog::Accepted);
    EXPECT_FALSE(AddIn("Kestrum")->IsActive());
    // The entry is hidden, not removed: Entry would return null for one that is gone.
    EXPECT_FALSE(Entry(FHost.GetMenu("ToolsMenu"), "Generate")->isVisible());
    // The add-in is told to finish before its object is let go, and the one that failed adds
    // nothing here.
    EXPECT_EQ(TakeFixtureLog(), "MorvaneFixture.AddIn FinalizeAddIn\nMorvaneFixture.AddIn released\n");
    EXPECT_EQ(Log.at(0), "Add-In \"Kestrum\" 이(가) 비활성화되었습니다.");
    EXPECT_EQ(LogLinesWith("Add-In \"Unknown\" 메뉴 등록에 실패했습니다."), 1);

    FDialog.show();
    EXPECT_EQ(Check(0), Qt::Unchecked);
    // The box ticked for the add-in that failed is clear again: the list shows the add-ins' state,
    // not the last ticks.
    EXPECT_EQ(Check(1), Qt::Unchecked);
    SetCheck(0, true);
    Click("OKButton");
    EXPECT_TRUE(AddIn("Kestrum")->IsActive());
    EXPECT_TRUE(Entry(FHost.GetMenu("ToolsMenu"), "Generate")->isVisible());
}

TEST_F(AddInMgrFormTest, TheTooltipHoldsTheRegistryDetailsLineByLine)
{
    // The plain text parts its lines with \r; the row's tooltip below holds the same details as
    // rich text.
    EXPECT_EQ(TAddInMgrForm::AddInInfoTip(*AddIn("Kestrum")),
        "Add-In Name - Kestrum\rDisplay Name - C++ 코드\rCompany - Tulvo\rCopyright - (c) 2004\rVersion - "
        "1.0\r"
        "COM Object - MorvaneFixture.AddIn\rInstalled Dir - "
            + AddInDir());
    FDialog.show();
    const QString tip = List().topLevelItem(0)->toolTip(0);
    EXPECT_TRUE(tip.contains(QStringLiteral("white-space:pre"))); // a long folder never wraps
    EXPECT_TRUE(tip.contains(QStringLiteral("Display Name - C++ 코드<br>Company - Tulvo")));
    EXPECT_EQ(List().topLevelItem(0)->toolTip(1), tip);
    FDialog.hide();
}

TEST(AddInMgrForm, WithoutAddInsTheListIsEmptyAndOKOnlyCloses)
{
    // No manager is set, so both showing and OK must work without one.
    TAddInMgrForm form;
    EXPECT_EQ(form.objectName(), "AddInMgrForm");
    EXPECT_EQ(form.windowTitle(), "Add-In 관리자");
    form.show();
    EXPECT_EQ(form.GetAddInListView()->topLevelItemCount(), 0);
    form.findChild<QPushButton*>("OKButton")->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
}
