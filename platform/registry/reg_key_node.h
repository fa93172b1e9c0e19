#pragma once

#include "platform/registry/reg_value.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class RegTextWriter;

// Case-insensitive order of key and value names (also the order keys are listed in).
struct RegNameLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

struct RegValueEntry {
    std::string Name;
    RegValue Value;
    bool Deleted = false; // hides the value of the layers below
};

// One key of one file. A file is one layer of a root; the layers above hide what
// they delete from the layers below, so a deletion is kept as a mark there.
struct RegKeyNode {
    bool Present = false; // the key exists in this layer (not just a way to a mark)
    bool HidesBelow = false; // the key and everything below it are deleted for the layers below
    std::vector<RegValueEntry> Values; // in the order first written
    std::map<std::string, std::unique_ptr<RegKeyNode>, RegNameLess> Children;

    const RegKeyNode* Find(const std::vector<std::string>& path) const;
    RegKeyNode* Find(const std::vector<std::string>& path)
    {
        return const_cast<RegKeyNode*>(static_cast<const RegKeyNode*>(this)->Find(path));
    }
    const RegValueEntry* FindValue(std::string_view name) const;
};

// A change to one layer, kept until it is saved so that it can be made again on
// the file as another process left it.
struct RegOp {
    enum Kind { CreateKey, SetValue, RemoveValue, RemoveKey };
    Kind OpKind = CreateKey;
    std::vector<std::string> Path;
    std::string Name;
    RegValue Value;
    bool LeaveMark = false; // Remove*: the layers below still have it
};

void ApplyRegOp(RegKeyNode& root, const RegOp& op);

// True when a key on the first `depth` steps of `path` hides the layers below.
bool RegLayerHides(const RegKeyNode& root, const std::vector<std::string>& path, size_t depth);

// Writes every key of the layer below `root` as sections of a file.
void WriteRegTree(const RegKeyNode& root, HKEY rootKey, RegTextWriter& writer);
