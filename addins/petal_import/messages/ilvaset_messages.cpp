/*
 * Expands the .def list that also makes the header's enum keys into a definition table and gives
 * it to the message macro.
 */
#include "addins/petal_import/messages/ilvaset_messages.h"

#include "addins/kit/forms/add_in_language.h"

namespace ilvaset {

namespace {

constexpr TMessageDefinition kDefinitions[] = {
#define MORVANE_MESSAGE_FILE "addins/petal_import/messages/ilvaset_messages.def"
#include "nls/messages/message_definitions.inc"
};

} // namespace

MORVANE_ADDIN_MESSAGES_DEFINITIONS(Ilvaset, TIlvasetMessage, kDefinitions)

} // namespace ilvaset
