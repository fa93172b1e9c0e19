/*
 * Runs TNLSManager over real Qt controls in both directions: reading a language file into a form,
 * and writing a form out as a template. The manager finds the class entry registered for a control
 * and exchanges its properties with keys such as "Label1.Caption" in the section named after the
 * form. SetLanguageFile chooses the file, SetWriteMode turns the next walks into exports, and
 * ResetWriteMode must come before the manager can read again. Large fixture forms cover the whole
 * set of classes, while small forms built in place cover single rules such as geometry, limits and
 * missing counts.
 */
#include "nls/compact_font_dialog.h"
#include "nls/control_localisers.h"
#include "nls/control_properties.h"
#include "nls/flat_panel.h"
#include "nls/nls_manager.h"
#include "nls/save_dialog_ex.h"
#include "nls/tests/test_form.h"
#include "platform/files/file_io.h"
#include "platform/ini/ini_file.h"
#include "platform/qt/controls/area_title_bar.h"
#include "platform/qt/controls/check_list_box.h"
#include "platform/qt/controls/dx_bar.h"
#include "platform/qt/controls/dx_bar_item.h"
#include "platform/qt/controls/dx_bar_manager.h"
#include "platform/qt/controls/dx_tab_sheet.h"
#include "platform/qt/controls/frame.h"
#include "platform/qt/controls/header_control.h"
#include "platform/qt/controls/labeled_edit.h"
#include "platform/qt/controls/list_view.h"
#include "platform/qt/controls/panel.h"
#include "platform/qt/controls/radio_group.h"
#include "platform/qt/controls/status_bar.h"
#include "platform/qt/controls/tab_sheet.h"
#include "platform/qt/controls/tb_toolbar.h"

#include "platform/testing/temp_dir.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTextBrowser>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include <filesystem>
#include <functional>
#include <limits>

namespace fs = std::filesystem;

namespace {

// Each test gets a new instance, hence an empty directory and a manager that starts in read mode
// with both sets of control classes registered. Nothing set in one test, such as the language file
// or the write mode, reaches the next.
class ControlLocalisersTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The order of these two calls decides the entry positions that
        // RegistersEveryClassInTableOrder checks, so swapping them would break that test.
        RegisterStandardControlClasses(FManager);
        RegisterMorvaneControlClasses(FManager);
    }

    // Localises the component from a language file holding the text.
    void LocalizeFrom(const std::string& text, QObject& component)
    {
        // A second call within a test overwrites the same file. The section in the text has to
        // carry the object name of the component, as "[Form1]" does for a form named Form1, or its
        // keys are not found.
        const fs::path file = FDir / "FORM.LNG";
        WriteFileAtomic(file, text);
        FManager.SetLanguageFile(file);
        FManager.LocalizeComponent(&component);
    }

    // FDir refers to the path taken from FTemp, so FTemp has to be declared first: members are
    // built in order of declaration. They are destroyed in reverse, so the manager is gone before
    // the directory is.
    TempDir FTemp;
    const fs::path& FDir = FTemp.Path();
    TNLSManager FManager;
};

// Takes a QObject rather than a QWidget because actions and bar items have captions too. The
// pointer is dereferenced unchecked, so it must not be null.
QString Caption(QObject* object)
{
    return ControlCaption(*object);
}

