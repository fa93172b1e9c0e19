/*
 * Runs the application's editing operations against a small project and checks what each one
 * leaves behind: the undo count, the recorded events, the modified mark and the elements
 * themselves. Tables of named lambdas put many operations through the same checks, and counts are
 * compared with a value read just before, because building the project already fills the history.
 * Events are drained before a measured step, so that only that step's events are seen. The later
 * tests cover refusals, creation inside an update, and listeners that empty the history while a
 * command is still running.
 */
#include "appcore/application/application_exceptions.h"
#include "appcore/tests/application_fixture.h"
#include "framework/model/document.h"
#include "framework/model/model_exceptions.h"
#include "framework/views/diagram_view.h"
#include "nls/messages/message_table.h"
#include "umlmodel/generated/uml_classes.h"
#include "umlmodel/uml_name_conflict.h"

#include <algorithm>
#include <functional>

namespace {

class ApplicationEditTest : public ApplicationTest {
protected:
    // The base set-up has to come first, as it makes App and Project, which the creation calls
    // here use.
    void SetUp() override
    {
        ApplicationTest::SetUp();
        C = CreateClass("C");
        D = CreateClass("D");
        Attribute = static_cast<PUMLAttribute*>(Create(C, "Attribute"));
        Attribute->SetName("a");
        // C is the client end, so this dependency is item 0 of C's ClientDependencies and absent
        // from D's. The collection cases below rely on both facts.
        Dependency = Create(Project, "Dependency", C, D);
        Interactions = Create(Create(C, "CollaborationInstanceSet"), "InteractionInstanceSet");
        PModel* a = Create(Interactions, "Object");
        PModel* b = Create(Interactions, "Object");
        // CreateModel is called directly because the fixture's Create passes null as the last
        // argument, while the stimulus is given a link between the two objects.
        Stimulus
            = App->CreateModel(Interactions, "Stimulus", 0, a, b, -1, Create(Interactions, "Link", a, b));
        // Building the elements has marked the document; it is reset so that a test can tell
        // whether its own edits mark it.
        Project->GetDocument()->SetModified(false);
    }

