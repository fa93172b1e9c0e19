/*
 * Checks the conversion, copying and clearing of VARIANTs, the OleVariant wrapper around them, and
 * safe arrays. Conversion cases are rows of a table: a function builds a fresh source,
 * VariantChangeType converts it, and Describe turns the result into text to compare. The builders
 * return plain structs without destructors, so a test must release what they own with VariantClear
 * or hand it to another owner. ValueObject supplies a value through its property and reports its
 * reference count, which exposes a lost or surplus reference.
 */
#include "platform/mcom/bstr.h"
#include "platform/mcom/com_object.h"
#include "platform/mcom/dispatch.h"
#include "platform/mcom/ole_check.h"
#include "platform/mcom/ole_variant.h"
#include "platform/mcom/safe_array.h"
#include "platform/mcom/variant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// A VARIANT described as a line of text, for comparing and naming cases.
std::string Describe(const VARIANT& v)
{
    // The tag decides which union field may be read. A type without a case shows just its number,
    // so an object variant reads "vt 9".
    switch (v.vt) {
    case VT_EMPTY:
        return "EMPTY";
    case VT_NULL:
        return "NULL";
    case VT_I2:
        return "I2:" + std::to_string(v.iVal);
    case VT_I4:
        return "I4:" + std::to_string(v.lVal);
    case VT_R8: {
        char text[64];
        // Seventeen significant digits tell any two doubles apart, so a small error shows. The
        // reals expected in the table, such as 1.25 and -300, are exact in binary and still print
        // short.
        std::snprintf(text, sizeof text, "R8:%.17g", v.dblVal);
        return text;
    }
    case VT_BSTR:
        return "BSTR:" + BstrToUtf8(v.bstrVal);
    case VT_BOOL:
        return "BOOL:" + std::to_string(v.boolVal);
    case VT_ERROR:
        return "ERROR:" + std::to_string(v.scode);
    default:
        return "vt " + std::to_string(v.vt);
    }
}

VARIANT Make(VARTYPE vt)
{
    VARIANT v;
    // Clears the payload before the tag is set, so Make(VT_BSTR) or Make(VT_DISPATCH) holds a null
    // pointer and can be cleared at once.
    VariantInit(&v);
    v.vt = vt;
    return v;
}
// T is deduced from the field and from the value, so a value of another width than its field does
// not compile.
template <class T> VARIANT Make(VARTYPE vt, T VARIANT::*field, T value)
{
    VARIANT v = Make(vt);
    v.*field = value;
    return v;
}
VARIANT I2(int16_t n)
{
    return Make(VT_I2, &VARIANT::iVal, n);
}
VARIANT I4(int32_t n)
{
    return Make(VT_I4, &VARIANT::lVal, n);
}
VARIANT R8(double d)
{
    return Make(VT_R8, &VARIANT::dblVal, d);
}
VARIANT Bool(VARIANT_BOOL b)
{
    return Make(VT_BOOL, &VARIANT::boolVal, b);
}
VARIANT Error(SCODE code)
{
    return Make(VT_ERROR, &VARIANT::scode, code);
}
VARIANT BstrVariant(const std::string& s)
{
    VARIANT v = Make(VT_BSTR);
    // The new string belongs to the returned variant; whoever receives it must clear it or pass it
    // on.
    v.bstrVal = Utf8ToBstr(s);
    return v;
}

struct ChangeCase {
    std::string Name;
    // A function rather than a value, because the test converts its source in place and then
    // clears it; each run needs a new one.
    VARIANT (*Source)();
    VARTYPE Target;
    HRESULT Result;
    std::string Expected; // Describe() of the result; ignored when the conversion fails
};

class VariantChange : public ::testing::TestWithParam<ChangeCase> { };

