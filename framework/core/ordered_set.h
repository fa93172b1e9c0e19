#pragma once

#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

class PObject;

// Ordered list of object references without nil and without duplicates, in insertion
// order. It never owns its items. Indexes are 0-based.
class POrderedSet {
public:
    using Compare = std::function<int(PObject*, PObject*)>;
    using const_iterator = std::vector<PObject*>::const_iterator;

    POrderedSet();
    POrderedSet(const POrderedSet& other);
    POrderedSet(POrderedSet&& other) noexcept;
    POrderedSet& operator=(const POrderedSet& other);
    POrderedSet& operator=(POrderedSet&& other) noexcept;
    ~POrderedSet();

    int GetCount() const { return static_cast<int>(FItems.size()); }
    bool IsEmpty() const { return FItems.empty(); }
    // Nil for an index out of range.
    PObject* GetAt(int index) const;

    // Nil and objects already present are ignored.
    void Add(PObject* object);
    // Nil and objects already present are ignored; otherwise an index outside
    // 0..count raises the list-index error.
    void Insert(int index, PObject* object);
    void Remove(const PObject* object);
    // Raises the list-index error for an index out of range.
    void Delete(int index);
    // The item at `fromIndex` ends at `toIndex`; the others keep their order. Either index
    // out of range raises the list-index error.
    void Move(int fromIndex, int toIndex);
    void Clear();

    int IndexOf(const PObject* object) const;
    bool Contains(const PObject* object) const;

    // In place, not stable; compare answers negative, zero or positive.
    void Sort(const Compare& compare);
    void Assign(const POrderedSet& other);

    const_iterator begin() const { return FItems.begin(); }
    const_iterator end() const { return FItems.end(); }

private:
    void RebuildIndex();

    std::vector<PObject*> FItems;
    // Membership for large sets, so that filling one stays linear.
    std::unique_ptr<std::unordered_set<const PObject*>> FIndex;
};
