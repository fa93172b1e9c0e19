/*
 * Expands the definitions file into a table and passes it to the macro that ties it to
 * TSorvikMessage.
 */
#include "addins/patterns/messages/sorvik_messages.h"

#include "addins/kit/forms/add_in_language.h"

namespace sorvik {

namespace {

constexpr TMessageDefinition kDefinitions[] = {
#define MORVANE_MESSAGE_FILE "addins/patterns/messages/sorvik_messages.def"
#include "nls/messages/message_definitions.inc"
};

} // namespace

MORVANE_ADDIN_MESSAGES_DEFINITIONS(Sorvik, TSorvikMessage, kDefinitions)

} // namespace sorvik
