// The import dialog driven through real clicks and keys, offscreen, over the program without
// its window: the checks that refuse a run, a whole run into a new project of the approach
// "Rational", and the progress display.
#include "addins/kit/forms/dialog_progress.h"
#include "addins/kit/report/message_boxes.h"
#include "addins/kit/testing/event_pass_counter.h"
#include "addins/petal_import/forms/rose_import_form.h"
#include "addins/petal_import/messages/ilvaset_messages.h"
#include "addins/petal_import/tests/rose_import_fixture.h"
#include "platform/files/file_io.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <filesystem>

#include <unistd.h>

namespace MC = MORVANE::Client;
using ilvaset::TRoseImportForm;
using M = ilvaset::TIlvasetMessage;

namespace {

// Message boxes the test reads instead of a person.
class TRecordedBoxes : public kit::IMessageBoxes {
public:
    // Answers false to a question and true to the other kinds, so a test never waits for a person
    // and a question counts as declined.
    bool Show(kit::TMessageKind kind, const std::string& text) override
    {
        Shown.emplace_back(kind, text);
        return kind != kit::TMessageKind::Question;
    }
    std::vector<std::pair<kit::TMessageKind, std::string>> Shown;
};

class RoseImportFormTest : public RoseImportTest {
protected:
    void SetUp() override
    {
        RoseImportTest::SetUp();
        Form = std::make_unique<TRoseImportForm>(App, Boxes);
        Form->show();
        // The process id in the name keeps test processes that run side by side out of each
        // other's files.
        Folder = std::filesystem::temp_directory_path() / ("morvane-rose-form-" + std::to_string(getpid()));
        std::filesystem::create_directories(Folder);
    }
    void TearDown() override
    {
        // The dialog was built on App and Boxes, so it goes while both still exist; the base class
        // then releases App and the host.
        Form.reset();
        std::filesystem::remove_all(Folder);
        RoseImportTest::TearDown();
    }

    // The old text is cleared first because key clicks add to what the field holds; a second path
    // in one test would otherwise be joined to the first.
    void TypePath(const std::string& path) const
    {
        Form->GetFileLocationEdit()->clear();
        QTest::keyClicks(Form->GetFileLocationEdit(), QString::fromStdString(path));
    }
    void Click(QPushButton* button) const { QTest::mouseClick(button, Qt::LeftButton); }
    // Searches the host's log, where the dialog's runs are recorded. The fixture's own Log is
    // filled by Import alone and stays empty in these tests.
    std::vector<std::string> HostLogWith(std::string_view text) const
    {
        std::vector<std::string> lines;
        for (const std::string& line : Host->GetLog())
            if (line.find(text) != std::string::npos)
                lines.push_back(line);
        return lines;
    }
    std::string Write(const std::string& name, const std::string& text) const
    {
        const std::filesystem::path path = Folder / name;
        WriteFileAtomic(path, text);
        return path.string();
    }

    // Declared before Form, so it is also destroyed after it. Tests read the boxes by index, in
    // the order they were shown.
    TRecordedBoxes Boxes;
    std::unique_ptr<TRoseImportForm> Form;
    std::filesystem::path Folder;
};

} // namespace

// An extension passes in all small or all capital letters, so "MDL" is good and "Mdl" is not. Only
// the end of the name counts: in "/a.mdl/model" the extension belongs to a folder, and
// "model.mdl.bak" ends in another one.
TEST(RoseImportFormNames, OnlyPetalExtensionsInOneCasePass)
{
    for (const char* name : { "model.mdl", "model.MDL", "model.ptl", "/a.b/model.PTL", "C:\\m\\x.mdl" })
        EXPECT_TRUE(TRoseImportForm::IsPetalFileName(name)) << name;
    for (const char* name : { "model.Mdl", "model.mdl.bak", "model", "/a.mdl/model", "", "model.cat" })
        EXPECT_FALSE(TRoseImportForm::IsPetalFileName(name)) << name;
    EXPECT_FALSE(TRoseImportForm::IsExistingFile(""));
}

