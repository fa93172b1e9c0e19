/*
 * Checks how arrows, objects, roles and collaborations are placed and drawn on a collaboration
 * diagram. SetUp builds a link with a stimulus on it, and a test then changes the route, the model
 * or a view, calls Arrange and reads back points, label texts or the log of canvas calls. Position
 * flows one way: the link's points give a segment, the segment gives a midpoint and a direction,
 * and the arrow's angle and distance are measured from those. Model changes that affect texts are
 * followed by Update, and geometry is read after Arrange.
 */
#include "diagrams/tests/views/interaction_views_test.h"
#include "diagrams/views/message_arrow.h"
#include "framework/extensions/extension_manager.h"
#include "framework/extensions/tagged_value.h"
#include "framework/model/meta_model.h"
#include "framework/views/label_view.h"
#include "framework/views/node_label_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;

// Objects x (end 0 of the link) and y on a collaboration diagram, a link between them whose
// route the tests set, and a stimulus from x to y numbered in an instance set.
class CollaborationViewsTest : public InteractionViewsTest {
protected:
    CollaborationViewsTest()
        : InteractionViewsTest("UMLCollaborationDiagram", "UMLCollaborationDiagramView")
    {
    }

    // The stimulus gets its ends, link, action and instance set before ArrowOn makes the view,
    // because ArrowOn ends with an Update that reads the model. The sequence number setting is
    // switched on before that for the same reason.
    void SetUp() override
    {
        InteractionViewsTest::SetUp();
        SetSetting("ShowSequenceNumber", "True");
        X = Element<PUMLObject>("UMLObject", "x");
        Y = Element<PUMLObject>("UMLObject", "y");
        Link = New<PUMLLink>("UMLLink");
        for (PUMLObject* object : { X, Y }) {
            auto* end = New<PUMLLinkEnd>("UMLLinkEnd");
            end->SetInstance(object);
            // The connection order ties x to the first route point and y to the last. Reversing it
            // would turn the arrow round and break the expected tips.
            Link->AddConnection(end);
        }
        // Gets only a model and points: it serves as the host edge whose route the arrow is
        // measured from.
        LinkView = New<PUMLLinkView>("UMLLinkView");
        LinkView->SetModel(Link);
        Route({ { 100, 100 }, { 300, 100 } });
        Stimulus = New<PUMLStimulus>("UMLStimulus");
        Stimulus->SetSender(X);
        Stimulus->SetReceiver(Y);
        Stimulus->SetCommunicationLink(Link);
        // The label takes its text from the operation: "print" becomes "print()".
        auto* call = New<PUMLCallAction>("UMLCallAction");
        auto* operation = New<PUMLOperation>("UMLOperation");
        operation->SetName("print");
        call->SetOperation(operation);
        Stimulus->SetAction(call);
        // Membership of an instance set is what gives the label its number. This stimulus is the
        // first in the set, hence "1 : print()"; one that joins no set, like the answer in the
        // golden test, is labelled without a number.
        New<PUMLInteractionInstanceSet>("UMLInteractionInstanceSet")->AddParticipatingStimulus(Stimulus);
        Arrow = ArrowOn(Stimulus, Pi / 2, 30);
    }

    // Replaces the whole route. Arrange the arrow again before reading its points, since they are
    // worked out from the route.
    void Route(std::initializer_list<TPoint> points)
    {
        PPoints route;
        for (const TPoint p : points)
            route.Add(p);
        LinkView->SetPoints(route);
    }

    // As the factory makes it: on the link, at the angle and distance.
    PUMLColStimulusView* ArrowOn(PModel* model, double alpha, double distance)
    {
        // The model is set before InitializeView, and Update comes last, when the host edge,
        // angle, distance and owning diagram are in place. The model may be null, which one test
        // relies on.
        auto* view = New<PUMLColStimulusView>("UMLColStimulusView");
        view->SetModel(model);
        view->InitializeView();
        view->SetHostEdge(LinkView);
        view->SetAlpha(alpha);
        view->SetDistance(distance);
        Diagram->AddOwnedView(view);
        view->Update();
        return view;
    }

