/*
 * Drives the selection manager through its COM interface and checks the outcome against the model
 * and view objects behind the interfaces. The fixture creates an application object, takes the
 * selection manager from it and makes two classes; a helper adds a diagram with a view of each
 * when a test needs one. Tests make a selection call, then read the selection back as raw object
 * pointers, so expectations compare identity and order. The last test instead subscribes to the
 * event publisher and compares what the subscriber recorded while the selection calls ran.
 */
#include "appcore/application/morvane_application.h"
#include "appcore/events/event_publisher.h"
#include "automation/tests/automation_fixture.h"
#include "framework/model/document.h"
#include "framework/model/model.h"
#include "framework/views/diagram_view.h"
#include "framework/views/view.h"
#include "platform/mcom/com_object.h"
#include "umlmodel/generated/uml_diagram.h"
#include "umlmodel/generated/uml_project.h"

#include <vector>

using namespace MORVANE;

namespace {

class SelectionManagerAutoTest : public AutomationTest {
protected:
    // The base fixture is set up first because the classes are created in what it provides. A
    // failed ASSERT leaves this method early and Google Test then skips the test body, so tests
    // can use Selection without checking it.
    void SetUp() override
    {
        AutomationTest::SetUp();
        Application = NewApplicationObject();
        ASSERT_TRUE(Application);
        ASSERT_EQ(Application->get_SelectionManager(Selection.Receive()), S_OK);
        A = Create("Class", "A");
        B = Create("Class", "B");
    }
    // Interface pointers are dropped before the base fixture is torn down, the selection manager
    // ahead of the application object it came from. This also runs after a failed SetUp, where
    // clearing an empty pointer does no harm.
    void TearDown() override
    {
        Selection = nullptr;
        Application = nullptr;
        AutomationTest::TearDown();
    }

    // A class diagram showing A at (0, 0) and B at (300, 0), made active.
    PDiagramView* ActiveDiagramWithViews()
    {
        // Returns null if the diagram or its view could not be made, in which case ViewA and ViewB
        // stay null and no diagram is activated; callers assert on the result before using the
        // views.
        PUMLDiagram* diagram = App->CreateDiagram(Project, "ClassDiagram", false);
        PDiagramView* diagramView = diagram ? diagram->GetDiagramView() : nullptr;
        if (!diagramView)
            return nullptr;
        ViewA = App->CreateViewOf(diagramView, A, 0, 0);
        ViewB = App->CreateViewOf(diagramView, B, 300, 0);
        App->SetActiveDiagram(diagramView);
        return diagramView;
    }

    // The selected models, as the selection manager hands them out.
    std::vector<PObject*> SelectedModels()
    {
        std::vector<PObject*> result;
        // If the count call fails without writing, -1 keeps the loop from running and the result
        // is empty. EXPECT is used because ASSERT cannot return from a function that yields a
        // value.
        int32_t count = -1;
        EXPECT_EQ(Selection->GetSelectedModelCount(&count), S_OK);
        for (int32_t i = 0; i < count; ++i) {
            ComPtr<IModel> model;
            EXPECT_EQ(Selection->GetSelectedModelAt(i, model.Receive()), S_OK);
            result.push_back(ObjectOf(model.Get()));
        }
        return result;
    }
    // Depends on the active diagram: with none, the count is 0 and the result is empty, so an
    // empty list alone does not show that a diagram was active.
    std::vector<PObject*> SelectedViews()
    {
        std::vector<PObject*> result;
        int32_t count = -1;
        EXPECT_EQ(Selection->GetSelectedViewCount(&count), S_OK);
        for (int32_t i = 0; i < count; ++i) {
            ComPtr<IView> view;
            EXPECT_EQ(Selection->GetSelectedViewAt(i, view.Receive()), S_OK);
            result.push_back(ObjectOf(view.Get()));
        }
        return result;
    }

