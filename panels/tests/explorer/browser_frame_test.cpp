/*
 * Drives the browser frame, which joins a model explorer and a diagram explorer, and the dialog
 * that filters the model explorer. The tests build a project, hand it over with SetProject, and
 * then act through the frame's methods, its tool buttons or mouse clicks. The frame does not move
 * or rename elements itself; it reports such requests through events, which the tests write down.
 * Model changes made outside must be announced with the add, remove and update calls. Filter
 * changes reach the tree only when it is rebuilt.
 */
#include "diagrams/frames/diagram_explorer_panel.h"
#include "framework/core/ordered_set.h"
#include "panels/explorer/browser_frame.h"
#include "panels/explorer/element_move.h"
#include "panels/explorer/meta_node.h"
#include "panels/explorer/model_explorer.h"
#include "panels/explorer/model_explorer_filter_form.h"
#include "panels/explorer/model_explorer_item_model.h"
#include "panels/explorer/model_explorer_panel.h"
#include "panels/explorer/tree_node.h"
#include "panels/tests/explorer/explorer_fixture.h"
#include "platform/qt/controls/tree_view_ex.h"
#include "platform/testing/scoped_registry_dir.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

// Holds a browser frame in place of the base fixture's explorer and records each requested move as
// owner, element, collection and target index.
class BrowserFrameTest : public ExplorerTest {
protected:
    void SetUp() override
    {
        ExplorerTest::SetUp();
        // The tests use the explorer inside the frame, so the base fixture's own one is dropped
        // before the frame is made.
        Explorer.reset();
        Browser = std::make_unique<TBrowserFrame>();
        Browser->resize(286, 400);
        // The handler only notes the request and leaves the model as it is, so every move in a
        // test starts from the same sibling order.
        Browser->OnElementMove = [this](TBrowserFrame&, PModel* owner, PModel* element,
                                     const std::string& collection, int index) {
            Moves.push_back(
                owner->GetName() + " " + element->GetName() + " " + collection + " " + std::to_string(index));
        };
    }

    void TearDown() override
    {
        // The frame goes first, because it still refers to the project and elements that belong to
        // the base fixture.
        Browser.reset();
        ExplorerTest::TearDown();
    }

    PModelExplorer& ModelExplorer() const { return Browser->GetModelExplorer()->GetExplorer(); }
    void Select(PModel* element) const { Browser->GetModelExplorer()->SelectElement(element); }

    std::unique_ptr<TBrowserFrame> Browser;
    std::vector<std::string> Moves;
};

TEST_F(BrowserFrameTest, AProjectEnablesThePaneAndFillsBothTrees)
{
    EXPECT_FALSE(Browser->IsPaneEnabled());
    EXPECT_FALSE(Browser->ToolItem("FilterItem")->isEnabled());
    Class(Project, "A");
    PUMLDiagram* diagram = Diagram(Project, "UMLClassDiagram", "Main");
    Browser->SetProject(Project);
    EXPECT_TRUE(Browser->IsPaneEnabled());
    EXPECT_TRUE(Browser->ToolItem("MoveUpItem")->isEnabled());
    // Diagrams come before other elements in the tree: "Main" is listed first although the class
    // was created earlier.
    EXPECT_THAT(ChildTexts(ModelExplorer().GetRoot()), ElementsAre("Main", "A"));
    TDiagramExplorerPanel& diagrams = *Browser->GetDiagramExplorer();
    EXPECT_EQ(diagrams.GetItemModel()->rowCount(diagrams.KindIndex(0)), 1);
    PUMLDiagram* added = Diagram(Project, "UMLClassDiagram", "Added");
    // Creating the diagram changes only the model; this call tells the frame, which passes it on
    // to the diagram explorer and raises the count from 1 to 2.
    Browser->AddElements(SetOf({ added }));
    EXPECT_EQ(diagrams.GetItemModel()->rowCount(diagrams.KindIndex(0)), 2);
    // One call must clear the diagram from both trees, so the count is checked in one and the
    // missing node in the other.
    Browser->RemoveElements(SetOf({ diagram }));
    EXPECT_EQ(diagrams.GetItemModel()->rowCount(diagrams.KindIndex(0)), 1);
    EXPECT_EQ(ModelExplorer().FindTreeNode(diagram), nullptr);
    Browser->SetProject(nullptr);
    EXPECT_FALSE(Browser->IsPaneEnabled());
    EXPECT_EQ(ModelExplorer().GetRoot(), nullptr);
    EXPECT_EQ(diagrams.GetItemModel()->rowCount(diagrams.KindIndex(0)), 0);
    EXPECT_EQ(Browser->GetPageControl()->objectName(), QStringLiteral("BrowserPageControl"));
}