    // Integer halves, so an odd sum loses its half. Tip (220, 70) and back (180, 70) give (200,
    // 70), whichever way the arrow points.
    static TPoint Centre(const PUMLCustomColMessageView& view)
    {
        return { (view.GetArrowTip().x + view.GetArrowBack().x) / 2,
            (view.GetArrowTip().y + view.GetArrowBack().y) / 2 };
    }

    // Halves are truncated here too: a label 77 wide starting at 142 has its centre at 142 + 38 =
    // 180.
    static TPoint LabelCentre(const PNodeView& label)
    {
        return { label.GetLeft() + label.GetWidth() / 2, label.GetTop() + label.GetHeight() / 2 };
    }

    // Set by SetUp. Tests change these objects in place, so a later step in a test starts from
    // what the earlier steps left.
    PUMLObject* X = nullptr;
    PUMLObject* Y = nullptr;
    PUMLLink* Link = nullptr;
    PUMLLinkView* LinkView = nullptr;
    PUMLStimulus* Stimulus = nullptr;
    PUMLColStimulusView* Arrow = nullptr;
};

TEST_F(CollaborationViewsTest, TheArrowRidesOnTheLeftOfItsLinkTowardTheReceiver)
{
    // The link's middle is (200, 100) and its direction is 0. A quarter turn to the left is up, so
    // 30 away lies (200, 70), with 20 of arrow on either side.
    Arrange(*Arrow);
    // 30 above the middle of a link drawn left to right, 40 long, pointing away from x.
    EXPECT_EQ(Arrow->GetArrowBack(), (TPoint { 180, 70 }));
    EXPECT_EQ(Arrow->GetArrowTip(), (TPoint { 220, 70 }));
    // The view's own box is just the arrow's line, from 180 to 220. Labels count only in
    // GetBoundingBox.
    EXPECT_EQ(Arrow->GetLeft(), 180);
    EXPECT_EQ(Arrow->GetTop(), 70);
    EXPECT_EQ(Arrow->GetWidth(), 40);
    EXPECT_EQ(Arrow->GetNameLabel()->GetText(), "1 : print()");

    // Sent the other way, the head moves to the other end.
    Stimulus->SetSender(Y);
    Stimulus->SetReceiver(X);
    Arrange(*Arrow);
    EXPECT_EQ(Arrow->GetArrowTip(), (TPoint { 180, 70 }));
    EXPECT_EQ(Arrow->GetArrowBack(), (TPoint { 220, 70 }));

    // Down the screen, the left of the direction is on the right.
    Route({ { 100, 100 }, { 100, 300 } });
    // The sender is still y, so the tip points up toward x. The middle is (100, 200); 30 to the
    // right of it and 20 each way give 130 and 180 to 220 before truncation.
    Arrange(*Arrow);
    // 130 and 180 less a rounding error, truncated.
    EXPECT_EQ(Arrow->GetArrowTip(), (TPoint { 129, 179 }));
    EXPECT_EQ(Arrow->GetArrowBack(), (TPoint { 130, 219 }));

    // On three points the arrow follows the segment from the second to the third.
    Route({ { 100, 100 }, { 100, 300 }, { 300, 300 } });
    // The chosen segment runs from (100, 300) to (300, 300), so its middle is (200, 300) and the
    // arrow lies 30 above that.
    Arrange(*Arrow);
    EXPECT_EQ(Centre(*Arrow), (TPoint { 200, 270 }));
    EXPECT_EQ(Arrow->GetArrowTip().y, Arrow->GetArrowBack().y);
    // Four points: the segment from the second to the third again.
    Route({ { 100, 100 }, { 100, 300 }, { 300, 300 }, { 300, 400 } });
    // For two, three and four points the segment starts at index 0, 1 and 1, which fits (count -
    // 1) / 2.
    Arrange(*Arrow);
    EXPECT_EQ(Centre(*Arrow), (TPoint { 200, 270 }));
}

