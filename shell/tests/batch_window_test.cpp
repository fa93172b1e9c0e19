// A script brackets its changes (an update or a group action) and may take out of the model, and
// free, what the window shows meanwhile; the window hears of none of it until the bracket ends
// and keeps drawing in between. Nothing of the window may read what was freed, then or later,
// and when the bracket ends the window shows what is selected then.

#include "shell/tests/main_controller_fixture.h"

#include "appcore/application/morvane_application.h"
#include "diagrams/frames/working_area_frame.h"
#include "framework/model/model.h"
#include "framework/views/view.h"
#include "panels/editors/collection_editor_form.h"
#include "panels/info/information_frame.h"
#include "panels/inspector/inspector_frame.h"
#include "panels/inspector/property_editor.h"
#include "panels/quick_dialogs/quick_dialog_manager.h"
#include "shell/main/main_controller.h"
#include "shell/main/main_form.h"
#include "umlmodel/generated/uml_diagram.h"
#include "umlmodel/generated/uml_project.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPixmap>
#include <functional>
#include <vector>

namespace {

class BatchWindowTest : public MainControllerTest {
protected:
    // The event loop runs while a script's bracket is open: the window repaints throughout.
    void Settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        const QPixmap shown = Form->grab();
        EXPECT_FALSE(shown.isNull());
    }

    // A saved project with the model "Shop", whose class diagram is in front, and on it the
    // class K placed last (one undo step), selected: the inspector shows it, the collection
    // editor is open on it, the information pane has a message about it and its quick dialog
    // is open.
    void BuildScene()
    {
        App->NewProject({});
        ASSERT_TRUE(App->SaveProjectAs((Files.Path() / "batch.mvj").string()));
        Shop = App->CreateModelWithName(App->GetProject(), "Model", "Shop");
        Diagram = App->CreateDiagram(Shop, "ClassDiagram", false);
        Main->HandleOpenDiagramRequest(Diagram);
        KView = PlaceClass(Diagram->GetDiagramView(), 40, 40);
        ASSERT_NE(KView, nullptr);
        K = KView->GetModel();
        // The explorer shows what it was asked to once the events have run, selecting it.
        Settle();
        ASSERT_EQ(Form->GetWorkingArea()->GetOpenedDiagramCount(), 1);
        App->SelectView(KView);
        TInspectorFrame& inspector = *Form->GetInspector();
        inspector.OpenCollectionEditor();
        Form->GetInformationFrame()->AddMessageItem(0, "K", K);
        Form->GetQuickDialogManager()->ShowQuickDialogAt(KView, { 0, 0 }, { 50, 50 }, true);
        Settle();
        ASSERT_EQ(App->GetSelectedModelCount(), 1);
        ASSERT_EQ(App->GetSelectedModelAt(0), K);
        ASSERT_EQ(inspector.GetInspectedAt(0), K);
        ASSERT_EQ(inspector.GetCollectionEditor()->GetElement(), K);
        ASSERT_TRUE(inspector.GetCollectionEditor()->isVisible());
        ASSERT_EQ(Form->GetQuickDialogManager()->GetOpenDialogs().size(), 1u);
    }

    // The inspector shows the selected models, all in the model (an undone or deleted one has
    // lost its meta class).
    void ExpectInspectorFollowsSelection()
    {
        std::vector<PElement*> selected;
        for (int i = 0; i < App->GetSelectedModelCount(); ++i) {
            selected.push_back(App->GetSelectedModelAt(i));
            EXPECT_NE(selected.back()->GetMetaClass(), nullptr);
        }
        std::vector<PElement*> inspected;
        const TInspectorFrame& inspector = *Form->GetInspector();
        for (int i = 0; i < inspector.GetInspectedCount(); ++i) {
            inspected.push_back(inspector.GetInspectedAt(i));
        }
        EXPECT_EQ(inspected, selected);
        if (selected.empty()) {
            EXPECT_EQ(inspector.GetPropertyEditor()->GetInspection().GetPropertyCount(), 0)
                << "rows of no element";
        }
    }

    PModel* Shop = nullptr;
    PUMLDiagram* Diagram = nullptr;
    PView* KView = nullptr;
    PModel* K = nullptr;
};

} // namespace

TEST_F(BatchWindowTest, WhatABracketFreesIsNeitherReadMeanwhileNorWhenItEnds)
{
    ActivateShown();
    const struct {
        const char* Name;
        bool Group;
        // Saved first, so that closing asks nothing.
        bool Saved;
        std::function<void()> Inside;
        // The diagram's editor stays open.
        bool DiagramStays;
    } cases[] = {
        { "deleted while selected, then saved", false, false,
            [this] {
                App->DeleteSelectedModels();
                ASSERT_TRUE(App->SaveProject());
            },
            true },
        { "deleted while selected, the history kept", false, false, [this] { App->DeleteSelectedModels(); },
            true },
        { "its making undone, the history kept", false, false, [this] { App->Undo(); }, true },
        { "another element selected", false, false, [this] { App->SelectModel(Shop); }, true },
        { "deleted in a group action, then the history cleared", true, false,
            [this] {
                App->DeleteModel(K);
                App->ClearHistory();
            },
            true },
        { "its making undone, then the history cleared", false, false,
            [this] {
                App->Undo();
                App->ClearHistory();
            },
            true },
        { "its model with the diagram in front deleted, then saved", false, false,
            [this] {
                App->DeleteModel(Shop);
                ASSERT_TRUE(App->SaveProject());
            },
            false },
        { "a new project", false, true, [this] { App->NewProject({}); }, false },
        { "the project closed", false, true, [this] { ASSERT_TRUE(App->CloseProject()); }, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        BuildScene();
        if (HasFatalFailure())
            return;
        if (c.Saved) {
            ASSERT_TRUE(App->SaveProject());
        }
        if (c.Group)
            App->BeginGroupAction();
        else
            App->BeginUpdate();
        c.Inside();
        Settle();
        if (c.Group)
            App->EndGroupAction();
        else
            App->EndUpdate(false, true);
        Settle();
        ExpectInspectorFollowsSelection();
        EXPECT_EQ(Form->GetWorkingArea()->GetOpenedDiagramCount(), c.DiagramStays ? 1 : 0);
        EXPECT_TRUE(Form->isVisible());
        // The window goes on: a selection afterwards is shown as ever.
        if (App->GetProject()) {
            App->SelectModel(App->GetProject());
            ExpectInspectorFollowsSelection();
            Settle();
        }
    }
}
