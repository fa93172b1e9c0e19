// File commands as the menus and the window run them: model fragments imported into a chosen
// package, pictures too large to make, projects that fail to open by every way of opening, and
// files the system refuses to make.

#include "shell/tests/main_controller_fixture.h"

#include "appcore/application/diagram_raster_writer.h"
#include "appcore/application/morvane_application.h"
#include "appcore/options/option_depository.h"
#include "diagrams/views/diagram_pictures.h"
#include "framework/drawing/canvas.h"
#include "framework/model/model.h"
#include "framework/views/diagram_view.h"
#include "nls/messages/message_table.h"
#include "panels/explorer/model_explorer.h"
#include "panels/explorer/model_explorer_panel.h"
#include "panels/selectors/element_selector_form.h"
#include "platform/qt/controls/open_dialog.h"
#include "platform/qt/ports/qt_message_port.h"
#include "platform/ui/message_port.h"
#include "shell/dialogs/new_project_form.h"
#include "shell/main/command_line.h"
#include "shell/main/hidden_window_message_port.h"
#include "shell/main/main_controller.h"
#include "shell/main/main_form.h"
#include "shell/main/qt_diagram_raster_writer.h"
#include "umlmodel/generated/uml_package.h"
#include "umlmodel/generated/uml_project.h"
#include "umlmodel/uml_project_document.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

namespace fs = std::filesystem;

namespace {

class FileCommandsTest : public MainControllerTest {
public:
    // For the table of ways to open a file.
    using MainControllerTest::FileAnswers;
    using MainControllerTest::Form;
    using MainControllerTest::Main;
    using MainControllerTest::NewProjectForm;

protected:
    PModel* Create(PModel* owner, const char* kind, const std::string& name)
    {
        PModel* model = App->CreateModel(owner, kind, 0, nullptr, nullptr, -1, nullptr);
        model->SetName(name);
        return model;
    }

    // Saves the open project as shop.mvj, a package Parts in a unit file of its own, Parts.mvu.
    void SaveShopWithPartsUnit()
    {
        PModel* parts = Create(App->GetProject(), "Package", "Parts");
        ASSERT_TRUE(App->SaveProjectAs((Files.Path() / "shop.mvj").string()));
        ASSERT_NE(App->SeparateUnit(dynamic_cast<PUMLPackage*>(parts), (Files.Path() / "Parts.mvu").string()),
            nullptr);
        ASSERT_TRUE(App->SaveProject());
    }

    static PModel* Owned(PModel* owner, const std::string& name)
    {
        for (int i = 0; i < owner->MOF_GetCollectionCount("OwnedElements"); ++i) {
            auto* model = dynamic_cast<PModel*>(owner->MOF_GetCollectionItem("OwnedElements", i));
            if (model && model->GetName() == name) {
                return model;
            }
        }
        return nullptr;
    }

    // Runs `answer` on the modal dialog the command opens.
    static void WhenShown(std::function<void(QWidget& dialog)> answer)
    {
        QTimer::singleShot(0, [answer] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            answer(*dialog);
        });
    }

    int Progress() const
    {
        auto* bar = Form->findChild<QProgressBar*>();
        return bar ? bar->value() : -1;
    }
};

} // namespace

TEST_F(FileCommandsTest, AModelFragmentIsImportedIntoThePackageChosenAfterTheFile)
{
    Activate();
    PModel* parts = Create(App->GetProject(), "Package", "Parts");
    Create(parts, "Class", "Wheel");
    const fs::path file = Files.Path() / "parts.mvf";
    App->SelectModel(parts);
    FileAnswers.push_back({ file.string() });
    ASSERT_TRUE(Main->RunItemCommand("FileExportModelFragment"));
    ASSERT_TRUE(fs::is_regular_file(file));
    PModel* target = Create(App->GetProject(), "Package", "Target");

    // Cancelling the package choice imports nothing.
    FileAnswers.push_back({ file.string() });
    WhenShown([](QWidget& dialog) { dynamic_cast<QDialog&>(dialog).reject(); });
    Main->RunItemCommand("FileImportModelFragment");
    EXPECT_EQ(Owned(target, "Parts"), nullptr);

    bool notSpecifiedOffered = true;
    FileAnswers.push_back({ file.string() });
    WhenShown([&](QWidget& dialog) {
        auto& selector = dynamic_cast<TElementSelectorForm&>(dialog);
        notSpecifiedOffered = !selector.GetNotSpecifiedBox()->isHidden();
        selector.ChooseElement(target);
        selector.GetOKButton()->click();
    });
    Main->RunItemCommand("FileImportModelFragment");
    EXPECT_FALSE(notSpecifiedOffered);
    EXPECT_TRUE(TakeMessages().empty());
    PModel* imported = Owned(target, "Parts");
    ASSERT_NE(imported, nullptr);
    EXPECT_NE(Owned(imported, "Wheel"), nullptr);
    EXPECT_NE(Form->GetModelExplorer()->GetExplorer().FindTreeNode(imported), nullptr)
        << "the explorer shows it";
}