TEST_F(ControlLocalisersTest, RegistersEveryClassInTableOrder)
{
    // Position matters as well as presence, since entry i is compared with row i. A newly
    // registered class needs its row at the matching place, and both uses of 46 below have to
    // follow.
    const char* expected[] = {
        "TForm",
        "TFrame",
        "TMenu",
        "TMenuItem",
        "TLabel",
        "TEdit",
        "TMemo",
        "TButton",
        "TCheckBox",
        "TRadioButton",
        "TListBox",
        "TComboBox",
        "TGroupBox",
        "TRadioGroup",
        "TPanel",
        "TOpenDialog",
        "TSaveDialog",
        "TSaveDialogEx",
        "TBitBtn",
        "TSpeedButton",
        "TMaskEdit",
        "TStringGrid",
        "TCheckListBox",
        "TStaticText",
        "TValueListEditor",
        "TLabeledEdit",
        "TTabControl",
        "TPageControl",
        "TTabSheet",
        "TProgressBar",
        "TRichEdit",
        "TTreeView",
        "TListView",
        "THeaderControl",
        "TStatusBar",
        "TToolBar",
        "TToolButton",
        "TdxBarManager",
        "TdxBarItem",
        "TdxPageControl",
        "TdxTabSheet",
        "TTBToolbar",
        "TTBItem",
        "TAreaTitleBar",
        "TFlatPanel",
        "TCompactFontDialog",
    };
    // ASSERT ends the test on a wrong count, so the loop never asks for an entry that does not
    // exist.
    ASSERT_EQ(FManager.GetEntryCount(), 46);
    for (int i = 0; i < 46; ++i) {
        EXPECT_EQ(FManager.GetEntryAt(i).ComponentClass().Name(), expected[i]) << i;
    }
    // Recurse is set per class: the form entry has it, while the menu item at position 3 has not.
    EXPECT_TRUE(FManager.GetEntryAt(0).Recurse());
    EXPECT_FALSE(FManager.GetEntryAt(3).Recurse());
}

