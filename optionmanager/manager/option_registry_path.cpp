/*
 * Splits a path at its first backslash: "HKEY_CURRENT_USER\Software\X" gives the root name
 * "HKEY_CURRENT_USER" and the key "\Software\X".
 */
#include "optionmanager/manager/option_registry_path.h"

bool RootKeyFromPath(std::string_view path, HKEY& root)
{
    const size_t slash = path.find('\\');
    return slash != std::string_view::npos && RegRootKeyFromName(path.substr(0, slash), root);
}

std::string KeyFromPath(std::string_view path)
{
    const size_t slash = path.find('\\');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(slash));
}
