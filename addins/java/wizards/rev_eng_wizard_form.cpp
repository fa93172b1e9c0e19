/*
 * Takes the user from a list of Java sources to a model: it supplies the captions and the option
 * page, passes files and options to one driver and shows what the driver reports. SetApplication
 * has to come before a run, because it makes the driver and attaches the handlers. Run checks the
 * profile, copies the controls into the driver, queues the files and executes, while the handlers
 * turn the driver's calls into row states, messages and progress. The handlers let the window
 * process events, so CancelRun can be entered while Run is still working.
 */
#include "addins/java/wizards/rev_eng_wizard_form.h"
#include "platform/qt/controls/named_widget.h"

#include "addins/java/messages/wendrel_messages.h"
#include "addins/kit/client/option_reader.h"
#include "addins/kit/forms/add_in_language.h"
#include "addins/kit/report/message_boxes.h"
#include "addins/kit/server/profile_gate.h"
#include "automation/generated/client/extension_manager.h"
#include "platform/rtl/exceptions.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace wendrel {

namespace MC = MORVANE::Client;

namespace {

constexpr const char* RevEngineSchemaId = "MORVANESOFTWARE.Java";

kit::TRevEngineWizardStyle RevEngineStyle()
{
    kit::TRevEngineWizardStyle style;
    style.Extensions = { ".java" };
    style.TreeVariant = kit::TSelectTreeVariant::Java;
    style.ExecuteCaptionOnOptionPage = true;
    return style;
}

// Some of these table entries serve ShowState or Run as well, such as TXT_REVERSE_ERROR, so
// rewording one in the table changes it in both places.
kit::TRevEngineWizardTexts RevEngineTexts()
{
    kit::TRevEngineWizardTexts texts;
    texts.Caption = QString::fromUtf8("Java 역공학");
    texts.FileListCaption = QString::fromUtf8("현재 디렉토리의 Java 소스파일(F):");
    texts.Waiting = Msg(TWendrelMessage::TXT_WAITING);
    texts.RunFailedRow = Msg(TWendrelMessage::TXT_RUN_FAILED);
    texts.Stop = Msg(TWendrelMessage::TXT_STOP);
    texts.Finish = Msg(TWendrelMessage::TXT_FINISH);
    texts.Execute = Msg(TWendrelMessage::TXT_EXECUTE);
    texts.Next = Msg(TWendrelMessage::TXT_NEXT);
    texts.QueryCancel = Msg(TWendrelMessage::QUERY_CANCEL_REVERSE);
    texts.DialogComplete = Msg(TWendrelMessage::MSG_DLG_REVERSE_COMPLETE);
    texts.DialogFailedRows = Msg(TWendrelMessage::MSG_DLG_REVERSE_FAILED_ROWS);
    texts.RunFailed = Msg(TWendrelMessage::TXT_REVERSE_ERROR);
    texts.ResultDirection = Msg(TWendrelMessage::TXT_REVERSE_RESULT_DIRECTION);
    texts.LogError = Msg(TWendrelMessage::ERR_REVERSE_ERROR);
    texts.DialogError = Msg(TWendrelMessage::ERR_DLG_REVERSE_ERROR);
    texts.ProjectGone = Msg(TWendrelMessage::ERR_PROJECT_GONE);
    return texts;
}

QCheckBox* RevEngineCheckBox(const char* name, const char* caption)
{
    return Named(new QCheckBox(QString::fromUtf8(caption)), name);
}

} // namespace

TRevEngWizardForm::TRevEngWizardForm(QWidget* parent)
    : TRevEngineWizard(RevEngineStyle(), RevEngineTexts(), parent)
{
    setObjectName(QStringLiteral("RevEngWizardForm"));
    GetFileNumInfoLabel()->setText(QString::fromUtf8("준비중.."));
    GetMessageLabel()->setText(QString::fromUtf8("역공학을 시작합니다."));
    GetMessageSubLabel()->setText(QString::fromUtf8("준비중.."));
}

