/*
 * Drives copy, cut and paste through the application against an in-memory clipboard, then compares
 * the clipboard's kind, the undo step count and what the diagrams and models own. The selection
 * decides what is copied: one selected model goes as a model, selected views go as views. A pasted
 * model then needs a selected model to hold it, while pasted views need an active diagram.
 * Refusals show up either as a false result or as an exception whose message is the reason. Step
 * counts are compared with a baseline read inside each test, because creating elements adds steps
 * as well.
 */
#include "appcore/tests/application_fixture.h"
#include "diagrams/clipboard/clipboard_manager.h"
#include "framework/model/document.h"
#include "framework/views/diagram_view.h"
#include "nls/messages/message_table.h"
#include "platform/ui/memory_clipboard.h"
#include "umlmodel/generated/uml_classes.h"

#include <functional>

namespace {

using Strings = std::vector<std::string>;

// The project starts with classes C and D, joined by an association and shown on one active
// diagram. That diagram owns three views: C's at index 0, D's, and the association's edge.
class ApplicationClipboardTest : public ApplicationTest {
protected:
    void SetUp() override
    {
        ApplicationTest::SetUp();
        // The application receives the address of a fixture member, which TearDown releases before
        // the member is destroyed.
        App->InitializeClipboard(&Clipboard);
        C = CreateClass("C");
        D = CreateClass("D");
        Create(Project, "Association", C, D);
        Diagram = ShowOnDiagram(Project, { C, D });
        App->SetActiveDiagram(Diagram);
        // Drops the events raised while the project was built, so a test's first TakeEvents
        // returns just what the test caused.
        TakeEvents();
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown even after a fatal failure in SetUp, hence the null test. The
        // release precedes the base teardown, while App and Clipboard both still exist.
        if (App)
            App->FinalizeClipboard();
        ApplicationTest::TearDown();
    }

