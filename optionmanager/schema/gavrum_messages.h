#pragma once

#include "nls/messages/message_catalogue.h"

#include <cstdint>
#include <filesystem>
#include <string>

// The option manager server's own message texts: built in, replaced by the texts of its
// language file "GAVRUM.LNG" (beside the server library, section "Strings").
enum class TGavrumMessage : uint8_t {
#define MORVANE_MESSAGE_FILE "optionmanager/schema/gavrum_messages.def"
#include "nls/messages/message_keys.inc"
};

TMessageCatalogue<TGavrumMessage>& GavrumMessages();
const std::string& GavrumText(TGavrumMessage message);

// Reads every text from the language file through the language manager (a missing file
// or key keeps the built-in text), then renames the standard colours after them.
void LoadGavrumMessages(const std::filesystem::path& languageFile);
// Back to the built-in texts (tests).
void ResetGavrumMessages();

// Message boxes with one OK button and fixed English texts.
void ShowInvalidXMLFileMessage(const std::string& fileName);
void ShowInvalidValueMessage(const std::string& caption);
// A schema that gives one key to several items: "Duplicate Option Key : " and the keys, then
// the file. The first item of each key is the one found; the others share its stored value.
void ShowDuplicateKeyMessage(const std::string& fileName, const std::string& keys);