    ComPtr<IMorvaneApplication> Application;
    ComPtr<ISelectionManager> Selection;
    PModel* A = nullptr;
    PModel* B = nullptr;
    // Null until ActiveDiagramWithViews has run.
    PView* ViewA = nullptr;
    PView* ViewB = nullptr;
};

using Objects = std::vector<PObject*>;

TEST_F(SelectionManagerAutoTest, ModelMembersChangeTheSelectionAndNothingElse)
{
    const ComPtr<IModel> a = Wrap<IModel>(A);
    const ComPtr<IModel> b = Wrap<IModel>(B);
    // Baselines are taken after SetUp has created A and B, so those creations do not count as
    // changes made by the selection calls below.
    const int undoSteps = UndoCount();
    Project->GetDocument()->SetModified(false);
    struct Step {
        const char* Member;
        std::function<HRESULT()> Call;
        Objects Expected;
    };
    // The steps are cumulative: each starts from the selection the one before left, so reordering
    // them changes the expected lists. Null and unselected arguments succeed and leave the
    // selection alone; SelectModel(nullptr), for instance, keeps { B } rather than clearing it.
    const Step steps[] = {
        { "SelectModel", [&] { return Selection->SelectModel(a.Get()); }, { A } },
        { "SelectAdditionalModel", [&] { return Selection->SelectAdditionalModel(b.Get()); }, { A, B } },
        { "SelectAdditionalModel null", [&] { return Selection->SelectAdditionalModel(nullptr); }, { A, B } },
        { "DeselectModel", [&] { return Selection->DeselectModel(a.Get()); }, { B } },
        { "DeselectModel unselected", [&] { return Selection->DeselectModel(a.Get()); }, { B } },
        { "SelectModel null", [&] { return Selection->SelectModel(nullptr); }, { B } },
        { "DeselectAllModels", [&] { return Selection->DeselectAllModels(); }, {} },
        { "SelectModel again", [&] { return Selection->SelectModel(b.Get()); }, { B } },
        { "DeselectAll", [&] { return Selection->DeselectAll(); }, {} },
    };
    for (const Step& step : steps) {
        EXPECT_EQ(step.Call(), S_OK) << step.Member;
        EXPECT_EQ(SelectedModels(), step.Expected) << step.Member;
    }
    EXPECT_EQ(UndoCount(), undoSteps);
    EXPECT_FALSE(App->IsModified());
}

TEST_F(SelectionManagerAutoTest, IndexesOutsideTheSelectionAnswerNull)
{
    ASSERT_EQ(Selection->SelectModel(Wrap<IModel>(A).Get()), S_OK);
    // With one model selected only index 0 is valid: -1 lies below the range, 1 is the first index
    // past its end and 100 is far beyond it.
    for (const int32_t index : { -1, 1, 100 }) {
        ComPtr<IModel> model;
        EXPECT_EQ(Selection->GetSelectedModelAt(index, model.Receive()), S_OK) << index;
        EXPECT_FALSE(model) << index;
    }
}

TEST_F(SelectionManagerAutoTest, SelectingAnElementThatHasGoneClearsTheSelection)
{
    // Wrapped before the deletion, so the test still holds an interface to pass once B has left
    // the model. Unlike a null argument, this one replaces the selection: A was selected and ends
    // up deselected.
    const ComPtr<IModel> gone = Wrap<IModel>(B);
    ASSERT_EQ(Selection->SelectModel(Wrap<IModel>(A).Get()), S_OK);
    App->DeleteModel(B);
    EXPECT_EQ(Selection->SelectModel(gone.Get()), S_OK);
    EXPECT_EQ(SelectedModels(), Objects {});
}

TEST_F(SelectionManagerAutoTest, WithoutAnActiveDiagramViewMembersDoNothingButReadingAViewFails)
{
    const ComPtr<IView> view = Wrap<IView>(
        App->CreateViewOf(App->CreateDiagram(Project, "ClassDiagram", false)->GetDiagramView(), A, 0, 0));
    ASSERT_TRUE(view);
    // The view is made first, so the calls below get a real view and an area covering its
    // position; only the missing active diagram can make them do nothing.
    App->SetActiveDiagram(nullptr);
    // B is selected, not A, because the view shows A: a view call that took effect would show up
    // as a changed model list.
    ASSERT_EQ(Selection->SelectModel(Wrap<IModel>(B).Get()), S_OK);

    EXPECT_EQ(Selection->SelectView(view.Get()), S_OK);
    EXPECT_EQ(Selection->SelectArea(0, 0, 1000, 1000), S_OK);
    EXPECT_EQ(SelectedModels(), Objects { B });
    ComPtr<IDiagram> diagram;
    ComPtr<IDiagramView> diagramView;
    EXPECT_EQ(Selection->get_ActiveDiagram(diagram.Receive()), S_OK);
    EXPECT_EQ(Selection->get_ActiveDiagramView(diagramView.Receive()), S_OK);
    EXPECT_FALSE(diagram);
    EXPECT_FALSE(diagramView);
    int32_t count = -1;
    EXPECT_EQ(Selection->GetSelectedViewCount(&count), S_OK);
    EXPECT_EQ(count, 0);
    ComPtr<IView> none;
    // Differs from GetSelectedModelAt, which answers S_OK and null for an index outside the
    // selection.
    EXPECT_EQ(Selection->GetSelectedViewAt(0, none.Receive()), E_UNEXPECTED);
    EXPECT_EQ(ErrorText(), "Out of range");
}

TEST_F(SelectionManagerAutoTest, ViewMembersSelectViewsWithTheirModels)
{
    PDiagramView* diagramView = ActiveDiagramWithViews();
    ASSERT_NE(diagramView, nullptr);
    const ComPtr<IView> a = Wrap<IView>(ViewA);
    const ComPtr<IView> b = Wrap<IView>(ViewB);
    struct Step {
        const char* Member;
        std::function<HRESULT()> Call;
        Objects Models;
        Objects Views;
    };
    // Also cumulative. Selecting or deselecting a view carries its model along, but the model
    // calls and DeselectAllViews touch one list only: after DeselectAllModels ViewB stays selected
    // without B, and the final SelectModel selects A without ViewA.
    const Step steps[] = {
        { "SelectView", [&] { return Selection->SelectView(a.Get()); }, { A }, { ViewA } },
        { "SelectAdditionalView", [&] { return Selection->SelectAdditionalView(b.Get()); }, { A, B },
            { ViewA, ViewB } },
        { "DeselectView", [&] { return Selection->DeselectView(a.Get()); }, { B }, { ViewB } },
        { "DeselectAllModels", [&] { return Selection->DeselectAllModels(); }, {}, { ViewB } },
        { "SelectAll", [&] { return Selection->SelectAll(); }, { A, B }, { ViewA, ViewB } },
        { "DeselectAllViews", [&] { return Selection->DeselectAllViews(); }, { A, B }, {} },
        { "SelectModel", [&] { return Selection->SelectModel(Wrap<IModel>(A).Get()); }, { A }, {} },
    };
    for (const Step& step : steps) {
        EXPECT_EQ(step.Call(), S_OK) << step.Member;
        EXPECT_EQ(SelectedModels(), step.Models) << step.Member;
        EXPECT_EQ(SelectedViews(), step.Views) << step.Member;
    }
    ComPtr<IDiagram> diagram;
    ComPtr<IDiagramView> active;
    ASSERT_EQ(Selection->get_ActiveDiagram(diagram.Receive()), S_OK);
    ASSERT_EQ(Selection->get_ActiveDiagramView(active.Receive()), S_OK);
    EXPECT_EQ(ObjectOf(diagram.Get()), diagramView->GetDiagram());
    EXPECT_EQ(ObjectOf(active.Get()), diagramView);
}

TEST_F(SelectionManagerAutoTest, AreasSelectTheSameViewsWhicheverCornersComeFirst)
{
    PDiagramView* diagramView = ActiveDiagramWithViews();
    ASSERT_NE(diagramView, nullptr);
    ASSERT_EQ(Selection->SelectArea(100, 100, 0, 0), S_OK);
    const Objects reversed = SelectedViews();
    // Cleared between the two calls so that the second result cannot be left over from the first.
    ASSERT_EQ(Selection->DeselectAll(), S_OK);
    ASSERT_EQ(Selection->SelectArea(0, 0, 100, 100), S_OK);
    EXPECT_EQ(SelectedViews(), reversed);
    // Pins the actual content, since two empty results would also be equal. The area spans x from
    // 0 to 100, which takes in A at 0 and misses B at 300.
    EXPECT_EQ(SelectedViews(), Objects { ViewA });
    EXPECT_EQ(SelectedModels(), Objects { A });

    // Spans x from 250 to 400, so it reaches B at 300 but not A's origin; ViewA is in the result
    // because the earlier selection is kept.
    ASSERT_EQ(Selection->SelectAdditionalArea(250, 0, 400, 50), S_OK);
    EXPECT_EQ(SelectedViews(), (Objects { ViewA, ViewB }));
    EXPECT_EQ(SelectedModels(), (Objects { A, B }));

    // Nothing in the area and nothing selected: the diagram itself is selected.
    ASSERT_EQ(Selection->DeselectAll(), S_OK);
    ASSERT_EQ(Selection->SelectArea(2000, 2000, 2100, 2100), S_OK);
    EXPECT_EQ(SelectedViews(), Objects {});
    EXPECT_EQ(SelectedModels(), Objects { diagramView->GetDiagram() });
}

class TSelectionSubscriber final : public ComObject<IEventSubscriber> {
public:
    explicit TSelectionSubscriber(IEventPublisher& publisher)
        : Publisher(publisher)
    {
    }
    // The count is read during the notification, while the event's arguments are current. If
    // reading fails without writing, -1 is recorded and the comparison in the test fails.
    HRESULT NotifyEvent(EventKind kind) override
    {
        int32_t count = -1;
        Publisher.GetEventArgModelCount(&count);
        Heard.push_back({ kind, count });
        return S_OK;
    }
    // Not owned: the publisher must outlive the subscriber, which the test ensures by declaring it
    // first.
    IEventPublisher& Publisher;
    std::vector<std::pair<int, int32_t>> Heard;
};

TEST_F(SelectionManagerAutoTest, SubscribersHearTheChangeBeforeTheMemberReturns)
{
    // The program publishes the application object's selection change as the window does.
    App->OnSelectionChanged
        = [](PMorvaneApplication&) { GlobalEventPublisher()->PublishEvent(EVK_SELECTION_CHANGED); };
    ComPtr<IEventPublisher> publisher;
    ASSERT_EQ(Application->get_EventPublisher(publisher.Receive()), S_OK);
    const auto subscriber = MakeComObject<TSelectionSubscriber>(*publisher.Get());
    ASSERT_EQ(publisher->Subscribe(subscriber.Get(), EVK_SELECTION_CHANGED), S_OK);

    ASSERT_EQ(Selection->SelectModel(Wrap<IModel>(A).Get()), S_OK);
    ASSERT_EQ(Selection->SelectAdditionalModel(Wrap<IModel>(B).Get()), S_OK);
    // The one model that already is the whole selection: no change, no event.
    ASSERT_EQ(Selection->DeselectModel(Wrap<IModel>(A).Get()), S_OK);
    ASSERT_EQ(Selection->SelectModel(Wrap<IModel>(B).Get()), S_OK);
    // Selecting A gives 1, adding B gives 2 and removing A gives 1; selecting B again adds no
    // entry. The list is compared straight after the calls, so an event delivered later would be
    // missed and fail the test.
    const std::vector<std::pair<int, int32_t>> expected
        = { { EVK_SELECTION_CHANGED, 1 }, { EVK_SELECTION_CHANGED, 2 }, { EVK_SELECTION_CHANGED, 1 } };
    EXPECT_EQ(subscriber->Heard, expected);
    // Unsubscribed while the subscriber is still alive, and the hook is then removed from App so
    // that later selection changes no longer publish through it.
    publisher->UnsubscribeAll(subscriber.Get());
    App->OnSelectionChanged = nullptr;
}

} // namespace
