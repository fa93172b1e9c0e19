#include "addins/java/messages/wendrel_messages.h"

namespace wendrel {

namespace {

constexpr TMessageDefinition kDefinitions[] = {
#define MORVANE_MESSAGE_FILE "addins/java/messages/wendrel_messages.def"
#include "nls/messages/message_definitions.inc"
};

} // namespace

TMessageCatalogue<TWendrelMessage>& WendrelMessages()
{
    static TMessageCatalogue<TWendrelMessage> catalogue(kDefinitions);
    return catalogue;
}

const std::string& WendrelText(TWendrelMessage key)
{
    return WendrelMessages().Text(key);
}

std::string WendrelFormat(TWendrelMessage key, std::initializer_list<FormatArg> args)
{
    return WendrelMessages().Format(key, args);
}

} // namespace wendrel