TEST_F(ControlLocalisersTest, ReadWalkAppliesTheLanguageFile)
{
    TTestForm form;
    FManager.SetLanguageFile(FixtureLanguageFile(FDir.string()));
    // The list excludes exactly the named class and not those derived from it. FontDialog
    // therefore keeps its texts while FontDialog2, of a derived class, is localised; the rows near
    // the end of the table check both.
    FManager.LocalizeComponent(&form, { &TCompactFontDialog::staticMetaObject });

    auto fontDialog = [&](const char* name) { return form.Get<TCompactFontDialog>(name); };
    // Each value is fetched by a function that runs only in the loop at the end, and numbers are
    // turned into text so that one comparison serves all rows. A layout direction of "1" is
    // Qt::RightToLeft, and the "0" of the laid-out check box means that its x did not become 300.
    // The expected font family of Button1 is taken from the form while the table is built, so the
    // table has to stay behind the walk.
    struct Case {
        const char* what;
        std::function<QString()> actual;
        QString expected;
    } cases[] = {
        { "form caption", [&] { return form.windowTitle(); }, "시험 폼" },
        { "form width", [&] { return QString::number(form.width()); }, "640" },
        { "label caption", [&] { return Caption(form.Get<QLabel>("Label1")); }, "이름(&N):" },
        { "label left", [&] { return QString::number(form.Get<QLabel>("Label1")->x()); }, "20" },
        { "font name taken raw", [&] { return form.Get<QLabel>("Label1")->font().family(); },
            "Nanum\\Gothic" },
        { "font size", [&] { return QString::number(form.Get<QLabel>("Label1")->font().pointSize()); },
            "14" },
        { "font charset", [&] { return QString::number(ControlFontCharset(*form.Get<QLabel>("Label1"))); },
            "129" },
        { "empty value", [&] { return Caption(form.Get<QLabel>("Label2")); }, "" },
        { "button caption", [&] { return Caption(form.Get<QPushButton>("Button1")); }, "확인" },
        { "two-line hint", [&] { return form.Get<QPushButton>("Button1")->toolTip(); }, "첫 줄\r\n둘째 줄" },
        { "ParentFont=1 skips font keys", [&] { return form.Get<QPushButton>("Button1")->font().family(); },
            form.font().family() },
        { "edit text trimmed", [&] { return form.Get<QLineEdit>("Edit1")->text(); }, "trimmed" },
        { "ime mode", [&] { return QString::number(ControlImeMode(*form.Get<QLineEdit>("Edit1"))); }, "10" },
        { "ime name", [&] { return ControlImeName(*form.Get<QLineEdit>("Edit1")); }, "한글 입력기" },
        { "memo lines", [&] { return form.Get<QPlainTextEdit>("Memo1")->toPlainText(); }, "하나\n둘" },
        { "list items", [&] { return ControlLines(*form.Get<QListWidget>("ListBox1")).join('|'); }, "똠|햏" },
        { "combo items", [&] { return ControlLines(*form.Get<QComboBox>("ComboBox1")).join('|'); }, "a|b" },
        { "combo text after items", [&] { return form.Get<QComboBox>("ComboBox1")->currentText(); }, "b" },
        { "group caption", [&] { return Caption(form.Get<QGroupBox>("GroupBox1")); }, "그룹" },
        { "laid-out control keeps place",
            [&] { return QString::number(form.Get<QCheckBox>("CheckBox1")->x() == 300); }, "0" },
        { "check box in group", [&] { return Caption(form.Get<QCheckBox>("CheckBox1")); }, "확인란" },
        { "radio button", [&] { return Caption(form.Get<QRadioButton>("RadioButton1")); }, "단추" },
        { "radio group caption never", [&] { return form.Get<TRadioGroup>("RadioGroup1")->title(); },
            "Choice" },
        { "radio group items", [&] { return form.Get<TRadioGroup>("RadioGroup1")->Items().join('|'); },
            "첫째|둘째" },
        { "panel caption", [&] { return Caption(form.Get<TPanel>("Panel1")); }, "패널" },
        { "panel reading direction",
            [&] { return QString::number(form.Get<TPanel>("Panel1")->layoutDirection()); }, "1" },
        { "inside unnamed panel", [&] { return Caption(form.Get<QLabel>("LabelInUnnamed")); }, "안쪽" },
        { "frame keeps position", [&] { return QString::number(form.Get<TFrame>("Frame1")->x()); }, "5" },
        { "frame hint", [&] { return form.Get<TFrame>("Frame1")->toolTip(); }, "프레임" },
        { "frame's own label", [&] { return Caption(form.Get<QLabel>("FrameLabel")); }, "프레임 라벨" },
        { "unnamed frame skipped", [&] { return Caption(form.Get<QLabel>("HiddenLabel")); }, "hidden" },
        { "menu direction",
            [&] { return QString::number(form.Get<QMenuBar>("MainMenu")->layoutDirection()); }, "1" },
        { "submenu caption", [&] { return Caption(form.Get<QMenu>("FileMenu")); }, "파일(&F)" },
        { "menu item caption", [&] { return Caption(form.Get<QAction>("OpenItem")); }, "열기(&O)..." },
        { "menu item hint", [&] { return form.Get<QAction>("OpenItem")->statusTip(); }, "파일을 엽니다" },
        { "open dialog title", [&] { return form.Get<TOpenDialog>("OpenDialog1")->Title(); }, "열기" },
        { "open dialog filter", [&] { return form.Get<TOpenDialog>("OpenDialog1")->Filter(); },
            "프로젝트 (*.mvj)|*.mvj" },
        { "save dialog title", [&] { return form.Get<TSaveDialog>("SaveDialog1")->Title(); },
            "다른 이름으로" },
        { "program's save dialog", [&] { return form.Get<TSaveDialogEx>("SaveDialogEx1")->Filter(); },
            "그림|*.png" },
        { "bit button", [&] { return Caption(form.Get<QPushButton>("BitBtn1")); }, "비트" },
        { "speed button hint", [&] { return form.Get<QWidget>("SpeedButton1")->toolTip(); }, "빠른" },
        { "mask edit", [&] { return form.Get<QLineEdit>("MaskEdit1")->text(); }, "12-34" },
        { "string grid hint", [&] { return form.Get<QWidget>("StringGrid1")->toolTip(); }, "격자" },
        { "check list items",
            [&] { return ControlLines(*form.Get<TCheckListBox>("CheckListBox1")).join('|'); }, "x|y" },
        { "static text", [&] { return Caption(form.Get<QLabel>("StaticText1")); }, "정적" },
        { "value list hint", [&] { return form.Get<QWidget>("ValueListEditor1")->toolTip(); }, "값" },
        { "edit label", [&] { return form.Get<TLabeledEdit>("LabeledEdit1")->EditLabel()->text(); }, "라벨" },
        { "tabs", [&] { return ControlLines(*form.Get<QTabBar>("TabControl1")).join('|'); }, "탭1|탭2" },
        { "page control hint", [&] { return form.Get<QWidget>("PageControl1")->toolTip(); }, "페이지" },
        { "tab sheet caption", [&] { return form.Get<TTabSheet>("TabSheet1")->Caption(); }, "일반" },
        { "progress hint", [&] { return form.Get<QWidget>("ProgressBar1")->toolTip(); }, "진행" },
        { "rich edit lines", [&] { return form.Get<QTextEdit>("RichEdit1")->toPlainText(); }, "서식" },
        { "tree hint", [&] { return form.Get<QWidget>("TreeView1")->toolTip(); }, "트리" },
        { "columns up to count",
            [&] {
                // The third column keeps its own "c2" because the count in the file ends the
                // reading after two columns.
                auto* v = form.Get<TListView>("ListView1");
                return QStringList { v->ColumnCaption(0), v->ColumnCaption(1), v->ColumnCaption(2) }.join(
                    '|');
            },
            "이름|종류|c2" },
        { "count clamped to sections",
            [&] {
                // Here the count in the file is larger than the number of sections, and reading
                // stops at the last section the control really has.
                auto* h = form.Get<THeaderControl>("HeaderControl1");
                return h->SectionText(0) + "|" + h->SectionText(1);
            },
            "첫|둘" },
        { "status panel", [&] { return form.Get<TStatusBar>("StatusBar1")->PanelText(0); }, "준비" },
        { "tool bar caption", [&] { return form.Get<QToolBar>("ToolBar1")->windowTitle(); }, "도구" },
        { "tool button", [&] { return Caption(form.Get<QWidget>("ToolButton1")); }, "새로" },
        { "bar item", [&] { return Caption(form.Get<TdxBarItem>("dxBarItem1")); }, "바 항목" },
        { "dx page control: no hint", [&] { return form.Get<QWidget>("dxPageControl1")->toolTip(); }, "" },
        { "dx page control direction",
            [&] { return QString::number(form.Get<QWidget>("dxPageControl1")->layoutDirection()); }, "1" },
        { "dx tab sheet", [&] { return form.Get<TdxTabSheet>("dxTabSheet1")->Caption(); }, "디엑스" },
        { "TB tool bar", [&] { return form.Get<TTBToolbar>("TBToolbar1")->windowTitle(); }, "탐색기" },
        { "TB item hint", [&] { return form.Get<QAction>("TBItem1")->toolTip(); }, "항목 힌트" },
        { "title bar", [&] { return form.Get<TAreaTitleBar>("AreaTitleBar1")->Title(); }, "속성" },
        { "flat panel hint", [&] { return form.Get<TFlatPanel>("FlatPanel1")->toolTip(); }, "평평" },
        { "flat panel left", [&] { return QString::number(form.Get<TFlatPanel>("FlatPanel1")->x()); }, "7" },
        { "excluded class untouched",
            [&] { return fontDialog("FontDialog")->property("PreviewString").toString(); }, "AaBbYyZz123" },
        { "excluded class's form untouched", [&] { return fontDialog("FontDialog")->Form()->windowTitle(); },
            "글꼴" },
        { "derived class localised",
            [&] { return fontDialog("FontDialog2")->property("PreviewString").toString(); }, "가나다" },
        { "derived class colour name",
            [&] { return fontDialog("FontDialog2")->property("ColorNameRed").toString(); }, "빨강" },
        { "owned dialog form", [&] { return fontDialog("FontDialog2")->Form()->windowTitle(); },
            "글꼴 선택" },
        { "owned form's button",
            [&] {
                // The button is searched in the form the dialog owns, which shows that the walk
                // goes on from the dialog component into that form.
                return Caption(fontDialog("FontDialog2")->Form()->findChild<QPushButton*>("AcceptButton"));
            },
            "좋아요" },
        { "bar manager read by the walk too",
            [&] { return form.Get<TdxBarManager>("BarManager1")->Bar(0)->Caption(); }, "주 메뉴" },
    };
    // EXPECT lets the remaining rows run after a mismatch, and the text in what tells which row
    // failed.
    for (const Case& c : cases) {
        EXPECT_EQ(c.actual(), c.expected) << c.what;
    }
}

