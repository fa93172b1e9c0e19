#include "framework/core/ordered_set.h"

#include "framework/core/object_pool.h"
#include "platform/rtl/exceptions.h"

#include <algorithm>

namespace {
// Below this size a linear scan beats hashing.
constexpr size_t IndexThreshold = 32;
// A model element's size in cache lines, about: UML elements take 530-600 bytes.
constexpr size_t PrefetchedLines = 10;
}

const std::vector<PObject*> POrderedSet::NoItems;

POrderedSet::POrderedSet() = default;

POrderedSet::POrderedSet(const POrderedSet& other)
{
    Assign(other);
}

POrderedSet::POrderedSet(POrderedSet&& other) noexcept = default;

POrderedSet& POrderedSet::operator=(const POrderedSet& other)
{
    Assign(other);
    return *this;
}

POrderedSet& POrderedSet::operator=(POrderedSet&& other) noexcept = default;

POrderedSet::~POrderedSet() = default;

std::vector<PObject*>& POrderedSet::MutableItems()
{
    if (!F) {
        F = std::make_unique<TStore>();
        // The heap's smallest block holds three pointers: room for them costs nothing, and a
        // set that grows to a few items is not moved twice on the way.
        F->Items.reserve(3);
    }
    return F->Items;
}

PObject* POrderedSet::GetAt(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    const std::vector<PObject*>& items = F->Items;
    const size_t at = static_cast<size_t>(index);
    // A walk by index reads the next item soon after this one: its lines are asked for now, so
    // that a model larger than the processor's caches comes in while this item is read, rather
    // than a line at a time as the walk reaches each field. Asking costs nothing when the lines
    // are there already, and never faults.
    if (at + 1 < items.size()) {
        const char* next = reinterpret_cast<const char*>(items[at + 1]);
        for (size_t line = 0; line < PrefetchedLines; ++line)
            __builtin_prefetch(next + CacheLineSize * line);
    }
    return items[at];
}

void POrderedSet::Indexed(PObject* object)
{
    if (F->Index)
        F->Index->insert(object);
    else if (F->Items.size() > IndexThreshold)
        RebuildIndex();
}

void POrderedSet::Add(PObject* object)
{
    if (!object || Contains(object))
        return;
    MutableItems().push_back(object);
    Indexed(object);
}

void POrderedSet::Insert(int index, PObject* object)
{
    if (!object || Contains(object))
        return;
    if (index < 0 || index > GetCount())
        RaiseListIndexError(index);
    std::vector<PObject*>& items = MutableItems();
    items.insert(items.begin() + index, object);
    Indexed(object);
}

void POrderedSet::Remove(const PObject* object)
{
    if (!object || !F || (F->Index && !F->Index->count(object)))
        return;
    // From the back: items are unique, and owners remove their parts last first.
    std::vector<PObject*>& items = F->Items;
    const auto it = std::find(items.rbegin(), items.rend(), object);
    if (it == items.rend())
        return;
    items.erase(std::next(it).base());
    if (F->Index)
        F->Index->erase(object);
}

void POrderedSet::Delete(int index)
{
    if (index < 0 || index >= GetCount())
        RaiseListIndexError(index);
    if (F->Index)
        F->Index->erase(F->Items[static_cast<size_t>(index)]);
    F->Items.erase(F->Items.begin() + index);
}

void POrderedSet::Move(int fromIndex, int toIndex)
{
    for (const int index : { fromIndex, toIndex })
        if (index < 0 || index >= GetCount())
            RaiseListIndexError(index);
    const auto from = F->Items.begin() + fromIndex;
    const auto to = F->Items.begin() + toIndex;
    if (fromIndex < toIndex)
        std::rotate(from, from + 1, to + 1);
    else
        std::rotate(to, from, from + 1);
}

// The store stays, as a vector keeps its buffer.
void POrderedSet::Clear()
{
    if (F) {
        F->Items.clear();
        F->Index.reset();
    }
}

int POrderedSet::IndexOf(const PObject* object) const
{
    if (!object || !F || (F->Index && !F->Index->count(object)))
        return -1;
    // From both ends at once: items just added and items near the front are found at once,
    // and items are unique, so the first hit is the index.
    const std::vector<PObject*>& items = F->Items;
    size_t front = 0;
    size_t back = items.size();
    while (front < back) {
        if (items[front] == object)
            return static_cast<int>(front);
        if (items[--back] == object)
            return static_cast<int>(back);
        ++front;
    }
    return -1;
}

bool POrderedSet::Contains(const PObject* object) const
{
    if (F && F->Index)
        return F->Index->count(object) != 0;
    return IndexOf(object) != -1;
}

void POrderedSet::Sort(const Compare& compare)
{
    if (F)
        std::sort(
            F->Items.begin(), F->Items.end(), [&](PObject* a, PObject* b) { return compare(a, b) < 0; });
}

void POrderedSet::Assign(const POrderedSet& other)
{
    if (&other == this)
        return;
    if (other.IsEmpty()) {
        Clear();
        return;
    }
    MutableItems() = other.F->Items;
    RebuildIndex();
}

void POrderedSet::RebuildIndex()
{
    if (F->Items.size() <= IndexThreshold) {
        F->Index.reset();
        return;
    }
    F->Index = std::make_unique<std::unordered_set<const PObject*>>(F->Items.begin(), F->Items.end());
}
