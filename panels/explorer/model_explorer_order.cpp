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

// The storage keys of one owner's elements. For a whole list of siblings each collection is
// read once into a table; for a few elements, each is searched for in its collection, which
// stops where it is found.
class TStoragePlaces {
public:
    explicit TStoragePlaces(const PModel* owner)
        : FOwner(owner)
    {
    }

    // The collection the owner keeps the element in; nil when it keeps it through no end
    // or through a reference (the index is then 0).
    const PMetaAssociationEnd* EndOf(const PModel* element, TStorageKey& key)
    {
        key = {};
        if (!FOwner || !element || element->GetOwner() != FOwner)
            return nullptr;
        const PMetaReference* end = element->FindContainerRelation(FOwner);
        const PMetaAssociationEnd* opposite = end ? end->GetOtherSideEnd() : nullptr;
        if (!opposite)
            return nullptr;
        key.Group = GroupOf(*opposite);
        return opposite->GetKind() == maeCollection ? opposite : nullptr;
    }

    TStorageKey KeyOf(const PModel* element)
    {
        TStorageKey key;
        if (const PMetaAssociationEnd* collection = EndOf(element, key))
            key.Index = IndexIn(collection->GetName(), element);
        return key;
    }

    // The element's key, searched for from `hint` outwards a few places, then from both ends
    // of the collection; `hint` becomes its place.
    TStorageKey SearchKeyOf(const PModel* element, int& hint)
    {
        TStorageKey key;
        if (const PMetaAssociationEnd* collection = EndOf(element, key))
            key.Index = SearchIndexOf(*FOwner, collection->GetName(), element, hint);
        return key;
    }

    // The element's index in the owner's collection (INT_MAX when it is not there), searched
    // for from `hint` outwards a few places, then from both ends; `hint` becomes its place.
    static int SearchIndexOf(const PModel& owner, const std::string& name, const PModel* element, int& hint)
    {
        int index = NearIndexOf(owner, name, element, hint);
        if (index < 0)
            index = owner.MOF_IndexOfCollectionItem(name, const_cast<PModel*>(element));
        hint = index;
        return index < 0 ? INT_MAX : index;
    }

    // The element's index when it is within a few places of `hint`; -1 otherwise.
    static int NearIndexOf(const PModel& owner, const std::string& name, const PModel* element, int hint)
    {
        if (hint < 0)
            return -1;
        const int count = owner.MOF_GetCollectionCount(name);
        for (int step = 0; step <= NearSteps; ++step) {
            if (hint + step < count && owner.MOF_GetCollectionItem(name, hint + step) == element)
                return hint + step;
            if (step > 0 && hint - step >= 0 && hint - step < count
                && owner.MOF_GetCollectionItem(name, hint - step) == element)
                return hint - step;
        }
        return -1;
    }

private:
    static constexpr int NearSteps = 4;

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
    // A node's row is where its element was looked for first, until it was found somewhere.
    if (a.FPlaceHint < 0)
        a.FPlaceHint = a.FIndex;
    if (b.FPlaceHint < 0)
        b.FPlaceHint = b.FIndex;
    return places.SearchKeyOf(a.GetModel(), a.FPlaceHint) < places.SearchKeyOf(b.GetModel(), b.FPlaceHint);
}

bool PModelExplorer::IsInPlace(const PTreeNode& node) const
{
    const PTreeNode* parent = node.FParent;
    if (!parent)
        return true;
    const auto row = static_cast<size_t>(node.FIndex);
    const PTreeNode* before = row > 0 ? parent->FChildren[row - 1].get() : nullptr;
    const PTreeNode* after = row + 1 < parent->FChildren.size() ? parent->FChildren[row + 1].get() : nullptr;
    const PModel* owner = parent->FModel;
    if (FSortType != stStorage || !owner)
        return (!before || !IsOrderedBefore(node, *before)) && (!after || !IsOrderedBefore(*after, node));
    // As IsOrderedBefore, with the end that keeps each element kept on its node: finding it
    // reads the meta model. An element is in one collection of its owner, so the kept one is
    // right while the element is found in it; an element kept through a reference keeps its
    // end while its owner's parts stay as they were.
    const uint32_t stamp = owner->GetOwnedModelsStamp();
    const auto keyOf = [&](const PTreeNode& sibling) {
        TStorageKey key;
        if (sibling.FPlaceHint < 0)
            sibling.FPlaceHint = sibling.FIndex;
        if (sibling.FPlaceOwner == owner && sibling.FPlaceEnd) {
            key.Index = TStoragePlaces::SearchIndexOf(
                *owner, sibling.FPlaceEnd->GetName(), sibling.FModel, sibling.FPlaceHint);
            if (key.Index != INT_MAX) {
                key.Group = sibling.FPlaceGroup;
                return key;
            }
        } else if (sibling.FPlaceOwner == owner && sibling.FPlaceStamp == stamp) {
            key.Group = sibling.FPlaceGroup;
            return key;
        }
        sibling.FPlaceStamp = stamp;
        sibling.FPlaceOwner = owner;
        // A new node is mostly of its neighbours' kind, kept in the same collection: found
        // there, it is kept in no other.
        for (const PTreeNode* other : { before, &node, after }) {
            if (!other || other == &sibling || other->FPlaceOwner != owner || !other->FPlaceEnd
                || other->FMetaNode != sibling.FMetaNode)
                continue;
            const int index = TStoragePlaces::NearIndexOf(
                *owner, other->FPlaceEnd->GetName(), sibling.FModel, sibling.FPlaceHint);
            if (index >= 0) {
                sibling.FPlaceEnd = other->FPlaceEnd;
                sibling.FPlaceGroup = other->FPlaceGroup;
                sibling.FPlaceHint = index;
                key.Group = sibling.FPlaceGroup;
                key.Index = index;
                return key;
            }
        }
        sibling.FPlaceEnd = TStoragePlaces(owner).EndOf(sibling.FModel, key);
        sibling.FPlaceGroup = key.Group;
        if (sibling.FPlaceEnd) {
            if (sibling.FPlaceHint < 0)
                sibling.FPlaceHint = sibling.FIndex;
            key.Index = TStoragePlaces::SearchIndexOf(
                *owner, sibling.FPlaceEnd->GetName(), sibling.FModel, sibling.FPlaceHint);
        }
        return key;
    };
    const auto ordered = [&](const PTreeNode& a, const PTreeNode& b) {
        if (KindOrder(a) != KindOrder(b))
            return KindOrder(a) < KindOrder(b);
        return keyOf(a) < keyOf(b);
    };
    return (!before || !ordered(node, *before)) && (!after || !ordered(*after, node));
}