TEST_F(RoseImportFormTest, OpenIsEnabledOnlyWithAPath)
{
    EXPECT_EQ(Form->windowTitle(), QString::fromUtf8("Rose 모델 파일 가져오기"));
    EXPECT_FALSE(Form->GetExecuteButton()->isEnabled());
    EXPECT_TRUE(Form->GetInstanceToRoleCheck()->isChecked());
    EXPECT_TRUE(Form->GetMakeDiagramViewCheck()->isChecked());
    EXPECT_TRUE(Form->GetAddToAttachmentCheck()->isChecked());
    // One key is enough to enable the button and deleting it disables the button again, so the
    // state follows the text in both directions and is not set once.
    QTest::keyClicks(Form->GetFileLocationEdit(), "a");
    EXPECT_TRUE(Form->GetExecuteButton()->isEnabled());
    QTest::keyClick(Form->GetFileLocationEdit(), Qt::Key_Backspace);
    EXPECT_FALSE(Form->GetExecuteButton()->isEnabled());
    // The browse button puts the chosen file in place of what was typed.
    Form->ChooseFile = [] { return QString("/models/shop.mdl"); };
    Click(Form->GetFileOpenButton());
    EXPECT_EQ(Form->GetFileLocationEdit()->text(), "/models/shop.mdl");
    EXPECT_TRUE(Form->GetExecuteButton()->isEnabled());
}

TEST_F(RoseImportFormTest, ARefusedPathChangesNothingAndTheDialogStaysUsable)
{
    // The project and the length of the log are noted before the clicks, to show afterwards that
    // neither refusal made a project or wrote a line.
    const MC::UMLProject before = App.GetProject();
    const size_t logLines = Host->GetLog().size();
    TypePath("/models/shop.Mdl");
    Click(Form->GetExecuteButton());
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_EQ(Boxes.Shown[0].first, kit::TMessageKind::Error);
    // rfind with position 0 tests for a prefix: it returns 0 only when the box's text begins with
    // the message. The rest of the text is left open, since the path is checked separately.
    EXPECT_EQ(Boxes.Shown[0].second.rfind(Msg(M::ERR_IMPORT_FILENAME_EXTENDSION), 0), 0u)
        << Boxes.Shown[0].second;
    // The message says which path it refused.
    EXPECT_NE(Boxes.Shown[0].second.find("/models/shop.Mdl"), std::string::npos);

    // This name has a proper extension but no file was written for it, so it passes the check of
    // the name and is stopped by the check that the file exists.
    const std::string missing = (Folder / "missing.mdl").string();
    TypePath(missing);
    Click(Form->GetExecuteButton());
    ASSERT_EQ(Boxes.Shown.size(), 2u);
    EXPECT_EQ(Boxes.Shown[1].second, FormatMsg(M::MSG_FILE_NOT_FOUND, { missing }));

    EXPECT_TRUE(App.GetProject().IsSameObject(before));
    EXPECT_EQ(Host->GetLog().size(), logLines);
    EXPECT_TRUE(Form->isVisible());
    // A refusal must leave the inputs enabled, or the user could not correct the path and try
    // again.
    for (QWidget* input :
        std::initializer_list<QWidget*> { Form->GetFileLocationEdit(), Form->GetFileOpenButton(),
            Form->GetExecuteButton(), Form->GetCancelButton(), Form->GetInstanceToRoleCheck() })
        EXPECT_TRUE(input->isEnabled()) << input->objectName().toStdString();
    Click(Form->GetCancelButton());
    EXPECT_FALSE(Form->isVisible());
    EXPECT_EQ(Form->result(), QDialog::Rejected);
}

