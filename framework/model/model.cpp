/*
 * Keeps a tree of named model elements, together with the views that show each element and the
 * diagrams it owns. Links are stored on both sides, so the add, insert and remove methods update
 * the list and the back pointer together and refuse moves that would close a cycle. A diagram
 * stands in two lists, the owned diagrams and the owned models, which is how name lookup and
 * visitors reach it. Large parents also keep a lazily built count of their parts' names, which
 * every change of the parts or of a part's name has to keep in step. The containment questions at
 * the end are answered from the global meta-model.
 */
#include "framework/model/model.h"

#include "framework/model/diagram.h"
#include "framework/model/element_cast.h"
#include "framework/model/meta_class.h"
#include "framework/model/meta_model.h"
#include "framework/model/owned_names.h"
#include "framework/model/visitor.h"
#include "framework/views/view.h"
#include "nls/messages/message_table.h"
#include "platform/rtl/strings.h"

#include <bitset>
#include <unordered_set>

MORVANE_DEFINE_CLASS(PModel, PElement)

namespace {

void CheckIndex(int index, int count)
{
    if (index < 0 || index >= count)
        RaiseListIndexError(index);
}

// Below this many owned models, reading every name is cheaper than keeping them counted.
constexpr int OwnedNamesThreshold = 32;

} // namespace

// Only the first separator counts: for A, B and C joined by separators the head is A and the tail
// is the rest, B and C. A path without separator is all head, and its tail is empty.
std::string ExtractPathHead(std::string_view path)
{
    const size_t at = path.find(PathSeparator);
    return std::string(at == std::string_view::npos ? path : path.substr(0, at));
}

std::string ExtractPathTail(std::string_view path)
{
    const size_t at = path.find(PathSeparator);
    return at == std::string_view::npos ? std::string() : std::string(path.substr(at + PathSeparator.size()));
}

// A separator inside a name would be split by FindByRelativePathname and make the element
// unreachable by path.
void CheckElementName(std::string_view name)
{
    if (name.find(PathSeparator) != std::string_view::npos)
        throw EInvalidName(MessageText(TMessageKey::ERR_ELEM_INVALID_NAME));
}

PModel::PModel() = default;

PModel::~PModel() = default;

POwnedNames* PModel::OwnedNames() const
{
    // With 31 parts this stays nil and callers scan the list; the first request at 32 or more
    // builds the counts. Once built they are kept even if the number of parts falls again, so
    // later changes must go on updating them.
    if (!FOwnedNames && GetOwnedModelCount() >= OwnedNamesThreshold) {
        FOwnedNames = std::make_unique<POwnedNames>();
        for (PObject* item : FOwnedModels)
            FOwnedNames->Added(static_cast<PModel*>(item)->FName);
    }
    return FOwnedNames.get();
}

void PModel::BeforeDestruction()
{
    PElement::BeforeDestruction();
    // The owner takes this element's name out of its counts here, so FName must still hold the
    // listed name.
    if (FOwner)
        FOwner->RemoveOwnedModel(this);
    ClearViews();
    // Also takes the diagrams out of FOwnedModels, so the loop below does not meet them.
    ClearOwnedDiagrams();
    // Parts the meta-model did not free (no declaration behind them) are not ours to
    // free either; they only lose their owner.
    for (PObject* item : FOwnedModels)
        static_cast<PModel*>(item)->FOwner = nullptr;
    FOwnedModels.Clear();
    // Clearing the list directly bypasses RemoveOwnedModel, so the counts would still hold the old
    // names.
    FOwnedNames.reset();
}

void PModel::SetName(const std::string& name)
{
    if (name == FName)
        return;
    // Reads the field and not OwnedNames(), so a rename never builds the counts. The old name must
    // be taken out before FName is overwritten, or the counts would keep a name nobody has.
    POwnedNames* siblings = FOwner ? FOwner->FOwnedNames.get() : nullptr;
    if (siblings)
        siblings->Removed(FName);
    FName = name;
    if (siblings)
        siblings->Added(FName);
}

