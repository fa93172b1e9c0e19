/*
 * Keeps one catalogue of texts for the library, built in from the .def list and reworded when a
 * language file is loaded.
 */
#include "addins/tests/probe/summary/probe_messages.h"

#include "nls/message_catalogue_loader.h"
#include "nls/nls_manager.h"

namespace probe {

namespace {

constexpr TMessageDefinition kDefinitions[] = {
#define MORVANE_MESSAGE_FILE "addins/tests/probe/summary/probe_messages.def"
#include "nls/messages/message_definitions.inc"
};

} // namespace

TMessageCatalogue<TProbeMessage>& ProbeMessages()
{
    // Built on first call, so a load during the library's static initialisation finds it ready.
    static TMessageCatalogue<TProbeMessage> catalogue(kDefinitions);
    return catalogue;
}

void LoadProbeMessages(const std::filesystem::path& languageFile)
{
    LoadMessageCatalogue(NLSManager(), languageFile, ProbeMessages());
}

} // namespace probe
