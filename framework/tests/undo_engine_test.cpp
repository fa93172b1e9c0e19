#include "framework/undo/undo_engine.h"

#include "framework/undo/command.h"
#include "framework/undo/group_command.h"
#include "framework/undo/undo_exceptions.h"
#include "nls/messages/message_table.h"
#include "platform/rtl/exceptions.h"

#include <gtest/gtest.h>

#include <functional>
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
    // Runs inside each run, undo and redo, as a listener on the command's events would.
    std::function<void()> During;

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
        if (During)
            During();
    }
    void Unexecute() override
    {
        if (ThrowOnUndo)
            throw Exception(FName + " failed");
        FLog.push_back("undo " + FName);
        if (During)
            During();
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

// A cancelled group is taken back, the last first, and freed: it leaves no entry, and the
// history on both stacks is as it was before the group, so Redo brings back what it did then.
TEST_F(UndoEngineTest, ACancelledGroupLeavesTheHistoryAsItWas)
{
    FEngine.Execute(Probe("a"));
    FEngine.Execute(Probe("b"));
    FEngine.Undo();
    FEngine.BeginGroup();
    FEngine.Execute(Probe("c"));
    FEngine.Execute(Probe("d"));
    Take();
    FEngine.CancelGroup(0, true);
    EXPECT_EQ(Take(), (Lines { "undo d", "free d", "undo c", "free c" }));
    EXPECT_FALSE(FEngine.IsGroupOpen());
    EXPECT_EQ(FEngine.GetUndoCount(), 1);
    ASSERT_TRUE(FEngine.CanRedo());
    FEngine.Redo();
    EXPECT_EQ(Take(), (Lines { "do b" }));
    FEngine.Undo();
    FEngine.Undo();
    EXPECT_EQ(Take(), (Lines { "undo b", "undo a" }));
}

// Only what came after the first `keep` commands goes, and the group stays open when asked to;
// a command whose undo fails stays in the group, applied, with those before it.
TEST_F(UndoEngineTest, CancellingPartOfAGroupKeepsTheRestOpen)
{
    FEngine.BeginGroup();
    FEngine.Execute(Probe("a"));
    ProbeCommand* b = Probe("b");
    FEngine.Execute(b);
    FEngine.Execute(Probe("c"));
    Take();
    b->ThrowOnUndo = true;
    EXPECT_THROW(FEngine.CancelGroup(1, false), Exception);
    EXPECT_EQ(Take(), (Lines { "undo c", "free c" }));
    EXPECT_TRUE(FEngine.IsGroupOpen());
    EXPECT_EQ(FEngine.GetGroupCommandCount(), 2);
    EXPECT_TRUE(b->IsExecuted());
    b->ThrowOnUndo = false;
    FEngine.CancelGroup(1, false);
    EXPECT_EQ(Take(), (Lines { "undo b", "free b" }));
    EXPECT_TRUE(FEngine.IsGroupOpen());
    FEngine.CancelGroup(1, true);
    EXPECT_EQ(FEngine.GetUndoCount(), 1) << "what stays is one entry";
    FEngine.Undo();
    EXPECT_EQ(Take(), (Lines { "undo a" }));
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

// A listener on a command's own events may clear the history while that command runs, is
// undone or is redone: the command goes with the rest once it is done, so that nothing on
// the stacks refers to it and the history stays empty.
TEST_F(UndoEngineTest, ClearingWhileACommandRunsDropsItAfterwards)
{
    enum class Step { Execute, Undo, Redo };
    struct Case {
        const char* Name;
        Step Run;
        Lines Expected;
    };
    const Case cases[] = {
        { "execute", Step::Execute, { "prepare b", "do b", "free a", "free b" } },
        { "undo", Step::Undo, { "undo b", "free a", "free b" } },
        { "redo", Step::Redo, { "do b", "free a", "free b" } },
    };
    for (const Case& c : cases) {
        PEngine engine;
        engine.Execute(Probe("a"));
        ProbeCommand* b = Probe("b");
        if (c.Run != Step::Execute) {
            engine.Execute(b);
            if (c.Run == Step::Redo)
                engine.Undo();
        }
        Take();
        b->During = [&engine] { engine.ClearHistory(); };
        // The event still gets the command, alive, with the history already empty.
        Lines events;
        engine.OnExecute = engine.OnUndo = [&](PEngine& sender, PCommand* command) {
            events.push_back(command == b && !sender.CanUndo() && !sender.CanRedo() ? "b" : "?");
            FLog.push_back("event");
        };
        if (c.Run == Step::Execute)
            EXPECT_TRUE(engine.Execute(b)) << c.Name;
        else if (c.Run == Step::Undo)
            engine.Undo();
        else
            engine.Redo();
        Lines expected = c.Expected;
        expected.insert(expected.end() - 1, "event");
        EXPECT_EQ(Take(), expected) << c.Name;
        EXPECT_EQ(events, Lines { "b" }) << c.Name;
        EXPECT_FALSE(engine.CanUndo()) << c.Name;
        EXPECT_FALSE(engine.CanRedo()) << c.Name;
        EXPECT_FALSE(engine.HasHistory()) << c.Name;
        engine.OnExecute = engine.OnUndo = nullptr;
        engine.Undo();
        engine.Redo();
        engine.ClearHistory();
        EXPECT_EQ(Take(), Lines {}) << c.Name;
    }
}

// A failing undo or redo keeps its command where it was, unless the history was cleared
// meanwhile: then the command goes with it.
TEST_F(UndoEngineTest, ClearingWhileAReplayFailsDropsTheCommand)
{
    for (const bool redo : { false, true }) {
        PEngine engine;
        ProbeCommand* a = Probe("a");
        engine.Execute(a);
        if (redo)
            engine.Undo();
        Take();
        a->During = [&engine] {
            engine.ClearHistory();
            throw Exception("a failed");
        };
        if (redo)
            EXPECT_THROW(engine.Redo(), Exception);
        else
            EXPECT_THROW(engine.Undo(), Exception);
        EXPECT_EQ(Take(), (Lines { redo ? "do a" : "undo a", "free a" })) << redo;
        EXPECT_FALSE(engine.HasHistory()) << redo;
    }
}

TEST_F(UndoEngineTest, UndoAndRedoDoNothingWhileACommandRuns)
{
    FEngine.Execute(Probe("a"));
    ProbeCommand* b = Probe("b");
    bool possible = true;
    b->During = [&] {
        possible = FEngine.CanUndo() || FEngine.CanRedo();
        FEngine.Undo();
        FEngine.Redo();
    };
    FEngine.Execute(b);
    FEngine.Undo();
    FEngine.Redo();
    EXPECT_EQ(Take(), (Lines { "prepare a", "do a", "prepare b", "do b", "undo b", "do b" }));
    EXPECT_FALSE(possible);
    EXPECT_EQ(FEngine.GetUndoCount(), 2);
    EXPECT_EQ(FEngine.PeekUndo(), b);
}

// A listener may not make a new command while another runs or is replayed: the new one is
// freed unrun and the history goes on as if it had not been asked for. Two commands would
// otherwise own the same elements, and one step would become two.
TEST_F(UndoEngineTest, ANewCommandWhileACommandRunsOrIsReplayedIsRefused)
{
    enum class Step { Execute, Undo, Redo };
    struct Case {
        const char* Name;
        Step Run;
        Lines Expected;
        int UndoCount;
        int RedoCount;
        // Undoing and redoing everything afterwards.
        Lines Replayed;
    };
    const Lines all { "undo b", "undo a", "do a", "do b" };
    const Case cases[] = {
        { "execute", Step::Execute, { "prepare b", "do b", "free n" }, 2, 0, all },
        { "undo", Step::Undo, { "undo b", "free n" }, 1, 1, { "undo a", "do a", "do b" } },
        { "redo", Step::Redo, { "do b", "free n" }, 2, 0, all },
    };
    for (const Case& c : cases) {
        PEngine engine;
        engine.Execute(Probe("a"));
        ProbeCommand* b = Probe("b");
        if (c.Run != Step::Execute) {
            engine.Execute(b);
            if (c.Run == Step::Redo)
                engine.Undo();
        }
        Take();
        std::string refusal;
        b->During = [&] {
            try {
                engine.Execute(Probe("n"));
            } catch (const EEngineBusy& error) {
                refusal = error.what();
            }
        };
        if (c.Run == Step::Execute)
            EXPECT_TRUE(engine.Execute(b)) << c.Name;
        else if (c.Run == Step::Undo)
            engine.Undo();
        else
            engine.Redo();
        EXPECT_EQ(Take(), c.Expected) << c.Name;
        EXPECT_EQ(refusal, MessageText(TMessageKey::ERR_CHANGE_WHILE_CHANGING)) << c.Name;
        EXPECT_EQ(engine.GetUndoCount(), c.UndoCount) << c.Name;
        EXPECT_EQ(engine.GetRedoCount(), c.RedoCount) << c.Name;
        EXPECT_FALSE(engine.IsRunning()) << c.Name;
        b->During = nullptr;
        // The history is whole: everything undoes and redoes once, in order.
        while (engine.CanUndo())
            engine.Undo();
        while (engine.CanRedo())
            engine.Redo();
        EXPECT_EQ(Take(), c.Replayed) << c.Name;
    }
}

// A group closed by a listener while a command runs closes once that command has joined it;
// one opened and closed around an undo or redo leaves no entry and keeps the redo history.
TEST_F(UndoEngineTest, AGroupClosedWhileACommandRunsClosesAfterIt)
{
    FEngine.BeginGroup();
    FEngine.Execute(Probe("a"));
    ProbeCommand* b = Probe("b");
    b->During = [this] { FEngine.EndGroup(); };
    FEngine.Execute(b);
    EXPECT_FALSE(FEngine.IsGroupOpen());
    ASSERT_EQ(FEngine.GetUndoCount(), 1);
    ASSERT_TRUE(FEngine.IsUndoGroup());
    EXPECT_EQ(static_cast<PGroupCommand*>(FEngine.PeekUndo())->GetCommandCount(), 2);

    // A listener's bracket around its own (refused) changes: the running command is one step.
    ProbeCommand* c = Probe("c");
    c->During = [this] {
        FEngine.BeginGroup();
        EXPECT_THROW(FEngine.Execute(Probe("n")), EEngineBusy);
        FEngine.EndGroup();
    };
    FEngine.Execute(c);
    EXPECT_FALSE(FEngine.IsGroupOpen());
    EXPECT_EQ(FEngine.GetUndoCount(), 2);
    Take();
    FEngine.Undo();
    EXPECT_EQ(Take(), (Lines { "undo c", "free n" }));
    EXPECT_FALSE(FEngine.IsGroupOpen());
    EXPECT_EQ(FEngine.GetUndoCount(), 1);
    EXPECT_EQ(FEngine.GetRedoCount(), 1) << "the undone step can be redone";
    FEngine.Redo();
    EXPECT_EQ(Take(), (Lines { "do c", "free n" }));
    EXPECT_EQ(FEngine.GetUndoCount(), 2);
    EXPECT_FALSE(FEngine.IsGroupOpen());

    // Closed and opened again meanwhile, the group goes on.
    FEngine.BeginGroup();
    ProbeCommand* d = Probe("d");
    d->During = [this] {
        FEngine.EndGroup();
        FEngine.BeginGroup();
    };
    FEngine.Execute(d);
    FEngine.Execute(Probe("e"));
    EXPECT_TRUE(FEngine.IsGroupOpen());
    FEngine.EndGroup();
    EXPECT_EQ(FEngine.GetUndoCount(), 3);
    EXPECT_EQ(static_cast<PGroupCommand*>(FEngine.PeekUndo())->GetCommandCount(), 2);
}

// Discarding every history while a command runs reaches that command as well.
TEST_F(UndoEngineTest, DiscardingEveryHistoryWhileACommandRunsDropsIt)
{
    int discarded = 0;
    FEngine.OnHistoryDiscarded = [&](PEngine&) { ++discarded; };
    ProbeCommand* a = Probe("a");
    a->During = [] { PEngine::DiscardEveryHistory(); };
    EXPECT_TRUE(FEngine.Execute(a));
    EXPECT_EQ(Take(), (Lines { "prepare a", "do a", "free a" }));
    EXPECT_EQ(discarded, 1);
    EXPECT_FALSE(FEngine.CanUndo());
}
