/*
 * Drives the application's automation object through its COM interfaces and checks the effect on
 * the model behind it. The tests make their application objects by class ID, which works once
 * SetUp has registered the class factory, while the fixture's App and Project look at the same
 * model directly. Calls are judged by their HRESULT, by the error information they leave on the
 * thread and by the undo count, which shows whether a call left a step. Tests that install a
 * callback or a host for the whole process take it away again before they end.
 */
#include "appcore/application/morvane_application.h"
#include "appcore/events/event_publisher.h"
#include "automation/server/automation_host.h"
#include "automation/server/automation_server.h"
#include "automation/server/morvane_application_auto.h"
#include "automation/tests/automation_fixture.h"
#include "framework/model/diagram.h"
#include "framework/model/model.h"
#include "framework/views/diagram_view.h"
#include "framework/views/view.h"
#include "nls/messages/message_table.h"
#include "platform/mcom/activation.h"
#include "platform/mcom/com_object.h"
#include "platform/mcom/error_info.h"
#include "platform/mcom/ole_variant.h"
#include "platform/mcom/wide_string.h"
#include "umlmodel/generated/uml_diagram.h"
#include "umlmodel/generated/uml_project.h"

#include <vector>

using namespace MORVANE;

namespace {

// Keeps the kinds in the order they arrive, so comparing the whole vector also shows that no
// unwanted kind came.
class TRecordingSubscriber final : public ComObject<IEventSubscriber> {
public:
    HRESULT NotifyEvent(EventKind kind) override
    {
        Kinds.push_back(kind);
        return S_OK;
    }
    std::vector<int> Kinds;
};

class ApplicationAutoTest : public AutomationTest {
protected:
    void SetUp() override
    {
        AutomationTest::SetUp();
        // CreateApplication activates by class ID, and that finds the class only after this
        // registration.
        TAutomationServer::RegisterClassFactory();
    }

    static ComPtr<IMorvaneApplication> CreateApplication()
    {
        ComPtr<IMorvaneApplication> application;
        // A fatal assertion cannot be used in a function that returns a value, so a failed
        // activation is only recorded here and the caller gets a null pointer.
        EXPECT_EQ(CoCreateInstance(CLSID_MorvaneApplication, nullptr, CLSCTX_LOCAL_SERVER,
                      IID_IMorvaneApplication, application.ReceiveVoid()),
            S_OK);
        return application;
    }
};

TEST_F(ApplicationAutoTest, EachCreationIsANewObjectSharingTheServiceWrappers)
{
    const ComPtr<IMorvaneApplication> first = CreateApplication();
    const ComPtr<IMorvaneApplication> second = CreateApplication();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.Get(), second.Get());
    // The count is kept for the class as a whole, so 2 also requires that no earlier test left an
    // application object alive.
    EXPECT_EQ(PMorvaneApplicationAuto::GetInstanceCount(), 2);
    ComPtr<IUMLFactory> factory1, factory2;
    ComPtr<IEventPublisher> publisher1, publisher2;
    ASSERT_EQ(first->get_UMLFactory(factory1.Receive()), S_OK);
    ASSERT_EQ(second->get_UMLFactory(factory2.Receive()), S_OK);
    ASSERT_EQ(first->get_EventPublisher(publisher1.Receive()), S_OK);
    ASSERT_EQ(second->get_EventPublisher(publisher2.Receive()), S_OK);
    EXPECT_EQ(factory1.Get(), factory2.Get());
    EXPECT_EQ(publisher1.Get(), publisher2.Get());
    ComPtr<IMetaModel> metaModel;
    ASSERT_EQ(first->get_MetaModel(metaModel.Receive()), S_OK);
    EXPECT_TRUE(metaModel);
}

