/*
 * Checks how the explorer's sort type and kind filters go to the registry and come back. A test
 * either saves from one explorer and loads into another, or writes chosen values by hand and loads
 * them into the fixture's explorer. Loading has to be forgiving: what is absent, of the wrong type
 * or out of range leaves the current state alone.
 */
#include "panels/explorer/meta_node.h"
#include "panels/explorer/model_explorer.h"
#include "panels/tests/explorer/explorer_fixture.h"
#include "platform/registry/registry.h"
#include "platform/testing/scoped_registry_dir.h"

namespace {

constexpr const char* kKey = "\\SOFTWARE\\MORVANE SOFTWARE\\MORVANE\\Browser Window";

class ExplorerSettingsTest : public ExplorerTest {
protected:
    // The class must have a node kind, as the result of the lookup is used without a null check.
    bool Visible(const char* metaClass) const
    {
        return Explorer->FindNodeKindOfClass(metaClass)->IsVisible();
    }

    // Opens the key, creating it if needed, and closes it after the callback. A failed ASSERT
    // leaves this helper and not the test that called it.
    void Write(const std::function<void(TRegistry&)>& write)
    {
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey(kKey, true));
        write(registry);
        registry.CloseKey();
    }

    ScopedRegistryDir Registry;
};

TEST_F(ExplorerSettingsTest, SavedSettingsComeBackInAnotherExplorer)
{
    Explorer->SetSortType(PModelExplorer::stAlphabetic);
    // One kind is turned on and one off against their defaults, so a load that did nothing would
    // be noticed.
    Explorer->ShowKinds({ "UMLAssociation" });
    Explorer->HideKinds({ "UMLClass" });
    Explorer->SaveExplorerSettings(kKey);

    PModelExplorer other;
    int changes = 0;
    other.OnSortTypeChange = [&](PModelExplorer&) { ++changes; };
    other.LoadExplorerSettings(kKey);
    EXPECT_EQ(other.GetSortType(), PModelExplorer::stAlphabetic);
    EXPECT_EQ(changes, 1);
    for (int i = 0; i < other.GetNodeKindCount(); ++i)
        EXPECT_EQ(other.GetNodeKindAt(i)->IsVisible(), Explorer->GetNodeKindAt(i)->IsVisible())
            << other.GetNodeKindAt(i)->GetCaption();

    TRegistry registry;
    ASSERT_TRUE(registry.OpenKeyReadOnly(kKey));
    // Alphabetic is stored as 1. A filter holds 1 for visible and 0 for hidden, so hiding UMLClass
    // gives 0 for Filter[Class].
    EXPECT_EQ(registry.ReadInteger("SortType"), 1);
    EXPECT_EQ(registry.ReadInteger("Filter[Class Diagram]"), 1);
    EXPECT_EQ(registry.ReadInteger("Filter[Class]"), 0);
    EXPECT_EQ(registry.ReadInteger("Filter[Project]"), 1);
}

TEST_F(ExplorerSettingsTest, AMissingKeyChangesNothing)
{
    int changes = 0;
    Explorer->OnSortTypeChange = [&](PModelExplorer&) { ++changes; };
    Explorer->LoadExplorerSettings(kKey);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(Visible("UMLClass"));
    EXPECT_FALSE(Visible("UMLAssociation"));
    TRegistry registry;
    EXPECT_FALSE(registry.KeyExists(kKey)) << "loading creates nothing";
}

TEST_F(ExplorerSettingsTest, MissingOrMistypedValuesKeepTheCurrentState)
{
    Write([](TRegistry& registry) {
        // SortType and Filter[Class] are strings here, so they are passed over: the class kind
        // stays visible although the text reads 0.
        registry.WriteString("SortType", "1");
        registry.WriteInteger("Filter[Association]", 1);
        registry.WriteString("Filter[Class]", "0");
    });
    Explorer->LoadExplorerSettings(kKey);
    EXPECT_EQ(Explorer->GetSortType(), PModelExplorer::stStorage);
    EXPECT_TRUE(Visible("UMLAssociation")) << "values after a missing one are still read";
    EXPECT_TRUE(Visible("UMLClass"));
    EXPECT_FALSE(Visible("UMLDependency"));
}

TEST_F(ExplorerSettingsTest, AStoredSortTypeOutOfRangeIsIgnored)
{
    Write([](TRegistry& registry) { registry.WriteInteger("SortType", 5); });
    Explorer->LoadExplorerSettings(kKey);
    EXPECT_EQ(Explorer->GetSortType(), PModelExplorer::stStorage);
}

TEST_F(ExplorerSettingsTest, AStoredFilterCannotHideTheProject)
{
    Write([](TRegistry& registry) { registry.WriteInteger("Filter[Project]", 0); });
    Explorer->LoadExplorerSettings(kKey);
    EXPECT_TRUE(Visible("UMLProject"));
    // The root is the project's node, so a hidden project kind would leave no tree at all.
    Explorer->RebuildTree(true);
    EXPECT_NE(Explorer->GetRoot(), nullptr);
}

} // namespace
