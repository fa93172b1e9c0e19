/*
 * Carries out what automation calls ask of the user interface, by passing them to the main form,
 * its panels, the main controller and the option store, which it refers to but does not own. Many
 * methods are plain forwards. Exit divides its work between the running call and a later turn of
 * the event loop, and SelectInModelExplorer does nothing unless the explorer can be seen. A
 * missing information panel or web browser is raised as an exception.
 */
#include "automation/program/main_form_automation_host.h"

#include "appcore/application/morvane_application.h"
#include "appcore/options/option_depository.h"
#include "diagrams/frames/working_area_frame.h"
#include "framework/model/model.h"
#include "framework/views/view.h"
#include "nls/messages/message_table.h"
#include "panels/explorer/model_explorer_panel.h"
#include "panels/info/information_frame.h"
#include "panels/info/web_browser_frame.h"
#include "panels/inspector/inspector_frame.h"
#include "panels/selectors/element_list_form.h"
#include "panels/selectors/element_selector_form.h"
#include "platform/mcom/ole_variant.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/scoped_value.h"
#include "platform/ui/message_port.h"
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
    // Qt's window id is as wide as a pointer, while the interface carries 32 bits.
    return static_cast<int32_t>(FMainForm.winId());
}

void TMainFormAutomationHost::Exit()
{
    // Hidden, nobody could answer the close's question once the call has returned: the project
    // is closed now, inside the call, which fails with the question refused when it is modified.
    if (!FMainForm.isVisible() && FMainForm.OnCloseQuery) {
        // Starts as true, so a handler that leaves it alone lets the close go on.
        bool canClose = true;
        FMainForm.OnCloseQuery(FMainForm, canClose);
        if (!canClose) {
            const TClientCall* call = TClientCall::Innermost();
            // The error is raised only when no client call is running or the innermost one has
            // recorded nothing as kept or declined. Otherwise the method returns quietly; either
            // way no close is posted.
            if (!call || (call->GetKept().empty() && call->GetDeclined().empty()))
                throw Exception(MessageText(TMessageKey::ERR_PROJECT_NOT_CLOSED));
            return;
        }
    }
    // After the call has returned: the close may end the program and its objects. The client
    // that asked for it is not asked about as one that would fail.
    const PMorvaneApplication* application = GlobalMorvaneApplication();
    // Read now, while the call is still running: once the lambda runs, the application may be
    // serving another caller or none.
    const uint64_t caller = application ? application->GetCaller() : 0;
    // The zero delay runs the lambda from the event loop, and with the main form as context it is
    // dropped if the form is destroyed first. FExitCaller names the client just around close(),
    // where the count of remaining clients reads it through GetExitCaller to leave that client
    // out.
    QTimer::singleShot(0, &FMainForm, [this, caller] {
        const TScopedValue<uint64_t> asker(FExitCaller, caller);
        FMainForm.close();
    });
}

void TMainFormAutomationHost::GetOptionValue(
    const std::string& schemaID, const std::string& key, VARIANT* value)
{
    // Detach passes the ownership of the content to the caller. `value` is overwritten without
    // being cleared, so anything it still held would leak.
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
    // The file check goes first, so that the document states and the edit menu updated after it
    // reflect its outcome. The menu update stands between a lock and its unlock, which belong
    // together.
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
    // With three diagrams open, 0 to 2 give a diagram, while -1 and 3 give null.
    return index >= 0 && index < area.GetOpenedDiagramCount() ? area.GetOpenedDiagramAt(index) : nullptr;
}

void TMainFormAutomationHost::SelectInModelExplorer(PModel& model)
{
    // Only where the user sees the explorer.
    if (FMainForm.isVisible() && FMainForm.GetBrowserVisible() && FMainForm.GetModelExplorer())
        FMainForm.GetModelExplorer()->SelectElement(&model);
}

namespace {

// Gives the message and web methods a reference they need not test: without a panel they end here
// with an exception, whose text says what is missing.
TInformationFrame& Information(const TMainForm& form)
{
    TInformationFrame* frame = form.GetInformationFrame();
    if (!frame)
        throw Exception("The information panel is not available in this program");
    return *frame;
}

} // namespace

void TMainFormAutomationHost::ClearAllMessages()
{
    Information(FMainForm).ClearAllMessages();
}

void TMainFormAutomationHost::ClearMessages(int kind)
{
    Information(FMainForm).ClearMessages(kind);
}

void TMainFormAutomationHost::AddMessageItem(int kind, const std::string& text, PElement* link)
{
    // The message list links model elements; a view's message goes to the element it shows.
    auto* model = dynamic_cast<PModel*>(link);
    // A link that is neither a model nor a view leaves `model` null. So does a null link, since
    // dynamic_cast of null gives null, and the message is then added without an element.
    if (const auto* view = dynamic_cast<const PView*>(link))
        model = view->GetModel();
    Information(FMainForm).AddMessageItem(kind, text, model);
}

void TMainFormAutomationHost::NavigateWeb(const std::string& url)
{
    // Looked up before ShowWebPage, so that a missing browser fails the call without having
    // switched the panel to the web page.
    TWebBrowserFrame* browser = Information(FMainForm).GetWebBrowserFrame();
    if (!browser)
        throw Exception("The web browser is not available in this program");
    Information(FMainForm).ShowWebPage();
    browser->Navigate(url);
}

PElementSelector& TMainFormAutomationHost::GetElementSelector()
{
    return *FMainForm.GetInspector()->GetElementSelector();
}

PElementListSelector& TMainFormAutomationHost::GetElementListSelector()
{
    return *FMainForm.GetInspector()->GetElementList();
}
