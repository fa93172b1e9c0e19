#pragma once

#include "platform/rtl/exceptions.h"

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

// The owned list of a manager of registered items (frameworks, approaches), in load order.
template <class T> class PRegisteredItemList {
public:
    int GetCount() const { return static_cast<int>(FItems.size()); }
    // Raises the list-index error out of range.
    T* GetAt(int index) const
    {
        if (index < 0 || index >= GetCount())
            RaiseListIndexError(index);
        return FItems[static_cast<size_t>(index)].get();
    }
    // The first item whose Name is exactly the text; nil if none.
    T* Find(std::string_view name) const
    {
        for (const auto& item : FItems)
            if (item->GetName() == name)
                return item.get();
        return nullptr;
    }
    // The first item registered under exactly that key name; nil if none.
    T* FindByRegistryName(std::string_view name) const
    {
        for (const auto& item : FItems)
            if (item->GetRegistryName() == name)
                return item.get();
        return nullptr;
    }
    // A new item of the registration, read by `read`, kept when the description file exists
    // and the read succeeds.
    template <class Read>
    bool AddRead(const std::string& registryName, const std::string& path, const std::string& iconFileName,
        const std::string& fileName, Read read)
    {
        std::error_code error;
        if (!std::filesystem::is_regular_file(fileName, error))
            return false;
        auto item = std::make_unique<T>(registryName, path, iconFileName, fileName);
        if (!read(*item))
            return false;
        FItems.push_back(std::move(item));
        return true;
    }

private:
    std::vector<std::unique_ptr<T>> FItems;
};
