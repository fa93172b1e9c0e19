#pragma once

#include "nls/messages/message_catalogue.h"

#include <cstdint>

namespace wendrel {

// The Java add-in's message table: built-in Korean texts, replaced from its language file
// "WENDREL.LNG" beside its library when the library is loaded (the add-in's module does that
// through its own language manager). Read by every part of the add-in; no Qt.
enum class TWendrelMessage : uint8_t {
#define MORVANE_MESSAGE_FILE "addins/java/messages/wendrel_messages.def"
#include "nls/messages/message_keys.inc"
};

TMessageCatalogue<TWendrelMessage>& WendrelMessages();

// The current text of a key, and the text with its placeholders filled.
const std::string& WendrelText(TWendrelMessage key);
std::string WendrelFormat(TWendrelMessage key, std::initializer_list<FormatArg> args);

// The language file's name, beside the add-in's library.
constexpr const char* WendrelLanguageFile = "WENDREL.LNG";

} // namespace wendrel
