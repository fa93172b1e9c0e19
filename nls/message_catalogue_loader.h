#pragma once

#include "nls/messages/message_table.h"

#include <filesystem>

class TMessageTexts;
class TNLSManager;

// Reads every text of the catalogue, in its order, from section "Strings" of `languageFile`
// through the manager, which becomes that file's manager; a missing file or key gives the
// built-in text as the manager reads defaults. In export mode the built-in texts are written
// instead.
void LoadMessageCatalogue(
    TNLSManager& manager, const std::filesystem::path& languageFile, TMessageTexts& catalogue);

// The program's own table (nls/messages/message_table.h) from its language file.
void LoadMessageTable(TNLSManager& manager, const std::filesystem::path& languageFile);
