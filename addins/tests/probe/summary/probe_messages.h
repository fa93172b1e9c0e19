#pragma once

#include "nls/messages/message_catalogue.h"

#include <cstdint>
#include <filesystem>

namespace probe {

// The probe's message texts: built in, replaced by its language file "PROBE.LNG" beside its
// library when the library is loaded.
enum class TProbeMessage : uint8_t {
#define MORVANE_MESSAGE_FILE "addins/tests/probe/summary/probe_messages.def"
#include "nls/messages/message_keys.inc"
};

TMessageCatalogue<TProbeMessage>& ProbeMessages();

// Every text from the language file through the add-in's own language manager; a missing
// file or key keeps the built-in text.
void LoadProbeMessages(const std::filesystem::path& languageFile);

} // namespace probe
