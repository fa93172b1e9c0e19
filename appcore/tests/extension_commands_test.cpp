/*
 * Runs the commands that edit tagged values and stereotypes through the command engine and checks
 * the model after the run, after undo and after redo. A small test profile is registered in a
 * temporary registry directory and included before each test, because the commands look up their
 * tags and stereotypes there. Many tests build on the state that their previous command left, so
 * the order of the steps within a test matters. Refused commands must leave the model unchanged
 * and report no error.
 */
#include "appcore/commands/change_models_stereotype_command.h"
#include "appcore/commands/tagged_value_commands.h"
#include "appcore/tests/command_fixture.h"
#include "framework/extensions/extension_manager.h"
#include "framework/extensions/tagged_value.h"
#include "platform/testing/scoped_registry_dir.h"
#include "umlmodel/generated/uml_class.h"
#include "umlmodel/generated/uml_interface.h"
#include "umlmodel/generated/uml_package.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

// The profile "Tagging" (appcore/tests/data/profiles/tags.xml) included: the stereotype
// "entity" and, for classes, the tags count, persistent, note, ratio, colour (data kinds),
// owner (reference) and friends (collection) of the set "Tags"; for interfaces only, "pure".
class ExtensionCommandTest : public CommandTest {
protected:
    // The order is fixed: the registry entry must be on disk before LoadProfiles looks for
    // profiles, and the profile must be loaded before IncludeProfile can find it by name.
    void SetUp() override
    {
        CommandTest::SetUp();
        FRegistry = std::make_unique<ScopedRegistryDir>();
        std::ofstream registry(FRegistry->Path() / "machine.reg");
        registry << "MORVANE REGISTRY 1\n"
                 << "[HKEY_LOCAL_MACHINE\\Software\\MORVANE SOFTWARE\\MORVANE\\Profiles\\Tagging]\n"
                 << "\"Path\"=\"" << (std::filesystem::path(MORVANE_TEST_DATA_DIR) / "profiles").string()
                 << "\"\n"
                 << "\"FileName\"=\"tags.xml\"\n";
        // Closing flushes the stream, so that LoadProfiles reads a complete file; the stream
        // object itself lives on until the end of the function.
        registry.close();
        GlobalExtensionManager()->LoadProfiles();
        GlobalExtensionManager()->IncludeProfile("Tagging");
        A = NewClass("A");
        B = NewClass("B");
        C = NewClass("C");
        D = NewClass("D");
    }
    void TearDown() override
    {
        // The base fixture is taken down first, while the temporary registry still exists; the
        // directory object is released last, in reverse order of SetUp.
        CommandTest::TearDown();
        FRegistry.reset();
    }

    // Returns a bare pointer. The tests do not free a command once it has been passed to Run,
    // whether it was accepted or refused; one that is not run has to be freed by the test itself.
    template <class T> T* Make() { return new T; }
    // Gives null while the element holds no value for the tag, which is how the tests tell "not
    // set" from "set but empty".
    PTaggedValue* Tag(const char* name) const { return A->GetTaggedValue("Tagging", "Tags", name); }
    // The names of the references of A's tag.
    std::string References(const char* name) const
    {
        // Names are joined without a separator, which stays readable because the classes have
        // one-letter names: "CBD" means C, B, D in that order. A tag that is not set and a tag
        // without references both give "", so tests that care about the difference also check Tag.
        std::string names;
        if (const PTaggedValue* value = Tag(name))
            for (int i = 0; i < value->GetReferenceValueCount(); ++i)
                names += value->GetReferenceValueAt(i)->GetName();
        return names;
    }
    // Runs the command; `after` must hold after the run and the redo, `before` after the undo.
    void RunUndoRedo(
        PCommand* command, const std::function<void()>& after, const std::function<void()>& before)
    {
        // A failed ASSERT leaves this helper only, and the calling test goes on. On success the
        // command ends up executed, since redo is the last step, and the next step of a test
        // starts from that state.
        ASSERT_TRUE(Run(command)) << command->GetClass().Name;
        after();
        Engine.Undo();
        before();
        Engine.Redo();
        after();
    }

