/*
 * Serves late-bound calls from static member tables, turning a name into a DISPID and a DISPID
 * with call flags into one typed call. DispatchInvoke empties the out-parameters and picks the
 * member with FindMember. Invoke then checks the argument shape, converts the arguments into
 * copies it owns, calls through the member's Call pointer and hands over the result. A refused
 * argument is described in the thread's error information, a failed call in EXCEPINFO.
 */
#include "platform/mcom/dispatch_table.h"

#include "platform/mcom/com_ptr.h"
#include "platform/mcom/error_info.h"
#include "platform/mcom/wide_string.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Only a to z are folded; other characters must match exactly. Both strings must end together, so
// "Val" does not match "Value".
bool SameName(const OLECHAR* wanted, const char* name)
{
    auto fold = [](char32_t c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; };
    for (; *wanted && *name; ++wanted, ++name)
        if (fold(*wanted) != fold(static_cast<unsigned char>(*name)))
            return false;
    return *wanted == 0 && *name == 0;
}

bool IsPut(WORD kind)
{
    return kind == DISPATCH_PROPERTYPUT || kind == DISPATCH_PROPERTYPUTREF;
}

// The member `id` that a call with `flags` reaches: the kind asked for first; a put
// also reaches a put-by-reference and back, a method call also a property get.
const DispatchMember* FindMember(const DispatchTable& table, DISPID id, WORD flags)
{
    const bool wantsPut = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
    const DispatchMember* fallback = nullptr;
    // The search goes on after a fallback is found, because an exact kind in a parent table beats
    // it. With flags 0x4, a member of kind 0x8 is only remembered, and a later one of kind 0x4 is
    // returned.
    for (const DispatchTable* t = &table; t; t = t->Parent) {
        for (size_t i = 0; i < t->Count; ++i) {
            const DispatchMember& m = t->Members[i];
            if (m.Id != id || wantsPut != IsPut(m.Kind))
                continue;
            if (flags & m.Kind)
                return &m;
            if (!fallback && (wantsPut || (m.Kind == DISPATCH_PROPERTYGET && (flags & DISPATCH_METHOD))))
                fallback = &m;
        }
    }
    return fallback;
}

// Converts argument `source` for `param` into `arg` (empty on entry).
HRESULT ConvertArgument(VARIANT& arg, const VARIANT& source, const DispatchParam& param)
{
    const VARIANT* value = &source;
    while (value->vt == (VT_BYREF | VT_VARIANT) && value->pvarVal)
        value = value->pvarVal;
    if (value->vt == VT_ERROR && value->scode == DISP_E_PARAMNOTFOUND)
        return DISP_E_PARAMNOTOPTIONAL; // an omitted argument: none is optional here
    if (param.Type == VT_VARIANT)
        return VariantCopy(&arg, value);
    // Null or Empty for an interface parameter becomes a null pointer, so the called slot must
    // expect one.
    if (param.Iid && (value->vt == VT_NULL || value->vt == VT_EMPTY)) {
        arg.vt = VT_UNKNOWN; // no object
        arg.punkVal = nullptr;
        return S_OK;
    }
    if (const HRESULT hr = VariantChangeType(&arg, value, 0, param.Type); FAILED(hr))
        return hr == DISP_E_OVERFLOW ? hr : DISP_E_TYPEMISMATCH;
    if (param.Iid && arg.punkVal) {
        // The thunk casts this pointer straight to the slot's interface type, so it must be the
        // one QueryInterface answered. The old reference is released only once the new one is
        // held; on refusal arg keeps it for the caller to clear.
        void* asked = nullptr;
        if (FAILED(arg.punkVal->QueryInterface(*param.Iid, &asked))
            && (!param.FamilyIid || FAILED(arg.punkVal->QueryInterface(*param.FamilyIid, &asked))))
            return DISP_E_TYPEMISMATCH;
        arg.punkVal->Release();
        arg.punkVal = static_cast<IUnknown*>(asked);
    }
    return S_OK;
}

// Which argument a refusal is about, for the thread's error information: "Type mismatch:
// argument 2 (Client) of CreateDependency", "... the value put to Name".
HRESULT ArgumentFailure(HRESULT hr, const DispatchMember& member, UINT index)
{
    std::string text = HResultMessage(hr) + ": ";
    if (IsPut(member.Kind)) {
        text += std::string("the value put to ") + member.Name;
    } else {
        text += "argument " + std::to_string(index + 1);
        std::string_view names = member.ParamNames ? member.ParamNames : "";
        // For index 1 in "AOwner Client Supplier" the first blank is at 6, so 7 characters are
        // dropped and "Client" comes next.
        for (UINT skipped = 0; skipped < index && !names.empty(); ++skipped)
            names.remove_prefix(std::min(names.size(), names.find(' ') + 1));
        if (const std::string_view name = names.substr(0, names.find(' ')); !name.empty())
            text += " (" + std::string(name) + ")";
        text += std::string(" of ") + member.Name;
    }
    return ErrorResult(hr, IID_IDispatch, text);
}

