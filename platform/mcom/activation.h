#pragma once

#include "platform/mcom/unknown.h"

#include <string>
#include <string_view>

#pragma GCC visibility push(default) // the runtime library exports what follows

// Creating objects by class. One apartment serves the process: the thread that first
// calls CoInitialize (the user-interface thread). The class table and the creation
// calls belong to it; another thread's call is a programming error that asserts in
// debug builds and answers RPC_E_WRONG_THREAD otherwise.

// Where a class may be served from.
enum CLSCTX : DWORD {
    CLSCTX_INPROC_SERVER = 0x1, // a server library loaded into this process
    CLSCTX_LOCAL_SERVER = 0x4, // a running program's class table
    CLSCTX_SERVER = CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
    CLSCTX_ALL = CLSCTX_SERVER,
};

// How a class object is kept in the running class table (every registration serves
// any number of creations; the flags are accepted for callers' sake).
enum REGCLS : DWORD {
    REGCLS_SINGLEUSE = 0,
    REGCLS_MULTIPLEUSE = 1,
    REGCLS_MULTI_SEPARATE = 2,
};

enum COINIT : DWORD {
    COINIT_MULTITHREADED = 0x0,
    COINIT_APARTMENTTHREADED = 0x2,
};

// S_OK on the first call, S_FALSE on further calls of the apartment thread (each pairs
// with a CoUninitialize); RPC_E_CHANGED_MODE for another thread or for a
// multithreaded apartment while one exists.
HRESULT CoInitialize(void* reserved);
HRESULT CoInitializeEx(void* reserved, DWORD mode);
// The last call ends the apartment and releases the class objects still registered.
void CoUninitialize();

// Serves `classObject` (usually an IClassFactory) for `clsid` to creations in this
// process until revoked; CO_E_OBJISREG when the class is registered already.
HRESULT CoRegisterClassObject(
    REFCLSID clsid, IUnknown* classObject, DWORD context, DWORD flags, DWORD* cookie);
HRESULT CoRevokeClassObject(DWORD cookie);

// The class object for `clsid`: from the running class table when registered there for
// `context`, else (with CLSCTX_INPROC_SERVER) from the server library registered under
// "CLSID\{...}\InprocServer32" (user classes first, then the machine's). The library is
// loaded once, only from an absolute path of a regular file, and never unloaded.
// REGDB_E_CLASSNOTREG when nothing serves the class; a library that cannot be loaded
// or lacks the entry point gives REGDB_E_CLASSNOTREG with error information that says why.
HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void* reserved, REFIID iid, void** object);
// A new object through the class object's IClassFactory::CreateInstance.
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object);

// A ProgID ("Library.Class") to its class ID through "<ProgID>\CLSID" of the user's
// classes, then the machine's: CO_E_CLASSSTRING when it is unknown or names no GUID.
HRESULT CLSIDFromProgID(std::string_view progId, CLSID* clsid);
// The ProgID recorded under "CLSID\{...}\ProgID": REGDB_E_CLASSNOTREG when none.
HRESULT ProgIDFromCLSID(REFCLSID clsid, std::string* progId);
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (any letter case) or a ProgID.
HRESULT CLSIDFromString(std::string_view text, CLSID* clsid);

// The count of reasons for a program started as a server to stay alive (its objects in
// clients' hands). A server program takes one per object it hands out and ends when
// CoReleaseServerProcess answers 0.
ULONG CoAddRefServerProcess();
ULONG CoReleaseServerProcess();

#pragma GCC visibility pop
