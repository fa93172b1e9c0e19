/*
 * Runs the add-in manager from end to end: registry values and menu files go in, and the tests
 * look at the form's menus and tabs, the log, the stored IsActive values and the calls that the
 * fixture COM objects record. Add-ins are registered before Initialize, because their keys are
 * read at load; FreeManager ends a run and writes the state back. Taking the fixture log also
 * empties it, so a comparison covers just the calls since the last take. Entries are triggered as
 * QActions, which carries an action id to the object's DoMenuAction.
 */
#include "add_in_test_fixture.h"

#include "fixture_add_in/fixture_add_in.h"
#include "platform/qt/controls/dx_bar_group.h"
#include "platform/registry/registry.h"
#include "shell/addins/add_in.h"
#include "shell/addins/add_in_manager.h"
#include "shell/addins/frame_window_add_in.h"
#include "shell/addins/morvane_add_in.h"
#include "shell/main/main_form_items.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <fstream>

namespace {

// Covers three placements: without a base an entry goes to the Tools menu, MODEL with index 0 puts
// it first in the Model menu, and new_top makes a separate menu. The action ids differ, so the
// fixture log tells which entry was triggered.
const char kEntries[] = R"(
    <MAINITEM caption="Generate" actionId="7" availableWhen="ALWAYS"/>
    <MAINITEM caption="Check" actionId="8" base="MODEL" index="0"/>
    <MAINITEM caption="Code" base="new_top" index="5">
      <MAINITEM caption="Forward" actionId="1" availableWhen="ALWAYS"/>
      <MAINITEM caption="More"><MAINITEM caption="Deep" actionId="2" availableWhen="ALWAYS"/></MAINITEM>
    </MAINITEM>)";
// Without a location an entry goes into the popup menus of both the explorer and the diagram
// editor, while EXPLORER keeps it to the first. Unlike base, location is matched by exact letter
// case, so "Explorer" places the entry in neither.
const char kPopupEntries[] = R"(
    <POPUPITEM caption="Reverse" actionId="3"/>
    <POPUPITEM caption="Explore" location="EXPLORER"/>
    <POPUPITEM caption="Nowhere" location="Explorer"/>)";

// The COM tests share one set of entries through this class, so a change to a caption, index or
// action id in the constants above touches the expectations of several tests.
class AddInManagerTest : public AddInTest {
protected:
    // A COM add-in in the add-ins' folder with the entries above.
    void RegisterComAddIn(const std::string& keyName, const char* progId, const char* isActive)
    {
        TValues values = { { "COMObj", progId }, { "InstalledDir", AddInDir() },
            { "MenuFile", MenuFile(keyName + ".xml", kEntries, kPopupEntries) }, { "Version", "1.2" } };
        // Null leaves the value out of the key, which is not the same as "False": the load then
        // has to write the default itself.
        if (isActive) {
            values.emplace_back("IsActive", isActive);
        }
        Register(keyName, values);
    }

    QMenu* Menu(const char* name) const { return FForm.Menu(name); }
    QMenu* TopMenu(const QString& caption) const
    {
        // Entry gives null for a caption that is not there. Passing that on lets a test check that
        // a top menu has gone.
        QAction* item = Entry(FForm.GetMainMenuBar(), caption);
        return item ? item->menu() : nullptr;
    }
};

} // namespace

TEST_F(AddInManagerTest, AnActiveAddInIsCreatedAtLoadAndItsEntriesShow)
{
    RegisterComAddIn("Kestrum", kFixtureAddInProgId, "True");
    PAddInManager& manager = Initialize();
    ASSERT_EQ(manager.GetAddInCount(), 1);
    auto* addIn = dynamic_cast<PMorvaneAddIn*>(manager.GetAddInAt(0));
    ASSERT_NE(addIn, nullptr);
    EXPECT_TRUE(addIn->IsActive());
    EXPECT_NE(addIn->GetAddInObject(), nullptr);
    EXPECT_EQ(TakeFixtureLog(), "MorvaneFixture.AddIn InitializeAddIn\n");
    // The whole log is compared, so the order counts too: the add-in is reported as read before
    // its menu is reported as registered.
    EXPECT_EQ(Log,
        (std::vector<std::string> {
            "Add-In \"Kestrum\" 읽기를 완료했습니다.", "Add-In \"Kestrum\" 메뉴가 등록되었습니다." }));

    QAction* generate = Entry(Menu("ToolsMenu"), "Generate");
    ASSERT_NE(generate, nullptr);
    EXPECT_TRUE(generate->isVisible());
    EXPECT_TRUE(generate->isEnabled()); // ALWAYS
    EXPECT_EQ(Menu("ModelMenu")->actions().first()->text(), "Check"); // index 0
    // A base of NEW_TOP in any letter case makes a menu of the menu bar, at its index.
    QMenu* code = TopMenu("Code");
    ASSERT_NE(code, nullptr);
    // The index counts from zero, so Code stands sixth in the menu bar.
    EXPECT_EQ(FForm.GetMainMenuBar()->actions().at(5)->text(), "Code");
    EXPECT_NE(Entry(Entry(code, "More")->menu(), "Deep"), nullptr);
    EXPECT_NE(Entry(Menu("ModelExplorerPopupMenu"), "Reverse"), nullptr);
    EXPECT_NE(Entry(Menu("DiagramEditorPopupMenu"), "Reverse"), nullptr);
    EXPECT_NE(Entry(Menu("ModelExplorerPopupMenu"), "Explore"), nullptr);
    EXPECT_EQ(Entry(Menu("DiagramEditorPopupMenu"), "Explore"), nullptr);
    EXPECT_EQ(Entry(Menu("ModelExplorerPopupMenu"), "Nowhere"), nullptr);
    EXPECT_EQ(Entry(Menu("DiagramEditorPopupMenu"), "Nowhere"), nullptr);

    // Generate sends 7, and Deep, nested two levels down, sends 2: an entry in a submenu keeps its
    // own action id.
    generate->trigger();
    Entry(Entry(code, "More")->menu(), "Deep")->trigger();
    EXPECT_EQ(TakeFixtureLog(), "MorvaneFixture.AddIn DoMenuAction 7\nMorvaneFixture.AddIn DoMenuAction 2\n");
}

