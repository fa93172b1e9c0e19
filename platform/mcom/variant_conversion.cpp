/*
 * Converts a VARIANT's value to a different type by switching on the source type and handing the
 * work to small helpers. Numbers pass through a double: NumberOf or ParseNumber produces it, and
 * FromNumber rounds it, checks the range and stores it. Text output goes through ToText, interface
 * changes through BetweenInterfaces, and an object's value is fetched by ValueOf and sent through
 * VariantChangeType. The helpers set the type tag of the result only once the conversion has
 * succeeded, so a failure leaves no half-built value to free.
 */
#include "platform/mcom/variant_conversion.h"

#include "platform/mcom/bstr.h"
#include "platform/mcom/com_ptr.h"
#include "platform/mcom/dispatch.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/strings.h"

#include <cmath>
#include <limits>
#include <string>

namespace {

// The types FromNumber can store; one added here needs a case there and in NumberOf.
bool IsNumeric(VARTYPE type)
{
    return type == VT_I2 || type == VT_I4 || type == VT_R8 || type == VT_BOOL;
}

// The value of a numeric or empty VARIANT as a double (exact for the integer types).
double NumberOf(const VARIANT& v)
{
    switch (v.vt) {
    case VT_I2:
        return v.iVal;
    case VT_I4:
        return v.lVal;
    case VT_R8:
        return v.dblVal;
    case VT_BOOL:
        // A BOOL holding 1 also counts as -1, so it reaches VT_I4 as -1.
        return v.boolVal ? -1 : 0;
    default:
        return 0;
    }
}

HRESULT ToInteger(double number, int64_t low, int64_t high, int64_t& out)
{
    // Coarse test ahead of the rounding, which needs a value that fits 64 bits; NaN fails every
    // comparison and so is tested by itself. The margin of 1 leaves borderline values to the exact
    // test below: for VT_I2, 32767.4 becomes 32767 and passes, while 32767.5 rounds to the even
    // 32768 and overflows.
    if (std::isnan(number) || number < double(low) - 1 || number > double(high) + 1)
        return DISP_E_OVERFLOW;
    const int64_t rounded = RoundHalfEven64(number);
    if (rounded < low || rounded > high)
        return DISP_E_OVERFLOW;
    out = rounded;
    return S_OK;
}

HRESULT ParseNumber(BSTR text, VARTYPE type, double& out)
{
    const std::string body = Trim(BstrToUtf8(text));
    if (type == VT_R8) {
        int64_t whole;
        if (TryStrToFloat(body, out))
            return S_OK;
        if (TryStrToInt64(body, whole)) {
            out = double(whole);
            return S_OK;
        }
        return DISP_E_TYPEMISMATCH;
    }
    // Whole numbers are tried first, for the sake of hexadecimal bit patterns; other text falls
    // back to a real that FromNumber rounds later, so "2.5" becomes 2 and "3.5" becomes 4.
    int whole;
    if (TryStrToInt(body, whole)) { // "$FFFFFFFF" is -1, as a 32-bit pattern
        out = whole;
        return S_OK;
    }
    return TryStrToFloat(body, out) ? S_OK : DISP_E_TYPEMISMATCH;
}

HRESULT FromNumber(VARIANT& result, double number, VARTYPE type)
{
    int64_t whole = 0;
    switch (type) {
    case VT_I2:
        if (const HRESULT hr = ToInteger(number, INT16_MIN, INT16_MAX, whole); FAILED(hr))
            return hr;
        result.iVal = static_cast<int16_t>(whole);
        break;
    case VT_I4:
        if (const HRESULT hr = ToInteger(number, INT32_MIN, INT32_MAX, whole); FAILED(hr))
            return hr;
        result.lVal = static_cast<int32_t>(whole);
        break;
    case VT_R8:
        result.dblVal = number;
        break;
    case VT_BOOL:
        // NaN differs from 0, so it gives true.
        result.boolVal = number != 0 ? VARIANT_TRUE : VARIANT_FALSE;
        break;
    default:
        return DISP_E_TYPEMISMATCH;
    }
    result.vt = type;
    return S_OK;
}

HRESULT ToText(VARIANT& result, const VARIANT& source)
{
    std::string text;
    switch (source.vt) {
    case VT_EMPTY:
        break;
    case VT_I2:
        text = IntToStr(source.iVal);
        break;
    case VT_I4:
        text = IntToStr(source.lVal);
        break;
    case VT_R8:
        text = FloatToStr(source.dblVal);
        break;
    case VT_BOOL:
        text = BoolToStr(source.boolVal != 0);
        break;
    default:
        return DISP_E_TYPEMISMATCH;
    }
    result.bstrVal = Utf8ToBstr(text);
    // A null BSTR counts as a failed allocation, also for the empty text of VT_EMPTY.
    if (!result.bstrVal)
        return E_OUTOFMEMORY;
    result.vt = VT_BSTR;
    return S_OK;
}

HRESULT FromText(VARIANT& result, BSTR text, VARTYPE type)
{
    if (type == VT_BOOL) {
        bool value;
        if (!TryStrToBool(Trim(BstrToUtf8(text)), value))
            return DISP_E_TYPEMISMATCH;
        result.vt = VT_BOOL;
        result.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    }
    if (type != VT_I2 && type != VT_I4 && type != VT_R8)
        return DISP_E_TYPEMISMATCH;
    double number;
    if (const HRESULT hr = ParseNumber(text, type, number); FAILED(hr))
        return hr;
    // The range is checked here: "40000" parses, but for VT_I2 it ends in DISP_E_OVERFLOW, not in
    // a type mismatch.
    return FromNumber(result, number, type);
}

HRESULT BetweenInterfaces(VARIANT& result, IUnknown* object, VARTYPE type)
{
    void* found = nullptr;
    // A null object skips the query and gives a null interface of the wanted type. Otherwise
    // QueryInterface adds the reference that the result then owns.
    if (object && FAILED(object->QueryInterface(type == VT_DISPATCH ? IID_IDispatch : IID_IUnknown, &found)))
        return DISP_E_TYPEMISMATCH;
    result.vt = type;
    result.punkVal = static_cast<IUnknown*>(found);
    return S_OK;
}

// An object as a plain value: its value property.
HRESULT ValueOf(VARIANT& result, IDispatch* object, VARTYPE type)
{
    if (!object)
        return DISP_E_TYPEMISMATCH;
    VARIANT value;
    VariantInit(&value);
    DISPPARAMS none { nullptr, nullptr, 0, 0 };
    HRESULT hr = object->Invoke(
        DISPID_VALUE, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, &value, nullptr, nullptr);
    if (SUCCEEDED(hr)) {
        // An object whose value is another object is refused, so the lookup goes one level deep
        // and cannot loop.
        if (value.vt == VT_DISPATCH || value.vt == VT_UNKNOWN)
            hr = DISP_E_TYPEMISMATCH;
        else
            hr = VariantChangeType(&result, &value, VARIANT_NOVALUEPROP, type);
    } else {
        hr = DISP_E_TYPEMISMATCH;
    }
    // Runs on both paths, which is why `value` is initialised before Invoke.
    VariantClear(&value);
    return hr;
}

} // namespace