TEST_F(ControlLocalisersTest, BarManagerIsLocalisedOnItsOwn)
{
    TTestForm form;
    auto* bars = form.Get<TdxBarManager>("BarManager1");
    FManager.SetLanguageFile(FixtureLanguageFile(FDir.string()));
    // No form is walked here, so the section name has to be passed in by the caller.
    FManager.LocalizeBarManager("TestForm", bars);
    EXPECT_FALSE(bars->UseSystemFont());
    EXPECT_EQ(bars->Font().pointSize(), 15);
    EXPECT_EQ(bars->Bar(0)->Caption(), "주 메뉴");
    EXPECT_EQ(bars->Bar(1)->Caption(), "표준"); // "Bars.Count" 5 is cut to the two bars

    // A missing count is taken as no bars at all, so the caption from the previous file stays and
    // "x" is not applied. List view columns behave the other way round, see
    // WithoutACountEveryColumnIsRead.
    fs::path noCount = FDir / "nocount.lng";
    WriteFileAtomic(noCount, "[S]\nBarManager1.Bars.Items[0].Caption=x\n");
    FManager.SetLanguageFile(noCount);
    FManager.LocalizeBarManager("S", bars);
    EXPECT_EQ(bars->Bar(0)->Caption(), "주 메뉴");
}

