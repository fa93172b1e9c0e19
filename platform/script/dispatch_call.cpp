/*
 * Makes one automation call and turns a failed one into a message. InvokeWithArguments leaves
 * `exception` as the object filled it; the caller then hands it to DispatchFailureMessage or,
 * after a success, to FreeExceptionTexts. Freed texts are set to null, so freeing them again does
 * nothing.
 */
#include "platform/script/dispatch_call.h"

#include "platform/mcom/bstr.h"
#include "platform/mcom/com_ptr.h"
#include "platform/mcom/error_info.h"
#include "platform/mcom/hresult.h"

namespace script {

namespace {

std::string TakeText(BSTR& text)
{
    std::string utf8 = text ? BstrToUtf8(text) : std::string();
    SysFreeString(text);
    text = nullptr;
    return utf8;
}

} // namespace

HRESULT InvokeWithArguments(IDispatch& object, DISPID member, WORD flags, const std::vector<OleVariant>& args,
    VARIANT* result, EXCEPINFO& exception)
{
    // Arguments (a, b) are passed as b, a. The copies are shallow and must not be cleared: `args`
    // keeps ownership.
    std::vector<VARIANT> reversed;
    reversed.reserve(args.size());
    for (auto it = args.rbegin(); it != args.rend(); ++it)
        reversed.push_back(it->Get()); // borrowed for the call
    DISPID putId = DISPID_PROPERTYPUT;
    DISPPARAMS params { reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0 };
    if (flags == DISPATCH_PROPERTYPUT) {
        params.rgdispidNamedArgs = &putId;
        params.cNamedArgs = 1;
    }
    UINT argumentError = 0;
    return object.Invoke(member, IID_NULL, 0, flags, &params, result, &exception, &argumentError);
}

std::string DispatchFailureMessage(HRESULT hr, EXCEPINFO& exception)
{
    std::string message;
    if (hr == DISP_E_EXCEPTION) {
        message = TakeText(exception.bstrDescription);
        if (message.empty() && exception.scode != 0)
            message = HResultMessage(exception.scode);
    }
    // The description may already have been taken and nulled; this frees what is left.
    FreeExceptionTexts(exception);
    ComPtr<IErrorInfo> info;
    // Asked even when there is a message already: GetErrorInfo also clears the thread's error
    // object, which could otherwise describe a later failure.
    if (GetErrorInfo(0, info.Receive()) == S_OK && info && message.empty()) {
        BSTR description = nullptr;
        if (SUCCEEDED(info->GetDescription(&description)))
            message = TakeText(description);
        else
            SysFreeString(description);
    }
    return message.empty() ? HResultMessage(hr) : message;
}

void FreeExceptionTexts(EXCEPINFO& exception)
{
    for (BSTR* text : { &exception.bstrDescription, &exception.bstrSource, &exception.bstrHelpFile }) {
        SysFreeString(*text);
        *text = nullptr;
    }
}

} // namespace script
