/*
 * Lays out and draws actor and use case views and checks their sizes, positions and recorded
 * drawing calls. After a change to a view the tests arrange it again before they read its
 * geometry. Most expected positions are given relative to the view, its name and its compartments.
 */
#include "diagrams/tests/views/view_drawing_test.h"
#include "diagrams/views/generated/uml_view_classes.h"
#include "framework/views/label_view.h"

#include <gtest/gtest.h>

namespace {

using UseCaseViewsTest = ViewDrawingTest;

TEST_F(UseCaseViewsTest, ActorsAndUseCasesStartWithoutCompartments)
{
    auto* actor = ViewOf<PUMLActorView>("UMLActorView", Element<PUMLActor>("UMLActor", "Clerk"));
    auto* useCase = ViewOf<PUMLUseCaseView>("UMLUseCaseView", Element<PUMLUseCase>("UMLUseCase", "Pay"));
    // The list type is spelled out because actor and useCase are pointers to different classes,
    // from which a braced list cannot deduce a common type.
    for (const PUMLClassifierView* view :
        std::initializer_list<const PUMLClassifierView*> { actor, useCase }) {
        EXPECT_TRUE(view->GetSuppressAttributes());
        EXPECT_TRUE(view->GetSuppressOperations());
        EXPECT_EQ(view->GetNameCompartment()->GetNameLabel()->GetFontStyle(), fsBold);
    }
}

TEST_F(UseCaseViewsTest, AUseCaseCircumscribesItsName)
{
    // A name 100 wide and 14 high: 10 characters of 9, 6 high, with the compartment's margins.
    TFixedTextMetrics metrics { 9, 6 };
    TRecordingCanvas recording { &metrics };
    PCanvas canvas { &recording };
    auto* view = ViewOf<PUMLUseCaseView>("UMLUseCaseView", Element<PUMLUseCase>("UMLUseCase", "Withdrawal"));
    view->Arrange(canvas);
    view->Arrange(canvas);
    PUMLNameCompartmentView* name = view->GetNameCompartment();
    // The name's 10 x 9 = 90 gets 10 of margin and its height of 6 gets 8. The ellipse's figures
    // below rest on these two, so the test stops if they differ.
    ASSERT_EQ(name->GetMinWidth(), 100);
    ASSERT_EQ(name->GetMinHeight(), 14);
    // 100 x 1.414 = 141.4; 14 x 1.414 + 2 = 21.8.
    EXPECT_EQ(view->GetMinWidth(), 141);
    // The fraction is cut off, not rounded: 21.8 gives 21.
    EXPECT_EQ(view->GetMinHeight(), 21);
    // The name in the vertical middle of the ellipse.
    view->SetHeight(100);
    view->Arrange(canvas);
    // For a name 14 high in a view from 20 to 119: 139 / 2 = 69, less 7, gives a top of 62.
    EXPECT_EQ(name->GetTop(), (view->GetTop() + view->GetBottom()) / 2 - name->GetHeight() / 2);
    EXPECT_EQ(name->GetLeft(), view->GetLeft());
    // Arranging measures text on the same canvas; clearing leaves just the calls of DrawObject, of
    // which the ellipse must be the last.
    recording.Clear();
    view->DrawObject(canvas);
    EXPECT_EQ(recording.Lines().back(), "Ellipse 10,20,150,119");

    // A shown compartment goes under the ellipse, which ends where it starts.
    view->SetSuppressOperations(false);
    view->Arrange(canvas);
    view->Arrange(canvas);
    PNodeView* operations = view->GetOperationCompartment();
    // 21 for the ellipse, 8 for a compartment without operations and 2 for the gap at the bottom.
    EXPECT_EQ(view->GetMinHeight(), 21 + 8 + 2);
    EXPECT_EQ(operations->GetTop(), view->GetBottom() - operations->GetHeight() - 2);
    EXPECT_EQ(name->GetTop(), (view->GetTop() + operations->GetTop()) / 2 - name->GetHeight() / 2);
    recording.Clear();
    view->DrawObject(canvas);
    EXPECT_EQ(recording.Lines().back(), "Ellipse 10,20,150," + std::to_string(operations->GetTop()));
}

TEST_F(UseCaseViewsTest, AWideActorNarrowsItsFigureAboveTheName)
{
    auto* view = ViewOf<PUMLActorView>("UMLActorView", Element<PUMLActor>("UMLActor", "Clerk"));
    view->SetWidth(200);
    view->SetHeight(100);
    Arrange(*view);
    PUMLNameCompartmentView* name = view->GetNameCompartment();
    EXPECT_EQ(view->GetMinWidth(), 26 + 19);
    EXPECT_EQ(view->GetMinHeight(), name->GetMinHeight() + 57);
    EXPECT_EQ(name->GetTop(), view->GetBottom() - name->GetHeight() - 2);
    // The figure's box is (10, 20, 209, 98): 78 high, so 37 wide from 91 to 128.
    const std::string log = DrawLog(*view);
    // The head is set in by 5 from the figure's sides: 91 + 5 = 96 and 128 - 5 = 123.
    for (const char* line : { "Ellipse 96,21,123,46\n", "LineTo 91,97\n", "LineTo 128,97\n" })
        EXPECT_NE(log.find(line), std::string::npos) << line << log;
}

TEST_F(UseCaseViewsTest, TurningTheActorsAttributesOnPushesTheNameUp)
{
    auto* clerk = Element<PUMLActor>("UMLActor", "Clerk");
    auto* attribute = New<PUMLAttribute>("UMLAttribute");
    attribute->SetName("desk");
    clerk->AddAttribute(attribute);
    auto* view = ViewOf<PUMLActorView>("UMLActorView", clerk);
    Arrange(*view);
    PUMLNameCompartmentView* name = view->GetNameCompartment();
    // Kept from before the attributes are shown, so that the growth can be checked.
    const int32_t height = view->GetMinHeight();
    view->SetSuppressAttributes(false);
    Arrange(*view);
    PNodeView* attributes = view->GetAttributeCompartment();
    EXPECT_EQ(view->GetMinHeight(), height + attributes->GetMinHeight() + 2);
    EXPECT_EQ(attributes->GetTop(), view->GetBottom() - attributes->GetHeight() - 2);
    EXPECT_EQ(name->GetTop(), attributes->GetTop() - name->GetHeight() - 2);
    // The figure ends above the name.
    const std::string log = DrawLog(*view);
    // The legs end one above the bottom of the figure's box, as at 97 for the box down to 98 in
    // the wide actor.
    const int32_t figureBottom = view->GetBottom() - (attributes->GetHeight() + 2) - name->GetHeight();
    EXPECT_NE(log.find("," + std::to_string(figureBottom - 1) + "\n"), std::string::npos) << log;
}

} // namespace