    PUMLClass* C = nullptr;
    PUMLClass* D = nullptr;
    PUMLAttribute* Attribute = nullptr;
    PModel* Dependency = nullptr;
    PModel* Interactions = nullptr;
    PModel* Stimulus = nullptr;
};

TEST_F(ApplicationEditTest, UnchangedValuesMakeNoUndoStep)
{
    // Set before the undo count is read, so that the "type" case asks for the text the attribute
    // already has.
    Attribute->SetTypeExpression("int");
    // Each case asks for a state that already holds: the dependency sits at index 0 of C's list
    // and is not in D's, and C is already the attribute's owner. None depends on another, so their
    // order is free.
    const std::vector<std::pair<const char*, std::function<void()>>> cases {
        { "rename", [&] { App->RenameModel(C, "C"); } },
        { "attribute", [&] { App->ChangeModelAttribute(C, "IsAbstract", "False"); } },
        { "reference", [&] { App->ChangeModelReference(Attribute, "Owner", C); } },
        { "add present item", [&] { App->AddCollectionItem(C, "ClientDependencies", Dependency); } },
        { "remove missing item", [&] { App->RemoveCollectionItem(D, "ClientDependencies", Dependency); } },
        { "insert at its index", [&] { App->InsertCollectionItem(C, "ClientDependencies", 0, Dependency); } },
        { "order at its index",
            [&] { App->ChangeCollectionItemOrder(C, Dependency, "ClientDependencies", 0); } },
        { "type", [&] { App->SetType(Attribute, "int", nullptr); } },
        { "action kind", [&] { App->SetActionKind(Stimulus, "CALL"); } },
    };
    const int steps = UndoCount();
    TakeEvents();
    for (const auto& [name, change] : cases) {
        change();
        EXPECT_EQ(UndoCount(), steps) << name;
    }
    // Events and the modified mark are checked once for the whole table, so a failure here does
    // not tell which case caused it.
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_FALSE(Project->GetDocument()->IsModified());
}

TEST_F(ApplicationEditTest, EachChangeIsOneStepAndMarksTheDocument)
{
    // The order matters, because the cases build on each other. The dependency is removed from C,
    // added to D, then deleted from D at index 0, which is valid only because the add came before.
    // Setting the type text "D" must count as a change even though the case before it has pointed
    // Type_ at class D.
    const std::vector<std::pair<const char*, std::function<void()>>> cases {
        { "rename", [&] { App->RenameModel(C, "E"); } },
        { "attribute", [&] { App->ChangeModelAttribute(C, "IsAbstract", "True"); } },
        { "reference", [&] { App->ChangeModelReference(Attribute, "Type_", D); } },
        { "type", [&] { App->SetType(Attribute, "D", nullptr); } },
        { "remove item", [&] { App->RemoveCollectionItem(C, "ClientDependencies", Dependency); } },
        { "add item", [&] { App->AddCollectionItem(D, "ClientDependencies", Dependency); } },
        { "delete item", [&] { App->DeleteCollectionItem(D, "ClientDependencies", 0); } },
        { "action kind", [&] { App->SetActionKind(Stimulus, "SEND"); } },
        { "notation", [&] { App->ApplyAttributeExpression(Attribute, "+b: int"); } },
    };
    for (const auto& [name, change] : cases) {
        // Without this reset the mark left by the previous case would satisfy the check for this
        // one.
        Project->GetDocument()->SetModified(false);
        const int steps = UndoCount();
        TakeEvents();
        change();
        EXPECT_EQ(UndoCount(), steps + 1) << name;
        EXPECT_TRUE(Project->GetDocument()->IsModified()) << name;
        const std::vector<std::string> events = TakeEvents();
        // Only the presence of the event is checked, since other events may come with it and
        // differ between operations.
        EXPECT_NE(std::find(events.begin(), events.end(), "HistoryChanged"), events.end()) << name;
    }
    EXPECT_EQ(C->GetName(), "E");
    EXPECT_EQ(Attribute->GetName(), "b");
    EXPECT_EQ(D->GetClientDependencyCount(), 0);
    // One undo for each case in the table, so this number must grow with it. Undoing all nine goes
    // back past the rename, the dependency's removal and the type changes to the state SetUp left.
    for (int i = 0; i < 9; ++i)
        App->Undo();
    EXPECT_EQ(C->GetName(), "C");
    EXPECT_EQ(C->GetClientDependencyAt(0), Dependency);
    EXPECT_EQ(Attribute->GetType_(), nullptr);
}

TEST_F(ApplicationEditTest, RenameChecksConflictThenNameThenWritable)
{
    EXPECT_THROW(App->RenameModel(C, "D"), ENameConflict);
    auto* second = static_cast<PUMLAttribute*>(Create(C, "Attribute"));
    EXPECT_NO_THROW(App->RenameModel(second, "a")) << "features may share a name";
    EXPECT_EQ(second->GetName(), "a");
    // On a read-only document the exception shows which check comes first. "D" is taken and
    // reports the conflict, "A::B" is malformed and reports the name, and only "F", which passes
    // both, gets as far as the read-only error.
    Project->GetDocument()->SetReadOnly(true);
    EXPECT_THROW(App->RenameModel(C, "D"), ENameConflict);
    EXPECT_THROW(App->RenameModel(C, "A::B"), EInvalidName);
    EXPECT_THROW(App->RenameModel(C, "F"), EReadOnlyDocument);
    Project->GetDocument()->SetReadOnly(false);
}

TEST_F(ApplicationEditTest, ReadOnlyUnitRaisesAndKeepsTheHistory)
{
    auto* package = static_cast<PUMLPackage*>(Create(Project, "Package"));
    PUMLClass* inside = CreateClass("Inside", package);
    PDiagramView* diagram = ShowOnDiagram(package, { inside });
    // The project gets its own file before the package is split into a unit, so that the two have
    // separate documents and only the package's is made read-only.
    App->SaveProjectAs((Dir.Path() / "p.mvj").string());
    App->SeparateUnit(package, (Dir.Path() / "P.mvu").string());
    package->GetDocument()->SetReadOnly(true);
    // C lies outside the unit, so this rename succeeds. It also puts a step on the history, which
    // the CanUndo check in the loop needs.
    App->RenameModel(C, "Outside");
    const int steps = UndoCount();
    // These operations all touch the package's document. "create view" shows C, which is itself
    // writable, but the diagram that receives the view belongs to the read-only unit, and that is
    // enough for a refusal.
    const std::vector<std::pair<const char*, std::function<void()>>> cases {
        { "rename", [&] { App->RenameModel(inside, "X"); } },
        { "create", [&] { Create(package, "Class"); } },
        { "create diagram", [&] { App->CreateDiagram(package, "ClassDiagram", true); } },
        { "create view", [&] { App->CreateViewOf(diagram, C, 0, 0); } },
        { "attribute", [&] { App->ChangeModelAttribute(inside, "IsAbstract", "True"); } },
        { "notation", [&] { App->ApplyNameExpression(inside, "Y"); } },
        { "delete", [&] { App->DeleteModel(inside); } },
    };
    for (const auto& [name, change] : cases) {
        // A try block is used instead of EXPECT_THROW because the message is checked too.
        // ADD_FAILURE, unlike FAIL, lets the remaining cases run.
        try {
            change();
            ADD_FAILURE() << name << " raised nothing";
        } catch (const EReadOnlyDocument& error) {
            EXPECT_EQ(error.Message(), MessageText(TMessageKey::ERR_READONLY)) << name;
        }
        EXPECT_EQ(UndoCount(), steps) << name;
        EXPECT_TRUE(App->CanUndo());
    }
    EXPECT_EQ(inside->GetName(), "Inside");
    package->GetDocument()->SetReadOnly(false);
}

TEST_F(ApplicationEditTest, RefusedNotationRaisesWithTheParsersMessage)
{
    const int steps = UndoCount();
    try {
        // The parenthesis is never closed, so the parser rejects the text and the attribute must
        // stay as it was.
        App->ApplyAttributeExpression(Attribute, "a : (");
        FAIL() << "applied";
    } catch (const EExpressionInvalid& error) {
        EXPECT_EQ(error.Message(), MessageText(TMessageKey::ERR_CMD_EXPRESSION_PARSING));
    }
    EXPECT_EQ(UndoCount(), steps);
    // The text it shows changes nothing: a silent refusal.
    EXPECT_NO_THROW(App->ApplyNameExpression(C, "C"));
    EXPECT_EQ(UndoCount(), steps);
    // The stereotype is split from the name, leaving "Order" as the name, and the whole expression
    // counts as one step.
    App->ApplyNameExpression(C, "<<entity>> Order");
    EXPECT_EQ(C->GetName(), "Order");
    EXPECT_EQ(UndoCount(), steps + 1);
}

TEST_F(ApplicationEditTest, CreatingRequestsTheExplorerAndOpensDiagrams)
{
    TakeEvents();
    App->CreateDiagram(C, "ClassDiagram", true);
    // The whole list is compared, so the order of the events is part of the check.
    EXPECT_EQ(TakeEvents(),
        (std::vector<std::string> { "ElementsCreated", "HistoryChanged", "ShowInExplorerRequest",
            "OpenDiagramRequest", "DocumentModified" }));
    App->BeginUpdate();
    // Drained after BeginUpdate, so that an event raised by opening the update is not blamed on
    // the creation.
    TakeEvents();
    PUMLDiagram* diagram = App->CreateDiagram(C, "ClassDiagram", true);
    EXPECT_NE(diagram, nullptr);
    EXPECT_TRUE(TakeEvents().empty());
    App->EndUpdate(false, false);
    // Events held back during the update are not replayed at its end; only the end itself is
    // reported, with both flags false.
    EXPECT_EQ(TakeEvents(), (std::vector<std::string> { "EndUpdate 00" }));
}

// A listener that empties the history while a diagram's creation is redone frees the command
// under the redo; the diagram, back in the model, still opens.
TEST_F(ApplicationEditTest, RedoingADiagramOutlivesAListenerThatEndsTheHistory)
{
    PUMLDiagram* diagram = App->CreateDiagram(C, "ClassDiagram", true);
    ASSERT_NE(diagram, nullptr);
    // The creation now waits on the redo side, and the kept pointer is used again once Redo has
    // put the diagram back.
    App->Undo();
    bool cleared = false;
    // This replaces the fixture's recorder for the event. The flag is set before ClearHistory, so
    // a history event raised by the clearing itself cannot start a second one.
    App->OnHistoryChanged = [&](PMorvaneApplication& app) {
        if (!cleared && app.CanUndo()) {
            cleared = true;
            app.ClearHistory();
        }
    };
    TakeEvents();
    App->Redo();
    EXPECT_TRUE(cleared);
    EXPECT_FALSE(App->CanUndo());
    EXPECT_NE(diagram->GetOwner(), nullptr) << "back in the model";
    const std::vector<std::string> events = TakeEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "OpenDiagramRequest"), events.end());
}

