// The library Hulvern: its one class, the add-in object, and its texts read from
// "HULVERN.LNG" beside the library when it is loaded.
#include "addins/kit/server/add_in_module.h"
#include "addins/xmi/commands/hulvern_obj.h"
#include "addins/xmi/messages/hulvern_messages.h"

MORVANE_ADDIN_MODULE(hulvern, Hulvern, THulvernObj)
