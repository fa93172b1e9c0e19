/*
 * Class, interface, package, enumeration, subsystem and model views are laid out and drawn on a
 * recording canvas. Layout tests change the model, call Update to bring the change into the view
 * and Arrange to place it, then check positions. Golden tests compare the whole drawing log as
 * text, measuring calls included. The fixture's metrics are fixed at 7 per character and 13 per
 * line, and the views start at (10, 20), so the expected numbers can be worked out by hand.
 */
#include "diagrams/tests/views/view_drawing_test.h"
#include "diagrams/views/generated/uml_view_classes.h"
#include "diagrams/views/stereotype_icons.h"
#include "framework/views/label_view.h"
#include "platform/device/graphic.h"
#include "platform/device/text_metrics.h"

#include <gtest/gtest.h>

namespace {

using ClassifierViewsTest = ViewDrawingTest;

TEST_F(ClassifierViewsTest, NameCompartmentStacksStereotypeNameAndProperty)
{
    auto* order = Element<PUMLClass>("UMLClass", "Order");
    auto* view = ViewOf<PUMLClassView>("UMLClassView", order);
    Arrange(*view);
    PUMLNameCompartmentView* name = view->GetNameCompartment();
    // One line of 13 plus 4 above and 4 below makes 21.
    EXPECT_EQ(name->GetMinHeight(), 13 + 8);
    // "Order" takes 5 * 7 = 35, and 5 of padding on either side makes 45.
    EXPECT_EQ(name->GetMinWidth(), 5 * 7 + 10);
    // The view's top at 20 plus 4 of padding.
    EXPECT_EQ(name->GetNameLabel()->GetTop(), 24);
    EXPECT_EQ(name->GetNameLabel()->GetLeft(), 15);
    // The compartment's width reaches its labels; its own layout then insets them by 5, as
    // it does again when it is drawn.
    EXPECT_EQ(name->GetNameLabel()->GetWidth(), name->GetWidth());
    name->Arrange(Canvas);
    EXPECT_EQ(name->GetNameLabel()->GetRight(), view->GetRight() - 5);
    EXPECT_FALSE(name->GetStereotypeLabel()->GetVisible());
    EXPECT_EQ(name->GetNameLabel()->GetFontStyle(), fsBold);

    order->SetStereotypeName("entity");
    // Update brings the stereotype's text into the label; Arrange then makes room for it.
    view->Update();
    Arrange(*view);
    EXPECT_TRUE(name->GetStereotypeLabel()->GetVisible());
    EXPECT_EQ(name->GetStereotypeLabel()->GetText(), "<<entity>>");
    EXPECT_EQ(name->GetStereotypeLabel()->GetTop(), 24);
    // The stereotype takes the first line at 24, so the name moves down by 13.
    EXPECT_EQ(name->GetNameLabel()->GetTop(), 37);
    EXPECT_EQ(name->GetMinHeight(), 26 + 8);
    // "<<entity>>" has 10 characters and now decides the width: 80 instead of 45.
    EXPECT_EQ(name->GetMinWidth(), 10 * 7 + 10);

    // The property label shows only when the owner shows properties.
    name->GetPropertyLabel()->SetText("{x = 1}");
    Arrange(*view);
    EXPECT_FALSE(name->GetPropertyLabel()->GetVisible());
    view->SetShowProperty(true);
    Arrange(*view);
    EXPECT_TRUE(name->GetPropertyLabel()->GetVisible());
    EXPECT_EQ(name->GetPropertyLabel()->GetTop(), 37 + 13);
    // Three lines of 13 plus the padding of 8 make 47.
    EXPECT_EQ(name->GetMinHeight(), 39 + 8);

    view->SetStereotypeDisplay(sdkNone);
    // Update alone empties the text; no new layout is needed for that.
    view->Update();
    EXPECT_EQ(name->GetStereotypeLabel()->GetText(), "");
}

TEST_F(ClassifierViewsTest, ListCompartmentsStackTheirItems)
{
    auto* order = Element<PUMLClass>("UMLClass", "Order");
    auto* view = ViewOf<PUMLClassView>("UMLClassView", order);
    Arrange(*view);
    PUMLAttributeCompartmentView* attributes = view->GetAttributeCompartment();
    // An empty list is 8 high.
    EXPECT_EQ(attributes->GetHeight(), 8);
    for (const char* name : { "a", "bb", "ccc" }) {
        auto* attribute = New<PUMLAttribute>("UMLAttribute");
        attribute->SetName(name);
        order->AddAttribute(attribute);
    }
    Arrange(*view);
    // Three items give 39 + 8 = 47.
    EXPECT_EQ(attributes->GetMinHeight(), 3 * 13 + 8);
    // The longest item is "+ccc": the visibility mark counts as a fourth character.
    EXPECT_EQ(attributes->GetMinWidth(), 4 * 7 + 10);
    // Item 1 starts after 4 of padding and one line of 13, so at 17, and ends 13 lower at 30.
    const TRect second = attributes->GetItemRect(Canvas, 1);
    EXPECT_EQ(second,
        (TRect { attributes->GetLeft() + 5, attributes->GetTop() + 17, attributes->GetRight() - 5,
            attributes->GetTop() + 30 }));
    EXPECT_EQ(attributes->ItemIndexAt(Canvas, { second.Left, second.Top }), 1);
    // The bottom edge belongs to the next item; after the last, to none.
    EXPECT_EQ(attributes->ItemIndexAt(Canvas, { second.Left, second.Bottom }), 2);
    const TRect last = attributes->GetItemRect(Canvas, 2);
    EXPECT_EQ(attributes->ItemIndexAt(Canvas, { last.Left, last.Bottom }), -1);
    // The right edge is outside, as the bottom edge is: an item holds its left and top edges only.
    EXPECT_EQ(attributes->ItemIndexAt(Canvas, { last.Right, last.Top }), -1);
}

// Text as high as its font is large, as real text is.
class SizedTextMetrics : public TTextMetrics {
public:
    // Half the font size per byte: five letters at size 20 are 50 wide.
    int32_t TextWidth(const TFont& font, std::string_view text) const override
    {
        return static_cast<int32_t>(text.size()) * font.Size() / 2;
    }
    // Size 20 gives a height of 40 and size 8 gives 16, so measuring in the wrong font shows at
    // once.
    int32_t TextHeight(const TFont& font, std::string_view) const override { return font.Size() * 2; }
};

TEST_F(ClassifierViewsTest, ItemsAreMeasuredInTheViewsFontWhateverTheCanvasHolds)
{
    SizedTextMetrics metrics;
    // A canvas of its own is needed here, because the fixture's metrics would not react to the
    // font size.
    TRecordingCanvas recording { &metrics };
    PCanvas canvas { &recording };
    auto* order = Element<PUMLClass>("UMLClass", "Order");
    for (const char* name : { "a", "b" }) {
        auto* attribute = New<PUMLAttribute>("UMLAttribute");
        attribute->SetName(name);
        order->AddAttribute(attribute);
    }
    auto* view = ViewOf<PUMLClassView>("UMLClassView", order);
    view->SetFontSize(20);
    view->Arrange(canvas);
    view->Arrange(canvas);
    PUMLAttributeCompartmentView* attributes = view->GetAttributeCompartment();
    ASSERT_EQ(attributes->GetFontSize(), 20);
    const TRect first = attributes->GetItemRect(canvas, 0);
    EXPECT_EQ(first.Bottom - first.Top, 40);
    // Another view's drawing leaves its own font on the canvas.
    canvas.GetFont().SetSize(8);
    // Measured with the font left on the canvas, the item would be 16 high; the rectangle stays 40
    // high because the view's font is used.
    EXPECT_EQ(attributes->GetItemRect(canvas, 0), first);
    // Finding an item uses the same measure: the last row of the first item gives 0, the next row
    // 1.
    EXPECT_EQ(attributes->ItemIndexAt(canvas, { first.Left, first.Bottom - 1 }), 0);
    EXPECT_EQ(attributes->ItemIndexAt(canvas, { first.Left, first.Bottom }), 1);
    EXPECT_EQ(canvas.GetFont().Size(), 8) << "the canvas keeps its font";
}

TEST_F(ClassifierViewsTest, ClassLayoutFollowsItsCompartments)
{
    auto* order = Element<PUMLClass>("UMLClass", "Order");
    auto* view = ViewOf<PUMLClassView>("UMLClassView", order);
    Arrange(*view);
    PUMLNameCompartmentView* name = view->GetNameCompartment();
    // No attributes, no operations: the name's minimum height plus 22.
    EXPECT_EQ(view->GetMinHeight(), name->GetMinHeight() + 22);
    EXPECT_EQ(view->GetAttributeCompartment()->GetTop(), name->GetBottom() + 2);
    EXPECT_EQ(view->GetOperationCompartment()->GetTop(), view->GetAttributeCompartment()->GetBottom() + 2);

    // Suppressed attributes: the operations move up under the name.
    const int32_t attributeTop = view->GetAttributeCompartment()->GetTop();
    // The suppressed compartment keeps its old position, so that position must not be used to
    // place the operations.
    view->MOF_SetAttribute("SuppressAttributes", "True");
    Arrange(*view);
    EXPECT_EQ(view->GetOperationCompartment()->GetTop(), name->GetBottom() + 2);
    EXPECT_EQ(view->GetAttributeCompartment()->GetTop(), attributeTop);
    // One compartment of 8 and its gap of 2 are gone, which takes 22 down to 12.
    EXPECT_EQ(view->GetMinHeight(), name->GetMinHeight() + 12);
    // Only the operations draw their separator.
    const std::string log = DrawLog(*view);
    // The first and the last MoveTo are the same one, so no second separator was drawn.
    EXPECT_EQ(log.find("MoveTo"), log.rfind("MoveTo"));

    // A template parameter brings the template box; removing it takes the box away.
    view->MOF_SetAttribute("SuppressAttributes", "False");
    auto* parameter = New<PUMLTemplateParameter>("UMLTemplateParameter");
    parameter->SetName("T");
    order->AddTemplateParameter(parameter);
    // The new parameter reaches the view through Update, which decides whether the template box is
    // visible.
    view->Update();
    Arrange(*view);
    PUMLTemplateParameterCompartmentView* templates = view->GetTemplateParameterCompartment();
    ASSERT_TRUE(templates->GetVisible());
    EXPECT_EQ(templates->GetRight(), view->GetRight());
    // The box sits in the top right corner and is 10 wider than its minimum.
    EXPECT_EQ(templates->GetLeft(), view->GetRight() - templates->GetMinWidth() - 10);
    EXPECT_EQ(templates->GetTop(), view->GetTop());
    // The body starts 5 above the end of the template box, so the two overlap.
    EXPECT_EQ(name->GetTop(), view->GetTop() + templates->GetHeight() - 5);
    // The body gives up 10 at the right, so the box sticks out beyond it.
    EXPECT_EQ(name->GetRight(), view->GetRight() - 10);
    // This is the plain layout's 22, written as 2 + 20, plus the box's height less the overlap of
    // 5.
    EXPECT_EQ(view->GetMinHeight(), name->GetMinHeight() + 2 + 20 + templates->GetMinHeight() - 5);
    // The parameter is taken out of the class before it is freed, so the update that follows does
    // not meet it.
    order->RemoveTemplateParameter(parameter);
    FreeObject(parameter);
    view->Update();
    Arrange(*view);
    EXPECT_FALSE(templates->GetVisible());
    EXPECT_EQ(name->GetTop(), view->GetTop());
}

TEST_F(ClassifierViewsTest, GoldenClass)
{
    auto* order = Element<PUMLClass>("UMLClass", "Order");
    // An active class is drawn with a pen 2 wide; the other golden shapes have 1.
    order->SetIsActive(true);
    auto* id = New<PUMLAttribute>("UMLAttribute");
    id->SetName("id");
    id->SetVisibility(vkPrivate);
    // Classifier scope underlines the attribute, as the abstract flag sets the operation in
    // italics.
    id->SetOwnerScope(skClassifier);
    order->AddAttribute(id);
    auto* run = New<PUMLOperation>("UMLOperation");
    run->SetName("run");
    run->SetIsAbstract(true);
    order->AddOperation(run);
    auto* view = ViewOf<PUMLClassView>("UMLClassView", order);
    // "+run()" is the widest text, 42 + 10 = 52, so the frame runs from 10 to 61. Three
    // compartments of 21 and 6 of gaps make 69, from 20 to 88. The name is centred: between 15 and
    // 56 there are 6 to spare, so it starts at 18. Measuring calls count too, so a changed order
    // of layout or drawing changes the text.
    EXPECT_EQ(DrawLog(*view), R"log(Font name="Tahoma" height=-11 color=clBlack style=bold
TextWidth "Order" = 35
TextHeight "^_" = 13
Font name="Tahoma" height=-11 color=clBlack style=none
TextWidth "" = 0
TextHeight "^_" = 13
TextWidth "" = 0
TextHeight "^_" = 13
Font name="Tahoma" height=-11 color=clBlack style=underline
TextWidth "-id" = 21
TextHeight "^_" = 13
Font name="Tahoma" height=-11 color=clBlack style=italic
TextWidth "+run()" = 42
TextHeight "^_" = 13
Pen width=2 color=clBlack style=solid mode=copy
Brush color=clWhite style=solid
Rectangle 10,20,61,88
Font name="Tahoma" height=-11 color=clBlack style=bold
TextWidth "Order" = 35
TextHeight "^_" = 13
Font name="Tahoma" height=-11 color=clBlack style=none
TextWidth "" = 0
TextHeight "^_" = 13
TextWidth "" = 0
TextHeight "^_" = 13
Font name="Tahoma" height=-11 color=clBlack style=bold
TextWidth "Order" = 35
TextHeight "^_" = 13
TextWidth "Order" = 35
TextHeight "^_" = 13
TextOut 18,24 "Order"
Font name="Tahoma" height=-11 color=clBlack style=underline
TextWidth "-id" = 21
TextHeight "^_" = 13
MoveTo 10,42
Pen width=1 color=clBlack style=solid mode=copy
LineTo 61,42
TextHeight "^_" = 13
TextOut 15,46 "-id"
Font name="Tahoma" height=-11 color=clBlack style=italic
TextWidth "+run()" = 42
TextHeight "^_" = 13
MoveTo 10,64
LineTo 61,64
TextHeight "^_" = 13
TextOut 15,68 "+run()"
)log");
}

TEST_F(ClassifierViewsTest, GoldenInterfaceAsCircle)
{
    auto* shape = Element<PUMLInterface>("UMLInterface", "Shape");
    auto* view = ViewOf<PUMLInterfaceView>("UMLInterfaceView", shape);
    // As an icon the interface becomes a circle with its name below, and the stereotype text is
    // left out.
    view->SetStereotypeDisplay(sdkIcon);
    view->Update();
    EXPECT_EQ(view->GetNameCompartment()->GetStereotypeLabel()->GetText(), "");
    // The circle is 20 across and centred over the view: 25 to 44 within 10 to 59. Below the name
    // the two empty compartments draw separators 10 apart, their height of 8 plus the gap of 2.
    EXPECT_EQ(DrawLog(*view), R"log(Font name="Tahoma" height=-11 color=clBlack style=bold
TextWidth "Shape" = 35
TextHeight "^_" = 13
Font name="Tahoma" height=-11 color=clBlack style=none
TextWidth "" = 0
TextHeight "^_" = 13
TextWidth "" = 0
TextHeight "^_" = 13
Pen width=1 color=clBlack style=solid mode=copy
Brush color=clWhite style=solid
Ellipse 25,20,44,39
Font name="Tahoma" height=-11 color=clBlack style=bold
TextWidth "Shape" = 35
TextHeight "^_" = 13
Font name="Tahoma" height=-11 color=clBlack style=none
TextWidth "" = 0
TextHeight "^_" = 13
TextWidth "" = 0
TextHeight "^_" = 13
Font name="Tahoma" height=-11 color=clBlack style=bold
TextWidth "Shape" = 35
TextHeight "^_" = 13
TextWidth "Shape" = 35
TextHeight "^_" = 13
TextOut 17,43 "Shape"
MoveTo 10,62
LineTo 59,62
MoveTo 10,72
LineTo 59,72
)log");
    view->SetStereotypeDisplay(sdkNone);
    view->Update();
    // Turning the stereotype off empties the label of a class, but an interface shows its keyword
    // again, since the circle no longer marks it.
    EXPECT_EQ(view->GetNameCompartment()->GetStereotypeLabel()->GetText(), "<<interface>>");
}

TEST_F(ClassifierViewsTest, GoldenPackage)
{
    auto* package = Element<PUMLPackage>("UMLPackage", "Sales");
    auto* view = ViewOf<PUMLPackageView>("UMLPackageView", package);
    // The tab takes two fifths of the width: 10 + 49 * 2 / 5 gives 29 in whole numbers. The name's
    // compartment starts 15 below the view's top, at 35, so its text is drawn at 39.
    EXPECT_EQ(DrawLog(*view), R"log(Font name="Tahoma" height=-11 color=clBlack style=none
TextWidth "Sales" = 35
TextHeight "^_" = 13
TextWidth "" = 0
TextHeight "^_" = 13
TextWidth "" = 0
TextHeight "^_" = 13
Pen width=1 color=clBlack style=solid mode=copy
Brush color=clWhite style=solid
Rectangle 10,20,29,35
Rectangle 10,34,59,69
TextWidth "Sales" = 35
TextHeight "^_" = 13
TextWidth "" = 0
TextHeight "^_" = 13
TextWidth "" = 0
TextHeight "^_" = 13
TextWidth "Sales" = 35
TextHeight "^_" = 13
TextWidth "Sales" = 35
TextHeight "^_" = 13
TextOut 17,39 "Sales"
)log");
}

TEST_F(ClassifierViewsTest, GoldenEnumeration)
{
    auto* colour = Element<PUMLEnumeration>("UMLEnumeration", "Colour");
    for (const char* name : { "Red", "Green" }) {
        auto* literal = New<PUMLEnumerationLiteral>("UMLEnumerationLiteral");
        literal->SetName(name);
        colour->AddLiteral(literal);
    }
    auto* view = ViewOf<PUMLEnumerationView>("UMLEnumerationView", colour);
    EXPECT_EQ(view->GetNameCompartment()->GetStereotypeLabel()->GetText(), "<<enumeration>>");
    // The keyword decides the width: 15 characters are 105, plus 10 gives 115, from 10 to 124.
    // Name and literals take 34 each, the empty operations 8 and the gaps 6, together 82, from 20
    // to 101. The literals stand one line apart, at 59 and 72.
    EXPECT_EQ(DrawLog(*view), R"log(Font name="Tahoma" height=-11 color=clBlack style=bold
TextWidth "Colour" = 42
TextHeight "^_" = 13
Font name="Tahoma" height=-11 color=clBlack style=none
TextWidth "<<enumeration>>" = 105
TextHeight "^_" = 13
TextWidth "" = 0
TextHeight "^_" = 13
TextWidth "+Red" = 28
TextHeight "^_" = 13
TextWidth "+Green" = 42
TextHeight "^_" = 13
Pen width=1 color=clBlack style=solid mode=copy
Brush color=clWhite style=solid
Rectangle 10,20,124,101
Font name="Tahoma" height=-11 color=clBlack style=bold
TextWidth "Colour" = 42
TextHeight "^_" = 13
Font name="Tahoma" height=-11 color=clBlack style=none
TextWidth "<<enumeration>>" = 105
TextHeight "^_" = 13
TextWidth "" = 0
TextHeight "^_" = 13
Font name="Tahoma" height=-11 color=clBlack style=bold
TextWidth "Colour" = 42
TextHeight "^_" = 13
TextWidth "Colour" = 42
TextHeight "^_" = 13
TextOut 46,37 "Colour"
Font name="Tahoma" height=-11 color=clBlack style=none
TextWidth "<<enumeration>>" = 105
TextHeight "^_" = 13
TextWidth "<<enumeration>>" = 105
TextHeight "^_" = 13
TextOut 15,24 "<<enumeration>>"
TextWidth "+Red" = 28
TextHeight "^_" = 13
TextWidth "+Green" = 42
TextHeight "^_" = 13
MoveTo 10,55
LineTo 124,55
TextHeight "^_" = 13
TextOut 15,59 "+Red"
TextHeight "^_" = 13
TextOut 15,72 "+Green"
MoveTo 10,90
LineTo 124,90
)log");
}

TEST_F(ClassifierViewsTest, MarksOfSubsystemsAndModels)
{
    auto* subsystem
        = ViewOf<PUMLSubsystemView>("UMLSubsystemView", Element<PUMLSubsystem>("UMLSubsystem", "Core"));
    Arrange(*subsystem);
    // The marks are placed from the right end of the tab, which lies at two fifths of the width,
    // rounded down.
    const int32_t x = subsystem->GetLeft() + (subsystem->GetRight() - subsystem->GetLeft()) * 2 / 5;
    const std::string fork = DrawLog(*subsystem);
    EXPECT_NE(fork.find("MoveTo " + std::to_string(x - 8) + "," + std::to_string(subsystem->GetTop() + 3)),
        std::string::npos);
    EXPECT_EQ(
        subsystem->GetOperationCompartment()->GetTop(), subsystem->GetNameCompartment()->GetBottom() + 2);
    EXPECT_GE(subsystem->GetMinHeight(), 40);

    auto* model = ViewOf<PUMLModelView>("UMLModelView", Element<PUMLModel>("UMLModel", "Design"));
    // Drawing also lays the view out, so the log is taken before the edges are read for the
    // expected points.
    const std::string triangle = DrawLog(*model);
    const int32_t mx = model->GetLeft() + (model->GetRight() - model->GetLeft()) * 2 / 5,
                  top = model->GetTop();
    EXPECT_NE(triangle.find("Polyline " + std::to_string(mx - 9) + "," + std::to_string(top + 3) + " "
                  + std::to_string(mx - 15) + "," + std::to_string(top + 10)),
        std::string::npos);
    // The name starts below the tab, which is 15 high.
    EXPECT_EQ(model->GetNameCompartment()->GetTop(), model->GetTop() + 15);
}

TEST_F(ClassifierViewsTest, InterfaceCircleWithoutRoomDrawsNothing)
{
    auto* view = ViewOf<PUMLInterfaceView>("UMLInterfaceView", Element<PUMLInterface>("UMLInterface", "I"));
    view->SetStereotypeDisplay(sdkIcon);
    Arrange(*view);
    // A layout switch left the name at the very top: the area above it has no height.
    view->GetNameCompartment()->SetTop(view->GetTop());
    // Clearing drops what the layout recorded. DrawObject is then called directly, because DrawLog
    // would arrange again and move the name back down.
    Recording.Clear();
    view->DrawObject(Canvas);
    EXPECT_EQ(Recording.Text().find("Ellipse"), std::string::npos);
}

} // namespace

