#include "appcore/tests/application_fixture.h"
#include "diagrams/clipboard/clipboard_manager.h"
#include "framework/model/document.h"
#include "framework/views/diagram_view.h"
#include "nls/messages/message_table.h"
#include "platform/ui/memory_clipboard.h"
#include "umlmodel/generated/uml_classes.h"

namespace {

using Strings = std::vector<std::string>;

class ApplicationClipboardTest : public ApplicationTest {
protected:
    void SetUp() override
    {
        ApplicationTest::SetUp();
        App->InitializeClipboard(&Clipboard);
        C = CreateClass("C");
        D = CreateClass("D");
        Create(Project, "Association", C, D);
        Diagram = ShowOnDiagram(Project, { C, D });
        App->SetActiveDiagram(Diagram);
        TakeEvents();
    }
    void TearDown() override
    {
        if (App)
            App->FinalizeClipboard();
        ApplicationTest::TearDown();
    }

    TMemoryClipboard Clipboard;
    PUMLClass* C = nullptr;
    PUMLClass* D = nullptr;
    PDiagramView* Diagram = nullptr;
};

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

TEST_F(ApplicationClipboardTest, PastedViewsJoinTheActiveDiagramInOneStep)
{
    App->SelectView(Diagram->GetOwnedViewAt(0));
    ASSERT_TRUE(App->Copy());
    PDiagramView* other = CreateDiagramView(Project, "ClassDiagram");
    App->SetActiveDiagram(other);
    const int steps = UndoCount();
    App->Paste();
    EXPECT_EQ(UndoCount(), steps + 1);
    ASSERT_EQ(other->GetOwnedViewCount(), 1);
    EXPECT_EQ(other->GetOwnedViewAt(0)->GetModel(), C);
    App->Undo();
    EXPECT_EQ(other->GetOwnedViewCount(), 0);
}

TEST_F(ApplicationClipboardTest, ModelPasteNeedsExactlyOneTarget)
{
    App->SelectModel(C);
    ASSERT_TRUE(App->Copy());
    App->SelectModel(C);
    App->SelectAdditionalModel(D);
    const int steps = UndoCount();
    App->Paste();
    ASSERT_EQ(Port.Requests.size(), 1u);
    EXPECT_EQ(Port.Requests[0].Text, MessageText(TMessageKey::ERR_MODEL_PASTE_EXCEEDED));
    EXPECT_EQ(Port.Requests[0].Buttons, unsigned(mbOK));
    EXPECT_EQ(UndoCount(), steps);
}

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
    App->Paste();
    EXPECT_EQ(UndoCount(), steps);
}

} // namespace
