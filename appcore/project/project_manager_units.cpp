// The project manager's work on units, frameworks, model fragments and profiles.

#include "appcore/project/backup_copy.h"
#include "appcore/project/framework.h"
#include "appcore/project/framework_manager.h"
#include "appcore/project/project_files.h"
#include "appcore/project/project_manager.h"
#include "framework/core/object_handle.h"
#include "framework/extensions/extension_manager.h"
#include "framework/model/meta_class.h"
#include "framework/model/meta_model.h"
#include "framework/model/visitor.h"
#include "framework/persistence/persistence_exceptions.h"
#include "framework/persistence/reference_resolver.h"
#include "nls/messages/message_table.h"
#include "platform/files/file_io.h"
#include "platform/rtl/conversions.h"
#include "platform/ui/message_port.h"
#include "umlmodel/generated/uml_package.h"
#include "umlmodel/uml_project_document.h"
#include "umlmodel/uml_unit_document_output_stream.h"
#include "umlmodel/uml_unit_loader.h"
#include "umlmodel/uml_unit_operations.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <unordered_set>

namespace {

[[noreturn]] void RaiseImproperUnitElement()
{
    throw Exception(MessageText(TMessageKey::ERR_IMPROPER_ELEMENET));
}

[[noreturn]] void RaiseInvalidFileName()
{
    throw Exception(MessageText(TMessageKey::ERR_INVALID_FILE_NAME));
}

PUMLUnitDocument* ContainingUnitDocument(const PUMLPackage* package)
{
    return package ? dynamic_cast<PUMLUnitDocument*>(package->GetContainingDocument()) : nullptr;
}

// Whether an element read into the units has the identity of one that was there before:
// importing it would make two elements of one identity, and references would find either.
bool SharesIdentities(const std::vector<PUMLUnitDocument*>& units)
{
    PReferenceCollectionVisitor visitor;
    for (const PUMLUnitDocument* unit : units)
        if (PElement* root = unit->GetDocumentElement())
            root->Accept(visitor);
    std::unordered_set<const PElement*> read;
    std::unordered_set<std::string> identities;
    for (int i = 0; i < visitor.GetObjectCount(); ++i) {
        read.insert(visitor.GetObjectAt(i));
        identities.insert(visitor.GetObjectAt(i)->GetGuid());
    }
    const PMetaModel* metaModel = GlobalMetaModel();
    for (int c = 0; c < metaModel->GetMetaClassCount(); ++c) {
        const PMetaClass* metaClass = metaModel->GetMetaClassAt(c);
        for (int i = 0; i < metaClass->GetInstanceCount(); ++i)
            if (const PElement* element = metaClass->GetInstanceAt(i);
                element && !read.count(element) && identities.count(element->GetGuid()))
                return true;
    }
    return false;
}

// Puts the document's sub-units in the order given (any not in it after those), as a merge
// that takes a separation back leaves them appended. Only the document's own list is read.
void RestoreSubUnitOrder(PUMLUnitDocument& document, const std::vector<PUMLUnitDocument*>& order)
{
    std::vector<PUMLUnitDocument*> subUnits;
    for (int i = 0; i < document.GetSubUnitDocumentCount(); ++i)
        subUnits.push_back(document.GetSubUnitDocumentAt(i));
    const auto place
        = [&](const PUMLUnitDocument* unit) { return std::find(order.begin(), order.end(), unit); };
    std::stable_sort(subUnits.begin(), subUnits.end(),
        [&](const PUMLUnitDocument* a, const PUMLUnitDocument* b) { return place(a) < place(b); });
    for (PUMLUnitDocument* unit : subUnits) {
        unit->SetParentUnitDocument(nullptr);
        unit->SetParentUnitDocument(&document);
    }
}

bool IsRegularFile(const std::string& fileName)
{
    std::error_code error;
    return std::filesystem::is_regular_file(fileName, error);
}

} // namespace

PUMLUnitDocument* PProjectManager::UnitDocumentOf(const PUMLPackage* package) const
{
    if (!package)
        return nullptr;
    const auto it = std::find(FUnitDocuments.begin(), FUnitDocuments.end(), package->GetDocument());
    return it == FUnitDocuments.end() ? nullptr : *it;
}

PUMLUnitDocument* PProjectManager::SeparateUnit(PUMLPackage* package, const std::string& fileName)
{
    // A relative name counts from the folder of the file that will list the unit.
    PUMLUnitDocument* unit = ::SeparateUnit(package, fileName);
    try {
        TReadOnlyClearance(unit->GetFileName()).Keep();
    } catch (...) {
        ::MergeUnit(package);
        throw;
    }
    Hook(*unit);
    FUnitDocuments.push_back(unit);
    if (OnUnitSeparated)
        OnUnitSeparated(*this, *package);
    return unit;
}

