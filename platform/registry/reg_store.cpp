/*
 * Merges the layer files of each registry root into one view and sends writes to the top layer. A
 * RegSession locks the process-wide store, View picks the hives for a root in order from top to
 * bottom, and the RegView members then answer reads by walking those layers through VisibleNodes.
 * A change becomes a RegOp on the first layer, with a mark when a lower layer still shows what was
 * removed, and stays unsaved until Save is called. The hive pointers in a view belong to the
 * store, so a view is meant to be used while its session holds the lock.
 */
#include "platform/registry/reg_store.h"

#include "platform/files/paths.h"
#include "platform/registry/registry.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <pwd.h>
#include <span>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using LayerSpan = std::span<RegHive* const>;

// The layers under the top one, which takes the writes.
LayerSpan Below(const std::vector<RegHive*>& layers)
{
    // Needs at least one layer, which callers ensure by finding the key or value first. With a
    // single layer the result is empty, so nothing counts as held below.
    return LayerSpan(layers).subspan(1);
}

struct MachineState {
    bool Valid = false;
    RegLocations Locations;
    bool Writable = false;
    RegFileStamp DropInDirStamp;
    std::vector<std::filesystem::path> DropIns; // by file name
};

// RegSession holds Mutex while the rest is used. Hives sit behind unique_ptr and are not erased
// here, so the pointers handed out in views stay good while the map grows.
struct Store {
    std::mutex Mutex;
    std::map<std::filesystem::path, std::unique_ptr<RegHive>> Hives;
    MachineState Machine;
    TRegistryProblemHandler Handler
        = [](const std::string& problem) { std::cerr << "registry: " << problem << std::endl; };

    RegHive& Hive(const std::filesystem::path& file, HKEY rootKey)
    {
        // The root key matters only when the hive is first made; later calls for the same file get
        // the existing hive whatever root they pass.
        auto& hive = Hives[file];
        if (!hive)
            hive = std::make_unique<RegHive>(file, rootKey);
        return *hive;
    }
};

// Never destroyed: TRegistry objects in other static objects may close keys at exit.
Store& TheStore()
{
    static Store* store = new Store;
    return *store;
}

std::filesystem::path HomeDir()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    struct passwd pw { };
    struct passwd* found = nullptr;
    char buf[4096];
    // A user without an entry gives a return of 0 with `found` null, so both are tested. The
    // folder name lies in `buf` and is copied into the path before the buffer goes away.
    if (getpwuid_r(getuid(), &pw, buf, sizeof buf, &found) == 0 && found)
        return found->pw_dir;
    return "/";
}

// Writable in the sense of the files layer: the owner's write bit is set (root
// included) and the process may write.
bool Writable(const std::filesystem::path& path)
{
    struct stat st { };
    return ::stat(path.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) && ::access(path.c_str(), W_OK) == 0;
}

// A file that exists needs a writable folder as well; one that doesn't exist yet is judged by the
// folder alone.
bool MachineWritable(const std::filesystem::path& file)
{
    std::filesystem::path dir = file.parent_path();
    // A folder the user may not search is no reason to fail: it is just not writable.
    std::error_code ec;
    if (std::filesystem::exists(file, ec))
        return Writable(file) && Writable(dir);
    return Writable(dir);
}

std::vector<std::filesystem::path> ListDropIns(const std::filesystem::path& dir)
{
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // increment() sets `ec` anew, so an entry whose type can't be read is skipped without ending
    // the listing. A missing folder sets `ec` at once and gives an empty list.
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".reg" && it->is_regular_file(ec))
            files.push_back(it->path());
    }
    // The names are compared as text, not as numbers: "10-a.reg" sorts before "9-b.reg". View adds
    // them in reverse, so there 9-b lies above 10-a.
    std::sort(files.begin(), files.end(),
        [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });
    return files;
}

