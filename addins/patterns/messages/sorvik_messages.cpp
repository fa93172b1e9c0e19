#include "addins/patterns/messages/sorvik_messages.h"

#include "platform/ini/ini_file.h"

namespace sorvik {

namespace {

constexpr TMessageDefinition kDefinitions[] = {
#define MORVANE_MESSAGE_FILE "addins/patterns/messages/sorvik_messages.def"
#include "nls/messages/message_definitions.inc"
};

} // namespace

TMessageCatalogue<TSorvikMessage>& SorvikMessages()
{
    static TMessageCatalogue<TSorvikMessage> catalogue(kDefinitions);
    return catalogue;
}

void KeepBuiltInTextsOfMissingKeys(TMessageTexts& catalogue, const std::filesystem::path& languageFile)
{
    const TIniFile file(languageFile);
    for (int i = 0; i < catalogue.GetCount(); ++i)
        if (!file.ValueExists("Strings", catalogue.GetKeyName(i)))
            catalogue.SetText(i, catalogue.GetDefault(i));
}

} // namespace sorvik
