#pragma once

#include "addins/kit/server/add_in_messages.h"

#include <cstdint>

namespace kestrum {

// The texts the C++ add-in shows or logs, by key: the 63 of its historical table and two for
// file names it refuses, with built-in Korean texts that the language file "KESTRUM.LNG" beside
// the add-in's library replaces.
enum class TKestrumMessage : uint8_t {
#define MORVANE_MESSAGE_FILE "addins/cpp/messages/kestrum_messages.def"
#include "nls/messages/message_keys.inc"
};

MORVANE_ADDIN_MESSAGES(Kestrum, TKestrumMessage, "KESTRUM.LNG")

} // namespace kestrum
