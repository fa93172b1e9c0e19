#pragma once

#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

class PObject;

// Ordered list of object references without nil and without duplicates, in insertion
// order. It never owns its items. Indexes are 0-based.
//
// A model element has a dozen or more of these and most never get an item, so such a set
// is one null pointer; the items live apart from the first one on.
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

    int GetCount() const { return static_cast<int>(Items().size()); }
    bool IsEmpty() const { return Items().empty(); }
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

    const_iterator begin() const { return Items().begin(); }
    const_iterator end() const { return Items().end(); }

private:
    struct TStore {
        std::vector<PObject*> Items;
        // Membership for large sets, so that filling one stays linear.
        std::unique_ptr<std::unordered_set<const PObject*>> Index;
    };
    static const std::vector<PObject*> NoItems;

    const std::vector<PObject*>& Items() const { return F ? F->Items : NoItems; }
    std::vector<PObject*>& MutableItems();
    // Keeps the index up with an item just put in.
    void Indexed(PObject* object);
    void RebuildIndex();

    std::unique_ptr<TStore> F;
};
