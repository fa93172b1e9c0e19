#pragma once

#include "addins/kit/server/add_in_messages.h"

#include <cstdint>

namespace dellaq {

// The texts the C# add-in shows or logs, by key: the 66 of its historical table and those added
// since for what it refuses, folders and report rows, with built-in Korean texts that the
// language file "DELLAQ.LNG" beside the add-in's library replaces.
enum class TDellaqMessage : uint8_t {
#define MORVANE_MESSAGE_FILE "addins/csharp/messages/dellaq_messages.def"
#include "nls/messages/message_keys.inc"
};

MORVANE_ADDIN_MESSAGES(Dellaq, TDellaqMessage, "DELLAQ.LNG")

} // namespace dellaq
