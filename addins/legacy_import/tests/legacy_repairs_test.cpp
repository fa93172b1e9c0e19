/*
 * Builds small legacy diagrams by hand and checks how RepairLegacyDiagram rewrites them in place.
 * The outcome depends on two inputs: the kind stored in the diagram and the signature string of
 * the file it came from. A repair test fills the child list in a fixed order, runs the repair,
 * then finds the new views by index, so the order of the Add calls is part of each expectation.
 * Views, models and replacements come from a PObjectPool, which has to outlive the pointers the
 * assertions compare.
 */
#include "addins/legacy_import/legacy/legacy_repairs.h"
#include "addins/legacy_import/legacy/legacy_views.h"
#include "addins/legacy_import/stream/object_pool.h"

#include <gtest/gtest.h>

namespace nuvrek {

namespace {

// Being a template, it returns the concrete view type, so callers can use members such as
// ChildViews or Angle without a cast. The last two numbers are the right and bottom edges, not a
// width and height.
template <class T> T* Rect(PObjectPool& pool, int left, int top, int right, int bottom)
{
    auto* view = pool.Make<T>();
    view->Left = left;
    view->Top = top;
    view->Right = right;
    view->Bottom = bottom;
    return view;
}

// RepairLegacyDiagram takes no kind argument, so the value stored here is what tells it which sort
// of diagram it has.
PDiagram* Diagram(PObjectPool& pool, TLegacyDiagramKind kind)
{
    auto* diagram = pool.Make<PDiagram>();
    diagram->SetKind(static_cast<int32_t>(kind));
    return diagram;
}

TEST(LegacyRepairs, AnInterfaceLeftOfItsComponentGetsALineBetweenTheFacingBorders)
{
    PObjectPool pool;
    PDiagram* diagram = Diagram(pool, TLegacyDiagramKind::Component);
    auto* component = Rect<PVUMLComComponent>(pool, 100, 20, 200, 80);
    auto* face = Rect<PVUMLComInterface>(pool, 0, 40, 20, 60);
    // The parent pointer is the one tie between interface and component. The repair turns it into
    // the Head of the new link and clears it on the interface.
    face->SetParent(component);
    face->SetLineColor(0x123456);
    diagram->GetChildren().Add(component);
    diagram->GetChildren().Add(face);
    RepairLegacyDiagram(*diagram, "MORVANE3DIAGRAMV4", pool);
    ASSERT_EQ(diagram->GetChildren().Count(), 3);
    // The new link is appended behind the existing children, so it sits at index 2 and the indexes
    // of the first two stay valid.
    const auto* link = dynamic_cast<const PVUMLComInterfaceLink*>(diagram->GetChildren().ElementAt(2));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->Tail, face);
    EXPECT_EQ(link->Head, component);
    EXPECT_EQ(face->GetParent(), nullptr);
    // The line colour is taken over from the interface, while the fill is white whatever the
    // interface holds.
    EXPECT_EQ(link->GetLineColor(), 0x123456);
    EXPECT_EQ(link->GetFillColor(), 0xFFFFFF);
    ASSERT_EQ(link->Points.Count(), 2);
    // The link runs from the right border of the interface (x 20) to the left border of the
    // component (x 100). Both centres are at height 50, from 40..60 and 20..80, and the expected
    // height is 51, so a change in the rounding of BorderPoint shows up here.
    EXPECT_EQ(link->Points.GetPoint(0), (PPoints::TPoint { 20, 51 }));
    EXPECT_EQ(link->Points.GetPoint(1), (PPoints::TPoint { 100, 51 }));
}

TEST(LegacyRepairs, AnInterfaceWithoutParentGetsALineWithoutHeadAndLaterFilesAreLeftAlone)
{
    PObjectPool pool;
    PDiagram* diagram = Diagram(pool, TLegacyDiagramKind::Deployment);
    auto* face = Rect<PVUMLDepInterface>(pool, 0, 0, 20, 20);
    diagram->GetChildren().Add(face);
    // The V5 run has to come first: the diagram still has its single child afterwards, and the V4
    // run on the same diagram then adds the link. This shows that the signature alone makes the
    // difference.
    RepairLegacyDiagram(*diagram, "MORVANE3DIAGRAMV5", pool);
    EXPECT_EQ(diagram->GetChildren().Count(), 1);
    RepairLegacyDiagram(*diagram, "MORVANE3DIAGRAMV4", pool);
    ASSERT_EQ(diagram->GetChildren().Count(), 2);
    const auto* link = dynamic_cast<const PVUMLDepInterfaceLink*>(diagram->GetChildren().ElementAt(1));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->Head, nullptr);
    // No line colour was set on this interface, so the link ends up with the default one.
    EXPECT_EQ(link->GetLineColor(), kDefaultLineColor);
}