TRevEngWizardForm::~TRevEngWizardForm() = default;

// The base takes a copy first and the driver the moved handle; the other way round the base would
// receive a moved-from one. A second call replaces the driver, and with it the files and options
// it was given, so the handlers are attached again each time.
void TRevEngWizardForm::SetApplication(MC::MorvaneApplication application)
{
    TRevEngineWizard::SetApplication(application);
    FReverse = std::make_unique<PJavaReverse>(std::move(application));
    WireDriver();
}

// Every handler ends in Refresh, which shows the page and lets the window process its events
// as often as the page's pacer allows, so that it repaints and the stop button is served
// while the run goes on.
void TRevEngWizardForm::WireDriver()
{
    // The handlers capture this, which holds because the form owns the driver. ShowState goes
    // first so that the repaint shows the new state.
    FReverse->OnStateChange = [this](int state) {
        ShowState(state);
        RefreshNow();
    };
    FReverse->OnProgress = [this](int, int percent) {
        SetProgress(percent, 100);
        Refresh();
    };
    FReverse->OnFileAnalyzing = [this](const std::string& file, int index, int count) {
        UpdateFileRow(file, kit::TRowState::Working, index, count);
        SetSubMessage(file);
        Refresh();
    };
    FReverse->OnFileAnalyzed = [this](const std::string& file, int index, int count, bool success) {
        UpdateFileRow(file, success ? kit::TRowState::Done : kit::TRowState::Failed, index, count);
        Refresh();
    };
    // Not read to its end: the file stays unread, as the files after it.
    FReverse->OnFileStopped = [this](const std::string& file, int index, int count) {
        UpdateFileRow(file, kit::TRowState::Waiting, index, count);
        Refresh();
    };
    FReverse->OnElementCreated = [this](const MC::UMLModelElement& element) {
        // Two questions to the program per element: asked only when the page shows.
        if (IsRefreshDue())
            SetSubMessage(FormatMsg(
                TWendrelMessage::TXT_ELEMENT_CREATED, { element.GetClassName(), element.GetName() }));
        Refresh();
    };
    FReverse->OnViewCreated = [this](const MC::View&, int, int) { Refresh(); };
    FReverse->PumpEvents = [this] { Refresh(); };
    FReverse->OnDiagramCreated = [this](const MC::UMLClassDiagram& diagram, int index, int count) {
        SetSubMessage(FormatMsg(TWendrelMessage::TXT_DIAGRAM_CREATED, { index, count, diagram.GetName() }));
        Refresh();
    };
}

