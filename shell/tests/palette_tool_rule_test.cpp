/*
 * Tests the rule that decides which palette tool stays active. A clicked tool is good for one use,
 * after which ToolFinished puts Select back and returns true, unless a lock holds the tool. A
 * second click on the same tool or ClickLock sets the lock; EscapeReleased, another tool or Select
 * lifts it.
 */
#include "shell/main/palette_tool_rule.h"

#include <gtest/gtest.h>

TEST(PaletteToolRuleTest, ACreationToolReturnsToSelectAfterOneUse)
{
    TPaletteToolRule rule;
    rule.ClickTool("ClassCreateHandler");
    EXPECT_EQ(rule.GetActiveHandler(), "ClassCreateHandler");
    EXPECT_FALSE(rule.IsLocked());
    EXPECT_TRUE(rule.ToolFinished());
    EXPECT_EQ(rule.GetActiveHandler(), TPaletteToolRule::SelectHandler);
}

TEST(PaletteToolRuleTest, TheToolClickedTwiceLocksUntilEsc)
{
    TPaletteToolRule rule;
    rule.ClickTool("ClassCreateHandler");
    rule.ClickTool("ClassCreateHandler");
    EXPECT_TRUE(rule.IsLocked());
    // False means that the locked tool stays active for the next use.
    EXPECT_FALSE(rule.ToolFinished());
    EXPECT_EQ(rule.GetActiveHandler(), "ClassCreateHandler");
    rule.EscapeReleased();
    EXPECT_FALSE(rule.IsLocked());
    // The tool stays until used; the next creation goes back to Select.
    EXPECT_EQ(rule.GetActiveHandler(), "ClassCreateHandler");
    EXPECT_TRUE(rule.ToolFinished());
    EXPECT_EQ(rule.GetActiveHandler(), TPaletteToolRule::SelectHandler);
}

TEST(PaletteToolRuleTest, LockButton)
{
    TPaletteToolRule rule;
    rule.ClickLock(); // Select is down: the lock stays up
    EXPECT_FALSE(rule.IsLocked());
    rule.ClickTool("NoteCreateHandler");
    rule.ClickLock();
    EXPECT_TRUE(rule.IsLocked());
    rule.ClickTool("ActorCreateHandler"); // another tool: the lock goes up
    EXPECT_FALSE(rule.IsLocked());
    rule.ClickLock();
    // Choosing Select counts as another tool and lifts the lock too.
    rule.ClickTool(TPaletteToolRule::SelectHandler);
    EXPECT_FALSE(rule.IsLocked());
    EXPECT_EQ(rule.GetActiveHandler(), TPaletteToolRule::SelectHandler);
}
