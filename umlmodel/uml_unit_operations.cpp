#include "umlmodel/uml_unit_operations.h"

#include "nls/messages/message_table.h"
#include "umlmodel/generated/uml_namespace.h"
#include "umlmodel/generated/uml_package.h"
#include "umlmodel/uml_model_fragment_document.h"
#include "umlmodel/uml_model_fragment_document_input_stream.h"
#include "umlmodel/uml_model_fragment_document_output_stream.h"
#include "umlmodel/uml_unit_document.h"
#include "umlmodel/unit_file_names.h"

#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

namespace {

[[noreturn]] void RaiseImproperElement()
{
    throw Exception(MessageText(TMessageKey::ERR_IMPROPER_ELEMENET));
}

bool IsFileOfTree(const PUMLUnitDocument& document, const std::filesystem::path& key)
{
    if (!document.GetFileName().empty() && SameFileName(document.GetFileName()) == key)
        return true;
    for (int i = 0; i < document.GetSubUnitDocumentCount(); ++i)
        if (IsFileOfTree(*document.GetSubUnitDocumentAt(i), key))
            return true;
    return false;
}

// A file that the project or one of its units is saved to must not receive another
// package: one of the two would overwrite the other on disk. An empty name would have the
// container list a unit no file holds.
void CheckFreeFileName(const PDocument* document, const std::string& fileName)
{
    if (fileName.empty())
        throw Exception(MessageText(TMessageKey::ERR_INVALID_FILE_NAME));
    if (auto* unit = dynamic_cast<const PUMLUnitDocument*>(document)) {
        while (unit->GetParentUnitDocument())
            unit = unit->GetParentUnitDocument();
        // Says what is wrong: the name is fine, the file is the project's already.
        if (IsFileOfTree(*unit, SameFileName(fileName)))
            throw Exception(FormatMessageText(TMessageKey::ERR_FILE_ALREADY_OPEN, { fileName }));
    }
}

// A relative name counts from the folder of the file that lists the unit, as the text in
// that file's header does: the unit is then written where the header will look for it.
std::string ListedFileName(const PDocument& listing, const std::string& fileName)
{
    const std::filesystem::path name(fileName);
    if (fileName.empty() || name.is_absolute() || listing.GetFileName().empty())
        return fileName;
    return (std::filesystem::path(listing.GetFileName()).parent_path() / name).lexically_normal().string();
}

// Takes a package out of its namespace and its document, and the units below it out of
// theirs, so that one file holds all of it; the destructor puts everything back where it
// was (the same position among the owned elements and the owned models), whatever ended
// the write.
class PDetachedPackage {
public:
    explicit PDetachedPackage(PUMLPackage& package)
        : FPackage(package)
        , FDocument(package.GetDocument())
        , FNamespace(package.GetNamespace())
    {
        CollectDocumentRoots(package, FNestedRoots);
        if (FNamespace) {
            FIndex = FNamespace->IndexOfOwnedElement(&package);
            FModelIndex = FNamespace->IndexOfOwnedModel(&package);
        }
        for (const auto& [root, document] : FNestedRoots)
            document->SetDocumentElement(nullptr);
        if (FNamespace)
            FNamespace->RemoveOwnedElement(&package);
    }
    PDetachedPackage(const PDetachedPackage&) = delete;
    PDetachedPackage& operator=(const PDetachedPackage&) = delete;

    ~PDetachedPackage()
    {
        try {
            FPackage.SetDocument(FDocument);
            for (const auto& [root, document] : FNestedRoots)
                document->SetDocumentElement(root);
            if (FNamespace)
                PutBack();
        } catch (...) {
            // Nothing above raises for positions taken a moment ago; a destructor must not.
        }
    }

private:
    void PutBack()
    {
        FNamespace->InsertOwnedElement(std::min(FIndex, FNamespace->GetOwnedElementCount()), &FPackage);
        if (FNamespace->IndexOfOwnedModel(&FPackage) != FModelIndex) {
            FNamespace->RemoveOwnedModel(&FPackage);
            FNamespace->InsertOwnedModel(std::min(FModelIndex, FNamespace->GetOwnedModelCount()), &FPackage);
        }
    }

