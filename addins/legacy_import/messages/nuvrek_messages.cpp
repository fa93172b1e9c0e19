/*
 * Expands one message list into a constant table of definitions, then ties that table to the
 * TNuvrekMessage keys under Nuvrek.
 */
#include "addins/legacy_import/messages/nuvrek_messages.h"

#include "addins/kit/forms/add_in_language.h"

namespace nuvrek {

namespace {

constexpr TMessageDefinition kDefinitions[] = {
#define MORVANE_MESSAGE_FILE "addins/legacy_import/messages/nuvrek_messages.def"
#include "nls/messages/message_definitions.inc"
};

} // namespace

MORVANE_ADDIN_MESSAGES_DEFINITIONS(Nuvrek, TNuvrekMessage, kDefinitions)

} // namespace nuvrek
