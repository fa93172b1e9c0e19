/*
 * Runs an add-in whose COM object fills a tab in one of the program's panes. ReadRegistryValues
 * settles the place, and Connect then either builds object and tab through ShowPane or takes them
 * down through DisconnectPane. A failed ShowPane and the destructor use the same teardown.
 * FOleObject and FTabSheet are the shared state, and a partial failure can leave a tab without an
 * object, so the teardown tests each on its own.
 */
#include "shell/addins/frame_window_add_in.h"

#include "automation/generated/sdk/morvane_add_in_pane.h"
#include "platform/mcom/activation.h"
#include "platform/mcom/error_info.h"
#include "platform/qt/controls/dx_tab_sheet.h"
#include "platform/rtl/strings.h"
#include "shell/addins/add_in_call.h"
#include "shell/addins/add_in_exceptions.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Letter case and outer spaces do not matter: " Inspector " gives Inspector. Other text gives
// None, which ReadRegistryValues refuses.
TFrameWindowPlace PlaceOf(std::string_view text)
{
    const std::string place = LowerCase(Trim(text));
    if (place == "browser") {
        return TFrameWindowPlace::Browser;
    }
    if (place == "inspector") {
        return TFrameWindowPlace::Inspector;
    }
    if (place == "information") {
        return TFrameWindowPlace::Information;
    }
    return TFrameWindowPlace::None;
}

// Whether `widget`, as the object answered it, is one of the tab's own children: compared as
// addresses only, so a wrong answer is never used as a widget.
QWidget* ChildAt(QWidget* tab, void* widget)
{
    // Direct children only: a widget nested deeper in the tab is refused, and a null answer
    // matches nothing.
    for (QWidget* child : tab->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (static_cast<void*>(child) == widget) {
            return child;
        }
    }
    return nullptr;
}

} // namespace

PFrameWindowAddIn::~PFrameWindowAddIn()
{
    // FinalizeAddIn has to come before DisconnectPane, which lets the object go. Switching the
    // add-in off through Connect does not send it.
    if (FOleObject) {
        if (ComPtr<MORVANE::IMorvaneAddIn> addIn
            = QueryAddInObject<MORVANE::IMorvaneAddIn>(FOleObject.Get())) {
            CallAddIn([&] { return addIn->FinalizeAddIn(); });
            ReleaseAddInObject(addIn);
        }
    }
    DisconnectPane();
}

void PFrameWindowAddIn::ReadRegistryValues(TRegistry& key, const std::vector<std::string>& valueNames)
{
    PAddIn::ReadRegistryValues(key, valueNames);
    // InstalledDir and MenuFile may be empty for this kind of add-in; only the place is required.
    SetInstalledDir(ReadValue(key, valueNames, "InstalledDir"));
    SetMenuFile(ReadValue(key, valueNames, "MenuFile"));
    FPlace = PlaceOf(ReadValue(key, valueNames, "FrameWindowPlace"));
    if (FPlace == TFrameWindowPlace::None) {
        throw EAddInLoadingValuesException(
            FormatMessageText(TMessageKey::ERR_ADDIN_ITEM_REGVALUE, { "FrameWindowPlace" }));
    }
}

void PFrameWindowAddIn::LoadMenuFile()
{
    if (!GetMenuFile().empty()) {
        PAddIn::LoadMenuFile();
    }
}

void PFrameWindowAddIn::Connect(bool on)
{
    if (FPlace == TFrameWindowPlace::None) {
        return;
    }
    if (on) {
        // Needed only by an add-in that is switched on; an inactive one loads without it.
        if (GetCOMObj().empty()) {
            throw EAddInLoadingValuesException(MessageText(TMessageKey::ERR_ADDIN_COMOBJ_INVALID_PROGID));
        }
        try {
            ShowPane();
        } catch (const EAddInLoadingValuesException&) {
            // ShowPane may already have created the object and an unplaced tab; both are undone
            // before the error goes on to the caller.
            DisconnectPane();
            throw;
        }
    } else {
        DisconnectPane();
    }
}

void PFrameWindowAddIn::ShowPane()
{
    const std::string& progId = GetCOMObj();
    QTabWidget* pageControl = GetHost().GetPanePageControl(FPlace);
    QWidget* widget = nullptr;
    if (pageControl) {
        // Placed in the page control once the pane is there, so a failure shows no empty tab.
        FTabSheet = new TdxTabSheet;
        auto* layout = new QVBoxLayout(FTabSheet);
        layout->setContentsMargins(0, 0, 0, 0);
        CLSID clsid {};
        HRESULT result = CLSIDFromProgID(progId, &clsid);
        if (SUCCEEDED(result)) {
            result = CoCreateInstance(clsid, nullptr, CLSCTX_SERVER, IID_IUnknown, FOleObject.ReceiveVoid());
        }
        // Clears the error object the activation may have left on this thread, so a later call
        // does not read it as its own.
        SetErrorInfo(0, nullptr);
        ComPtr<MORVANE::IMorvaneAddInPane> pane;
        if (SUCCEEDED(result)) {
            pane = QueryAddInObject<MORVANE::IMorvaneAddInPane>(FOleObject.Get());
        }
        void* answered = nullptr;
        QWidget* parent = FTabSheet.data();
        // FTabSheet is tested again after the call because the add-in's code runs in between; the
        // QPointer turns null if the tab was deleted meanwhile.
        if (pane && SUCCEEDED(CallAddIn([&] { return pane->CreatePane(parent, &answered); })) && FTabSheet) {
            widget = ChildAt(FTabSheet, answered);
        }
        ReleaseAddInObject(pane);
        if (widget) {
            layout->addWidget(widget);
        }
    }
    // Each way to fail above ends here with one message: no page control, no object, no pane
    // interface, a failed CreatePane or a widget that is not the tab's child.
    if (!widget) {
        throw EAddInLoadingValuesException(
            FormatMessageText(TMessageKey::ERR_ADDIN_COMOBJ_CREATION, { progId }));
    }
    const QString caption = QString::fromStdString(GetDisplayName());
    FTabSheet->SetCaption(caption);
    pageControl->setCurrentIndex(pageControl->addTab(FTabSheet, GetIcon(), caption));
}

void PFrameWindowAddIn::DisconnectPane()
{
    // The object goes first, so that ClosePane runs while the tab and its widget still exist.
    if (FOleObject) {
        if (ComPtr<MORVANE::IMorvaneAddInPane> pane
            = QueryAddInObject<MORVANE::IMorvaneAddInPane>(FOleObject.Get())) {
            CallAddIn([&] { return pane->ClosePane(); });
            ReleaseAddInObject(pane);
        }
        ReleaseAddInObject(FOleObject);
    }
    if (FTabSheet) {
        // A tab that was never placed has no page control to leave.
        if (QTabWidget* pageControl = FTabSheet->PageControl()) {
            pageControl->removeTab(pageControl->indexOf(FTabSheet));
        }
        // removeTab does not delete the page, and deleteLater waits for the event loop, so the
        // page is hidden until then.
        FTabSheet->hide();
        // Later, not now: the pane's own code may be on the stack below this call.
        FTabSheet->deleteLater();
        FTabSheet = nullptr;
    }
}

ComPtr<MORVANE::IMorvaneAddIn> PFrameWindowAddIn::GetMenuActionTarget() const
{
    return QueryAddInObject<MORVANE::IMorvaneAddIn>(FOleObject.Get());
}
