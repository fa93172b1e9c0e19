#pragma once

#include "automation/generated/client/element.h"

namespace kit {

// The identity of the object a handle holds: its IUnknown, the one pointer COM answers for
// every interface of one object while anyone holds it; null for an empty handle. Reading it
// costs no call into the model, unlike the GUID. A map keyed by it holds the handle as well,
// so that the object, and with it the key, stays.
const void* IdentityOf(const MORVANE::Client::Element& element);

} // namespace kit