TEST_F(AddInManagerTest, AnInactiveAddInHasNoObjectUntilItIsSwitchedOn)
{
    RegisterComAddIn("Kestrum", kFixtureAddInProgId, nullptr);
    PAddInManager& manager = Initialize();
    auto* addIn = dynamic_cast<PMorvaneAddIn*>(manager.GetAddInAt(0));
    ASSERT_NE(addIn, nullptr);
    EXPECT_FALSE(addIn->IsActive());
    EXPECT_EQ(addIn->GetAddInObject(), nullptr);
    EXPECT_EQ(TakeFixtureLog(), "");
    // A subkey without IsActive gets "False" at load.
    EXPECT_EQ(StoredIsActive("Kestrum"), "False");
    // The entries are built all the same, only hidden; the message about them is held back while
    // the add-in is off.
    EXPECT_EQ(LogLinesWith("메뉴가 등록되었습니다"), 0);

    QAction* generate = Entry(Menu("ToolsMenu"), "Generate");
    ASSERT_NE(generate, nullptr);
    EXPECT_FALSE(generate->isVisible());
    // There is no object yet to receive action 7, so the trigger has to pass without a call.
    generate->trigger();
    EXPECT_EQ(TakeFixtureLog(), "");

    addIn->SetActive(true);
    EXPECT_TRUE(addIn->IsActive());
    EXPECT_EQ(TakeFixtureLog(), "MorvaneFixture.AddIn InitializeAddIn\n");
    EXPECT_EQ(Log.back(), "Add-In \"Kestrum\" 이(가) 활성화되었습니다.");
    // Shown where they were built; menus are never built again.
    EXPECT_EQ(Entry(Menu("ToolsMenu"), "Generate"), generate);
    EXPECT_TRUE(generate->isVisible());
    EXPECT_TRUE(TopMenu("Code")->menuAction()->isVisible());

    addIn->SetActive(false);
    // The order matters: the object is told to finish while it is still held, and is let go within
    // the same SetActive call.
    EXPECT_EQ(TakeFixtureLog(), "MorvaneFixture.AddIn FinalizeAddIn\nMorvaneFixture.AddIn released\n");
    EXPECT_EQ(addIn->GetAddInObject(), nullptr);
    EXPECT_FALSE(generate->isVisible());
    EXPECT_FALSE(TopMenu("Code")->menuAction()->isVisible());
    EXPECT_EQ(Log.back(), "Add-In \"Kestrum\" 이(가) 비활성화되었습니다.");
    // Counts the lines instead of looking at the last one, because a repeated message would equal
    // the one already there.
    const size_t lines = Log.size();
    addIn->SetActive(false); // unchanged: nothing happens
    EXPECT_EQ(Log.size(), lines);
}

TEST_F(AddInManagerTest, FreeingFinalisesTheActiveAddInsAndWritesIsActiveBack)
{
    RegisterComAddIn("A_On", kFixtureAddInProgId, "yes");
    RegisterComAddIn("B_Off", kFixtureOtherAddInProgId, " yes"); // a blank in front: inactive
    PAddInManager& manager = Initialize();
    // The letter prefixes of the key names fix the order, so index 0 is A_On and index 1 is B_Off.
    ASSERT_EQ(manager.GetAddInCount(), 2);
    EXPECT_TRUE(manager.GetAddInAt(0)->IsActive());
    EXPECT_FALSE(manager.GetAddInAt(1)->IsActive());
    TakeFixtureLog();
    // Fetched before the manager is freed, since the menu no longer finds the entry afterwards.
    QAction* generate = Entry(Menu("ToolsMenu"), "Generate");

    FreeManager();
    EXPECT_EQ(TakeFixtureLog(), "MorvaneFixture.AddIn FinalizeAddIn\nMorvaneFixture.AddIn released\n");
    // The state is written back in one form: the registered "yes" becomes "True", and " yes",
    // which was read as off, becomes "False".
    EXPECT_EQ(StoredIsActive("A_On"), "True");
    EXPECT_EQ(StoredIsActive("B_Off"), "False");
    // The items leave the menus at once and are deleted when the event is done.
    EXPECT_EQ(Entry(Menu("ToolsMenu"), "Generate"), nullptr);
    EXPECT_EQ(TopMenu("Code"), nullptr);
    EXPECT_EQ(Entry(Menu("ModelExplorerPopupMenu"), "Reverse"), nullptr);
    QPointer<QAction> gone = generate;
    // No event loop runs in the test, so the deferred deletes are delivered by hand. Without this
    // call the QPointer would still be set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
}

