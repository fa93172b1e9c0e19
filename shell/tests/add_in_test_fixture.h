#pragma once

#include "platform/testing/scoped_registry_dir.h"
#include "platform/testing/temp_dir.h"
#include "platform/ui/document_opener.h"
#include "platform/ui/recording_message_port.h"
#include "shell/main/main_form.h"
#include "shell/main/main_form_add_in_host.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class PAddIn;
class PAddInManager;
class QAction;
class QWidget;

// Records the files handed to the desktop instead of opening them.
class TRecordingDocumentOpener : public PDocumentOpener {
public:
    bool OpenDocument(const std::filesystem::path& file) override;

    std::vector<std::filesystem::path> Opened;
    // Runs at each request (to see what had happened by then).
    std::function<void()> OnOpen;
};

// Add-ins as installed on a machine: a registry folder of their own with the fixture add-in
// library registered, registrations written as installers write them (one drop-in each), a
// folder for their files, and the real main window to build their entries into.
class AddInTest : public ::testing::Test {
protected:
    using TValues = std::vector<std::pair<std::string, std::string>>;

    AddInTest();
    ~AddInTest() override;

    // The drop-in file of one add-in under AddIns\<keyName>.
    void Register(const std::string& keyName, const TValues& values);
    // A file in the add-ins' folder.
    std::filesystem::path WriteAddInFile(const std::string& name, const std::string& content) const;
    std::string AddInDir() const { return FAddInFiles.Path().string(); }
    // A menu file with these MAINMENU and POPUPMENU contents.
    std::string MenuFile(
        const std::string& name, const std::string& mainMenu, const std::string& popupMenu = {}) const;

    // A manager over the main form, its log lines in Log; Initialize loads the add-ins.
    PAddInManager& Initialize();
    void FreeManager();
    PAddIn* AddIn(const std::string& keyName) const;

    // What the fixture add-ins were asked since the last call, one "<ProgID> <call>" a line.
    static std::string TakeFixtureLog();
    // IsActive as stored now ("<none>" when missing).
    static std::string StoredIsActive(const std::string& keyName);
    // The entry of that caption in a menu, popup or the menu bar; null when none.
    static QAction* Entry(const QWidget* container, const QString& caption);
    // The log lines holding `text`.
    int LogLinesWith(const std::string& text) const;

    ScopedRegistryDir FRegistry;
    TempDir FAddInFiles;
    TRecordingMessagePort FMessages;
    TRecordingDocumentOpener FOpener;
    TMainForm FForm;
    TMainFormAddInHost FHost { FForm };
    std::unique_ptr<PAddInManager> FManager;
    std::vector<std::string> Log;

private:
    int FDropIns = 0;
};
