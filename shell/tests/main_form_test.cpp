/*
 * Drives a real TMainForm without a controller and watches what comes out of it: the callbacks it
 * raises, the message boxes it asks for and the state of its widgets. Input arrives through menu
 * items, through the combo boxes or as simulated mouse and key events. The layout tests save from
 * one form and load into a second one over the same scoped registry. Tests that ask for
 * visibility, geometry or focus must show the form first, as Qt answers those for shown windows.
 */
#include "shell/main/main_form.h"

#include "nls/nls_startup.h"
#include "panels/info/information_frame.h"
#include "panels/inspector/inspector_frame.h"
#include "panels/inspector/property_editor.h"
#include "platform/files/paths.h"
#include "platform/qt/controls/area_title_bar.h"
#include "platform/qt/controls/dx_bar.h"
#include "platform/qt/controls/dx_inspector.h"
#include "platform/testing/scoped_registry_dir.h"
#include "platform/testing/temp_dir.h"
#include "platform/ui/recording_message_port.h"
#include "shell/main/main_form_settings.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// The member order matters: the registry and the message port are built before the form and
// destroyed after it, so both are in place for the form's whole life.
class MainFormTest : public ::testing::Test {
protected:
    void SetUp() override { QCoreApplication::setApplicationName(QStringLiteral("Tulvo Morvane")); }

    // Types a text into an editable combo and presses Enter, as a user does.
    static void Enter(QComboBox* combo, const QString& text)
    {
        combo->lineEdit()->setText(text);
        // Setting the line edit's text does not raise textActivated, so the signal is emitted by
        // hand. This needs neither a shown window nor the keyboard focus.
        emit combo->textActivated(text);
    }

    ScopedRegistryDir FRegistry;
    TRecordingMessagePort FMessages;
    TMainForm FForm;
};

} // namespace

TEST_F(MainFormTest, CaptionIsTheTitleAndTheProjectText)
{
    EXPECT_EQ(FForm.windowTitle(), QStringLiteral("Tulvo Morvane"));
    FForm.SetProjectCaption("Model.mvj");
    EXPECT_EQ(FForm.windowTitle(), QStringLiteral("Tulvo Morvane - Model.mvj"));
    // An empty text removes the " - " separator as well, not just the name.
    FForm.SetProjectCaption("");
    EXPECT_EQ(FForm.windowTitle(), QStringLiteral("Tulvo Morvane"));
}

TEST_F(MainFormTest, EveryItemKeepsItsComponentName)
{
    // Stops here when the item is missing, since the lines below dereference it.
    ASSERT_NE(FForm.Item("FileOpen"), nullptr);
    EXPECT_EQ(FForm.Item("FileOpen")->objectName(), QStringLiteral("FileOpen"));
    EXPECT_EQ(FForm.Item("FileOpen")->shortcut().toString(), QStringLiteral("Ctrl+O"));
    EXPECT_EQ(FForm.Item("FileOpen")->toolTip(), QStringLiteral("열기"));
    EXPECT_FALSE(FForm.Item("FileOpen")->icon().isNull());
    // findChild goes by objectName, so these lookups depend on the component names being set as
    // object names.
    EXPECT_NE(FForm.findChild<QObject*>(QStringLiteral("StatusBarInfo")), nullptr);
    EXPECT_NE(FForm.findChild<QObject*>(QStringLiteral("ModelExplorerPopupMenu")), nullptr);
    EXPECT_EQ(FForm.GetBar(TMainForm::biPalette)->Caption(), QStringLiteral("팔레트"));
}

TEST_F(MainFormTest, HidingTheInspectorLetsTheBrowserFillAndComeBack)
{
    FForm.resize(900, 700);
    // isVisible is true only when the parents are visible too, so without show() the checks for
    // hidden panels would pass for the wrong reason.
    FForm.show();
    FForm.SetInspectorVisible(false);
    EXPECT_FALSE(FForm.findChild<QWidget*>(QStringLiteral("InspectorDockPanel"))->isVisible());
    EXPECT_FALSE(FForm.Item("ViewInspector")->isChecked());
    FForm.SetBrowserVisible(false);
    // Both hidden: the whole left area goes.
    EXPECT_FALSE(FForm.findChild<QWidget*>(QStringLiteral("LeftDockPanel"))->isVisible());
    // Brings the panels back in the order browser, inspector; the left area has to return along
    // with its contents.
    FForm.SetBrowserVisible(true);
    FForm.SetInspectorVisible(true);
    EXPECT_TRUE(FForm.findChild<QWidget*>(QStringLiteral("LeftDockPanel"))->isVisible());
    EXPECT_TRUE(FForm.findChild<QWidget*>(QStringLiteral("InspectorDockPanel"))->isVisible());
}

