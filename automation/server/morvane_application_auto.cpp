/*
 * Carries out what clients ask of the application object, passing the work to the program's
 * application, to the user-interface host, or to the shared service wrappers. Client elements are
 * first resolved to the program's own objects, and results go back through the frame's guards. The
 * state kept per instance is its caller and the numbers of update and group brackets it has open,
 * which the destructor uses to close what is left. The constructor and destructor also keep the
 * instance count and the process count in step, and together these decide when the last-release
 * listener fires.
 */
#include "automation/server/morvane_application_auto.h"

#include "appcore/application/application_exceptions.h"
#include "appcore/application/morvane_application.h"
#include "automation/generated/sdk/diagram.h"
#include "automation/generated/sdk/extension_manager.h"
#include "automation/generated/sdk/meta_model.h"
#include "automation/generated/sdk/model.h"
#include "automation/generated/sdk/uml_project.h"
#include "automation/generated/sdk/view.h"
#include "automation/server/automation_host.h"
#include "automation/server/service_wrappers.h"
#include "framework/extensions/extension_manager.h"
#include "framework/model/diagram.h"
#include "framework/model/meta_model.h"
#include "framework/model/model.h"
#include "framework/undo/undo_exceptions.h"
#include "framework/views/view.h"
#include "platform/mcom/activation.h"
#include "platform/mcom/bstr.h"
#include "platform/rtl/format.h"
#include "umlmodel/generated/uml_project.h"

namespace {

// Counts live application objects alone, whereas the process count also includes the factory's
// locks. It is a plain int because everything runs on the user-interface thread.
int InstanceCount = 0;

// The one wrapper of a service object, through the caller's interface.
template <class I> HRESULT Service(PAutoWrapper& self, TService service, I** value)
{
    if (!value)
        return E_POINTER;
    *value = nullptr;
    // The cast hides the interface type from the compiler, so each caller must pair the service
    // with its own interface, as svFactory with IUMLFactory.
    return self.Guard([&] { HandOutService(service, reinterpret_cast<void**>(value)); });
}

template <class T> T& Required(T* element, const char* what)
{
    // `what` opens the message: "A diagram" gives "A diagram is required".
    if (!element)
        throw Exception(std::string(what) + " is required");
    return *element;
}

} // namespace

PMorvaneApplicationAuto::PMorvaneApplicationAuto()
    : PAutoFrame(MORVANE::IID_IMorvaneApplication)
{
    // Taken once, at creation, and used for each later group bracket; it stays 0 if there is no
    // application yet.
    if (const PMorvaneApplication* application = GlobalMorvaneApplication())
        FCaller = application->GetCaller();
    ++InstanceCount;
    // Paired with the CoReleaseServerProcess in the destructor.
    CoAddRefServerProcess();
}

PMorvaneApplicationAuto::~PMorvaneApplicationAuto()
{
    // What the client left open would otherwise hold back every later refresh and undo step.
    if (PMorvaneApplication* application = GlobalMorvaneApplication()) {
        // An exception leaving a destructor would end the program, so errors are logged here
        // instead.
        try {
            const TScopedCaller caller(application, FCaller);
            // With two groups and one update open, this ends the two groups first and then the
            // update, with the same arguments that a client's plain EndUpdate uses.
            for (; FOpenGroups > 0; --FOpenGroups)
                application->EndGroupAction();
            for (; FOpenUpdates > 0; --FOpenUpdates)
                application->EndUpdate(false, true);
        } catch (const std::exception& error) {
            application->Log(error.what());
        }
    }
    --InstanceCount;
    // The release stands first in the condition so that it runs each time, whatever the other
    // tests say. A client's LockServer(TRUE) keeps the process count above zero, and then the
    // listener is not fired here even for the last instance.
    if (CoReleaseServerProcess() == 0 && InstanceCount == 0 && OnLastReleased())
        OnLastReleased()();
}

std::function<void()>& PMorvaneApplicationAuto::OnLastReleased()
{
    // Returned by reference so that the program can assign its listener; until it does, the
    // function is empty and the destructor skips it.
    static std::function<void()> listener;
    return listener;
}

int PMorvaneApplicationAuto::GetInstanceCount()
{
    return InstanceCount;
}

HRESULT PMorvaneApplicationAuto::get_Visible(VARIANT_BOOL* Value)
{
    return ValueResult(
        *this, Value, [] { return AutomationHost().IsMainWindowVisible() ? VARIANT_TRUE : VARIANT_FALSE; });
}

