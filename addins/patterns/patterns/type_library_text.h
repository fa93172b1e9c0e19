#pragma once

#include <string_view>

namespace sorvik {

// The program's type library description (morvane_type_library.json), built into the library.
std::string_view MorvaneTypeLibraryText();

} // namespace sorvik
