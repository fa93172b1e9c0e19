#pragma once

// What the adapter's parts share: the link between a petal object and what was made of it,
// and the message shorthands.

#include "addins/petal_import/convert/rose_adapter.h"
#include "addins/petal_import/messages/ilvaset_messages.h"
#include "automation/generated/client/morvane_client.h"

#include <memory>
#include <string>

namespace ilvaset {

namespace MC = MORVANE::Client;
using M = TIlvasetMessage;

// What was made of `object`, seen through T; empty when nothing was made or it lacks T.
template <class T> T ElementOf(const RPetalObject* object)
{
    if (!object || !object->GetElement())
        return {};
    typename T::Interface* raw = nullptr;
    object->GetElement()->QueryInterface(IidOf<typename T::Interface>, reinterpret_cast<void**>(&raw));
    return T::Adopt(raw);
}

template <class T> void Store(RPetalObject& object, const T& made)
{
    object.SetElement(made ? ComPtr<IUnknown>(made.GetInterface()) : ComPtr<IUnknown>());
}

[[noreturn]] inline void FailElement(M key)
{
    throw EElemConversion(Msg(key));
}

[[noreturn]] inline void FailProperty()
{
    throw EPropConversion(Msg(M::ERR_UNKNOWN_ELEM));
}

inline bool KindOf(const MC::Element& element, std::string_view kind)
{
    return element && element.IsKindOf(kind);
}

// The handle of `owner` as T after a kind check; ERR_INVALID_PARAM when it is not one.
template <class T> T Required(const MC::Element& owner, std::string_view kind)
{
    if (!KindOf(owner, kind))
        FailElement(M::ERR_INVALID_PARAM);
    T typed = owner.As<T>();
    if (!typed)
        FailElement(M::ERR_INVALID_PARAM);
    return typed;
}

template <class T> RPetalObject* RawOf(const std::unique_ptr<T>& item)
{
    return item.get();
}
template <class T> RPetalObject* RawOf(T* item)
{
    return item;
}

inline std::string NameOf(const RPetalObject& object)
{
    const auto* identifier = dynamic_cast<const RPetalIdentifier*>(&object);
    return identifier ? identifier->GetName() : std::string();
}

} // namespace ilvaset