// The cached state is kept until a refresh is asked for or the locations change. Past that test
// writability is always checked again, but the drop-in folder is listed only when it moved or its
// stamp differs.
void RefreshMachineState(MachineState& state, const RegLocations& locations, bool refresh)
{
    if (state.Valid && !refresh && state.Locations == locations)
        return;
    bool moved = !state.Valid || !(state.Locations == locations);
    if (const char* dir = std::getenv("MORVANE_REGISTRY_DIR"); dir && *dir) {
        // The one folder exists from the start, so the machine file is writable
        // there from the first write on (tests).
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
    }
    state.Locations = locations;
    state.Writable = MachineWritable(locations.MachineFile);
    // Taken before the listing, so a file added in between leaves an older stamp behind and the
    // next refresh can notice it.
    RegFileStamp dirStamp = StampOfFile(locations.DropInDir);
    if (moved || dirStamp != state.DropInDirStamp) {
        state.DropInDirStamp = dirStamp;
        state.DropIns = ListDropIns(locations.DropInDir);
    }
    state.Valid = true;
}

// The nodes of `path` that the layers show, top first: a layer that deletes the
// path (or a key above it) hides the layers below.
std::vector<const RegKeyNode*> VisibleNodes(LayerSpan layers, const std::vector<std::string>& path)
{
    std::vector<const RegKeyNode*> nodes;
    for (RegHive* hive : layers) {
        const RegKeyNode* node = &hive->Root();
        bool hides = false;
        for (const std::string& name : path) {
            auto it = node->Children.find(name);
            if (it == node->Children.end()) {
                node = nullptr;
                break;
            }
            node = it->second.get();
            // Remembered even if a later step is missing. With a mark on A in the top layer,
            // looking for A\B finds no B there, yet the layers below must still be left out.
            hides = hides || node->HidesBelow;
        }
        // A node that is only a way to a mark doesn't count as a key, though its marks have
        // already been taken into account.
        if (node && node->Present)
            nodes.push_back(node);
        if (hides)
            break;
    }
    return nodes;
}

const RegValueEntry* VisibleValue(
    LayerSpan layers, const std::vector<std::string>& path, std::string_view name)
{
    for (const RegKeyNode* node : VisibleNodes(layers, path)) {
        // The topmost entry decides: a deletion mark ends the search instead of letting a lower
        // value through.
        if (const RegValueEntry* entry = node->FindValue(name))
            return entry->Deleted ? nullptr : entry;
    }
    return nullptr;
}

} // namespace

// The environment is read anew on each call, so a change of it moves the files for the next
// session. RefreshMachineState notices this by comparing locations.
RegLocations CurrentRegLocations()
{
    if (const char* dir = std::getenv("MORVANE_REGISTRY_DIR"); dir && *dir) {
        std::filesystem::path d(dir);
        return { d / "machine.reg", d / "machine.d", d / "machine-overlay.reg", d / "user.reg" };
    }
    std::filesystem::path machineDir = ProgramDir() / "registry";
    std::filesystem::path config;
    // A relative XDG_CONFIG_HOME is ignored, as the XDG rules ask, and the home folder is used
    // instead.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/')
        config = xdg;
    else
        config = HomeDir() / ".config";
    std::filesystem::path userDir = config / "morvane";
    return { machineDir / "machine.reg", machineDir / "machine.d", userDir / "machine-overlay.reg",
        userDir / "user.reg" };
}

std::vector<std::string> RegView::Full(const std::vector<std::string>& path) const
{
    std::vector<std::string> full = Prefix;
    full.insert(full.end(), path.begin(), path.end());
    return full;
}

// Full(path) with each existing key spelled as its lowest layer has it, so that
// the layers a write reaches name a key alike.
std::vector<std::string> RegView::Spelled(const std::vector<std::string>& path) const
{
    std::vector<std::string> spelled;
    // Each name is looked up under the parent as spelled so far. Once a step is unknown to all
    // layers, the names after it keep the caller's spelling.
    for (const std::string& name : Full(path))
        spelled.push_back(Spelling(spelled, name));
    return spelled;
}