TEST_F(ApplicationAutoTest, LateBoundClientsReachTheProjectAndPaths)
{
    PModel* package = Create("Package", "Sales");
    PModel* order = Create("Class", "Order", package);
    const ComPtr<IDispatch> application = CreateApplication().As<IDispatch>();
    ASSERT_TRUE(application);

    // Written in lower case to show that the lookup of names ignores case, as late-bound script
    // clients expect. The ID checked below is part of the contract with clients that have stored
    // the number.
    const WideString getProject("getproject");
    OLECHAR* names[] = { getProject.Get() };
    DISPID id = 0;
    ASSERT_EQ(application->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
    EXPECT_EQ(id, 0x209);
    DISPPARAMS none { nullptr, nullptr, 0, 0 };
    OleVariant project;
    ASSERT_EQ(
        application->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &none, project.Receive(), nullptr, nullptr),
        S_OK);
    ASSERT_EQ(project.Get().vt, VT_DISPATCH);
    ComPtr<IUnknown> identity;
    // COM promises a single pointer per object for IUnknown only, so identity is compared after
    // asking for that interface and not on the IDispatch pointer in the variant.
    project.Get().pdispVal->QueryInterface(IID_IUnknown, identity.ReceiveVoid());
    EXPECT_EQ(identity.Get(), WrappedProject().Get());

    // The first segment names the project, whatever it says.
    const ComPtr<IMorvaneApplication> early = application.As<IMorvaneApplication>();
    for (const char* path : { "Untitled::Sales::Order", "x::Sales::Order" }) {
        ComPtr<IElement> found;
        ASSERT_EQ(early->FindByPathname(WideString(path).Get(), found.Receive()), S_OK);
        EXPECT_EQ(static_cast<IUnknown*>(found.Get()), static_cast<IUnknown*>(Wrap<IElement>(order).Get()))
            << path;
    }
    // A path that leads to no element is an answer and not a failure: the call returns S_OK with a
    // null element.
    ComPtr<IElement> missing;
    ASSERT_EQ(early->FindByPathname(WideString("x::Sales::Nothing").Get(), missing.Receive()), S_OK);
    EXPECT_FALSE(missing);
}

TEST_F(ApplicationAutoTest, DeletesResolveTheirArgumentAndIgnoreNull)
{
    PModel* order = Create("Class", "Order");
    const ComPtr<IMorvaneApplication> application = CreateApplication();
    const int before = UndoCount();
    // Null means nothing to delete: both calls succeed and the undo count stays. The real delete
    // that follows adds exactly one step, which the Undo at the end takes back.
    EXPECT_EQ(application->DeleteModel(nullptr), S_OK);
    EXPECT_EQ(application->DeleteView(nullptr), S_OK);
    EXPECT_EQ(UndoCount(), before);
    ASSERT_EQ(application->DeleteModel(Wrap<IModel>(order).Get()), S_OK);
    EXPECT_EQ(UndoCount(), before + 1);
    EXPECT_EQ(Project->FindByName("Order"), nullptr);
    VARIANT_BOOL canUndo = VARIANT_FALSE;
    ASSERT_EQ(application->CanUndo(&canUndo), S_OK);
    EXPECT_EQ(canUndo, VARIANT_TRUE);
    ASSERT_EQ(application->Undo(), S_OK);
    EXPECT_NE(Project->FindByName("Order"), nullptr);
}

TEST_F(ApplicationAutoTest, DeletesAndMovesThatCannotBeAreFailures)
{
    PModel* order = Create("Class", "Order");
    // The machine is owned by the class. Its Top state, which comes with it, is one of the two
    // elements below that cannot be deleted by themselves.
    PModel* machine = App->CreateModel(order, "StateMachine", 0, nullptr, nullptr, -1, nullptr);
    PModel* outer = Create("Package", "Outer");
    PModel* inner = Create("Package", "Inner", outer);
    ASSERT_TRUE(machine && outer && inner);
    const ComPtr<IMorvaneApplication> application = CreateApplication();
    const int before = UndoCount();
    // The project and the Top state are each part of something that cannot do without them, so
    // deleting either is refused with the same message.
    for (PModel* alone :
        { static_cast<PModel*>(Project), dynamic_cast<PModel*>(machine->MOF_GetReference("Top")) }) {
        EXPECT_EQ(application->DeleteModel(Wrap<IModel>(alone).Get()), E_UNEXPECTED) << alone->GetClassName();
        EXPECT_EQ(ErrorText(), MessageText(TMessageKey::ERR_IMPROPER_ELEMENET));
    }
    // Inner is owned by Outer, so this move would put a package inside itself. The refusal must
    // leave the owner as it was and add no undo step.
    EXPECT_EQ(Wrap<IModel>(outer)->RelocateTo(Wrap<IModel>(inner).Get()), E_UNEXPECTED);
    EXPECT_EQ(ErrorText(), MessageText(TMessageKey::ERR_IMPROPER_ELEMENET));
    EXPECT_EQ(outer->GetOwner(), Project);
    EXPECT_NE(machine->MOF_GetReference("Top"), nullptr);
    EXPECT_EQ(UndoCount(), before);
}

