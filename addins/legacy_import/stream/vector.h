#pragma once

#include "addins/legacy_import/stream/legacy_object.h"

#include <algorithm>
#include <vector>

namespace nuvrek {

// An ordered list of objects that owns none of them.
class PVector {
public:
    // Null at or past the end.
    PObject* ElementAt(int index) const
    {
        return index >= 0 && index < Count() ? FItems[static_cast<size_t>(index)] : nullptr;
    }
    int Count() const { return static_cast<int>(FItems.size()); }
    void Clear() { FItems.clear(); }
    // Null and an object already held (by identity) are ignored.
    void Add(PObject* object)
    {
        if (object && IndexOf(object) < 0)
            FItems.push_back(object);
    }
    // At `index` (clamped to the list), moving the later ones up.
    void Insert(int index, PObject* object)
    {
        if (!object || IndexOf(object) >= 0)
            return;
        index = std::clamp(index, 0, Count());
        FItems.insert(FItems.begin() + index, object);
    }
    void SetAt(int index, PObject* object)
    {
        if (object && index >= 0 && index < Count())
            FItems[static_cast<size_t>(index)] = object;
    }
    void RemoveAt(int index)
    {
        if (index >= 0 && index < Count())
            FItems.erase(FItems.begin() + index);
    }
    void Remove(PObject* object)
    {
        const int index = IndexOf(object);
        if (object && index >= 0)
            FItems.erase(FItems.begin() + index);
    }
    // True when some element equals the object.
    bool Contains(const PObject* object) const
    {
        return object && std::any_of(FItems.begin(), FItems.end(), [&](const PObject* item) {
            return object->Equals(item);
        });
    }
    int IndexOf(const PObject* object) const
    {
        const auto found = std::find(FItems.begin(), FItems.end(), object);
        return found == FItems.end() ? -1 : static_cast<int>(found - FItems.begin());
    }
    const std::vector<PObject*>& Items() const { return FItems; }

private:
    std::vector<PObject*> FItems;
};

} // namespace nuvrek
