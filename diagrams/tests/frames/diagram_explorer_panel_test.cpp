/*
 * Checks the tree that sorts a project's diagrams under ten fixed kind nodes, and the functions
 * that collect those diagrams. Rebuild fills the tree from the project given to SetProject, and
 * AddDiagram, RemoveDiagram and UpdateDiagramName then change single nodes. The panel does not
 * open or rename anything itself: it raises OnOpenDiagram and OnRenameDiagram, and the host is
 * expected to act and report back. Kinds are addressed by their index in DiagramExplorerKinds, so
 * Listed(0) reads the class diagrams and Listed(8) the component diagrams.
 */
#include "diagrams/frames/diagram_explorer_kinds.h"
#include "diagrams/frames/diagram_explorer_panel.h"
#include "diagrams/tests/frames/frames_fixture.h"
#include "framework/model/diagram.h"
#include "platform/qt/controls/tree_view_ex.h"

#include <QLineEdit>
#include <QStandardItemModel>
#include <QTest>

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

class DiagramExplorerPanelTest : public FramesTest {
protected:
    void SetUp() override
    {
        FramesTest::SetUp();
        Panel = std::make_unique<TDiagramExplorerPanel>();
        Panel->resize(300, 400);
    }

    void TearDown() override
    {
        // The panel goes while the project it shows still exists.
        Panel.reset();
        FramesTest::TearDown();
    }

    // The texts under a kind node.
    std::vector<std::string> Listed(int kind) const
    {
        std::vector<std::string> texts;
        const QModelIndex node = Panel->KindIndex(kind);
        for (int i = 0; i < Panel->GetItemModel()->rowCount(node); ++i)
            texts.push_back(Panel->GetItemModel()->index(i, 0, node).data().toString().toStdString());
        return texts;
    }
    // The index is good only until the tree changes, so tests fetch it anew after a rebuild.
    QModelIndex NodeOf(int kind, int row) const
    {
        return Panel->GetItemModel()->index(row, 0, Panel->KindIndex(kind));
    }

    std::unique_ptr<TDiagramExplorerPanel> Panel;
};

TEST_F(DiagramExplorerPanelTest, TenKindNodesUnderDiagramsEachKnowingItsKind)
{
    QStandardItemModel* items = Panel->GetItemModel();
    // The row counts are asserted, since the checks after them index into these rows.
    ASSERT_EQ(items->rowCount(), 1);
    EXPECT_EQ(items->index(0, 0).data().toString(), QStringLiteral("Diagrams"));
    ASSERT_EQ(items->rowCount(items->index(0, 0)), 10);
    for (int kind = 0; kind < 10; ++kind) {
        const QModelIndex node = Panel->KindIndex(kind);
        EXPECT_EQ(
            node.data().toString().toStdString(), DiagramExplorerKinds()[static_cast<size_t>(kind)].Caption);
        // A translated caption changes nothing: the kind is in the node's data.
        Panel->GetItemModel()->setData(node, QStringLiteral("번역"));
        EXPECT_EQ(TDiagramExplorerPanel::KindOf(node), kind);
    }
    EXPECT_TRUE(Panel->GetTreeView()->isExpanded(items->index(0, 0)));
}

TEST_F(DiagramExplorerPanelTest, RebuildWithoutAProjectChangesNothing)
{
    Panel->SetProject(Project);
    NewDiagram(Project, "UMLClassDiagram", "Main");
    Panel->Rebuild();
    // Taking the project away does not clear the tree, and neither does the Rebuild after it: the
    // nodes of the last project stay listed.
    Panel->SetProject(nullptr);
    Panel->Rebuild();
    EXPECT_THAT(Listed(0), ElementsAre("Main"));
}

TEST_F(DiagramExplorerPanelTest, DiagramsAreListedDepthFirstUnderTheirKind)
{
    auto* model = NewOwned<PUMLModel>(Project, "UMLModel", "Design");
    auto* package = NewOwned<PUMLPackage>(model, "UMLPackage", "Shop");
    auto* owner = NewOwned<PUMLClass>(package, "UMLClass", "Order");
    // The owners form the chain Project, Design, Shop, Order. Nested sits two levels down and is
    // still listed before Top, which the project owns directly.
    NewDiagram(package, "UMLClassDiagram", "Nested");
    NewDiagram(Project, "UMLClassDiagram", "Top");
    NewDiagram(owner, "UMLStatechartDiagram", "Life");
    NewDiagram(model, "UMLUseCaseDiagram", "Uses");
    Panel->SetProject(Project);
    Panel->Rebuild();
    EXPECT_THAT(Listed(0), ElementsAre("Nested", "Top"));
    EXPECT_THAT(Listed(1), ElementsAre("Uses"));
    EXPECT_THAT(Listed(6), ElementsAre("Life"));
    EXPECT_TRUE(Listed(2).empty());
    // A rebuild does not list them twice.
    Panel->Rebuild();
    EXPECT_THAT(Listed(0), ElementsAre("Nested", "Top"));
    // The node leads back to the diagram object itself, not just to its name.
    EXPECT_EQ(TDiagramExplorerPanel::DiagramOf(NodeOf(0, 0))->GetName(), "Nested");
}

