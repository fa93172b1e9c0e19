/*
 * Checks the names, minimum sizes and drawing of component and node views and of their instances.
 * Each test makes model elements and views through the shared drawing fixture, updates or arranges
 * them, and then compares label texts, edges or the log of canvas calls. The fixture is used as it
 * is, so the tests share no state of their own beyond it.
 */
#include "diagrams/tests/views/view_drawing_test.h"
#include "diagrams/views/generated/uml_view_classes.h"
#include "framework/views/label_view.h"

#include <gtest/gtest.h>

namespace {

using ComponentViewsTest = ViewDrawingTest;

// Works for components, nodes and their instances alike, as they share the general node view. The
// view must already have its name compartment, since nothing is checked for null.
PLabelView* NameLabel(const PUMLGeneralNodeView* view)
{
    return view->GetNameCompartment()->GetNameLabel();
}

TEST_F(ComponentViewsTest, InstancesShowTheirClassifierAndFollowItsName)
{
    // Kinds are given as factory names, and the loop handles the results through their common base
    // types, so one body serves both rows.
    const struct {
        const char* Kind;
        const char* View;
        const char* InstanceKind;
        const char* InstanceView;
    } cases[] = {
        { "UMLComponent", "UMLComponentView", "UMLComponentInstance", "UMLComponentInstanceView" },
        { "UMLNode", "UMLNodeView", "UMLNodeInstance", "UMLNodeInstanceView" },
    };
    for (const auto& c : cases) {
        // Adds the kind to failure messages, which would otherwise not tell which row failed.
        SCOPED_TRACE(c.Kind);
        auto* printer = Element<PUMLClassifier>(c.Kind, "Printer");
        auto* instance = Element<PUMLInstance>(c.InstanceKind, "p");
        auto* instanceView = ViewOf<PUMLGeneralNodeView>(c.InstanceView, instance);
        auto* view = ViewOf<PUMLGeneralNodeView>(c.View, printer, 200);
        // Before a classifier is set, the label is the bare name, without a colon.
        EXPECT_EQ(NameLabel(instanceView)->GetText(), "p");
        EXPECT_EQ(NameLabel(instanceView)->GetFontStyle(), fsUnderline);
        EXPECT_EQ(NameLabel(view)->GetFontStyle(), fsBold);
        instance->SetClassifier(printer);
        instanceView->Update();
        EXPECT_EQ(NameLabel(instanceView)->GetText(), "p:Printer");
        // A repeated update builds the text afresh; the classifier's name is not appended a second
        // time.
        instanceView->Update();
        EXPECT_EQ(NameLabel(instanceView)->GetText(), "p:Printer");
        // Renaming the classifier refreshes its instances' views.
        printer->SetName("Plotter");
        printer->SetIsAbstract(true);
        // Only the classifier's view is updated here. The instance's label changes all the same,
        // so the update has to reach views of other elements.
        view->Update();
        EXPECT_EQ(NameLabel(instanceView)->GetText(), "p:Plotter");
        EXPECT_EQ(NameLabel(view)->GetFontStyle(), fsBold | fsItalic);
    }
}

TEST_F(ComponentViewsTest, AComponentLeavesRoomForItsTwoTabs)
{
    auto* view
        = ViewOf<PUMLComponentView>("UMLComponentView", Element<PUMLComponent>("UMLComponent", "Kernel"));
    Arrange(*view);
    PUMLNameCompartmentView* name = view->GetNameCompartment();
    // The 20 covers the tabs' full width, so the name starts clear of them.
    EXPECT_EQ(view->GetMinWidth(), name->GetMinWidth() + 20);
    EXPECT_EQ(view->GetMinHeight(), 45);
    EXPECT_EQ(name->GetLeft(), view->GetLeft() + 20);
    EXPECT_EQ(name->GetRight(), view->GetRight());
    EXPECT_EQ(name->GetTop(), view->GetTop());
    // The body 10 in from the left, the two tabs over its left edge.
    const std::string log = DrawLog(*view);
    // With the view at (10, 20), the tabs are 20 wide and 10 high, starting 7 and 27 below the
    // top. The three rectangles must follow each other in this order: drawn first, the body would
    // otherwise cover the halves of the tabs that lie over it.
    const std::string body = "Rectangle 20,20," + std::to_string(view->GetRight()) + ","
        + std::to_string(view->GetBottom()) + "\nRectangle 10,27,30,37\nRectangle 10,47,30,57\n";
    EXPECT_NE(log.find(body), std::string::npos) << log;
}

TEST_F(ComponentViewsTest, GoldenNode)
{
    auto* view = ViewOf<PUMLNodeView>("UMLNodeView", Element<PUMLNode>("UMLNode", "Server"));
    Arrange(*view);
    PUMLNameCompartmentView* name = view->GetNameCompartment();
    // The extra 10 is the depth of the side face, which the name may not use.
    EXPECT_EQ(view->GetMinWidth(), name->GetMinWidth() + 10);
    // The front face starts 10 below the view's top, at (10, 30), and its top edge is shifted 10
    // right and 10 up to form the top face. The name's text starts 5 in and 4 down from the
    // front's corner, at (15, 34). Bold is for the name only, so the font changes back for the two
    // empty labels.
    EXPECT_EQ(view->GetMinHeight(), 45);
    // Front, top and side faces 10 deep; the name in the front face.
    EXPECT_EQ(DrawLog(*view), R"log(Font name="Tahoma" height=-11 color=clBlack style=bold
TextWidth "Server" = 42
TextHeight "^_" = 13
Font name="Tahoma" height=-11 color=clBlack style=none
TextWidth "" = 0
TextHeight "^_" = 13
TextWidth "" = 0
TextHeight "^_" = 13
Pen width=1 color=clBlack style=solid mode=copy
Brush color=clWhite style=solid
Polygon 10,30 60,30 60,68 10,68
Polygon 10,30 20,20 70,20 60,30
Polygon 70,20 60,30 60,68 70,58
Font name="Tahoma" height=-11 color=clBlack style=bold
TextWidth "Server" = 42
TextHeight "^_" = 13
Font name="Tahoma" height=-11 color=clBlack style=none
TextWidth "" = 0
TextHeight "^_" = 13
TextWidth "" = 0
TextHeight "^_" = 13
Font name="Tahoma" height=-11 color=clBlack style=bold
TextWidth "Server" = 42
TextHeight "^_" = 13
TextWidth "Server" = 42
TextHeight "^_" = 13
TextOut 15,34 "Server"
)log");
}

} // namespace
