/*
 * The manager keeps selected models beside the selected views of one active diagram, and these
 * tests pin down how the two parts move together. The fixture counts selection and diagram events,
 * and most tests make the diagram active first and reset the counter before the step of interest.
 * A table covers the single operations. Later tests cover switching diagrams, views of other
 * diagrams, queries, and elements freed while selected.
 */
#include "diagrams/selection/selection_manager.h"

#include "diagrams/testing/view_fixture.h"
#include "framework/views/diagram_view.h"
#include "framework/views/node_view.h"
#include "platform/rtl/exceptions.h"
#include "umlmodel/generated/uml_classes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A class diagram with two class views, A at (0, 0) and B at (200, 0), each 100 x 50, and a
// note view without a model at (0, 200); the manager counts its events.
class SelectionManagerTest : public UMLViewTest {
public:
    void SetUp() override
    {
        UMLViewTest::SetUp();
        Diagram = New<PUMLClassDiagram>("UMLClassDiagram");
        DiagramView = New<PDiagramView>("UMLClassDiagramView");
        // This link lets the manager get from the active view to its diagram, as GetActiveDiagram
        // and a selection on empty space need.
        Diagram->SetDiagramView(DiagramView);
        A = NewOwned<PUMLClass>(nullptr, "UMLClass", "A");
        B = NewOwned<PUMLClass>(nullptr, "UMLClass", "B");
        ViewA = Node("UMLClassView", A, 0, 0);
        ViewB = Node("UMLClassView", B, 200, 0);
        Note = Node("UMLNoteView", nullptr, 0, 200);
        Manager.OnSelectionChanged = [this](PSelectionManager& sender) {
            EXPECT_EQ(&sender, &Manager);
            ++SelectionEvents;
        };
        Manager.OnActiveDiagramChanged = [this](PSelectionManager&) { ++DiagramEvents; };
    }

    // A null model is allowed and gives a view that can be selected but adds no model. The size is
    // fixed here so that the area tests can rely on plain coordinates.
    PNodeView* Node(const std::string& kind, PModel* model, int32_t left, int32_t top)
    {
        auto* view = New<PNodeView>(kind);
        view->SetModel(model);
        view->SetLeft(left);
        view->SetTop(top);
        view->SetWidth(100);
        view->SetHeight(50);
        DiagramView->AddOwnedView(view);
        return view;
    }

    // Activating may fire the diagram event, so the counter is reset and tests count only what
    // follows. Calling it again with the same view changes nothing.
    void Activate()
    {
        Manager.SetActiveDiagramView(DiagramView);
        DiagramEvents = 0;
    }

    // The set is copied into a vector so that a test can compare contents and order in one
    // expectation.
    std::vector<PObject*> Models() const
    {
        POrderedSet set;
        Manager.GetSelectedModels(set);
        return { set.begin(), set.end() };
    }
    std::vector<PObject*> Views() const
    {
        POrderedSet set;
        Manager.GetSelectedViews(set);
        return { set.begin(), set.end() };
    }

    PSelectionManager Manager;
    PUMLClassDiagram* Diagram = nullptr;
    PDiagramView* DiagramView = nullptr;
    PUMLClass* A = nullptr;
    PUMLClass* B = nullptr;
    PNodeView* ViewA = nullptr;
    PNodeView* ViewB = nullptr;
    PNodeView* Note = nullptr;
    int SelectionEvents = 0;
    int DiagramEvents = 0;
};

