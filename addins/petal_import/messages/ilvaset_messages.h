#pragma once

#include "addins/kit/server/add_in_messages.h"

#include <cstdint>

namespace ilvaset {

// The Rose import's texts, by key, with built-in Korean texts that the language file
// "ILVASET.LNG" beside the add-in's library replaces.
enum class TIlvasetMessage : uint8_t {
#define MORVANE_MESSAGE_FILE "addins/petal_import/messages/ilvaset_messages.def"
#include "nls/messages/message_keys.inc"
};

MORVANE_ADDIN_MESSAGES(Ilvaset, TIlvasetMessage, "ILVASET.LNG")

} // namespace ilvaset
