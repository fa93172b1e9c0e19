#pragma once

#include "platform/mcom/hresult.h"
#include "platform/mcom/mcom_types.h"

#include <exception>

// The pickers' not-specified setting as a client reads it: never a failure, the setting at
// the form's creation (true) when the program has no such form.
template <class Read> HRESULT ReadAllowNull(VARIANT_BOOL* value, Read&& read)
{
    if (!value)
        return E_POINTER;
    *value = VARIANT_TRUE;
    try {
        *value = read() ? VARIANT_TRUE : VARIANT_FALSE;
    } catch (const std::exception&) {
    }
    return S_OK;
}