// Controls are made without a parent and receive one when their layout joins that of a group box
// or the page, after which Qt deletes them with the page. The values set here are starting values;
// ReadOptions overwrites all of them but the overview box.
void TRevEngWizardForm::BuildOptionPage(QWidget* page)
{
    auto* model = Named(new QGroupBox(QString::fromUtf8(" 모델 생성 ")), "ModelGroupBox");
    FReverseJavaDocCheckBox = RevEngineCheckBox("ReverseJavaDocCheckBox", "Javadoc을 모델의 문서화로 생성");
    FOmitInitialValueCheckBox = RevEngineCheckBox("OmitInitialValueCheckBox", "필드의 initial value 생략");
    auto* visibilityLabel
        = Named(new QLabel(QString::fromUtf8("멤버 중 다음 가시성만 모델로 생성함")), "VisibilityLabel");
    FPublicMemberCheckBox = RevEngineCheckBox("PublicMemberCheckBox", "public");
    FPackageMemberCheckBox = RevEngineCheckBox("PackageMemberCheckBox", "package");
    FProtectedMemberCheckBox = RevEngineCheckBox("ProtectedMemberCheckBox", "protected");
    FPrivateMemberCheckBox = RevEngineCheckBox("PrivateMemberCheckBox", "private");
    for (QCheckBox* box :
        { FPublicMemberCheckBox, FPackageMemberCheckBox, FProtectedMemberCheckBox, FPrivateMemberCheckBox })
        box->setChecked(true);
    auto* visibilities = new QGridLayout;
    visibilities->setContentsMargins(16, 0, 0, 0);
    visibilities->addWidget(FPublicMemberCheckBox, 0, 0);
    visibilities->addWidget(FPackageMemberCheckBox, 0, 1);
    visibilities->addWidget(FProtectedMemberCheckBox, 1, 0);
    visibilities->addWidget(FPrivateMemberCheckBox, 1, 1);
    auto* modelLayout = new QVBoxLayout(model);
    modelLayout->addWidget(FReverseJavaDocCheckBox);
    modelLayout->addWidget(FOmitInitialValueCheckBox);
    modelLayout->addWidget(visibilityLabel);
    modelLayout->addLayout(visibilities);
    modelLayout->addStretch();

    auto* fields = Named(new QGroupBox(QString::fromUtf8(" 참조 필드 생성 ")), "RefFieldGroupBox");
    FFieldAsAttrRadioButton
        = Named(new QRadioButton(QString::fromUtf8("필드를 Attribute로 생성")), "FieldAsAttrRadioButton");
    FFieldAsAssocRadioButton = Named(
        new QRadioButton(QString::fromUtf8("필드를 Association으로 생성")), "FieldAsAssocRadioButton");
    // Qt makes radio buttons of one parent exclude each other, so the two must stay in the same
    // group box to act as a pair.
    FFieldAsAttrRadioButton->setChecked(true);
    auto* fieldLayout = new QVBoxLayout(fields);
    fieldLayout->addWidget(FFieldAsAttrRadioButton);
    fieldLayout->addWidget(FFieldAsAssocRadioButton);
    fieldLayout->addStretch();

    auto* diagram = Named(new QGroupBox(QString::fromUtf8(" 다이어그램 ")), "DiagramGroupBox");
    FOverviewCheckBox = RevEngineCheckBox("OverviewCheckBox", "Ovewview 다이어그램 생성");
    // No option is read for this box, so it starts checked and keeps the user's choice when
    // ReadOptions runs again.
    FOverviewCheckBox->setChecked(true);
    FDiagramNameLabel = Named(new QLabel(QString::fromUtf8("다이어그램의 이름 : ")), "DiagramNameLabel");
    FDiagramNameEdit = Named(new QLineEdit(QStringLiteral("Overview of %s")), "DiagramNameEdit");
    FDiagramNameLabel->setBuddy(FDiagramNameEdit);
    FDiagramNameExLabel = Named(new QLabel(QString::fromUtf8("(예) Overview of %s")), "DiagramNameExLabel");
    auto* nameRow = new QHBoxLayout;
    nameRow->setContentsMargins(16, 0, 0, 0);
    nameRow->addWidget(FDiagramNameLabel);
    nameRow->addWidget(FDiagramNameEdit, 1);
    auto* exampleRow = new QHBoxLayout;
    exampleRow->addStretch();
    exampleRow->addWidget(FDiagramNameExLabel);
    auto* diagramLayout = new QVBoxLayout(diagram);
    diagramLayout->addWidget(FOverviewCheckBox);
    diagramLayout->addLayout(nameRow);
    diagramLayout->addLayout(exampleRow);
    diagramLayout->addStretch();

    auto* views = Named(new QGroupBox(QString::fromUtf8(" 뷰 ")), "ViewGroupBox");
    FSuppressAttrCheckBox = RevEngineCheckBox("SuppressAttrCheckBox", "Class의 Attribute 영역 숨김");
    FSuppressOperCheckBox = RevEngineCheckBox("SuppressOperCheckBox", "Class의 Operation 영역 숨김");
    FHideOperationSignatureCheckBox
        = RevEngineCheckBox("HideOperationSignatureCheckBox", "연산 시그너처 감추기");
    FOnlyInheritanceCheckBox
        = RevEngineCheckBox("OnlyInheritanceCheckBox", "관계들 중 Generalization과 Realization 뷰만 생성");
    auto* viewLayout = new QVBoxLayout(views);
    viewLayout->addWidget(FSuppressAttrCheckBox);
    viewLayout->addWidget(FSuppressOperCheckBox);
    viewLayout->addWidget(FHideOperationSignatureCheckBox);
    viewLayout->addWidget(FOnlyInheritanceCheckBox);
    viewLayout->addStretch();

    auto* layout = new QGridLayout(page);
    layout->addWidget(model, 0, 0);
    layout->addWidget(fields, 1, 0);
    layout->addWidget(diagram, 0, 1);
    layout->addWidget(views, 1, 1);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);

    // Qt emits clicked for the user's clicks and not for setChecked, so code that checks or clears
    // the box has to call UpdateOptionControls itself.
    QObject::connect(FOverviewCheckBox, &QCheckBox::clicked, this, [this] { UpdateOptionControls(); });

    // Every page's controls exist from here on: the language file reaches every one.
    kit::LocalizeOrKeep(TNLSDeliverable::Wendrel, WendrelLanguageFileName, this);
}

