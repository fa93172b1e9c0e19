/*
 * Runs the controller's commands and handlers against the real form and application, then checks
 * menus, status bar, explorers, message boxes, log and published events. Most tests call Activate
 * first to get a project, then queue the replies for file dialogs and message boxes before the
 * command that will ask for them. TakeMessages both returns and empties the recorded boxes, so it
 * is also called just to drop earlier ones before a step that counts them. Tests that swap the log
 * callback, the message port or the document opener point these globals at local objects, and so
 * put them back before the locals go.
 */
#include "shell/tests/main_controller_fixture.h"

#include "appcore/application/morvane_application.h"
#include "appcore/factory/uml_view_defaults.h"
#include "appcore/options/option_depository.h"
#include "diagrams/clipboard/clipboard_manager.h"
#include "diagrams/editor/diagram_editor.h"
#include "diagrams/frames/diagram_explorer_panel.h"
#include "diagrams/frames/working_area_frame.h"
#include "diagrams/handlers/action_processor.h"
#include "framework/core/log_manager.h"
#include "framework/model/diagram.h"
#include "framework/model/document.h"
#include "framework/undo/undo_engine.h"
#include "framework/views/diagram_view.h"
#include "framework/views/node_view.h"
#include "framework/views/view.h"
#include "nls/messages/message_table.h"
#include "panels/editors/collection_editor_form.h"
#include "panels/editors/constraint_editor_form.h"
#include "panels/editors/tagged_value_editor_form.h"
#include "panels/explorer/browser_frame.h"
#include "panels/explorer/model_explorer.h"
#include "panels/explorer/model_explorer_panel.h"
#include "panels/info/information_frame.h"
#include "panels/info/web_browser_frame.h"
#include "panels/inspector/inspector_frame.h"
#include "platform/qt/controls/dx_bar.h"
#include "platform/qt/ports/qt_message_port.h"
#include "platform/testing/file_size_limit.h"
#include "platform/ui/document_opener.h"
#include "shell/dialogs/new_project_form.h"
#include "shell/main/application_events.h"
#include "shell/main/hidden_window_message_port.h"
#include "shell/main/main_controller.h"
#include "shell/main/main_form.h"
#include "shell/main/menu_state_handler.h"
#include "shell/printing/diagram_page_printer.h"
#include "shell/printing/page_setup_form.h"
#include "shell/printing/print_form.h"
#include "umlmodel/generated/uml_class.h"
#include "umlmodel/generated/uml_diagram.h"
#include "umlmodel/generated/uml_project.h"
#include "umlmodel/uml_project_document.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QMessageBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <optional>

namespace fs = std::filesystem;

namespace {

} // namespace

TEST_F(MainControllerTest, StartingGivesANewProjectAndTheMenusOfAProjectWithoutDiagram)
{
    Activate();
    ASSERT_NE(App->GetProject(), nullptr);
    EXPECT_TRUE(Visible("FileMenu"));
    EXPECT_TRUE(Visible("EditMenu"));
    EXPECT_TRUE(Visible("ModelMenu"));
    EXPECT_FALSE(Visible("FormatMenu"));
    EXPECT_TRUE(Enabled("FileSave"));
    EXPECT_TRUE(Enabled("FileClose"));
    EXPECT_FALSE(Enabled("ViewZoomZoomIn"));
    EXPECT_FALSE(Enabled("FileUnitsMergeUnit"));
    // isVisibleTo asks whether the bar would show if the form did, so it gives a real answer while
    // the form is not on screen. A plain isVisible would be false there for every child, whatever
    // the controller had done.
    EXPECT_FALSE(Form->GetBar(TMainForm::biPalette)->isVisibleTo(Form.get()));
}

TEST_F(MainControllerTest, WithoutAProjectOnlyTheAlwaysItemsOfTheFileMenuAreEnabled)
{
    Activate();
    // The project has not been touched since Activate, so no reply is queued: closing it must
    // succeed without a question about saving.
    ASSERT_TRUE(App->CloseProject());
    EXPECT_FALSE(Visible("EditMenu"));
    EXPECT_FALSE(Visible("ModelMenu"));
    EXPECT_FALSE(Visible("FormatMenu"));
    for (const char* item :
        { "FileNew", "FileSelectProject", "FileOpen", "FileImport", "FilePageSetup", "FileExit" }) {
        EXPECT_TRUE(Enabled(item)) << item;
    }
    // These items work on a project or a diagram, and neither exists now. The item's name is
    // streamed into the failure text because the loop would otherwise not tell which one failed.
    for (const char* item : { "FileSave", "FileSaveAs", "FileClose", "FileUnits", "FileExport", "FilePrint",
             "FileExportDiagram", "FileImportFramework", "FileImportModelFragment" }) {
        EXPECT_FALSE(Enabled(item)) << item;
    }
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Tulvo Morvane"));
    EXPECT_EQ(Published.back(), "8");
}

TEST_F(MainControllerTest, SavingAnUntitledProjectProposesItsTitleAndListsTheFile)
{
    Activate();
    App->GetProject()->SetTitle("Shop");
    const fs::path file = Files.Path() / "shop.mvj";
    // The queued path plays the name picked in the file dialog. It has to be in place before the
    // command runs, since the command asks for it on the way; Proposed records the name the dialog
    // was offered.
    FileAnswers.push_back({ file.string() });
    ASSERT_TRUE(Main->RunItemCommand("FileSave"));
    ASSERT_EQ(Proposed, std::vector<std::string> { "Shop" });
    EXPECT_TRUE(fs::is_regular_file(file));
    EXPECT_FALSE(App->IsModified());
    ASSERT_FALSE(Form->GetRecentFiles().empty());
    EXPECT_EQ(Form->GetRecentFiles().front(), file.string());
    // The saved file has to reach two separate lists: the form's own recent files and the one
    // shown in the new project form.
    ASSERT_EQ(NewProjectForm->GetRecentList().GetCount(), 1);
    EXPECT_EQ(NewProjectForm->GetRecentList().GetEntries()[0].FullName(), file.string());
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Tulvo Morvane - shop.mvj"));
}

TEST_F(MainControllerTest, SaveAsIntoAMissingFolderSaysSoAndWritesNothing)
{
    Activate();
    // The extra model marks the project as modified. Without it the later check that the project
    // is still modified could not tell a refused save from a successful one.
    App->CreateModel(App->GetProject(), "Model", 0, nullptr, nullptr, -1, nullptr);
    const fs::path file = Files.Path() / "missing" / "shop.mvj";
    FileAnswers.push_back({ file.string() });
    Main->RunItemCommand("FileSaveAs");
    EXPECT_EQ(TakeMessages(), std::vector<std::string> { Text(TMessageKey::ERR_DIRECTORY_NOT_FOUND) });
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(App->IsModified());
    // A failed first save must not leave the chosen path behind as the project's file name, or the
    // next plain save would go to the missing folder without asking.
    EXPECT_TRUE(App->GetFileName().empty());
}

TEST_F(MainControllerTest, ATargetThatCannotBeWrittenIsReportedAndDamagesNothing)
{
    Activate();
    const fs::path saved = Files.Path() / "shop.mvj";
    FileAnswers.push_back({ saved.string() });
    Main->RunItemCommand("FileSaveAs");
    // Changed again after the good save, so that the project has both a file name and unsaved work
    // when the second save fails; both must survive it.
    App->CreateModel(App->GetProject(), "Model", 0, nullptr, nullptr, -1, nullptr);
    // A folder stands where the file would go: nothing can be written there, whoever runs us.
    const fs::path blocked = Files.Path() / "blocked.mvj";
    fs::create_directory(blocked);
    // Drops what the first save may have shown, so the count below is that of the failed save
    // alone.
    TakeMessages();
    FileAnswers.push_back({ blocked.string() });
    Main->RunItemCommand("FileSaveAs");
    EXPECT_EQ(TakeMessages().size(), 1u);
    EXPECT_TRUE(fs::is_directory(blocked));
    // The name is still that of the first file: the path of a save that failed is not taken over.
    EXPECT_EQ(App->GetFileName(), saved.string());
    EXPECT_TRUE(App->IsModified());
}

