#pragma once

#include "framework/model/element.h"
#include "platform/rtl/exceptions.h"

#include <string>
#include <type_traits>

// The element as a T for reflective setters: nil stays nil, an element of another class
// raises EInvalidCast. Linking a large model casts every reference, so the class references
// answer first; every parent they name is a C++ base, which makes the static cast sound.
// A class whose reference names a parent further up than its base still casts through RTTI.
template <class T> T* ElementCast(PElement* element)
{
    static_assert(std::is_same_v<typename T::ClassInfoOwner, T>, "T must declare its own class reference");
    if (!element)
        return nullptr;
    if (element->GetClass().InheritsFrom(T::ClassInfo))
        return static_cast<T*>(element);
    if (T* result = dynamic_cast<T*>(element))
        return result;
    throw EInvalidCast(std::string("Invalid class typecast (") + element->GetClass().Name + " is not "
        + T::ClassInfo.Name + ")");
}
