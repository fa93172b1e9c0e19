/*
 * Runs the XMI import dialog: a file is read and checked as soon as its name is entered, its
 * versions and exporter are shown, and Execute brings it into a package. LoadAndInspect() leaves
 * the parsed file in FDocument and its name in FLoadedFile, and UpdateExecuteButton() allows a run
 * only while the edit box still shows that name. ExecuteClicked() first obtains a target, from a
 * new project or the user's selection, then runs the adapter inside an update bracket and reports
 * the outcome. The shared PAppUtil holds the application while the dialog is in use and is cleared
 * when it closes.
 */
#include "addins/xmi/forms/xmi_import_form.h"

#include "addins/kit/client/open_project.h"
#include "addins/kit/client/update_bracket.h"
#include "addins/kit/forms/add_in_language.h"
#include "addins/kit/forms/dialog_progress.h"
#include "addins/xmi/convert/app_util.h"
#include "addins/xmi/convert/xmi_to_morvane_adapter.h"
#include "addins/xmi/forms/xmi_form_parts.h"
#include "addins/xmi/messages/hulvern_messages.h"
#include "addins/xmi/xmi/xmi_document.h"
#include "addins/xmi/xmi/xmi_exceptions.h"
#include "addins/xmi/xmi/xml_util.h"
#include "platform/files/file_io.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <exception>

namespace hulvern {

namespace MC = MORVANE::Client;
using M = THulvernMessage;

namespace {

// Looks at direct children only and returns the first match. A null node gives a null element, so
// calls can be nested without testing each step, as in the lookup of XMI.metamodel inside
// XMI.header.
TXmiElement ChildNamed(const TXmiElement& node, std::string_view name)
{
    if (!node)
        return {};
    for (TXmiElement child = node.FirstChild(); child; child = child.NextSibling())
        if (HasName(child, name))
            return child;
    return {};
}

// Compares the stored attribute key exactly. A missing attribute, an empty one and a null node all
// give "", so callers cannot tell them apart.
std::string RawAttribute(const TXmiElement& node, std::string_view name)
{
    if (!node)
        return {};
    for (const auto& [key, value] : node.Attributes())
        if (key == name)
            return value;
    return {};
}

} // namespace

TXMIImportForm::TXMIImportForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("XMIImportForm"));
    setWindowTitle(QStringLiteral("XMI 가져오기"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    FileLocationLabel = Named(new QLabel(QStringLiteral("파일명(&F): "), this), "FileLocationLabel");
    FileLocationEdit = Named(new QLineEdit(this), "FileLocationEdit");
    FileLocationLabel->setBuddy(FileLocationEdit);
    FileOpenButton = Named(new QPushButton(QStringLiteral("찾아보기(&B)..."), this), "FileOpenButton");
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(FileLocationLabel);
    fileRow->addWidget(FileLocationEdit, 1);
    fileRow->addWidget(FileOpenButton);

    FileInfoGroup = Named(new QGroupBox(QStringLiteral(" 파일 정보 "), this), "FileInfoGroup");
    auto* infoLayout = new QGridLayout(FileInfoGroup);
    // Adds a title and value pair to the grid and returns the value label, which ResetFileInfo and
    // LoadAndInspect fill. The value can be selected with the mouse for copying.
    const auto addRow = [&](int row, const char* titleName, const QString& title, const char* valueName) {
        infoLayout->addWidget(Named(new QLabel(title, FileInfoGroup), titleName), row, 0);
        auto* value = Named(new QLabel(FileInfoGroup), valueName);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        infoLayout->addWidget(value, row, 1);
        return value;
    };
    XMIVerLabel = addRow(0, "XMIVerTitleLabel", QStringLiteral("XMI 버전 : "), "XMIVerLabel");
    UMLVerLabel = addRow(1, "UMLVerTitleLabel", QStringLiteral("UML 버전 : "), "UMLVerLabel");
    ExporterLabel = addRow(2, "ExporterTitleLabel", QStringLiteral("내보내기 도구 : "), "ExporterLabel");
    infoLayout->setColumnStretch(1, 1);
    FileInfoMemo = Named(new QPlainTextEdit(FileInfoGroup), "FileInfoMemo");
    FileInfoMemo->setReadOnly(true);
    FileInfoMemo->setFrameShape(QFrame::NoFrame);
    FileInfoMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    FileInfoMemo->setFixedHeight(64);
    FileInfoMemo->setStyleSheet(QStringLiteral("QPlainTextEdit { color: #a02000; }"));
    infoLayout->addWidget(FileInfoMemo, 3, 0, 1, 2);

    auto* optionGroup = Named(new QGroupBox(QStringLiteral(" 옵션 "), this), "OptionGroup");
    DiagramCheck
        = Named(new QCheckBox(QStringLiteral("다이어그램 및 뷰 생성(&D)"), optionGroup), "DiagramCheck");
    DiagramCheck->setChecked(true);
    NewProjectCheck
        = Named(new QCheckBox(QStringLiteral("새 프로젝트로 생성(&N)"), optionGroup), "NewProjectCheck");
    RationalApprCheck = Named(
        new QCheckBox(QStringLiteral("Rational Approach 사용(&R)"), optionGroup), "RationalApprCheck");
    // Starts disabled because the approach applies only to a new project; NewProjectClicked
    // switches it.
    RationalApprCheck->setEnabled(false);
    RationalApprRecommended = Named(
        new QLabel(QStringLiteral("(이 파일에 대해 권장됨)"), optionGroup), "RationalApprRecommended");
    auto* optionLayout = new QGridLayout(optionGroup);
    optionLayout->addWidget(DiagramCheck, 0, 0, 1, 2);
    optionLayout->addWidget(NewProjectCheck, 1, 0, 1, 2);
    optionLayout->addWidget(RationalApprCheck, 2, 0);
    optionLayout->addWidget(RationalApprRecommended, 2, 1);
    optionLayout->setColumnStretch(1, 1);
    optionLayout->setColumnMinimumWidth(0, 180);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fileRow);
    layout->addWidget(FileInfoGroup);
    layout->addWidget(optionGroup);
    const TRunControls run = AddRunControls(*this, *layout);
    ProgressMessageLabel = run.ProgressMessageLabel;
    ProgressBar = run.ProgressBar;
    FProgress = std::make_unique<kit::TDialogProgress>(ProgressMessageLabel, ProgressBar);
    ExecuteButton = run.ExecuteButton;
    CancelButton = run.CancelButton;
    resize(412, 329);

    connect(FileLocationEdit, &QLineEdit::textChanged, this, [this] { FileLocationChanged(); });
    connect(FileOpenButton, &QPushButton::clicked, this, [this] { ChooseFile(); });
    // Qt emits clicked for the user's clicks but not for setChecked, so code that sets this box
    // has to call NewProjectClicked itself.
    connect(NewProjectCheck, &QCheckBox::clicked, this, [this] { NewProjectClicked(); });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(ExecuteButton, &QPushButton::clicked, this, [this] { ExecuteClicked(); });

    kit::LocalizeOrKeep(TNLSDeliverable::Hulvern, HulvernLanguageFileName, this);
    // Comes after the localising, so the labels start with the "unknown" text from the messages,
    // and after the run controls, since it disables ExecuteButton.
    ResetFileInfo();
}

