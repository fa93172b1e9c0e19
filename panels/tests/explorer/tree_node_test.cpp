/*
 * Checks what the explorer tree shows for a model element: whether it gets a node, what text the
 * node carries and which picture index it has. A test changes the model, has the tree rebuilt and
 * then compares the node found for that element, so most expectations describe the state after a
 * full rebuild. The fixture supplies a project with two classes and turns every node kind visible,
 * so a node that is absent was left out by the tree's own rules and not by the default filter. The
 * node kind table is also checked by itself, without a model.
 */
#include "panels/explorer/meta_node.h"
#include "panels/explorer/model_explorer.h"
#include "panels/explorer/node_kind_table.h"
#include "panels/explorer/tree_node.h"
#include "panels/tests/explorer/explorer_fixture.h"
#include "umlmodel/uml_project_document.h"
#include "umlmodel/uml_unit_document.h"
#include "umlmodel/uml_unit_operations.h"

#include <set>

namespace {

class TreeNodeTest : public ExplorerTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the lines below already use Explorer and Project.
        ExplorerTest::SetUp();
        // Every kind shown, relations included.
        for (int i = 0; i < Explorer->GetNodeKindCount(); ++i)
            Explorer->GetNodeKindAt(i)->SetVisible(true);
        A = Class(Project, "A");
        B = Class(Project, "B");
    }

    // The node of the element after a full rebuild.
    const PTreeNode& Shown(const PModel* element)
    {
        // The lookup comes after the rebuild so that it sees whatever the test has just changed in
        // the model. Each call rebuilds again, so two expectations on one element cost two
        // rebuilds.
        Explorer->RebuildTree(true);
        const PTreeNode* node = NodeOf(element);
        EXPECT_NE(node, nullptr);
        // A missing node fails the expectation above, but the function still has to return a
        // reference. The static node outlives the call, so the caller's comparison runs on an
        // empty node instead of going through a null pointer.
        static PTreeNode none;
        return node ? *node : none;
    }

    PUMLClass* A = nullptr;
    PUMLClass* B = nullptr;
};

TEST(NodeKindTableTest, SixtySevenKindsWithTheDefaultAndRelationSets)
{
    const auto rows = NodeKindRows();
    // A wrong count ends the test here, so rows[0] is not read from an empty table.
    ASSERT_EQ(rows.size(), 67u);
    EXPECT_STREQ(rows[0].MetaClassName, "UMLProject");
    int shown = 0;
    int relations = 0;
    // A set drops duplicates, so its size equals the row count only if no two rows share a
    // caption.
    std::set<std::string> captions;
    for (const TNodeKindRow& row : rows) {
        shown += row.ShownByDefault ? 1 : 0;
        relations += row.Relation ? 1 : 0;
        captions.insert(row.Caption);
    }
    // 67 rows less these 57 leaves 10 hidden by default. As 12 rows are relations, at least two
    // relations are shown by default.
    EXPECT_EQ(shown, 57); // the project and the default set of 56
    EXPECT_EQ(relations, 12);
    EXPECT_EQ(captions.size(), rows.size()) << "captions name the filter's registry values";
}

TEST_F(TreeNodeTest, KindsMatchTheExactClassOnly)
{
    // A class without a row of its own gives null; the lookup does not fall back to a related
    // class that has one.
    EXPECT_EQ(Explorer->FindNodeKindOfClass("UMLAttributeLink"), nullptr);
    EXPECT_EQ(Explorer->FindNodeKindOfClass("UMLAssociationEnd"), nullptr);
    EXPECT_EQ(Explorer->FindNodeKindOfClass("UMLModelElement"), nullptr);
    ASSERT_NE(Explorer->FindNodeKindOfClass("UMLException"), nullptr);
    EXPECT_EQ(Explorer->FindNodeKindOfClass("UMLException")->GetCaption(), "Exception");
    EXPECT_EQ(Explorer->FindNodeKindOfClass("UMLAssociationRole")->GetImageIndex(), 80);
}

TEST_F(TreeNodeTest, AKindWithoutARowHidesItsSubtree)
{
    // The qualifier sits two levels down: association, association end, qualifier. Attributes have
    // a node kind but association ends have none, so the end gets no node and the qualifier
    // beneath it is lost with it.
    PUMLAssociation* association = Association(Project, "", A, B);
    auto* qualifier = New<PUMLAttribute>("UMLAttribute");
    qualifier->SetName("key");
    association->GetConnectionAt(0)->AddQualifier(qualifier);
    Explorer->RebuildTree(true);
    ASSERT_NE(NodeOf(association), nullptr);
    EXPECT_EQ(NodeOf(association)->GetChildCount(), 0);
    EXPECT_EQ(NodeOf(association->GetConnectionAt(0)), nullptr);
    EXPECT_EQ(NodeOf(qualifier), nullptr);
}

