#pragma once

#include "framework/model/meta_class.h"

// The meta class's live elements in the order of PMetaClass::GetInclusiveInstanceAt (own
// elements first, then each subclass's, depth first), without that accessor's search of the
// class tree for every index.
template <class Visit> void ForEachInclusiveInstance(const PMetaClass& metaClass, const Visit& visit)
{
    for (int i = 0; i < metaClass.GetInstanceCount(); ++i)
        visit(metaClass.GetInstanceAt(i));
    for (int i = 0; i < metaClass.GetSubclassCount(); ++i)
        ForEachInclusiveInstance(*metaClass.GetSubclassAt(i), visit);
}
