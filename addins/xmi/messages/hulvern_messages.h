#pragma once

#include "addins/kit/server/add_in_messages.h"

#include <cstdint>

namespace hulvern {

// The XMI add-in's texts, import and export alike, by key, with built-in Korean texts that the
// language file "HULVERN.LNG" beside the add-in's library replaces.
enum class THulvernMessage : uint8_t {
#define MORVANE_MESSAGE_FILE "addins/xmi/messages/hulvern_messages.def"
#include "nls/messages/message_keys.inc"
};

MORVANE_ADDIN_MESSAGES(Hulvern, THulvernMessage, "HULVERN.LNG")

} // namespace hulvern
