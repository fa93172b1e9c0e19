#pragma once

#include "addins/cpp/reverse/codemodel/cpp_code_model.h"
#include "platform/rtl/string_hash.h"

#include <string_view>
#include <unordered_map>

namespace kestrum {

// The first element of a code model list by name, without walking the list each time: the
// builder looks up every class it reads, and a namespace may hold thousands. Lists are
// indexed on first use and their new tail on later uses; the builder only appends to them
// while it runs, and drops the index (Reset) whenever the model may have changed otherwise.
template <typename T> class TNameIndex {
public:
    T* Find(const kit::TOwnedList<T>& list, std::string_view name)
    {
        TEntry& entry = FLists[&list];
        if (entry.Count > list.GetCount())
            entry = TEntry();
        for (int n = entry.Count; n < list.GetCount(); ++n) {
            T* item = list.GetAt(n);
            entry.Names.try_emplace(item->GetName(), item);
        }
        entry.Count = list.GetCount();
        const auto found = entry.Names.find(name);
        return found == entry.Names.end() ? nullptr : found->second;
    }
    void Reset() { FLists.clear(); }

private:
    struct TEntry {
        int Count = 0;
        StringMap<T*> Names;
    };
    std::unordered_map<const void*, TEntry> FLists;
};

} // namespace kestrum