    TMemoryClipboard Clipboard;
    PUMLClass* C = nullptr;
    PUMLClass* D = nullptr;
    PDiagramView* Diagram = nullptr;
};

// The two refused copies leave the clipboard unwritten and make one request between them, the
// message about too many models. Copying with nothing selected is silent.
TEST_F(ApplicationClipboardTest, CopiesOneModelOrTheSelectedViews)
{
    EXPECT_EQ(App->GetClipboardKind(), PClipboardManager::ckNone);
    EXPECT_FALSE(App->Copy()) << "nothing selected";
    App->SelectModel(C);
    App->SelectAdditionalModel(D);
    EXPECT_FALSE(App->Copy());
    ASSERT_EQ(Port.Requests.size(), 1u);
    EXPECT_EQ(Port.Requests[0].Text, MessageText(TMessageKey::ERR_MODEL_COPY_EXCEEDED));
    EXPECT_EQ(Clipboard.SetCount, 0);

    // SelectModel replaces the pair selected above. Events are dropped again before the copy, so
    // the list compared below holds the copy's own event alone.
    App->SelectModel(C);
    TakeEvents();
    EXPECT_TRUE(App->Copy());
    EXPECT_EQ(App->GetClipboardKind(), PClipboardManager::ckModel);
    EXPECT_EQ(App->GetClipboardElementKind(), "UMLClass");
    EXPECT_EQ(App->GetClipboardCopyContext(), Project->GetGuid());
    EXPECT_EQ(TakeEvents(), Strings { "ClipboardChanged 0" });

    App->SelectView(Diagram->GetOwnedViewAt(0));
    EXPECT_TRUE(App->Copy());
    EXPECT_EQ(App->GetClipboardKind(), PClipboardManager::ckViews);
}

// Cut deletes only what it managed to copy, so a failed copy adds no step. Cutting C's view takes
// the diagram from 3 views to 1 in a single step and leaves the class itself in the project.
TEST_F(ApplicationClipboardTest, CutOfWhatCannotBeCopiedDeletesNothing)
{
    App->SelectModel(Project);
    const int steps = UndoCount();
    EXPECT_FALSE(App->Cut()) << "a project cannot be copied";
    EXPECT_EQ(UndoCount(), steps);
    App->SelectView(Diagram->GetOwnedViewAt(0));
    EXPECT_TRUE(App->Cut());
    EXPECT_EQ(UndoCount(), steps + 1);
    EXPECT_EQ(Diagram->GetOwnedViewCount(), 1) << "the class view and its edge went";
    EXPECT_EQ(C->GetOwner(), Project);
}

// The pasted view shows the original C, not a duplicate of the model. The association's edge does
// not come along when just one of its ends was copied.
TEST_F(ApplicationClipboardTest, PastedViewsJoinTheActiveDiagramInOneStep)
{
    App->SelectView(Diagram->GetOwnedViewAt(0));
    ASSERT_TRUE(App->Copy());
    PDiagramView* other = CreateDiagramView(Project, "ClassDiagram");
    App->SetActiveDiagram(other);
    // Read after the second diagram exists, so its creation is not counted as part of the paste.
    const int steps = UndoCount();
    App->Paste();
    EXPECT_EQ(UndoCount(), steps + 1);
    ASSERT_EQ(other->GetOwnedViewCount(), 1);
    EXPECT_EQ(other->GetOwnedViewAt(0)->GetModel(), C);
    App->Undo();
    EXPECT_EQ(other->GetOwnedViewCount(), 0);
}

// With no diagram open there is nothing to cut from nor to paste views into: both are refused
// with the reason, where they used to do nothing and pass for done. A model selected still goes
// out and in without a diagram.
TEST_F(ApplicationClipboardTest, CutAndPasteWithNoDiagramOpenAreRefusedUnlessAModelIsSelected)
{
    // Turns the outcome of a call into text: the exception's message, or "done" when nothing was
    // raised. The last return spells out std::string because both returns of a lambda must deduce
    // the same type.
    const auto answer = [](const std::function<void()>& step) {
        try {
            step();
        } catch (const Exception& error) {
            return error.Message();
        }
        return std::string("done");
    };
    const std::string refusal = MessageText(TMessageKey::ERR_CLIPBOARD_NO_OPENED_DGM);
    App->SelectView(Diagram->GetOwnedViewAt(0));
    ASSERT_TRUE(App->Copy());
    App->SetActiveDiagram(nullptr);
    const int steps = UndoCount();
    const int views = Diagram->GetOwnedViewCount();
    EXPECT_EQ(answer([this] { App->Paste(); }), refusal) << "views on the clipboard";
    EXPECT_EQ(answer([this] { App->Cut(); }), refusal);
    // Replaces the copied views with text the application does not recognise, so the next refusal
    // depends on the missing diagram and not on the clipboard's content.
    Clipboard.ForeignCopy({ { "text/plain", "hello" } });
    EXPECT_EQ(answer([this] { App->Paste(); }), refusal) << "nothing on the clipboard";
    EXPECT_EQ(UndoCount(), steps);
    EXPECT_EQ(Diagram->GetOwnedViewCount(), views);
    EXPECT_TRUE(Port.Requests.empty());

    PModel* target = Create(Project, "Package");
    App->SelectModel(D);
    EXPECT_TRUE(App->Cut());
    // The cut class can still be read through D although nothing owns it; the pasted one is
    // recognised by its name.
    EXPECT_EQ(D->GetOwner(), nullptr);
    App->SelectModel(target);
    App->Paste();
    EXPECT_EQ(UndoCount(), steps + 3) << "made the package, cut and pasted";
    ASSERT_EQ(target->MOF_GetCollectionCount("OwnedElements"), 1);
    EXPECT_EQ(target->MOF_GetCollectionItem("OwnedElements", 0)->MOF_GetAttribute("Name"), "D");
}

// A model pastes into exactly one selected model that can hold it. Anything else is refused with
// its reason as the call's error, never a box (a script's call has no one to answer it; the
// window shows the error in its own box), and pastes nothing: no step, no element.
TEST_F(ApplicationClipboardTest, ModelPasteIsRefusedWithItsReasonUnlessOneSelectedModelCanHoldIt)
{
    PModel* model = Create(Project, "Model");
    PModel* attribute = Create(C, "Attribute");
    const std::string none = MessageText(TMessageKey::ERR_MODEL_PASTE_NO_TARGET);
    const std::string several = MessageText(TMessageKey::ERR_MODEL_PASTE_EXCEEDED);
    const std::string improper = MessageText(TMessageKey::ERR_IMPROPER_ELEMENET);
    // One refused paste: what is copied, what is selected as the target, whether a diagram is
    // active, and the message expected.
    struct TCase {
        const char* Name;
        PModel* Copied;
        std::vector<PModel*> Selected;
        bool DiagramOpen;
        std::string Refusal;
    };
    // The first two rows differ only in the active diagram, which shows that a diagram does not
    // serve as the target for a model. The project already owns C, yet the fourth row refuses a
    // copy of it there, so an existing owner is no guide to where a paste fits.
    const TCase cases[] = {
        { "nothing selected, no diagram open", C, {}, false, none },
        { "nothing selected", C, {}, true, none },
        { "two selected", C, { Project, model }, true, several },
        { "a class into the project", C, { Project }, false, improper },
        { "an attribute into a model", attribute, { model }, false, improper },
        { "a model into a class", model, { D }, false, improper },
        { "a class into an attribute", C, { attribute }, true, improper },
    };
    // Counts the children of five possible owners, so a paste that landed in the wrong one of them
    // is noticed too. The casts give the braced list a single element type, which the range-based
    // loop requires.
    const auto owned = [&] {
        std::vector<int> counts;
        for (PModel* owner : { static_cast<PModel*>(Project), model, static_cast<PModel*>(C),
                 static_cast<PModel*>(D), attribute })
            counts.push_back(owner->GetOwnedModelCount());
        return counts;
    };
    for (const TCase& c : cases) {
        // Copy reads the selection, so it has to run before the selection is cleared and rebuilt
        // as the paste target.
        App->SelectModel(c.Copied);
        ASSERT_TRUE(App->Copy()) << c.Name;
        App->DeselectAll();
        for (PModel* target : c.Selected)
            App->SelectAdditionalModel(target);
        App->SetActiveDiagram(c.DiagramOpen ? Diagram : nullptr);
        const int steps = UndoCount();
        const std::vector<int> before = owned();
        // No row expects this text, so a paste that goes through without raising fails the
        // comparison.
        std::string answer = "done";
        try {
            App->Paste();
        } catch (const Exception& error) {
            answer = error.Message();
        }
        EXPECT_EQ(answer, c.Refusal) << c.Name;
        EXPECT_TRUE(Port.Requests.empty()) << c.Name << ": no box";
        // The expectations do not stop the loop, so a request left here would also fail the rows
        // that follow.
        Port.Requests.clear();
        EXPECT_EQ(UndoCount(), steps) << c.Name;
        EXPECT_EQ(owned(), before) << c.Name << ": nothing pasted";
    }

    // The same copies where they fit.
    const int steps = UndoCount();
    // The last row left the diagram active, so these pastes go to the selected model even with a
    // diagram open. Copying adds no step: two copies and two pastes give steps + 2.
    const int features = D->GetOwnedModelCount();
    App->SelectModel(attribute);
    ASSERT_TRUE(App->Copy());
    App->SelectModel(D);
    App->Paste();
    EXPECT_EQ(D->GetOwnedModelCount(), features + 1);
    const int models = Project->GetOwnedModelCount();
    App->SelectModel(model);
    ASSERT_TRUE(App->Copy());
    App->SelectModel(Project);
    App->Paste();
    EXPECT_EQ(Project->GetOwnedModelCount(), models + 1);
    EXPECT_EQ(UndoCount(), steps + 2);
    EXPECT_TRUE(Port.Requests.empty());
}

// Copying a diagram selects its views first and then copies them. An empty one yields no selection
// and no write.
TEST_F(ApplicationClipboardTest, CopyingTheActiveDiagramSelectsAll)
{
    PDiagramView* empty = CreateDiagramView(Project, "ClassDiagram");
    App->SetActiveDiagram(empty);
    App->CopyActiveDiagram();
    EXPECT_EQ(Clipboard.SetCount, 0);
    EXPECT_EQ(App->GetSelectedViewCount(), 0);
    App->SetActiveDiagram(Diagram);
    App->CopyActiveDiagram();
    EXPECT_EQ(Clipboard.SetCount, 1);
    EXPECT_GE(App->GetSelectedViewCount(), Diagram->GetOwnedViewCount()) << "every view tree";
    // Neither an empty diagram nor null writes to the clipboard, so the count stays at the one
    // write made for Diagram.
    App->CopyDiagram(empty);
    App->CopyDiagram(nullptr);
    EXPECT_EQ(Clipboard.SetCount, 1);
}

TEST_F(ApplicationClipboardTest, ForeignContentIsNothingToPaste)
{
    App->SelectModel(C);
    ASSERT_TRUE(App->Copy());
    TakeEvents();
    Clipboard.ForeignCopy({ { "text/plain", "hello" } });
    EXPECT_EQ(App->GetClipboardKind(), PClipboardManager::ckNone);
    EXPECT_EQ(TakeEvents(), Strings { "ClipboardChanged 2" });
    const int steps = UndoCount();
    // With a diagram active and C selected, Paste returns quietly here; the same content raises an
    // error when no diagram is open.
    App->Paste();
    EXPECT_EQ(UndoCount(), steps);
}

} // namespace