std::string RegView::Spelling(const std::vector<std::string>& parent, const std::string& name) const
{
    std::string spelled = name;
    for (const RegKeyNode* node : VisibleNodes(Layers, parent)) {
        // Nodes come top first and each match overwrites the one before, so the lowest layer's
        // spelling is left at the end.
        if (auto it = node->Children.find(name); it != node->Children.end())
            spelled = it->first;
    }
    return spelled;
}

bool RegView::KeyExists(const std::vector<std::string>& path) const
{
    // The root itself exists in any valid view, even when no layer holds a node for it.
    return Valid() && (path.empty() || !VisibleNodes(Layers, Full(path)).empty());
}

const RegValueEntry* RegView::FindValue(const std::vector<std::string>& path, std::string_view name) const
{
    return VisibleValue(Layers, Full(path), name);
}

std::vector<std::string> RegView::KeyNames(const std::vector<std::string>& path) const
{
    std::vector<std::string> full = Full(path);
    std::map<std::string, std::string, RegNameLess> candidates; // spelled as the lowest layer has it
    for (const RegKeyNode* node : VisibleNodes(Layers, full)) {
        // Names differing only in case share one map entry; assigning replaces the spelling but
        // not the map's key, so the lowest layer's spelling wins.
        for (const auto& child : node->Children)
            candidates[child.first] = child.first;
    }
    std::vector<std::string> names;
    for (const auto& [key, name] : candidates) {
        full.push_back(name);
        // A candidate may be just a mark, or a key that a higher layer deletes, so each one is
        // looked up again by its full path before it is listed.
        if (!VisibleNodes(Layers, full).empty())
            names.push_back(name);
        full.pop_back();
    }
    return names;
}

bool RegView::HasSubKeys(const std::vector<std::string>& path) const
{
    return !KeyNames(path).empty();
}

std::vector<std::string> RegView::ValueNames(const std::vector<std::string>& path) const
{
    // The top layer that has a name decides whether it shows; the order is that of
    // the lowest layer first, so values keep their place when a layer above changes them.
    std::vector<const RegKeyNode*> nodes = VisibleNodes(Layers, Full(path));
    std::map<std::string, bool, RegNameLess> shown;
    for (const RegKeyNode* node : nodes) {
        // emplace keeps the first entry, the topmost one. With B and a deleted A on top of A, C,
        // B, the result is C, B.
        for (const RegValueEntry& entry : node->Values)
            shown.emplace(entry.Name, !entry.Deleted);
    }
    std::vector<std::string> names;
    for (auto node = nodes.rbegin(); node != nodes.rend(); ++node) {
        for (const RegValueEntry& entry : (*node)->Values) {
            if (auto it = shown.find(entry.Name); it != shown.end() && it->second) {
                names.push_back(entry.Name);
                // Cleared once listed, so a name held by several layers comes out only once.
                it->second = false;
            }
        }
    }
    return names;
}

void RegView::CreateKey(const std::vector<std::string>& path)
{
    // Writing needs a Valid() view, since front() of an empty list is undefined.
    Layers.front()->Apply(RegOp { RegOp::CreateKey, Spelled(path), {}, {}, false });
}

void RegView::SetValue(const std::vector<std::string>& path, std::string_view name, RegValue value)
{
    // A value that shows keeps its spelling when overwritten; the caller's spelling is used only
    // for a new or hidden one.
    const RegValueEntry* existing = FindValue(path, name);
    std::string keptName = existing ? existing->Name : std::string(name);
    Layers.front()->Apply(
        RegOp { RegOp::SetValue, Spelled(path), std::move(keptName), std::move(value), false });
}

bool RegView::DeleteValue(const std::vector<std::string>& path, std::string_view name)
{
    const RegValueEntry* existing = FindValue(path, name);
    if (!existing)
        return false;
    // Copied because `existing` points into a hive that Apply may change.
    std::string keptName = existing->Name;
    std::vector<std::string> full = Spelled(path);
    const RegHive& top = *Layers.front();
    // A mark is needed only if the value would show again from below. If the top layer already
    // hides this key or a parent, plain removal is enough.
    bool below = !RegLayerHides(top.Root(), full, full.size()) && VisibleValue(Below(Layers), full, name);
    Layers.front()->Apply(RegOp { RegOp::RemoveValue, full, std::move(keptName), {}, below });
    return true;
}

