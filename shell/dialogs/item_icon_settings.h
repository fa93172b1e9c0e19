#pragma once

#include <string>
#include <string_view>

// What the dialogs that list registered items (profiles, frameworks) share outside their
// widgets: which icon file an item may show, and the per-user choice of small icons.

// True when the file exists and its extension, in capitals, is ".ICO"; such a file is then
// loaded, and an item whose file does not load shows the default icon.
bool IsItemIconFile(const std::string& iconFile);

// The "SmallIcon" value under the key of the current user's branch; `current` when the key
// or the value cannot be read.
bool ReadSmallIconSetting(std::string_view key, bool current);
// Writes "SmallIcon" under the key, creating it; a key that cannot be written is left alone.
void WriteSmallIconSetting(std::string_view key, bool small);
