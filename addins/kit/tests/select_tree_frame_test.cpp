/*
 * Checks the tree from which a user picks model elements: which kinds get an item, their images,
 * check boxes, selection, and the omission of packages stored as framework units. The fixture
 * builds a small project and NewFrame sets a frame on it; a test then chooses kinds and options
 * and calls BuildTree, which turns them into items. Lines and ItemOf read the result back by item
 * text. The last test checks the file name comparison behind the framework units by itself.
 */
#include "addins/kit/forms/framework_units.h"
#include "addins/kit/forms/kit_images.h"
#include "addins/kit/forms/select_tree_frame.h"
#include "addins/kit/tests/kit_host_fixture.h"

#include "automation/generated/client/project_manager.h"
#include "automation/generated/client/uml_enumeration.h"
#include "automation/generated/client/uml_model.h"
#include "automation/generated/client/uml_unit_document.h"
#include "platform/files/file_io.h"
#include "platform/testing/temp_dir.h"

#include <QTreeWidget>

namespace {

namespace MC = MORVANE::Client;

// A project with model M holding package P (with class C and enumeration E) and package Q.
class SelectTreeFrameTest : public KitHostTest {
protected:
    void SetUp() override
    {
        KitHostTest::SetUp();
        Project.SetTitle("Shop project");
        M = Factory.CreateModel(Project);
        M.SetName("M");
        P = Package(M, "P");
        C = Class(P, "C");
        E = Factory.CreateEnumeration(P);
        E.SetName("E");
        Q = Package(M, "Q");
    }
    // The frame and the element handles are let go before the base class takes the host down. As
    // members they would otherwise live until the fixture object is destroyed, which comes after
    // TearDown.
    void TearDown() override
    {
        Frame.reset();
        M = {};
        P = {};
        Q = {};
        C = {};
        E = {};
        KitHostTest::TearDown();
    }

    // Replaces the frame of an earlier call, so a reference returned before is dangling
    // afterwards. The tree is still empty on return: kinds and check boxes are set by the test
    // first, then BuildTree makes the items.
    kit::TSelectTreeFrame& NewFrame(kit::TSelectTreeVariant variant = kit::TSelectTreeVariant::Standard)
    {
        Frame = std::make_unique<kit::TSelectTreeFrame>(nullptr, variant);
        Frame->SetImages(kit::KindImages());
        Frame->SetRoot(Project);
        return *Frame;
    }

    // The item texts, indented two blanks per level.
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        for (QTreeWidgetItem* item : Frame->Items()) {
            // Depth is the number of parents: P lies under M and the project item, so it has two
            // and is indented by four blanks.
            int depth = 0;
            for (QTreeWidgetItem* up = item->parent(); up; up = up->parent())
                ++depth;
            lines.push_back(std::string(static_cast<size_t>(depth) * 2, ' ') + item->text(0).toStdString());
        }
        return lines;
    }

    // Answers the first item with this text, or null when there is none. The tests use the
    // null-free form directly, so a missing item ends in a crash there and not in a failed check.
    QTreeWidgetItem* ItemOf(const std::string& text) const
    {
        for (QTreeWidgetItem* item : Frame->Items())
            if (item->text(0).toStdString() == text)
                return item;
        return nullptr;
    }

    std::unique_ptr<kit::TSelectTreeFrame> Frame;
    MC::UMLModel M;
    MC::UMLPackage P, Q;
    MC::UMLClass C;
    MC::UMLEnumeration E;
};

TEST_F(SelectTreeFrameTest, TheTreeShowsTheKindsAskedForUnderTheRootItem)
{
    kit::TSelectTreeFrame& frame = NewFrame();
    frame.AddKinds({ "UMLModel", "UMLPackage" });
    frame.BuildTree();
    EXPECT_EQ(Lines(), (std::vector<std::string> { "Shop project", "  M", "    P", "    Q" }));
    // Node and item lead to each other: the item finds its node, and the node names the same item.
    EXPECT_EQ(frame.NodeOf(ItemOf("P"))->GetElement().GetName(), "P");
    EXPECT_EQ(frame.NodeOf(ItemOf("P"))->GetItem(), ItemOf("P"));

    // Classes are never opened: a nested classifier does not appear.
    Class(C, "Nested");
    // Kinds add up over calls: models and packages from the first call still show beside the two
    // new ones.
    frame.AddKinds({ "UMLClass", "UMLEnumeration" });
    // Without the project item, M moves to the top level and each line loses one level of indent.
    frame.SetShowRootItem(false);
    frame.BuildTree();
    EXPECT_EQ(Lines(), (std::vector<std::string> { "M", "  P", "    C", "    E", "  Q" }));
}