HRESULT VariantChangeValue(VARIANT& result, const VARIANT& source, uint16_t flags, VARTYPE type)
{
    switch (source.vt) {
    case VT_EMPTY:
        if (IsNumeric(type))
            return FromNumber(result, 0, type);
        if (type == VT_BSTR)
            return ToText(result, source);
        if (type == VT_NULL || type == VT_DISPATCH || type == VT_UNKNOWN) {
            result.vt = type;
            result.punkVal = nullptr;
            return S_OK;
        }
        return DISP_E_TYPEMISMATCH;
    case VT_I2:
    case VT_I4:
    case VT_R8:
    case VT_BOOL:
        if (IsNumeric(type))
            return FromNumber(result, NumberOf(source), type);
        if (type == VT_BSTR)
            return ToText(result, source);
        return DISP_E_TYPEMISMATCH;
    case VT_BSTR:
        return FromText(result, source.bstrVal, type);
    case VT_DISPATCH:
        // Tested before the flags, since asking for IUnknown reads no value property.
        if (type == VT_UNKNOWN)
            return BetweenInterfaces(result, source.punkVal, type);
        if ((flags & VARIANT_NOVALUEPROP) || type == VT_ERROR || type == (VT_ARRAY | VT_VARIANT))
            return DISP_E_TYPEMISMATCH;
        return ValueOf(result, source.pdispVal, type);
    case VT_UNKNOWN:
        if (type == VT_DISPATCH)
            return BetweenInterfaces(result, source.punkVal, type);
        return DISP_E_TYPEMISMATCH;
    default: // NULL, ERROR and arrays convert only to their own type
        return DISP_E_TYPEMISMATCH;
    }
}
