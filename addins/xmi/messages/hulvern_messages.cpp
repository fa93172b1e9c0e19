#include "addins/xmi/messages/hulvern_messages.h"

#include "nls/message_catalogue_loader.h"
#include "nls/nls_manager.h"

namespace hulvern {

namespace {

constexpr TMessageDefinition kDefinitions[] = {
#define MORVANE_MESSAGE_FILE "addins/xmi/messages/hulvern_messages.def"
#include "nls/messages/message_definitions.inc"
};

} // namespace

TMessageCatalogue<THulvernMessage>& HulvernMessages()
{
    static TMessageCatalogue<THulvernMessage> catalogue(kDefinitions);
    return catalogue;
}

void LoadHulvernMessages(const std::filesystem::path& languageFile)
{
    TNLSManager manager;
    manager.ResetWriteMode();
    LoadMessageCatalogue(manager, languageFile, HulvernMessages(), TBuiltInTexts::Whole);
}

const std::string& Msg(THulvernMessage key)
{
    return HulvernMessages().Text(key);
}

std::string FormatMsg(THulvernMessage key, std::initializer_list<FormatArg> args)
{
    return HulvernMessages().Format(key, args);
}

} // namespace hulvern
