/*
 * Converts option values from and to variants. The two directions are not mirror images: an
 * integer 5 that comes in as VT_I2 goes out as VT_I4.
 */
#include "optionmanager/server/option_variant.h"

#include "platform/mcom/bstr.h"
#include "platform/mcom/variant.h"

#include <new>

TOptionValue VariantToOptionValue(const VARIANT& value)
{
    switch (value.vt) {
    case VT_EMPTY:
        return TOptionValue();
    case VT_I2:
        return TOptionValue::Integer(value.iVal);
    case VT_I4:
        return TOptionValue::Integer(value.lVal);
    case VT_R8:
        return TOptionValue::Real(value.dblVal);
    case VT_BOOL:
        return TOptionValue::Boolean(value.boolVal != VARIANT_FALSE);
    case VT_BSTR:
        return TOptionValue::Text(BstrToUtf8(value.bstrVal));
    // Follows one level of reference only. An inner variant that is itself a by-reference variant
    // becomes null, so a variant that points to itself cannot recurse without end.
    case VT_BYREF | VT_VARIANT:
        if (value.pvarVal && value.pvarVal->vt != (VT_BYREF | VT_VARIANT))
            return VariantToOptionValue(*value.pvarVal);
        return TOptionValue::Null();
    default:
        return TOptionValue::Null();
    }
}

void OptionValueToVariant(const TOptionValue& value, VARIANT& result)
{
    switch (value.GetKind()) {
    case TOptionValue::vkEmpty:
        result.vt = VT_EMPTY;
        break;
    case TOptionValue::vkNull:
        result.vt = VT_NULL;
        break;
    case TOptionValue::vkInteger:
        result.vt = VT_I4;
        result.lVal = static_cast<int32_t>(value.AsInteger());
        break;
    case TOptionValue::vkReal:
        result.vt = VT_R8;
        result.dblVal = value.AsReal();
        break;
    case TOptionValue::vkBoolean:
        result.vt = VT_BOOL;
        result.boolVal = value.AsBoolean() ? VARIANT_TRUE : VARIANT_FALSE;
        break;
    case TOptionValue::vkText: {
        BSTR text = Utf8ToBstr(value.AsText());
        // A null BSTR is a valid empty string, so null means failure only for a text that has
        // characters. Throwing before vt is set leaves the result empty.
        if (!text && !value.AsText().empty())
            throw std::bad_alloc();
        result.vt = VT_BSTR;
        result.bstrVal = text;
        break;
    }
    }
}
