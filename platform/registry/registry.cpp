/*
 * Serves registry keys and typed values through handles that hold no values themselves: a
 * TRegistry keeps a root, the path of the open key and two flags, and reaches the store through a
 * RegSession made within the call. Key arguments pass through ResolveKey, while value calls use
 * FPath as it stands. The typed readers and writers convert around ReadValue and WriteValue.
 * Changes stay in the store until CloseKey saves them, which Open, SetRootKey and the destructor
 * also run.
 */
#include "platform/registry/registry.h"

#include "platform/registry/reg_store.h"
#include "platform/registry/reg_text.h"

namespace {

[[noreturn]] void RaiseInvalidType(std::string_view name)
{
    throw ERegistryException("Invalid data type for '" + std::string(name) + "'");
}

[[noreturn]] void RaiseGetFailed(std::string_view name)
{
    throw ERegistryException("Failed to get data for '" + std::string(name) + "'");
}

} // namespace

TRegistry::TRegistry()
    : TRegistry(HKEY_CURRENT_USER)
{
}

TRegistry::TRegistry(HKEY rootKey)
    : FRootKey(rootKey)
{
}

TRegistry::~TRegistry()
{
    // An exception leaving a destructor would end the program, so a failed save is reported
    // instead. The report needs its own session, since the one inside CloseKey is gone by then.
    try {
        CloseKey();
    } catch (const std::exception& e) {
        RegSession session;
        session.Report(e.what());
    }
}

void TRegistry::SetRootKey(HKEY rootKey)
{
    // CloseKey saves the view of FRootKey, so it has to run before the root changes. If it throws,
    // the old root stays set.
    CloseKey();
    FRootKey = rootKey;
}

std::string TRegistry::CurrentPath() const
{
    std::string path;
    for (const std::string& name : FPath)
        path += (path.empty() ? "" : "\\") + name;
    return path;
}

// Turns key text into names below the root. With \A\B open, "C" gives A, B, C, "\C" gives C, and
// "" gives the open key itself. On false, `path` may hold the names read so far.
bool TRegistry::ResolveKey(std::string_view key, std::vector<std::string>& path) const
{
    path.clear();
    if (key.starts_with('\\'))
        key.remove_prefix(1);
    else if (FKeyOpen)
        path = FPath;
    while (key.ends_with('\\'))
        key.remove_suffix(1);
    if (key.empty())
        return true;
    for (size_t start = 0;;) {
        size_t sep = key.find('\\', start);
        std::string_view name = key.substr(start, sep == std::string_view::npos ? sep : sep - start);
        // The check comes before the append and counts the open key's names too, so a path can
        // reach the limit but not pass it. An empty name, as between two backslashes in the
        // middle, is refused.
        if (!IsValidRegKeyName(name) || path.size() == MaxRegKeyDepth(FRootKey))
            return false;
        path.emplace_back(name);
        if (sep == std::string_view::npos)
            return true;
        start = sep + 1;
    }
}

bool TRegistry::Open(std::string_view key, bool canCreate, bool readOnly)
{
    // A relative key starts from FPath, which CloseKey clears, so it is resolved first. The close
    // then happens even for an invalid key; after a false return no key is open and value calls
    // address the root.
    std::vector<std::string> path;
    bool valid = ResolveKey(key, path);
    CloseKey();
    if (!valid)
        return false;
    RegSession session;
    RegView view = session.View(FRootKey, true);
    if (!view.Valid())
        return false;
    if (!view.KeyExists(path)) {
        if (!canCreate || readOnly)
            return false;
        view.CreateKey(path);
    }
    FPath = std::move(path);
    FKeyOpen = true;
    FReadOnly = readOnly;
    return true;
}

bool TRegistry::OpenKey(std::string_view key, bool canCreate)
{
    return Open(key, canCreate, false);
}

bool TRegistry::OpenKeyReadOnly(std::string_view key)
{
    return Open(key, false, true);
}

bool TRegistry::CreateKey(std::string_view key)
{
    std::vector<std::string> path;
    if (!ResolveKey(key, path))
        return false;
    RegSession session;
    RegView view = session.View(FRootKey, true);
    if (!view.Valid())
        return false;
    if (!view.KeyExists(path))
        view.CreateKey(path);
    return true;
}

bool TRegistry::KeyExists(std::string_view key)
{
    std::vector<std::string> path;
    if (!ResolveKey(key, path))
        return false;
    RegSession session;
    return session.View(FRootKey, true).KeyExists(path);
}

bool TRegistry::DeleteKey(std::string_view key)
{
    std::vector<std::string> path;
    if (!ResolveKey(key, path))
        return false;
    RegSession session;
    RegView view = session.View(FRootKey, true);
    return view.DeleteKey(path);
}

