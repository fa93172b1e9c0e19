/*
 * Implements one-dimensional arrays of VARIANT behind an interface that could describe other
 * kinds. SafeArrayCreate sets up a header and a separate element block, and the other functions
 * rely on the bounds it has checked. Those that touch the content first pass the array through
 * Valid. Elements are copied in and out with VariantCopy, so array and caller each own their
 * value. A lock count holds off destruction while a caller works on the raw data.
 */
#include "platform/mcom/safe_array.h"

#include "platform/mcom/variant.h"

#include <cstdlib>
#include <limits>
#include <new>

namespace {

constexpr WORD FADF_HAVEVARTYPE = 0x0080;
constexpr WORD FADF_VARIANT = 0x0800;
// The one kind made here: VARIANT elements, the type recorded.
constexpr WORD kFeatures = FADF_HAVEVARTYPE | FADF_VARIANT;

VARIANT* Elements(SAFEARRAY* array)
{
    return static_cast<VARIANT*>(array->pvData);
}

// The features must match exactly, so an array with even one more flag is refused. Null is refused
// too, which spares the callers a test of their own.
bool Valid(const SAFEARRAY* array)
{
    return array && array->cDims == 1 && array->fFeatures == kFeatures;
}

// The element of `index`, or null when outside the bounds.
VARIANT* Element(SAFEARRAY* array, LONG index)
{
    const SAFEARRAYBOUND& bound = array->rgsabound[0];
    // Computed in 64 bits because the difference can leave the LONG range: index 2147483647 with
    // lower bound -1 gives 2147483648. With lower bound 1 and 3 elements, index 3 gives offset 2
    // and is found, while index 4 gives 3 and is not.
    const int64_t offset = int64_t { index } - bound.lLbound;
    if (offset < 0 || offset >= int64_t { bound.cElements })
        return nullptr;
    return Elements(array) + offset;
}

} // namespace

SAFEARRAY* SafeArrayCreate(VARTYPE type, UINT dims, const SAFEARRAYBOUND* bounds)
{
    if (type != VT_VARIANT || dims != 1 || !bounds)
        return nullptr;
    const SAFEARRAYBOUND bound = bounds[0];
    // With lower bound 1, a count of 2147483647 ends exactly at the LONG maximum and passes; one
    // more is refused. An empty array whose lower bound is the LONG minimum is refused as well,
    // since its upper bound would fall below the range.
    const int64_t last = int64_t { bound.lLbound } + bound.cElements - 1;
    if (last > std::numeric_limits<LONG>::max() || last < std::numeric_limits<LONG>::min())
        return nullptr;
    // Keeps the byte count for malloc from wrapping where size_t is only 32 bits wide.
    if (bound.cElements > std::numeric_limits<size_t>::max() / sizeof(VARIANT))
        return nullptr;
    auto* array = new (std::nothrow) SAFEARRAY {};
    if (!array)
        return nullptr;
    // Stays null for an empty array; std::free accepts that later.
    VARIANT* data = nullptr;
    if (bound.cElements > 0) {
        data = static_cast<VARIANT*>(std::malloc(bound.cElements * sizeof(VARIANT)));
        if (!data) {
            delete array;
            return nullptr;
        }
        // malloc leaves the bytes undefined, and VariantClear or VariantCopy on such an element
        // would act on a random type.
        for (ULONG i = 0; i < bound.cElements; ++i)
            VariantInit(&data[i]);
    }
    array->cDims = 1;
    array->fFeatures = kFeatures;
    array->cbElements = sizeof(VARIANT);
    array->pvData = data;
    array->rgsabound[0] = bound;
    return array;
}

SAFEARRAY* SafeArrayCreateVector(VARTYPE type, LONG lowerBound, ULONG count)
{
    const SAFEARRAYBOUND bound { count, lowerBound };
    return SafeArrayCreate(type, 1, &bound);
}

HRESULT SafeArrayDestroy(SAFEARRAY* array)
{
    if (!array)
        return S_OK;
    if (!Valid(array))
        return E_INVALIDARG;
    // Tested before anything is released, so a refused call leaves the array whole. Destroying
    // null counts as success.
    if (array->cLocks > 0)
        return DISP_E_ARRAYISLOCKED;
    // Elements may own strings, objects or nested arrays, which have to be released before the
    // block that holds them.
    for (ULONG i = 0; i < array->rgsabound[0].cElements; ++i)
        VariantClear(&Elements(array)[i]);
    std::free(array->pvData);
    delete array;
    return S_OK;
}

