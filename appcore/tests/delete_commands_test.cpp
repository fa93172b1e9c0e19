/*
 * Checks deletion in two stages: ComputeDeleteClosure widens the start sets to all that has to go
 * with them, and PDeleteElementsCommand unlinks the result and puts it back on Undo.
 * DeleteTest::Delete runs both in that order and passes the command to the engine. Some tests skip
 * the closure to control exactly what the command receives. The closure is also compared with
 * FixedPointClosure, a slow and plain implementation of the same rules, down to the order of the
 * results.
 */
#include "appcore/application/delete_closure.h"
#include "appcore/commands/delete_elements_command.h"
#include "appcore/tests/command_fixture.h"
#include "framework/model/document.h"
#include "framework/views/diagram_view.h"
#include "framework/views/edge_parasitic_view.h"
#include "framework/views/edge_view.h"
#include "framework/views/node_view.h"
#include "umlmodel/generated/uml_classes.h"
#include "umlmodel/uml_query.h"

#include <functional>
#include <string>
#include <vector>

namespace {

class DeleteTest : public DiagramCommandTest {
protected:
    // Deletes the closure of the start sets as one command.
    bool Delete(std::initializer_list<PObject*> models, std::initializer_list<PObject*> views = {})
    {
        POrderedSet m = SetOf(models);
        POrderedSet v = SetOf(views);
        // The closure changes both sets in place, so it has to run before Initialize receives
        // them.
        ComputeDeleteClosure(m, v);
        auto command = PObjectPtr<PDeleteElementsCommand>(new PDeleteElementsCommand);
        command->Initialize(m, v);
        return Engine.Execute(std::move(command));
    }
    static std::string Attributes(const PUMLClassifier* c)
    {
        // Names are joined without a separator, which stays readable because the attributes have
        // one-letter names.
        std::string names;
        for (int i = 0; i < c->GetAttributeCount(); ++i)
            names += c->GetAttributeAt(i)->GetName();
        return names;
    }
};

TEST_F(DeleteTest, NonAdjacentSiblingsReturnToTheirIndices)
{
    auto* c = NewClass("C");
    for (const char* name : { "a", "b", "c", "d", "e" }) {
        PModel* attribute = Model(c, "Attribute");
        attribute->SetName(name);
    }
    // The picks run forwards, backwards and mixed, the last one with both ends of the list. For {
    // 4, 0, 2 } the command takes e, a and c and leaves b and d; undo must then rebuild abcde
    // whatever the order of the picks.
    for (std::vector<int> picked : { std::vector { 1, 3 }, std::vector { 3, 1 }, std::vector { 4, 0, 2 } }) {
        POrderedSet models;
        // All pointers are gathered before anything is deleted, since each removal would shift the
        // indices of the later siblings.
        for (int index : picked)
            models.Add(c->GetAttributeAt(index));
        POrderedSet views;
        auto command = PObjectPtr<PDeleteElementsCommand>(new PDeleteElementsCommand);
        command->Initialize(models, views);
        ASSERT_TRUE(Engine.Execute(std::move(command)));
        EXPECT_EQ(c->GetAttributeCount(), 5 - static_cast<int>(picked.size()));
        Engine.Undo();
        // The attribute list and the general list of owned elements are checked separately,
        // because a restore could get one right and the other wrong.
        EXPECT_EQ(Attributes(c), "abcde");
        EXPECT_EQ(OwnedNames(c), "a b c d e");
    }
}

TEST_F(DeleteTest, DeletedViewsReturnToTheirDrawingOrder)
{
    PDiagramView* diagramView = Diagram(Package, "ClassDiagram");
    std::vector<PView*> views;
    for (int i = 0; i < 5; ++i)
        views.push_back(Node(diagramView, NewClass("C" + std::to_string(i)), i * 100, 0));
    // The later view is named first, and one of the two is at the very start of the drawing order.
    // Neither has an edge, so 5 - 2 = 3 views remain.
    ASSERT_TRUE(Delete({}, { views[3], views[0] }));
    EXPECT_EQ(diagramView->GetOwnedViewCount(), 3);
    EXPECT_EQ(Package->GetOwnedElementCount(), 5) << "views only";
    Engine.Undo();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(diagramView->GetOwnedViewAt(i), views[static_cast<size_t>(i)]) << i;
}

TEST_F(DeleteTest, ClassGoesWithFeaturesRelationshipsAndViewsAndComesBack)
{
    PDiagramView* first = Diagram(Package, "ClassDiagram");
    PDiagramView* second = Diagram(Package, "ClassDiagram");
    PModel* c = NewClass("C");
    PModel* d = NewClass("D");
    PModel* attribute = Model(c, "Attribute");
    Model(c, "Operation");
    // The association starts at C and the generalization starts at D, so the closure has to find
    // relationships from either end.
    PModel* association = Model(Package, "Association", c, d);
    PModel* generalization = Model(Package, "Generalization", d, c);
    PView* vc = Node(first, c, 0, 0);
    PView* vd = Node(first, d, 200, 0);
    Edge(first, association, vc, vd);
    Edge(first, generalization, vd, vc);
    PView* vc2 = Node(second, c, 0, 0);
    const std::string before = OwnedNames(Package);

    ASSERT_TRUE(Delete({ c }));
    // Both relationships go with C, since each would lose an end. D and the two diagrams stay.
    EXPECT_EQ(OwnedNames(Package), "ClassDiagram1 ClassDiagram2 D");
    const std::vector<std::string> left { "UMLClassView" };
    EXPECT_EQ(OwnedClasses(first), left);
    EXPECT_EQ(second->GetOwnedViewCount(), 0);
    // The surviving class must not keep a reference to the deleted association.
    EXPECT_EQ(dynamic_cast<PUMLClassifier*>(d)->GetAssociationCount(), 0);

    Engine.Undo();
    EXPECT_EQ(OwnedNames(Package), before);
    const std::vector<std::string> all { "UMLClassView", "UMLClassView", "UMLAssociationView",
        "UMLGeneralizationView" };
    EXPECT_EQ(OwnedClasses(first), all);
    // Undo brings back the same view objects, on both diagrams.
    EXPECT_EQ(second->GetOwnedViewAt(0), vc2);
    EXPECT_EQ(attribute->GetOwner(), c);
    // Index 2 is the association's edge, as the two class views were drawn before it. Its tail
    // must still be the restored view of C.
    EXPECT_EQ(static_cast<PEdgeView*>(first->GetOwnedViewAt(2))->GetTail(), vc);
    Engine.Redo();
    EXPECT_EQ(OwnedNames(Package), "ClassDiagram1 ClassDiagram2 D");
}

TEST_F(DeleteTest, ExecutedDeletionLeavingTheHistoryFreesWhatItTook)
{
    PDiagramView* diagramView = Diagram(Package, "ClassDiagram");
    PModel* c = NewClass("C");
    PModel* d = NewClass("D");
    PView* vc = Node(diagramView, c, 0, 0);
    PView* vd = Node(diagramView, d, 200, 0);
    auto* edge = dynamic_cast<PEdgeView*>(Edge(diagramView, Model(Package, "Association", c, d), vc, vd));
    // The class view alone, without the closure that would take its edge along: the edge
    // learns when the view is freed.
    auto command = PObjectPtr<PDeleteElementsCommand>(new PDeleteElementsCommand);
    command->Initialize({}, SetOf({ vc }));
    ASSERT_TRUE(Engine.Execute(std::move(command)));
    EXPECT_EQ(edge->GetTail(), vc) << "unlinked, not freed";
    // With room for one command only, the next deletion pushes the first out of the history. The
    // attribute it deletes has no other purpose here.
    Engine.SetLimit(1);
    ASSERT_TRUE(Delete({ Model(c, "Attribute") }));
    EXPECT_EQ(Engine.GetUndoCount(), 1);
    EXPECT_EQ(edge->GetTail(), nullptr) << "freed with the command";
}

TEST_F(DeleteTest, UndoneDeletionLeavingTheHistoryKeepsTheElements)
{
    // The reverse of the test before: after an undo the elements belong to the package again, so a
    // command dropped from the redo stack must not free them.
    PModel* c = NewClass("C");
    Model(c, "Attribute");
    ASSERT_TRUE(Delete({ c }));
    Engine.Undo();
    // Creating and deleting D serves only to discard the redo entry. D is gone as well, which
    // leaves C alone in the package.
    ASSERT_TRUE(Delete({ NewClass("D") }));
    EXPECT_EQ(Engine.GetRedoCount(), 0);
    EXPECT_EQ(OwnedNames(Package), "C");
    EXPECT_EQ(OwnedNames(c), "Attribute1");
}

TEST_F(DeleteTest, NothingToDeleteIsRefused)
{
    // The closure takes the project out of the set, so the command receives nothing. Execute then
    // answers false and adds no history entry.
    EXPECT_FALSE(Delete({ Project }));
    EXPECT_EQ(Engine.GetLastError(), "");
    EXPECT_EQ(Engine.GetUndoCount(), 0);
}

// A literal reading of the closure: repeat passes; each applies the rules in order to the
// models from the first, and stops at the first rule that changes a set. The messages and
// stimuli added for their views go through all rules again, until none is added.
void FixedPointRound(POrderedSet& models, POrderedSet& views)
{
    // Each change ends the pass and the next one starts again from the first model. The loop is
    // over when a whole pass changes nothing.
    for (bool changed = true; changed;) {
        changed = false;
        const int count = models.GetCount();
        for (int i = 0; i < count && !changed; ++i) {
            auto* model = static_cast<PModel*>(models.GetAt(i));
            // These are parts that cannot go without their owner: the ends of associations and
            // links, the action of a stimulus or message, and the top state of a state machine.
            const bool dependent = model->IsKindOf("UMLAssociationEnd") || model->IsKindOf("UMLLinkEnd")
                || (model->IsKindOf("UMLAction")
                    && (model->MOF_GetReference("Stimulus") || model->MOF_GetReference("Message")))
                || (model->IsKindOf("UMLCompositeState") && model->MOF_GetReference("StateMachine"));
            // A part whose owner is not in the set is taken out, but may return later. An
            // association end listed with D is dropped first; then D brings in the association,
            // and the association brings in its ends. The qualified call uses PModel's own
            // GetOwner even where a derived class overrides it.
            if (model->IsKindOf("UMLProject") || (dependent && !models.Contains(model->PModel::GetOwner()))) {
                models.Remove(model);
                changed = true;
                break;
            }
            // Growth of the set is the sign of a change. This relies on Add leaving the count
            // alone for a member already present; otherwise the passes would never end.
            const int before = models.GetCount();
            for (int k = 0; k < model->GetOwnedModelCount(); ++k)
                models.Add(model->GetOwnedModelAt(k));
            if ((changed = models.GetCount() != before))
                break;
            if (auto* element = dynamic_cast<PUMLModelElement*>(model))
                if ((changed = CollectAttachedRelationships(element, models)))
                    break;
            const int viewsBefore = views.GetCount();
            for (int k = 0; k < model->GetViewCount(); ++k)
                views.Add(model->GetViewAt(k));
            // A diagram takes its diagram view and all views on it along, but not the models they
            // show.
            if (auto* diagram = dynamic_cast<PDiagram*>(model)) {
                views.Add(diagram->GetDiagramView());
                for (int k = 0; k < diagram->GetDiagramView()->GetOwnedViewCount(); ++k)
                    views.Add(diagram->GetDiagramView()->GetOwnedViewAt(k));
            }
            changed = views.GetCount() != viewsBefore;
        }
    }
    // The views are handled once the models have settled, with the same restart after each change.
    for (bool changed = true; changed;) {
        changed = false;
        const int count = views.GetCount();
        for (int i = 0; i < count && !changed; ++i) {
            auto* view = static_cast<PView*>(views.GetAt(i));
            const int before = views.GetCount();
            for (int k = 0; k < view->GetSubViewCount(); ++k)
                views.Add(view->GetSubViewAt(k));
            if ((changed = views.GetCount() != before))
                break;
            PDiagramView* diagramView = view->GetDiagramView();
            // An edge goes when either of its ends goes. The diagram view itself is skipped, as it
            // is not a node that edges attach to.
            for (int k = 0; diagramView && diagramView != view && k < diagramView->GetOwnedViewCount(); ++k)
                if (auto* edge = dynamic_cast<PEdgeView*>(diagramView->GetOwnedViewAt(k)))
                    if (edge->GetHead() == view || edge->GetTail() == view)
                        views.Add(edge);
            if ((changed = views.GetCount() != before))
                break;
            // Labels follow their host edge in two cases only: stimuli on a link view and messages
            // on an association role view.
            for (int k = 0; diagramView && diagramView != view && k < diagramView->GetOwnedViewCount(); ++k) {
                auto* label = dynamic_cast<PEdgeParasiticView*>(diagramView->GetOwnedViewAt(k));
                if (label && label->GetHostEdge() == view
                    && ((view->IsKindOf("UMLLinkView") && label->IsKindOf("UMLColStimulusView"))
                        || (view->IsKindOf("UMLAssociationRoleView")
                            && label->IsKindOf("UMLColMessageView"))))
                    views.Add(label);
            }
            if ((changed = views.GetCount() != before))
                break;
            // This rule comes last, so a read-only view has already brought in its sub-views and
            // edges by the time it is taken out.
            if (view->GetContainingDocument() && view->GetContainingDocument()->IsReadOnly()) {
                views.Remove(view);
                changed = true;
            }
        }
    }
    // For messages and stimuli, deleting the view deletes the model too. The views of other kinds
    // leave their models in place.
    for (PObject* object : views) {
        auto* view = static_cast<PView*>(object);
        for (const char* kind :
            { "UMLColMessageView", "UMLColStimulusView", "UMLSeqMessageView", "UMLSeqStimulusView" })
            if (view->IsKindOf(kind))
                models.Add(view->GetModel());
    }
}

void FixedPointClosure(POrderedSet& models, POrderedSet& views)
{
    // Starting from -1 makes sure that the first round runs. If it adds a stimulus because of its
    // view, the count differs and another round collects that stimulus's action and remaining
    // views.
    for (int count = -1; count != models.GetCount();) {
        count = models.GetCount();
        FixedPointRound(models, views);
    }
}

class DeleteClosureTest : public DeleteTest {
protected:
    // Builds a class diagram with C and D, and, inside C, a state machine and a collaboration
    // diagram with two linked objects. As the second part hangs below C, a closure that starts
    // from C has to cross both diagrams.
    void SetUp() override
    {
        DeleteTest::SetUp();
        Classes = Diagram(Package, "ClassDiagram");
        C = NewClass("C");
        D = NewClass("D");
        Model(C, "Attribute");
        Association = Model(Package, "Association", C, D);
        Model(Package, "Generalization", D, C);
        // A dependency of C on itself is reached from both ends and must still be collected once.
        Model(Package, "Dependency", C, C);
        VC = Node(Classes, C, 0, 0);
        VD = Node(Classes, D, 200, 0);
        Edge(Classes, Association, VC, VD);
        Machine = Model(C, "StateMachine");
        Model(Machine, "State");
        PModel* interactions = Model(Model(C, "CollaborationInstanceSet"), "InteractionInstanceSet");
        Collaboration = Diagram(interactions, "CollaborationDiagram");
        PModel* a = Model(interactions, "Object");
        PModel* b = Model(interactions, "Object");
        Link = Model(interactions, "Link", a, b);
        Stimulus = Model(interactions, "Stimulus", a, b, 0, Link);
        PView* va = Node(Collaboration, a, 0, 0);
        PView* vb = Node(Collaboration, b, 300, 0);
        LinkView = Edge(Collaboration, Link, va, vb);
        // The stimulus is drawn on the link's view as its host and has no second end, which makes
        // it a label that goes with the link view.
        Edge(Collaboration, Stimulus, LinkView, nullptr);
    }

