/*
 * Drives Invoke and GetIDsOfNames through two chained dispatch tables, with Probe as the object
 * behind them. The DispatchTest fixture turns argument lists written in declaration order into
 * DISPPARAMS, calls the object and keeps the arguments, result and exception data for the test to
 * inspect. The tests then compare what reached Probe, what came back as a VARIANT and which error
 * code, argument index and error text a refused call leaves. VARIANTs have no destructor, so
 * ownership matters throughout: values built by the helpers pass to the fixture, which clears them
 * at the next call or at teardown.
 */
#include "platform/mcom/com_guard.h"
#include "platform/mcom/com_object.h"
#include "platform/mcom/dispatch_table.h"
#include "platform/mcom/error_info.h"
#include "platform/mcom/wide_string.h"
#include "platform/rtl/text_codecs.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

enum ProbeKind : int32_t { pkFirst = 0, pkSecond = 1 };

constexpr IID IID_IProbeBase { 0xA1, 0, 0, { 0, 0, 0, 0, 0, 0, 0, 1 } };
constexpr IID IID_IProbe { 0xA2, 0, 0, { 0, 0, 0, 0, 0, 0, 0, 2 } };

struct IProbeBase : IDispatch {
    virtual HRESULT get_Name(BSTR* name) = 0;

protected:
    ~IProbeBase() = default;
};
MCOM_INTERFACE(IProbeBase, IDispatch, IID_IProbeBase);
// Arguments declared as IProbe may be any IProbeBase.
MCOM_DISPATCH_FAMILY(IProbeBase);

struct IProbe : IProbeBase {
    virtual HRESULT get_Number(int32_t* value) = 0;
    virtual HRESULT put_Number(int32_t value) = 0;
    virtual HRESULT get_Flag(VARIANT_BOOL* value) = 0;
    virtual HRESULT put_Flag(VARIANT_BOOL value) = 0;
    virtual HRESULT get_Link(IProbe** value) = 0;
    virtual HRESULT putref_Link(IProbe* value) = 0;
    virtual HRESULT Scale(double factor, int16_t shift, double* result) = 0;
    virtual HRESULT Describe(VARIANT value, BSTR* text) = 0;
    virtual HRESULT Swap(ProbeKind kind, ProbeKind* other) = 0;
    virtual HRESULT Fail(BSTR message) = 0;

protected:
    ~IProbe() = default;
};
MCOM_INTERFACE(IProbe, IProbeBase, IID_IProbe);

const DispatchMember kBaseMembers[] = {
    DispPropertyGet<&IProbeBase::get_Name>("Name", 1),
};
const DispatchTable kBaseTable = MakeDispatchTable(kBaseMembers);

// The getter and setter of a property share one name and one DISPID, so the flags given to Invoke
// pick the entry. The names in "factor shift" turn up in the error texts; Swap is declared without
// them, and its errors give just the argument's number.
const DispatchMember kProbeMembers[] = {
    DispPropertyGet<&IProbe::get_Number>("Number", 0x200),
    DispPropertyPut<&IProbe::put_Number>("Number", 0x200),
    DispPropertyGet<&IProbe::get_Flag>("Flag", 0x201),
    DispPropertyPut<&IProbe::put_Flag>("Flag", 0x201),
    DispPropertyGet<&IProbe::get_Link>("Link", 0x202),
    DispPropertyPutRef<&IProbe::putref_Link>("Link", 0x202),
    DispMethod<&IProbe::Scale>("Scale", 0x203, "factor shift"),
    DispMethod<&IProbe::Describe>("Describe", 0x204),
    DispMethod<&IProbe::Swap>("Swap", 0x205),
    DispMethod<&IProbe::Fail>("Fail", 0x206),
};
// Linking the parent table makes Name, DISPID 1, reachable through Probe although it is not listed
// in kProbeMembers.
const DispatchTable kProbeTable = MakeDispatchTable(kProbeMembers, &kBaseTable);

