/*
 * Drives the application object through its public calls and checks what a user or a script could
 * observe: events, event arguments, the selection, undo and redo counts, and the documents and
 * files on disk. Changes made through App become history steps and fire events, while an open
 * update or group holds most of those events back until the outermost bracket closes. TakeEvents
 * also empties the record, so calling it just before an action isolates that action's events. App,
 * Project and the history are shared state: a test that replaces the project reassigns Project
 * before it creates anything more.
 */
#include "appcore/application/application_exceptions.h"
#include "appcore/application/command_executor.h"
#include "appcore/tests/application_fixture.h"
#include "diagrams/views/generated/uml_class_view.h"
#include "diagrams/views/generated/uml_name_compartment_view.h"
#include "framework/core/object_handle.h"
#include "framework/extensions/extension_manager.h"
#include "framework/model/document.h"
#include "framework/undo/undo_engine.h"
#include "framework/views/label_view.h"
#include "nls/messages/message_table.h"
#include "platform/files/file_io.h"
#include "platform/rtl/strings.h"
#include "umlmodel/generated/uml_classes.h"
#include "umlmodel/uml_project_document.h"
#include "umlmodel/uml_unit_document.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using Strings = std::vector<std::string>;

// Updates nest by counting, so only the outermost pair is heard. The single closing event ends in
// 01, which matches the false, true of the outer call; the true, true given to the inner EndUpdate
// is not carried over into it.
TEST_F(ApplicationTest, NestedUpdatesFireTheirEventsOnce)
{
    App->BeginUpdate();
    App->BeginUpdate();
    EXPECT_TRUE(App->IsUpdating());
    EXPECT_EQ(TakeEvents(), Strings { "BeginUpdate" });
    CreateClass("C");
    App->EndUpdate(true, true);
    EXPECT_TRUE(TakeEvents().empty());
    App->EndUpdate(false, true);
    EXPECT_FALSE(App->IsUpdating());
    EXPECT_EQ(TakeEvents(), Strings { "EndUpdate 01" });
}

// An EndUpdate without a BeginUpdate must leave the count at 0. Were it to fall to -1, the next
// BeginUpdate would only bring it back to 0, and the application would not count as updating
// although a bracket is open.
TEST_F(ApplicationTest, UnmatchedEndUpdateIsIgnored)
{
    App->EndUpdate(false, false);
    EXPECT_EQ(App->GetUpdateCount(), 0);
    EXPECT_TRUE(TakeEvents().empty());
    App->BeginUpdate();
    EXPECT_TRUE(App->IsUpdating()) << "the next update still holds events back";
    EXPECT_EQ(TakeEvents(), Strings { "BeginUpdate" });
    CreateClass("C");
    EXPECT_TRUE(TakeEvents().empty());
    App->EndUpdate(false, false);
}

// The event arguments describe the last event that was really fired. Changes made inside an update
// fire nothing, so creating D and renaming it leave C as the one argument, and a listener reading
// the arguments never sees a half-reported change.
TEST_F(ApplicationTest, ChangesWhileUpdatingKeepTheEventArguments)
{
    PUMLClass* c = CreateClass("C");
    App->ChangeModelAttribute(c, "IsAbstract", "True");
    ASSERT_EQ(App->GetEventArgModelCount(), 1);
    EXPECT_EQ(App->GetEventArgModelAt(0), c);
    // An index past the last argument answers null rather than raising.
    EXPECT_EQ(App->GetEventArgModelAt(1), nullptr);
    App->BeginUpdate();
    TakeEvents();
    PUMLClass* d = CreateClass("D");
    App->RenameModel(d, "E");
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_EQ(App->GetEventArgModelCount(), 1);
    EXPECT_EQ(App->GetEventArgModelAt(0), c);
    App->EndUpdate(false, false);
}

// An event argument is a plain pointer to an element, so it must be dropped no later than the
// moment the element is freed. A deleted element lives on as long as the history can bring it
// back, and the argument may stay for just that long.
TEST_F(ApplicationTest, DeletionsClearTheArgumentsAndNeverLeaveThemDangling)
{
    PUMLClass* c = CreateClass("C");
    ASSERT_EQ(App->GetEventArgModelAt(0), c);
    App->BeginUpdate();
    App->DeleteModel(c);
    App->EndUpdate(false, false);
    EXPECT_EQ(App->GetEventArgModelAt(0), c) << "kept while its deletion can be undone";
    App->ClearHistory();
    // Clearing the history frees C, the last thing that could be reached through the argument, so
    // the list has to be empty here even though no new event has replaced it.
    EXPECT_EQ(App->GetEventArgModelCount(), 0) << "freed with the history";

    PUMLClass* d = CreateClass("D");
    std::vector<int> seen;
    App->OnElementsDeleting = [&](PMorvaneApplication& app, const POrderedSet&, const POrderedSet&) {
        seen.push_back(app.GetEventArgModelCount());
    };
    App->OnElementsDeleted = [&](PMorvaneApplication& app) {
        seen.push_back(app.GetEventArgModelCount());
        seen.push_back(app.GetEventArgViewCount());
    };
    App->DeleteModel(d);
    // The first number comes from the deleting event, where D is still there to be inspected. The
    // two zeros are the model and view counts at the deleted event, when listeners must no longer
    // find the element among the arguments.
    EXPECT_EQ(seen, (std::vector<int> { 1, 0, 0 }));
}

