/*
 * Checks which quick dialog a double click on a diagram view leads to, and which view, model
 * element and row index that dialog is handed. The click tests take a view from the sample project
 * or from a small class built in SetUp, work out a point on it, pass both to
 * SelectQuickDialogClass through Choose, and compare the returned fields with a table row. Two
 * tests go beneath that path: one calls NearestEnd with bare routes, the other calls
 * ChooseFeatureDialog with a view and an item but no point. Throughout, a null Element stands for
 * the view's own model and an Index of -1 for no row. Views are looked up only after OpenSample or
 * SetUp has run.
 */
#include "panels/quick_dialogs/quick_dialog_choice.h"

#include "appcore/application/morvane_application.h"
#include "diagrams/views/generated/uml_view_classes.h"
#include "framework/drawing/points.h"
#include "framework/views/diagram_view.h"
#include "framework/views/edge_label_view.h"
#include "framework/views/node_label_view.h"
#include "panels/quick_dialogs/compartment_items.h"
#include "panels/tests/quick_dialogs/quick_dialog_fixture.h"
#include "umlmodel/generated/uml_classes.h"

#include <functional>

namespace {

using C = TQuickDialogClass;

const char* Name(C kind)
{
    // Indexed by the enumerator's integer value, so the strings must stay in the order of the
    // enum. A new kind needs its string here too, or the lookup reads the wrong entry or runs past
    // the end.
    static const char* const names[] = { "None", "General", "Subsystem", "CustomObject", "Classifier",
        "State", "Feature", "AssociationEnd", "Message", "ColMessage", "Note" };
    return names[static_cast<int>(kind)];
}

// The middle point of a route as the nearest-end rule takes it.
TPoint RouteMiddle(const PPoints& points)
{
    const int n = points.Count();
    // Two points give m = 0, the only segment: (0,0) to (100,0) yields (50,0). Three points give m
    // = 1, the second segment: (0,0), (50,-100), (100,0) yields (75,-50). The min below lets a
    // single point serve as both ends; the route must hold at least one.
    const int m = n < 3 ? 0 : n / 2;
    const TPoint a = points.Point(m), b = points.Point(std::min(m + 1, n - 1));
    return { (a.x + b.x) / 2, (a.y + b.y) / 2 };
}

// Holds the helpers that turn a view into a click and a click into a choice. ClassItemsTest
// derives from it to reuse them on a class of its own.
class QuickDialogChoiceTest : public QuickDialogTest {
protected:
    // Where a double click on the view lands: a node's name, an edge's middle, a label's box.
    TPoint ClickOn(PView* view)
    {
        // Edges are tried first because the centre of a bent edge's box can lie off the line. For
        // (0,0), (50,-100), (100,0) the box centre is (50,-50), between the two legs, while the
        // route's middle (75,-50) is on the second one.
        if (auto* edge = dynamic_cast<PEdgeView*>(view))
            return RouteMiddle(edge->GetPoints());
        // A node without a name compartment falls through to the centre of its whole box, as
        // labels do.
        if (auto* node = dynamic_cast<PUMLGeneralNodeView*>(view); node && node->GetNameCompartment())
            return Centre(node->GetNameCompartment());
        return Centre(view);
    }