TEST_F(CollaborationViewsTest, LabelsHangAroundTheBackOfTheArrow)
{
    Arrow->GetModel()->MOF_SetAttribute("StereotypeName", "async");
    // The stereotype was written straight to the model, so the label needs an Update before it can
    // show it.
    Arrow->Update();
    Arrange(*Arrow);
    // From the back point (180, 70) toward the tip, a quarter turn to the left: up.
    EXPECT_EQ(LabelCentre(*Arrow->GetNameLabel()), (TPoint { 180, 60 }));
    // Labels have their own distances from the back point: 10 for the name (70 - 10 = 60) and 25
    // for the stereotype (70 - 25 = 45).
    EXPECT_EQ(LabelCentre(*Arrow->GetStereotypeLabel()), (TPoint { 180, 45 }));
    EXPECT_FALSE(Arrow->GetPropertyLabel()->GetVisible());
    // The box takes in the visible labels; the arrow's line is what is hit.
    const TRect box = Arrow->GetBoundingBox(Canvas);
    // The stereotype is the highest visible label, so it sets the top edge of the box.
    EXPECT_EQ(box.Top, Arrow->GetStereotypeLabel()->GetTop());
    // A point 4 off the line still hits and one 10 off misses. The name's centre misses as well,
    // although it lies inside the bounding box.
    EXPECT_TRUE(Arrow->ContainsXY(Canvas, 200, 74));
    EXPECT_FALSE(Arrow->ContainsXY(Canvas, 200, 80));
    EXPECT_FALSE(Arrow->ContainsXY(Canvas, 180, 60));
}

TEST_F(CollaborationViewsTest, ShowingThePropertyMakesRoomAboveIt)
{
    LoadTestProfiles({ { "Properties", "properties.xml" } });
    // The tag names its profile and definition set by text, so the profile is loaded and included
    // before the tag is attached.
    GlobalExtensionManager()->IncludeProfile("Properties");
    auto* tag = static_cast<PTaggedValue*>(MetaModel().CreateInstance("TaggedValue"));
    tag->SetProfileName("Properties");
    tag->SetTagDefinitionSetName("Tags");
    tag->SetName("isTransient");
    tag->SetDataValue("True");
    Stimulus->AddTaggedValue(tag);
    Arrow->Update();
    Arrange(*Arrow);
    // Having a tagged value is not enough: the property label stays hidden, and the name stays at
    // 10, until the view is told to show it.
    EXPECT_FALSE(Arrow->GetPropertyLabel()->GetVisible());
    EXPECT_DOUBLE_EQ(Arrow->GetNameLabel()->GetDistance(), 10);

    Arrow->SetShowProperty(true);
    // No Update is needed after the switch; arranging makes the room. The property takes the place
    // at 10, and the others move out by 15: name 10 to 25, stereotype 25 to 40.
    Arrange(*Arrow);
    EXPECT_TRUE(Arrow->GetPropertyLabel()->GetVisible());
    EXPECT_EQ(Arrow->GetPropertyLabel()->GetText(), "{Transient}");
    EXPECT_DOUBLE_EQ(Arrow->GetNameLabel()->GetDistance(), 25);
    EXPECT_DOUBLE_EQ(Arrow->GetStereotypeLabel()->GetDistance(), 40);
    EXPECT_DOUBLE_EQ(Arrow->GetPropertyLabel()->GetDistance(), 10);
    // Shown again later, the name is far enough already.
    Arrow->SetShowProperty(false);
    Arrange(*Arrow);
    Arrow->SetShowProperty(true);
    Arrange(*Arrow);
    // Hiding the property did not pull the labels back, and showing it again must not push them a
    // second time, which would give 40 and 55.
    EXPECT_DOUBLE_EQ(Arrow->GetNameLabel()->GetDistance(), 25);
    EXPECT_DOUBLE_EQ(Arrow->GetStereotypeLabel()->GetDistance(), 40);

    // A stereotype placed well above the name stays where it is.
    auto* other = ArrowOn(Stimulus, -Pi / 2, 30);
    // Set before the property is shown, so that the first arrangement already finds the stereotype
    // far out.
    other->GetStereotypeLabel()->SetDistance(60);
    other->SetShowProperty(true);
    Arrange(*other);
    EXPECT_DOUBLE_EQ(other->GetNameLabel()->GetDistance(), 25);
    // The name moves to 25 as before, but 60 is already beyond the 40 the stereotype would need.
    EXPECT_DOUBLE_EQ(other->GetStereotypeLabel()->GetDistance(), 60);
}

