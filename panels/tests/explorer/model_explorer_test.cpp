/*
 * Exercises the explorer without a widget: which elements get a node, in what order siblings
 * stand, and how the tree follows the model through additions, renames, moves and frees. A test
 * changes the model through the fixture, tells the explorer by a rebuild, a direct call or a
 * queued call, and reads the nodes back. For the order of siblings, the tree that was updated step
 * by step is often compared with that of a second explorer built afresh from the same project.
 * Looking up a node takes queued changes in and may make nodes, so tests of the queue or of late
 * creation hold on to node pointers instead.
 */
#include "framework/core/ordered_set.h"
#include "panels/explorer/meta_node.h"
#include "panels/explorer/model_explorer.h"
#include "panels/explorer/tree_node.h"
#include "panels/tests/explorer/explorer_fixture.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using ::testing::ElementsAre;

namespace {

class ModelExplorerTest : public ExplorerTest { };

TEST_F(ModelExplorerTest, StartsWithTheDefaultKindsAndNoTree)
{
    EXPECT_EQ(Explorer->GetRoot(), nullptr);
    // Counts every registered kind, visible or not, so adding or removing a kind means changing
    // this number.
    EXPECT_EQ(Explorer->GetNodeKindCount(), 67);
    EXPECT_TRUE(Explorer->FindNodeKindOfClass("UMLProject")->IsVisible());
    EXPECT_TRUE(Explorer->FindNodeKindOfClass("UMLClass")->IsVisible());
    EXPECT_TRUE(Explorer->FindNodeKindOfClass("UMLMessage")->IsVisible());
    EXPECT_FALSE(Explorer->FindNodeKindOfClass("UMLAssociation")->IsVisible());
    EXPECT_FALSE(Explorer->FindNodeKindOfClass("UMLTransition")->IsVisible());
    EXPECT_EQ(Explorer->GetSortType(), PModelExplorer::stStorage);
    EXPECT_TRUE(Explorer->GetShowStereotype());
}

TEST_F(ModelExplorerTest, FullRebuildShowsTheProjectWithItsVisibleKinds)
{
    PUMLPackage* package = Package(Project, "P");
    PUMLClass* a = Class(package, "A");
    Attribute(a, "x");
    // Joins the class to itself and lies beside it in the package, so a visible association would
    // show up as a second child of P.
    Association(package, "", a, a);
    Explorer->RebuildTree(true);
    ASSERT_NE(Explorer->GetRoot(), nullptr);
    EXPECT_EQ(Explorer->GetRoot()->GetModel(), Project);
    EXPECT_THAT(ChildTexts(Explorer->GetRoot()), ElementsAre("P"));
    EXPECT_THAT(ChildTexts(NodeOf(package)), ElementsAre("A")) << "associations are hidden by default";
    EXPECT_THAT(ChildTexts(NodeOf(a)), ElementsAre("x"));
    // A rebuild with no project has to leave an empty tree, and a lookup in it must give null.
    Explorer->SetProject(nullptr);
    Explorer->RebuildTree(true);
    EXPECT_EQ(Explorer->GetRoot(), nullptr);
    EXPECT_EQ(NodeOf(a), nullptr);
}

TEST_F(ModelExplorerTest, AHiddenPackageKindHidesANewClassUntilShownAndRebuilt)
{
    PUMLPackage* package = Package(Project, "P");
    Explorer->HideKinds({ "UMLPackage" });
    Explorer->RebuildTree(true);
    PUMLClass* a = Class(package, "A");
    // The class has a visible kind but its owner has no node, so there is no place to put it and
    // it is left out.
    Explorer->AddElements(SetOf({ a }));
    EXPECT_EQ(NodeOf(package), nullptr);
    EXPECT_EQ(NodeOf(a), nullptr);
    // A name that belongs to no kind is passed over and does not stop the known one from being
    // shown.
    Explorer->ShowKinds({ "UMLPackage", "NoSuchClass" });
    EXPECT_EQ(NodeOf(a), nullptr) << "the flags alone change no tree";
    Explorer->RebuildTree(true);
    ASSERT_NE(NodeOf(a), nullptr);
    EXPECT_EQ(NodeOf(a)->GetParent(), NodeOf(package));
}

TEST_F(ModelExplorerTest, SiblingsByKindThenStorageOrderOrName)
{
    PUMLPackage* package = Package(Project, "P");
    Class(package, "b");
    Class(package, "A");
    Owned<PUMLInterface>(package, "UMLInterface", "C");
    // Made last and named z, yet expected first: the kind decides before storage order or name.
    // Diagrams come first, then classes, then interfaces.
    Diagram(package, "UMLClassDiagram", "z diagram");
    Explorer->RebuildTree(true);
    EXPECT_THAT(ChildTexts(NodeOf(package)), ElementsAre("z diagram", "b", "A", "C"));
    int changes = 0;
    Explorer->OnSortTypeChange = [&](PModelExplorer&) { ++changes; };
    Explorer->SetSortType(PModelExplorer::stAlphabetic);
    EXPECT_THAT(ChildTexts(NodeOf(package)), ElementsAre("z diagram", "A", "b", "C"));
    // Setting the same type again and setting a type that does not exist both leave the tree alone
    // and report nothing, so the count stays at 1.
    Explorer->SetSortType(PModelExplorer::stAlphabetic);
    Explorer->SetSortType(7);
    EXPECT_EQ(changes, 1);
    Explorer->SetSortType(PModelExplorer::stStorage);
    EXPECT_THAT(ChildTexts(NodeOf(package)), ElementsAre("z diagram", "b", "A", "C"));
    EXPECT_EQ(changes, 2);
}

TEST_F(ModelExplorerTest, StorageOrderFollowsTheCollectionAfterAMove)
{
    PUMLClass* a = Class(Project, "A");
    PUMLOperation* first = Operation(a, "first");
    Operation(a, "second");
    PUMLAttribute* x = Attribute(a, "x");
    Explorer->RebuildTree(true);
    // Attributes stand before operations although the operations were made first, since kinds are
    // compared before places in a collection.
    EXPECT_THAT(ChildTexts(NodeOf(a)), ElementsAre("x", "first()", "second()"));
    a->RemoveOperation(first);
    a->AddOperation(first);
    // Taking the operation out and adding it again puts it last in the model, but the explorer was
    // not told. Updating the sibling x is enough to bring the order of the operations up to date.
    Explorer->UpdateElements(SetOf({ x }));
    EXPECT_THAT(ChildTexts(NodeOf(a)), ElementsAre("x", "second()", "first()"));
    EXPECT_TRUE(Explorer->IsOrderedBefore(*NodeOf(x), *NodeOf(first)));
    // Operation 0 is now second, so first no longer stands before it. This pair tests the order
    // within one kind, the line above between two kinds.
    EXPECT_FALSE(Explorer->IsOrderedBefore(*NodeOf(first), *NodeOf(a->GetOperationAt(0))));
}

TEST_F(ModelExplorerTest, AddRemoveAndUpdateFollowTheModel)
{
    PUMLPackage* package = Package(Project, "P");
    Explorer->RebuildTree(true);
    PUMLClass* a = Class(package, "A");
    Attribute(a, "x");
    Explorer->AddElements(SetOf({ a }));
    ASSERT_NE(NodeOf(a), nullptr);
    EXPECT_THAT(ChildTexts(NodeOf(a)), ElementsAre("x")) << "what the new element owns comes along";
    // Kept to see that adding the same element twice and renaming it leave this very node in
    // place.
    PTreeNode* node = NodeOf(a);
    Explorer->AddElements(SetOf({ a }));
    EXPECT_EQ(NodeOf(a), node) << "an element with a node keeps it";
    a->SetName("Renamed");
    Explorer->UpdateElements(SetOf({ a }));
    EXPECT_EQ(node->GetItemText(), "Renamed");
    // The package still owns the class in the model. The node goes because the explorer was told
    // so, and the empty package below shows that it is not made again from the model.
    Explorer->RemoveElements(SetOf({ a }));
    EXPECT_EQ(NodeOf(a), nullptr);
    EXPECT_EQ(NodeOf(package)->GetChildCount(), 0);
}

TEST_F(ModelExplorerTest, SyncMovesARelocatedElementsNodeUnderItsNewOwner)
{
    PUMLPackage* from = Package(Project, "From");
    PUMLPackage* to = Package(Project, "To");
    PUMLClass* a = Class(from, "A");
    PUMLAttribute* x = Attribute(a, "x");
    Explorer->RebuildTree(true);
    // Both pointers are kept because the sync must move the node with its child, not make new
    // ones. A widget that holds on to nodes relies on this.
    PTreeNode* node = NodeOf(a);
    PTreeNode* feature = NodeOf(x);
    // Moved while the host's events were held back: the host syncs once at the end.
    to->AddOwnedElement(a);
    // The argument false asks for a sync with the model; true would build the tree again from the
    // start.
    Explorer->RebuildTree(false);
    EXPECT_EQ(NodeOf(a), node) << "the node is kept, not made anew";
    EXPECT_EQ(node->GetParent(), NodeOf(to));
    EXPECT_EQ(NodeOf(x), feature);
    EXPECT_EQ(NodeOf(from)->GetChildCount(), 0);
}

TEST_F(ModelExplorerTest, SyncWithoutRemovalMovesTheNodeToo)
{
    PUMLPackage* from = Package(Project, "From");
    PUMLPackage* to = Package(Project, "To");
    PUMLClass* a = Class(from, "A");
    Explorer->RebuildTree(true);
    to->AddOwnedElement(a);
    // Just the new owner is synced and removal is off, yet the node must leave From, since an
    // element has one node and its parent is the owner.
    Explorer->SyncChildren(NodeOf(to), false);
    EXPECT_EQ(NodeOf(a)->GetParent(), NodeOf(to));
    EXPECT_EQ(NodeOf(from)->GetChildCount(), 0);
}

TEST_F(ModelExplorerTest, SyncDropsStaleNodesAndAddsNewOnes)
{
    PUMLPackage* package = Package(Project, "P");
    PUMLClass* gone = Class(package, "Gone");
    Explorer->RebuildTree(true);
    // Held to check that a sync keeps the node of an element that stays, while the children below
    // it change.
    PTreeNode* packageNode = NodeOf(package);
    package->RemoveOwnedElement(gone);
    // Added after Gone was taken out, so one sync has to drop a node and make another under the
    // same parent.
    PUMLClass* fresh = Class(package, "Fresh");
    Explorer->RebuildTree(false);
    EXPECT_EQ(NodeOf(package), packageNode);
    EXPECT_EQ(NodeOf(gone), nullptr);
    EXPECT_THAT(ChildTexts(packageNode), ElementsAre("Fresh"));
    // Gives the class an owner again, so it is freed with the project. The sync must also make a
    // node for an element whose earlier node was dropped.
    Project->AddOwnedElement(gone);
    Explorer->RebuildTree(false);
    EXPECT_NE(NodeOf(gone), nullptr);
    EXPECT_NE(NodeOf(fresh), nullptr);
}

TEST_F(ModelExplorerTest, AFreedElementLeavesTheTreeWithItsSubtree)
{
    PUMLPackage* package = Package(Project, "P");
    PUMLClass* a = Class(package, "A");
    PUMLAttribute* x = Attribute(a, "x");
    Explorer->RebuildTree(true);
    // Starts a drag so that the explorer holds a second reference to the node. Freeing the element
    // must clear that one as well.
    Explorer->BeginDrag(NodeOf(a));
    package->RemoveOwnedElement(a);
    FreeObject(a);
    EXPECT_EQ(NodeOf(x), nullptr);
    EXPECT_EQ(NodeOf(package)->GetChildCount(), 0);
    EXPECT_EQ(Explorer->GetDraggedNode(), nullptr);
    // A sync after the free must find nothing left over that refers to the element.
    Explorer->RebuildTree(false);
    EXPECT_EQ(NodeOf(package)->GetChildCount(), 0);
}

TEST_F(ModelExplorerTest, FreeingTheProjectEmptiesTheTree)
{
    PUMLClass* a = Class(Project, "A");
    Explorer->RebuildTree(true);
    FreeObject(Project);
    // The fixture's own pointer is cleared so that nothing uses the freed project later, the
    // teardown included.
    Project = nullptr;
    EXPECT_EQ(Explorer->GetRoot(), nullptr);
    EXPECT_EQ(Explorer->GetProject(), nullptr);
    EXPECT_EQ(Explorer->FindTreeNode(a), nullptr);
    // The explorer has let go of the project by itself, so a full rebuild finds none and leaves
    // the tree empty.
    Explorer->RebuildTree(true);
    EXPECT_EQ(Explorer->GetRoot(), nullptr);
}

TEST_F(ModelExplorerTest, SelectingAndOpeningReportTheElement)
{
    PUMLClass* a = Class(Project, "A");
    PUMLDiagram* diagram = Diagram(Project, "UMLClassDiagram", "Main");
    Explorer->RebuildTree(true);
    std::vector<PModel*> selected;
    std::vector<PDiagram*> opened;
    Explorer->OnElementSelect = [&](PModelExplorer&, PModel* element) { selected.push_back(element); };
    Explorer->OnDiagramOpen = [&](PModelExplorer&, PDiagram* shown) { opened.push_back(shown); };
    Explorer->NodeSelected(NodeOf(a));
    // A null node stands for no selection and is not reported, so one entry is expected.
    Explorer->NodeSelected(nullptr);
    // Opening a node that is not a diagram does nothing, which leaves the diagram as the one
    // entry.
    Explorer->NodeOpened(NodeOf(a));
    Explorer->NodeOpened(NodeOf(diagram));
    EXPECT_THAT(selected, ElementsAre(a));
    EXPECT_THAT(opened, ElementsAre(diagram));
}

TEST_F(ModelExplorerTest, TheEditTextShowsTheStereotypeAndThePlainName)
{
    PUMLClass* a = Class(Project, "Order");
    PUMLOperation* operation = Operation(a, "draw");
    // The blanks around the stereotype must not get into the edit text, which reads <<query>>
    // draw.
    operation->SetStereotypeName(" query ");
    Project->SetTitle("Title");
    Explorer->SetShowStereotype(false);
    Explorer->RebuildTree(true);
    EXPECT_EQ(NodeOf(operation)->GetItemText(), "draw()");
    // The edit text differs from the item text in two ways: the stereotype is there even when the
    // tree hides it, and the brackets of the operation are gone, so that draw and not draw() is
    // edited.
    EXPECT_EQ(Explorer->GetEditText(NodeOf(operation)), "<<query>> draw");
    EXPECT_EQ(Explorer->GetEditText(NodeOf(a)), "Order");
    // For the project the title is edited and not the name, which is still Project here.
    EXPECT_EQ(Explorer->GetEditText(NodeOf(Project)), "Title");
}

TEST_F(ModelExplorerTest, AnEditedLabelAsksForAChangedNameOnly)
{
    PUMLClass* order = Class(Project, "Order");
    Explorer->RebuildTree(true);
    std::vector<std::string> renames;
    Explorer->OnElementRename = [&](PModelExplorer&, PModel* element, const std::string& name) {
        renames.push_back(element->GetName() + ">" + name);
    };
    // Blanks and tabs at the ends are cut off before the comparison, so this is still Order and
    // nothing is asked for.
    Explorer->LabelEdited(NodeOf(order), "  Order\t");
    EXPECT_TRUE(renames.empty());
    Explorer->LabelEdited(NodeOf(order), " Orders ");
    // The handler saw the old name on the element together with the trimmed new one: the explorer
    // asks for the rename and leaves the change itself to the handler.
    EXPECT_THAT(renames, ElementsAre("Order>Orders"));
    EXPECT_EQ(NodeOf(order)->GetItemText(), "Order")
        << "the item shows the node's own text, not the typed one";
}

TEST_F(ModelExplorerTest, TheProjectLabelEditsTheTitle)
{
    Project->SetTitle("Old");
    Explorer->RebuildTree(true);
    std::vector<std::string> changes;
    Explorer->OnElementRename
        = [&](PModelExplorer&, PModel*, const std::string&) { changes.push_back("rename"); };
    Explorer->OnElementAttributeChange
        = [&](PModelExplorer&, PModel* element, const std::string& attribute, const std::string& value) {
              EXPECT_EQ(element, Project);
              changes.push_back(attribute + "=" + value);
          };
    // Trimmed, this equals the present title, so it gives no entry.
    Explorer->LabelEdited(NodeOf(Project), "Old ");
    Explorer->LabelEdited(NodeOf(Project), "New");
    // The change goes out as the attribute Title with its new value. An entry of rename would mean
    // that the name had been asked for instead.
    EXPECT_THAT(changes, ElementsAre("Title=New"));
}

TEST_F(ModelExplorerTest, ARenameThatRebuildsTheTreeLeavesNoStaleNode)
{
    PUMLClass* order = Class(Project, "Order");
    Explorer->RebuildTree(true);
    Explorer->OnElementRename = [&](PModelExplorer&, PModel* element, const std::string& name) {
        element->SetName(name);
        // The full rebuild runs while LabelEdited is still at work and replaces the nodes, so
        // LabelEdited cannot go on using the node it was given once the handler returns.
        Explorer->RebuildTree(true);
    };
    Explorer->LabelEdited(NodeOf(order), "Orders");
    EXPECT_EQ(NodeOf(order)->GetItemText(), "Orders");
}

TEST_F(ModelExplorerTest, ADropGoesOnlyWhereTheOwnerCanHoldTheElement)
{
    PUMLPackage* package = Package(Project, "P");
    PUMLClass* a = Class(Project, "A");
    PUMLClass* b = Class(Project, "B");
    PUMLAttribute* x = Attribute(b, "x");
    Explorer->RebuildTree(true);
    std::vector<std::pair<PModel*, PModel*>> moves;
    // The handler records the move but does not carry it out, so the model and the tree stay the
    // same for the later checks.
    Explorer->OnElementRelocate = [&](PModel* element, PModel* owner) { moves.emplace_back(element, owner); };
    Explorer->BeginDrag(NodeOf(a));
    // CanDropOn also settles where Drop goes, since Drop takes no target. After a refusal Drop
    // must do nothing.
    EXPECT_FALSE(Explorer->CanDropOn(NodeOf(x)));
    Explorer->Drop();
    EXPECT_TRUE(moves.empty()) << "an attribute owns no class";
    EXPECT_FALSE(Explorer->CanDropOn(NodeOf(a))) << "not onto itself";
    // The drag was not begun again, so a refused drop must have left it alive.
    EXPECT_TRUE(Explorer->CanDropOn(NodeOf(package)));
    Explorer->Drop();
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].first, a);
    EXPECT_EQ(moves[0].second, package);
    // A drop that was carried out ends the drag, and the second Drop below therefore reports
    // nothing.
    EXPECT_EQ(Explorer->GetDraggedNode(), nullptr);
    Explorer->Drop();
    EXPECT_EQ(moves.size(), 1u);
}

