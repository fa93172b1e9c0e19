/*
 * Splits the extension manager's profiles into two lists in one pass, testing the file first and
 * the included name second.
 */
#include "shell/dialogs/profile_lists.h"

#include "framework/extensions/extension_manager.h"
#include "framework/extensions/profile.h"

#include <filesystem>
#include <system_error>

TProfileLists ListProfiles(const PExtensionManager& extensions)
{
    TProfileLists lists;
    for (int index = 0; index < extensions.GetAvailableProfileCount(); ++index) {
        PProfile* profile = extensions.GetAvailableProfileAt(index);
        // With an error code exists() answers false on failure instead of throwing, so a path that
        // cannot be checked drops only its own profile.
        std::error_code error;
        if (!profile || !std::filesystem::exists(profile->GetFileName(), error)) {
            continue;
        }
        (extensions.FindIncludedProfile(profile->GetName()) ? lists.Included : lists.Available)
            .push_back(profile);
    }
    return lists;
}