TEST_F(MainControllerTest, AFileChangedOutsideIsOfferedForReloadingOnce)
{
    Activate();
    const fs::path file = Files.Path() / "shop.mvj";
    FileAnswers.push_back({ file.string() });
    Main->RunItemCommand("FileSaveAs");
    ASSERT_EQ(App->GetFileName(), file.string());
    TakeMessages();
    // Another program writes the file a moment later.
    fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(5));
    // The reply is queued for the first check only. A second question would find no reply waiting
    // and would also show up in the last expectation.
    Messages.Answers.push_back(TModalResult::mrNo);
    Main->CheckModifiedDocumentFiles();
    const std::vector<std::string> asked = TakeMessages();
    ASSERT_EQ(asked.size(), 1u);
    // The question names the file on its first line and asks on the second, joined by a carriage
    // return and a line feed.
    EXPECT_EQ(asked[0], file.string() + "\r\n" + Text(TMessageKey::QUERY_RELOAD_PROJECT));
    // The file's time still differs from that of the save, as No reloads nothing. Silence here
    // therefore means that the new time was remembered when the question was put.
    Main->CheckModifiedDocumentFiles();
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(MainControllerTest, AMalformedProjectFileLeavesABlankProject)
{
    Activate();
    const fs::path file = Files.Path() / "broken.mvj";
    // The text breaks off inside a tag, so it fails as XML before its content could matter.
    WriteText(file, "<PROJECT><not closed");
    FileAnswers.push_back({ file.string() });
    Main->RunItemCommand("FileOpen");
    EXPECT_EQ(TakeMessages(), std::vector<std::string> { Text(TMessageKey::ERR_INVALID_MODEL_FILE) });
    // The failed open must leave the application with a usable project, not with none, and that
    // project must not carry the broken file's name, or a save would overwrite that file.
    ASSERT_NE(App->GetProject(), nullptr);
    EXPECT_TRUE(App->GetFileName().empty());
    EXPECT_EQ(Form->GetStatusText(), "");
}

TEST_F(MainControllerTest, TheCloseQuestionKeepsTheProjectOnCancelAndOnACancelledSave)
{
    Activate();
    // Closing asks only about a modified project, so one change is needed before the first
    // question can come.
    App->CreateModel(App->GetProject(), "Model", 0, nullptr, nullptr, -1, nullptr);
    Messages.Answers.push_back(TModalResult::mrCancel);
    EXPECT_FALSE(App->CloseProject());
    EXPECT_EQ(TakeMessages(), std::vector<std::string> { Text(TMessageKey::QUERY_SAVE_MODIFICATION) });
    // Yes on an untitled project asks for a name; cancelling that keeps everything.
    Messages.Answers.push_back(TModalResult::mrYes);
    // An empty name is how a cancelled file dialog answers. The chain is close, Yes, save, no
    // name, and the refusal has to travel back up so that CloseProject returns false.
    FileAnswers.push_back({ "" });
    EXPECT_FALSE(App->CloseProject());
    ASSERT_NE(App->GetProject(), nullptr);
    EXPECT_TRUE(App->IsModified());
    // The modification is still there after both cancelled attempts, so the question comes a third
    // time; No lets the close go through without a file.
    Messages.Answers.push_back(TModalResult::mrNo);
    EXPECT_TRUE(App->CloseProject());
}

TEST_F(MainControllerTest, OptionsReachTheirReceivers)
{
    Options->SetNumRecentPrj(3);
    Options->SetFillColor(0x00FF00);
    Options->SetFontFace("Verdana");
    Options->SetStereotypeDisplay(2);
    Options->SetMessageSignature(1);
    // Five files go in before the limit of 3 is applied, so ApplyOptions has to shorten a list
    // that is already too long, not merely stop it from growing.
    for (int i = 0; i < 5; ++i) {
        Form->AddRecentFile("/p/" + std::to_string(i) + ".mvj");
    }
    Main->ApplyOptions();
    EXPECT_EQ(Form->GetRecentFileCount(), 3);
    EXPECT_EQ(Form->GetRecentFiles().size(), 3u);
    EXPECT_EQ(NewProjectForm->GetRecentList().GetLimit(), 3);
    EXPECT_EQ(NewProjectForm->GetRecentList().GetCount(), 3);
    // The defaults are shared by the whole process, and view creation takes its colours and fonts
    // from there, not from the options.
    const TUMLViewDefaults& defaults = UMLViewDefaults();
    EXPECT_EQ(defaults.FillColor, 0x00FF00);
    EXPECT_EQ(defaults.FontFace, "Verdana");
    EXPECT_EQ(defaults.StereotypeDisplay, 2);
    EXPECT_EQ(defaults.MessageSignature, 1);
    // A new class view takes the new defaults; the option is not read again later.
    Activate();
    PDiagramView* diagramView = ActiveClassDiagram();
    PView* view = PlaceClass(diagramView, 40, 40);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetFillColor(), 0x00FF00);
    // Changed without another ApplyOptions, so the defaults keep the old colour and the second
    // view must come out with 0x00FF00 like the first.
    Options->SetFillColor(0x0000FF);
    EXPECT_EQ(PlaceClass(diagramView, 200, 40)->GetFillColor(), 0x00FF00);
}

TEST_F(MainControllerTest, TheWindowIsUpToDateBeforeAnEventIsPublished)
{
    Activate();
    PDiagramView* diagramView = ActiveClassDiagram();
    // The diagram's kind goes out before the menus follow: the Format menu is not there yet.
    ASSERT_FALSE(Published.empty());
    EXPECT_NE(std::find(Published.begin(), Published.end(), "15"), Published.end());
    EXPECT_TRUE(Visible("FormatMenu"));
    // Emptied so that what follows comes from placing and selecting the view, not from activating
    // the diagram.
    Published.clear();
    PView* view = PlaceClass(diagramView, 40, 40);
    App->SelectView(view);
    ASSERT_FALSE(Published.empty());
    // An entry is the event's number, followed by "format" if the Format menu was there at the
    // moment of publishing. "14 format" thus proves an order: the menus were already up to date
    // when this event went out.
    EXPECT_EQ(Published.back(), "14 format");
    EXPECT_TRUE(Enabled("FormatFont"));
    // rfind with start position 0 can match only at the very beginning, so a result of 0 means
    // that the status text starts with this prefix. The rest of the text, the element's path, is
    // left open.
    EXPECT_EQ(Form->GetStatusText().rfind("(UMLClass) ", 0), 0u) << Form->GetStatusText();
    // Closing the last editor: no active diagram, nothing about it is published.
    Published.clear();
    App->SetActiveDiagram(nullptr);
    EXPECT_EQ(std::find(Published.begin(), Published.end(), "15"), Published.end());
    EXPECT_FALSE(Visible("FormatMenu"));
    EXPECT_FALSE(Enabled("ViewZoomZoomIn"));
}