TXMIImportForm::~TXMIImportForm()
{
    // Covers a form destroyed without passing through done(), so that the shared PAppUtil does not
    // keep the application beyond the form.
    PAppUtil::Shared().SetApplication({});
}

// Does its setup on the first showing only; Qt sends further show events, for instance after the
// window was hidden.
void TXMIImportForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (FShown)
        return;
    FShown = true;
    if (FApplication) {
        // Without an open project there is no package to select, so a new project is the only way:
        // the box is checked and locked. NewProjectClicked runs in between to make the approach
        // option available.
        if (!FApplication.GetProjectManager().GetProject()) {
            NewProjectCheck->setChecked(true);
            NewProjectClicked();
            NewProjectCheck->setEnabled(false);
        }
        PAppUtil::Shared().SetApplication(FApplication);
    }
    UpdateExecuteButton();
}

// Both accept() and reject() end here, so the shared application is released however the dialog is
// closed.
void TXMIImportForm::done(int result)
{
    PAppUtil::Shared().SetApplication({});
    QDialog::done(result);
}

// Returns to the state of no file loaded. Dropping FDocument, FLoadedFile and FOwnFile together
// matters: a document left over from an earlier name could otherwise be imported, or be taken for
// one of our own.
void TXMIImportForm::ResetFileInfo()
{
    ExecuteButton->setEnabled(false);
    RationalApprRecommended->setVisible(false);
    RationalApprRecommended->setEnabled(true);
    XMIVerLabel->setText(QString::fromStdString(Msg(M::TXT_COMMON_UNKNOWN)));
    UMLVerLabel->setText(QString::fromStdString(Msg(M::TXT_COMMON_UNKNOWN)));
    ExporterLabel->setText(QString::fromStdString(Msg(M::TXT_COMMON_UNKNOWN)));
    FileInfoMemo->clear();
    FileInfoMemo->setVisible(false);
    FDocument.reset();
    FLoadedFile.clear();
    FOwnFile = false;
}

