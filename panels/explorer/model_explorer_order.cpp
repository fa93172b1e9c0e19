#include "framework/model/meta_class.h"
#include "framework/model/model.h"
#include "panels/explorer/meta_node.h"
#include "panels/explorer/model_explorer.h"
#include "panels/explorer/model_explorer_observer.h"
#include "panels/explorer/tree_node.h"
#include "platform/rtl/strings.h"

#include <algorithm>
#include <climits>
#include <unordered_map>

namespace {

// Where an owner keeps an element: the owner's collection (or reference) that holds it, in
// the owner's declaration order of its ends, and the element's index in that collection.
// Elements kept through no end come after all others.
struct TStorageKey {
    int Group = INT_MAX;
    int Index = 0;

    bool operator<(const TStorageKey& other) const
    {
        return Group != other.Group ? Group < other.Group : Index < other.Index;
    }
};

// The storage keys of one owner's elements; each collection is walked once for all of them.
class TStoragePlaces {
public:
    explicit TStoragePlaces(const PModel* owner)
        : FOwner(owner)
    {
    }

    TStorageKey KeyOf(const PModel* element)
    {
        if (!FOwner || !element || element->GetOwner() != FOwner)
            return {};
        const PMetaReference* end = element->FindContainerRelation(FOwner);
        const PMetaAssociationEnd* opposite = end ? end->GetOtherSideEnd() : nullptr;
        if (!opposite)
            return {};
        TStorageKey key { GroupOf(*opposite), 0 };
        if (opposite->GetKind() == maeCollection)
            key.Index = IndexIn(opposite->GetName(), element);
        return key;
    }

private:
    int GroupOf(const PMetaAssociationEnd& end)
    {
        const auto found = FGroups.find(&end);
        if (found != FGroups.end())
            return found->second;
        int group = INT_MAX - 1;
        if (const PMetaClass* metaClass = FOwner->GetMetaClass()) {
            const int collections = metaClass->GetMetaCollectionCount();
            for (int i = 0; i < collections && group == INT_MAX - 1; ++i)
                if (metaClass->GetMetaCollectionAt(i) == &end)
                    group = i;
            for (int i = 0; i < metaClass->GetMetaReferenceCount() && group == INT_MAX - 1; ++i)
                if (metaClass->GetMetaReferenceAt(i) == &end)
                    group = collections + i;
        }
        FGroups.emplace(&end, group);
        return group;
    }

    int IndexIn(const std::string& collection, const PModel* element)
    {
        auto found = FIndexes.find(collection);
        if (found == FIndexes.end()) {
            std::unordered_map<const PElement*, int> indexes;
            const int count = FOwner->MOF_GetCollectionCount(collection);
            for (int i = 0; i < count; ++i)
                indexes.emplace(FOwner->MOF_GetCollectionItem(collection, i), i);
            found = FIndexes.emplace(collection, std::move(indexes)).first;
        }
        const auto index = found->second.find(element);
        return index == found->second.end() ? INT_MAX : index->second;
    }

    const PModel* FOwner;
    std::unordered_map<const PMetaAssociationEnd*, int> FGroups;
    std::unordered_map<std::string, std::unordered_map<const PElement*, int>> FIndexes;
};

int KindOrder(const PTreeNode& node)
{
    return node.GetMetaNode() ? node.GetMetaNode()->GetOrder() : INT_MAX;
}

const std::string& NameOf(const PTreeNode& node)
{
    static const std::string none;
    return node.GetModel() ? node.GetModel()->GetName() : none;
}

} // namespace

bool PModelExplorer::IsOrderedBefore(const PTreeNode& a, const PTreeNode& b) const
{
    if (KindOrder(a) != KindOrder(b))
        return KindOrder(a) < KindOrder(b);
    if (FSortType == stAlphabetic)
        return CompareText(NameOf(a), NameOf(b)) < 0;
    const PModel* owner = a.GetModel() ? a.GetModel()->GetOwner() : nullptr;
    TStoragePlaces places(owner);
    return places.KeyOf(a.GetModel()) < places.KeyOf(b.GetModel());
}

void PModelExplorer::SortChildren(PTreeNode& node)
{
    const size_t count = node.FChildren.size();
    if (count < 2)
        return;
    struct TEntry {
        int Order;
        TStorageKey Place;
        const std::string* Name;
        size_t From;
    };
    std::vector<TEntry> entries;
    entries.reserve(count);
    TStoragePlaces places(node.FModel);
    for (size_t i = 0; i < count; ++i) {
        const PTreeNode& child = *node.FChildren[i];
        TEntry entry { KindOrder(child), {}, &NameOf(child), i };
        if (FSortType == stStorage)
            entry.Place = places.KeyOf(child.FModel);
        entries.push_back(entry);
    }
    const bool alphabetic = FSortType == stAlphabetic;
    const auto before = [alphabetic](const TEntry& a, const TEntry& b) {
        if (a.Order != b.Order)
            return a.Order < b.Order;
        return alphabetic ? CompareText(*a.Name, *b.Name) < 0 : a.Place < b.Place;
    };
    if (std::is_sorted(entries.begin(), entries.end(), before))
        return;
    std::stable_sort(entries.begin(), entries.end(), before);
    if (!FResetting && FObserver)
        FObserver->BeforeReorder(&node);
    std::vector<std::unique_ptr<PTreeNode>> ordered;
    ordered.reserve(count);
    for (const TEntry& entry : entries)
        ordered.push_back(std::move(node.FChildren[entry.From]));
    node.FChildren = std::move(ordered);
    Renumber(node, 0);
    if (!FResetting && FObserver)
        FObserver->AfterReorder(&node);
}

void PModelExplorer::SortTree(PTreeNode& node)
{
    SortChildren(node);
    for (const auto& child : node.FChildren)
        SortTree(*child);
}

void PModelExplorer::SetSortType(int sortType)
{
    if (sortType == FSortType || (sortType != stStorage && sortType != stAlphabetic))
        return;
    FSortType = sortType;
    if (FRoot)
        SortTree(*FRoot);
    if (OnSortTypeChange)
        OnSortTypeChange(*this);
}