    PUMLClass* A = nullptr;
    PUMLClass* B = nullptr;
    PUMLClass* C = nullptr;
    PUMLClass* D = nullptr;

private:
    std::unique_ptr<ScopedRegistryDir> FRegistry;
};

TEST_F(ExtensionCommandTest, DataTagsOfEachKindAreSetAndUndone)
{
    for (const auto& [tag, value] :
        std::initializer_list<std::pair<const char*, const char*>> { { "count", "42" },
            { "persistent", "True" }, { "note", "kept" }, { "ratio", "0.5" }, { "colour", "red" } }) {
        auto* command = Make<PSetDataTaggedValueCommand>();
        command->Initialize(A, "Tagging", "Tags", tag, value);
        // Declared outside the lambdas so that it outlives a single call: the first run stores the
        // pointer, and the call after redo compares against it. Undo has to keep the removed
        // object and redo has to put it back, not build a new one, or pointers held elsewhere
        // would go stale.
        PTaggedValue* made = nullptr;
        RunUndoRedo(
            command,
            [&] {
                // The ASSERT returns from the lambda before the null pointer is used on the next
                // line; it does not end the test.
                ASSERT_NE(Tag(tag), nullptr) << tag;
                EXPECT_EQ(Tag(tag)->GetDataValue(), value);
                // The same tagged value every time.
                EXPECT_TRUE(!made || made == Tag(tag));
                made = Tag(tag);
            },
            [&] { EXPECT_EQ(Tag(tag), nullptr) << tag; });
    }
    // An existing value changes and comes back.
    auto* change = Make<PSetDataTaggedValueCommand>();
    // The loop left "count" at "42" because each round ends with a redo, so this command meets an
    // existing value. Its undo must restore the old text instead of removing the tagged value.
    change->Initialize(A, "Tagging", "Tags", "count", "7");
    RunUndoRedo(
        change, [&] { EXPECT_EQ(Tag("count")->GetDataValue(), "7"); },
        [&] { EXPECT_EQ(Tag("count")->GetDataValue(), "42"); });
    EXPECT_EQ(A->GetTaggedValueText("Tagging", "Tags", "count"), "7");
}

TEST_F(ExtensionCommandTest, AReferenceTagIsSetClearedAndUndone)
{
    auto* set = Make<PSetReferenceTaggedValueCommand>();
    set->Initialize(A, "Tagging", "Tags", "owner", B);
    // No owner was set before, so undo removes the whole tagged value and does not leave an empty
    // one behind.
    RunUndoRedo(
        set, [&] { EXPECT_EQ(References("owner"), "B"); }, [&] { EXPECT_EQ(Tag("owner"), nullptr); });
    // The target counts the tags that refer to it. After run, undo and redo the count must be 1; a
    // 2 would mean that undo had not released the link.
    EXPECT_EQ(B->GetReferencingTagCount(), 1);
    auto* other = Make<PSetReferenceTaggedValueCommand>();
    other->Initialize(A, "Tagging", "Tags", "owner", C);
    // Before it runs, the command already names both the old target B and the new target C among
    // its models, since the change affects the two of them.
    EXPECT_TRUE(other->GetModels().Contains(B) && other->GetModels().Contains(C));
    RunUndoRedo(
        other, [&] { EXPECT_EQ(References("owner"), "C"); }, [&] { EXPECT_EQ(References("owner"), "B"); });
    EXPECT_EQ(B->GetReferencingTagCount(), 0);
    auto* clear = Make<PSetReferenceTaggedValueCommand>();
    // A null element clears the reference.
    clear->Initialize(A, "Tagging", "Tags", "owner", nullptr);
    RunUndoRedo(
        clear, [&] { EXPECT_EQ(References("owner"), ""); }, [&] { EXPECT_EQ(References("owner"), "C"); });
    EXPECT_EQ(A->GetTaggedValueAsReference("Tagging", "Tags", "owner"), nullptr);
}

