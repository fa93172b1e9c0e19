#pragma once

#include "addins/kit/server/add_in_messages.h"

#include <cstdint>

namespace nuvrek {

// Every text the legacy import shows or logs, by key, with built-in Korean texts that the
// language file "NUVREK.LNG" beside the add-in's library replaces.
enum class TNuvrekMessage : uint8_t {
#define MORVANE_MESSAGE_FILE "addins/legacy_import/messages/nuvrek_messages.def"
#include "nls/messages/message_keys.inc"
};

MORVANE_ADDIN_MESSAGES(Nuvrek, TNuvrekMessage, "NUVREK.LNG")

} // namespace nuvrek