TEST_F(ControlLocalisersTest, ExportWritesATemplateThatReadsBack)
{
    TTestForm source;
    source.setWindowTitle("번역할 폼");
    // Holds a real backslash and a real line break, the two things an ini value on one line can't
    // carry as they are. In the file they become a doubled backslash and the letters \r\n, which
    // the check on Label1.Caption spells with every backslash doubled once more for C++.
    source.Get<QLabel>("Label1")->setText("경로 c:\\temp\r\n둘째");
    source.Get<TListView>("ListView1")->SetColumnCaption(3, "넷째");
    source.Get<TRadioGroup>("RadioGroup1")->SetItems({ "가", "나" });
    source.findChild<TdxBarManager*>("BarManager1")->Bar(1)->SetCaption("표준");
    fs::path file = FDir / "TEMPLATE.LNG";
    FManager.SetLanguageFile(file);
    // Write mode turns the same LocalizeComponent call into an export. It has to be reset before
    // the target form is handled, or that call would write the form out instead of filling it.
    FManager.SetWriteMode();
    FManager.LocalizeComponent(&source, { &TCompactFontDialog::staticMetaObject });
    FManager.ResetWriteMode();

    TIniFile ini(file);
    EXPECT_EQ(ini.ReadString("TestForm", "Label1.Caption", ""), "경로 c:\\\\temp\\r\\n둘째");
    EXPECT_EQ(ini.ReadString("TestForm", "ListView1.Columns.Count", ""), "4");
    EXPECT_TRUE(ini.ValueExists("TestForm", "Label1.ParentBiDiMode"));
    EXPECT_TRUE(ini.ValueExists("TestForm", "Label1.Font.Name"));
    // A status bar writes its panel texts but no count, unlike the list view and the bar manager,
    // which write both.
    EXPECT_FALSE(ini.ValueExists("TestForm", "StatusBar1.Sections.Count"));
    EXPECT_TRUE(ini.ValueExists("TestForm", "StatusBar1.Sections.Items[0].Text"));
    EXPECT_FALSE(ini.ValueExists("TestForm", "FontDialog.PreviewString"));
    EXPECT_TRUE(ini.ValueExists("TestForm", "FontDialog2.PreviewString"));
    // HiddenLabel sits in a frame without a name. Such a frame is skipped with all it holds, in
    // writing as in reading.
    EXPECT_FALSE(ini.ValueExists("TestForm", "HiddenLabel.Caption"));
    EXPECT_EQ(ini.ReadString("TestForm", "BarManager1.Bars.Count", ""), "2");

    // A fresh form still has its built-in texts, so the values checked below can only have come
    // from the file.
    TTestForm target;
    FManager.SetLanguageFile(file);
    FManager.LocalizeComponent(&target, { &TCompactFontDialog::staticMetaObject });
    EXPECT_EQ(target.windowTitle(), "번역할 폼");
    EXPECT_EQ(target.Get<QLabel>("Label1")->text(), "경로 c:\\temp\r\n둘째");
    EXPECT_EQ(target.Get<TListView>("ListView1")->ColumnCaption(3), "넷째");
    EXPECT_EQ(target.Get<TRadioGroup>("RadioGroup1")->Items(), (QStringList { "가", "나" }));

    EXPECT_EQ(target.findChild<TdxBarManager*>("BarManager1")->Bar(1)->Caption(), "표준");
}