TEST_F(ModelExplorerTest, APackageCannotDropIntoItsOwnSubtree)
{
    PUMLPackage* outer = Package(Project, "Outer");
    PUMLPackage* inner = Package(outer, "Inner");
    Explorer->RebuildTree(true);
    Explorer->BeginDrag(NodeOf(outer));
    // Dropping Outer into Inner would make a package own itself by way of its child. The project,
    // which owns it already, is still accepted.
    EXPECT_FALSE(Explorer->CanDropOn(NodeOf(inner)));
    EXPECT_TRUE(Explorer->CanDropOn(NodeOf(Project)));
}

TEST_F(ModelExplorerTest, ChildrenAreMadeWhenFirstAskedFor)
{
    PUMLPackage* package = Package(Project, "P");
    PUMLClass* a = Class(package, "A");
    PUMLAttribute* x = Attribute(a, "x");
    PUMLPackage* empty = Package(Project, "Empty");
    // Gives the package an owned element of a hidden kind, so Empty owns something and still has
    // no child to show.
    Association(empty, "", a, a);
    Explorer->RebuildTree(true);
    PTreeNode* root = Explorer->GetRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->AreChildrenMade());
    EXPECT_THAT(ChildTexts(root), ElementsAre("P", "Empty"));
    // Reached through its parent and not by NodeOf, because a lookup could make nodes and spoil
    // the checks that follow.
    PTreeNode* packageNode = root->GetChildAt(0);
    EXPECT_FALSE(packageNode->AreChildrenMade());
    // Answered from the model and the visible kinds without making nodes, so a widget can draw an
    // expand sign before the row is opened.
    EXPECT_TRUE(packageNode->HasChildren());
    EXPECT_FALSE(root->GetChildAt(1)->HasChildren()) << "associations are hidden by default";
    EXPECT_FALSE(packageNode->AreChildrenMade()) << "asking whether there are children makes none";
    // Revealing an element makes the nodes on the way to it, and only those.
    PTreeNode* feature = Explorer->RevealTreeNode(x);
    ASSERT_NE(feature, nullptr);
    EXPECT_EQ(feature->GetItemText(), "x");
    EXPECT_EQ(feature->GetParent()->GetModel(), a);
    EXPECT_EQ(feature->GetParent()->GetParent(), packageNode);
    EXPECT_TRUE(packageNode->AreChildrenMade());
    EXPECT_FALSE(root->GetChildAt(1)->AreChildrenMade());
    EXPECT_EQ(Explorer->RevealTreeNode(empty->GetOwnedElementAt(0)), nullptr) << "a hidden kind has no node";
    // Lookup differs from revealing: if there is no node for the element, the whole tree is made
    // before the answer is null. That makes a failed lookup costly in a large model.
    EXPECT_EQ(Explorer->FindTreeNode(empty->GetOwnedElementAt(0)), nullptr);
    EXPECT_TRUE(root->GetChildAt(1)->AreChildrenMade()) << "finding one with no node makes every node";
}

