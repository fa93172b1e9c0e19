/*
 * Maps control class names to the Qt classes that stand for them and carries their
 * language-dependent properties between the controls and a set of values. Each table row names a
 * property function, which Reader and Writer turn into two callbacks, so one function serves both
 * directions. A TPass takes the direction down to the helpers: they write the current value, or
 * read with it as the default and apply the result. The register functions hand rows to a
 * TNLSManager, by position in the table or by class name.
 */
#include "nls/control_localisers.h"

#include "nls/compact_font_dialog.h"
#include "nls/control_properties.h"
#include "nls/flat_panel.h"
#include "nls/nls_manager.h"
#include "nls/nls_property_helpers.h"
#include "nls/save_dialog_ex.h"
#include "platform/qt/controls/area_title_bar.h"
#include "platform/qt/controls/bit_btn.h"
#include "platform/qt/controls/check_list_box.h"
#include "platform/qt/controls/component_ownership.h"
#include "platform/qt/controls/dx_bar.h"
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
#include "platform/qt/controls/speed_button.h"
#include "platform/qt/controls/static_text.h"
#include "platform/qt/controls/status_bar.h"
#include "platform/qt/controls/tab_sheet.h"
#include "platform/qt/controls/tb_item.h"
#include "platform/qt/controls/tb_toolbar.h"
#include "platform/qt/controls/tool_button.h"
#include "platform/qt/controls/value_list_editor.h"
#include "platform/rtl/exceptions.h"

#include <QAction>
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
#include <QTextBrowser>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeView>

#include <algorithm>
#include <vector>

namespace {

// One pass over a control's properties, reading (and applying) or writing them.
struct TPass {
    // The values are only referenced; a pass lives for a single Reader or Writer call.
    TNLSValues& Values;
    QObject* Component;
    bool Write;

