/*
 * Walks a tree of Qt components and hands each one to the registered entries whose class matches,
 * which read its values from the language file or, in export mode, write them there. A call packs
 * the current file and one section into a TNLSValues, and Walk passes it down unchanged, so nested
 * components share the root's section. Entries have to be registered and a language file set
 * before a walk has any effect.
 */
#include "nls/nls_manager.h"

#include "nls/nls_escape.h"
#include "platform/ini/ini_file.h"
#include "platform/qt/controls/component_ownership.h"
#include "platform/rtl/exceptions.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

TNLSManager::TNLSManager() = default;

TNLSManager::~TNLSManager()
{
    while (!FEntries.empty()) {
        FEntries.pop_back();
    }
}

void TNLSManager::SetLanguageFile(const std::filesystem::path& fileName)
{
    // The previous TIniFile is destroyed below, so a pointer taken earlier from IniFile() or kept
    // in a TNLSValues must not be used afterwards.
    FFileName = fileName;
    FIniFile = std::make_unique<TIniFile>(fileName);
}

void TNLSManager::RegisterComponentClass(
    const TNLSComponentClass& componentClass, bool recurse, TNLSReadProc reader, TNLSWriteProc writer)
{
    FEntries.push_back(std::make_unique<TNLSComponentEntry>(componentClass, recurse, reader, writer));
}

const TNLSComponentEntry& TNLSManager::GetEntryAt(int index) const
{
    // With three entries the valid indexes are 0 to 2; -1 and 3 both raise the list error.
    if (index < 0 || index >= GetEntryCount()) {
        RaiseListIndexError(index);
    }
    return *FEntries[static_cast<size_t>(index)];
}

bool TNLSManager::IsExcludedClass(const QMetaObject* cls, const TNLSClassList& exclusions)
{
    for (const QMetaObject* excluded : exclusions) {
        if (excluded == cls) {
            return true;
        }
    }
    return false;
}

void TNLSManager::LocalizeComponent(QObject* root, const TNLSClassList& exclusions)
{
    if (!root) {
        return;
    }
    TNLSValues values(FIniFile.get(), root->objectName().toStdString());
    if (!FIniFile) {
        return;
    }
    // A bad value must never stop a form from opening: the walk just ends here and
    // everything not yet visited keeps its built-in values.
    try {
        if (FWriteMode) {
            TIniFileUpdate update(*FIniFile);
            WriteComponentTree(values, root, exclusions);
        } else {
            ReadComponentTree(values, root, exclusions);
        }
    } catch (...) {
    }
}

void TNLSManager::LocalizeBarManager(std::string_view section, QObject* barManager)
{
    TNLSValues values(FIniFile.get(), std::string(section));
    if (!FIniFile || !barManager) {
        return;
    }
    // Only the object itself is handled: no recursion, no exclusion list and no catch, unlike
    // LocalizeComponent.
    for (const auto& entry : FEntries) {
        if (entry->ComponentClass().IsInstance(*barManager) && entry->Reader()) {
            entry->Reader()(values, barManager);
        }
    }
}

void TNLSManager::TranslateString(
    std::string_view section, std::string_view key, std::string& value, std::string_view defaultValue)
{
    // Before the first SetLanguageFile the value stays as the caller passed it; not even the
    // default is assigned.
    if (!FIniFile) {
        return;
    }
    try {
        if (FWriteMode) {
            // Assigned before the write, so the caller has the default even if writing fails.
            value = defaultValue;
            WriteValue(*FIniFile, section, key, defaultValue);
        } else {
            ReadValue(*FIniFile, section, key, value, defaultValue);
        }
    } catch (...) {
    }
}

void TNLSManager::ReadComponentTree(TNLSValues& values, QObject* component, const TNLSClassList& exclusions)
{
    Walk(values, component, exclusions, false);
}

void TNLSManager::WriteComponentTree(TNLSValues& values, QObject* component, const TNLSClassList& exclusions)
{
    Walk(values, component, exclusions, true);
}

void TNLSManager::Walk(TNLSValues& values, QObject* component, const TNLSClassList& exclusions, bool write)
{
    // Applies to the root as well, and drops the whole subtree, since the children are reached
    // only through their owner.
    if (IsExcludedClass(component->metaObject(), exclusions)) {
        return;
    }
    // The count is fixed and entries are reached by index, so one registered by a proc during the
    // loop neither breaks the loop nor runs for this component.
    const size_t count = FEntries.size();
    for (size_t i = 0; i < count; ++i) {
        const TNLSComponentEntry& entry = *FEntries[i];
        // Every matching entry runs in registration order, not just the first. Two matching
        // entries that both recurse therefore walk the children twice.
        if (!entry.ComponentClass().IsInstance(*component)) {
            continue;
        }
        // An entry may lack a proc for this direction; its recursion still takes place.
        if (auto proc = write ? entry.Writer() : entry.Reader()) {
            proc(values, component);
        }
        if (!entry.Recurse()) {
            continue;
        }
        // Guarded: a reader may rebuild the parts of a control (radio buttons of a group).
        std::vector<QPointer<QObject>> owned;
        for (QObject* child : OwnedComponents(component)) {
            owned.emplace_back(child);
        }
        for (const QPointer<QObject>& child : owned) {
            // A child deleted since the list was made has become null here. One without a name has
            // no usable key and is skipped with everything it owns.
            if (child && !ComponentName(child).empty()) {
                Walk(values, child, exclusions, write);
            }
        }
    }
}

void TNLSManager::ReadValue(const TIniFile& iniFile, std::string_view section, std::string_view key,
    std::string& value, std::string_view defaultValue)
{
    // Only what the file says is escaped; a built-in text is used as it is (with the
    // profile rules' trimming).
    if (iniFile.ValueExists(section, key))
        value = NLSUnescape(iniFile.ReadString(section, key, defaultValue));
    else
        value = iniFile.ReadString(section, key, defaultValue);
}

void TNLSManager::WriteValue(
    TIniFile& iniFile, std::string_view section, std::string_view key, std::string_view value)
{
    iniFile.WriteString(section, key, NLSEscape(value));
}

TNLSManager& NLSManager()
{
    static TNLSManager manager;
    return manager;
}
