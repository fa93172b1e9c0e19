#pragma once

#include "platform/mcom/mcom_types.h"

#include <string>

#pragma GCC visibility push(default) // the runtime library exports what follows

// The entry points a server library exports (server_module.h defines them).
extern "C" {
using MComGetClassObjectProc = HRESULT (*)(REFCLSID clsid, REFIID iid, void** object);
using MComCanUnloadNowProc = HRESULT (*)();
using MComRegisterServerProc = HRESULT (*)(uint32_t scope);
using MComUnregisterServerProc = HRESULT (*)(uint32_t scope);
}

struct ServerLibrary {
    MComGetClassObjectProc GetClassObject = nullptr;
    MComCanUnloadNowProc CanUnloadNow = nullptr;
    MComRegisterServerProc RegisterServer = nullptr;
    MComUnregisterServerProc UnregisterServer = nullptr;
};

// Loads a server library (dlopen with RTLD_NOW | RTLD_LOCAL) and finds its entry
// points; a path is loaded once and never unloaded. Only an absolute path of a regular
// file is loaded. A path that is refused, a loader error or a library without
// MComGetClassObject gives REGDB_E_CLASSNOTREG with error information saying which.
HRESULT LoadServerLibrary(const std::string& path, ServerLibrary& library);

#pragma GCC visibility pop