// A template exported from a form, read into a fresh form and exported again, comes
// out the same: every value it holds is applied as written.
TEST_F(ControlLocalisersTest, ExportedTemplateReadsBackIdentically)
{
    TTestForm source;
    // The values are those an ini file loses most easily: spaces at both ends, text wrapped in
    // double or single quotes, a backslash, a line break, an empty caption and an empty line
    // between two others.
    source.setWindowTitle("  둘레 공백 ");
    source.Get<QLabel>("Label1")->setText("\"인용\" c:\\temp\r\n둘째");
    source.Get<QLabel>("Label2")->setText("");
    source.Get<QLineEdit>("Edit1")->setText("'홑따옴표'");
    // The button's present font is copied and changed, so that only family and size differ from
    // what the button had.
    QFont font = source.Get<QPushButton>("Button1")->font();
    font.setFamily("Nanum Gothic");
    font.setPointSize(13);
    source.Get<QPushButton>("Button1")->setFont(font);
    source.Get<TPanel>("Panel1")->setLayoutDirection(Qt::RightToLeft);
    source.Get<QPlainTextEdit>("Memo1")->setPlainText("하나\n\n셋");
    fs::path first = FDir / "FIRST.LNG";
    FManager.SetLanguageFile(first);
    FManager.SetWriteMode();
    // No class is excluded here, so the font dialogs take part in the round trip as well.
    FManager.LocalizeComponent(&source);

    TTestForm target;
    // Reading needs write mode off and the file set to the first export; writing the second then
    // needs both switched again. Without the new file name the export would go to FIRST.LNG and be
    // compared with itself.
    FManager.ResetWriteMode();
    FManager.SetLanguageFile(first);
    FManager.LocalizeComponent(&target);
    fs::path second = FDir / "SECOND.LNG";
    FManager.SetLanguageFile(second);
    FManager.SetWriteMode();
    FManager.LocalizeComponent(&target);
    FManager.ResetWriteMode();

    // Comparing bytes also catches a change in key order, quoting or line ends, which comparing
    // single values would miss.
    EXPECT_EQ(ReadFileBytes(second), ReadFileBytes(first));
}