TEST_F(ModelExplorerTest, AnElementAddedUnderChildrenNotMadeComesWithThem)
{
    PUMLPackage* package = Package(Project, "P");
    Class(package, "A");
    Explorer->RebuildTree(true);
    PTreeNode* packageNode = Explorer->GetRoot()->GetChildAt(0);
    ASSERT_FALSE(packageNode->AreChildrenMade());
    PUMLClass* b = Class(package, "B");
    // The package has not made its children, so there is nothing to insert into. B must not be
    // added on its own, or it would turn up twice or without A once the children are made.
    Explorer->AddElements(SetOf({ b }));
    EXPECT_FALSE(packageNode->AreChildrenMade());
    // Reading the texts makes the children from the model, and A and B come together in storage
    // order.
    EXPECT_THAT(ChildTexts(packageNode), ElementsAre("A", "B"));
}

// Elements of several kinds added one by one, each told at once, give the order a full
// rebuild gives, in either sort kind.
TEST_F(ModelExplorerTest, EachAddedNodeTakesThePlaceASortGivesIt)
{
    for (const int sortType : { PModelExplorer::stStorage, PModelExplorer::stAlphabetic }) {
        PUMLPackage* package = Package(Project, "P" + std::to_string(sortType));
        // One class is there at the start so that the package has a child before the additions
        // begin.
        PUMLClass* first = Class(package, "m");
        Explorer->SetSortType(sortType);
        Explorer->RebuildTree(true);
        // Finds the class's node, so the package's children are made and each later addition is a
        // real insertion and not a late reading of the model.
        ASSERT_NE(NodeOf(first), nullptr);
        const char* names[] = { "k", "B", "a", "Z", "m", "c", "A", "y" };
        for (int i = 0; i < 24; ++i) {
            // The name repeats after 8 steps and the digit after 3, so the 24 names all differ.
            // Some differ by case alone: step 18 gives a0 and step 6 gives A0, both interfaces.
            const std::string name = names[i % 8] + std::to_string(i % 3);
            PModel* added = nullptr;
            // Half the additions are classes, a quarter interfaces and a quarter diagrams, so new
            // nodes land among other kinds as well as among their own.
            switch (i % 4) {
            case 0:
            case 1:
                added = Class(package, name);
                break;
            case 2:
                added = Owned<PUMLInterface>(package, "UMLInterface", name);
                break;
            default:
                added = Diagram(package, "UMLClassDiagram", name);
                break;
            }
            // One placed in the middle of the list as well.
            if (i == 9)
                package->MOF_MoveCollectionItem(
                    "OwnedElements", package->IndexOfOwnedElement(dynamic_cast<PUMLModelElement*>(added)), 1);
            // Called after the move in step 9, which puts the class B0 at index 1 of the
            // collection. The explorer must read its place from the model and not take a new
            // element to be the last.
            Explorer->AddElements(SetOf({ added }));
            PModelExplorer rebuilt;
            rebuilt.SetSortType(sortType);
            rebuilt.SetProject(Project);
            rebuilt.RebuildTree(true);
            // Compared after every step, since a wrong place could be put right by a later
            // addition and go unseen at the end.
            ASSERT_EQ(ChildTexts(NodeOf(package)), ChildTexts(rebuilt.FindTreeNode(package)))
                << "sort " << sortType << ", step " << i;
        }
    }
}

