#pragma once

#include <string>
#include <vector>

// The New Project dialog's recent project files, newest first, each as file name and folder
// (the folder keeps its trailing separator). Entries compare exactly, letter case included.
class TNewProjectRecentList {
public:
    // Kept whatever the limit says, like the File menu's list.
    static constexpr int MaxEntries = 100;

    struct TEntry {
        std::string Name;
        std::string Folder;
        std::string FullName() const { return Folder + Name; }
    };

    // 0 means no limit (up to MaxEntries). A smaller limit first cuts entries from the end.
    int GetLimit() const { return FLimit; }
    void SetLimit(int limit);

    const std::vector<TEntry>& GetEntries() const { return FEntries; }
    int GetCount() const { return static_cast<int>(FEntries.size()); }

    // Puts the file at the top: the same entry moves there; else, with the list full, the last
    // entry goes. Nothing for an empty name.
    void Add(const std::string& fullName);
    void RemoveAt(int index);
    void Clear() { FEntries.clear(); }

    static TEntry Split(const std::string& fullName);

private:
    int Capacity() const;

    int FLimit = 0;
    std::vector<TEntry> FEntries;
};
