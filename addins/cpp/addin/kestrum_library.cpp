// The library Kestrum: its one class factory (KestrumObj, multi-instance, apartment threading)
// and its message table, read from "KESTRUM.LNG" beside the library when it is loaded.
#include "addins/cpp/commands/kestrum_obj.h"
#include "addins/cpp/messages/kestrum_messages.h"
#include "platform/mcom/server_module.h"

#include <exception>

namespace kestrum {

namespace {

HRESULT CreateKestrum(REFIID iid, void** object);

const MComServerClass kClasses[] = {
    { CLSID_KestrumObj, KestrumProgId, "", &CreateKestrum },
};

MComServerModule ServerModule(kClasses);

HRESULT CreateKestrum(REFIID iid, void** object)
{
    return CreateKestrumObj(ServerModule, iid, object);
}

[[maybe_unused]] const bool gMessagesLoaded = [] {
    try {
        LoadKestrumMessages();
    } catch (const std::exception&) {
        // The built-in texts stay.
    }
    return true;
}();

} // namespace

} // namespace kestrum

MCOM_SERVER_LIBRARY(kestrum::ServerModule)