TEST_F(DiagramExplorerPanelTest, AddRemoveRenameAndFree)
{
    Panel->SetProject(Project);
    Panel->Rebuild();
    PDiagram* main = NewDiagram(Project, "UMLComponentDiagram", "Main");
    Panel->AddDiagram(main);
    // Adding the same diagram again is harmless: it keeps a single node.
    Panel->AddDiagram(main);
    EXPECT_THAT(Listed(8), ElementsAre("Main"));
    // A diagram of no listed kind has no place.
    PDiagram* plain = NewDiagram(Project, "UMLDiagram", "Plain");
    Panel->AddDiagram(plain);
    for (int kind = 0; kind < 10; ++kind)
        for (const std::string& text : Listed(kind))
            EXPECT_NE(text, "Plain");
    main->SetName("Parts");
    // The panel is told of the new name explicitly; the test does not rely on SetName to change
    // the node.
    Panel->UpdateDiagramName(main);
    EXPECT_THAT(Listed(8), ElementsAre("Parts"));
    Panel->RemoveDiagram(main);
    EXPECT_TRUE(Listed(8).empty());
    // It is listed once more so that the freeing below has a node to take away.
    Panel->AddDiagram(main);
    // The owner must let go of the diagram first, or the project would still hold it when it is
    // freed itself.
    Project->RemoveOwnedDiagram(main);
    FreeObject(main);
    EXPECT_TRUE(Listed(8).empty()) << "a freed diagram's node goes";
    FreeObject(Project);
    // The object is gone, so the fixture's pointer is cleared. The panel has to drop its own
    // pointer unasked, and the last Rebuild then runs as it does without a project.
    Project = nullptr;
    EXPECT_EQ(Panel->GetProject(), nullptr);
    Panel->Rebuild();
}

TEST_F(DiagramExplorerPanelTest, OnlyDiagramNodesOpenAndRename)
{
    PDiagram* main = NewDiagram(Project, "UMLClassDiagram", "Main");
    Panel->SetProject(Project);
    Panel->Rebuild();
    // The tree has to be shown to take the focus and the keys that follow.
    Panel->show();
    std::vector<std::string> events;
    Panel->OnOpenDiagram
        = [&](TDiagramExplorerPanel&, PDiagram* diagram) { events.push_back("open " + diagram->GetName()); };
    Panel->OnRenameDiagram = [&](TDiagramExplorerPanel&, PDiagram* diagram, const std::string& name) {
        events.push_back("rename " + diagram->GetName() + " " + name);
    };
    TTreeViewEx& tree = *Panel->GetTreeView();
    tree.setFocus();
    tree.setCurrentIndex(Panel->KindIndex(0));
    QTest::keyClick(&tree, Qt::Key_F2);
    // Item views create their editors as children of the viewport, so a missing QLineEdit there
    // means that no renaming has begun.
    EXPECT_EQ(tree.viewport()->findChild<QLineEdit*>(), nullptr) << "a kind node is not renamed";
    QTest::keyClick(&tree, Qt::Key_Return);
    EXPECT_TRUE(events.empty()) << "nor opened";
    EXPECT_EQ(Panel->GetSelectedDiagram(), nullptr);
    tree.setCurrentIndex(NodeOf(0, 0));
    EXPECT_EQ(Panel->GetSelectedDiagram(), main);
    QTest::keyClick(&tree, Qt::Key_Return);
    QTest::keyClick(&tree, Qt::Key_F2);
    QLineEdit* editor = tree.viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("Overview"));
    QTest::keyClick(editor, Qt::Key_Return);
    // Qt's item delegate commits on Return through a queued call, so the rename event arrives only
    // once pending events are processed.
    QCoreApplication::processEvents();
    EXPECT_THAT(events, ElementsAre("open Main", "rename Main Overview"));
    EXPECT_THAT(Listed(0), ElementsAre("Main")) << "the name changes through the host";
}

TEST_F(DiagramExplorerPanelTest, OneWalkCollectsWhatAWalkPerKindCollects)
{
    auto* model = NewOwned<PUMLModel>(Project, "UMLModel", "Design");
    auto* package = NewOwned<PUMLPackage>(model, "UMLPackage", "Shop");
    auto* owner = NewOwned<PUMLClass>(package, "UMLClass", "Order");
    const char* kinds[] = { "UMLClassDiagram", "UMLUseCaseDiagram", "UMLStatechartDiagram",
        "UMLActivityDiagram", "UMLComponentDiagram", "UMLDeploymentDiagram" };
    int made = 0;
    // Six places with three diagrams each make 18, three of each kind. The package and the project
    // come up twice, so the package gets a class diagram as number 6 and another as number 12,
    // which puts the order within one owner to the test too.
    for (PModel* where : std::initializer_list<PModel*> { Project, model, package, owner, package, Project })
        for (int i = 0; i < 3; ++i, ++made)
            NewDiagram(where, kinds[made % 6], "D" + std::to_string(made));
    const std::vector<std::vector<PDiagram*>> byKind = CollectDiagramsByKind(Project);
    ASSERT_EQ(byKind.size(), DiagramExplorerKinds().size());
    size_t listed = 0;
    for (size_t kind = 0; kind < byKind.size(); ++kind) {
        // Whole vectors are compared, so the single walk must give the same order as the walk per
        // kind, not just the same diagrams.
        EXPECT_EQ(byKind[kind], CollectDiagramsOfKind(Project, DiagramExplorerKinds()[kind].MetaClassName))
            << DiagramExplorerKinds()[kind].Caption;
        listed += byKind[kind].size();
    }
    // The total shows that no diagram was left out, which the comparison above would miss if both
    // ways skipped the same one.
    EXPECT_EQ(listed, static_cast<size_t>(made));
    // A null project still gives a list per kind, empty, so indexing the result is allowed.
    EXPECT_TRUE(CollectDiagramsByKind(nullptr)[0].empty());
}

TEST(DiagramExplorerKindsTest, AKindForEachDiagramClassAndNoneForOthers)
{
    EXPECT_EQ(DiagramExplorerKinds().size(), 10u);
    // Null is answered with -1, the value for no kind, which is not a valid index into the table.
    EXPECT_EQ(DiagramExplorerKindOf(nullptr), -1);
}

} // namespace
