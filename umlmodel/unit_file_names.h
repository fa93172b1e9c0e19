#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// How the header of a project or unit file names its sub-unit files.
//
// Names are stored relative to the folder of the file that lists them, with "\" between
// the parts, so that files stay exchangeable: the folders both paths share (compared
// case-sensitively, as the file system does) are dropped, each remaining folder of the
// listing file gives a "..", then the rest of the unit's path follows. Paths that share
// no folder below the root are stored as the unit's full name.

// The text for a unit file listed in a file; a relative unit name counts from the
// listing file's folder.
std::string UnitFileText(const std::filesystem::path& listingFile, const std::filesystem::path& unitFile);
// The unit file a stored text names, "\" or "/" taken as separators, relative texts
// counted from the listing file's folder.
std::filesystem::path ResolveUnitFileText(const std::filesystem::path& listingFolder, std::string_view text);
// One name for every way of naming a file: absolute, with dots and symbolic links resolved
// as far as the path exists.
std::filesystem::path SameFileName(const std::filesystem::path& file);