HRESULT SafeArrayCopy(SAFEARRAY* source, SAFEARRAY** copy)
{
    if (!copy)
        return E_INVALIDARG;
    *copy = nullptr;
    if (!source)
        return S_OK;
    if (!Valid(source))
        return E_INVALIDARG;
    // The copy takes over the bounds but not the lock count: it starts unlocked even when the
    // source is locked.
    SAFEARRAY* result = SafeArrayCreate(VT_VARIANT, 1, source->rgsabound);
    if (!result)
        return E_OUTOFMEMORY;
    for (ULONG i = 0; i < source->rgsabound[0].cElements; ++i) {
        if (const HRESULT hr = VariantCopy(&Elements(result)[i], &Elements(source)[i]); FAILED(hr)) {
            // Every element was initialised at creation, so a half-filled copy can be destroyed
            // like a full one. `*copy` is still null then.
            SafeArrayDestroy(result);
            return hr;
        }
    }
    *copy = result;
    return S_OK;
}

UINT SafeArrayGetDim(SAFEARRAY* array)
{
    return array ? array->cDims : 0;
}

HRESULT SafeArrayGetVartype(SAFEARRAY* array, VARTYPE* type)
{
    if (!Valid(array) || !type)
        return E_INVALIDARG;
    *type = VT_VARIANT;
    return S_OK;
}

HRESULT SafeArrayGetLBound(SAFEARRAY* array, UINT dim, LONG* bound)
{
    if (!Valid(array) || !bound)
        return E_INVALIDARG;
    if (dim != 1)
        return DISP_E_BADINDEX;
    *bound = array->rgsabound[0].lLbound;
    return S_OK;
}

HRESULT SafeArrayGetUBound(SAFEARRAY* array, UINT dim, LONG* bound)
{
    if (!Valid(array) || !bound)
        return E_INVALIDARG;
    // Lower bound 5 with 3 elements gives 7.
    if (dim != 1)
        return DISP_E_BADINDEX;
    // Fits: creation refused bounds whose last index leaves the LONG range.
    *bound = static_cast<LONG>(int64_t { array->rgsabound[0].lLbound } + array->rgsabound[0].cElements - 1);
    return S_OK;
}

HRESULT SafeArrayGetElement(SAFEARRAY* array, const LONG* indices, void* value)
{
    if (!Valid(array) || !indices || !value)
        return E_INVALIDARG;
    VARIANT* element = Element(array, indices[0]);
    if (!element)
        return DISP_E_BADINDEX;
    auto* out = static_cast<VARIANT*>(value);
    // The target may be uninitialised memory, so it is made empty first; VariantCopy would
    // otherwise try to release whatever its bytes seem to hold. A bad index returns earlier and
    // leaves the target untouched.
    VariantInit(out);
    return VariantCopy(out, element);
}

HRESULT SafeArrayPutElement(SAFEARRAY* array, const LONG* indices, void* value)
{
    if (!Valid(array) || !indices || !value)
        return E_INVALIDARG;
    VARIANT* element = Element(array, indices[0]);
    if (!element)
        return DISP_E_BADINDEX;
    // The lock count plays no part here: locks hold off SafeArrayDestroy, not the replacing of
    // elements.
    return VariantCopy(element, static_cast<const VARIANT*>(value));
}

HRESULT SafeArrayLock(SAFEARRAY* array)
{
    if (!Valid(array))
        return E_INVALIDARG;
    // One more would wrap the count to 0, and the array could be destroyed while in use.
    if (array->cLocks == std::numeric_limits<ULONG>::max())
        return E_UNEXPECTED;
    ++array->cLocks;
    return S_OK;
}

HRESULT SafeArrayUnlock(SAFEARRAY* array)
{
    if (!Valid(array))
        return E_INVALIDARG;
    // An unlock without a lock is refused, as the count would wrap to 4294967295 and block
    // SafeArrayDestroy.
    if (array->cLocks == 0)
        return E_UNEXPECTED;
    --array->cLocks;
    return S_OK;
}

HRESULT SafeArrayAccessData(SAFEARRAY* array, void** data)
{
    if (!data)
        return E_INVALIDARG;
    // Locking also validates the array. For an empty array the call succeeds with a null pointer,
    // and the lock still has to be given back.
    if (const HRESULT hr = SafeArrayLock(array); FAILED(hr))
        return hr;
    *data = array->pvData;
    return S_OK;
}

HRESULT SafeArrayUnaccessData(SAFEARRAY* array)
{
    return SafeArrayUnlock(array);
}
