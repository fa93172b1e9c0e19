#pragma once

#include "nls/messages/message_table.h"

#include <filesystem>

class TMessageTexts;
class TNLSManager;

// Reads every text of the catalogue, in its order, from section "Strings" of `languageFile`
// through the manager, which becomes that file's manager; a missing file or key gives the
// built-in text as the manager reads defaults. In export mode the built-in texts are written
// instead.
// The program's own tables read a built-in text as the manager reads defaults, without trailing
// blanks; an add-in's texts are often joined to what follows them, so it asks for them whole.
enum class TBuiltInTexts { Trimmed, Whole };
void LoadMessageCatalogue(TNLSManager& manager, const std::filesystem::path& languageFile,
    TMessageTexts& catalogue, TBuiltInTexts builtIn = TBuiltInTexts::Trimmed);

// The program's own table (nls/messages/message_table.h) from its language file.
void LoadMessageTable(TNLSManager& manager, const std::filesystem::path& languageFile);