namespace {

TEST_F(ClassifierViewsTest, OperationCompartmentsReadTheFlagsOfTheirOwner)
{
    auto* subsystem = Element<PUMLSubsystem>("UMLSubsystem", "Core");
    auto* run = New<PUMLOperation>("UMLOperation");
    run->SetName("run");
    run->SetVisibility(vkPrivate);
    run->SetStereotypeName("async");
    auto* parameter = New<PUMLParameter>("UMLParameter");
    parameter->SetName("n");
    run->AddParameter(parameter);
    subsystem->AddOperation(run);
    auto* view = ViewOf<PUMLSubsystemView>("UMLSubsystemView", subsystem);
    PUMLOperationCompartmentView* operations = view->GetOperationCompartment();
    // With the flags at their defaults the item shows stereotype, visibility and parameter.
    EXPECT_EQ(operations->GetItemText(0), "<<async>>-run(n)");
    view->SetShowCompartmentStereotype(false);
    view->SetShowCompartmentVisibility(false);
    view->SetShowOperationSignature(false);
    // Hiding the signature drops the parameter but keeps the brackets.
    EXPECT_EQ(operations->GetItemText(0), "run()");

    auto* colour = Element<PUMLEnumeration>("UMLEnumeration", "Colour");
    auto* mix = New<PUMLOperation>("UMLOperation");
    mix->SetName("mix");
    colour->AddOperation(mix);
    auto* enumeration = ViewOf<PUMLEnumerationView>("UMLEnumerationView", colour);
    // An enumeration view has the same flag, and without it the operation loses its "+".
    enumeration->SetShowCompartmentVisibility(false);
    EXPECT_EQ(enumeration->GetOperationCompartment()->GetItemText(0), "mix()");

    // Under a view of another kind, or none, every flag counts as set.
    auto* loose = New<PUMLOperationCompartmentView>("UMLOperationCompartmentView");
    loose->SetModel(subsystem);
    EXPECT_EQ(loose->GetItemText(0), "<<async>>-run(n)");
    // An index past the last item gives an empty text, not an error.
    EXPECT_EQ(loose->GetItemText(5), "");
    EXPECT_EQ(loose->GetItemFontStyle(0), 0);
    auto* none = New<PUMLQualifierCompartmentView>("UMLQualifierCompartmentView");
    // Without a model there is nothing to list, so the count is 0.
    EXPECT_EQ(none->GetItemCount(), 0);
    EXPECT_TRUE(none->GetSelectable());
    // A compartment can be selected, but its size and place are left to the view around it.
    EXPECT_EQ(none->GetSizable(), PNodeView::szNone);
    EXPECT_EQ(none->GetMovable(), PNodeView::mvFixed);
}

} // namespace