TEST_F(BrowserFrameTest, AProjectFreedBeforeTheHostSaysSoStillDisablesThePane)
{
    Diagram(Project, "UMLClassDiagram", "Main");
    Browser->SetProject(Project);
    FreeObject(Project);
    // Cleared so that no later code, the teardown included, uses the freed project.
    Project = nullptr;
    EXPECT_EQ(Browser->GetProject(), nullptr) << "both explorers forget it";
    // Freeing the project does not change the pane; only the SetProject call below disables it.
    EXPECT_TRUE(Browser->IsPaneEnabled());
    // The frame's project is already null here, yet the call must still do its work. An early
    // return for an unchanged project would leave the pane enabled.
    Browser->SetProject(nullptr);
    EXPECT_FALSE(Browser->IsPaneEnabled());
    EXPECT_FALSE(Browser->ToolItem("MoveUpItem")->isEnabled());
    EXPECT_EQ(Browser->GetDiagramExplorer()->GetProject(), nullptr);
}

TEST_F(BrowserFrameTest, MovingSkipsSiblingsOfOtherKinds)
{
    PUMLPackage* package = Package(Project, "P");
    PUMLClass* a = Class(package, "A");
    Owned<PUMLInterface>(package, "UMLInterface", "I");
    PUMLClass* b = Class(package, "B");
    Browser->SetProject(Project);
    Select(b);
    Browser->MoveSelectedElement(true);
    Browser->MoveSelectedElement(false);
    Select(a);
    Browser->MoveSelectedElement(false);
    Browser->MoveSelectedElement(true);
    EXPECT_THAT(Moves, ElementsAre("P B OwnedElements 0", "P A OwnedElements 2"));
}

TEST_F(BrowserFrameTest, TheFirstOperationDoesNotMoveUpAndAlphabeticOrderMovesNothing)
{
    PUMLClass* a = Class(Project, "A");
    PUMLOperation* first = Operation(a, "first");
    PUMLOperation* second = Operation(a, "second");
    Browser->SetProject(Project);
    Select(first);
    // The operation has no sibling before it, so no request is sent at all.
    Browser->MoveSelectedElement(true);
    EXPECT_TRUE(Moves.empty());
    Select(second);
    Browser->ToolItem("AlphabeticOrderItem")->trigger();
    EXPECT_EQ(ModelExplorer().GetSortType(), PModelExplorer::stAlphabetic);
    // The second operation could move up in storage order, but a place in an alphabetic list says
    // nothing about the stored position, so the command has no effect.
    Browser->ToolItem("MoveUpItem")->trigger();
    EXPECT_TRUE(Moves.empty());
    // The sort kind is changed on the explorer and not through the button, to show that the tool
    // bar is updated from that side too.
    ModelExplorer().SetSortType(PModelExplorer::stStorage);
    EXPECT_TRUE(Browser->ToolItem("StorageOrderItem")->isChecked()) << "the tool bar follows the sort kind";
    Browser->ToolItem("MoveUpItem")->trigger();
    EXPECT_THAT(Moves, ElementsAre("A second Operations 0"));
}

TEST_F(BrowserFrameTest, TheMoveButtonsMoveTheElementClickedInTheTree)
{
    PUMLPackage* package = Package(Project, "P");
    Class(package, "A");
    PUMLClass* b = Class(package, "B");
    Browser->SetProject(Project);
    Browser->show();
    QApplication::setActiveWindow(Browser.get());
    // The mouse clicks and the focus they move need a window that is shown and active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Browser.get()));
    TModelExplorerPanel& panel = *Browser->GetModelExplorer();
    // The class lies inside the package, whose node must be open before the row has a place on
    // screen.
    panel.ExpandElement(package, false);
    TTreeViewEx& tree = *panel.GetTreeView();
    const QModelIndex item = panel.GetItemModel()->IndexOf(ModelExplorer().FindTreeNode(b));
    ASSERT_TRUE(item.isValid());
    // Brings the row into the viewport, since the click position is taken from its visible
    // rectangle.
    tree.scrollTo(item);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualRect(item).center());
    ASSERT_EQ(panel.GetSelectedElement(), b);
    auto* bar = Browser->findChild<QToolBar*>("ModelExplorerToolbar");
    ASSERT_NE(bar, nullptr);
    // B is the last of two classes, so the up button requests index 0 and the down button requests
    // nothing. The model has not been changed in between.
    for (const char* name : { "MoveUpItem", "MoveDownItem" }) {
        QWidget* button = bar->widgetForAction(Browser->ToolItem(name));
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(panel.GetSelectedElement(), b) << name << ": the selection stays";
    }
    EXPECT_THAT(Moves, ElementsAre("P B OwnedElements 0"));
}