TEST_F(AddInManagerTest, IsActiveGoesToTheUsersOverlayWhenTheMachineHiveIsNotWritable)
{
    RegisterComAddIn("Kestrum", kFixtureAddInProgId, "False");
    PAddInManager& manager = Initialize();
    manager.GetAddInAt(0)->SetActive(true);
    const auto machine = FRegistry.Path() / "machine.reg";
    // The add-in's own values come from a drop-in file in machine.d, so replacing this file with a
    // bare header does not unregister it.
    std::ofstream(machine) << "MORVANE REGISTRY 1\n";
    std::filesystem::permissions(machine,
        std::filesystem::perms::owner_write | std::filesystem::perms::group_write
            | std::filesystem::perms::others_write,
        std::filesystem::perm_options::remove);

    FreeManager();
    // The drop-in still says "False", so reading "True" shows that the overlay wins over the
    // machine's value.
    EXPECT_EQ(StoredIsActive("Kestrum"), "True");
    // The file itself is read as well, because the value above does not tell where it was stored.
    std::ifstream overlay(FRegistry.Path() / "machine-overlay.reg");
    const std::string text((std::istreambuf_iterator<char>(overlay)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"IsActive\"=\"True\""), std::string::npos) << text;
}

TEST_F(AddInManagerTest, ARemovedAddInLeavesNoKeyThatFailsTheNextStart)
{
    // The writable case has to come first: the second pass takes the write permission from
    // machine.reg, and nothing in the loop gives it back.
    for (const bool machineWritable : { true, false }) {
        SCOPED_TRACE(machineWritable ? "the machine hive" : "the user's overlay");
        // A key of its own for each pass keeps leftovers of the first from deciding the second.
        const std::string key = machineWritable ? "Kestrum" : "Dellaq";
        RegisterComAddIn(key, kFixtureAddInProgId, "False");
        if (!machineWritable) {
            const auto machine = FRegistry.Path() / "machine.reg";
            // Opening for append creates the file if it is missing and keeps its content if not.
            // The permissions call below would throw on a path that does not exist.
            std::ofstream(machine, std::ios::app).flush();
            std::filesystem::permissions(machine,
                std::filesystem::perms::owner_write | std::filesystem::perms::group_write
                    | std::filesystem::perms::others_write,
                std::filesystem::perm_options::remove);
        }
        Initialize();
        ASSERT_NE(AddIn(key), nullptr);
        // The add-in was registered as "False", so switching it on makes the stored "True" below a
        // proof that FreeManager wrote something.
        AddIn(key)->SetActive(true);
        FreeManager();
        ASSERT_EQ(StoredIsActive(key), "True");

        // Uninstalled: its drop-in goes, the value written back stays where it was written.
        for (const auto& file : std::filesystem::directory_iterator(FRegistry.Path() / "machine.d")) {
            // The dash in front and the extension behind the key limit the match to this add-in's
            // file.
            if (file.path().filename().string().find("-" + key + ".reg") != std::string::npos) {
                std::filesystem::remove(file.path());
            }
        }
        Log.clear();
        TakeFixtureLog();
        // Only the written-back IsActive is left under the key now. A registration without
        // InstalledDir is otherwise logged as a failure, as for A_NoFolder in the next test, so
        // the load has to tell such a remnant from a faulty add-in.
        Initialize();
        EXPECT_EQ(AddIn(key), nullptr);
        EXPECT_EQ(LogLinesWith(key), 0) << "nothing fails, nothing is said";
        EXPECT_EQ(StoredIsActive(key), "<none>");
        FreeManager();
        // Looked up after the second FreeManager, so that a key brought back by its write would be
        // noticed too.
        TRegistry registry(HKEY_LOCAL_MACHINE);
        EXPECT_FALSE(registry.KeyExists(std::string(PAddIn::AddInsKey) + "\\" + key)) << "taken away";
    }
}

