#include "automation/program/main_form_automation_host.h"

#include "appcore/options/option_depository.h"
#include "diagrams/frames/working_area_frame.h"
#include "panels/explorer/model_explorer_panel.h"
#include "platform/mcom/ole_variant.h"
#include "shell/main/main_controller.h"
#include "shell/main/main_form.h"
#include "shell/main/menu_state_handler.h"

#include <QTimer>

bool TMainFormAutomationHost::IsMainWindowVisible() const
{
    return FMainForm.isVisible();
}

void TMainFormAutomationHost::SetMainWindowVisible(bool visible)
{
    if (!visible) {
        FMainForm.hide();
        return;
    }
    FMainForm.show();
    // The first activation (add-ins, placement) follows, as for a window the user opened.
    FMainForm.activateWindow();
}

int32_t TMainFormAutomationHost::GetHandle() const
{
    return static_cast<int32_t>(FMainForm.winId());
}

void TMainFormAutomationHost::Exit()
{
    // After the call has returned: the close may end the program and its objects.
    QTimer::singleShot(0, &FMainForm, [form = &FMainForm] { form->close(); });
}

void TMainFormAutomationHost::GetOptionValue(
    const std::string& schemaID, const std::string& key, VARIANT* value)
{
    OleVariant option = FOptions.GetOptionValue(schemaID, key);
    *value = option.Detach();
}

void TMainFormAutomationHost::SetGeneralEditMenuEnabled(bool enabled)
{
    FMain.GetMenuStateHandler().SetGeneralEditMenuEnabled(enabled);
}

void TMainFormAutomationHost::OpenDiagram(PDiagram& diagram)
{
    FMainForm.GetWorkingArea()->OpenDiagram(&diagram);
}

void TMainFormAutomationHost::CloseDiagram(PDiagram& diagram)
{
    FMainForm.GetWorkingArea()->CloseDiagram(&diagram);
}

void TMainFormAutomationHost::CloseActiveDiagram()
{
    FMainForm.GetWorkingArea()->CloseActiveDiagram();
}

void TMainFormAutomationHost::CloseAllDiagrams()
{
    FMainForm.GetWorkingArea()->CloseAllDiagrams();
}

void TMainFormAutomationHost::OpenDefaultDiagrams()
{
    FMainForm.GetWorkingArea()->OpenDefaultDiagrams();
}

void TMainFormAutomationHost::DocumentsUpdated()
{
    FMain.CheckModifiedDocumentFiles();
    FMain.RefreshDocumentStates();
    PMainFormMenuStateHandler& menus = FMain.GetMenuStateHandler();
    menus.LockBarUpdate();
    menus.UpdateEditMenu();
    menus.UnlockBarUpdate();
}

int TMainFormAutomationHost::GetOpenedDiagramCount() const
{
    return FMainForm.GetWorkingArea()->GetOpenedDiagramCount();
}

PDiagram* TMainFormAutomationHost::GetOpenedDiagramAt(int index) const
{
    const TWorkingAreaFrame& area = *FMainForm.GetWorkingArea();
    return index >= 0 && index < area.GetOpenedDiagramCount() ? area.GetOpenedDiagramAt(index) : nullptr;
}

void TMainFormAutomationHost::SelectInModelExplorer(PModel& model)
{
    // Only where the user sees the explorer.
    if (FMainForm.isVisible() && FMainForm.GetBrowserVisible() && FMainForm.GetModelExplorer())
        FMainForm.GetModelExplorer()->SelectElement(&model);
}