HRESULT PMorvaneApplicationAuto::put_Visible(VARIANT_BOOL Value)
{
    return Guard([&] { AutomationHost().SetMainWindowVisible(Value != VARIANT_FALSE); });
}

HRESULT PMorvaneApplicationAuto::get_UMLFactory(MORVANE::IUMLFactory** Value)
{
    return Service(*this, TService::svFactory, Value);
}

HRESULT PMorvaneApplicationAuto::get_ProjectManager(MORVANE::IProjectManager** Value)
{
    return Service(*this, TService::svProjectManager, Value);
}

HRESULT PMorvaneApplicationAuto::get_SelectionManager(MORVANE::ISelectionManager** Value)
{
    return Service(*this, TService::svSelectionManager, Value);
}

HRESULT PMorvaneApplicationAuto::get_ElementSelector(MORVANE::IElementSelector** Value)
{
    return Service(*this, TService::svElementSelector, Value);
}

HRESULT PMorvaneApplicationAuto::get_MetaModel(MORVANE::IMetaModel** Value)
{
    // The meta model and the extension manager are wrapped as ordinary program objects through
    // ObjectResult and do not go through the service table.
    return ObjectResult(*this, Value, [] { return GlobalMetaModel(); });
}

HRESULT PMorvaneApplicationAuto::get_ExtensionManager(MORVANE::IExtensionManager** Value)
{
    return ObjectResult(*this, Value, [] { return GlobalExtensionManager(); });
}

HRESULT PMorvaneApplicationAuto::get_ElementListSelector(MORVANE::IElementListSelector** Value)
{
    return Service(*this, TService::svElementListSelector, Value);
}

HRESULT PMorvaneApplicationAuto::get_EventPublisher(MORVANE::IEventPublisher** Value)
{
    return Service(*this, TService::svEventPublisher, Value);
}

HRESULT PMorvaneApplicationAuto::GetProject(MORVANE::IUMLProject** ReturnValue)
{
    return ObjectResult(*this, ReturnValue, [] { return AutoApplication().GetProject(); });
}

HRESULT PMorvaneApplicationAuto::FindByPathname(BSTR Pathname, MORVANE::IElement** ReturnValue)
{
    return ObjectResult(*this, ReturnValue, [&]() -> PModel* {
        const PUMLProject* project = AutoApplication().GetProject();
        const std::string path = BstrToUtf8(Pathname);
        const size_t separator = path.find("::");
        // No open project or no "::" in the path counts as not found, giving null and no error.
        if (!project || separator == std::string::npos)
            return nullptr;
        // Drops the part up to and including the first separator: in "Untitled::Logical
        // View::Order" it is found at 8, so the search gets "Logical View::Order" from position
        // 10. The view borrows from `path`, which must therefore stay a named local until the
        // search returns.
        return project->FindByRelativePathname(std::string_view(path).substr(separator + 2));
    });
}

HRESULT PMorvaneApplicationAuto::ClearHistory()
{
    return Guard([&] { AutoApplication().ClearHistory(); });
}

HRESULT PMorvaneApplicationAuto::Undo()
{
    return Guard([&] { AutoApplication().Undo(); });
}

HRESULT PMorvaneApplicationAuto::Redo()
{
    return Guard([&] { AutoApplication().Redo(); });
}

HRESULT PMorvaneApplicationAuto::CanUndo(VARIANT_BOOL* ReturnValue)
{
    // Converted explicitly because VARIANT_TRUE is -1, while a C++ true would arrive as 1.
    return ValueResult(
        *this, ReturnValue, [] { return AutoApplication().CanUndo() ? VARIANT_TRUE : VARIANT_FALSE; });
}

HRESULT PMorvaneApplicationAuto::CanRedo(VARIANT_BOOL* ReturnValue)
{
    return ValueResult(
        *this, ReturnValue, [] { return AutoApplication().CanRedo() ? VARIANT_TRUE : VARIANT_FALSE; });
}

HRESULT PMorvaneApplicationAuto::Copy()
{
    return Guard([] { AutoApplication().Copy(); });
}

HRESULT PMorvaneApplicationAuto::Cut()
{
    return Guard([] { AutoApplication().Cut(); });
}

HRESULT PMorvaneApplicationAuto::Paste()
{
    return Guard([] { AutoApplication().Paste(); });
}