class Probe final : public DispatchImpl<IProbe, ComObject<IProbe>> {
public:
    Probe()
        : DispatchImpl(kProbeTable)
    {
    }

    HRESULT get_Name(BSTR* name) override
    {
        *name = SysAllocString(u"프로브");
        return S_OK;
    }
    HRESULT get_Number(int32_t* value) override
    {
        *value = FNumber;
        return S_OK;
    }
    HRESULT put_Number(int32_t value) override
    {
        FNumber = value;
        return S_OK;
    }
    HRESULT get_Flag(VARIANT_BOOL* value) override
    {
        *value = FFlag;
        return S_OK;
    }
    HRESULT put_Flag(VARIANT_BOOL value) override
    {
        FFlag = value;
        return S_OK;
    }
    // The reference added here belongs to the caller. When the call comes through Invoke, it ends
    // up in the result VARIANT and is released when that is cleared.
    HRESULT get_Link(IProbe** value) override
    {
        *value = FLink.Get();
        if (*value)
            (*value)->AddRef();
        return S_OK;
    }
    // Null is accepted and empties the link, which is how a put of VT_NULL clears it.
    HRESULT putref_Link(IProbe* value) override
    {
        FLink = ComPtr<IProbe>(value);
        return S_OK;
    }
    HRESULT Scale(double factor, int16_t shift, double* result) override
    {
        *result = FNumber * factor + shift;
        return S_OK;
    }
    // Reports the type tag exactly as the member received it, so a test can tell whether Invoke
    // converted or unwrapped the VARIANT on the way.
    HRESULT Describe(VARIANT value, BSTR* text) override
    {
        VARIANT copy;
        VariantInit(&copy);
        // The conversion goes into a separate VARIANT because value still belongs to the caller.
        // copy.bstrVal may be read only after success: on failure copy holds no string, and "?" is
        // shown instead.
        const HRESULT hr = VariantChangeType(&copy, &value, 0, VT_BSTR);
        *text = Utf8ToBstr(
            "vt " + std::to_string(value.vt) + ": " + (SUCCEEDED(hr) ? BstrToUtf8(copy.bstrVal) : "?"));
        VariantClear(&copy);
        return S_OK;
    }
    HRESULT Swap(ProbeKind kind, ProbeKind* other) override
    {
        *other = kind == pkFirst ? pkSecond : pkFirst;
        return S_OK;
    }
    // Throws on purpose inside ComGuard, which turns the exception into a failure code plus error
    // information for the thread; the exception itself does not cross the interface.
    HRESULT Fail(BSTR message) override
    {
        return ComGuard(
            IID_IProbe, [&] { throw Exception(BstrToUtf8(message)); }, "Test.Probe");
    }

    int32_t GetNumber() const { return FNumber; }
    void SetNumber(int32_t value) { FNumber = value; }
    VARIANT_BOOL GetFlag() const { return FFlag; }
    IProbe* GetLink() const { return FLink.Get(); }

private:
    int32_t FNumber = 0;
    VARIANT_BOOL FFlag = VARIANT_FALSE;
    ComPtr<IProbe> FLink;
};

VARIANT Int(int32_t n)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = n;
    return v;
}

// The VARIANT owns a newly allocated BSTR, so whoever receives it has to clear it. Passing it to
// Call or Put hands over that duty.
VARIANT Text(const char* s)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BSTR;
    v.bstrVal = Utf8ToBstr(s);
    return v;
}

// Stores through punkVal for both VT_DISPATCH and VT_UNKNOWN, since the interface pointers share
// storage in the VARIANT's union. The VARIANT gets a reference of its own, which VariantClear
// gives back; a null object yields a typed null.
VARIANT Object(IUnknown* object, VARTYPE vt = VT_DISPATCH)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = vt;
    v.punkVal = object;
    if (object)
        object->AddRef();
    return v;
}

