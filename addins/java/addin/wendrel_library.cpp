// The library Wendrel: its one class, the add-in object, and its texts read from
// "WENDREL.LNG" beside the library when it is loaded.
#include "addins/java/commands/wendrel_obj.h"
#include "addins/java/messages/wendrel_messages.h"
#include "addins/kit/server/add_in_module.h"

MORVANE_ADDIN_MODULE(wendrel, Wendrel, TWendrelObj)