TEST_F(FileCommandsTest, APictureTooLargeIsRefusedWithItsSizeAndNothingIsWritten)
{
    Activate();
    TQtDiagramRasterWriter writer;
    SetDiagramRasterWriter(&writer);
    PDiagramView* diagramView = ActiveClassDiagram();
    PlaceClass(diagramView, 40, 40);
    PlaceClass(diagramView, 30000, 30000);
    ArrangeDiagramViews(*diagramView);
    const TRect views = diagramView->GetBoundingBox(MeasuringCanvas());
    const std::string refusal = FormatMessageText(TMessageKey::ERR_DGM_PICTURE_TOO_LARGE,
        { views.Right - views.Left + 41, views.Bottom - views.Top + 41 });
    const struct {
        int filter;
        const char* name;
    } cases[] = { { 1, "far.jpg" }, { 3, "far.bmp" }, { 4, "far.emf" }, { 5, "far.wmf" } };
    for (const auto& c : cases) {
        FileAnswers.push_back({ (Files.Path() / c.name).string(), c.filter });
        Main->RunItemCommand("FileExportDiagram");
        EXPECT_EQ(TakeMessages(), std::vector<std::string> { refusal }) << c.name;
        EXPECT_FALSE(fs::exists(Files.Path() / c.name)) << c.name;
    }
    Main->RunItemCommand("EditCopyDiagram");
    EXPECT_EQ(TakeMessages(), std::vector<std::string> { refusal }) << "copy diagram";
    SetDiagramRasterWriter(nullptr);
}

TEST_F(FileCommandsTest, AProjectThatFailsToOpenTakesOnePathWhateverOpenedIt)
{
    Activate();
    const fs::path broken = Files.Path() / "broken.mvj";
    WriteText(broken, "<PROJECT><not closed");
    const fs::path notAProject = Files.Path() / "other.mvj";
    WriteText(notAProject, "<?xml version=\"1.0\"?>\n<playlist><song>One</song></playlist>\n");
    const fs::path noObjects = Files.Path() / "empty.mvj";
    WriteText(noObjects, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DOCUMENT></DOCUMENT>\n");
    using TOpen = std::function<void(FileCommandsTest&, const fs::path&)>;
    const struct {
        const char* route;
        TOpen open;
    } routes[] = {
        { "File Open",
            [](FileCommandsTest& t, const fs::path& file) {
                t.FileAnswers.push_back({ file.string() });
                t.Main->RunItemCommand("FileOpen");
            } },
        { "recent list",
            [](FileCommandsTest& t, const fs::path& file) {
                t.Form->AddRecentFile(file.string());
                t.Form->OpenRecentFile(file.string());
                t.Form->RemoveRecentFile(file.string());
            } },
        { "dropped",
            [](FileCommandsTest& t, const fs::path& file) { t.Main->HandleDropFiles(file.string()); } },
        { "New Project dialog",
            [](FileCommandsTest& t, const fs::path& file) {
                t.NewProjectForm->AddRecentFile(file.string());
                WhenShown([](QWidget& dialog) {
                    auto& form = dynamic_cast<TNewProjectForm&>(dialog);
                    form.GetPageControl()->setCurrentIndex(TNewProjectForm::pgRecentFiles);
                    QTreeWidget& list = *form.GetRecentListView();
                    ASSERT_GT(list.topLevelItemCount(), 0);
                    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                        list.visualItemRect(list.topLevelItem(0)).center());
                    QTest::mouseClick(form.GetAcceptButton(), Qt::LeftButton);
                });
                t.Main->RunItemCommand("FileSelectProject");
            } },
    };
    for (const auto& route : routes) {
        for (const fs::path& file : { broken, notAProject, noObjects }) {
            const std::string what = std::string(route.route) + ": " + file.filename().string();
            TakeMessages();
            // A load that failed half-way leaves its progress in the status bar.
            Form->SetStatus("loading", 40);
            route.open(*this, file);
            EXPECT_EQ(
                TakeMessages(), std::vector<std::string> { MessageText(TMessageKey::ERR_INVALID_MODEL_FILE) })
                << what;
            ASSERT_NE(App->GetProject(), nullptr) << what << ": a blank project to work on";
            EXPECT_TRUE(App->GetFileName().empty()) << what;
            EXPECT_EQ(Form->GetStatusText(), "") << what;
            EXPECT_EQ(Progress(), 0) << what;
            EXPECT_EQ(QApplication::overrideCursor(), nullptr) << what;
            const std::vector<std::string>& recent = Form->GetRecentFiles();
            EXPECT_EQ(std::find(recent.begin(), recent.end(), file.string()), recent.end())
                << what << ": a file that failed is not listed";
        }
    }
}