TEST_F(ExtensionCommandTest, CollectionTagEditsAreUndone)
{
    auto* add = Make<PAddCollectionTaggedValueCommand>();
    add->Initialize(A, "Tagging", "Tags", "friends", B);
    // The first item creates the tagged value, so undoing it takes the tagged value away again, as
    // with the reference tag.
    RunUndoRedo(
        add, [&] { EXPECT_EQ(References("friends"), "B"); }, [&] { EXPECT_EQ(Tag("friends"), nullptr); });
    auto* insert = Make<PInsertCollectionTaggedValueCommand>();
    // Index 0 puts C in front of B. The next insert uses index 2, equal to the number of items by
    // then, which is allowed and appends.
    insert->Initialize(A, "Tagging", "Tags", "friends", 0, C);
    RunUndoRedo(
        insert, [&] { EXPECT_EQ(References("friends"), "CB"); },
        [&] { EXPECT_EQ(References("friends"), "B"); });
    auto* append = Make<PInsertCollectionTaggedValueCommand>();
    append->Initialize(A, "Tagging", "Tags", "friends", 2, D);
    RunUndoRedo(
        append, [&] { EXPECT_EQ(References("friends"), "CBD"); },
        [&] { EXPECT_EQ(References("friends"), "CB"); });
    // Removed and undone, a reference returns at the end.
    auto* remove = Make<PRemoveCollectionTaggedValueCommand>();
    // The list is C, B, D here. Undo gives "BDC" and not the original "CBD", so the order is not
    // restored by this command.
    remove->Initialize(A, "Tagging", "Tags", "friends", C);
    RunUndoRedo(
        remove, [&] { EXPECT_EQ(References("friends"), "BD"); },
        [&] { EXPECT_EQ(References("friends"), "BDC"); });
    // RunUndoRedo ended with the item removed; this undo brings back "BDC", the starting point of
    // the next step.
    Engine.Undo();
    // Deleted by index and undone, a reference returns at its index.
    auto* deleteAt = Make<PDeleteCollectionTaggedValueCommand>();
    // Index 1 of B, D, C is D, so the run leaves "BC" and undo puts D back between them.
    deleteAt->Initialize(A, "Tagging", "Tags", "friends", 1);
    RunUndoRedo(
        deleteAt, [&] { EXPECT_EQ(References("friends"), "BC"); },
        [&] { EXPECT_EQ(References("friends"), "BDC"); });
    Engine.Undo();
    auto* order = Make<PChangeCollectionTaggedValueOrderCommand>();
    // Moves C from index 2 to index 0, turning "BDC" into "CBD"; undo moves it back to where it
    // was.
    order->Initialize(A, "Tagging", "Tags", "friends", C, 0);
    RunUndoRedo(
        order, [&] { EXPECT_EQ(References("friends"), "CBD"); },
        [&] { EXPECT_EQ(References("friends"), "BDC"); });
}

TEST_F(ExtensionCommandTest, ResettingACollectionTagBringsItsReferencesBackInOrder)
{
    // Added in the order C, B, D, which differs from the order in which the classes were created,
    // so a restore that sorted them or used creation order would be noticed.
    for (PUMLClass* item : { C, B, D }) {
        auto* add = Make<PAddCollectionTaggedValueCommand>();
        add->Initialize(A, "Tagging", "Tags", "friends", item);
        ASSERT_TRUE(Run(add));
    }
    // Set after the collection so that friends is at index 0 and note at index 1. A restore that
    // simply appended would put friends behind note and fail the check of its place.
    auto* note = Make<PSetDataTaggedValueCommand>();
    note->Initialize(A, "Tagging", "Tags", "note", "after");
    ASSERT_TRUE(Run(note));
    // Kept to check that undo brings back this very object and not an equal copy.
    PTaggedValue* friends = Tag("friends");
    auto* reset = Make<PSetTaggedValueAsDefaultCommand>();
    reset->Initialize(A, "Tagging", "Tags", "friends");
    RunUndoRedo(
        reset,
        [&] {
            EXPECT_EQ(Tag("friends"), nullptr);
            EXPECT_EQ(B->GetReferencingTagCount(), 0);
        },
        [&] {
            EXPECT_EQ(Tag("friends"), friends);
            EXPECT_EQ(References("friends"), "CBD");
            EXPECT_EQ(A->GetTaggedValueAt(0), friends) << "at its place among the tagged values";
        });
    // Executed when the history drops it: the removed tagged value goes with the command.
    Engine.ClearHistory();
    // The reset was redone before the history was dropped, so friends is gone for good and note is
    // the one value left.
    EXPECT_EQ(A->GetTaggedValueCount(), 1);
}

