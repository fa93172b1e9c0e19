// The menu-state rules over whole situations of the program: what is shown and enabled with no
// project, with units that cannot be written, with nothing, a package or classes selected, on a
// sequence diagram, while a name is edited in the explorer and for each kind of clipboard content.

#include "shell/tests/main_controller_fixture.h"

#include "appcore/application/morvane_application.h"
#include "appcore/options/option_depository.h"
#include "diagrams/clipboard/clipboard_manager.h"
#include "diagrams/editor/diagram_editor.h"
#include "diagrams/frames/working_area_frame.h"
#include "framework/model/document.h"
#include "framework/views/diagram_view.h"
#include "framework/views/view.h"
#include "nls/messages/message_table.h"
#include "panels/explorer/model_explorer_panel.h"
#include "platform/qt/controls/dx_bar.h"
#include "shell/dialogs/new_project_form.h"
#include "shell/main/application_events.h"
#include "shell/main/main_controller.h"
#include "shell/main/main_form.h"
#include "shell/main/menu_state_handler.h"
#include "umlmodel/generated/uml_diagram.h"
#include "umlmodel/generated/uml_package.h"
#include "umlmodel/generated/uml_project.h"
#include "umlmodel/uml_project_document.h"
#include "umlmodel/uml_unit_document.h"

#include <QAction>
#include <QCoreApplication>
#include <filesystem>
#include <functional>

namespace {

// Two independent pairs: enabled or disabled, and shown or hidden. A rule tests one of them and
// says nothing about the other, so a disabled item may well be shown.
enum class TItemState { Enabled, Disabled, Shown, Hidden };

struct TItemRule {
    const char* Item;
    TItemState State;
};

// Builds each situation through the application and the controller, then reads the items of the
// real form. The rules are not called directly, so a test also covers the notifications that lead
// to them.
class MenuStateRulesTest : public MainControllerTest {
public:
    using MainControllerTest::App;
    using MainControllerTest::Form;
    using MainControllerTest::Main;

    // The window active with the panel focused, so the edit rules can hold.
    void Focus(int panel)
    {
        Form->activateWindow();
        // Activation has to be processed before the focus is set, and the focus change before the
        // active panel is read; hence the two rounds of events.
        QCoreApplication::processEvents();
        if (panel == TMainForm::apWorkingArea) {
            // Needs a diagram open in an editor, so call Open before focusing the working area.
            Form->GetWorkingArea()->GetActiveEditor()->setFocus();
        } else {
            Form->GetModelExplorer()->setFocus();
        }
        QCoreApplication::processEvents();
        // These stop the helper and mark the test failed, but the test itself runs on.
        ASSERT_TRUE(Form->IsActive());
        ASSERT_EQ(Form->GetActivePanel(), panel);
    }
    PModel* Create(PModel* owner, const char* kind)
    {
        // Returns the new model, so calls can be nested to build an owner and its child in one
        // expression.
        return App->CreateModel(owner, kind, 0, nullptr, nullptr, -1, nullptr);
    }
    // A diagram of the kind in the owner, opened in an editor.
    PDiagramView* Open(PModel* owner, const char* kind)
    {
        PUMLDiagram* diagram = App->CreateDiagram(owner, kind, false);
        // Creating a diagram does not count as opening it here; the request gives it an editor, on
        // which the palette and the diagram commands depend.
        Main->HandleOpenDiagramRequest(diagram);
        return diagram->GetDiagramView();
    }
    PView* Place(PDiagramView* diagramView, const char* kind, int x, int y)
    {
        // Start and end are the same point, as with a click instead of a drag. Edges need two
        // points and are created directly in the test.
        return App->CreateElement(diagramView, x, y, x, y, kind, 0);
    }
    std::string Status() const { return Form->GetStatusText(); }

