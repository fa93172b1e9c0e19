#pragma once

#include "addins/cpp/reverse/codemodel/cpp_code_model.h"

#include <string_view>

namespace kestrum::testing {

// The first part of `list` called `name`, or null.
template <typename T> T* Named(const kit::TOwnedList<T>& list, std::string_view name)
{
    for (T* item : list)
        if (item->GetName() == name)
            return item;
    return nullptr;
}

} // namespace kestrum::testing