// Records the links of the messages it is given.
class TMessageHost final : public TAutomationHost {
public:
    void AddMessageItem(int, const std::string&, PElement* link) override { Links.push_back(link); }
    // Holds plain pointers for comparison by address; the elements stay owned by the model.
    std::vector<PElement*> Links;
};

TEST_F(ApplicationAutoTest, AMessageLinksTheElementItWasGivenEvenAView)
{
    PModel* order = Create("Class", "Order");
    PUMLDiagram* diagram = App->CreateDiagram(Project, "ClassDiagram", false);
    ASSERT_NE(diagram, nullptr);
    PView* view = App->CreateView(diagram->GetDiagramView(), order, "", nullptr, nullptr);
    ASSERT_NE(view, nullptr);
    TMessageHost host;
    // The host lives on this test's stack, so it must be taken back before the test returns. The
    // checks in between are EXPECT and not ASSERT, because an early return would skip the reset
    // and leave later calls with a dangling host.
    SetAutomationHost(&host);
    const ComPtr<IMorvaneApplication> application = CreateApplication();
    EXPECT_EQ(
        application->AddMessageItem(mkGeneral, WideString("view").Get(), Wrap<IElement>(view).Get()), S_OK);
    EXPECT_EQ(
        application->AddMessageItem(mkGeneral, WideString("model").Get(), Wrap<IElement>(order).Get()), S_OK);
    SetAutomationHost(nullptr);
    EXPECT_EQ(host.Links, (std::vector<PElement*> { view, order }));
}

TEST_F(ApplicationAutoTest, FailuresCarryTheProgIDAsSource)
{
    const ComPtr<IMorvaneApplication> application = CreateApplication();
    ComPtr<IDiagram> diagram;
    // No diagram is open, so index 0 is already out of range, and the message names the index that
    // was asked for.
    EXPECT_EQ(application->GetOpenedDiagramAt(0, diagram.Receive()), E_UNEXPECTED);
    ComPtr<IErrorInfo> info;
    // GetErrorInfo hands over the thread's error object and clears it, so it is fetched once and
    // then asked for text, source and GUID.
    ASSERT_EQ(GetErrorInfo(0, info.Receive()), S_OK);
    WideString description, source;
    info->GetDescription(description.Receive());
    info->GetSource(source.Receive());
    GUID guid {};
    info->GetGUID(&guid);
    EXPECT_EQ(description.ToUtf8(), "List index out of bounds (0)");
    EXPECT_EQ(source.ToUtf8(), "MORVANE.MorvaneApplication");
    EXPECT_EQ(guid, IID_IMorvaneApplication);

    // Unlike DeleteModel and DeleteView, these members need an element, so null is a failure. This
    // holds for the message link too, even when the text is given.
    for (const HRESULT hr : { application->OpenDiagram(nullptr), application->CloseDiagram(nullptr),
             application->SelectInModelExplorer(nullptr),
             application->AddMessageItem(mkGeneral, WideString("x").Get(), nullptr) })
        EXPECT_EQ(hr, E_UNEXPECTED);
}

TEST_F(ApplicationAutoTest, BracketsAClientLeftOpenCloseWhenItsObjectGoes)
{
    ComPtr<IMorvaneApplication> batch = CreateApplication();
    const ComPtr<IMorvaneApplication> other = CreateApplication();
    // Three brackets stay open: two nested updates and one group. Releasing the object has to
    // close all of them, for a single update left over would keep IsUpdating true.
    ASSERT_EQ(batch->BeginUpdate(), S_OK);
    ASSERT_EQ(batch->BeginUpdate(), S_OK);
    ASSERT_EQ(batch->BeginGroupAction(), S_OK);
    // Made directly in the application while the client's group is open, so the element belongs to
    // that group.
    PModel* order = Create("Class", "Order");
    EXPECT_TRUE(App->IsUpdating());
    // Another client cannot close this one's brackets.
    const int open = App->GetUpdateCount();
    // The other client has no bracket of its own, so both calls succeed and change nothing. A
    // client may therefore call End without checking first.
    ASSERT_EQ(other->EndUpdate(), S_OK);
    ASSERT_EQ(other->EndGroupAction(), S_OK);
    EXPECT_EQ(App->GetUpdateCount(), open);

    // Dropping the only reference ends the object. Its group is closed and not cancelled: Order
    // stays as an undoable step, which the Undo below removes.
    batch = nullptr;
    EXPECT_FALSE(App->IsUpdating());
    VARIANT_BOOL canUndo = VARIANT_FALSE;
    ASSERT_EQ(other->CanUndo(&canUndo), S_OK);
    EXPECT_EQ(canUndo, VARIANT_TRUE);
    ASSERT_EQ(other->Undo(), S_OK);
    EXPECT_EQ(Project->FindByName("Order"), nullptr);
    (void)order;
}