// The window reads the selection while an update holds its events back (its menus when it is
// activated): what leaves the model leaves the selection at once, and what is out of it is
// never selected.
TEST_F(ApplicationTest, TheSelectionNeverHoldsWhatIsOutOfTheModel)
{
    // The creation order matters to the cases below: D comes last, so once the first case has
    // undone its own deletion, D's creation is the newest step and a plain Undo takes out D alone.
    PModel* package = Create(Project, "Package");
    PUMLClass* c = CreateClass("C", package);
    PUMLClass* d = CreateClass("D", package);
    const auto selected = [this] {
        std::vector<PModel*> models;
        for (int i = 0; i < App->GetSelectedModelCount(); ++i)
            models.push_back(App->GetSelectedModelAt(i));
        return models;
    };
    // Each case takes D out of the model within an update, and its PutBack must restore both C and
    // D, because the next case starts by selecting the same two classes again.
    const struct {
        const char* Name;
        std::function<void()> TakeOut;
        std::function<void()> PutBack;
    } cases[] = {
        { "its owner deleted", [&] { App->DeleteModel(package); }, [&] { App->Undo(); } },
        { "its creation undone", [&] { App->Undo(); }, [&] { App->Redo(); } },
        { "its deletion redone",
            [&] {
                App->DeleteModel(d);
                App->Undo();
                // The deletion has already taken D out of the selection, and undoing it does not
                // have to select D again. Selecting it here makes sure the Redo has something to
                // remove.
                App->SelectModel(d);
                App->Redo();
            },
            [&] { App->Undo(); } },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        App->SelectModel(c);
        App->SelectAdditionalModel(d);
        App->BeginUpdate();
        TakeEvents();
        test.TakeOut();
        // A null metaclass marks an element that is out of the model though its object is still
        // alive, held by the history. The check proves that TakeOut did its work; without it the
        // selection checks could pass for nothing.
        ASSERT_EQ(d->GetMetaClass(), nullptr);
        for (PModel* model : selected())
            EXPECT_NE(model->GetMetaClass(), nullptr);
        EXPECT_TRUE(TakeEvents().empty()) << "unheard within the update";
        // Asking for an element outside the model still drops the previous selection. When D's
        // creation was undone, C was untouched and could still be selected, yet the result must be
        // empty.
        App->SelectModel(d);
        EXPECT_TRUE(selected().empty()) << "selecting it selects nothing";
        App->SelectModel(Project);
        App->SelectAdditionalModel(d);
        // Adding, unlike selecting, leaves the current selection alone when the element is
        // refused, so the project stays the only one selected.
        EXPECT_EQ(selected(), std::vector<PModel*> { Project });
        App->EndUpdate(false, false);
        test.PutBack();
        ASSERT_NE(d->GetMetaClass(), nullptr);
    }
}

// Separating a package makes a unit document with a file of its own, and merging takes it back
// into the project. At each stage the event arguments must name the document that now owns the
// change.
TEST_F(ApplicationTest, UnitEventsKeepThePackageAndTheUnit)
{
    auto* package = static_cast<PUMLPackage*>(Create(Project, "Package"));
    // Saving first leaves the project document unmodified, so the modified flag checked after the
    // separation can only come from the separation.
    App->SaveProjectAs((Dir.Path() / "p.mvj").string());
    TakeEvents();
    PUMLUnitDocument* unit = App->SeparateUnit(package, (Dir.Path() / "P.mvu").string());
    // The new unit is saved as part of the separation, so it ends up unmodified. The last
    // DocumentModified belongs to the project, as the document argument below shows: the project's
    // own file does not know of the unit until it is saved again.
    EXPECT_EQ(
        TakeEvents(), (Strings { "UnitSeparated", "DocumentModified", "DocumentSaved", "DocumentModified" }));
    EXPECT_TRUE(std::filesystem::exists(Dir.Path() / "P.mvu"));
    EXPECT_FALSE(unit->IsModified());
    EXPECT_TRUE(App->GetProjectDocument()->IsModified());
    EXPECT_EQ(App->GetEventArgDocument(), App->GetProjectDocument());
    // A package that is already a unit cannot be separated a second time, and the project, which
    // is the root of its own document, cannot be separated at all.
    EXPECT_THROW(App->SeparateUnit(package, (Dir.Path() / "Q.mvu").string()), EImproperElement);
    EXPECT_THROW(App->SeparateUnit(Project, (Dir.Path() / "Q.mvu").string()), EImproperElement);

    App->ChangeModelAttribute(package, "IsAbstract", "True");
    // A change inside a separated package counts against the unit's document and not the
    // project's, so it is the unit's file that needs saving.
    EXPECT_EQ(App->GetEventArgDocument(), unit);
    App->MergeUnit(package);
    ASSERT_EQ(App->GetEventArgModelCount(), 1);
    EXPECT_EQ(App->GetEventArgModelAt(0), package);
    EXPECT_EQ(App->GetEventArgUnit(), nullptr);
    EXPECT_EQ(App->GetEventArgDocument(), nullptr);
    // After the merge the package is an ordinary one again, so neither merging nor saving it as a
    // unit is possible.
    EXPECT_THROW(App->MergeUnit(package), EImproperElement);
    EXPECT_THROW(App->SaveUnit(package), EImproperElement);
}

// The close query cannot wait for the update to end as other events do, because its listener
// answers through canClose and the answer is needed before anything is closed. NewProject has to
// close the old project first, so the same refusal stops it too.
TEST_F(ApplicationTest, CloseIsAskedAlsoDuringAnUpdate)
{
    CreateClass("C");
    bool asked = false;
    App->OnProjectCloseQuery = [&](PMorvaneApplication&, bool& canClose) {
        asked = true;
        canClose = false;
    };
    App->BeginUpdate();
    EXPECT_FALSE(App->CloseProject());
    App->EndUpdate(false, false);
    EXPECT_TRUE(asked);
    EXPECT_NE(App->GetProject(), nullptr);
    EXPECT_TRUE(App->CanUndo());
    App->NewProject("");
    EXPECT_EQ(App->GetProject(), Project) << "refused again, nothing made";
}