    // With hitTest false the choice is expected to ignore where the point lies, which several
    // tests use by repeating a point that would otherwise pick an end or a row.
    TQuickDialogChoice Choose(PView* view, TPoint point, bool hitTest = true)
    {
        return SelectQuickDialogClass(Canvas, view, point, hitTest);
    }
};

TEST_F(QuickDialogChoiceTest, EveryKindOfViewOpensItsDialog)
{
    OpenSample();
    // The association and link rows expect General because ClickOn takes the middle of their
    // route; a click near an association's end is covered by a test of its own. The None rows are
    // views for which no dialog opens.
    const struct {
        const char* view;
        C expected;
    } cases[] = {
        { "UMLNoteView", C::Note },
        { "UMLTextView", C::Note },
        { "UMLSubsystemView", C::Subsystem },
        { "UMLPackageView", C::General },
        { "UMLModelView", C::General },
        { "UMLComponentView", C::General },
        { "UMLComponentInstanceView", C::General },
        { "UMLNodeView", C::General },
        { "UMLNodeInstanceView", C::General },
        { "UMLCollaborationView", C::General },
        { "UMLCollaborationInstanceSetView", C::General },
        { "UMLActionStateView", C::General },
        { "UMLSubactivityStateView", C::General },
        { "UMLSwimlaneView", C::General },
        { "UMLGeneralizationView", C::General },
        { "UMLDependencyView", C::General },
        { "UMLRealizationView", C::General },
        { "UMLIncludeView", C::General },
        { "UMLExtendView", C::General },
        { "UMLTransitionView", C::General },
        { "UMLColObjectView", C::CustomObject },
        { "UMLColClassifierRoleView", C::CustomObject },
        { "UMLSeqObjectView", C::CustomObject },
        { "UMLSeqClassifierRoleView", C::CustomObject },
        { "UMLClassView", C::Classifier },
        { "UMLInterfaceView", C::Classifier },
        { "UMLSignalView", C::Classifier },
        { "UMLExceptionView", C::Classifier },
        { "UMLActorView", C::Classifier },
        { "UMLUseCaseView", C::Classifier },
        { "UMLEnumerationView", C::Classifier },
        { "UMLAssociationView", C::General },
        { "UMLAssociationRoleView", C::General },
        { "UMLLinkView", C::General },
        { "UMLStateView", C::State },
        { "UMLSubmachineStateView", C::State },
        { "UMLColMessageView", C::ColMessage },
        { "UMLColStimulusView", C::ColMessage },
        { "UMLSeqMessageView", C::Message },
        { "UMLSeqStimulusView", C::Message },
        { "UMLPseudostateView", C::None },
        { "UMLFinalStateView", C::None },
        { "UMLNoteLinkView", C::None },
        { "UMLLifeLineView", C::None },
        { "UMLActivationView", C::None },
        { "UMLAssociationClassView", C::None },
    };
    for (const auto& c : cases) {
        PView* view = FirstView(c.view);
        // The sample need not contain each kind of view; a row without one is skipped, not failed.
        if (!view)
            continue;
        const TQuickDialogChoice choice = Choose(view, ClickOn(view));
        // Comparing the names rather than the enumerators makes a failure print readable kinds.
        EXPECT_STREQ(Name(choice.Class), Name(c.expected)) << c.view;
        // The checks below apply only where a dialog was chosen and the row is not a note, so the
        // model is dereferenced for those views alone.
        if (choice && c.expected != C::Note) {
            EXPECT_EQ(choice.View, view) << c.view;
            EXPECT_EQ(choice.Element, nullptr) << c.view << ": the view's own model";
            EXPECT_EQ(choice.Index, -1) << c.view;
            EXPECT_NE(view->GetModel()->GetOwner(), nullptr)
                << c.view << ": an owned element, which dialogs edit";
        }
    }
}

TEST_F(QuickDialogChoiceTest, LabelsGiveWayToTheirHostAndNameItsEnd)
{
    OpenSample();
    auto* association = dynamic_cast<PUMLAssociationView*>(FirstView("UMLAssociationView"));
    auto* link = dynamic_cast<PUMLLinkView*>(FirstView("UMLLinkView"));
    auto* message = dynamic_cast<PUMLCustomColMessageView*>(FirstView("UMLColMessageView"));
    // The table below calls through these pointers while it is being built, so a missing view or a
    // model of another type has to stop the test first.
    ASSERT_TRUE(association && link && message);
    auto* ends = dynamic_cast<PUMLAssociation*>(association->GetModel());
    auto* linkEnds = dynamic_cast<PUMLLink*>(link->GetModel());
    ASSERT_TRUE(ends && linkEnds);
    // Connection 0 is the tail end and connection 1 the head end. An association's end labels lead
    // to the AssociationEnd dialog, whereas a link's end labels keep General and differ from its
    // name label only in the element they hand over.
    const struct {
        const char* what;
        PView* label;
        C expected;
        PView* view;
        PModel* element;
    } cases[] = {
        { "head multiplicity", association->GetHeadMultiplicityLabel(), C::AssociationEnd, association,
            ends->GetConnectionAt(1) },
        { "head role name", association->GetHeadRoleNameLabel(), C::AssociationEnd, association,
            ends->GetConnectionAt(1) },
        { "tail property", association->GetTailPropertyLabel(), C::AssociationEnd, association,
            ends->GetConnectionAt(0) },
        { "tail multiplicity", association->GetTailMultiplicityLabel(), C::AssociationEnd, association,
            ends->GetConnectionAt(0) },
        { "association name", association->GetNameLabel(), C::General, association, nullptr },
        { "link head end", link->GetHeadEndLabel(), C::General, link, linkEnds->GetConnectionAt(1) },
        { "link tail end", link->GetTailEndLabel(), C::General, link, linkEnds->GetConnectionAt(0) },
        { "link name", link->GetNameLabel(), C::General, link, nullptr },
        { "message name", message->GetNameLabel(), C::ColMessage, message, nullptr },
    };
    for (const auto& c : cases) {
        // A null label would fail inside Centre, so the test stops here and names the row.
        ASSERT_NE(c.label, nullptr) << c.what;
        const TQuickDialogChoice choice = Choose(c.label, Centre(c.label));
        EXPECT_STREQ(Name(choice.Class), Name(c.expected)) << c.what;
        EXPECT_EQ(choice.View, c.view) << c.what << ": the dialog opens over the host";
        EXPECT_EQ(choice.Element, c.element) << c.what;
        // Rows with a null element mean the host's own model, so there is no end whose owner could
        // be checked.
        if (c.element) {
            EXPECT_NE(c.element->GetOwner(), nullptr) << c.what;
        }
    }
}

TEST_F(QuickDialogChoiceTest, AClickOnAnAssociationPicksTheNearestEnd)
{
    OpenSample();
    auto* association = dynamic_cast<PUMLAssociationView*>(FirstView("UMLAssociationView"));
    ASSERT_NE(association, nullptr);
    auto* model = static_cast<PUMLAssociation*>(association->GetModel());
    const PPoints& route = association->GetPoints();
    // The first and last rows click the same point and differ only in hitTest: with it the tail
    // end is chosen, without it the association as a whole.
    const struct {
        const char* what;
        TPoint point;
        bool hitTest;
        C expected;
        PModel* element;
    } cases[] = {
        { "tail", route.Point(0), true, C::AssociationEnd, model->GetConnectionAt(0) },
        { "head", route.Point(route.Count() - 1), true, C::AssociationEnd, model->GetConnectionAt(1) },
        { "middle", RouteMiddle(route), true, C::General, nullptr },
        { "tail without hit testing", route.Point(0), false, C::General, nullptr },
    };
    for (const auto& c : cases) {
        const TQuickDialogChoice choice = Choose(association, c.point, c.hitTest);
        EXPECT_STREQ(Name(choice.Class), Name(c.expected)) << c.what;
        EXPECT_EQ(choice.Element, c.element) << c.what;
    }
}

TEST(NearestEnd, TheSmallestDistanceWinsTheMiddleOnTiesThenTheTail)
{
    // Builds a PPoints from literal coordinates, so the rule can be tried without a view or a
    // canvas.
    const auto route = [](std::initializer_list<TPoint> points) {
        PPoints result;
        for (TPoint p : points)
            result.Add(p);
        return result;
    };
    // The expected value is 0 for the tail, 1 for the head and -1 for the middle or an empty
    // route. At (25,0) on the route from (0,0) to (100,0), tail and middle are both 25 away and
    // the middle wins. On the three-point route, (50,0) is 50 from either end and about 55.9 from
    // the middle (75,-50), so the tail wins.
    const struct {
        const char* what;
        PPoints points;
        TPoint click;
        int expected;
    } cases[] = {
        { "at the tail", route({ { 0, 0 }, { 100, 0 } }), { 2, 1 }, 0 },
        { "at the head", route({ { 0, 0 }, { 100, 0 } }), { 99, 0 }, 1 },
        { "in the middle", route({ { 0, 0 }, { 100, 0 } }), { 50, 3 }, -1 },
        { "between tail and middle: the middle wins", route({ { 0, 0 }, { 100, 0 } }), { 25, 0 }, -1 },
        { "ends equally near, middle farther: the tail", route({ { 0, 0 }, { 50, -100 }, { 100, 0 } }),
            { 50, 0 }, 0 },
        { "four points take the middle of the second and third",
            route({ { 0, 0 }, { 0, 100 }, { 200, 100 }, { 200, 0 } }), { 100, 100 }, -1 },
        { "distances are truncated before they are compared", route({ { 0, 0 }, { 10, 0 } }), { 2, 1 }, 0 },
        { "no points", route({}), { 0, 0 }, -1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(NearestEnd(c.points, c.click), c.expected) << c.what;
}

// A class with two attributes and two operations, and its view.
class ClassItemsTest : public QuickDialogChoiceTest {
protected:
    // The features are added before the view is made, and their order fixes the indices the tests
    // rely on: id and pay are 0, total and ship are 1. A failed assertion here keeps the test body
    // from running, so the tests use the pointers unchecked.
    void SetUp() override
    {
        QuickDialogChoiceTest::SetUp();
        Class = dynamic_cast<PUMLClass*>(Create(Project, "Class", "Order"));
        ASSERT_NE(Class, nullptr);
        for (const char* name : { "id", "total" })
            Create(Class, "Attribute", name);
        for (const char* name : { "pay", "ship" })
            Create(Class, "Operation", name);
        Diagram = NewDiagram();
        View = dynamic_cast<PUMLClassView*>(Show(Diagram, Class));
        ASSERT_NE(View, nullptr);
    }

    // These are set by SetUp and not deleted by this class.
    PUMLClass* Class = nullptr;
    PDiagramView* Diagram = nullptr;
    PUMLClassView* View = nullptr;
};

TEST_F(ClassItemsTest, TheRowUnderTheClickOpensItsItem)
{
    PUMLListCompartmentView* attributes = View->GetAttributeCompartment();
    PUMLListCompartmentView* operations = View->GetOperationCompartment();
    // The rectangle of the last attribute row; one unit under its bottom edge is the nearest point
    // that no longer belongs to a row.
    const TRect below = attributes->GetItemRect(Canvas, 1);
    // Index counts within one compartment, so the first operation is 0 although two attributes
    // stand above it. Clicks that miss the rows fall back to the Classifier dialog with no
    // element.
    const struct {
        const char* what;
        TPoint point;
        bool hitTest;
        C expected;
        PModel* element;
        int index;
    } cases[] = {
        { "second attribute", ItemCentre(attributes, 1), true, C::Feature, Class->GetAttributeAt(1), 1 },
        { "first operation", ItemCentre(operations, 0), true, C::Feature, Class->GetOperationAt(0), 0 },
        { "the name", Centre(View->GetNameCompartment()), true, C::Classifier, nullptr, -1 },
        { "below the last attribute", { (below.Left + below.Right) / 2, below.Bottom + 1 }, true,
            C::Classifier, nullptr, -1 },
        { "an attribute without hit testing", ItemCentre(attributes, 0), false, C::Classifier, nullptr, -1 },
    };
    for (const auto& c : cases) {
        const TQuickDialogChoice choice = Choose(View, c.point, c.hitTest);
        EXPECT_STREQ(Name(choice.Class), Name(c.expected)) << c.what;
        EXPECT_EQ(choice.Element, c.element) << c.what;
        EXPECT_EQ(choice.Index, c.index) << c.what;
    }
}

TEST_F(ClassItemsTest, OperationsAreFoundWhileAttributesAreSuppressed)
{
    View->SetSuppressAttributes(true);
    // The redraw comes before ItemCentre measures the operation row, so that the click point fits
    // the layout without the attributes.
    Redraw(Diagram);
    const TQuickDialogChoice choice = Choose(View, ItemCentre(View->GetOperationCompartment(), 1));
    EXPECT_EQ(choice.Class, C::Feature);
    EXPECT_EQ(choice.Element, Class->GetOperationAt(1));
    EXPECT_EQ(choice.Index, 1);
}

TEST_F(ClassItemsTest, AnItemOpensForItsViewOnlyWhereItsCompartmentShows)
{
    // A second class supplies an operation that is a valid feature but is not listed in View's
    // compartments.
    PModel* other = Create(Project, "Class", "Other");
    PModel* foreign = Create(other, "Operation", "foreign");
    const TQuickDialogChoice attribute = ChooseFeatureDialog(View, Class->GetAttributeAt(1));
    EXPECT_EQ(attribute.Class, C::Feature);
    EXPECT_EQ(attribute.Index, 1);
    EXPECT_EQ(ChooseFeatureDialog(View, Class->GetOperationAt(0)).Index, 0);
    EXPECT_FALSE(ChooseFeatureDialog(View, foreign)) << "an operation of another class";
    EXPECT_FALSE(ChooseFeatureDialog(View, Class)) << "no item at all";
    // The same view accepted an attribute above, so only the suppression can cause the refusal. No
    // redraw follows, which means the answer must not wait for one.
    View->SetSuppressAttributes(true);
    EXPECT_FALSE(ChooseFeatureDialog(View, Class->GetAttributeAt(0))) << "the compartment is hidden";
    EXPECT_FALSE(ChooseFeatureDialog(nullptr, Class->GetAttributeAt(0)));
}

TEST_F(QuickDialogChoiceTest, AStateOpensItsNameItsActionsOrNothing)
{
    OpenSample();
    // A state showing actions in its internal transition compartment.
    PUMLCustomStateView* view = nullptr;
    const PUMLState* state = nullptr;
    // The statechart's first state view whose state lists actions.
    std::function<void(PView*)> visit = [&](PView* each) {
        if (auto* s = dynamic_cast<PUMLCustomStateView*>(each))
            if (auto* m = dynamic_cast<PUMLState*>(s->GetModel());
                m && CompartmentShows(s->GetInternalTransitionCompartment()) && !view) {
                view = s;
                state = m;
            }
        for (int i = 0; i < each->GetContainedViewCount(); ++i)
            visit(each->GetContainedViewAt(i));
    };
    // The first state view serves only to reach its diagram; it may have no actions itself, so the
    // search starts again from the views the diagram owns.
    if (PView* first = FirstView("UMLStateView"))
        if (PDiagramView* diagramView = first->GetDiagramView())
            for (int i = 0; i < diagramView->GetOwnedViewCount(); ++i)
                visit(diagramView->GetOwnedViewAt(i));
    ASSERT_NE(view, nullptr) << "the sample shows a state with actions";
    PUMLListCompartmentView* actions = view->GetInternalTransitionCompartment();
    // If the state has a single action, first and last are the same row and both choices must
    // agree.
    const int last = actions->GetItemCount() - 1;
    const TRect box = view->GetBoundingBox(Canvas);
    const TQuickDialogChoice onName = Choose(view, Centre(view->GetNameCompartment()));
    const TQuickDialogChoice onFirst = Choose(view, ItemCentre(actions, 0));
    const TQuickDialogChoice onLast = Choose(view, ItemCentre(actions, last));
    // Two units in from the lower left corner is still inside the state's box but away from its
    // name and its action rows.
    const TQuickDialogChoice onBody = Choose(view, { box.Left + 2, box.Bottom - 2 });
    // Reuses the point of the first action without hit testing, so the state itself is expected
    // instead of the action.
    const TQuickDialogChoice unhit = Choose(view, ItemCentre(actions, 0), false);
    EXPECT_EQ(onName.Class, C::State);
    EXPECT_EQ(onFirst.Class, C::Feature);
    EXPECT_EQ(onFirst.Index, 0);
    EXPECT_EQ(ItemKindOf(onFirst.Element), TItemKind::Action);
    EXPECT_EQ(onLast.Index, last);
    // The row number runs on through the state's three action lists. With one entry, one do and
    // two exit actions, the last exit action is row 3, though it is second in its own list.
    EXPECT_EQ(
        GetOverallActionIndex(*state, FindActionList(*state, static_cast<PUMLAction*>(onLast.Element))), last)
        << "counted over entry, do and exit actions";
    EXPECT_EQ(onBody.Class, C::None) << "the body outside its name and actions";
    EXPECT_EQ(unhit.Class, C::State);
}

} // namespace
