#pragma once

#include "addins/legacy_import/legacy/import_progress.h"
#include "automation/generated/client/model.h"
#include "automation/generated/client/morvane_application.h"

#include <filesystem>
#include <string>

namespace nuvrek {

enum class TImportResult { Done = 0, Failed = 1, Cancelled = 2 };

// What an import asks of the user and shows: the add-in gives its windows, tests give answers.
class IImportUi {
public:
    virtual ~IImportUi() = default;
    // An error box with one OK button.
    virtual void ShowError(const std::string& text) = 0;
    // A diagram named by a project cannot be read: true ignores it, false stops the reading.
    virtual bool AskIgnore(const std::string& text) = 0;
    // The model, subsystem or package that receives an imported diagram; empty when the user
    // cancels. Raises when no choice can be offered.
    virtual MORVANE::Client::Model SelectDiagramOwner(
        const MORVANE::Client::MorvaneApplication& application, const std::string& title)
        = 0;
    // The two bars; shown from the start of reading until the import ends, and modal, so the
    // project cannot be closed or changed under the import.
    virtual IImportProgress& Progress() = 0;
    virtual void ShowProgress() = 0;
    virtual void CloseProgress() = 0;
};

// The element selector of the program, offering only models, subsystems and packages and no
// empty choice.
MORVANE::Client::Model SelectOwnerWithElementSelector(
    const MORVANE::Client::MorvaneApplication& application, const std::string& title);

// One import, from the chosen file to the end of its conversion.
class PImportingProcessor {
public:
    PImportingProcessor(MORVANE::Client::MorvaneApplication application, IImportUi& ui);

    void Log(const std::string& text) const;
    // Examines the file and imports it by its kind; `message` says why it failed.
    TImportResult ImportFile(const std::filesystem::path& fileName, std::string& message);
    // Asks the program to close the open project (it may ask about saving); false when the user
    // kept it.
    bool CloseCurrentProject();
    TImportResult ImportProject(const std::filesystem::path& fileName, std::string& message);
    TImportResult ImportDiagram(const std::filesystem::path& fileName, std::string& message);
    TImportResult ImportClassDiagram(const std::filesystem::path& fileName, std::string& message);

private:
    TImportResult ImportIntoOpenProject(
        const std::filesystem::path& fileName, bool classDiagram, std::string& message);

    MORVANE::Client::MorvaneApplication FApplication;
    IImportUi& FUi;
    class PKelmoraMain* FReader = nullptr;
};

// The menu command after the file was chosen: logs the start, refuses a missing file, imports
// and reports the end (the error box and the log for a failure; nothing more for a cancel).
TImportResult RunImport(const MORVANE::Client::MorvaneApplication& application, IImportUi& ui,
    const std::filesystem::path& fileName);

} // namespace nuvrek