TEST_F(AddInManagerTest, AnAddInThatFailsIsLoggedAndTheOthersLoad)
{
    // A class whose library is no library: the loader refuses it.
    const auto notALibrary = WriteAddInFile("broken.so", "not a library");
    {
        // Follows the usual COM chain: the ProgID names a class id, and InprocServer32 under that
        // id names the library. The file does exist, so the failure comes from loading it and not
        // from a missing path.
        TRegistry classes(HKEY_CURRENT_USER);
        ASSERT_TRUE(classes.OpenKey("\\Software\\Classes\\Broken.AddIn\\CLSID", true));
        classes.WriteString("", "{0B0B0B0B-0000-4000-8000-000000000001}");
        ASSERT_TRUE(classes.OpenKey(
            "\\Software\\Classes\\CLSID\\{0B0B0B0B-0000-4000-8000-000000000001}\\InprocServer32", true));
        classes.WriteString("", notALibrary.string());
    }
    Register("A_NoFolder", { { "COMObj", kFixtureAddInProgId }, { "MenuFile", "a.xml" } });
    RegisterComAddIn("B_Unknown", "NoSuch.AddIn", "True");
    RegisterComAddIn("C_BrokenLibrary", "Broken.AddIn", "True");
    // InitializeAddIn fails here, so the fixture log shows the object released without a
    // FinalizeAddIn, and the message ends with the object's own reason.
    RegisterComAddIn("D_Throwing", kFixtureThrowingAddInProgId, "True");
    Register("E_BadMenu",
        { { "COMObj", kFixtureOtherAddInProgId }, { "InstalledDir", AddInDir() },
            { "MenuFile", MenuFile("bad.xml", R"(<MAINITEM caption="x" actionId="-1"/>)") },
            { "IsActive", "True" } });
    // Without IsActive this add-in is off and makes no object, so the one OtherAddIn in the
    // fixture log below belongs to E_BadMenu. Its menu file is still read at load, which is how
    // the missing file comes to light.
    Register("F_NoMenuFile",
        { { "COMObj", kFixtureOtherAddInProgId }, { "InstalledDir", AddInDir() },
            { "MenuFile", "missing.xml" } });
    // In the fixture log below this object is initialised before E_BadMenu is finalised. Menus are
    // therefore registered in a second round, after the objects have been made.
    RegisterComAddIn("G_Good", kFixtureAddInProgId, "True");
    PAddInManager& manager = Initialize();

    // A failure while reading or while registering the menu drops the add-in, so of seven only
    // G_Good is left, at index 0.
    ASSERT_EQ(manager.GetAddInCount(), 1);
    EXPECT_EQ(manager.GetAddInAt(0)->GetKeyName(), "G_Good");
    // Asks for exactly one line, so a failure that is logged twice is caught as well as one that
    // is not logged.
    auto contains = [this](const std::string& text) { return LogLinesWith(text) == 1; };
    EXPECT_TRUE(contains("Add-In \"A_NoFolder\"을(를) 읽는데 실패했습니다. (이유) 레지스트리 값 "
                         "\"InstalledDir\"을(를) 읽을 수 없습니다."));
    EXPECT_TRUE(contains("Add-In \"B_Unknown\"을(를) 읽는데 실패했습니다. (이유) COM 개체 "
                         "\"NoSuch.AddIn\"을(를) 생성할 수 없습니다."));
    // Matched only as far as the ProgID, because what follows includes the loader's own text; the
    // library's path is looked for separately.
    EXPECT_TRUE(
        contains("Add-In \"C_BrokenLibrary\"을(를) 읽는데 실패했습니다. (이유) COM 개체 \"Broken.AddIn\""));
    EXPECT_TRUE(contains(notALibrary.string())); // the loader's reason comes along
    EXPECT_TRUE(contains("Add-In \"D_Throwing\"을(를) 읽는데 실패했습니다. (이유) COM 개체 \""
        + std::string(kFixtureThrowingAddInProgId)
        + "\"을(를) 생성할 수 없습니다. (the fixture refuses to start)"));
    EXPECT_TRUE(contains("Add-In \"E_BadMenu\" 메뉴 등록에 실패했습니다. (이유) 메뉴파일 \"bad.xml\"이(가) "
                         "유효하지 않습니다."));
    EXPECT_TRUE(contains("Add-In \"F_NoMenuFile\" 메뉴 등록에 실패했습니다. (이유) 메뉴파일 \""));
    EXPECT_TRUE(contains("Add-In \"G_Good\" 읽기를 완료했습니다."));
    EXPECT_TRUE(contains("Add-In \"G_Good\" 메뉴가 등록되었습니다."));
    // The dropped active add-in was created, initialised, then finalised; its state stays.
    EXPECT_EQ(TakeFixtureLog(),
        "MorvaneFixture.ThrowingAddIn InitializeAddIn\nMorvaneFixture.ThrowingAddIn released\n"
        "MorvaneFixture.OtherAddIn InitializeAddIn\nMorvaneFixture.AddIn InitializeAddIn\n"
        "MorvaneFixture.OtherAddIn FinalizeAddIn\nMorvaneFixture.OtherAddIn released\n");
    EXPECT_EQ(StoredIsActive("E_BadMenu"), "True");
    EXPECT_EQ(Entry(Menu("ToolsMenu"), "x"), nullptr);
}

TEST_F(AddInManagerTest, WithoutTheAddInsKeyThereAreNone)
{
    // Nothing has been registered, so the parent key does not exist. That costs one log line and
    // does not stop the start.
    PAddInManager& manager = Initialize();
    EXPECT_EQ(manager.GetAddInCount(), 0);
    EXPECT_EQ(Log, (std::vector<std::string> { "Add-In 레지스트리 키를 열 수 없습니다." }));
}

