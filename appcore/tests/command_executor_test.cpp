/*
 * Checks how PCommandExecutor runs commands, keeps their history and reports both through its
 * hooks. The fixture gives a fresh executor hooks that append lines of text to one list, so a test
 * acts, takes the list and compares the exact order of the lines. Commands go into the executor's
 * own engine, not into the one the base fixture holds. Where set-up steps have already fired
 * hooks, a test takes and drops those lines before the step it checks.
 */
#include "appcore/application/command_executor.h"
#include "appcore/factory/uml_factory_errors.h"
#include "appcore/tests/command_fixture.h"
#include "framework/model/meta_class.h"
#include "framework/undo/command.h"
#include "nls/messages/message_table.h"
#include "umlmodel/generated/uml_classes.h"

namespace {

using Strings = std::vector<std::string>;

class CommandExecutorTest : public CommandTest {
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        Executor = std::make_unique<PCommandExecutor>();
        PCommandExecutor& executor = *Executor;
        // The lambda captures the fixture pointer, so the copies kept in the hooks write to the
        // same Events list.
        const auto note = [this](const std::string& text) { Events.push_back(text); };
        executor.OnElementsCreated
            = [this, note](PCommandExecutor& sender, const POrderedSet& models, const POrderedSet&) {
                  // The hook must be handed the executor itself as its sender. A null first entry
                  // is recorded as "Created nothing" instead of being dereferenced.
                  EXPECT_EQ(&sender, Executor.get());
                  const auto* model = static_cast<PModel*>(models.GetAt(0));
                  note("Created " + (model ? model->GetName() : std::string("nothing")));
              };
        executor.OnElementsDeleting
            = [note](PCommandExecutor&, const POrderedSet&, const POrderedSet&) { note("Deleting"); };
        executor.OnElementsDeleted = [note](PCommandExecutor&) { note("Deleted"); };
        executor.OnModelsChanged = [note](PCommandExecutor&, const POrderedSet&) { note("ModelsChanged"); };
        executor.OnError = [note](PCommandExecutor&, const std::string& text) { note("Error " + text); };
        executor.OnExecuted = [note](PCommandExecutor&, PCommand* command) {
            note(std::string("Executed ") + command->GetClass().Name);
        };
        executor.OnUndone = [note](PCommandExecutor&, PCommand* command) {
            note(std::string("Undone ") + command->GetClass().Name);
        };
        executor.OnHistoryChanged = [note](PCommandExecutor&) { note("History"); };
    }
    void TearDown() override
    {
        // The executor goes before the base TearDown, because its history may still hold undone
        // commands with elements of their own, and the base frees leftover elements and then shuts
        // the framework down.
        Executor.reset();
        CommandTest::TearDown();
    }

    // Goes through the executor, so outside a group each call adds one history entry. The base
    // fixture's NewClass builds directly and adds none.
    PModel* NewClassNamed(const std::string& name)
    {
        return Executor->CreateModelWithName(Package, "Class", name);
    }
    // Classes in the model: those taken out by undo leave their meta class's list.
    int ClassCount() const { return GlobalMetaModel()->FindMetaClass("UMLClass")->GetInstanceCount(); }
    // The swap leaves Events empty, so the next call returns just what was fired after this one.
    Strings TakeEvents()
    {
        Strings taken;
        taken.swap(Events);
        return taken;
    }

    std::unique_ptr<PCommandExecutor> Executor;
    Strings Events;
};

TEST_F(CommandExecutorTest, RunsCommandsAndRelaysTheirHooks)
{
    PModel* c = NewClassNamed("C");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetOwner(), Package);
    EXPECT_EQ(TakeEvents(), (Strings { "Created C", "Executed PCreateModelWithNameCommand", "History" }));
    EXPECT_EQ(Executor->GetHistoryLimit(), PCommandExecutor::DefaultHistoryLimit);
    // Undoing a creation reports a deletion, and redoing it reports a creation again. History
    // comes last in both lists.
    Executor->Undo();
    EXPECT_EQ(
        TakeEvents(), (Strings { "Deleting", "Deleted", "Undone PCreateModelWithNameCommand", "History" }));
    Executor->Redo();
    EXPECT_EQ(TakeEvents(), (Strings { "Created C", "Executed PCreateModelWithNameCommand", "History" }));
    Executor->Redo();
    EXPECT_TRUE(TakeEvents().empty()) << "nothing to redo";
}

