/*
 * Checks that the tables behind the main form's menus agree with one another: the items, the
 * controller's commands, the format checks, and the item and palette groups. The first two tests
 * compare table rows by item name and need no form. The last one builds a form and switches whole
 * groups to see that their items follow.
 */
#include "platform/qt/controls/dx_bar_group.h"
#include "platform/rtl/strings.h"
#include "platform/testing/scoped_registry_dir.h"
#include "shell/main/main_controller.h"
#include "shell/main/main_form.h"
#include "shell/main/main_form_groups.h"
#include "shell/main/main_form_items.h"

#include <QAction>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

// The routes whose clicks reach a dispatcher of the controller.
bool IsDispatched(TItemRoute route)
{
    // Routes outside this list, FormatCheck among them, have no row in the command table and are
    // tested for that below.
    switch (route) {
    case TItemRoute::File:
    case TItemRoute::Edit:
    case TItemRoute::Format:
    case TItemRoute::Model:
    case TItemRoute::View:
    case TItemRoute::Tools:
    case TItemRoute::Help:
    case TItemRoute::Attachment:
    case TItemRoute::Messages:
        return true;
    default:
        return false;
    }
}

} // namespace

TEST(MenuDispatchTest, EveryCommandItemReachesExactlyOneCommandOfItsMenu)
{
    std::map<std::string, int> rows;
    for (const PMain::TCommandRow& row : PMain::CommandTable()) {
        // Counting instead of collecting names lets an item listed twice show up as 2.
        ++rows[row.Item];
        const TMainFormItem* item = FindMainFormItem(row.Item);
        ASSERT_NE(item, nullptr) << row.Item;
        EXPECT_EQ(item->Route, row.Route) << row.Item;
    }
    std::set<std::string> formatChecks;
    for (const TFormatCheckRow& row : FormatCheckItems()) {
        formatChecks.insert(row.Item);
    }
    for (const TMainFormItem& item : MainFormItems()) {
        if (IsDispatched(item.Route)) {
            // The lookup gives 0 for an item without a row, so a missing command fails here just
            // as a doubled one does.
            EXPECT_EQ(rows[item.Name], 1) << item.Name;
        } else {
            EXPECT_EQ(rows.count(item.Name), 0u) << item.Name;
        }
        // A set holds a name once at most, so this compares presence alone: in the set exactly
        // when the route is FormatCheck.
        EXPECT_EQ(formatChecks.count(item.Name), item.Route == TItemRoute::FormatCheck ? 1u : 0u)
            << item.Name;
    }
}

TEST(MenuDispatchTest, GroupMembersAreItemsOrGroups)
{
    for (const TItemGroupRow& group : MainFormItemGroups()) {
        // ItemGroupItems returns nested groups already resolved to items, so each name must be
        // found as an item.
        const std::vector<std::string> items = ItemGroupItems(group.Name);
        EXPECT_FALSE(items.empty()) << group.Name;
        for (const std::string& item : items) {
            EXPECT_NE(FindMainFormItem(item), nullptr) << group.Name << ": " << item;
        }
    }
    // Nested groups follow their parent.
    const std::vector<std::string> all = ItemGroupItems("AllDiagramsGroup");
    EXPECT_NE(std::find(all.begin(), all.end(), "ModelAddDiagramActivityDiagram"), all.end());
    for (const TPaletteGroupRow& group : MainFormPaletteGroups()) {
        // A palette group keeps its buttons as one string of names separated by spaces.
        for (const std::string& button : SplitString(group.Buttons, ' ')) {
            const TMainFormItem* item = FindMainFormItem(button);
            ASSERT_NE(item, nullptr) << group.Name << ": " << button;
            EXPECT_EQ(item->Kind, TItemKind::PaletteTool) << button;
        }
    }
}

TEST(MenuDispatchTest, ItemsOfAGroupEnableTogether)
{
    // Declared before the form, so it is there when the form is built and outlives it.
    ScopedRegistryDir registry;
    TMainForm form;
    for (const char* name : { "ProjectOpenedGroup", "DiagramActivatedGroup", "ViewSelectedGroup",
             "ModelSelectedGroup", "UnitSelectedGroup", "AlwaysGroup" }) {
        TdxBarGroup* group = form.ItemGroup(name);
        ASSERT_NE(group, nullptr) << name;
        const std::vector<std::string> items = ItemGroupItems(name);
        // Compared first, because the loop below goes by the table and would not notice surplus
        // items in the form's group.
        EXPECT_EQ(group->Items().size(), items.size()) << name;
        // Disabling comes first, so enabling is a real change whatever state the group started in.
        for (bool enabled : { false, true }) {
            group->SetEnabled(enabled);
            for (const std::string& item : items) {
                // The recent-file place is never shown itself (its entries are).
                if (FindMainFormItem(item)->Kind == TItemKind::RecentFiles) {
                    continue;
                }
                EXPECT_EQ(form.Item(item)->isEnabled(), enabled) << name << ": " << item;
            }
        }
    }
}