    // Each item in its state; a failure names the situation and the item.
    void Expect(const char* situation, std::initializer_list<TItemRule> rules) const
    {
        for (const TItemRule& rule : rules) {
            const QAction* item = Form->Item(rule.Item);
            // A mistyped name ends the whole list here, so the rules after it are not checked.
            ASSERT_NE(item, nullptr) << rule.Item;
            switch (rule.State) {
            case TItemState::Enabled:
                EXPECT_TRUE(item->isEnabled()) << situation << ": " << rule.Item << " enabled";
                break;
            case TItemState::Disabled:
                EXPECT_FALSE(item->isEnabled()) << situation << ": " << rule.Item << " disabled";
                break;
            // This is the action's own visible flag, so the menu need not be open on the screen.
            case TItemState::Shown:
                EXPECT_TRUE(item->isVisible()) << situation << ": " << rule.Item << " shown";
                break;
            case TItemState::Hidden:
                EXPECT_FALSE(item->isVisible()) << situation << ": " << rule.Item << " hidden";
                break;
            }
        }
    }

protected:
    void SetUp() override
    {
        // The override replaces the base set-up, so it has to be called here, and before the
        // window is activated.
        MainControllerTest::SetUp();
        ActivateShown();
    }
};

// Short names keep the tables below readable as pairs of item and state.
constexpr TItemState On = TItemState::Enabled;
constexpr TItemState Off = TItemState::Disabled;
constexpr TItemState Shown = TItemState::Shown;
constexpr TItemState Hidden = TItemState::Hidden;

} // namespace

TEST_F(MenuStateRulesTest, ProjectAndSelectionOfModels)
{
    // A project is open but no model is selected: commands on the project are on, those that need
    // a model or a diagram are off.
    Expect("nothing selected",
        { { "EditMenu", Shown }, { "ModelMenu", Shown }, { "FormatMenu", Hidden }, { "FileSave", On },
            { "FileClose", On }, { "EditFind", On }, { "ModelProfiles", On },
            { "FileUnitsSeparateUnit", Off }, { "FileUnitsOpenUnit", Off },
            { "FileExportModelFragment", Off }, { "FileUnitsMergeUnit", Off }, { "ModelAdd", Off },
            { "ModelAddDiagram", Off }, { "ModelCollectionEditor", Off }, { "FileExportDiagram", Off },
            { "ViewZoom100", Off }, { "FormatFont", Off } });
    EXPECT_EQ(Status(), "");

    App->SelectModel(App->GetProject());
    // The ModelAdd entries are hidden, not disabled, when the selected model cannot own that kind.
    // The project takes models and packages, but neither a class nor a diagram directly.
    Expect("the project",
        { { "FileUnitsOpenUnit", On }, { "FileUnitsSeparateUnit", Off }, { "FileExportModelFragment", Off },
            { "FileUnitsMergeUnit", Off }, { "ModelAdd", On }, { "ModelAddModel", Shown },
            { "ModelAddPackage", Shown }, { "ModelAddClass", Hidden }, { "ModelAddDiagram", Off },
            { "ModelCollectionEditor", On } });
    // rfind with position 0 can match at the very start alone, so this tests for a prefix. The
    // rest of the text depends on the project and is left open.
    EXPECT_EQ(Status().rfind(Text(TMessageKey::TXT_DOC_TYPE_PROJECT) + " ", 0), 0u) << Status();

    PModel* package = Create(App->GetProject(), "Package");
    App->SelectModel(package);
    // Compared with the project, the package can be separated into a unit and exported, and it
    // takes diagrams. Merging stays off because it is not a unit yet.
    Expect("a package",
        { { "FileUnitsSeparateUnit", On }, { "FileUnitsOpenUnit", On }, { "FileExportModelFragment", On },
            { "FileUnitsMergeUnit", Off }, { "ModelAddClass", Shown }, { "ModelAddUseCase", Shown },
            { "ModelAddStateMachine", Shown }, { "ModelAddAttribute", Hidden }, { "ModelAddDiagram", On },
            { "ModelAddDiagramClassDiagram", Shown }, { "ModelAddDiagramActivityDiagram", Shown } });

    PModel* machine = Create(Create(package, "Class"), "StateMachine");
    App->SelectModel(machine);
    // The two submenus are judged separately: nothing can be added from ModelAdd, but a statechart
    // diagram can still be created.
    Expect("a state machine",
        { { "ModelAdd", Off }, { "ModelAddDiagram", On }, { "ModelAddDiagramStatechartDiagram", Shown },
            { "ModelAddDiagramActivityDiagram", Hidden }, { "ModelAddClass", Hidden } });

    // Several models: nothing that needs exactly one.
    App->SelectModel(App->GetProject());
    // SelectModel replaces the selection and this call extends it, which makes two models. Opening
    // a unit was on for each of them alone and goes off for both together.
    App->SelectAdditionalModel(package);
    Expect("two models",
        { { "ModelAdd", Off }, { "ModelAddDiagram", Off }, { "ModelCollectionEditor", Off },
            { "FileUnitsOpenUnit", Off } });
    EXPECT_EQ(Status(), Text(TMessageKey::TXT_ELEM_SEL_MULTIPLE));
}

