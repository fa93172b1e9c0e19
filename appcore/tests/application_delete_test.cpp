/*
 * Checks what a deletion takes along, what it refuses and what undo brings back. Deleting a model
 * also removes its features, its relationships and their views, while deleting a view normally
 * leaves the models alone; messages drawn on a deleted link view are the exception. A permitted
 * deletion is one undo step however much it removes, and a refused one adds none. Deleted elements
 * stay alive in the history, so tests go on reading them through their old pointers until the
 * history is emptied. Packages stored as separate units are merged back before they are deleted,
 * and that merge is not undone.
 */
#include "appcore/application/application_exceptions.h"
#include "appcore/application/delete_closure.h"
#include "appcore/tests/application_fixture.h"
#include "framework/model/document.h"
#include "framework/model/model_exceptions.h"
#include "framework/views/diagram_view.h"
#include "framework/views/node_view.h"
#include "nls/messages/message_table.h"
#include "umlmodel/generated/uml_classes.h"
#include "umlmodel/uml_unit_document.h"

#include <algorithm>

namespace {

// C has an attribute and an operation and is tied to D by three relationships. The project owns 7
// models: two classes, three relationships and two diagrams. First owns 5 views, two classes and
// three edges, and Second owns the view of C alone.
class ApplicationDeleteTest : public ApplicationTest {
protected:
    void SetUp() override
    {
        ApplicationTest::SetUp();
        C = CreateClass("C");
        D = CreateClass("D");
        Attribute = Create(C, "Attribute");
        Operation = Create(C, "Operation");
        Association = static_cast<PUMLAssociation*>(Create(Project, "Association", C, D));
        Generalization = Create(Project, "Generalization", D, C);
        Dependency = Create(Project, "Dependency", C, D);
        First = ShowOnDiagram(Project, { C, D });
        Second = ShowOnDiagram(Project, { C });
    }

    // Lists direct children in order without descending, so C's attribute and operation do not
    // appear among the project's names.
    static std::vector<std::string> Names(const PModel* owner)
    {
        std::vector<std::string> names;
        for (int i = 0; i < owner->GetOwnedModelCount(); ++i)
            names.push_back(owner->GetOwnedModelAt(i)->GetName());
        return names;
    }
    // Lists the views the diagram owns directly, in order; the compartments inside a class view
    // are left out.
    static std::vector<std::string> ViewClasses(const PDiagramView* diagramView)
    {
        std::vector<std::string> classes;
        for (int i = 0; i < diagramView->GetOwnedViewCount(); ++i)
            classes.push_back(diagramView->GetOwnedViewAt(i)->GetClassName());
        return classes;
    }

