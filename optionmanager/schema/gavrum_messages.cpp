/*
 * Keeps the server's message texts in one catalogue and shows its error boxes. Loading or
 * resetting changes the catalogue first and the standard colour names after it, because those
 * names are taken from the catalogue; the boxes use fixed texts and bypass it.
 */
#include "optionmanager/schema/gavrum_messages.h"

#include "nls/message_catalogue_loader.h"
#include "nls/nls_manager.h"
#include "optionmanager/schema/option_colors.h"
#include "platform/ui/message_port.h"

#include <utility>

namespace {

// The included file expands the .def named by the macro into the entries; the header builds
// TGavrumMessage from the same .def, so keys and entries stay in step.
constexpr TMessageDefinition kDefinitions[] = {
#define MORVANE_MESSAGE_FILE "optionmanager/schema/gavrum_messages.def"
#include "nls/messages/message_definitions.inc"
};

void ShowOkBox(std::string text)
{
    TMessageRequest request;
    request.Text = std::move(text);
    request.Kind = TMessageKind::Error;
    request.Buttons = mbOK;
    ShowMessageBox(request);
}

} // namespace

TMessageCatalogue<TGavrumMessage>& GavrumMessages()
{
    static TMessageCatalogue<TGavrumMessage> catalogue(kDefinitions);
    return catalogue;
}

const std::string& GavrumText(TGavrumMessage message)
{
    return GavrumMessages().Text(message);
}

void LoadGavrumMessages(const std::filesystem::path& languageFile)
{
    LoadMessageCatalogue(NLSManager(), languageFile, GavrumMessages());
    ReloadStandardColorNames();
}

void ResetGavrumMessages()
{
    GavrumMessages().Reset();
    ReloadStandardColorNames();
}

void ShowInvalidXMLFileMessage(const std::string& fileName)
{
    ShowOkBox("Invalid XML File Format : " + fileName);
}

void ShowInvalidValueMessage(const std::string& caption)
{
    ShowOkBox("Invalid Value : " + caption);
}

void ShowDuplicateKeyMessage(const std::string& fileName, const std::string& keys)
{
    ShowOkBox("Duplicate Option Key : " + keys + " in " + fileName);
}