TEST_F(AddInManagerTest, ActionsAreSentAboveZeroAndTheirFailuresLogged)
{
    // Zero has no actionId and Negative has -5, and neither reaches the object. The other three
    // do, and 99 and 98 end in a logged failure: five triggers, three calls, two log lines.
    Register("Kestrum",
        { { "COMObj", kFixtureAddInProgId }, { "InstalledDir", AddInDir() }, { "IsActive", "true" },
            { "MenuFile", MenuFile("k.xml", R"(
        <MAINITEM caption="Zero" availableWhen="ALWAYS"/>
        <MAINITEM caption="Negative" actionId="-5" availableWhen="ALWAYS"/>
        <MAINITEM caption="False" actionId="99" availableWhen="ALWAYS"/>
        <MAINITEM caption="Throws" actionId="98" availableWhen="ALWAYS"/>
        <MAINITEM caption="Fine" actionId="4" availableWhen="ALWAYS"/>)") } });
    Initialize();
    TakeFixtureLog();
    Log.clear();
    for (const char* caption : { "Zero", "Negative", "False", "Throws", "Fine" }) {
        Entry(Menu("ToolsMenu"), caption)->trigger();
    }
    EXPECT_EQ(TakeFixtureLog(),
        "MorvaneFixture.AddIn DoMenuAction 99\nMorvaneFixture.AddIn DoMenuAction 98\n"
        "MorvaneFixture.AddIn DoMenuAction 4\n");
    // Both failures give the same text, so the log does not tell an action that was refused from
    // one that threw. Neither switches the add-in off.
    const std::string failure = "COM 개체 \"MorvaneFixture.AddIn\"로 메세지를 전달할 수 없습니다.";
    EXPECT_EQ(Log, (std::vector<std::string> { failure, failure }));
    EXPECT_TRUE(AddIn("Kestrum")->IsActive());
}

TEST_F(AddInManagerTest, AScriptIsHandedToTheDesktopBeforeTheActionIsSent)
{
    WriteAddInFile("scripts/run.js", "// a script");
    Register("Kestrum",
        { { "COMObj", kFixtureAddInProgId }, { "InstalledDir", AddInDir() }, { "IsActive", "True" },
            { "MenuFile", MenuFile("k.xml", R"(
        <MAINITEM caption="Run" actionId="4" script="scripts/run.js" availableWhen="ALWAYS"/>
        <MAINITEM caption="Missing" actionId="5" script="gone.js" availableWhen="ALWAYS"/>
        <MAINITEM caption="Command" script="rm -rf /tmp/x" availableWhen="ALWAYS"/>)") } });
    // Without a ProgID the entries only open their scripts.
    Register("Scripts",
        { { "InstalledDir", AddInDir() }, { "IsActive", "True" }, { "MenuFile", MenuFile("s.xml", R"(
        <MAINITEM caption="Only" actionId="6" script="scripts/run.js" availableWhen="ALWAYS" base="HELP"/>)") } });
    Initialize();
    TakeFixtureLog();
    // The opener takes the fixture log at the moment it is called. Had DoMenuAction 4 been sent
    // first, it would turn up in this string and be absent from the log afterwards; the starting
    // text would remain if nothing had been opened.
    std::string logWhenOpened = "(not opened)";
    FOpener.OnOpen = [&] { logWhenOpened = TakeFixtureLog(); };

    Entry(Menu("ToolsMenu"), "Run")->trigger();
    EXPECT_EQ(logWhenOpened, "");
    EXPECT_EQ(TakeFixtureLog(), "MorvaneFixture.AddIn DoMenuAction 4\n");
    ASSERT_EQ(FOpener.Opened.size(), 1u);
    EXPECT_EQ(FOpener.Opened[0], FAddInFiles.Path() / "scripts" / "run.js");

    Log.clear();
    // A script that cannot be opened does not hold back the action: 5 is still sent. Command has
    // no actionId, so it sends nothing.
    Entry(Menu("ToolsMenu"), "Missing")->trigger();
    // The script value is taken as the path of a file and not as a command line, so this one names
    // no file and is only reported.
    Entry(Menu("ToolsMenu"), "Command")->trigger();
    EXPECT_EQ(TakeFixtureLog(), "MorvaneFixture.AddIn DoMenuAction 5\n");
    EXPECT_EQ(Log,
        (std::vector<std::string> { "스크립트 \"gone.js\" 실행에 실패했습니다.",
            "스크립트 \"rm -rf /tmp/x\" 실행에 실패했습니다." }));
    EXPECT_EQ(FOpener.Opened.size(), 1u);

    // The entry has actionId 6, but its add-in names no COMObj: the script is opened, which takes
    // the count from 1 to 2, and no call is made.
    Entry(Menu("HelpMenu"), "Only")->trigger();
    EXPECT_EQ(FOpener.Opened.size(), 2u);
    EXPECT_EQ(TakeFixtureLog(), "");
}

TEST_F(AddInManagerTest, EntriesFollowTheGroupOfTheirAvailability)
{
    Register("Kestrum",
        { { "InstalledDir", AddInDir() }, { "IsActive", "True" }, { "MenuFile", MenuFile("k.xml", R"(
        <MAINITEM caption="Always" availableWhen="ALWAYS"/>
        <MAINITEM caption="Project"/>
        <MAINITEM caption="Diagram" availableWhen="DIAGRAM_ACTIVATED"/>
        <MAINITEM caption="Never" availableWhen="SOMETIMES"/>)") } });
    // The groups are set before the load, so entries built afterwards must take over the state
    // their group already has.
    for (TdxBarGroup* group : FForm.ItemGroups()) {
        group->SetEnabled(group->objectName() == "AlwaysGroup");
    }
    Initialize();
    QMenu* tools = Menu("ToolsMenu");
    EXPECT_TRUE(Entry(tools, "Always")->isEnabled());
    EXPECT_FALSE(Entry(tools, "Project")->isEnabled());
    EXPECT_TRUE(FForm.ItemGroup("ProjectOpenedGroup")->Contains(Entry(tools, "Project")));
    EXPECT_TRUE(FForm.ItemGroup("DiagramActivatedGroup")->Contains(Entry(tools, "Diagram")));

    // A later change of the group has to reach the entry too. Diagram stays disabled, since its
    // own group is still off.
    FForm.ItemGroup("ProjectOpenedGroup")->SetEnabled(true);
    EXPECT_TRUE(Entry(tools, "Project")->isEnabled());
    EXPECT_FALSE(Entry(tools, "Diagram")->isEnabled());
    for (TdxBarGroup* group : FForm.ItemGroups()) {
        group->SetEnabled(true);
        EXPECT_FALSE(group->Contains(Entry(tools, "Never")));
    }
    // SOMETIMES is no known availability: the entry is built but belongs to no group, so nothing
    // that enables the groups can enable it.
    EXPECT_FALSE(Entry(tools, "Never")->isEnabled());

    FreeManager();
    // Only the form's own items stay in the groups.
    for (TdxBarGroup* group : FForm.ItemGroups()) {
        for (QAction* item : group->Items()) {
            // The form's own items are known by their object names. An add-in's entry left behind
            // in a group would have no such name and give null here.
            EXPECT_NE(FindMainFormItem(item->objectName().toStdString()), nullptr)
                << group->objectName().toStdString() << ": " << item->text().toStdString();
        }
    }
}

TEST_F(AddInManagerTest, TheHelpItemStandsBeforeTheWebItemAndOpensTheFileByItsKind)
{
    WriteAddInFile("guide.html", "<p>help</p>");
    WriteAddInFile("guide.hlp", "old");
    WriteAddInFile("guide.txt", "text");
    // The menu file has no entries, so the add-in's help item is all that it adds to the menus.
    auto registerWithHelp = [this](const std::string& name, const std::string& helpFile) {
        Register(name,
            { { "InstalledDir", AddInDir() }, { "IsActive", "True" }, { "HelpFile", helpFile },
                { "DisplayName", name + " Tools" }, { "MenuFile", MenuFile(name + ".xml", "") } });
    };
    registerWithHelp("Html", "guide.html");
    registerWithHelp("Hlp", "guide.hlp");
    registerWithHelp("Txt", "guide.txt");
    registerWithHelp("Gone", "gone.chm");
    Initialize();
    QMenu* help = Menu("HelpMenu");
    QAction* html = Entry(help, "Html Tools 도움말");
    ASSERT_NE(html, nullptr);
    EXPECT_EQ(Entry(help, "Gone Tools 도움말"), nullptr); // missing at load: no item
    EXPECT_EQ(AddIn("Gone")->GetHelpFile(), "");
    // Contents, the add-ins' items in the order of the registry, then the group of the web item.
    const QList<QAction*> items = help->actions();
    const qsizetype web = items.indexOf(FForm.Item("HelpMorvaneOnTheWeb"));
    // Five items come first: the contents item, three help items and the separator. Hlp stands
    // before Html although it was registered after it, because the order is that of the keys.
    ASSERT_EQ(web, 5);
    EXPECT_EQ(items[0], FForm.Item("HelpContents"));
    EXPECT_EQ(items[1]->text(), "Hlp Tools 도움말");
    EXPECT_EQ(items[2], html);
    EXPECT_EQ(items[3]->text(), "Txt Tools 도움말");
    EXPECT_TRUE(items[4]->isSeparator());

    html->trigger();
    ASSERT_EQ(FOpener.Opened.size(), 1u);
    EXPECT_EQ(FOpener.Opened[0].filename(), "guide.html");
    // Both files exist, so both items were built. Their kinds are told apart only when triggered:
    // .hlp is reported as impossible to open, .txt as an unsupported type.
    Entry(help, "Hlp Tools 도움말")->trigger();
    Entry(help, "Txt Tools 도움말")->trigger();
    ASSERT_EQ(FMessages.Requests.size(), 2u);
    EXPECT_EQ(FMessages.Requests[0].Text, "도움말 파일 \"guide.hlp\"을(를) 열 수 없습니다.");
    EXPECT_EQ(FMessages.Requests[1].Text, "도움말 파일 \"guide.txt\"은(는) 지원되지 않는 파일형식입니다.");
    EXPECT_EQ(FMessages.Requests[1].Kind, TMessageKind::Error);

    // The file was there at load, so its item stays in the menu. Its presence therefore has to be
    // checked again at each trigger.
    std::filesystem::remove(FAddInFiles.Path() / "guide.html");
    html->trigger();
    ASSERT_EQ(FMessages.Requests.size(), 3u);
    EXPECT_EQ(FMessages.Requests[2].Text, "guide.html 파일을 찾을 수 없습니다.");

    AddIn("Html")->SetActive(false);
    EXPECT_FALSE(html->isVisible());
}

TEST_F(AddInManagerTest, AFrameWindowAddInShowsItsPaneInATabOfItsPlace)
{
    // Blanks around the values and the letter case do not matter for IsFrameWindow and
    // FrameWindowPlace, whereas a blank in front of IsActive makes an add-in inactive.
    Register("Pane",
        { { "IsFrameWindow", " Yes " }, { "FrameWindowPlace", " Information " },
            { "COMObj", kFixturePaneAddInProgId }, { "IsActive", "True" }, { "DisplayName", "Pane Tools" },
            { "InstalledDir", AddInDir() }, { "HelpFile", "ignored.html" } });
    // The file is created so that its absence cannot be the reason for the missing help item: a
    // frame window add-in gets none even when the file exists.
    WriteAddInFile("ignored.html", "");
    // The pane's own pages come first; the add-in's tab follows them.
    QTabWidget* information = FForm.PanelPageControl(TMainForm::apInformation);
    ASSERT_NE(information, nullptr);
    // Serves as count and as index: with three pages of its own, for example, the panel would show
    // the new tab at index 3 and count four.
    const int own = information->count();
    PAddInManager& manager = Initialize();
    ASSERT_EQ(manager.GetAddInCount(), 1);
    auto* addIn = dynamic_cast<PFrameWindowAddIn*>(manager.GetAddInAt(0));
    ASSERT_NE(addIn, nullptr);
    EXPECT_EQ(addIn->GetPlace(), TFrameWindowPlace::Information);
    ASSERT_EQ(information->count(), own + 1);
    EXPECT_EQ(information->tabText(own), "Pane Tools");
    EXPECT_NE(information->widget(own)->findChild<QLabel*>("FixturePane"), nullptr);
    EXPECT_EQ(TakeFixtureLog(), "MorvaneFixture.PaneAddIn CreatePane\n"); // never InitializeAddIn
    // Without a MenuFile there is no message about a menu, neither of success nor of failure.
    EXPECT_EQ(Log, (std::vector<std::string> { "Add-In \"Pane\" 읽기를 완료했습니다." }));
    EXPECT_EQ(Entry(Menu("HelpMenu"), "Pane Tools 도움말"), nullptr);

    // Switched off from the dialog: the tab goes, without FinalizeAddIn.
    QPointer<QLabel> pane = information->widget(own)->findChild<QLabel*>("FixturePane");
    addIn->SetActive(false);
    EXPECT_EQ(information->count(), own);
    EXPECT_EQ(TakeFixtureLog(), "MorvaneFixture.PaneAddIn ClosePane\nMorvaneFixture.PaneAddIn released\n");
    // The tab leaves the control at once, but its pane may still wait for a deferred delete, which
    // is delivered here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(pane.isNull());

    // The earlier object has been released, so switching on again has to make a new one along with
    // its tab.
    addIn->SetActive(true);
    EXPECT_EQ(information->count(), own + 1);
    TakeFixtureLog();
    // Switched off at the end while active: FinalizeAddIn first.
    FreeManager();
    EXPECT_EQ(information->count(), own);
    EXPECT_EQ(TakeFixtureLog(),
        "MorvaneFixture.PaneAddIn FinalizeAddIn\nMorvaneFixture.PaneAddIn ClosePane\n"
        "MorvaneFixture.PaneAddIn released\n");
    EXPECT_EQ(StoredIsActive("Pane"), "True");
}

TEST_F(AddInManagerTest, AFrameWindowAddInsEntriesReachItsAddInObject)
{
    Register("Pane",
        { { "IsFrameWindow", "true" }, { "FrameWindowPlace", "browser" },
            { "COMObj", kFixturePaneAddInProgId }, { "IsActive", "True" }, { "InstalledDir", AddInDir() },
            { "MenuFile",
                MenuFile("p.xml", R"(<MAINITEM caption="Act" actionId="5" availableWhen="ALWAYS"/>)") } });
    // The place is written in capitals here and in small letters above; both are found. This
    // object shows a pane but takes no add-in calls, so triggering Quiet below logs nothing.
    Register("PaneOnly",
        { { "IsFrameWindow", "true" }, { "FrameWindowPlace", "INSPECTOR" },
            { "COMObj", kFixturePaneOnlyProgId }, { "IsActive", "True" }, { "InstalledDir", AddInDir() },
            { "MenuFile",
                MenuFile("q.xml", R"(<MAINITEM caption="Quiet" actionId="6" availableWhen="ALWAYS"/>)") } });
    // The panels' own pages come before the add-ins' tabs.
    const int browserPages = FForm.PanelPageControl(TMainForm::apBrowser)->count();
    const int inspectorPages = FForm.PanelPageControl(TMainForm::apInspector)->count();
    Initialize();
    EXPECT_EQ(FForm.PanelPageControl(TMainForm::apBrowser)->count(), browserPages + 1);
    EXPECT_EQ(FForm.PanelPageControl(TMainForm::apInspector)->count(), inspectorPages + 1);
    TakeFixtureLog();
    Entry(Menu("ToolsMenu"), "Act")->trigger();
    Entry(Menu("ToolsMenu"), "Quiet")->trigger();
    EXPECT_EQ(TakeFixtureLog(), "MorvaneFixture.PaneAddIn DoMenuAction 5\n");
    // The add-ins go in the reverse of their load order: PaneOnly, which was loaded after Pane,
    // closes first.
    FreeManager();
    // Only the object that is an add-in object is finalised.
    EXPECT_EQ(TakeFixtureLog(),
        "MorvaneFixture.PaneOnly ClosePane\nMorvaneFixture.PaneOnly released\n"
        "MorvaneFixture.PaneAddIn FinalizeAddIn\nMorvaneFixture.PaneAddIn ClosePane\n"
        "MorvaneFixture.PaneAddIn released\n");
}

TEST_F(AddInManagerTest, FrameWindowAddInsThatCannotShowAPaneAreLeftOut)
{
    // The place is checked even though the add-in is not active: "diagram" names no panel, so it
    // is dropped at load.
    Register("A_Place",
        { { "IsFrameWindow", "yes" }, { "FrameWindowPlace", "diagram" },
            { "COMObj", kFixturePaneAddInProgId } });
    Register("B_NoProgId",
        { { "IsFrameWindow", "yes" }, { "FrameWindowPlace", "browser" }, { "IsActive", "True" } });
    Register("C_Stray",
        { { "IsFrameWindow", "yes" }, { "FrameWindowPlace", "browser" },
            { "COMObj", kFixtureStrayPaneProgId }, { "IsActive", "True" } });
    // This class can be created, as other tests show, but it offers no pane, so it fails under
    // IsFrameWindow.
    Register("D_NotAPane",
        { { "IsFrameWindow", "yes" }, { "FrameWindowPlace", "browser" }, { "COMObj", kFixtureAddInProgId },
            { "IsActive", "True" } });
    // Uses the same object as C_Stray, but without IsActive. No object is made at load, so the
    // add-in stays in the list and its trouble only shows when it is switched on.
    Register("E_Later",
        { { "IsFrameWindow", "yes" }, { "FrameWindowPlace", "browser" },
            { "COMObj", kFixtureStrayPaneProgId } });
    const int browserPages = FForm.PanelPageControl(TMainForm::apBrowser)->count();
    PAddInManager& manager = Initialize();
    const std::string failed = "을(를) 읽는데 실패했습니다. ";
    EXPECT_EQ(LogLinesWith("\"A_Place\"" + failed
                  + "(이유) 레지스트리 값 \"FrameWindowPlace\"을(를) 읽을 수 없습니다."),
        1);
    EXPECT_EQ(LogLinesWith("\"B_NoProgId\"" + failed + "(이유) COM 개체의 ProgID가 지정되지 않았습니다."), 1);
    EXPECT_EQ(LogLinesWith("\"C_Stray\"" + failed + "(이유) COM 개체 \"MorvaneFixture.StrayPane\""), 1);
    EXPECT_EQ(LogLinesWith("\"D_NotAPane\"" + failed + "(이유) COM 개체 \"MorvaneFixture.AddIn\""), 1);
    ASSERT_EQ(manager.GetAddInCount(), 1);
    QTabWidget* browser = FForm.PanelPageControl(TMainForm::apBrowser);
    EXPECT_EQ(browser->count(), browserPages);

    // Switched on from the dialog, the failure keeps it off.
    PAddIn* later = manager.GetAddInAt(0);
    later->SetActive(true);
    EXPECT_FALSE(later->IsActive());
    EXPECT_EQ(browser->count(), browserPages);
    // The same object failed at load with the message about reading; when it is switched on, the
    // message about registering the menu is used instead.
    EXPECT_EQ(
        LogLinesWith(
            "Add-In \"E_Later\" 메뉴 등록에 실패했습니다. (이유) COM 개체 \"MorvaneFixture.StrayPane\""),
        1);
}

TEST_F(AddInManagerTest, SwitchingOnAnAddInWhoseObjectCannotBeMadeKeepsItOff)
{
    // The unknown ProgID does no harm at load while the add-in is off. The same ProgID with "True"
    // drops B_Unknown in the test of failing add-ins.
    RegisterComAddIn("Kestrum", "NoSuch.AddIn", "False");
    PAddInManager& manager = Initialize();
    PAddIn* addIn = manager.GetAddInAt(0);
    addIn->SetActive(true);
    EXPECT_FALSE(addIn->IsActive());
    // The entries were built hidden at load, and a failed switch must not reveal them, as there is
    // no object to serve them.
    EXPECT_FALSE(Entry(Menu("ToolsMenu"), "Generate")->isVisible());
    EXPECT_EQ(Log.back(),
        "Add-In \"Kestrum\" 메뉴 등록에 실패했습니다. (이유) COM 개체 \"NoSuch.AddIn\"을(를) 생성할 수 "
        "없습니다.");
    FreeManager();
    // What is stored is the state that was reached, not the one that was asked for.
    EXPECT_EQ(StoredIsActive("Kestrum"), "False");
}