TEST_F(MainControllerTest, DiagramActivatedIsPublishedBeforeTheMenusFollow)
{
    Activate();
    // Passing false leaves the activation to the SetActiveDiagram call below. With Published
    // emptied in between, the single entry expected belongs to that call.
    PUMLDiagram* diagram = App->CreateDiagram(App->GetProject(), "ClassDiagram", false);
    Published.clear();
    App->SetActiveDiagram(diagram->GetDiagramView());
    // The entry is a bare "15" without the "format" mark, although the Format menu is visible one
    // line later: the event went out first and the menus followed.
    ASSERT_EQ(Published, std::vector<std::string> { "15" });
    EXPECT_TRUE(Visible("FormatMenu"));
}

TEST_F(MainControllerTest, ABatchPublishesNothingAndRefreshesOnce)
{
    Activate();
    // The field must be empty at the start, or the text found after the batch would prove nothing.
    ASSERT_EQ(Form->findChild<QObject*>(QStringLiteral("StatusBarModifiedInfo"))->property("text").toString(),
        QString());
    Published.clear();
    App->BeginUpdate();
    App->CreateModel(App->GetProject(), "Model", 0, nullptr, nullptr, -1, nullptr);
    // Ending the batch has to bring the window up to date by itself. The modified mark appears
    // although Published stays empty, so the refresh cannot hang on a published event.
    App->EndUpdate(false, false);
    EXPECT_TRUE(Published.empty());
    EXPECT_EQ(Form->findChild<QObject*>(QStringLiteral("StatusBarModifiedInfo"))->property("text").toString(),
        QString::fromStdString(Text(TMessageKey::MSG_DOCUMENT_MODIFIED)));
}

TEST_F(MainControllerTest, ModelAddFollowsTheSelectedModel)
{
    Activate();
    auto* owner = App->CreateModel(App->GetProject(), "Model", 0, nullptr, nullptr, -1, nullptr);
    auto* cls = App->CreateModel(owner, "Class", 0, nullptr, nullptr, -1, nullptr);
    // What the Add menu offers depends on the kind of the selected element: a class takes
    // attributes, operations and a state machine, but no package, and a statechart diagram but no
    // class diagram.
    App->SelectModel(cls);
    EXPECT_TRUE(Enabled("ModelAdd"));
    EXPECT_TRUE(Visible("ModelAddAttribute"));
    EXPECT_TRUE(Visible("ModelAddOperation"));
    EXPECT_TRUE(Visible("ModelAddStateMachine"));
    EXPECT_FALSE(Visible("ModelAddPackage"));
    EXPECT_TRUE(Visible("ModelAddDiagramStatechartDiagram"));
    EXPECT_FALSE(Visible("ModelAddDiagramClassDiagram"));
    EXPECT_TRUE(Enabled("ModelCollectionEditor"));
    EXPECT_EQ(Form->GetStatusText(), "(UMLClass) " + cls->GetPathname());
    // Model > Add > Attribute adds to the selected class.
    Main->HandleModelAddMenu("Attribute", 0);
    // The new attribute's owner was not passed to the handler; it comes from the selection, which
    // is why the class had to be selected first.
    EXPECT_EQ(static_cast<PUMLClass*>(cls)->GetAttributeCount(), 1);
    // The project offers namespaces only and no diagram.
    App->SelectModel(App->GetProject());
    EXPECT_TRUE(Visible("ModelAddModel"));
    EXPECT_FALSE(Visible("ModelAddClass"));
    EXPECT_FALSE(Enabled("ModelAddDiagram"));
    EXPECT_EQ(Form->GetStatusText().rfind(Text(TMessageKey::TXT_DOC_TYPE_PROJECT), 0), 0u);
}

TEST_F(MainControllerTest, ModelEditorCommandsOpenTheInspectorsEditorsOnTheSelectedElement)
{
    Activate();
    auto* owner = App->CreateModel(App->GetProject(), "Model", 0, nullptr, nullptr, -1, nullptr);
    auto* cls = App->CreateModel(owner, "Class", 0, nullptr, nullptr, -1, nullptr);
    TInspectorFrame& inspector = *Form->GetInspector();
    App->SelectModel(cls);
    TakeMessages();
    // trigger() takes the way of a real click, from the menu action to the controller. A disabled
    // QAction ignores it, so this also shows that the items are enabled for a class.
    Form->Item("ModelCollectionEditor")->trigger();
    Form->Item("ModelConstraints")->trigger();
    Form->Item("ModelTaggedValues")->trigger();
    EXPECT_EQ(TakeMessages(), std::vector<std::string> {});
    EXPECT_EQ(inspector.GetCollectionEditor()->GetElement(), cls);
    EXPECT_TRUE(inspector.GetCollectionEditor()->isVisible());
    // The cast brings the editor's element to the type under which cls is held, so that the two
    // pointers can be compared as the same object.
    EXPECT_EQ(static_cast<PModel*>(inspector.GetConstraintEditor()->GetElement()), cls);
    EXPECT_EQ(static_cast<PModel*>(inspector.GetTaggedValueEditor()->GetElement()), cls);

    // Without one extensible element each command says why and opens nothing.
    inspector.GetCollectionEditor()->hide();
    App->SelectModel(nullptr);
    const struct {
        const char* item;
        TMessageKey refusal;
    } cases[] = {
        { "ModelCollectionEditor", TMessageKey::ERR_DIAGRAM_NO_COLLECTIONS },
        { "ModelConstraints", TMessageKey::ERR_DIAGRAM_NO_CONSTRAINTS },
        { "ModelTaggedValues", TMessageKey::ERR_DIAGRAM_NO_TAGGEDVALUES },
    };
    for (const auto& c : cases) {
        // The handler is called directly, because trigger() does nothing on a disabled action and
        // the refusal has to hold whatever state the item is in.
        Main->HandleModelMenu(Form->Item(c.item));
        EXPECT_EQ(TakeMessages(), std::vector<std::string> { Text(c.refusal) }) << c.item;
    }
    // The editor was hidden before the loop, so being visible now would mean that a refused
    // command had opened it anyway.
    EXPECT_FALSE(inspector.GetCollectionEditor()->isVisible());
}

TEST_F(MainControllerTest, FormatChecksAndAlignmentFollowTheSelectedViews)
{
    Activate();
    PDiagramView* diagramView = ActiveClassDiagram();
    PView* first = PlaceClass(diagramView, 40, 40);
    PView* second = PlaceClass(diagramView, 240, 40);
    // With a single class view selected, the commands that line views up against each other are
    // off, and so is the line style, while bringing to front needs no second view.
    App->SelectView(first);
    EXPECT_TRUE(Enabled("FormatSuppressAttributes"));
    EXPECT_FALSE(Enabled("FormatAlignmentLeft"));
    EXPECT_FALSE(Enabled("FormatLineStyleOblique"));
    EXPECT_TRUE(Enabled("FormatAlignmentBringToFront"));
    App->SelectAdditionalView(second);
    EXPECT_TRUE(Enabled("FormatAlignmentLeft"));
    // Both views still have the same font, so the box can show one name for the whole selection.
    EXPECT_EQ(Form->GetFontNameCombo()->currentText().toStdString(), first->GetFontFace());
    // The check item goes to every selected view, and its mark follows them.
    Main->HandleFormatCheckMenu(Form->Item("FormatSuppressAttributes"), true);
    EXPECT_TRUE(Form->Item("FormatSuppressAttributes")->isChecked());
    EXPECT_EQ(first->MOF_GetAttribute("SuppressAttributes"), "True");
    EXPECT_EQ(second->MOF_GetAttribute("SuppressAttributes"), "True");
    // Different faces leave the font box empty.
    App->DeselectAll();
    App->SelectView(first);
    // Only the first view is selected at this point, so only it gets the new font. Adding the
    // second one afterwards gives a selection with two different fonts.
    Main->HandleFontNameChange("Verdana");
    App->SelectAdditionalView(second);
    EXPECT_EQ(Form->GetFontNameCombo()->currentText(), QString());
}