// Disabling leaves the values of these controls untouched, and ApplyOptions still sends them to
// the driver. The list's type is spelled out because check boxes, labels and a line edit give no
// single pointer type to deduce.
void TRevEngWizardForm::UpdateOptionControls()
{
    const bool overview = FOverviewCheckBox->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*> { FSuppressAttrCheckBox, FSuppressOperCheckBox,
             FHideOperationSignatureCheckBox, FOnlyInheritanceCheckBox, FDiagramNameLabel, FDiagramNameEdit,
             FDiagramNameExLabel })
        control->setEnabled(overview);
}

// Keys are looked up exactly as spelled, DIGRAM_NAME and SUPRESS_ATTR included, so respelling one
// here alone would ask for another option. Reading replaces whatever the user had set in these
// controls.
void TRevEngWizardForm::ReadOptions()
{
    const kit::TOptionReader options(
        GetApplication(), RevEngineSchemaId, Msg(TWendrelMessage::ERR_INVALID_OPTION));
    FPublicMemberCheckBox->setChecked(options.ReadBoolean("CREATE_PUBLIC_MEMBER"));
    FPackageMemberCheckBox->setChecked(options.ReadBoolean("CREATE_PACKAGE_MEMBER"));
    FProtectedMemberCheckBox->setChecked(options.ReadBoolean("CREATE_PROTECTED_MEMBER"));
    FPrivateMemberCheckBox->setChecked(options.ReadBoolean("CREATE_PRIVATE_MEMBER"));
    FOmitInitialValueCheckBox->setChecked(options.ReadBoolean("OMIT_INITIAL_VALUE"));
    FReverseJavaDocCheckBox->setChecked(options.ReadBoolean("REVERSE_JAVADOC"));
    // Both buttons are set because Qt ignores unchecking the checked button of an exclusive pair.
    // With FIELD_AS_ASSOC false while the association button is on, the first call does nothing
    // and checking the attribute button switches the pair.
    const bool association = options.ReadBoolean("FIELD_AS_ASSOC");
    FFieldAsAssocRadioButton->setChecked(association);
    FFieldAsAttrRadioButton->setChecked(!association);
    FDiagramNameEdit->setText(QString::fromStdString(options.ReadText("DIGRAM_NAME")));
    FSuppressAttrCheckBox->setChecked(options.ReadBoolean("SUPRESS_ATTR"));
    FSuppressOperCheckBox->setChecked(options.ReadBoolean("SUPRESS_OPER"));
    FHideOperationSignatureCheckBox->setChecked(options.ReadBoolean("HIDE_OPER_SIGNATURE"));
    FOnlyInheritanceCheckBox->setChecked(options.ReadBoolean("INHERITANCE_ONLY"));
    UpdateOptionControls();
}

