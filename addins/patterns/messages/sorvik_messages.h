#pragma once

#include "addins/kit/server/add_in_messages.h"

#include <cstdint>

namespace sorvik {

// The pattern add-in's texts, by key, with built-in Korean texts that the language file
// "SORVIK.LNG" beside the add-in's library replaces.
enum class TSorvikMessage : uint8_t {
#define MORVANE_MESSAGE_FILE "addins/patterns/messages/sorvik_messages.def"
#include "nls/messages/message_keys.inc"
};

MORVANE_ADDIN_MESSAGES(Sorvik, TSorvikMessage, "SORVIK.LNG")

} // namespace sorvik
