/*
 * Builds a form filled with many kinds of controls, menus, bars and dialogs, along with the
 * language file that goes with it, for tests that translate a whole form. The constructor gives
 * nearly every object a fixed name and many of them a starting text, so a test can look an object
 * up and see whether its text changed. A second function converts the stored fixture to the
 * encoding of real language files and writes it to a folder chosen by the test.
 */
#include "nls/tests/test_form.h"

#include "nls/compact_font_dialog.h"
#include "nls/flat_panel.h"
#include "nls/save_dialog_ex.h"
#include "platform/files/file_io.h"
#include "platform/qt/controls/area_title_bar.h"
#include "platform/qt/controls/bit_btn.h"
#include "platform/qt/controls/check_list_box.h"
#include "platform/qt/controls/dx_bar_item.h"
#include "platform/qt/controls/dx_bar_manager.h"
#include "platform/qt/controls/dx_page_control.h"
#include "platform/qt/controls/dx_tab_sheet.h"
#include "platform/qt/controls/frame.h"
#include "platform/qt/controls/header_control.h"
#include "platform/qt/controls/labeled_edit.h"
#include "platform/qt/controls/list_view.h"
#include "platform/qt/controls/mask_edit.h"
#include "platform/qt/controls/panel.h"
#include "platform/qt/controls/radio_group.h"
#include "platform/qt/controls/save_dialog.h"
#include "platform/qt/controls/speed_button.h"
#include "platform/qt/controls/static_text.h"
#include "platform/qt/controls/status_bar.h"
#include "platform/qt/controls/tab_sheet.h"
#include "platform/qt/controls/tb_item.h"
#include "platform/qt/controls/tb_toolbar.h"
#include "platform/qt/controls/tool_button.h"
#include "platform/qt/controls/value_list_editor.h"
#include "platform/rtl/text_codecs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Creates a named child and leaves its ownership to the parent, so callers never delete the
// result. Where T can be built from a QWidget*, the parent is cast to one; the cast gives null for
// a parent that is not a widget, and the object would then have no owner.
template <class T> T* Make(QObject* parent, const char* name)
{
    T* object;
    if constexpr (std::is_constructible_v<T, QWidget*>) {
        object = new T(qobject_cast<QWidget*>(parent));
    } else {
        object = new T(parent);
    }
    object->setObjectName(QString::fromLatin1(name));
    return object;
}

} // namespace

