/*
 * Drives the explorer panel as a user or a script would, with keys, clicks and calls, and compares
 * the tree widget, the item model and the explorer's callbacks. Elements are made in the model
 * first; the panel is then told of them and the rows are read back through the item model. The
 * later tests cover queuing: a shown tree that gets changes in quick succession holds them back
 * and takes them in as a batch. Several steps depend on the event loop, so tests wait for a
 * condition or process events before they check.
 */
#include "framework/core/ordered_set.h"
#include "panels/explorer/model_explorer.h"
#include "panels/explorer/model_explorer_item_model.h"
#include "panels/explorer/model_explorer_panel.h"
#include "panels/explorer/tree_node.h"
#include "panels/tests/explorer/explorer_fixture.h"
#include "platform/qt/controls/tree_view_ex.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

// The explorer of a real frame, shown offscreen, over the fixture's project.
class ModelExplorerPanelTest : public ExplorerTest {
protected:
    // The panel brings its own explorer, so the one the base fixture made is dropped. NodeOf works
    // on that dropped explorer and must not be used in these tests; IndexOf and TheExplorer take
    // its place.
    void SetUp() override
    {
        ExplorerTest::SetUp();
        Explorer.reset();
        Panel = std::make_unique<TModelExplorerPanel>();
        Panel->resize(300, 400);
        Panel->GetExplorer().SetProject(Project);
        // Watches the item model's signals and checks its structure on each change. In this mode a
        // broken rule is logged as a warning and does not by itself fail the test.
        Tester = std::make_unique<QAbstractItemModelTester>(
            Panel->GetItemModel(), QAbstractItemModelTester::FailureReportingMode::Warning);
    }

    void TearDown() override
    {
        // The tester watches an item model that belongs to the panel, and the panel's explorer
        // refers to the project, so they go in that order, ahead of the base fixture.
        Tester.reset();
        Panel.reset();
        ExplorerTest::TearDown();
    }

    PModelExplorer& TheExplorer() const { return Panel->GetExplorer(); }
    TTreeViewEx& Tree() const { return *Panel->GetTreeView(); }
    // FindTreeNode takes queued changes in first, so calling this, or CenterOf, ends a pending
    // queue. A test that wants to look at the rows while changes wait must get its index
    // beforehand.
    QModelIndex IndexOf(const PModel* element) const
    {
        return Panel->GetItemModel()->IndexOf(TheExplorer().FindTreeNode(element));
    }
    QPoint CenterOf(const PModel* element) const { return Tree().visualRect(IndexOf(element)).center(); }
    // Null while no label is being edited, since the line edit is a child of the viewport for the
    // time of the edit.
    QLineEdit* Editor() const { return Tree().viewport()->findChild<QLineEdit*>(); }

    std::unique_ptr<TModelExplorerPanel> Panel;
    std::unique_ptr<QAbstractItemModelTester> Tester;
};

TEST_F(ModelExplorerPanelTest, TheItemModelStaysConsistentThroughEveryKindOfChange)
{
    PUMLPackage* from = Package(Project, "From");
    PUMLPackage* to = Package(Project, "To");
    // The names run against the order of creation, so the later switch to alphabetic order really
    // moves rows: b, A becomes A, b.
    PUMLClass* a = Class(from, "b");
    PUMLClass* b = Class(from, "A");
    Attribute(a, "x");
    Panel->RebuildTree(true, true);
    Tree().expandAll();
    Tree().setCurrentIndex(IndexOf(a));
    EXPECT_TRUE(Tree().isExpanded(IndexOf(from)));

    TheExplorer().SetSortType(PModelExplorer::stAlphabetic);
    EXPECT_EQ(Tree().currentIndex(), IndexOf(a)) << "the selection follows a sort";
    // The class goes straight to the new owner, and the panel hears of it through the sync that
    // follows, which must move the row and keep it current.
    to->AddOwnedElement(a);
    Panel->RebuildTree(false, true);
    EXPECT_EQ(Tree().currentIndex(), IndexOf(a)) << "and a relocation";
    EXPECT_EQ(Tree().currentIndex().parent(), IndexOf(to));
    PUMLClass* c = Class(to, "C");
    POrderedSet created;
    created.Add(c);
    TheExplorer().AddElements(created);
    from->RemoveOwnedElement(b);
    // Freed with no word to the explorer; the row has to go by itself.
    FreeObject(b);
    TheExplorer().SetShowStereotype(false);
    // One class was relocated and the other freed, which leaves nothing under From. To holds the
    // relocated class and the new C, hence 2.
    EXPECT_EQ(Panel->GetItemModel()->rowCount(IndexOf(from)), 0);
    EXPECT_EQ(Panel->GetItemModel()->rowCount(IndexOf(to)), 2);
    Panel->Clear();
    EXPECT_EQ(Panel->GetItemModel()->rowCount(), 0);
}