TEST_F(MainControllerTest, OrderAndLayoutAreRefusedOnSequenceDiagrams)
{
    Activate();
    auto* model = App->CreateModel(App->GetProject(), "Model", 0, nullptr, nullptr, -1, nullptr);
    // The sequence diagram is created under a collaboration instance set, not directly under the
    // model.
    auto* collaboration
        = App->CreateModel(model, "CollaborationInstanceSet", 0, nullptr, nullptr, -1, nullptr);
    PUMLDiagram* diagram = App->CreateDiagram(collaboration, "SequenceDiagram", false);
    App->SetActiveDiagram(diagram->GetDiagramView());
    // Drops what the set-up may have shown, because each pass of the loop compares the whole list
    // of messages with exactly one refusal.
    TakeMessages();
    for (const char* item :
        { "FormatAlignmentBringToFront", "FormatAlignmentSendToBack", "FormatLayoutDiagram" }) {
        Main->RunItemCommand(item);
        EXPECT_EQ(TakeMessages(), std::vector<std::string> { Text(TMessageKey::ERR_SEQ_DGM_CMD_NOT_SUPPORT) })
            << item;
    }
    // Aligning is not among the refused commands: it stays silent on the same diagram, even with
    // no view selected.
    Main->RunItemCommand("FormatAlignmentLeft");
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(MainControllerTest, TheEditorsOfAModelNeedOneSelectedElement)
{
    Activate();
    PUMLDiagram* diagram = App->CreateDiagram(App->GetProject(), "ClassDiagram", false);
    // The selected element is itself a diagram. One element is selected, then, but not of a kind
    // that carries constraints, and the command has to say so.
    App->SelectModel(diagram);
    TakeMessages();
    Main->RunItemCommand("ModelConstraints");
    EXPECT_EQ(TakeMessages(), std::vector<std::string> { Text(TMessageKey::ERR_DIAGRAM_NO_CONSTRAINTS) });
}

TEST_F(MainControllerTest, UndoAndRedoFollowTheHistory)
{
    Activate();
    auto* model = App->CreateModel(App->GetProject(), "Model", 0, nullptr, nullptr, -1, nullptr);
    ASSERT_TRUE(App->CanUndo());
    Main->RunItemCommand("EditUndo");
    // The model was the project's only element, so the count goes from 1 to 0 with undo and back
    // to 1 with redo.
    EXPECT_EQ(App->GetProject()->GetOwnedElementCount(), 0);
    Main->RunItemCommand("EditRedo");
    EXPECT_EQ(App->GetProject()->GetOwnedElementCount(), 1);
    (void)model;
}

TEST_F(MainControllerTest, AHistoryDiscardedOutsideTheCommandsIsToldInTheLog)
{
    Activate();
    App->CreateModel(App->GetProject(), "Model", 0, nullptr, nullptr, -1, nullptr);
    ASSERT_TRUE(App->CanUndo());
    TakeMessages();
    PLogManager& log = GlobalLogManager();
    // Keeps the callback already installed. The replacement records each line and then passes it
    // on, so whatever that callback does with the log still happens during the test.
    const auto program = log.OnLog;
    std::vector<std::string> lines;
    log.OnLog = [&](PLogManager& sender, const std::string& line) {
        lines.push_back(line);
        program(sender, line);
    };
    // Called on the class and not through a menu command, so the controller hears of the loss only
    // through the notification it gets.
    PEngine::DiscardEveryHistory();
    // Put back before the first check: an ASSERT that fails leaves the function at once, and the
    // callback would then point at a list that no longer exists.
    log.OnLog = program;
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(Text(TMessageKey::MSG_HISTORY_DISCARDED)), std::string::npos);
    EXPECT_TRUE(TakeMessages().empty()) << "no box after the profile manager's question";
    EXPECT_FALSE(App->CanUndo());
}

TEST_F(MainControllerTest, ExportingADiagramNeedsAnActiveDiagramWithViews)
{
    Activate();
    Main->RunItemCommand("FileExportDiagram");
    EXPECT_EQ(TakeMessages(), std::vector<std::string> { Text(TMessageKey::ERR_DGM_EXPORT_NO_OPENED_DGM) });
    PDiagramView* diagramView = ActiveClassDiagram();
    Main->RunItemCommand("FileExportDiagram");
    EXPECT_EQ(TakeMessages(), std::vector<std::string> { Text(TMessageKey::ERR_DGM_EXPORT_EMPTY_DGM) });
    PlaceClass(diagramView, 40, 40);
    // The filter decides the format, whatever the name's extension says.
    const fs::path file = Files.Path() / "picture.bmp";
    // The 5 is the filter chosen in the dialog. It is set against a name ending in .bmp, so the
    // two disagree and the file's content shows which one won.
    FileAnswers.push_back({ file.string(), 5 });
    Main->RunItemCommand("FileExportDiagram");
    ASSERT_TRUE(fs::is_regular_file(file));
    std::ifstream in(file, std::ios::binary);
    // Filled with zeros first, so that a file shorter than four bytes still leaves defined values
    // to compare.
    char head[4] = {};
    in.read(head, 4);
    // A Windows metafile starts with its placeable key or its header, never "BM".
    EXPECT_FALSE(head[0] == 'B' && head[1] == 'M');
}

TEST_F(MainControllerTest, PrintOffersEveryDiagramOfTheProjectWithTheActiveOneChecked)
{
    Activate();
    // Called twice to have two diagrams in the project; the later one is active and is the one the
    // form must show as current.
    ActiveClassDiagram();
    PDiagramView* active = ActiveClassDiagram();
    const std::vector<PDiagramView*> diagrams = CollectDiagramsForPrint(App->GetProject());
    ASSERT_GE(diagrams.size(), 2u);
    std::vector<PDiagramView*> rows;
    // The print command does not return while the form is open, so the look inside has to be
    // queued beforehand. A timer of 0 ms fires once the form's own event loop runs; it collects
    // the rows and then rejects the form, which lets the command return.
    QTimer::singleShot(0, PrintForm.get(), [&] {
        for (int row = 0; row < PrintForm->GetDiagramCount(); ++row) {
            rows.push_back(PrintForm->GetDiagramAt(row));
        }
        PrintForm->reject();
    });
    Main->RunItemCommand("FilePrint");
    EXPECT_EQ(rows, diagrams);
    EXPECT_EQ(PrintForm->GetCurrentDiagram(), active);
    EXPECT_EQ(PrintForm->GetProject(), App->GetProject());

    // Made afresh at every print command; no active diagram, no current one.
    App->SetActiveDiagram(nullptr);
    QTimer::singleShot(0, PrintForm.get(), [&] { PrintForm->reject(); });
    Main->RunItemCommand("FilePrint");
    // The number of rows equals the number of diagrams again, so the second opening did not add
    // its rows to those of the first.
    EXPECT_EQ(PrintForm->GetDiagramCount(), static_cast<int>(diagrams.size()));
    EXPECT_EQ(PrintForm->GetCurrentDiagram(), nullptr);

    // Set from inside the dialog's event loop. It stays false if the form was never on screen when
    // the timer fired.
    bool pageSetupShown = false;
    QTimer::singleShot(0, PageSetupForm.get(), [&] {
        pageSetupShown = PageSetupForm->isVisible();
        PageSetupForm->reject();
    });
    Main->RunItemCommand("FilePageSetup");
    EXPECT_TRUE(pageSetupShown);
    EXPECT_EQ(TakeMessages(), std::vector<std::string> {});
}

