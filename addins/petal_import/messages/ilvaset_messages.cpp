#include "addins/petal_import/messages/ilvaset_messages.h"

namespace ilvaset {

namespace {

constexpr TMessageDefinition kDefinitions[] = {
#define MORVANE_MESSAGE_FILE "addins/petal_import/messages/ilvaset_messages.def"
#include "nls/messages/message_definitions.inc"
};

} // namespace

TMessageCatalogue<TIlvasetMessage>& IlvasetMessages()
{
    static TMessageCatalogue<TIlvasetMessage> catalogue(kDefinitions);
    return catalogue;
}

} // namespace ilvaset
