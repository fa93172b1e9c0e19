/*
 * Tests where a quick dialog goes from one item of a shape: to the first item, the next, the
 * previous, or another one after a deletion. The functions under test return a target and open
 * nothing; Describe turns it into a text such as "Feature a1 1" for comparison. One fixture shows
 * classifiers and hides compartments through their views, the other fills the three action lists
 * of a state. Several tests change the same model step by step, so the order of their steps
 * matters.
 */
#include "panels/quick_dialogs/compartment_items.h"

#include "appcore/application/morvane_application.h"
#include "diagrams/views/generated/uml_view_classes.h"
#include "framework/views/diagram_view.h"
#include "panels/tests/quick_dialogs/quick_dialog_fixture.h"
#include "umlmodel/generated/uml_classes.h"

namespace {

using C = TQuickDialogClass;

// "Feature op 0", "Classifier", "none": what a target names, for the tables.
std::string Describe(const TQuickDialogChoice& target)
{
    if (!target)
        return "none";
    // Indexed by the value of TQuickDialogClass, so the names must follow its order. A value added
    // in the middle would shift the texts, and one added at the end would read past the array.
    static const char* const names[] = { "None", "General", "Subsystem", "CustomObject", "Classifier",
        "State", "Feature", "AssociationEnd", "Message", "ColMessage", "Note" };
    std::string text = names[static_cast<int>(target.Class)];
    // Only features carry an index, as in "Feature o0 0"; a target on the shape itself is its
    // class and name, as in "Classifier Order".
    if (target.Class == C::Feature && target.Element)
        text += " " + target.Element->GetName() + " " + std::to_string(target.Index);
    else if (target.Element)
        text += " " + target.Element->GetName();
    return text;
}

// Classes, an enumeration and a subsystem with a few items each, shown on one diagram.
class CompartmentItemsTest : public QuickDialogTest {
protected:
    void SetUp() override
    {
        QuickDialogTest::SetUp();
        Diagram = NewDiagram();
        // Each kind is counted on its own: a1 and o1 both have index 1, which the expected texts
        // below rely on.
        Class = Classifier("Class", "Order",
            { { "Attribute", "a0" }, { "Attribute", "a1" }, { "Operation", "o0" }, { "Operation", "o1" } });
        Enumeration = Classifier("Enumeration", "Colour",
            { { "EnumerationLiteral", "l0" }, { "EnumerationLiteral", "l1" }, { "Operation", "e0" } });
        Subsystem = Classifier("Subsystem", "Shop", { { "Operation", "s0" } });
        ClassView = dynamic_cast<PUMLClassView*>(Show(Diagram, Class, 100, 100));
        EnumerationView = dynamic_cast<PUMLEnumerationView*>(Show(Diagram, Enumeration, 400, 100));
        SubsystemView = Show(Diagram, Subsystem, 100, 400);
        // The views are used without further checks in the tests, so a failed cast must stop the
        // test here.
        ASSERT_TRUE(ClassView && EnumerationView && SubsystemView);
    }

    PUMLClassifier* Classifier(const std::string& kind, const std::string& name,
        std::initializer_list<std::pair<const char*, const char*>> items)
    {
        auto* owner = dynamic_cast<PUMLClassifier*>(Create(Project, kind, name));
        for (const auto& [itemKind, itemName] : items)
            Create(owner, itemKind, itemName);
        return owner;
    }

    // These look the item up at the moment of the call; after a deletion the same index gives
    // another item.
    PModel* Attribute(int i) const { return Class->GetAttributeAt(i); }
    PModel* Operation(int i) const { return Class->GetOperationAt(i); }
    PModel* Literal(int i) const { return static_cast<PUMLEnumeration*>(Enumeration)->GetLiteralAt(i); }

