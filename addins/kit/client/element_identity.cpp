#include "addins/kit/client/element_identity.h"

#include "platform/mcom/hresult.h"

namespace kit {

const void* IdentityOf(const MORVANE::Client::Element& element)
{
    IUnknown* held = element.GetInterface();
    if (!held)
        return nullptr;
    IUnknown* identity = nullptr;
    if (FAILED(held->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity))) || !identity)
        return held;
    // The handle keeps the object alive; the pointer stays its identity.
    identity->Release();
    return identity;
}

} // namespace kit