void PModel::SetDocumentation(const std::string& documentation)
{
    if (documentation != FDocumentation)
        FDocumentation = documentation;
}

std::string PModel::GetPathname() const
{
    // Built from the top down in one pass rather than by recursion.
    std::vector<const PModel*> chain;
    // The chain runs up to the root, whose own name therefore starts the result.
    // FindByRelativePathname called on that root expects the path without this first part.
    for (const PModel* m = this; m; m = m->FOwner)
        chain.push_back(m);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (it != chain.rbegin())
            path += PathSeparator;
        path += (*it)->FName;
    }
    return path;
}

PModel* PModel::GetTopOwner()
{
    PModel* top = this;
    while (top->FOwner)
        top = top->FOwner;
    return top;
}

// Views. The view's side is kept by PView::SetModel, which stores the new model before it
// calls back AddView/RemoveView, so the call-backs find the link made and stop.

PView* PModel::GetViewAt(int index) const
{
    return static_cast<PView*>(FViews.GetAt(index));
}

void PModel::AddView(PView* view)
{
    if (!view || FViews.Contains(view))
        return;
    FViews.Add(view);
    view->SetModel(this);
}

void PModel::RemoveView(PView* view)
{
    if (!view)
        return;
    // Leaves the list before the view is told, so a call back into RemoveView finds nothing more
    // to take out.
    FViews.Remove(view);
    // A view that already points to another model keeps that link; only the entry in this list
    // goes.
    if (view->GetModel() == this)
        view->SetModel(nullptr);
}

void PModel::InsertView(int index, PView* view)
{
    if (!view || FViews.Contains(view))
        return;
    // Must come before SetModel: its call back to AddView would otherwise append the view at the
    // end and lose the requested index.
    FViews.Insert(index, view);
    view->SetModel(this);
}

void PModel::DeleteView(int index)
{
    CheckIndex(index, GetViewCount());
    RemoveView(GetViewAt(index));
}

void PModel::ClearViews()
{
    // Runs backwards because each deletion shifts the later entries down; the indexes still to
    // come stay valid.
    for (int i = GetViewCount() - 1; i >= 0; --i)
        DeleteView(i);
}

int PModel::IndexOfView(PView* view) const
{
    return FViews.IndexOf(view);
}

void PModel::UpdateViews()
{
    for (int i = 0; i < GetViewCount(); ++i)
        GetViewAt(i)->Update();
}

// Owned diagrams.

bool PModel::ClosesCycle(const PModel* part) const
{
    // IsNestedIn answers false for the element itself, hence the separate test.
    return part == this || IsNestedIn(part);
}

PDiagram* PModel::GetOwnedDiagramAt(int index) const
{
    return static_cast<PDiagram*>(FOwnedDiagrams.GetAt(index));
}

void PModel::AddOwnedDiagram(PDiagram* diagram)
{
    // Refusals come before any unlinking, so a diagram that is turned down stays with its old
    // owner.
    if (!diagram || FOwnedDiagrams.Contains(diagram) || ClosesCycle(diagram))
        return;
    if (PModel* old = diagram->FDiagramOwner)
        old->RemoveOwnedDiagram(diagram);
    FOwnedDiagrams.Add(diagram);
    diagram->FDiagramOwner = this;
    AddOwnedModel(diagram);
}

void PModel::InsertOwnedDiagram(int index, PDiagram* diagram)
{
    if (!diagram || FOwnedDiagrams.Contains(diagram) || ClosesCycle(diagram))
        return;
    // Checked before the old owner lets go; a bad index raises and leaves the diagram where it
    // was. An index equal to the count appends.
    if (index < 0 || index > GetOwnedDiagramCount())
        RaiseListIndexError(index);
    if (PModel* old = diagram->FDiagramOwner)
        old->RemoveOwnedDiagram(diagram);
    FOwnedDiagrams.Insert(index, diagram);
    diagram->FDiagramOwner = this;
    // The index applies to the diagram list only. A diagram inserted at 0 under an owner with five
    // owned models is first among the diagrams but sixth among the models.
    AddOwnedModel(diagram);
}

