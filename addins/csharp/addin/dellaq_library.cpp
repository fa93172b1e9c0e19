// The library Dellaq: its one class factory (DellaqObj, multi-instance, apartment threading)
// and its message table, read from "DELLAQ.LNG" beside the library when it is loaded.
#include "addins/csharp/commands/dellaq_obj.h"
#include "addins/csharp/messages/dellaq_messages.h"
#include "platform/mcom/server_module.h"

#include <exception>

namespace dellaq {

namespace {

HRESULT CreateDellaq(REFIID iid, void** object);

const MComServerClass kClasses[] = {
    { CLSID_DellaqObj, DellaqProgId, "", &CreateDellaq },
};

MComServerModule ServerModule(kClasses);

HRESULT CreateDellaq(REFIID iid, void** object)
{
    return CreateDellaqObj(ServerModule, iid, object);
}

[[maybe_unused]] const bool gMessagesLoaded = [] {
    try {
        LoadDellaqMessages();
    } catch (const std::exception&) {
        // The built-in texts stay.
    }
    return true;
}();

} // namespace

} // namespace dellaq

MCOM_SERVER_LIBRARY(dellaq::ServerModule)