TEST_F(FileCommandsTest, AProjectNamedOnTheCommandLineThatFailsLeavesABlankProject)
{
    const fs::path notAProject = Files.Path() / "other.mvj";
    WriteText(notAProject, "<?xml version=\"1.0\"?>\n<playlist/>\n");
    // The program started with the file as its one argument.
    Main.reset();
    TProgramDialogs dialogs;
    dialogs.NewProjectForm = NewProjectForm.get();
    Main = std::make_unique<PMain>(
        *Form, *AppEvents, *Options, TCommandLine({ notAProject.string() }), dialogs);
    Main->Startup();
    Options->SetShowNewDialog(false);
    Form->OnFirstActivate = nullptr;
    Main->HandleFirstActivation();
    EXPECT_EQ(TakeMessages(), std::vector<std::string> { MessageText(TMessageKey::ERR_INVALID_MODEL_FILE) });
    ASSERT_NE(App->GetProject(), nullptr);
    EXPECT_TRUE(App->GetFileName().empty());
    EXPECT_EQ(Form->GetStatusText(), "");
}

// The menu's separation of a package into a unit whose file cannot be written: the error is
// shown, the package stays in the project's file, and a save and a new open still find it.
TEST_F(FileCommandsTest, AUnitSeparatedFromTheMenuThatCannotBeWrittenLeavesThePackageInTheProject)
{
    Activate();
    PModel* parts = Create(App->GetProject(), "Package", "Parts");
    Create(parts, "Class", "Wheel");
    const fs::path project = Files.Path() / "shop.mvj";
    ASSERT_TRUE(App->SaveProjectAs(project.string()));
    fs::create_directory(Files.Path() / "Parts.mvu");
    App->SelectModel(parts);
    FileAnswers.push_back({ (Files.Path() / "Parts.mvu").string() });
    Main->RunItemCommand("FileUnitsSeparateUnit");
    EXPECT_EQ(TakeMessages().size(), 1u) << "the failed write is shown";
    EXPECT_EQ(App->GetUnitDocumentCount(), 0);
    EXPECT_FALSE(parts->IsDocumentElement());

    App->SelectModel(Create(App->GetProject(), "Package", "Later"));
    Main->RunItemCommand("FileSave");
    EXPECT_TRUE(TakeMessages().empty());
    ASSERT_TRUE(App->OpenProject(project.string()));
    PModel* reopened = Owned(App->GetProject(), "Parts");
    ASSERT_NE(reopened, nullptr);
    EXPECT_NE(Owned(reopened, "Wheel"), nullptr);
}