// The history holds pointers to elements of the project, deleted ones included, so it has to be
// emptied while the project still exists. In the other order its steps would refer to a model
// already freed.
TEST_F(ApplicationTest, ClosingReleasesTheHistoryBeforeTheModelGoes)
{
    PUMLClass* c = CreateClass("C");
    // The attribute gives the class something below it, so the deletion, its undo and the second
    // deletion leave a whole subtree in the history's hands when the project closes.
    App->CreateModel(c, "Attribute", 0, nullptr, nullptr, -1, nullptr);
    App->DeleteModel(c);
    App->Undo();
    App->DeleteModel(c);
    bool historyWhileClosing = false;
    // Each report overwrites the flag, so a history event fired after the project has gone would
    // turn it back to false, even if an earlier one came in time.
    App->OnHistoryChanged
        = [&](PMorvaneApplication& app) { historyWhileClosing = app.GetProject() != nullptr; };
    ASSERT_TRUE(App->CloseProject());
    EXPECT_TRUE(historyWhileClosing) << "emptied while the project was still there";
    EXPECT_FALSE(App->CanUndo());
    EXPECT_EQ(App->GetDocumentCount(), 0);
    EXPECT_EQ(App->GetFileName(), "");
    EXPECT_EQ(App->GetEventArgModelCount(), 0);
}

// Index 0 is the project itself and separated packages follow it. The application's file name
// remains the project's, whatever units are added.
TEST_F(ApplicationTest, DocumentRootsCountTheProjectAndItsUnits)
{
    auto* package = static_cast<PUMLPackage*>(Create(Project, "Package"));
    EXPECT_EQ(App->GetDocumentCount(), 1);
    EXPECT_EQ(App->GetDocumentRootAt(0), Project);
    App->SaveProjectAs((Dir.Path() / "p.mvj").string());
    App->SeparateUnit(package, (Dir.Path() / "P.mvu").string());
    EXPECT_EQ(App->GetDocumentCount(), 2);
    EXPECT_EQ(App->GetDocumentRootAt(1), package);
    EXPECT_EQ(App->GetFileName(), (Dir.Path() / "p.mvj").string());
}

// The folder and the last part of the path are judged separately: the folder must exist, and only
// the last part is searched for forbidden characters. So a colon is refused in a:b.mvj, while
// p.mvj inside the existing folder c:d is saved.
TEST_F(ApplicationTest, SaveProjectAsChecksTheFileName)
{
    std::filesystem::create_directory(Dir.Path() / "c:d");
    const std::string dir = Dir.Path().string();
    struct TCase {
        std::string File;
        const char* Raises; // "", "directory" or "name"
    };
    const std::vector<TCase> cases {
        { dir + "/missing/p.mvj", "directory" },
        { dir + "/", "name" },
        { "", "name" },
        { dir + "/a?b.mvj", "name" },
        { dir + "/a*b.mvj", "name" },
        { dir + "/a:b.mvj", "name" },
        { dir + "/a\\b.mvj", "name" },
        { dir + "/a|b.mvj", "name" },
        { dir + "/c:d/p.mvj", "" },
        { dir + "/p.mvj", "" },
    };
    for (const TCase& c : cases) {
        const std::string kind = c.Raises;
        try {
            App->SaveProjectAs(c.File);
            // Reached only when nothing was raised, so a row that expects a refusal fails here
            // instead of passing unnoticed.
            EXPECT_EQ(kind, "") << c.File;
            EXPECT_TRUE(std::filesystem::exists(c.File)) << c.File;
        } catch (const EDirectoryNotFound& error) {
            EXPECT_EQ(kind, "directory") << c.File;
            EXPECT_EQ(error.Message(), MessageText(TMessageKey::ERR_DIRECTORY_NOT_FOUND));
        } catch (const EInvalidFileName& error) {
            EXPECT_EQ(kind, "name") << c.File;
            EXPECT_EQ(error.Message(), MessageText(TMessageKey::ERR_INVALID_FILE_NAME));
        }
    }
    // The quote stands in the folder part, so the complaint is about a folder that does not exist
    // and not about the name. A bare file name has no folder to look for and is accepted.
    EXPECT_THROW(PMorvaneApplication::ValidateFileName("x\"y/p.mvj"), EDirectoryNotFound);
    EXPECT_THROW(PMorvaneApplication::ValidateFileName("/tmp/x\"y/p.mvj"), EDirectoryNotFound);
    EXPECT_NO_THROW(PMorvaneApplication::ValidateFileName("relative.mvj"));
}

// Saving drops both directions of the history, so one step of each kind is prepared first: the
// creation can be undone and the rename redone. Saving again under the known name must do the same
// as saving under a new one.
TEST_F(ApplicationTest, SavingEmptiesTheHistory)
{
    PUMLClass* c = CreateClass("C");
    App->RenameModel(c, "D");
    App->Undo();
    ASSERT_TRUE(App->CanUndo());
    ASSERT_TRUE(App->CanRedo());
    ASSERT_TRUE(App->SaveProjectAs((Dir.Path() / "p.mvj").string()));
    EXPECT_FALSE(App->CanUndo());
    EXPECT_FALSE(App->CanRedo());
    App->RenameModel(c, "E");
    ASSERT_TRUE(App->SaveProject());
    EXPECT_FALSE(App->CanUndo());
    App->OpenProject((Dir.Path() / "p.mvj").string());
    EXPECT_NE(App->GetProject(), nullptr);
    EXPECT_FALSE(App->CanUndo());
}