    // Both closures of the start sets, with the resulting class names in order.
    void ExpectSameAsFixedPoint(std::initializer_list<PObject*> models, std::initializer_list<PObject*> views)
    {
        // Each closure needs its own copy of the start sets, because both work in place.
        POrderedSet m1 = SetOf(models), v1 = SetOf(views);
        POrderedSet m2 = SetOf(models), v2 = SetOf(views);
        ComputeDeleteClosure(m1, v1);
        FixedPointClosure(m2, v2);
        // Comparing vectors of pointers checks the order as well as the members.
        EXPECT_EQ(std::vector<PObject*>(m1.begin(), m1.end()), std::vector<PObject*>(m2.begin(), m2.end()));
        EXPECT_EQ(std::vector<PObject*>(v1.begin(), v1.end()), std::vector<PObject*>(v2.begin(), v2.end()));
    }
    std::pair<POrderedSet, POrderedSet> Closure(
        std::initializer_list<PObject*> models, std::initializer_list<PObject*> views = {})
    {
        std::pair<POrderedSet, POrderedSet> sets { SetOf(models), SetOf(views) };
        ComputeDeleteClosure(sets.first, sets.second);
        return sets;
    }

    // SetUp fills these for each test, and the fixture does not release them itself.
    PDiagramView* Classes = nullptr;
    PDiagramView* Collaboration = nullptr;
    PModel* C = nullptr;
    PModel* D = nullptr;
    PModel* Association = nullptr;
    PModel* Machine = nullptr;
    PModel* Link = nullptr;
    PModel* Stimulus = nullptr;
    PView* VC = nullptr;
    PView* VD = nullptr;
    PView* LinkView = nullptr;
};

TEST_F(DeleteClosureTest, OrderIsThatOfTheFixedPoint)
{
    auto* end = static_cast<PUMLAssociation*>(Association)->GetConnectionAt(0);
    PModel* top = static_cast<PUMLStateMachine*>(Machine)->GetTop();
    ExpectSameAsFixedPoint({ C }, {});
    // The end and the project are both refused at first. The project stays out, while the end
    // comes back through D and the association.
    ExpectSameAsFixedPoint({ end, D, Project }, {});
    // The top state is listed before the package that finally brings in its machine, so its place
    // in the result depends on being removed and added again.
    ExpectSameAsFixedPoint({ top, Package }, {});
    ExpectSameAsFixedPoint({ Stimulus, end, C, Association }, { LinkView });
    // Starts from views alone, among them the diagram view, to which the edge and label rules do
    // not apply.
    ExpectSameAsFixedPoint({}, { VC, LinkView, Classes });
}

TEST_F(DeleteClosureTest, PartsThatCannotGoAlone)
{
    auto* association = static_cast<PUMLAssociation*>(Association);
    PModel* top = static_cast<PUMLStateMachine*>(Machine)->GetTop();
    // The casts give the list one element type. Each of these four must leave both sets empty when
    // it is the only start.
    for (PObject* alone : { static_cast<PObject*>(association->GetConnectionAt(0)),
             static_cast<PObject*>(Project), static_cast<PObject*>(top),
             static_cast<PObject*>(static_cast<PUMLStimulus*>(Stimulus)->GetAction()) }) {
        auto [models, views] = Closure({ alone });
        EXPECT_TRUE(models.IsEmpty()) << static_cast<PModel*>(alone)->GetClassName();
        EXPECT_TRUE(views.IsEmpty());
    }
    // Once the owner goes, the same parts go with it.
    auto [models, views] = Closure({ Association });
    EXPECT_TRUE(models.Contains(association->GetConnectionAt(0)));
    EXPECT_TRUE(models.Contains(association->GetConnectionAt(1)));
    EXPECT_TRUE(Closure({ Machine }).first.Contains(top));
}

TEST_F(DeleteClosureTest, ViewsTakeTheirEdgesAndLabels)
{
    auto [models, views] = Closure({}, { VC });
    EXPECT_TRUE(models.IsEmpty()) << "the association stays";
    // The class view and the association edge, each with its sub-views at every depth.
    const auto treeSize = [](const PView* root) {
        int size = 0;
        // Walks the tree with a stack of its own and counts the root too, so a view without
        // sub-views has size 1.
        std::vector<const PView*> pending { root };
        while (!pending.empty()) {
            const PView* view = pending.back();
            pending.pop_back();
            ++size;
            for (int i = 0; i < view->GetSubViewCount(); ++i)
                pending.push_back(view->GetSubViewAt(i));
        }
        return size;
    };
    const PView* association = nullptr;
    for (int i = 0; i < Classes->GetOwnedViewCount(); ++i)
        if (auto* edge = dynamic_cast<const PEdgeView*>(Classes->GetOwnedViewAt(i));
            edge && edge->GetTail() == VC)
            association = edge;
    ASSERT_NE(association, nullptr);
    // An exact count also shows that nothing extra was taken, such as the view of D at the other
    // end of the edge.
    EXPECT_EQ(views.GetCount(), treeSize(VC) + treeSize(association));
    // Deleting the link's view removes the stimulus drawn on it together with its model, while the
    // link's model stays.
    auto [linkModels, linkViews] = Closure({}, { LinkView });
    EXPECT_TRUE(linkModels.Contains(Stimulus));
    EXPECT_FALSE(linkModels.Contains(Link));
    // The stimulus's arrow with its labels.
    ASSERT_GT(Stimulus->GetViewCount(), 1);
    for (int i = 0; i < Stimulus->GetViewCount(); ++i)
        EXPECT_TRUE(linkViews.Contains(Stimulus->GetViewAt(i)));
    PModel* diagram = Classes->GetDiagram();
    auto [diagramModels, diagramViews] = Closure({ diagram });
    EXPECT_EQ(diagramModels.GetCount(), 1) << "no model shown there";
    EXPECT_TRUE(diagramViews.Contains(Classes));
    EXPECT_TRUE(diagramViews.Contains(VC));
}

TEST_F(DeleteClosureTest, ReadOnlyViewsStay)
{
    auto document = PObjectPtr<PDocument>(new PDocument);
    document->SetReadOnly(true);
    Package->SetDocument(document.get());
    // The read-only document protects views only: D's model is still collected, but none of the
    // views that would go with it.
    auto [models, views] = Closure({ D });
    EXPECT_TRUE(models.Contains(D));
    EXPECT_TRUE(views.IsEmpty());
    // The document is a local object and is freed when the test ends, so the package has to let go
    // of it before that.
    Package->SetDocument(nullptr);
}

} // namespace