void PModel::RemoveOwnedDiagram(PDiagram* diagram)
{
    if (!diagram)
        return;
    FOwnedDiagrams.Remove(diagram);
    if (diagram->FDiagramOwner == this)
        diagram->FDiagramOwner = nullptr;
    // Undoes the second entry that AddOwnedDiagram made, and with it the FOwner link.
    RemoveOwnedModel(diagram);
}

void PModel::DeleteOwnedDiagram(int index)
{
    CheckIndex(index, GetOwnedDiagramCount());
    RemoveOwnedDiagram(GetOwnedDiagramAt(index));
}

void PModel::ClearOwnedDiagrams()
{
    for (int i = GetOwnedDiagramCount() - 1; i >= 0; --i)
        RemoveOwnedDiagram(GetOwnedDiagramAt(i));
}

int PModel::IndexOfOwnedDiagram(PDiagram* diagram) const
{
    return FOwnedDiagrams.IndexOf(diagram);
}

// Owned models.

PModel* PModel::GetOwnedModelAt(int index) const
{
    return static_cast<PModel*>(FOwnedModels.GetAt(index));
}

void PModel::AddOwnedModel(PModel* element)
{
    // Taking in an owner from further up would turn the owner chain into a ring, and GetPathname,
    // GetTopOwner and IsNestedIn follow that chain until they reach nil.
    if (!element || element == this || FOwnedModels.Contains(element) || IsNestedIn(element))
        return;
    // An element has one owner at a time, so adding it here moves it; the old owner's list and
    // counts are updated by its own RemoveOwnedModel.
    if (element->FOwner)
        element->FOwner->RemoveOwnedModel(element);
    FOwnedModels.Add(element);
    element->FOwner = this;
    // Raised whenever an add, insert or remove changes the list, so a move between two owners
    // changes the stamp of both.
    ++FOwnedModelsStamp;
    if (FOwnedNames)
        FOwnedNames->Added(element->FName);
}

void PModel::InsertOwnedModel(int index, PModel* element)
{
    if (!element || element == this || FOwnedModels.Contains(element) || IsNestedIn(element))
        return;
    // As with diagrams, the range is checked while the element still has its old owner.
    if (index < 0 || index > GetOwnedModelCount())
        RaiseListIndexError(index);
    if (element->FOwner)
        element->FOwner->RemoveOwnedModel(element);
    FOwnedModels.Insert(index, element);
    element->FOwner = this;
    ++FOwnedModelsStamp;
    if (FOwnedNames)
        FOwnedNames->Added(element->FName);
}

void PModel::RemoveOwnedModel(PModel* element)
{
    if (!element)
        return;
    // Done before the membership test, so an element that names this owner without being in its
    // list is released too.
    if (element->FOwner == this)
        element->FOwner = nullptr;
    if (!FOwnedModels.Contains(element))
        return;
    // Placed after the membership test so that a name is uncounted only for an element that was
    // really listed.
    if (FOwnedNames)
        FOwnedNames->Removed(element->FName);
    FOwnedModels.Remove(element);
    ++FOwnedModelsStamp;
}

int PModel::IndexOfOwnedModel(PModel* element) const
{
    return FOwnedModels.IndexOf(element);
}

bool PModel::IsNestedIn(const PModel* candidate) const
{
    if (!candidate || candidate == this)
        return false;
    for (const PModel* m = FOwner; m; m = m->FOwner)
        if (m == candidate)
            return true;
    return false;
}

