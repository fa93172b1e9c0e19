#include "framework/core/ordered_set.h"

#include "platform/rtl/exceptions.h"

#include <algorithm>

namespace {
// Below this size a linear scan beats hashing.
constexpr size_t IndexThreshold = 32;
}

POrderedSet::POrderedSet() = default;

POrderedSet::POrderedSet(const POrderedSet& other)
    : FItems(other.FItems)
{
    RebuildIndex();
}

POrderedSet::POrderedSet(POrderedSet&& other) noexcept = default;

POrderedSet& POrderedSet::operator=(const POrderedSet& other)
{
    Assign(other);
    return *this;
}

POrderedSet& POrderedSet::operator=(POrderedSet&& other) noexcept = default;

POrderedSet::~POrderedSet() = default;

PObject* POrderedSet::GetAt(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return FItems[static_cast<size_t>(index)];
}

void POrderedSet::Add(PObject* object)
{
    if (!object || Contains(object))
        return;
    FItems.push_back(object);
    if (FIndex)
        FIndex->insert(object);
    else if (FItems.size() > IndexThreshold)
        RebuildIndex();
}

void POrderedSet::Insert(int index, PObject* object)
{
    if (!object || Contains(object))
        return;
    if (index < 0 || index > GetCount())
        RaiseListIndexError(index);
    FItems.insert(FItems.begin() + index, object);
    if (FIndex)
        FIndex->insert(object);
    else if (FItems.size() > IndexThreshold)
        RebuildIndex();
}

void POrderedSet::Remove(const PObject* object)
{
    if (!object || (FIndex && !FIndex->count(object)))
        return;
    // From the back: items are unique, and owners remove their parts last first.
    const auto it = std::find(FItems.rbegin(), FItems.rend(), object);
    if (it == FItems.rend())
        return;
    FItems.erase(std::next(it).base());
    if (FIndex)
        FIndex->erase(object);
}

void POrderedSet::Delete(int index)
{
    if (index < 0 || index >= GetCount())
        RaiseListIndexError(index);
    if (FIndex)
        FIndex->erase(FItems[static_cast<size_t>(index)]);
    FItems.erase(FItems.begin() + index);
}

void POrderedSet::Move(int fromIndex, int toIndex)
{
    for (const int index : { fromIndex, toIndex })
        if (index < 0 || index >= GetCount())
            RaiseListIndexError(index);
    const auto from = FItems.begin() + fromIndex;
    const auto to = FItems.begin() + toIndex;
    if (fromIndex < toIndex)
        std::rotate(from, from + 1, to + 1);
    else
        std::rotate(to, from, from + 1);
}

void POrderedSet::Clear()
{
    FItems.clear();
    FIndex.reset();
}

int POrderedSet::IndexOf(const PObject* object) const
{
    if (!object || (FIndex && !FIndex->count(object)))
        return -1;
    const auto it = std::find(FItems.begin(), FItems.end(), object);
    return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

bool POrderedSet::Contains(const PObject* object) const
{
    if (FIndex)
        return FIndex->count(object) != 0;
    return IndexOf(object) != -1;
}

void POrderedSet::Sort(const Compare& compare)
{
    std::sort(FItems.begin(), FItems.end(), [&](PObject* a, PObject* b) { return compare(a, b) < 0; });
}

void POrderedSet::Assign(const POrderedSet& other)
{
    if (&other == this)
        return;
    FItems = other.FItems;
    RebuildIndex();
}

void POrderedSet::RebuildIndex()
{
    if (FItems.size() <= IndexThreshold) {
        FIndex.reset();
        return;
    }
    FIndex = std::make_unique<std::unordered_set<const PObject*>>(FItems.begin(), FItems.end());
}