TEST_F(BrowserFrameTest, ARenamedClassRefreshesTheRelationshipsThatNameIt)
{
    PUMLClass* a = Class(Project, "A");
    PUMLClass* b = Class(Project, "B");
    PUMLAssociation* association = Association(Project, "", a, b);
    auto* dependency = Owned<PUMLDependency>(Project, "UMLDependency", "");
    dependency->SetClient(b);
    dependency->SetSupplier(a);
    // Set before the project, because the tree takes in only the kinds that are visible when it is
    // built.
    ModelExplorer().ShowKinds({ "UMLAssociation", "UMLDependency" });
    Browser->SetProject(Project);
    a->SetName("Order");
    // Only the class is announced. The texts of the unnamed relationships are made from the names
    // at their ends, so their nodes have to be refreshed along with it.
    Browser->UpdateElements(SetOf({ a }));
    EXPECT_EQ(ModelExplorer().FindTreeNode(association)->GetItemText(), "(Order-B)");
    // The dependency reads from client to supplier, hence B comes first although A was created
    // first.
    EXPECT_EQ(ModelExplorer().FindTreeNode(dependency)->GetItemText(), "(B->Order)");
}

TEST_F(BrowserFrameTest, BothExplorersReachTheHostThroughOneSetOfEvents)
{
    PUMLClass* a = Class(Project, "A");
    PUMLDiagram* diagram = Diagram(Project, "UMLClassDiagram", "Main");
    Browser->SetProject(Project);
    std::vector<std::string> events;
    Browser->OnElementSelect
        = [&](TBrowserFrame&, PModel* element) { events.push_back("select " + element->GetName()); };
    Browser->OnElementRename = [&](TBrowserFrame&, PModel* element, const std::string& name) {
        events.push_back("rename " + element->GetName() + " " + name);
    };
    Browser->OnDiagramOpen
        = [&](TBrowserFrame&, PDiagram* shown) { events.push_back("open " + shown->GetName()); };
    Browser->SelectInModelExplorer(a);
    // Selecting in the model explorer also brings its page, the first one, to the front.
    EXPECT_EQ(Browser->GetPageControl()->currentIndex(), 0);
    // Calls the edit handler directly, as if the label had been typed over in the tree.
    ModelExplorer().LabelEdited(ModelExplorer().FindTreeNode(a), "B");
    TDiagramExplorerPanel& diagrams = *Browser->GetDiagramExplorer();
    diagrams.GetTreeView()->OnEdited(*diagrams.GetTreeView(),
        diagrams.GetItemModel()->index(0, 0, diagrams.KindIndex(0)), QStringLiteral("Overview"));
    diagrams.GetTreeView()->OnDblClick(
        *diagrams.GetTreeView(), diagrams.GetItemModel()->index(0, 0, diagrams.KindIndex(0)));
    // The rename events carry the old name through the element and the new one as text, so the
    // name is not yet changed when the host hears of it. As the host here changes nothing, the
    // diagram is still "Main" when it is opened.
    EXPECT_THAT(events, ElementsAre("select A", "rename A B", "rename Main Overview", "open Main"));
    (void)diagram;
}

// The filter dialog over the browser's explorer, driven without showing it modally.
class FilterFormTest : public BrowserFrameTest {
protected:
    void SetUp() override
    {
        BrowserFrameTest::SetUp();
        Form = std::make_unique<TModelExplorerFilterForm>();
        // The explorer has to be set before LoadChecks, which takes the marks from its kinds.
        Form->SetExplorer(Browser->GetModelExplorer());
        Form->LoadChecks();
    }
    void TearDown() override
    {
        // The form works on the explorer inside the browser, so it is released before the browser
        // is.
        Form.reset();
        BrowserFrameTest::TearDown();
    }

