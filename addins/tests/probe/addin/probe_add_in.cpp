// The probe: an add-in made only to prove that an add-in built with morvane_addin is
// registered, loaded and driven by the program. Action 1 logs a summary of the open project.
#include "addins/tests/probe/summary/probe_messages.h"
#include "addins/tests/probe/summary/project_summary.h"
#include "automation/generated/sdk/morvane_add_in.h"
#include "automation/generated/sdk/morvane_application.h"
#include "platform/files/paths.h"
#include "platform/mcom/activation.h"
#include "platform/mcom/com_guard.h"
#include "platform/mcom/com_object.h"
#include "platform/mcom/com_ptr.h"
#include "platform/mcom/ole_check.h"
#include "platform/mcom/server_module.h"
#include "platform/mcom/wide_string.h"

#include <dlfcn.h>

#include <exception>
#include <filesystem>

namespace probe {

namespace {

// {15478CD0-84F6-40EB-92C8-11FFD6B5EB88}, as the build registers it.
constexpr CLSID CLSID_ProbeObj { 0x15478CD0, 0x84F6, 0x40EB,
    { 0x92, 0xC8, 0x11, 0xFF, 0xD6, 0xB5, 0xEB, 0x88 } };

HRESULT CreateProbeObj(REFIID iid, void** object);

const MComServerClass kClasses[] = {
    { CLSID_ProbeObj, "Probe.ProbeObj", "", &CreateProbeObj },
};

MComServerModule ServerModule(kClasses);

// The folder of this library, where its files lie (not the program's).
std::filesystem::path LibraryFolder()
{
    Dl_info info {};
    if (!dladdr(reinterpret_cast<void*>(&LibraryFolder), &info) || !info.dli_fname)
        return {};
    return std::filesystem::absolute(info.dli_fname).parent_path();
}

// The texts come from the language file beside the library, once, when it is loaded.
[[maybe_unused]] const bool gMessagesLoaded = [] {
    try {
        const std::filesystem::path folder = LibraryFolder();
        if (!folder.empty())
            LoadProbeMessages(ResolvePath(folder, "PROBE.LNG"));
    } catch (const std::exception&) {
        // The built-in texts stay.
    }
    return true;
}();

// Holds the running program's application object from its creation to its end.
class TProbeObj final : public ComObject<MORVANE::IMorvaneAddIn> {
public:
    TProbeObj()
    {
        OleCheck(CoCreateInstance(MORVANE::CLSID_MorvaneApplication, nullptr, CLSCTX_SERVER,
            MORVANE::IID_IMorvaneApplication, FApplication.ReceiveVoid()));
        int32_t handle = 0;
        OleCheck(FApplication->get_Handle(&handle));
    }

    HRESULT InitializeAddIn() override { return S_OK; }
    HRESULT FinalizeAddIn() override { return S_OK; }
    HRESULT DoMenuAction(int32_t actionID) override
    {
        return ComGuard(MORVANE::IID_IMorvaneAddIn, [&] {
            if (actionID == 1)
                OleCheck(FApplication->Log(WideString(SummarizeProject(*FApplication.Get())).Get()));
        });
    }

private:
    MComModuleLock FLock { ServerModule };
    ComPtr<MORVANE::IMorvaneApplication> FApplication;
};

HRESULT CreateProbeObj(REFIID iid, void** object)
{
    return ComGuard(iid, [&] { return CreateComObject<TProbeObj>(iid, object); });
}

} // namespace

} // namespace probe

MCOM_SERVER_LIBRARY(probe::ServerModule)