    PUMLPackage& FPackage;
    PDocument* FDocument;
    PUMLNamespace* FNamespace;
    int FIndex = 0;
    int FModelIndex = 0;
    std::vector<std::pair<PModel*, PDocument*>> FNestedRoots;
};

} // namespace

void CollectDocumentRoots(const PModel& model, std::vector<std::pair<PModel*, PDocument*>>& roots)
{
    for (int i = 0; i < model.GetOwnedModelCount(); ++i) {
        PModel* part = model.GetOwnedModelAt(i);
        if (part->IsDocumentElement())
            roots.emplace_back(part, part->GetDocument());
        CollectDocumentRoots(*part, roots);
    }
}

PUMLUnitDocument* SeparateUnit(PUMLPackage* package, const std::string& fileName)
{
    auto* parent = package ? dynamic_cast<PUMLUnitDocument*>(package->GetContainingDocument()) : nullptr;
    if (!parent || package->IsDocumentElement())
        RaiseImproperElement();
    const std::string unitFileName = ListedFileName(*parent, fileName);
    CheckFreeFileName(parent, unitFileName);
    auto* unit = new PUMLUnitDocument;
    unit->SetFileName(unitFileName);
    unit->SetDocumentElement(package);
    std::vector<PUMLUnitDocument*> inside;
    for (int i = 0; i < parent->GetSubUnitDocumentCount(); ++i) {
        PUMLUnitDocument* subUnit = parent->GetSubUnitDocumentAt(i);
        const auto* root = dynamic_cast<const PModel*>(subUnit->GetDocumentElement());
        if (root && root->IsNestedIn(package))
            inside.push_back(subUnit);
    }
    for (PUMLUnitDocument* subUnit : inside)
        subUnit->SetParentUnitDocument(unit);
    parent->AddSubUnitDocument(unit);
    return unit;
}

void MergeUnit(PUMLPackage* package)
{
    auto* unit = package ? dynamic_cast<PUMLUnitDocument*>(package->GetDocument()) : nullptr;
    PUMLUnitDocument* parent = unit ? unit->GetParentUnitDocument() : nullptr;
    if (!parent || !package->GetNamespace())
        RaiseImproperElement();
    for (int i = unit->GetSubUnitDocumentCount() - 1; i >= 0; --i)
        unit->GetSubUnitDocumentAt(i)->SetParentUnitDocument(parent);
    unit->SetDocumentElement(nullptr);
    parent->RemoveSubUnitDocument(unit);
    FreeObject(unit);
}

void ExportModelFragment(PUMLPackage* package, const std::string& fileName,
    const PDocumentOutputStream::ProgressEvent& onWriteProgress)
{
    if (!package || package->IsKindOf("UMLProject"))
        RaiseImproperElement();
    CheckFreeFileName(package->GetContainingDocument(), fileName);
    PObjectPtr<PUMLModelFragmentDocument> fragment(new PUMLModelFragmentDocument);
    fragment->SetFileName(fileName);
    PDetachedPackage detached(*package);
    fragment->SetDocumentElement(package);
    PUMLModelFragmentDocumentOutputStream stream(fileName);
    stream.OnProgress = onWriteProgress;
    stream.SaveToFile(*fragment);
}

PUMLPackage* ImportModelFragment(PUMLPackage* target, const std::string& fileName,
    const PDocumentInputStream::ProgressEvent& onReadProgress,
    const PReferenceResolver::ProgressEvent& onResolveProgress)
{
    if (!target)
        RaiseImproperElement();
    PReferenceResolver resolver;
    resolver.OnProgress = onResolveProgress;
    PUMLModelFragmentDocumentInputStream stream(fileName, &resolver);
    stream.OnProgress = onReadProgress;
    PObjectPtr<PDocument> fragment = stream.Load();
    auto* package = dynamic_cast<PUMLPackage*>(fragment->GetDocumentElement());
    fragment.reset();
    if (!package)
        return nullptr;
    try {
        resolver.RenewGuids(package);
        resolver.ResolveWithin(package);
        target->AddOwnedElement(package);
    } catch (...) {
        FreeObject(package);
        throw;
    }
    return package;
}