TEST_F(ModelExplorerPanelTest, ARenameTellsTheWidgetOfTheRenamedRowOnly)
{
    // The owner's row shows nothing that a part's name changes; telling the widget of it
    // would make it search its rows for the owner and then again for the next part.
    PUMLPackage* package = Package(Project, "P");
    PUMLClass* a = Class(package, "a");
    Class(package, "b");
    Panel->RebuildTree(true, true);
    Tree().expandAll();
    Panel->show();
    QApplication::processEvents();
    // Made after the rebuild and the first painting, so it counts just the signals of the update
    // below.
    QSignalSpy changed(Panel->GetItemModel(), &QAbstractItemModel::dataChanged);
    a->SetName("renamed");
    POrderedSet renamed;
    renamed.Add(a);
    TheExplorer().UpdateElements(renamed);
    ASSERT_EQ(changed.count(), 1);
    // The first argument of dataChanged is the top left index, here the renamed row itself.
    EXPECT_EQ(changed.at(0).at(0).value<QModelIndex>(), IndexOf(a));
    EXPECT_EQ(Panel->GetItemModel()->data(IndexOf(a)).toString(), QStringLiteral("renamed"));
}

TEST_F(ModelExplorerPanelTest, F2ShowsThePrefixAndThePlainName)
{
    PUMLClass* a = Class(Project, "A");
    PUMLAttribute* size = Attribute(a, "size");
    size->SetStereotypeName("key");
    // Hides the stereotype in the rows. The edit text must show it all the same, which is why the
    // editor and the row differ below.
    TheExplorer().SetShowStereotype(false);
    Panel->RebuildTree(true, true);
    Tree().expandAll();
    Panel->show();
    std::vector<std::string> renames;
    int begun = 0;
    int ended = 0;
    TheExplorer().OnElementRename
        = [&](PModelExplorer&, PModel*, const std::string& name) { renames.push_back(name); };
    TheExplorer().OnLabelEditBegin = [&](PModelExplorer&) { ++begun; };
    TheExplorer().OnLabelEditEnd = [&](PModelExplorer&, PTreeNode*) { ++ended; };
    Panel->SelectElement(size);
    Tree().setFocus();
    QTest::keyClick(&Tree(), Qt::Key_F2);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->text(), QStringLiteral("<<key>> size"));
    EXPECT_EQ(begun, 1);
    QTest::keyClick(Editor(), Qt::Key_Return);
    // The delegate commits through a queued call.
    QCoreApplication::processEvents();
    // The editor held <<key>> size while the name is size. Compared with the plain name this is a
    // change, so Return without typing still asks for a rename, and the handler gets the prefix
    // along with the name.
    EXPECT_THAT(renames, ElementsAre("<<key>> size")) << "the unchanged text still differs from the name";
    EXPECT_EQ(ended, 1);
    // The handler here only notes the request and changes no name, so the row keeps its text.
    EXPECT_EQ(Panel->GetItemModel()->data(IndexOf(size)).toString(), QStringLiteral("size"));
}

