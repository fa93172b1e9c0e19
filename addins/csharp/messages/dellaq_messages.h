#pragma once

#include "nls/messages/message_catalogue.h"

#include <cstdint>
#include <filesystem>

namespace dellaq {

// The texts the C# add-in shows or logs, by key: the 66 of its historical table and three
// for names, initializers and parameters it refuses, with built-in Korean texts that the
// language file "DELLAQ.LNG" beside the add-in's library replaces.
enum class TDellaqMessage : uint8_t {
#define MORVANE_MESSAGE_FILE "addins/csharp/messages/dellaq_messages.def"
#include "nls/messages/message_keys.inc"
};

TMessageCatalogue<TDellaqMessage>& DellaqMessages();

// The name of the language file, looked for in the folder of the add-in's library.
inline constexpr const char* DellaqLanguageFileName = "DELLAQ.LNG";

// Every text read again from the language file in the library's folder, or in `folder` when
// one is given; a missing file or key keeps the built-in text. The library does this once
// when it is loaded.
void LoadDellaqMessages();
void LoadDellaqMessages(const std::filesystem::path& folder);

inline const std::string& Msg(TDellaqMessage key)
{
    return DellaqMessages().Text(key);
}
inline std::string FormatMsg(TDellaqMessage key, std::initializer_list<FormatArg> args)
{
    return DellaqMessages().Format(key, args);
}

} // namespace dellaq