// Reals round to the nearest integer, ties to even: 2.5 gives 2 and 3.5 gives 4. The range is
// checked after rounding, so 2147483647.4 still fits as 2147483647, while 2147483647.5 would
// become 2147483648 and overflows. Hexadecimal text is read as a bit pattern, so 0xFFFFFFFF gives
// -1, whereas decimal 2147483648 overflows.
TEST_P(VariantChange, FollowsTheTable)
{
    const ChangeCase& c = GetParam();
    VARIANT source = c.Source();
    VARIANT dest;
    VariantInit(&dest);
    ASSERT_EQ(VariantChangeType(&dest, &source, 0, c.Target), c.Result) << Describe(source);
    if (SUCCEEDED(c.Result)) {
        EXPECT_EQ(Describe(dest), c.Expected);
    } else {
        EXPECT_EQ(dest.vt, VT_EMPTY); // left as it was
    }
    // In place gives the same.
    if (SUCCEEDED(VariantChangeType(&source, &source, 0, c.Target))) {
        // Rows that fail have an empty expected text, which Describe never returns, so an
        // unexpected success in place is caught here.
        EXPECT_EQ(Describe(source), c.Expected);
    }
    // Either variant may own a string by now; for the other types clearing just resets the tag.
    VariantClear(&source);
    VariantClear(&dest);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, VariantChange, ::testing::Values(
    ChangeCase { "I4ToR8", [] { return I4(-7); }, VT_R8, S_OK, "R8:-7" },
    ChangeCase { "I4ToBstr", [] { return I4(-2147483647 - 1); }, VT_BSTR, S_OK, "BSTR:-2147483648" },
    ChangeCase { "I4ToBoolTrue", [] { return I4(2); }, VT_BOOL, S_OK, "BOOL:-1" },
    ChangeCase { "I4ToBoolFalse", [] { return I4(0); }, VT_BOOL, S_OK, "BOOL:0" },
    ChangeCase { "I4ToI2Overflow", [] { return I4(32768); }, VT_I2, DISP_E_OVERFLOW, "" },
    ChangeCase { "I4ToI2Lowest", [] { return I4(-32768); }, VT_I2, S_OK, "I2:-32768" },
    ChangeCase { "I2ToI4", [] { return I2(-5); }, VT_I4, S_OK, "I4:-5" },
    ChangeCase { "R8ToI4HalfEvenDown", [] { return R8(2.5); }, VT_I4, S_OK, "I4:2" },
    ChangeCase { "R8ToI4HalfEvenUp", [] { return R8(3.5); }, VT_I4, S_OK, "I4:4" },
    ChangeCase { "R8ToI4Negative", [] { return R8(-2.5); }, VT_I4, S_OK, "I4:-2" },
    ChangeCase { "R8ToI4Overflow", [] { return R8(2147483647.5); }, VT_I4, DISP_E_OVERFLOW, "" },
    ChangeCase { "R8ToI4Largest", [] { return R8(2147483647.4); }, VT_I4, S_OK, "I4:2147483647" },
    ChangeCase { "R8NanToI4", [] { return R8(std::nan("")); }, VT_I4, DISP_E_OVERFLOW, "" },
    ChangeCase { "R8ToBstrUsesPoint", [] { return R8(1.5); }, VT_BSTR, S_OK, "BSTR:1.5" },
    ChangeCase { "R8ToBstrFifteenDigits", [] { return R8(0.1 + 0.2); }, VT_BSTR, S_OK, "BSTR:0.3" },
    ChangeCase { "R8ToBstrExponent", [] { return R8(1e20); }, VT_BSTR, S_OK, "BSTR:1E20" },
    ChangeCase { "R8ToBool", [] { return R8(0.25); }, VT_BOOL, S_OK, "BOOL:-1" },
    ChangeCase { "BoolToI4", [] { return Bool(VARIANT_TRUE); }, VT_I4, S_OK, "I4:-1" },
    ChangeCase { "BoolOneReadsTrue", [] { return Bool(VARIANT_BOOL(1)); }, VT_I4, S_OK, "I4:-1" },
    ChangeCase { "BoolToR8", [] { return Bool(VARIANT_FALSE); }, VT_R8, S_OK, "R8:0" },
    ChangeCase { "BoolToBstrTrue", [] { return Bool(VARIANT_TRUE); }, VT_BSTR, S_OK, "BSTR:True" },
    ChangeCase { "BoolToBstrFalse", [] { return Bool(VARIANT_FALSE); }, VT_BSTR, S_OK, "BSTR:False" },
    ChangeCase { "BstrToI4", [] { return BstrVariant(" 42 "); }, VT_I4, S_OK, "I4:42" },
    ChangeCase { "BstrHexToI4", [] { return BstrVariant("$FF"); }, VT_I4, S_OK, "I4:255" },
    ChangeCase { "BstrHexPatternToI4", [] { return BstrVariant("0xFFFFFFFF"); }, VT_I4, S_OK, "I4:-1" },
    ChangeCase { "BstrRealToI4", [] { return BstrVariant("2.5"); }, VT_I4, S_OK, "I4:2" },
    ChangeCase { "BstrToI4Overflow", [] { return BstrVariant("2147483648"); }, VT_I4, DISP_E_OVERFLOW, "" },
    ChangeCase { "BstrToI2Overflow", [] { return BstrVariant("-32769"); }, VT_I2, DISP_E_OVERFLOW, "" },
    ChangeCase { "BstrToI4Mismatch", [] { return BstrVariant("12abc"); }, VT_I4, DISP_E_TYPEMISMATCH, "" },
    ChangeCase { "EmptyBstrToI4", [] { return BstrVariant(""); }, VT_I4, DISP_E_TYPEMISMATCH, "" },
    ChangeCase { "BstrToR8Point", [] { return BstrVariant("1.25"); }, VT_R8, S_OK, "R8:1.25" },
    ChangeCase { "BstrToR8Comma", [] { return BstrVariant("1,25"); }, VT_R8, S_OK, "R8:1.25" },
    ChangeCase { "BstrToR8Exponent", [] { return BstrVariant("-3E2"); }, VT_R8, S_OK, "R8:-300" },
    ChangeCase { "BstrToR8Mismatch", [] { return BstrVariant("one"); }, VT_R8, DISP_E_TYPEMISMATCH, "" },
    ChangeCase { "BstrTrueToBool", [] { return BstrVariant("True"); }, VT_BOOL, S_OK, "BOOL:-1" },
    ChangeCase { "BstrFalseAnyCaseToBool", [] { return BstrVariant("fALSE"); }, VT_BOOL, S_OK, "BOOL:0" },
    ChangeCase { "BstrMinusOneToBool", [] { return BstrVariant("-1"); }, VT_BOOL, S_OK, "BOOL:-1" },
    ChangeCase { "BstrZeroToBool", [] { return BstrVariant("0"); }, VT_BOOL, S_OK, "BOOL:0" },
    ChangeCase { "BstrYesToBool", [] { return BstrVariant("yes"); }, VT_BOOL, DISP_E_TYPEMISMATCH, "" },
    ChangeCase { "EmptyToI4", [] { return Make(VT_EMPTY); }, VT_I4, S_OK, "I4:0" },
    ChangeCase { "EmptyToBstr", [] { return Make(VT_EMPTY); }, VT_BSTR, S_OK, "BSTR:" },
    ChangeCase { "EmptyToBool", [] { return Make(VT_EMPTY); }, VT_BOOL, S_OK, "BOOL:0" },
    ChangeCase { "EmptyToNull", [] { return Make(VT_EMPTY); }, VT_NULL, S_OK, "NULL" },
    ChangeCase { "NullToI4", [] { return Make(VT_NULL); }, VT_I4, DISP_E_TYPEMISMATCH, "" },
    ChangeCase { "NullToBstr", [] { return Make(VT_NULL); }, VT_BSTR, DISP_E_TYPEMISMATCH, "" },
    ChangeCase { "NullToNull", [] { return Make(VT_NULL); }, VT_NULL, S_OK, "NULL" },
    ChangeCase { "ErrorToI4", [] { return Error(DISP_E_PARAMNOTFOUND); }, VT_I4, DISP_E_TYPEMISMATCH, "" },
    ChangeCase { "ErrorToError", [] { return Error(E_FAIL); }, VT_ERROR, S_OK, "ERROR:-2147467259" },
    ChangeCase { "I4ToDispatch", [] { return I4(1); }, VT_DISPATCH, DISP_E_TYPEMISMATCH, "" },
    ChangeCase { "BadSourceType", [] { return Make(4); }, VT_I4, DISP_E_BADVARTYPE, "" },
    ChangeCase { "BadTargetType", [] { return I4(1); }, 7, DISP_E_BADVARTYPE, "" }),
    [](const auto& info) { return info.param.Name; });