TEST_F(ModelExplorerPanelTest, EscapeCancelsTheEdit)
{
    PUMLClass* order = Class(Project, "Order");
    Panel->RebuildTree(true, true);
    Panel->show();
    int renames = 0;
    TheExplorer().OnElementRename = [&](PModelExplorer&, PModel*, const std::string&) { ++renames; };
    ASSERT_TRUE(Panel->EditElementName(order));
    // Typed text makes sure that it is Escape that stops the rename, and not an unchanged name.
    Editor()->setText(QStringLiteral("Orders"));
    QTest::keyClick(Editor(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(renames, 0);
    // An invalid index means that no item is being edited any more.
    EXPECT_EQ(Tree().GetEditedItem(), QModelIndex());
}

TEST_F(ModelExplorerPanelTest, TheSelectionIsReportedOnceAfterTheDelay)
{
    PUMLClass* a = Class(Project, "A");
    PUMLClass* b = Class(Project, "B");
    Panel->RebuildTree(true, true);
    Panel->show();
    std::vector<PModel*> selected;
    TheExplorer().OnElementSelect = [&](PModelExplorer&, PModel* element) { selected.push_back(element); };
    // The second selection comes before the delay of the first has run out, so the first is
    // dropped and b alone is reported.
    Panel->SelectElement(a);
    Panel->SelectElement(b);
    EXPECT_TRUE(selected.empty()) << "not before the delay";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !selected.empty(); }, 2000));
    // Gives a wrongly kept report of the first selection time to arrive before the count is
    // checked.
    QTest::qWait(100);
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0], b);
    // The row is already current, so the widget sees no change of selection. The press itself must
    // lead to the second report.
    QTest::mouseClick(Tree().viewport(), Qt::LeftButton, {}, CenterOf(b));
    ASSERT_TRUE(QTest::qWaitFor([&] { return selected.size() == 2; }, 2000))
        << "pressing the selected item announces it again";
    EXPECT_EQ(selected[1], b);
}

TEST_F(ModelExplorerPanelTest, RemovingTheSelectedElementSelectsNoOther)
{
    // An undone creation takes the new element out of the tree: no neighbour may be
    // announced in its place, or the next Delete removes an element the user never chose.
    PUMLPackage* package = Package(Project, "P");
    PUMLClass* a = Class(package, "A");
    PUMLClass* b = Class(package, "B");
    Class(package, "C");
    Panel->RebuildTree(true, true);
    Tree().expandAll();
    Panel->show();
    std::vector<PModel*> selected;
    TheExplorer().OnElementSelect = [&](PModelExplorer&, PModel* element) { selected.push_back(element); };
    // Two cases: first the selected class itself is removed, then the package while its class A is
    // selected, so the selection goes with an ancestor.
    for (PModel* removed : std::initializer_list<PModel*> { b, package }) {
        Panel->SelectElement(removed == package ? static_cast<PModel*>(a) : removed);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !selected.empty(); }, 2000));
        // Drops the report of the selection just made, so that anything found after the removal
        // was caused by the removal.
        selected.clear();
        POrderedSet gone;
        gone.Add(removed);
        TheExplorer().RemoveElements(gone);
        QTest::qWait(100);
        EXPECT_TRUE(selected.empty()) << removed->GetName();
        EXPECT_FALSE(Tree().currentIndex().isValid()) << removed->GetName();
        EXPECT_EQ(Panel->GetSelectedElement(), nullptr) << removed->GetName();
    }
}

TEST_F(ModelExplorerPanelTest, CollapsingSelectsNothing)
{
    PUMLPackage* package = Package(Project, "P");
    PUMLClass* a = Class(package, "A");
    Panel->RebuildTree(true, true);
    Tree().expandAll();
    Panel->show();
    Panel->SelectElement(a);
    // Taken while the package is still open, as the click has to land on the sign of this row.
    const QRect item = Tree().visualRect(IndexOf(package));
    // The branch sign sits left of the item, within the indentation.
    QTest::mouseClick(Tree().viewport(), Qt::LeftButton, {},
        QPoint(item.left() - Tree().indentation() / 2, item.center().y()));
    EXPECT_FALSE(Tree().isExpanded(IndexOf(package)));
    // The current row was inside the package and is now out of sight. The package must not become
    // current in its place, as that would select an element nobody picked.
    EXPECT_NE(Tree().currentIndex(), IndexOf(package));
}

