#pragma once

#include "platform/mcom/variant.h"

// The conversions of VariantChangeType between two different known types. `result`
// is empty on entry and owns what it holds on success.
HRESULT VariantChangeValue(VARIANT& result, const VARIANT& source, uint16_t flags, VARTYPE type);