TEST_F(MainFormTest, ZoomComboTextsBecomePercentages)
{
    std::vector<int> zooms;
    // The same callback serves the combo and the ViewZoom items, so the list below collects both
    // in the order they happen.
    FForm.OnZoomChange = [&](TMainForm&, int percent) { zooms.push_back(percent); };
    Enter(FForm.GetZoomCombo(), QStringLiteral("150 %"));
    // A percent sign without a number is refused: it adds one message request and no zoom, which
    // leaves 150 and 75 as the values relayed.
    Enter(FForm.GetZoomCombo(), QStringLiteral("%"));
    FForm.Item("ViewZoom75")->trigger();
    EXPECT_EQ(zooms, (std::vector<int> { 150, 75 }));
    ASSERT_EQ(FMessages.Requests.size(), 1U);
    EXPECT_EQ(FMessages.Requests[0].Text, "유효하지 않은 값입니다.");
    // The program's own writing raises nothing.
    FForm.SetZoomText("200%");
    EXPECT_EQ(zooms.size(), 2U);
}

TEST_F(MainFormTest, FontSizeComboIgnoresEmptyAndRefusesWords)
{
    std::vector<int> sizes;
    FForm.OnFontSizeChange = [&](TMainForm&, int size) { sizes.push_back(size); };
    // An empty text passes silently, with neither a size nor a message. The one request counted at
    // the end therefore belongs to "big".
    Enter(FForm.GetFontSizeCombo(), QString());
    Enter(FForm.GetFontSizeCombo(), QStringLiteral("12"));
    Enter(FForm.GetFontSizeCombo(), QStringLiteral("big"));
    EXPECT_EQ(sizes, std::vector<int> { 12 });
    EXPECT_EQ(FMessages.Requests.size(), 1U);
}

TEST_F(MainFormTest, ItemsReachTheirEvents)
{
    std::vector<std::string> seen;
    FForm.OnFileMenuClick = [&](QAction* item) { seen.push_back(item->objectName().toStdString()); };
    // Kind and argument are joined into one string, so "Pseudostate1" below stands for the kind
    // "Pseudostate" with argument 1. The item name ModelAddInitialState is not itself the kind.
    FForm.OnModelAddMenuClick
        = [&](const std::string& kind, int argument) { seen.push_back(kind + std::to_string(argument)); };
    FForm.OnModelAddDiagramMenuClick = [&](const std::string& kind) { seen.push_back(kind); };
    // The sign records the state after the click. ViewBrowser starts checked, so a single trigger
    // gives "ViewBrowser-".
    FForm.OnViewCheckMenuClick = [&](QAction* item, bool down) {
        seen.push_back(item->objectName().toStdString() + (down ? "+" : "-"));
    };
    FForm.Item("FileCreate")->trigger();
    FForm.Item("ModelAddInitialState")->trigger();
    // Item name and diagram kind differ in case here: Usecase in the item, UseCase in the kind
    // passed on.
    FForm.Item("ModelAddDiagramUsecaseDiagram")->trigger();
    FForm.Item("ViewBrowser")->trigger();
    EXPECT_EQ(
        seen, (std::vector<std::string> { "FileCreate", "Pseudostate1", "UseCaseDiagram", "ViewBrowser-" }));
}

TEST_F(MainFormTest, ToolbarItemsSwitchTheirBar)
{
    // The bar can only report itself visible inside a shown form. The item is a toggle: the first
    // trigger hides the bar and the second brings it back.
    FForm.show();
    FForm.Item("ViewToolbarsFormat")->trigger();
    EXPECT_FALSE(FForm.GetBar(TMainForm::biFormat)->isVisible());
    FForm.Item("ViewToolbarsFormat")->trigger();
    EXPECT_TRUE(FForm.GetBar(TMainForm::biFormat)->isVisible());
}

