#pragma once

#include "platform/registry/reg_key_node.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// What tells one version of a file from another without reading it.
struct RegFileStamp {
    bool Exists = false;
    uint64_t Device = 0;
    uint64_t Inode = 0;
    int64_t Size = 0;
    int64_t ModifiedNs = 0;
    int64_t ChangedNs = 0;
    int Error = 0; // errno of a failed look-up other than "no such file"
    bool operator==(const RegFileStamp&) const = default;
};

RegFileStamp StampOfFile(const std::filesystem::path& path);

// Where HKEY_CLASSES_ROOT stands in HKEY_LOCAL_MACHINE: "SOFTWARE\Classes".
const std::vector<std::string>& RegClassesRootPath();

// One registry file: a layer of HKEY_LOCAL_MACHINE (machine file, drop-in or
// overlay) or the HKEY_CURRENT_USER file. Holds the file as last read plus the
// changes made since, which Save merges into the file as it is then.
class RegHive {
public:
    RegHive(std::filesystem::path file, HKEY rootKey);

    const std::filesystem::path& File() const { return FFile; }
    const RegKeyNode& Root() const { return FRoot; }
    bool Loaded() const { return FLoaded; }

    // Re-reads the file when it is not the version last read, keeping the unsaved
    // changes. Problems found go to `problems`.
    void Refresh(std::vector<std::string>& problems);
    void Apply(const RegOp& op);
    bool HasChanges() const { return !FChanges.empty(); }
    // Under the file's lock: re-reads the file when another process changed it,
    // keeps a copy of a file that had unreadable lines, then writes atomically.
    // Raises ERegistryException; the changes stay for another try.
    void Save(std::vector<std::string>& problems);

private:
    void Load(std::vector<std::string>& problems);
    void BackUp(std::vector<std::string>& problems);

    std::filesystem::path FFile;
    HKEY FRootKey;
    RegKeyNode FRoot;
    RegFileStamp FStamp;
    bool FLoaded = false;
    bool FUnreadable = false; // the version read had lines that were left out
    std::vector<RegOp> FChanges;
};