TEST_F(ExtensionCommandTest, RefusalsTable)
{
    // The profile's tags for classes must not be accepted on this interface; it is also used at
    // the end to show that nothing was attached to it.
    PUMLInterface* i = NewIn<PUMLInterface>(Package, "UMLInterface", "I");
    auto* friends = Make<PAddCollectionTaggedValueCommand>();
    friends->Initialize(A, "Tagging", "Tags", "friends", B);
    ASSERT_TRUE(Run(friends));
    // The commands are created and initialized while the table is built, before the first of them
    // runs; this works because a refused command leaves the state they were prepared for as it
    // was.
    struct TCase {
        const char* What;
        PCommand* Command;
    };
    auto data = [&](PExtensibleModel* element, const char* profile, const char* tag) {
        auto* command = Make<PSetDataTaggedValueCommand>();
        command->Initialize(element, profile, "Tags", tag, "1");
        return command;
    };
    auto reference = [&](const char* tag) {
        auto* command = Make<PSetReferenceTaggedValueCommand>();
        command->Initialize(A, "Tagging", "Tags", tag, B);
        return command;
    };
    auto add = [&](PExtensibleModel* item) {
        auto* command = Make<PAddCollectionTaggedValueCommand>();
        command->Initialize(A, "Tagging", "Tags", "friends", item);
        return command;
    };
    auto insert = [&](int index) {
        auto* command = Make<PInsertCollectionTaggedValueCommand>();
        command->Initialize(A, "Tagging", "Tags", "friends", index, C);
        return command;
    };
    auto remove = [&](PExtensibleModel* item) {
        auto* command = Make<PRemoveCollectionTaggedValueCommand>();
        command->Initialize(A, "Tagging", "Tags", "friends", item);
        return command;
    };
    auto removeAt = [&](int index) {
        auto* command = Make<PDeleteCollectionTaggedValueCommand>();
        command->Initialize(A, "Tagging", "Tags", "friends", index);
        return command;
    };
    auto order = [&](PExtensibleModel* item, int index) {
        auto* command = Make<PChangeCollectionTaggedValueOrderCommand>();
        command->Initialize(A, "Tagging", "Tags", "friends", item, index);
        return command;
    };
    auto reset = [&](PExtensibleModel* element, const char* tag) {
        auto* command = Make<PSetTaggedValueAsDefaultCommand>();
        command->Initialize(element, "Tagging", "Tags", tag);
        return command;
    };
    // The index limits follow from the one item B in friends. Inserting accepts 0 and 1, so 2 is
    // past the end; deleting and reordering need the position of an existing item, so for them 1
    // is already too far.
    for (const TCase& c : {
             TCase { "no element", data(nullptr, "Tagging", "count") },
             TCase { "no such profile", data(A, "Missing", "count") },
             TCase { "no such tag", data(A, "Tagging", "missing") },
             TCase { "a reference tag by value", data(A, "Tagging", "owner") },
             TCase { "a data tag by reference", reference("note") },
             TCase { "a collection tag by reference", reference("friends") },
             TCase { "a class tag on an interface", data(i, "Tagging", "count") },
             TCase { "no item", add(nullptr) },
             TCase { "an item present", add(B) },
             TCase { "an index past the end", insert(2) },
             TCase { "a negative index", insert(-1) },
             TCase { "an item absent", remove(C) },
             TCase { "no reference there", removeAt(1) },
             TCase { "reordering an absent item", order(C, 0) },
             TCase { "reordering past the end", order(B, 1) },
             TCase { "resetting a tag not set", reset(A, "note") },
             TCase { "resetting on no element", reset(nullptr, "note") },
         }) {
        EXPECT_FALSE(Run(c.Command)) << c.What;
        // An empty error text separates a refusal, where the command declines to run, from a
        // failure while running.
        EXPECT_EQ(Engine.GetLastError(), "") << c.What;
    }
    // Checked after the whole table: the collection still holds B once, so neither the duplicate
    // add nor the bad indexes left a trace.
    EXPECT_EQ(References("friends"), "B");
    EXPECT_EQ(i->GetTaggedValueCount(), 0);
}

