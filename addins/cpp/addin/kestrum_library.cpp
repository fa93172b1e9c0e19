// The library Kestrum: its one class, the add-in object, and its texts read from
// "KESTRUM.LNG" beside the library when it is loaded.
#include "addins/cpp/commands/kestrum_obj.h"
#include "addins/cpp/messages/kestrum_messages.h"
#include "addins/kit/server/add_in_module.h"

MORVANE_ADDIN_MODULE(kestrum, Kestrum, TKestrumObj)