PUMLUnitDocument* PProjectManager::SeparateUnitAndSave(PUMLPackage* package, const std::string& fileName)
{
    PUMLUnitDocument* parent = ContainingUnitDocument(package);
    std::vector<PUMLUnitDocument*> siblings;
    for (int i = 0; parent && i < parent->GetSubUnitDocumentCount(); ++i)
        siblings.push_back(parent->GetSubUnitDocumentAt(i));
    PUMLUnitDocument* unit = ::SeparateUnit(package, fileName);
    // Listeners of the separation may change the model; what they ended is not touched again.
    const PObjectHandle<PUMLPackage> heldPackage(package);
    const PObjectHandle<PUMLUnitDocument> heldUnit(unit);
    const auto separated = [&] { return heldPackage && heldUnit && UnitDocumentOf(package) == unit; };
    // Taken back, the documents are as they were: the parent gets its sub-units back in their
    // order, and listeners hear the unit merged.
    const auto takeBack = [&] {
        if (!heldPackage || !heldUnit || package->GetDocument() != unit || !package->GetNamespace())
            return;
        PUMLUnitDocument* holder = unit->GetParentUnitDocument();
        ::MergeUnit(package);
        std::erase(FUnitDocuments, unit);
        if (holder && holder == parent)
            RestoreSubUnitOrder(*holder, siblings);
        if (OnUnitMerged)
            OnUnitMerged(*this, *package);
    };
    std::optional<TReadOnlyClearance> clearance;
    bool saved = false;
    try {
        clearance.emplace(unit->GetFileName());
        Hook(*unit);
        FUnitDocuments.push_back(unit);
        if (OnUnitSeparated)
            OnUnitSeparated(*this, *package);
        if (!separated())
            return nullptr;
        unit->SetModified(true);
        saved = SaveUnit(package);
    } catch (...) {
        takeBack();
        throw;
    }
    if (!saved || !separated()) {
        takeBack();
        return nullptr;
    }
    clearance->Keep();
    return unit;
}

void PProjectManager::MergeUnit(PUMLPackage* package)
{
    PUMLUnitDocument* unit = UnitDocumentOf(package);
    if (!unit)
        RaiseImproperUnitElement();
    PUMLUnitDocument* parent = unit->GetParentUnitDocument();
    const std::string fileName = unit->GetFileName();
    ::MergeUnit(package);
    std::erase(FUnitDocuments, unit);
    // The lines of units that could not be read now belong to the file that takes the
    // package back.
    if (auto missing = FMissingUnits.extract(fileName); !missing.empty() && parent) {
        auto& names = FMissingUnits[parent->GetFileName()];
        names.insert(names.end(), missing.mapped().begin(), missing.mapped().end());
    }
    if (OnUnitMerged)
        OnUnitMerged(*this, *package);
}

PUMLUnitDocument* PProjectManager::OpenUnit(PUMLPackage* package, const std::string& fileName)
{
    PUMLUnitDocument* parent = ContainingUnitDocument(package);
    if (!parent)
        RaiseImproperUnitElement();
    // A second document on one file would let either save overwrite the other.
    if (IsProjectFile(FullFileName(fileName)))
        throw Exception(FormatMessageText(TMessageKey::ERR_FILE_ALREADY_OPEN, { FullFileName(fileName) }));
    TBusyCursorScope busy;
    PReferenceResolver resolver;
    PUMLUnitLoader loader(resolver);
    PrepareLoader(loader, resolver);
    PUMLUnitDocument* unit = loader.LoadUnitDocument(*parent, package->GetGuid(), fileName, "");
    auto* root = dynamic_cast<PUMLPackage*>(unit->GetDocumentElement());
    if (!root) {
        DiscardUnitDocuments(unit);
        throw EInvalidFileFormat(MessageText(TMessageKey::ERR_INVALID_MODEL_FILE));
    }
    resolver.RenewGuids(root);
    resolver.ResolveWithin(root);
    AddUnitTree(*unit);
    if (OnUnitOpened)
        OnUnitOpened(*this, *root);
    return unit;
}