    // Plain pointers into the project. They stay readable after an undoable deletion because the
    // history holds what was removed, and dangle once the history frees it.
    PUMLClass* C = nullptr;
    PUMLClass* D = nullptr;
    PModel* Attribute = nullptr;
    PModel* Operation = nullptr;
    PUMLAssociation* Association = nullptr;
    PModel* Generalization = nullptr;
    PModel* Dependency = nullptr;
    PDiagramView* First = nullptr;
    PDiagramView* Second = nullptr;
};

// All three relationships have C at one end, so they go with it: the project drops from 7 models
// to 3 and First from 5 views to 1. D survives, but its association count falls to 0.
TEST_F(ApplicationDeleteTest, ClassGoesWithFeaturesRelationshipsAndEveryView)
{
    const std::vector<std::string> names = Names(Project);
    const std::vector<std::string> first = ViewClasses(First);
    ASSERT_EQ(first,
        (std::vector<std::string> { "UMLClassView", "UMLClassView", "UMLDependencyView", "UMLAssociationView",
            "UMLGeneralizationView" }));
    const int steps = UndoCount();
    // Drops the setup's events, so the exact sequence compared below belongs to the deletion
    // alone.
    TakeEvents();
    App->DeleteModel(C);
    EXPECT_EQ(UndoCount(), steps + 1);
    EXPECT_EQ(Names(Project), (std::vector<std::string> { "D", "ClassDiagram1", "ClassDiagram2" }));
    EXPECT_EQ(ViewClasses(First), (std::vector<std::string> { "UMLClassView" }));
    EXPECT_EQ(First->GetOwnedViewAt(0)->GetModel(), D);
    EXPECT_EQ(Second->GetOwnedViewCount(), 0);
    EXPECT_EQ(D->GetAssociationCount(), 0) << "the other end goes with the association";
    EXPECT_EQ(
        TakeEvents(), (std::vector<std::string> { "ElementsDeleting", "ElementsDeleted", "HistoryChanged" }));
    EXPECT_TRUE(Project->GetDocument()->IsModified());

    // Whole lists are compared, so undo has to restore the original positions as well as the
    // elements.
    App->Undo();
    EXPECT_EQ(Names(Project), names);
    EXPECT_EQ(ViewClasses(First), first);
    EXPECT_EQ(Second->GetOwnedViewCount(), 1);
    EXPECT_EQ(C->GetAttributeCount(), 1);
    EXPECT_EQ(C->GetOperationCount(), 1);
}

// An association's end, the project itself and a state machine's top state each raise
// EUndeletableElement before anything changes. Null is ignored without an error.
TEST_F(ApplicationDeleteTest, PartsThatCannotGoAloneAreRefusedAndDeleteNothing)
{
    auto* machine = static_cast<PUMLStateMachine*>(Create(C, "StateMachine"));
    const int steps = UndoCount();
    TakeEvents();
    // The element type is spelled out because the three pointers have different static types, from
    // which no common one would be deduced.
    for (PModel* alone :
        std::initializer_list<PModel*> { Association->GetConnectionAt(0), Project, machine->GetTop() }) {
        // ADD_FAILURE is not fatal, so the remaining elements are still tried when one is wrongly
        // accepted.
        try {
            App->DeleteModel(alone);
            ADD_FAILURE() << alone->GetClassName() << " is not refused";
        } catch (const EUndeletableElement& refused) {
            EXPECT_EQ(refused.Message(), MessageText(TMessageKey::ERR_IMPROPER_ELEMENET));
        }
        EXPECT_EQ(UndoCount(), steps) << alone->GetClassName();
    }
    App->DeleteModel(nullptr);
    EXPECT_EQ(UndoCount(), steps);
    // Covers the three refusals and the null call together, since no events were taken in between.
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_EQ(Association->GetConnectionCount(), 2);
    EXPECT_NE(machine->GetTop(), nullptr);

    // Deleting the machine as a whole is allowed although its top state was refused on its own.
    App->DeleteModel(machine);
    EXPECT_EQ(UndoCount(), steps + 1);
    EXPECT_EQ(C->GetOwnedModelCount(), 2) << "the attribute and the operation";
}

// Deleting the diagram's model removes every view drawn on it, so D and the association, shown on
// First alone, are left without views. C keeps those on Second.
TEST_F(ApplicationDeleteTest, DiagramGoesWithItsDrawingAndKeepsItsModels)
{
    PDiagram* diagram = First->GetDiagram();
    const int owned = Project->GetOwnedModelCount();
    App->DeleteModel(diagram);
    EXPECT_EQ(Project->GetOwnedModelCount(), owned - 1);
    EXPECT_EQ(diagram->GetOwner(), nullptr);
    // Guards the loop below, which would pass without checking anything if C had no views left.
    ASSERT_GT(C->GetViewCount(), 0);
    for (int i = 0; i < C->GetViewCount(); ++i)
        EXPECT_EQ(C->GetViewAt(i)->GetDiagramView(), Second);
    EXPECT_EQ(D->GetViewCount(), 0);
    EXPECT_EQ(Association->GetViewCount(), 0);
    EXPECT_EQ(C->GetAttributeCount(), 1);
    App->Undo();
    EXPECT_EQ(diagram->GetOwner(), Project);
    EXPECT_GT(D->GetViewCount(), 0);
    // Both class views and all three edges return, giving 5 again.
    EXPECT_EQ(First->GetOwnedViewCount(), 5);
}

// The three edges all end at C's view and go with it, which takes First from 5 views to 1. The
// relationships themselves remain, so the project still owns 7 models.
TEST_F(ApplicationDeleteTest, ViewGoesWithItsEdgesAndKeepsTheModels)
{
    PView* view = First->GetOwnedViewAt(0);
    // The flag is set on the view directly, and the deletion has to clear it so that a removed
    // view does not remain marked as selected.
    view->SetSelected(true);
    App->DeleteView(view);
    EXPECT_FALSE(view->GetSelected());
    EXPECT_EQ(ViewClasses(First), (std::vector<std::string> { "UMLClassView" }));
    EXPECT_EQ(Project->GetOwnedModelCount(), 7) << "no model goes";
    EXPECT_EQ(Association->GetConnectionCount(), 2);
}

// A compartment is part of its class view and is refused when deleted by itself. The same
// compartment passes when its parent is in the set too.
TEST_F(ApplicationDeleteTest, SubViewAloneIsUndeletable)
{
    PView* classView = First->GetOwnedViewAt(0);
    ASSERT_GT(classView->GetSubViewCount(), 0);
    PView* compartment = classView->GetSubViewAt(0);
    const int steps = UndoCount();
    try {
        App->DeleteView(compartment);
        FAIL() << "deleted";
    } catch (const EUndeletableElement& error) {
        EXPECT_EQ(error.Message(), MessageText(TMessageKey::ERR_SUBVIEW_CANNOT_BE_DELETED));
    }
    EXPECT_EQ(UndoCount(), steps);
    EXPECT_EQ(compartment->GetParent(), classView);

    // CheckViewsDeletable looks at the set as a whole: the compartment is acceptable here because
    // classView, which contains it, is also present.
    POrderedSet both;
    both.Add(classView);
    both.Add(compartment);
    EXPECT_NO_THROW(PMorvaneApplication::CheckViewsDeletable(both));
}

// A view the user placed inside a container (a class in a package's view) leaves the diagram
// as any other view does; the model stays.
TEST_F(ApplicationDeleteTest, AViewNestedInAContainerLeavesTheDiagram)
{
    auto* package = static_cast<PUMLPackage*>(Create(Project, "Package"));
    PUMLClass* inner = CreateClass("Inner", package);
    auto* packageView = dynamic_cast<PNodeView*>(App->CreateViewOf(First, package, 500, 0));
    ASSERT_NE(packageView, nullptr);
    // The package's view is resized before the inner view is placed.
    App->ResizeNode(packageView, 500, 0, 800, 300);
    auto* innerView = dynamic_cast<PNodeView*>(App->CreateViewOf(First, inner, 550, 60));
    ASSERT_NE(innerView, nullptr);
    innerView->SetContainerView(packageView);
    // Confirms the nesting before the deletion; without it the test would cover an ordinary view
    // on the diagram.
    ASSERT_EQ(innerView->GetContainerView(), packageView);
    const int steps = UndoCount();
    const int views = inner->GetViewCount();
    // Setup has already modified the document, so the flag is cleared to make sure that the
    // deletion is what sets it again.
    Project->GetDocument()->SetModified(false);
    App->DeleteView(innerView);
    EXPECT_EQ(UndoCount(), steps + 1);
    EXPECT_TRUE(Project->GetDocument()->IsModified()) << "the diagram's document";
    EXPECT_EQ(packageView->IndexOfContainedView(innerView), -1);
    EXPECT_EQ(inner->GetViewCount(), 0);
    EXPECT_EQ(inner->GetOwner(), package) << "the model stays";
    // Undo restores the container link in both directions: the inner view names its container
    // again, and the container lists it at index 0.
    App->Undo();
    EXPECT_EQ(innerView->GetContainerView(), packageView);
    EXPECT_EQ(packageView->IndexOfContainedView(innerView), 0);
    EXPECT_EQ(inner->GetViewCount(), views);
    App->Redo();
    EXPECT_EQ(inner->GetViewCount(), 0);
    // A compartment is no view the user placed: still refused on its own.
    PView* compartment = packageView->GetSubViewAt(0);
    // A compartment has a parent but no container view, which sets it apart from the nested class
    // view deleted above.
    ASSERT_EQ(compartment->GetContainerView(), nullptr);
    EXPECT_THROW(App->DeleteView(compartment), EUndeletableElement);
}

// A read-only document refuses deletion of its own elements with an exception. When a writable
// model is deleted, its views in a read-only document are left in place instead and the deletion
// goes ahead.
TEST_F(ApplicationDeleteTest, ReadOnlyViewsStayAndReadOnlyModelsRaise)
{
    PUMLPackage* package = static_cast<PUMLPackage*>(Create(Project, "Package"));
    PUMLClass* inside = CreateClass("Inside", package);
    App->SaveProjectAs((Dir.Path() / "p.mvj").string());
    App->SeparateUnit(package, (Dir.Path() / "P.mvu").string());
    // The two diagrams cross over: this one lies inside the unit and shows C from outside, the
    // next lies in the project and shows the class inside the unit.
    PDiagramView* diagram = ShowOnDiagram(package, { C });
    PDiagramView* outside = ShowOnDiagram(Project, { inside });
    package->GetDocument()->SetReadOnly(true);
    const int steps = UndoCount();

    EXPECT_THROW(App->DeleteModel(inside), EReadOnlyDocument);
    EXPECT_THROW(App->DeleteView(diagram->GetOwnedViewAt(0)), EReadOnlyDocument);
    EXPECT_EQ(UndoCount(), steps);

    // C's view in the read-only unit stays; its view outside goes with it.
    App->DeleteModel(C);
    EXPECT_EQ(UndoCount(), steps + 1);
    EXPECT_EQ(diagram->GetOwnedViewCount(), 1);
    EXPECT_EQ(outside->GetOwnedViewCount(), 1) << "the view of the class inside the unit";
    package->GetDocument()->SetReadOnly(false);
}

// Both the package and the one nested in it are stored as units, so the answer decides about two
// documents at once. Answering no leaves units, owner, history and events untouched.
TEST_F(ApplicationDeleteTest, UnitPackageAsksThenMergesAndDeletes)
{
    auto* package = static_cast<PUMLPackage*>(Create(Project, "Package"));
    auto* inner = static_cast<PUMLPackage*>(Create(package, "Package"));
    App->SaveProjectAs((Dir.Path() / "p.mvj").string());
    App->SeparateUnit(package, (Dir.Path() / "P.mvu").string());
    App->SeparateUnit(inner, (Dir.Path() / "Q.mvu").string());
    ASSERT_EQ(App->GetUnitDocumentCount(), 2);
    const int steps = UndoCount();
    TakeEvents();

    Port.Answers = { TModalResult::mrNo };
    App->DeleteModel(package);
    ASSERT_EQ(Port.Requests.size(), 1u);
    EXPECT_EQ(Port.Requests[0].Text, MessageText(TMessageKey::QUERY_DELETE_UNITS));
    EXPECT_EQ(Port.Requests[0].Buttons, unsigned(mbYes | mbNo));
    EXPECT_EQ(App->GetUnitDocumentCount(), 2);
    EXPECT_EQ(package->GetOwner(), Project);
    EXPECT_EQ(UndoCount(), steps);
    EXPECT_TRUE(TakeEvents().empty());

    // The second attempt merges both units before anything is deleted, hence two UnitMerged events
    // first. The merges add no step of their own, so the count rises by 1.
    Port.Answers = { TModalResult::mrYes };
    App->DeleteModel(package);
    EXPECT_EQ(App->GetUnitDocumentCount(), 0);
    EXPECT_EQ(package->GetOwner(), nullptr);
    EXPECT_EQ(UndoCount(), steps + 1);
    EXPECT_EQ(TakeEvents(),
        (std::vector<std::string> {
            "UnitMerged", "UnitMerged", "ElementsDeleting", "ElementsDeleted", "HistoryChanged" }));
    // Undo returns both packages to their owners, but as ordinary packages of the project's
    // document.
    App->Undo();
    EXPECT_EQ(package->GetOwner(), Project);
    EXPECT_EQ(inner->GetOwner(), package);
    EXPECT_FALSE(package->IsDocumentElement()) << "the merge is not undone";
}

// DeleteUnit accepts only a package that is a unit: the same package is refused before
// SeparateUnit and accepted after it, and the project is refused as well.
TEST_F(ApplicationDeleteTest, DeleteUnitMergesDeletesAndEmptiesTheHistory)
{
    auto* package = static_cast<PUMLPackage*>(Create(Project, "Package"));
    App->SaveProjectAs((Dir.Path() / "p.mvj").string());
    EXPECT_THROW(App->DeleteUnit(package), EImproperElement);
    EXPECT_THROW(App->DeleteUnit(Project), EImproperElement);
    App->SeparateUnit(package, (Dir.Path() / "P.mvu").string());
    // An edit made after the separation, so the history found empty at the end is the work of
    // DeleteUnit.
    CreateClass("E");
    const std::vector<std::string> names = Names(Project);
    App->DeleteUnit(package);
    EXPECT_TRUE(Port.Requests.empty()) << "merged before the question";
    // The package went with the history, which freed it.
    EXPECT_EQ(Names(Project).size(), names.size() - 1);
    EXPECT_EQ(App->GetUnitDocumentCount(), 0);
    EXPECT_FALSE(App->CanUndo());
}

// The messages whose views go are deleted with every other view they have.
TEST_F(ApplicationDeleteTest, MessagesTakeTheirViewsOnOtherDiagrams)
{
    PModel* interactions = Create(Create(C, "CollaborationInstanceSet"), "InteractionInstanceSet");
    PModel* a = Create(interactions, "Object");
    PModel* b = Create(interactions, "Object");
    PModel* link = Create(interactions, "Link", a, b);
    PModel* stimulus = App->CreateModel(interactions, "Stimulus", 0, a, b, -1, link);
    ASSERT_NE(stimulus, nullptr);
    // Two diagrams show the link with the stimulus on it.
    std::vector<PView*> linkViews;
    std::vector<PDiagramView*> diagrams;
    for (int i = 0; i < 2; ++i) {
        PDiagramView* diagramView = CreateDiagramView(interactions, "CollaborationDiagram");
        App->CreateViewOf(diagramView, a, 0, 0);
        App->CreateViewOf(diagramView, b, 300, 0);
        // Placing both objects also brings in the view of the link between them, so it is searched
        // for here instead of being created. The assertion below expects exactly one more per
        // diagram.
        for (int k = 0; k < diagramView->GetOwnedViewCount(); ++k)
            if (diagramView->GetOwnedViewAt(k)->IsKindOf("UMLLinkView"))
                linkViews.push_back(diagramView->GetOwnedViewAt(k));
        ASSERT_EQ(linkViews.size(), size_t(i + 1));
        ASSERT_NE(App->CreateView(diagramView, stimulus, "", linkViews.back(), nullptr), nullptr);
        diagrams.push_back(diagramView);
    }
    // The stimulus's arrows; their labels show the stimulus too.
    const auto arrows = [stimulus] {
        std::vector<PView*> result;
        for (int i = 0; i < stimulus->GetViewCount(); ++i)
            if (stimulus->GetViewAt(i)->IsKindOf("UMLColStimulusView"))
                result.push_back(stimulus->GetViewAt(i));
        return result;
    };
    ASSERT_EQ(arrows().size(), 2u);
    PView* linkView = linkViews[0];

    // Starts from a single view and an empty model set. The closure has to add the stimulus to the
    // models and then each of its views, including those on the diagram the link view is not on.
    POrderedSet models;
    POrderedSet views;
    views.Add(linkView);
    ComputeDeleteClosure(models, views);
    EXPECT_TRUE(models.Contains(stimulus));
    for (int i = 0; i < stimulus->GetViewCount(); ++i)
        EXPECT_TRUE(views.Contains(stimulus->GetViewAt(i)));

    // The second diagram keeps its own link view and both objects, so it loses one owned view, the
    // arrow.
    const int otherViews = diagrams[1]->GetOwnedViewCount();
    PModel* linkOwner = link->GetOwner();
    App->DeleteView(linkView);
    EXPECT_EQ(stimulus->GetViewCount(), 0);
    EXPECT_EQ(diagrams[1]->GetOwnedViewCount(), otherViews - 1) << "only the stimulus goes there";
    EXPECT_EQ(link->GetOwner(), linkOwner);
    // One undo brings back the arrows on both diagrams.
    App->Undo();
    EXPECT_EQ(arrows().size(), 2u);
}

} // namespace
