#pragma once

#include "nls/messages/message_table.h"

#include <filesystem>

class TNLSManager;

// Reads every text, in table order, from `languageFile` (section "Strings") through
// the manager, which becomes that file's manager; missing keys give the built-in
// texts. In export mode the built-in texts are written instead.
void LoadMessageTable(TNLSManager& manager, const std::filesystem::path& languageFile);