TEST_F(CommandExecutorTest, ClearHistoryReportsOnlyWhatItEmptied)
{
    Executor->ClearHistory();
    EXPECT_TRUE(TakeEvents().empty());
    NewClassNamed("C");
    // Counted while C is still in the model, which is why the last check expects one fewer.
    const int classes = ClassCount();
    Executor->Undo();
    ASSERT_TRUE(Executor->CanRedo());
    TakeEvents();
    Executor->ClearHistory();
    EXPECT_EQ(TakeEvents(), Strings { "History" });
    EXPECT_FALSE(Executor->CanRedo());
    EXPECT_EQ(ClassCount(), classes - 1) << "the undone creation took its class along";
}

TEST_F(CommandExecutorTest, LoweringTheLimitFreesTheOldestEntries)
{
    for (const char* name : { "A", "B", "C", "D", "E" })
        NewClassNamed(name);
    // After two undos A, B and C can be undone, D and E can be redone, and D is next in line.
    Executor->Undo();
    Executor->Undo();
    Executor->SetHistoryLimit(Executor->GetHistoryLimit());
    EXPECT_EQ(Executor->GetEngine().GetUndoCount(), 3);
    // The undone creation of E leaves the redo stack and frees its class.
    Executor->SetHistoryLimit(1);
    // The limit holds for both stacks: undo shrinks from 3 entries to 1 and redo from 2 to 1.
    // Dropping the executed entries of A and B leaves their classes in the package.
    EXPECT_EQ(Executor->GetEngine().GetUndoCount(), 1);
    EXPECT_EQ(Executor->GetEngine().GetRedoCount(), 1);
    EXPECT_EQ(OwnedNames(Package), "A B C");
    // Redoing D needs the single undo place, so the entry of C falls out. That is why one Undo
    // takes D back and then nothing is left to undo.
    Executor->Redo();
    EXPECT_EQ(OwnedNames(Package), "A B C D");
    EXPECT_FALSE(Executor->CanRedo());
    Executor->Undo();
    EXPECT_FALSE(Executor->CanUndo());
    EXPECT_EQ(OwnedNames(Package), "A B C");
}

TEST_F(CommandExecutorTest, GroupOfThreeIsUndoneInOneStep)
{
    Executor->BeginGroup();
    PModel* a = NewClassNamed("A");
    NewClassNamed("B");
    POrderedSet models;
    models.Add(a);
    Executor->ChangeModelsAttribute(models, "Name", "C");
    // The three commands have already run, but the group enters the history when it is closed.
    EXPECT_FALSE(Executor->CanUndo());
    EXPECT_TRUE(Executor->IsGroupOpen());
    Executor->EndGroup();
    EXPECT_TRUE(Executor->IsUndoGroup());
    EXPECT_EQ(Executor->GetEngine().GetUndoCount(), 1);
    EXPECT_EQ(OwnedNames(Package), "C B");
    TakeEvents();
    // The members are undone last to first: the rename gives ModelsChanged, then the creations of
    // B and A give a Deleting and Deleted pair each. Undone and History fire once for the whole
    // group.
    Executor->Undo();
    EXPECT_EQ(TakeEvents(),
        (Strings { "ModelsChanged", "Deleting", "Deleted", "Deleting", "Deleted", "Undone PGroupCommand",
            "History" }));
    EXPECT_EQ(OwnedNames(Package), "");
    // The pointer is still valid after the undo because the command keeps the class it took out,
    // now with its first name.
    EXPECT_EQ(a->GetName(), "A");
    EXPECT_TRUE(Executor->IsRedoGroup());
    Executor->Redo();
    EXPECT_EQ(OwnedNames(Package), "C B");
}