void TXMIImportForm::UpdateExecuteButton()
{
    // Only the file that loaded and passed the checks can be imported: the box may name another
    // file by now.
    const std::string text = FileLocationEdit->text().toStdString();
    ExecuteButton->setEnabled(!text.empty() && text == FLoadedFile && FDocument.has_value());
}

void TXMIImportForm::ShowFileInfo(const QString& text)
{
    // Each call replaces the former text, so a file with two unsupported versions shows the
    // warning once, and a later, graver message takes the place of an earlier one.
    FileInfoMemo->clear();
    FileInfoMemo->setVisible(true);
    FileInfoMemo->setPlainText(text);
    // Keeps the first line in view when the text is longer than the memo.
    FileInfoMemo->moveCursor(QTextCursor::Start);
}

// Runs on every change of the text, so also for each typed character. The old file is dropped
// first, then the new name is loaded only if it looks like an XMI file, and the button is set last
// from the result.
void TXMIImportForm::FileLocationChanged()
{
    ResetFileInfo();
    const std::string name = FileLocationEdit->text().toStdString();
    if (IsCandidateFile(name))
        LoadAndInspect(name);
    UpdateExecuteButton();
}

bool TXMIImportForm::IsCandidateFile(const std::string& name)
{
    // Short names are turned away before the disk is touched. The length is counted in bytes:
    // "a.xml" has 5 and is refused, "/a/b.xml" has 8 and goes on. It also ensures that the substr
    // below has three characters to take.
    if (name.size() < 8)
        return false;
    // Lower case lets "MODEL.XML" through as well.
    const std::string ending = LowerCase(name.substr(name.size() - 3));
    return (ending == "xml" || ending == "xmi") && FileExists(name);
}

bool TXMIImportForm::ValidateXmiDocument(const TXmiDocument& document)
{
    return InvalidXmiReason(document).empty();
}

// Returns the text to show the user, or "" for a usable document. The tests run from the outside
// in: kind of root, metamodel, then content.
std::string TXMIImportForm::InvalidXmiReason(const TXmiDocument& document)
{
    const TXmiElement root = document.DocumentElement();
    // XMI 2 writes its root with the XMI namespace's prefix ("xmi:XMI") and its version as
    // "xmi:version", and has no "XMI.content".
    const std::string version = Trim(root.AttributeOr("xmi:version", ""));
    const bool xmi2 = root.LocalName() == "XMI" && (!root.Prefix().empty() || version.starts_with("2"));
    // Tested before the plain root check so that an XMI 2 file gets its own explanation: a root
    // xmi:XMI with version 2.1 and no XMI.content is reported with that name and version. A
    // prefixed root that does hold XMI.content is treated as the older format and goes on.
    if (xmi2 && !(HasName(root, "XMI") && ChildNamed(root, "XMI.content")))
        return FormatMsg(M::TXT_XMI2_FILE,
            { root.QualifiedName(), version.empty() ? Msg(M::TXT_COMMON_UNKNOWN) : version });
    if (!root || !HasName(root, "XMI"))
        return FormatMsg(M::TXT_ROOT_NOT_XMI, { root ? root.QualifiedName() : std::string() });
    const TXmiElement metamodel = ChildNamed(ChildNamed(root, "XMI.header"), "XMI.metamodel");
    // Only a metamodel that is present can fail. A file without the element passes, "uml" in any
    // case passes, and an element without xmi.name is refused with an empty name.
    if (const std::string name = Trim(RawAttribute(metamodel, "xmi.name"));
        metamodel && UpperCase(name) != "UML")
        return FormatMsg(M::TXT_METAMODEL_NOT_UML, { name });
    if (!ChildNamed(root, "XMI.content"))
        return Msg(M::TXT_NO_XMI_CONTENT);
    return {};
}

