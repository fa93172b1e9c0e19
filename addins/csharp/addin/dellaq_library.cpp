// The library Dellaq: its one class, the add-in object, and its texts read from "DELLAQ.LNG"
// beside the library when it is loaded.
#include "addins/csharp/commands/dellaq_obj.h"
#include "addins/csharp/messages/dellaq_messages.h"
#include "addins/kit/server/add_in_module.h"

MORVANE_ADDIN_MODULE(dellaq, Dellaq, TDellaqObj)
