#include "addins/csharp/messages/dellaq_messages.h"

#include "addins/kit/forms/add_in_language.h"

namespace dellaq {

namespace {

constexpr TMessageDefinition kDefinitions[] = {
#define MORVANE_MESSAGE_FILE "addins/csharp/messages/dellaq_messages.def"
#include "nls/messages/message_definitions.inc"
};

} // namespace

TMessageCatalogue<TDellaqMessage>& DellaqMessages()
{
    static TMessageCatalogue<TDellaqMessage> catalogue(kDefinitions);
    return catalogue;
}

void LoadDellaqMessages()
{
    kit::TAddInLanguage(TNLSDeliverable::Dellaq, DellaqLanguageFileName).LoadMessages(DellaqMessages());
}

void LoadDellaqMessages(const std::filesystem::path& folder)
{
    kit::TAddInLanguage(TNLSDeliverable::Dellaq, DellaqLanguageFileName, folder)
        .LoadMessages(DellaqMessages());
}

} // namespace dellaq
