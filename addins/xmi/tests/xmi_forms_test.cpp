// The add-in object and its two dialogs, driven through clicks and typing offscreen against the
// program without its window.
#include "addins/kit/forms/dialog_progress.h"
#include "addins/kit/forms/modal_run.h"
#include "addins/kit/testing/event_pass_counter.h"
#include "addins/kit/testing/fake_message_boxes.h"
#include "addins/kit/testing/test_server_module.h"
#include "addins/xmi/commands/hulvern_obj.h"
#include "addins/xmi/forms/xmi_export_form.h"
#include "addins/xmi/forms/xmi_import_form.h"
#include "addins/xmi/messages/hulvern_messages.h"
#include "addins/xmi/tests/xmi_export_support.h"
#include "platform/files/file_io.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <regex>
#include <stdexcept>

namespace MC = MORVANE::Client;
using hulvern::Msg;
using hulvern::TXMIExportForm;
using hulvern::TXMIImportForm;
using M = hulvern::THulvernMessage;

namespace {

// With MORVANE_SCREENSHOT_DIR set, the dialog is saved there as a picture, for a person to
// look at.
void SaveShot(QWidget& dialog, const char* name)
{
    // An unset variable leaves `shots` null and the call does nothing, so an ordinary run writes
    // no pictures.
    if (const char* shots = std::getenv("MORVANE_SCREENSHOT_DIR")) {
        // Pending layout and paint events are served first, so that the picture shows the dialog
        // as the last click or key left it.
        QApplication::processEvents();
        // The result of `save` is not looked at: a folder that does not exist costs the picture
        // but does not fail the test.
        dialog.grab().save(QString::fromUtf8(shots) + QLatin1Char('/') + QLatin1String(name));
    }
}

// The add-in object as the library's class factory makes it.
HRESULT Create(REFIID iid, void** object)
{
    // The HRESULT goes back to the caller to be asserted, since the interface pointer is usable
    // only after success.
    return kit::CreateAddInObject<hulvern::THulvernObj>(kit::TestServerModule(), iid, object);
}

// Finds a control by its type and its object name, so renaming a control in a form breaks the
// tests that ask for it.
template <class T> T* Control(QWidget& form, const char* name)
{
    T* control = form.findChild<T*>(QString::fromLatin1(name));
    // An ASSERT cannot be used in a function that returns a value. The failure is recorded with
    // the name looked for, and the null pointer still goes back to the caller.
    EXPECT_NE(control, nullptr) << name;
    return control;
}

// Where a person clicks: a check box at its box, anything else in its middle.
void Click(QWidget* widget)
{
    // A check box may be laid out much wider than its box and text, and Qt ignores a click beside
    // them. A point 8 pixels from the left, at half height, lands on the box: for a height of 20
    // that is (8, 10).
    if (qobject_cast<QCheckBox*>(widget))
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(8, widget->height() / 2));
    else
        QTest::mouseClick(widget, Qt::LeftButton);
}

// Real key events are sent instead of calling `setText`, so the form reacts as it does to a
// person. It sees each partly typed name on the way to the whole one, and an empty `text` just
// clears the box.
void Type(QLineEdit* edit, const std::string& text)
{
    // With everything selected, one Delete empties the box. Without it the new text would be added
    // to the name already there.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, QString::fromStdString(text));
}

// Gives each test a folder of its own, made the current directory, a small project and a recorder
// of message boxes. The project, factory, application and host come from the base fixture.
class HulvernFormsTest : public XmiExportTest {
protected:
    void SetUp() override
    {
        // The base goes first because the lines below already use its `Project` and `Factory`.
        XmiExportTest::SetUp();
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        Folder = std::filesystem::temp_directory_path() / ("hulvern_forms_" + std::to_string(::getpid()));
        // A run that was cut off may have left a folder under the same process id. Its files would
        // bring up questions about replacing that a test does not expect.
        std::filesystem::remove_all(Folder);
        std::filesystem::create_directories(Folder);
        // Must be read before the directory changes, as `TearDown` goes back to it.
        PreviousDirectory = std::filesystem::current_path();
        // Names typed without a folder now land in `Folder`: "model" is exported to
        // `Folder`/model.xml.
        std::filesystem::current_path(Folder);
        // The dot is deliberate: the export dialog takes "Model" for an extension and proposes
        // "My.xml", which two tests check.
        Project.SetTitle("My.Model");
        const MC::UMLModel model = Factory.CreateModel(Project);
        model.SetName("Logical View");
        Factory.CreateClass(model).SetName("Order");
    }
    void TearDown() override
    {
        // The process leaves the folder before it is deleted. Otherwise its current directory
        // would be gone, and the next test's `current_path()` would fail.
        std::filesystem::current_path(PreviousDirectory);
        std::filesystem::remove_all(Folder);
        // The base is taken down last, in the reverse order of `SetUp`.
        XmiExportTest::TearDown();
    }

    // An XMI file with the given declarations.
    std::string WriteXmi(const std::string& name, const std::string& xmiVersion, const std::string& metamodel,
        const std::string& umlVersion, const std::string& exporter)
    {
        // The arguments go into the text unescaped, so they must hold no quotes, ampersands or
        // angle brackets. The exporter's version is fixed at 2.0, which is why a dialog shows
        // "Tool 2.0" for the exporter "Tool".
        const std::string text = "<?xml version=\"1.0\"?>\n<XMI xmi.version=\"" + xmiVersion
            + "\"><XMI.header><XMI.documentation><XMI.exporter>" + exporter
            + "</XMI.exporter><XMI.exporterVersion>2.0</XMI.exporterVersion></XMI.documentation>"
              "<XMI.metamodel xmi.name=\""
            + metamodel + "\" xmi.version=\"" + umlVersion
            + "\"/></XMI.header><XMI.content><UML:Model xmi.id=\"M\" "
              "name=\"Imported\"><UML:Namespace.ownedElement>"
              "<UML:Class xmi.id=\"C\" "
              "name=\"Invoice\"/></UML:Namespace.ownedElement></UML:Model></XMI.content>"
              "</XMI>\n";
        WriteFileAtomic(Folder / name, text);
        // The full path is returned, ready to be typed into the import dialog, which does not take
        // a bare file name (see `CandidateFiles`).
        return (Folder / name).string();
    }

    std::vector<std::string> RoundTripsThroughTheDialogs(
        const std::function<void(const std::string&)>& imported);

    // The shipped approach of root views and the profile it includes, as the set-up installs them:
    // the import dialog makes a project of our own files by it.
    void InstallRationalApproach()
    {
        // The approach and the profile are read from the source tree, so the test needs no
        // installed copy.
        const std::filesystem::path data = std::filesystem::path(MORVANE_SOURCE_DIR) / "data";
        std::filesystem::create_directories(Host->GetRegistryDir() / "machine.d");
        // Files under machine.d stand for the machine's part of the registry. The entry names the
        // folder and the file apart, and the approach itself stays where it is.
        WriteFileAtomic(Host->GetRegistryDir() / "machine.d" / "approach-rational.reg",
            "MORVANE REGISTRY 1\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\MORVANE "
            "SOFTWARE\\MORVANE\\Approaches\\Rational]\n"
            "\"Path\"=\""
                + (data / "approaches").string() + "\"\n\"FileName\"=\"Rational.xml\"\n");
        WriteFileAtomic(Host->GetRegistryDir() / "machine.d" / "profile-UMLStandard.reg",
            "MORVANE REGISTRY 1\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\MORVANE "
            "SOFTWARE\\MORVANE\\Profiles\\UMLStandard]\n"
            "\"Path\"=\""
                + (data / "profiles").string() + "\"\n\"FileName\"=\"UMLStandard.xml\"\n");
        // Both registry files must be written before these two calls, which make the host take up
        // the new entries.
        Host->LoadProfiles();
        Host->LoadApproaches();
    }