bool TRegistry::DeleteWrittenKey(std::string_view key)
{
    std::vector<std::string> path;
    if (!ResolveKey(key, path))
        return false;
    RegSession session;
    RegView view = session.View(FRootKey, true);
    return view.DeleteOwnKey(path);
}

void TRegistry::CloseKey()
{
    // The handle's state is cleared before the save, so it counts as closed even when Save throws.
    // Saving takes the root's view, not one key, and so also covers a CreateKey or DeleteKey done
    // with no key open.
    FPath.clear();
    FKeyOpen = false;
    FReadOnly = false;
    RegSession session;
    session.Save(session.View(FRootKey, false));
}

std::vector<std::string> TRegistry::GetKeyNames()
{
    RegSession session;
    return session.View(FRootKey, true).KeyNames(FPath);
}

std::vector<std::string> TRegistry::GetValueNames()
{
    RegSession session;
    return session.View(FRootKey, false).ValueNames(FPath);
}

bool TRegistry::HasSubKeys()
{
    RegSession session;
    return session.View(FRootKey, true).HasSubKeys(FPath);
}

bool TRegistry::ValueExists(std::string_view name)
{
    RegSession session;
    return session.View(FRootKey, false).FindValue(FPath, name) != nullptr;
}

TRegDataType TRegistry::GetDataType(std::string_view name)
{
    RegSession session;
    const RegValueEntry* entry = session.View(FRootKey, false).FindValue(FPath, name);
    return entry ? entry->Value.Type : rdUnknown;
}

// A missing value becomes a default RegValue of type rdUnknown, and the typed readers decide what
// that means: ReadString gives "", ReadInteger and ReadBinaryData raise.
void TRegistry::ReadValue(std::string_view name, RegValue& value)
{
    RegSession session;
    const RegValueEntry* entry = session.View(FRootKey, false).FindValue(FPath, name);
    value = entry ? entry->Value : RegValue {};
}

void TRegistry::WriteValue(std::string_view name, RegValue value)
{
    RegSession session;
    RegView view = session.View(FRootKey, false);
    // A key deleted while open takes no values, as a deleted key's handle would not.
    if (FReadOnly || !view.KeyExists(FPath))
        throw ERegistryException("Failed to set data for '" + std::string(name) + "'");
    view.SetValue(FPath, name, std::move(value));
}

std::string TRegistry::ReadString(std::string_view name)
{
    RegValue value;
    ReadValue(name, value);
    switch (value.Type) {
    case rdUnknown:
        return {};
    case rdString:
    case rdExpandString:
        return value.Data;
    case rdBinary:
        // Empty binary data reads as ""; with bytes in it, the value goes on to the raise below
        // the switch.
        if (value.Data.empty())
            return {};
        break;
    case rdInteger:
        break;
    }
    RaiseInvalidType(name);
}

void TRegistry::WriteString(std::string_view name, std::string_view value)
{
    WriteValue(name, RegValue::String(std::string(value)));
}

void TRegistry::WriteExpandString(std::string_view name, std::string_view value)
{
    WriteValue(name, RegValue::ExpandString(std::string(value)));
}

int TRegistry::ReadInteger(std::string_view name)
{
    RegValue value;
    ReadValue(name, value);
    if (value.Type == rdUnknown)
        RaiseGetFailed(name);
    if (value.Type != rdInteger)
        RaiseInvalidType(name);
    // The bits are kept, so a stored 0xFFFFFFFF reads as -1, and WriteInteger(-1) stores the same
    // bits again.
    return static_cast<int>(value.Dword);
}

void TRegistry::WriteInteger(std::string_view name, int value)
{
    WriteValue(name, RegValue::Integer(static_cast<uint32_t>(value)));
}

bool TRegistry::ReadBool(std::string_view name)
{
    return ReadInteger(name) != 0;
}

void TRegistry::WriteBool(std::string_view name, bool value)
{
    WriteInteger(name, value ? 1 : 0);
}

std::string TRegistry::ReadBinaryData(std::string_view name)
{
    RegValue value;
    ReadValue(name, value);
    if (value.Type == rdUnknown)
        RaiseGetFailed(name);
    if (value.Type != rdBinary)
        RaiseInvalidType(name);
    return value.Data;
}

void TRegistry::WriteBinaryData(std::string_view name, std::string_view bytes)
{
    WriteValue(name, RegValue::Binary(std::string(bytes)));
}

bool TRegistry::DeleteValue(std::string_view name)
{
    // A read-only handle answers false here, where WriteValue raises.
    if (FReadOnly)
        return false;
    RegSession session;
    return session.View(FRootKey, false).DeleteValue(FPath, name);
}