// A unit whose file was deleted outside the program while its project is open counts as
// modified: each save writes it from memory, whether anything changed or not, and the project
// opened again holds its package.
TEST_F(FileCommandsTest, EverySaveWritesAUnitWhoseFileWasDeleted)
{
    ActivateShown();
    const std::function<void()> saveProject = [this] { EXPECT_TRUE(App->SaveProject()); };
    const std::function<void()> saveAllUnits = [this] { App->SaveAllUnits(); };
    const std::function<void()> windowSave = [this] {
        QApplication::processEvents();
        ASSERT_TRUE(Enabled("FileSave"));
        QTest::keyClick(Form->windowHandle(), Qt::Key_S, Qt::ControlModifier);
    };
    const struct {
        const char* Save;
        const std::function<void()>& Run;
    } saves[]
        = { { "SaveProject", saveProject }, { "SaveAllUnits", saveAllUnits }, { "Ctrl+S", windowSave } };
    const char* changes[] = { "nothing", "the unit", "the project" };
    int run = 0;
    for (const auto& save : saves) {
        for (const std::string change : changes) {
            const std::string label = std::string(save.Save) + " after changing " + change;
            const fs::path folder = Files.Path() / std::to_string(++run);
            fs::create_directory(folder);
            App->NewProject("");
            PModel* parts = Create(App->GetProject(), "Package", "Parts");
            Create(parts, "Class", "Wheel");
            const fs::path project = folder / "shop.mvj";
            const fs::path unit = folder / "Parts.mvu";
            ASSERT_TRUE(App->SaveProjectAs(project.string())) << label;
            ASSERT_NE(App->SeparateUnit(dynamic_cast<PUMLPackage*>(parts), unit.string()), nullptr) << label;
            ASSERT_TRUE(App->SaveProject()) << label;
            ASSERT_FALSE(App->IsModified()) << label;
            fs::remove(unit);
            EXPECT_TRUE(App->IsModified()) << label << ": the unit is only in memory";
            if (change == "the unit") {
                Create(parts, "Class", "Tyre");
            } else if (change == "the project") {
                Create(App->GetProject(), "Class", "Road");
            }

            save.Run();
            EXPECT_TRUE(TakeMessages().empty()) << label;
            EXPECT_TRUE(fs::is_regular_file(unit)) << label;
            EXPECT_FALSE(App->IsUnitsModified()) << label;
            if (App->IsModified()) {
                Messages.Answers.push_back(TModalResult::mrNo); // the project's change is not kept
            }
            ASSERT_TRUE(App->OpenProject(project.string())) << label;
            Messages.Requests.clear();
            PModel* reopened = Owned(App->GetProject(), "Parts");
            ASSERT_NE(reopened, nullptr) << label;
            EXPECT_TRUE(reopened->IsDocumentElement()) << label;
            EXPECT_NE(Owned(reopened, "Wheel"), nullptr) << label;
            EXPECT_EQ(Owned(reopened, "Tyre") != nullptr, change == "the unit") << label;
        }
    }
}

// A Save As whose file the system cannot make passes the name checks and fails at the write (here
// the name is a link left behind, into a folder gone since): the box says so in the window's
// words, not the system's, and the project keeps its state. Run through the real dialog and a
// real box, both answered with keys.
TEST_F(FileCommandsTest, ASaveAsTheSystemRefusesIsToldInTheWindowsWords)
{
    ActivateShown();
    Create(App->GetProject(), "Package", "Lending");
    const fs::path target = Files.Path() / "lending.mvj";
    fs::create_symlink(Files.Path() / "gone" / "lending.mvj", target);
    Main->GetDialogRunners().RunFileDialog = [](TOpenDialog& dialog) { return dialog.Execute(); };
    TQtMessagePort boxes;
    SetMessagePort(&boxes);
    bool typed = false;
    QString told;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            auto* nameBox = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(nameBox, nullptr);
            if (!typed) {
                QTest::keyClick(nameBox, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(nameBox, QString::fromStdString(target.string()));
                typed = true;
            }
            // Again while the dialog stays: a first Return may only close the completion list.
            QTest::keyClick(nameBox, Qt::Key_Return);
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            told = box->text();
            QTest::keyClick(box, Qt::Key_Return);
            answer.stop();
        }
    });
    answer.start(10);
    Main->RunItemCommand("FileSaveAs");
    SetMessagePort(&Messages);
    EXPECT_TRUE(typed);
    // The file that could not be made, at the link's end, and why.
    EXPECT_EQ(told.toStdString(),
        FormatMessageText(
            TMessageKey::ERR_FILE_SAVING_FAILED, { (Files.Path() / "gone" / "lending.mvj").string() })
            + "\r\n" + Text(TMessageKey::ERR_DIRECTORY_NOT_FOUND));
    EXPECT_TRUE(App->GetFileName().empty());
    EXPECT_TRUE(App->IsModified());
    EXPECT_FALSE(fs::exists(Files.Path() / "gone"));
}