// Setting a geometry to the value it already has still counts as placing the window
// in Qt: a dialog would open in the screen corner at the default window size.
TEST_F(ControlLocalisersTest, GeometryKeysOnlyTouchWhatTheFileChanges)
{
    QDialog dialog;
    dialog.setObjectName("Dialog1");
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel("laid out", &dialog);
    label->setObjectName("Label1");
    layout->addWidget(label);
    // This label is a child of the dialog but not in its layout, so a width from the file can stay
    // in force. The layout would set the size of Label1 itself.
    auto* loose = new QLabel("placed freely", &dialog);
    loose->setObjectName("Loose");
    auto* untouched = new QLabel("no keys", &dialog);
    untouched->setObjectName("Untouched");

    // The text begins with the UTF-8 byte order mark, which must not hide the section header
    // behind it. The dialog gets a caption but no geometry key, and only Loose gets a width.
    LocalizeFrom("\xEF\xBB\xBF[Dialog1]\nDialog1.Caption=대화 상자\nLoose.Width=150\n", dialog);
    EXPECT_EQ(dialog.windowTitle(), "대화 상자");
    // Qt sets these attributes when a widget is explicitly moved or resized, so they reveal even a
    // call that changes nothing. Comparing positions and sizes would not.
    EXPECT_FALSE(dialog.testAttribute(Qt::WA_Moved));
    EXPECT_FALSE(dialog.testAttribute(Qt::WA_Resized));
    EXPECT_FALSE(untouched->testAttribute(Qt::WA_Resized));
    EXPECT_TRUE(loose->testAttribute(Qt::WA_Resized));
    EXPECT_EQ(loose->width(), 150);
}

// As for the forms the files were written for: a window's Width and Height include its
// frame, so the inside is what is left.
TEST_F(ControlLocalisersTest, AWindowsWidthAndHeightAreItsOuterSize)
{
    QWidget form;
    form.setObjectName("Form1");
    // The frame is known only once the window is shown, so this has to come before the
    // measurement.
    form.show();
    const QSize frame = form.frameGeometry().size() - form.size();
    LocalizeFrom("[Form1]\nForm1.Width=400\nForm1.Height=300\n", form);
    EXPECT_EQ(form.frameGeometry().size(), QSize(400, 300));
    // With a frame adding 2 by 30 pixels, 400 by 300 outside leaves 398 by 270 inside. On a
    // platform that draws no frame the difference is zero and both checks expect the same size.
    EXPECT_EQ(form.size(), QSize(400, 300) - frame);
}

// Positions and sizes far outside any screen would overflow the rectangle arithmetic
// of the widgets; they are held to the largest widget extent instead. The smallest
// integer as a (pixel) font size has no positive counterpart either.
TEST_F(ControlLocalisersTest, ExtremeValuesAreHeldToWidgetLimits)
{
    QWidget form;
    form.setObjectName("Form1");
    auto* far = new QLabel("far", &form);
    far->setObjectName("Far");
    auto* negative = new QLabel("negative", &form);
    negative->setObjectName("Negative");
    // $80000000 is the hexadecimal form of the smallest integer, so Negative.Left ends at the
    // lower limit. ParentFont=0 is needed because the font keys are skipped when it is 1.
    LocalizeFrom("[Form1]\nFar.Left=2147483647\nFar.Width=2147483647\nFar.Top=-2147483648\n"
                 "Far.Height=30\nNegative.Width=-5\nNegative.Left=$80000000\n"
                 "Negative.ParentFont=0\nNegative.Font.Size=-2147483648\n",
        form);
    // QWIDGETSIZE_MAX is 16777215, so the right edge comes to 16777215 + 16777215 - 1 = 33554429,
    // which fits an int. The height of 30 is within the limits and stays.
    EXPECT_EQ(far->geometry(), QRect(QWIDGETSIZE_MAX, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX, 30));
    EXPECT_EQ(negative->x(), -QWIDGETSIZE_MAX);
    EXPECT_EQ(negative->width(), 0);
    // A negative size gives the height in pixels, so -12 would mean 12. The smallest integer would
    // turn into 2147483648, one more than an int holds, and is held to the largest int.
    EXPECT_EQ(negative->font().pixelSize(), std::numeric_limits<int>::max());
}

