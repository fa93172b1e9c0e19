#include "shell/dialogs/item_icon_settings.h"

#include "platform/registry/registry.h"
#include "platform/rtl/strings.h"

#include <filesystem>
#include <system_error>

bool IsItemIconFile(const std::string& iconFile)
{
    std::error_code error;
    return std::filesystem::is_regular_file(iconFile, error)
        && UpperCase(std::filesystem::path(iconFile).extension().string()) == ".ICO";
}

bool ReadSmallIconSetting(std::string_view key, bool current)
{
    try {
        TRegistry registry(HKEY_CURRENT_USER);
        if (registry.OpenKeyReadOnly(key) && registry.ValueExists("SmallIcon")) {
            return registry.ReadBool("SmallIcon");
        }
    } catch (const Exception&) {
        // A value of another type, or a hive that cannot be read: the choice stays.
    }
    return current;
}

void WriteSmallIconSetting(std::string_view key, bool small)
{
    try {
        TRegistry registry(HKEY_CURRENT_USER);
        if (registry.OpenKey(key, true)) {
            registry.WriteBool("SmallIcon", small);
            registry.CloseKey();
        }
    } catch (const Exception&) {
        // Not kept: the next showing starts with the icons it finds.
    }
}