TEST_F(ModelExplorerPanelTest, EnterOpensADiagram)
{
    PUMLDiagram* diagram = Diagram(Project, "UMLClassDiagram", "Main");
    Panel->RebuildTree(true, true);
    Panel->show();
    std::vector<PDiagram*> opened;
    TheExplorer().OnDiagramOpen = [&](PModelExplorer&, PDiagram* shown) { opened.push_back(shown); };
    // The key goes to the current row, so the diagram has to be current before Return is sent. The
    // double click then opens it a second time, which gives two entries.
    Panel->FocusElement(diagram);
    QTest::keyClick(&Tree(), Qt::Key_Return);
    QTest::mouseDClick(Tree().viewport(), Qt::LeftButton, {}, CenterOf(diagram));
    EXPECT_THAT(opened, ElementsAre(diagram, diagram));
}

TEST_F(ModelExplorerPanelTest, LeavingThePanelClearsTheSelection)
{
    PUMLClass* a = Class(Project, "A");
    Panel->RebuildTree(true, true);
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    // Focus has to move between two widgets of one window, so the panel is placed beside a button
    // for this test.
    Panel->setParent(&window);
    layout->addWidget(Panel.get());
    auto* elsewhere = new QPushButton(QStringLiteral("elsewhere"), &window);
    layout->addWidget(elsewhere);
    window.show();
    // Qt gives keyboard focus within the active window, and without this the panel might not get
    // the focus it is about to lose.
    QApplication::setActiveWindow(&window);
    Panel->FocusElement(a);
    EXPECT_EQ(Panel->GetSelectedElement(), a);
    elsewhere->setFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Panel->GetSelectedElement() == nullptr; }, 2000));
    // The panel belongs to the fixture's unique_ptr but is now also a child of the local window.
    // Left there, it would be deleted with the window at the end of the test and again in
    // TearDown.
    Panel->setParent(nullptr);
}

TEST_F(ModelExplorerPanelTest, DisabledOnTheButtonFace)
{
    Panel->SetEnabled(false);
    EXPECT_FALSE(Tree().isEnabled());
    // A disabled tree takes the button colour as its background; enabling it again must bring back
    // white.
    EXPECT_EQ(Tree().palette().color(QPalette::Base), Tree().palette().color(QPalette::Button));
    Panel->SetEnabled(true);
    EXPECT_EQ(Tree().palette().color(QPalette::Base), QColor(Qt::white));
}

// A shown tree with the package open, its rows laid out.
class QueuedChangesTest : public ModelExplorerPanelTest {
protected:
    // Numbers are padded to two digits, m00, m01 up to m39, so alphabetic order agrees with the
    // order of creation.
    PUMLPackage* ShownPackage(int classes)
    {
        PUMLPackage* package = Package(Project, "P");
        for (int i = 0; i < classes; ++i)
            Class(package, "m" + std::string(i < 10 ? "0" : "") + std::to_string(i));
        Panel->RebuildTree(true, true);
        Panel->show();
        Panel->ExpandElement(package, false);
        // Lets the tree lay out and paint its rows, which the tests need for positions and for a
        // tree that counts as shown.
        QApplication::processEvents();
        return package;
    }
    // Gives false if the queue is still there after two seconds. It looks at HasQueued alone, as a
    // lookup of a node would take the queue in and hide a batch that never came.
    bool WaitForBatch() const
    {
        return QTest::qWaitFor([&] { return !TheExplorer().HasQueued(); }, 2000);
    }
    // Changes coming one per turn of the event loop, as a script's: the first is taken in at
    // once, the next queued.
    void StartStream(PModel* changed) const
    {
        Panel->UpdateElements(SetOf({ changed }));
        // Ends the present turn of the event loop, so the next change counts as part of a stream.
        // The pause is kept short because after a longer one changes are taken in at once again.
        QTest::qWait(1);
        ASSERT_TRUE(Panel->QueuesChanges());
    }
};