TEST_F(MenuStateRulesTest, UnitsThatCannotBeWritten)
{
    // Create returns the base type while SeparateUnit takes a package; the cast holds because the
    // kind asked for is "Package".
    auto* package = static_cast<PUMLPackage*>(Create(App->GetProject(), "Package"));
    PUMLUnitDocument* unit = App->SeparateUnit(package, (Files.Path() / "part.mvu").string());
    ASSERT_NE(unit, nullptr);
    App->SelectModel(package);
    // Once the package is a unit, the two commands trade places: merging is on and separating is
    // off.
    Expect("a unit",
        { { "FileUnitsMergeUnit", On }, { "FileUnitsSaveAs", On }, { "FileUnitsSeparateUnit", Off } });
    // Setting the marks on the documents does not refresh the menus by itself.
    unit->SetReadOnly(true);
    App->GetProjectDocument()->SetReadOnly(true);
    // A new selection reads the marks again.
    App->SelectModel(App->GetProject());
    // The package was already selected, so the way over the project makes this a real change of
    // selection.
    App->SelectModel(package);
    // Saving goes off with the read-only project. Merging stays on even though the unit is
    // read-only too.
    Expect("read-only project and unit", { { "FileSave", Off }, { "FileUnitsMergeUnit", On } });
    const std::string status = Status();
    EXPECT_EQ(status.rfind(Text(TMessageKey::TXT_DOC_TYPE_UNIT) + " ", 0), 0u) << status;
    // The file name and the mark are looked for as one piece, "part.mvu " followed by the
    // read-only text. The folder before it changes from run to run and is not compared.
    EXPECT_NE(status.find("part.mvu " + Text(TMessageKey::TXT_DOC_STATUS_READONLY)), std::string::npos)
        << status;
}

