#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The roots a key path starts from. HKEY_CLASSES_ROOT is HKEY_LOCAL_MACHINE's
// "SOFTWARE\Classes"; HKEY_USERS and HKEY_CURRENT_CONFIG have no storage here, so
// nothing opens below them.
enum HKEY { HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS, HKEY_CURRENT_CONFIG };

// The value kinds the system stores. rdUnknown answers for a missing value.
enum TRegDataType { rdUnknown, rdString, rdExpandString, rdInteger, rdBinary };

// "HKEY_LOCAL_MACHINE" and the like.
const char* RegRootKeyName(HKEY root);
// The exact (case-sensitive) root name; false for anything else.
bool RegRootKeyFromName(std::string_view name, HKEY& root);

// One stored value: strings and expandable strings as UTF-8 text, binary data as
// raw bytes in `Data`, DWORDs in `Dword`.
struct RegValue {
    TRegDataType Type = rdUnknown;
    std::string Data;
    uint32_t Dword = 0;

    static RegValue String(std::string text) { return { rdString, std::move(text), 0 }; }
    static RegValue ExpandString(std::string text) { return { rdExpandString, std::move(text), 0 }; }
    static RegValue Integer(uint32_t value) { return { rdInteger, {}, value }; }
    static RegValue Binary(std::string bytes) { return { rdBinary, std::move(bytes), 0 }; }

    bool operator==(const RegValue&) const = default;
};
