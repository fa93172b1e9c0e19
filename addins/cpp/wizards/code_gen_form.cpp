/*
 * Supplies the C++ part of the code generation wizard: its texts, its option page and the link to
 * the generator. Stored option values are read into the widgets, and the widgets are later turned
 * into one options object for the generator; the option page has to be built before either step,
 * because both use its controls. The chosen root package and elements are handed over separately,
 * and all of this must be in place before generation starts. Progress flows the other way, from
 * the generator's callbacks to the reporting methods of the wizard.
 */
#include "addins/cpp/wizards/code_gen_form.h"
#include "platform/qt/controls/named_widget.h"

#include "addins/cpp/messages/kestrum_messages.h"
#include "addins/kit/client/option_reader.h"
#include "addins/kit/forms/add_in_language.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kestrum {

namespace MC = MORVANE::Client;
using M = TKestrumMessage;

namespace {

// Names the schema in which the option reader looks up the keys used by ReadOptions.
constexpr const char* SchemaId = "MORVANESOFTWARE.Cpp";

// Collects the wording for the shared wizard. It is a free function because the constructor calls
// it while initializing the base class, when no member of the form exists yet.
kit::TCodeGenWizardTexts Texts()
{
    kit::TCodeGenWizardTexts texts;
    texts.Caption = QString::fromUtf8("C++ 코드 생성");
    texts.RootPageSubtitle = QString::fromUtf8("C++ 코드 생성의 기준이 되는 시작 패키지를 선택합니다.");
    texts.ElementPageSubtitle = QString::fromUtf8("C++ 코드로 생성할 요소들을 선택합니다.");
    texts.Waiting = Msg(M::TXT_WAITING);
    texts.Generating = Msg(M::TXT_GENERATING);
    texts.Complete = Msg(M::TXT_COMPLETE);
    texts.Failed = Msg(M::TXT_ERROR);
    texts.OnGeneratingCode = Msg(M::TXT_ON_GENERATING_CODE);
    texts.ElementCodeGenerating = Msg(M::TXT_ELEMENT_CODE_GENERATING);
    texts.CodeGenComplete = Msg(M::TXT_CODE_GEN_COMPLETE);
    texts.CodeGenError = Msg(M::TXT_CODE_GEN_ERROR);
    texts.DialogComplete = Msg(M::MSG_DLG_CODE_GEN_COMPLETE);
    texts.DialogFailedRows = Msg(M::MSG_DLG_CODE_GEN_FAILED_ROWS);
    texts.DialogError = Msg(M::ERR_DLG_CODE_GEN_ERROR);
    texts.QueryCancel = Msg(M::QUERY_CANCEL_CODE_GEN);
    texts.ProjectGone = Msg(M::ERR_PROJECT_GONE);
    return texts;
}

// Builds a combo box whose item order matters. The fixed lists are read and stored by index, so
// reordering their items changes what a stored number means; the editable ones are read by text,
// so a user may type an entry that is not listed.
QComboBox* List(const char* name, std::initializer_list<const char*> items, bool editable)
{
    auto* box = Named(new QComboBox, name);
    box->setEditable(editable);
    for (const char* item : items)
        box->addItem(QString::fromUtf8(item));
    return box;
}

// The buddy has to exist already. An ampersand in the text makes a shortcut that moves the focus
// to it: "헤더 파일 확장자(&X):" takes Alt+X to the extension box.
QLabel* Caption(const char* name, const char* text, QWidget* buddy)
{
    auto* label = Named(new QLabel(QString::fromUtf8(text)), name);
    label->setBuddy(buddy);
    return label;
}

// Long lines scroll instead of wrapping, so each comment or include line is shown as it will be
// passed on. Tab moves to the next control, which means that it cannot be typed into the text.
QPlainTextEdit* Memo(const char* name)
{
    auto* memo = Named(new QPlainTextEdit, name);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setTabChangesFocus(true);
    return memo;
}

} // namespace