void TXMIImportForm::LoadAndInspect(const std::string& name)
{
    try {
        TXmiDocument document = ReadXmlWithinLimits(name);
        // A refused document is never stored, so FLoadedFile stays empty and Execute stays off.
        if (const std::string reason = InvalidXmiReason(document); !reason.empty()) {
            ShowFileInfo(QString::fromStdString(Msg(M::TXT_INVALID_XMI_FILE) + "\n" + reason));
            return;
        }
        // Comes before the document is stored; an exception from here on is handled by the catch
        // blocks below.
        CheckXmiDocument(document);
        const bool hasModel = static_cast<bool>(FindXmiModel(document));
        // Taken before the move and used after it, so elements must remain valid when their
        // document is moved.
        const TXmiElement root = document.DocumentElement();
        FDocument.emplace(std::move(document));
        FLoadedFile = name;

        const std::string xmiVersion = Trim(RawAttribute(root, "xmi.version"));
        if (!xmiVersion.empty()) {
            XMIVerLabel->setText(QString::fromStdString(xmiVersion));
            // Another version is only a warning: the document stays loaded and can still be
            // imported. The UML version below is treated the same way.
            if (xmiVersion != "1.1")
                ShowFileInfo(QString::fromStdString(Msg(M::TXT_UNSUPPORT_XMI_VER)));
        }
        const TXmiElement header = ChildNamed(root, "XMI.header");
        if (header) {
            const std::string umlVersion
                = Trim(RawAttribute(ChildNamed(header, "XMI.metamodel"), "xmi.version"));
            if (!umlVersion.empty()) {
                UMLVerLabel->setText(QString::fromStdString(umlVersion));
                if (umlVersion != "1.3")
                    ShowFileInfo(QString::fromStdString(Msg(M::TXT_UNSUPPORT_XMI_VER)));
            }
        }
        // The documentation is normally inside the header; when there is no header it is looked
        // for directly under the root.
        const TXmiElement documentation = ChildNamed(header ? header : root, "XMI.documentation");
        if (documentation) {
            // Joins name and version with one space: exporter "Tool" and version "2.0" give "Tool
            // 2.0". If only the version is given, it stands alone.
            std::string tool = Trim(PXMLUtil::GetText(ChildNamed(documentation, "XMI.exporter")));
            if (!tool.empty())
                tool += ' ';
            if (const TXmiElement version = ChildNamed(documentation, "XMI.exporterVersion"))
                tool += PXMLUtil::GetText(version);
            if (!tool.empty()) {
                ExporterLabel->setText(QString::fromStdString(tool));
                // Searches the joined text, so the word may stand anywhere in it.
                if (tool.find("Unisys") != std::string::npos)
                    RecommendRationalApproach();
            }
        }
        // A file of ours stands for a whole project; one that folded the project's root views
        // into its model goes back into them.
        FOwnFile = IsOwnXmiDocument(*FDocument);
        if (FOwnFile && FoldsRootViews(*FDocument))
            RecommendRationalApproach();
        if (!hasModel) {
            // Nothing of it could be imported: refused here, before a project is closed for it.
            ShowFileInfo(QString::fromStdString(Msg(M::TXT_NO_MODEL_IN_FILE)));
            // The labels keep what was read from the file, but without document and name
            // UpdateExecuteButton leaves Execute disabled.
            FDocument.reset();
            FLoadedFile.clear();
        }
    } catch (const EXmiEndsEarly& early) {
        FDocument.reset();
        FLoadedFile.clear();
        if (FBoxes)
            FBoxes->Show(kit::TMessageKind::Error,
                FormatMsg(M::ERR_CANNOT_READ_FILE,
                    { FormatMsg(M::TXT_FILE_ENDS_EARLY, { early.GetOpenLine(), early.GetOpenElement() }) }));
    } catch (const std::exception& failure) {
        // The failure may come after the document was stored, so both members are cleared here
        // again.
        FDocument.reset();
        FLoadedFile.clear();
        if (FBoxes)
            FBoxes->Show(
                kit::TMessageKind::Error, FormatMsg(M::ERR_CANNOT_READ_FILE, { FailureText(failure) }));
    }
}

// Sets a suggestion the user can still change. The approach needs a new project, so that box is
// checked too, and NewProjectClicked is called by hand because setChecked does not emit clicked.
void TXMIImportForm::RecommendRationalApproach()
{
    NewProjectCheck->setChecked(true);
    NewProjectClicked();
    RationalApprCheck->setChecked(true);
    RationalApprRecommended->setVisible(true);
}

void TXMIImportForm::NewProjectClicked()
{
    const bool checked = NewProjectCheck->isChecked();
    // Only the enabled state changes. The check mark survives, so the approach box can be checked
    // and disabled at once; ExecuteClicked therefore tests both.
    RationalApprCheck->setEnabled(checked);
    RationalApprRecommended->setEnabled(checked);
}

