/*
 * Answers a server library's entry points from its module's fixed class table: a linear search by
 * class id hands out a factory, and the factory calls the creation function of the entry found. A
 * factory refers to the module and to its table entry, so both must outlive it. Registration walks
 * the same table and writes or deletes one registration per entry.
 */
#include "platform/mcom/server_module.h"

#include "platform/mcom/class_factory.h"
#include "platform/mcom/com_object.h"
#include "platform/mcom/error_info.h"

#include <dlfcn.h>

#include <filesystem>

namespace {

// Takes no MComModuleLock, so a factory left alive does not make CanUnloadNow answer S_FALSE; a
// client that needs the library kept calls LockServer.
class ServerClassFactory final : public ComObject<IClassFactory> {
public:
    ServerClassFactory(MComServerModule& module, const MComServerClass& serverClass)
        : FModule(module)
        , FClass(serverClass)
    {
    }

    HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        return FClass.Create(iid, object);
    }

    HRESULT LockServer(BOOL lock) override
    {
        if (lock)
            FModule.Lock();
        else
            FModule.Unlock();
        return S_OK;
    }

private:
    MComServerModule& FModule;
    const MComServerClass& FClass;
};

bool ValidScope(uint32_t scope)
{
    return scope == MCOM_SCOPE_USER || scope == MCOM_SCOPE_MACHINE;
}

} // namespace

HRESULT MComServerModule::GetClassObject(REFCLSID clsid, REFIID iid, void** object) noexcept
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    for (size_t i = 0; i < FCount; ++i) {
        if (FClasses[i].ClassId == clsid) {
            try {
                return CreateComObject<ServerClassFactory>(iid, object, *this, FClasses[i]);
            } catch (...) {
                // The method is noexcept, so an exception escaping from here would end the
                // process.
                return E_OUTOFMEMORY;
            }
        }
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT MComServerModule::CanUnloadNow() const noexcept
{
    return GetLockCount() == 0 ? S_OK : S_FALSE;
}

HRESULT MComServerModule::RegisterServer(uint32_t scope) noexcept
{
    if (!ValidScope(scope))
        return E_INVALIDARG;
    try {
        // The module object lives in the server library, so its address names the library.
        Dl_info info {};
        if (!dladdr(this, &info) || !info.dli_fname || !*info.dli_fname)
            return ErrorResult(SELFREG_E_CLASS, IID_NULL, "The server library cannot find its own file");
        // The loader may report a relative name, while LoadServerLibrary accepts absolute paths
        // only, so the path is completed before it is recorded.
        const std::string path = std::filesystem::absolute(info.dli_fname).lexically_normal().string();
        for (size_t i = 0; i < FCount; ++i) {
            ClassRegistration registration;
            registration.ClassId = FClasses[i].ClassId;
            registration.ProgId = FClasses[i].ProgId ? FClasses[i].ProgId : "";
            registration.Description = FClasses[i].Description ? FClasses[i].Description : "";
            registration.InprocServer = path;
            // Stops at the first failure; entries written before it stay registered.
            if (const HRESULT hr = WriteClassRegistration(static_cast<MComScope>(scope), registration);
                FAILED(hr))
                return hr;
        }
        return S_OK;
    } catch (const std::exception& e) {
        return ErrorResult(SELFREG_E_CLASS, IID_NULL, e.what());
    }
}

HRESULT MComServerModule::UnregisterServer(uint32_t scope) noexcept
{
    if (!ValidScope(scope))
        return E_INVALIDARG;
    HRESULT result = S_OK;
    for (size_t i = 0; i < FCount; ++i) {
        // Goes on past a failure so that one entry cannot keep the later ones registered; the last
        // failure is what the caller gets.
        const HRESULT hr = DeleteClassRegistration(
            static_cast<MComScope>(scope), FClasses[i].ClassId, FClasses[i].ProgId ? FClasses[i].ProgId : "");
        if (FAILED(hr))
            result = hr;
    }
    return result;
}
