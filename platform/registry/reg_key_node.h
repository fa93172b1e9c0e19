#pragma once

#include "platform/registry/reg_value.h"

#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class RegTextWriter;
struct RegTextEntry;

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

// The values of one key in the order first written, found by their folded names: a
// key may hold a hundred thousand of them.
class RegValueList {
public:
    using const_iterator = std::list<RegValueEntry>::const_iterator;
    const_iterator begin() const { return FEntries.begin(); }
    const_iterator end() const { return FEntries.end(); }
    bool empty() const { return FEntries.empty(); }

    const RegValueEntry* Find(std::string_view name) const;
    // The entry of that name, appended (with that spelling) when missing.
    RegValueEntry& Ensure(const std::string& name);
    void Erase(std::string_view name);

private:
    std::list<RegValueEntry> FEntries;
    std::unordered_map<std::string, std::list<RegValueEntry>::iterator> FIndex;
};

// One key of one file. A file is one layer of a root; the layers above hide what
// they delete from the layers below, so a deletion is kept as a mark there.
struct RegKeyNode {
    bool Present = false; // the key exists in this layer (not just a way to a mark)
    bool HidesBelow = false; // the key and everything below it are deleted for the layers below
    RegValueList Values;
    std::map<std::string, std::unique_ptr<RegKeyNode>, RegNameLess> Children;

    const RegKeyNode* Find(const std::vector<std::string>& path) const;
    RegKeyNode* Find(const std::vector<std::string>& path)
    {
        return const_cast<RegKeyNode*>(static_cast<const RegKeyNode*>(this)->Find(path));
    }
    const RegValueEntry* FindValue(std::string_view name) const { return Values.Find(name); }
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
// The change a file's line makes: its kind, and the name and data moved out of the entry. The
// path is left to the caller, which knows the layer the entry's root maps to.
void TakeRegTextEntry(RegOp& op, RegTextEntry& entry);

// True when a key on the first `depth` steps of `path` hides the layers below.
bool RegLayerHides(const RegKeyNode& root, const std::vector<std::string>& path, size_t depth);

// Writes every key of the layer below `root` as sections of a file.
void WriteRegTree(const RegKeyNode& root, HKEY rootKey, RegTextWriter& writer);