    PDiagramView* Diagram = nullptr;
    PUMLClassifier* Class = nullptr;
    PUMLClassifier* Enumeration = nullptr;
    PUMLClassifier* Subsystem = nullptr;
    PUMLClassView* ClassView = nullptr;
    PUMLEnumerationView* EnumerationView = nullptr;
    PView* SubsystemView = nullptr;
};

TEST_F(CompartmentItemsTest, DownFromANameOpensTheFirstShownItem)
{
    EXPECT_EQ(Describe(FirstItemTarget(ClassView)), "Feature a0 0");
    EXPECT_EQ(Describe(FirstItemTarget(EnumerationView)), "Feature l0 0");
    EXPECT_EQ(Describe(FirstItemTarget(SubsystemView)), "Feature s0 0");
    ClassView->SetSuppressAttributes(true);
    EnumerationView->SetSuppressLiterals(true);
    EXPECT_EQ(Describe(FirstItemTarget(ClassView)), "Feature o0 0") << "attributes suppressed";
    EXPECT_EQ(Describe(FirstItemTarget(EnumerationView)), "Feature e0 0") << "literals suppressed";
    // The attributes are still hidden from the step before, so now no compartment is left to
    // enter.
    ClassView->SetSuppressOperations(true);
    EXPECT_EQ(Describe(FirstItemTarget(ClassView)), "none") << "both suppressed";
}

TEST_F(CompartmentItemsTest, UpAndDownWalkThroughTheCompartments)
{
    // Each row gives an item with its index and the direction. Going up from a first item leads to
    // the last item of the compartment before, or to the name if there is none; going down from
    // the last operation leads nowhere and does not wrap round.
    const struct {
        const char* what;
        PView* view;
        PModel* item;
        int index;
        bool down;
        const char* expected;
    } cases[] = {
        { "down within attributes", ClassView, Attribute(0), 0, true, "Feature a1 1" },
        { "down from the last attribute", ClassView, Attribute(1), 1, true, "Feature o0 0" },
        { "down from the last operation", ClassView, Operation(1), 1, true, "none" },
        { "down within operations", ClassView, Operation(0), 0, true, "Feature o1 1" },
        { "down from the last literal", EnumerationView, Literal(1), 1, true, "Feature e0 0" },
        { "up from the first attribute", ClassView, Attribute(0), 0, false, "Classifier Order" },
        { "up within attributes", ClassView, Attribute(1), 1, false, "Feature a0 0" },
        { "up from the first operation", ClassView, Operation(0), 0, false, "Feature a1 1" },
        { "up from the first literal", EnumerationView, Literal(0), 0, false, "Classifier Colour" },
        { "up from an enumeration's first operation", EnumerationView,
            static_cast<PUMLEnumeration*>(Enumeration)->GetOperationAt(0), 0, false, "Feature l1 1" },
        { "up from a subsystem's first operation", SubsystemView, Subsystem->GetOperationAt(0), 0, false,
            "Subsystem Shop" },
    };
    for (const auto& c : cases) {
        const TQuickDialogChoice target
            = c.down ? NextItemTarget(c.view, c.item, c.index) : PreviousItemTarget(c.view, c.item, c.index);
        EXPECT_EQ(Describe(target), c.expected) << c.what;
        // An empty target has no view to compare; any other must stay on the view it started from.
        if (target) {
            EXPECT_EQ(target.View, c.view) << c.what;
        }
    }
}

TEST_F(CompartmentItemsTest, SuppressedCompartmentsAreSteppedOver)
{
    ClassView->SetSuppressOperations(true);
    // a1 is the last attribute and the operations are hidden, so nothing follows.
    EXPECT_EQ(Describe(NextItemTarget(ClassView, Attribute(1), 1)), "none") << "no apply either";
    ClassView->SetSuppressOperations(false);
    ClassView->SetSuppressAttributes(true);
    // With the attributes hidden, going up from o0 passes a1 by and reaches the class's name.
    EXPECT_EQ(Describe(PreviousItemTarget(ClassView, Operation(0), 0)), "Classifier Order");
}

TEST_F(CompartmentItemsTest, AfterADeletionTheNextItemOpens)
{
    // The item is deleted first, and the index passed on is the one it had, so the same index now
    // names its successor: without a0, a1 stands at 0. If there is no successor, the following
    // compartment is tried, then the item before, then the name.
    const auto removeAt = [&](PModel* owner, TItemKind kind, int index, PView* view) {
        App->DeleteModel(GetItemAt(owner, kind, index));
        return Describe(TargetAfterDelete(view, owner, kind, index));
    };
    EXPECT_EQ(removeAt(Class, TItemKind::Attribute, 0, ClassView), "Feature a1 0")
        << "the successor moves up";
    EXPECT_EQ(removeAt(Class, TItemKind::Attribute, 0, ClassView), "Feature o0 0")
        << "the last attribute gone, operations shown";
    ClassView->SetSuppressOperations(true);
    // A new attribute is needed because both earlier ones are gone. o0 and o1 still exist but are
    // hidden, so neither can be the target.
    Create(Class, "Attribute", "b0");
    EXPECT_EQ(removeAt(Class, TItemKind::Attribute, 0, ClassView), "Classifier Order")
        << "the only attribute gone, operations hidden";
    ClassView->SetSuppressOperations(false);
    EXPECT_EQ(removeAt(Class, TItemKind::Operation, 1, ClassView), "Feature o0 0") << "the last operation";
    Create(Class, "Attribute", "c0");
    EXPECT_EQ(removeAt(Class, TItemKind::Operation, 0, ClassView), "Feature c0 0")
        << "no operation left: the last attribute";
    EXPECT_EQ(removeAt(Subsystem, TItemKind::Operation, 0, SubsystemView), "Subsystem Shop");
    // l0 still stands before the deleted literal, but the first operation wins: what follows goes
    // before what precedes.
    EXPECT_EQ(removeAt(Enumeration, TItemKind::Literal, 1, EnumerationView), "Feature e0 0");
    EnumerationView->SetSuppressOperations(true);
    EXPECT_EQ(removeAt(Enumeration, TItemKind::Literal, 0, EnumerationView), "Classifier Colour");
}

// A state with one action of each kind in its internal transition compartment.
class StateItemsTest : public QuickDialogTest {
protected:
    void SetUp() override
    {
        QuickDialogTest::SetUp();
        PModel* owner = Create(Project, "Class", "Machine");
        PUMLDiagram* diagram = App->CreateDiagram(owner, "StatechartDiagram", false);
        ASSERT_NE(diagram, nullptr);
        Diagram = diagram->GetDiagramView();
        // The view gets its canvas before the state is created on it.
        Diagram->SetCanvas(&Canvas);
        View
            = dynamic_cast<PUMLCustomStateView*>(App->CreateElement(Diagram, 100, 100, 200, 200, "State", 0));
        ASSERT_NE(View, nullptr);
        State = dynamic_cast<PUMLState*>(View->GetModel());
        ASSERT_NE(State, nullptr);
    }