// Needs the driver, and so SetApplication beforehand. Run calls it inside its try block, so an
// Exception from a setter is reported as a failed run.
void TRevEngWizardForm::ApplyOptions()
{
    FReverse->SetCreatePublicMember(FPublicMemberCheckBox->isChecked());
    FReverse->SetCreatePackageMember(FPackageMemberCheckBox->isChecked());
    FReverse->SetCreateProtectedMember(FProtectedMemberCheckBox->isChecked());
    FReverse->SetCreatePrivateMember(FPrivateMemberCheckBox->isChecked());
    FReverse->SetOmitInitialValue(FOmitInitialValueCheckBox->isChecked());
    FReverse->SetReverseJavaDoc(FReverseJavaDocCheckBox->isChecked());
    FReverse->SetFieldAsAssociation(FFieldAsAssocRadioButton->isChecked());
    FReverse->SetDiagramName(FDiagramNameEdit->text().toStdString());
    FReverse->SetSuppressAttributes(FSuppressAttrCheckBox->isChecked());
    FReverse->SetSuppressOperations(FSuppressOperCheckBox->isChecked());
    // The box says what to hide while the driver is told what to show, so the value is inverted: a
    // checked box gives false.
    FReverse->SetShowOperationSignature(!FHideOperationSignatureCheckBox->isChecked());
    FReverse->SetInheritanceOnly(FOnlyInheritanceCheckBox->isChecked());
    FReverse->SetCreateOverview(FOverviewCheckBox->isChecked());
}

// Decides whether the run may go on. An included profile passes silently, and one that is only
// available is included after the user agrees. A refusal or a missing profile gives false, upon
// which Run cancels the driver.
bool TRevEngWizardForm::CheckProfile()
{
    kit::TProfileGateTexts texts;
    const kit::TProfileGate gate(
        GetApplication(), GetMessageBoxes(), "Java", RevEngineSchemaId, texts, kit::TGateFailures::Raise);
    if (gate.IsProfileIncluded())
        return true;
    if (gate.IsProfileAvailable()) {
        if (!GetMessageBoxes().Show(
                kit::TMessageKind::Question, Msg(TWendrelMessage::QUERY_REVERSE_PROFILE_LOAD)))
            return false;
        GetApplication().GetExtensionManager().IncludeProfile("Java");
        return true;
    }
    GetMessageBoxes().Show(kit::TMessageKind::Warning, Msg(TWendrelMessage::ERR_PROFILE_NOT_DEFINED));
    return false;
}

// The profile is checked before the driver receives any file or option, and options, files and
// target package are all set before Execute. An Exception from these later steps is shown on the
// page, logged and put in a message box.
void TRevEngWizardForm::Run()
{
    if (!CheckProfile()) {
        FReverse->Cancel();
        return;
    }
    try {
        ApplyOptions();
        // Rows left from an earlier run would receive reports that no longer belong to them.
        FFileRows.clear();
        const std::vector<std::string> files = GetSourceFiles();
        for (size_t row = 0; row < files.size(); ++row) {
            // A path listed twice keeps both rows: for A, B, A the entry for A holds 0 and 2, so
            // one report about A updates both. The driver still receives the path once per row.
            FFileRows[files[row]].push_back(static_cast<int>(row));
            FReverse->AddFile(files[row]);
            // A stop can be confirmed here while a long list is being queued; CancelRun then sets
            // FStopped, which is read after the loop.
            Refresh();
        }
        FReverse->SetTargetPackage(GetTargetPackage());
        // The page processes events before the run: a stop confirmed then still counts.
        if (FStopped)
            ShowState(rsCancelled);
        else
            FReverse->Execute();
    } catch (const Exception& error) {
        ShowRunNotCompleted(true);
        Log(FormatMsg(TWendrelMessage::ERR_REVERSE_ERROR, { error.Message() }));
        GetMessageBoxes().Show(
            kit::TMessageKind::Error, FormatMsg(TWendrelMessage::ERR_DLG_REVERSE_ERROR, { error.Message() }));
    }
}

