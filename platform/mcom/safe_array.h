#pragma once

#include "platform/mcom/hresult.h"

#pragma GCC visibility push(default) // the runtime library exports what follows

struct VARIANT;

struct SAFEARRAYBOUND {
    ULONG cElements;
    LONG lLbound;
};

// A one-dimensional array of VARIANT (the only kind here). The array owns its
// elements; a VARIANT of type VT_ARRAY | VT_VARIANT owns its array.
struct SAFEARRAY {
    WORD cDims; // always 1
    WORD fFeatures;
    ULONG cbElements; // sizeof(VARIANT)
    ULONG cLocks;
    void* pvData;
    SAFEARRAYBOUND rgsabound[1];
};

// Elements start as VT_EMPTY. Null for a type other than VT_VARIANT, a dimension
// count other than 1, bounds whose last index exceeds the LONG range, or no memory.
SAFEARRAY* SafeArrayCreate(VARTYPE type, UINT dims, const SAFEARRAYBOUND* bounds);
SAFEARRAY* SafeArrayCreateVector(VARTYPE type, LONG lowerBound, ULONG count);
// Clears every element and frees the array; DISP_E_ARRAYISLOCKED while locked.
HRESULT SafeArrayDestroy(SAFEARRAY* array);
HRESULT SafeArrayCopy(SAFEARRAY* source, SAFEARRAY** copy);

UINT SafeArrayGetDim(SAFEARRAY* array);
HRESULT SafeArrayGetVartype(SAFEARRAY* array, VARTYPE* type);
// `dim` counts from 1; DISP_E_BADINDEX for any other than 1. An empty array has an
// upper bound one below its lower bound.
HRESULT SafeArrayGetLBound(SAFEARRAY* array, UINT dim, LONG* bound);
HRESULT SafeArrayGetUBound(SAFEARRAY* array, UINT dim, LONG* bound);

// Element access by index (one index, within the bounds; DISP_E_BADINDEX otherwise).
// GetElement writes a copy into `*value` without clearing it first: pass an empty or
// uninitialised VARIANT and clear it afterwards. PutElement stores a copy of `*value`
// in place of the old element, which it clears.
HRESULT SafeArrayGetElement(SAFEARRAY* array, const LONG* indices, void* value);
HRESULT SafeArrayPutElement(SAFEARRAY* array, const LONG* indices, void* value);

// Locks keep the array from being destroyed while its data is in use.
HRESULT SafeArrayLock(SAFEARRAY* array);
HRESULT SafeArrayUnlock(SAFEARRAY* array);
// Locks the array and gives its elements as a VARIANT[count].
HRESULT SafeArrayAccessData(SAFEARRAY* array, void** data);
HRESULT SafeArrayUnaccessData(SAFEARRAY* array);

#pragma GCC visibility pop
