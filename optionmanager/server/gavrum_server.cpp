// The entry points of the option manager server library (deliverable Gavrum).
#include "optionmanager/dialog/option_dialog.h"
#include "optionmanager/interfaces/gavrum_interfaces.h"
#include "optionmanager/manager/option_manager.h"
#include "optionmanager/schema/gavrum_messages.h"
#include "optionmanager/server/gavrum_module.h"
#include "optionmanager/server/option_automation.h"
#include "platform/files/paths.h"
#include "platform/mcom/class_registration.h"
#include "platform/mcom/error_info.h"
#include "platform/mcom/server_module.h"
#include "platform/qt/ports/qt_message_port.h"
#include "platform/registry/registry.h"

#include <dlfcn.h>

#include <exception>
#include <filesystem>

namespace {

const MComServerClass kClasses[] = {
    { CLSID_OptionManager, kOptionManagerProgId, "OptionManager Object", &CreateOptionManagerAutomation },
};

MComServerModule ServerModule(kClasses);

constexpr HRESULT SELFREG_E_TYPELIB = MakeHResult(0x80040200);

// The folder of this library (not of the program that loaded it).
std::filesystem::path LibraryDir()
{
    Dl_info info {};
    if (!dladdr(reinterpret_cast<void*>(&LibraryDir), &info) || !info.dli_fname)
        return {};
    return std::filesystem::absolute(info.dli_fname).parent_path();
}

// The server's own copy of the message port: Qt boxes once the client has a widget
// application, the standard error stream before.
TQtMessagePort MessagePort;

// The server's texts come from "GAVRUM.LNG" beside it, read once when it is loaded; the
// colour names follow them. The options dialog and the server's message boxes are set up
// at the same time.
[[maybe_unused]] const bool gMessagesLoaded = [] {
    SetMessagePort(&MessagePort);
    SetOptionDialogRunner(&RunOptionDialog);
    try {
        const std::filesystem::path dir = LibraryDir();
        if (!dir.empty()) {
            const std::filesystem::path languageFile = ResolvePath(dir, "GAVRUM.LNG");
            LoadGavrumMessages(languageFile);
            SetOptionDialogLanguageFile(languageFile);
        }
    } catch (const std::exception&) {
        // The built-in texts stay.
    }
    return true;
}();

// The type library's key below the classes key of `scope`.
std::string TypeLibraryKey(uint32_t scope, HKEY& root)
{
    const std::string key = "TypeLib\\" + GUIDToString(LIBID_Gavrum) + "\\1.0";
    if (scope == MCOM_SCOPE_MACHINE) {
        root = HKEY_CLASSES_ROOT;
        return "\\" + key;
    }
    root = HKEY_CURRENT_USER;
    return "\\Software\\Classes\\" + key;
}

HRESULT RegisterTypeLibrary(uint32_t scope) noexcept
{
    try {
        HKEY root;
        const std::string key = TypeLibraryKey(scope, root);
        TRegistry registry(root);
        if (!registry.OpenKey(key, true))
            return ErrorResult(SELFREG_E_TYPELIB, IID_NULL, "Cannot write the type library's registry key");
        registry.WriteString("", "General Option Manager Library");
        registry.CloseKey();
        return S_OK;
    } catch (const std::exception& e) {
        return ErrorResult(SELFREG_E_TYPELIB, IID_NULL, e.what());
    }
}

HRESULT UnregisterTypeLibrary(uint32_t scope) noexcept
{
    try {
        HKEY root;
        const std::string key = TypeLibraryKey(scope, root);
        TRegistry registry(root);
        registry.DeleteKey(key.substr(0, key.rfind('\\')));
        return S_OK;
    } catch (const std::exception& e) {
        return ErrorResult(SELFREG_E_TYPELIB, IID_NULL, e.what());
    }
}

} // namespace

MComServerModule& GavrumModule()
{
    return ServerModule;
}

// Registration records the class, its ProgID and the type library.
extern "C" MCOM_EXPORT HRESULT MComGetClassObject(REFCLSID clsid, REFIID iid, void** object)
{
    return ServerModule.GetClassObject(clsid, iid, object);
}

extern "C" MCOM_EXPORT HRESULT MComCanUnloadNow()
{
    return ServerModule.CanUnloadNow();
}

extern "C" MCOM_EXPORT HRESULT MComRegisterServer(uint32_t scope)
{
    const HRESULT hr = ServerModule.RegisterServer(scope);
    return FAILED(hr) ? hr : RegisterTypeLibrary(scope);
}

extern "C" MCOM_EXPORT HRESULT MComUnregisterServer(uint32_t scope)
{
    const HRESULT hr = ServerModule.UnregisterServer(scope);
    return FAILED(hr) ? hr : UnregisterTypeLibrary(scope);
}
