#pragma once

#include "nls/messages/message_catalogue.h"
#include "platform/rtl/format.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// The program's message table without any GUI library, so that every layer can raise and
// log its texts. The keys are an enumeration, so a mistyped key does not compile. The
// language layer fills the texts from "NLS\STRS.LNG" at start-up
// (nls/message_catalogue_loader.h); until then, and for keys the file lacks, the built-in
// texts hold.

enum class TMessageKey : uint16_t {
#define MORVANE_MESSAGE_FILE "nls/messages/message_table.def"
#include "nls/messages/message_keys.inc"
};

constexpr int kMessageKeyCount = 0
#define MORVANE_MESSAGE(id, text) +1
#define MORVANE_MESSAGE_KEY(id, key, text) +1
#include "nls/messages/message_table.def"
#undef MORVANE_MESSAGE_KEY
#undef MORVANE_MESSAGE
    ;

// The table itself, for the language layer and tests.
TMessageCatalogue<TMessageKey>& MessageTable();

// The current text of a message; an empty translation is used as it is.
const std::string& MessageText(TMessageKey key);

// The text with its placeholders filled. A translated text whose placeholders do not
// take these arguments falls back to the built-in text, so a bad translation cannot
// crash or garble a message.
std::string FormatMessageText(TMessageKey key, std::initializer_list<FormatArg> args);

const char* MessageKeyName(TMessageKey key);
const std::string& MessageDefault(TMessageKey key);
// False when no key has that name (exact spelling).
bool FindMessageKey(std::string_view name, TMessageKey& key);

// Replaces one text (the language layer while loading; tests).
void SetMessageText(TMessageKey key, std::string text);
// Back to the built-in texts.
void ResetMessageTable();