// clang-format on

// An object whose value property is a text, and that counts its references.
class ValueObject final : public ComObject<IDispatch> {
public:
    // A count of zero says there is no type information, in keeping with GetTypeInfo's refusal
    // below.
    HRESULT GetTypeInfoCount(UINT* count) override
    {
        *count = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    // Names are not resolved, so a conversion has to ask for DISPID_VALUE directly.
    HRESULT GetIDsOfNames(REFIID, OLECHAR**, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(
        DISPID member, REFIID, LCID, WORD flags, DISPPARAMS*, VARIANT* result, EXCEPINFO*, UINT*) override
    {
        // The flags are a bit mask: a call that combines a property read with another kind is
        // accepted as well.
        if (member != DISPID_VALUE || !(flags & DISPATCH_PROPERTYGET))
            return DISP_E_MEMBERNOTFOUND;
        *result = BstrVariant("12");
        // The result was overwritten without being cleared, and its string now belongs to the
        // caller. Being text, "12" needs a second conversion before it can be an integer.
        return S_OK;
    }
    ULONG Count()
    {
        // Release answers the count after its own decrement, so the pair changes nothing: 1 goes
        // to 2 and back, and 1 is returned. The caller must hold a reference, or this Release
        // would free the object.
        AddRef();
        return Release();
    }
};

TEST(Variant, ObjectsConvertThroughTheirValueProperty)
{
    ComPtr<ValueObject> object = MakeComObject<ValueObject>();
    VARIANT v = Make(VT_DISPATCH);
    v.pdispVal = object.Get();
    // Assigning the raw pointer took no reference; this one is v's, given back by
    // VariantClear(&v).
    object->AddRef();
    VARIANT dest;
    VariantInit(&dest);
    ASSERT_EQ(VariantChangeType(&dest, &v, 0, VT_I4), S_OK);
    EXPECT_EQ(Describe(dest), "I4:12");
    // With the value property ruled out, an object has nothing to turn into a number.
    EXPECT_EQ(VariantChangeType(&dest, &v, VARIANT_NOVALUEPROP, VT_I4), DISP_E_TYPEMISMATCH);

    ASSERT_EQ(VariantChangeType(&dest, &v, 0, VT_UNKNOWN), S_OK);
    EXPECT_EQ(object->Count(), 3u); // the test's, v's and dest's
    VariantClear(&dest);
    VariantClear(&v);
    EXPECT_EQ(object->Count(), 1u);

    // A null object has no property to read, so it gives no number, yet it still converts to a
    // null IUnknown.
    VARIANT none = Make(VT_DISPATCH);
    none.pdispVal = nullptr;
    EXPECT_EQ(VariantChangeType(&dest, &none, 0, VT_I4), DISP_E_TYPEMISMATCH);
    ASSERT_EQ(VariantChangeType(&dest, &none, 0, VT_UNKNOWN), S_OK);
    EXPECT_EQ(dest.punkVal, nullptr);
}

TEST(Variant, ByReferenceValuesAreReadThrough)
{
    VARIANT target = I4(9);
    VARIANT ref = Make(VT_BYREF | VT_VARIANT);
    // The reference borrows target, which must outlive it and is not freed through it.
    ref.pvarVal = &target;
    VARIANT dest;
    VariantInit(&dest);
    ASSERT_EQ(VariantChangeType(&dest, &ref, 0, VT_BSTR), S_OK);
    EXPECT_EQ(Describe(dest), "BSTR:9");
    // VariantCopyInd copies the value behind the reference; VariantCopy below copies the reference
    // itself, pointer and all.
    ASSERT_EQ(VariantCopyInd(&dest, &ref), S_OK);
    EXPECT_EQ(Describe(dest), "I4:9");
    ASSERT_EQ(VariantCopy(&dest, &ref), S_OK);
    EXPECT_EQ(dest.pvarVal, &target);
    EXPECT_EQ(VariantClear(&dest), S_OK); // owns nothing
    EXPECT_EQ(target.lVal, 9);
}

TEST(Variant, CopyIsDeep)
{
    VARIANT text = BstrVariant("복사");
    VARIANT copy = I4(1);
    ASSERT_EQ(VariantCopy(&copy, &text), S_OK);
    // Different pointers show that the text was duplicated; sharing one would make the later
    // clears free it twice.
    EXPECT_NE(copy.bstrVal, text.bstrVal);
    EXPECT_EQ(Describe(copy), "BSTR:복사");
    // Copying onto itself must not free the string first, as it would then be its own lost source.
    EXPECT_EQ(VariantCopy(&copy, &copy), S_OK);
    VariantClear(&text);
    EXPECT_EQ(Describe(copy), "BSTR:복사");
    VariantClear(&copy);
    EXPECT_EQ(copy.vt, VT_EMPTY);

    // This tag is not one that KnownType lists. Clearing and copying refuse it, since they cannot
    // tell what such a value owns.
    VARIANT bad = Make(4);
    EXPECT_EQ(VariantClear(&bad), DISP_E_BADVARTYPE);
    EXPECT_EQ(VariantCopy(&copy, &bad), DISP_E_BADVARTYPE);
}

TEST(OleVariant, OwnsAndConvertsItsValue)
{
    OleVariant text = OleVariant::FromText("2.5");
    OleVariant copy = text;
    EXPECT_NE(copy.Get().bstrVal, text.Get().bstrVal);
    EXPECT_EQ(copy.ToDouble(), 2.5);
    // The text becomes the real 2.5 and then rounds to even, giving 2.
    EXPECT_EQ(copy.ToInt(), 2);
    EXPECT_TRUE(copy.ToBool());
    EXPECT_EQ(OleVariant::FromDouble(0.5).ToText(), "0.5");
    EXPECT_EQ(OleVariant::FromBool(true).ToText(), "True");
    EXPECT_EQ(OleVariant::FromInt(-3).ToDouble(), -3.0);
    try {
        OleVariant::Null().ToInt();
        // Reached only when ToInt returns instead of throwing.
        ADD_FAILURE() << "no exception";
    } catch (const EOleSysError& e) {
        EXPECT_EQ(e.GetErrorCode(), DISP_E_TYPEMISMATCH);
        EXPECT_EQ(e.Message(), "Type mismatch");
    }

    OleVariant moved = std::move(text);
    EXPECT_TRUE(text.IsEmpty());
    // Detach gives the string to raw, which has no destructor. Adopt takes it over and empties
    // raw, leaving a single owner throughout.
    VARIANT raw = moved.Detach();
    EXPECT_TRUE(moved.IsEmpty());
    OleVariant adopted = OleVariant::Adopt(raw);
    EXPECT_EQ(raw.vt, VT_EMPTY);
    EXPECT_EQ(adopted.ToText(), "2.5");
    *adopted.Receive() = I4(8);
    // Receive gives access to the held value itself, so the integer written through it is what
    // ToInt reads.
    EXPECT_EQ(adopted.ToInt(), 8);

    ComPtr<ValueObject> object = MakeComObject<ValueObject>();
    OleVariant holder = OleVariant::FromObject(static_cast<IDispatch*>(object.Get()));
    EXPECT_EQ(holder.GetType(), VT_DISPATCH);
    EXPECT_EQ(holder.ToInt(), 12);
    // The test's reference and the holder's: reading the value property for ToInt left none
    // behind.
    EXPECT_EQ(object->Count(), 2u);
}

TEST(SafeArray, BoundsAndElements)
{
    // The arguments are the lower bound and the element count: three elements from -1 have the
    // indices -1, 0 and 1.
    SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, -1, 3);
    ASSERT_NE(array, nullptr);
    LONG low = 0, high = 0;
    EXPECT_EQ(SafeArrayGetLBound(array, 1, &low), S_OK);
    EXPECT_EQ(SafeArrayGetUBound(array, 1, &high), S_OK);
    EXPECT_EQ(low, -1);
    EXPECT_EQ(high, 1);
    // Dimensions are numbered from 1, and this array has just one.
    EXPECT_EQ(SafeArrayGetUBound(array, 2, &high), DISP_E_BADINDEX);
    EXPECT_EQ(SafeArrayGetDim(array), 1u);

    // One step outside each end of the range -1 to 1.
    for (LONG i : { -2L, 2L }) {
        VARIANT v = I4(5);
        EXPECT_EQ(SafeArrayPutElement(array, &i, &v), DISP_E_BADINDEX) << i;
        EXPECT_EQ(SafeArrayGetElement(array, &i, &v), DISP_E_BADINDEX) << i;
    }
    VARIANT text = BstrVariant("끝");
    const LONG last = 1;
    ASSERT_EQ(SafeArrayPutElement(array, &last, &text), S_OK);
    // The array must hold its own copy, as the text is read back after this.
    VariantClear(&text);
    VARIANT got;
    // The variable is uninitialized, so SafeArrayGetElement has to write it without clearing an
    // old value.
    ASSERT_EQ(SafeArrayGetElement(array, &last, &got), S_OK);
    EXPECT_EQ(Describe(got), "BSTR:끝");
    VariantClear(&got);
    const LONG first = -1;
    ASSERT_EQ(SafeArrayGetElement(array, &first, &got), S_OK);
    // An element that was never put reads as empty.
    EXPECT_EQ(got.vt, VT_EMPTY);

    VARIANT* data = nullptr;
    ASSERT_EQ(SafeArrayAccessData(array, reinterpret_cast<void**>(&data)), S_OK);
    // Direct access counts from zero whatever the lower bound: index 1 is at 1 - (-1) = 2.
    EXPECT_EQ(Describe(data[2]), "BSTR:끝");
    // The refusal must leave the array whole, because the test goes on using it after the data is
    // released.
    EXPECT_EQ(SafeArrayDestroy(array), DISP_E_ARRAYISLOCKED);
    EXPECT_EQ(SafeArrayUnaccessData(array), S_OK);
    // The one lock is already gone, so a further unlock has nothing to undo.
    EXPECT_EQ(SafeArrayUnlock(array), E_UNEXPECTED);

    // An array in a VARIANT is owned by it and copied with it.
    VARIANT holder = Make(VT_ARRAY | VT_VARIANT);
    // Ownership moves to the variant: VariantClear frees the array from here on, and a separate
    // destroy would free it twice.
    holder.parray = array;
    VARIANT copy;
    VariantInit(&copy);
    ASSERT_EQ(VariantCopy(&copy, &holder), S_OK);
    EXPECT_NE(copy.parray, array);
    // The same index works on the copy, so the lower bound was copied along with the elements.
    ASSERT_EQ(SafeArrayGetElement(copy.parray, &last, &got), S_OK);
    EXPECT_EQ(Describe(got), "BSTR:끝");
    VariantClear(&got);
    EXPECT_EQ(VariantChangeType(&got, &holder, 0, VT_BSTR), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(VariantClear(&holder), S_OK);
    EXPECT_EQ(VariantClear(&copy), S_OK);
}

TEST(SafeArray, RefusesWhatItCannotHold)
{
    EXPECT_EQ(SafeArrayCreateVector(VT_I4, 0, 1), nullptr);
    // Two dimensions of one element each: small enough, so it is the number of dimensions that is
    // refused.
    const SAFEARRAYBOUND two[2] = { { 1, 0 }, { 1, 0 } };
    EXPECT_EQ(SafeArrayCreate(VT_VARIANT, 2, two), nullptr);
    // The last index would be the largest LONG plus 1, which cannot be represented.
    EXPECT_EQ(SafeArrayCreateVector(VT_VARIANT, std::numeric_limits<LONG>::max(), 2), nullptr);
    // Even with no elements the upper bound is lower + count - 1, here one below the smallest
    // LONG.
    EXPECT_EQ(SafeArrayCreateVector(VT_VARIANT, std::numeric_limits<LONG>::min(), 0), nullptr);

    SAFEARRAY* empty = SafeArrayCreateVector(VT_VARIANT, 0, 0);
    ASSERT_NE(empty, nullptr);
    LONG high = 0;
    EXPECT_EQ(SafeArrayGetUBound(empty, 1, &high), S_OK);
    // 0 + 0 - 1 = -1: an upper bound just below the lower one marks an empty array, so index 0 is
    // already outside.
    EXPECT_EQ(high, -1);
    const LONG zero = 0;
    VARIANT v;
    EXPECT_EQ(SafeArrayGetElement(empty, &zero, &v), DISP_E_BADINDEX);
    EXPECT_EQ(SafeArrayDestroy(empty), S_OK);
}

} // namespace
