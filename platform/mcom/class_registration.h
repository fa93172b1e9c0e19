#pragma once

#include "platform/mcom/mcom_types.h"

#include <string>
#include <string_view>

#pragma GCC visibility push(default) // the runtime library exports what follows

// Class registrations in the registry. A scope names the classes key written to:
// the user's (HKEY_CURRENT_USER "Software\Classes") or the machine's
// (HKEY_CLASSES_ROOT). Lookups read the user's first. Layout below the classes key:
//   CLSID\{...}                   @ = description
//   CLSID\{...}\InprocServer32    @ = absolute path of the server library,
//                                 "ThreadingModel" = "Apartment"
//   CLSID\{...}\LocalServer32     @ = program path
//   CLSID\{...}\ProgID            @ = ProgID
//   <ProgID>                      @ = description
//   <ProgID>\CLSID                @ = "{...}"
enum MComScope : uint32_t {
    MCOM_SCOPE_USER = 0,
    MCOM_SCOPE_MACHINE = 1,
};

struct ClassRegistration {
    CLSID ClassId;
    std::string ProgId; // empty: none
    std::string Description;
    std::string InprocServer; // empty: none
    std::string LocalServer; // empty: none
    std::string ThreadingModel = "Apartment";
};

// Writes the keys above (replacing what the class had there). A registry that cannot
// be written gives SELFREG_E_CLASS with its message as error information.
HRESULT WriteClassRegistration(MComScope scope, const ClassRegistration& registration);
// Deletes the class's key, and its ProgID's key when that still names this class.
// Nothing registered is not an error.
HRESULT DeleteClassRegistration(MComScope scope, REFCLSID clsid, std::string_view progId);

// The value of `subkey` ("InprocServer32", "ProgID"...) of the class, user's first;
// false when neither scope has it.
bool ReadClassValue(REFCLSID clsid, std::string_view subkey, std::string& value);
// The class named by "<progId>\CLSID", user's first; false when none or not a GUID.
bool ReadProgIdClass(std::string_view progId, CLSID& clsid);

#pragma GCC visibility pop
