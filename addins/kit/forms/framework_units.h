#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kit {

// The unit files of the installed frameworks: for each subkey of the machine's
// "\SOFTWARE\MORVANE SOFTWARE\MORVANE\Frameworks", the "UNIT" texts under
// BODY/FRAMEWORKMODELS of its description file (Path and FileName), each joined to Path.
// The first failure (a missing file, no FRAMEWORKMODELS) ends the loading; what was found
// before it stays.
std::vector<std::string> LoadFrameworkUnits();

// Whether `fileName` is one of `units`, letter case ignored.
bool IsFrameworkUnitFile(const std::vector<std::string>& units, std::string_view fileName);

} // namespace kit