HRESULT PMorvaneApplicationAuto::DeleteModel(MORVANE::IModel* AModel)
{
    return Guard([&] {
        // An argument that does not resolve to a model deletes nothing and raises nothing here.
        if (auto* model = dynamic_cast<PModel*>(ResolveElement(AModel, "Model")))
            AutoApplication().DeleteModel(model);
    });
}

HRESULT PMorvaneApplicationAuto::DeleteView(MORVANE::IView* AView)
{
    return Guard([&] {
        if (auto* view = dynamic_cast<PView*>(ResolveElement(AView, "View")))
            AutoApplication().DeleteView(view);
    });
}

HRESULT PMorvaneApplicationAuto::DeleteSelectedModels()
{
    return Guard([&] { AutoApplication().DeleteSelectedModels(); });
}

HRESULT PMorvaneApplicationAuto::DeleteSelectedViews()
{
    return Guard([&] { AutoApplication().DeleteSelectedViews(); });
}

HRESULT PMorvaneApplicationAuto::DeleteSelectedModelsAndViews()
{
    return Guard([&] { AutoApplication().DeleteSelectedModelsAndViews(); });
}

HRESULT PMorvaneApplicationAuto::GetOptionValue(BSTR SchemaID, BSTR Key, VARIANT* ReturnValue)
{
    if (!ReturnValue)
        return E_POINTER;
    // Sets the variant to empty without freeing earlier contents, as an out parameter arrives
    // uninitialised. If the lookup then fails, the client still holds a valid variant.
    VariantInit(ReturnValue);
    return Guard(
        [&] { AutomationHost().GetOptionValue(BstrToUtf8(SchemaID), BstrToUtf8(Key), ReturnValue); });
}

HRESULT PMorvaneApplicationAuto::Log(BSTR Text)
{
    return Guard([&] { AutoApplication().Log(BstrToUtf8(Text)); });
}

HRESULT PMorvaneApplicationAuto::BeginUpdate()
{
    return Guard([&] {
        AutoApplication().BeginUpdate();
        // Counted after the call, so a BeginUpdate that raised is not closed later by EndUpdate2
        // or the destructor.
        ++FOpenUpdates;
    });
}

HRESULT PMorvaneApplicationAuto::EndUpdate()
{
    return EndUpdate2(VARIANT_FALSE, VARIANT_TRUE);
}

HRESULT PMorvaneApplicationAuto::EndUpdate2(VARIANT_BOOL CompletelyRebuild, VARIANT_BOOL UseUpdateLock)
{
    return Guard([&] {
        // Another client's bracket is not this one's to close.
        if (FOpenUpdates == 0)
            return;
        // Lowered before the call: should EndUpdate raise, the destructor will not end the same
        // bracket again.
        --FOpenUpdates;
        AutoApplication().EndUpdate(CompletelyRebuild != VARIANT_FALSE, UseUpdateLock != VARIANT_FALSE);
    });
}

HRESULT PMorvaneApplicationAuto::BeginGroupAction()
{
    return Guard([&] {
        // The group is opened under this instance's caller, and the ending and cancelling calls
        // use the same one. The scope lasts to the end of the lambda, so it covers the call below.
        const TScopedCaller caller(&AutoApplication(), FCaller);
        AutoApplication().BeginGroupAction();
        ++FOpenGroups;
    });
}

HRESULT PMorvaneApplicationAuto::EndGroupAction()
{
    return Guard([&] {
        // A surplus end from this client returns quietly and leaves other clients' groups alone.
        if (FOpenGroups == 0)
            return;
        --FOpenGroups;
        const TScopedCaller caller(&AutoApplication(), FCaller);
        AutoApplication().EndGroupAction();
    });
}

HRESULT PMorvaneApplicationAuto::CancelGroupAction()
{
    return Guard([&] {
        if (FOpenGroups == 0)
            return;
        const TScopedCaller caller(&AutoApplication(), FCaller);
        // Refused while a change runs, or for what it cannot take back, it stays open: still this
        // client's to end.
        try {
            // With one group open, success or an undo that raised leaves the count at 0, while
            // EEngineBusy and ECancelGroupRefused leave it at 1, so that a later EndGroupAction or
            // the destructor can still close the group. The two named handlers must stay ahead of
            // the general one, which would otherwise lower the count for them too.
            AutoApplication().CancelGroupAction();
        } catch (const EEngineBusy&) {
            throw;
        } catch (const ECancelGroupRefused&) {
            throw;
        } catch (...) {
            // An undo that raised ended the group, keeping what it could not take back.
            --FOpenGroups;
            throw;
        }
        --FOpenGroups;
    });
}

