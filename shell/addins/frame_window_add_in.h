#pragma once

#include "platform/mcom/com_ptr.h"
#include "platform/qt/controls/dx_tab_sheet.h"
#include "shell/addins/add_in.h"
#include "shell/addins/add_in_host.h"

#include <QPointer>

// An add-in that shows a pane of its own in a new tab of the explorer, inspector or
// information pane while it is active: its object (ProgID COMObj) implements
// IMorvaneAddInPane and hands the tab a widget. When the object also implements
// IMorvaneAddIn, entries with an action ID reach DoMenuAction and FinalizeAddIn comes when
// the add-in is freed while active; InitializeAddIn is never called.
class PFrameWindowAddIn : public PAddIn {
public:
    using PAddIn::PAddIn;
    ~PFrameWindowAddIn() override;

    void LoadMenuFile() override;

    TFrameWindowPlace GetPlace() const { return FPlace; }
    // The tab while active; null otherwise.
    TdxTabSheet* GetTabSheet() const { return FTabSheet.data(); }
    IUnknown* GetOleObject() const { return FOleObject.Get(); }

protected:
    void ReadRegistryValues(TRegistry& key, const std::vector<std::string>& valueNames) override;
    // The tab with the object's pane; raises EAddInLoadingValuesException when it cannot be made.
    void Connect(bool on) override;
    // The object when it is an add-in object as well.
    ComPtr<MORVANE::IMorvaneAddIn> GetMenuActionTarget() const override;

private:
    void ShowPane();
    // Closes the pane, lets the object go and takes the tab away.
    void DisconnectPane();

    ComPtr<IUnknown> FOleObject;
    TFrameWindowPlace FPlace = TFrameWindowPlace::None;
    QPointer<TdxTabSheet> FTabSheet;
};