TEST_F(MainControllerTest, EditorRequestsBecomeOperationsOfTheApplication)
{
    Activate();
    PDiagramView* diagramView = ActiveClassDiagram();
    PActionProcessor& processor = Form->GetActionProcessor();
    // A palette tool's creation: one new class with its view on the active diagram.
    processor.OnCreateElement("Class", 0, 40, 40, 40, 40);
    ASSERT_EQ(diagramView->GetOwnedViewCount(), 1);
    auto* view = dynamic_cast<PNodeView*>(diagramView->GetOwnedViewAt(0));
    ASSERT_NE(view, nullptr);
    // Requests with their view are carried out; those without one do nothing.
    processor.OnSelectView(view);
    EXPECT_EQ(App->GetSelectedViewCount(), 1);
    // A null view must leave the selection as it is; the count stays at 1 until the real view is
    // passed two lines later.
    processor.OnDeselectView(nullptr);
    EXPECT_EQ(App->GetSelectedViewCount(), 1);
    processor.OnDeselectView(view);
    EXPECT_EQ(App->GetSelectedViewCount(), 0);
    // The area is far larger than the view placed at 40, 40, so the view is caught whole. This
    // selection is also what OnMoveSelectedViews moves further down.
    processor.OnSelectArea(0, 0, 1000, 1000);
    EXPECT_EQ(App->GetSelectedViewCount(), 1);
    const int left = view->GetLeft();
    processor.OnMoveView(view, 20, 0);
    EXPECT_EQ(view->GetLeft(), left + 20);
    processor.OnMoveSelectedViews(10, 0);
    // The two moves add up: 20 from the move of the single view and 10 from that of the selection
    // make 30 from the starting point.
    EXPECT_EQ(view->GetLeft(), left + 30);
    processor.OnResizeNode(
        view, view->GetLeft(), view->GetTop(), view->GetLeft() + 300, view->GetTop() + 200);
    // The width reached is stored, not assumed to be 300, since a view may come out wider than
    // asked. The undo is then compared with this value.
    const int resized = view->GetWidth();
    EXPECT_GE(resized, 300);
    // Each was one undo step.
    Main->RunItemCommand("EditUndo");
    EXPECT_LT(view->GetWidth(), resized);
    // A refused request is shown and the window goes on.
    TakeMessages();
    // Such a distance takes the view out of the range allowed. The request right after it must
    // work as usual, which shows that the refusal did not leave the controller stuck.
    processor.OnMoveView(view, 1'000'000, 0);
    processor.OnSelectView(view);
    EXPECT_EQ(App->GetSelectedViewCount(), 1);
}

TEST_F(MainControllerTest, AFinishedCreationReturnsThePaletteToSelectUnlessLocked)
{
    Activate();
    ActiveClassDiagram();
    Form->Item("ClassHandlerButton")->trigger();
    EXPECT_EQ(Form->GetPaletteRule().GetActiveHandler(), "ClassCreateHandler");
    Form->GetActionProcessor().OnCreateElement("Class", 0, 40, 40, 40, 40);
    // The palette changes back as part of the creation: no one triggered the select tool in
    // between.
    EXPECT_EQ(Form->GetPaletteRule().GetActiveHandler(), "SelectHandler");
    // The tool clicked twice keeps it after use.
    Form->Item("ClassHandlerButton")->trigger();
    Form->Item("ClassHandlerButton")->trigger();
    Form->GetActionProcessor().OnCreateElement("Class", 0, 240, 40, 240, 40);
    EXPECT_EQ(Form->GetPaletteRule().GetActiveHandler(), "ClassCreateHandler");
    // Two views prove that both tools really created something, so the palette states above were
    // not reached by creations that failed.
    EXPECT_EQ(App->GetActiveDiagramView()->GetOwnedViewCount(), 2);
}

TEST_F(MainControllerTest, TheDefaultApproachOpensItsDiagramsAndTheLastEditorTakesThePalette)
{
    Activate();
    // FileNew builds the project from the default approach, so the approach has to be set before
    // the command.
    NewProjectForm->SetDefaultApproach("Simple");
    Main->RunItemCommand("FileNew");
    TWorkingAreaFrame& area = *Form->GetWorkingArea();
    ASSERT_GE(area.GetOpenedDiagramCount(), 1);
    ASSERT_NE(App->GetActiveDiagramView(), nullptr);
    // The application and the working area each keep their own idea of what is active; after
    // several diagrams have opened, the two must name the same one.
    EXPECT_EQ(App->GetActiveDiagramView(), area.GetActiveEditor()->GetDiagramView());
    // The approach's diagrams are in both explorers.
    const TBrowserFrame& browser = *Form->GetBrowser();
    const TDiagramExplorerPanel& diagrams = *browser.GetDiagramExplorer();
    for (int i = 0; i < area.GetOpenedDiagramCount(); ++i) {
        PDiagram* opened = area.GetOpenedDiagramAt(i);
        EXPECT_NE(browser.GetModelExplorer()->GetExplorer().FindTreeNode(opened), nullptr);
        bool listed = false;
        // The opened diagrams may be of different kinds, so the rows under each kind's node are
        // searched, and one match anywhere is enough. KindIndex gives the node and DiagramOf turns
        // a row back into its diagram.
        for (int kind = 0; kind < 10; ++kind) {
            const QModelIndex node = diagrams.KindIndex(kind);
            for (int row = 0; row < diagrams.GetItemModel()->rowCount(node); ++row) {
                listed = listed
                    || TDiagramExplorerPanel::DiagramOf(diagrams.GetItemModel()->index(row, 0, node))
                        == opened;
            }
        }
        EXPECT_TRUE(listed) << opened->GetName();
    }
    EXPECT_TRUE(Form->GetBar(TMainForm::biPalette)->isVisibleTo(Form.get()));
    EXPECT_TRUE(Visible("FormatMenu"));
    EXPECT_TRUE(Visible("ClassHandlerButton"));
    EXPECT_FALSE(Visible("StateHandlerButton"));
    EXPECT_TRUE(Enabled("ViewZoomZoomIn"));
    // Zoom steps stay in the editor's range and show in the box.
    Main->HandleZoomChange(500);
    // 500 is cut to the upper end of 200, and the box shows the value in effect, not the one asked
    // for. A further step in, from 200, changes nothing.
    EXPECT_EQ(area.GetActiveEditor()->GetZoomPercent(), 200);
    EXPECT_EQ(Form->GetZoomCombo()->currentText(), QStringLiteral("200%"));
    Main->RunItemCommand("ViewZoomZoomIn");
    EXPECT_EQ(area.GetActiveEditor()->GetZoomPercent(), 200);

    Main->RunItemCommand("ViewCloseAllDiagrams");
    EXPECT_EQ(area.GetOpenedDiagramCount(), 0);
    EXPECT_EQ(App->GetActiveDiagramView(), nullptr);
    // With the last tab gone there is no active diagram, and both palette and Format menu go away
    // as in a project that never had one.
    EXPECT_FALSE(Form->GetBar(TMainForm::biPalette)->isVisibleTo(Form.get()));
    EXPECT_FALSE(Visible("FormatMenu"));
}

