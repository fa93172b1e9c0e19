/*
 * Makes the program creatable by other processes as a COM local server. RegisterServer and
 * UnregisterServer write and delete the per-user entries through which clients find it, while
 * RegisterClassFactory enters a class factory in the running class table so that creations reach
 * this process. The cookie from that call is the state shared with Finalize, which revokes the
 * factory before the service wrappers are released.
 */
#include "automation/server/automation_server.h"

#include "automation/generated/sdk/morvane_library.h"
#include "automation/server/morvane_application_auto.h"
#include "automation/server/service_wrappers.h"
#include "automation/wrappers/auto_registration.h"
#include "platform/mcom/activation.h"
#include "platform/mcom/class_factory.h"
#include "platform/mcom/class_registration.h"
#include "platform/mcom/com_guard.h"
#include "platform/mcom/com_object.h"
#include "platform/mcom/ole_check.h"
#include "platform/registry/registry.h"
#include "platform/rtl/guid.h"

namespace {

constexpr const char* ProgID = "MORVANE.MorvaneApplication";
constexpr const char* Description = "MorvaneApplication Object";

// Every creation makes a new application object; all of them act on the one program.
class TApplicationClassFactory final : public ComObject<IClassFactory> {
public:
    HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) override
    {
        // The out pointer is nulled before anything else can fail, so a refused creation hands the
        // client null instead of a stray value.
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        return ComGuard(IID_IClassFactory, [&] {
            // The reference taken here spans QueryInterface. On success the client's own reference
            // outlives the Release; when the interface is refused, the Release drops the last one
            // and the object goes.
            auto* application = new PMorvaneApplicationAuto;
            application->AddRef();
            const HRESULT hr = application->QueryInterface(iid, object);
            application->Release();
            return hr;
        });
    }
    HRESULT LockServer(BOOL lock) override
    {
        // A lock raises the same process-wide count as a live application object, so a client can
        // hold the server up without owning an instance.
        if (lock)
            CoAddRefServerProcess();
        else
            CoReleaseServerProcess();
        return S_OK;
    }
};

// Zero means that no factory is registered; this makes repeated calls of RegisterClassFactory and
// Finalize harmless.
DWORD FactoryCookie = 0;

std::string TypeLibraryKey()
{
    return "\\Software\\Classes\\TypeLib\\" + GUIDToString(MORVANE::LIBID_MORVANE);
}

} // namespace

void TAutomationServer::Initialize()
{
    RegisterAutomationClasses();
}

void TAutomationServer::Finalize()
{
    if (FactoryCookie) {
        CoRevokeClassObject(FactoryCookie);
        FactoryCookie = 0;
    }
    ReleaseServiceWrappers();
}

void TAutomationServer::RegisterServer(
    const std::filesystem::path& program, const std::filesystem::path& typeLibrary)
{
    ClassRegistration registration;
    registration.ClassId = MORVANE::CLSID_MorvaneApplication;
    registration.ProgId = ProgID;
    registration.Description = Description;
    registration.LocalServer = program.string();
    OleCheck(WriteClassRegistration(MCOM_SCOPE_USER, registration));
    // The same user scope as the class entry above, so class and library are found by the same
    // user.
    TRegistry registry(HKEY_CURRENT_USER);
    if (!registry.OpenKey(TypeLibraryKey() + "\\1.0", true))
        throw Exception("Cannot write the type library's registration");
    registry.WriteString("", "MORVANE Library");
    registry.CloseKey();
    // Below the version come the locale, 0 for neutral, and the platform, as in the usual TypeLib
    // key layout.
    if (!registry.OpenKey(TypeLibraryKey() + "\\1.0\\0\\linux", true))
        throw Exception("Cannot write the type library's registration");
    registry.WriteString("", typeLibrary.string());
    registry.CloseKey();
}

void TAutomationServer::UnregisterServer()
{
    OleCheck(DeleteClassRegistration(MCOM_SCOPE_USER, MORVANE::CLSID_MorvaneApplication, ProgID));
    TRegistry registry(HKEY_CURRENT_USER);
    registry.DeleteKey(TypeLibraryKey());
}

void TAutomationServer::RegisterClassFactory()
{
    // A second registration would overwrite the cookie, and the first factory could no longer be
    // revoked.
    if (FactoryCookie)
        return;
    const auto factory = MakeComObject<TApplicationClassFactory>();
    // REGCLS_MULTIPLEUSE lets one registration serve any number of creations. The class table
    // holds its own reference, so the local one may end with this scope.
    OleCheck(CoRegisterClassObject(MORVANE::CLSID_MorvaneApplication, factory.Get(), CLSCTX_LOCAL_SERVER,
        REGCLS_MULTIPLEUSE, &FactoryCookie));
}