TEST_F(RoseImportFormTest, ARunMakesANewProjectFromTheFileAndCloses)
{
    // The name given here matters further down: the new project's title is expected to be "shop",
    // the file name without folder and extension.
    const std::string path = Write("shop.mdl", ReadFixture("rose_every_kind.mdl"));
    const MC::UMLProject before = App.GetProject();
    TypePath(path);
    std::vector<bool> enabledDuringRun;
    // Called from inside the click below, which returns only after the run has ended, so this is
    // the place to see the inputs in the middle of a run. The search covers nested children too.
    Form->OnRunStarted = [&] {
        for (QWidget* input : Form->findChildren<QWidget*>())
            if (qobject_cast<QPushButton*>(input) || qobject_cast<QLineEdit*>(input)
                || qobject_cast<QCheckBox*>(input))
                enabledDuringRun.push_back(input->isEnabled());
    };
    Click(Form->GetExecuteButton());

    // Seven inputs are expected, all disabled: the path field, the browse, open and cancel
    // buttons, and the three check boxes. An input added to the dialog changes this number.
    EXPECT_EQ(enabledDuringRun, std::vector<bool>(7, false));
    EXPECT_FALSE(Form->isVisible());
    EXPECT_EQ(Form->result(), QDialog::Accepted);
    EXPECT_TRUE(Boxes.Shown.empty());
    const MC::UMLProject project = App.GetProject();
    EXPECT_FALSE(project.IsSameObject(before));
    EXPECT_EQ(project.GetTitle(), "shop");
    // The dialog starts with the attachment option checked, unlike TOptions in the fixture, so the
    // imported file's path is attached without a click on that box.
    ASSERT_EQ(project.GetAttachmentCount(), 1);
    EXPECT_EQ(project.GetAttachmentAt(0), path);
    EXPECT_TRUE(project.FindByName("Logical View").FindByName("Customer").IsKindOf("UMLClass"));
    EXPECT_EQ(
        project.FindByName("Logical View").GetOwnedDiagramAt(0).GetDiagramView().GetOwnedViewCount(), 10);
    EXPECT_EQ(HostLogWith(Msg(M::MSG_NEW_PROJECT)).size(), 1u);
    EXPECT_EQ(HostLogWith(FormatMsg(M::MSG_START_PROCESS, { path })).size(), 1u);
    EXPECT_EQ(HostLogWith(Msg(M::MSG_SUCCEED_PROCESS)).size(), 1u);
    // One association in the file fails on its roles, yet the success line is logged as well: a
    // failed element costs one line and does not end the run.
    EXPECT_EQ(HostLogWith(Msg(M::ERR_INVALID_ASSOC_ROLE)).size(), 1u);
    EXPECT_EQ(Form->GetProgressMessageLabel()->text().toStdString(), Msg(M::MSG_CONVERT_PROP));
}

TEST_F(RoseImportFormTest, ClearedOptionsReachTheConversion)
{
    const std::string path = Write("shop.ptl", ReadFixture("rose_every_kind.mdl"));
    TypePath(path);
    // The click goes near the left edge, at half height, where the box's indicator is. The default
    // target is the widget's centre, which can lie beyond the text when the box is wide, and Qt
    // ignores a click there.
    for (QCheckBox* box :
        { Form->GetInstanceToRoleCheck(), Form->GetMakeDiagramViewCheck(), Form->GetAddToAttachmentCheck() })
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    EXPECT_FALSE(Form->GetMakeDiagramViewCheck()->isChecked());
    Click(Form->GetExecuteButton());
    const MC::UMLProject project = App.GetProject();
    EXPECT_EQ(project.GetAttachmentCount(), 0);
    const MC::UMLModel logical = project.FindByName("Logical View").As<MC::UMLModel>();
    // With the role option cleared, the interaction becomes a collaboration instance set in place
    // of a collaboration, so one count is 0 and the other 1.
    EXPECT_EQ(logical.GetOwnedCollaborationCount(), 0);
    EXPECT_EQ(logical.GetOwnedCollaborationInstanceSetCount(), 1);
    ASSERT_EQ(logical.GetOwnedDiagramCount(), 1);
    // Clearing the view option leaves the diagram itself in place but empty; the run with the
    // option checked finds 10 views in it.
    EXPECT_EQ(logical.GetOwnedDiagramAt(0).GetDiagramView().GetOwnedViewCount(), 0);
}