TEST_F(ModelExplorerTest, AnElementMovedWithinItsCollectionTakesItsPlaceWhenChanged)
{
    // Moves within the collection leave the owner's parts as they were, so the siblings are
    // not sorted as a whole: the changed node is checked against its neighbours, near its
    // old place and far from it.
    PUMLPackage* package = Package(Project, "P");
    // Twenty siblings of one kind, so storage order alone decides and there is room for both near
    // and far moves.
    std::vector<PUMLClass*> classes;
    for (int i = 0; i < 20; ++i)
        classes.push_back(Class(package, "c" + std::to_string(i)));
    Explorer->RebuildTree(true);
    // Moves one element in the model, reports that element alone and compares with a fresh tree.
    // The moves add up: each call works on the order the last one left.
    const auto moveAndCheck = [&](int from, int to) {
        PUMLClass* moved = package->GetOwnedElementCount() > from
            ? dynamic_cast<PUMLClass*>(package->GetOwnedElementAt(from))
            : nullptr;
        // Guards the index and the cast. A failure leaves the lambda, and the test goes on with
        // the next move.
        ASSERT_NE(moved, nullptr);
        package->MOF_MoveCollectionItem("OwnedElements", from, to);
        Explorer->UpdateElements(SetOf({ moved }));
        PModelExplorer rebuilt;
        rebuilt.SetProject(Project);
        rebuilt.RebuildTree(true);
        EXPECT_EQ(ChildTexts(NodeOf(package)), ChildTexts(rebuilt.FindTreeNode(package)))
            << "moved from " << from << " to " << to;
    };
    // A short move back, a long move back, a move from the first place to the last, and a short
    // move forward.
    moveAndCheck(3, 1);
    moveAndCheck(18, 2);
    moveAndCheck(0, 19);
    moveAndCheck(10, 12);
}