TEST_F(QueuedChangesTest, ChangesInOneTurnOrAfterAPauseAreTakenInAtOnce)
{
    PUMLPackage* package = ShownPackage(1);
    // Kept as a persistent index because calling IndexOf later would take in whatever is queued
    // and so spoil the checks on HasQueued.
    const QPersistentModelIndex rows = IndexOf(package);
    // Five additions within a single turn: none may be queued, and the count goes from 1 to 6.
    for (int i = 0; i < 5; ++i)
        Panel->AddElements(SetOf({ Class(package, "n" + std::to_string(i)) }));
    EXPECT_FALSE(TheExplorer().HasQueued());
    EXPECT_EQ(Panel->GetItemModel()->rowCount(rows), 6);
    // Long enough to count as a pause, so the next addition is again taken in at once and makes 7.
    QTest::qWait(200);
    Panel->AddElements(SetOf({ Class(package, "o") }));
    EXPECT_FALSE(TheExplorer().HasQueued());
    EXPECT_EQ(Panel->GetItemModel()->rowCount(rows), 7);
}

TEST_F(QueuedChangesTest, AShownTreeTakesCreationsAndRenamesInOnceTheyPause)
{
    PUMLPackage* package = ShownPackage(1);
    const QPersistentModelIndex rows = IndexOf(package);
    StartStream(package);
    PUMLClass* added = Class(package, "n");
    Panel->AddElements(SetOf({ added }));
    // Renamed between its addition and its update, both still queued. The batch must end with one
    // new row that carries the new name.
    added->SetName("renamed");
    Panel->UpdateElements(SetOf({ added }));
    EXPECT_TRUE(TheExplorer().HasQueued());
    EXPECT_EQ(Panel->GetItemModel()->rowCount(rows), 1) << "the widget has not been told yet";
    ASSERT_TRUE(WaitForBatch());
    ASSERT_EQ(Panel->GetItemModel()->rowCount(rows), 2);
    // Storage order puts the new class second, at row 1, after the class the package began with.
    EXPECT_EQ(Panel->GetItemModel()->index(1, 0, rows).data().toString(), QStringLiteral("renamed"));
}

TEST_F(QueuedChangesTest, AHiddenTreeTakesChangesAtOnce)
{
    PUMLPackage* package = ShownPackage(1);
    // With nothing on the screen there is no repainting to save, so changes go straight in.
    Panel->hide();
    EXPECT_FALSE(Panel->QueuesChanges());
    Panel->AddElements(SetOf({ Class(package, "n") }));
    EXPECT_FALSE(TheExplorer().HasQueued());
    EXPECT_EQ(Panel->GetItemModel()->rowCount(IndexOf(package)), 2);
}

TEST_F(QueuedChangesTest, AnElementAddedThenSelectedAtOnceIsSelected)
{
    PUMLPackage* package = ShownPackage(3);
    StartStream(package);
    PUMLClass* added = Class(package, "n");
    Panel->AddElements(SetOf({ added }));
    ASSERT_TRUE(TheExplorer().HasQueued());
    // The element has no row yet, so selecting it has to take the queue in first and then find the
    // row.
    Panel->SelectElement(added);
    EXPECT_FALSE(TheExplorer().HasQueued());
    EXPECT_EQ(Panel->GetSelectedElement(), added);
    EXPECT_EQ(Tree().currentIndex().data().toString(), QStringLiteral("n"));

    // Shown in the explorer as a script's creation asks: selected with its batch.
    StartStream(package);
    PUMLClass* shown = Class(package, "o");
    Panel->AddElements(SetOf({ shown }));
    ASSERT_TRUE(TheExplorer().HasQueued());
    // Unlike SelectElement this may leave the queue waiting; the row becomes current when the
    // batch comes in, which is why the test waits.
    Panel->ShowElement(shown);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Tree().currentIndex().data().toString() == "o"; }, 2000));
    EXPECT_FALSE(TheExplorer().HasQueued());
}

TEST_F(QueuedChangesTest, ARenameQueuedIsFoundInItsNewPlace)
{
    PUMLPackage* package = ShownPackage(3);
    TheExplorer().SetSortType(PModelExplorer::stAlphabetic);
    // The first class, m00, which is also first in alphabetic order.
    auto* renamed = dynamic_cast<PUMLClass*>(package->GetOwnedElementAt(0));
    ASSERT_NE(renamed, nullptr);
    StartStream(package);
    renamed->SetName("z");
    Panel->UpdateElements(SetOf({ renamed }));
    ASSERT_TRUE(TheExplorer().HasQueued());
    const PTreeNode* found = TheExplorer().FindTreeNode(renamed);
    ASSERT_NE(found, nullptr);
    // From m00, m01, m02 the rename gives m01, m02, z, so the node moves from index 0 to 2. The
    // lookup must give this place and not the one before the batch.
    EXPECT_EQ(found->GetIndex(), 2);
    EXPECT_EQ(IndexOf(renamed).data().toString(), QStringLiteral("z"));
}

