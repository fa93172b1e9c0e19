#pragma once

#include "framework/model/element.h"
#include "platform/rtl/exceptions.h"

#include <string>

// The element as a T for reflective setters: nil stays nil, an element of another class
// raises EInvalidCast.
template <class T> T* ElementCast(PElement* element)
{
    if (!element)
        return nullptr;
    if (T* result = dynamic_cast<T*>(element))
        return result;
    throw EInvalidCast(std::string("Invalid class typecast (") + element->GetClass().Name + " is not "
        + T::ClassInfo.Name + ")");
}
