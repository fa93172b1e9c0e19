/*
 * Expands the same message list that the header turns into enum keys, here into the table of
 * built-in definitions.
 */
#include "addins/java/messages/wendrel_messages.h"

#include "addins/kit/forms/add_in_language.h"

namespace wendrel {

namespace {

constexpr TMessageDefinition kDefinitions[] = {
#define MORVANE_MESSAGE_FILE "addins/java/messages/wendrel_messages.def"
#include "nls/messages/message_definitions.inc"
};

} // namespace

MORVANE_ADDIN_MESSAGES_DEFINITIONS(Wendrel, TWendrelMessage, kDefinitions)

} // namespace wendrel