void TXMIImportForm::ChooseFile()
{
    QString chosen;
    if (FFileChooser)
        chosen = FFileChooser();
    else
        chosen = QFileDialog::getOpenFileName(this, QStringLiteral("XMI 파일 선택"), FileLocationEdit->text(),
            QStringLiteral("XMI 파일(*.xml *.xmi)"));
    // Setting the text triggers FileLocationChanged, which loads the file. An empty answer, from a
    // cancelled dialog, keeps the current name and document.
    if (!chosen.isEmpty())
        FileLocationEdit->setText(chosen);
}

// Returns the package that receives the import, or an empty one if the open project was not
// closed. There are three cases: the approach's "Logical View", the project itself for a file of
// our own, or a fresh model inside the project.
MC::UMLPackage TXMIImportForm::CreateNewProjectTarget()
{
    const MC::ProjectManager manager = FApplication.GetProjectManager();
    // Must succeed before a new project is made. Otherwise the empty target makes ExecuteClicked
    // stop, with the dialog still open.
    if (!kit::CloseOpenProject(manager))
        return {};
    // The enabled state needs no test here: this method runs only with NewProjectCheck checked,
    // and then the approach box is enabled.
    if (RationalApprCheck->isChecked()) {
        manager.NewProjectByApproach("Rational");
        const MC::UMLProject project = manager.GetProject();
        const MC::Model logical = project ? project.FindByName("Logical View") : MC::Model();
        PAppUtil::Shared().Log(Msg(M::MSG_NEW_PROJECT_WITH_APPR));
        return logical.As<MC::UMLPackage>();
    }
    manager.NewProject();
    PAppUtil::Shared().Log(Msg(M::MSG_NEW_PROJECT));
    // The model of a file we wrote is the project it was written from: the new project stands
    // for it, so that the file's models come back at their own depth.
    if (FOwnFile)
        return manager.GetProject().As<MC::UMLPackage>();
    // A foreign file gets a model of its own as container, so its contents do not land directly
    // under the project.
    const MC::UMLModel model = FApplication.GetUMLFactory().CreateModel(manager.GetProject());
    model.SetName(Msg(M::TXT_DUMMY_MODEL));
    PAppUtil::Shared().Log(Msg(M::MSG_DUMMY_MODEL_CREATED));
    return model;
}

MC::UMLPackage TXMIImportForm::SelectPackageTarget()
{
    const MC::ElementSelector selector = FApplication.GetElementSelector();
    selector.SetAllowNull(false);
    selector.Filter(MORVANE::fkPackages);
    // The list is emptied first so that just the three kinds added below can be chosen, whatever
    // the selector held before.
    selector.ClearSelectableModels();
    selector.AddSelectableModel("UMLModel");
    selector.AddSelectableModel("UMLSubsystem");
    selector.AddSelectableModel("UMLPackage");
    // Cancelling the selection gives an empty target, which ends the run without a message.
    if (!selector.Execute(Msg(M::TXT_SELECT_PACKAGE)))
        return {};
    return selector.GetSelectedModel().As<MC::UMLPackage>();
}

// A new project takes precedence over selecting a package. An empty result means that the user
// backed out or that the missing project was already reported here, so the caller adds no message.
MC::UMLPackage TXMIImportForm::ChooseTarget()
{
    if (NewProjectCheck->isChecked())
        return CreateNewProjectTarget();
    if (FApplication.GetProjectManager().GetProject())
        return SelectPackageTarget();
    if (FBoxes)
        FBoxes->Show(kit::TMessageKind::Error, Msg(M::ERR_PROJECT_NOT_FOUND));
    return {};
}

void TXMIImportForm::ShowProgress(int position, int total, const std::string& text)
{
    // Maps progress to the bar's 0 to 100: position 1 of 3 gives 33. The position is capped at the
    // total, so 12 of 10 shows 100 rather than 120, and a total of 0 shows the minimum instead of
    // dividing by zero.
    FProgress->Report(text,
        total == 0
            ? ProgressBar->minimum()
            : static_cast<int>(std::lround(static_cast<double>(std::min(position, total)) * 100.0 / total)));
}

