#pragma once

#include <string>
#include <string_view>
#include <vector>

// The File menu's recent files, newest first. A maximum of 0 means no limit.
class TRecentFileList {
public:
    // More entries are never kept, whatever the maximum says, so that a damaged setting
    // cannot grow the menu without bound.
    static constexpr int MaxEntries = 100;

    int GetMaximum() const { return FMaximum; }
    // Clamped to 0..MaxEntries; the list is cut from the bottom to it. False when unchanged.
    bool SetMaximum(int maximum);

    const std::vector<std::string>& GetFiles() const { return FFiles; }
    int GetCount() const { return static_cast<int>(FFiles.size()); }

    // Puts the name at the top: an entry equal without regard to letter case moves there,
    // else the name is inserted and the bottom cut to the maximum. False for an empty name.
    bool Add(std::string_view fileName);
    // Removes every entry exactly equal to the name.
    void Remove(std::string_view fileName);
    void Clear() { FFiles.clear(); }

private:
    void Cut();

    int FMaximum = 5;
    std::vector<std::string> FFiles;
};