TEST_F(CollaborationViewsTest, ADraggedArrowSettlesWhereItWasDropped)
{
    struct Case {
        // An initializer_list only points at its elements. They live as long as the cases array,
        // so the loop must take each case from there and not keep a list beyond it.
        std::initializer_list<TPoint> Route;
        TPoint Drop;
    };
    const Case cases[] = {
        { { { 100, 100 }, { 300, 100 } }, { 150, 40 } },
        { { { 100, 100 }, { 300, 100 } }, { 260, 170 } },
        { { { 300, 100 }, { 100, 100 } }, { 200, 130 } },
        { { { 100, 100 }, { 100, 300 } }, { 40, 250 } },
        { { { 100, 100 }, { 233, 171 } }, { 180, 90 } },
        { { { 100, 100 }, { 233, 171 } }, { 101, 180 } },
        { { { 10, 10 }, { 55, 200 }, { 301, 17 } }, { 200, 160 } },
        { { { 10, 10 }, { 55, 200 }, { 301, 17 }, { 500, 20 } }, { 170, 50 } },
    };
    for (const Case& c : cases) {
        Route(c.Route);
        // The inverse of arranging: it turns a dropped point into an angle and a distance from the
        // route. For the third case the link runs leftward with its middle at (200, 100); (200,
        // 130) is 30 below, which is a quarter turn left of that direction.
        const PMessagePlacement placement = ColMessagePlacementAt(LinkView->GetPoints(), c.Drop);
        Arrow->SetAlpha(placement.Alpha);
        Arrow->SetDistance(placement.Distance);
        Arrange(*Arrow);
        // Tip and back point are truncated: the centre may fall short by less than one.
        const double x = (Arrow->GetArrowTip().x + Arrow->GetArrowBack().x) / 2.0;
        const double y = (Arrow->GetArrowTip().y + Arrow->GetArrowBack().y) / 2.0;
        EXPECT_LE(std::fabs(x - c.Drop.x), 1) << c.Drop.x << "," << c.Drop.y;
        EXPECT_LE(std::fabs(y - c.Drop.y), 1) << c.Drop.x << "," << c.Drop.y;
    }
    // One point makes no segment, so there is no direction to measure from and both results are
    // zero.
    Route({ { 100, 100 } });
    const PMessagePlacement none = ColMessagePlacementAt(LinkView->GetPoints(), { 5, 5 });
    EXPECT_EQ(none.Alpha, 0);
    EXPECT_EQ(none.Distance, 0);
}

// Angles are in radians and grow counter-clockwise as seen on screen. Since y grows downward, (0,
// -10) is up and gives Pi / 2. The results cover one full turn from 0, so straight down is 3 * Pi
// / 2 and not -Pi / 2.
TEST_F(CollaborationViewsTest, DirectionAngles)
{
    struct Case {
        TPoint To;
        double Angle;
    };
    const Case cases[] = {
        { { 10, 0 }, 0 },
        { { 10, -10 }, Pi / 4 },
        { { 0, -10 }, Pi / 2 },
        { { -10, -10 }, 3 * Pi / 4 },
        { { -10, 0 }, Pi },
        { { -10, 10 }, 5 * Pi / 4 },
        { { 0, 10 }, 3 * Pi / 2 },
        { { 10, 10 }, 7 * Pi / 4 },
    };
    for (const Case& c : cases)
        EXPECT_NEAR(DirectionAngle({ 0, 0 }, c.To), c.Angle, 1e-6) << c.To.x << "," << c.To.y;
}