// Three changes in one group become one step, and listeners hear only the opening and closing
// brackets when the group is made, undone or redone.
TEST_F(ApplicationTest, GroupedUndoFiresOnlyTheBrackets)
{
    App->BeginGroupAction();
    PUMLClass* a = CreateClass("A");
    PUMLClass* b = CreateClass("B");
    App->RenameModel(a, "C");
    EXPECT_FALSE(App->CanUndo()) << "while the group is open";
    App->EndGroupAction();
    EXPECT_EQ(TakeEvents(), (Strings { "BeginUpdate", "EndUpdate 00" }));
    EXPECT_EQ(UndoCount(), 1);

    App->Undo();
    EXPECT_EQ(TakeEvents(), (Strings { "BeginUpdate", "EndUpdate 00" }));
    // A null owner shows that the class has left the model. The object can still be read because
    // the history keeps it for a redo, which is why its name can be checked next.
    EXPECT_EQ(a->GetOwner(), nullptr);
    EXPECT_EQ(b->GetOwner(), nullptr);
    // The steps of a group are undone backwards: the rename to C is reverted first and the
    // creation after it, so the detached class carries its first name again.
    EXPECT_EQ(a->GetName(), "A") << "the last one first";
    App->Redo();
    EXPECT_EQ(TakeEvents(), (Strings { "BeginUpdate", "EndUpdate 00" }));
    EXPECT_EQ(a->GetName(), "C");
    EXPECT_EQ(b->GetOwner(), Project);

    App->RenameModel(b, "D");
    TakeEvents();
    App->Undo();
    // A step of one command is undone without brackets and fires its own events, in contrast to
    // the group above.
    EXPECT_EQ(TakeEvents(), (Strings { "ModelsChanged", "HistoryChanged" }));
}

// A cancelled group leaves nothing: no undo step, the redo history as it was, its elements freed
// and the documents it touched unmodified again when they were before.
TEST_F(ApplicationTest, ACancelledGroupLeavesTheHistoryAndTheDocumentsAsTheyWere)
{
    PUMLClass* kept = CreateClass("Kept");
    PUMLClass* undone = CreateClass("Undone");
    // Leaves one step on each side: Kept can be undone and Undone can be redone. An ordinary
    // change would throw the redo step away, so it shows whether the cancel really restores the
    // history.
    App->Undo();
    ASSERT_TRUE(App->CanRedo());
    TakeEvents();
    App->BeginGroupAction();
    // The handle becomes empty when its object is freed, so it can tell a freed class from one
    // merely taken out of the model. A plain pointer could not be examined after the cancel.
    PObjectHandle<PUMLClass> made(CreateClass("Made"));
    App->RenameModel(kept, "Renamed");
    App->CancelGroupAction();
    EXPECT_EQ(TakeEvents(), (Strings { "BeginUpdate", "EndUpdate 00" }));
    EXPECT_FALSE(App->IsUpdating());
    EXPECT_FALSE(made) << "freed, not held for a redo";
    EXPECT_EQ(kept->GetName(), "Kept");
    EXPECT_EQ(UndoCount(), 1);
    ASSERT_TRUE(App->CanRedo());
    App->Redo();
    EXPECT_EQ(undone->GetOwner(), Project) << "the redo history is the one before the group";
    EXPECT_FALSE(App->CanRedo());

    ASSERT_TRUE(App->SaveProjectAs((Dir.Path() / "p.mvj").string()));
    ASSERT_FALSE(App->IsModified());
    App->BeginGroupAction();
    CreateClass("Made");
    App->RenameModel(kept, "Renamed");
    EXPECT_TRUE(App->IsModified());
    App->CancelGroupAction();
    // The flag was set while the group ran, so the cancel has to put back the state the document
    // had when the group began and not just revert the model.
    EXPECT_FALSE(App->IsModified()) << "nothing changed";
    EXPECT_FALSE(App->CanUndo());
}

// A cancelled inner group takes back only its own part, and a document already modified stays
// so. A cancel after the history was emptied (a save, ClearHistory) holding what the group had
// made is refused, changing nothing: what came before the clear is out of reach.
TEST_F(ApplicationTest, CancellingKeepsWhatItCannotTakeBack)
{
    App->BeginGroupAction();
    CreateClass("Outer");
    App->BeginGroupAction();
    CreateClass("Inner");
    // Only the inner bracket goes. The outer one keeps the application updating and still holds
    // its own class, which becomes the single step once the group ends.
    App->CancelGroupAction();
    EXPECT_TRUE(App->IsUpdating());
    EXPECT_EQ(Project->FindByName("Inner"), nullptr);
    App->EndGroupAction();
    EXPECT_NE(Project->FindByName("Outer"), nullptr);
    ASSERT_EQ(UndoCount(), 1);
    EXPECT_TRUE(App->IsModified());

    ASSERT_TRUE(App->SaveProjectAs((Dir.Path() / "p.mvj").string()));
    App->BeginGroupAction();
    CreateClass("BeforeTheClear");
    // BeforeTheClear becomes permanent here, because the command that could have removed it is
    // gone although its group is still open. A cancel could then take back only AfterTheClear,
    // half of the group's work, and is refused instead.
    App->ClearHistory();
    PObjectHandle<PUMLClass> after(CreateClass("AfterTheClear"));
    EXPECT_THROW(App->CancelGroupAction(), EHistoryEmptiedInGroup);
    EXPECT_TRUE(after) << "nothing taken back";
    EXPECT_TRUE(App->IsUpdating()) << "the bracket is still open";
    // The refused cancel did not close the bracket, so it has to be ended in the normal way.
    // Otherwise the application would go on updating and hold back its events.
    App->EndGroupAction();
    EXPECT_FALSE(App->IsUpdating());
    EXPECT_NE(Project->FindByName("BeforeTheClear"), nullptr);
    EXPECT_TRUE(App->IsModified());
    EXPECT_EQ(UndoCount(), 1) << "what came after the clear";
    App->Undo();
    EXPECT_EQ(Project->FindByName("AfterTheClear"), nullptr);
    EXPECT_NE(Project->FindByName("BeforeTheClear"), nullptr);
}

