/*
 * Writes, deletes and reads the registry keys that tie class IDs to servers and ProgIDs. Each
 * operation turns its scope into a root and a path prefix, builds full key paths from them, and
 * goes through small helpers for a key's default value. Writing and deleting touch one scope and
 * report exceptions as results, while the lookups try the user's scope before the machine's and
 * let exceptions out to their callers.
 */
#include "platform/mcom/class_registration.h"

#include "platform/mcom/error_info.h"
#include "platform/mcom/hresult.h"
#include "platform/registry/registry.h"
#include "platform/rtl/guid.h"

namespace {

// Path goes in front of each key below Root and is either empty or starts with a backslash, so
// callers add "\\" and a name to it in both cases.
struct ClassesKey {
    HKEY Root;
    const char* Path;
};

ClassesKey KeyOf(MComScope scope)
{
    if (scope == MCOM_SCOPE_MACHINE)
        return { HKEY_CLASSES_ROOT, "" };
    return { HKEY_CURRENT_USER, "\\Software\\Classes" };
}

// For the user's scope this gives "\\Software\\Classes\\CLSID\\{...}", for the machine's
// "\\CLSID\\{...}".
std::string ClassPath(const ClassesKey& classes, REFCLSID clsid)
{
    return std::string(classes.Path) + "\\CLSID\\" + GUIDToString(clsid);
}

// A ProgID is one key name: no separators, nothing that changes the key path.
bool UsableProgId(std::string_view progId)
{
    return !progId.empty() && progId.find('\\') == std::string_view::npos;
}

void WriteDefault(TRegistry& reg, const std::string& key, const std::string& value)
{
    // Creates the key when it is absent. Throwing on failure stops the caller's run of writes at
    // the first key that cannot be opened.
    if (!reg.OpenKey(key, true))
        throw ERegistryException("Cannot create the key " + key);
    reg.WriteString("", value);
    reg.CloseKey();
}

bool ReadDefault(const ClassesKey& classes, const std::string& key, std::string& value)
{
    TRegistry reg(classes.Root);
    // The empty name stands for the key's default value. A value of another type counts as absent,
    // and so does an empty string below, which lets a lookup go on to the next scope.
    if (!reg.OpenKeyReadOnly(key) || reg.GetDataType("") != rdString)
        return false;
    value = reg.ReadString("");
    return !value.empty();
}

} // namespace

HRESULT WriteClassRegistration(MComScope scope, const ClassRegistration& registration)
{
    const ClassesKey classes = KeyOf(scope);
    const std::string classKey = ClassPath(classes, registration.ClassId);
    // Checked before the old registration is deleted, so a bad ProgID changes nothing.
    if (!registration.ProgId.empty() && !UsableProgId(registration.ProgId))
        return ErrorResult(E_INVALIDARG, IID_NULL, "Not a usable ProgID: " + registration.ProgId);
    try {
        TRegistry reg(classes.Root);
        // Clears the subkeys of an earlier registration; otherwise a LocalServer32 that the class
        // no longer has would stay behind.
        reg.DeleteKey(classKey);
        WriteDefault(reg, classKey, registration.Description);
        if (!registration.InprocServer.empty()) {
            WriteDefault(reg, classKey + "\\InprocServer32", registration.InprocServer);
            // WriteDefault closed the key after its own value, so it is opened again for the
            // second one, this time without creating it.
            reg.OpenKey(classKey + "\\InprocServer32", false);
            reg.WriteString("ThreadingModel", registration.ThreadingModel);
            reg.CloseKey();
        }
        if (!registration.LocalServer.empty())
            WriteDefault(reg, classKey + "\\LocalServer32", registration.LocalServer);
        if (!registration.ProgId.empty()) {
            const std::string progKey = std::string(classes.Path) + "\\" + registration.ProgId;
            WriteDefault(reg, classKey + "\\ProgID", registration.ProgId);
            WriteDefault(reg, progKey, registration.Description);
            WriteDefault(reg, progKey + "\\CLSID", GUIDToString(registration.ClassId));
        }
        return S_OK;
    } catch (const std::exception& e) {
        return ErrorResult(SELFREG_E_CLASS, IID_NULL, e.what());
    }
}

HRESULT DeleteClassRegistration(MComScope scope, REFCLSID clsid, std::string_view progId)
{
    const ClassesKey classes = KeyOf(scope);
    try {
        TRegistry reg(classes.Root);
        reg.DeleteKey(ClassPath(classes, clsid));
        // An empty ProgID fails this test too, so only the class's key is deleted then.
        if (UsableProgId(progId)) {
            const std::string progKey = std::string(classes.Path) + "\\" + std::string(progId);
            std::string named;
            GUID owner;
            // The ProgID may since have been taken over by another class, so its key goes only
            // when it still names this one. `owner` is compared only after the text has parsed.
            if (ReadDefault(classes, progKey + "\\CLSID", named) && TryStringToGUID(named, owner)
                && owner == clsid)
                reg.DeleteKey(progKey);
        }
        return S_OK;
    } catch (const std::exception& e) {
        return ErrorResult(SELFREG_E_CLASS, IID_NULL, e.what());
    }
}

bool ReadClassValue(REFCLSID clsid, std::string_view subkey, std::string& value)
{
    // The choice is made for each value, not for the class as a whole: a user's class key without
    // this subkey does not hide the machine's value.
    for (MComScope scope : { MCOM_SCOPE_USER, MCOM_SCOPE_MACHINE }) {
        const ClassesKey classes = KeyOf(scope);
        if (ReadDefault(classes, ClassPath(classes, clsid) + "\\" + std::string(subkey), value))
            return true;
    }
    return false;
}

bool ReadProgIdClass(std::string_view progId, CLSID& clsid)
{
    if (!UsableProgId(progId))
        return false;
    for (MComScope scope : { MCOM_SCOPE_USER, MCOM_SCOPE_MACHINE }) {
        const ClassesKey classes = KeyOf(scope);
        std::string text;
        // The first scope with any text decides. If the user's text is not a GUID, the answer is
        // false and the machine's entry is not read.
        if (ReadDefault(classes, std::string(classes.Path) + "\\" + std::string(progId) + "\\CLSID", text))
            return TryStringToGUID(text, clsid);
    }
    return false;
}