TEST_F(QueuedChangesTest, OpenPackagesStayOpenAcrossABatch)
{
    PUMLPackage* package = ShownPackage(2);
    PUMLPackage* inner = Package(package, "Inner");
    Class(inner, "x");
    Panel->AddElements(SetOf({ inner }));
    Panel->ExpandElement(inner, false);
    // The selected class sits in the inner package, so the batch has to keep two open levels and a
    // current row below them.
    PUMLClass* current = Class(inner, "y");
    Panel->AddElements(SetOf({ current }));
    Panel->SelectElement(current);
    StartStream(package);
    // Additions to the outer and inner package take turns, so the batch has to sort its changes
    // out by owner.
    for (int i = 0; i < 20; ++i) {
        Panel->AddElements(SetOf({ Class(package, "k" + std::to_string(i)) }));
        Panel->AddElements(SetOf({ Class(inner, "z" + std::to_string(i)) }));
    }
    inner->SetName("Renamed");
    Panel->UpdateElements(SetOf({ inner }));
    ASSERT_TRUE(WaitForBatch());
    EXPECT_TRUE(Tree().isExpanded(IndexOf(package)));
    EXPECT_TRUE(Tree().isExpanded(IndexOf(inner)));
    // The classes x and y plus the twenty added in the loop.
    EXPECT_EQ(Panel->GetItemModel()->rowCount(IndexOf(inner)), 22);
    EXPECT_EQ(Panel->GetSelectedElement(), current);
}

TEST_F(QueuedChangesTest, AClickWhileChangesAreQueuedLandsOnTheRowItWasAimedAt)
{
    // The rows the user sees were drawn before the queued ones came in above them.
    PUMLPackage* package = ShownPackage(40);
    TheExplorer().SetSortType(PModelExplorer::stAlphabetic);
    QApplication::processEvents();
    PModel* aimed = package->GetOwnedModelAt(5);
    // Taken before anything is queued, since CenterOf would take the queue in. This is the place
    // the user sees and aims at.
    const QPoint point = CenterOf(aimed);
    StartStream(package);
    // The names a0 to a4 sort before the m names, so five rows come in above the one aimed at.
    for (int i = 0; i < 5; ++i)
        Panel->AddElements(SetOf({ Class(package, "a" + std::to_string(i)) }));
    ASSERT_TRUE(TheExplorer().HasQueued());
    QTest::mouseClick(Tree().viewport(), Qt::LeftButton, {}, point);
    EXPECT_FALSE(TheExplorer().HasQueued());
    // The 40 classes shown at first and the five that were queued.
    EXPECT_EQ(Panel->GetItemModel()->rowCount(IndexOf(package)), 45);
    EXPECT_EQ(Panel->GetSelectedElement(), aimed);
    // The view has to make up for the five rows above, so that the same point still shows the same
    // element after the click.
    EXPECT_EQ(Tree().indexAt(point), IndexOf(aimed));
}

TEST(DragScrollDirectionTest, TenPixelBandsAtTopAndBottom)
{
    // For a height of 200 the top band is 0 to 10 and gives -1, the bottom band is 190 to 200 and
    // gives 1. Both ends belong to their band. Between them, and outside the view at -1 and 201,
    // the result is 0.
    const struct {
        int Y;
        int Direction;
    } cases[]
        = { { -1, 0 }, { 0, -1 }, { 10, -1 }, { 11, 0 }, { 189, 0 }, { 190, 1 }, { 200, 1 }, { 201, 0 } };
    for (const auto& row : cases)
        EXPECT_EQ(DragScrollDirection(row.Y, 200), row.Direction) << row.Y;
}

} // namespace