// Group brackets belong to the caller that opened them: End and Cancel act on the caller's own,
// and a cancel never takes back what another caller made in the group meanwhile, nor answers
// success when the history lost what the caller made in it (a save or a clear): it is refused,
// changing nothing, and the bracket stays its caller's to end. Callers A and B are clients, U
// the program's own (the window).
TEST_F(ApplicationTest, AGroupBracketIsItsCallersAndItsCancelTakesBackNothingOfOthers)
{
    // Each row is a script of steps with the state expected at its end. In the first, A's cancel
    // is refused because B made Y inside the group; both then end their brackets, so X and Y
    // remain as one undo step and the document is modified.
    struct TCase {
        // "A(" begin, "A)" end, "A!" cancel, "A:X" A makes class X, "U~" the history cleared,
        // "B$" the project saved
        const char* Script;
        const char* Refused; // the cancels refused, each with why: others' changes or a clear
        const char* Remains; // the classes left, in the order made
        int UndoSteps;
        bool Modified;
    };
    // Who made what since the caller's own bracket opened decides the outcome. In "B( B:Y A( B)
    // A:X A!" Y came before A's bracket, so the cancel removes only X, although B has ended its
    // own bracket meanwhile. In "B! A( A:X B) B! A)" B has no bracket open, so its cancels and its
    // end do nothing.
    const TCase cases[] = {
        { "A( B( A:X B:Y A! B) A)", "A!others", "X Y", 1, true },
        { "A( B( A:X B:Y A) B! B)", "B!others", "X Y", 1, true },
        { "A( A:X B( B:Y A! B) A)", "A!others", "X Y", 1, true },
        { "A( A:X B:Y A! A)", "A!others", "X Y", 1, true },
        { "A( A:X U:Y A! A)", "A!others", "X Y", 1, true },
        { "U( U:Y A( A:X A! U)", "", "Y", 1, true },
        { "A( A:X B( B:Y B! A)", "", "X", 1, true },
        { "A( A:X B( B:Y B! A!", "", "", 0, false },
        { "A( B( A:X A! B:Y B!", "", "", 0, false },
        { "B( B:Y A( B) A:X A!", "", "Y", 1, true },
        { "B! A( A:X B) B! A)", "", "X", 1, true },
        { "B( B:Y A( A:X U~ A:Z A! B) A)", "A!cleared", "Y X Z", 1, true },
        { "A( A:X A$ A! A)", "A!cleared", "X", 0, false },
        { "A( A:X B$ A! A)", "A!cleared", "X", 0, false },
        { "A( A:X U$ A! A)", "A!cleared", "X", 0, false },
        { "A( A:X B:Y U~ A! A)", "A!cleared", "X Y", 0, true },
        { "A( A:X B( U~ B:Y B! A! A)", "A!cleared", "X", 0, true },
        // Nothing of the caller's was lost: what is left of its work is taken back.
        { "B:Y A( U~ A:X A!", "", "Y", 0, true },
        { "A( B:Y U~ A:X A!", "", "Y", 0, true },
        { "B( B:Y U~ A( A:X A! B)", "", "Y", 0, true },
    };
    const std::string others = MessageText(TMessageKey::ERR_OTHERS_CHANGES_IN_GROUP);
    const std::string cleared = MessageText(TMessageKey::ERR_HISTORY_EMPTIED_IN_GROUP);
    const auto join = [](const std::vector<std::string>& words) {
        std::string text;
        for (const std::string& word : words)
            text += (text.empty() ? "" : " ") + word;
        return text;
    };
    int row = 0;
    for (const TCase& c : cases) {
        App->NewProject("");
        Project = App->GetProject();
        // Every row starts from a saved project, which gives an unmodified document, an empty
        // history and a file name for the "$" steps. The row number keeps the files apart.
        ASSERT_TRUE(App->SaveProjectAs((Dir.Path() / ("row" + std::to_string(++row) + ".mvj")).string()));
        std::vector<std::string> refused;
        for (const std::string& step : SplitString(c.Script, ' ')) {
            // The caller's identity lasts for this one step: 0 for the program, 1 for A and 2 for
            // B. Both the brackets and the classes made are credited to whoever is current at that
            // moment.
            const TScopedCaller caller(App.get(), step[0] == 'U' ? 0 : step[0] == 'A' ? 1 : 2);
            if (step[1] == '(') {
                App->BeginGroupAction();
            } else if (step[1] == ')') {
                App->EndGroupAction();
            } else if (step[1] == ':') {
                CreateClass(step.substr(2));
            } else if (step[1] == '~') {
                App->ClearHistory();
            } else if (step[1] == '$') {
                EXPECT_TRUE(App->SaveProject());
            } else {
                // Depth, update count and number of classes are noted before the cancel, because a
                // refusal must leave all three exactly as they were.
                const int depth = App->GetCommandExecutor().GetGroupDepth();
                const int updates = App->GetUpdateCount();
                const int classes = Project->GetOwnedElementCount();
                try {
                    App->CancelGroupAction();
                } catch (const Exception& error) {
                    const std::string text = error.what();
                    // The two known refusals are shortened to the words the table uses. Any other
                    // message is kept whole, so an unexpected error shows up in the comparison
                    // with its own text.
                    refused.push_back(step
                        + (text == others         ? "others"
                                : text == cleared ? "cleared"
                                                  : text));
                    EXPECT_EQ(App->GetCommandExecutor().GetGroupDepth(), depth) << "still open";
                    EXPECT_EQ(App->GetUpdateCount(), updates);
                    EXPECT_EQ(Project->GetOwnedElementCount(), classes) << "nothing taken back";
                }
            }
        }
        std::vector<std::string> names;
        for (int i = 0; i < Project->GetOwnedElementCount(); ++i)
            names.push_back(Project->GetOwnedElementAt(i)->GetName());
        EXPECT_EQ(join(refused), c.Refused) << c.Script;
        EXPECT_EQ(join(names), c.Remains) << c.Script;
        EXPECT_EQ(UndoCount(), c.UndoSteps) << c.Script;
        EXPECT_EQ(App->IsModified(), c.Modified) << c.Script;
        EXPECT_FALSE(App->IsUpdating()) << c.Script;
        EXPECT_FALSE(App->GetCommandExecutor().IsGroupOpen()) << c.Script;
        // Past a clear the step holds only what came after it.
        if (c.UndoSteps > 0 && std::string_view(c.Script).find_first_of("~$") == std::string_view::npos) {
            // Rows with a clear or a save are left out, since their earlier classes can no longer
            // be undone and would rightly remain.
            App->Undo();
            EXPECT_EQ(Project->GetOwnedElementCount(), 0) << c.Script << ": one step holds all that is left";
        }
    }
}