TEST_F(RoseImportFormTest, AFileThatIsNoPetalFileIsLoggedAndTheDialogCloses)
{
    const std::string path = Write("notes.mdl", "these are notes, not a model\n");
    TypePath(path);
    Click(Form->GetExecuteButton());
    EXPECT_FALSE(Form->isVisible());
    EXPECT_TRUE(Boxes.Shown.empty());
    // The new project is made before the file's content is judged, so this line and the start line
    // appear even though the run then fails and logs no success.
    EXPECT_EQ(HostLogWith(Msg(M::MSG_NEW_PROJECT)).size(), 1u);
    EXPECT_EQ(HostLogWith(FormatMsg(M::MSG_START_PROCESS, { path })).size(), 1u);
    EXPECT_EQ(HostLogWith(Msg(M::ERR_EMPTY_DOC)).size(), 1u);
    EXPECT_TRUE(HostLogWith(Msg(M::MSG_SUCCEED_PROCESS)).empty());
    // These four packages come with the approach; nothing from the file was added to them.
    EXPECT_EQ(OwnedNames(App.GetProject()),
        (std::vector<std::string> { "Use Case View", "Logical View", "Component View", "Deployment View" }));
    // The run ended in order: the cursor is back and the update bracket closed.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(RoseImportFormTest, ClosingDuringARunLetsTheRunFinish)
{
    const std::string path = Write("shop.mdl", ReadFixture("rose_every_kind.mdl"));
    TypePath(path);
    // Delivered by the first progress step, in the middle of the run.
    QTimer::singleShot(0, Form.get(), [this] {
        EXPECT_TRUE(Form->IsRunning());
        // Both ways out, closing the window and pressing Escape, must be ignored during the run,
        // so the dialog is still visible right after them.
        Form->close();
        QTest::keyClick(Form.get(), Qt::Key_Escape);
        EXPECT_TRUE(Form->isVisible());
    });
    Click(Form->GetExecuteButton());
    // The dialog is hidden now because the run came to its own end, as the success line and the
    // converted class show.
    EXPECT_FALSE(Form->isVisible());
    EXPECT_EQ(HostLogWith(Msg(M::MSG_SUCCEED_PROCESS)).size(), 1u);
    EXPECT_TRUE(App.GetProject().FindByName("Logical View").FindByName("Customer"));
}

TEST_F(RoseImportFormTest, ProgressShowsTheShareDoneAndTheLatestMessage)
{
    // Every report shown.
    Form->GetProgress().GetPacer().SetInterval({});
    // 5 of 20 is 25 percent. The next report, 30 of 20, is held at 100 and its empty text leaves
    // "reading" in place; a maximum of 0 gives 0 and no division.
    Form->HandleProgress(5, 20, "reading");
    EXPECT_EQ(Form->GetProgressMessageLabel()->text(), "reading");
    EXPECT_EQ(Form->GetProgressBar()->value(), 25);
    Form->HandleProgress(30, 20, "");
    EXPECT_EQ(Form->GetProgressMessageLabel()->text(), "reading");
    EXPECT_EQ(Form->GetProgressBar()->value(), 100);
    Form->HandleProgress(7, 0, "preparing");
    EXPECT_EQ(Form->GetProgressMessageLabel()->text(), "preparing");
    EXPECT_EQ(Form->GetProgressBar()->value(), 0);
}

// A run reports every object it converts: the dialog serves its events and moves its bar only
// when its pacer is due, a new message at once, and the last share at the end.
TEST_F(RoseImportFormTest, ManyReportsServeTheWindowRarely)
{
    // With an hour between due times, the pacer does not come due again within the test, so any
    // event pass counted comes from something other than elapsed time.
    Form->GetProgress().GetPacer().SetInterval(std::chrono::hours(1));
    Form->GetProgress().Begin();
    TEventPassCounter passes;
    for (int i = 1; i <= 2000; ++i)
        Form->HandleProgress(i, 2000, Msg(M::MSG_CONVERT_PROP));
    // The 2000 reports carry the same text, so only the first is a new message; a pass for each
    // report would give about 2000.
    EXPECT_LE(passes.Count, 2);
    EXPECT_EQ(Form->GetProgressMessageLabel()->text().toStdString(), Msg(M::MSG_CONVERT_PROP));
    // The last report was 2000 of 2000, but the bar has not moved since the pacer was not due.
    // Finish below has to bring it to 100.
    EXPECT_EQ(Form->GetProgressBar()->value(), 0);
    Form->GetProgress().Finish();
    EXPECT_EQ(Form->GetProgressBar()->value(), 100);
}

// A large file's syntax tree goes after the read in steps, each shown as the conversion's first
// message: the window is served all along, not held until the tree is gone.
TEST_F(RoseImportFormTest, TheWindowIsServedWhileTheReadFileIsReleased)
{
    std::string classes;
    // Each class gets its own name and quid, C0 with Q0 up to C999 with Q999, so the last one can
    // be looked up after the run.
    for (int i = 0; i < 1000; ++i)
        classes += "   (object Class \"C" + std::to_string(i) + "\" quid \"Q" + std::to_string(i) + "\")\n";
    const std::string path = Write("many.mdl",
        "(object Petal\n    version 47\n    _written \"test\"\n    charSet 0)\n\n"
        "(object Design \"Logical View\"\n root_category (object Class_Category \"Logical View\"\n"
        "  quid \"QL\"\n  logical_models (list unit_reference_list\n"
            + classes + ")))\n");
    Form->GetProgress().GetPacer().SetInterval(std::chrono::seconds(0));
    TypePath(path);
    const QLabel* message = Form->GetProgressMessageLabel();
    int passesWhileReleased = 0;
    {
        // The callback runs on each event pass and counts those that find the preparing message in
        // the label. The inner block ends the counting as soon as the click has returned.
        const TEventPassCounter passes([&] {
            if (message->text().toStdString() == Msg(M::MSG_PREPARE_PROCESS))
                ++passesWhileReleased;
        });
        Click(Form->GetExecuteButton());
    }
    EXPECT_EQ(HostLogWith(Msg(M::MSG_SUCCEED_PROCESS)).size(), 1u);
    EXPECT_TRUE(App.GetProject().FindByName("Logical View").FindByName("C999").IsKindOf("UMLClass"));
    // 1,000 classes and their list, a step every 256 nodes.
    EXPECT_GE(passesWhileReleased, 3);
}

// A controlled unit's file given the extension of a petal file holds no design: the run says
// there is nothing to convert, in the library's words, and reports no success.
TEST_F(RoseImportFormTest, AControlledUnitIsRefusedAsAnEmptyDocument)
{
    // The unit's content is stored under a .ptl name so that it gets past the check of the
    // extension and is refused for what it holds.
    const std::string path = Write("orders.ptl", ReadFixture("order_unit.cat"));
    const size_t before = Host->GetLog().size();
    TypePath(path);
    Click(Form->GetExecuteButton());
    EXPECT_FALSE(Form->isVisible());
    EXPECT_TRUE(Boxes.Shown.empty());
    // Only the lines added by this run are compared, because the host's log already holds what was
    // written before the click.
    std::vector<std::string> logged(
        Host->GetLog().begin() + static_cast<std::ptrdiff_t>(before), Host->GetLog().end());
    // Exactly three lines, in this order: new project, start, empty document. A success line would
    // be a fourth and fail the test here.
    ASSERT_EQ(logged.size(), 3u);
    EXPECT_NE(logged[0].find(Msg(M::MSG_NEW_PROJECT)), std::string::npos) << logged[0];
    EXPECT_NE(logged[1].find(FormatMsg(M::MSG_START_PROCESS, { path })), std::string::npos) << logged[1];
    EXPECT_NE(logged[2].find(Msg(M::ERR_EMPTY_DOC)), std::string::npos) << logged[2];
}