    // Null for a component that is no widget, such as a QAction. Position, Font and BiDi then
    // neither read nor write anything.
    QWidget* Widget() const { return qobject_cast<QWidget*>(Component); }
};

// Only reading calls apply, and it does so on every read, with current handed to the reader as the
// default. A setter that must not act on an unchanged value has to compare for itself, as place in
// Position does.
template <class Apply> void IntegerProperty(TPass& pass, const char* key, int current, Apply apply)
{
    if (pass.Write) {
        WriteIntegerProperty(pass.Values, pass.Component, key, current);
    } else {
        apply(ReadIntegerProperty(pass.Values, pass.Component, key, current));
    }
}

// The readers spell the key "ParentBidiMode", the writers "ParentBiDiMode"; lookups ignore case.
template <class Apply>
void BooleanProperty(TPass& pass, const char* readKey, const char* writeKey, bool current, Apply apply)
{
    if (pass.Write) {
        WriteBooleanProperty(pass.Values, pass.Component, writeKey, current);
    } else {
        apply(ReadBooleanProperty(pass.Values, pass.Component, readKey, current));
    }
}

template <class Apply>
void TextProperty(TPass& pass, const std::string& key, const QString& current, Apply apply)
{
    // This UTF-8 copy is either the text that is written or the default for reading.
    std::string currentText = current.toStdString();
    if (pass.Write) {
        WriteTextProperty(pass.Values, pass.Component, key, currentText);
    } else {
        std::string result;
        ReadTextProperty(pass.Values, pass.Component, key, result, currentText);
        apply(QString::fromStdString(result));
    }
}

void Position(TPass& pass)
{
    QWidget* w = pass.Widget();
    if (!w) {
        return;
    }
    // Only values that differ are set: Qt takes any move or resize, even to the same
    // place, as a placement, and a dialog would no longer open centred at its own size.
    const bool free = HasFreeGeometry(*w);
    // A window's Width and Height are its outer size, frame included, as its Left and Top
    // are the frame's place; Qt sizes the inside.
    const QSize frame = w->isWindow() ? w->frameGeometry().size() - w->size() : QSize(0, 0);
    // The outer size is what gets written: an inside width of 400 with 16 of frame is stored as
    // 416, and place turns 416 back into 400 on reading.
    const int outerWidth = w->width() + frame.width();
    const int outerHeight = w->height() + frame.height();
    auto place = [&](int left, int top, int width, int height) {
        // A file may give any integer; beyond the widget limits the rectangle arithmetic overflows.
        left = std::clamp(left, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        top = std::clamp(top, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        width = std::clamp(width, 0, QWIDGETSIZE_MAX);
        height = std::clamp(height, 0, QWIDGETSIZE_MAX);
        // Taking the frame off can go below zero, as an outer width of 10 with 16 of frame would
        // give -6, so the result is held at 0 once more.
        width = std::max(0, width - frame.width());
        height = std::max(0, height - frame.height());
        // For a widget whose geometry is not free the four keys are still read, but it is neither
        // moved nor resized.
        if (free && QPoint(left, top) != w->pos()) {
            w->move(left, top);
        }
        if (free && QSize(width, height) != w->size()) {
            w->resize(width, height);
        }
    };
    // Measured anew at each call, because an earlier key may already have resized the widget. With
    // the sizes taken at the start, applying Top would undo the Width just set.
    auto outerW = [&] { return w->width() + frame.width(); };
    auto outerH = [&] { return w->height() + frame.height(); };
    // Each key changes one number and passes the other three as they are now, so place finds those
    // equal and leaves them alone.
    IntegerProperty(pass, "Left", w->x(), [&](int v) { place(v, w->y(), outerW(), outerH()); });
    IntegerProperty(pass, "Width", outerWidth, [&](int v) { place(w->x(), w->y(), v, outerH()); });
    IntegerProperty(pass, "Top", w->y(), [&](int v) { place(w->x(), v, outerW(), outerH()); });
    IntegerProperty(pass, "Height", outerHeight, [&](int v) { place(w->x(), w->y(), outerW(), v); });
}

void Caption(TPass& pass)
{
    TextProperty(pass, "Caption", ControlCaption(*pass.Component),
        [&](const QString& v) { SetControlCaption(*pass.Component, v); });
}

void Hint(TPass& pass)
{
    TextProperty(pass, "Hint", ControlHint(*pass.Component),
        [&](const QString& v) { SetControlHint(*pass.Component, v); });
}

void Text(TPass& pass)
{
    TextProperty(pass, "Text", ControlText(*pass.Component),
        [&](const QString& v) { SetControlText(*pass.Component, v); });
}

// The whole list in one value; a missing key sets the list anew to the same lines.
void Lines(TPass& pass, const char* key)
{
    TextProperty(pass, key, LinesToText(ControlLines(*pass.Component)),
        [&](const QString& v) { SetControlLines(*pass.Component, TextToLines(v)); });
}

void ItemsText(TPass& pass)
{
    Lines(pass, "Items.Text");
}
void LinesText(TPass& pass)
{
    Lines(pass, "Lines.Text");
}
void TabsText(TPass& pass)
{
    Lines(pass, "Tabs.Text");
}

// The font and charset arrive by value, serve as the defaults and are filled in by the reader. The
// charset is handed to the owner separately, after the font. Since apply is a plain function
// pointer, the lambdas given here cannot capture and get the owner as an argument instead.
void FontKeys(TPass& pass, QObject& owner, QFont font, int charset, void (*apply)(QObject&, const QFont&))
{
    if (pass.Write) {
        WriteFontProperties(pass.Values, pass.Component, font, charset);
        return;
    }
    ReadFontProperties(pass.Values, pass.Component, font, charset);
    apply(owner, font);
    SetControlFontCharset(owner, charset);
}

void Font(TPass& pass)
{
    QWidget* w = pass.Widget();
    if (!w) {
        return;
    }
    // ParentFont has to come first: reading applies it at once, and the test below asks the
    // control for the outcome. A control that then follows its parent's font ignores the font
    // keys, while writing puts them out in either case.
    BooleanProperty(pass, "ParentFont", "ParentFont", ControlParentFont(*w),
        [&](bool v) { SetControlParentFont(*w, v); });
    if (pass.Write || !ControlParentFont(*w)) {
        FontKeys(pass, *w, w->font(), ControlFontCharset(*w),
            [](QObject& o, const QFont& f) { static_cast<QWidget&>(o).setFont(f); });
    }
}

void BiDi(TPass& pass)
{
    QWidget* w = pass.Widget();
    if (!w) {
        return;
    }
    BooleanProperty(pass, "ParentBidiMode", "ParentBiDiMode", ControlParentBiDiMode(*w),
        [&](bool v) { SetControlParentBiDiMode(*w, v); });
    // As in Font, the parent setting just applied decides whether the control's own mode is read;
    // writing stores both.
    if (pass.Write || !ControlParentBiDiMode(*w)) {
        IntegerProperty(pass, "BiDiMode", ControlBiDiMode(*w), [&](int v) { SetControlBiDiMode(*w, v); });
    }
}

void Ime(TPass& pass)
{
    QObject& c = *pass.Component;
    // These go through the QObject, so unlike Position, Font and BiDi they need no widget.
    IntegerProperty(pass, "ImeMode", ControlImeMode(c), [&](int v) { SetControlImeMode(c, v); });
    TextProperty(pass, "ImeName", ControlImeName(c), [&](const QString& v) { SetControlImeName(c, v); });
}

// A count key and one text key per item. A count beyond the items that exist is cut
// to them: the rest of the file still applies instead of the walk failing there.
template <class Get, class Set>
void CountedItems(TPass& pass, const char* countKey, int countDefault, bool writeCount, int available,
    const char* prefix, const char* suffix, Get get, Set set)
{
    // The index stands between prefix and suffix and counts from 0: the third column of a list
    // view has the key "Column[2].Caption".
    auto itemKey = [&](int i) { return std::string(prefix) + std::to_string(i) + suffix; };
    if (pass.Write) {
        if (writeCount) {
            WriteIntegerProperty(pass.Values, pass.Component, countKey, available);
        }
        for (int i = 0; i < available; ++i) {
            // TextProperty does not call apply when writing, so an empty setter is enough.
            TextProperty(pass, itemKey(i), get(i), [](const QString&) {});
        }
        return;
    }
    // With 3 items, a count of 5 in the values is cut to 3, a count of 2 leaves the last item
    // alone, and a negative count skips the loop. Without the key, countDefault decides how many
    // items are read.
    int count = std::min(ReadIntegerProperty(pass.Values, pass.Component, countKey, countDefault), available);
    for (int i = 0; i < count; ++i) {
        TextProperty(pass, itemKey(i), get(i), [&](const QString& v) { set(i, v); });
    }
}

// The property sets of the table rows.

void Standard(TPass& p)
{
    // The set for controls with a caption. The sets below are built from the same helpers and
    // differ in what they leave out or add.
    Position(p);
    Caption(p);
    Hint(p);
    Font(p);
    BiDi(p);
}
void FrameProps(TPass& p)
{
    // No position and no caption: a frame's place is not carried over in either direction.
    Hint(p);
    Font(p);
    BiDi(p);
}
void MenuItemProps(TPass& p)
{
    // Caption and Hint work on any QObject, so this set also fits actions and bar items, which
    // have no geometry or font for the other helpers.
    Caption(p);
    Hint(p);
}
void EditProps(TPass& p)
{
    Position(p);
    Hint(p);
    // Edits hold their content under Text instead of Caption, and they add the input method keys.
    Text(p);
    Font(p);
    BiDi(p);
    Ime(p);
}
void MemoProps(TPass& p)
{
    Position(p);
    Hint(p);
    // The lines travel as one value under "Lines.Text", where list and combo boxes use
    // "Items.Text" and tab controls "Tabs.Text".
    LinesText(p);
    Font(p);
    BiDi(p);
    Ime(p);
}
void ListBoxProps(TPass& p)
{
    Position(p);
    Hint(p);
    ItemsText(p);
    Font(p);
    BiDi(p);
    Ime(p);
}
void ComboBoxProps(TPass& p)
{
    Position(p);
    Hint(p);
    Text(p);
    ItemsText(p);
    Font(p);
    BiDi(p);
    Ime(p);
}
void RadioGroupProps(TPass& p)
{
    Position(p);
    Hint(p);
    ItemsText(p);
    Font(p);
    BiDi(p);
}
void PlainControlProps(TPass& p)
{
    // Shared by grids, trees and page controls, whose cells, nodes and tabs are not touched here.
    // The list view, header and status bar sets start with it and add their own items.
    Position(p);
    Hint(p);
    Font(p);
    BiDi(p);
}
void TabControlProps(TPass& p)
{
    Position(p);
    Hint(p);
    TabsText(p);
    Font(p);
    BiDi(p);
}
void TabSheetProps(TPass& p)
{
    // Unlike Standard, this set has no BiDi keys.
    Position(p);
    Caption(p);
    Hint(p);
    Font(p);
}
void ProgressBarProps(TPass& p)
{
    Position(p);
    Hint(p);
}
void ToolBarProps(TPass& p)
{
    Position(p);
    Caption(p);
    Hint(p);
    Font(p);
}
void FontBiDiProps(TPass& p)
{
    Font(p);
    BiDi(p);
}
void TBToolbarProps(TPass& p)
{
    // The same as ToolBarProps without the position keys.
    Caption(p);
    Hint(p);
    Font(p);
}

void FileDialogProps(TPass& p)
{
    // The cast is used unchecked, so a row may name this set only if its class is TOpenDialog or
    // derives from it. The same holds, each for its own class, for the other sets that cast the
    // component.
    auto* dialog = qobject_cast<TOpenDialog*>(p.Component);
    TextProperty(p, "Title", dialog->Title(), [&](const QString& v) { dialog->SetTitle(v); });
    TextProperty(p, "Filter", dialog->Filter(), [&](const QString& v) { dialog->SetFilter(v); });
}

void LabeledEditProps(TPass& p)
{
    auto* edit = qobject_cast<TLabeledEdit*>(p.Component);
    Position(p);
    // The label may be null: an empty caption is then written, and a caption that is read is
    // dropped.
    QLabel* label = edit->EditLabel();
    TextProperty(p, "EditLabel.Caption", label ? label->text() : QString(), [&](const QString& v) {
        if (label)
            label->setText(v);
    });
    Hint(p);
    Text(p);
    Font(p);
    BiDi(p);
    Ime(p);
}

void ListViewProps(TPass& p)
{
    PlainControlProps(p);
    auto* view = qobject_cast<TListView*>(p.Component);
    // The number of columns serves as the default count and as the upper limit, so without a count
    // in the values all the captions are read.
    CountedItems(
        p, "Columns.Count", view->ColumnCount(), true, view->ColumnCount(), "Column[", "].Caption",
        [&](int i) { return view->ColumnCaption(i); },
        [&](int i, const QString& v) { view->SetColumnCaption(i, v); });
}

void HeaderControlProps(TPass& p)
{
    PlainControlProps(p);
    auto* header = qobject_cast<THeaderControl*>(p.Component);
    CountedItems(
        p, "Sections.Count", header->SectionCount(), true, header->SectionCount(), "Sections.Items[",
        "].Text", [&](int i) { return header->SectionText(i); },
        [&](int i, const QString& v) { header->SetSectionText(i, v); });
}

void StatusBarProps(TPass& p)
{
    PlainControlProps(p);
    auto* status = qobject_cast<TStatusBar*>(p.Component);
    // The keys are spelled as for the header control, but writeCount is false: no count is
    // written, and reading without one covers all the panels.
    CountedItems(
        p, "Sections.Count", status->PanelCount(), false, status->PanelCount(), "Sections.Items[", "].Text",
        [&](int i) { return status->PanelText(i); },
        [&](int i, const QString& v) { status->SetPanelText(i, v); });
}

void BarManagerProps(TPass& p)
{
    auto* bars = qobject_cast<TdxBarManager*>(p.Component);
    // The same order as in Font: the switch is applied first, and the manager's own font is read
    // only if the system font is then not in use.
    BooleanProperty(p, "UseSystemFont", "UseSystemFont", bars->UseSystemFont(),
        [&](bool v) { bars->SetUseSystemFont(v); });
    if (p.Write || !bars->UseSystemFont()) {
        // The bar manager is passed as the owner, which makes the static_cast in the lambda valid.
        // Its font goes through its own Font and SetFont instead of QWidget's.
        FontKeys(p, *bars, bars->Font(), ControlFontCharset(*bars),
            [](QObject& o, const QFont& f) { static_cast<TdxBarManager&>(o).SetFont(f); });
    }
    // Without a count in the file no bar is touched.
    CountedItems(
        p, "Bars.Count", 0, true, bars->BarCount(), "Bars.Items[", "].Caption",
        [&](int i) { return bars->Bar(i)->Caption(); },
        [&](int i, const QString& v) { bars->Bar(i)->SetCaption(v); });
}

void TitleBarProps(TPass& p)
{
    auto* bar = qobject_cast<TAreaTitleBar*>(p.Component);
    TextProperty(p, "Title", bar->Title(), [&](const QString& v) { bar->SetTitle(v); });
    Hint(p);
    Font(p);
}

void FlatPanelProps(TPass& p)
{
    // The same four groups as in PlainControlProps: a caption is neither read nor written.
    Position(p);
    Hint(p);
    Font(p);
    BiDi(p);
}

void CompactFontDialogProps(TPass& p)
{
    // The names serve both as value keys and as Qt property names, so a text added to that list is
    // carried over without a change here.
    for (const char* name : TCompactFontDialog::TextPropertyNames()) {
        TextProperty(p, name, p.Component->property(name).toString(),
            [&](const QString& v) { p.Component->setProperty(name, v); });
    }
}

// The property function is a template argument, so each instance is a plain function whose address
// can stand in the table as a callback.
template <void (*Props)(TPass&)> void Reader(TNLSValues& values, QObject* component)
{
    TPass pass { values, component, false };
    Props(pass);
}

template <void (*Props)(TPass&)> void Writer(TNLSValues& values, QObject* component)
{
    TPass pass { values, component, true };
    Props(pass);
}

// What the manager needs to register one class; Read and Write are instances made from the same
// property function.
struct TControlRow {
    TNLSComponentClass Class;
    bool Recurse;
    TNLSReadProc Read;
    TNLSWriteProc Write;
};

// The classes are those the row covers, and others are kept out of it, as QTextBrowser is from
// TRichEdit. accepts adds a test on the single object where the class alone does not settle the
// matter.
template <void (*Props)(TPass&)>
TControlRow Row(const char* name, std::vector<const QMetaObject*> classes, bool recurse,
    std::vector<const QMetaObject*> others = {}, bool (*accepts)(const QObject&) = nullptr)
{
    return { TNLSComponentClass(name, std::move(classes), std::move(others), accepts), recurse,
        &Reader<Props>, &Writer<Props> };
}

bool IsFormObject(const QObject& object)
{
    // The TForm row names QWidget, which nearly all controls derive from, so this test is what
    // narrows the row down to forms.
    return IsForm(&object);
}

// A menu is an item only where it stands as a submenu of another menu or of a menu bar; a
// popup menu is a menu, never an item (it has no caption of its own).
bool IsMenuItemObject(const QObject& object)
{
    // The TMenuItem row also covers QAction. An object that is no QMenu passes here without a
    // further test.
    const auto* menu = qobject_cast<const QMenu*>(&object);
    if (!menu) {
        return true;
    }
    // A submenu is inserted into its holder through its menuAction, so the objects associated with
    // that action tell where the menu stands. Being held by something else, such as a tool button,
    // does not make it an item.
    for (const QObject* holder : menu->menuAction()->associatedObjects()) {
        if (qobject_cast<const QMenu*>(holder) || qobject_cast<const QMenuBar*>(holder)) {
            return true;
        }
    }
    return false;
}

#define META(cls) &cls::staticMetaObject

// The control classes and the Qt classes that stand for them. Rows 1 to 37 are the
// standard set, 38 to 46 the program's own and third-party controls.
const std::vector<TControlRow>& ControlRows()
{
    // Built on the first call and not changed afterwards, so references to its rows stay valid.
    // The standard rows must stay together at the front, because registration splits the table by
    // index.
    static const std::vector<TControlRow> rows = {
        Row<Standard>("TForm", { META(QWidget) }, true, {}, &IsFormObject),
        Row<FrameProps>("TFrame", { META(TFrame) }, true),
        Row<BiDi>("TMenu", { META(QMenuBar), META(QMenu) }, true),
        Row<MenuItemProps>("TMenuItem", { META(QAction), META(QMenu) }, false,
            { META(TdxBarItem), META(TTBItem) }, &IsMenuItemObject),
        Row<Standard>("TLabel", { META(QLabel) }, false, { META(TStaticText) }),
        Row<EditProps>("TEdit", { META(QLineEdit) }, false, { META(TMaskEdit), META(TLabeledEdit) }),
        Row<MemoProps>("TMemo", { META(QPlainTextEdit) }, false),
        Row<Standard>("TButton", { META(QPushButton) }, false),
        Row<Standard>("TCheckBox", { META(QCheckBox) }, false),
        Row<Standard>("TRadioButton", { META(QRadioButton) }, false),
        Row<ListBoxProps>("TListBox", { META(QListWidget) }, false, { META(TCheckListBox) }),
        Row<ComboBoxProps>("TComboBox", { META(QComboBox) }, false),
        Row<Standard>("TGroupBox", { META(QGroupBox) }, true, { META(TRadioGroup) }),
        Row<RadioGroupProps>("TRadioGroup", { META(TRadioGroup) }, true),
        Row<Standard>("TPanel", { META(TPanel) }, true),
        Row<FileDialogProps>("TOpenDialog", { META(TOpenDialog) }, true),
        Row<FileDialogProps>("TSaveDialog", { META(TSaveDialog) }, true),
        Row<FileDialogProps>("TSaveDialogEx", { META(TSaveDialogEx) }, true),
        Row<Standard>("TBitBtn", { META(TBitBtn) }, false),
        Row<Standard>("TSpeedButton", { META(TSpeedButton) }, false),
        Row<EditProps>("TMaskEdit", { META(TMaskEdit) }, false),
        Row<PlainControlProps>("TStringGrid", { META(QTableWidget) }, false, { META(TValueListEditor) }),
        Row<ListBoxProps>("TCheckListBox", { META(TCheckListBox) }, false),
        Row<Standard>("TStaticText", { META(TStaticText) }, false),
        Row<PlainControlProps>("TValueListEditor", { META(TValueListEditor) }, false),
        Row<LabeledEditProps>("TLabeledEdit", { META(TLabeledEdit) }, false),
        Row<TabControlProps>("TTabControl", { META(QTabBar) }, true),
        Row<PlainControlProps>("TPageControl", { META(QTabWidget) }, true, { META(TdxPageControl) }),
        Row<TabSheetProps>("TTabSheet", { META(TTabSheet) }, true),
        Row<ProgressBarProps>("TProgressBar", { META(QProgressBar) }, false),
        // A text browser is a viewer of formatted pages, no rich edit: its lines are never reset.
        Row<MemoProps>("TRichEdit", { META(QTextEdit) }, false, { META(QTextBrowser) }),
        Row<PlainControlProps>("TTreeView", { META(QTreeView) }, false, { META(TListView) }),
        Row<ListViewProps>("TListView", { META(TListView) }, false),
        Row<HeaderControlProps>("THeaderControl", { META(THeaderControl) }, true),
        Row<StatusBarProps>("TStatusBar", { META(TStatusBar) }, true),
        Row<ToolBarProps>("TToolBar", { META(QToolBar) }, true, { META(TdxBar), META(TTBToolbar) }),
        Row<MenuItemProps>("TToolButton", { META(TToolButton) }, false),

        Row<BarManagerProps>("TdxBarManager", { META(TdxBarManager) }, false),
        Row<MenuItemProps>("TdxBarItem", { META(TdxBarItem) }, false),
        Row<FontBiDiProps>("TdxPageControl", { META(TdxPageControl) }, true),
        Row<MenuItemProps>("TdxTabSheet", { META(TdxTabSheet) }, true),
        Row<TBToolbarProps>("TTBToolbar", { META(TTBToolbar) }, true),
        Row<MenuItemProps>("TTBItem", { META(TTBItem) }, false),
        Row<TitleBarProps>("TAreaTitleBar", { META(TAreaTitleBar) }, false),
        Row<FlatPanelProps>("TFlatPanel", { META(TFlatPanel) }, true),
        Row<CompactFontDialogProps>("TCompactFontDialog", { META(TCompactFontDialog) }, true),
    };
    return rows;
}

#undef META

// Also the index of the first row after the standard set. It has to change along with the table
// when a standard row is added or removed, or a class lands in the wrong group.
constexpr size_t kStandardRowCount = 37;

const TControlRow& RowNamed(std::string_view name)
{
    // The comparison is exact, including case.
    for (const TControlRow& row : ControlRows()) {
        if (row.Class.Name() == name) {
            return row;
        }
    }
    // A misspelled name in one of the lists below therefore raises an exception at registration
    // instead of leaving the class out silently.
    throw Exception("Unknown control class \"" + std::string(name) + "\"");
}

void RegisterRows(TNLSManager& manager, size_t first, size_t last)
{
    // The range counts from 0 and leaves out last: 0 to 37 registers the rows with index 0 to 36.
    const auto& rows = ControlRows();
    for (size_t i = first; i < last; ++i) {
        manager.RegisterComponentClass(rows[i].Class, rows[i].Recurse, rows[i].Read, rows[i].Write);
    }
}

} // namespace

void RegisterStandardControlClasses(TNLSManager& manager)
{
    RegisterRows(manager, 0, kStandardRowCount);
}

void RegisterMorvaneControlClasses(TNLSManager& manager)
{
    // Starts where the standard set ends and runs to the end of the table, so a row appended there
    // is registered without a change here.
    RegisterRows(manager, kStandardRowCount, ControlRows().size());
}

void RegisterControlClasses(TNLSManager& manager, std::initializer_list<std::string_view> classNames)
{
    // Registers in the order given. If a name is unknown, the exception leaves the names before it
    // registered.
    for (std::string_view name : classNames) {
        const TControlRow& row = RowNamed(name);
        manager.RegisterComponentClass(row.Class, row.Recurse, row.Read, row.Write);
    }
}

void RegisterDeliverableControlClasses(TNLSManager& manager, TNLSDeliverable deliverable)
{
    // There is no default branch: a value without a case registers nothing.
    switch (deliverable) {
    case TNLSDeliverable::Gavrum:
    case TNLSDeliverable::Sorvik:
        // Only the classes named here get registered; menus, for one, are in none of the lists in
        // this switch.
        RegisterControlClasses(manager,
            { "TForm", "TFrame", "TLabel", "TEdit", "TMemo", "TButton", "TCheckBox", "TRadioButton",
                "TListBox", "TComboBox", "TGroupBox", "TRadioGroup", "TPanel", "TCheckListBox",
                "TLabeledEdit", "TTreeView", "TListView" });
        break;
    case TNLSDeliverable::Kestrum:
    case TNLSDeliverable::Dellaq:
    case TNLSDeliverable::Wendrel:
        // The first list plus page controls, tab sheets and progress bars.
        RegisterControlClasses(manager,
            { "TForm", "TFrame", "TLabel", "TEdit", "TMemo", "TButton", "TCheckBox", "TRadioButton",
                "TListBox", "TComboBox", "TGroupBox", "TRadioGroup", "TPanel", "TCheckListBox",
                "TLabeledEdit", "TPageControl", "TTabSheet", "TProgressBar", "TTreeView", "TListView" });
        break;
    case TNLSDeliverable::Hulvern:
    case TNLSDeliverable::Ilvaset:
        // The first list plus the open and save dialogs and progress bars, but without page
        // controls and tab sheets.
        RegisterControlClasses(manager,
            { "TForm", "TFrame", "TLabel", "TEdit", "TMemo", "TButton", "TCheckBox", "TRadioButton",
                "TListBox", "TComboBox", "TGroupBox", "TRadioGroup", "TPanel", "TOpenDialog", "TSaveDialog",
                "TCheckListBox", "TLabeledEdit", "TProgressBar", "TTreeView", "TListView" });
        break;
    case TNLSDeliverable::Nuvrek:
        // The smallest set, with no edits, buttons or lists.
        RegisterControlClasses(manager, { "TForm", "TPanel", "TLabel", "TProgressBar" });
        break;
    }
}

const TNLSComponentClass& NLSControlClass(std::string_view name)
{
    // The reference points into the static table, so the caller may keep it; an unknown name
    // throws as in RowNamed.
    return RowNamed(name).Class;
}