TEST_F(MainFormTest, PaletteButtonsFollowTheToolRule)
{
    std::vector<std::string> handlers;
    FForm.OnActiveHandlerChanged
        = [&](TMainForm&, const std::string& handler) { handlers.push_back(handler); };
    // The first click chooses the tool and the second one locks it. A locked tool stays chosen
    // when HandleToolFinished reports the end of its use, while ResetToSelectTool drops both tool
    // and lock.
    FForm.Item("ClassHandlerButton")->trigger();
    FForm.Item("ClassHandlerButton")->trigger();
    EXPECT_TRUE(FForm.Item("LockHandlerButton")->isChecked());
    EXPECT_TRUE(FForm.Item("ClassHandlerButton")->isChecked());
    FForm.HandleToolFinished();
    EXPECT_TRUE(FForm.Item("ClassHandlerButton")->isChecked());
    FForm.ResetToSelectTool();
    EXPECT_TRUE(FForm.Item("SelectHandlerButton")->isChecked());
    EXPECT_FALSE(FForm.Item("LockHandlerButton")->isChecked());
    // Two entries for the whole sequence: clicking the tool that is already active, and finishing
    // it while locked, report no change of handler.
    EXPECT_EQ(handlers, (std::vector<std::string> { "ClassCreateHandler", "SelectHandler" }));
}

TEST_F(MainFormTest, RecentFilesLoadNewestFirstUpToTheMaximum)
{
    std::vector<std::string> stored;
    for (int i = 0; i < 10; ++i) {
        stored.push_back("/m" + std::to_string(i) + ".mvj");
    }
    TMainFormSettings::WriteRecentFiles(stored);
    std::vector<std::string> added;
    // Set before LoadLayout, because the files are announced while the layout loads.
    FForm.OnRecentFileAdded = [&](TMainForm&, const std::string& file) { added.push_back(file); };
    FForm.LoadLayout();
    // The stored list has the newest file first, but loading adds from its end: /m9 goes in first
    // and /m0 last, which puts /m0 on top. All ten are announced, and the list keeps the five
    // added last, /m4 to /m0.
    EXPECT_EQ(FForm.GetRecentFiles(),
        (std::vector<std::string> { "/m0.mvj", "/m1.mvj", "/m2.mvj", "/m3.mvj", "/m4.mvj" }));
    EXPECT_EQ(added.size(), 10U);
    EXPECT_EQ(added.front(), "/m9.mvj");
}

TEST_F(MainFormTest, AMissingRecentFileIsReportedAndKept)
{
    // Adding does not check that the file exists; the check comes on opening. That is why one
    // message is expected after both calls.
    FForm.AddRecentFile("/no/such/file.mvj");
    bool opened = false;
    FForm.OnOpenRecentFile = [&](TMainForm&, const std::string&) { opened = true; };
    FForm.OpenRecentFile("/no/such/file.mvj");
    EXPECT_FALSE(opened);
    ASSERT_EQ(FMessages.Requests.size(), 1U);
    EXPECT_EQ(FMessages.Requests[0].Text, "/no/such/file.mvj 파일을 찾을 수 없습니다.");
    // A failed open does not remove the entry.
    EXPECT_EQ(FForm.GetRecentFiles().size(), 1U);
}

TEST_F(MainFormTest, LayoutPersistsBetweenRuns)
{
    FForm.resize(900, 700);
    FForm.show();
    FForm.SetInformationVisible(false);
    FForm.AddRecentFile("/kept.mvj");
    FForm.SaveLayout();

    // The second form shares FRegistry with the first, so it sees what SaveLayout wrote. FForm is
    // still alive at this point, so the saving is done by SaveLayout and not by a destructor.
    TMainForm next;
    next.LoadLayout();
    EXPECT_FALSE(next.GetInformationVisible());
    EXPECT_TRUE(next.GetBrowserVisible());
    EXPECT_EQ(next.GetRecentFiles(), std::vector<std::string> { "/kept.mvj" });
}

TEST_F(MainFormTest, TheInformationPaneHoldsTheBottomPlaceAndKeepsItsPage)
{
    TInformationFrame* information = FForm.GetInformationFrame();
    ASSERT_NE(information, nullptr);
    // Both ways of reaching the tabs must give the same widget, as the page is changed through the
    // frame and looked up through the form.
    EXPECT_EQ(FForm.PanelPageControl(TMainForm::apInformation), information->GetPageControl());
    EXPECT_NE(FForm.GetQuickDialogManager(), nullptr);
    int closed = 0;
    FForm.OnInformationTitleBarClose = [&](TMainForm&) { ++closed; };
    // Emitting the signal stands in for a click on the close button. The form passes it on as its
    // own event.
    emit information->GetTitleBar()->CloseClicked();
    EXPECT_EQ(closed, 1) << "the pane's own title bar closes it";

    FForm.show();
    // The page is chosen on the first form's frame; the second form builds its own frame and must
    // take the page from the registry.
    information->ShowWebPage();
    FForm.SaveLayout();
    TMainForm next;
    next.LoadLayout();
    EXPECT_EQ(next.GetInformationFrame()->GetPageControl()->currentIndex(), TInformationFrame::WebPage);
}