void PProjectManager::WriteUnitDocument(PUMLUnitDocument& document)
{
    CheckListedUnitFiles(document);
    TBusyCursorScope busy;
    std::optional<TBackupCopy> backup;
    if (FBackupEnabled)
        backup.emplace(document.GetFileName(), ".mvu", ".~vu");
    // The unit writer leaves the link to the owning namespace out, so the package stays
    // where it is while it is written.
    PUMLUnitDocumentOutputStream stream(document.GetFileName());
    stream.OnProgress = [this](PDocumentOutputStream&, const std::string& fileName, int total, int position) {
        if (OnWriteProgress)
            OnWriteProgress(*this, fileName, position, total);
    };
    stream.SaveToFile(document);
    if (backup)
        backup->Keep();
    FMissingUnits.erase(document.GetFileName());
}

bool PProjectManager::SaveUnit(PUMLPackage* package)
{
    PUMLUnitDocument* unit = UnitDocumentOf(package);
    return !unit || SaveUnitDocument(*unit);
}

bool PProjectManager::SaveUnitDocument(PUMLUnitDocument& unit)
{
    if (!WriteMissingUnits(unit))
        return false;
    // A file that is gone has nothing left to keep: the units it listed that could not be read
    // were told of when it was opened.
    const bool missing = IsFileMissing(unit);
    if (!missing && !unit.IsModified())
        return true;
    if (!missing && !ConfirmDroppedUnits(unit))
        return false;
    WriteUnitDocument(unit);
    return true;
}

bool PProjectManager::WriteMissingUnits(const PUMLUnitDocument& document)
{
    std::vector<PUMLUnitDocument*> subUnits;
    for (int i = 0; i < document.GetSubUnitDocumentCount(); ++i)
        subUnits.push_back(document.GetSubUnitDocumentAt(i));
    for (PUMLUnitDocument* unit : subUnits)
        if (!(IsFileMissing(*unit) ? SaveUnitDocument(*unit) : WriteMissingUnits(*unit)))
            return false;
    return true;
}

bool PProjectManager::SaveUnitAs(PUMLPackage* package, const std::string& fileName)
{
    PUMLUnitDocument* unit = UnitDocumentOf(package);
    if (!unit)
        return true;
    const std::string target = FullFileName(fileName);
    if (target.empty() || IsProjectFile(target, unit))
        RaiseInvalidFileName();
    if (!ConfirmDroppedUnits(*unit) || !WriteMissingUnits(*unit))
        return false;
    TReadOnlyClearance clearance(target);
    const std::string oldName = unit->GetFileName();
    unit->SetFileName(target);
    unit->SetModified(true);
    try {
        WriteUnitDocument(*unit);
    } catch (...) {
        unit->SetFileName(oldName);
        throw;
    }
    clearance.Keep();
    FMissingUnits.erase(oldName);
    return true;
}

void PProjectManager::SaveAllUnits()
{
    // Several files cannot be replaced in one step: the set is recorded beside the project
    // while it is written, so that a save stopped between two files (the program killed, the
    // machine down, a write refused) is told of when the project is opened again.
    std::string written;
    for (const PUMLUnitDocument* unit : FUnitDocuments)
        if (CountsAsModified(*unit))
            written += unit->GetFileName() + "\n";
    const std::string record = FProjectDocument ? SaveRecordFileName(FProjectDocument->GetFileName()) : "";
    if (!record.empty() && std::count(written.begin(), written.end(), '\n') > 1)
        WriteTextFileAtomic(record, written, false);
    // Each unit before the file that lists it: a deeper unit first, so that no file is written
    // while a unit it lists has none yet.
    std::vector<PUMLUnitDocument*> units = FUnitDocuments;
    const auto depth = [](const PUMLUnitDocument* unit) {
        int levels = 0;
        for (; unit; unit = unit->GetParentUnitDocument())
            ++levels;
        return levels;
    };
    std::stable_sort(units.begin(), units.end(),
        [&](const PUMLUnitDocument* a, const PUMLUnitDocument* b) { return depth(a) > depth(b); });
    bool all = true;
    for (PUMLUnitDocument* unit : units)
        all = SaveUnitDocument(*unit) && all;
    std::error_code ignored;
    if (all && !record.empty())
        std::filesystem::remove(record, ignored);
}

