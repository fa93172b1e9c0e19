#pragma once

#include "addins/legacy_import/convert/diagram_converter.h"

namespace nuvrek {

class PObject;

// The handle as T; EDiagramConversion when there is none or it is no T.
template <class T, class From> T Require(const From& from)
{
    if (!from)
        throw EDiagramConversion();
    T typed = from.template As<T>();
    if (!typed)
        throw EDiagramConversion();
    return typed;
}

// A legacy object as T; EDiagramConversion when it is none or of another class.
template <class T> const T& RequireLegacy(const PObject* object)
{
    const auto* typed = dynamic_cast<const T*>(object);
    if (!typed)
        throw EDiagramConversion();
    return *typed;
}

} // namespace nuvrek