// Uses the counts if they exist but does not build them. Names need not be unique: the first part
// in list order wins.
PModel* PModel::FindByName(std::string_view name) const
{
    // Counted names tell at once that none has it; only a present name is looked for.
    if (FOwnedNames && !FOwnedNames->Contains(name))
        return nullptr;
    for (PObject* item : FOwnedModels) {
        auto* model = static_cast<PModel*>(item);
        if (model->FName == name)
            return model;
    }
    return nullptr;
}

bool PModel::ContainsName(std::string_view name) const
{
    if (const POwnedNames* names = OwnedNames())
        return names->Contains(name);
    // Reached only with fewer than 32 parts, so the scan stays short.
    return FindByName(name) != nullptr;
}

int PModel::GetFirstFreeNameNumber(std::string_view word) const
{
    if (POwnedNames* names = OwnedNames())
        return names->FirstFreeNumber(word);
    // Fewer than the threshold: only k owned models can take numbers, so the first free one
    // is at most k + 1.
    std::bitset<OwnedNamesThreshold + 2> taken;
    for (PObject* item : FOwnedModels) {
        const int number = POwnedNames::NumberAfter(word, static_cast<PModel*>(item)->FName);
        // The set has bits 0 to 33. At most 31 parts get here, so the answer is at most 32, and
        // larger numbers can be dropped without changing it.
        if (number > 0 && static_cast<size_t>(number) < taken.size())
            taken.set(static_cast<size_t>(number));
    }
    size_t first = 1;
    // Starts at 1 and stops at the first gap: with 1, 2 and 4 taken the result is 3.
    while (taken.test(first))
        ++first;
    return static_cast<int>(first);
}

PModel* PModel::FindByRelativePathname(std::string_view path) const
{
    const PModel* current = this;
    for (;;) {
        const size_t at = path.find(PathSeparator);
        // Without a separator the position is npos and substr yields the whole remainder, so the
        // last part goes through the same call. An empty path looks for a part with an empty name.
        PModel* found = current->FindByName(path.substr(0, at));
        if (!found || at == std::string_view::npos)
            return found;
        // Descends one level: the part just found becomes the place where the next name is looked
        // up.
        current = found;
        path.remove_prefix(at + PathSeparator.size());
    }
}

std::string PModel::MakeUniqueName(const PModel* child, const std::string& suffix) const
{
    std::string name = child ? child->FName : std::string();
    // An empty suffix could never change a taken name, and the loops below would not end.
    if (name.empty() || suffix.empty())
        return name;
    // Each round lengthens the name and skips one taken name, so this ends after at most
    // as many rounds as there are siblings.
    if (const POwnedNames* names = OwnedNames()) {
        // The counted names include the child's own while it is one of the parts.
        const bool listed = child->FOwner == this;
        const auto taken = [&](const std::string& candidate) {
            // The child does not compete with itself. If it is listed as "Item" and alone in that,
            // 1 - 1 = 0 and the name stays; with a sibling "Item", 2 - 1 = 1 and the suffix is
            // added.
            return names->Count(candidate) - (listed && candidate == child->FName ? 1 : 0) > 0;
        };
        while (taken(name))
            name += suffix;
        return name;
    }
    // The views point into the parts' own names, which do not change while the set is in use. With
    // "Item" and "Item_" taken and the suffix "_", the result is "Item__".
    std::unordered_set<std::string_view> taken;
    for (PObject* item : FOwnedModels)
        if (item != child)
            taken.insert(static_cast<PModel*>(item)->FName);
    while (taken.count(name))
        name += suffix;
    return name;
}

// Attachments.

const std::string& PModel::GetAttachmentAt(int index) const
{
    CheckIndex(index, GetAttachmentCount());
    // A reference into the vector: adding, inserting or deleting an attachment can invalidate it.
    return FAttachments[static_cast<size_t>(index)];
}

void PModel::AddAttachment(const std::string& text)
{
    FAttachments.push_back(text);
}

