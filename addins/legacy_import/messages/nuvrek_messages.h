#pragma once

#include "nls/messages/message_catalogue.h"

#include <cstdint>

namespace nuvrek {

// Every text the importer shows or logs: built in, replaced by "NUVREK.LNG" beside the library
// when the library is loaded.
enum class TNuvrekMessage : uint8_t {
#define MORVANE_MESSAGE_FILE "addins/legacy_import/messages/nuvrek_messages.def"
#include "nls/messages/message_keys.inc"
};

TMessageCatalogue<TNuvrekMessage>& NuvrekMessages();

} // namespace nuvrek
