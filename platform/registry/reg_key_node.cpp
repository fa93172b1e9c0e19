/*
 * Applies registry operations to a tree of keys and writes such a tree out as registry text. Text
 * entries become operations through TakeRegTextEntry, and ApplyRegOp carries them out one after
 * another, so their order matters. A deletion either just removes, or also leaves a mark
 * (HidesBelow on a key, Deleted on a value) that survives writing and that RegLayerHides looks for
 * on keys.
 */
#include "platform/registry/reg_key_node.h"

#include "platform/registry/reg_text.h"
#include "platform/rtl/strings.h"

namespace {

// Creates what is missing along the path. For A\B, `present` true marks the root, A and B as
// existing; false leaves the flags alone, so new nodes merely lead to a mark.
RegKeyNode& EnsureKey(RegKeyNode& root, const std::vector<std::string>& path, bool present)
{
    RegKeyNode* node = &root;
    if (present)
        node->Present = true;
    for (const std::string& name : path) {
        auto it = node->Children.find(name);
        if (it == node->Children.end())
            it = node->Children.emplace(name, std::make_unique<RegKeyNode>()).first;
        node = it->second.get();
        if (present)
            node->Present = true;
    }
    return *node;
}

void WriteKey(const RegKeyNode& node, HKEY rootKey, std::vector<std::string>& path, RegTextWriter& writer)
{
    // The deletion line must come before the key's own section: read back in order, a later one
    // would erase the values and subkeys just loaded.
    if (node.HidesBelow)
        writer.DeletedKey(rootKey, path);
    // The root section only when it carries values; every other present key,
    // empty or not, so that empty keys survive.
    if (node.Present && (!path.empty() || !node.Values.empty())) {
        writer.Key(rootKey, path);
        for (const RegValueEntry& entry : node.Values) {
            if (entry.Deleted)
                writer.DeletedValue(entry.Name);
            else
                writer.Value(entry.Name, entry.Value);
        }
    }
    for (const auto& [name, child] : node.Children) {
        path.push_back(name);
        WriteKey(*child, rootKey, path, writer);
        path.pop_back();
    }
}

} // namespace

bool RegNameLess::operator()(std::string_view a, std::string_view b) const
{
    return CompareText(a, b) < 0;
}

// An empty path gives this node itself. The result may be a node that only carries or leads to a
// mark, so finding it does not prove the key exists; Present tells.
const RegKeyNode* RegKeyNode::Find(const std::vector<std::string>& path) const
{
    const RegKeyNode* node = this;
    for (const std::string& name : path) {
        auto it = node->Children.find(name);
        if (it == node->Children.end())
            return nullptr;
        node = it->second.get();
    }
    return node;
}

const RegValueEntry* RegValueList::Find(std::string_view name) const
{
    const auto it = FIndex.find(UpperCase(name));
    return it == FIndex.end() ? nullptr : &*it->second;
}

RegValueEntry& RegValueList::Ensure(const std::string& name)
{
    // One entry per name whatever its case: after "Path", asking for "PATH" returns the same
    // entry, still spelled "Path".
    auto [it, added] = FIndex.try_emplace(UpperCase(name));
    if (added)
        it->second = FEntries.insert(FEntries.end(), RegValueEntry { name, {}, false });
    return *it->second;
}

void RegValueList::Erase(std::string_view name)
{
    const auto it = FIndex.find(UpperCase(name));
    if (it == FIndex.end())
        return;
    // The entry goes first, because its position is read from the index element erased next.
    FEntries.erase(it->second);
    FIndex.erase(it);
}

// Moves name and data out of the entry but leaves op.Path alone; the caller sets it, since the
// path may need mapping.
void TakeRegTextEntry(RegOp& op, RegTextEntry& entry)
{
    op.Name = std::move(entry.Name);
    op.Value = std::move(entry.Data);
    switch (entry.EntryKind) {
    case RegTextEntry::Key:
        op.OpKind = RegOp::CreateKey;
        break;
    case RegTextEntry::DeletedKey:
        op.OpKind = RegOp::RemoveKey;
        op.LeaveMark = true;
        break;
    case RegTextEntry::Value:
        op.OpKind = RegOp::SetValue;
        break;
    case RegTextEntry::DeletedValue:
        op.OpKind = RegOp::RemoveValue;
        op.LeaveMark = true;
        break;
    }
}

void ApplyRegOp(RegKeyNode& root, const RegOp& op)
{
    switch (op.OpKind) {
    case RegOp::CreateKey:
        EnsureKey(root, op.Path, true);
        break;
    case RegOp::SetValue: {
        RegValueEntry& entry = EnsureKey(root, op.Path, true).Values.Ensure(op.Name);
        entry.Value = op.Value;
        // Setting a value lifts an earlier deletion mark on it.
        entry.Deleted = false;
        break;
    }
    case RegOp::RemoveValue:
        if (op.LeaveMark) {
            // The mark needs a key to sit in, so the whole path becomes present even if it was
            // missing. Without a mark, a missing key is not created.
            EnsureKey(root, op.Path, true).Values.Ensure(op.Name) = RegValueEntry { op.Name, {}, true };
        } else if (RegKeyNode* node = root.Find(op.Path)) {
            node->Values.Erase(op.Name);
        }
        break;
    case RegOp::RemoveKey: {
        if (op.Path.empty())
            break; // a root is never removed
        std::vector<std::string> parentPath(op.Path.begin(), op.Path.end() - 1);
        if (RegKeyNode* parent = root.Find(parentPath))
            parent->Children.erase(op.Path.back());
        // The subtree is already gone, so this makes a fresh node: removing A\B leaves B empty,
        // not present, with HidesBelow set. A later CreateKey makes it present and keeps the mark.
        if (op.LeaveMark)
            EnsureKey(root, op.Path, false).HidesBelow = true;
        break;
    }
    }
}

// Looks at the first `depth` keys of the path. For A\B\C and depth 2, a mark on A or B hides, one
// on C does not; a mark on the root is not looked at. Where the layer lacks a key, nothing further
// down can be marked.
bool RegLayerHides(const RegKeyNode& root, const std::vector<std::string>& path, size_t depth)
{
    const RegKeyNode* node = &root;
    for (size_t i = 0; i < depth && i < path.size(); ++i) {
        auto it = node->Children.find(path[i]);
        if (it == node->Children.end())
            return false;
        node = it->second.get();
        if (node->HidesBelow)
            return true;
    }
    return false;
}

void WriteRegTree(const RegKeyNode& root, HKEY rootKey, RegTextWriter& writer)
{
    std::vector<std::string> path;
    WriteKey(root, rootKey, path, writer);
}
