/*
 * Builds the definition table from the same list that generates TKestrumMessage, so keys and
 * definitions change together.
 */
#include "addins/cpp/messages/kestrum_messages.h"

#include "addins/kit/forms/add_in_language.h"

namespace kestrum {

namespace {

constexpr TMessageDefinition kDefinitions[] = {
#define MORVANE_MESSAGE_FILE "addins/cpp/messages/kestrum_messages.def"
#include "nls/messages/message_definitions.inc"
};

} // namespace

MORVANE_ADDIN_MESSAGES_DEFINITIONS(Kestrum, TKestrumMessage, kDefinitions)

} // namespace kestrum
