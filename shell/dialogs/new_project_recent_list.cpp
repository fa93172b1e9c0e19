/*
 * Keeps a bounded list of files in which adding a file moves or inserts it at the front and the
 * end is cut to fit.
 */
#include "shell/dialogs/new_project_recent_list.h"

#include <algorithm>

// "C:/a/b.mvj" gives "b.mvj" and "C:/a/", so FullName can join them without adding a separator.
// Without a slash the folder is empty.
TNewProjectRecentList::TEntry TNewProjectRecentList::Split(const std::string& fullName)
{
    const size_t slash = fullName.find_last_of('/');
    if (slash == std::string::npos) {
        return { fullName, {} };
    }
    return { fullName.substr(slash + 1), fullName.substr(0, slash + 1) };
}

int TNewProjectRecentList::Capacity() const
{
    return FLimit > 0 ? std::min(FLimit, MaxEntries) : MaxEntries;
}

void TNewProjectRecentList::SetLimit(int limit)
{
    // -5 becomes 0, meaning no limit, and 500 becomes 100.
    limit = std::clamp(limit, 0, MaxEntries);
    if (limit == FLimit) {
        return;
    }
    FLimit = limit;
    if (static_cast<int>(FEntries.size()) > Capacity()) {
        FEntries.resize(static_cast<size_t>(Capacity()));
    }
}

void TNewProjectRecentList::Add(const std::string& fullName)
{
    if (fullName.empty()) {
        return;
    }
    TEntry entry = Split(fullName);
    const auto same = std::find_if(FEntries.begin(), FEntries.end(),
        [&](const TEntry& other) { return other.Name == entry.Name && other.Folder == entry.Folder; });
    if (same != FEntries.end()) {
        FEntries.erase(same);
    } else {
        // Full or over (a limit made smaller meanwhile): the oldest entries make room.
        while (!FEntries.empty() && static_cast<int>(FEntries.size()) >= Capacity()) {
            FEntries.pop_back();
        }
    }
    // Capacity is at least 1, so there is room now. With limit 2, adding c to [a, b] gives [c, a].
    FEntries.insert(FEntries.begin(), std::move(entry));
}

void TNewProjectRecentList::RemoveAt(int index)
{
    if (index >= 0 && index < GetCount()) {
        FEntries.erase(FEntries.begin() + index);
    }
}
