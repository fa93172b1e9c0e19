#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// The option manager server's own message texts: built in, replaced by the texts of its
// language file "GAVRUM.LNG" (beside the server library, section "Strings").
enum class TGavrumMessage : uint8_t {
#define GAVRUM_MESSAGE(id, key, text) id,
#include "optionmanager/schema/gavrum_messages.def"
#undef GAVRUM_MESSAGE
};

constexpr int kGavrumMessageCount = 0
#define GAVRUM_MESSAGE(id, key, text) +1
#include "optionmanager/schema/gavrum_messages.def"
#undef GAVRUM_MESSAGE
    ;

const std::string& GavrumText(TGavrumMessage message);
const char* GavrumMessageKey(TGavrumMessage message);

// Reads every text from the language file through the language manager (a missing file
// or key keeps the built-in text), then renames the standard colours after them.
void LoadGavrumMessages(const std::filesystem::path& languageFile);
// Back to the built-in texts (tests).
void ResetGavrumMessages();

// Message boxes with one OK button and fixed English texts.
void ShowInvalidXMLFileMessage(const std::string& fileName);
void ShowInvalidValueMessage(const std::string& caption);
