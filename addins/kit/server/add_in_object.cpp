/*
 * Binds an add-in to the running program and routes its menu commands. Construction obtains the
 * application object and the main window's handle, so a failed binding throws before the object
 * exists. Later, DoMenuAction searches the table that AddAction filled, and commands reach the
 * user through GetMessageBoxes.
 */
#include "addins/kit/server/add_in_object.h"

#include "platform/mcom/activation.h"
#include "platform/mcom/com_guard.h"
#include "platform/mcom/ole_check.h"
#include "platform/rtl/exceptions.h"

namespace kit {

namespace MC = MORVANE::Client;

MC::MorvaneApplication BindApplication(TApplicationBinding binding)
{
    CLSID clsid = MORVANE::CLSID_MorvaneApplication;
    if (binding == TApplicationBinding::ByProgId)
        OleCheck(CLSIDFromProgID("MORVANE.MorvaneApplication", &clsid));
    MORVANE::IMorvaneApplication* raw = nullptr;
    OleCheck(CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, MORVANE::IID_IMorvaneApplication,
        reinterpret_cast<void**>(&raw)));
    return MC::MorvaneApplication::Adopt(raw);
}

// FApplication is declared before FMainWindowHandle because the handle is read from it; FLock,
// declared first, is released last.
PAddInObject::PAddInObject(MComServerModule& module, TApplicationBinding binding)
    : FLock(module)
    , FApplication(BindApplication(binding))
    , FMainWindowHandle(FApplication.GetHandle())
{
}

PAddInObject::~PAddInObject() = default;

HRESULT PAddInObject::InitializeAddIn()
{
    return ComGuard(MORVANE::IID_IMorvaneAddIn, [] {});
}

HRESULT PAddInObject::FinalizeAddIn()
{
    return ComGuard(MORVANE::IID_IMorvaneAddIn, [] {});
}

HRESULT PAddInObject::DoMenuAction(int32_t actionID)
{
    return ComGuard(MORVANE::IID_IMorvaneAddIn, [&] {
        for (const TAction& action : FActions)
            if (action.ActionId == actionID) {
                // The first match wins: a second entry added under the same id never runs.
                action.Command();
                return;
            }
    });
}

HRESULT PAddInObject::InterfaceSupportsErrorInfo(REFIID iid)
{
    return iid == MORVANE::IID_IMorvaneAddIn ? S_OK : S_FALSE;
}

void PAddInObject::AddAction(int32_t actionId, std::function<void()> command)
{
    FActions.push_back({ actionId, std::move(command) });
}

IMessageBoxes& PAddInObject::GetMessageBoxes() const
{
    // Borrowed boxes win over owned ones; passing null to the borrowing setter brings the owned
    // ones back.
    if (FBorrowedBoxes)
        return *FBorrowedBoxes;
    if (!FBoxes)
        throw Exception("The add-in has no message boxes.");
    return *FBoxes;
}

void PAddInObject::SetMessageBoxes(IMessageBoxes* boxes)
{
    FBorrowedBoxes = boxes;
}

} // namespace kit