TEST(LegacyRepairs, BorderPointFallsBackToTheCentre)
{
    PObjectPool pool;
    auto* box = Rect<PVRect>(pool, 0, 0, 10, 10);
    // A point inside the box: no border point lies between it and the centre.
    EXPECT_EQ(BorderPoint(box, { 6, 6 }), (TLegacyPoint { 5, 5 }));
    // A null view yields the origin, so a link end that is missing can be passed in without a
    // check.
    EXPECT_EQ(CentreOf(nullptr), (TLegacyPoint { 0, 0 }));
}

TEST(LegacyRepairs, AHistoryIndicatorBecomesAPseudoStateInItsPlace)
{
    PObjectPool pool;
    PDiagram* diagram = Diagram(pool, TLegacyDiagramKind::Statechart);
    auto* state = Rect<PVUMLStaState>(pool, 0, 0, 200, 200);
    auto* history = Rect<PVUMLStaHistoryIndicator>(pool, 10, 10, 30, 30);
    auto* historyModel = pool.Make<PMUMLStaHistoryIndicator>();
    historyModel->Flag = true;
    auto* tagged = pool.Make<PMUMLTaggedValue>();
    // The tagged value has to move, not be shared: the test later finds it in the new model and
    // the old list empty.
    historyModel->TaggedValues.Add(tagged);
    history->SetModel(historyModel);
    history->SetLineColor(0x111111);
    history->SetFontAt(2, { 5, "Gulim", 11, 1 });
    history->GetAttachments().Add("a.txt");
    // The indicator is now listed twice, in its enclosing state and in the diagram. Both entries
    // must be exchanged, or the state would keep pointing at the old view.
    state->ChildViews.Add(history);
    auto* start = Rect<PVUMLStaStartState>(pool, 40, 40, 60, 60);
    auto* transition = pool.Make<PVUMLStaStateTransition>();
    // Both ends of the transition are views that get replaced, so the repair must redirect Tail
    // and Head as well.
    transition->Tail = start;
    transition->Head = history;
    // The list type is spelled out because the four pointers have different types and none could
    // be deduced. The order puts the history at index 1 and the start state at index 2.
    for (PView* view : std::initializer_list<PView*> { state, history, start, transition })
        diagram->GetChildren().Add(view);

    RepairLegacyDiagram(*diagram, "MORVANE3DIAGRAMV4", pool);
    ASSERT_EQ(diagram->GetChildren().Count(), 4);
    const auto* fromHistory = dynamic_cast<const PVUMLStaPseudoState*>(diagram->GetChildren().ElementAt(1));
    const auto* fromStart = dynamic_cast<const PVUMLStaPseudoState*>(diagram->GetChildren().ElementAt(2));
    ASSERT_TRUE(fromHistory && fromStart);
    // Both old classes become the same view class, and Kind in the model tells them apart: 2 for
    // this history, whose Flag is set, and 0 for the start state.
    EXPECT_EQ(static_cast<const PMUMLStaPseudoState*>(fromHistory->GetModel())->Kind, 2);
    EXPECT_EQ(static_cast<const PMUMLStaPseudoState*>(fromStart->GetModel())->Kind, 0);
    EXPECT_EQ(fromHistory->Left, 10);
    EXPECT_EQ(fromHistory->Bottom, 30);
    EXPECT_EQ(fromHistory->GetLineColor(), 0x111111);
    EXPECT_EQ(fromHistory->GetFillColor(), 0xFFFFFF);
    EXPECT_EQ(fromHistory->GetFontAt(2).Name, "Gulim");
    EXPECT_EQ(fromHistory->GetAttachments().Lines(), std::vector<std::string> { "a.txt" });
    EXPECT_EQ(static_cast<const PMUMLElement*>(fromHistory->GetModel())->TaggedValues.ElementAt(0), tagged);
    EXPECT_EQ(historyModel->TaggedValues.Count(), 0);
    EXPECT_EQ(transition->Tail, fromStart);
    EXPECT_EQ(transition->Head, fromHistory);
    EXPECT_EQ(state->ChildViews.ElementAt(0), fromHistory);
}

