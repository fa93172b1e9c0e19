#include "umlmodel/uml_unit_loader.h"

#include "framework/core/table.h"
#include "framework/model/meta_class.h"
#include "framework/model/meta_model.h"
#include "framework/persistence/reference_resolver.h"
#include "nls/messages/message_table.h"
#include "platform/files/paths.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/strings.h"
#include "umlmodel/generated/uml_namespace.h"
#include "umlmodel/uml_project_document.h"
#include "umlmodel/uml_project_document_input_stream.h"
#include "umlmodel/unit_file_names.h"

#include <algorithm>
#include <climits>
#include <deque>

namespace fs = std::filesystem;

namespace {

fs::path FolderOf(const PDocument& document)
{
    return fs::path(document.GetFileName()).parent_path();
}

// A line may name a device or a pipe ("/dev/zero", a FIFO): reading one would never end
// or would wait for a writer, so only regular files count as unit files.
bool IsUnitFile(const fs::path& file)
{
    std::error_code error;
    return fs::is_regular_file(file, error);
}

// A project reads many unit files: a failure that does not say which one gets the file
// named in front of its own text.
void NameFileIn(Exception& error, const std::string& fileName)
{
    if (error.Message().find(fileName) == std::string::npos)
        error.SetMessage(
            FormatMessageText(TMessageKey::ERR_FILE_LOADING_FAILED, { fileName }) + "\r\n" + error.Message());
}

// Whether the file is the listing document's own or that of a document containing it.
bool IsListingOrAncestor(const PUMLUnitDocument& listing, const fs::path& canonical)
{
    for (const PUMLUnitDocument* document = &listing; document; document = document->GetParentUnitDocument())
        if (!document->GetFileName().empty() && SameFileName(document->GetFileName()) == canonical)
            return true;
    return false;
}

void CollectDocuments(PUMLUnitDocument& document, std::vector<PUMLUnitDocument*>& documents)
{
    documents.push_back(&document);
    for (int i = 0; i < document.GetSubUnitDocumentCount(); ++i)
        CollectDocuments(*document.GetSubUnitDocumentAt(i), documents);
}

// The namespaces among the elements the document's own file holds, nearest to its root
// first. The owner of a unit lies there; looking there first finds the right one when a
// unit file is opened twice and its elements exist twice for a moment, until the copy
// gets fresh identities.
std::unordered_map<std::string, PUMLNamespace*> IndexNamespaces(const PUMLUnitDocument& document)
{
    std::unordered_map<std::string, PUMLNamespace*> index;
    std::deque<PModel*> pending;
    if (auto* root = dynamic_cast<PModel*>(document.GetDocumentElement()))
        pending.push_back(root);
    while (!pending.empty()) {
        PModel* model = pending.front();
        pending.pop_front();
        if (auto* ns = dynamic_cast<PUMLNamespace*>(model))
            index.emplace(ns->GetGuid(), ns);
        for (int i = 0; i < model->GetOwnedModelCount(); ++i)
            if (PModel* part = model->GetOwnedModelAt(i); !part->IsDocumentElement())
                pending.push_back(part);
    }
    return index;
}

// Rows of a sub-unit table in increasing order of index; rows without a usable index
// are appended to their owner, so they come last.
std::vector<int> RowsByIndex(const PTable& table)
{
    std::vector<std::pair<int, int>> keys;
    for (int row = 0; row < table.GetRowCount(); ++row) {
        int index = -1;
        if (!TryStrToInt(Trim(table.GetValue(row, "Index")), index) || index < 0)
            index = INT_MAX;
        keys.emplace_back(index, row);
    }
    std::stable_sort(
        keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int> rows;
    for (const auto& key : keys)
        rows.push_back(key.second);
    return rows;
}

} // namespace

void DiscardUnitDocuments(PUMLUnitDocument* top)
{
    std::vector<PUMLUnitDocument*> documents;
    CollectDocuments(*top, documents);
    std::vector<PElement*> roots;
    for (auto it = documents.rbegin(); it != documents.rend(); ++it) {
        PElement* root = (*it)->GetDocumentElement();
        if (!root)
            continue;
        (*it)->SetDocumentElement(nullptr);
        if (auto* package = dynamic_cast<PUMLModelElement*>(root))
            package->SetNamespace(nullptr);
        roots.push_back(root);
    }
    FreeObject(top);
    for (PElement* root : roots)
        FreeObject(root);
}

PUMLUnitLoader::PUMLUnitLoader(PReferenceResolver& resolver)
    : FResolver(resolver)
{
}

void PUMLUnitLoader::Report(TUMLUnitProblemKind kind, const PUMLUnitDocument& listing,
    const std::string& fileName, const std::string& owner, const std::string& index) const
{
    if (OnProblem)
        OnProblem({ kind, listing.GetFileName(), fileName, owner, index });
}

PObjectPtr<PUMLProjectDocument> PUMLUnitLoader::LoadProject(const std::string& fileName)
{
    const int queued = FResolver.GetItemCount();
    PUMLProjectDocumentInputStream stream(fileName, &FResolver);
    stream.OnProgress = OnReadProgress;
    PObjectPtr<PDocument> loaded = stream.Load();
    PObjectPtr<PUMLProjectDocument> project(static_cast<PUMLProjectDocument*>(loaded.release()));
    FProfileList = stream.GetProfileList();
    FLoadedFiles.insert(SameFileName(project->GetFileName()));
    try {
        LoadSubUnits(*project, stream.GetSubUnitTable());
    } catch (...) {
        DiscardUnitDocuments(project.release());
        FResolver.Truncate(queued);
        throw;
    }
    return project;
}

fs::path PUMLUnitLoader::FindUnitFile(const PUMLUnitDocument& listing, const std::string& text) const
{
    const fs::path file = ResolveUnitFileText(FolderOf(listing), text);
    if (IsUnitFile(file))
        return file;
    // A unit folder moved together with its units.
    if (const PUMLUnitDocument* parent = listing.GetParentUnitDocument()) {
        const fs::path beside = ResolveUnitFileText(FolderOf(*parent), ExtractFileName(text));
        if (IsUnitFile(beside))
            return beside;
    }
    return {};
}

void PUMLUnitLoader::LoadSubUnits(PUMLUnitDocument& parent, const PTable& subUnits)
{
    if (subUnits.GetRowCount() == 0)
        return;
    const NamespaceIndex owners = IndexNamespaces(parent);
    for (const int row : RowsByIndex(subUnits)) {
        const std::string& text = subUnits.GetValue(row, "FileName");
        const std::string& owner = subUnits.GetValue(row, "Owner");
        const std::string& index = subUnits.GetValue(row, "Index");
        const fs::path file = text.empty() ? fs::path() : FindUnitFile(parent, text);
        if (file.empty()) {
            Report(upFileNotFound, parent, text, owner, index);
            continue;
        }
        const fs::path canonical = SameFileName(file);
        if (IsListingOrAncestor(parent, canonical))
            Report(upRecursive, parent, text, owner, index);
        else if (FLoadedFiles.count(canonical))
            Report(upDuplicate, parent, text, owner, index);
        else
            Load(parent, owner, file, index, owners);
    }
}

PUMLUnitDocument* PUMLUnitLoader::LoadUnitDocument(
    PUMLUnitDocument& parent, const std::string& owner, const fs::path& fileName, const std::string& index)
{
    return Load(parent, owner, fileName, index, IndexNamespaces(parent));
}

PUMLUnitDocument* PUMLUnitLoader::Load(PUMLUnitDocument& parent, const std::string& owner,
    const fs::path& fileName, const std::string& index, const NamespaceIndex& owners)
{
    const int queued = FResolver.GetItemCount();
    PUMLUnitDocumentInputStream stream(fileName.string(), &FResolver);
    stream.OnProgress = OnReadProgress;
    PObjectPtr<PDocument> loaded;
    try {
        loaded = stream.Load();
    } catch (Exception& error) {
        NameFileIn(error, stream.GetFileName());
        throw;
    }
    auto* unit = static_cast<PUMLUnitDocument*>(loaded.release());
    unit->SetParentUnitDocument(&parent);
    FLoadedFiles.insert(SameFileName(unit->GetFileName()));
    try {
        LoadSubUnits(*unit, stream.GetSubUnitTable());
        Attach(*unit, owner, index, owners);
    } catch (...) {
        DiscardUnitDocuments(unit);
        FResolver.Truncate(queued);
        throw;
    }
    return unit;
}

void PUMLUnitLoader::AddLoadedFile(const fs::path& fileName)
{
    FLoadedFiles.insert(SameFileName(fileName));
}

void PUMLUnitLoader::Attach(
    PUMLUnitDocument& unit, const std::string& owner, const std::string& index, const NamespaceIndex& owners)
{
    auto* package = dynamic_cast<PUMLModelElement*>(unit.GetDocumentElement());
    if (!package || owner.empty())
        return;
    const PUMLUnitDocument& listing = unit.GetParentUnitDocument() ? *unit.GetParentUnitDocument() : unit;
    const auto known = owners.find(owner);
    PUMLNamespace* ns = known == owners.end() ? nullptr : known->second;
    if (!ns) {
        const PMetaModel* metaModel = GlobalMetaModel();
        const PMetaClass* namespaces = metaModel ? metaModel->FindMetaClass("UMLNamespace") : nullptr;
        ns = namespaces ? dynamic_cast<PUMLNamespace*>(namespaces->FindInstanceByGuidRecurse(owner))
                        : nullptr;
    }
    const std::string& fileName = unit.GetFileName();
    if (!ns || ns == package || ns->IsNestedIn(package)) {
        Report(upUnknownOwner, listing, fileName, owner, index);
        return;
    }
    // A missing index appends without complaint; one that is there but no position among
    // the owner's elements is reported and appends too.
    int position = -1;
    const std::string trimmed = Trim(index);
    if (!trimmed.empty()
        && (!TryStrToInt(trimmed, position) || position < 0 || position > ns->GetOwnedElementCount())) {
        Report(upIndexOutOfRange, listing, fileName, owner, index);
        position = -1;
    }
    if (position < 0)
        ns->AddOwnedElement(package);
    else
        ns->InsertOwnedElement(position, package);
}