    // Finds a kind by its exact caption and gives null if there is none, so a caller that expects
    // the kind can use the result directly.
    QListWidgetItem* Item(const char* caption) const
    {
        const auto found = Form->GetList()->findItems(QString::fromUtf8(caption), Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.front();
    }
    void Click(const char* button) const { Form->findChild<QPushButton*>(QLatin1String(button))->click(); }
    // Reads the flag in the explorer and not the mark in the dialog; the tests compare the two to
    // see when a change is applied.
    bool Visible(const char* metaClass) const
    {
        return ModelExplorer().FindNodeKindOfClass(metaClass)->IsVisible();
    }

    std::unique_ptr<TModelExplorerFilterForm> Form;
};

TEST_F(FilterFormTest, EveryKindButTheProjectWithItsFlag)
{
    // The number of kinds without the project, so it has to change whenever a kind is added or
    // removed.
    EXPECT_EQ(Form->GetList()->count(), 66);
    EXPECT_EQ(Item("Project"), nullptr);
    EXPECT_EQ(Item("Class")->checkState(), Qt::Checked);
    EXPECT_EQ(Item("Association")->checkState(), Qt::Unchecked);
}

TEST_F(FilterFormTest, CheckAllAndNoneChangeOnlyTheMarks)
{
    Click("DeselectAllButton");
    EXPECT_EQ(Item("Class")->checkState(), Qt::Unchecked);
    // The mark is gone but the explorer's flag is untouched, because only ApplyChecks carries the
    // marks over.
    EXPECT_TRUE(Visible("UMLClass"));
    Click("SelectAllButton");
    EXPECT_EQ(Item("Association")->checkState(), Qt::Checked);
    EXPECT_FALSE(Visible("UMLAssociation"));
    Form->ApplyChecks();
    EXPECT_TRUE(Visible("UMLAssociation"));
}

TEST_F(FilterFormTest, TheRelationButtonActsOnTheExplorerEvenWhenCancelled)
{
    PUMLClass* a = Class(Project, "A");
    PUMLAssociation* association = Association(Project, "", a, a);
    Browser->SetProject(Project);
    // Unlike the select-all buttons, this one sets the flags in the explorer at once, along with
    // the marks. Rejecting the dialog therefore does not take them back.
    Click("SelectRelationsButton");
    EXPECT_EQ(Item("Transition")->checkState(), Qt::Checked);
    EXPECT_TRUE(Visible("UMLAssociation"));
    Form->reject();
    EXPECT_EQ(ModelExplorer().FindTreeNode(association), nullptr) << "the tree keeps its nodes until rebuilt";
    Browser->Rebuild(true, true);
    // The node appears only now, because the rebuild reads the flags that the button set.
    EXPECT_NE(ModelExplorer().FindTreeNode(association), nullptr);
    Click("DeselectRelationsButton");
    EXPECT_FALSE(Visible("UMLMessage"));
}

TEST_F(FilterFormTest, TheDefaultButtonResetsAHandMadeMark)
{
    // Both marks are turned against their defaults, so the button must set one and clear the other
    // to pass.
    Item("Class")->setCheckState(Qt::Unchecked);
    Item("Association")->setCheckState(Qt::Checked);
    Click("DefaultButton");
    EXPECT_EQ(Item("Class")->checkState(), Qt::Checked);
    EXPECT_EQ(Item("Association")->checkState(), Qt::Unchecked);
}

TEST_F(FilterFormTest, TheFilterCommandAppliesOnOkRebuildsAndTheSettingsKeepIt)
{
    // Created before anything else so that it is in place when the settings are written and read
    // back.
    ScopedRegistryDir registry;
    PUMLClass* a = Class(Project, "A");
    Browser->SetProject(Project);
    // The dialog runs modally; its marks are set and OK pressed once it shows.
    QTimer::singleShot(0, [this] {
        // This is the dialog the command creates as a child of the browser, not the fixture's
        // Form, which has no parent.
        auto* shown = Browser->findChild<TModelExplorerFilterForm*>();
        ASSERT_NE(shown, nullptr);
        shown->GetList()
            ->findItems(QStringLiteral("Class"), Qt::MatchExactly)
            .front()
            ->setCheckState(Qt::Unchecked);
        shown->findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
    });
    // The call returns only after the dialog has closed, so the timer must be queued before it.
    // The timer then fires inside the dialog's own event loop and presses OK.
    Browser->ToolItem("FilterItem")->trigger();
    EXPECT_FALSE(Visible("UMLClass"));
    EXPECT_EQ(ModelExplorer().FindTreeNode(a), nullptr) << "rebuilt with the new filter";
    ModelExplorer().SaveExplorerSettings("\\SOFTWARE\\MORVANE SOFTWARE\\MORVANE\\Browser Window");
    // A fresh explorer starts with classes visible, so a hidden class below can only come from the
    // saved settings.
    PModelExplorer later;
    later.LoadExplorerSettings("\\SOFTWARE\\MORVANE SOFTWARE\\MORVANE\\Browser Window");
    EXPECT_FALSE(later.FindNodeKindOfClass("UMLClass")->IsVisible());
}

} // namespace
