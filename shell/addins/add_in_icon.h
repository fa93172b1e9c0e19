#pragma once

#include <QIcon>
#include <filesystem>

// The picture of an add-in or of one of its menu entries: an ".ico" file as it is, or the
// first 16 by 16 picture of a ".bmp" strip. Any other extension, a file that is not a regular
// file of reasonable size, or one that does not read gives a null icon, silently.
QIcon LoadAddInIcon(const std::filesystem::path& file);