void TXMIImportForm::ExecuteClicked()
{
    if (!FApplication || !FDocument)
        return;
    MC::UMLPackage target;
    try {
        // The target is settled before the buttons are disabled and the cursor changes, so backing
        // out or failing here leaves the dialog ready for another try.
        target = ChooseTarget();
    } catch (const std::exception& failure) {
        if (FBoxes)
            FBoxes->Show(kit::TMessageKind::Error, FailureText(failure));
        return;
    }
    if (!target)
        return;
    PXMIToMorvaneAdapter adapter;
    adapter.OnProgress
        = [this](int position, int total, const std::string& text) { ShowProgress(position, total, text); };
    adapter.SetApplication(FApplication);
    // The adapter receives a pointer into FDocument, not ownership, so the document has to stay in
    // place until ImportXmi has returned.
    adapter.SetDocument(&*FDocument);
    adapter.SetCreateDiagrams(DiagramCheck->isChecked());
    adapter.SetNewProject(NewProjectCheck->isChecked());
    // A disabled box may still carry its check mark, for example after a recommendation when the
    // user then unchecked the new project option. It must not count in that case.
    adapter.SetUseRationalApproach(RationalApprCheck->isEnabled() && RationalApprCheck->isChecked());
    ExecuteButton->setEnabled(false);
    CancelButton->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Set again for the run because showEvent does so only on the first showing, while done()
    // clears it at each closing.
    PAppUtil::Shared().SetApplication(FApplication);
    PAppUtil::Shared().Log(FormatMsg(M::MSG_IMPORT_START, { FileLocationEdit->text().toStdString() }));
    FProgress->Begin();
    bool succeeded = false;
    std::string reason;
    {
        // The import runs as one update of the application. The bracket has its own scope so that
        // it is finished before the result is reported.
        kit::TUpdateBracket bracket(FApplication);
        try {
            adapter.ImportXmi(target);
            succeeded = true;
        } catch (const std::exception& failure) {
            // The exception is held as text instead of leaving the block, so the bracket is closed
            // in the same way after a failed import.
            reason = FailureText(failure);
        }
        // The program's update takes a moment with a large model, and the adapter's going after
        // it another: the window is served before and after the update.
        FProgress->ShowNow();
        // Closed explicitly so that an error from the update can be caught and counts as a failed
        // import. If the import had already failed, its own reason is kept, being the first cause.
        try {
            bracket.Close();
        } catch (const std::exception& failure) {
            if (succeeded)
                reason = FailureText(failure);
            succeeded = false;
        }
    }
    FProgress->ShowNow();
    // Both outcomes pass this point, which matches the single setOverrideCursor above and gives
    // the message boxes a normal cursor.
    QApplication::restoreOverrideCursor();
    if (succeeded) {
        PAppUtil::Shared().Log(Msg(M::MSG_IMPORT_SUCCEEDE));
        // What could not be made, and what was changed or left behind on the way, is in the log
        // line by line; the box says how much there is of each.
        const PXMIToMorvaneAdapter::TLosses& losses = adapter.GetLosses();
        // Losses and mere changes are worded differently: only renamed items or properties give
        // the "changed" text, while lost elements, diagrams or views give the "incomplete" text,
        // with the changes added on a second line if there are any.
        if (losses.Any() || losses.AnyChanged()) {
            std::string text;
            if (!losses.Any())
                text = FormatMsg(M::MSG_IMPORT_CHANGED, { losses.Renamed, losses.Properties });
            else {
                text
                    = FormatMsg(M::MSG_IMPORT_INCOMPLETE, { losses.Elements, losses.Diagrams, losses.Views });
                if (losses.AnyChanged())
                    text += "\r\n"
                        + FormatMsg(M::MSG_IMPORT_ALSO_CHANGED, { losses.Renamed, losses.Properties });
            }
            PAppUtil::Shared().Log(text);
            if (FBoxes)
                FBoxes->Show(kit::TMessageKind::Warning, text);
        } else if (FBoxes) {
            FBoxes->Show(kit::TMessageKind::Information, Msg(M::MSG_IMPORT_SUCCEEDE));
        }
        // Closing runs done(), which takes the application away from PAppUtil, so the log lines
        // are written before it.
        accept();
    } else {
        // The reason goes to the log only; the message box shows a general text.
        PAppUtil::Shared().Log(FormatMsg(M::MSG_IMPORT_FAILED, { reason }));
        if (FBoxes)
            FBoxes->Show(kit::TMessageKind::Error, Msg(M::MSG_IMPORT_FAILED2));
        CancelButton->setEnabled(true);
        // A failed import closes the dialog as rejected, unlike a failed export, which leaves its
        // dialog open.
        reject();
    }
}

} // namespace hulvern
