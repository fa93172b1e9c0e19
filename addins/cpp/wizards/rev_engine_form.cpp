/*
 * Runs C++ reverse engineering from a wizard: it takes the user's choices and a list of source
 * files, hands them to the driver in FEngine and shows what that driver reports. WireEngine ties
 * the driver's events to the run page once, in the constructor. BuildOptionPage must come before
 * ReadOptions and Run, since both use the controls it creates. Run copies files, target package
 * and options into FEngine and starts it; phase changes come back through Progress, which also
 * shows the outcome. CancelRun only passes the request on to the driver.
 */
#include "addins/cpp/wizards/rev_engine_form.h"
#include "platform/qt/controls/named_widget.h"

#include "addins/cpp/messages/kestrum_messages.h"
#include "addins/kit/client/option_reader.h"
#include "addins/kit/forms/add_in_language.h"
#include "addins/kit/forms/qt_message_boxes.h"
#include "addins/kit/report/message_boxes.h"
#include "automation/generated/client/uml_class_diagram.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

namespace kestrum {

namespace MC = MORVANE::Client;
using M = TKestrumMessage;
using kit::TRowState;

namespace {

// The schema ReadOptions asks the application for when the caller has set no option source.
constexpr const char* RevEngineSchemaId = "MORVANESOFTWARE.Cpp";

kit::TRevEngineWizardStyle RevEngineStyle()
{
    kit::TRevEngineWizardStyle style;
    // Header extensions only: .cpp and the like are not in the list the kit's wizard gets.
    style.Extensions = { ".h", ".hh", ".hpp", ".hxx" };
    return style;
}

// The result is an argument to the base class constructor, so this and RevEngineStyle are free
// functions: no part of the form exists yet when they run. Two captions are literals here, the
// other texts come from the message table.
kit::TRevEngineWizardTexts RevEngineTexts()
{
    kit::TRevEngineWizardTexts texts;
    texts.Caption = QString::fromUtf8("C++ 역공학");
    texts.FileListCaption = QString::fromUtf8("현재 디렉토리의 C++ 소스파일(F):");
    texts.Waiting = Msg(M::TXT_WAITING);
    texts.RunFailedRow = Msg(M::TXT_RUN_FAILED);
    texts.Stop = Msg(M::TXT_STOP);
    texts.Finish = Msg(M::TXT_FINISH);
    texts.Execute = Msg(M::TXT_EXECUTE);
    texts.Next = Msg(M::TXT_NEXT);
    texts.QueryCancel = Msg(M::QUERY_CANCEL_REVERSE);
    texts.DialogComplete = Msg(M::MSG_DLG_REVERSE_COMPLETE);
    texts.DialogFailedRows = Msg(M::MSG_DLG_REVERSE_FAILED_ROWS);
    texts.RunFailed = Msg(M::TXT_REVERSE_ERROR);
    texts.ResultDirection = Msg(M::TXT_REVERSE_RESULT_DIRECTION);
    texts.LogError = Msg(M::ERR_REVERSE_ERROR);
    texts.DialogError = Msg(M::ERR_DLG_REVERSE_ERROR);
    texts.ProjectGone = Msg(M::ERR_PROJECT_GONE);
    return texts;
}

} // namespace

TRevEngineForm::TRevEngineForm(QWidget* parent)
    : TRevEngineWizard(RevEngineStyle(), RevEngineTexts(), parent)
{
    setObjectName(QStringLiteral("RevEngineForm"));
    WireEngine();
}

TRevEngineForm::~TRevEngineForm() = default;

// The handlers capture this without any check. That holds because FEngine is a member: it and its
// handlers go when the form goes.
void TRevEngineForm::WireEngine()
{
    FEngine.SetParsingErrorText(Msg(M::ERR_PARSING_ERROR));
    FEngine.SetProjectGoneText(Msg(M::ERR_PROJECT_GONE));
    TTranslatorTexts texts;
    texts.ElementNameChanged = Msg(M::MSG_ELEMENT_NAME_CHANGED);
    texts.NoSuperClass = Msg(M::ERR_REVERSE_NO_SUPER_CLASS);
    texts.NoSuperInterface = Msg(M::ERR_REVERSE_NO_SUPER_INTERFACE);
    FEngine.SetTranslatorTexts(std::move(texts));

    FEngine.OnProgress
        = [this](PRevEngine&, int state, const std::vector<std::string>& args) { Progress(state, args); };
    // The driver counts files from 1 and the page counts rows from 0, hence index - 1. File 3 of
    // 12 marks row 2 and shows "( 3 / 12 )". The bar does not move yet, as the file is not
    // finished.
    FEngine.OnFileAnalyzing = [this](PRevEngine&, int index, int count, const std::string& fileName) {
        SetFileState(index - 1, TRowState::Working, Msg(M::TXT_ANALYZING));
        SetSubMessage(fileName);
        SetFileNumInfo("( " + std::to_string(index) + " / " + std::to_string(count) + " )");
        Refresh();
    };
    FEngine.OnFileAnalyzed = [this](PRevEngine&, int index, int count, const std::string&) {
        SetFileState(index - 1, TRowState::Done, Msg(M::TXT_ANALYZED));
        SetProgress(index, count);
        Refresh();
    };
    // A failed file moves the bar just as an analysed one does, so the bar reaches count even when
    // the last file fails.
    FEngine.OnFileFailed = [this](PRevEngine&, int index, int count, const std::string&) {
        SetFileState(index - 1, TRowState::Failed, Msg(M::TXT_ANALYSIS_FAILED));
        SetProgress(index, count);
        Refresh();
    };
    // Not read to its end: the file stays unread, as the files after it.
    FEngine.OnFileStopped = [this](PRevEngine&, int index, int, const std::string&) {
        // The bar is not moved here, so it keeps standing at the last file that was finished or
        // failed.
        SetFileState(index - 1, TRowState::Waiting, Msg(M::TXT_ANALYSIS_STOPPED));
        Refresh();
    };
    // This handler and the next two drive the same bar with counts of their own. Progress sets it
    // back to 0 when a phase begins, so done and total need to make sense within the current phase
    // only.
    FEngine.OnTranslateProgress = [this](PRevEngine&, const PCppElement&, int done, int total) {
        SetProgress(done, total);
        Refresh();
    };
    FEngine.OnReviseProgress = [this](PRevEngine&, const TTranslateItem&, int done, int total) {
        SetProgress(done, total);
        Refresh();
    };
    FEngine.OnViewCreated = [this](PRevEngine&, const MC::View&, int done, int total) {
        SetProgress(done, total);
        Refresh();
    };
    FEngine.OnElementCreated = [this](PRevEngine&, const MC::ExtensibleModel& element) {
        // Two questions to the program per element: asked only when the page shows.
        if (IsRefreshDue())
            SetSubMessage(FormatMsg(M::TXT_ELEMENT_CREATED, { element.GetClassName(), element.GetName() }));
    };
    // Only the text changes here; in this phase the bar counts views, through OnViewCreated.
    FEngine.OnDiagramCreated = [this](PRevEngine&, const MC::UMLClassDiagram& diagram, int index, int count) {
        SetSubMessage(FormatMsg(M::TXT_DIAGRAM_CREATED, { index, count, diagram.GetName() }));
    };
    FEngine.OnMessage = [this](PRevEngine&, const std::string& text) { Log(text); };
    // Between opening a diagram and laying it out, once per diagram: the opened diagram is
    // drawn first, as it always was.
    FEngine.PumpEvents = [this] { RefreshNow(); };
    FEngine.PumpWhileReading = [this] { Refresh(); };
}

// Creates the controls without a parent and lets the layouts hand them over: a widget added to a
// layout becomes a child of the widget that layout belongs to, and is deleted with it.
void TRevEngineForm::BuildOptionPage(QWidget* page)
{
    FPublic = Named(new QCheckBox(QStringLiteral("public")), "PublicCheckBox");
    FProtected = Named(new QCheckBox(QStringLiteral("protected")), "ProtectedCheckBox");
    FPrivate = Named(new QCheckBox(QStringLiteral("private")), "PrivateCheckBox");
    FOmitInitialValue = Named(
        new QCheckBox(QString::fromUtf8("데이터멤버의 initial value 생략")), "OmitInitialValueCheckBox");
    auto* model = Named(new QGroupBox(QString::fromUtf8(" 모델 생성 ")), "ModelGroupBox");
    auto* modelLayout = new QGridLayout(model);
    modelLayout->addWidget(
        Named(new QLabel(QString::fromUtf8("멤버 중 다음 가시성만 모델로 생성함")), "VisibilityLabel"), 0, 0,
        1, 3);
    modelLayout->addWidget(FPublic, 1, 0);
    modelLayout->addWidget(FProtected, 1, 1);
    modelLayout->addWidget(FPrivate, 1, 2);
    modelLayout->addWidget(FOmitInitialValue, 2, 0, 1, 3);

    FAsAssociation = Named(
        new QRadioButton(QString::fromUtf8("데이터멤버를 Association으로 생성")), "AssociationRadioButton");
    FAsAttribute
        = Named(new QRadioButton(QString::fromUtf8("데이터멤버를 Attribute로 생성")), "AttributeRadioButton");
    // Both radio buttons get this box as their parent, and Qt lets only one auto-exclusive button
    // among siblings be checked. In separate boxes both could be on at once.
    auto* fields = Named(new QGroupBox(QString::fromUtf8(" 참조 데이터멤버 생성 ")), "FieldGroupBox");
    auto* fieldLayout = new QVBoxLayout(fields);
    fieldLayout->addWidget(FAsAssociation);
    fieldLayout->addWidget(FAsAttribute);

    FOverview = Named(new QCheckBox(QString::fromUtf8("Overview 다이어그램 생성")), "OverviewCheckBox");
    FDiagramName = Named(new QLineEdit, "DiagramNameEdit");
    FDiagramNameLabel = Named(new QLabel(QString::fromUtf8("다이어그램의 이름 : ")), "DiagramNameLabel");
    FDiagramNameLabel->setBuddy(FDiagramName);
    // The %s is shown to the user as it stands, since nothing here formats the text.
    FDiagramNameExample
        = Named(new QLabel(QString::fromUtf8("(예) Overview of %s")), "DiagramNameExampleLabel");
    auto* diagrams = Named(new QGroupBox(QString::fromUtf8(" 다이어그램 ")), "DiagramGroupBox");
    auto* diagramLayout = new QGridLayout(diagrams);
    diagramLayout->addWidget(FOverview, 0, 0, 1, 3);
    diagramLayout->addWidget(FDiagramNameLabel, 1, 0);
    diagramLayout->addWidget(FDiagramName, 1, 1);
    diagramLayout->addWidget(FDiagramNameExample, 1, 2);
    // Gives spare width to the name field, so that the label before it and the example after it
    // stay compact.
    diagramLayout->setColumnStretch(1, 1);

    FSuppressAttributes = Named(
        new QCheckBox(QString::fromUtf8("Class의 Attribute 영역 숨김")), "SuppressAttributesCheckBox");
    FSuppressOperations = Named(
        new QCheckBox(QString::fromUtf8("Class의 Operation 영역 숨김")), "SuppressOperationsCheckBox");
    FHideSignature = Named(new QCheckBox(QString::fromUtf8("연산 시그너처 감추기")), "HideSignatureCheckBox");
    FInheritanceOnly
        = Named(new QCheckBox(QString::fromUtf8("관계들 중 Generalization과 Realization 뷰만 생성")),
            "InheritanceOnlyCheckBox");
    auto* views = Named(new QGroupBox(QString::fromUtf8(" 뷰 ")), "ViewGroupBox");
    auto* viewLayout = new QGridLayout(views);
    viewLayout->addWidget(FSuppressAttributes, 0, 0);
    viewLayout->addWidget(FSuppressOperations, 0, 1);
    viewLayout->addWidget(FHideSignature, 1, 0);
    viewLayout->addWidget(FInheritanceOnly, 1, 1);

    auto* layout = new QVBoxLayout(page);
    // This layout has no widget of its own while the two boxes are added; they become children of
    // the page when addLayout puts it into the page's layout.
    auto* top = new QHBoxLayout;
    top->addWidget(model, 1);
    top->addWidget(fields, 1);
    layout->addLayout(top);
    layout->addWidget(diagrams);
    layout->addWidget(views);
    layout->addStretch();

    // Qt sends clicked for the user's action but not for setChecked, so code that sets the box
    // itself has to call UpdateOptionControls afterwards, as ReadOptions does.
    connect(FOverview, &QCheckBox::clicked, this, [this] { UpdateOptionControls(); });

    // Comes after the whole page is built: a control created later could not be reached by this
    // call.
    kit::LocalizeOrKeep(TNLSDeliverable::Kestrum, KestrumLanguageFileName, this);
}

// Fills the controls from the caller's option source or, without one, from the application's
// option store. Only ReadBoolean is tested to tell the two cases apart, so a caller's source must
// bring ReadText as well; ReadInteger is not used here.
void TRevEngineForm::ReadOptions()
{
    // Works on a copy, so FOptionSource stays empty when the default reader is put in, and the
    // next call builds a new reader from the application it then finds.
    TOptionSource source = FOptionSource;
    if (!source.ReadBoolean) {
        // Shared ownership, because both lambdas use the one reader and std::function needs
        // targets that can be copied. The reader goes with the local source at the end of the
        // method.
        auto reader = std::make_shared<kit::TOptionReader>(
            GetApplication(), RevEngineSchemaId, Msg(M::ERR_INVALID_OPTION));
        source.ReadBoolean = [reader](std::string_view key) { return reader->ReadBoolean(key); };
        source.ReadText = [reader](std::string_view key) { return reader->ReadText(key); };
    }
    FPublic->setChecked(source.ReadBoolean("CREATE_PUBLIC_MEMBER"));
    FProtected->setChecked(source.ReadBoolean("CREATE_PROTECTED_MEMBER"));
    FPrivate->setChecked(source.ReadBoolean("CREATE_PRIVATE_MEMBER"));
    FOmitInitialValue->setChecked(source.ReadBoolean("OMIT_INITIAL_VALUE"));
    // One option drives two buttons. Both are set, so a false value visibly selects the attribute
    // button instead of leaving neither checked.
    const bool asAssociation = source.ReadBoolean("FIELD_AS_ASSOC");
    FAsAssociation->setChecked(asAssociation);
    FAsAttribute->setChecked(!asAssociation);
    FOverview->setChecked(source.ReadBoolean("CREATE_OVERVIEW"));
    // The keys are looked up exactly as spelled, this one and the SUPRESS_ ones included, so they
    // have to stay in step with the option schema.
    FDiagramName->setText(QString::fromStdString(source.ReadText("DIGRAM_NAME")));
    FSuppressAttributes->setChecked(source.ReadBoolean("SUPRESS_ATTR"));
    FSuppressOperations->setChecked(source.ReadBoolean("SUPRESS_OPER"));
    FHideSignature->setChecked(source.ReadBoolean("HIDE_OPER_SIGNATURE"));
    FInheritanceOnly->setChecked(source.ReadBoolean("INHERITANCE_ONLY"));
    UpdateOptionControls();
}

// Disables the name and view settings while no overview diagram is wanted. The controls keep their
// values, and Run still passes those to the driver.
void TRevEngineForm::UpdateOptionControls()
{
    const bool overview = FOverview->isChecked();
    for (QWidget* control :
        std::initializer_list<QWidget*> { FDiagramNameLabel, FDiagramName, FDiagramNameExample,
            FSuppressAttributes, FSuppressOperations, FHideSignature, FInheritanceOnly })
        control->setEnabled(overview);
}

// Prepares the driver and starts it. The order matters: the files go in first because the rows are
// listed from what the driver then holds, and the options must be set before Execute.
void TRevEngineForm::Run()
{
    // The driver gets the application again only when it holds a different one.
    if (!FEngine.GetApplication().IsSameObject(GetApplication()))
        FEngine.SetApplication(GetApplication());
    for (const std::string& path : GetSourceFiles()) {
        FEngine.AddFile(path);
        // Lets the page keep up while a long list of files is handed over.
        Refresh();
    }
    FEngine.SetTargetPackage(GetTargetPackage());
    // One row per file the driver holds (it takes a path once, letter case ignored).
    std::vector<std::string> files;
    files.reserve(static_cast<size_t>(FEngine.FileCount()));
    // Rows follow the driver's own order and count, not the user's selection. The event handlers
    // depend on this, as they turn a driver index straight into a row.
    for (int i = 0; i < FEngine.FileCount(); ++i)
        files.push_back(FEngine.FileAt(i));
    ListFiles(files);
    // From here on the controls are only read. Later changes to them do not reach a run that has
    // started.
    FEngine.SetCreatePublicMember(FPublic->isChecked());
    FEngine.SetCreateProtectedMember(FProtected->isChecked());
    FEngine.SetCreatePrivateMember(FPrivate->isChecked());
    FEngine.SetOmitInitialValue(FOmitInitialValue->isChecked());
    FEngine.SetFieldAsAssociation(FAsAssociation->isChecked());
    FEngine.CreateOverview = FOverview->isChecked();
    FEngine.SetDiagramName(FDiagramName->text().toStdString());
    FEngine.SetSuppressAttributes(FSuppressAttributes->isChecked());
    FEngine.SetSuppressOperations(FSuppressOperations->isChecked());
    FEngine.SetHideOperationSignature(FHideSignature->isChecked());
    FEngine.SetInheritanceOnly(FInheritanceOnly->isChecked());
    RefreshNow();
    // A stop confirmed before the driver started would be lost once it sets out.
    if (!IsRunning()) {
        // The driver has not started and so reports nothing itself; calling Progress directly
        // gives the user the same messages, log line and box as a stop in mid-run.
        Progress(PRevEngine::Cancelled, {});
        return;
    }
    FEngine.Execute();
}

// Leaves the page as it is; the cancelled state is shown when the driver reports it through
// OnProgress.
void TRevEngineForm::CancelRun()
{
    FEngine.Cancel();
}

// Maps the driver's state to the page. Each phase begins by emptying the sub message and the bar,
// since both still show the phase before. A state without a case changes nothing but still
// refreshes the page.
void TRevEngineForm::Progress(int state, const std::vector<std::string>& args)
{
    // Used by the Failed case alone; the first argument is the error text, and without arguments
    // it stays empty.
    const std::string error = args.empty() ? std::string() : args.front();
    switch (state) {
    case PRevEngine::Started:
        SetMessages(Msg(M::TXT_REVERSE_BEGIN), "");
        Log(FormatMsg(M::MSG_REVERSE_BEGIN, { FEngine.FileCount() }));
        SetProgress(0, 0);
        break;
    case PRevEngine::Analysing:
        SetMessages(Msg(M::TXT_ANALYZE_FILE), "");
        SetProgress(0, 0);
        break;
    case PRevEngine::Creating:
        SetMessages(Msg(M::TXT_CREATE_MODEL), "");
        SetProgress(0, 0);
        break;
    case PRevEngine::Revising:
        SetMessages(Msg(M::TXT_REVISE_REFERENCE), "");
        SetProgress(0, 0);
        break;
    case PRevEngine::Diagrams:
        SetMessages(Msg(M::TXT_CREATE_DIAGRAM), "");
        SetProgress(0, 0);
        break;
    // The bar is shown full and the sub message says that the run can no longer be stopped.
    case PRevEngine::UpdatingBrowser:
        SetMessages(Msg(M::TXT_UPDATE_BROWSER), Msg(M::TXT_CANT_STOP));
        SetProgress(100, 100);
        break;
    case PRevEngine::Complete:
        SetMessages(Msg(M::TXT_REVERSE_COMPLETE), Msg(M::TXT_REVERSE_RESULT_DIRECTION));
        Log(Msg(M::MSG_REVERSE_FINISH));
        SetProgress(100, 100);
        ShowRunCompleted();
        break;
    case PRevEngine::Cancelled:
        SetMessages(Msg(M::TXT_REVERSE_CANCEL), Msg(M::TXT_REVERSE_RESULT_DIRECTION));
        // False marks a run the user stopped, true in the case below one that failed. Page and log
        // are brought up to date before the box opens, so the outcome is already there behind it.
        ShowRunNotCompleted(false);
        Log(Msg(M::MSG_REVERSE_CANCEL));
        GetMessageBoxes().Show(kit::TMessageKind::Information, Msg(M::MSG_DLG_REVERSE_CANCEL));
        break;
    case PRevEngine::Failed:
        SetMessages(Msg(M::TXT_REVERSE_ERROR), Msg(M::TXT_REVERSE_RESULT_DIRECTION));
        ShowRunNotCompleted(true);
        Log(FormatMsg(M::ERR_REVERSE_ERROR, { error }));
        GetMessageBoxes().Show(kit::TMessageKind::Error, FormatMsg(M::ERR_DLG_REVERSE_ERROR, { error }));
        break;
    default:
        break;
    }
    RefreshNow();
}

} // namespace kestrum