TEST_F(TreeNodeTest, AssociationTexts)
{
    PUMLAssociation* association = Association(Project, "", A, B);
    // Without a name the colon goes too, and only the two ends remain.
    EXPECT_EQ(Shown(association).GetItemText(), "(A-B)");
    association->SetName("owns");
    EXPECT_EQ(Shown(association).GetItemText(), "owns:(A-B)");
    // The trailing space must not reach the text: "composite " is shown as <<composite>>.
    association->SetStereotypeName("composite ");
    EXPECT_EQ(Shown(association).GetItemText(), "<<composite>> owns:(A-B)");
    Explorer->SetShowStereotype(false);
    // NodeOf is used here instead of Shown: the test asks for no rebuild, so the switch alone has
    // to be enough to change the text.
    EXPECT_EQ(NodeOf(association)->GetItemText(), "owns:(A-B)");
    EXPECT_EQ(Shown(association).GetImageIndex(), 75);
}

TEST_F(TreeNodeTest, ABlankStereotypeAddsNoPrefix)
{
    // Spaces alone count as no stereotype, otherwise the text would begin with an empty pair of
    // brackets. Spaces around a real one are trimmed on both sides.
    A->SetStereotypeName("   ");
    EXPECT_EQ(Shown(A).GetItemText(), "A");
    A->SetStereotypeName(" entity ");
    EXPECT_EQ(Shown(A).GetItemText(), "<<entity>> A");
}

TEST_F(TreeNodeTest, RelationshipTexts)
{
    auto* dependency = Owned<PUMLDependency>(Project, "UMLDependency", "");
    // The arrow runs from client to supplier, and below from child to parent. Both relations start
    // at A, so swapped ends would show as (B->A).
    dependency->SetClient(A);
    dependency->SetSupplier(B);
    auto* generalization = Owned<PUMLGeneralization>(Project, "UMLGeneralization", "is");
    generalization->SetChild(A);
    generalization->SetParent(B);
    EXPECT_EQ(Shown(dependency).GetItemText(), "(A->B)");
    EXPECT_EQ(Shown(generalization).GetItemText(), "is:(A->B)");
    EXPECT_EQ(Shown(generalization).GetImageIndex(), 77);
}

TEST_F(TreeNodeTest, OperationsShowParenthesesAndVisibilityPictures)
{
    PUMLOperation* draw = Operation(A, "draw");
    PUMLAttribute* size = Attribute(A, "size");
    // Each visibility has its own picture in both series, and an operation's index is its
    // attribute counterpart plus 4, as in 46 and 50 for public.
    const struct {
        UMLVisibilityKind Visibility;
        int Operation;
        int Attribute;
    } cases[]
        = { { vkPublic, 50, 46 }, { vkProtected, 51, 47 }, { vkPrivate, 52, 48 }, { vkPackage, 53, 49 } };
    for (const auto& row : cases) {
        draw->SetVisibility(row.Visibility);
        size->SetVisibility(row.Visibility);
        EXPECT_EQ(Shown(draw).GetItemText(), "draw()");
        EXPECT_EQ(Shown(draw).GetImageIndex(), row.Operation);
        EXPECT_EQ(Shown(size).GetItemText(), "size");
        EXPECT_EQ(Shown(size).GetImageIndex(), row.Attribute);
    }
}

TEST_F(TreeNodeTest, ProjectShowsItsTitleAndItsDocumentState)
{
    Project->SetTitle("My Title");
    EXPECT_EQ(Shown(Project).GetItemText(), "My Title");
    EXPECT_EQ(Shown(Project).GetImageIndex(), 5); // no document: the kind's picture stays
    PObjectPtr<PUMLProjectDocument> document(new PUMLProjectDocument);
    document->SetDocumentElement(Project);
    document->SetReadOnly(true);
    EXPECT_EQ(Shown(Project).GetImageIndex(), 6);
    document->SetReadOnly(false);
    // A writable document gives the same picture as no document; only the read-only state changes
    // it.
    EXPECT_EQ(Shown(Project).GetImageIndex(), 5);
    // Detached while both objects still exist, before the local pointer lets go of the document.
    document->SetDocumentElement(nullptr);
}