// Why a save failed, where the reason is one the user can act on; the failed file is named in
// every case.
TEST_F(FileCommandsTest, ASaveTheSystemRefusesSaysWhyWhereItCan)
{
    Activate();
    Create(App->GetProject(), "Package", "Lending");
    const fs::path link = Files.Path() / "lending.mvj";
    fs::create_symlink(Files.Path() / "gone" / "lending.mvj", link);
    const fs::path blocked = Files.Path() / "blocked.mvj";
    fs::create_directory(blocked);
    struct Case {
        fs::path typed;
        fs::path failed;
        std::string why;
    } cases[] = {
        { link, Files.Path() / "gone" / "lending.mvj", "\r\n" + Text(TMessageKey::ERR_DIRECTORY_NOT_FOUND) },
        // The system's own folder takes no file from anyone.
        { "/sys/lending.mvj", "/sys/lending.mvj", "\r\n" + Text(TMessageKey::ERR_FILE_WRITE_DENIED) },
        { blocked, blocked, "\r\n" + Text(TMessageKey::ERR_FILE_NAME_IS_FOLDER) },
    };
    for (const Case& c : cases) {
        FileAnswers.push_back({ c.typed.string() });
        Main->RunItemCommand("FileSaveAs");
        EXPECT_EQ(TakeMessages(),
            std::vector<std::string> {
                FormatMessageText(TMessageKey::ERR_FILE_SAVING_FAILED, { c.failed.string() }) + c.why })
            << c.typed;
        EXPECT_TRUE(App->GetFileName().empty()) << c.typed;
    }
    EXPECT_TRUE(fs::is_directory(blocked));

    // A unit's file replaced by a folder: the window's save says why it cannot write the unit.
    PModel* parts = Create(App->GetProject(), "Package", "Parts");
    ASSERT_TRUE(App->SaveProjectAs((Files.Path() / "shop.mvj").string()));
    const fs::path unit = Files.Path() / "Parts.mvu";
    ASSERT_NE(App->SeparateUnit(dynamic_cast<PUMLPackage*>(parts), unit.string()), nullptr);
    TakeMessages();
    fs::remove(unit);
    fs::create_directory(unit);
    Main->RunItemCommand("FileSave");
    EXPECT_EQ(TakeMessages(),
        std::vector<std::string> { FormatMessageText(TMessageKey::ERR_FILE_SAVING_FAILED, { unit.string() })
            + "\r\n" + Text(TMessageKey::ERR_FILE_NAME_IS_FOLDER) });
    EXPECT_TRUE(fs::is_directory(unit));
}

