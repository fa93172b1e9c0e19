/*
 * Fills in the C# steps of a code-generation wizard whose pages and run are driven by the kit's
 * base class. The option page's controls hold the settings in between: ReadOptions fills them from
 * the option source, and ApplyOptions copies them into the generator. The chosen root package and
 * elements go to the same generator as they are picked; Generate adds the application, target
 * directory and cancel state and starts it. During the run the generator's callbacks bring log
 * lines and progress back to the pages and carry a cancel request the other way. BuildOptionPage
 * has to run before the option methods, which use its control pointers without a null check.
 */
#include "addins/csharp/wizards/code_gen_form.h"
#include "platform/qt/controls/named_widget.h"

#include "addins/csharp/messages/dellaq_messages.h"
#include "addins/kit/client/option_reader.h"
#include "addins/kit/forms/add_in_language.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include <climits>
#include <memory>

namespace dellaq {

namespace MC = MORVANE::Client;
using M = TDellaqMessage;

namespace {

constexpr const char* SchemaId = "MORVANESOFTWARE.CSharp";

// A free function, like Texts, because the base constructor needs the result before any member of
// the form exists.
kit::TCodeGenWizardStyle Style()
{
    kit::TCodeGenWizardStyle style;
    style.Selection = kit::TCodeGenSelection::EveryTicked;
    style.ReadOptionsOnShow = true;
    style.ApplyOptionsAtRun = true;
    return style;
}

kit::TCodeGenWizardTexts Texts()
{
    kit::TCodeGenWizardTexts texts;
    texts.Caption = QString::fromUtf8("C# 코드 생성");
    texts.RootPageSubtitle = QString::fromUtf8("  C# 코드 생성의 기준이 되는  시작 패키지를 선택합니다.");
    texts.ElementPageSubtitle = QString::fromUtf8("  C# 코드로 생성할 요소를 선택합니다.");
    texts.NotInitialized = "다이얼로그가 초기화 되지 않았습니다.";
    texts.Waiting = Msg(M::TXT_WAITING);
    texts.Generating = Msg(M::TXT_GENERATING);
    texts.Complete = Msg(M::TXT_COMPLETE);
    texts.Failed = Msg(M::TXT_FAIL);
    texts.OnGeneratingCode = Msg(M::TXT_ON_GENERATING_CODE);
    texts.ElementCodeGenerating = Msg(M::TXT_ELEMENT_CODE_GENERATING);
    texts.CodeGenComplete = Msg(M::TXT_CODE_GEN_COMPLETE);
    texts.CodeGenError = Msg(M::TXT_CODE_GEN_ERROR);
    texts.DialogComplete = Msg(M::MSG_DLG_CODE_GEN_COMPLETE);
    texts.DialogFailedRows = Msg(M::MSG_DLG_CODE_GEN_FAILED_ROWS);
    texts.DialogError = Msg(M::ERR_CODE_GEN_ERROR2);
    texts.QueryCancel = Msg(M::QUERY_CANCEL_CODE_GEN);
    texts.ProjectGone = Msg(M::ERR_PROJECT_GONE);
    return texts;
}

// Makes a label tied to the control it describes. The buddy is what gives a mnemonic its effect:
// with "(&F)" in the header comment's caption, Alt+F moves the focus to the memo. The label has no
// parent until a layout takes it in.
QLabel* Caption(const char* name, const char* text, QWidget* buddy)
{
    auto* label = Named(new QLabel(QString::fromUtf8(text)), name);
    label->setBuddy(buddy);
    return label;
}

} // namespace

TCodeGenForm::TCodeGenForm(QWidget* parent)
    : TCodeGenWizard(Style(), Texts(), parent)
{
    // The callbacks capture this, which holds because the generator is a member and is destroyed
    // with the form.
    FGenerator.OnLog = [this](PCodeGenerator&, const std::string& text) { Log(text); };
    FGenerator.OnProgress = [this](PCodeGenerator& generator, const MC::UMLModelElement& element,
                                TProgressState state, int total, int index) {
        // Taken announces an element before its code exists; Produced and Failed both close it
        // through ReportGenerated and differ only in the success flag. Other states change nothing
        // on the page, but still reach the cancel hand-over below.
        switch (state) {
        case TProgressState::Taken:
            ReportGenerating(element, total, index);
            break;
        case TProgressState::Produced:
            ReportGenerated(element, true, total, index);
            break;
        case TProgressState::Failed:
            ReportGenerated(element, false, total, index);
            break;
        default:
            break;
        }
        // A cancel request is not pushed to the generator when the user makes it; it is picked up
        // here, at the next progress event.
        generator.SetCancelled(IsCancelRequested());
    };
    FGenerator.OnFlushing = [this](PCodeGenerator&) { ReportFlushing(); };
}

TCodeGenForm::~TCodeGenForm() = default;

void TCodeGenForm::BuildOptionPage(QWidget* page)
{
    FMemberCreate
        = Named(new QCheckBox(QString::fromUtf8("하나의 요소당 하나의 파일 생성하기")), "MemberCreateChkBox");
    FNoNameAssoc
        = Named(new QCheckBox(QString::fromUtf8("이름 없는 AssociationEnd 생성하기")), "NoNameAssocChkBox");
    FDocToDoc = Named(new QCheckBox(QString::fromUtf8("문서화를 C# Doc으로 생성하기")), "DocToDocChkBox");
    FNilDoc = Named(new QCheckBox(QString::fromUtf8("빈 C# Doc 생성하기")), "NilDocChk");
    FTabSpace
        = Named(new QCheckBox(QString::fromUtf8("탭(Tab) 대신 공백(Space) 사용하기")), "TabSpaceChkBox");
    FSpaceCount = Named(new QSpinBox, "SpaceCntSpinEdit");
    // A QSpinBox starts with the range 0 to 99 and clamps what lies outside. A stored width of 120
    // would then show as 99, and ApplyOptions would hand on 99; with the full int range the stored
    // value survives unchanged.
    FSpaceCount->setRange(INT_MIN, INT_MAX);
    FSpaceCount->setValue(4);
    FSpaceLabel = Caption("SpaceCntLabel", "들여쓰기 공백:", FSpaceCount);
    FNewBrace = Named(
        new QCheckBox(QString::fromUtf8("시작 괄호 \"{\" 를 새로운 라인에 배치하기")), "NewBraceChkBox");
    FHeaderComment = Named(new QPlainTextEdit, "HeaderCommentMemo");
    FHeaderComment->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The Tab key types a tab into the header text instead of moving to the next control.
    FHeaderComment->setTabChangesFocus(false);

    auto* generation = Named(new QGroupBox(QString::fromUtf8(" 생성 옵션 ")), "CodeGenOptionGroupBox");
    auto* generationGrid = new QGridLayout(generation);
    generationGrid->addWidget(FMemberCreate, 0, 0);
    generationGrid->addWidget(FNoNameAssoc, 0, 1);
    generationGrid->addWidget(FDocToDoc, 1, 0);
    // The box is indented by 20 pixels to show that it depends on the C# Doc box beside it;
    // UpdateEnabledStates enforces that dependence.
    auto* nilDoc = new QHBoxLayout;
    nilDoc->addSpacing(20);
    nilDoc->addWidget(FNilDoc);
    generationGrid->addLayout(nilDoc, 1, 1);

    auto* style = Named(new QGroupBox(QString::fromUtf8(" 코드 스타일 ")), "CodeStyleGroupBox");
    auto* styleGrid = new QGridLayout(style);
    styleGrid->addWidget(FTabSpace, 0, 0);
    auto* spaces = new QHBoxLayout;
    spaces->addWidget(FSpaceLabel);
    spaces->addWidget(FSpaceCount);
    spaces->addStretch();
    styleGrid->addLayout(spaces, 0, 1);
    styleGrid->addWidget(FNewBrace, 1, 0, 1, 2);

    auto* legend = Named(new QPlainTextEdit, "HeaderCommentLegendMemo");
    legend->setReadOnly(true);
    legend->setPlainText(
        QString::fromUtf8("@p : 프로젝트 제목\n@d : 날짜\n@c : 회사명\n@a : 작자\n@r : 저작권\n"
                          "@f : 파일명\n@e : 요소이름\n@@ : @문자"));
    legend->setFixedWidth(150);
    // Built without a parent: its widgets get the page as their parent when the page's layout
    // takes this grid in below.
    auto* comment = new QGridLayout;
    comment->addWidget(Caption("HeaderCommentLabel", "파일 헤더 주석(&F) :", FHeaderComment), 0, 0);
    comment->addWidget(Caption("HeaderCommentLegendLabel", "헤더 주석 설명 :", legend), 0, 1);
    comment->addWidget(FHeaderComment, 1, 0);
    comment->addWidget(legend, 1, 1);
    // Extra width goes to the header memo alone, since the legend is fixed at 150 pixels.
    comment->setColumnStretch(0, 1);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(generation);
    layout->addWidget(style);
    layout->addLayout(comment, 1);

    // Only these two boxes govern other controls, so only they are watched.
    for (QCheckBox* box : { FDocToDoc, FTabSpace })
        connect(box, &QCheckBox::toggled, this, [this] { UpdateEnabledStates(); });

    // Every page exists now: the language file reaches all of them.
    kit::LocalizeOrKeep(TNLSDeliverable::Dellaq, DellaqLanguageFileName, this);
}

// Derives the enabled states from the two governing boxes and leaves the dependent values alone,
// so a tick or width returns as it was when its governing box is ticked again.
void TCodeGenForm::UpdateEnabledStates()
{
    FNilDoc->setEnabled(FDocToDoc->isChecked());
    FSpaceLabel->setEnabled(FTabSpace->isChecked());
    FSpaceCount->setEnabled(FTabSpace->isChecked());
}

// Returns the source set from outside, or one over the program's option store. Only ReadBoolean is
// tested, so a source set from outside must fill all three functions: calling an empty one throws
// std::bad_function_call. The fallback goes into the local copy, so FOptionSource stays empty and
// each call builds a new reader.
TCodeGenOptionSource TCodeGenForm::Source()
{
    TCodeGenOptionSource source = FOptionSource;
    if (!source.ReadBoolean) {
        // Shared by the three closures, which keep the reader alive after this method returns;
        // std::function also needs closures that can be copied.
        auto reader
            = std::make_shared<kit::TOptionReader>(GetApplication(), SchemaId, Msg(M::ERR_INVALID_OPTION));
        source.ReadBoolean = [reader](std::string_view key) { return reader->ReadBoolean(key); };
        source.ReadInteger = [reader](std::string_view key) { return reader->ReadInteger(key); };
        source.ReadText = [reader](std::string_view key) { return reader->ReadText(key); };
    }
    return source;
}

void TCodeGenForm::ReadOptions()
{
    const TCodeGenOptionSource source = Source();
    FMemberCreate->setChecked(source.ReadBoolean("CREATE_FILE_MEMBER"));
    FNoNameAssoc->setChecked(source.ReadBoolean("CREATE_EMPTY_ASSOC_END"));
    FDocToDoc->setChecked(source.ReadBoolean("CREATE_CSHARP_DOC"));
    FNilDoc->setChecked(source.ReadBoolean("CREATE_CSHARP_DOC_EMPTY"));
    FTabSpace->setChecked(source.ReadBoolean("SPACE_INSTEAD_TAB"));
    FSpaceCount->setValue(source.ReadInteger("SPACE_MAGNITUDE"));
    FNewBrace->setChecked(source.ReadBoolean("BRACE_PUT_NEWLINE"));
    FHeaderComment->setPlainText(QString::fromStdString(source.ReadText("HEADER_COMMENT")));
    // Called directly because toggled fires only on a change. If the C# Doc box was unticked and
    // the stored value is false too, no signal comes, and the dependent box would stay enabled as
    // it was built.
    UpdateEnabledStates();
}

void TCodeGenForm::ApplyOptions()
{
    TCSharpCodeGenOptions options;
    // This option has no control on the page, so it is read from the source at this point; the
    // others come from the controls as the user left them.
    options.CreateWithNoProfile = Source().ReadBoolean("CREATE_WITH_NO_PROFILE");
    options.OneFilePerElement = FMemberCreate->isChecked();
    options.CreateUnnamedAssociationEnds = FNoNameAssoc->isChecked();
    options.CreateCSharpDoc = FDocToDoc->isChecked();
    // Handed over as ticked, even while the box is disabled.
    options.CreateEmptyCSharpDoc = FNilDoc->isChecked();
    options.UseSpaces = FTabSpace->isChecked();
    options.IndentWidth = FSpaceCount->value();
    options.BraceOnNewLine = FNewBrace->isChecked();
    options.HeaderComment = FHeaderComment->toPlainText().toStdString();
    FGenerator.SetOptions(std::move(options));
}

void TCodeGenForm::RootPackageChosen()
{
    FGenerator.SetRootPackage(GetRootPackage());
}

void TCodeGenForm::ElementsChosen()
{
    // The generator outlives a single choice, so the old list goes first: choosing three elements
    // and then two others must leave two, not five.
    FGenerator.ClearElements();
    for (const MC::UMLModelElement& element : GetElements())
        FGenerator.AddElement(element);
}

void TCodeGenForm::Generate()
{
    if (!FGenerator.GetApplication().IsSameObject(GetApplication()))
        FGenerator.SetApplication(GetApplication());
    FGenerator.SetTargetDirectory(GetTargetDirectory());
    // Also clears a cancel flag left in the generator by an earlier run, since it is set to false
    // when no cancel is pending.
    FGenerator.SetCancelled(IsCancelRequested());
    FGenerator.Generate();
}

} // namespace dellaq