// Each row starts from a selection, runs one operation and checks the events and what is
// selected afterwards.
TEST_F(SelectionManagerTest, OperationsFireByTheirRules)
{
    using Step = std::function<void(SelectionManagerTest&)>;
    const Step nothing = [](SelectionManagerTest&) {};
    const Step modelA = [](SelectionManagerTest& t) { t.Manager.SelectModel(t.A); };
    const Step viewA = [](SelectionManagerTest& t) { t.Manager.SelectView(t.ViewA); };
    // The models and the views are checked apart because they can differ. Selecting A as a model
    // while its view is selected keeps A but drops the view, so it fires once. Deselecting all
    // models leaves the view selected, and deselecting all views leaves the model.
    const struct {
        const char* Name;
        Step Before;
        // Area B spans x 200 to 300, so 250 to 260 touches it alone. With swapped corners, 260 to
        // 50 covers parts of A and B, and touching is enough to be taken.
        Step Operation;
        // Events do not always mean a change: deselecting an unselected view or everything on an
        // empty selection fires once, while deselecting an unselected model fires nothing.
        int Events;
        // The names are compared in selection order. SelectArea over empty space gives the diagram
        // itself, unless views are selected, which then stay.
        std::vector<std::string> Models;
        // Selecting all gives 3 views but 2 models, because the note has no model.
        int Views;
    } cases[] = {
        { "select nil on nothing", nothing, [](auto& t) { t.Manager.SelectModel(nullptr); }, 0, {}, 0 },
        { "select nil on a model", modelA, [](auto& t) { t.Manager.SelectModel(nullptr); }, 1, {}, 0 },
        { "select nil on a view", viewA, [](auto& t) { t.Manager.SelectModel(nullptr); }, 1, {}, 0 },
        { "same model twice", modelA, [](auto& t) { t.Manager.SelectModel(t.A); }, 0, { "A" }, 0 },
        { "model of the selected view", viewA, [](auto& t) { t.Manager.SelectModel(t.A); }, 1, { "A" }, 0 },
        { "another model", modelA, [](auto& t) { t.Manager.SelectModel(t.B); }, 1, { "B" }, 0 },
        { "deselect a selected model", modelA, [](auto& t) { t.Manager.DeselectModel(t.A); }, 1, {}, 0 },
        { "deselect another model", modelA, [](auto& t) { t.Manager.DeselectModel(t.B); }, 0, { "A" }, 0 },
        { "select a view", modelA, [](auto& t) { t.Manager.SelectView(t.ViewB); }, 1, { "B" }, 1 },
        { "select no view", viewA, [](auto& t) { t.Manager.SelectView(nullptr); }, 1, {}, 0 },
        { "deselect a selected view", viewA, [](auto& t) { t.Manager.DeselectView(t.ViewA); }, 1, {}, 0 },
        { "deselect an unselected view", viewA, [](auto& t) { t.Manager.DeselectView(t.ViewB); }, 1, { "A" },
            1 },
        { "additional view", viewA, [](auto& t) { t.Manager.SelectAdditionalView(t.ViewB); }, 1, { "A", "B" },
            2 },
        { "additional view without model", viewA, [](auto& t) { t.Manager.SelectAdditionalView(t.Note); }, 1,
            { "A" }, 2 },
        { "additional model", viewA, [](auto& t) { t.Manager.SelectAdditionalModel(t.B); }, 1, { "A", "B" },
            1 },
        { "additional nil model", viewA, [](auto& t) { t.Manager.SelectAdditionalModel(nullptr); }, 0,
            { "A" }, 1 },
        { "area over empty space", modelA, [](auto& t) { t.Manager.SelectArea(500, 500, 600, 600); }, 1,
            { "Diagram" }, 0 },
        { "area over empty space keeps views", viewA,
            [](auto& t) { t.Manager.SelectArea(500, 500, 600, 600); }, 1, { "A" }, 1 },
        { "area over B", modelA, [](auto& t) { t.Manager.SelectArea(250, 10, 260, 20); }, 1, { "B" }, 1 },
        { "area over B keeps A", viewA, [](auto& t) { t.Manager.SelectArea(250, 10, 260, 20); }, 1,
            { "A", "B" }, 2 },
        { "area taking both, corners swapped", nothing,
            [](auto& t) { t.Manager.SelectArea(260, 20, 50, 10); }, 1, { "A", "B" }, 2 },
        { "additional area over empty space", modelA,
            [](auto& t) { t.Manager.SelectAdditionalArea(500, 500, 600, 600); }, 1, { "A" }, 0 },
        { "additional area over B", modelA, [](auto& t) { t.Manager.SelectAdditionalArea(250, 10, 260, 20); },
            1, { "A", "B" }, 1 },
        { "all", modelA, [](auto& t) { t.Manager.SelectAll(); }, 1, { "A", "B" }, 3 },
        { "deselect all of nothing", nothing, [](auto& t) { t.Manager.DeselectAll(); }, 1, {}, 0 },
        { "deselect all models", viewA, [](auto& t) { t.Manager.DeselectAllModels(); }, 1, {}, 1 },
        { "deselect all models of none", nothing, [](auto& t) { t.Manager.DeselectAllModels(); }, 0, {}, 0 },
        { "deselect all views", viewA, [](auto& t) { t.Manager.DeselectAllViews(); }, 1, { "A" }, 0 },
        { "deselect all views of none", modelA, [](auto& t) { t.Manager.DeselectAllViews(); }, 0, { "A" },
            0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Activate();
        // The rows share one fixture, so what the row before selected has to go first.
        Manager.DeselectAll();
        c.Before(*this);
        // The starting selection fires events of its own; resetting after it leaves those of the
        // operation.
        SelectionEvents = 0;
        c.Operation(*this);
        EXPECT_EQ(SelectionEvents, c.Events);
        std::vector<std::string> names;
        // The diagram is told apart by its address and gets a fixed label; the other models give
        // their names.
        for (PObject* model : Models())
            names.push_back(model == Diagram ? "Diagram" : static_cast<PModel*>(model)->GetName());
        EXPECT_EQ(names, c.Models);
        EXPECT_EQ(Manager.GetSelectedViewCount(), c.Views);
        // Selecting never counts as a change of the active diagram.
        EXPECT_EQ(DiagramEvents, 0);
    }
}

TEST_F(SelectionManagerTest, DeselectElementsFiresOnlyWhenSomethingLeaves)
{
    Activate();
    Manager.SelectView(ViewA);
    Manager.SelectAdditionalModel(B);
    POrderedSet models, views;
    // Neither the diagram nor ViewB is selected, so the first call finds nothing to remove and
    // stays silent.
    models.Add(Diagram);
    views.Add(ViewB);
    SelectionEvents = 0;
    Manager.DeselectElements(models, views);
    EXPECT_EQ(SelectionEvents, 0);

    // The unselected entries stay in the sets beside the new ones and do no harm. B and ViewA
    // leave in one call with one event.
    models.Add(B);
    views.Add(ViewA);
    Manager.DeselectElements(models, views);
    EXPECT_EQ(SelectionEvents, 1);
    // A stays although its view was deselected: only the models listed are removed.
    EXPECT_EQ(Models(), std::vector<PObject*> { A });
    EXPECT_TRUE(Views().empty());
}

TEST_F(SelectionManagerTest, WithoutActiveDiagramOnlyTheModelPartActs)
{
    EXPECT_EQ(Manager.GetSelectedViewCount(), 0);
    // Without an active diagram an index is an error; with one, an index past the end gives null.
    EXPECT_THROW(Manager.GetSelectedViewAt(0), ERangeError);
    EXPECT_EQ(Manager.GetActiveDiagram(), nullptr);
    Manager.SelectModel(A);
    // These three calls need an active diagram and leave A selected without an event.
    Manager.SelectView(ViewB);
    Manager.SelectArea(0, 0, 1000, 1000);
    Manager.SelectAdditionalArea(0, 0, 1000, 1000);
    EXPECT_EQ(SelectionEvents, 1) << "only SelectModel";
    EXPECT_EQ(Models(), std::vector<PObject*> { A });
    // SelectAll is not without effect here: it clears the models, finds no views to add and fires.
    Manager.SelectAll();
    EXPECT_EQ(SelectionEvents, 2);
    EXPECT_TRUE(Models().empty());
    EXPECT_FALSE(ViewB->GetSelected());
}

TEST_F(SelectionManagerTest, ActiveDiagramChangeFiresOnlyOnChange)
{
    // Activate is not used, since it would reset the count that this test is about.
    Manager.SetActiveDiagramView(DiagramView);
    Manager.SetActiveDiagramView(DiagramView);
    EXPECT_EQ(DiagramEvents, 1);
    EXPECT_EQ(Manager.GetActiveDiagram(), Diagram);
    Manager.SetActiveDiagramView(nullptr);
    EXPECT_EQ(DiagramEvents, 2);
    // Nothing was selected before or after, so the switches had no selection to report.
    EXPECT_EQ(SelectionEvents, 0);
}

// The models follow the diagram brought to the front: those of the views selected on the one
// left behind leave, the views selected on the new one give theirs, and a model chosen without
// a view (in the explorer) stays while neither diagram shows a selection.
TEST_F(SelectionManagerTest, TheModelsFollowTheDiagramInFront)
{
    // This view gets no diagram model; it only needs to hold a view of B.
    auto* other = New<PDiagramView>("UMLClassDiagramView");
    auto* elsewhere = New<PNodeView>("UMLClassView");
    elsewhere->SetModel(B);
    other->AddOwnedView(elsewhere);
    Activate();
    Manager.SelectView(ViewA);
    // ViewA stays selected on the diagram left behind, which the return below depends on.
    Manager.SetActiveDiagramView(other);
    Manager.SelectView(elsewhere);
    ASSERT_EQ(Models(), std::vector<PObject*> { B });
    SelectionEvents = 0;

    Manager.SetActiveDiagramView(DiagramView);
    EXPECT_EQ(Models(), std::vector<PObject*> { A }) << "A still shows its handles there";
    EXPECT_EQ(Views(), std::vector<PObject*> { ViewA });
    // B leaves and A comes in one switch, reported as one event.
    EXPECT_EQ(SelectionEvents, 1);
    EXPECT_TRUE(elsewhere->GetSelected()) << "the other diagram keeps its own selection";

    // This empties the views of the front diagram but leaves A among the models. The switch then
    // replaces A by B, because the view of B is still selected on the other diagram.
    Manager.DeselectAllViews();
    Manager.SetActiveDiagramView(other);
    EXPECT_EQ(Models(), std::vector<PObject*> { B });
    Manager.SetActiveDiagramView(DiagramView);
    EXPECT_TRUE(Models().empty()) << "nothing is selected on the diagram in front";

    Manager.SelectModel(B);
    // The view is cleared directly, not through the manager, so B stays selected as a model while
    // neither diagram has a selected view.
    other->DeselectAll();
    SelectionEvents = 0;
    Manager.SetActiveDiagramView(other);
    EXPECT_EQ(Models(), std::vector<PObject*> { B }) << "chosen without a view";
    EXPECT_EQ(SelectionEvents, 0);

    Manager.SelectView(elsewhere);
    // The view of B is selected when its diagram leaves the front, so B goes with it although no
    // diagram takes over.
    Manager.SetActiveDiagramView(nullptr);
    EXPECT_TRUE(Models().empty()) << "its diagram was closed";
    // The diagram view is freed after it has stopped being the active one.
    FreeObject(other);
}

// A diagram selected on its empty space hands its place to the diagram brought to the front,
// unless views are selected there; a diagram out of sight never stays selected.
TEST_F(SelectionManagerTest, ASelectedDiagramFollowsTheDiagramInFront)
{
    auto* otherDiagram = New<PUMLClassDiagram>("UMLClassDiagram");
    auto* other = New<PDiagramView>("UMLClassDiagramView");
    otherDiagram->SetDiagramView(other);
    auto* elsewhere = New<PNodeView>("UMLClassView");
    elsewhere->SetModel(B);
    other->AddOwnedView(elsewhere);
    Activate();
    // An area without extent acts like a click on one point, here far from the views, and selects
    // the diagram.
    Manager.SelectArea(500, 500, 500, 500);
    ASSERT_EQ(Models(), std::vector<PObject*> { Diagram });
    SelectionEvents = 0;

    Manager.SetActiveDiagramView(other);
    EXPECT_EQ(Models(), std::vector<PObject*> { otherDiagram });
    // One diagram replaces the other in a single event.
    EXPECT_EQ(SelectionEvents, 1);
    Manager.SetActiveDiagramView(DiagramView);
    EXPECT_EQ(Models(), std::vector<PObject*> { Diagram });

    // The view is selected directly while its diagram is out of sight, so the manager learns of it
    // at the switch.
    elsewhere->SetSelected(true);
    Manager.SetActiveDiagramView(other);
    EXPECT_EQ(Models(), std::vector<PObject*> { B }) << "the views selected there";
    // The handover needs a selected diagram, but B was selected, so the first diagram does not
    // come back by itself.
    Manager.SetActiveDiagramView(DiagramView);
    EXPECT_TRUE(Models().empty()) << "no diagram was selected";

    Manager.SelectArea(500, 500, 500, 500);
    // With no diagram in front there is none to take the place, and the selection ends empty.
    Manager.SetActiveDiagramView(nullptr);
    EXPECT_TRUE(Models().empty()) << "its diagram was closed";
    FreeObject(other);
}

// Views selected on the diagram itself (a paste) give the models.
TEST_F(SelectionManagerTest, ViewsSelectedOnTheDiagramGiveTheModels)
{
    Activate();
    Manager.SelectView(ViewA);
    // Both changes bypass the manager: the models still hold A while the diagram shows ViewB,
    // which is the state the call has to repair.
    DiagramView->DeselectAll();
    ViewB->SetSelected(true);
    SelectionEvents = 0;
    Manager.SelectModelsOfSelectedViews();
    EXPECT_EQ(Models(), std::vector<PObject*> { B });
    EXPECT_EQ(SelectionEvents, 1);
    // A second call finds the models already matching and fires nothing.
    Manager.SelectModelsOfSelectedViews();
    EXPECT_EQ(SelectionEvents, 1) << "nothing changed";
}

TEST_F(SelectionManagerTest, QueriesAnswerFromTheActiveDiagram)
{
    Activate();
    Manager.SelectAll();
    // SelectAll follows the order in which the views were added: ViewA, ViewB, Note. Index 3 is
    // one past the end.
    EXPECT_EQ(Manager.GetSelectedViewAt(0), ViewA);
    EXPECT_EQ(Manager.GetSelectedViewAt(3), nullptr);
    EXPECT_EQ(Manager.GetSelectedModelAt(1), B);
    // The note added no model, so only indexes 0 and 1 are in use.
    EXPECT_EQ(Manager.GetSelectedModelAt(2), nullptr);
    EXPECT_TRUE(Manager.IsModelSelected(A));
    EXPECT_FALSE(Manager.IsModelSelected(Diagram));

    POrderedSet set;
    // The set starts with a foreign element to show that the query clears it: the count is 3, not
    // 4.
    set.Add(Diagram);
    Manager.GetSelectedViewsOfClass(set, PNodeView::ClassInfo);
    EXPECT_EQ(set.GetCount(), 3);
    // A class that no selected view has leaves the set empty instead of keeping the earlier
    // result.
    Manager.GetSelectedViewsOfClass(set, PDiagramView::ClassInfo);
    EXPECT_TRUE(set.IsEmpty());
}

// Only views of the active diagram are selected: one of another diagram would stay selected
// there, out of reach of DeselectAll, and add a model the active diagram does not show.
TEST_F(SelectionManagerTest, ViewsOfAnotherDiagramAreNotSelected)
{
    auto* other = New<PDiagramView>("UMLClassDiagramView");
    auto* elsewhere = New<PNodeView>("UMLClassView");
    elsewhere->SetModel(B);
    other->AddOwnedView(elsewhere);
    Activate();
    Manager.SelectView(ViewA);
    SelectionEvents = 0;
    // The refused call does not clear the old selection either: ViewA and A are still there below.
    Manager.SelectView(elsewhere);
    Manager.SelectAdditionalView(elsewhere);
    EXPECT_EQ(SelectionEvents, 0);
    EXPECT_FALSE(elsewhere->GetSelected());
    EXPECT_EQ(other->GetSelectedViewCount(), 0);
    EXPECT_EQ(Models(), std::vector<PObject*> { A });
    EXPECT_EQ(Views(), std::vector<PObject*> { ViewA });
    Manager.DeselectAll();
    EXPECT_EQ(other->GetSelectedViewCount(), 0);
    EXPECT_TRUE(Models().empty());
    FreeObject(other);
}

// A view without a model still counts as selected; it adds nothing to the models.
TEST_F(SelectionManagerTest, ViewWithoutModelIsSelectable)
{
    Activate();
    Manager.SelectView(Note);
    EXPECT_EQ(Views(), std::vector<PObject*> { Note });
    EXPECT_TRUE(Models().empty());
}

// Nothing named by the selection outlives its element: a freed model leaves the models, a
// freed diagram view stops being the active one, both without an event.
TEST_F(SelectionManagerTest, FreedElementsLeaveTheSelection)
{
    Activate();
    Manager.SelectView(ViewA);
    Manager.SelectAdditionalModel(B);
    SelectionEvents = 0;
    B->Disconnect();
    FreeObject(B);
    // The fixture's pointer would otherwise dangle after the free.
    B = nullptr;
    EXPECT_EQ(Models(), std::vector<PObject*> { A });

    // Freeing the diagram takes its view along, so the manager has neither an active view nor
    // selected views.
    FreeObject(Diagram);
    EXPECT_EQ(Manager.GetActiveDiagramView(), nullptr);
    EXPECT_EQ(Manager.GetSelectedViewCount(), 0);
    EXPECT_EQ(SelectionEvents, 0);
    EXPECT_EQ(DiagramEvents, 0);
    // Clearing an empty selection would be silent, so this event shows that A outlasted the
    // diagram among the models.
    Manager.SelectModel(nullptr);
    EXPECT_EQ(SelectionEvents, 1);
}

} // namespace