bool RegView::DeleteOwnKey(const std::vector<std::string>& path)
{
    if (path.empty() || !KeyExists(path))
        return false;
    std::vector<std::string> full = Spelled(path);
    // Held below: deleting would leave a mark that hides the installed key for good.
    if (!VisibleNodes(Below(Layers), full).empty())
        return false;
    Layers.front()->Apply(RegOp { RegOp::RemoveKey, full, {}, {}, false });
    return true;
}

bool RegView::DeleteKey(const std::vector<std::string>& path)
{
    if (path.empty() || !KeyExists(path))
        return false;
    // `path` is not empty here, so `full` has at least one step and the size() - 1 below can't
    // wrap around.
    std::vector<std::string> full = Spelled(path);
    const RegHive& top = *Layers.front();
    // The key's own mark goes with it, so only the marks above it still hide the layers below.
    bool below
        = !RegLayerHides(top.Root(), full, full.size() - 1) && !VisibleNodes(Below(Layers), full).empty();
    Layers.front()->Apply(RegOp { RegOp::RemoveKey, full, {}, {}, below });
    return true;
}

RegSession::RegSession()
    : FLock(TheStore().Mutex)
{
}

RegSession::~RegSession()
{
    // Copied under the lock and called after its release, so a handler may use the registry itself
    // without a deadlock. It must not throw, as it runs in a destructor.
    TRegistryProblemHandler handler = TheStore().Handler;
    FLock.unlock();
    if (handler) {
        for (const std::string& problem : FProblems)
            handler(problem);
    }
}

RegView RegSession::View(HKEY root, bool refresh)
{
    Store& store = TheStore();
    RegLocations locations = CurrentRegLocations();
    RegView view;
    switch (root) {
    case HKEY_CURRENT_USER:
        view.Layers.push_back(&store.Hive(locations.UserFile, HKEY_CURRENT_USER));
        break;
    case HKEY_CLASSES_ROOT:
        // Classes are a subtree of the machine layers, so this root shares their hives and only
        // adds a prefix to its paths.
        view.Prefix = RegClassesRootPath();
        [[fallthrough]];
    case HKEY_LOCAL_MACHINE: {
        MachineState& state = store.Machine;
        RefreshMachineState(state, locations, refresh);
        // The overlay takes the writes when the machine file can't. When the machine file is
        // writable it is the top layer itself and the overlay is not part of the view.
        if (!state.Writable)
            view.Layers.push_back(&store.Hive(locations.OverlayFile, HKEY_LOCAL_MACHINE));
        view.Layers.push_back(&store.Hive(locations.MachineFile, HKEY_LOCAL_MACHINE));
        for (auto it = state.DropIns.rbegin(); it != state.DropIns.rend(); ++it)
            view.Layers.push_back(&store.Hive(*it, HKEY_LOCAL_MACHINE));
        break;
    }
    case HKEY_USERS:
    case HKEY_CURRENT_CONFIG:
        // These roots have no layers; the view stays invalid and its reads find nothing.
        return view;
    }
    for (RegHive* hive : view.Layers) {
        if (refresh || !hive->Loaded())
            hive->Refresh(FProblems);
    }
    return view;
}

void RegSession::Save(const RegView& view)
{
    // Only the first layer is saved because the members of RegView apply their changes to no
    // other.
    if (view.Valid() && view.Layers.front()->HasChanges())
        view.Layers.front()->Save(FProblems);
}

TRegistryProblemHandler SetRegistryProblemHandler(TRegistryProblemHandler handler)
{
    // Locks the store, so the swap can't run while another session copies the handler. The
    // previous handler is returned so that a caller can put it back.
    RegSession session;
    std::swap(TheStore().Handler, handler);
    return handler;
}
