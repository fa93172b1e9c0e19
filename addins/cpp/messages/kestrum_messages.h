#pragma once

#include "nls/messages/message_catalogue.h"

#include <cstdint>
#include <filesystem>

namespace kestrum {

// The 63 texts the C++ add-in shows or logs, by key, with built-in Korean texts that the
// language file "KESTRUM.LNG" beside the add-in's library replaces.
enum class TKestrumMessage : uint8_t {
#define MORVANE_MESSAGE_FILE "addins/cpp/messages/kestrum_messages.def"
#include "nls/messages/message_keys.inc"
};

TMessageCatalogue<TKestrumMessage>& KestrumMessages();

// The name of the language file, looked for in the folder of the add-in's library.
inline constexpr const char* KestrumLanguageFileName = "KESTRUM.LNG";

// Every text read again from the language file in the library's folder, or in `folder` when
// one is given; a missing file or key keeps the built-in text. The library does this once
// when it is loaded.
void LoadKestrumMessages();
void LoadKestrumMessages(const std::filesystem::path& folder);

// Shorthands for the catalogue.
inline const std::string& Msg(TKestrumMessage key)
{
    return KestrumMessages().Text(key);
}
inline std::string FormatMsg(TKestrumMessage key, std::initializer_list<FormatArg> args)
{
    return KestrumMessages().Format(key, args);
}

} // namespace kestrum
