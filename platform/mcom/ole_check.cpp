/*
 * Turns failed result codes into C++ exceptions and returns success codes unchanged. On failure
 * both checks empty the thread's error slot and pass what they got to Raise, which chooses the
 * exception type by whether any information is left. The check that knows the object first drops
 * information the object does not vouch for.
 */
#include "platform/mcom/ole_check.h"

#include "platform/mcom/com_ptr.h"
#include "platform/mcom/error_info.h"
#include "platform/mcom/wide_string.h"

namespace {

// A getter that fails yields an empty string, so one unavailable field does not replace the error
// being reported.
std::string Field(IErrorInfo* info, HRESULT (IErrorInfo::*get)(BSTR*))
{
    WideString text;
    return SUCCEEDED((info->*get)(text.Receive())) ? text.ToUtf8() : std::string();
}

[[noreturn]] void Raise(HRESULT hr, ComPtr<IErrorInfo> info)
{
    if (!info)
        throw EOleSysError(HResultMessage(hr), hr);
    std::string description = Field(info.Get(), &IErrorInfo::GetDescription);
    // Information without a description still raises EOleException; only the message falls back to
    // the code's text.
    if (description.empty())
        description = HResultMessage(hr);
    // Preset because the result of the next call is ignored: a getter that fails without writing
    // leaves 0.
    DWORD helpContext = 0;
    info->GetHelpContext(&helpContext);
    throw EOleException(std::move(description), hr, Field(info.Get(), &IErrorInfo::GetSource),
        Field(info.Get(), &IErrorInfo::GetHelpFile), helpContext);
}

} // namespace

HRESULT OleCheck(HRESULT hr)
{
    if (SUCCEEDED(hr))
        return hr;
    ComPtr<IErrorInfo> info;
    GetErrorInfo(0, info.Receive());
    Raise(hr, std::move(info));
}

HRESULT OleCheck(HRESULT hr, IUnknown* object, REFIID iid)
{
    if (SUCCEEDED(hr))
        return hr;
    ComPtr<IErrorInfo> info;
    ComPtr<ISupportErrorInfo> support;
    // Taken first and either way: asking the object may clear it, and information the
    // object does not set for this interface is stale.
    GetErrorInfo(0, info.Receive());
    // A null object, one without ISupportErrorInfo and one that answers S_FALSE all end in
    // EOleSysError. The comparison is with S_OK because S_FALSE would pass SUCCEEDED.
    if (!object || FAILED(QueryAs(object, support.Receive()))
        || support->InterfaceSupportsErrorInfo(iid) != S_OK)
        info = nullptr;
    Raise(hr, std::move(info));
}
