#pragma once

#include "platform/rtl/string_hash.h"

#include <functional>
#include <string>
#include <vector>

class PApproachManager;
class PDocument;
class PElement;
class PFrameworkManager;
class PModelStructureNode;
class PReferenceResolver;
class PUMLFactoryService;
class PUMLPackage;
class PUMLProject;
class PUMLProjectDocument;
class PUMLUnitDocument;
class PUMLUnitLoader;
struct PUMLUnitProblem;

// Owns the open project: the project element, its project document (".mvj") and every unit
// document (".mvu") at any depth, listed in the order they were loaded or made. Creates
// projects (empty or from an approach), opens and saves projects and units, splits packages
// off into units and merges them back, imports frameworks and model fragments (".mvf"), and
// includes and excludes profiles.
//
// - Relative names in files count from the folder of the file that holds them; the current
//   directory of the process is never changed.
// - A failed open leaves nothing behind: no document, no element, no included profile.
// - Saving writes a backup of the previous file first (".~vj", ".~vu") when enabled; a save
//   that fails keeps the old file.
// - Error boxes (units or profiles a project names that cannot be loaded) and the question
//   before a save would drop such units go through the message port.
// - Freeing the manager does not free an open project: close it first.
class PProjectManager {
public:
    using DocumentEvent = std::function<void(PProjectManager& sender, PDocument& document)>;
    using NotifyEvent = std::function<void(PProjectManager& sender)>;
    using CloseQueryEvent = std::function<void(PProjectManager& sender, bool& canClose)>;
    using PackageEvent = std::function<void(PProjectManager& sender, PUMLPackage& package)>;
    using ProgressEvent
        = std::function<void(PProjectManager& sender, const std::string& text, int position, int total)>;

    PProjectManager();
    ~PProjectManager();
    PProjectManager(const PProjectManager&) = delete;
    PProjectManager& operator=(const PProjectManager&) = delete;

    // What the manager builds with: nil (the start) means the program's global approach and
    // framework managers and its one factory, which makes the elements of an approach's model
    // structure.
    void SetApproachManager(PApproachManager* approaches) { FApproaches = approaches; }
    void SetFrameworkManager(PFrameworkManager* frameworks) { FFrameworks = frameworks; }
    void SetFactory(PUMLFactoryService* factory) { FFactory = factory; }

    // Relayed from the project document and every unit document.
    DocumentEvent OnDocumentModified;
    DocumentEvent OnDocumentSaved;
    NotifyEvent OnProjectOpened;
    NotifyEvent OnProjectSaved;
    NotifyEvent OnProjectClosing;
    // canClose is true on entry; set it false to refuse the close.
    CloseQueryEvent OnCloseQuery;
    NotifyEvent OnProjectClosed;
    PackageEvent OnUnitSeparated;
    PackageEvent OnUnitMerged;
    PackageEvent OnUnitOpened;
    // (text, position, total) from the document writers, readers and reference resolvers.
    ProgressEvent OnWriteProgress;
    ProgressEvent OnReadProgress;
    ProgressEvent OnResolveProgress;
    // Right before elements are freed outside the undo engine (closing the project,
    // excluding a profile): the owner of the undo history clears it here, while everything
    // its commands name is still alive.
    NotifyEvent OnReleaseHistory;

    PUMLProject* GetProject() const { return FProject; }
    PUMLProjectDocument* GetProjectDocument() const { return FProjectDocument; }
    bool GetProjectClosed() const { return FProjectClosed; }
    bool GetBackupEnabled() const { return FBackupEnabled; }
    void SetBackupEnabled(bool enabled) { FBackupEnabled = enabled; }

    int GetUnitDocumentCount() const { return static_cast<int>(FUnitDocuments.size()); }
    // Raises the list-index error out of range.
    PUMLUnitDocument* GetUnitDocumentAt(int index) const;
    // 0 without a project document, else the unit documents and the project document.
    int GetDocumentCount() const;
    // 0: the project; i > 0: the element of unit document i - 1. Raises the list-index error
    // out of range.
    PElement* GetDocumentRootAt(int index) const;
    // A document whose file is missing (deleted outside the program) counts as modified: what
    // it holds is only in memory, and a save writes it (a unit before any file that lists it).
    bool IsModified() const;
    bool IsUnitsModified() const;

    // A project titled "Untitled", built from the approach of exactly that name when there
    // is one. Nothing happens when closing the open project is refused. A framework import
    // of the approach that fails is shown in an error box and the rest is built.
    void NewProject(const std::string& approachName);
    // Units that cannot be read (missing files) are reported and skipped, as are profiles
    // that are not installed; any other failure passes on and leaves no project open. A file
    // CheckProjectFile refuses is refused before the open project is closed.
    void OpenProject(const std::string& fileName);
    // Raises what opening the file would for one that is missing, no regular file (a folder,
    // a pipe), unreadable or no project file by its root element, reading no further.
    static void CheckProjectFile(const std::string& fileName);
    // Writes the project file when it is modified and fires OnProjectSaved. Units are not saved,
    // except those whose file is missing (see IsModified): each is written from memory first,
    // so that no file lists a unit that has none. False when the user chose to keep the file as
    // it is rather than drop units that could not be loaded (no event).
    bool SaveProject();
    // Under a new name, also when not modified. A name that a unit of the project is saved
    // to is refused (message ERR_INVALID_FILE_NAME); a failed write keeps the old name.
    bool SaveProjectAs(const std::string& fileName);
    // True when the project is closed afterwards (also when none was open).
    bool CloseProject();

