#pragma once

#include <string>

namespace kit {

// The folder of the add-in library this code is linked into (not the program's), without a
// trailing separator: where the add-in finds its language file, grammars and other files.
// Each add-in links its own copy of the kit, so each answers its own folder.
std::string GetLibraryFolder();

} // namespace kit