TEST_F(CollaborationViewsTest, WithoutALinkOrARouteThereIsNoArrow)
{
    // Gives the arrow a known place first, with its tip at (220, 70), so that the next checks can
    // tell "unchanged" from "never placed".
    Arrange(*Arrow);
    // A route of one point leaves the arrow as it was.
    Route({ { 50, 50 } });
    Arrange(*Arrow);
    EXPECT_EQ(Arrow->GetArrowTip(), (TPoint { 220, 70 }));
    // With no segment to measure from, moving has no effect either; a plain shift would have put
    // the tip at (230, 80).
    Arrow->Move(Canvas, 10, 10);
    EXPECT_EQ(Arrow->GetArrowTip(), (TPoint { 220, 70 }));

    // A stimulus without a link has no direction: the arrow sits at the origin.
    Route({ { 100, 100 }, { 300, 100 } });
    // The host edge has a usable route again. The missing link in the model alone sends the arrow
    // to the origin, because without it the sender cannot be matched to an end.
    Stimulus->SetCommunicationLink(nullptr);
    Arrange(*Arrow);
    EXPECT_EQ(Arrow->GetArrowTip(), (TPoint { 0, 0 }));
    EXPECT_EQ(Arrow->GetArrowBack(), (TPoint { 0, 0 }));

    // So does a message without a connection, and a view without a model.
    auto* message = New<PUMLMessage>("UMLMessage");
    auto* roleArrow = ArrowOn(message, Pi / 2, 30);
    Arrange(*roleArrow);
    EXPECT_EQ(roleArrow->GetArrowTip(), (TPoint { 0, 0 }));
    auto* loose = ArrowOn(nullptr, Pi / 2, 30);
    Arrange(*loose);
    EXPECT_EQ(loose->GetArrowBack(), (TPoint { 0, 0 }));
}

TEST_F(CollaborationViewsTest, MessagesOnAssociationRolesPointToTheirReceivers)
{
    auto* a = Element<PUMLClassifierRole>("UMLClassifierRole", "a");
    auto* b = Element<PUMLClassifierRole>("UMLClassifierRole", "b");
    auto* role = New<PUMLAssociationRole>("UMLAssociationRole");
    for (PUMLClassifierRole* participant : { a, b }) {
        auto* end = New<PUMLAssociationEndRole>("UMLAssociationEndRole");
        end->SetParticipant(participant);
        role->AddConnection(end);
    }
    PUMLMessage* message = Message("UMLSendAction", "Tick");
    message->SetCommunicationConnection(role);
    message->SetSender(b);
    message->SetReceiver(a);
    // Built by hand because ArrowOn makes stimulus views. The place is the same as the fixture's
    // arrow, so the same two tips are expected.
    auto* view = New<PUMLColMessageView>("UMLColMessageView");
    view->SetModel(message);
    view->InitializeView();
    view->SetHostEdge(LinkView);
    view->SetAlpha(Pi / 2);
    view->SetDistance(30);
    Diagram->AddOwnedView(view);
    Arrange(*view);
    EXPECT_EQ(view->GetArrowTip(), (TPoint { 180, 70 }));
    // Only the sender changes; the receiver is still a. The head nevertheless turns to b's end, so
    // the sender's end decides the direction.
    message->SetSender(a);
    Arrange(*view);
    EXPECT_EQ(view->GetArrowTip(), (TPoint { 220, 70 }));
}