TEST_F(MainFormTest, TheBrowserAndInspectorKeepTheTabsClickedLast)
{
    FForm.resize(900, 700);
    FForm.show();
    // Tab rectangles are settled once the window is laid out and exposed; a click computed earlier
    // could land beside the tab.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&FForm));
    const int panels[] = { TMainForm::apBrowser, TMainForm::apInspector };
    for (const int panel : panels) {
        QTabWidget* pages = FForm.PanelPageControl(panel);
        ASSERT_NE(pages, nullptr) << panel;
        // At least two tabs are needed, since the click goes to index 1, which is not the first
        // page a tab widget starts on.
        ASSERT_GT(pages->count(), 1) << panel;
        QTabBar* tabs = pages->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        ASSERT_EQ(pages->currentIndex(), 1) << panel;
    }
    FForm.SaveLayout();

    TMainForm next;
    next.LoadLayout();
    for (const int panel : panels) {
        EXPECT_EQ(next.PanelPageControl(panel)->currentIndex(), 1) << panel;
    }
}

// A plain TEST and not the fixture: the fixture would build its form before the body runs, and so
// before the language file and the program directory are in place.
TEST(MainFormLanguageTest, ComponentNamesTakeTheirTextsFromTheLanguageFile)
{
    TempDir programDir;
    std::filesystem::create_directories(programDir.Path() / "NLS");
    {
        std::ofstream file(programDir.Path() / "NLS" / "MAINFRM.LNG");
        // Starts with the UTF-8 byte order mark. The enclosing block closes the stream, so the
        // text is on disk before the form looks for it.
        file << "\xEF\xBB\xBF[MainForm]\nFileOpen.Caption=Open a project...\nFileOpen.Hint=Open\n";
    }
    SetProgramDir(programDir.Path());
    // What the program's start-up does first: the control classes the language files know.
    InitializeMessageTable();
    ScopedRegistryDir registry;
    {
        // The form has its own block so that it is gone before the program directory is reset.
        TMainForm form;
        EXPECT_EQ(form.Item("FileOpen")->text(), QStringLiteral("Open a project..."));
        EXPECT_EQ(form.Item("FileOpen")->toolTip(), QStringLiteral("Open"));
        // Everything the file does not name keeps its built-in Korean text.
        EXPECT_EQ(form.Item("FileSave")->text(), QStringLiteral("저장(&S)"));
    }
    // The program directory is shared by the whole process; left set, it would send later tests to
    // this test's temporary directory.
    SetProgramDir({});
}

// A placement stored on a larger screen comes back whole on this one, keeping its size where
// the screen has room for it; a stored maximized window comes back maximized.
TEST_F(MainFormTest, AStoredPlacementComesBackWhollyOnTheScreen)
{
    FForm.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&FForm));
    const QRect screen = FForm.screen()->availableGeometry();
    // geometry() leaves out the window frame and frameGeometry() includes it, so their differences
    // are the frame's thickness on the four sides. The window must be exposed by now, as the frame
    // is not known earlier.
    const QRect inner = FForm.geometry(), outer = FForm.frameGeometry();
    // Where the window itself may lie: the screen less the frame around it.
    const QRect area = screen.marginsRemoved(QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
        outer.right() - inner.right(), outer.bottom() - inner.bottom()));
    const QSize size(560, 480);
    // QRect's bottomRight is the last point inside, hence the added (1, 1). With an area from (0,
    // 0) to (1919, 1079), the second case is stored at (1619, 879) and comes back at (1360, 600),
    // where 1360 + 560 - 1 = 1919 and 600 + 480 - 1 = 1079. The last case has no room for its size
    // and so becomes the area itself.
    const struct {
        const char* what;
        QRect stored;
        QRect restored;
    } cases[] = {
        { "inside", QRect(area.topLeft() + QPoint(20, 30), size),
            QRect(area.topLeft() + QPoint(20, 30), size) },
        { "off the bottom right", QRect(area.bottomRight() - QPoint(300, 200), size),
            QRect(area.bottomRight() + QPoint(1, 1) - QPoint(size.width(), size.height()), size) },
        { "off the top left", QRect(area.topLeft() - QPoint(1000, 500), size), QRect(area.topLeft(), size) },
        { "larger than the screen", QRect(area.topLeft() + QPoint(362, 149), area.size() + QSize(300, 100)),
            area },
    };
    for (const auto& c : cases) {
        TMainWindowSettings settings;
        settings.WindowState = wsNormal;
        settings.Left = c.stored.left();
        settings.Top = c.stored.top();
        settings.Width = c.stored.width();
        settings.Height = c.stored.height();
        TMainFormSettings::WriteMainWindow(settings);
        FForm.RestoreWindowPlacement();
        // Moves and resizes reach the window through events, so the geometry is compared after
        // they have been handled.
        QCoreApplication::processEvents();
        EXPECT_EQ(FForm.geometry(), c.restored) << c.what;
        EXPECT_TRUE(screen.contains(FForm.frameGeometry())) << c.what;
    }

    TMainWindowSettings maximized;
    maximized.WindowState = wsMaximized;
    // A window starting 100 short of the right edge would hang over it when brought back from
    // maximized. normalGeometry gives that later rectangle, so it is checked while the window is
    // still maximized.
    maximized.Left = area.right() - 100;
    maximized.Top = area.top();
    TMainFormSettings::WriteMainWindow(maximized);
    FForm.RestoreWindowPlacement();
    QCoreApplication::processEvents();
    EXPECT_TRUE(FForm.isMaximized());
    EXPECT_TRUE(area.contains(FForm.normalGeometry()));
}