TEST_F(CommandExecutorTest, NestedGroupsJoinTheOutermost)
{
    Executor->BeginGroup();
    NewClassNamed("A");
    Executor->BeginGroup();
    NewClassNamed("B");
    Executor->EndGroup();
    EXPECT_TRUE(Executor->IsGroupOpen());
    Executor->EndGroup();
    // The second EndGroup closed the outer group, so this one finds none open and adds no entry.
    Executor->EndGroup();
    EXPECT_EQ(Executor->GetEngine().GetUndoCount(), 1);
    Executor->Undo();
    EXPECT_EQ(OwnedNames(Package), "");
}

TEST_F(CommandExecutorTest, EmptyGroupIsOneEntry)
{
    Executor->BeginGroup();
    Executor->EndGroup();
    EXPECT_EQ(Executor->GetEngine().GetUndoCount(), 1);
    TakeEvents();
    // With no members there is nothing to report about models, but the group itself is still
    // undone and announced.
    Executor->Undo();
    EXPECT_EQ(TakeEvents(), (Strings { "Undone PGroupCommand", "History" }));
}

TEST_F(CommandExecutorTest, RefusedNotationReportsTheParsersText)
{
    // Made without a command, so the class created next is the only history entry counted in
    // steps.
    auto* attribute = New<PUMLAttribute>("UMLAttribute");
    static_cast<PUMLClass*>(NewClassNamed("C"))->AddAttribute(attribute);
    const int steps = Executor->GetEngine().GetUndoCount();
    TakeEvents();
    POrderedSet models;
    models.Add(attribute);
    // A leftover text shows that the call overwrites it both ways: with the parser's message on
    // refusal and with an empty string on success.
    std::string errorText = "stale";
    EXPECT_FALSE(Executor->ApplyAttributeExpression(models, "a : (", errorText));
    const std::string message = MessageText(TMessageKey::ERR_CMD_EXPRESSION_PARSING);
    EXPECT_EQ(errorText, message);
    EXPECT_EQ(TakeEvents(), Strings { "Error " + message });
    EXPECT_EQ(Executor->GetEngine().GetUndoCount(), steps);
    EXPECT_TRUE(Executor->ApplyAttributeExpression(models, "b : int", errorText));
    EXPECT_EQ(errorText, "");
    EXPECT_EQ(attribute->GetName(), "b");
}

TEST_F(CommandExecutorTest, NewCommandAfterUndoEmptiesTheRedoStack)
{
    NewClassNamed("A");
    Executor->Undo();
    EXPECT_TRUE(Executor->CanRedo());
    // The undone creation of A could be redone up to here; a new command makes that branch
    // unreachable.
    NewClassNamed("B");
    EXPECT_FALSE(Executor->CanRedo());
}

TEST_F(CommandExecutorTest, CommandThatRaisesWhileSetUpLeavesNothing)
{
    const int elements = GlobalMetaModel()->FindMetaClass("Element")->GetInclusiveInstanceCount();
    TakeEvents();
    // The exception passes through the executor to the caller. Neither a hook nor a history entry
    // may come of it.
    EXPECT_THROW(Executor->CreateModel(Package, "Generalization", 0, Package, nullptr, -1, nullptr),
        EUMLFactoryLinkError);
    EXPECT_THROW(
        Executor->CreateModel(Package, "Association", 0, nullptr, Package, -1, nullptr), EUMLFactoryError);
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_EQ(Executor->GetEngine().GetUndoCount(), 0);
    // The inclusive count takes in the derived meta classes, so a half-built relationship or one
    // of its ends would show up here.
    EXPECT_EQ(GlobalMetaModel()->FindMetaClass("Element")->GetInclusiveInstanceCount(), elements);
}

TEST_F(CommandExecutorTest, RefusedCommandFiresOnError)
{
    POrderedSet none;
    TakeEvents();
    // Two empty sets give nothing to delete. The refusal still fires OnError, with an empty text,
    // so the recorded line ends after the blank.
    EXPECT_FALSE(Executor->DeleteElements(none, none));
    EXPECT_EQ(TakeEvents(), Strings { "Error " });
}

} // namespace
