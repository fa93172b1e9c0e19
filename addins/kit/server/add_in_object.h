#pragma once

#include "addins/kit/report/message_boxes.h"
#include "automation/generated/client/morvane_application.h"
#include "automation/generated/sdk/morvane_add_in.h"
#include "platform/mcom/com_guard.h"
#include "platform/mcom/com_object.h"
#include "platform/mcom/error_info.h"
#include "platform/mcom/server_module.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace kit {

// How an add-in object reaches the running program: by the class ID of MorvaneApplication
// or by its ProgID "MORVANE.MorvaneApplication". Either way only the running class table of
// this process answers: an add-in never starts a second program.
enum class TApplicationBinding { ByClassId, ByProgId };

// The add-in object every deliverable derives its one class from. It binds the running
// program when it is created (a failure fails the creation, and the program leaves the
// add-in out), keeps the main window's handle as the owner of the add-in's forms, and
// implements IMorvaneAddIn: InitializeAddIn and FinalizeAddIn do nothing, DoMenuAction runs
// the command of the action id from the table the derived class fills (unknown ids do
// nothing). Every member is guarded and answers 0; a command's escaping error becomes a
// failure result with its message, which the program logs.
//
// Make the derived class with MakeAddInObject in the class factory's create function.
class PAddInObject : public ComObject<MORVANE::IMorvaneAddIn, ISupportErrorInfo> {
public:
    HRESULT InitializeAddIn() final;
    HRESULT FinalizeAddIn() final;
    HRESULT DoMenuAction(int32_t actionID) final;
    HRESULT InterfaceSupportsErrorInfo(REFIID iid) final;

    const MORVANE::Client::MorvaneApplication& GetApplication() const { return FApplication; }
    // The main window's handle (IMorvaneApplication.Handle), 0 without a window.
    int32_t GetMainWindowHandle() const { return FMainWindowHandle; }
    // The boxes the add-in's commands show; none until the derived class sets them.
    IMessageBoxes& GetMessageBoxes() const;
    void SetMessageBoxes(std::unique_ptr<IMessageBoxes> boxes) { FBoxes = std::move(boxes); }
    // For tests of commands: the boxes are borrowed.
    void SetMessageBoxes(IMessageBoxes* boxes);

protected:
    PAddInObject(MComServerModule& module, TApplicationBinding binding = TApplicationBinding::ByClassId);
    ~PAddInObject() override;

    // One command of the menu file's action ids.
    void AddAction(int32_t actionId, std::function<void()> command);

private:
    MComModuleLock FLock;
    MORVANE::Client::MorvaneApplication FApplication;
    int32_t FMainWindowHandle = 0;
    struct TAction {
        int32_t ActionId;
        std::function<void()> Command;
    };
    std::vector<TAction> FActions;
    std::unique_ptr<IMessageBoxes> FBoxes;
    IMessageBoxes* FBorrowedBoxes = nullptr;
};

// The application object of the running program of this process; raises (with the
// component layer's message) when there is none.
MORVANE::Client::MorvaneApplication BindApplication(
    TApplicationBinding binding = TApplicationBinding::ByClassId);

// The create function of a class factory row for the add-in class T (constructed from the
// module): guarded, so a failed binding answers a failure result with its message.
template <class T> HRESULT CreateAddInObject(MComServerModule& module, REFIID iid, void** object)
{
    return ComGuard(iid, [&] { return CreateComObject<T>(iid, object, module); });
}

} // namespace kit