    // Adds an action to the list (entry 0, do 1, exit 2) and names it.
    PModel* Add(int list, const std::string& name)
    {
        // The list number chooses among the state's entry, do and exit actions; it is not a
        // position within a list.
        PModel* action = App->CreateModel(State, "UninterpretedAction", list, nullptr, nullptr, -1, nullptr);
        App->RenameModel(action, name);
        Redraw(Diagram);
        return action;
    }

    PDiagramView* Diagram = nullptr;
    PUMLCustomStateView* View = nullptr;
    PUMLState* State = nullptr;
};

TEST_F(StateItemsTest, ActionsAreWalkedAcrossTheirThreeLists)
{
    EXPECT_EQ(Describe(FirstItemTarget(View)), "none") << "a state without actions";
    // The actions are created in the order exit, entry, do, so the walk below can only succeed by
    // following the lists and not the order of creation.
    PModel* exit = Add(alExit, "x0");
    EXPECT_EQ(Describe(FirstItemTarget(View)), "Feature x0 0") << "only exit actions";
    PModel* entry = Add(alEntry, "n0");
    PModel* activity = Add(alDo, "d0");
    EXPECT_EQ(Describe(FirstItemTarget(View)), "Feature n0 0");
    // The index counts within the action's own list, which is why it is 0 for all three while the
    // walk still moves on.
    EXPECT_EQ(Describe(NextItemTarget(View, entry, 0)), "Feature d0 0");
    EXPECT_EQ(Describe(NextItemTarget(View, activity, 0)), "Feature x0 0");
    EXPECT_EQ(Describe(NextItemTarget(View, exit, 0)), "none");
    EXPECT_EQ(Describe(PreviousItemTarget(View, exit, 0)), "Feature d0 0");
    EXPECT_EQ(Describe(PreviousItemTarget(View, entry, 0)), "State " + State->GetName());
    const TActionPlace place = FindActionList(*State, static_cast<PUMLAction*>(exit));
    EXPECT_EQ(place.List, alExit);
    // One entry action and one do activity come before it, and its own position is 0: 1 + 1 + 0 =
    // 2.
    EXPECT_EQ(GetOverallActionIndex(*State, place), 2);
}

TEST_F(StateItemsTest, DeletingAnActionOpensTheNextThenThePreviousThenTheState)
{
    Add(alEntry, "n0");
    PModel* activity = Add(alDo, "d0");
    Add(alExit, "x0");
    const auto remove = [&](PModel* action) {
        // The place must be found before the deletion, as the action is in no list afterwards.
        // TargetAfterDelete gets the old place and looks for a neighbour from there.
        const TActionPlace place = FindActionList(*State, static_cast<PUMLAction*>(action));
        App->DeleteModel(action);
        return Describe(TargetAfterDelete(View, State, TItemKind::Action, place.Position, place));
    };
    EXPECT_EQ(remove(activity), "Feature x0 0") << "the last do activity: the first exit action";
    // The do list was emptied by the step before, so the search backwards passes over it to the
    // entry action.
    EXPECT_EQ(remove(State->GetExitActionAt(0)), "Feature n0 0") << "nothing after: the last before";
    EXPECT_EQ(remove(State->GetEntryActionAt(0)), "State " + State->GetName()) << "the only action";
}

} // namespace