TTestForm::TTestForm()
{
    setObjectName("TestForm");
    setWindowTitle("Test");
    resize(400, 300);

    Make<QLabel>(this, "Label1")->setText("Name:");
    // The starting text doubles as the expected result when the language file has no entry for
    // this label.
    Make<QLabel>(this, "Label2")->setText("kept unless given");
    Make<QPushButton>(this, "Button1")->setText("OK");
    Make<QLineEdit>(this, "Edit1")->setText("edit");
    Make<QPlainTextEdit>(this, "Memo1")->setPlainText("memo");
    Make<QListWidget>(this, "ListBox1")->addItems({ "one", "two", "three" });
    auto* combo = Make<QComboBox>(this, "ComboBox1");
    // An editable combo box has a text of its own besides its list of items.
    combo->setEditable(true);
    combo->addItems({ "x", "y" });
    auto* group = Make<QGroupBox>(this, "GroupBox1");
    auto* groupLayout = new QVBoxLayout(group);
    // The buttons are created with the group as parent, so they sit one level deeper than the
    // form's direct children.
    groupLayout->addWidget(Make<QCheckBox>(group, "CheckBox1"));
    groupLayout->addWidget(Make<QRadioButton>(group, "RadioButton1"));
    auto* radios = Make<TRadioGroup>(this, "RadioGroup1");
    radios->setTitle("Choice");
    radios->SetItems({ "a", "b", "c" });
    Make<TPanel>(this, "Panel1")->SetCaption("panel");

    // No object name is set on this panel although the label inside has one, so a walk meets an
    // unnamed container on the way to a named child.
    auto* unnamed = new TPanel(this);
    Make<QLabel>(unnamed, "LabelInUnnamed")->setText("inside");

    // Frame1 and the unnamed frame after it form a pair: each holds a named label, and only the
    // first has a name itself.
    auto* frame = Make<TFrame>(this, "Frame1");
    frame->move(5, 5);
    Make<QLabel>(frame, "FrameLabel")->setText("frame label");
    auto* unnamedFrame = new TFrame(this);
    Make<QLabel>(unnamedFrame, "HiddenLabel")->setText("hidden");

    auto* bar = Make<QMenuBar>(this, "MainMenu");
    // Adding a menu or an action does not transfer ownership in Qt. The parents passed to Make
    // both keep these objects alive and place them in the tree as bar, menu, item.
    auto* menu = Make<QMenu>(bar, "FileMenu");
    menu->setTitle("File");
    bar->addMenu(menu);
    auto* open = Make<QAction>(menu, "OpenItem");
    open->setText("Open");
    menu->addAction(open);

    // The dialogs are only created as children of the form and are never opened.
    Make<TOpenDialog>(this, "OpenDialog1");
    Make<TSaveDialog>(this, "SaveDialog1");
    Make<TSaveDialogEx>(this, "SaveDialogEx1");
    Make<TBitBtn>(this, "BitBtn1")->setText("bit");
    Make<TSpeedButton>(this, "SpeedButton1");
    Make<TMaskEdit>(this, "MaskEdit1");
    Make<QTableWidget>(this, "StringGrid1");
    Make<TCheckListBox>(this, "CheckListBox1")->SetItems({ "p" });
    Make<TStaticText>(this, "StaticText1");
    Make<TValueListEditor>(this, "ValueListEditor1");
    Make<TLabeledEdit>(this, "LabeledEdit1");
    auto* tabBar = Make<QTabBar>(this, "TabControl1");
    tabBar->addTab("t");
    auto* pages = Make<QTabWidget>(this, "PageControl1");
    // addTab moves the page into the tab widget, so TabSheet1 ends up below PageControl1 even
    // though it is created with the form as parent.
    pages->addTab(Make<TTabSheet>(this, "TabSheet1"), "General");
    Make<QProgressBar>(this, "ProgressBar1");
    Make<QTextEdit>(this, "RichEdit1");
    Make<QTreeWidget>(this, "TreeView1");
    auto* list = Make<TListView>(this, "ListView1");
    // The captions carry their column index, so a translation applied to the wrong column is easy
    // to spot.
    for (const char* caption : { "c0", "c1", "c2", "c3" }) {
        list->AddColumn(caption);
    }
    auto* header = Make<THeaderControl>(this, "HeaderControl1");
    header->AddSection("h0");
    header->AddSection("h1");
    Make<TStatusBar>(this, "StatusBar1")->AddPanel("status", 100);
    auto* tools = Make<QToolBar>(this, "ToolBar1");
    // The tool bar wraps the button in an action of its own; the button itself stays a widget
    // below the tool bar.
    tools->addWidget(Make<TToolButton>(tools, "ToolButton1"));

    auto* bars = Make<TdxBarManager>(this, "BarManager1");
    bars->AddBar("Menu");
    bars->AddBar("Standard");
    // The item is a child of the form, not of the bar manager, so it is found among the form's own
    // children.
    Make<TdxBarItem>(this, "dxBarItem1");
    auto* dxPages = Make<TdxPageControl>(this, "dxPageControl1");
    dxPages->addTab(Make<TdxTabSheet>(this, "dxTabSheet1"), "dx");
    auto* tbBar = Make<TTBToolbar>(this, "TBToolbar1");
    // The item has the toolbar as its parent because addAction by itself would not take ownership.
    tbBar->addAction(Make<TTBItem>(tbBar, "TBItem1"));
    Make<TAreaTitleBar>(this, "AreaTitleBar1");
    Make<TFlatPanel>(this, "FlatPanel1");

    // The two font dialogs have different classes and different names, so each can be translated
    // and checked separately.
    Make<TCompactFontDialog>(this, "FontDialog");
    Make<TDerivedFontDialog>(this, "FontDialog2");
}

// Returns the path of the written file, ready to be set as a language file. `folder` is given
// without a trailing slash.
std::string FixtureLanguageFile(const std::string& folder)
{
    std::string bytes;
    // The fixture is kept as UTF-8 in the test data and converted here, because the language files
    // are CP949.
    std::string utf8 = ReadFileBytes(std::string(MORVANE_TEST_DATA_DIR) + "/fixture.lng");
    // A character that CP949 cannot hold stops the test at this point, before a damaged file is
    // written and fails somewhere less obvious.
    if (!TryUtf8ToCp949(utf8, bytes)) {
        throw std::runtime_error("fixture is not CP949-clean");
    }
    std::string path = folder + "/FIXTURE.LNG";
    WriteFileAtomic(path, bytes);
    return path;
}
