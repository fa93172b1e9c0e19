/*
 * Fills in the C# steps of a reverse-engineering wizard: it shows the options, runs the engine
 * over the chosen source files and reports how the run ended. The constructor wires the engine's
 * callbacks once; Run then copies the application, files, target package and options into the
 * engine and calls Execute, which reports back through those callbacks while it works. They keep
 * the window served, and that is how CancelRun can be reached during a run. FCancelRequested,
 * FMakingDiagrams, FCreatingModel and FPosition are the state shared between the callbacks and
 * Run. BuildOptionPage has to come before ReadOptions and Run, which use its controls.
 */
#include "addins/csharp/wizards/rev_engine_form.h"
#include "platform/qt/controls/named_widget.h"

#include "addins/csharp/messages/dellaq_messages.h"
#include "addins/kit/client/option_reader.h"
#include "addins/kit/forms/add_in_language.h"
#include "addins/kit/report/message_boxes.h"
#include "platform/rtl/exceptions.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

namespace dellaq {

using M = TDellaqMessage;

namespace {

constexpr const char* RevEngineSchemaId = "MORVANESOFTWARE.CSharp";

kit::TRevEngineWizardStyle RevEngineStyle()
{
    kit::TRevEngineWizardStyle style;
    style.Extensions = { ".cs" };
    style.ExecuteCaptionOnOptionPage = true;
    return style;
}

// The dialog error text is the message that Run also formats itself, with the reason of the
// failure filled in.
kit::TRevEngineWizardTexts RevEngineTexts()
{
    kit::TRevEngineWizardTexts texts;
    texts.Caption = QString::fromUtf8("C# 역공학");
    texts.FileListCaption = QString::fromUtf8("현재 디렉토리의 C# 파일(&F):");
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

// The engine gets its wording as finished texts, set once by the constructor and kept for every
// run of this form.
TCSharpReverseTexts EngineTexts()
{
    TCSharpReverseTexts texts;
    texts.ParsingError = Msg(M::ERR_PARSING_ERROR);
    texts.ElementNameChanged = Msg(M::MSG_ELEMENT_NAME_CHANGED);
    texts.CannotWriteTag = Msg(M::ERR_CANNOT_WRITE_TAG_VALUE);
    texts.TagNotDefined = Msg(M::ERR_TAG_DEFINITION_NOT_DEFINED);
    return texts;
}

} // namespace

TRevEngineForm::TRevEngineForm(QWidget* parent)
    : TRevEngineWizard(RevEngineStyle(), RevEngineTexts(), parent)
{
    FEngine.Texts = EngineTexts();
    ConnectEngine();
}

TRevEngineForm::~TRevEngineForm() = default;

// Ties the engine's callbacks to the wizard's rows, messages and progress bar. They capture this
// and stay set between runs, so what belongs to one run is kept in members and not in the
// closures.
void TRevEngineForm::ConnectEngine()
{
    // The engine pumps after each file and, while it makes diagrams, between opening a diagram
    // and laying it out: there the opened diagram is drawn first, as it always was.
    FEngine.PumpEvents = [this] {
        if (FMakingDiagrams)
            RefreshNow();
        else
            Refresh();
    };
    FEngine.OnMessage = [this](const std::string& text) { Log(text); };
    // The index counts from zero and the display from one: the third of five files arrives as
    // index 2 with count 5 and shows "(3 / 5)" with progress 3 of 5.
    FEngine.OnFileProgress = [this](const std::string& file, TReverseFileState state, int count, int index) {
        switch (state) {
        case TReverseFileState::Taken:
            // Only a newly taken file changes the message line; the row is then marked as working
            // by the case below, which Parsing uses alone.
            SetMessages(Msg(M::TXT_ANALYZE_FILE), file);
            [[fallthrough]];
        case TReverseFileState::Parsing:
            SetFileState(index, kit::TRowState::Working, Msg(M::TXT_ANALYZING));
            break;
        case TReverseFileState::Parsed:
        case TReverseFileState::Failed:
            // A failed file counts towards the progress just as a parsed one does, so the bar
            // reaches its end even when some files cannot be read. Only the row's state and text
            // tell the two apart.
            SetFileState(index,
                state == TReverseFileState::Parsed ? kit::TRowState::Done : kit::TRowState::Failed,
                Msg(state == TReverseFileState::Parsed ? M::TXT_ANALYZED : M::TXT_ANAYSIS_FAIL));
            SetFileNumInfo("(" + std::to_string(index + 1) + " / " + std::to_string(count) + ")");
            SetProgress(index + 1, count);
            break;
        case TReverseFileState::Stopped:
            // Not read to its end: the file stays unread, as the files after it.
            SetFileState(index, kit::TRowState::Waiting, Msg(M::TXT_ANALYSIS_STOPPED));
            break;
        }
        Refresh();
    };
    FEngine.OnElementProgress = [this](const std::string& name, int step, bool created, int total) {
        // The test for position zero catches the very first report, whose created flag may equal
        // the value FCreatingModel already holds and so would not look like a change.
        const bool phaseChanged = created != FCreatingModel || FPosition == 0;
        if (phaseChanged)
            FPosition = 0;
        // The bar restarts with each phase. With a total of 10, steps of 4 and 6 while created is
        // true give 4 and 10; the first report with created false and a step of 3 then gives 3,
        // not 13.
        FCreatingModel = created;
        // Naming every element would cost time, so names appear only when a refresh is due. A new
        // phase is always announced, or its heading could be missed; position and progress are
        // updated in either case.
        if (phaseChanged || IsRefreshDue())
            SetMessages(Msg(created ? M::TXT_CREATE_MODEL : M::TXT_REVICE_REFERECE), name);
        FPosition += step;
        SetProgress(FPosition, total);
        Refresh();
    };
    FEngine.OnDiagramProgress = [this](const std::string& name) {
        // Set before the refresh and kept until the next Run, so from the first diagram on
        // PumpEvents redraws at once.
        FMakingDiagrams = true;
        if (IsRefreshDue())
            SetMessages(Msg(M::TXT_CREATE_DIAGRAM), name);
        Refresh();
    };
    // The position arrives as an absolute value here, unlike the steps of the element phase, so
    // FPosition is not involved. The callback passes the total first, while SetProgress takes it
    // second.
    FEngine.OnViewProgress = [this](int total, int position) {
        SetProgress(position, total);
        Refresh();
    };
}

void TRevEngineForm::BuildOptionPage(QWidget* page)
{
    FReverseDoc
        = Named(new QCheckBox(QString::fromUtf8("C# doc을 모델의 문서화로 생성")), "ReverseCsDocCheckBox");
    FOmitInitialValue
        = Named(new QCheckBox(QString::fromUtf8("필드의 initial value 생략")), "OmitInitialValueCheckBox");
    FPublic = Named(new QCheckBox(QString::fromUtf8("public")), "PublicMemberCheckBox");
    FInternal = Named(new QCheckBox(QString::fromUtf8("internal")), "InternalMemberCheckBox");
    FProtected = Named(new QCheckBox(QString::fromUtf8("protected")), "ProtectedMemberCheckBox");
    FPrivate = Named(new QCheckBox(QString::fromUtf8("private")), "PrivateMemberCheckBox");
    FFieldAsAttribute
        = Named(new QRadioButton(QString::fromUtf8("필드를 Attribute로 생성")), "FieldAsAttrRadioButton");
    FFieldAsAssociation = Named(
        new QRadioButton(QString::fromUtf8("필드를 Association으로 생성")), "FieldAsAssocRadioButton");
    FOverview = Named(new QCheckBox(QString::fromUtf8("Ovewview 다이어그램 생성")), "OverviewCheckBox");
    // A starting text only: ReadOptions replaces it with the stored name, even when that is empty.
    FDiagramName = Named(new QLineEdit(QString::fromUtf8("Overview of %s")), "DiagramNameEdit");
    FDiagramNameLabel = Named(new QLabel(QString::fromUtf8("다이어그램의 이름 : ")), "DiagramNameLabel");
    FDiagramNameLabel->setBuddy(FDiagramName);
    FDiagramNameExample
        = Named(new QLabel(QString::fromUtf8("(예) Overview of %s")), "DiagramNameExampleLabel");
    FSuppressAttributes
        = Named(new QCheckBox(QString::fromUtf8("Class의 Attribute 영역 숨김")), "SuppressAttrCheckBox");
    FSuppressOperations
        = Named(new QCheckBox(QString::fromUtf8("Class의 Operation 영역 숨김")), "SuppressOperCheckBox");
    FHideSignature
        = Named(new QCheckBox(QString::fromUtf8("연산 시그너처 감추기")), "HideOperationSignatureCheckBox");
    FInheritanceOnly
        = Named(new QCheckBox(QString::fromUtf8("관계들 중 Generalization과 Realization 뷰만 생성")),
            "OnlyInheritanceCheckBox");

    auto* model = Named(new QGroupBox(QString::fromUtf8(" 모델 생성 ")), "ModelGroupBox");
    auto* modelGrid = new QGridLayout(model);
    // The wide rows span all four columns, because the visibility boxes further down need one
    // column each.
    modelGrid->addWidget(FReverseDoc, 0, 0, 1, 4);
    modelGrid->addWidget(FOmitInitialValue, 1, 0, 1, 4);
    modelGrid->addWidget(
        Named(new QLabel(QString::fromUtf8("멤버 중 다음 가시성만 모델로 생성함")), "MemberLabel"), 2, 0, 1,
        4);
    modelGrid->addWidget(FPublic, 3, 0);
    modelGrid->addWidget(FInternal, 3, 1);
    modelGrid->addWidget(FProtected, 3, 2);
    modelGrid->addWidget(FPrivate, 3, 3);

    // The two radio buttons exclude each other because they share this group box as their parent.
    // Moving one to another parent would let both be selected.
    auto* fields = Named(new QGroupBox(QString::fromUtf8(" 참조 필드 생성 ")), "FieldGroupBox");
    auto* fieldLayout = new QHBoxLayout(fields);
    fieldLayout->addWidget(FFieldAsAttribute);
    fieldLayout->addWidget(FFieldAsAssociation);
    fieldLayout->addStretch();

    auto* diagram = Named(new QGroupBox(QString::fromUtf8(" 다이어그램 ")), "DiagramGroupBox");
    auto* diagramGrid = new QGridLayout(diagram);
    diagramGrid->addWidget(FOverview, 0, 0, 1, 3);
    diagramGrid->addWidget(FDiagramNameLabel, 1, 0);
    diagramGrid->addWidget(FDiagramName, 1, 1);
    diagramGrid->addWidget(FDiagramNameExample, 1, 2);
    diagramGrid->setColumnStretch(1, 1);

    auto* views = Named(new QGroupBox(QString::fromUtf8(" 뷰 ")), "ViewGroupBox");
    auto* viewGrid = new QGridLayout(views);
    viewGrid->addWidget(FSuppressAttributes, 0, 0);
    viewGrid->addWidget(FSuppressOperations, 0, 1);
    viewGrid->addWidget(FHideSignature, 1, 0);
    viewGrid->addWidget(FInheritanceOnly, 1, 1);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(model);
    layout->addWidget(fields);
    layout->addWidget(diagram);
    layout->addWidget(views);
    layout->addStretch(1);

    connect(FOverview, &QCheckBox::toggled, this, [this] { UpdateOptionControls(); });

    // Done last, when the controls exist and have been placed under the form, so that the language
    // file can reach them.
    kit::LocalizeOrKeep(TNLSDeliverable::Dellaq, DellaqLanguageFileName, this);
}

void TRevEngineForm::ReadOptions()
{
    // Readers set from outside take precedence over the option store. Only the boolean one is
    // tested, so the two have to be set together: with the boolean reader alone, reading the
    // diagram name would call an empty function and throw.
    std::function<bool(std::string_view)> readBoolean = FReadBoolean;
    std::function<std::string(std::string_view)> readText = FReadText;
    if (!readBoolean) {
        // Both closures share this one reader and keep it alive until the method ends.
        auto reader = std::make_shared<kit::TOptionReader>(
            GetApplication(), RevEngineSchemaId, Msg(M::ERR_INVALID_OPTION));
        readBoolean = [reader](std::string_view key) { return reader->ReadBoolean(key); };
        readText = [reader](std::string_view key) { return reader->ReadText(key); };
    }
    FReverseDoc->setChecked(readBoolean("REVERSE_CSHARPDOC"));
    FOmitInitialValue->setChecked(readBoolean("OMIT_INITIAL_VALUE"));
    FPublic->setChecked(readBoolean("CREATE_PUBLIC_MEMBER"));
    FInternal->setChecked(readBoolean("CREATE_INTERNAL_MEMBER"));
    FProtected->setChecked(readBoolean("CREATE_PROTECTED_MEMBER"));
    FPrivate->setChecked(readBoolean("CREATE_PRIVATE_MEMBER"));
    const bool association = readBoolean("FIELD_AS_ASSOC");
    FFieldAsAssociation->setChecked(association);
    // Both buttons are set because Qt ignores setChecked(false) on the selected button of an
    // exclusive pair. If association was selected and the stored value is false, the line above
    // changes nothing, and selecting this button is what clears the other.
    FFieldAsAttribute->setChecked(!association);
    FOverview->setChecked(readBoolean("CREATE_OVERVIEW"));
    FDiagramName->setText(QString::fromStdString(readText("DIGRAM_NAME")));
    FSuppressAttributes->setChecked(readBoolean("SUPRESS_ATTR"));
    FSuppressOperations->setChecked(readBoolean("SUPRESS_OPER"));
    FHideSignature->setChecked(readBoolean("HIDE_OPER_SIGNATURE"));
    FInheritanceOnly->setChecked(readBoolean("INHERITANCE_ONLY"));
    // The toggled signal stays silent when the overview box already has the stored value, so the
    // dependent controls are brought into line here.
    UpdateOptionControls();
}

// Enables the view options and the diagram name only while an overview is wanted. Their values are
// kept, so unticking and ticking the box again loses nothing.
void TRevEngineForm::UpdateOptionControls()
{
    const bool overview = FOverview->isChecked();
    // The element type is spelled out because the list mixes pointers to check boxes, labels and a
    // line edit, from which no common type can be deduced.
    for (QWidget* control : std::initializer_list<QWidget*> { FSuppressAttributes, FSuppressOperations,
             FHideSignature, FInheritanceOnly, FDiagramNameLabel, FDiagramName, FDiagramNameExample })
        control->setEnabled(overview);
}

// Takes a snapshot of the controls. The engine works on this copy, so a change on the page during
// the run does not reach it.
TCSharpReverseOptions TRevEngineForm::OptionsFromControls() const
{
    TCSharpReverseOptions options;
    options.ReverseDocumentation = FReverseDoc->isChecked();
    options.OmitInitialValue = FOmitInitialValue->isChecked();
    options.CreatePublicMember = FPublic->isChecked();
    options.CreateInternalMember = FInternal->isChecked();
    options.CreateProtectedMember = FProtected->isChecked();
    options.CreatePrivateMember = FPrivate->isChecked();
    // One button is enough to read: the pair is exclusive, so false means that fields become
    // attributes.
    options.FieldAsAssociation = FFieldAsAssociation->isChecked();
    options.CreateOverview = FOverview->isChecked();
    // Copied as they stand, also while disabled; without an overview they have no effect.
    options.DiagramName = FDiagramName->text().toStdString();
    options.SuppressAttributes = FSuppressAttributes->isChecked();
    options.SuppressOperations = FSuppressOperations->isChecked();
    options.HideOperationSignature = FHideSignature->isChecked();
    options.InheritanceOnly = FInheritanceOnly->isChecked();
    return options;
}

// Runs the engine once and ends in one of three ways: completed, cancelled or failed. Execute
// returns only when the engine is done or has stopped, so what follows it decides between the
// first two; an Exception from any step leads to the failure branch, including the one thrown here
// for a closed project.
void TRevEngineForm::Run()
{
    // An earlier run may have left this set, and the file phase would then redraw at every pump.
    FMakingDiagrams = false;
    try {
        // The engine keeps its inputs between runs, so all four are replaced before Execute; the
        // log line below takes its file count from the new list.
        FEngine.Application = GetApplication();
        FEngine.SourceFiles = GetSourceFiles();
        FEngine.TargetPackage = GetTargetPackage();
        FEngine.Options = OptionsFromControls();
        Log(FormatMsg(M::MSG_REVERSE_BEGIN, { static_cast<int>(FEngine.SourceFiles.size()) }));
        FEngine.Execute();
        // A script may close the project while the run serves the window's events: what the
        // engine passed over then is no completed run.
        if (!IsProjectOpen())
            throw Exception(Msg(M::ERR_PROJECT_GONE));
        // A cancelled run comes back from Execute without an exception, so the flag is what tells
        // it from a completed one. The project is tested first: if it was closed and the run
        // cancelled as well, the closed project is reported.
        if (FCancelRequested) {
            // Told on the page and in a box, as the other languages' wizards tell it.
            SetMessages(Msg(M::TXT_REVERSE_CANCEL), Msg(M::TXT_REVERSE_RESULT_DIRECTION));
            // False marks a run the user stopped; the failure branch below passes true.
            ShowRunNotCompleted(false);
            GetMessageBoxes().Show(kit::TMessageKind::Information, Msg(M::MSG_DLG_REVERSE_CANCEL));
            return;
        }
        Log(Msg(M::MSG_REVERSE_FINISH));
        SetMessages(Msg(M::TXT_REVERSE_COMPLETE), Msg(M::TXT_REVERSE_RESULT_DIRECTION));
        // Fills the bar whatever the last phase reported, for example when it stopped at 7 of 10
        // or had nothing to count.
        SetProgress(GetProgressMaximum(), GetProgressMaximum());
        ShowRunCompleted();
    } catch (const Exception& error) {
        // A call on the elements of a project gone fails with the program's words for an
        // ended object: the reason is the project.
        const std::string reason = IsProjectOpen() ? error.Message() : Msg(M::ERR_PROJECT_GONE);
        // The page is updated before the box is shown, so the failure can already be read behind
        // it. The page gets the general text, and the reason appears only in the box.
        SetMessages(Msg(M::TXT_REVERSE_ERROR), Msg(M::TXT_REVERSE_RESULT_DIRECTION));
        ShowRunNotCompleted(true);
        GetMessageBoxes().Show(kit::TMessageKind::Error, FormatMsg(M::ERR_DLG_REVERSE_ERROR, { reason }));
    }
}

// Only asks for the end: the run goes on until the engine notices and Execute returns to Run,
// which then reports the cancel. Both marks are needed, since the engine's makes it stop and the
// form's keeps Run from reporting the stopped run as completed.
void TRevEngineForm::CancelRun()
{
    FCancelRequested = true;
    FEngine.Cancel();
    Log(Msg(M::MSG_REVERSE_CANCEL));
}

} // namespace dellaq
