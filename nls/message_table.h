#pragma once

#include "platform/rtl/format.h"

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

class TNLSManager;

// The keys of the program's messages, in table order.
enum class TMessageKey : uint16_t {
#define MORVANE_MESSAGE(key, text) key,
#include "nls/message_table.def"
#undef MORVANE_MESSAGE
};

constexpr int kMessageKeyCount = 0
#define MORVANE_MESSAGE(key, text) +1
#include "nls/message_table.def"
#undef MORVANE_MESSAGE
    ;

// The text of a message: from "NLS\STRS.LNG" once the table is loaded, else built in.
const std::string& MessageText(TMessageKey key);

// The text with its placeholders filled. A translated text whose placeholders do not
// take these arguments falls back to the built-in text, so a bad translation cannot
// crash or garble a message.
std::string FormatMessageText(TMessageKey key, std::initializer_list<FormatArg> args);

const char* MessageKeyName(TMessageKey key);
const std::string& MessageDefault(TMessageKey key);
// False when no key has that name (exact spelling).
bool FindMessageKey(std::string_view name, TMessageKey& key);

// Reads every text, in table order, from `languageFile` (section "Strings") through
// the manager, which becomes that file's manager; missing keys give the built-in
// texts. In export mode the built-in texts are written instead.
void LoadMessageTable(TNLSManager& manager, const std::filesystem::path& languageFile);
// Back to the built-in texts (tests).
void ResetMessageTable();