TEST_F(SelectTreeFrameTest, KindImagesFollowTheTableAndTheJavaVariant)
{
    kit::TSelectTreeFrame& frame = NewFrame();
    EXPECT_EQ(frame.KindImage("UMLProject"), 0);
    EXPECT_EQ(frame.KindImage("UMLInterface"), 5);
    EXPECT_EQ(frame.KindImage("UMLEnumeration"), 6);
    // -1 means that the kind has no image.
    EXPECT_EQ(frame.KindImage("UMLActor"), -1);
    // The project kind is present before AddKinds is called, and kind names are compared with
    // their letter case.
    EXPECT_TRUE(frame.HasKind("UMLProject"));
    EXPECT_FALSE(frame.HasKind("umlproject"));
    frame.AddKinds({ "UMLModel", "UMLPackage", "UMLEnumeration" });
    frame.BuildTree();
    EXPECT_FALSE(ItemOf("E")->icon(0).isNull());

    // This destroys the first frame, so `frame` must not be used from here on.
    kit::TSelectTreeFrame& java = NewFrame(kit::TSelectTreeVariant::Java);
    EXPECT_EQ(java.KindImage("UMLEnumeration"), -1);
    java.AddKinds({ "UMLModel", "UMLPackage", "UMLEnumeration" });
    java.BuildTree();
    EXPECT_TRUE(ItemOf("E")->icon(0).isNull());
}

TEST_F(SelectTreeFrameTest, CheckBoxesReachEveryItemTheRootIncluded)
{
    kit::TSelectTreeFrame& frame = NewFrame();
    frame.AddKinds({ "UMLModel", "UMLPackage" });
    frame.SetShowCheckboxes(true);
    frame.BuildTree();
    frame.CheckAll();
    EXPECT_TRUE(kit::TSelectTreeFrame::HasCheckbox(ItemOf("Shop project")));
    // Four items carry a tick: the project, M, P and Q.
    EXPECT_EQ(frame.CheckedCount(), 4);
    frame.UncheckAll();
    EXPECT_EQ(frame.CheckedCount(), 0);
}

TEST_F(SelectTreeFrameTest, SelectingAnElementTicksItAndAnUnknownOneClearsTheSelection)
{
    kit::TSelectTreeFrame& frame = NewFrame();
    frame.AddKinds({ "UMLModel", "UMLPackage", "UMLClass" });
    frame.SetShowCheckboxes(true);
    frame.BuildTree();
    frame.SelectElement(C);
    EXPECT_EQ(frame.SelectedItem(), ItemOf("C"));
    EXPECT_TRUE(kit::TSelectTreeFrame::IsChecked(ItemOf("C")));

    // Selecting ticks the new element without clearing older ticks, so C and Q make two.
    frame.SelectElement(Q);
    EXPECT_EQ(frame.CheckedCount(), 2);
    EXPECT_TRUE(kit::TSelectTreeFrame::IsChecked(ItemOf("Q")));

    // UMLEnumeration is not among the kinds, so E has no item. The selection is emptied but the
    // two ticks stay.
    frame.SelectElement(E); // no item shows it
    EXPECT_EQ(frame.SelectedItem(), nullptr);
    EXPECT_EQ(frame.CheckedCount(), 2);
    // An empty handle is treated like an element without an item.
    frame.SelectElement(MC::Model());
    EXPECT_EQ(frame.SelectedItem(), nullptr);
}