TEST_F(ModelExplorerTest, ARenamedNodeMovesToItsPlaceAlphabetically)
{
    PUMLPackage* package = Package(Project, "P");
    std::vector<PUMLClass*> classes;
    for (const char* name : { "b", "d", "f", "h" })
        classes.push_back(Class(package, name));
    Explorer->SetSortType(PModelExplorer::stAlphabetic);
    Explorer->RebuildTree(true);
    // From b to g: the node moves from the first place past d and f, and ends before h.
    classes[0]->SetName("g");
    Explorer->UpdateElements(SetOf({ classes[0] }));
    EXPECT_THAT(ChildTexts(NodeOf(package)), ElementsAre("d", "f", "g", "h"));
    // From h to a: the other way round, from the last place to the first.
    classes[3]->SetName("a");
    Explorer->UpdateElements(SetOf({ classes[3] }));
    EXPECT_THAT(ChildTexts(NodeOf(package)), ElementsAre("a", "d", "f", "g"));
    // From d to e: the node still belongs between a and f, so the text changes and the place does
    // not.
    classes[1]->SetName("e");
    Explorer->UpdateElements(SetOf({ classes[1] }));
    EXPECT_THAT(ChildTexts(NodeOf(package)), ElementsAre("a", "e", "f", "g"));
}

