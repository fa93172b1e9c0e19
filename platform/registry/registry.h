#pragma once

#include "platform/registry/reg_value.h"
#include "platform/rtl/exceptions.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The system's registry: file-backed keys and typed values.
//
// Key and value names are case-insensitive and keep the case they were created
// with. A key path starting with "\" is taken from the root, any other from the
// open key; a trailing "\" is ignored. Storage (platform/registry/README.md):
// - HKEY_CURRENT_USER: "user.reg" in $XDG_CONFIG_HOME/morvane (~/.config/morvane).
// - HKEY_LOCAL_MACHINE: "machine.reg" in the folder "registry" beside the program,
//   over the drop-in files "registry/machine.d/*.reg" (installers add one file
//   each; a later file name wins over an earlier one, "machine.reg" over all).
//   When "machine.reg" (or, before it exists, its folder) is not writable, the
//   user's "machine-overlay.reg" takes the writes and shadows the machine values.
// - HKEY_CLASSES_ROOT: HKEY_LOCAL_MACHINE "SOFTWARE\Classes".
// - MORVANE_REGISTRY_DIR set: every file in that one folder (tests).
// Writes are kept in memory and saved when the key is closed, atomically and
// under a lock, merged value by value with what other processes saved meanwhile.
// Changes saved by another process show from the next key opened.

// Failures of registry access: "Invalid data type for '%s'" and the like.
class ERegistryException : public Exception {
public:
    using Exception::Exception;
};

class TRegistry {
public:
    TRegistry(); // root HKEY_CURRENT_USER
    explicit TRegistry(HKEY rootKey);
    ~TRegistry(); // closes the key; a failed save goes to the problem handler
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    HKEY RootKey() const { return FRootKey; }
    void SetRootKey(HKEY rootKey); // closes the open key
    // The open key below the root, without a leading "\"; "" for the root itself.
    std::string CurrentPath() const;

    // Opens `key`, creating it (and its parents) when missing and `canCreate`.
    // False when it does not exist or cannot be created; the previously open key
    // is closed either way.
    bool OpenKey(std::string_view key, bool canCreate);
    bool OpenKeyReadOnly(std::string_view key);
    // Creates `key` without opening it; true when it exists afterwards.
    bool CreateKey(std::string_view key);
    bool KeyExists(std::string_view key);
    // Deletes `key` with everything below it; false when it does not exist.
    bool DeleteKey(std::string_view key);
    // Deletes `key` only from the file that takes the writes (the machine file, or the user's
    // overlay while that one takes them), and only when no file below it holds the key: what
    // the program wrote itself goes, an installed key is never hidden. False, changing
    // nothing, otherwise.
    bool DeleteWrittenKey(std::string_view key);
    // Saves what was written and closes the key (the root stays current).
    // A failed save raises ERegistryException and keeps the writes for a retry.
    void CloseKey();

    // The open key's (or, with none open, the root's) subkeys, sorted
    // case-insensitively, and value names, in the order they were first written.
    std::vector<std::string> GetKeyNames();
    std::vector<std::string> GetValueNames();
    bool HasSubKeys();
    bool ValueExists(std::string_view name);
    TRegDataType GetDataType(std::string_view name);

    // A string or expandable string as stored (never expanded); "" for a missing
    // or empty value; any other kind raises "Invalid data type for '%s'".
    std::string ReadString(std::string_view name);
    void WriteString(std::string_view name, std::string_view value);
    void WriteExpandString(std::string_view name, std::string_view value);
    // DWORD values. A missing value raises "Failed to get data for '%s'",
    // another kind "Invalid data type for '%s'".
    int ReadInteger(std::string_view name);
    void WriteInteger(std::string_view name, int value);
    bool ReadBool(std::string_view name); // any value but 0 is true
    void WriteBool(std::string_view name, bool value); // 1 or 0
    std::string ReadBinaryData(std::string_view name);
    void WriteBinaryData(std::string_view name, std::string_view bytes);
    // False when the value does not exist or the key is open read-only.
    bool DeleteValue(std::string_view name);

private:
    bool ResolveKey(std::string_view key, std::vector<std::string>& path) const;
    bool Open(std::string_view key, bool canCreate, bool readOnly);
    void ReadValue(std::string_view name, RegValue& value);
    void WriteValue(std::string_view name, RegValue value);

    HKEY FRootKey;
    std::vector<std::string> FPath; // the open key below the root
    bool FKeyOpen = false;
    bool FReadOnly = false;
};

// Receives the texts of problems found without a caller to raise them to:
// unreadable lines of a registry file ("<file>:<line>: <what>", reported once per
// version of the file) and saves that failed when a TRegistry was destroyed.
// The default writes them to standard error. Returns the previous handler.
using TRegistryProblemHandler = std::function<void(const std::string& problem)>;
TRegistryProblemHandler SetRegistryProblemHandler(TRegistryProblemHandler handler);
