/*
 * Lets the user pick a Rose model file and imports it into a newly created project.
 * ExecuteButtonClick drives the work: it checks the path, replaces the open project and calls Run,
 * which loads the file into a petal document and hands that to the adapter for conversion. Both
 * stages report through HandleProgress and Log. The window can still receive events during a run,
 * so FRunning blocks a second start and FCloseRequested remembers a wish to close until the run is
 * over.
 */
#include "addins/petal_import/forms/rose_import_form.h"

#include "addins/kit/client/open_project.h"
#include "addins/kit/client/update_bracket.h"
#include "addins/kit/forms/add_in_language.h"
#include "addins/kit/forms/dialog_progress.h"
#include "addins/kit/report/message_boxes.h"
#include "addins/petal_import/convert/rose_adapter.h"
#include "addins/petal_import/messages/ilvaset_messages.h"
#include "addins/petal_import/petal/petal_objects.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace ilvaset {

namespace MC = MORVANE::Client;
using M = TIlvasetMessage;

namespace {

QString Text(const char* text)
{
    return QString::fromUtf8(text);
}

// The hourglass for the length of a run, whatever way the run ends.
class TWaitCursor {
public:
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
    // Qt keeps override cursors on a stack. A copy would restore twice for one push and could
    // remove a cursor set by someone else.
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

} // namespace

TRoseImportForm::TRoseImportForm(MC::MorvaneApplication application, kit::IMessageBoxes& boxes,
    const kit::TAddInLanguage* language, QWidget* parent)
    : QDialog(parent)
    , FApplication(std::move(application))
    , FBoxes(boxes)
{
    setObjectName("RoseImportForm");
    setWindowTitle(Text("Rose 모델 파일 가져오기"));
    setWindowFlags(
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QFont font = this->font();
    // The widgets sit at fixed pixel positions in a window of fixed size, so the font is sized in
    // pixels too. A longer text or a larger font needs new geometry.
    font.setPixelSize(12);
    setFont(font);
    setFixedSize(412, 218);

    auto* fileLocationLabel = new QLabel(Text("파일 경로(&F): "), this);
    fileLocationLabel->setObjectName("FileLocationLabel");
    fileLocationLabel->setGeometry(10, 14, 76, 13);
    FFileLocationEdit = new QLineEdit(this);
    FFileLocationEdit->setObjectName("FileLocationEdit");
    FFileLocationEdit->setGeometry(88, 10, 213, 21);
    fileLocationLabel->setBuddy(FFileLocationEdit);
    FFileOpenButton = new QPushButton(Text("찾아보기(&B)..."), this);
    FFileOpenButton->setObjectName("FileOpenButton");
    FFileOpenButton->setGeometry(304, 9, 95, 23);

    auto* optionGroup = new QGroupBox(Text(" 옵션 "), this);
    optionGroup->setObjectName("OptionGroup");
    optionGroup->setGeometry(8, 36, 393, 86);
    // The boxes are children of the group, so top counts from the group's own edge and not from
    // the dialog's. Every option starts out checked.
    const auto check = [optionGroup](const char* name, const char* text, int top) {
        auto* box = new QCheckBox(Text(text), optionGroup);
        box->setObjectName(name);
        box->setGeometry(10, top, 369, 17);
        box->setChecked(true);
        return box;
    };
    FInstanceToRoleCheck = check("InstanceToRoleCheck", "Instance 요소를 Role 요소로 변환 (권장)(&R)", 18);
    FMakeDiagramViewCheck = check("MakeDiagramViewCheck", "다이어그램 및 뷰 요소 생성(&D)", 38);
    FAddToAttachmentCheck
        = check("AddToAttachmentCheck", "Rose 모델 파일 경로를 프로젝트 첨부파일에 추가(&A)", 58);

    FProgressMessageLabel = new QLabel(Text("진행 상태"), this);
    FProgressMessageLabel->setObjectName("ProgressMessageLabel");
    FProgressMessageLabel->setGeometry(10, 129, 390, 15);
    FProgressBar = new QProgressBar(this);
    FProgressBar->setObjectName("ProgressBar");
    FProgressBar->setGeometry(10, 148, 390, 18);
    FProgressBar->setRange(0, 100);
    FProgressBar->setValue(0);
    FProgressBar->setTextVisible(false);
    FProgress = std::make_unique<kit::TDialogProgress>(FProgressMessageLabel, FProgressBar);
    auto* bevel = new QFrame(this);
    bevel->setObjectName("DecoBevel");
    bevel->setGeometry(8, 177, 394, 2);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    FExecuteButton = new QPushButton(Text("열기(&O)"), this);
    FExecuteButton->setObjectName("ExecuteButton");
    FExecuteButton->setGeometry(207, 188, 95, 23);
    FExecuteButton->setDefault(true);
    FCancelButton = new QPushButton(Text("취소"), this);
    FCancelButton->setObjectName("CancelButton");
    FCancelButton->setGeometry(306, 188, 95, 23);

    // Runs once all the widgets exist, so that none is missed. Without a language the built-in
    // texts stay.
    if (language)
        language->Localize(this);

    connect(FFileLocationEdit, &QLineEdit::textChanged, this, [this] { UpdateExecuteButton(); });
    connect(FFileOpenButton, &QPushButton::clicked, this, [this] { FileOpenButtonClick(); });
    connect(FExecuteButton, &QPushButton::clicked, this, [this] { ExecuteButtonClick(); });
    connect(FCancelButton, &QPushButton::clicked, this, [this] { reject(); });
    // No textChanged signal has come yet, so the button is brought into line with the empty path
    // by hand.
    UpdateExecuteButton();
}

TRoseImportForm::~TRoseImportForm() = default;

// Looks for the dot only after the last slash or backslash, so the folder in "models.v2/shop"
// doesn't count and the name is refused. The last dot decides: "shop.mdl.bak" is refused as well.
// The extension must be wholly lower or wholly upper case.
bool TRoseImportForm::IsPetalFileName(const std::string& name)
{
    const size_t slash = name.find_last_of("/\\");
    const std::string last = slash == std::string::npos ? name : name.substr(slash + 1);
    const size_t dot = last.rfind('.');
    if (dot == std::string::npos)
        return false;
    const std::string extension = last.substr(dot);
    return extension == ".mdl" || extension == ".ptl" || extension == ".MDL" || extension == ".PTL";
}

bool TRoseImportForm::IsExistingFile(const std::string& name)
{
    // With an error code argument, a failed file query gives false instead of throwing. Folders
    // are not regular files and are refused too.
    std::error_code error;
    return !name.empty() && std::filesystem::is_regular_file(std::filesystem::path(name), error);
}

void TRoseImportForm::UpdateExecuteButton()
{
    FExecuteButton->setEnabled(!FRunning && !FFileLocationEdit->text().isEmpty());
}

void TRoseImportForm::FileOpenButtonClick()
{
    // When ChooseFile is set it takes the place of the system's file dialog. An empty result means
    // that nothing was chosen, and the path already entered is kept.
    const QString chosen = ChooseFile
        ? ChooseFile()
        : QFileDialog::getOpenFileName(this, Text("Rational Rose 모델 파일 선택"), QString(),
            Text("Rational Rose 모델 파일(*.mdl *.ptl)"));
    if (chosen.isEmpty())
        return;
    FFileLocationEdit->clear();
    FFileLocationEdit->setText(chosen);
}

// The execute button is not in the list because its state also depends on FRunning and the path.
// Set FRunning before calling this, or the button is updated from the old value.
void TRoseImportForm::SetInputsEnabled(bool enabled)
{
    for (QWidget* input : std::initializer_list<QWidget*> { FFileLocationEdit, FFileOpenButton,
             FInstanceToRoleCheck, FMakeDiagramViewCheck, FAddToAttachmentCheck, FCancelButton })
        input->setEnabled(enabled);
    UpdateExecuteButton();
}

void TRoseImportForm::ShowError(const std::string& text) const
{
    FBoxes.Show(kit::TMessageKind::Error, text);
}

void TRoseImportForm::Log(const std::string& text) const
{
    if (!text.empty())
        FApplication.Log(text);
}

bool TRoseImportForm::CreateNewProject()
{
    const MC::ProjectManager projects = FApplication.GetProjectManager();
    // The user may keep the open project when asked about saving it.
    if (!kit::CloseOpenProject(projects))
        return false;
    projects.NewProjectByApproach("Rational");
    Log(Msg(M::MSG_NEW_PROJECT));
    return true;
}

void TRoseImportForm::ExecuteButtonClick()
{
    if (FRunning)
        return;
    // Set before the inputs are locked and before the callback, so that neither can lead to a
    // second run.
    FRunning = true;
    SetInputsEnabled(false);
    if (OnRunStarted)
        OnRunStarted();
    const std::string path = FFileLocationEdit->text().toStdString();
    bool ran = false;
    try {
        if (!IsPetalFileName(path)) {
            // The built-in text has no place for the path; it follows on a line of its own.
            const std::string& text = Msg(M::ERR_IMPORT_FILENAME_EXTENDSION);
            ShowError(text.find("%s") != std::string::npos
                    ? FormatMsg(M::ERR_IMPORT_FILENAME_EXTENDSION, { path })
                    : text + "\r\n\"" + path + "\"");
        } else if (!IsExistingFile(path)) {
            ShowError(FormatMsg(M::MSG_FILE_NOT_FOUND, { path }));
        } else if (CreateNewProject()) {
            // Set before Run so that the dialog closes even if Run throws, since the former
            // project has already been replaced by then.
            ran = true;
            Run(path);
        }
    } catch (const std::exception& failure) {
        ShowError(failure.what());
    }
    FRunning = false;
    // A refused file or a project the user chose to keep leaves the dialog open for another try,
    // unless closing was requested in the meantime.
    if (ran || FCloseRequested) {
        accept();
        return;
    }
    SetInputsEnabled(true);
}

// Failures of type Exception while reading or converting are logged, not shown in a message box,
// and the steps that end the run still follow. Other exceptions leave this method and are shown by
// ExecuteButtonClick.
void TRoseImportForm::Run(const std::string& path)
{
    Log(FormatMsg(M::MSG_START_PROCESS, { path }));
    const TWaitCursor cursor;
    // Held by pointer so that the objects can be released at a chosen moment, while the progress
    // display is still active.
    auto document = std::make_unique<RPetalDocument>();
    document->OnProgress = [this](RPetalDocument&, int32_t position, int32_t maximum,
                               const std::string& message) { HandleProgress(position, maximum, message); };
    document->OnError = [this](RPetalDocument&, const std::string& message) { Log(message); };
    RoseMorvaneAdapter adapter(FApplication);
    adapter.OnLog = [this](const std::string& message) { Log(message); };
    adapter.OnProgress = [this](int32_t position, int32_t maximum, const std::string& message) {
        HandleProgress(position, maximum, message);
    };
    adapter.SetInstanceToRole(FInstanceToRoleCheck->isChecked());
    adapter.SetMakeDiagramView(FMakeDiagramViewCheck->isChecked());
    adapter.SetAddToAttachment(FAddToAttachmentCheck->isChecked());
    FProgress->Begin();
    kit::TUpdateBracket bracket(FApplication);
    // A file that could not be read completely is not converted, so the new project stays without
    // its contents.
    bool read = true;
    try {
        document->Load(path);
    } catch (const Exception& failure) {
        Log(failure.Message());
        read = false;
    }
    if (read) {
        try {
            adapter.ConvertPetalDocument(path, document.get());
            Log(Msg(M::MSG_SUCCEED_PROCESS));
        } catch (const Exception& failure) {
            Log(failure.Message());
        }
    }
    // The program's update and the file's objects going each take a moment with a large
    // model; the window is served before and between them.
    FProgress->ShowNow();
    bracket.Close();
    FProgress->ShowNow();
    document.reset();
    FProgress->Finish();
}

void TRoseImportForm::HandleProgress(int32_t position, int32_t maximum, const std::string& message)
{
    // The product is computed in 64 bits: 30,000,000 of 40,000,000 gives 3,000,000,000 before the
    // division, too large for int32_t, and then 75. A position beyond the maximum is cut to 100
    // percent, and a maximum of zero shows an empty bar instead of dividing by zero.
    FProgress->Report(message,
        maximum != 0 ? static_cast<int>(static_cast<int64_t>(std::min(position, maximum)) * 100 / maximum)
                     : FProgressBar->minimum());
}

void TRoseImportForm::closeEvent(QCloseEvent* event)
{
    // A run always completes; closing meanwhile only asks for the dialog to go afterwards.
    if (FRunning) {
        FCloseRequested = true;
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// The Cancel button is disabled during a run, but the Escape key still arrives here, so the same
// guard as in closeEvent is needed. ExecuteButtonClick acts on the request when the run ends.
void TRoseImportForm::reject()
{
    if (FRunning) {
        FCloseRequested = true;
        return;
    }
    QDialog::reject();
}

} // namespace ilvaset