    // The package becomes a unit of its own in that file (nothing is written yet).
    PUMLUnitDocument* SeparateUnit(PUMLPackage* package, const std::string& fileName);
    // SeparateUnit, then the unit marked modified and written at once (SaveUnit). A unit that
    // is not written is taken back: the documents are as they were (the sub-units of the
    // document that held the package in their order), the file keeps its read-only mark, and
    // listeners hear OnUnitMerged after OnUnitSeparated. A failed write passes on; a save the
    // user declined, or a separation a listener took back, answers nil.
    PUMLUnitDocument* SeparateUnitAndSave(PUMLPackage* package, const std::string& fileName);
    // The package's unit goes back into the document that contains it; its file stays.
    void MergeUnit(PUMLPackage* package);
    // Reads a unit file into the package, appended to its owned elements, with fresh
    // identities; references out of the unit stay empty. A file the project already has
    // open is refused.
    PUMLUnitDocument* OpenUnit(PUMLPackage* package, const std::string& fileName);
    // Only for a unit package whose document is modified; the units it lists whose file is
    // missing are written first. False as SaveProject.
    bool SaveUnit(PUMLPackage* package);
    bool SaveUnitAs(PUMLPackage* package, const std::string& fileName);
    // Every modified unit, each before the unit that lists it; while several are written, the
    // set is recorded beside the project (SaveRecordFileName), and an open of the project warns
    // when a save left it behind.
    void SaveAllUnits();

    // Includes the framework's profiles and reads its unit files into the package, keeping
    // the identities they store. Nothing happens for a name no framework has. A framework
    // the project holds already is refused (message ERR_FRAMEWORK_ALREADY_IMPORTED): at once
    // when one of its files is open, else when an element read has the identity of one
    // alive, and the units read are taken back. A unit file that is missing is reported and
    // skipped; any other failure takes back the units read by this import.
    void ImportFramework(PUMLPackage* package, const std::string& frameworkName);
    // Nothing without a package or a file name.
    void ExportModelFragment(PUMLPackage* package, const std::string& fileName);
    // A fragment whose element is not a package raises EInvalidFileFormat.
    PUMLPackage* ImportModelFragment(PUMLPackage* package, const std::string& fileName);

    // Both only with a project document. Raise EProfileNotFound; exclusion also
    // ECannotExcludeProfile, with nothing changed.
    void IncludeProfile(const std::string& name);
    void ExcludeProfile(const std::string& name);

    // Every document notices whether its file changed outside the program.
    void UpdateDocuments();

private:
    void BuildModelStructure(const PModelStructureNode& structure, PUMLPackage& package);
    // Frees the project, its documents and every unit package left unattached, forgets the
    // instance lists and excludes every profile; no event.
    void FreeProject();
    void Hook(PDocument& document);
    // The document and its sub-units, in load order, join the unit list.
    void AddUnitTree(PUMLUnitDocument& document);
    // A loader that reports to this manager; every file of the project counts as read.
    void PrepareLoader(PUMLUnitLoader& loader, PReferenceResolver& resolver);
    void ReportUnitProblem(const PUMLUnitProblem& problem);
    void ReportLoadFailure(const std::string& fileName) const;
    // After an open: a save of several unit files that was stopped halfway left its record
    // beside the project; the user hears which files may not match the others.
    void ReportIncompleteSave() const;
    // The project file or that of one of its units, other than the given document's.
    bool IsProjectFile(const std::string& fileName, const PDocument* except = nullptr) const;
    // Asks before a save drops units whose lines the document's file held but that could
    // not be read; true to go on.
    bool ConfirmDroppedUnits(const PDocument& document) const;
    bool SaveUnitDocument(PUMLUnitDocument& unit);
    // The units listed below the document, at any depth, whose file is missing, each written
    // before the file that lists it. False as SaveProject.
    bool WriteMissingUnits(const PUMLUnitDocument& document);
    // A backup of the file when enabled, then the document written.
    void WriteProjectDocument();
    void WriteUnitDocument(PUMLUnitDocument& document);
    PUMLUnitDocument* UnitDocumentOf(const PUMLPackage* package) const;
    void Notify(const NotifyEvent& event);

    PApproachManager* FApproaches = nullptr;
    PFrameworkManager* FFrameworks = nullptr;
    PUMLFactoryService* FFactory = nullptr;

    PUMLProject* FProject = nullptr;
    PUMLProjectDocument* FProjectDocument = nullptr;
    std::vector<PUMLUnitDocument*> FUnitDocuments;
    bool FProjectClosed = true;
    bool FBackupEnabled = true;
    // For each listing file, the unit files it names that could not be read.
    StringMap<std::vector<std::string>> FMissingUnits;
};