// A group that changed nothing is no step: the next Undo takes back what came before it, and
// the redo history stays.
TEST_F(ApplicationTest, AGroupThatChangedNothingIsNoStep)
{
    // Undoing Second leaves a redo step that any recorded change would discard. Renaming First to
    // the name it already has must therefore record nothing, and the later Undo has to reach
    // First's creation.
    PUMLClass* first = CreateClass("First");
    CreateClass("Second");
    App->Undo();
    App->BeginGroupAction();
    App->RenameModel(first, "First");
    App->EndGroupAction();
    EXPECT_EQ(UndoCount(), 1);
    EXPECT_TRUE(App->CanRedo());
    App->Undo();
    EXPECT_EQ(first->GetOwner(), nullptr);
}

// What an update held back includes the views' own texts: closing it brings every diagram up to
// date, also one never opened, so that a picture or a printout of it shows the model as it is.
TEST_F(ApplicationTest, ClosingAnUpdateBringsTheViewsOfEveryDiagramUpToDate)
{
    PUMLClass* c = CreateClass("Before");
    ShowOnDiagram(Project, { c });
    PUMLClassView* view = nullptr;
    // The class may have views of other kinds as well, so the list is searched for the first class
    // view. The label found through it is the text a diagram would show for the name.
    for (int i = 0; i < c->GetViewCount() && !view; ++i)
        view = dynamic_cast<PUMLClassView*>(c->GetViewAt(i));
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->GetNameCompartment(), nullptr);
    const PLabelView* name = view->GetNameCompartment()->GetNameLabel();
    ASSERT_NE(name, nullptr);
    App->BeginUpdate();
    App->BeginUpdate();
    App->RenameModel(c, "After");
    // The inner call passes the same second flag as the outer one, but the label must not change
    // yet: the views are brought up to date only when the outermost update closes.
    App->EndUpdate(false, true);
    EXPECT_NE(name->GetText(), "After") << "still inside the outer update";
    App->EndUpdate(true, true);
    EXPECT_EQ(name->GetText(), "After");
}

// Replacing the project in the middle of a group frees the elements that the group's earlier
// commands refer to. Those commands must be dropped while the bracket stays open, or the later
// Undo would work on freed classes.
TEST_F(ApplicationTest, AGroupOpenAcrossANewProjectKeepsNothingOfTheOldOne)
{
    App->BeginGroupAction();
    PUMLClass* c = CreateClass("C");
    App->RenameModel(c, "D");
    App->NewProject("");
    Project = App->GetProject();
    ASSERT_NE(Project, nullptr);
    // A new project may not be empty, so the count is taken before E is made and the undo is
    // compared with it instead of with zero.
    const int before = Project->GetOwnedModelCount();
    PUMLClass* e = CreateClass("E");
    App->EndGroupAction();
    ASSERT_EQ(UndoCount(), 1);
    App->Undo();
    EXPECT_EQ(e->GetOwner(), nullptr) << "the group holds what came after the new project only";
    EXPECT_EQ(Project->GetOwnedModelCount(), before);
    App->Redo();
    EXPECT_EQ(e->GetOwner(), Project);
}

// With the shipped standard profile registered, as the build installs it.
class ApplicationProfileTest : public ApplicationTest {
protected:
    // The base SetUp runs first, so the project it makes exists before any profile is loaded, and
    // the first check of the next test relies on that. The registry template gets the source data
    // folder in place of its marker and must be written before LoadProfiles reads it.
    void SetUp() override
    {
        ApplicationTest::SetUp();
        const std::filesystem::path data = std::filesystem::path(MORVANE_SOURCE_DIR) / "data";
        WriteDropIn("profile-umlstandard.reg",
            ReplaceAll(ReadFileBytes(data / "registry" / "profile-umlstandard.reg.in"),
                "@MORVANE_PROGRAM_DIR@", data.string()));
        GlobalExtensionManager()->LoadProfiles();
    }
};