// A listener on the element events that empties the history while the command behind them
// runs, is undone or redone: the history stays empty and every later step is sound.
TEST_F(ApplicationEditTest, AListenerThatEndsTheHistoryDuringAStepLeavesItEmpty)
{
    enum class Event { Created, Deleted };
    struct Case {
        const char* Name;
        // The "creating" case has no package yet and returns null; with no Step either, the loop
        // creates the package after the listener is in place.
        std::function<PModel*()> Before; // the package the case makes and steps back to
        Event ClearOn;
        std::function<void()> Step;
        bool InModel; // the package afterwards
    };
    // The event follows the effect on the model, not the command: undoing a deletion raises
    // Created, and undoing a creation raises Deleted.
    const Case cases[] = {
        { "creating", [] { return nullptr; }, Event::Created, nullptr, true },
        { "undoing a deletion",
            [&] {
                PModel* package = Create(Project, "Package");
                App->DeleteModel(package);
                return package;
            },
            Event::Created, [&] { App->Undo(); }, true },
        { "redoing a deletion",
            [&] {
                PModel* package = Create(Project, "Package");
                App->DeleteModel(package);
                App->Undo();
                return package;
            },
            Event::Deleted, [&] { App->Redo(); }, false },
        { "undoing a creation", [&] { return Create(Project, "Package"); }, Event::Deleted,
            [&] { App->Undo(); }, false },
        { "redoing a creation",
            [&] {
                PModel* package = Create(Project, "Package");
                App->Undo();
                return package;
            },
            Event::Created, [&] { App->Redo(); }, true },
    };
    for (const Case& c : cases) {
        PModel* package = c.Before();
        // Counts calls as well as guarding the clearing, so the later check for 1 proves that the
        // event came exactly once during the step.
        int cleared = 0;
        const auto clear = [&cleared](PMorvaneApplication& app) {
            if (cleared++ == 0)
                app.ClearHistory();
        };
        // The two events have different signatures, so the one for creation needs a lambda that
        // drops the element sets.
        if (c.ClearOn == Event::Created)
            App->OnElementsCreated
                = [&](PMorvaneApplication& app, const POrderedSet&, const POrderedSet&) { clear(app); };
        else
            App->OnElementsDeleted = clear;
        if (c.Step)
            c.Step();
        else
            package = Create(Project, "Package");
        // The listeners refer to locals of this loop pass, so they must be removed before the pass
        // ends and before DeleteModel raises further events.
        App->OnElementsCreated = nullptr;
        App->OnElementsDeleted = nullptr;
        EXPECT_EQ(cleared, 1) << c.Name;
        EXPECT_FALSE(App->CanUndo()) << c.Name;
        EXPECT_FALSE(App->CanRedo()) << c.Name;
        // With both sides empty, these calls must do nothing.
        App->Undo();
        App->Redo();
        App->ClearHistory();
        EXPECT_EQ(UndoCount() + RedoCount(), 0) << c.Name;
        // Where the package has left the model it is not touched, since nothing here keeps it
        // alive once the history is empty.
        if (c.InModel) {
            EXPECT_EQ(package->GetOwner(), Project) << c.Name;
            App->DeleteModel(package);
        }
        // Drops the step DeleteModel has just made, so that the next case starts from an empty
        // history.
        App->ClearHistory();
    }
}

TEST_F(ApplicationEditTest, FactoryErrorsLeaveNothingBehind)
{
    const int steps = UndoCount();
    const int elements = LiveElementCount();
    // A generalization with only one end, then a class inside an attribute. Equal step and element
    // counts afterwards show that no half-made element stays alive.
    EXPECT_THROW(App->CreateModel(C, "Generalization", 0, C, nullptr, -1, nullptr), Exception);
    EXPECT_THROW(App->CreateModel(Attribute, "Class", 0, nullptr, nullptr, -1, nullptr), Exception);
    EXPECT_EQ(UndoCount(), steps);
    EXPECT_EQ(LiveElementCount(), elements);
}

} // namespace
