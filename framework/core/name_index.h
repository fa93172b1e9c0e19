#pragma once

#include "platform/rtl/string_hash.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Owned items in declaration order, found by exact, case-sensitive name through a hash.
// A second item of a name already present is kept in the list; look-ups find the first.
template <class T, class Ptr = std::unique_ptr<T>> class PNameIndex {
public:
    T* Add(std::string name, Ptr item)
    {
        T* raw = item.get();
        FItems.push_back(std::move(item));
        FByName.emplace(std::move(name), raw);
        return raw;
    }

    T* Find(std::string_view name) const
    {
        const auto it = FByName.find(name);
        return it == FByName.end() ? nullptr : it->second;
    }

    int GetCount() const { return static_cast<int>(FItems.size()); }
    // Nil for an index out of range.
    T* GetAt(int index) const
    {
        return index >= 0 && index < GetCount() ? FItems[static_cast<size_t>(index)].get() : nullptr;
    }

    // Frees the items, the last first.
    void Clear()
    {
        FByName.clear();
        while (!FItems.empty())
            FItems.pop_back();
    }

    ~PNameIndex() { Clear(); }

private:
    std::vector<Ptr> FItems;
    StringMap<T*> FByName;
};