// Making a new project empties the selection, asks whether the old one may close, and only later
// reports the new one as opened. The profile is then counted in both the project's document and
// the global extension manager.
TEST_F(ApplicationProfileTest, NewProjectIncludesAutoIncludeProfilesAndEmptiesTheHistory)
{
    EXPECT_EQ(App->GetProjectDocument()->GetIncludedProfileCount(), 0) << "made before the profile was known";
    CreateClass("C");
    TakeEvents();
    // The old project is freed: its block may come back for the new one.
    const std::string oldIdentity = Project->GetGuid();
    App->NewProject("");
    ASSERT_NE(App->GetProject(), nullptr);
    EXPECT_NE(App->GetProject()->GetGuid(), oldIdentity);
    Project = App->GetProject();
    EXPECT_FALSE(App->CanUndo());
    const Strings events = TakeEvents();
    // Guards the two indexed reads below, which would run past the end of a shorter list.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0], "SelectionChanged") << "the selection is emptied first";
    EXPECT_EQ(events[1], "ProjectCloseQuery");
    EXPECT_NE(std::find(events.begin(), events.end(), "ProjectOpened"), events.end());
    ASSERT_EQ(App->GetProjectDocument()->GetIncludedProfileCount(), 1);
    EXPECT_EQ(App->GetProjectDocument()->GetIncludedProfileAt(0), "UMLStandard");
    EXPECT_EQ(GlobalExtensionManager()->GetIncludedProfileCount(), 1);
}

TEST_F(ApplicationProfileTest, ExcludingAProfileEmptiesTheHistoryIncludingKeepsIt)
{
    CreateClass("C");
    // The modified flag is cleared before each of the two calls, so each has to set it by itself.
    // The class made above supplies the step that including must keep and excluding must drop.
    App->GetProjectDocument()->SetModified(false);
    App->IncludeProfile("UMLStandard");
    EXPECT_TRUE(App->CanUndo());
    EXPECT_TRUE(App->IsModified());
    App->GetProjectDocument()->SetModified(false);
    App->ExcludeProfile("UMLStandard");
    EXPECT_FALSE(App->CanUndo());
    EXPECT_TRUE(App->IsModified());
    EXPECT_EQ(App->GetProjectDocument()->GetIncludedProfileCount(), 0);
}

// The history can be discarded by a static call that does not go through the application object,
// yet listeners still have to learn that their undo steps are gone. An empty history has lost
// nothing, so nothing is reported for it.
TEST_F(ApplicationTest, AHistoryDiscardedOutsideTheCommandsIsReportedBeforeItsChange)
{
    std::vector<std::string> reports;
    App->OnHistoryDiscarded = [&](PMorvaneApplication&) { reports.push_back("discarded"); };
    App->OnHistoryChanged = [&](PMorvaneApplication&) { reports.push_back("changed"); };
    PEngine::DiscardEveryHistory();
    EXPECT_TRUE(reports.empty()) << "an empty history is not reported";
    CreateClass("C");
    reports.clear();
    App->BeginUpdate();
    PEngine::DiscardEveryHistory();
    App->EndUpdate(false, false);
    EXPECT_FALSE(App->CanUndo());
    // Only the discard is reported. The change event stays silent even after the update has
    // closed, so a listener that must know of the loss cannot rely on it alone.
    EXPECT_EQ(reports, Strings { "discarded" }) << "told also while an update holds the other events back";
}

TEST_F(ApplicationTest, LoweringTheHistoryLimitDropsTheOldestSteps)
{
    std::vector<PUMLClass*> classes;
    for (const char* name : { "A", "B", "C", "D", "E" })
        classes.push_back(CreateClass(name));
    // Drops the five creations, so the history holds nothing but the renames that follow.
    App->ClearHistory();
    for (PUMLClass* c : classes)
        App->RenameModel(c, c->GetName() + "2");
    App->Undo();
    // After the undo, four renames (A to D) can be undone and one (E) redone. A limit of 2 drops
    // the oldest two, A and B, and leaves the redo step alone. Two undos then restore D and C,
    // while B keeps the name B2.
    App->SetHistoryLimit(2);
    EXPECT_EQ(UndoCount(), 2);
    EXPECT_EQ(RedoCount(), 1);
    App->Undo();
    App->Undo();
    EXPECT_FALSE(App->CanUndo());
    EXPECT_EQ(classes[1]->GetName(), "B2") << "its step was dropped";
    EXPECT_EQ(classes[2]->GetName(), "C");
    EXPECT_EQ(classes[3]->GetName(), "D");
}

TEST_F(ApplicationTest, LogPassesThroughTheLogManager)
{
    App->Log("hello");
    ASSERT_FALSE(Logs.empty());
    EXPECT_EQ(Logs.back(), "hello");
}

} // namespace