TEST_F(ControlLocalisersTest, WithoutACountEveryColumnIsRead)
{
    QWidget form;
    form.setObjectName("Form1");
    auto* list = new TListView(&form);
    list->setObjectName("List1");
    for (const char* caption : { "c0", "c1", "c2" }) {
        list->AddColumn(caption);
    }
    // Column[3] lies behind the last of the three columns: its key is ignored and no column is
    // added for it. Column 0 has no key and keeps "c0".
    LocalizeFrom("\xEF\xBB\xBF[Form1]\nList1.Column[2].Caption=셋째\nList1.Column[3].Caption=never\n", form);
    EXPECT_EQ(list->ColumnCount(), 3);
    EXPECT_EQ(list->ColumnCaption(0), "c0");
    EXPECT_EQ(list->ColumnCaption(2), "셋째");
}

// A rich edit's lines are set anew from the file, which leaves plain text; a browser
// showing a formatted page is no rich edit and keeps its page.
TEST_F(ControlLocalisersTest, TextBrowserIsNoRichEdit)
{
    QWidget form;
    form.setObjectName("Form1");
    auto* viewer = new QTextBrowser(&form);
    viewer->setObjectName("Viewer");
    viewer->setHtml("<p><b>bold</b> <a href=\"x\">link</a></p>");
    // Qt rewrites HTML when it takes it in, so the page is compared with what toHtml gave before
    // and not with the literal above.
    const QString page = viewer->toHtml();
    LocalizeFrom("[Form1]\nForm1.Caption=viewer\n", form);
    EXPECT_EQ(viewer->toHtml(), page);
    // QTextBrowser derives from QTextEdit, so a plain test for the base class would accept it;
    // IsInstance has to turn it away and still accept a QTextEdit itself.
    EXPECT_FALSE(NLSControlClass("TRichEdit").IsInstance(*viewer));
    QTextEdit richEdit;
    EXPECT_TRUE(NLSControlClass("TRichEdit").IsInstance(richEdit));
}

// Qt's own parts carry names of their own ("qt_...", "_q_..."); they are no components
// of the form and must not turn up in a language file.
TEST_F(ControlLocalisersTest, QtInternalPartsAreNoComponents)
{
    QWidget form;
    form.setObjectName("SearchForm");
    auto* edit = new QLineEdit(&form);
    edit->setObjectName("SearchEdit");
    // Turning on the clear button makes Qt add a part of its own inside the edit, with a name that
    // starts with "_q_".
    edit->setClearButtonEnabled(true);
    fs::path file = FDir / "EXPORT.LNG";
    FManager.SetLanguageFile(file);
    FManager.SetWriteMode();
    FManager.LocalizeComponent(&form);
    FManager.ResetWriteMode();
    const std::string bytes = ReadFileBytes(file);
    // Finding the edit's own key proves that the export ran; on an empty file the next check would
    // pass without testing anything.
    EXPECT_NE(bytes.find("SearchEdit.Text="), std::string::npos);
    EXPECT_EQ(bytes.find("_q_"), std::string::npos) << bytes;
}

TEST_F(ControlLocalisersTest, DeliverablesRegisterTheirSubsets)
{
    struct Case {
        TNLSDeliverable deliverable;
        int count;
        const char* last;
    } cases[] = {
        { TNLSDeliverable::Gavrum, 17, "TListView" },
        { TNLSDeliverable::Kestrum, 20, "TListView" },
        { TNLSDeliverable::Hulvern, 20, "TListView" },
        { TNLSDeliverable::Nuvrek, 4, "TProgressBar" },
    };
    for (const Case& c : cases) {
        // A new manager is needed for each row, as FManager already holds the full set from SetUp
        // and the counts would be wrong.
        TNLSManager manager;
        RegisterDeliverableControlClasses(manager, c.deliverable);
        // ASSERT guards the next line, which reads the last entry: for 17 entries that is index
        // 16.
        ASSERT_EQ(manager.GetEntryCount(), c.count);
        EXPECT_EQ(manager.GetEntryAt(c.count - 1).ComponentClass().Name(), c.last);
    }
    // An unknown class name throws instead of giving a class that matches nothing, so a misspelt
    // name shows up at once.
    EXPECT_THROW(NLSControlClass("TNoSuchControl"), Exception);
}

} // namespace
