/*
 * Fills a catalogue by position from a language file, passing each text through the manager and
 * storing the result.
 */
#include "nls/message_catalogue_loader.h"

#include "nls/messages/message_catalogue.h"
#include "nls/nls_manager.h"
#include "platform/ini/ini_file.h"

#include <optional>
#include <string>
#include <utility>

void LoadMessageCatalogue(TNLSManager& manager, const std::filesystem::path& languageFile,
    TMessageTexts& catalogue, TBuiltInTexts builtIn)
{
    manager.SetLanguageFile(languageFile);
    // Declared outside the if so that it lives until the loop has finished its writes.
    std::optional<TIniFileUpdate> update;
    if (manager.WriteMode()) {
        try {
            update.emplace(*manager.IniFile());
        } catch (const Exception&) {
            // An unreadable file: the writes below fail one by one and are ignored.
        }
    }
    // Stays null for trimmed texts and in export mode, which sends every key through
    // TranslateString.
    const TIniFile* file
        = builtIn == TBuiltInTexts::Whole && !manager.WriteMode() ? manager.IniFile() : nullptr;
    for (int i = 0; i < catalogue.GetCount(); ++i) {
        // A missing key takes the built-in text directly, because TranslateString would cut its
        // trailing blanks.
        if (file && !file->ValueExists("Strings", catalogue.GetKeyName(i))) {
            catalogue.SetText(i, std::string(catalogue.GetDefault(i)));
            continue;
        }
        std::string text = catalogue.GetText(i);
        manager.TranslateString("Strings", catalogue.GetKeyName(i), text, catalogue.GetDefault(i));
        catalogue.SetText(i, std::move(text));
    }
}

void LoadMessageTable(TNLSManager& manager, const std::filesystem::path& languageFile)
{
    LoadMessageCatalogue(manager, languageFile, MessageTable());
}
