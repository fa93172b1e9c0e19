/*
 * Loads server libraries by path and hands out their entry points. A path loaded before is
 * answered from a process-wide map; a new one is checked, opened, searched for its exports and
 * then entered. The mutex covers only the map accesses, not the loading between them. A refusal
 * returns REGDB_E_CLASSNOTREG and sets error information that names the path and the reason.
 */
#include "platform/mcom/server_library.h"

#include "platform/mcom/error_info.h"
#include "platform/mcom/hresult.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <map>
#include <mutex>

namespace {

std::mutex& LibrariesLock()
{
    static std::mutex lock;
    return lock;
}

std::map<std::string, ServerLibrary>& Libraries()
{
    static auto* libraries = new std::map<std::string, ServerLibrary>; // used until the process ends
    return *libraries;
}

HRESULT Refuse(const std::string& path, const std::string& why)
{
    return ErrorResult(REGDB_E_CLASSNOTREG, IID_NULL, "Server library '" + path + "' " + why);
}

// A name the library does not export gives a null pointer.
template <class Proc> Proc Find(void* handle, const char* name)
{
    return reinterpret_cast<Proc>(dlsym(handle, name));
}

} // namespace

HRESULT LoadServerLibrary(const std::string& path, ServerLibrary& library)
{
    {
        std::lock_guard<std::mutex> guard(LibrariesLock());
        // A hit skips the file checks, so a library stays available after its file is removed from
        // disk.
        if (auto it = Libraries().find(path); it != Libraries().end()) {
            library = it->second;
            return S_OK;
        }
    }
    if (path.empty() || path.front() != '/')
        return Refuse(path, "is not an absolute path");
    struct stat info;
    // stat follows symbolic links, so a link to a regular file passes the next test.
    if (::stat(path.c_str(), &info) != 0)
        return Refuse(path, "does not exist");
    if (!S_ISREG(info.st_mode))
        return Refuse(path, "is not a regular file");
    // Unlocked: the library's initialisation may itself create objects.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    // RTLD_NOW makes unresolved symbols fail here, where they can be reported, rather than at a
    // first call.
    if (!handle) {
        // Tested for null below because a std::string cannot be built from a null pointer.
        const char* error = dlerror();
        return Refuse(path, std::string("cannot be loaded: ") + (error ? error : "unknown loader error"));
    }
    ServerLibrary found;
    found.GetClassObject = Find<MComGetClassObjectProc>(handle, "MComGetClassObject");
    found.CanUnloadNow = Find<MComCanUnloadNowProc>(handle, "MComCanUnloadNow");
    found.RegisterServer = Find<MComRegisterServerProc>(handle, "MComRegisterServer");
    found.UnregisterServer = Find<MComUnregisterServerProc>(handle, "MComUnregisterServer");
    // The only export required; the other three pointers may be null, so callers have to test them
    // before use.
    if (!found.GetClassObject)
        return Refuse(path, "does not export MComGetClassObject");
    std::lock_guard<std::mutex> guard(LibrariesLock());
    // Two threads may both get this far with one path. emplace keeps the entry that came first,
    // and both callers receive that one.
    library = Libraries().emplace(path, found).first->second;
    return S_OK;
}