// The handlers capture this, which stays valid because the generator is a member and does not
// outlive the form.
TCodeGenForm::TCodeGenForm(QWidget* parent)
    : TCodeGenWizard({}, Texts(), parent)
{
    FGenerator.OnLog = [this](PCodeGenerator&, const std::string& text) { Log(text); };
    // The total comes before the index here and in the reporting methods. Both are plain integers,
    // so the compiler would not notice a swap.
    FGenerator.OnGenerating = [this](PCodeGenerator&, const MC::UMLModelElement& element, int total,
                                  int index) { ReportGenerating(element, total, index); };
    FGenerator.OnGenerated = [this](PCodeGenerator&, const MC::UMLModelElement& element, bool succeeded,
                                 int total, int index) { ReportGenerated(element, succeeded, total, index); };
    FGenerator.OnFlushing = [this](PCodeGenerator&) { ReportFlushing(); };
}

TCodeGenForm::~TCodeGenForm() = default;

// Controls are created first and placed afterwards, since captions and layouts need them to exist.
// Most are made without a parent and get one when a tab or layout takes them in, so a new control
// must be placed as well. The names given to them are what the language file can address, so
// renaming a control cuts it off from its translations.
void TCodeGenForm::BuildOptionPage(QWidget* page)
{
    FTabs = Named(new QTabWidget(page), "OptionPageControl");
    (new QVBoxLayout(page))->addWidget(FTabs);

    // Code generation options.
    auto* general = Named(new QWidget, "CodeGenOptionSheet");
    FTabs->addTab(general, QString::fromUtf8("코드 생성 옵션"));
    FHeaderExt = List("HeaderExtComboBox", { ".h", ".hpp", ".hh", ".hxx" }, true);
    FBodyExt = List("BodyExtComboBox", { ".cpp", ".c", ".cc", ".cxx" }, true);
    FHeaderDirCheck = Named(new QCheckBox(QString::fromUtf8("헤더 파일 서브디렉토리")), "HeaderDirCheckBox");
    FHeaderDir = Named(new QLineEdit, "HeaderDirEdit");
    FBodyDirCheck = Named(new QCheckBox(QString::fromUtf8("구현 파일 서브디렉토리")), "BodyDirCheckBox");
    FBodyDir = Named(new QLineEdit, "BodyDirEdit");
    // The four entries stand for the option values 0 to 3. A change here also touches the clamp in
    // ReadOptions and the cast to TFileNameCase in ApplyOptions.
    FFileNameFormat = List(
        "FileNameFormatComboBox", { "모델명과 같게", "소문자로", "대문자로", "소문자와 '_'로" }, false);
    FPackageAsNamespace
        = Named(new QCheckBox(QString::fromUtf8("패키지를 Namespace로 생성")), "PackageAsNamespaceCheckBox");
    FNamespaceAsSubDir = Named(
        new QCheckBox(QString::fromUtf8("Namespace를 서브디렉토리로 생성")), "NamespaceAsSubDirCheckBox");
    FMsSpecific
        = Named(new QCheckBox(QString::fromUtf8("Microsoft Visual C++ 문법 사용")), "MsSpecificCheckBox");
    FManagedCpp = Named(new QCheckBox(QString::fromUtf8(".NET Managed C++ 지원")), "ManagedCppCheckBox");
    // The three entries stand for the values 0 to 2, with the same tie to the clamp and to
    // TMemberOrder.
    FMemberOrder
        = List("MemberOrderComboBox", { "Public 멤버 먼저", "Private 멤버 먼저", "순서 그대로" }, false);
    FUseSpace
        = Named(new QCheckBox(QString::fromUtf8("탭(Tab) 대신 공백(Space) 사용하기")), "UseSpaceCheckBox");
    FSpaceMagnitude = Named(new QSpinBox, "SpaceMagnitudeSpinEdit");
    // The range also limits what ReadOptions can put in: a stored width of 40 would show as 16.
    FSpaceMagnitude->setRange(0, 16);
    FSpaceLabel = Caption("SpaceMagnitudeLabel", "들여쓰기 공백:", FSpaceMagnitude);
    FBraceNewLine = Named(new QCheckBox(QString::fromUtf8("시작 괄호 \"{\" 를 새로운 라인에 배치하기")),
        "BracePutNewlineCheckBox");

    auto* files = Named(new QGroupBox(QString::fromUtf8("파일")), "FileGroupBox");
    auto* fileGrid = new QGridLayout(files);
    fileGrid->addWidget(Caption("HeaderExtLabel", "헤더 파일 확장자(&X):", FHeaderExt), 0, 0);
    fileGrid->addWidget(FHeaderExt, 0, 1);
    fileGrid->addWidget(Caption("BodyExtLabel", "구현 파일 확장자(&B):", FBodyExt), 0, 2);
    fileGrid->addWidget(FBodyExt, 0, 3);
    fileGrid->addWidget(FHeaderDirCheck, 1, 0);
    fileGrid->addWidget(FHeaderDir, 1, 1);
    fileGrid->addWidget(FBodyDirCheck, 1, 2);
    fileGrid->addWidget(FBodyDir, 1, 3);
    fileGrid->addWidget(Caption("FileNameFormatLabel", "파일 이름 형식(&N):", FFileNameFormat), 2, 0);
    fileGrid->addWidget(FFileNameFormat, 2, 1);
    fileGrid->addWidget(FPackageAsNamespace, 3, 0, 1, 2);
    fileGrid->addWidget(FNamespaceAsSubDir, 3, 2, 1, 2);
    // The input columns take the spare width, while the caption columns keep their natural size.
    fileGrid->setColumnStretch(1, 1);
    fileGrid->setColumnStretch(3, 1);

    auto* syntax = Named(new QGroupBox(QString::fromUtf8("문법 및 스타일")), "SyntaxGroupBox");
    auto* syntaxGrid = new QGridLayout(syntax);
    syntaxGrid->addWidget(FMsSpecific, 0, 0, 1, 2);
    syntaxGrid->addWidget(FManagedCpp, 0, 2, 1, 2);
    syntaxGrid->addWidget(Caption("MemberOrderLabel", "멤버 순서(&O):", FMemberOrder), 1, 0);
    syntaxGrid->addWidget(FMemberOrder, 1, 1);
    syntaxGrid->addWidget(FUseSpace, 2, 0, 1, 2);
    // A row of its own keeps the caption next to its spin box; the stretch at the end takes up the
    // rest of the two columns.
    auto* spaces = new QHBoxLayout;
    spaces->addWidget(FSpaceLabel);
    spaces->addWidget(FSpaceMagnitude);
    spaces->addStretch();
    syntaxGrid->addLayout(spaces, 2, 2, 1, 2);
    syntaxGrid->addWidget(FBraceNewLine, 3, 0, 1, 4);
    syntaxGrid->setColumnStretch(1, 1);
    syntaxGrid->setColumnStretch(3, 1);

    auto* generalLayout = new QVBoxLayout(general);
    generalLayout->addWidget(files);
    generalLayout->addWidget(syntax);
    // Keeps both groups at the top when the page is taller than they are.
    generalLayout->addStretch();

    // File header comment and default includes.
    auto* comments = Named(new QWidget, "HeaderCommentSheet");
    FTabs->addTab(comments, QString::fromUtf8("파일 헤더 주석 및 기본 Include"));
    FHeaderComment = Memo("HeaderCommentMemo");
    FHeaderInclude = Memo("HeaderIncludeMemo");
    FBodyInclude = Memo("BodyIncludeMemo");
    // A read-only key to the placeholders for the header comment, where "@@" gives a plain "@".
    // Nothing is expanded in this form: ApplyOptions passes the comment on as typed.
    auto* legend = Named(new QPlainTextEdit, "StampLegendMemo");
    legend->setReadOnly(true);
    legend->setPlainText(
        QString::fromUtf8("@p : 프로젝트 제목\n@d : 날짜\n@c : 회사명\n@a : 작자\n@r : 저작권\n"
                          "@f : 파일명\n@e : 요소이름\n@@ : @문자"));
    legend->setFixedWidth(150);
    auto* commentRow = new QHBoxLayout;
    // Only the comment box grows with the page; the legend keeps its fixed width.
    commentRow->addWidget(FHeaderComment, 1);
    commentRow->addWidget(legend);
    auto* includeGrid = new QGridLayout;
    includeGrid->addWidget(
        Caption("HeaderIncludeLabel", "헤더 파일 기본 Include 문(&H) :", FHeaderInclude), 0, 0);
    includeGrid->addWidget(
        Caption("BodyIncludeLabel", "구현 파일 기본 Include 문(&I) :", FBodyInclude), 0, 1);
    includeGrid->addWidget(FHeaderInclude, 1, 0);
    includeGrid->addWidget(FBodyInclude, 1, 1);
    auto* commentLayout = new QVBoxLayout(comments);
    commentLayout->addWidget(Caption("HeaderCommentLabel", "파일 헤더 주석(&C) :", FHeaderComment));
    // Spare height is shared three to two between the comment row and the include grid.
    commentLayout->addLayout(commentRow, 3);
    commentLayout->addLayout(includeGrid, 2);

    // These are the boxes on which the enabled state of another control depends. A new dependency
    // needs its box in this list and a line in UpdateEnabledStates.
    for (QCheckBox* box : { FHeaderDirCheck, FBodyDirCheck, FUseSpace, FMsSpecific })
        connect(box, &QCheckBox::toggled, this, [this] { UpdateEnabledStates(); });

    // Every page exists now: the language file reaches all of them.
    kit::LocalizeOrKeep(TNLSDeliverable::Kestrum, KestrumLanguageFileName, this);
}

