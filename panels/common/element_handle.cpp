#include "panels/common/element_handle.h"

#include "framework/model/element.h"
#include "framework/model/meta_class.h"

void TElementHandle::Reset(PElement* element)
{
    FElement = element;
    FMetaClass = element ? element->GetMetaClass() : nullptr;
    FGuid = element ? element->GetGuid() : std::string();
}

PElement* TElementHandle::Get() const
{
    if (!FElement || !FMetaClass)
        return nullptr;
    for (int i = 0; i < FMetaClass->GetInstanceCount(); ++i)
        if (FMetaClass->GetInstanceAt(i) == FElement)
            // A new element at a freed one's address has another identity.
            return FElement->GetGuid() == FGuid ? FElement : nullptr;
    return nullptr;
}
