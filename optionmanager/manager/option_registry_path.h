#pragma once

#include "platform/registry/reg_value.h"

#include <string>
#include <string_view>

// Registry paths as option manager clients give them: the exact (case-sensitive) name of a
// root, a backslash, then the key below that root ("HKEY_CURRENT_USER\Software\...").

// False when the path has no backslash or its first segment names no root.
bool RootKeyFromPath(std::string_view path, HKEY& root);
// The key below the root with its leading backslash; "" when the path has no backslash.
std::string KeyFromPath(std::string_view path);
