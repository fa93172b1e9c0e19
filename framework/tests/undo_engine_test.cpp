#include "framework/undo/undo_engine.h"

#include "framework/undo/command.h"
#include "framework/undo/group_command.h"
#include "platform/rtl/exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Appends what happens to it to a shared log and counts its own end.
class ProbeCommand : public PCommand {
public:
    ProbeCommand(std::string name, std::vector<std::string>& log)
        : FName(std::move(name))
        , FLog(log)
    {
    }

    bool Refuse = false;
    bool ThrowOnExecute = false;
    bool ThrowOnUndo = false;
    bool ThrowOnRedo = false;

    bool CanExecute() override
    {
        if (Refuse)
            SetErrorText(FName + " refused");
        return !Refuse;
    }
    void BeforeExecute() override { FLog.push_back("prepare " + FName); }
    void Reexecute() override
    {
        if (ThrowOnExecute || (ThrowOnRedo && FRuns > 0))
            throw Exception(FName + " failed");
        ++FRuns;
        FLog.push_back("do " + FName);
    }
    void Unexecute() override
    {
        if (ThrowOnUndo)
            throw Exception(FName + " failed");
        FLog.push_back("undo " + FName);
    }

protected:
    ~ProbeCommand() override { FLog.push_back("free " + FName); }

private:
    std::string FName;
    std::vector<std::string>& FLog;
    int FRuns = 0;
};

class UndoEngineTest : public testing::Test {
protected:
    ProbeCommand* Probe(const std::string& name) { return new ProbeCommand(name, FLog); }

    // The log since the last call.
    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        taken.swap(FLog);
        return taken;
    }

    std::vector<std::string> FLog;
    PEngine FEngine;
};

using Lines = std::vector<std::string>;

} // namespace

TEST_F(UndoEngineTest, ExecuteUndoRedoCallingOrder)
{
    std::vector<std::string> events;
    FEngine.OnExecute = [&](PEngine&, PCommand* c) { events.push_back(c->IsExecuted() ? "executed" : "?"); };
    FEngine.OnUndo = [&](PEngine&, PCommand* c) { events.push_back(c->IsExecuted() ? "?" : "undone"); };
    EXPECT_TRUE(FEngine.Execute(Probe("a")));
    FEngine.Undo();
    FEngine.Redo();
    EXPECT_EQ(Take(), (Lines { "prepare a", "do a", "undo a", "do a" }));
    EXPECT_EQ(events, (Lines { "executed", "undone", "executed" }));
    EXPECT_EQ(FEngine.GetUndoCount(), 1);
    EXPECT_FALSE(FEngine.CanRedo());
}

TEST_F(UndoEngineTest, LimitDropsAndFreesTheOldest)
{
    FEngine.SetLimit(3);
    for (const char* name : { "1", "2", "3", "4", "5" })
        FEngine.Execute(Probe(name));
    EXPECT_EQ(Take(),
        (Lines { "prepare 1", "do 1", "prepare 2", "do 2", "prepare 3", "do 3", "prepare 4", "do 4", "free 1",
            "prepare 5", "do 5", "free 2" }));
    EXPECT_EQ(FEngine.GetUndoCount(), 3);
}

TEST_F(UndoEngineTest, ShorteningTheLimitFreesOldestCommands)
{
    for (const char* name : { "1", "2", "3", "4", "5" })
        FEngine.Execute(Probe(name));
    Take();
    FEngine.SetLimit(2);
    EXPECT_EQ(Take(), (Lines { "free 1", "free 2", "free 3" }));
    EXPECT_EQ(FEngine.GetUndoCount(), 2);
    FEngine.SetLimit(0);
    EXPECT_EQ(FEngine.GetLimit(), 1);
    EXPECT_EQ(Take(), (Lines { "free 4" }));
    FEngine.Execute(Probe("6"));
    EXPECT_EQ(Take(), (Lines { "prepare 6", "do 6", "free 5" }));
}

TEST_F(UndoEngineTest, NewCommandFreesRedoHistory)
{
    FEngine.Execute(Probe("a"));
    FEngine.Execute(Probe("b"));
    FEngine.Undo();
    FEngine.Undo();
    Take();
    FEngine.Execute(Probe("c"));
    EXPECT_EQ(Take(), (Lines { "prepare c", "do c", "free a", "free b" }));
    EXPECT_EQ(FEngine.GetRedoCount(), 0);
}