// While the window is hidden a client's call waits on no box: the close question of a new or
// open (the project changed, or a unit's file gone) is refused with what the client can do, and
// an error is the call's, the open having gone on as after the box. Shown, the window asks.
TEST_F(FileCommandsTest, WhileTheWindowIsHiddenAClientsCallWaitsOnNoBox)
{
    // A program started for automation: the window never shown, no first activation.
    ASSERT_FALSE(Form->isVisible());
    App->NewProject("");
    THiddenWindowMessagePort boxes(Messages, [this] { return Form->isVisible(); });
    SetMessagePort(&boxes);
    const auto asClient = [](const std::function<void()>& body) {
        TClientCall call;
        body();
        return call.GetKept();
    };
    const std::string refusedClose = FormatMessageText(TMessageKey::ERR_QUESTION_WHILE_HIDDEN,
                                         { Text(TMessageKey::QUERY_SAVE_MODIFICATION) })
        + "\r\n" + Text(TMessageKey::MSG_SAVE_OR_DISCARD_UNASKED);
    ASSERT_NO_FATAL_FAILURE(SaveShopWithPartsUnit());
    const fs::path project = Files.Path() / "shop.mvj";
    const fs::path unit = Files.Path() / "Parts.mvu";
    PUMLProject* open = App->GetProject();

    Create(open, "Class", "Unsaved");
    EXPECT_EQ(asClient([&] { App->NewProject(""); }), refusedClose);
    EXPECT_EQ(asClient([&] { App->OpenProject(project.string()); }), refusedClose);
    ASSERT_TRUE(App->SaveProject());
    fs::remove(unit);
    EXPECT_EQ(asClient([&] { App->NewProject(""); }), refusedClose);
    EXPECT_EQ(asClient([&] { App->OpenProject(project.string()); }), refusedClose);
    EXPECT_EQ(App->GetProject(), open);

    ASSERT_TRUE(App->SaveProject());
    ASSERT_TRUE(App->CloseProject());
    fs::remove(unit);
    EXPECT_EQ(asClient([&] { App->OpenProject(project.string()); }),
        FormatMessageText(TMessageKey::ERR_FILE_LOADING_FAILED, { "Parts.mvu" }));
    EXPECT_EQ(App->GetFileName(), project.string());
    EXPECT_EQ(App->GetUnitDocumentCount(), 0);
    EXPECT_TRUE(Messages.Requests.empty());

    Form->show();
    Create(App->GetProject(), "Class", "Unsaved");
    Messages.Answers.push_back(TModalResult::mrCancel);
    EXPECT_EQ(asClient([&] { App->NewProject(""); }), "");
    ASSERT_EQ(Messages.Requests.size(), 1u);
    EXPECT_EQ(Messages.Requests[0].Text, Text(TMessageKey::QUERY_SAVE_MODIFICATION));
    EXPECT_FALSE(Messages.Requests[0].OwnWindow);
    EXPECT_EQ(App->GetFileName(), project.string());
    SetMessagePort(&Messages);
}

// A box that tells of a failure inside a client's call fails the call with its text, once the
// call has gone on as the window goes on after the box: an open of a project whose unit file is
// missing opens it without the unit. Hidden, nobody sees the box; shown, the user dismisses the
// real box, with Enter or a click on OK, and the call fails all the same.
TEST_F(FileCommandsTest, AFailureBoxOfAClientsCallFailsTheCallShownOrHidden)
{
    App->NewProject("");
    ASSERT_NO_FATAL_FAILURE(SaveShopWithPartsUnit());
    const fs::path project = Files.Path() / "shop.mvj";
    const fs::path unit = Files.Path() / "Parts.mvu";
    ASSERT_TRUE(App->CloseProject());
    fs::remove(unit);
    TQtMessagePort real;
    THiddenWindowMessagePort boxes(real, [this] { return Form->isVisible(); });
    SetMessagePort(&boxes);
    const std::string failed = FormatMessageText(TMessageKey::ERR_FILE_LOADING_FAILED, { "Parts.mvu" });
    enum class TDismiss { Nobody, Enter, ClickOK };
    for (const TDismiss dismiss : { TDismiss::Nobody, TDismiss::Enter, TDismiss::ClickOK }) {
        if (dismiss != TDismiss::Nobody)
            ActivateShown();
        ASSERT_EQ(Form->isVisible(), dismiss != TDismiss::Nobody);
        QString told;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            told = box->text();
            answer.stop();
            if (dismiss == TDismiss::Enter)
                QTest::keyClick(box, Qt::Key_Return);
            else
                QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
        answer.start(10);
        std::string kept;
        {
            TClientCall call;
            App->OpenProject(project.string());
            kept = call.GetKept();
        }
        answer.stop();
        const int row = static_cast<int>(dismiss);
        EXPECT_EQ(kept, failed) << row;
        EXPECT_EQ(told.toStdString(), dismiss == TDismiss::Nobody ? "" : failed) << row;
        // The open went on: the project without its unit.
        EXPECT_EQ(App->GetFileName(), project.string()) << row;
        EXPECT_EQ(App->GetUnitDocumentCount(), 0) << row;
        ASSERT_TRUE(App->CloseProject()) << row;
    }
    SetMessagePort(&Messages);
}

