/*
 * Holds the COM object of an add-in while it is active. Connect stores the object in FAddInObject
 * only after InitializeAddIn has been called, so a non-null pointer means that FinalizeAddIn is
 * still owed. Switching off and the destructor both settle that and let the object go.
 */
#include "shell/addins/morvane_add_in.h"

#include "platform/mcom/activation.h"
#include "platform/mcom/error_info.h"
#include "platform/mcom/wide_string.h"
#include "shell/addins/add_in_call.h"
#include "shell/addins/add_in_exceptions.h"

namespace {

std::string TakeErrorDescription()
{
    IErrorInfo* info = nullptr;
    // GetErrorInfo answers S_FALSE, a success code, when there is no error object, hence the test
    // against S_OK. It also clears the thread's error object, so a description is read once.
    if (GetErrorInfo(0, &info) != S_OK || !info) {
        return {};
    }
    BSTR description = nullptr;
    std::string text;
    if (SUCCEEDED(info->GetDescription(&description))) {
        text = WideString::Adopt(description).ToUtf8();
    }
    info->Release();
    return text;
}

} // namespace

PMorvaneAddIn::~PMorvaneAddIn()
{
    // Cannot be left to the base destructor: by then FAddInObject is gone and this class's Connect
    // is no longer reached.
    if (FAddInObject) {
        CallAddIn([&] { return FAddInObject->FinalizeAddIn(); });
        ReleaseAddInObject(FAddInObject);
    }
}

void PMorvaneAddIn::ReadRegistryValues(TRegistry& key, const std::vector<std::string>& valueNames)
{
    PAddIn::ReadRegistryValues(key, valueNames);
    for (const char* name : { "InstalledDir", "MenuFile" }) {
        std::string value = ReadValue(key, valueNames, name);
        if (value.empty()) {
            // Both values are required. InstalledDir is read first, so it is the one named when
            // both are empty.
            throw EAddInLoadingValuesException(
                FormatMessageText(TMessageKey::ERR_ADDIN_ITEM_REGVALUE, { name }));
        }
        if (std::string_view(name) == "InstalledDir") {
            SetInstalledDir(std::move(value));
        } else {
            SetMenuFile(std::move(value));
        }
    }
}

void PMorvaneAddIn::Connect(bool on)
{
    const std::string& progId = GetCOMObj();
    if (progId.empty()) {
        return;
    }
    if (!on) {
        if (FAddInObject) {
            std::string reason;
            if (FAILED(CallAddIn([&] { return FAddInObject->FinalizeAddIn(); }, &reason))
                && !reason.empty()) {
                // The add-in goes off all the same: its object is let go.
                LogFormat(TMessageKey::ERR_ADDIN_COMOBJ_MSG_SENDING, { progId });
            }
            ReleaseAddInObject(FAddInObject);
        }
        return;
    }
    auto fail = [&progId](const std::string& detail = {}) {
        std::string text = FormatMessageText(TMessageKey::ERR_ADDIN_COMOBJ_CREATION, { progId });
        if (!detail.empty()) {
            text += " (" + detail + ")";
        }
        return EAddInLoadingValuesException(text);
    };
    CLSID clsid {};
    ComPtr<MORVANE::IMorvaneAddIn> object;
    HRESULT result = CLSIDFromProgID(progId, &clsid);
    if (SUCCEEDED(result)) {
        result = CoCreateInstance(
            clsid, nullptr, CLSCTX_SERVER, MORVANE::IID_IMorvaneAddIn, object.ReceiveVoid());
    }
    // The runtime says why a library did not load; taken either way, so that it is never read
    // later as another call's.
    const std::string detail = TakeErrorDescription();
    if (FAILED(result) || !object) {
        throw fail(detail);
    }
    std::string reason;
    const HRESULT initialized = CallAddIn([&] { return object->InitializeAddIn(); }, &reason);
    // Only a failure that comes with a reason stops the activation; a bare failure code is let
    // through and the object is kept.
    if (FAILED(initialized) && !reason.empty()) {
        // InitializeAddIn threw: the object is let go without being finalised.
        ReleaseAddInObject(object);
        throw fail(reason);
    }
    FAddInObject = std::move(object);
}