// Disabling a control does not clear it: a directory name or the managed C++ tick stays and comes
// back when its box is ticked again. That is why ApplyOptions tests the governing box too and does
// not rely on the control alone.
void TCodeGenForm::UpdateEnabledStates()
{
    FHeaderDir->setEnabled(FHeaderDirCheck->isChecked());
    FBodyDir->setEnabled(FBodyDirCheck->isChecked());
    FSpaceLabel->setEnabled(FUseSpace->isChecked());
    FSpaceMagnitude->setEnabled(FUseSpace->isChecked());
    FManagedCpp->setEnabled(FMsSpecific->isChecked());
}

// Fills the option page from FOptionSource if that has been set, otherwise from the options of the
// application. Only ReadBoolean is tested, so a source that sets it must set the integer and text
// functions as well.
void TCodeGenForm::ReadOptions()
{
    TCodeGenOptionSource source = FOptionSource;
    if (!source.ReadBoolean) {
        // The three functions share this reader, which lives until the local source goes out of
        // scope. FOptionSource itself is left untouched, so the next call builds a new reader for
        // the application of that moment.
        auto reader
            = std::make_shared<kit::TOptionReader>(GetApplication(), SchemaId, Msg(M::ERR_INVALID_OPTION));
        source.ReadBoolean = [reader](std::string_view key) { return reader->ReadBoolean(key); };
        source.ReadInteger = [reader](std::string_view key) { return reader->ReadInteger(key); };
        source.ReadText = [reader](std::string_view key) { return reader->ReadText(key); };
    }
    // The extension boxes are editable, so a stored extension that is not in the list is shown as
    // it is.
    FHeaderExt->setCurrentText(QString::fromStdString(source.ReadText("HEADER_FILE_EXT")));
    FBodyExt->setCurrentText(QString::fromStdString(source.ReadText("BODY_FILE_EXT")));
    // There is no stored flag for the check box: an empty directory means that no subdirectory is
    // wanted, and any other text ticks the box.
    const QString headerDir = QString::fromStdString(source.ReadText("HEADER_SUB_DIRECTORY"));
    FHeaderDir->setText(headerDir);
    FHeaderDirCheck->setChecked(!headerDir.isEmpty());
    const QString bodyDir = QString::fromStdString(source.ReadText("BODY_SUB_DIRECTORY"));
    FBodyDir->setText(bodyDir);
    FBodyDirCheck->setChecked(!bodyDir.isEmpty());
    // A stored number outside the list must still select an entry: 9 becomes 3 and -1 becomes 0.
    FFileNameFormat->setCurrentIndex(std::clamp(source.ReadInteger("FILE_NAME_FORMAT"), 0, 3));
    FNamespaceAsSubDir->setChecked(source.ReadBoolean("NAMESPACE_AS_SUB_DIRECTORY"));
    FPackageAsNamespace->setChecked(source.ReadBoolean("PACKAGE_AS_NAMESPACE"));
    FMsSpecific->setChecked(source.ReadBoolean("MS_SPECIFIC"));
    FManagedCpp->setChecked(source.ReadBoolean("MANAGED_CPP"));
    FMemberOrder->setCurrentIndex(std::clamp(source.ReadInteger("MEMBER_ORDER"), 0, 2));
    FUseSpace->setChecked(source.ReadBoolean("USE_SPACE"));
    FSpaceMagnitude->setValue(source.ReadInteger("SPACE_MAGNITUDE"));
    FBraceNewLine->setChecked(source.ReadBoolean("BRACE_PUT_NEWLINE"));
    FHeaderComment->setPlainText(QString::fromStdString(source.ReadText("HEADER_COMMENT")));
    FHeaderInclude->setPlainText(QString::fromStdString(source.ReadText("DEFAULT_HEADER_INCLUDE")));
    FBodyInclude->setPlainText(QString::fromStdString(source.ReadText("DEFAULT_BODY_INCLUDE")));
    // The toggled signal comes only when a box changes. If the stored values match what the boxes
    // already show, no signal arrives and this call alone sets the enabled states.
    UpdateEnabledStates();
}

