/*
 * Puts the Java code generation wizard on top of the shared kit wizard, adding its texts, an
 * option page and the link to FGenerator. Stored options flow into the controls in ReadOptions and
 * from the controls into the generator in ApplyOptions; the root package, the elements and the
 * target directory are handed over by their own overrides before the generator runs. Log lines and
 * progress come back through callbacks set in the constructor. BuildOptionPage has to run before
 * the options are read or applied, because it creates the controls those methods use.
 */
#include "addins/java/wizards/code_gen_wizard_form.h"

#include "addins/java/messages/wendrel_messages.h"
#include "addins/kit/client/option_reader.h"
#include "addins/kit/forms/add_in_language.h"
#include "addins/kit/forms/report_list.h"
#include "nls/flat_panel.h"
#include "platform/rtl/strings.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace wendrel {

namespace MC = MORVANE::Client;

namespace {

// Schema under which ReadOptions looks up its keys.
constexpr const char* OptionSchema = "MORVANESOFTWARE.Java";

// Sets the selection alone; the other style fields keep the kit's defaults.
kit::TCodeGenWizardStyle Style()
{
    kit::TCodeGenWizardStyle style;
    style.Selection = kit::TCodeGenSelection::ClassesAndInterfaces;
    return style;
}

// The caption and the two page subtitles are UTF-8 literals, while the progress, dialog and error
// texts come from the message table.
kit::TCodeGenWizardTexts Texts()
{
    kit::TCodeGenWizardTexts texts;
    texts.Caption = QString::fromUtf8("Java 코드 생성");
    texts.RootPageSubtitle = QString::fromUtf8("Java 코드 생성의 기준이 되는 시작 패키지를 선택합니다.");
    texts.ElementPageSubtitle = QString::fromUtf8("Java 코드로 생성할 요소들을 선택합니다.");
    texts.Waiting = Msg(TWendrelMessage::TXT_WAITING);
    texts.Generating = Msg(TWendrelMessage::TXT_GENERATING);
    texts.Complete = Msg(TWendrelMessage::TXT_COMPLETE);
    texts.Failed = Msg(TWendrelMessage::TXT_ERROR);
    texts.OnGeneratingCode = Msg(TWendrelMessage::TXT_ON_GENERATING_CODE);
    texts.ElementCodeGenerating = Msg(TWendrelMessage::TXT_ELEMENT_CODE_GENERATING);
    texts.CodeGenComplete = Msg(TWendrelMessage::TXT_CODE_GEN_COMPLETE);
    texts.CodeGenError = Msg(TWendrelMessage::TXT_CODE_GEN_ERROR);
    texts.DialogComplete = Msg(TWendrelMessage::MSG_DLG_CODE_GEN_COMPLETE);
    texts.DialogFailedRows = Msg(TWendrelMessage::MSG_DLG_CODE_GEN_FAILED_ROWS);
    texts.DialogError = Msg(TWendrelMessage::ERR_DLG_CODE_GEN_ERROR);
    texts.QueryCancel = Msg(TWendrelMessage::QUERY_CANCEL_CODE_GEN);
    texts.ProjectGone = Msg(TWendrelMessage::ERR_PROJECT_GONE);
    return texts;
}

// The box is made without a parent; it gets one, and with it an owner, when its layout is placed
// on a group box. Object names are plain Latin-1, captions are UTF-8.
QCheckBox* CheckBox(const char* name, const char* caption)
{
    auto* box = new QCheckBox(QString::fromUtf8(caption));
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

} // namespace

TCodeGenWizardForm::TCodeGenWizardForm(QWidget* parent)
    : TCodeGenWizard(Style(), Texts(), parent)
{
    setObjectName(QStringLiteral("CodeGenWizardForm"));
    GetReportList()->SetHeaderText(0, QString::fromUtf8("파일명"));
    // This label may be missing, so it is tested first; the two labels below are used without a
    // test.
    if (QLabel* label = GetFileNumInfoLabel())
        label->setText(QString::fromUtf8("준비중.."));
    GetCodeGenLabel()->setText(QString::fromUtf8("코드 생성을 시작합니다."));
    GetMessageSubLabel()->setText(QString::fromUtf8("준비중.."));
    // The callbacks capture this form and forward to the reporting methods of the wizard, so they
    // are valid only while the form lives.
    FGenerator.OnLog = [this](const std::string& text) { Log(text); };
    FGenerator.OnGenerating = [this](const MC::UMLModelElement& element, int total, int index) {
        ReportGenerating(element, total, index);
    };
    FGenerator.OnGenerated = [this](const MC::UMLModelElement& element, bool succeeded, int total,
                                 int index) { ReportGenerated(element, succeeded, total, index); };
    FGenerator.OnFlushing = [this] { ReportFlushing(); };
}

TCodeGenWizardForm::~TCodeGenWizardForm() = default;

void TCodeGenWizardForm::SetApplication(MC::MorvaneApplication application)
{
    // The generator takes its copy first. The next line moves the application away, so in the
    // opposite order the generator would receive a moved-from object.
    FGenerator.SetApplication(application);
    TCodeGenWizard::SetApplication(std::move(application));
}

// Lays out the page as a grid of two columns: the two option groups side by side, then the header
// label, then the header memo with its help panel, both across the full width. Widgets are created
// without parents and become children of the page through the layouts.
void TCodeGenWizardForm::BuildOptionPage(QWidget* page)
{
    auto* generation = new QGroupBox(QString::fromUtf8(" 생성 옵션 "));
    generation->setObjectName(QStringLiteral("GenOptionGroupBox"));
    FAssocEndCheckBox = CheckBox("AssocEndCheckBox", "이름 없는 AssociationEnd 생성하기");
    FGenJavaDocCheckBox = CheckBox("GenJavaDocCheckBox", "문서화를 JavaDoc으로 생성하기");
    FGenEmptyJavaDocCheckBox = CheckBox("GenEmptyJavaDocCheckBox", "빈 JavaDoc 생성하기");
    auto* generationLayout = new QVBoxLayout(generation);
    generationLayout->addWidget(FAssocEndCheckBox);
    generationLayout->addWidget(FGenJavaDocCheckBox);
    generationLayout->addWidget(FGenEmptyJavaDocCheckBox);
    generationLayout->addStretch();

    auto* style = new QGroupBox(QString::fromUtf8(" 코드 스타일 "));
    style->setObjectName(QStringLiteral("CodeStyleGroupBox"));
    FBraceAtNewLineCheckBox = CheckBox("BraceAtNewLineCheckBox", "시작 괄호 \"{\" 를 새로운 라인에 배치하기");
    FUseSpaceCheckBox = CheckBox("UseSpaceCheckBox", "탭(Tab) 대신 공백(Space) 사용하기");
    FSpaceMagEditSpin = new QSpinBox;
    FSpaceMagEditSpin->setObjectName(QStringLiteral("SpaceMagEditSpin"));
    // Values outside 0 to 16 are clamped by the spin box, also when they come from the stored
    // options. The 4 is shown until ReadOptions replaces it.
    FSpaceMagEditSpin->setRange(0, 16);
    FSpaceMagEditSpin->setValue(4);
    // The number changes through the arrows only, as a read-only field with an up-down does.
    if (QLineEdit* field = FSpaceMagEditSpin->findChild<QLineEdit*>()) {
        field->setObjectName(QStringLiteral("SpaceMagEdit"));
        field->setReadOnly(true);
    }
    auto* spaceLabel = new QLabel(QString::fromUtf8("공백(Space) 개수:"));
    spaceLabel->setObjectName(QStringLiteral("SpaceMagLabel"));
    spaceLabel->setBuddy(FSpaceMagEditSpin);
    auto* spaceRow = new QHBoxLayout;
    // Indents the row to show that the number belongs to the check box above it.
    spaceRow->addSpacing(20);
    spaceRow->addWidget(spaceLabel);
    spaceRow->addWidget(FSpaceMagEditSpin);
    spaceRow->addStretch();
    auto* styleLayout = new QVBoxLayout(style);
    styleLayout->addWidget(FBraceAtNewLineCheckBox);
    styleLayout->addWidget(FUseSpaceCheckBox);
    styleLayout->addLayout(spaceRow);
    styleLayout->addStretch();

    FHeaderCommentMemo = new QPlainTextEdit;
    FHeaderCommentMemo->setObjectName(QStringLiteral("HeaderCommentMemo"));
    // Without wrapping, a line on screen is a line of the header, and long ones are scrolled.
    FHeaderCommentMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    FHeaderCommentMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    FHeaderCommentMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The Tab key types a tab into the header and does not move on to the next control.
    FHeaderCommentMemo->setTabChangesFocus(false);
    auto* headerLabel = new QLabel(QString::fromUtf8("파일 헤더 주석(&F) :"));
    headerLabel->setObjectName(QStringLiteral("HeaderCommentLabel"));
    // The &F in the label makes Alt+F put the focus into the memo.
    headerLabel->setBuddy(FHeaderCommentMemo);

    auto* help = new TFlatPanel;
    help->setObjectName(QStringLiteral("HeaderDescPanel"));
    auto* helpMemo = new QPlainTextEdit;
    helpMemo->setObjectName(QStringLiteral("HeaderDescMemo"));
    helpMemo->setReadOnly(true);
    helpMemo->setFrameShape(QFrame::NoFrame);
    // The help text takes no focus, so keyboard navigation passes it by.
    helpMemo->setFocusPolicy(Qt::NoFocus);
    // Legend of the marks a header may hold. This form does not expand them: the memo's text
    // reaches the generator with the marks in place.
    helpMemo->setPlainText(QString::fromUtf8("@p : 프로젝트 제목\n@d : 날짜\n@c : 회사명\n@a : 작자\n"
                                             "@r : 저작권\n@f : 파일명\n@e : 요소이름\n@@ : @문자"));
    // Base is the colour behind the text; giving it the panel's colour makes the memo look like
    // part of the panel.
    QPalette palette = helpMemo->palette();
    palette.setColor(QPalette::Base, help->Color());
    helpMemo->setPalette(palette);
    help->layout()->addWidget(helpMemo);
    help->setFixedWidth(140);

    auto* layout = new QGridLayout(page);
    layout->addWidget(generation, 0, 0);
    layout->addWidget(style, 0, 1);
    layout->addWidget(headerLabel, 1, 0, 1, 2);
    auto* headerRow = new QHBoxLayout;
    headerRow->addWidget(FHeaderCommentMemo, 1);
    headerRow->addWidget(help);
    layout->addLayout(headerRow, 2, 0, 1, 2);
    // Spare height goes to the header row, so the option groups stay compact.
    layout->setRowStretch(2, 1);

    // The clicked signal comes from the user and not from setChecked, so code that sets these
    // boxes has to call UpdateOptionControls itself.
    QObject::connect(FGenJavaDocCheckBox, &QCheckBox::clicked, this, [this] { UpdateOptionControls(); });
    QObject::connect(FUseSpaceCheckBox, &QCheckBox::clicked, this, [this] { UpdateOptionControls(); });

    // The last page's controls exist from here on: the language file reaches every one.
    kit::LocalizeOrKeep(TNLSDeliverable::Wendrel, WendrelLanguageFileName, this);
}

// Greys out the settings that depend on another one. A disabled control keeps its value, and
// ApplyOptions still passes it on.
void TCodeGenWizardForm::UpdateOptionControls()
{
    FGenEmptyJavaDocCheckBox->setEnabled(FGenJavaDocCheckBox->isChecked());
    FSpaceMagEditSpin->setEnabled(FUseSpaceCheckBox->isChecked());
}

void TCodeGenWizardForm::ReadOptions()
{
    // The reader is given the invalid-option message along with the schema, so the reads below
    // carry no error text of their own.
    const kit::TOptionReader options(
        GetApplication(), OptionSchema, Msg(TWendrelMessage::ERR_INVALID_OPTION));
    FAssocEndCheckBox->setChecked(options.ReadBoolean("CREATE_EMPTY_ASSOC_END"));
    FGenJavaDocCheckBox->setChecked(options.ReadBoolean("CREATE_JAVA_DOC"));
    FGenEmptyJavaDocCheckBox->setChecked(options.ReadBoolean("CREATE_JAVA_DOC_EMPTY"));
    FBraceAtNewLineCheckBox->setChecked(options.ReadBoolean("BRACE_PUT_NEWLINE"));
    FUseSpaceCheckBox->setChecked(options.ReadBoolean("SPACE_INSTEAD_TAB"));
    // A stored 20 would show as 16 and a negative number as 0, because of the spin box's range.
    FSpaceMagEditSpin->setValue(options.ReadInteger("SPACE_MAGNITUDE"));
    // The stored text is split and joined again with a bare line feed, the line break the memo
    // works with.
    QStringList lines;
    for (const std::string& line : SplitLines(options.ReadText("HEADER_COMMENT")))
        lines << QString::fromStdString(line);
    FHeaderCommentMemo->setPlainText(lines.join(QLatin1Char('\n')));
    // Setting the boxes above raised no clicked signal, so the dependent controls are brought in
    // line here.
    UpdateOptionControls();
}

// Copies the state of the controls into the generator, which sees later changes on the page only
// after another call.
void TCodeGenWizardForm::ApplyOptions()
{
    FGenerator.SetCreateUnnamedAssociationEnds(FAssocEndCheckBox->isChecked());
    FGenerator.SetCreateJavaDoc(FGenJavaDocCheckBox->isChecked());
    FGenerator.SetCreateEmptyJavaDoc(FGenEmptyJavaDocCheckBox->isChecked());
    FGenerator.SetBraceOnNewLine(FBraceAtNewLineCheckBox->isChecked());
    // The option is the reverse of the setter: a ticked box means spaces, so tabs are off.
    FGenerator.SetUseTabs(!FUseSpaceCheckBox->isChecked());
    // Passed on even when tabs are in use and the field is disabled.
    FGenerator.SetIndentWidth(FSpaceMagEditSpin->value());
    // Every line of the memo followed by a line break: a template ends with one.
    std::string header;
    // A memo holding "A" and "B" on two lines becomes "A\r\nB\r\n", with the break after the last
    // line too.
    for (const std::string& line : SplitLines(FHeaderCommentMemo->toPlainText().toStdString()))
        header += line + "\r\n";
    FGenerator.SetHeaderComment(std::move(header));
}

void TCodeGenWizardForm::RootPackageChosen()
{
    FGenerator.SetRootPackage(GetRootPackage());
}

void TCodeGenWizardForm::ElementsChosen()
{
    // Emptied first, so choosing elements a second time replaces the earlier list and does not add
    // to it.
    FGenerator.ClearElements();
    for (const MC::UMLModelElement& element : GetElements())
        FGenerator.AddElement(element);
}

void TCodeGenWizardForm::Generate()
{
    // The directory is handed over right before the run; the options, the root package and the
    // elements must have reached the generator through the methods above.
    FGenerator.SetTargetDirectory(GetTargetDirectory());
    FGenerator.Generate();
}

} // namespace wendrel
