/*
 * Keeps file names in one vector, newest first, without entries that differ only in letter case.
 * Inserting a name and changing the maximum both end in the same cut, so the list never outgrows
 * its limit.
 */
#include "shell/main/recent_file_list.h"

#include "platform/rtl/strings.h"

#include <algorithm>

bool TRecentFileList::SetMaximum(int maximum)
{
    maximum = std::clamp(maximum, 0, MaxEntries);
    if (maximum == FMaximum) {
        return false;
    }
    FMaximum = maximum;
    Cut();
    return true;
}

bool TRecentFileList::Add(std::string_view fileName)
{
    if (fileName.empty()) {
        return false;
    }
    auto same = std::find_if(
        FFiles.begin(), FFiles.end(), [&](const std::string& entry) { return SameText(entry, fileName); });
    if (same != FFiles.end()) {
        // The entry keeps its old spelling: adding c to A, B, C gives C, A, B.
        std::rotate(FFiles.begin(), same, same + 1);
        return true;
    }
    FFiles.insert(FFiles.begin(), std::string(fileName));
    Cut();
    return true;
}

void TRecentFileList::Remove(std::string_view fileName)
{
    std::erase_if(FFiles, [&](const std::string& entry) { return entry == fileName; });
}

void TRecentFileList::Cut()
{
    const size_t limit = FMaximum == 0 ? MaxEntries : static_cast<size_t>(FMaximum);
    if (FFiles.size() > limit) {
        FFiles.resize(limit);
    }
}