// Holds the object under test together with the memory a call leaves behind. Args, Result and the
// three strings in Exception are plain C data, so the destructor has to free them by hand; its
// body runs before the members are destroyed, while Target is still alive.
class DispatchTest : public ::testing::Test {
protected:
    ~DispatchTest() override
    {
        for (VARIANT& v : Args)
            VariantClear(&v);
        VariantClear(&Result);
        SysFreeString(Exception.bstrDescription);
        SysFreeString(Exception.bstrSource);
        SysFreeString(Exception.bstrHelpFile);
    }

    // Calls `id` with `args` given in declaration order (Invoke wants them reversed).
    HRESULT Call(DISPID id, WORD flags, std::vector<VARIANT> args, bool put = false)
    {
        // Frees the arguments of the previous call first, because assigning to the vector would
        // drop their strings and references without releasing them.
        for (VARIANT& v : Args)
            VariantClear(&v);
        // Scale's { "1.5", 3 } becomes rgvarg[0] = 3 and rgvarg[1] = "1.5". The VARIANTs are
        // copied bit by bit, so from here on Args is their owner and the parameter must not be
        // cleared as well.
        Args.assign(args.rbegin(), args.rend());
        // Automation expects the value of a property put as a named argument with this special ID.
        // The DISPPARAMS points at the local variable, which is enough because it is used only
        // during the Invoke below.
        DISPID named = DISPID_PROPERTYPUT;
        DISPPARAMS params { Args.data(), put ? &named : nullptr, static_cast<UINT>(Args.size()),
            put ? 1u : 0u };
        // Besides freeing the old result, this leaves VT_EMPTY in place, so a test can see that a
        // failed call wrote nothing.
        VariantClear(&Result);
        return Target->Invoke(id, IID_NULL, 0, flags, &params, &Result, &Exception, &ArgumentError);
    }
    // The value is both the sole argument and the named one, so its index in ArgumentError is 0.
    // Ownership passes on to Call.
    HRESULT Put(DISPID id, VARIANT value, WORD flags = DISPATCH_PROPERTYPUT)
    {
        return Call(id, flags, { value }, true);
    }

    DISPID IdOf(const char16_t* name)
    {
        OLECHAR* names[] = { const_cast<OLECHAR*>(name) };
        // Starts from a number that is no member's ID, so a lookup that leaves it untouched cannot
        // pass for a hit.
        DISPID id = 12345;
        EXPECT_EQ(Target->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK) << Utf16ToUtf8(name);
        return id;
    }

    ComPtr<Probe> Target = MakeComObject<Probe>();
    std::vector<VARIANT> Args;
    // Zeroed memory is a valid VT_EMPTY, which makes the first VariantClear in Call legal.
    VARIANT Result {};
    // Inside the fixture and its tests this name hides the Exception class that Probe::Fail
    // throws.
    EXCEPINFO Exception {};
    // 99 is larger than any index these calls can produce, so it means that no argument was
    // blamed. Call does not reset it: in a test with several calls it keeps the index of an
    // earlier failure.
    UINT ArgumentError = 99;
};