TEST_F(MenuStateRulesTest, SelectedViewsAndTheFocusedPanel)
{
    PDiagramView* diagramView = Open(App->GetProject(), "ClassDiagram");
    PView* first = Place(diagramView, "Class", 40, 40);
    PView* second = Place(diagramView, "Class", 300, 40);
    Focus(TMainForm::apWorkingArea);
    // The palette follows the kind of the active diagram: class tools are shown and use case tools
    // hidden, while the note tool is shown here as well as the class tools.
    Expect("an empty selection on a diagram",
        { { "FormatMenu", Shown }, { "FileExportDiagram", On }, { "ViewZoom100", On },
            { "EditSelectAll", On }, { "EditCopyDiagram", On }, { "EditCopy", Off }, { "EditDelete", Off },
            { "FormatFont", Off }, { "ClassHandlerButton", Shown }, { "UsecaseHandlerButton", Hidden },
            { "NoteHandlerButton", Shown } });

    App->SelectView(first);
    // Changing the stacking order works on one view, but aligning needs at least two. The ModelAdd
    // entries go by the model behind the view, so a class offers attributes and no packages.
    Expect("one class view",
        { { "FormatFont", On }, { "FormatLineColor", On }, { "FormatAlignmentBringToFront", On },
            { "FormatAlignmentLeft", Off }, { "FormatSuppressAttributes", On }, { "EditCopy", On },
            { "EditCut", On }, { "EditDelete", On }, { "EditDeleteFromModel", On }, { "ModelAdd", On },
            { "ModelAddAttribute", Shown }, { "ModelAddPackage", Hidden },
            { "ModelAddDiagramStatechartDiagram", Shown }, { "ModelAddDiagramClassDiagram", Hidden } });
    // The expected text is built from the model's own path, so the test does not depend on the
    // name the new class was given.
    EXPECT_EQ(Status(), "(UMLClass) " + first->GetModel()->GetPathname());

    App->SelectAdditionalView(second);
    Expect(
        "two class views", { { "FormatAlignmentLeft", On }, { "FormatAlignmentSpaceEvenlyVertically", On } });

    // A node view and an edge view: one node view is too few to align.
    PView* edge = App->CreateElement(diagramView, 60, 60, 320, 60, "Association", 0);
    // Each end of the line lies 20 right of and 20 below the point where a class was placed, so it
    // runs from one class to the other. Without an edge the mixed selection below could not be
    // made.
    ASSERT_NE(edge, nullptr);
    // Replaces the selection of two classes; left in place, it would keep alignment enabled.
    App->SelectView(first);
    App->SelectAdditionalView(edge);
    Expect("a node and an edge", { { "FormatAlignmentLeft", Off }, { "FormatFont", On } });

    // The explorer focused: the edit commands follow the selected model instead.
    Focus(TMainForm::apBrowser);
    App->SelectModel(first->GetModel());
    // EditDelete is off and EditDeleteFromModel on: in the explorer there is a model to delete but
    // no view to take off a diagram.
    Expect("a class in the explorer",
        { { "EditCopy", On }, { "EditDelete", Off }, { "EditDeleteFromModel", On },
            { "EditSelectAll", On } });

    // A name edited in place: the general commands wait, the others follow their own rules.
    Main->GetMenuStateHandler().SetGeneralEditMenuEnabled(false);
    // Seven general commands go off, as the keys belong to the name being typed.
    // EditDeleteFromModel and EditCopyDiagram are outside that switch and stay on.
    Expect("a name edited in the explorer",
        { { "EditUndo", Off }, { "EditRedo", Off }, { "EditCut", Off }, { "EditCopy", Off },
            { "EditPaste", Off }, { "EditDelete", Off }, { "EditSelectAll", Off },
            { "EditDeleteFromModel", On }, { "EditCopyDiagram", On } });
    Main->GetMenuStateHandler().SetGeneralEditMenuEnabled(true);
    // Switching back is enough to restore the commands; no new selection is made in between.
    Expect("the edit ended", { { "EditUndo", On }, { "EditCopy", On } });
}

TEST_F(MenuStateRulesTest, ASequenceDiagramShowsItsPalette)
{
    // The collaboration instance set needs an owner of its own, so a model is put between it and
    // the project.
    PModel* collaboration = Create(Create(App->GetProject(), "Model"), "CollaborationInstanceSet");
    Open(collaboration, "SequenceDiagram");
    // isVisibleTo asks about the bar relative to the form, so the answer does not hang on the form
    // itself being on the screen.
    EXPECT_TRUE(Form->GetBar(TMainForm::biPalette)->isVisibleTo(Form.get()));
    // Of the two similar tools, stimuli are shown and messages hidden, since this diagram belongs
    // to an instance set and not to roles.
    Expect("a sequence diagram",
        { { "ObjectHandlerButton", Shown }, { "StimulusHandlerButton", Shown },
            { "SelfStimulusHandlerButton", Shown }, { "ClassHandlerButton", Hidden },
            { "MessageHandlerButton", Hidden }, { "SelectHandlerButton", Shown },
            { "NoteLinkHandlerButton", Shown }, { "FormatMenu", Shown }, { "FormatLayoutDiagram", On } });
    App->SelectModel(collaboration);
    // The same line between instances and roles holds for new diagrams: the sequence diagram is
    // offered, the sequence role diagram is not.
    Expect("its collaboration instance set",
        { { "ModelAddInteractionInstanceSet", Shown }, { "ModelAddObject", Shown },
            { "ModelAddClass", Hidden }, { "ModelAddDiagramSequenceDiagram", Shown },
            { "ModelAddDiagramCollaborationDiagram", Shown },
            { "ModelAddDiagramSequenceRoleDiagram", Hidden } });
    // The last editor closed: palette and Format menu go.
    Main->RunItemCommand("ViewCloseAllDiagrams");
    EXPECT_FALSE(Form->GetBar(TMainForm::biPalette)->isVisibleTo(Form.get()));
    // The project is still open; what goes off here depends on a diagram alone.
    Expect("no diagram", { { "FormatMenu", Hidden }, { "ViewZoom100", Off }, { "FileExportDiagram", Off } });
}