TEST(LegacyRepairs, UseCaseLinksOfEarlyFilesBecomeAssociationsDependenciesAndGeneralizations)
{
    PObjectPool pool;
    PDiagram* diagram = Diagram(pool, TLegacyDiagramKind::UseCase);
    auto* actor = Rect<PVUMLActor>(pool, 0, 0, 20, 40);
    auto* useCase = Rect<PVUMLUseCase>(pool, 100, 0, 160, 40);
    auto* other = Rect<PVUMLUseCase>(pool, 200, 0, 260, 40);
    auto* communicate = pool.Make<PVUMLCommunicate>();
    auto* communicateModel = pool.Make<PMUMLCommunicate>();
    communicateModel->SetName("uses");
    communicateModel->Stereotype->Text = "primary";
    communicateModel->End1 = pool.Make<PMUMLActor>();
    communicate->SetModel(communicateModel);
    communicate->Tail = actor;
    communicate->Head = useCase;
    communicate->Points.Add(20, 20);
    communicate->Points.Add(100, 20);
    auto* label = Rect<PVUMLUseLineText>(pool, 50, 5, 70, 15);
    // The label belongs to the line through its parent. After the repair the association must
    // point to the new label and the label back to the association.
    label->SetParent(communicate);
    label->Angle = 1.25;
    // The two extends links differ in their ends. This one joins two use cases and becomes a
    // dependency; the next joins a use case to an actor and becomes a generalization.
    auto* extendsCase = pool.Make<PVUMLExtends>();
    extendsCase->SetModel(pool.Make<PMUMLExtends>());
    extendsCase->Tail = other;
    extendsCase->Head = useCase;
    auto* extendsActor = pool.Make<PVUMLExtends>();
    extendsActor->SetModel(pool.Make<PMUMLExtends>());
    extendsActor->Tail = useCase;
    extendsActor->Head = actor;
    auto* note = pool.Make<PVUMLNoteLink>();
    // The note link is not converted itself, but both its ends are, so it shows whether references
    // from other views are updated.
    note->Head = communicate;
    note->Tail = label;
    for (PView* view : std::initializer_list<PView*> {
             actor, useCase, other, communicate, label, extendsCase, extendsActor, note })
        diagram->GetChildren().Add(view);

    PObjectPool untouched;
    // V3 is already too late for this repair, so the communicate view must still be the same
    // object. The check needs the diagram before the V2 run changes it.
    RepairLegacyDiagram(*diagram, "MORVANE3DIAGRAMV3", untouched);
    EXPECT_EQ(diagram->GetChildren().ElementAt(3), communicate);

    RepairLegacyDiagram(*diagram, "MORVANE3DIAGRAMV2", pool);
    ASSERT_EQ(diagram->GetChildren().Count(), 8);
    const auto* association = dynamic_cast<const PVUMLAssociation*>(diagram->GetChildren().ElementAt(3));
    ASSERT_NE(association, nullptr);
    EXPECT_EQ(association->Tail, actor);
    EXPECT_EQ(association->Head, useCase);
    EXPECT_EQ(association->Points.Count(), 2);
    EXPECT_EQ(association->GetFillColor(), 0xFFFFFF);
    const auto* model = dynamic_cast<const PMUMLAssociation*>(association->GetModel());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->Name->Text, "uses");
    EXPECT_TRUE(model->Name->Flag);
    // The stereotype sat on the communicate model and is now read through the name element of the
    // association.
    EXPECT_EQ(model->Name->StereotypeText(), "primary");
    EXPECT_EQ(model->End1, communicateModel->End1);
    const auto* nameLabel = dynamic_cast<const PVUMLAssociationName*>(diagram->GetChildren().ElementAt(4));
    ASSERT_NE(nameLabel, nullptr);
    EXPECT_EQ(association->NameLabel, nameLabel);
    EXPECT_EQ(nameLabel->GetParent(), association);
    EXPECT_DOUBLE_EQ(nameLabel->Angle, 1.25);
    EXPECT_EQ(nameLabel->Left, 50);
    EXPECT_TRUE(dynamic_cast<const PVUMLDependency*>(diagram->GetChildren().ElementAt(5)));
    EXPECT_TRUE(dynamic_cast<const PVUMLGeneralization*>(diagram->GetChildren().ElementAt(6)));
    EXPECT_EQ(note->Head, association);
    EXPECT_EQ(note->Tail, nameLabel);
}

} // namespace

} // namespace nuvrek