// A client cancels its own group only: what it made is taken back and leaves no step, and a
// client without a group open cancels nothing.
TEST_F(ApplicationAutoTest, AClientCancelsItsOwnGroupOnly)
{
    const ComPtr<IMorvaneApplication> batch = CreateApplication();
    const ComPtr<IMorvaneApplication> other = CreateApplication();
    // A step of its own before the group. If the cancelled group left even an empty step behind,
    // the last Undo would take that one and Before would still be found.
    Create("Class", "Before");
    ASSERT_EQ(batch->BeginGroupAction(), S_OK);
    Create("Class", "Order");
    ASSERT_EQ(other->CancelGroupAction(), S_OK);
    EXPECT_TRUE(App->IsUpdating());
    EXPECT_NE(Project->FindByName("Order"), nullptr);
    ASSERT_EQ(batch->CancelGroupAction(), S_OK);
    EXPECT_FALSE(App->IsUpdating());
    EXPECT_EQ(Project->FindByName("Order"), nullptr);
    ASSERT_EQ(batch->EndGroupAction(), S_OK) << "nothing left to close";
    ASSERT_EQ(other->Undo(), S_OK);
    EXPECT_EQ(Project->FindByName("Before"), nullptr) << "the step before the group is the next to undo";
}

TEST_F(ApplicationAutoTest, TheLastReleasedObjectIsReported)
{
    int reports = 0;
    // The callback is shared by the class and captures a local counter by reference. It is reset
    // at the end of the test, or the last release in a later test would write to a counter that no
    // longer exists.
    PMorvaneApplicationAuto::OnLastReleased() = [&] { ++reports; };
    ComPtr<IMorvaneApplication> first = CreateApplication();
    ComPtr<IMorvaneApplication> second = CreateApplication();
    // One object is still alive, so nothing is reported yet; the report comes when the count falls
    // from 1 to 0.
    first = nullptr;
    EXPECT_EQ(reports, 0);
    second = nullptr;
    EXPECT_EQ(reports, 1);
    PMorvaneApplicationAuto::OnLastReleased() = nullptr;
}

TEST_F(ApplicationAutoTest, SubscribersHearTheirKindsAndWrongKindsAreRefused)
{
    const ComPtr<IMorvaneApplication> application = CreateApplication();
    ComPtr<IEventPublisher> publisher;
    ASSERT_EQ(application->get_EventPublisher(publisher.Receive()), S_OK);
    const auto subscriber = MakeComObject<TRecordingSubscriber>();
    // The casts carry numbers that are not event kinds, one above and one below, and Subscribe
    // must refuse both instead of storing them.
    EXPECT_EQ(publisher->Subscribe(subscriber.Get(), static_cast<EventKind>(21)), E_INVALIDARG);
    EXPECT_EQ(publisher->Subscribe(subscriber.Get(), static_cast<EventKind>(-1)), E_INVALIDARG);
    ASSERT_EQ(publisher->Subscribe(subscriber.Get(), EVK_ELEMENTS_ADDED), S_OK);
    // Published first although nobody here subscribed to it: the vector must hold the second kind
    // alone, which shows that delivery is filtered by kind.
    GlobalEventPublisher()->PublishEvent(EVK_MODELS_CHANGED);
    GlobalEventPublisher()->PublishEvent(EVK_ELEMENTS_ADDED);
    EXPECT_EQ(subscriber->Kinds, std::vector<int> { EVK_ELEMENTS_ADDED });
    ASSERT_EQ(publisher->UnsubscribeAll(subscriber.Get()), S_OK);
}

} // namespace
