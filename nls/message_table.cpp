/*
 * Loads the enumerated message table from a language file by passing each text through the manager
 * and storing what comes back.
 */
#include "nls/message_table.h"

#include "nls/nls_manager.h"
#include "platform/ini/ini_file.h"

#include <optional>
#include <string>
#include <utility>

void LoadMessageTable(TNLSManager& manager, const std::filesystem::path& languageFile)
{
    manager.SetLanguageFile(languageFile);
    std::optional<TIniFileUpdate> update;
    if (manager.WriteMode()) {
        try {
            update.emplace(*manager.IniFile());
        } catch (const Exception&) {
            // An unreadable file: the writes below fail one by one and are ignored.
        }
    }
    for (int i = 0; i < kMessageKeyCount; ++i) {
        // The cast relies on the keys being numbered from 0 without gaps up to kMessageKeyCount.
        auto key = static_cast<TMessageKey>(i);
        std::string text = MessageText(key);
        manager.TranslateString("Strings", MessageKeyName(key), text, MessageDefault(key));
        SetMessageText(key, std::move(text));
    }
}
