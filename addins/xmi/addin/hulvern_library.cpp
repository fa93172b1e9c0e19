// The library Hulvern: its one class factory (HulvernObj, multi-instance, apartment threading)
// and its message table, read from "HULVERN.LNG" beside the library when it is loaded.
#include "addins/kit/forms/add_in_language.h"
#include "addins/xmi/commands/hulvern_obj.h"
#include "addins/xmi/messages/hulvern_messages.h"
#include "nls/control_localisers.h"
#include "platform/mcom/server_module.h"

#include <exception>

namespace hulvern {

namespace {

HRESULT CreateHulvern(REFIID iid, void** object);

const MComServerClass kClasses[] = {
    { CLSID_HulvernObj, HulvernProgId, "", &CreateHulvern },
};

MComServerModule ServerModule(kClasses);

HRESULT CreateHulvern(REFIID iid, void** object)
{
    return CreateHulvernObj(ServerModule, iid, object);
}

[[maybe_unused]] const bool gMessagesLoaded = [] {
    try {
        LoadHulvernMessages();
    } catch (const std::exception&) {
        // The built-in texts stay.
    }
    return true;
}();

} // namespace

} // namespace hulvern

MCOM_SERVER_LIBRARY(hulvern::ServerModule)
