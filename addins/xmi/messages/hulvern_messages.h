#pragma once

#include "nls/messages/message_catalogue.h"

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>

namespace hulvern {

// The XMI add-in's texts, import and export alike: built in, replaced by its language file
// "HULVERN.LNG" beside its library when the library is loaded.
enum class THulvernMessage : uint8_t {
#define MORVANE_MESSAGE_FILE "addins/xmi/messages/hulvern_messages.def"
#include "nls/messages/message_keys.inc"
};

TMessageCatalogue<THulvernMessage>& HulvernMessages();

// Every text from the language file, read through a language manager of the add-in's own (the
// program's is never touched); a missing file or key keeps the built-in text.
void LoadHulvernMessages(const std::filesystem::path& languageFile);

// Shorthands for the add-in's code.
const std::string& Msg(THulvernMessage key);
std::string FormatMsg(THulvernMessage key, std::initializer_list<FormatArg> args);

} // namespace hulvern