// With the window shown the user answers a client's questions. One declined (Cancel, or No
// to saving the changed units too) is kept for the call, which fails with it; after Yes, a
// Save As dialog cancelled refuses the close with nothing declined (the call tells that the
// project stayed open). The window's own commands just cancel, with no box of a failure.
TEST_F(FileCommandsTest, WithTheWindowShownAClientsQuestionTheUserDeclinesIsKeptForItsCall)
{
    ActivateShown();
    THiddenWindowMessagePort boxes(Messages, [this] { return Form->isVisible(); });
    SetMessagePort(&boxes);
    struct TMet {
        bool Closed;
        std::string Kept;
        std::vector<std::string> Declined;
    };
    const auto asClient = [](const std::function<bool()>& body) {
        TClientCall call;
        const bool closed = body();
        return TMet { closed, call.GetKept(), call.GetDeclined() };
    };
    const std::string saveQuestion = Text(TMessageKey::QUERY_SAVE_MODIFICATION);
    const std::string unitsQuestion = Text(TMessageKey::QUERY_SAVE_CHANGED_UNITS);

    // Never saved: Yes, then the Save As dialog cancelled.
    PUMLProject* open = App->GetProject();
    Create(open, "Class", "Unsaved");
    Messages.Answers = { TModalResult::mrYes };
    TMet met = asClient([&] { return App->CloseProject(); });
    EXPECT_FALSE(met.Closed);
    EXPECT_EQ(met.Kept, "");
    EXPECT_TRUE(met.Declined.empty());
    EXPECT_EQ(App->GetProject(), open);

    ASSERT_EQ(App->GetProject(), open);
    ASSERT_NO_FATAL_FAILURE(SaveShopWithPartsUnit());
    const fs::path project = Files.Path() / "shop.mvj";
    PModel* parts = Owned(open, "Parts");
    const std::pair<const char*, std::function<bool()>> members[] = {
        { "close", [&] { return App->CloseProject(); } },
        { "new",
            [&] {
                App->NewProject("");
                return App->GetProject() != open;
            } },
        { "open", [&] { return App->OpenProject(project.string()); } },
    };
    for (const auto& [member, call] : members) {
        Create(open, "Class", "Unsaved");
        Messages.Requests.clear();
        Messages.Answers = { TModalResult::mrCancel };
        met = asClient(call);
        EXPECT_FALSE(met.Closed) << member;
        EXPECT_EQ(met.Kept, "") << member;
        EXPECT_EQ(met.Declined, std::vector<std::string> { saveQuestion }) << member;
        EXPECT_EQ(App->GetProject(), open) << member;

        // Yes saves the project; No to saving the changed unit too keeps it open.
        Create(parts, "Class", "InTheUnit");
        Messages.Answers = { TModalResult::mrYes, TModalResult::mrNo };
        met = asClient(call);
        EXPECT_FALSE(met.Closed) << member;
        EXPECT_EQ(met.Declined, std::vector<std::string> { unitsQuestion }) << member;
        EXPECT_EQ(App->GetProject(), open) << member;
        EXPECT_FALSE(App->GetProjectDocument()->IsModified()) << member;
        EXPECT_TRUE(App->IsUnitsModified()) << member;
    }

    // A client's UpdateDocuments offers to reload a file changed outside; No is declined.
    ASSERT_TRUE(App->SaveProject());
    App->SaveAllUnits();
    fs::last_write_time(project, fs::last_write_time(project) + std::chrono::seconds(5));
    Messages.Answers = { TModalResult::mrNo };
    met = asClient([&] {
        Main->CheckModifiedDocumentFiles();
        return false;
    });
    EXPECT_EQ(met.Declined,
        std::vector<std::string> { project.string() + "\r\n" + Text(TMessageKey::QUERY_RELOAD_PROJECT) });
    EXPECT_EQ(App->GetProject(), open);

    // The window's own close, cancelled: the project stays, no box follows the question.
    Create(open, "Class", "Unsaved");
    Messages.Requests.clear();
    Messages.Answers = { TModalResult::mrCancel };
    Main->RunItemCommand("FileClose");
    ASSERT_EQ(Messages.Requests.size(), 1u);
    EXPECT_EQ(Messages.Requests[0].Text, saveQuestion);
    EXPECT_EQ(App->GetProject(), open);
    SetMessagePort(&Messages);
}
