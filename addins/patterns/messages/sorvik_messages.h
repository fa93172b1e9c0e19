#pragma once

#include "nls/messages/message_catalogue.h"

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>

namespace sorvik {

enum class TSorvikMessage : uint8_t {
#define MORVANE_MESSAGE_FILE "addins/patterns/messages/sorvik_messages.def"
#include "nls/messages/message_keys.inc"
};

// The library's message table (NLS_Sorvik): built-in texts until the add-in object's module
// fills it from "SORVIK.LNG" when the library is loaded; read, never written, afterwards.
TMessageCatalogue<TSorvikMessage>& SorvikMessages();

// After the table was read from the language file: a key the file lacks gets its built-in text
// exactly, trailing blanks included, which the file's lookup trims from a default.
void KeepBuiltInTextsOfMissingKeys(TMessageTexts& catalogue, const std::filesystem::path& languageFile);

inline const std::string& MessageText(TSorvikMessage key)
{
    return SorvikMessages().Text(key);
}
inline std::string FormatMessage(TSorvikMessage key, std::initializer_list<FormatArg> args)
{
    return SorvikMessages().Format(key, args);
}

} // namespace sorvik