TEST_F(CollaborationViewsTest, GoldenReturnAndCall)
{
    auto* answer = New<PUMLStimulus>("UMLStimulus");
    answer->SetName("done");
    answer->SetAction(New<PUMLReturnAction>("UMLReturnAction"));
    // No receiver is set. The sender y is enough to point the arrow at x.
    answer->SetSender(Y);
    answer->SetCommunicationLink(Link);
    auto* back = ArrowOn(answer, -Pi / 2, 30);
    // The back point is (220, 130), and a left turn from a leftward arrow is down, so the name is
    // centred on (220, 140). At 42 by 13 its text starts at (199, 134). The head reaches 11 back
    // from the tip and 4 to each side: 180 + 11 = 191, 130 - 4 = 126 and 130 + 4 = 134.
    Arrange(*back);
    // Below the link, dotted, with an open head toward x; the name below the back point.
    EXPECT_EQ(DrawLog(*back), R"log(Font name="Tahoma" height=-11 color=clBlack style=none
TextWidth "done()" = 42
TextHeight "^_" = 13
TextWidth "" = 0
TextHeight "^_" = 13
TextWidth "" = 0
TextHeight "^_" = 13
MoveTo 180,130
Pen width=1 color=clBlack style=dot mode=copy
Brush color=clWhite style=solid
LineTo 220,130
Pen width=1 color=clBlack style=solid mode=copy
Polyline 191,126 180,130 191,134
TextWidth "done()" = 42
TextHeight "^_" = 13
TextWidth "done()" = 42
TextHeight "^_" = 13
TextOut 199,134 "done()"
)log");
    // The log is compared in full, so the order of canvas calls counts as well. The empty
    // stereotype and property are measured but not drawn.
    Arrange(*Arrow);
    // A filled head in the line colour.
    EXPECT_EQ(DrawLog(*Arrow), R"log(Font name="Tahoma" height=-11 color=clBlack style=none
TextWidth "1 : print()" = 77
TextHeight "^_" = 13
TextWidth "" = 0
TextHeight "^_" = 13
TextWidth "" = 0
TextHeight "^_" = 13
MoveTo 220,70
Pen width=1 color=clBlack style=solid mode=copy
LineTo 180,70
Brush color=clBlack style=solid
Polygon 209,74 220,70 209,66
TextWidth "1 : print()" = 77
TextHeight "^_" = 13
TextWidth "1 : print()" = 77
TextHeight "^_" = 13
TextOut 142,54 "1 : print()"
)log");
}

TEST_F(CollaborationViewsTest, ObjectsAndRoles)
{
    auto* printer = Element<PUMLClass>("UMLClass", "Printer");
    X->SetClassifier(printer);
    auto* object = ViewOf<PUMLColObjectView>("UMLColObjectView", X);
    // Taller than the name needs, so that the compartment can be seen to stretch with the box.
    object->SetHeight(60);
    Arrange(*object);
    PLabelView* name = object->GetNameCompartment()->GetNameLabel();
    EXPECT_EQ(name->GetText(), "x : Printer");
    EXPECT_EQ(name->GetFontStyle(), fsUnderline);
    // The name compartment fills the box.
    EXPECT_EQ(object->GetNameCompartment()->GetBottom(), object->GetBottom());
    EXPECT_EQ(object->GetNameCompartment()->GetTop(), object->GetTop());

    auto* order = Element<PUMLClass>("UMLClass", "Order");
    auto* role = Element<PUMLClassifierRole>("UMLClassifierRole", "r");
    role->SetBase(order);
    auto* roleView = ViewOf<PUMLColClassifierRoleView>("UMLColClassifierRoleView", role);
    PLabelView* roleName = roleView->GetNameCompartment()->GetNameLabel();
    EXPECT_EQ(roleName->GetText(), "/r : Order");
    EXPECT_EQ(roleName->GetFontStyle(), fsBold);
    // Without a name the slash goes too, but the space before the colon stays. Being abstract adds
    // italic to the bold and does not replace it.
    role->SetName("");
    role->SetIsAbstract(true);
    roleView->Update();
    EXPECT_EQ(roleName->GetText(), " : Order");
    EXPECT_EQ(roleName->GetFontStyle(), fsBold | fsItalic);

    // An actor is a stick figure over its name.
    role->SetBase(Element<PUMLActor>("UMLActor", "Clerk"));
    roleView->Update();
    Arrange(*roleView);
    // The figure takes the top 55 of the view, and the name compartment starts below it.
    EXPECT_EQ(roleView->GetNameCompartment()->GetTop(), roleView->GetTop() + 55);
    EXPECT_EQ(roleView->GetMinHeight(), roleView->GetNameCompartment()->GetMinHeight() + 55);
    // The text is " : Clerk", 8 characters at 7 each, plus 10 of margin.
    EXPECT_EQ(roleView->GetMinWidth(), 8 * 7 + 10);
    const std::string figure = DrawLog(*roleView);
    EXPECT_EQ(figure.find("Rectangle"), std::string::npos);
    EXPECT_NE(figure.find("Ellipse"), std::string::npos);
}