TEST_F(TreeNodeTest, UnitPicturesFollowTheUnitAndItsMerge)
{
    PObjectPtr<PUMLProjectDocument> document(new PUMLProjectDocument);
    document->SetFileName("/tmp/explorer-test.mvj");
    document->SetDocumentElement(Project);
    auto* model = Owned<PUMLModel>(Project, "UMLModel", "Design");
    auto* subsystem = Owned<PUMLSubsystem>(model, "UMLSubsystem", "Core");
    PUMLPackage* package = Package(model, "Util");
    // Each kind has three pictures in a row: part of its parent's file, separate unit, read-only
    // separate unit. For the model these are 7, 8 and 9, for the subsystem 10 to 12; the package
    // starts at 13.
    EXPECT_EQ(Shown(model).GetImageIndex(), 7);
    EXPECT_EQ(Shown(subsystem).GetImageIndex(), 10);
    EXPECT_EQ(Shown(package).GetImageIndex(), 13);
    PUMLUnitDocument* unit = SeparateUnit(model, "design.mvu");
    EXPECT_EQ(Shown(model).GetImageIndex(), 8);
    unit->SetReadOnly(true);
    EXPECT_EQ(Shown(model).GetImageIndex(), 9);
    SeparateUnit(subsystem, "core.mvu")->SetReadOnly(true);
    SeparateUnit(package, "util.mvu");
    EXPECT_EQ(Shown(subsystem).GetImageIndex(), 12);
    EXPECT_EQ(Shown(package).GetImageIndex(), 14);
    // Merging returns an element to the first of its pictures even if its unit was read-only: the
    // model goes from 9 to 7, the subsystem from 12 to 10.
    MergeUnit(model);
    EXPECT_EQ(Shown(model).GetImageIndex(), 7);
    MergeUnit(subsystem);
    MergeUnit(package);
    EXPECT_EQ(Shown(subsystem).GetImageIndex(), 10);
    document->SetDocumentElement(nullptr);
}

TEST_F(TreeNodeTest, DiagramsShowTheirNameAndKindPicture)
{
    const struct {
        const char* Kind;
        int Picture;
    } cases[] = { { "UMLClassDiagram", 91 }, { "UMLUseCaseDiagram", 92 }, { "UMLSequenceDiagram", 93 },
        { "UMLSequenceRoleDiagram", 94 }, { "UMLCollaborationDiagram", 95 },
        { "UMLCollaborationRoleDiagram", 96 }, { "UMLStatechartDiagram", 97 }, { "UMLActivityDiagram", 98 },
        { "UMLComponentDiagram", 99 }, { "UMLDeploymentDiagram", 100 } };
    for (const auto& row : cases) {
        // The diagrams of earlier rounds stay in A under the same name. This does no harm, since
        // the node is looked up by element and not by its text.
        PUMLDiagram* diagram = Diagram(A, row.Kind, "Main");
        EXPECT_EQ(Shown(diagram).GetItemText(), "Main") << row.Kind;
        EXPECT_EQ(Shown(diagram).GetImageIndex(), row.Picture) << row.Kind;
    }
}

TEST_F(TreeNodeTest, PseudostatePicturesByKind)
{
    auto* machine = New<PUMLStateMachine>("UMLStateMachine");
    A->AddBehavior(machine);
    auto* top = New<PUMLCompositeState>("UMLCompositeState");
    machine->SetTop(top);
    auto* pseudostate = New<PUMLPseudostate>("UMLPseudostate");
    top->AddSubvertex(pseudostate);
    // Indexed by the numeric value of the pseudostate kind, so the order here must follow the
    // enumeration: value 0 gives 40 and value 6 gives 36. The pictures do not rise with the
    // values, so no offset could replace the table.
    const int pictures[] = { 40, 42, 38, 37, 39, 41, 36 };
    for (int kind = 0; kind < 7; ++kind) {
        pseudostate->SetPseudostateKind(static_cast<UMLPseudostateKind>(kind));
        EXPECT_EQ(Shown(pseudostate).GetImageIndex(), pictures[kind]) << kind;
    }
}

TEST_F(TreeNodeTest, UninterpretedActionPictureByItsPlace)
{
    auto* machine = New<PUMLStateMachine>("UMLStateMachine");
    A->AddBehavior(machine);
    auto* top = New<PUMLCompositeState>("UMLCompositeState");
    machine->SetTop(top);
    auto* state = New<PUMLCompositeState>("UMLCompositeState");
    top->AddSubvertex(state);
    auto* action = New<PUMLUninterpretedAction>("UMLUninterpretedAction");
    state->AddExitAction(action);
    EXPECT_EQ(Shown(action).GetImageIndex(), 67);
    // The same action is added a second time, without being taken out of the exit actions. The
    // entry role then decides the picture, so 67 becomes 65.
    state->AddEntryAction(action);
    EXPECT_EQ(Shown(action).GetImageIndex(), 65) << "both entry and exit action";
}

} // namespace