HRESULT PMorvaneApplicationAuto::EnableGeneralEditMenu()
{
    return Guard([&] { AutomationHost().SetGeneralEditMenuEnabled(true); });
}

HRESULT PMorvaneApplicationAuto::DisableGeneralEditMenu()
{
    return Guard([&] { AutomationHost().SetGeneralEditMenuEnabled(false); });
}

HRESULT PMorvaneApplicationAuto::OpenDiagram(MORVANE::IDiagram* ADiagram)
{
    return Guard([&] {
        // Called for its check alone. A null argument raises, whereas a diagram that no longer
        // resolves is passed over below.
        Required(ADiagram, "A diagram");
        if (auto* diagram = dynamic_cast<PDiagram*>(ResolveElement(ADiagram, "Diagram")))
            AutomationHost().OpenDiagram(*diagram);
    });
}

HRESULT PMorvaneApplicationAuto::CloseDiagram(MORVANE::IDiagram* ADiagram)
{
    return Guard([&] {
        Required(ADiagram, "A diagram");
        if (auto* diagram = dynamic_cast<PDiagram*>(ResolveElement(ADiagram, "Diagram")))
            AutomationHost().CloseDiagram(*diagram);
    });
}

HRESULT PMorvaneApplicationAuto::CloseActiveDiagram()
{
    return Guard([&] { AutomationHost().CloseActiveDiagram(); });
}

HRESULT PMorvaneApplicationAuto::CloseAllDiagrams()
{
    return Guard([&] { AutomationHost().CloseAllDiagrams(); });
}

HRESULT PMorvaneApplicationAuto::GetOpenedDiagramAt(int32_t Index, MORVANE::IDiagram** ReturnValue)
{
    return ObjectResult(*this, ReturnValue, [&] {
        const TAutomationHost& host = AutomationHost();
        // Checked here before the host is asked: with three diagrams open, 0 to 2 are valid and 3
        // raises "List index out of bounds (3)".
        if (Index < 0 || Index >= host.GetOpenedDiagramCount())
            throw EListError(Format("List index out of bounds (%d)", { Index }));
        return host.GetOpenedDiagramAt(Index);
    });
}

HRESULT PMorvaneApplicationAuto::GetOpenedDiagramCount(int32_t* ReturnValue)
{
    return ValueResult(*this, ReturnValue, [] { return AutomationHost().GetOpenedDiagramCount(); });
}

HRESULT PMorvaneApplicationAuto::SelectInModelExplorer(MORVANE::IModel* AModel)
{
    return Guard([&] {
        Required(AModel, "A model");
        if (auto* model = dynamic_cast<PModel*>(ResolveElement(AModel, "Model")))
            AutomationHost().SelectInModelExplorer(*model);
    });
}

HRESULT PMorvaneApplicationAuto::ClearAllMessages()
{
    return Guard([&] { AutomationHost().ClearAllMessages(); });
}

HRESULT PMorvaneApplicationAuto::ClearMessages(MORVANE::InformationMessageKind Kind)
{
    // The host takes the kind as a plain number, so the enumeration of the automation interface
    // stays on this side.
    return Guard([&] { AutomationHost().ClearMessages(static_cast<int>(Kind)); });
}

HRESULT PMorvaneApplicationAuto::AddMessageItem(
    MORVANE::InformationMessageKind Kind, BSTR Text, MORVANE::IElement* ElementLink)
{
    return Guard([&] {
        Required(ElementLink, "An element");
        // Unlike the diagram calls, this hands the resolved pointer on untested, so the host gets
        // the message even when the link resolves to null.
        AutomationHost().AddMessageItem(
            static_cast<int>(Kind), BstrToUtf8(Text), ResolveElement(ElementLink, "Element"));
    });
}

HRESULT PMorvaneApplicationAuto::NavigateWeb(BSTR URL)
{
    return Guard([&] { AutomationHost().NavigateWeb(BstrToUtf8(URL)); });
}

HRESULT PMorvaneApplicationAuto::Exit()
{
    return Guard([&] { AutomationHost().Exit(); });
}

HRESULT PMorvaneApplicationAuto::get_Handle(int32_t* Value)
{
    return ValueResult(*this, Value, [] { return AutomationHost().GetHandle(); });
}