TEST_F(SelectTreeFrameTest, TicksPropagateOnlyWhereTheOwnerAsks)
{
    // Made before BuildTree so that it gets an item. P then holds two classes, which the checks on
    // unticking parents need.
    const MC::UMLClass d = Class(P, "D");
    kit::TSelectTreeFrame& frame = NewFrame();
    frame.AddKinds({ "UMLModel", "UMLPackage", "UMLClass" });
    frame.SetShowCheckboxes(true);
    frame.BuildTree();
    std::vector<std::string> ticked;
    frame.OnItemChecked = [&](QTreeWidgetItem* item) { ticked.push_back(item->text(0).toStdString()); };

    // Reaches all levels below M, so D two levels down is ticked, but leaves M itself alone.
    frame.CheckChildren(ItemOf("M"));
    EXPECT_TRUE(kit::TSelectTreeFrame::IsChecked(ItemOf("D")));
    EXPECT_FALSE(kit::TSelectTreeFrame::IsChecked(ItemOf("M")));
    frame.UncheckAll();
    // Works upward from C and leaves C itself unticked.
    frame.CheckParents(ItemOf("C"));
    EXPECT_FALSE(kit::TSelectTreeFrame::IsChecked(ItemOf("C")));
    EXPECT_TRUE(kit::TSelectTreeFrame::IsChecked(ItemOf("P")));
    EXPECT_TRUE(kit::TSelectTreeFrame::IsChecked(ItemOf("M")));
    // The project item is ticked too: it has a check box and was not ticked.
    EXPECT_TRUE(kit::TSelectTreeFrame::IsChecked(ItemOf("Shop project")));
    EXPECT_TRUE(ticked.empty()) << "the frame's own ticks raise nothing";

    // The last ticked class of a ticked package: the package and, left empty, the model too.
    frame.UncheckChildren(ItemOf("Shop project"));
    frame.CheckAll();
    frame.UncheckChildren(ItemOf("Q"));
    // Q has to lose its own tick as well, or M would keep a ticked child and stay ticked at the
    // end. A state set directly on the item raises OnItemChecked, unlike the frame's own calls.
    ItemOf("Q")->setCheckState(0, Qt::Unchecked);
    ItemOf("D")->setCheckState(0, Qt::Unchecked);
    // C is still ticked, so P keeps its tick. Once C is cleared below, P has no ticked child, then
    // M has none, then the project item, and all three are cleared in turn.
    frame.UncheckParents(ItemOf("D"));
    EXPECT_TRUE(kit::TSelectTreeFrame::IsChecked(ItemOf("P")));
    ItemOf("C")->setCheckState(0, Qt::Unchecked);
    frame.UncheckParents(ItemOf("C"));
    EXPECT_FALSE(kit::TSelectTreeFrame::IsChecked(ItemOf("P")));
    EXPECT_FALSE(kit::TSelectTreeFrame::IsChecked(ItemOf("M")));
    EXPECT_FALSE(kit::TSelectTreeFrame::IsChecked(ItemOf("Shop project")));
    // Those three were the user's ticks.
    EXPECT_EQ(ticked, (std::vector<std::string> { "Q", "D", "C" }));
}

TEST_F(SelectTreeFrameTest, ClearTreeFreesTheNodesAndForgetsTheRoot)
{
    kit::TSelectTreeFrame& frame = NewFrame();
    frame.AddKinds({ "UMLModel" });
    frame.BuildTree();
    EXPECT_EQ(frame.GetSelectTree()->topLevelItemCount(), 1);
    frame.ClearTree();
    EXPECT_EQ(frame.GetSelectTree()->topLevelItemCount(), 0);
    EXPECT_FALSE(frame.GetRoot());
    // ClearTree dropped the root along with the items, so SetRoot is needed before a tree can be
    // built again.
    frame.BuildTree(); // without a root: nothing
    EXPECT_TRUE(Lines().empty());
}

TEST_F(SelectTreeFrameTest, PackagesStoredAsFrameworkUnitsAreLeftOut)
{
    TempDir folder;
    const MC::ProjectManager projects = App.GetProjectManager();
    // Gives Q a file of its own; that path is what marks it as a framework unit. P has no such
    // file and stays in the tree.
    projects.SeparateUnit(Q, (folder.Path() / "Q.mvu").string());
    // The unit is listed by its bare file name. LoadFrameworkUnits answers it joined to the folder
    // that the registry entry below gives as Path.
    folder.Write("fw.xml",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<MORVANEFRAMEWORK><HEADER><NAME>fw</NAME></HEADER>"
        "<BODY><FRAMEWORKMODELS><UNIT>Q.mvu</UNIT></FRAMEWORKMODELS></BODY></MORVANEFRAMEWORK>\n");
    WriteDropIn("fw",
        "MORVANE REGISTRY 1\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\MORVANE "
        "SOFTWARE\\MORVANE\\Frameworks\\fw]\n\"Path\"=\""
            + folder.Path().string() + "\"\n\"FileName\"=\"fw.xml\"\n");
    EXPECT_EQ(kit::LoadFrameworkUnits(), std::vector<std::string> { (folder.Path() / "Q.mvu").string() });

    kit::TSelectTreeFrame& frame = NewFrame();
    frame.AddKinds({ "UMLModel", "UMLPackage" });
    // The frame can answer this before BuildTree has made items.
    EXPECT_TRUE(frame.IsFrameworkUnit(Q));
    EXPECT_FALSE(frame.IsFrameworkUnit(P));
    frame.BuildTree();
    EXPECT_EQ(Lines(), (std::vector<std::string> { "Shop project", "  M", "    P" }));
}

TEST(FrameworkUnitsTest, FileNamesCompareWithoutLetterCase)
{
    const std::vector<std::string> units { "/opt/fw/Lib/Collections.mvu" };
    // Only the letter case differs, in the folder and in the extension; the next check adds a dot
    // step, which is normalized away.
    EXPECT_TRUE(kit::IsFrameworkUnitFile(units, "/opt/fw/lib/collections.MVU"));
    EXPECT_TRUE(kit::IsFrameworkUnitFile(units, "/opt/fw/Lib/./Collections.mvu"));
    EXPECT_FALSE(kit::IsFrameworkUnitFile(units, "/opt/fw/Lib/Other.mvu"));
}

} // namespace
