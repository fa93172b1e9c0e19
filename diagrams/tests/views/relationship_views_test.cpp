/*
 * Checks how the lines between UML nodes look: line style, end decorations, labels, qualifier
 * boxes and the drawing calls they produce. The fixture builds class nodes, a model for the line
 * and an edge view joined to both. A test then changes the model, calls Update to bring texts and
 * end styles into the view, and Arrange when it needs positions. The last test compares a whole
 * recorded drawing, and its coordinates help to follow the placement rules checked piece by piece
 * before it.
 */
#include "diagrams/tests/views/view_drawing_test.h"
#include "diagrams/views/generated/uml_view_classes.h"
#include "framework/drawing/plane_geometry.h"
#include "framework/views/edge_label_view.h"
#include "framework/views/label_view.h"

#include <gtest/gtest.h>

namespace {

class RelationshipViewsTest : public ViewDrawingTest {
protected:
    // Joins the view to its model and both nodes before InitializeView, and updates it last, so
    // callers get texts and end styles that match the model. The edge is not arranged here; a test
    // that reads points or box positions calls Arrange itself. The model may be null, as in the
    // note link test.
    template <class V> V* EdgeOf(const std::string& viewClass, PModel* model, PView* tail, PView* head)
    {
        auto* view = New<V>(viewClass);
        view->SetModel(model);
        view->SetTail(tail);
        view->SetHead(head);
        view->InitializeView();
        Diagram->AddOwnedView(view);
        view->Update();
        return view;
    }

    PUMLClassView* ClassAt(const std::string& name, int32_t left, int32_t top)
    {
        auto* view = ViewOf<PUMLClassView>("UMLClassView", Element<PUMLClass>("UMLClass", name), left, top);
        Arrange(*view);
        return view;
    }

    // Appends the end, so the order of calls gives the index: the first makes end 0, the second
    // end 1. The cast is unchecked, so the participant's view must already have a classifier as
    // its model.
    PUMLAssociationEnd* NewEnd(PUMLAssociation* association, PUMLClassView* participant)
    {
        auto* end = New<PUMLAssociationEnd>("UMLAssociationEnd");
        end->SetParticipant(static_cast<PUMLClassifier*>(participant->GetModel()));
        association->AddConnection(end);
        return end;
    }

    // An association from a class at the tail (end 0) to one at the head (end 1).
    PUMLAssociationView* Association(PUMLClassView* tail, PUMLClassView* head)
    {
        auto* association = New<PUMLAssociation>("UMLAssociation");
        NewEnd(association, tail);
        NewEnd(association, head);
        return EdgeOf<PUMLAssociationView>("UMLAssociationView", association, tail, head);
    }

    // Returns the end held by the model, so tests call Update after changing it. The casts are
    // unchecked: the view's model has to be an association with an end at this index.
    static PUMLAssociationEnd* End(PUMLAssociationView* view, int index)
    {
        return static_cast<PUMLAssociation*>(view->GetModel())->GetConnectionAt(index);
    }

    // The qualifier keeps its default visibility, which is why the golden log below shows
    // "+account" although only "account" was set.
    void AddQualifier(PUMLAssociationEnd* end, const std::string& name)
    {
        auto* qualifier = New<PUMLAttribute>("UMLAttribute");
        qualifier->SetName(name);
        end->AddQualifier(qualifier);
    }

