/*
 * Sets up a machine with add-ins for one test and takes it down again. Registrations and menu
 * files go to temporary folders, Initialize loads them through a manager over the main form, and
 * further helpers look up the outcome in the manager, the registry, the menus and the logs. A test
 * therefore registers first and initializes afterwards.
 */
#include "add_in_test_fixture.h"

#include "fixture_add_in/fixture_add_in.h"
#include "platform/mcom/activation.h"
#include "platform/mcom/class_registration.h"
#include "platform/mcom/com_ptr.h"
#include "platform/mcom/error_info.h"
#include "platform/mcom/server_library.h"
#include "platform/mcom/wide_string.h"
#include "platform/registry/registry.h"
#include "shell/addins/add_in.h"
#include "shell/addins/add_in_manager.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <fstream>

namespace {

// Makes a new log object at each call, yet it holds what was recorded earlier: the records outlive
// the object. A failure is reported to the test and leaves the result null, so callers check it.
ComPtr<IFixtureLog> FixtureLog()
{
    ComPtr<IFixtureLog> log;
    EXPECT_EQ(
        CoCreateInstance(CLSID_FixtureLog, nullptr, CLSCTX_INPROC_SERVER, IID_IFixtureLog, log.ReceiveVoid()),
        S_OK);
    return log;
}

} // namespace

bool TRecordingDocumentOpener::OpenDocument(const std::filesystem::path& file)
{
    // OnOpen runs first, so it finds Opened without the present file.
    if (OnOpen) {
        OnOpen();
    }
    Opened.push_back(file);
    return true;
}

AddInTest::AddInTest()
{
    SetDocumentOpener(&FOpener);
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
    ServerLibrary library;
    EXPECT_EQ(LoadServerLibrary(SHELL_FIXTURE_ADDIN, library), S_OK);
    EXPECT_EQ(library.RegisterServer(MCOM_SCOPE_USER), S_OK);
    if (ComPtr<IFixtureLog> log = FixtureLog()) {
        log->Clear();
    }
}

// The manager goes while COM is still up, because its add-ins hold COM objects. Deferred deletions
// are then sent by hand, and the opener is unset before FOpener dies with the other members.
AddInTest::~AddInTest()
{
    FreeManager();
    // Tabs and items go later, as in the program.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CoUninitialize();
    SetErrorInfo(0, nullptr);
    SetDocumentOpener(nullptr);
}

void AddInTest::Register(const std::string& keyName, const TValues& values)
{
    std::string text
        = "MORVANE REGISTRY 1\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\MORVANE SOFTWARE\\MORVANE\\AddIns\\" + keyName
        + "]\n";
    for (const auto& [name, value] : values) {
        text += "\"" + name + "\"=\"" + value + "\"\n";
    }
    const auto dir = FRegistry.Path() / "machine.d";
    std::filesystem::create_directories(dir);
    // Numbering starts at 10, so the form tests get 10-Kestrum.reg and 11-Unknown.reg. The
    // temporary stream closes at the end of the statement, which leaves the file complete on
    // return.
    std::ofstream(dir / (std::to_string(10 + FDropIns++) + "-" + keyName + ".reg")) << text;
}

std::filesystem::path AddInTest::WriteAddInFile(const std::string& name, const std::string& content) const
{
    return FAddInFiles.Write(name, content);
}

std::string AddInTest::MenuFile(
    const std::string& name, const std::string& mainMenu, const std::string& popupMenu) const
{
    WriteAddInFile(name,
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ADDINMENU><BODY><MAINMENU>" + mainMenu
            + "</MAINMENU><POPUPMENU>" + popupMenu + "</POPUPMENU></BODY></ADDINMENU>");
    // The bare name, ready to be registered as MenuFile beside InstalledDir.
    return name;
}

PAddInManager& AddInTest::Initialize()
{
    FManager = std::make_unique<PAddInManager>(FHost);
    // Set before Initialize so that lines logged while loading are kept.
    FManager->OnLog = [this](const std::string& text) { Log.push_back(text); };
    FManager->Initialize();
    return *FManager;
}

void AddInTest::FreeManager()
{
    FManager.reset();
}

PAddIn* AddInTest::AddIn(const std::string& keyName) const
{
    // Without a manager the loop does not run and the result is null.
    for (int index = 0; FManager && index < FManager->GetAddInCount(); ++index) {
        if (FManager->GetAddInAt(index)->GetKeyName() == keyName) {
            return FManager->GetAddInAt(index);
        }
    }
    return nullptr;
}

std::string AddInTest::TakeFixtureLog()
{
    ComPtr<IFixtureLog> log = FixtureLog();
    if (!log) {
        return "<no log>";
    }
    WideString text;
    log->Read(text.Receive());
    // Clearing after reading leaves the next call with later records only.
    log->Clear();
    return text.ToUtf8();
}

std::string AddInTest::StoredIsActive(const std::string& keyName)
{
    TRegistry registry(HKEY_LOCAL_MACHINE);
    if (!registry.OpenKeyReadOnly(std::string(PAddIn::AddInsKey) + "\\" + keyName)
        || !registry.ValueExists("IsActive")) {
        return "<none>";
    }
    return registry.ReadString("IsActive");
}

QAction* AddInTest::Entry(const QWidget* container, const QString& caption)
{
    for (QAction* action : container->actions()) {
        if (action->text() == caption) {
            return action;
        }
    }
    return nullptr;
}

int AddInTest::LogLinesWith(const std::string& text) const
{
    int count = 0;
    for (const std::string& line : Log) {
        // Counts lines, not occurrences: a line holding the text twice adds 1.
        count += line.find(text) != std::string::npos ? 1 : 0;
    }
    return count;
}
