/*
 * Checks the tables behind the main form's menus and bars, and the helpers that derive a hint,
 * handler name or model kind from a caption or item name. The helpers are mostly run against small
 * case lists, while the tables are walked whole and cross-checked by name: containers refer to
 * items, submenu items to containers, and bars to containers. A renamed item therefore has to
 * change in every table that mentions it.
 */
#include "shell/main/main_form_items.h"

#include "platform/rtl/strings.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

TEST(MainFormItemsTest, HintIsTheCaptionWithoutAccessKeyAndDots)
{
    struct Case {
        const char* Caption;
        const char* Hint;
    };
    // An access key in parentheses goes as a whole, so "열기(&O)..." gives "열기", while in "&Save"
    // only the mark goes. A doubled ampersand is a literal one and leaves a single "&".
    const Case cases[] = {
        { "새 프로젝트(&N)", "새 프로젝트" },
        { "열기(&O)...", "열기" },
        { "Add-In 관리자(&A)...", "Add-In 관리자" },
        { "&Save", "Save" },
        { "Fish && Chips", "Fish & Chips" },
        { "50%", "50%" },
        { "", "" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HintOfCaption(c.Caption), c.Hint) << c.Caption;
    }
}

TEST(MainFormItemsTest, PaletteButtonsNameTheirHandlers)
{
    struct Case {
        const char* Button;
        const char* Handler;
    };
    // The handler name is not a plain cut of "Button": "ClassHandlerButton" gains "Create",
    // "AggregationHandlerButton" does not, and "Usecase" becomes "UseCase".
    const Case cases[] = {
        { "SelectHandlerButton", "SelectHandler" },
        { "ClassHandlerButton", "ClassCreateHandler" },
        { "UsecaseHandlerButton", "UseCaseCreateHandler" },
        { "DirectedAssociationHandlerButton", "DirectedAssociationHandler" },
        { "AggregationHandlerButton", "AggregationHandler" },
        { "CompositionHandlerButton", "CompositionHandler" },
        { "SelfTransitionHandlerButton", "SelfTransitionCreateHandler" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PaletteHandlerName(c.Button), c.Handler) << c.Button;
    }
}

TEST(MainFormItemsTest, ModelAddItemsGiveKindAndArgument)
{
    struct Case {
        const char* Item;
        const char* Kind;
        int Argument;
    };
    // Several items can share a kind and differ only in the argument: the decision, initial state
    // and shallow history are all "Pseudostate", with 0, 1 and 6.
    const Case cases[] = {
        { "ModelAddClass", "Class", 0 },
        { "ModelAddEnumerationLiteral", "EnumerationLiteral", 0 },
        { "ModelAddDecision", "Pseudostate", 0 },
        { "ModelAddInitialState", "Pseudostate", 1 },
        { "ModelAddShallowHistory", "Pseudostate", 6 },
        { "ModelAddEffect", "UninterpretedAction", -1 },
        { "ModelAddExitAction", "UninterpretedAction", 2 },
        { "ModelAddFinalState", "FinalState", 0 },
    };
    for (const Case& c : cases) {
        std::string kind;
        // No case expects 99, so a call that returns true without setting the argument fails the
        // comparison below.
        int argument = 99;
        ASSERT_TRUE(ModelAddKindOf(c.Item, kind, argument)) << c.Item;
        EXPECT_EQ(kind, c.Kind) << c.Item;
        EXPECT_EQ(argument, c.Argument) << c.Item;
    }
    std::string kind;
    int argument = 0;
    // Starting with "ModelAdd" is not enough for a name to be accepted.
    EXPECT_FALSE(ModelAddKindOf("ModelAddDiagram", kind, argument));
    EXPECT_FALSE(ModelAddKindOf("FileOpen", kind, argument));
}

TEST(MainFormItemsTest, AddDiagramItemsGiveTheTenKinds)
{
    std::set<std::string> kinds;
    for (const TMainFormItem& item : MainFormItems()) {
        if (item.Route == TItemRoute::ModelAddDiagram) {
            kinds.insert(ModelAddDiagramKindOf(item.Name));
        }
    }
    // Comparing sets ignores table order, and an item whose kind came back empty would show up as
    // an extra member.
    const std::set<std::string> expected = { "UseCaseDiagram", "ClassDiagram", "SequenceRoleDiagram",
        "SequenceDiagram", "CollaborationRoleDiagram", "CollaborationDiagram", "StatechartDiagram",
        "ActivityDiagram", "ComponentDiagram", "DeploymentDiagram" };
    EXPECT_EQ(kinds, expected);
    EXPECT_EQ(ModelAddDiagramKindOf("ModelAddClass"), "");
}

TEST(MainFormItemsTest, ContainersNameOnlyKnownItemsAndEveryItemIsShown)
{
    std::set<std::string> shown;
    for (const TItemContainer& container : MainFormContainers()) {
        for (const std::string& word : SplitString(container.Items, ' ')) {
            // Splitting at single spaces can yield empty words, and "|" is an entry that names no
            // item.
            if (word.empty() || word == "|") {
                continue;
            }
            EXPECT_NE(FindMainFormItem(word), nullptr) << word << " in " << container.Name;
            shown.insert(word);
        }
    }
    // The reverse check needs the names gathered from all containers, so it runs after that loop.
    for (const TMainFormItem& item : MainFormItems()) {
        EXPECT_TRUE(shown.count(item.Name)) << item.Name << " stands in no menu or bar";
        // A submenu's item and its container share one name, which links the two.
        if (item.Kind == TItemKind::Submenu) {
            EXPECT_NE(FindItemContainer(item.Name), nullptr) << item.Name << " has no items";
        }
    }
}

TEST(MainFormItemsTest, NamesAndShortcutsAreUnique)
{
    std::set<std::string> names;
    std::set<std::string> shortcuts;
    for (const TMainFormItem& item : MainFormItems()) {
        EXPECT_TRUE(names.insert(item.Name).second) << item.Name;
        // An empty shortcut means none, and many items may have that, so it stays out of the
        // uniqueness check.
        if (*item.ShortCut) {
            EXPECT_TRUE(shortcuts.insert(item.ShortCut).second) << item.ShortCut;
        }
    }
}

TEST(MainFormItemsTest, SevenBarsInIndexOrder)
{
    const auto bars = MainFormBars();
    // The loop indexes the seven names by bar position, so a different count must stop the test
    // here.
    ASSERT_EQ(bars.size(), 7U);
    const char* names[]
        = { "Main Menu", "StandardToolbar", "팔레트", "Format", "View", "Alignment", "StatusBar" };
    for (size_t i = 0; i < bars.size(); ++i) {
        EXPECT_STREQ(bars[i].Name, names[i]);
        if (*bars[i].Container) {
            EXPECT_NE(FindItemContainer(bars[i].Container), nullptr) << bars[i].Name;
        }
    }
}
