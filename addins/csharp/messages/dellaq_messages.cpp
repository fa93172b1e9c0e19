#include "addins/csharp/messages/dellaq_messages.h"

#include "addins/kit/forms/add_in_language.h"

namespace dellaq {

namespace {

constexpr TMessageDefinition kDefinitions[] = {
#define MORVANE_MESSAGE_FILE "addins/csharp/messages/dellaq_messages.def"
#include "nls/messages/message_definitions.inc"
};

} // namespace

MORVANE_ADDIN_MESSAGES_DEFINITIONS(Dellaq, TDellaqMessage, kDefinitions)

} // namespace dellaq