TEST_F(MenuStateRulesTest, PasteFollowsEachKindOfClipboardContent)
{
    PDiagramView* diagramView = Open(App->GetProject(), "ClassDiagram");
    PView* view = Place(diagramView, "Class", 40, 40);
    PModel* package = Create(App->GetProject(), "Package");
    // Selected once the focus has settled: the explorer may select its current node as it
    // takes or leaves the focus.
    Focus(TMainForm::apWorkingArea);
    App->SelectView(view);
    // A view is selected and its editor has the focus, so the empty clipboard is the one reason
    // left for paste to be off.
    Expect("an empty clipboard", { { "EditPaste", Off } });

    // Views: into a diagram while its editor has the focus.
    ASSERT_TRUE(App->Copy());
    // Makes sure that views were copied and not the model behind them, since the two follow
    // different paste rules.
    ASSERT_EQ(App->GetClipboardKind(), PClipboardManager::ckViews);
    Expect("views in the editor", { { "EditPaste", On } });
    // The clipboard stays as it was and just the focus moves, which is enough to turn paste off
    // for views.
    Focus(TMainForm::apBrowser);
    Expect("views in the explorer", { { "EditPaste", Off } });

    // A model: into one selected model that can take it, from the explorer or the editor.
    App->SelectModel(view->GetModel());
    ASSERT_TRUE(App->Copy());
    App->SelectModel(package);
    // The focus is still in the explorer. A model needs one target that can own it, and a package
    // can own a class.
    Expect("a class onto a package", { { "EditPaste", On } });
    App->SelectModel(App->GetProject());
    // The package alone was a valid target; adding it to the project leaves no single place to
    // paste into.
    App->SelectAdditionalModel(package);
    Expect("a class onto two models", { { "EditPaste", Off } });
}

TEST_F(MenuStateRulesTest, WithoutAProjectOnlyTheAlwaysItemsRemain)
{
    // If the close were refused, the project would still be open and the states below would not
    // apply.
    ASSERT_TRUE(App->CloseProject());
    // Edit, Model and Format vanish as whole menus, while File and View stay and have their
    // project commands disabled one by one. New, open, options and about need no project.
    Expect("no project",
        { { "EditMenu", Hidden }, { "ModelMenu", Hidden }, { "FormatMenu", Hidden }, { "FileMenu", Shown },
            { "ViewMenu", Shown }, { "FileNew", On }, { "FileOpen", On }, { "ToolsOptions", On },
            { "HelpAbout", On }, { "FileSave", Off }, { "FileSaveAs", Off }, { "FileClose", Off },
            { "FilePrint", Off }, { "ModelProfiles", Off }, { "FileExportDiagram", Off },
            { "FileUnitsMergeUnit", Off }, { "ViewZoom100", Off } });
    EXPECT_FALSE(Form->GetBar(TMainForm::biPalette)->isVisibleTo(Form.get()));
    EXPECT_EQ(Status(), "");
}