void FillException(EXCEPINFO& exception, HRESULT hr)
{
    exception = {};
    exception.scode = hr;
    ComPtr<IErrorInfo> info;
    // GetErrorInfo takes the object out of the thread's slot, which is why it is put back below.
    if (GetErrorInfo(0, info.Receive()) == S_OK) {
        info->GetSource(&exception.bstrSource);
        info->GetDescription(&exception.bstrDescription);
        info->GetHelpFile(&exception.bstrHelpFile);
        info->GetHelpContext(&exception.dwHelpContext);
        SetErrorInfo(0, info.Get()); // still there for callers that ask the thread
    }
    // The description is null when the thread had no information. An empty one is still an
    // allocated string, so it is freed before being replaced.
    if (SysStringLen(exception.bstrDescription) == 0) {
        SysFreeString(exception.bstrDescription);
        exception.bstrDescription = Utf8ToBstr(HResultMessage(hr));
    }
}

HRESULT Invoke(const DispatchMember& member, void* self, DISPPARAMS& params, VARIANT* result,
    EXCEPINFO* exception, UINT* argumentError)
{
    const bool put = IsPut(member.Kind);
    if (put) {
        if (params.cNamedArgs != 1 || !params.rgdispidNamedArgs
            || params.rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)
            return DISP_E_PARAMNOTOPTIONAL;
    } else if (params.cNamedArgs != 0) {
        return DISP_E_NONAMEDARGS;
    }
    if (params.cArgs != member.ParamCount)
        return ErrorResult(DISP_E_BADPARAMCOUNT, IID_IDispatch,
            HResultMessage(DISP_E_BADPARAMCOUNT) + ": " + member.Name + " takes "
                + std::to_string(member.ParamCount) + " argument" + (member.ParamCount == 1 ? "" : "s")
                + ", not " + std::to_string(params.cArgs));
    if (params.cArgs > 0 && !params.rgvarg)
        return E_INVALIDARG;

    std::vector<VARIANT> args(member.ParamCount);
    // All are initialised before the first conversion, since clearArgs clears the whole vector
    // even when conversion stops halfway.
    for (VARIANT& arg : args)
        VariantInit(&arg);
    auto clearArgs = [&] {
        for (VARIANT& arg : args)
            VariantClear(&arg);
    };
    for (UINT i = 0; i < member.ParamCount; ++i) {
        // With three arguments, i = 0 reads rgvarg[2]. The caller is told this rgvarg position,
        // while the message counts from 1 in declaration order.
        const UINT position = params.cArgs - 1 - i; // rgvarg holds the last argument first
        if (const HRESULT hr = ConvertArgument(args[i], params.rgvarg[position], member.Params[i]);
            FAILED(hr)) {
            if (argumentError)
                *argumentError = position;
            // Cleared before the message is built: building it can throw std::bad_alloc, and
            // clearArgs does not run by itself.
            clearArgs();
            return ArgumentFailure(hr, member, i);
        }
    }
    // The result goes to a local first, so the caller's variant stays empty when the call fails,
    // and an unwanted result can be freed.
    VARIANT value;
    VariantInit(&value);
    const HRESULT hr = member.Call(self, args.data(), &value);
    clearArgs();
    if (FAILED(hr)) {
        VariantClear(&value);
        if (exception)
            FillException(*exception, hr);
        return DISP_E_EXCEPTION;
    }
    // This plain copy passes ownership to the caller, so value must not be cleared afterwards.
    if (result)
        *result = value;
    else
        VariantClear(&value);
    return S_OK;
}

} // namespace

HRESULT DispatchGetIDsOfNames(
    const DispatchTable& table, REFIID iid, OLECHAR** names, UINT count, DISPID* ids)
{
    if (iid != IID_NULL)
        return DISP_E_UNKNOWNINTERFACE;
    if (count == 0)
        return S_OK;
    if (!names || !ids || !names[0])
        return E_INVALIDARG;
    ids[0] = DISPID_UNKNOWN;
    for (const DispatchTable* t = &table; t && ids[0] == DISPID_UNKNOWN; t = t->Parent)
        for (size_t i = 0; i < t->Count; ++i)
            if (SameName(names[0], t->Members[i].Name)) {
                ids[0] = t->Members[i].Id;
                break;
            }
    // Arguments have no names here.
    for (UINT i = 1; i < count; ++i)
        ids[i] = DISPID_UNKNOWN;
    // With the names "Add" and "x", ids receives Add's DISPID and DISPID_UNKNOWN, yet the answer
    // is DISP_E_UNKNOWNNAME.
    return ids[0] == DISPID_UNKNOWN || count > 1 ? DISP_E_UNKNOWNNAME : S_OK;
}

HRESULT DispatchInvoke(const DispatchTable& table, void* self, DISPID member, REFIID iid, WORD flags,
    DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception, UINT* argumentError)
{
    // Emptied before the checks, so that early returns leave valid out-parameters. Whatever they
    // held is overwritten, not freed.
    if (result)
        VariantInit(result);
    if (exception)
        *exception = {};
    if (iid != IID_NULL)
        return DISP_E_UNKNOWNINTERFACE;
    const DispatchMember* found = FindMember(table, member, flags);
    if (!found)
        return DISP_E_MEMBERNOTFOUND;
    // Null params count as a call without arguments; a put then fails with
    // DISP_E_PARAMNOTOPTIONAL.
    DISPPARAMS none { nullptr, nullptr, 0, 0 };
    try {
        return Invoke(*found, self, params ? *params : none, result, exception, argumentError);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}