TEST_F(DispatchTest, NamesIgnoreLetterCaseAndReachParentTables)
{
    EXPECT_EQ(IdOf(u"Number"), 0x200);
    EXPECT_EQ(IdOf(u"nUMBER"), 0x200);
    EXPECT_EQ(IdOf(u"SCALE"), 0x203);
    EXPECT_EQ(IdOf(u"name"), 1);

    // One letter longer than a real member name, so a lookup that compared prefixes would be
    // caught here.
    OLECHAR* unknown[] = { const_cast<OLECHAR*>(u"Numbers") };
    DISPID id = 0;
    EXPECT_EQ(Target->GetIDsOfNames(IID_NULL, unknown, 1, 0, &id), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(id, DISPID_UNKNOWN);
    // Names after the first ask for parameter IDs, which the table does not supply even though
    // "factor" is declared for Scale. The member is still resolved in ids[0], while the call as a
    // whole reports an unknown name.
    OLECHAR* withArgument[] = { const_cast<OLECHAR*>(u"Scale"), const_cast<OLECHAR*>(u"factor") };
    DISPID ids[2] = { 0, 0 };
    EXPECT_EQ(Target->GetIDsOfNames(IID_NULL, withArgument, 2, 0, ids), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(ids[0], 0x203);
    EXPECT_EQ(ids[1], DISPID_UNKNOWN);
    // The interface argument of GetIDsOfNames is reserved and has to be IID_NULL; even the
    // object's own IID is refused.
    EXPECT_EQ(Target->GetIDsOfNames(IID_IProbe, unknown, 1, 0, &id), DISP_E_UNKNOWNINTERFACE);

    // Begins at a nonzero value so that the 0 below proves the method wrote it.
    UINT count = 7;
    EXPECT_EQ(Target->GetTypeInfoCount(&count), S_OK);
    EXPECT_EQ(count, 0u);
}

TEST_F(DispatchTest, PropertyPutTakesTheNamedValueAndConvertsIt)
{
    // The text has blanks on both sides: the conversion to int32_t has to skip them and still
    // arrive at 42.
    ASSERT_EQ(Put(0x200, Text(" 42 ")), S_OK);
    EXPECT_EQ(Target->GetNumber(), 42);
    ASSERT_EQ(Call(0x200, DISPATCH_PROPERTYGET, {}), S_OK);
    EXPECT_EQ(Result.vt, VT_I4);
    EXPECT_EQ(Result.lVal, 42);
    // A method call reads a property too (scripts call without telling them apart).
    ASSERT_EQ(Call(0x200, DISPATCH_METHOD, {}), S_OK);
    EXPECT_EQ(Result.lVal, 42);

    // The integer 1 has to arrive as VARIANT_TRUE, which is -1, and not as a raw 1 that would
    // compare unequal to it.
    ASSERT_EQ(Put(0x201, Int(1)), S_OK);
    EXPECT_EQ(Target->GetFlag(), VARIANT_TRUE);
    ASSERT_EQ(Call(0x201, DISPATCH_PROPERTYGET, {}), S_OK);
    EXPECT_EQ(Result.vt, VT_BOOL);
    EXPECT_EQ(Result.boolVal, VARIANT_TRUE);

    // A put-by-reference reaches a put.
    ASSERT_EQ(Put(0x200, Int(7), DISPATCH_PROPERTYPUTREF), S_OK);
    // Number has no by-reference entry in the table, so the 7 can have arrived only through
    // put_Number.
    EXPECT_EQ(Target->GetNumber(), 7);
}

TEST_F(DispatchTest, ArgumentsArriveInDeclarationOrder)
{
    Target->SetNumber(10);
    // With the number at 10 the result is 10 * 1.5 + 3 = 18. Swapped arguments would make the
    // factor 3 and give more than 30, so the sum also proves the order, besides the conversion of
    // the text to a double.
    ASSERT_EQ(Call(0x203, DISPATCH_METHOD, { Text("1.5"), Int(3) }), S_OK);
    EXPECT_EQ(Result.vt, VT_R8);
    EXPECT_EQ(Result.dblVal, 18.0);

    // Enumerations travel as VT_I4 in both directions, and the trailing out parameter becomes the
    // result instead of counting as an argument.
    ASSERT_EQ(Call(0x205, DISPATCH_METHOD, { Int(pkFirst) }), S_OK);
    EXPECT_EQ(Result.vt, VT_I4);
    EXPECT_EQ(Result.lVal, pkSecond);
}

struct BadCallCase {
    const char* Name;
    DISPID Id;
    WORD Flags;
    // A function instead of stored values: it builds fresh VARIANTs when the test runs, and Call
    // takes ownership of them. A list kept in the case itself would be freed by Call while the
    // case still pointed at it.
    std::vector<VARIANT> (*Args)();
    HRESULT Result;
    UINT ArgumentError; // 99: not set
};

class BadCall : public DispatchTest, public ::testing::WithParamInterface<BadCallCase> { };

TEST_P(BadCall, FailsWithItsCode)
{
    const BadCallCase& c = GetParam();
    EXPECT_EQ(Call(c.Id, c.Flags, c.Args()), c.Result);
    EXPECT_EQ(ArgumentError, c.ArgumentError);
    // Call emptied Result beforehand, so this shows that a refused call leaves no partial result.
    EXPECT_EQ(Result.vt, VT_EMPTY);
}

// Wrong counts, missing members and a put without its named value keep 99, as no single argument
// is at fault. PutWithoutNamedValue sends 7 as an ordinary positional argument, because put stays
// false in Call. MethodReadAsProperty shows that leniency runs one way: a property may be called
// like a method, but a method may not be read like a property.
INSTANTIATE_TEST_SUITE_P(Calls, BadCall,
    ::testing::Values(BadCallCase { "TooFewArguments", 0x203, DISPATCH_METHOD,
                          [] { return std::vector { Int(1) }; }, DISP_E_BADPARAMCOUNT, 99 },
        BadCallCase { "TooManyArguments", 0x203, DISPATCH_METHOD,
            [] {
                return std::vector { Int(1), Int(2), Int(3) };
            },
            DISP_E_BADPARAMCOUNT, 99 },
        // Positions count in rgvarg, which holds the last argument first.
        BadCallCase { "TypeMismatch", 0x203, DISPATCH_METHOD,
            [] {
                // "x" is the first of two arguments and therefore sits at rgvarg[1], which gives
                // the expected index 1.
                return std::vector { Text("x"), Int(2) };
            },
            DISP_E_TYPEMISMATCH, 1 },
        BadCallCase { "Overflow", 0x203, DISPATCH_METHOD,
            [] {
                // 40000 does not fit the int16_t shift, whose maximum is 32767. As the last
                // argument it sits at rgvarg[0].
                return std::vector { Int(1), Int(40000) };
            },
            DISP_E_OVERFLOW, 0 },
        BadCallCase { "PutWithoutNamedValue", 0x200, DISPATCH_PROPERTYPUT,
            [] { return std::vector { Int(7) }; }, DISP_E_PARAMNOTOPTIONAL, 99 },
        BadCallCase { "UnknownMember", 0x2FF, DISPATCH_METHOD, [] { return std::vector<VARIANT> {}; },
            DISP_E_MEMBERNOTFOUND, 99 },
        BadCallCase { "MethodReadAsProperty", 0x206, DISPATCH_PROPERTYGET,
            [] { return std::vector<VARIANT> {}; }, DISP_E_MEMBERNOTFOUND, 99 }),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(DispatchTest, NamedArgumentsOnlyForPuts)
{
    // The parameters are assembled by hand because Call names an argument only for puts, and then
    // with the put ID. An integer owns no memory, so nothing needs clearing.
    VARIANT factor = Int(1);
    DISPID named = 0;
    DISPPARAMS params { &factor, &named, 1, 1 };
    EXPECT_EQ(Target->Invoke(0x206, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr),
        DISP_E_NONAMEDARGS);
    // The same parameters fail differently here: the interface argument is checked before the
    // named arguments.
    EXPECT_EQ(Target->Invoke(0x206, IID_IProbe, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr),
        DISP_E_UNKNOWNINTERFACE);
}

TEST_F(DispatchTest, InterfacesAreAskedForTheirInterface)
{
    ComPtr<Probe> other = MakeComObject<Probe>();
    ASSERT_EQ(
        Put(0x202, Object(static_cast<IProbe*>(other.Get()), VT_UNKNOWN), DISPATCH_PROPERTYPUTREF), S_OK);
    // The value came in as VT_UNKNOWN, so this pointer was obtained by asking the object for
    // IProbe.
    EXPECT_EQ(Target->GetLink(), static_cast<IProbe*>(other.Get()));
    ASSERT_EQ(Call(0x202, DISPATCH_PROPERTYGET, {}), S_OK);
    EXPECT_EQ(Result.vt, VT_DISPATCH);
    EXPECT_EQ(Result.pdispVal, static_cast<IDispatch*>(other.Get()));

    // An object without the interface does not convert; no object clears.
    class Plain final : public ComObject<IUnknown> { };
    ComPtr<Plain> plain = MakeComObject<Plain>();
    // Plain offers just IUnknown, so the query for IProbe fails and is reported as a type
    // mismatch. The value is the sole argument, hence index 0.
    EXPECT_EQ(Put(0x202, Object(plain.Get(), VT_UNKNOWN), DISPATCH_PROPERTYPUTREF), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(ArgumentError, 0u);
    EXPECT_EQ(Put(0x202, Int(5), DISPATCH_PROPERTYPUTREF), DISP_E_TYPEMISMATCH);
    // VT_NULL stands for "no object" and is a valid value here, unlike the integer 5 above.
    VARIANT none;
    VariantInit(&none);
    none.vt = VT_NULL;
    ASSERT_EQ(Put(0x202, none, DISPATCH_PROPERTYPUTREF), S_OK);
    EXPECT_EQ(Target->GetLink(), nullptr);
    ASSERT_EQ(Call(0x202, DISPATCH_PROPERTYGET, {}), S_OK);
    // An empty link still comes back typed as an object, with a null pointer, and not as VT_EMPTY.
    EXPECT_EQ(Result.vt, VT_DISPATCH);
    EXPECT_EQ(Result.pdispVal, nullptr);
}

TEST_F(DispatchTest, AnArgumentOfAFamilyMayBeAnyMemberOfIt)
{
    // Implements the family's head only: taken where an IProbe is declared, as itself.
    class BaseOnly final : public DispatchImpl<IProbeBase, ComObject<IProbeBase>> {
    public:
        BaseOnly()
            : DispatchImpl(kBaseTable)
        {
        }
        HRESULT get_Name(BSTR* name) override
        {
            *name = SysAllocString(u"base");
            return S_OK;
        }
    };
    ComPtr<BaseOnly> base = MakeComObject<BaseOnly>();
    ASSERT_EQ(Put(0x202, Object(static_cast<IProbeBase*>(base.Get())), DISPATCH_PROPERTYPUTREF), S_OK);
    // BaseOnly has no IProbe part to cast to, so plain addresses are compared. Equality shows that
    // the object's own IProbeBase pointer was passed, with no wrapper around it.
    EXPECT_EQ(
        static_cast<void*>(Target->GetLink()), static_cast<void*>(static_cast<IProbeBase*>(base.Get())));
    // Outside the family nothing changes.
    class Plain final : public ComObject<IUnknown> { };
    ComPtr<Plain> plain = MakeComObject<Plain>();
    EXPECT_EQ(Put(0x202, Object(plain.Get(), VT_UNKNOWN), DISPATCH_PROPERTYPUTREF), DISP_E_TYPEMISMATCH);
}

TEST_F(DispatchTest, RefusedArgumentsAreNamedWithTheirMember)
{
    // Drops whatever error information the thread may still hold, so the texts below come from
    // this test's calls.
    SetErrorInfo(0, nullptr);
    // Reading takes the information out of the thread's slot, so each use describes the failure
    // just before it. Without any, the text is empty and the comparison fails.
    const auto described = [] {
        ComPtr<IErrorInfo> info;
        WideString text;
        if (GetErrorInfo(0, info.Receive()) == S_OK)
            info->GetDescription(text.Receive());
        return text.ToUtf8();
    };
    EXPECT_EQ(Call(0x203, DISPATCH_METHOD, { Text("x"), Int(2) }), DISP_E_TYPEMISMATCH);
    // The text counts from 1 in declaration order, whereas ArgumentError counts from 0 in the
    // reversed array. The 40000 below is therefore "argument 2" here but index 0 in the BadCall
    // cases.
    EXPECT_EQ(described(), "Type mismatch: argument 1 (factor) of Scale");
    EXPECT_EQ(Call(0x203, DISPATCH_METHOD, { Int(1), Int(40000) }), DISP_E_OVERFLOW);
    EXPECT_EQ(described(), "Out of present range: argument 2 (shift) of Scale");
    EXPECT_EQ(Call(0x205, DISPATCH_METHOD, { Text("one") }), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(described(), "Type mismatch: argument 1 of Swap");
    EXPECT_EQ(Put(0x200, Text("many")), DISP_E_TYPEMISMATCH);
    // A put has one value, so the message names the property and gives no argument number.
    EXPECT_EQ(described(), "Type mismatch: the value put to Number");
    EXPECT_EQ(Call(0x203, DISPATCH_METHOD, { Int(1) }), DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(described(), "Invalid number of parameters: Scale takes 2 arguments, not 1");
}

TEST_F(DispatchTest, VariantsPassAsTheyCameThroughReferences)
{
    ASSERT_EQ(Call(0x204, DISPATCH_METHOD, { Text("값") }), S_OK);
    EXPECT_EQ(BstrToUtf8(Result.bstrVal), "vt 8: 값");

    // Describe has to see the integer inside, vt 3, and not the by-reference wrapper. Clearing a
    // by-reference VARIANT does not free what it points to, so target stays the test's own.
    VARIANT target = Int(12);
    VARIANT ref;
    VariantInit(&ref);
    ref.vt = VT_BYREF | VT_VARIANT;
    ref.pvarVal = &target;
    ASSERT_EQ(Call(0x204, DISPATCH_METHOD, { ref }), S_OK);
    EXPECT_EQ(BstrToUtf8(Result.bstrVal), "vt 3: 12");
    ASSERT_EQ(Call(0x203, DISPATCH_METHOD, { ref, ref }), S_OK); // converted through the reference too

    // VT_ERROR with this code is how Automation callers mark an argument they left out. Describe
    // takes a plain VARIANT, yet the marker is refused and not passed through as a value.
    VARIANT omitted;
    VariantInit(&omitted);
    omitted.vt = VT_ERROR;
    omitted.scode = DISP_E_PARAMNOTFOUND;
    EXPECT_EQ(Call(0x204, DISPATCH_METHOD, { omitted }), DISP_E_PARAMNOTOPTIONAL);
}

TEST_F(DispatchTest, FailuresFillExceptionInformation)
{
    // The member's own code, E_UNEXPECTED, moves into Exception.scode, while Invoke itself returns
    // DISP_E_EXCEPTION.
    ASSERT_EQ(Call(0x206, DISPATCH_METHOD, { Text("읽기 전용") }), DISP_E_EXCEPTION);
    EXPECT_EQ(Exception.scode, E_UNEXPECTED);
    EXPECT_EQ(BstrToUtf8(Exception.bstrDescription), "읽기 전용");
    EXPECT_EQ(BstrToUtf8(Exception.bstrSource), "Test.Probe");
    ComPtr<IErrorInfo> info;
    EXPECT_EQ(GetErrorInfo(0, info.Receive()), S_OK); // still set for the thread

    // No result wanted: the one made is freed (the sanitizer checks).
    VARIANT text = Text("abc");
    // Invoked directly because Call would pass a place for the result. Invoke does not take over
    // its arguments, so text is cleared here afterwards.
    DISPPARAMS params { &text, nullptr, 1, 0 };
    EXPECT_EQ(Target->Invoke(0x204, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr), S_OK);
    VariantClear(&text);
}

} // namespace