// Builds a complete set of options from the widgets and replaces the generator's previous one.
// Nothing is written back to the option source, so a choice made on the page holds for this
// generator only.
void TCodeGenForm::ApplyOptions()
{
    TCppCodeGenOptions options;
    options.HeaderFileExt = FHeaderExt->currentText().toStdString();
    options.BodyFileExt = FBodyExt->currentText().toStdString();
    // The check box decides: with the box cleared the directory is empty, even if the edit field
    // still holds a name.
    options.HeaderSubDirectory
        = FHeaderDirCheck->isChecked() ? FHeaderDir->text().toStdString() : std::string();
    options.BodySubDirectory = FBodyDirCheck->isChecked() ? FBodyDir->text().toStdString() : std::string();
    // The index is -1 when no entry is selected, which would be no valid case; it then falls back
    // to the first one.
    options.FileNameCase = static_cast<TFileNameCase>(std::max(FFileNameFormat->currentIndex(), 0));
    options.PackageAsNamespace = FPackageAsNamespace->isChecked();
    // Subdirectories for namespaces count only when packages become namespaces, whatever the
    // second box says.
    options.NamespaceAsSubDirectory = options.PackageAsNamespace && FNamespaceAsSubDir->isChecked();
    options.MsSpecific = FMsSpecific->isChecked();
    // The tick may remain on the disabled box, so managed C++ is passed on only together with the
    // Microsoft syntax.
    options.ManagedCpp = options.MsSpecific && FManagedCpp->isChecked();
    options.MemberOrder = static_cast<TMemberOrder>(std::max(FMemberOrder->currentIndex(), 0));
    // The box asks for spaces and the option for tabs, hence the negation. The width is passed on
    // in both cases.
    options.UseTabs = !FUseSpace->isChecked();
    options.IndentWidth = FSpaceMagnitude->value();
    options.BraceOnNewLine = FBraceNewLine->isChecked();
    options.HeaderComment = FHeaderComment->toPlainText().toStdString();
    options.DefaultHeaderInclude = FHeaderInclude->toPlainText().toStdString();
    options.DefaultBodyInclude = FBodyInclude->toPlainText().toStdString();
    FGenerator.SetOptions(std::move(options));
}

void TCodeGenForm::RootPackageChosen()
{
    FGenerator.SetRootPackage(GetRootPackage());
}

// The old list is cleared first, so that choosing again replaces the earlier elements instead of
// adding to them.
void TCodeGenForm::ElementsChosen()
{
    FGenerator.ClearElements();
    for (const MC::UMLModelElement& element : GetElements())
        FGenerator.AddElement(element);
}

// Expects the options, the root package and the elements to have been handed over already; only
// the application and the target directory are set here, just before the run.
void TCodeGenForm::Generate()
{
    // The application is passed on only if it differs from the one the generator holds, so a
    // repeated run for the same one does not set it again.
    if (!FGenerator.GetApplication().IsSameObject(GetApplication()))
        FGenerator.SetApplication(GetApplication());
    FGenerator.SetTargetDirectory(GetTargetDirectory());
    FGenerator.Generate();
}

} // namespace kestrum