    // Right and bottom belong to the box itself: in the golden log below a box 21 high runs from
    // 34 to 54. The border checks depend on this, as a size is one more than the difference of two
    // sides.
    static TRect Box(const PNodeView* view)
    {
        return { view->GetLeft(), view->GetTop(), view->GetRight(), view->GetBottom() };
    }
};

TEST_F(RelationshipViewsTest, EachKindHasItsLineAndHead)
{
    const struct {
        const char* ViewClass;
        bool Dotted;
        uint8_t Head;
    } cases[] = {
        { "UMLGeneralizationView", false, 3 },
        { "UMLRealizationView", true, 3 },
        { "UMLDependencyView", true, 1 },
        { "UMLIncludeView", true, 1 },
        { "UMLExtendView", true, 1 },
        { "UMLAssociationView", false, 0 },
        { "UMLAssociationClassView", true, 0 },
        { "UMLLinkView", false, 0 },
        { "UMLNoteLinkView", true, 0 },
    };
    // These views have no model and saw neither InitializeView nor Update, so the values are what
    // construction alone gives. Head 0 is none, 1 the open arrowhead and 3 the triangle.
    for (const auto& c : cases) {
        auto* view = New<PEdgeView>(c.ViewClass);
        EXPECT_EQ(view->GetDotted(), c.Dotted) << c.ViewClass;
        EXPECT_EQ(view->GetHeadEndStyle(), c.Head) << c.ViewClass;
        EXPECT_EQ(view->GetTailEndStyle(), 0) << c.ViewClass;
    }
    // The association class line carries no labels.
    auto* associationClass = New<PUMLAssociationClassView>("UMLAssociationClassView");
    // Without this call a count of zero would say little, since the view would not have been
    // initialized yet.
    associationClass->InitializeView();
    EXPECT_EQ(associationClass->GetSubViewCount(), 0);
}

TEST_F(RelationshipViewsTest, EndStylesFollowNavigabilityAndAggregation)
{
    auto* view = Association(ClassAt("A", 10, 20), ClassAt("B", 200, 20));
    // An arrow shows only when exactly one end is navigable; with both or neither there is none.
    // Alone it is style 1. An aggregate end gives 5 and a composite end 6, plus 2 when that same
    // end carries the arrow. So { true, akAggregate, false, akNone } gives 7 at the tail, while {
    // true, akNone, true, akAggregate } gives 5 at the head, because two navigable ends cancel the
    // arrow.
    const struct {
        bool Navigable0;
        UMLAggregationKind Aggregation0;
        bool Navigable1;
        UMLAggregationKind Aggregation1;
        uint8_t Tail;
        uint8_t Head;
    } cases[] = {
        { false, akNone, false, akNone, 0, 0 },
        { true, akNone, false, akNone, 1, 0 },
        { false, akNone, true, akNone, 0, 1 },
        { true, akNone, true, akNone, 0, 0 },
        { true, akAggregate, false, akNone, 7, 0 },
        { true, akComposite, false, akNone, 8, 0 },
        { true, akNone, false, akAggregate, 1, 5 },
        { true, akNone, false, akComposite, 1, 6 },
        { false, akAggregate, true, akNone, 5, 1 },
        { false, akComposite, true, akComposite, 6, 8 },
        { false, akNone, true, akAggregate, 0, 7 },
        { true, akNone, true, akAggregate, 0, 5 },
        { true, akComposite, true, akNone, 6, 0 },
        { false, akAggregate, false, akComposite, 5, 6 },
    };
    for (const auto& c : cases) {
        // One view serves for the whole table, so each row sets all four properties, and a style
        // left over from the row before would show up as a wrong value.
        End(view, 0)->SetIsNavigable(c.Navigable0);
        End(view, 0)->SetAggregation(c.Aggregation0);
        End(view, 1)->SetIsNavigable(c.Navigable1);
        End(view, 1)->SetAggregation(c.Aggregation1);
        view->Update();
        EXPECT_EQ(view->GetTailEndStyle(), c.Tail)
            << c.Navigable0 << int(c.Aggregation0) << c.Navigable1 << int(c.Aggregation1);
        EXPECT_EQ(view->GetHeadEndStyle(), c.Head)
            << c.Navigable0 << int(c.Aggregation0) << c.Navigable1 << int(c.Aggregation1);
    }
}

TEST_F(RelationshipViewsTest, EndLabelsShowRoleNamesMultiplicitiesAndProperties)
{
    auto* view = Association(ClassAt("A", 10, 20), ClassAt("B", 200, 20));
    PUMLAssociationEnd* head = End(view, 1);
    PUMLAssociationEnd* tail = End(view, 0);
    head->SetName("items");
    head->SetVisibility(vkPrivate);
    head->SetTargetScope(skClassifier);
    head->SetMultiplicity("0..*");
    head->SetOrdering(okOrdered);
    head->SetChangeability(ckFrozen);
    tail->SetVisibility(vkProtected);
    view->Update();
    PEdgeLabelView* role = view->GetHeadRoleNameLabel();
    EXPECT_EQ(role->GetText(), "-items");
    EXPECT_TRUE(role->GetVisible());
    EXPECT_EQ(role->GetFontStyle() & fsUnderline, fsUnderline);
    EXPECT_EQ(role->GetModel(), head);
    EXPECT_EQ(view->GetHeadMultiplicityLabel()->GetText(), "0..*");
    EXPECT_TRUE(view->GetHeadMultiplicityLabel()->GetVisible());
    // No name, no role label, whatever the visibility.
    EXPECT_FALSE(view->GetTailRoleNameLabel()->GetVisible());
    EXPECT_FALSE(view->GetTailMultiplicityLabel()->GetVisible());
    // The property labels show only with ShowProperty.
    EXPECT_EQ(view->GetHeadPropertyLabel()->GetText(), "{ordered, frozen}");
    EXPECT_FALSE(view->GetHeadPropertyLabel()->GetVisible());
    // The text was there before the label was shown: ShowProperty affects visibility, and an
    // Update carries it to the label. The tail label stays hidden even then, as its end was given
    // neither ordering nor changeability.
    view->SetShowProperty(true);
    view->Update();
    EXPECT_TRUE(view->GetHeadPropertyLabel()->GetVisible());
    EXPECT_FALSE(view->GetTailPropertyLabel()->GetVisible());

    // Back to instance scope: the underline goes, other style bits stay.
    role->SetFontStyle(fsUnderline | fsBold);
    head->SetTargetScope(skInstance);
    view->Update();
    EXPECT_EQ(role->GetFontStyle(), fsBold);
    // The placements of the six labels.
    const struct {
        PEdgeLabelView* Label;
        EdgePositionKind Position;
        double Distance;
        double Alpha;
    } placements[] = {
        { view->GetHeadRoleNameLabel(), epHead, 30, -std::numbers::pi / 6 },
        { view->GetTailRoleNameLabel(), epTail, 30, std::numbers::pi / 6 },
        { view->GetHeadMultiplicityLabel(), epHead, 25, std::numbers::pi / 6 },
        { view->GetTailMultiplicityLabel(), epTail, 25, -std::numbers::pi / 6 },
        { view->GetHeadPropertyLabel(), epHead, 40, -std::numbers::pi / 4 },
        { view->GetTailPropertyLabel(), epTail, 40, std::numbers::pi / 4 },
    };
    // The signs are opposite at the two ends because each angle is seen from its own end: in the
    // golden log +pi/6 puts the tail role name above the line and the head multiplicity below it.
    // Distance 30 at that angle is about 26 along and 15 across, so "+bank" is centred near 149,29
    // for a line starting at 123,44.
    for (const auto& p : placements) {
        EXPECT_EQ(p.Label->GetEdgePosition(), p.Position);
        EXPECT_DOUBLE_EQ(p.Label->GetDistance(), p.Distance);
        EXPECT_DOUBLE_EQ(p.Label->GetAlpha(), p.Alpha);
        EXPECT_EQ(p.Label->GetHostEdge(), view);
    }
}

TEST_F(RelationshipViewsTest, AQualifierBoxSitsOnTheBorderTowardTheLineInOneArrange)
{
    const struct {
        const char* Side;
        int32_t Dx;
        int32_t Dy;
    } sides[] = { { "right", 300, 0 }, { "above", 0, -300 }, { "left", -300, 0 }, { "below", 0, 300 } };
    for (const auto& side : sides) {
        SCOPED_TRACE(side.Side);
        PUMLClassView* node = ClassAt("Node", 400, 400);
        PUMLClassView* other = ClassAt("Other", 400 + side.Dx, 400 + side.Dy);
        auto* view = Association(other, node);
        AddQualifier(End(view, 1), "key");
        view->Update();
        PUMLQualifierCompartmentView* box = view->GetHeadQualifierCompartment();
        ASSERT_TRUE(box->GetVisible());
        EXPECT_FALSE(view->GetTailQualifierCompartment()->GetVisible());
        // A single arrange: the box takes its size before it is placed.
        view->Arrange(Canvas);
        EXPECT_EQ(box->GetWidth(), box->GetMinWidth());
        // One line of text, 13, plus 8 gives 21. Halving it below drops the remainder, so a box
        // centred on 44 starts at 34, as in the golden log.
        EXPECT_EQ(box->GetHeight(), 13 + 8);
        const TRect n = Box(node), q = Box(box);
        const TPoint centre = RectCenter(n);
        // On each side the box overlaps the node by two pixels, borders included. On the right it
        // starts at n.Right - 1 and so covers that column and n.Right; above, a height of 21 gives
        // a top of n.Top - 19 and a bottom of n.Top + 1.
        if (side.Dx > 0) {
            EXPECT_EQ(q.Left, n.Right - 1);
            EXPECT_EQ(q.Top, centre.y - box->GetHeight() / 2);
        } else if (side.Dy < 0) {
            EXPECT_EQ(q.Top, n.Top - box->GetHeight() + 2);
            EXPECT_EQ(q.Left, centre.x - box->GetWidth() / 2);
        } else if (side.Dx < 0) {
            EXPECT_EQ(q.Left, n.Left - box->GetWidth() + 2);
            EXPECT_EQ(q.Top, centre.y - box->GetHeight() / 2);
        } else {
            EXPECT_EQ(q.Top, n.Bottom - 1);
            EXPECT_EQ(q.Left, centre.x - box->GetWidth() / 2);
        }
        // The line ends on the box's border, outside the node, and the node is its head again.
        const TPoint last = view->GetPoints().Point(view->GetPoints().Count() - 1);
        EXPECT_TRUE(IsPointInRect(q, last));
        EXPECT_TRUE(last.x == q.Left || last.x == q.Right || last.y == q.Top || last.y == q.Bottom);
        // The node is shrunk by 2 on each side because the box reaches that far into it; a point
        // on the node's outer strip still counts as outside.
        EXPECT_FALSE(IsPointInRect({ n.Left + 2, n.Top + 2, n.Right - 2, n.Bottom - 2 }, last));
        EXPECT_EQ(view->GetHead(), node);
        EXPECT_EQ(view->GetTail(), other);
    }
}

TEST_F(RelationshipViewsTest, AReferencePointInsideTheNodeLeavesTheQualifierBoxWhereItWas)
{
    PUMLClassView* node = ClassAt("Node", 100, 100);
    // The size is set after ClassAt has arranged the node, so it spans 300 from 100,100 and the
    // inner node at 200,200 falls within it.
    node->SetWidth(300);
    node->SetHeight(300);
    PUMLClassView* inner = ClassAt("Inner", 200, 200);
    auto* view = Association(inner, node);
    AddQualifier(End(view, 1), "key");
    view->Update();
    PUMLQualifierCompartmentView* box = view->GetHeadQualifierCompartment();
    // A marker position well away from the node at 100,100: a box placed on the node's border
    // could not keep these values.
    box->SetLeft(7);
    box->SetTop(9);
    view->Arrange(Canvas);
    // A precondition of the case: with the tail's point outside the node, the checks below would
    // test ordinary placement instead.
    ASSERT_TRUE(IsPointInRect(Box(node), view->GetPoints().Point(0)));
    EXPECT_EQ(box->GetLeft(), 7);
    EXPECT_EQ(box->GetTop(), 9);
    // The line keeps ending at the node.
    const TPoint last = view->GetPoints().Point(view->GetPoints().Count() - 1);
    EXPECT_FALSE(IsPointInRect(Box(box), last));
    EXPECT_EQ(view->GetHead(), node);
}

TEST_F(RelationshipViewsTest, AnAssociationShortOfEndsIsDrawnWithoutThem)
{
    PUMLClassView* a = ClassAt("A", 10, 20);
    PUMLClassView* b = ClassAt("B", 200, 20);
    // With one end, that end is index 0 and feeds the tail, while the head has nothing to read.
    // The edge still joins two nodes, since EdgeOf gets them directly and not through the model's
    // ends.
    for (int ends = 0; ends < 2; ++ends) {
        SCOPED_TRACE(ends);
        auto* association = New<PUMLAssociation>("UMLAssociation");
        if (ends == 1) {
            PUMLAssociationEnd* end = NewEnd(association, a);
            end->SetName("only");
            end->SetIsNavigable(true);
            AddQualifier(end, "key");
        }
        auto* view = EdgeOf<PUMLAssociationView>("UMLAssociationView", association, a, b);
        EXPECT_EQ(view->GetHeadEndStyle(), 0);
        EXPECT_FALSE(view->GetHeadRoleNameLabel()->GetVisible());
        EXPECT_FALSE(view->GetHeadQualifierCompartment()->GetVisible());
        EXPECT_EQ(view->GetTailRoleNameLabel()->GetVisible(), ends == 1);
        // The one end present counts as exactly one navigable end, so it gets the arrow even
        // though there is no opposite end to compare with.
        EXPECT_EQ(view->GetTailEndStyle(), ends == 1 ? 1 : 0);
        EXPECT_NE(DrawLog(*view), "");
    }
}

TEST_F(RelationshipViewsTest, AnAssociationRoleIsDrawnLikeAnAssociation)
{
    PUMLClassView* a = ClassAt("A", 10, 20);
    PUMLClassView* b = ClassAt("B", 200, 20);
    auto* role = New<PUMLAssociationRole>("UMLAssociationRole");
    for (const char* name : { "", "server" }) {
        auto* end = New<PUMLAssociationEndRole>("UMLAssociationEndRole");
        end->SetName(name);
        // True only for the name that is not empty, so the tail stays plain and the head gets
        // arrow 1. Neither end has a participant; the nodes are given to the edge directly.
        end->SetIsNavigable(*name != 0);
        role->AddConnection(end);
    }
    auto* view = EdgeOf<PUMLAssociationRoleView>("UMLAssociationRoleView", role, a, b);
    EXPECT_EQ(view->GetHeadEndStyle(), 1);
    EXPECT_EQ(view->GetHeadRoleNameLabel()->GetText(), "+server");
    EXPECT_FALSE(view->GetTailRoleNameLabel()->GetVisible());
}

TEST_F(RelationshipViewsTest, ARealizationTowardAnInterfaceCircleIsSolidWithoutHead)
{
    PUMLClassView* client = ClassAt("Shape", 10, 20);
    auto* interface = ViewOf<PUMLInterfaceView>(
        "UMLInterfaceView", Element<PUMLInterface>("UMLInterface", "IDraw"), 200, 20);
    interface->SetStereotypeDisplay(sdkIcon);
    interface->Update();
    Arrange(*interface);
    auto* realization = New<PUMLRealization>("UMLRealization");
    realization->SetClient(static_cast<PUMLModelElement*>(client->GetModel()));
    realization->SetSupplier(static_cast<PUMLModelElement*>(interface->GetModel()));
    auto* view = EdgeOf<PUMLRealizationView>("UMLRealizationView", realization, client, interface);
    view->Arrange(Canvas);
    EXPECT_FALSE(view->GetDotted());
    EXPECT_EQ(view->GetHeadEndStyle(), 0);

    // Only the edge is arranged after this change, with no Update, so its Arrange has to choose
    // line and head again from the interface's current display. It also shows that the solid look
    // can be undone.
    interface->SetStereotypeDisplay(sdkLabel);
    view->Arrange(Canvas);
    EXPECT_TRUE(view->GetDotted());
    EXPECT_EQ(view->GetHeadEndStyle(), 3);

    // Toward a class under sdkIcon the triangle stays.
    PUMLClassView* supplier = ClassAt("Base", 200, 200);
    supplier->SetStereotypeDisplay(sdkIcon);
    auto* toClass = New<PUMLRealization>("UMLRealization");
    toClass->SetSupplier(static_cast<PUMLModelElement*>(supplier->GetModel()));
    auto* other = EdgeOf<PUMLRealizationView>("UMLRealizationView", toClass, client, supplier);
    other->Arrange(Canvas);
    EXPECT_TRUE(other->GetDotted());
    EXPECT_EQ(other->GetHeadEndStyle(), 3);
}

TEST_F(RelationshipViewsTest, IncludeAndExtendShowTheirKeywordOverTheirOwnStereotype)
{
    PUMLClassView* a = ClassAt("A", 10, 20);
    PUMLClassView* b = ClassAt("B", 200, 20);
    const struct {
        const char* Kind;
        const char* ViewClass;
        const char* Keyword;
    } cases[] = { { "UMLInclude", "UMLIncludeView", "<<include>>" },
        { "UMLExtend", "UMLExtendView", "<<extend>>" } };
    for (const auto& c : cases) {
        // The base type is enough, as only name and stereotype are set. "special" is there to
        // lose: the label must show the keyword instead, and the name goes into its own label
        // without a visibility sign.
        auto* model = New<PUMLModelElement>(c.Kind);
        model->SetName("uses");
        model->SetStereotypeName("special");
        auto* view = EdgeOf<PUMLGeneralEdgeView>(c.ViewClass, model, a, b);
        EXPECT_EQ(view->GetStereotypeLabel()->GetText(), c.Keyword);
        EXPECT_EQ(view->GetNameLabel()->GetText(), "uses");
        view->Arrange(Canvas);
        EXPECT_TRUE(view->GetStereotypeLabel()->GetVisible());
    }
}

TEST_F(RelationshipViewsTest, LinkEndLabelsShowNamedEndsOnly)
{
    auto* a = ViewOf<PUMLClassView>("UMLClassView", Element<PUMLClass>("UMLClass", "A"));
    auto* b = ViewOf<PUMLClassView>("UMLClassView", Element<PUMLClass>("UMLClass", "B"), 200);
    auto* link = New<PUMLLink>("UMLLink");
    // Both ends get the same visibility and only the second a name, so the hidden tail label is
    // due to the missing name alone. Package visibility gives the "~".
    for (const char* name : { "", "owner" }) {
        auto* end = New<PUMLLinkEnd>("UMLLinkEnd");
        end->SetName(name);
        end->SetVisibility(vkPackage);
        link->AddConnection(end);
    }
    auto* view = EdgeOf<PUMLLinkView>("UMLLinkView", link, a, b);
    EXPECT_FALSE(view->GetTailEndLabel()->GetVisible());
    EXPECT_TRUE(view->GetHeadEndLabel()->GetVisible());
    EXPECT_EQ(view->GetHeadEndLabel()->GetText(), "~owner");
    EXPECT_EQ(view->GetHeadEndLabel()->GetModel(), link->GetConnectionAt(1));
    EXPECT_EQ(view->GetHeadEndLabel()->GetEdgePosition(), epHead);
    EXPECT_EQ(view->GetTailEndLabel()->GetEdgePosition(), epTail);
}

TEST_F(RelationshipViewsTest, ANoteLinkDrawsNoMissingModelMark)
{
    auto* note = New<PUMLNoteView>("UMLNoteView");
    note->SetLeft(10);
    note->SetTop(20);
    Diagram->AddOwnedView(note);
    PUMLClassView* target = ClassAt("A", 200, 20);
    // This edge and the dependency below both have a null model and the same nodes, so only the
    // kind of view differs. The missing model mark is text, so TextOut in the log tells whether it
    // was drawn.
    auto* link = EdgeOf<PUMLNoteLinkView>("UMLNoteLinkView", nullptr, note, target);
    const std::string log = DrawLog(*link);
    EXPECT_NE(log.find("style=dot"), std::string::npos) << log;
    EXPECT_EQ(log.find("TextOut"), std::string::npos) << log;
    // An edge of another kind without a model is marked.
    auto* dependency = EdgeOf<PUMLDependencyView>("UMLDependencyView", nullptr, note, target);
    EXPECT_NE(DrawLog(*dependency).find("TextOut"), std::string::npos);
}

TEST_F(RelationshipViewsTest, GoldenAssociationWithQualifiers)
{
    PUMLClassView* bank = ClassAt("Bank", 10, 20);
    PUMLClassView* person = ClassAt("Person", 200, 20);
    auto* view = Association(bank, person);
    PUMLAssociationEnd* tail = End(view, 0);
    PUMLAssociationEnd* head = End(view, 1);
    tail->SetAggregation(akComposite);
    tail->SetName("bank");
    AddQualifier(tail, "account");
    // Only the head is made navigable, so by the end style table the composite tail gets 6, a
    // diamond without an arrow, and the head gets 1.
    head->SetIsNavigable(true);
    head->SetMultiplicity("*");
    view->Update();
    // The log holds measuring calls too, so an extra TextWidth breaks the match even if the
    // picture stays the same. The lone "+" is a role label without a name, measured but not drawn.
    // "+account" is 8 characters of 7, 56 wide, with 5 on either side: the box runs from 58 to
    // 123, and the line starts at that right border.
    Arrange(*view);
    // The box on Bank's right border, overlapping it by 2; the line runs from the box to
    // Person, a filled diamond at the tail and an open arrowhead at the navigable head.
    EXPECT_EQ(DrawLog(*view), R"log(Font name="Tahoma" height=-11 color=clBlack style=none
TextWidth "" = 0
TextHeight "^_" = 13
TextWidth "" = 0
TextHeight "^_" = 13
TextWidth "" = 0
TextHeight "^_" = 13
TextWidth "+" = 7
TextHeight "^_" = 13
TextWidth "+bank" = 35
TextHeight "^_" = 13
TextWidth "" = 0
TextHeight "^_" = 13
TextWidth "" = 0
TextHeight "^_" = 13
TextWidth "*" = 7
TextHeight "^_" = 13
TextWidth "" = 0
TextHeight "^_" = 13
TextWidth "+account" = 56
TextHeight "^_" = 13
Pen width=1 color=clBlack style=solid mode=copy
Polyline 123,44 200,44
Polyline 190,48 200,44 190,40
Brush color=clBlack style=solid
Polygon 133,40 123,44 133,48 145,44
TextWidth "+bank" = 35
TextHeight "^_" = 13
TextWidth "+bank" = 35
TextHeight "^_" = 13
TextOut 131,24 "+bank"
TextWidth "*" = 7
TextHeight "^_" = 13
TextWidth "*" = 7
TextHeight "^_" = 13
TextOut 176,50 "*"
TextWidth "+account" = 56
TextHeight "^_" = 13
Brush color=clWhite style=solid
Rectangle 58,34,123,54
TextHeight "^_" = 13
TextOut 63,38 "+account"
)log");
    // The box starts at 58, so it shares columns 58 and 59 with the node.
    EXPECT_EQ(bank->GetRight(), 59);
}

} // namespace