TEST_F(ModelExplorerTest, QueuedChangesWaitUntilTheTreeIsAskedFor)
{
    PUMLPackage* package = Package(Project, "P");
    Class(package, "b");
    Explorer->SetSortType(PModelExplorer::stAlphabetic);
    Explorer->RebuildTree(true);
    // Held as a pointer because calling NodeOf again would take the queue in before the test has
    // looked at the waiting tree.
    const PTreeNode* shown = NodeOf(package);
    ASSERT_THAT(ChildTexts(shown), ElementsAre("b"));
    PUMLClass* added = Class(package, "a");
    // Index 0 is b, the class made first; the new class follows it in storage.
    PUMLClass* renamed = dynamic_cast<PUMLClass*>(package->GetOwnedElementAt(0));
    ASSERT_NE(renamed, nullptr);
    Explorer->QueueAddElements(SetOf({ added }));
    renamed->SetName("c");
    Explorer->QueueUpdateElements(SetOf({ renamed }));
    EXPECT_TRUE(Explorer->HasQueued());
    // ChildTexts reads through the node and does not ask the explorer, so it shows the tree with
    // the queue still waiting.
    EXPECT_THAT(ChildTexts(shown), ElementsAre("b")) << "the tree stays as it was until asked";
    ASSERT_NE(NodeOf(renamed), nullptr) << "finding takes the queue in first";
    EXPECT_FALSE(Explorer->HasQueued());
    // The batch brings in the new class and the rename of b to c, and sorts by the names they have
    // now.
    EXPECT_THAT(ChildTexts(shown), ElementsAre("a", "c"));
}

