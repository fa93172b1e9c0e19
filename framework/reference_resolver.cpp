#include "framework/reference_resolver.h"

#include "framework/element.h"
#include "framework/meta_class.h"
#include "framework/meta_model.h"
#include "framework/model.h"
#include "framework/visitor.h"
#include "platform/rtl/conversions.h"

void PReferenceResolver::AddItem(PElement* element, std::string slotName, bool isCollectionItem, std::string guid,
                                 std::string pathname)
{
    FItems.push_back({element, std::move(slotName), std::move(guid), std::move(pathname), isCollectionItem});
}

const PReferenceResolveItem& PReferenceResolver::GetItemAt(int index) const
{
    if (index < 0 || index >= GetItemCount())
        RaiseListIndexError(index);
    return FItems[static_cast<size_t>(index)];
}

void PReferenceResolver::Truncate(int count)
{
    if (count >= 0 && count < GetItemCount())
        FItems.resize(static_cast<size_t>(count));
}

void PReferenceResolver::BuildGuidIndex()
{
    FGuidIndex.clear();
    const PMetaModel* metaModel = GlobalMetaModel();
    if (!metaModel)
        return;
    size_t count = 0;
    for (int c = 0; c < metaModel->GetMetaClassCount(); ++c)
        count += static_cast<size_t>(metaModel->GetMetaClassAt(c)->GetInstanceCount());
    FGuidIndex.reserve(count);
    for (int c = 0; c < metaModel->GetMetaClassCount(); ++c) {
        const PMetaClass* metaClass = metaModel->GetMetaClassAt(c);
        for (int i = 0; i < metaClass->GetInstanceCount(); ++i) {
            PElement* element = metaClass->GetInstanceAt(i);
            FGuidIndex.emplace(element->GetGuid(), element);
        }
    }
}

PElement* PReferenceResolver::FindByGuid(std::string_view guid) const
{
    const auto it = FGuidIndex.find(guid);
    return it == FGuidIndex.end() ? nullptr : it->second;
}

// A target that is not found changes nothing: the reference stays as the read left it,
// which is empty, except for the way back to a composite owner, which the nesting in the
// file made already. Setting nil there would tear the part out of its owner.
void PReferenceResolver::Link(const PReferenceResolveItem& item, PElement* target)
{
    if (!target)
        return;
    try {
        if (item.IsCollectionItem)
            item.Element->MOF_AddCollectionItem(item.SlotName, target);
        else
            item.Element->MOF_SetReference(item.SlotName, target);
    } catch (const EInvalidCast&) {
        // A damaged file may point a slot at an element of the wrong class: the reference
        // stays empty, as one whose target is missing.
    }
}

void PReferenceResolver::Resolve()
{
    PModel* project = nullptr;
    if (const PMetaModel* metaModel = GlobalMetaModel())
        if (const PMetaClass* projectClass = metaModel->FindMetaClass("UMLProject"))
            if (projectClass->GetInstanceCount() > 0)
                project = dynamic_cast<PModel*>(projectClass->GetInstanceAt(0));

    const int count = GetItemCount();
    ReportProgress({}, count, 0);
    BuildGuidIndex();
    for (int i = 0; i < count; ++i) {
        const PReferenceResolveItem& item = FItems[static_cast<size_t>(i)];
        PElement* target = FindByGuid(item.Guid);
        if (!target && project) {
            // Without a tail the path names the project itself, or nothing: an empty
            // relative path must not pick some unnamed element.
            const std::string tail = ExtractPathTail(item.Pathname);
            if (!tail.empty())
                target = project->FindByRelativePathname(tail);
        }
        Link(item, target);
        ReportProgress({}, count, i + 1);
    }
}

void PReferenceResolver::ResolveWithin(PElement* element)
{
    const int count = GetItemCount();
    ReportProgress({}, count, 0);
    if (!element)
        return;
    PReferenceCollectionVisitor visitor;
    element->Accept(visitor);
    GuidIndex subtree;
    for (int i = 0; i < visitor.GetObjectCount(); ++i) {
        PElement* object = visitor.GetObjectAt(i);
        subtree.emplace(object->GetGuid(), object);
    }
    for (int i = 0; i < count; ++i) {
        const PReferenceResolveItem& item = FItems[static_cast<size_t>(i)];
        const auto it = subtree.find(item.Guid);
        if (it != subtree.end())
            Link(item, it->second);
        ReportProgress({}, count, i + 1);
    }
}

void PReferenceResolver::ReplaceGuid(std::string_view oldGuid, const std::string& newGuid)
{
    for (PReferenceResolveItem& item : FItems)
        if (item.Guid == oldGuid)
            item.Guid = newGuid;
}

void PReferenceResolver::RenewGuids(PElement* element)
{
    if (!element)
        return;
    PReferenceCollectionVisitor visitor;
    element->Accept(visitor);
    // Pending items by target identity, so that each renewal touches only its own items.
    std::unordered_map<std::string, std::vector<PReferenceResolveItem*>, Hash, std::equal_to<>> byGuid;
    for (PReferenceResolveItem& item : FItems)
        byGuid[item.Guid].push_back(&item);
    for (int i = 0; i < visitor.GetObjectCount(); ++i) {
        PElement* object = visitor.GetObjectAt(i);
        std::string fresh = MakeGuid();
        const auto it = byGuid.find(object->GetGuid());
        if (it != byGuid.end())
            for (PReferenceResolveItem* item : it->second)
                item->Guid = fresh;
        object->SetGuid(std::move(fresh));
    }
}

void PReferenceResolver::ReportProgress(const std::string& text, int total, int done)
{
    if (total <= 0)
        return;
    if (done == 0)
        FMaxStep = 0;
    const int step = RoundHalfEven(static_cast<double>(done) / total * ProgressSteps);
    if (OnProgress && step > FMaxStep) {
        FMaxStep = step;
        OnProgress(*this, text, ProgressSteps, step);
    }
}