    // Holds what a test writes and what the dialogs export; it is emptied before a test and
    // deleted after it.
    std::filesystem::path Folder;
    // The directory the process was in before the test, to be restored by `TearDown`.
    std::filesystem::path PreviousDirectory;
    // `Shown` collects the kind and text of each box in order, and `Answers` is filled by a test
    // before the click that brings up a question. The dialogs keep a pointer to this object, and
    // being a member it outlives those a test makes.
    TFakeMessageBoxes Boxes;
};

// An export dialog as the add-in object prepares it, shown without a modal loop.
struct TExportDialog {
    explicit TExportDialog(
        HulvernFormsTest& test, const MC::MorvaneApplication& app, kit::IMessageBoxes* boxes)
    {
        // The application must be set before `Prepare`, which fills the box with a file name taken
        // from the open project's title.
        form.SetApplication(app);
        form.SetMessageBoxes(boxes);
        form.Prepare();
        // `show` returns at once where `exec` would wait for the dialog to close, so the test can
        // go on to click. It also makes the `isVisible` checks meaningful.
        form.show();
        edit = Control<QLineEdit>(form, "FileNameEdit");
        execute = Control<QPushButton>(form, "ExecuteButton");
        cancel = Control<QPushButton>(form, "CancelButton");
        (void)test;
    }
    // The form owns the controls, so the pointers below are good for as long as this struct lives
    // and must not be kept beyond it.
    TXMIExportForm form;
    QLineEdit* edit = nullptr;
    QPushButton* execute = nullptr;
    QPushButton* cancel = nullptr;
};

} // namespace