// Every operation that reads or changes the tree takes what is queued first, in the order it
// was queued, so the tree ends as the same calls made at once leave it.
TEST_F(ModelExplorerTest, EveryTreeOperationTakesTheQueueFirst)
{
    // Each entry is one call that must take the queue in. The empty sets matter: the call has no
    // work of its own, so what changes in the tree comes from the queue.
    const std::vector<std::pair<const char*, std::function<void(PModelExplorer&, PUMLPackage*)>>> operations {
        { "RevealTreeNode", [](PModelExplorer& e, PUMLPackage* p) { e.RevealTreeNode(p); } },
        { "AddElements", [](PModelExplorer& e, PUMLPackage*) { e.AddElements(POrderedSet()); } },
        { "UpdateElements", [](PModelExplorer& e, PUMLPackage*) { e.UpdateElements(POrderedSet()); } },
        { "RemoveElements", [](PModelExplorer& e, PUMLPackage*) { e.RemoveElements(POrderedSet()); } },
        { "RebuildTree", [](PModelExplorer& e, PUMLPackage*) { e.RebuildTree(false); } },
        { "SetSortType",
            [](PModelExplorer& e, PUMLPackage*) { e.SetSortType(PModelExplorer::stAlphabetic); } },
        { "SetShowStereotype", [](PModelExplorer& e, PUMLPackage*) { e.SetShowStereotype(false); } },
        { "UpdateAndSort", [](PModelExplorer& e, PUMLPackage*) { e.UpdateAndSort(e.GetRoot()); } },
    };
    for (const auto& [name, operation] : operations) {
        PUMLPackage* package = Package(Project, name);
        Class(package, "m");
        // Puts back what an earlier entry may have changed, the sort type or the stereotypes, so
        // each operation starts from the same state.
        Explorer->SetSortType(PModelExplorer::stStorage);
        Explorer->SetShowStereotype(true);
        Explorer->RebuildTree(true);
        const PTreeNode* shown = NodeOf(package);
        // Besides checking the start, this makes the package's children. Without it the last
        // comparison could read them fresh from the model and pass with a lost queue.
        ASSERT_THAT(ChildTexts(shown), ElementsAre("m"));
        PUMLClass* first = Class(package, "z");
        Explorer->QueueAddElements(SetOf({ first }));
        // Queued as z and renamed to a before the queue is taken in. The end is m, a, k in storage
        // order and a, k, m in alphabetic order.
        first->SetName("a");
        Explorer->QueueUpdateElements(SetOf({ first }));
        Explorer->QueueAddElements(SetOf({ Class(package, "k") }));
        operation(*Explorer, package);
        EXPECT_FALSE(Explorer->HasQueued()) << name;
        PModelExplorer atOnce;
        // Read after the operation, since SetSortType is one of those tried and both trees must
        // use the same order.
        atOnce.SetSortType(Explorer->GetSortType());
        atOnce.SetProject(Project);
        atOnce.RebuildTree(true);
        EXPECT_EQ(ChildTexts(shown), ChildTexts(atOnce.FindTreeNode(package))) << name;
    }
}

TEST_F(ModelExplorerTest, AQueuedElementFreedBeforeItWasTakenInIsLeftOut)
{
    PUMLPackage* package = Package(Project, "P");
    Explorer->RebuildTree(true);
    const PTreeNode* shown = NodeOf(package);
    // Makes the still empty list of children, so that later nodes have to come through the calls
    // and not from a late reading of the model.
    ASSERT_THAT(ChildTexts(shown), ElementsAre());
    PUMLClass* kept = Class(package, "kept");
    PUMLClass* gone = Class(package, "gone");
    // Has a node before it is freed, whereas gone is merely queued. Freeing the first must remove
    // a node, freeing the second must remove queue entries.
    PUMLClass* shownThenGone = Class(package, "shown");
    Explorer->AddElements(SetOf({ shownThenGone }));
    Explorer->QueueAddElements(SetOf({ kept, gone }));
    // Puts gone in the queue twice, once to add and once to update, and each entry has to be
    // dropped when it is freed.
    Explorer->QueueUpdateElements(SetOf({ gone, shownThenGone }));
    // Freed with no report, as the elements of a closed project are.
    for (PUMLClass* freed : { gone, shownThenGone }) {
        package->RemoveOwnedElement(freed);
        FreeObject(freed);
    }
    EXPECT_THAT(ChildTexts(shown), ElementsAre()) << "the freed node went with its element";
    // Works through what is left. An entry that still pointed at a freed element would be used
    // here; kept alone remains and gets its node.
    Explorer->ApplyQueued();
    EXPECT_THAT(ChildTexts(shown), ElementsAre("kept"));
}