// Both marks are needed: Run reads FStopped just before Execute, which covers a stop during
// queuing, and Cancel is for a driver already at work. The driver does not exist until
// SetApplication, hence the test.
void TRevEngWizardForm::CancelRun()
{
    FStopped = true;
    if (FReverse)
        FReverse->Cancel();
}

// The index and count are shown as the driver gives them, for example (3 / 12), and do not choose
// the row, which is found by path. A state other than working, done or waiting gets the failure
// text.
void TRevEngWizardForm::UpdateFileRow(const std::string& file, kit::TRowState state, int index, int count)
{
    SetFileNumInfo("(" + std::to_string(index) + " / " + std::to_string(count) + ")");
    const TWendrelMessage text = state == kit::TRowState::Working ? TWendrelMessage::TXT_ANALYZING
        : state == kit::TRowState::Done                           ? TWendrelMessage::TXT_ANALYZED
        : state == kit::TRowState::Waiting                        ? TWendrelMessage::TXT_ANALYSIS_STOPPED
                                                                  : TWendrelMessage::TXT_ANALYSIS_FAILED;
    // An unknown path changes only the count above; find adds no entry for it, where the index
    // operator would.
    if (const auto rows = FFileRows.find(file); rows != FFileRows.end())
        for (const int row : rows->second)
            SetFileState(row, state, Msg(text));
}

// Called by the driver's state handler, and by Run when a stop came before Execute, so that both
// kinds of cancelling look alike. Only finished, cancelled and failed settle the outcome of the
// run on the page; an unlisted state is ignored.
void TRevEngWizardForm::ShowState(int state)
{
    const std::string& resultDirection = Msg(TWendrelMessage::TXT_REVERSE_RESULT_DIRECTION);
    switch (state) {
    case rsStarted:
        SetMessages(Msg(TWendrelMessage::TXT_REVERSE_BEGIN), "");
        break;
    case rsParsing:
        SetMessages(Msg(TWendrelMessage::TXT_ANALYZE_FILE), "");
        break;
    case rsCreating:
        SetMessages(Msg(TWendrelMessage::TXT_CREATE_MODEL), "");
        SetFileNumInfo("");
        break;
    case rsRevising:
        SetMessages(Msg(TWendrelMessage::TXT_REVISE_REFERENCE), "");
        break;
    case rsDiagrams:
        SetMessages(Msg(TWendrelMessage::TXT_CREATE_DIAGRAM), "");
        break;
    case rsUpdatingBrowser:
        SetMessages(Msg(TWendrelMessage::TXT_UPDATE_BROWSER), Msg(TWendrelMessage::TXT_CANT_STOP));
        break;
    case rsFinished:
        SetMessages(Msg(TWendrelMessage::TXT_REVERSE_COMPLETE), resultDirection);
        ShowRunCompleted();
        break;
    // The page is brought to its final state before the message box is shown, so it already reads
    // as cancelled by then; rsFailed keeps the same order.
    case rsCancelled:
        SetMessages(Msg(TWendrelMessage::TXT_REVERSE_CANCEL), "");
        SetFileNumInfo("");
        ShowRunNotCompleted(false);
        GetMessageBoxes().Show(kit::TMessageKind::Information, Msg(TWendrelMessage::MSG_DLG_REVERSE_CANCEL));
        break;
    case rsFailed:
        SetMessages(Msg(TWendrelMessage::TXT_REVERSE_ERROR), resultDirection);
        ShowRunNotCompleted(true);
        GetMessageBoxes().Show(kit::TMessageKind::Error, Msg(TWendrelMessage::TXT_REVERSE_ERROR));
        break;
    default:
        break;
    }
}

} // namespace wendrel