// Runs the add-in through its interface as the program does, with the modal loop replaced by a
// function that notes which dialog came up and what its file box held.
TEST_F(HulvernFormsTest, AddInObjectOpensAFreshDialogPerCommand)
{
    // The program's ProgID, as its installation registers it.
    std::filesystem::create_directories(Host->GetRegistryDir() / "machine.d");
    WriteFileAtomic(Host->GetRegistryDir() / "machine.d" / "morvane-progid.reg",
        "MORVANE REGISTRY 1\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\MORVANE.MorvaneApplication\\CLSID]\n"
        "@=\"{0F6753BD-9775-4011-90B2-594B2E71CC6D}\"\n");
    ComPtr<MORVANE::IMorvaneAddIn> addIn;
    ASSERT_EQ(Create(MORVANE::IID_IMorvaneAddIn, addIn.ReceiveVoid()), S_OK);
    std::vector<std::string> shown;
    // The runner gets the dialog in place of a modal loop, so nothing waits for a person. It
    // answers as Cancel does, and no file is read or written.
    kit::SetModalRunner([&shown](QDialog& dialog) {
        // Looked up by type alone, because the import and export dialogs give their file boxes
        // different names.
        auto* file = dialog.findChild<QLineEdit*>();
        shown.push_back(dialog.objectName().toStdString() + " [" + file->text().toStdString() + "]");
        // Text is left in the box on purpose. If the next command showed the same dialog object
        // again, its recorded name would be "left behind.xml" and not empty.
        file->setText(QStringLiteral("left behind.xml"));
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(addIn->InitializeAddIn(), S_OK);
    // An action number with no dialog of its own succeeds and opens nothing.
    EXPECT_EQ(addIn->DoMenuAction(3), S_OK);
    EXPECT_TRUE(shown.empty());
    // Action 1 is the import and is run twice to see that the second dialog starts empty; action 2
    // is the export.
    EXPECT_EQ(addIn->DoMenuAction(1), S_OK);
    EXPECT_EQ(addIn->DoMenuAction(1), S_OK);
    EXPECT_EQ(addIn->DoMenuAction(2), S_OK);
    EXPECT_EQ(addIn->FinalizeAddIn(), S_OK);
    // The runner refers to the local `shown` and is global to the process, so it has to be taken
    // out before this test returns.
    kit::SetModalRunner(nullptr);
    // The object is released here, after `FinalizeAddIn` and while the fixture's host still
    // exists.
    addIn.Reset();
    // The import box is empty both times. The export box holds the title "My.Model" turned into
    // "My.xml" in the current directory.
    EXPECT_EQ(shown,
        (std::vector<std::string> { "XMIImportForm []", "XMIImportForm []",
            "XMIExportForm [" + (Folder / "My.xml").string() + "]" }));
}

TEST_F(HulvernFormsTest, ExportFileNamesFollowThisPlatformsRules)
{
    // Its parent folder is never created, so the name is well formed and only the directory is at
    // fault.
    const std::string missing = (Folder / "missing" / "model.xml").string();
    EXPECT_NO_THROW(TXMIExportForm::ValidateFileName("model"));
    // A question mark is an ordinary character in a file name here, so no rule of another platform
    // may refuse it.
    EXPECT_NO_THROW(TXMIExportForm::ValidateFileName((Folder / "what?.xml").string()));
    EXPECT_THROW(TXMIExportForm::ValidateFileName(missing), hulvern::EDirectoryNotFound);
    EXPECT_THROW(TXMIExportForm::ValidateFileName(""), hulvern::EInvalidFileName);
    // A path that ends in a slash names a folder and leaves no file name to write to.
    EXPECT_THROW(TXMIExportForm::ValidateFileName(Folder.string() + "/"), hulvern::EInvalidFileName);
    // The length is given because a plain literal would end at the zero character and arrive as
    // the valid name "mo". With 6, all of m, o, zero, d, e, l reach the check.
    EXPECT_THROW(TXMIExportForm::ValidateFileName(std::string("mo\0del", 6)), hulvern::EInvalidFileName);
}

TEST_F(HulvernFormsTest, ExportDialogControls)
{
    TExportDialog dialog(*this, App, &Boxes);
    EXPECT_EQ(dialog.edit->text().toStdString(), (Folder / "My.xml").string());
    EXPECT_TRUE(dialog.execute->isEnabled());
    auto* views = Control<QCheckBox>(dialog.form, "ExportViewsCheckBox");
    EXPECT_TRUE(views->isEnabled());
    EXPECT_TRUE(views->isChecked());
    SaveShot(dialog.form, "xmi_export.png");
    // Choosing this format greys out the views box but must leave its tick alone, so that the
    // choice is still there when a format with views is picked again.
    Click(Control<QRadioButton>(dialog.form, "XMI13RadioButton"));
    EXPECT_FALSE(views->isEnabled());
    EXPECT_TRUE(views->isChecked());
    Click(Control<QRadioButton>(dialog.form, "XMI13RoseRadioButton"));
    EXPECT_TRUE(views->isEnabled());
    // An empty name is nothing to export to, so Execute goes off as soon as the box is cleared.
    Type(dialog.edit, "");
    EXPECT_FALSE(dialog.execute->isEnabled());
}

TEST_F(HulvernFormsTest, ExportWritesTheFileTheBoxNames)
{
    // A name without an extension gets ".xml"; one that brings its own, like ".xmi", keeps it.
    const struct {
        const char* Typed;
        const char* Written;
    } cases[] = { { "model", "model.xml" }, { "other.xmi", "other.xmi" } };
    for (const auto& c : cases) {
        // A new dialog for each case, since a successful export closes the one it ran in.
        TExportDialog dialog(*this, App, &Boxes);
        Type(dialog.edit, c.Typed);
        Click(dialog.execute);
        EXPECT_EQ(dialog.form.result(), QDialog::Accepted) << c.Typed;
        // After the run the box holds the full path with its extension, not the short name that
        // was typed.
        EXPECT_EQ(dialog.edit->text().toStdString(), (Folder / c.Written).string());
        // Finding the fixture's class in the file shows that the model was written, not just an
        // empty document.
        EXPECT_NE(ReadFileBytes(Folder / c.Written).find("name=\"Order\""), std::string::npos);
        // Asserted because `back()` on an empty vector is undefined.
        ASSERT_FALSE(Boxes.Shown.empty());
        EXPECT_EQ(Boxes.Shown.back().second, Msg(M::MSG_EXPORT_SUCCEEDE));
    }
}

TEST_F(HulvernFormsTest, ExportRefusesAMissingFolderAndAsksBeforeReplacing)
{
    TExportDialog dialog(*this, App, &Boxes);
    // First a folder that does not exist: one message, and the dialog stays open for the name to
    // be corrected.
    Type(dialog.edit, (Folder / "missing" / "model.xml").string());
    Click(dialog.execute);
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_EQ(Boxes.Shown[0].second, Msg(M::ERR_DIRECTORY_NOT_FOUND));
    EXPECT_TRUE(dialog.form.isVisible());

    // The old content is a marker: as long as it can be read back, the export has not touched the
    // file.
    WriteFileAtomic(Folder / "model.xml", "keep me");
    Type(dialog.edit, "model.xml");
    // The answer has to be queued before the click, as the question is put and answered while the
    // click is being handled.
    Boxes.Answers.push_back(false);
    Click(dialog.execute);
    ASSERT_EQ(Boxes.Shown.size(), 2u);
    EXPECT_EQ(Boxes.Shown[1].first, kit::TMessageKind::Question);
    // The question gives the full path although a bare "model.xml" was typed, so a person sees
    // which folder is meant.
    EXPECT_EQ(
        Boxes.Shown[1].second, (Folder / "model.xml").string() + " 은(는) 이미 있습니다.\n\r바꾸시겠습니까?");
    EXPECT_EQ(ReadFileBytes(Folder / "model.xml"), "keep me");
    // Declining is not a failed export: both buttons stay on, and the same name can be tried again
    // without editing it.
    EXPECT_TRUE(dialog.execute->isEnabled());
    EXPECT_TRUE(dialog.cancel->isEnabled());

    // The second click asks again, this time with a yes. The marker then gives way to an XMI
    // document and the dialog closes as accepted.
    Boxes.Answers.push_back(true);
    Click(dialog.execute);
    EXPECT_NE(ReadFileBytes(Folder / "model.xml").find("<XMI "), std::string::npos);
    EXPECT_EQ(dialog.form.result(), QDialog::Accepted);
}

namespace {

// Fails while the elements are being built, before any of the document is written.
class TBrokenWriter : public TFixedExporter {
protected:
    void BuildElements() override { throw std::runtime_error("the model went away"); }
};

} // namespace

TEST_F(HulvernFormsTest, AFailedExportLeavesOnlyCancelUntilTheNameChanges)
{
    TExportDialog dialog(*this, App, &Boxes);
    // The factory must be set before Execute is clicked, as the export takes its writer from it.
    dialog.form.SetWriterFactory([] { return std::make_unique<TBrokenWriter>(); });
    Type(dialog.edit, "broken");
    Click(dialog.execute);
    // One box and no more: the error must not be followed by a message of success.
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_EQ(Boxes.Shown[0].first, kit::TMessageKind::Error);
    EXPECT_EQ(
        Boxes.Shown[0].second, "XMI로 내보는 중 오류가 발생하였습니다.\n\r오류 메세지 : the model went away");
    // A failed run leaves no file behind, not even a partly written one.
    EXPECT_FALSE(FileExists(Folder / "broken.xml"));
    // Running the same export again would be expected to fail again, so Execute is off and Cancel
    // is the way out.
    EXPECT_FALSE(dialog.execute->isEnabled());
    EXPECT_TRUE(dialog.cancel->isEnabled());
    EXPECT_TRUE(dialog.form.isVisible());
    // `keyClicks` is used directly instead of `Type`, to show that one more character is enough to
    // turn Execute on again.
    QTest::keyClicks(dialog.edit, QStringLiteral("2"));
    EXPECT_TRUE(dialog.execute->isEnabled());
}

namespace {

// Fails once the tree is built and reported complete, while the document is written.
class TFailingWriter : public TFixedExporter {
protected:
    void WriteHeader(std::vector<std::string>&) override { throw std::runtime_error("the disk is full"); }
};

} // namespace

TEST_F(HulvernFormsTest, AFailedExportSaysSoInTheProgressLine)
{
    TExportDialog dialog(*this, App, &Boxes);
    // This writer gets past the building of the elements, so the progress line has already
    // announced completion when the exception comes.
    dialog.form.SetWriterFactory([] { return std::make_unique<TFailingWriter>(); });
    Type(dialog.edit, "full");
    Click(dialog.execute);
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_EQ(Boxes.Shown[0].first, kit::TMessageKind::Error);
    EXPECT_FALSE(FileExists(Folder / "full.xml"));
    // The failure has to replace the earlier message of completion; otherwise the line would
    // contradict the error box.
    EXPECT_EQ(Control<QLabel>(dialog.form, "ProgressMessageLabel")->text().toStdString(),
        Msg(M::MSG_EXPORT_FAILED));
    SaveShot(dialog.form, "xmi_export_failed.png");
}

namespace {

// The import counterpart of `TExportDialog`. There is no `Prepare` step, and the file box starts
// empty.
struct TImportDialog {
    TImportDialog(const MC::MorvaneApplication& app, kit::IMessageBoxes* boxes)
    {
        // The application is set before the form is shown, since the state of its check boxes
        // depends on whether a project is open.
        form.SetApplication(app);
        form.SetMessageBoxes(boxes);
        form.show();
        edit = Control<QLineEdit>(form, "FileLocationEdit");
        execute = Control<QPushButton>(form, "ExecuteButton");
        memo = Control<QPlainTextEdit>(form, "FileInfoMemo");
        newProject = Control<QCheckBox>(form, "NewProjectCheck");
        rational = Control<QCheckBox>(form, "RationalApprCheck");
        recommended = Control<QLabel>(form, "RationalApprRecommended");
    }
    // The label is looked up at each call, so the text is the current one after each change of the
    // file name.
    std::string Label(const char* name) { return Control<QLabel>(form, name)->text().toStdString(); }

    TXMIImportForm form;
    QLineEdit* edit = nullptr;
    QPushButton* execute = nullptr;
    QPlainTextEdit* memo = nullptr;
    QCheckBox* newProject = nullptr;
    QCheckBox* rational = nullptr;
    QLabel* recommended = nullptr;
};

} // namespace

TEST_F(HulvernFormsTest, CandidateFiles)
{
    WriteFileAtomic(Folder / "a.xml", "x");
    WriteFileAtomic(Folder / "model.XMI", "x");
    // The file exists in the current directory, yet the name is refused: a bare name is no
    // candidate, a full path is.
    EXPECT_FALSE(TXMIImportForm::IsCandidateFile("a.xml"));
    // The extension counts whatever its case.
    EXPECT_TRUE(TXMIImportForm::IsCandidateFile((Folder / "model.XMI").string()));
    EXPECT_FALSE(TXMIImportForm::IsCandidateFile((Folder / "absent.xml").string()));
    // What follows the last dot decides, so ".XMI" in the middle of a name does not help. This
    // file is not on disk either.
    EXPECT_FALSE(TXMIImportForm::IsCandidateFile((Folder / "model.XMI.txt").string()));
}

TEST_F(HulvernFormsTest, ImportDialogShowsWhatTheFileDeclares)
{
    TImportDialog dialog(App, &Boxes);
    // The labels show this text whenever no readable file is named, at the start as well as after
    // a refused one.
    const std::string unknown = Msg(M::TXT_COMMON_UNKNOWN);
    EXPECT_EQ(dialog.Label("XMIVerLabel"), unknown);
    EXPECT_FALSE(dialog.execute->isEnabled());
    EXPECT_FALSE(dialog.rational->isEnabled());

    // The metamodel's name is written in small letters here and accepted, as is "UML" in the next
    // file.
    Type(dialog.edit, WriteXmi("good.xmi", "1.1", "uml", "1.3", "Tool"));
    EXPECT_EQ(dialog.Label("XMIVerLabel"), "1.1");
    EXPECT_EQ(dialog.Label("UMLVerLabel"), "1.3");
    EXPECT_EQ(dialog.Label("ExporterLabel"), "Tool 2.0");
    // A hidden memo means that there is nothing to say against the file.
    EXPECT_FALSE(dialog.memo->isVisible());
    EXPECT_TRUE(dialog.execute->isEnabled());

    // A version other than the supported one brings a warning in the memo but does not block the
    // import, and the labels still show what the file declares.
    Type(dialog.edit, WriteXmi("newer.xmi", "1.2", "UML", "1.4", "Tool"));
    EXPECT_EQ(dialog.Label("XMIVerLabel"), "1.2");
    EXPECT_TRUE(dialog.memo->isVisible());
    EXPECT_EQ(dialog.memo->toPlainText().toStdString(), Msg(M::TXT_UNSUPPORT_XMI_VER));
    EXPECT_TRUE(dialog.execute->isEnabled());
    SaveShot(dialog.form, "xmi_import.png");

    // Another metamodel is a refusal: the memo gives the reason, the labels fall back to unknown
    // and Execute goes off.
    Type(dialog.edit, WriteXmi("mof.xmi", "1.1", "MOF", "1.3", "Tool"));
    EXPECT_EQ(dialog.memo->toPlainText().toStdString(),
        Msg(M::TXT_INVALID_XMI_FILE)
            + "\nXMI.metamodel의 이름이 \"MOF\"입니다. UML 모델을 담은 파일만 가져올 수 "
              "있습니다.");
    EXPECT_EQ(dialog.Label("XMIVerLabel"), unknown);
    EXPECT_FALSE(dialog.execute->isEnabled());

    // Execute runs on the file the box names only: a name that was not read disables it.
    Type(dialog.edit, WriteXmi("good.xmi", "1.1", "UML", "1.3", "Tool"));
    EXPECT_TRUE(dialog.execute->isEnabled());
    // One character less leaves "good.xm", which names no file, so everything read from "good.xmi"
    // has to be dropped.
    QTest::keyClick(dialog.edit, Qt::Key_Backspace);
    EXPECT_FALSE(dialog.execute->isEnabled());
    EXPECT_EQ(dialog.Label("XMIVerLabel"), unknown);

    // The inner element is not closed, so the file cannot be parsed at all; that is reported in a
    // box and not in the memo.
    WriteFileAtomic(Folder / "broken.xml", "<XMI><unclosed></XMI>");
    Type(dialog.edit, (Folder / "broken.xml").string());
    // Exactly one box in the whole test: neither the files before nor the partly typed names on
    // the way to this one brought one up.
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    // Only the beginning is compared, because the parser's own reason follows it.
    EXPECT_TRUE(Boxes.Shown[0].second.starts_with("XMI 파일에서 정보를 읽을 수 없습니다.(이유): \""));
    EXPECT_FALSE(dialog.execute->isEnabled());
}

TEST_F(HulvernFormsTest, ImportDialogRecommendsTheRationalApproachForUnisysFiles)
{
    TImportDialog dialog(App, &Boxes);
    // The exporter's name is what sets off the recommendation. The other declarations are the same
    // as in the files that get none.
    Type(dialog.edit, WriteXmi("unisys.xml", "1.1", "UML", "1.3", "Unisys.JCR.2"));
    // A project is open, so this box starts clear; naming the file has ticked it.
    EXPECT_TRUE(dialog.newProject->isChecked());
    EXPECT_TRUE(dialog.rational->isEnabled());
    EXPECT_TRUE(dialog.rational->isChecked());
    EXPECT_TRUE(dialog.recommended->isVisible());
    // The approach applies to a new project, so clearing that box greys out the approach but keeps
    // its tick for when the box is ticked again.
    Click(dialog.newProject);
    EXPECT_FALSE(dialog.newProject->isChecked());
    EXPECT_FALSE(dialog.rational->isEnabled());
    EXPECT_TRUE(dialog.rational->isChecked());
}

TEST_F(HulvernFormsTest, ImportIntoANewProjectThroughTheDialog)
{
    TImportDialog dialog(App, &Boxes);
    Type(dialog.edit, WriteXmi("good.xmi", "1.1", "UML", "1.3", "Tool"));
    // With a project open the box starts clear, and this click ticks it.
    Click(dialog.newProject);
    Click(dialog.execute);
    ASSERT_FALSE(Boxes.Shown.empty());
    EXPECT_EQ(Boxes.Shown.back().second, Msg(M::MSG_IMPORT_SUCCEEDE));
    EXPECT_EQ(dialog.form.result(), QDialog::Accepted);
    // Asked of the application again, because the fixture's `Project` still refers to the one that
    // was open before.
    const MC::UMLProject project = App.GetProjectManager().GetProject();
    ASSERT_TRUE(project);
    const MC::Model dummy = project.FindByName("Dummy Model");
    ASSERT_TRUE(dummy);
    // The file's top model is the target itself: its class lands there.
    EXPECT_TRUE(dummy.FindByName("Invoice").As<MC::UMLClass>());
}

// A run reports each element it passes: the dialog serves its events when its pacer is due
// and at each new message (a phase of the run), not at every element.
TEST_F(HulvernFormsTest, ImportAndExportOfManyElementsServeTheWindowRarely)
{
    std::string classes;
    for (int i = 0; i < 300; ++i) {
        classes += "<UML:Class xmi.id=\"C" + std::to_string(i) + "\" name=\"Class" + std::to_string(i)
            + "\"><UML:Classifier.feature>";
        // Attribute ids run on across the classes: class 1 has A3 to A5. Types point to the next
        // three classes and wrap at the end, so class 0 uses C1 to C3 and class 299 uses C0 to C2.
        // Most of them therefore refer to classes that come later in the file.
        for (int a = 0; a < 3; ++a)
            classes += "<UML:Attribute xmi.id=\"A" + std::to_string(i * 3 + a) + "\" name=\"a"
                + std::to_string(a) + "\" type=\"C" + std::to_string((i + a + 1) % 300) + "\"/>";
        classes += "</UML:Classifier.feature></UML:Class>";
    }
    WriteFileAtomic(Folder / "many.xmi",
        "<?xml version=\"1.0\"?>\n<XMI xmi.version=\"1.1\"><XMI.header><XMI.metamodel xmi.name=\"UML\" "
        "xmi.version=\"1.3\"/></XMI.header><XMI.content><UML:Model xmi.id=\"M\" "
        "name=\"Many\"><UML:Namespace.ownedElement>"
            + classes + "</UML:Namespace.ownedElement></UML:Model></XMI.content></XMI>\n");
    {
        TImportDialog dialog(App, &Boxes);
        // With an interval of an hour the pacer does not come due during the run, so the passes
        // counted are those that new messages cause.
        dialog.form.GetProgress().GetPacer().SetInterval(std::chrono::hours(1));
        Type(dialog.edit, (Folder / "many.xmi").string());
        Click(dialog.newProject);
        // Created after the typing and the click on the box, so that only the run itself is
        // counted.
        TEventPassCounter passes;
        Click(dialog.execute);
        ASSERT_FALSE(Boxes.Shown.empty());
        EXPECT_EQ(Boxes.Shown.back().second, Msg(M::MSG_IMPORT_SUCCEEDE));
        // The file has 300 classes and 900 attributes. Serving events at each of them would give
        // more than 1,200 passes, far above this limit.
        EXPECT_LT(passes.Count, 40);
    }
    // The last class of the file is there, so the low count does not come from an import that
    // stopped early.
    ASSERT_TRUE(App.GetProjectManager().GetProject().FindByName("Dummy Model").FindByName("Class299"));

    // The export then runs on the project just imported, which has the same number of elements,
    // under the same limit.
    TExportDialog dialog(*this, App, &Boxes);
    dialog.form.GetProgress().GetPacer().SetInterval(std::chrono::hours(1));
    Type(dialog.edit, "many_out");
    TEventPassCounter passes;
    Click(dialog.execute);
    EXPECT_EQ(Boxes.Shown.back().second, Msg(M::MSG_EXPORT_SUCCEEDE));
    EXPECT_TRUE(FileExists(Folder / "many_out.xml"));
    EXPECT_LT(passes.Count, 40);
}

// Two phases of the export report nothing of their own: the count of the model's elements
// before the first element, and the writing of the document after the last. Both go on
// reporting their phase's message, so that the dialog serves its events during them when the
// pacer is due (here at every report).
TEST_F(HulvernFormsTest, ExportServesTheWindowWhileItCountsAndWrites)
{
    // 400 classes with 3 attributes each give 1,600 elements beside those of the fixture, enough
    // for several reports while they are counted.
    const MC::UMLModel model = Factory.CreateModel(Project);
    model.SetName("Many");
    for (int i = 0; i < 400; ++i) {
        const MC::UMLClass made = Factory.CreateClass(model);
        made.SetName("Class" + std::to_string(i));
        for (int a = 0; a < 3; ++a)
            Factory.CreateAttribute(made).SetName("a" + std::to_string(a));
    }
    TExportDialog dialog(*this, App, &Boxes);
    // At zero the pacer is due at each report, so the number of passes shows how often a phase
    // reports.
    dialog.form.GetProgress().GetPacer().SetInterval(std::chrono::seconds(0));
    Type(dialog.edit, "counted");
    // The text of this label tells which phase a pass belongs to.
    const QLabel* message = Control<QLabel>(dialog.form, "ProgressMessageLabel");
    struct TPhase {
        M message;
        // 1,600 elements and more counted, a report every few hundred of them; the document
        // written in one block and its end.
        int fewestPasses;
        // Counted up by the lambda below, for passes during which the label shows this phase's
        // message.
        int passes = 0;
    };
    std::vector<TPhase> phases { { M::TXT_PREPARE_EXPORT, 4 }, { M::TXT_EXPORT_SUCCEEDE, 2 } };
    {
        // The counter refers to `phases` and `message`, so both are declared before it. The block
        // ends its counting as soon as the export returns.
        const TEventPassCounter passes([&] {
            for (TPhase& phase : phases)
                if (message->text().toStdString() == Msg(phase.message))
                    ++phase.passes;
        });
        Click(dialog.execute);
    }
    EXPECT_EQ(Boxes.Shown.back().second, Msg(M::MSG_EXPORT_SUCCEEDE));
    // The numbers are lower bounds: more frequent reports are fine, while a silent phase would
    // fail.
    for (const TPhase& phase : phases)
        EXPECT_GE(phase.passes, phase.fewestPasses) << Msg(phase.message);
}

TEST_F(HulvernFormsTest, WithoutAProjectTheImportMakesANewOne)
{
    // The fixture's own reference is dropped first, so that it does not hold on to a project that
    // is being closed.
    Project = {};
    App.GetProjectManager().CloseProject();
    ASSERT_FALSE(App.GetProjectManager().GetProject());
    TImportDialog dialog(App, &Boxes);
    // With no project to import into, a new one is the one choice, so the box is ticked and cannot
    // be cleared.
    EXPECT_TRUE(dialog.newProject->isChecked());
    EXPECT_FALSE(dialog.newProject->isEnabled());
    EXPECT_TRUE(dialog.rational->isEnabled());
}

TEST_F(HulvernFormsTest, AFileWithoutAModelIsRefusedBeforeTheProjectIsClosed)
{
    // Names without the UML prefix, and the long names of XMI 1.0: nothing a "UML:Model" holds.
    const struct {
        const char* Name;
        const char* Content;
    } files[] = {
        { "unprefixed.xmi",
            "<Model xmi.id=\"M\" name=\"Shop\"><Namespace.ownedElement><Class xmi.id=\"C\" "
            "name=\"Invoice\"/></Namespace.ownedElement></Model>" },
        { "long_names.xmi",
            "<Model_Management.Model xmi.id=\"M\"><Foundation.Core.ModelElement.name>Shop"
            "</Foundation.Core.ModelElement.name></Model_Management.Model>" },
        { "diagrams_only.xmi", "<UML:Diagram xmi.id=\"D\" diagramType=\"ClassDiagram\"/>" },
    };
    // Each file has a valid header and differs in its content, so the refusal can come from the
    // missing model alone.
    for (const auto& file : files) {
        WriteFileAtomic(Folder / file.Name,
            std::string("<?xml version=\"1.0\"?>\n<XMI xmi.version=\"1.1\"><XMI.header><XMI.metamodel "
                        "xmi.name=\"UML\" xmi.version=\"1.3\"/></XMI.header><XMI.content>")
                + file.Content + "</XMI.content></XMI>\n");
        TImportDialog dialog(App, &Boxes);
        // A new project is chosen before the file is named, so an import that did start would
        // replace the open project and the checks below would notice.
        Click(dialog.newProject);
        Type(dialog.edit, (Folder / file.Name).string());
        EXPECT_TRUE(dialog.memo->isVisible()) << file.Name;
        EXPECT_EQ(dialog.memo->toPlainText().toStdString(), Msg(M::TXT_NO_MODEL_IN_FILE)) << file.Name;
        EXPECT_FALSE(dialog.execute->isEnabled()) << file.Name;
        SaveShot(dialog.form, "xmi_import_no_model.png");
        // Execute is disabled, so this click must do nothing: the dialog stays up and the same
        // project stays open with its class.
        Click(dialog.execute);
        EXPECT_TRUE(dialog.form.isVisible()) << file.Name;
        EXPECT_TRUE(App.GetProjectManager().GetProject().IsSameObject(Project)) << file.Name;
        EXPECT_TRUE(Project.FindByName("Logical View").FindByName("Order")) << file.Name;
    }
    // The reason stands in the memo; a box would interrupt a person who is still typing.
    EXPECT_TRUE(Boxes.Shown.empty());
    // The log is searched too, as a success noted there would be wrong even without a box.
    for (const std::string& line : Host->GetLog())
        EXPECT_EQ(line.find(Msg(M::MSG_IMPORT_SUCCEEDE)), std::string::npos) << line;
}

namespace {

// The document without its timestamp, which the export dialog writes by default.
std::string WithoutTimestamp(std::string text)
{
    // `at` is the space before the attribute. The searched text is 14 characters long, so `at +
    // 14` is where the value begins, and the erase runs through its closing quote: `a="1"
    // timestamp = "T">` becomes `a="1">`. A text without the attribute is returned as it is.
    const size_t at = text.find(" timestamp = \"");
    if (at != std::string::npos)
        text.erase(at, text.find('"', at + 14) + 1 - at);
    return text;
}

// Reads the left edges of the swimlanes from the first behavior of Logical View::Order, in the
// order of the views. If the class or its behavior is missing the list is empty, so a comparison
// with the expected lanes fails instead of crashing.
std::vector<int> LaneLefts(const MC::UMLProject& project)
{
    std::vector<int> lefts;
    const MC::UMLClass order = project.FindByRelativePathname("Logical View::Order").As<MC::UMLClass>();
    if (!order || order.GetBehaviorCount() == 0)
        return lefts;
    const MC::UMLActivityGraph graph = order.GetBehaviorAt(0).As<MC::UMLActivityGraph>();
    for (const MC::Diagram& diagram : graph.OwnedDiagrams()) {
        const MC::DiagramView view = diagram.GetDiagramView();
        // The diagram may own views of other kinds as well; for those `As` gives an empty object
        // and they are skipped.
        for (int32_t i = 0; i < view.GetOwnedViewCount(); ++i)
            if (const MC::UMLSwimlaneView lane = view.GetOwnedViewAt(i).As<MC::UMLSwimlaneView>())
                lefts.push_back(lane.GetLeft());
    }
    return lefts;
}

} // namespace

// Exports the open project through the export dialog as it opens, closes the project and imports
// the file through the import dialog as it opens then (a new project), twice, and exports once
// more: the three documents, without their timestamps. `imported` looks at each project made.
std::vector<std::string> HulvernFormsTest::RoundTripsThroughTheDialogs(
    const std::function<void(const std::string&)>& imported)
{
    std::vector<std::string> exports;
    // Three exports with two imports between them: round 0 writes the original, rounds 1 and 2
    // write what the imports made.
    for (int round = 0; round < 3; ++round) {
        const std::string name = "round" + std::to_string(round);
        {
            // The inner block closes the export dialog before the project it works on is closed.
            TExportDialog dialog(*this, App, &Boxes);
            Type(dialog.edit, name);
            Click(dialog.execute);
            EXPECT_EQ(Boxes.Shown.back().second, Msg(M::MSG_EXPORT_SUCCEEDE)) << name;
        }
        exports.push_back(WithoutTimestamp(ReadFileBytes(Folder / (name + ".xml"))));
        // The last round ends after its export, which leaves the second imported project open.
        if (round == 2)
            break;
        // Closed before the import dialog is made, because the dialog then ticks the new project
        // by itself and no click is needed.
        App.GetProjectManager().CloseProject();
        Project = {};
        TImportDialog dialog(App, &Boxes);
        Type(dialog.edit, (Folder / (name + ".xml")).string());
        Click(dialog.execute);
        // The kind is compared along with the text: a warning here would mean that something was
        // lost on the way.
        EXPECT_EQ(
            Boxes.Shown.back(), std::make_pair(kit::TMessageKind::Information, Msg(M::MSG_IMPORT_SUCCEEDE)))
            << name;
        // `Project` is set to the new project before `imported` runs, so the callbacks can read
        // the member.
        Project = App.GetProjectManager().GetProject();
        // The function returns a value, so no ASSERT can be used. The failure is recorded and the
        // loop left, and callers notice the short list by its size.
        if (!Project) {
            ADD_FAILURE() << name << ": no project";
            break;
        }
        EXPECT_FALSE(Project.FindByName("Dummy Model")) << name;
        imported(name);
    }
    return exports;
}

// What a person does with the two dialogs as they open: export, then import into the new project
// the import dialog makes when none is open, and again. The model comes back at its depth, the
// swimlanes where they were, and the second export is the file every later one writes.
TEST_F(HulvernFormsTest, RoundTripsThroughTheDialogsDefaultsAreStable)
{
    // Must come before the first import, which makes its project by this approach.
    InstallRationalApproach();
    const MC::UMLClass order = Project.FindByRelativePathname("Logical View::Order").As<MC::UMLClass>();
    ASSERT_TRUE(order);
    const MC::UMLActivityGraph graph = Factory.CreateActivityGraph(order);
    const MC::UMLActivityDiagram diagram = Factory.CreateActivityDiagram(graph);
    const MC::UMLActivityDiagramView drawing = diagram.GetDiagramView().As<MC::UMLActivityDiagramView>();
    // A lane left of the diagram's edge, as a Rose import leaves them, and two after it.
    const std::vector<int> lefts = { -40, 260, 520 };
    for (size_t i = 0; i < lefts.size(); ++i) {
        const MC::UMLPartition partition = Factory.CreatePartition(graph);
        partition.SetName("Lane" + std::to_string(i));
        Factory.CreateSwimlaneView(drawing, partition).SetLeft(lefts[i]);
    }
    // Checks the starting point: if creating the views had moved a lane, the later comparisons
    // would say nothing about the round trip.
    ASSERT_EQ(LaneLefts(Project), lefts);

    const std::vector<std::string> exports = RoundTripsThroughTheDialogs([&](const std::string& name) {
        EXPECT_TRUE(Project.FindByRelativePathname("Logical View::Order")) << name;
        EXPECT_EQ(LaneLefts(Project), lefts) << name;
    });
    ASSERT_EQ(exports.size(), 3u);
    // The first export is left out of the comparison, since it was written from the original
    // project and may differ from that of an imported one.
    EXPECT_EQ(exports[2], exports[1]);
    // Each lane's box runs from the line on its left to its own: no width below 0.
    const std::regex lane(R"(geometry="-?\d+, -?\d+, (-?\d+), -?\d+," style="SwimLane")");
    for (const std::string& text : exports) {
        // The lanes are counted because the loop alone would also pass on a document in which the
        // pattern matches nothing.
        int lanes = 0;
        for (auto at = std::sregex_iterator(text.begin(), text.end(), lane); at != std::sregex_iterator();
             ++at, ++lanes)
            EXPECT_GE(std::stoi((*at)[1]), 0) << (*at)[0];
        EXPECT_EQ(lanes, 3);
    }
}

// An import that could not make everything says how much with a warning, not the box of a whole
// success; the log has each piece.
TEST_F(HulvernFormsTest, AnImportThatMadeNotEverythingSaysHowMuch)
{
    // Three things here cannot be made. The generalization's parent "GHOST" does not exist, the
    // second diagram is of an unknown type, and view V2 draws an association whose end C2 has no
    // view in the diagram. They are the one element, one diagram and one view of the message.
    WriteFileAtomic(Folder / "partly.xmi",
        R"(<?xml version="1.0"?>
<XMI xmi.version="1.1"><XMI.header><XMI.metamodel xmi.name="UML" xmi.version="1.3"/></XMI.header>
<XMI.content><UML:Model xmi.id="M" name="Shop"><UML:Namespace.ownedElement>
  <UML:Class xmi.id="C1" name="Invoice"/>
  <UML:Class xmi.id="C2" name="Order"/>
  <UML:Generalization xmi.id="G" child="C1" parent="GHOST"/>
  <UML:Association xmi.id="A"><UML:Association.connection>
    <UML:AssociationEnd xmi.id="E1" type="C1"/><UML:AssociationEnd xmi.id="E2" type="C2"/>
  </UML:Association.connection></UML:Association>
</UML:Namespace.ownedElement></UML:Model>
<UML:Diagram xmi.id="D1" diagramType="ClassDiagram" owner="M"><UML:Diagram.element>
  <UML:DiagramElement xmi.id="V1" geometry="100, 100, 90, 60," subject="C1"/>
  <UML:DiagramElement xmi.id="V2" geometry="0, 0, 90, 0," style="Association" subject="A"/>
</UML:Diagram.element></UML:Diagram>
<UML:Diagram xmi.id="D2" diagramType="TimingDiagram" owner="M"/>
</XMI.content></XMI>
)");
    // Names the program refuses are changed, and what the model has no place for is left behind:
    // the file is imported, but not as it was.
    const std::string changes = R"(<UML:Class xmi.id="C3" name="a::b"/>
  <UML:Class xmi.id="C4" name="Invoice"/>
  <UML:Class xmi.id="C5" name="Order" templateParameter2="C1"/>
  <UML:Class xmi.id="C6" name="1:Order &lt;main&gt;"/>)";
    // "changed.xmi" starts as a copy of "partly.xmi" and loses what could not be made: the new
    // classes take the place of the generalization and the association, and both diagrams are cut
    // out. What remains to report is changed names and a lost property.
    std::string changed = ReadFileBytes(Folder / "partly.xmi");
    changed.replace(changed.find("<UML:Generalization"),
        changed.find("</UML:Namespace.ownedElement>") - changed.find("<UML:Generalization"), changes + "\n");
    changed.erase(
        changed.find("<UML:Diagram "), changed.find("</XMI.content>") - changed.find("<UML:Diagram "));
    WriteFileAtomic(Folder / "changed.xmi", changed);
    // "both.xmi" keeps the pieces that fail and gains the classes, so its message has to carry
    // both counts.
    std::string both = ReadFileBytes(Folder / "partly.xmi");
    both.insert(both.find("</UML:Namespace.ownedElement>"), changes + "\n");
    WriteFileAtomic(Folder / "both.xmi", both);
    const struct {
        const char* File;
        kit::TMessageKind Kind;
        std::string Text;
    } cases[] = {
        { "partly.xmi", kit::TMessageKind::Warning,
            "XMI 가져오기를 마쳤지만 요소 1개, 다이어그램 1개, 뷰 1개를 만들지 못했습니다.\r\n자세한 내용은 "
            "[출력창]의 로그를 참고하십시오." },
        // Three classes renamed (one name the program refuses, two taken by siblings), one property
        // left behind; a name with a colon and angle brackets kept.
        { "changed.xmi", kit::TMessageKind::Warning,
            "XMI 가져오기를 마쳤지만 요소 이름 3개를 바꾸었고 속성 1개를 옮기지 못했습니다.\r\n자세한 내용은 "
            "[출력창]의 로그를 참고하십시오." },
        { "both.xmi", kit::TMessageKind::Warning,
            "XMI 가져오기를 마쳤지만 요소 1개, 다이어그램 1개, 뷰 1개를 만들지 못했습니다.\r\n자세한 내용은 "
            "[출력창]의 로그를 참고하십시오.\r\n요소 이름 3개를 바꾸었고 속성 1개를 옮기지 못했습니다." },
        { "whole.xmi", kit::TMessageKind::Information, Msg(M::MSG_IMPORT_SUCCEEDE) },
    };
    WriteXmi("whole.xmi", "1.1", "UML", "1.3", "Tool");
    for (const auto& c : cases) {
        // Each file is imported into a new project of its own, so names from the case before
        // cannot clash with it.
        TImportDialog dialog(App, &Boxes);
        Type(dialog.edit, (Folder / c.File).string());
        Click(dialog.newProject);
        Click(dialog.execute);
        ASSERT_FALSE(Boxes.Shown.empty()) << c.File;
        EXPECT_EQ(Boxes.Shown.back(), std::make_pair(c.Kind, c.Text)) << c.File;
        // A partial import still counts as done: the dialog closes as accepted and the warning
        // carries the news.
        EXPECT_EQ(dialog.form.result(), QDialog::Accepted) << c.File;
    }
    EXPECT_TRUE(App.GetProjectManager().GetProject().FindByName("Dummy Model").FindByName("Invoice"));
}

// What the export leaves out is not drawn either: the views of a synchronization that is neither
// fork nor join and of an association with a package, and the lines and note links that end at
// them. The file the export dialog writes by default comes back through the import dialog's
// default whole, the note with its one other link.
TEST_F(HulvernFormsTest, WhatTheExportLeavesOutComesBackUndrawnAndTheImportSaysItMadeAll)
{
    InstallRationalApproach();
    const MC::UMLModel logical = Project.FindByName("Logical View").As<MC::UMLModel>();
    const MC::UMLClass order = logical.FindByName("Order").As<MC::UMLClass>();
    ASSERT_TRUE(order);
    // The package is there to be one end of an association, which the export leaves out together
    // with its view.
    const MC::UMLPackage stock = Factory.CreatePackage(logical);
    stock.SetName("Stock");
    const MC::UMLDiagramView classes
        = Factory.CreateClassDiagram(logical).GetDiagramView().As<MC::UMLDiagramView>();
    const MC::View orderView = Factory.CreateClassView(classes, order);
    const MC::View toStock
        = Factory.CreateAssociationView(classes, Factory.CreateAssociation(logical, order, stock), orderView,
            Factory.CreatePackageView(classes, stock));
    const MC::UMLNoteView classNote = Factory.CreateNoteView(classes);
    classNote.SetText("Stock");
    // This link ends at the association's view and goes with it; the next one ends at the class
    // and has to survive.
    Factory.CreateNoteLinkView(classes, classNote, toStock);
    Factory.CreateNoteLinkView(classes, classNote, orderView);

    const MC::UMLStateMachine machine = Factory.CreateStateMachine(order);
    const MC::UMLCompositeState top = machine.GetTop().As<MC::UMLCompositeState>();
    // Given a kind that is neither fork nor join, this state is left out, and the transition from
    // it to the final state loses its source.
    const MC::UMLPseudostate lone = Factory.CreatePseudostate(top);
    lone.SetPseudostateKind(MORVANE::pkSynchronization);
    const MC::UMLFinalState done = Factory.CreateFinalState(top);
    const MC::UMLDiagramView states
        = Factory.CreateStatechartDiagram(machine).GetDiagramView().As<MC::UMLDiagramView>();
    const MC::View loneView = Factory.CreatePseudostateView(states, lone);
    const MC::View doneView = Factory.CreateFinalStateView(states, done);
    Factory.CreateTransitionView(states, Factory.CreateTransition(machine, lone, done), loneView, doneView);
    const MC::UMLNoteView stateNote = Factory.CreateNoteView(states);
    stateNote.SetText("Lone");
    // The same pair as in the class diagram: one link to a view that is left out, one to a view
    // that stays.
    Factory.CreateNoteLinkView(states, stateNote, loneView);
    Factory.CreateNoteLinkView(states, stateNote, doneView);

    {
        TExportDialog dialog(*this, App, &Boxes);
        Type(dialog.edit, "leftout");
        Click(dialog.execute);
        ASSERT_FALSE(Boxes.Shown.empty());
        EXPECT_EQ(Boxes.Shown.back().second, Msg(M::MSG_EXPORT_SUCCEEDE));
    }
    App.GetProjectManager().CloseProject();
    Project = {};
    TImportDialog dialog(App, &Boxes);
    Type(dialog.edit, (Folder / "leftout.xml").string());
    Click(dialog.execute);
    ASSERT_FALSE(Boxes.Shown.empty());
    // Nothing in the file refers to a view that was left out, so the import has nothing to miss
    // and reports plain success.
    EXPECT_EQ(
        Boxes.Shown.back(), std::make_pair(kit::TMessageKind::Information, Msg(M::MSG_IMPORT_SUCCEEDE)));
    Project = App.GetProjectManager().GetProject();
    ASSERT_TRUE(Project);
    // Each diagram drawn on (the approach adds an empty one): its views by kind.
    std::vector<std::string> drawn;
    const MC::UMLClass back = Project.FindByRelativePathname("Logical View::Order").As<MC::UMLClass>();
    ASSERT_TRUE(back);
    // Adds one string for each diagram of `owner` that has views, listing their kinds in the order
    // the diagram holds them.
    const std::function<void(const MC::Element&)> walk = [&](const MC::Element& owner) {
        for (const MC::Diagram& diagram : owner.As<MC::Model>().OwnedDiagrams()) {
            std::string views;
            const MC::DiagramView view = diagram.GetDiagramView();
            // Class names start with "UML", which the 3 cuts off: "UMLNoteView" becomes
            // "NoteView".
            for (int32_t i = 0; i < view.GetOwnedViewCount(); ++i)
                views += view.GetOwnedViewAt(i).GetClassName().substr(3) + " ";
            if (!views.empty())
                drawn.push_back(views);
        }
    };
    // The class diagram belongs to the model around the class, the statechart to the class's state
    // machine, so both owners are walked.
    walk(back.GetNamespace());
    walk(back.GetBehaviorAt(0));
    // Sorted so that the result does not depend on which diagram was met first.
    std::sort(drawn.begin(), drawn.end());
    // Neither list has an association, pseudostate or transition view, and each note is down from
    // two links to one.
    EXPECT_EQ(drawn,
        (std::vector<std::string> {
            "ClassView PackageView NoteView NoteLinkView ", "FinalStateView NoteView NoteLinkView " }));
}

// A file the import does not read says why, in the words of the program: a file of XMI 2 (as
// every file of some tools) by its root, a file cut short by what it left open.
TEST_F(HulvernFormsTest, ImportDialogSaysWhyItRefusesAFile)
{
    // The root and its attributes carry the xmi prefix, as in XMI 2, and the version is 2.1. The
    // dialog's message names both.
    WriteFileAtomic(Folder / "xmi21.xmi",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xmi:XMI "
        "xmlns:uml=\"http://www.eclipse.org/uml2/2.1.0/UML\" "
        "xmi:version=\"2.1\" xmlns:xmi=\"http://www.omg.org/XMI\">\n <xmi:Documentation "
        "exporter=\"some modeller\" exporterVersion=\"2.0.4\"/>\n <uml:Model xmi:id=\"m1\" name=\"UML "
        "Model\">\n"
        "  <packagedElement xmi:type=\"uml:Class\" xmi:id=\"c1\" name=\"Order\"/>\n "
        "</uml:Model>\n</xmi:XMI>\n");
    WriteFileAtomic(Folder / "project.xmi", "<?xml version=\"1.0\"?>\n<Project><XMI.content/></Project>\n");
    WriteFileAtomic(
        Folder / "headless.xmi", "<?xml version=\"1.0\"?>\n<XMI xmi.version=\"1.1\"><XMI.header/></XMI>\n");
    const std::string whole = ReadFileBytes(WriteXmi("whole.xmi", "1.1", "UML", "1.3", "Tool"));
    WriteFileAtomic(Folder / "cut.xmi", whole.substr(0, whole.find("<UML:Class") + 10));
    const std::string invalid = Msg(M::TXT_INVALID_XMI_FILE) + "\n";
    // Each case fills either the memo or the box: a document that parses but is not acceptable is
    // explained in the memo, one that cannot be parsed in a box.
    const struct {
        const char* File;
        std::string Memo; // "" for none
        std::string Box; // "" for none
    } cases[] = {
        { "xmi21.xmi",
            invalid
                + "루트 요소가 \"xmi:XMI\"(버전 2.1)인 XMI 2 형식의 파일입니다. 루트 요소가 \"XMI\"인 XMI "
                  "1.x "
                  "형식의 파일만 가져올 수 있습니다.",
            "" },
        { "project.xmi", invalid + "루트 요소가 \"Project\"입니다. XMI 파일의 루트 요소는 \"XMI\"입니다.",
            "" },
        { "headless.xmi", invalid + "\"XMI.content\" 요소가 없습니다.", "" },
        { "cut.xmi", "",
            "XMI 파일에서 정보를 읽을 수 없습니다.(이유): \"파일이 도중에 끝납니다. 2행에서 시작한 요소 "
            "\"UML:Class\"가 닫히기 전에 파일이 끝나므로, 잘렸거나 다 저장되지 않은 "
            "파일입니다.\"" },
    };
    for (const auto& c : cases) {
        // `Boxes` is shared by all the cases, so a box left from an earlier one would be taken for
        // this one's.
        Boxes.Shown.clear();
        TImportDialog dialog(App, &Boxes);
        Type(dialog.edit, (Folder / c.File).string());
        EXPECT_FALSE(dialog.execute->isEnabled()) << c.File;
        // A hidden memo counts as empty, whatever text it may still hold.
        EXPECT_EQ(dialog.memo->isVisible() ? dialog.memo->toPlainText().toStdString() : std::string(), c.Memo)
            << c.File;
        EXPECT_EQ(Boxes.Shown.empty() ? std::string() : Boxes.Shown.back().second, c.Box) << c.File;
    }
}

// The sample project, which has no root views: it comes back as the project itself, each diagram
// with its lines between the views they joined (the object and collaboration diagrams' links,
// the messages along them, the note's link).
TEST_F(HulvernFormsTest, TheSampleRoundTripsThroughTheDialogsDefaults)
{
    OpenSample();
    // Taken before the first export, as the round trips replace `Project` with the imported ones.
    const std::vector<std::string> lines = DiagramLines(Project);
    // Two empty lists would compare equal later, so the sample must have lines for the test to
    // mean anything.
    ASSERT_FALSE(lines.empty());
    const std::vector<std::string> exports = RoundTripsThroughTheDialogs([&](const std::string& name) {
        EXPECT_TRUE(Project.FindByRelativePathname("Shop::Order").As<MC::UMLClass>()) << name;
        EXPECT_EQ(DiagramLines(Project), lines) << name;
    });
    ASSERT_EQ(exports.size(), 3u);
    // As in the swimlane test, stability is asked from the second export on.
    EXPECT_EQ(exports[2], exports[1]);
}