TEST_F(MainControllerTest, AnExplorerElementIsAcceptedWhereItsDiagramCanShowIt)
{
    Activate();
    PDiagramView* diagramView = ActiveClassDiagram();
    auto* model = App->CreateModel(App->GetProject(), "Model", 0, nullptr, nullptr, -1, nullptr);
    auto* cls = App->CreateModel(model, "Class", 0, nullptr, nullptr, -1, nullptr);
    App->SelectModel(cls);
    // Starts as true so that the first call has to clear it. The second call then starts from
    // false and has to set it, so neither result can be a leftover.
    bool accept = true;
    Main->HandleDiagramDragOver(false, accept);
    EXPECT_FALSE(accept);
    Main->HandleDiagramDragOver(true, accept);
    EXPECT_TRUE(accept);
    const int before = diagramView->GetOwnedViewCount();
    // The drop is given only a point; what is dropped is the model selected above, and it lands on
    // the active diagram.
    Main->HandleDiagramDragDrop(100, 100);
    EXPECT_EQ(diagramView->GetOwnedViewCount(), before + 1);
}

// Nothing waits on a box nobody sees. Over every state of the window (never shown, as a program
// started for automation; shown; hidden again after a user saw it), inside a client's call and
// outside one, for a question, an error and a piece of information: whether the box reaches the
// screen (as a window of its own), what it is answered, what the call fails with, and that a box
// nobody sees goes to the log. Only a question the program asks in a window of its own (whether
// to end, of the user who has just closed the window) comes up while the window is hidden.
TEST_F(MainControllerTest, NothingWaitsOnABoxNobodySees)
{
    std::vector<std::string> lines;
    GlobalLogManager().OnLog = [&](PLogManager&, const std::string& line) { lines.push_back(line); };
    // Wraps the recording port: what gets through ends up in Messages.Requests, what is held back
    // does not. The form's visibility is passed as a function because it changes from row to row.
    THiddenWindowMessagePort boxes(Messages, [this] { return Form->isVisible(); });
    SetMessagePort(&boxes);
    enum class TWindow { NeverShown, Shown, HiddenAgain };
    enum class TBox { Question, Error, Information, OwnQuestion };
    struct TRow {
        TWindow Window;
        bool InCall;
        TBox Box;
        // Whether the box reaches the screen, and as a window of its own.
        bool Shown;
        bool OwnWindow;
        TModalResult Answer;
        // What the call fails with: none, the box's text, or the question refused.
        enum { None, Text, Refused } Kept;
    };
    // The order of the rows counts. Those for a window never shown must come first, since no later
    // step can bring that state back, and the hidden-again rows need the shown ones before them.
    const TRow rows[] = {
        { TWindow::NeverShown, true, TBox::Question, false, false, TModalResult::mrCancel, TRow::Refused },
        { TWindow::NeverShown, true, TBox::Error, false, false, TModalResult::mrOK, TRow::Text },
        { TWindow::NeverShown, true, TBox::Information, false, false, TModalResult::mrOK, TRow::None },
        // A close posted, a timer: nobody would answer, and every client would wait.
        { TWindow::NeverShown, false, TBox::Question, false, false, TModalResult::mrCancel, TRow::None },
        { TWindow::NeverShown, false, TBox::Error, false, false, TModalResult::mrOK, TRow::None },
        // The user answers Yes where a user is; the failure the user dismissed is the call's too.
        { TWindow::Shown, true, TBox::Question, true, false, TModalResult::mrYes, TRow::None },
        { TWindow::Shown, true, TBox::Error, true, false, TModalResult::mrOK, TRow::Text },
        { TWindow::Shown, true, TBox::Information, true, false, TModalResult::mrOK, TRow::None },
        { TWindow::Shown, false, TBox::Question, true, false, TModalResult::mrYes, TRow::None },
        { TWindow::Shown, false, TBox::Error, true, false, TModalResult::mrOK, TRow::None },
        { TWindow::HiddenAgain, true, TBox::Question, false, false, TModalResult::mrCancel, TRow::Refused },
        { TWindow::HiddenAgain, true, TBox::Error, false, false, TModalResult::mrOK, TRow::Text },
        // Hidden again, the window is as unseen as one never shown.
        { TWindow::HiddenAgain, false, TBox::Question, false, false, TModalResult::mrCancel, TRow::None },
        { TWindow::HiddenAgain, false, TBox::Error, false, false, TModalResult::mrOK, TRow::None },
        // The user who has just closed the window is asked whether to end.
        { TWindow::HiddenAgain, false, TBox::OwnQuestion, true, true, TModalResult::mrYes, TRow::None },
    };
    ASSERT_FALSE(Form->WasShown());
    int number = 0;
    for (const TRow& row : rows) {
        // A NeverShown row leaves the window alone: even a call to hide has no place there, as the
        // state wanted is the untouched one.
        if (row.Window == TWindow::Shown)
            Form->show();
        else if (row.Window == TWindow::HiddenAgain)
            Form->hide();
        TMessageRequest request;
        // The running number goes into the box's text and into each failure message, so "box 3"
        // points at the third row.
        request.Text = "box " + std::to_string(++number);
        const bool question = row.Box == TBox::Question || row.Box == TBox::OwnQuestion;
        request.Kind = question      ? TMessageKind::Confirmation
            : row.Box == TBox::Error ? TMessageKind::Error
                                     : TMessageKind::Information;
        request.Buttons = question ? mbYes | mbNo | mbCancel : mbOK;
        request.OwnWindow = row.Box == TBox::OwnQuestion;
        Messages.Requests.clear();
        Messages.Answers.clear();
        // Yes is queued for hidden questions too. If one slipped through to the port, it would
        // come back as Yes and not as the mrCancel expected for it.
        if (question)
            Messages.Answers.push_back(TModalResult::mrYes);
        lines.clear();
        std::string kept;
        TModalResult answer = TModalResult::mrNone;
        if (row.InCall) {
            TClientCall call;
            answer = ShowMessageBox(request);
            // Read while the call object still exists, since what a call fails with is kept only
            // for the length of that call.
            kept = call.GetKept();
        } else {
            answer = ShowMessageBox(request);
        }
        // The text a client gets for a refused question: the question itself set into the message,
        // then on a new line the advice to answer it in a shown window.
        const std::string refused
            = FormatMessageText(TMessageKey::ERR_QUESTION_WHILE_HIDDEN, { request.Text }) + "\r\n"
            + Text(TMessageKey::MSG_ANSWER_IN_SHOWN_WINDOW);
        const std::string expected = row.Kept == TRow::Text ? request.Text
            : row.Kept == TRow::Refused                     ? refused
                                                            : std::string();
        EXPECT_EQ(Messages.Requests.size(), row.Shown ? 1u : 0u) << request.Text;
        if (row.Shown && !Messages.Requests.empty()) {
            EXPECT_EQ(Messages.Requests[0].OwnWindow, row.OwnWindow) << request.Text;
        }
        EXPECT_EQ(answer, row.Answer) << request.Text;
        EXPECT_EQ(kept, expected) << request.Text;
        // The count goes by the window, not by the box: the program's own question does reach the
        // screen, yet it still leaves one line because the main window is hidden.
        EXPECT_EQ(lines.size(), row.Window == TWindow::Shown ? 0u : 1u) << request.Text;
    }
    // The wrapping port is a local object, so the fixture's port has to be back in place before
    // this function ends.
    SetMessagePort(&Messages);
    GlobalLogManager().OnLog = nullptr;
    Messages.Requests.clear();
}