TEST_F(CollaborationViewsTest, CollaborationsAreDashedEllipsesRoundTheirNames)
{
    auto* collaboration = Element<PUMLCollaboration>("UMLCollaboration", "Sale");
    auto* view = ViewOf<PUMLCollaborationView>("UMLCollaborationView", collaboration);
    Arrange(*view);
    PUMLNameCompartmentView* name = view->GetNameCompartment();
    // A name 28 + 10 wide and 21 high: 53 x 29 at least.
    EXPECT_EQ(view->GetMinWidth(), 53);
    // An ellipse round a box needs the box's sides times the square root of 2: 38 gives 53.7 and
    // 21 gives 29.7, both truncated.
    EXPECT_EQ(view->GetMinHeight(), 29);
    EXPECT_EQ(name->GetTop(), (view->GetTop() + view->GetBottom()) / 2 - name->GetHeight() / 2);
    EXPECT_FALSE(view->GetTemplateParameterCompartment()->GetVisible());
    EXPECT_NE(DrawLog(*view).find("Pen width=1 color=clBlack style=dash mode=copy\nBrush color=clWhite "
                                  "style=solid\nEllipse 10,20,62,69\n"),
        std::string::npos);

    auto* parameter = New<PUMLTemplateParameter>("UMLTemplateParameter");
    parameter->SetName("T");
    collaboration->AddTemplateParameter(parameter);
    // The compartment becomes visible, and the minimum size grows, only once the view has read the
    // new parameter.
    view->Update();
    Arrange(*view);
    PNodeView* templates = view->GetTemplateParameterCompartment();
    ASSERT_TRUE(templates->GetVisible());
    EXPECT_EQ(templates->GetRight(), view->GetRight());
    // The compartment keeps to the right edge and is 10 wider than its minimum.
    EXPECT_EQ(templates->GetLeft(), view->GetRight() - templates->GetMinWidth() - 10);
    EXPECT_EQ(view->GetMinWidth(), 53 + 30);
    EXPECT_EQ(view->GetMinHeight(), 29 + templates->GetMinHeight() - 5);
    // The ellipse and the name stop 10 short of the right edge, so the parameter box sticks out
    // past them.
    EXPECT_EQ(name->GetRight(), view->GetRight() - 10);
    // The ellipse starts 5 above the bottom of the parameter box, so the two overlap. The name is
    // centred in what is left below this line, not in the whole view.
    const int32_t top = view->GetTop() + templates->GetHeight() - 5;
    EXPECT_EQ(name->GetTop(), (top + view->GetBottom()) / 2 - name->GetHeight() / 2);
    EXPECT_NE(DrawLog(*view).find("Ellipse 10," + std::to_string(top) + ","
                  + std::to_string(view->GetRight() - 10) + "," + std::to_string(view->GetBottom())),
        std::string::npos);

    auto* set = ViewOf<PUMLCollaborationInstanceSetView>("UMLCollaborationInstanceSetView",
        Element<PUMLCollaborationInstanceSet>("UMLCollaborationInstanceSet", "s1"));
    Arrange(*set);
    EXPECT_EQ(set->GetNameCompartment()->GetNameLabel()->GetFontStyle(), fsUnderline);
    // A lower limit: two letters at 7 each plus 10 make 24, which would grow to only 33.
    EXPECT_EQ(set->GetMinWidth(), 40);
    EXPECT_NE(DrawLog(*set).find("style=dash"), std::string::npos);
}

} // namespace