void PModel::InsertAttachment(int index, const std::string& text)
{
    // The count itself is allowed and appends, unlike in GetAttachmentAt and DeleteAttachment.
    if (index < 0 || index > GetAttachmentCount())
        RaiseListIndexError(index);
    FAttachments.insert(FAttachments.begin() + index, text);
}

void PModel::DeleteAttachment(int index)
{
    CheckIndex(index, GetAttachmentCount());
    FAttachments.erase(FAttachments.begin() + index);
}

std::string PModel::GetAttachmentsText() const
{
    return JoinLines(FAttachments);
}

void PModel::SetAttachmentsText(std::string_view text)
{
    FAttachments = SplitLines(text);
}

const PElement* PModel::GetDocumentHolder() const
{
    return FOwner;
}

void PModel::Accept(PVisitor& visitor)
{
    // The element is visited before its parts, and the parts in list order, owned diagrams among
    // them.
    PElement::Accept(visitor);
    for (int i = 0; i < GetOwnedModelCount(); ++i)
        GetOwnedModelAt(i)->Accept(visitor);
}

// Capabilities.

PMetaReference* PModel::FindContainerRelation(const PModel* owner) const
{
    const PMetaClass* metaClass = GetMetaClass();
    const PMetaClass* ownerClass = owner ? owner->GetMetaClass() : nullptr;
    if (!metaClass || !ownerClass)
        return nullptr;
    for (int i = 0; i < metaClass->GetMetaReferenceCount(); ++i) {
        PMetaReference* reference = metaClass->GetMetaReferenceAt(i);
        const PMetaAssociationEnd* opposite = reference->GetOtherSideEnd();
        const PMetaClassifier* type = reference->GetTypeRef();
        // A class may have several references that could lead to a container. This picks the one
        // whose opposite end is composite, whose type fits the owner, and which holds this very
        // owner at present.
        if (opposite && opposite->IsComposite() && type && ownerClass->IsKindOf(type->GetName())
            && MOF_GetReference(reference->GetName()) == owner)
            return reference;
    }
    // No reference holds the owner yet, for instance before a move, so the answer comes from the
    // two classes alone.
    return metaClass->GetContainerRelation(ownerClass);
}

bool PModel::CanContainKind(std::string_view metaClassName) const
{
    const PMetaModel* metaModel = GlobalMetaModel();
    const PMetaClass* kind = metaModel ? metaModel->FindMetaClass(metaClassName) : nullptr;
    // The question goes to the class of the part, which is asked for its relation to this
    // element's class. Without a global meta-model or a known class the answer is no.
    return kind && GetMetaClass() && kind->GetContainerRelation(GetMetaClass()) != nullptr;
}

bool PModel::CanContain(const PModel* candidate) const
{
    // Diagrams are judged by kind alone and skip the nesting test below.
    if (const auto* diagram = dynamic_cast<const PDiagram*>(candidate))
        return CanContainDiagram(diagram);
    return candidate && candidate != this && CanContainKind(candidate->GetClassName())
        && !IsNestedIn(candidate);
}

bool PModel::CanContainDiagramKind(std::string_view) const
{
    // With this answer CanContainDiagram, and through it CanContain, refuses diagrams of every
    // kind.
    return false;
}

bool PModel::CanContainDiagram(const PDiagram* diagram) const
{
    return diagram && CanContainDiagramKind(diagram->GetClassName());
}

bool PModel::CanRelocateTo(const PModel* newOwner) const
{
    // The new owner decides; its nesting test refuses a move of an ordinary element below one of
    // its own parts.
    return newOwner && newOwner->CanContain(this);
}

bool PModel::CanCopy() const
{
    return true;
}

bool PModel::CanDelete() const
{
    return true;
}

bool PModel::CanPaste(std::string_view kind, std::string_view) const
{
    // Only the kind matters; the second argument is ignored.
    return CanContainKind(kind);
}

// Reflection.