// Typed into the box and entered with the key, as a user does: a number is relayed, whatever
// the list holds; a word brings the error box and the value shown before.
TEST_F(MainFormTest, TypedComboValuesAreTakenOrRefusedWithTheOldValueBack)
{
    std::vector<int> zooms;
    std::vector<int> sizes;
    FForm.OnZoomChange = [&](TMainForm&, int percent) { zooms.push_back(percent); };
    FForm.OnFontSizeChange = [&](TMainForm&, int size) { sizes.push_back(size); };
    FForm.resize(1000, 700);
    FForm.show();
    FForm.activateWindow();
    // Key focus goes to the active window; without the wait, focusWidget() below could still be
    // null.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&FForm));
    // These are the values a refusal has to bring back. Setting them from code raises no event, so
    // they do not appear in the lists compared at the end.
    FForm.SetZoomText("125%");
    FForm.SetFontSizeText("9");
    // Shown equal to Typed means the value is taken, otherwise the old one returns. The order
    // counts: both zoom refusals come while the box shows 125%, before 137 replaces it. "1x" shows
    // that a leading digit is not enough.
    const struct {
        const char* Name;
        QComboBox* Combo;
        Qt::Key Key;
        QString Typed;
        QString Shown;
    } cases[] = {
        { "zoom, a word", FForm.GetZoomCombo(), Qt::Key_Return, QStringLiteral("abc"),
            QStringLiteral("125%") },
        { "zoom, keypad Enter", FForm.GetZoomCombo(), Qt::Key_Enter, QStringLiteral("1x"),
            QStringLiteral("125%") },
        { "zoom, a number", FForm.GetZoomCombo(), Qt::Key_Return, QStringLiteral("137"),
            QStringLiteral("137") },
        { "font size, a word", FForm.GetFontSizeCombo(), Qt::Key_Return, QStringLiteral("abc"),
            QStringLiteral("9") },
        { "font size, a number", FForm.GetFontSizeCombo(), Qt::Key_Return, QStringLiteral("13"),
            QStringLiteral("13") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        FMessages.Requests.clear();
        // Clicked, then typed into whatever has the focus, as the window system delivers keys.
        QLineEdit* edit = c.Combo->lineEdit();
        QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        // Ctrl+A selects the old text so that the typing replaces it instead of adding to it.
        QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(focus, c.Typed);
        QTest::keyClick(focus, c.Key);
        // For example "abc" against "125%" differs, so one message is due; "137" against "137" is
        // equal, so none is.
        const bool refused = c.Shown != c.Typed;
        ASSERT_EQ(FMessages.Requests.size(), refused ? 1U : 0U);
        if (refused) {
            EXPECT_EQ(FMessages.Requests[0].Text, "유효하지 않은 값입니다.");
        }
        EXPECT_EQ(c.Combo->currentText(), c.Shown);
    }
    // One entry per accepted number, so a single press of Enter does not relay the value twice.
    EXPECT_EQ(zooms, std::vector<int> { 137 });
    EXPECT_EQ(sizes, std::vector<int> { 13 });

    // A font name goes on as typed, one the list lacks too.
    std::vector<std::string> names;
    FForm.OnFontNameChange = [&](TMainForm&, const std::string& name) { names.push_back(name); };
    QLineEdit* edit = FForm.GetFontNameCombo()->lineEdit();
    QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(focus, QStringLiteral("Morvane Sans"));
    QTest::keyClick(focus, Qt::Key_Return);
    EXPECT_EQ(names, std::vector<std::string> { "Morvane Sans" });
}
