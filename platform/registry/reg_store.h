#pragma once

#include "platform/registry/reg_hive.h"

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

// Where the files of the registry are (see registry.h).
struct RegLocations {
    std::filesystem::path MachineFile;
    std::filesystem::path DropInDir;
    std::filesystem::path OverlayFile;
    std::filesystem::path UserFile;
    bool operator==(const RegLocations&) const = default;
};

RegLocations CurrentRegLocations();

// A root as the program sees it: its layers, top first (the first takes the
// writes), and the path of the root within them. Paths given to the members are
// below the root.
struct RegView {
    std::vector<RegHive*> Layers;
    std::vector<std::string> Prefix;

    bool Valid() const { return !Layers.empty(); }
    bool KeyExists(const std::vector<std::string>& path) const;
    const RegValueEntry* FindValue(const std::vector<std::string>& path, std::string_view name) const;
    std::vector<std::string> KeyNames(const std::vector<std::string>& path) const;
    std::vector<std::string> ValueNames(const std::vector<std::string>& path) const;
    bool HasSubKeys(const std::vector<std::string>& path) const;

    void CreateKey(const std::vector<std::string>& path);
    void SetValue(const std::vector<std::string>& path, std::string_view name, RegValue value);
    bool DeleteValue(const std::vector<std::string>& path, std::string_view name);
    bool DeleteKey(const std::vector<std::string>& path);
    // Deletes the key from the top layer only when no layer below holds it; false otherwise.
    bool DeleteOwnKey(const std::vector<std::string>& path);

private:
    std::vector<std::string> Full(const std::vector<std::string>& path) const;
    std::vector<std::string> Spelled(const std::vector<std::string>& path) const;
    std::string Spelling(const std::vector<std::string>& parent, const std::string& name) const;
};

// Holds the process-wide store for one registry call; the problems found
// meanwhile are reported once it is released.
class RegSession {
public:
    RegSession();
    ~RegSession();
    RegSession(const RegSession&) = delete;
    RegSession& operator=(const RegSession&) = delete;

    // `refresh` re-reads files changed by other processes first.
    RegView View(HKEY root, bool refresh);
    // Saves the changes of the view's top layer. Raises ERegistryException.
    void Save(const RegView& view);
    void Report(std::string problem) { FProblems.push_back(std::move(problem)); }

private:
    std::unique_lock<std::mutex> FLock;
    std::vector<std::string> FProblems;
};
