#include "addins/legacy_import/messages/nuvrek_messages.h"

namespace nuvrek {

namespace {

constexpr TMessageDefinition kDefinitions[] = {
#define MORVANE_MESSAGE_FILE "addins/legacy_import/messages/nuvrek_messages.def"
#include "nls/messages/message_definitions.inc"
};

} // namespace

TMessageCatalogue<TNuvrekMessage>& NuvrekMessages()
{
    static TMessageCatalogue<TNuvrekMessage> catalogue(kDefinitions);
    return catalogue;
}

} // namespace nuvrek