TEST_F(UndoEngineTest, GroupIsOneEntryUndoneLastFirst)
{
    FEngine.BeginGroup();
    FEngine.Execute(Probe("a"));
    FEngine.Execute(Probe("b"));
    EXPECT_FALSE(FEngine.CanUndo());
    FEngine.EndGroup();
    EXPECT_EQ(FEngine.GetUndoCount(), 1);
    EXPECT_TRUE(FEngine.IsUndoGroup());
    Take();
    FEngine.Undo();
    EXPECT_EQ(Take(), (Lines { "undo b", "undo a" }));
    EXPECT_TRUE(FEngine.IsRedoGroup());
    auto* group = static_cast<PGroupCommand*>(FEngine.PeekRedo());
    EXPECT_FALSE(group->GetCommandAt(0)->IsExecuted());
    FEngine.Redo();
    EXPECT_EQ(Take(), (Lines { "do a", "do b" }));
    EXPECT_TRUE(group->GetCommandAt(1)->IsExecuted());
    FEngine.ClearHistory();
    EXPECT_EQ(Take(), (Lines { "free b", "free a" }));
}

TEST_F(UndoEngineTest, EmptyGroupStillMakesAnEntry)
{
    FEngine.EndGroup();
    EXPECT_EQ(FEngine.GetUndoCount(), 0);
    FEngine.BeginGroup();
    FEngine.EndGroup();
    EXPECT_EQ(FEngine.GetUndoCount(), 1);
}

// Clearing frees whatever the history refers to, the open group's children included: the
// group stays open, empty, and its entry undoes nothing of what went before the clear.
TEST_F(UndoEngineTest, ClearingTheHistoryFreesTheOpenGroupsCommands)
{
    FEngine.Execute(Probe("a"));
    FEngine.BeginGroup();
    FEngine.Execute(Probe("b"));
    FEngine.Execute(Probe("c"));
    Take();
    FEngine.ClearHistory();
    EXPECT_EQ(Take(), (Lines { "free c", "free b", "free a" }));
    EXPECT_TRUE(FEngine.IsGroupOpen());
    FEngine.Execute(Probe("d"));
    FEngine.EndGroup();
    ASSERT_EQ(FEngine.GetUndoCount(), 1);
    Take();
    FEngine.Undo();
    EXPECT_EQ(Take(), (Lines { "undo d" }));
}

TEST_F(UndoEngineTest, DiscardingEveryHistoryReachesAnOpenGroup)
{
    int discarded = 0;
    FEngine.OnHistoryDiscarded = [&](PEngine&) { ++discarded; };
    FEngine.BeginGroup();
    PEngine::DiscardEveryHistory();
    EXPECT_EQ(discarded, 0) << "nothing to discard";
    FEngine.Execute(Probe("a"));
    Take();
    PEngine::DiscardEveryHistory();
    EXPECT_EQ(Take(), (Lines { "free a" }));
    EXPECT_EQ(discarded, 1);
    EXPECT_TRUE(FEngine.IsGroupOpen());
    FEngine.EndGroup();
    FEngine.Undo();
    EXPECT_EQ(Take(), Lines {});
}

TEST_F(UndoEngineTest, SecondBeginGroupIsAProgrammingError)
{
    FEngine.BeginGroup();
    EXPECT_DEBUG_DEATH(FEngine.BeginGroup(), "BeginGroup while a group is open");
    FEngine.EndGroup();
}

TEST_F(UndoEngineTest, RefusedCommandIsFreedWithItsReason)
{
    FEngine.Execute(Probe("a"));
    ProbeCommand* refused = Probe("r");
    refused->Refuse = true;
    EXPECT_FALSE(FEngine.Execute(refused));
    EXPECT_EQ(FEngine.GetLastError(), "r refused");
    EXPECT_EQ(Take(), (Lines { "prepare a", "do a", "free r" }));
    EXPECT_EQ(FEngine.GetUndoCount(), 1);
    FEngine.Execute(Probe("b"));
    EXPECT_EQ(FEngine.GetLastError(), "");
}

