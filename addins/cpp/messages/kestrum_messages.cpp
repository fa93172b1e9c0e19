#include "addins/cpp/messages/kestrum_messages.h"

#include "addins/kit/forms/add_in_language.h"

namespace kestrum {

namespace {

constexpr TMessageDefinition kDefinitions[] = {
#define MORVANE_MESSAGE_FILE "addins/cpp/messages/kestrum_messages.def"
#include "nls/messages/message_definitions.inc"
};

} // namespace

TMessageCatalogue<TKestrumMessage>& KestrumMessages()
{
    static TMessageCatalogue<TKestrumMessage> catalogue(kDefinitions);
    return catalogue;
}

void LoadKestrumMessages()
{
    kit::TAddInLanguage(TNLSDeliverable::Kestrum, KestrumLanguageFileName).LoadMessages(KestrumMessages());
}

void LoadKestrumMessages(const std::filesystem::path& folder)
{
    kit::TAddInLanguage(TNLSDeliverable::Kestrum, KestrumLanguageFileName, folder)
        .LoadMessages(KestrumMessages());
}

} // namespace kestrum