void PProjectManager::ImportFramework(PUMLPackage* package, const std::string& frameworkName)
{
    const PFrameworkManager* frameworks = FFrameworks ? FFrameworks : GlobalFrameworkManager();
    const PFramework* framework = frameworks ? frameworks->FindImportedFramework(frameworkName) : nullptr;
    if (!framework) {
        // Refused rather than importing nothing as if done: the caller learns which names there are.
        std::string names;
        for (int i = 0; frameworks && i < frameworks->GetAvailableFrameworkCount(); ++i)
            names
                += (names.empty() ? "\"" : ", \"") + frameworks->GetAvailableFrameworkAt(i)->GetName() + "\"";
        throw Exception(names.empty()
                ? FormatMessageText(TMessageKey::ERR_NO_FRAMEWORK_REGISTERED, { frameworkName })
                : FormatMessageText(TMessageKey::ERR_FRAMEWORK_NOT_REGISTERED, { frameworkName, names }));
    }
    PUMLUnitDocument* parent = ContainingUnitDocument(package);
    if (!parent)
        RaiseImproperUnitElement();
    const auto& files = framework->GetUnitFiles();
    const std::string refused
        = FormatMessageText(TMessageKey::ERR_FRAMEWORK_ALREADY_IMPORTED, { framework->GetName() });
    if (std::any_of(
            files.begin(), files.end(), [this](const std::string& file) { return IsProjectFile(file); }))
        throw Exception(refused);
    // Only the profiles this import brings are taken back when it fails; they hold no tagged
    // value by then (the units that could have used them are gone), so no history goes either.
    std::vector<std::string> included;
    const auto takeBackProfiles = [&] {
        for (auto it = included.rbegin(); it != included.rend(); ++it) {
            GlobalExtensionManager()->ExcludeProfile(*it);
            FProjectDocument->RemoveIncludedProfile(*it);
        }
    };
    try {
        for (const std::string& profile : framework->GetProfileNames()) {
            const bool known = GlobalExtensionManager()->FindIncludedProfile(profile) != nullptr;
            IncludeProfile(profile);
            if (!known && FProjectDocument)
                included.push_back(profile);
        }
    } catch (...) {
        takeBackProfiles();
        throw;
    }

    TBusyCursorScope busy;
    PReferenceResolver resolver;
    PUMLUnitLoader loader(resolver);
    PrepareLoader(loader, resolver);
    std::vector<PUMLUnitDocument*> imported;
    try {
        for (size_t i = 0; i < files.size(); ++i) {
            const bool listedBefore = std::any_of(files.begin(), files.begin() + static_cast<long>(i),
                [&](const auto& f) { return IsSameFile(f, files[i]); });
            if (listedBefore || !IsRegularFile(files[i])) {
                ReportLoadFailure(files[i]);
                continue;
            }
            imported.push_back(loader.LoadUnitDocument(
                *parent, package->GetGuid(), files[i], IntToStr(package->GetOwnedElementCount())));
        }
        if (SharesIdentities(imported))
            throw Exception(refused);
    } catch (...) {
        for (auto it = imported.rbegin(); it != imported.rend(); ++it)
            DiscardUnitDocuments(*it);
        takeBackProfiles();
        throw;
    }
    for (PUMLUnitDocument* unit : imported)
        AddUnitTree(*unit);
    resolver.Resolve();
    UpdateDocuments();
}

void PProjectManager::ExportModelFragment(PUMLPackage* package, const std::string& fileName)
{
    if (!package || fileName.empty())
        return;
    // Checked before the file loses its read-only mark.
    if (package->IsKindOf("UMLProject"))
        RaiseImproperUnitElement();
    const std::string target = FullFileName(fileName);
    if (IsProjectFile(target))
        RaiseInvalidFileName();
    TReadOnlyClearance clearance(target);
    TBusyCursorScope busy;
    ::ExportModelFragment(
        package, target, [this](PDocumentOutputStream&, const std::string& file, int total, int position) {
            if (OnWriteProgress)
                OnWriteProgress(*this, file, position, total);
        });
    clearance.Keep();
}

PUMLPackage* PProjectManager::ImportModelFragment(PUMLPackage* package, const std::string& fileName)
{
    TBusyCursorScope busy;
    return ::ImportModelFragment(
        package, fileName,
        [this](PDocumentInputStream&, const std::string& file, int total, int position) {
            if (OnReadProgress)
                OnReadProgress(*this, file, position, total);
        },
        [this](PReferenceResolver&, const std::string& text, int total, int step) {
            if (OnResolveProgress)
                OnResolveProgress(*this, text, step, total);
        });
}

void PProjectManager::IncludeProfile(const std::string& name)
{
    if (!FProjectDocument)
        return;
    GlobalExtensionManager()->IncludeProfile(name);
    FProjectDocument->AddIncludedProfile(name);
}

void PProjectManager::ExcludeProfile(const std::string& name)
{
    if (!FProjectDocument)
        return;
    PExtensionManager* extensions = GlobalExtensionManager();
    // The history goes only when the profile really goes: a refused exclusion keeps it.
    const PProfile* profile = extensions->FindIncludedProfile(name);
    if (profile && extensions->CanExcludeProfile(profile))
        Notify(OnReleaseHistory);
    extensions->ExcludeProfile(name);
    FProjectDocument->RemoveIncludedProfile(name);
}