TEST_F(UndoEngineTest, FailingFirstRunIsFreedAndLeftOnNoStack)
{
    FEngine.Execute(Probe("a"));
    FEngine.Undo();
    Take();
    ProbeCommand* failing = Probe("f");
    failing->ThrowOnExecute = true;
    EXPECT_THROW(FEngine.Execute(failing), Exception);
    EXPECT_EQ(Take(), (Lines { "prepare f", "free f" }));
    EXPECT_EQ(FEngine.GetUndoCount(), 0);
    EXPECT_EQ(FEngine.GetRedoCount(), 1);
}

TEST_F(UndoEngineTest, OwnedCommandIsFreedWhenNeverExecutedAndOwnedByTheEngineOnce)
{
    {
        PObjectPtr<ProbeCommand> abandoned(Probe("x"));
        // A failure between creating the command and executing it frees it.
    }
    EXPECT_EQ(Take(), (Lines { "free x" }));
    PObjectPtr<ProbeCommand> owned(Probe("a"));
    EXPECT_TRUE(FEngine.Execute(std::move(owned)));
    EXPECT_EQ(owned, nullptr);
    PObjectPtr<ProbeCommand> refused(Probe("r"));
    refused->Refuse = true;
    EXPECT_FALSE(FEngine.Execute(std::move(refused)));
    EXPECT_EQ(Take(), (Lines { "prepare a", "do a", "free r" }));
    EXPECT_EQ(FEngine.GetUndoCount(), 1);
}

TEST_F(UndoEngineTest, FailingUndoOrRedoKeepsTheHistory)
{
    ProbeCommand* command = Probe("a");
    FEngine.Execute(command);
    command->ThrowOnUndo = true;
    EXPECT_THROW(FEngine.Undo(), Exception);
    EXPECT_EQ(FEngine.PeekUndo(), command);
    EXPECT_TRUE(command->IsExecuted());
    EXPECT_EQ(FEngine.GetRedoCount(), 0);

    command->ThrowOnUndo = false;
    command->ThrowOnRedo = true;
    FEngine.Undo();
    EXPECT_THROW(FEngine.Redo(), Exception);
    EXPECT_EQ(FEngine.PeekRedo(), command);
    EXPECT_FALSE(command->IsExecuted());
    EXPECT_EQ(FEngine.GetUndoCount(), 0);
}

// A child that fails inside a group takes the others back with it, so that a second try
// does not undo or redo a child twice.
TEST_F(UndoEngineTest, FailingChildLeavesTheGroupWhole)
{
    FEngine.BeginGroup();
    ProbeCommand* a = Probe("a");
    ProbeCommand* b = Probe("b");
    FEngine.Execute(a);
    FEngine.Execute(b);
    FEngine.Execute(Probe("c"));
    FEngine.EndGroup();
    Take();

    b->ThrowOnUndo = true;
    EXPECT_THROW(FEngine.Undo(), Exception);
    EXPECT_EQ(Take(), (Lines { "undo c", "do c" }));
    EXPECT_EQ(FEngine.GetUndoCount(), 1);
    EXPECT_TRUE(a->IsExecuted());
    b->ThrowOnUndo = false;
    FEngine.Undo();
    EXPECT_EQ(Take(), (Lines { "undo c", "undo b", "undo a" }));

    b->ThrowOnRedo = true;
    EXPECT_THROW(FEngine.Redo(), Exception);
    EXPECT_EQ(Take(), (Lines { "do a", "undo a" }));
    EXPECT_EQ(FEngine.GetRedoCount(), 1);
    EXPECT_FALSE(a->IsExecuted());
    b->ThrowOnRedo = false;
    FEngine.Redo();
    EXPECT_EQ(Take(), (Lines { "do a", "do b", "do c" }));
}

TEST_F(UndoEngineTest, DestroyingTheEngineFreesEverything)
{
    {
        PEngine engine;
        engine.Execute(Probe("a"));
        engine.Execute(Probe("b"));
        engine.Undo();
        engine.BeginGroup();
        engine.Execute(Probe("c"));
        Take();
    }
    EXPECT_EQ(Take(), (Lines { "free a", "free b", "free c" }));
}