TEST_F(ModelExplorerTest, AQueuedBatchUndoneLeavesNoNode)
{
    // Undoing the commands of a script's batch removes their elements before they are freed:
    // what was queued for them comes in, then goes.
    PUMLPackage* package = Package(Project, "P");
    Class(package, "before");
    Explorer->RebuildTree(true);
    const PTreeNode* shown = NodeOf(package);
    // Makes the children before anything is queued, so that the batch is worked into a real list
    // of nodes.
    ASSERT_THAT(ChildTexts(shown), ElementsAre("before"));
    std::vector<PUMLClass*> batch;
    for (int i = 0; i < 5; ++i) {
        // Each element is queued for its creation and again for its rename, which makes ten
        // entries for five elements, as a script would leave them.
        batch.push_back(Class(package, "c" + std::to_string(i)));
        Explorer->QueueAddElements(SetOf({ batch.back() }));
        batch.back()->SetName("named" + std::to_string(i));
        Explorer->QueueUpdateElements(SetOf({ batch.back() }));
    }
    POrderedSet undone;
    for (PUMLClass* element : batch)
        undone.Add(element);
    // Takes the queue in first and then removes the nodes. In the other order the removal would
    // find nothing and the queue would bring the elements back.
    Explorer->RemoveElements(undone);
    EXPECT_FALSE(Explorer->HasQueued());
    for (PUMLClass* element : batch) {
        package->RemoveOwnedElement(element);
        // Freed after the explorer was told, so at this point neither a node nor a queue entry may
        // refer to it.
        FreeObject(element);
    }
    EXPECT_THAT(ChildTexts(shown), ElementsAre("before"));
}

TEST_F(ModelExplorerTest, ANewProjectOrAClearedTreeDropsTheQueue)
{
    PUMLPackage* package = Package(Project, "P");
    Explorer->RebuildTree(true);
    Explorer->QueueAddElements(SetOf({ Class(package, "a") }));
    // The queue belongs to the tree that was there. Dropping it loses nothing, as the next full
    // build finds the new class in the model.
    Explorer->ClearTree();
    EXPECT_FALSE(Explorer->HasQueued());
    Explorer->RebuildTree(true);
    EXPECT_THAT(ChildTexts(NodeOf(package)), ElementsAre("a")) << "the build reads the model";
    Explorer->QueueAddElements(SetOf({ Class(package, "b") }));
    // Changing the project drops the queue too, since its entries belong to elements of the
    // project that was left.
    Explorer->SetProject(nullptr);
    EXPECT_FALSE(Explorer->HasQueued());
}

// A script's creations, renames and a move within the owner's list, queued and taken in as
// one batch, give the order a full rebuild gives.
TEST_F(ModelExplorerTest, AQueuedBatchEndsInTheOrderARebuildGives)
{
    for (const int sortType : { PModelExplorer::stStorage, PModelExplorer::stAlphabetic }) {
        // At -1 nothing is moved, as the loop counts from 0. At 3 and 11 the move falls early and
        // late in the batch.
        for (const int movedAt : { -1, 3, 11 }) {
            PUMLPackage* package = Package(Project, "P" + std::to_string(sortType) + std::to_string(movedAt));
            for (const char* name : { "m", "b" })
                Class(package, name);
            Explorer->SetSortType(sortType);
            Explorer->RebuildTree(true);
            const PTreeNode* shown = NodeOf(package);
            // Makes the children before the queue is filled, so that the additions are inserted
            // and not read later from the model.
            ASSERT_EQ(ChildTexts(shown).size(), 2u);
            for (int i = 0; i < 16; ++i) {
                PUMLClass* added = Class(package, "c" + std::to_string(i));
                Explorer->QueueAddElements(SetOf({ added }));
                // Steps of 7 through 26 letters give a0, h1, o2, v3, c4 and so on. The 16 first
                // letters all differ and are far from storage order, so alphabetic sorting has
                // real work to do.
                added->SetName(std::string(1, static_cast<char>('a' + (i * 7) % 26)) + std::to_string(i));
                Explorer->QueueUpdateElements(SetOf({ added }));
                if (i == movedAt) {
                    // The last but one, an element made one step earlier. With the move at 3 the
                    // list is m, b, a0, h1, o2, v3, so o2 goes to the front.
                    PUMLModelElement* moved = package->GetOwnedElementAt(package->GetOwnedElementCount() - 2);
                    package->MOF_MoveCollectionItem("OwnedElements", package->GetOwnedElementCount() - 2, 0);
                    // Just the moved element is reported, though its move shifts the others by
                    // one. The batch still has to end in the collection's order.
                    Explorer->QueueUpdateElements(SetOf({ moved }));
                }
            }
            // One call takes in the 32 entries of additions and renames, and the one for the move
            // if there was any.
            Explorer->ApplyQueued();
            PModelExplorer rebuilt;
            rebuilt.SetSortType(sortType);
            rebuilt.SetProject(Project);
            rebuilt.RebuildTree(true);
            EXPECT_EQ(ChildTexts(shown), ChildTexts(rebuilt.FindTreeNode(package)))
                << "sort " << sortType << ", moved at " << movedAt;
        }
    }
}

} // namespace