// The close writes the options, whether each add-in is active and the window's layout. A write
// that fails (the user's settings file a folder, a full disk) does not stop the others and is
// told once, in an error box with the window shown or in the log with it hidden again, and the
// close goes on: the window closes and no failure leaves its close event.
TEST_F(MainControllerTest, TheCloseGoesOnWhenItsSettingsCannotBeWritten)
{
    std::vector<std::string> lines;
    GlobalLogManager().OnLog = [&](PLogManager&, const std::string& line) { lines.push_back(line); };
    THiddenWindowMessagePort boxes(Messages, [this] { return Form->isVisible(); });
    SetMessagePort(&boxes);
    ActivateShown();
    const fs::path settings = Registry.Path() / "user.reg";
    enum class TFault { SettingsFolder, FullDisk };
    struct TRow {
        TFault Fault;
        bool Shown;
    };
    // Each fault runs once with the window shown and once hidden again, because that decides
    // whether the user is told by a box or by the log.
    const TRow rows[] = { { TFault::SettingsFolder, true }, { TFault::SettingsFolder, false },
        { TFault::FullDisk, true }, { TFault::FullDisk, false } };
    for (const TRow& row : rows) {
        const std::string name
            = std::string(row.Fault == TFault::FullDisk ? "full disk" : "settings a folder")
            + (row.Shown ? ", shown" : ", hidden again");
        // The previous row closed the window, so each one shows it anew. The hidden rows need this
        // too: their window must have been seen once and then hidden.
        Form->show();
        if (!row.Shown)
            Form->hide();
        Messages.Requests.clear();
        lines.clear();
        bool closed = false;
        {
            // The limit lives only as long as this block. It has to be lifted before the checks,
            // or other writes of the test process would fail as well.
            std::optional<TFileSizeLimit> full;
            if (row.Fault == TFault::FullDisk) {
                // With a limit of 0 bytes the first byte written already fails, and the system
                // gives "File too large" as the reason, which is why that text is expected below.
                full.emplace(0);
            } else {
                // Removed first because either a file or nothing may be there, then made again as
                // a folder of the same name, which can be neither read nor written as a file.
                fs::remove_all(settings);
                fs::create_directory(settings);
            }
            // The assignment sits inside the macro so that an exception leaving the close event
            // fails the row by name and does not end the whole test.
            EXPECT_NO_THROW(closed = Form->close()) << name;
        }
        // Clears the folder or any partly written file away, so the next row starts without a
        // trace of this one's fault.
        fs::remove_all(settings);
        EXPECT_TRUE(closed) << name;
        EXPECT_FALSE(Form->isVisible()) << name;
        // Closing a window that is already hidden still succeeds, but it does not count as the
        // user closing it; only the shown rows leave that mark.
        EXPECT_EQ(Form->TakeClosed(), row.Shown) << name;
        // Told once, though the options and the layout both failed.
        const std::string told = row.Fault == TFault::FullDisk
            ? "Cannot write file \"" + settings.string() + "\". File too large"
            : "Cannot read file \"" + settings.string() + "\". It is not a regular file";
        if (row.Shown) {
            ASSERT_EQ(Messages.Requests.size(), 1u) << name;
            EXPECT_EQ(Messages.Requests[0].Text, told) << name;
            EXPECT_EQ(Messages.Requests[0].Kind, TMessageKind::Error) << name;
        } else {
            EXPECT_TRUE(Messages.Requests.empty()) << name;
            // With the window hidden the single log line is the only trace of the failure, so its
            // number is checked before its text is looked at.
            ASSERT_EQ(lines.size(), 1u) << name;
            EXPECT_NE(lines[0].find(told), std::string::npos) << name << ": " << lines[0];
        }
    }
    SetMessagePort(&Messages);
    GlobalLogManager().OnLog = nullptr;
}

TEST_F(MainControllerTest, ABoxOfItsOwnIsAVisibleTopLevelWindowAboveTheOthers)
{
    // The real Qt port is used here and not the recording one, because the window flags and the
    // owner of an actual box are what is tested.
    TQtMessagePort port;
    struct TSeen {
        bool Shown = false;
        bool TopLevel = false;
        bool OnTop = false;
        // Starts as true, the opposite of what is expected for a box of its own, so a box that was
        // never found cannot pass that check by its default.
        bool Owned = true;
    };
    const auto show = [&port](bool ownWindow) {
        TSeen seen;
        // Looks for the box until it is up, then answers it.
        QTimer poll;
        // ShowMessage blocks until the box is answered, so the look at it has to come from a timer
        // running in the box's own event loop. The references captured stay valid because the
        // timer ends with this lambda's scope, after ShowMessage has returned.
        QObject::connect(&poll, &QTimer::timeout, [&seen, &poll] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(widget);
                if (box && box->isVisible()) {
                    seen = { true, box->isWindow(), box->windowFlags().testFlag(Qt::WindowStaysOnTopHint),
                        box->parentWidget() != nullptr };
                    // Stopped before the box is answered, so no further tick can come while the
                    // box is closing and overwrite what was seen.
                    poll.stop();
                    box->done(QMessageBox::Ok);
                    return;
                }
            }
        });
        poll.start(10);
        TMessageRequest request;
        request.Text = "box";
        request.OwnWindow = ownWindow;
        port.ShowMessage(request);
        return seen;
    };
    // Even while the main window is the active one, a box of its own has no owner.
    ActivateShown();
    const TSeen own = show(true);
    EXPECT_TRUE(own.Shown);
    EXPECT_TRUE(own.TopLevel);
    EXPECT_TRUE(own.OnTop);
    EXPECT_FALSE(own.Owned);
    // The same request without the flag is the counter-check: it appears too, but does not stay on
    // top of other windows.
    const TSeen usual = show(false);
    EXPECT_TRUE(usual.Shown);
    EXPECT_FALSE(usual.OnTop);
}

TEST_F(MainControllerTest, PasteFollowsWhatTheClipboardHolds)
{
    Activate();
    PUMLDiagram* diagram = App->CreateDiagram(App->GetProject(), "ClassDiagram", false);
    // The diagram was created without being opened. This request opens its editor, which the focus
    // steps below need.
    Main->HandleOpenDiagramRequest(diagram);
    PDiagramView* diagramView = App->GetActiveDiagramView();
    ASSERT_EQ(diagramView, diagram->GetDiagramView());
    PView* view = PlaceClass(diagramView, 40, 40);
    App->SelectView(view);
    // Nothing has been copied yet, so Paste is off even with a view selected.
    EXPECT_FALSE(Enabled("EditPaste"));
    ASSERT_TRUE(App->Copy());
    EXPECT_EQ(App->GetClipboardKind(), 1);
    // Views paste into a diagram while its editor has the focus in the active window.
    Form->show();
    Form->activateWindow();
    // Activation and focus arrive as events. The window has to become active before setFocus on
    // the editor can take effect, hence one round of events after each step.
    QCoreApplication::processEvents();
    Form->GetWorkingArea()->GetActiveEditor()->setFocus();
    QCoreApplication::processEvents();
    // These two conditions are asserted, not expected: without an active window and the focus in
    // the working area, a disabled Paste would say nothing about the clipboard.
    ASSERT_TRUE(Form->IsActive());
    ASSERT_EQ(Form->GetActivePanel(), TMainForm::apWorkingArea);
    EXPECT_TRUE(Enabled("EditPaste"));
    Main->RunItemCommand("EditPaste");
    EXPECT_EQ(diagramView->GetOwnedViewCount(), 2);
    // The explorer has the focus: a class is no place for views.
    Form->GetModelExplorer()->setFocus();
    QCoreApplication::processEvents();
    // The clipboard still holds the view; only the focus has changed, so Paste has to follow the
    // place as well as the content.
    EXPECT_FALSE(Enabled("EditPaste"));
}

