/*
 * Builds the table behind the add-in's message keys.
 */
#include "addins/xmi/messages/hulvern_messages.h"

#include "addins/kit/forms/add_in_language.h"

namespace hulvern {

namespace {

// Expands the same .def list as THulvernMessage, so keys and definitions change together.
constexpr TMessageDefinition kDefinitions[] = {
#define MORVANE_MESSAGE_FILE "addins/xmi/messages/hulvern_messages.def"
#include "nls/messages/message_definitions.inc"
};

} // namespace

MORVANE_ADDIN_MESSAGES_DEFINITIONS(Hulvern, THulvernMessage, kDefinitions)

} // namespace hulvern