TEST_F(ExtensionCommandTest, StereotypesOfSeveralElements)
{
    // Set directly and not by a command, so that the two elements start out different and undo has
    // to restore each one's own former value.
    B->SetStereotypeName("old");
    auto* command = Make<PChangeModelsStereotypeCommand>();
    command->Initialize(SetOf({ A, B }), "", "entity");
    // The empty profile has already been resolved by Initialize, before the command runs: the name
    // was found in the included profile.
    EXPECT_EQ(command->GetNewProfile(), "Tagging");
    RunUndoRedo(
        command,
        [&] {
            for (PUMLClass* c : { A, B }) {
                EXPECT_EQ(c->GetStereotypeProfile(), "Tagging");
                EXPECT_EQ(c->GetStereotypeName(), "entity");
            }
        },
        [&] {
            EXPECT_EQ(A->GetStereotypeName(), "");
            EXPECT_EQ(B->GetStereotypeName(), "old");
            EXPECT_EQ(B->GetStereotypeProfile(), "");
        });
    // A name no included profile defines is kept with an empty profile.
    auto* free = Make<PChangeModelsStereotypeCommand>();
    free->Initialize(SetOf({ A }), "", "whatever");
    ASSERT_TRUE(Run(free));
    EXPECT_EQ(A->GetStereotypeProfile(), "");
    EXPECT_EQ(A->GetStereotypeName(), "whatever");
    // Named in another profile: not found there.
    auto* elsewhere = Make<PChangeModelsStereotypeCommand>();
    // A profile that is given is not replaced by a search through the others: "entity" exists in
    // "Tagging", yet the result is an empty profile.
    elsewhere->Initialize(SetOf({ A }), "Missing", "entity");
    EXPECT_EQ(elsewhere->GetNewProfile(), "");
    // This command was not handed to the engine, so the test has to free it.
    FreeObject(elsewhere);

    PUMLInterface* i = NewIn<PUMLInterface>(Package, "UMLInterface", "I");
    auto* mixed = Make<PChangeModelsStereotypeCommand>();
    // One unsuitable element refuses the whole command. The class could take the stereotype, but
    // applying it to part of the set would leave a half-done step.
    mixed->Initialize(SetOf({ A, i }), "", "entity");
    EXPECT_FALSE(Run(mixed));
    auto* none = Make<PChangeModelsStereotypeCommand>();
    none->Initialize({}, "", "entity");
    EXPECT_FALSE(Run(none));
}

// The profile left empty is looked up: a stereotype that the element has already, from the
// profile found, changes nothing and leaves no empty step.
TEST_F(ExtensionCommandTest, AStereotypeTheElementsHaveAlreadyIsNoStep)
{
    auto* first = Make<PChangeModelsStereotypeCommand>();
    first->Initialize(SetOf({ A, B }), "", "entity");
    ASSERT_TRUE(Run(first));
    // The number of undo steps is compared after the loop, since a command that changes nothing
    // must not add a step the user would undo without seeing an effect.
    const int steps = Engine.GetUndoCount();
    // Both ways of naming the profile have to be recognized as no change: left empty and looked
    // up, or given outright.
    for (const char* profile : { "", "Tagging" }) {
        auto* again = Make<PChangeModelsStereotypeCommand>();
        again->Initialize(SetOf({ A, B }), profile, "entity");
        EXPECT_FALSE(Run(again)) << profile;
        EXPECT_EQ(Engine.GetLastError(), "");
    }
    EXPECT_EQ(Engine.GetUndoCount(), steps);
    // One element that differs is enough.
    B->SetStereotypeName("");
    // B has just lost its stereotype name while A still has "entity", so the command has one real
    // change to make and is accepted.
    auto* partly = Make<PChangeModelsStereotypeCommand>();
    partly->Initialize(SetOf({ A, B }), "", "entity");
    EXPECT_TRUE(Run(partly));
}

} // namespace
