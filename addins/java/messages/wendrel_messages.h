#pragma once

#include "addins/kit/server/add_in_messages.h"

#include <cstdint>

namespace wendrel {

// The texts the Java add-in shows or logs, by key, with built-in Korean texts that the language
// file "WENDREL.LNG" beside the add-in's library replaces. Read by every part of the add-in.
enum class TWendrelMessage : uint8_t {
#define MORVANE_MESSAGE_FILE "addins/java/messages/wendrel_messages.def"
#include "nls/messages/message_keys.inc"
};

MORVANE_ADDIN_MESSAGES(Wendrel, TWendrelMessage, "WENDREL.LNG")

} // namespace wendrel