int PModelExplorer::InsertionRow(const PTreeNode& parent, const PModel& element, const PMetaNode& kind) const
{
    const auto& children = parent.FChildren;
    const int order = kind.GetOrder();
    // The siblings of the element's kind.
    const auto byKind
        = [](const std::unique_ptr<PTreeNode>& child, int value) { return KindOrder(*child) < value; };
    const auto kindEnd
        = [](int value, const std::unique_ptr<PTreeNode>& child) { return value < KindOrder(*child); };
    const auto first = std::lower_bound(children.begin(), children.end(), order, byKind);
    const auto last = std::upper_bound(first, children.end(), order, kindEnd);
    if (first == last)
        return static_cast<int>(first - children.begin());
    if (FSortType == stAlphabetic) {
        const std::string& name = element.GetName();
        return static_cast<int>(std::upper_bound(first, last, name,
                                    [](const std::string& value, const std::unique_ptr<PTreeNode>& child) {
                                        return CompareText(value, NameOf(*child)) < 0;
                                    })
            - children.begin());
    }

    // Storage order: the siblings kept in the same end as the element, then its place there.
    TStoragePlaces places(parent.FModel);
    TStorageKey key;
    const PMetaAssociationEnd* collection = places.EndOf(&element, key);
    const auto byGroup = [&](const std::unique_ptr<PTreeNode>& child, int value) {
        TStorageKey childKey;
        places.EndOf(child->FModel, childKey);
        return childKey.Group < value;
    };
    const auto groupEnd = [&](int value, const std::unique_ptr<PTreeNode>& child) {
        TStorageKey childKey;
        places.EndOf(child->FModel, childKey);
        return value < childKey.Group;
    };
    // Siblings of one kind are nearly always kept in one end: then they are all of its group.
    TStorageKey firstKey, lastKey;
    places.EndOf((*first)->FModel, firstKey);
    places.EndOf((*std::prev(last))->FModel, lastKey);
    const auto groupFirst
        = firstKey.Group == key.Group ? first : std::lower_bound(first, last, key.Group, byGroup);
    const auto groupLast
        = lastKey.Group == key.Group ? last : std::upper_bound(groupFirst, last, key.Group, groupEnd);
    const int lo = static_cast<int>(groupFirst - children.begin());
    const int hi = static_cast<int>(groupLast - children.begin());
    if (!collection || lo == hi)
        return hi;
    PModel* owner = parent.FModel;
    const std::string& name = collection->GetName();
    const int index = owner->MOF_IndexOfCollectionItem(name, const_cast<PModel*>(&element));
    if (index < 0)
        return hi;
    // The nearest element before it in the collection that has a node among these siblings:
    // the new node goes right after it. A new element is mostly last, right after such a one.
    constexpr int NearSteps = 32;
    for (int i = index - 1; i >= 0 && i >= index - NearSteps; --i) {
        const auto found = FNodes.find(owner->MOF_GetCollectionItem(name, i));
        const PTreeNode* node = found == FNodes.end() ? nullptr : found->second;
        if (node && node->FParent == &parent && node->FIndex >= lo && node->FIndex < hi)
            return node->FIndex + 1;
    }
    if (index < NearSteps)
        return lo;
    // Farther back: a search through the siblings by their places in the collection.
    const auto before = [&](int value, const std::unique_ptr<PTreeNode>& child) {
        if (child->FPlaceHint < 0)
            child->FPlaceHint = child->FIndex;
        return value < places.SearchKeyOf(child->FModel, child->FPlaceHint).Index;
    };
    return static_cast<int>(std::upper_bound(groupFirst, groupLast, index, before) - children.begin());
}

void PModelExplorer::SortChildren(PTreeNode& node)
{
    if (node.FModel)
        node.FSortedStamp = node.FModel->GetOwnedModelsStamp();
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
    if (Tells())
        FObserver->BeforeReorder(&node);
    std::vector<std::unique_ptr<PTreeNode>> ordered;
    ordered.reserve(count);
    for (const TEntry& entry : entries)
        ordered.push_back(std::move(node.FChildren[entry.From]));
    node.FChildren = std::move(ordered);
    Renumber(node, 0);
    if (Tells())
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
    ApplyQueued();
    FSortType = sortType;
    if (FRoot)
        SortTree(*FRoot);
    if (OnSortTypeChange)
        OnSortTypeChange(*this);
}
