#include "panels/common/element_handle.h"

#include "framework/model/element.h"
#include "framework/model/meta_class.h"

void TElementHandle::Reset(PElement* element)
{
    FElement.Set(element);
    FMetaClass = element ? element->GetMetaClass() : nullptr;
    FNamed = element != nullptr;
}

TElementHandle& TElementHandle::operator=(const TElementHandle& other)
{
    if (this != &other) {
        FElement.Set(other.FElement.Get());
        FMetaClass = other.FMetaClass;
        FNamed = other.FNamed;
    }
    return *this;
}

PElement* TElementHandle::Get() const
{
    // Not freed, so it may be read: listed under its meta class while it is in the model.
    PElement* element = FElement.Get();
    return element && FMetaClass && element->GetMetaClass() == FMetaClass ? element : nullptr;
}
