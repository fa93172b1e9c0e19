/*
 * Implements the life cycle of a VARIANT: initialize, clear, copy and convert. The tag decides
 * what a value owns: a string, an object reference or an array is duplicated by CopyInto and
 * released by VariantClear, while a by-reference value merely borrows. Copying and converting
 * build the new value completely before the destination is cleared, so a failure leaves the
 * destination as it was. Conversions between different types are left to VariantChangeValue; the
 * pointers, tags and ownership are handled here.
 */
#include "platform/mcom/variant.h"

#include "platform/mcom/bstr.h"
#include "platform/mcom/dispatch.h"
#include "platform/mcom/safe_array.h"
#include "platform/mcom/variant_conversion.h"

namespace {

// Types are matched whole, flags included: VT_ARRAY or VT_BYREF is known just in combination with
// VT_VARIANT.
bool KnownType(VARTYPE type)
{
    switch (type) {
    case VT_EMPTY:
    case VT_NULL:
    case VT_I2:
    case VT_I4:
    case VT_R8:
    case VT_BSTR:
    case VT_DISPATCH:
    case VT_ERROR:
    case VT_BOOL:
    case VT_UNKNOWN:
    case VT_ARRAY | VT_VARIANT:
    case VT_BYREF | VT_VARIANT:
        return true;
    default:
        return false;
    }
}

// Copies into `dest` as though it were empty.
HRESULT CopyInto(VARIANT& dest, const VARIANT& source)
{
    // Copies the bits first, which is enough for numbers and for borrowed references; the cases
    // below replace or count what is owned.
    VARIANT copy = source;
    switch (source.vt) {
    case VT_BSTR:
        if (source.bstrVal) {
            // The length is passed explicitly, so a string with embedded null characters is copied
            // whole.
            copy.bstrVal = SysAllocStringLen(source.bstrVal, SysStringLen(source.bstrVal));
            if (!copy.bstrVal)
                return E_OUTOFMEMORY;
        }
        break;
    case VT_DISPATCH:
    case VT_UNKNOWN:
        if (source.punkVal)
            source.punkVal->AddRef();
        break;
    case VT_ARRAY | VT_VARIANT:
        if (source.parray) {
            if (const HRESULT hr = SafeArrayCopy(source.parray, &copy.parray); FAILED(hr))
                return hr;
        }
        break;
    default:
        if (!KnownType(source.vt))
            return DISP_E_BADVARTYPE;
    }
    // Assigned last, so a failed allocation leaves `dest` untouched.
    dest = copy;
    return S_OK;
}

} // namespace

void VariantInit(VARIANT* value)
{
    value->vt = VT_EMPTY;
    value->wReserved1 = value->wReserved2 = value->wReserved3 = 0;
    // The number shares its storage with the pointers, so zeroing it makes them null as well.
    value->dblVal = 0;
}

HRESULT VariantClear(VARIANT* value)
{
    if (!value)
        return E_INVALIDARG;
    switch (value->vt) {
    case VT_BSTR:
        SysFreeString(value->bstrVal);
        break;
    case VT_DISPATCH:
    case VT_UNKNOWN:
        if (value->punkVal)
            value->punkVal->Release();
        break;
    case VT_ARRAY | VT_VARIANT:
        if (value->parray) {
            // A locked array refuses to be destroyed. Returning here keeps the tag and pointer, so
            // the variant still owns it and can be cleared later.
            if (const HRESULT hr = SafeArrayDestroy(value->parray); FAILED(hr))
                return hr;
        }
        break;
    default:
        if (!KnownType(value->vt))
            return DISP_E_BADVARTYPE;
    }
    VariantInit(value);
    return S_OK;
}

HRESULT VariantCopy(VARIANT* dest, const VARIANT* source)
{
    if (!dest || !source)
        return E_INVALIDARG;
    if (dest == source)
        return S_OK;
    VARIANT copy;
    VariantInit(&copy);
    // Copied before `dest` is cleared, because the source may lie inside something `dest` owns,
    // such as an element of its array.
    if (const HRESULT hr = CopyInto(copy, *source); FAILED(hr))
        return hr;
    if (const HRESULT hr = VariantClear(dest); FAILED(hr)) {
        VariantClear(&copy);
        return hr;
    }
    *dest = copy;
    return S_OK;
}

HRESULT VariantCopyInd(VARIANT* dest, const VARIANT* source)
{
    if (source && source->vt == (VT_BYREF | VT_VARIANT)) {
        if (!source->pvarVal)
            return E_INVALIDARG;
        // Follows one reference per call until a value that is not a reference is reached, then
        // copies that.
        return VariantCopyInd(dest, source->pvarVal);
    }
    return VariantCopy(dest, source);
}

HRESULT VariantChangeType(VARIANT* dest, const VARIANT* source, uint16_t flags, VARTYPE type)
{
    if (!dest || !source)
        return E_INVALIDARG;
    const VARIANT* from = source;
    for (int depth = 0; from->vt == (VT_BYREF | VT_VARIANT); ++depth) {
        // Nine references are followed, at depths 0 to 8, and a tenth is refused; this also ends a
        // chain that leads back to itself.
        if (!from->pvarVal || depth > 8)
            return E_INVALIDARG;
        from = from->pvarVal;
    }
    if (!KnownType(from->vt))
        return DISP_E_BADVARTYPE;
    if (!KnownType(type) || type == (VT_BYREF | VT_VARIANT))
        return DISP_E_BADVARTYPE;
    VARIANT result;
    VariantInit(&result);
    // An equal type is copied without conversion, which is how null to null succeeds although null
    // converts to no number or text.
    HRESULT hr = from->vt == type ? CopyInto(result, *from) : VariantChangeValue(result, *from, flags, type);
    if (FAILED(hr))
        return hr;
    if (dest != source) {
        hr = VariantClear(dest);
    } else {
        // In place: the source's content is replaced, so it is freed like any old value.
        VARIANT old = *dest;
        hr = VariantClear(&old);
    }
    if (FAILED(hr)) {
        // The old value could not be released and stays in `dest`, so the new one is freed here
        // rather than leaked.
        VariantClear(&result);
        return hr;
    }
    *dest = result;
    return S_OK;
}
