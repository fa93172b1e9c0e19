/*
 * Gives a VARIANT the value semantics of a C++ object. Copies go through VariantCopy, while moves
 * take the bits and reset the source, so that one owner remains to clear the content. The
 * factories start from an empty value and fill in type and payload; the To... methods convert into
 * a separate VARIANT and read the result from it. Failed copies and conversions leave as
 * exceptions through Check.
 */
#include "platform/mcom/ole_variant.h"

#include "platform/mcom/bstr.h"
#include "platform/mcom/dispatch.h"
#include "platform/mcom/mcom_exceptions.h"
#include "platform/mcom/wide_string.h"

#include <new>
#include <utility>

namespace {

void Check(HRESULT hr)
{
    if (hr == E_OUTOFMEMORY)
        throw std::bad_alloc();
    if (FAILED(hr))
        throw EOleSysError(HResultMessage(hr), hr);
}

} // namespace

// Delegating first makes FValue a valid empty value before VariantCopy writes to it. It also means
// the destructor runs if Check throws.
OleVariant::OleVariant(const OleVariant& other)
    : OleVariant()
{
    Check(VariantCopy(&FValue, &other.FValue));
}

OleVariant::OleVariant(OleVariant&& other) noexcept
    : FValue(other.FValue)
{
    // Without this reset both destructors would release the same string, object or array.
    VariantInit(&other.FValue);
}

OleVariant::~OleVariant()
{
    VariantClear(&FValue);
}

OleVariant& OleVariant::operator=(const OleVariant& other)
{
    Check(VariantCopy(&FValue, &other.FValue));
    return *this;
}

OleVariant& OleVariant::operator=(OleVariant&& other) noexcept
{
    // On a move to itself, clearing first would destroy the very value to be kept.
    if (this != &other) {
        VariantClear(&FValue);
        FValue = other.FValue;
        VariantInit(&other.FValue);
    }
    return *this;
}

OleVariant OleVariant::Null()
{
    OleVariant v;
    v.FValue.vt = VT_NULL;
    return v;
}

OleVariant OleVariant::FromInt(int32_t value)
{
    OleVariant v;
    v.FValue.vt = VT_I4;
    v.FValue.lVal = value;
    return v;
}

OleVariant OleVariant::FromDouble(double value)
{
    OleVariant v;
    v.FValue.vt = VT_R8;
    v.FValue.dblVal = value;
    return v;
}

OleVariant OleVariant::FromBool(bool value)
{
    OleVariant v;
    v.FValue.vt = VT_BOOL;
    v.FValue.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    return v;
}

OleVariant OleVariant::FromText(std::string_view utf8)
{
    OleVariant v;
    v.FValue.bstrVal = Utf8ToBstr(utf8);
    if (!v.FValue.bstrVal)
        throw std::bad_alloc();
    // The type is set only once the string exists: if the allocation fails, `v` is still VT_EMPTY
    // and its destructor has nothing to free.
    v.FValue.vt = VT_BSTR;
    return v;
}

// The reference from a successful QueryInterface is the one stored, so only the other branch calls
// AddRef. A null object gives VT_UNKNOWN with a null pointer, not an empty value.
OleVariant OleVariant::FromObject(IUnknown* object)
{
    OleVariant v;
    v.FValue.vt = VT_UNKNOWN;
    v.FValue.punkVal = nullptr;
    if (object) {
        void* dispatch = nullptr;
        if (SUCCEEDED(object->QueryInterface(IID_IDispatch, &dispatch))) {
            v.FValue.vt = VT_DISPATCH;
            v.FValue.pdispVal = static_cast<IDispatch*>(dispatch);
        } else {
            object->AddRef();
            v.FValue.punkVal = object;
        }
    }
    return v;
}

OleVariant OleVariant::Copy(const VARIANT& value)
{
    OleVariant v;
    Check(VariantCopy(&v.FValue, &value));
    return v;
}

OleVariant OleVariant::Adopt(VARIANT& value)
{
    OleVariant v;
    v.FValue = value;
    VariantInit(&value);
    return v;
}

VARIANT* OleVariant::Receive()
{
    VariantClear(&FValue);
    VariantInit(&FValue);
    return &FValue;
}

VARIANT OleVariant::Detach()
{
    // The bits leave with the caller, and the reset keeps this object's destructor from clearing
    // them too.
    VARIANT result = FValue;
    VariantInit(&FValue);
    return result;
}

// The result belongs to the calling method, and FValue keeps its type and content. Integers,
// doubles and booleans own nothing, so their callers can read one field and drop the rest.
VARIANT OleVariant::Converted(VARTYPE type) const
{
    VARIANT result;
    VariantInit(&result);
    Check(VariantChangeType(&result, &FValue, 0, type));
    return result;
}

int32_t OleVariant::ToInt() const
{
    return Converted(VT_I4).lVal;
}

double OleVariant::ToDouble() const
{
    return Converted(VT_R8).dblVal;
}

bool OleVariant::ToBool() const
{
    return Converted(VT_BOOL).boolVal != 0;
}

std::string OleVariant::ToText() const
{
    // Unlike the numeric results, a converted BSTR owns memory, so it is handed to a WideString
    // rather than dropped.
    return WideString::Adopt(Converted(VT_BSTR).bstrVal).ToUtf8();
}