TEST_F(MainControllerTest, WhatAnEarlierRunCopiedIsNoContentForTheNext)
{
    Activate();
    PDiagramView* diagramView = ActiveClassDiagram();
    App->SelectView(PlaceClass(diagramView, 40, 40));
    ASSERT_TRUE(App->Copy());
    ASSERT_EQ(App->GetClipboardKind(), PClipboardManager::ckViews);
    // The next test starts in the same process, with the same desktop clipboard.
    TearDown();
    // Together with the TearDown before it this builds a fresh application and form, so
    // diagramView points into the old project and must not be used from here on. The framework's
    // own TearDown at the end then matches this SetUp.
    SetUp();
    Activate();
    // The desktop clipboard outlives the application object, so what the earlier run put there
    // must not be taken for this run's own content.
    EXPECT_EQ(App->GetClipboardKind(), PClipboardManager::ckNone);
    EXPECT_FALSE(Enabled("EditPaste"));
}

TEST_F(MainControllerTest, TheFirstActivationShowsTheStartPage)
{
    // Records the addresses handed to the desktop's browser.
    class TAddressOpener : public PDocumentOpener {
    public:
        // Opening a file is not expected here and reports failure; only addresses are recorded.
        bool OpenDocument(const fs::path&) override { return false; }
        bool OpenAddress(const std::string& address) override
        {
            Addresses.push_back(address);
            return true;
        }
        std::vector<std::string> Addresses;
    } opener;
    // Installed before Activate, since the page is opened during the activation; set later, the
    // address would go to the desktop's real browser.
    SetDocumentOpener(&opener);
    Options->SetStartWebPage("https://example.org/start");
    // The start address has to be handed on before the first activation, because that is the
    // moment it is used.
    Main->ApplyOptions();
    Activate();
    // The opener is a local object, so the global pointer is cleared as soon as the activation is
    // over and before any check.
    SetDocumentOpener(nullptr);
    EXPECT_EQ(opener.Addresses, std::vector<std::string> { "https://example.org/start" });
    EXPECT_EQ(
        Form->GetInformationFrame()->GetWebBrowserFrame()->GetLocationURL(), "https://example.org/start");
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(MainControllerTest, TheBrowserFollowsTheProjectAndClosingItClosesEveryTab)
{
    Activate();
    TBrowserFrame& browser = *Form->GetBrowser();
    const PModelExplorer& modelExplorer = browser.GetModelExplorer()->GetExplorer();
    const TDiagramExplorerPanel& diagramExplorer = *browser.GetDiagramExplorer();
    TWorkingAreaFrame& area = *Form->GetWorkingArea();
    ASSERT_EQ(browser.GetProject(), App->GetProject());
    EXPECT_TRUE(browser.IsPaneEnabled());
    EXPECT_NE(modelExplorer.FindTreeNode(App->GetProject()), nullptr);
    // Counts the rows under the explorer's node for class diagrams. It is a function because the
    // number is read again after each step.
    const auto listedClassDiagrams
        = [&] { return diagramExplorer.GetItemModel()->rowCount(diagramExplorer.KindIndex(0)); };
    EXPECT_EQ(listedClassDiagrams(), 0);

    std::vector<PUMLDiagram*> diagrams;
    for (int i = 0; i < 3; ++i) {
        // Passing true opens the diagram in a tab as it is created, so three creations give three
        // tabs.
        diagrams.push_back(App->CreateDiagram(App->GetProject(), "ClassDiagram", true));
    }
    ASSERT_EQ(area.GetOpenedDiagramCount(), 3);
    EXPECT_EQ(listedClassDiagrams(), 3);
    EXPECT_NE(modelExplorer.FindTreeNode(diagrams[2]), nullptr);
    // A rename reaches the tab and both explorers.
    App->RenameModel(diagrams[1], "Overview");
    // Tabs stand in the order of creation, so index 1 is the second diagram, the one renamed.
    EXPECT_EQ(area.GetPageControl()->tabText(1), QStringLiteral("Overview"));
    const QModelIndex kind = diagramExplorer.KindIndex(0);
    int shown = 0;
    for (int row = 0; row < diagramExplorer.GetItemModel()->rowCount(kind); ++row) {
        // Adds 1 for each row with the new name. The sum must be exactly 1, which rules out both a
        // missing row and a second one left beside the old.
        shown += diagramExplorer.GetItemModel()->index(row, 0, kind).data().toString() == "Overview";
    }
    EXPECT_EQ(shown, 1);

    // The project goes with its three open diagrams: the tabs close first, then the trees empty.
    Messages.Answers.push_back(TModalResult::mrNo);
    Main->RunItemCommand("FileClose");
    ASSERT_EQ(App->GetProject(), nullptr);
    // Qt deletes objects given to deleteLater only when their event is handled, and no event loop
    // runs here. Sending these events by hand makes the closed tabs really go before they are
    // counted.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(area.GetOpenedDiagramCount(), 0);
    EXPECT_EQ(area.GetPageControl()->count(), 0);
    EXPECT_EQ(App->GetActiveDiagramView(), nullptr);
    EXPECT_EQ(browser.GetProject(), nullptr);
    EXPECT_FALSE(browser.IsPaneEnabled());
    EXPECT_EQ(listedClassDiagrams(), 0);
    EXPECT_EQ(modelExplorer.GetRoot(), nullptr);
    // Nothing left names the freed diagrams.
    Main->RunItemCommand("ViewRefresh");
    // These calls have no result to check. They walk over editors and captions, and would touch a
    // freed diagram if a pointer to one had been kept; the entries of the local list are such
    // pointers and are not used again.
    area.RefreshActiveEditor();
    area.UpdateTabCaptions();
}

TEST_F(MainControllerTest, UndoingADiagramsCreationClosesItsTabAndRedoingItReopensIt)
{
    Activate();
    TBrowserFrame& browser = *Form->GetBrowser();
    const TDiagramExplorerPanel& diagramExplorer = *browser.GetDiagramExplorer();
    TWorkingAreaFrame& area = *Form->GetWorkingArea();
    const auto listed
        = [&] { return diagramExplorer.GetItemModel()->rowCount(diagramExplorer.KindIndex(0)); };
    App->CreateDiagram(App->GetProject(), "ClassDiagram", true);
    ASSERT_EQ(area.GetOpenedDiagramCount(), 1);
    ASSERT_EQ(listed(), 1);
    Main->RunItemCommand("EditUndo");
    // The undone tab is only marked for deletion, so the pending deletions are carried out before
    // the tabs and the active diagram are looked at.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(area.GetOpenedDiagramCount(), 0);
    EXPECT_EQ(App->GetActiveDiagramView(), nullptr);
    EXPECT_EQ(listed(), 0);
    Main->RunItemCommand("EditRedo");
    EXPECT_EQ(listed(), 1);
    // Asserted because the checks below take the diagram from the project at index 0. It is
    // fetched anew there, so the test does not rely on redo giving back the same object.
    ASSERT_EQ(App->GetProject()->GetOwnedDiagramCount(), 1);
    // Its tab comes back with it, as the creation opened it.
    EXPECT_EQ(area.GetOpenedDiagramCount(), 1);
    ASSERT_NE(App->GetActiveDiagramView(), nullptr);
    EXPECT_EQ(App->GetActiveDiagramView()->GetDiagram(), App->GetProject()->GetOwnedDiagramAt(0));
    EXPECT_NE(browser.GetModelExplorer()->GetExplorer().FindTreeNode(App->GetProject()->GetOwnedDiagramAt(0)),
        nullptr);
    // A last full refresh with the reopened tab in place; it has to get through without meeting
    // anything left from the tab closed by the undo.
    Main->RunItemCommand("ViewRefresh");
}