namespace {

// The names of the document's sub-units' files, in its order, each with its own sub-units.
std::string UnitTree(const PUMLUnitDocument& document)
{
    // Every unit is written as its file name and a pair of brackets around its own sub-units, so
    // Zeta.mvu() has none, and Inner below Alpha would read Alpha.mvu(Inner.mvu()). Order and
    // nesting can thus be compared as one string.
    std::string text;
    for (int i = 0; i < document.GetSubUnitDocumentCount(); ++i) {
        const PUMLUnitDocument& unit = *document.GetSubUnitDocumentAt(i);
        text += std::filesystem::path(unit.GetFileName()).filename().string() + "(" + UnitTree(unit) + ")";
    }
    return text;
}

// A unit whose file cannot be written is no unit: the package stays where it was with the
// documents as they were, and the project saved afterwards still holds it with its content.
TEST_F(ApplicationTest, ASeparationWhoseUnitCannotBeWrittenChangesNothing)
{
    namespace fs = std::filesystem;
    auto* zeta = static_cast<PUMLPackage*>(App->CreateModelWithName(Project, "Package", "Zeta"));
    auto* alpha = static_cast<PUMLPackage*>(App->CreateModelWithName(Project, "Package", "Alpha"));
    auto* inner = static_cast<PUMLPackage*>(App->CreateModelWithName(alpha, "Package", "Inner"));
    auto* omega = static_cast<PUMLPackage*>(App->CreateModelWithName(Project, "Package", "Omega"));
    CreateClass("AlphaClass", alpha);
    ASSERT_TRUE(App->SaveProjectAs((Dir.Path() / "p.mvj").string()));
    // Zeta before Alpha's unit Inner, Omega after it: a separation of Alpha takes Inner over.
    for (PUMLPackage* package : { zeta, inner, omega })
        ASSERT_NE(App->SeparateUnit(package, (Dir.Path() / (package->GetName() + ".mvu")).string()), nullptr);
    ASSERT_TRUE(App->SaveProject());
    // Inner hangs directly under the project although its package lies in Alpha, because Alpha is
    // not a unit. Separating Alpha would move Inner below it, and a failed attempt must put it
    // back between Zeta and Omega.
    ASSERT_EQ(UnitTree(*App->GetProjectDocument()), "Zeta.mvu()Inner.mvu()Omega.mvu()");
    // An unsaved change gives the failed separations something to spoil: an undo step, a modified
    // project, and a text that has to reach the file in the end.
    App->ChangeModelAttribute(alpha, "Documentation", "changed");
    // Gathers the unit tree, the number of units, whether Alpha is a unit, the project's modified
    // flag and the undo count into one string, so any difference after a failure shows in a single
    // comparison.
    const auto state = [&] {
        return UnitTree(*App->GetProjectDocument()) + "|" + std::to_string(App->GetUnitDocumentCount()) + "|"
            + std::to_string(alpha->IsDocumentElement())
            + std::to_string(App->GetProjectDocument()->IsModified()) + "|" + std::to_string(UndoCount());
    };
    const std::string before = state();

    fs::create_directory(Dir.Path() / "folder.mvu");
    // The old content and the read-only mode are both checked at the end: a write that fails
    // halfway must neither truncate the file nor leave it writable.
    const fs::path locked = Dir.Write("Locked.mvu", "old");
    ASSERT_EQ(::chmod(locked.c_str(), 0444), 0);
    struct Case {
        const char* Label;
        fs::path File;
        bool FullDisk;
    };
    std::vector<Case> cases { { "a folder", Dir.Path() / "folder.mvu", false },
        { "a read-only file, the disk full", locked, true },
        { "a new file, the disk full", Dir.Path() / "New.mvu", true } };
    // Root writes into any folder: a read-only folder refuses only other users.
    if (::geteuid() != 0) {
        fs::create_directory(Dir.Path() / "locked");
        ::chmod((Dir.Path() / "locked").c_str(), 0555);
        cases.push_back({ "a read-only folder", Dir.Path() / "locked" / "Alpha.mvu", false });
    }
    for (const Case& c : cases) {
        TakeEvents();
        {
            std::optional<TFileSizeLimit> full;
            // The limit is set only for the full-disk cases and ends with the enclosing block, so
            // it cannot disturb the checks and the saving that follow.
            if (c.FullDisk)
                full.emplace(256);
            EXPECT_THROW(App->SeparateUnit(alpha, c.File.string()), Exception) << c.Label;
        }
        EXPECT_EQ(state(), before) << c.Label;
        // Inner's package must be tied to its own document again, with the same file. The tree
        // alone would not show a package left pointing at the document that was taken back.
        EXPECT_EQ(inner->GetDocument()->GetFileName(), (Dir.Path() / "Inner.mvu").string()) << c.Label;
        // Listeners heard the unit made and taken back.
        const Strings events = TakeEvents();
        EXPECT_NE(std::find(events.begin(), events.end(), "UnitMerged"), events.end()) << c.Label;
    }
    EXPECT_EQ(ReadFileBytes(locked), "old");
    EXPECT_TRUE(IsFileReadOnly(locked));
    // The failed attempt must not leave a partly written file behind where there was none before.
    EXPECT_FALSE(fs::exists(Dir.Path() / "New.mvu"));
    ::chmod((Dir.Path() / "locked").c_str(), 0755);

    // Saving and reading back proves that the state in memory was truly whole: Alpha comes back
    // inside the project's own file with its class, its changed documentation and Inner, which is
    // still a unit of its own.
    ASSERT_TRUE(App->SaveProject());
    ASSERT_TRUE(App->OpenProject((Dir.Path() / "p.mvj").string()));
    auto* reopened = dynamic_cast<PUMLPackage*>(App->GetProject()->FindByName("Alpha"));
    ASSERT_NE(reopened, nullptr);
    EXPECT_FALSE(reopened->IsDocumentElement());
    EXPECT_NE(reopened->FindByName("AlphaClass"), nullptr);
    EXPECT_NE(reopened->FindByName("Inner"), nullptr);
    EXPECT_EQ(reopened->GetDocumentation(), "changed");
    EXPECT_EQ(UnitTree(*App->GetProjectDocument()), "Zeta.mvu()Inner.mvu()Omega.mvu()");
}

} // namespace
