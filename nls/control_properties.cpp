/*
 * Reads and sets on Qt objects the properties that language files name. The caption, hint, text
 * and line accessors run through a chain of qobject_cast tests and stop at the first class that
 * matches, so the order of the tests decides which Qt property is used. Values such as the
 * character set or input method live in dynamic properties on the object itself, and their getters
 * fall back to a default while nothing is stored. The two parent switches rely on Qt's own
 * attributes for explicitly set fonts and directions instead of keeping a separate flag.
 */
#include "nls/control_properties.h"

#include "platform/qt/controls/area_title_bar.h"
#include "platform/qt/controls/check_list_box.h"
#include "platform/qt/controls/custom_tab_sheet.h"
#include "platform/qt/controls/dx_bar.h"
#include "platform/qt/controls/panel.h"
#include "platform/qt/controls/radio_group.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextEdit>
#include <QToolBar>

#include <limits>

namespace {

constexpr int kDefaultCharset = 1;
constexpr int kImeDontCare = 3;

// Searches nested layouts too: a widget in a row inside a column is held by the inner layout,
// although the parent widget only knows the outer one.
bool LayoutHolds(const QLayout& layout, const QWidget& widget)
{
    for (int i = 0; i < layout.count(); ++i) {
        QLayoutItem* item = layout.itemAt(i);
        if (item->widget() == &widget || (item->layout() && LayoutHolds(*item->layout(), widget))) {
            return true;
        }
    }
    return false;
}

// Gives an invalid QVariant while the property was never set, which lets callers tell an unset
// value from a stored 0.
QVariant Stored(const QObject& control, const char* name)
{
    return control.property(name);
}

} // namespace

bool HasFreeGeometry(const QWidget& widget)
{
    const QWidget* parent = widget.parentWidget();
    // The order matters: the parent is checked for null before its layout is used, and a dialog
    // that has a parent is already free through isWindow().
    return widget.isWindow() || !parent || !parent->layout() || !LayoutHolds(*parent->layout(), widget);
}

// QWidget is tested last because every widget matches it; tested earlier, it would make a button
// or label answer its window title instead of its text.
QString ControlCaption(const QObject& control)
{
    if (auto* panel = qobject_cast<const TPanel*>(&control)) {
        return panel->Caption();
    } else if (auto* sheet = qobject_cast<const TCustomTabSheet*>(&control)) {
        return sheet->Caption();
    } else if (auto* titleBar = qobject_cast<const TAreaTitleBar*>(&control)) {
        return titleBar->Title();
    } else if (auto* action = qobject_cast<const QAction*>(&control)) {
        return action->text();
    } else if (auto* menu = qobject_cast<const QMenu*>(&control)) {
        return menu->title();
    } else if (auto* group = qobject_cast<const QGroupBox*>(&control)) {
        return group->title();
    } else if (auto* label = qobject_cast<const QLabel*>(&control)) {
        return label->text();
    } else if (auto* button = qobject_cast<const QAbstractButton*>(&control)) {
        return button->text();
    } else if (auto* widget = qobject_cast<const QWidget*>(&control)) {
        return widget->windowTitle(); // forms and tool bars
    }
    return {};
}

// Tests the classes in the same order as ControlCaption, so a caption is read back from the
// property it was written to.
void SetControlCaption(QObject& control, const QString& caption)
{
    if (auto* panel = qobject_cast<TPanel*>(&control)) {
        panel->SetCaption(caption);
    } else if (auto* sheet = qobject_cast<TCustomTabSheet*>(&control)) {
        sheet->SetCaption(caption);
    } else if (auto* titleBar = qobject_cast<TAreaTitleBar*>(&control)) {
        titleBar->SetTitle(caption);
    } else if (auto* action = qobject_cast<QAction*>(&control)) {
        action->setText(caption);
    } else if (auto* menu = qobject_cast<QMenu*>(&control)) {
        menu->setTitle(caption);
    } else if (auto* group = qobject_cast<QGroupBox*>(&control)) {
        group->setTitle(caption);
    } else if (auto* label = qobject_cast<QLabel*>(&control)) {
        label->setText(caption);
    } else if (auto* button = qobject_cast<QAbstractButton*>(&control)) {
        button->setText(caption);
    } else if (auto* widget = qobject_cast<QWidget*>(&control)) {
        widget->setWindowTitle(caption);
    }
}

QString ControlHint(const QObject& control)
{
    if (auto* action = qobject_cast<const QAction*>(&control)) {
        return action->statusTip();
    } else if (auto* menu = qobject_cast<const QMenu*>(&control)) {
        return menu->menuAction()->statusTip();
    } else if (auto* widget = qobject_cast<const QWidget*>(&control)) {
        return widget->toolTip();
    }
    return {};
}

void SetControlHint(QObject& control, const QString& hint)
{
    QAction* action = qobject_cast<QAction*>(&control);
    // A menu's hint belongs to the action that opens it. Without this step the menu would take the
    // widget branch below, and ControlHint, which reads the action's status tip, would not find
    // the hint.
    if (auto* menu = qobject_cast<QMenu*>(&control)) {
        action = menu->menuAction();
    }
    if (action) {
        // Shown in the status bar for menus and as the tip of bar buttons.
        action->setStatusTip(hint);
        action->setToolTip(hint);
    } else if (auto* widget = qobject_cast<QWidget*>(&control)) {
        widget->setToolTip(hint);
    }
}

QString ControlText(const QObject& control)
{
    if (auto* edit = qobject_cast<const QLineEdit*>(&control)) {
        return edit->text();
    } else if (auto* combo = qobject_cast<const QComboBox*>(&control)) {
        return combo->currentText();
    }
    return {};
}

void SetControlText(QObject& control, const QString& text)
{
    if (auto* edit = qobject_cast<QLineEdit*>(&control)) {
        edit->setText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(&control)) {
        if (combo->isEditable()) {
            combo->setEditText(text);
        } else {
            // findText gives -1 for a text that is not among the items, which leaves the combo box
            // without a selection.
            combo->setCurrentIndex(combo->findText(text));
        }
    }
}

QStringList ControlLines(const QObject& control)
{
    QStringList lines;
    if (auto* group = qobject_cast<const TRadioGroup*>(&control)) {
        lines = group->Items();
    } else if (auto* list = qobject_cast<const QListWidget*>(&control)) {
        for (int i = 0; i < list->count(); ++i) {
            lines << list->item(i)->text();
        }
    } else if (auto* combo = qobject_cast<const QComboBox*>(&control)) {
        for (int i = 0; i < combo->count(); ++i) {
            lines << combo->itemText(i);
        }
    } else if (auto* tabs = qobject_cast<const QTabBar*>(&control)) {
        for (int i = 0; i < tabs->count(); ++i) {
            lines << tabs->tabText(i);
        }
    } else if (auto* memo = qobject_cast<const QPlainTextEdit*>(&control)) {
        lines = TextToLines(memo->toPlainText());
    } else if (auto* rich = qobject_cast<const QTextEdit*>(&control)) {
        lines = TextToLines(rich->toPlainText());
    }
    return lines;
}

void SetControlLines(QObject& control, const QStringList& lines)
{
    if (auto* group = qobject_cast<TRadioGroup*>(&control)) {
        group->SetItems(lines);
    } else if (auto* checkList = qobject_cast<TCheckListBox*>(&control)) {
        // Tested before QListWidget so that check list boxes take their lines through their own
        // SetItems.
        checkList->SetItems(lines);
    } else if (auto* list = qobject_cast<QListWidget*>(&control)) {
        // The selection is kept by row, not by text, and must be saved before clear() drops it.
        // With row 4 chosen and three new lines, 4 < 3 fails and no row is selected.
        int row = list->currentRow();
        list->clear();
        list->addItems(lines);
        list->setCurrentRow(row < list->count() ? row : -1);
    } else if (auto* combo = qobject_cast<QComboBox*>(&control)) {
        // The edit text and the chosen row survive a new item list.
        int index = combo->currentIndex();
        QString text = combo->currentText();
        combo->clear();
        combo->addItems(lines);
        combo->setCurrentIndex(index < combo->count() ? index : -1);
        // This comes last because choosing an index puts that item's text into the edit field.
        if (combo->isEditable()) {
            combo->setEditText(text);
        }
    } else if (auto* tabs = qobject_cast<QTabBar*>(&control)) {
        // Surplus tabs go from the end and the others are renamed in place, so they keep their
        // positions. Going from 5 tabs to 3 lines removes tabs 4 and 3 and renames 0 to 2.
        while (tabs->count() > lines.size()) {
            tabs->removeTab(tabs->count() - 1);
        }
        for (int i = 0; i < lines.size(); ++i) {
            if (i < tabs->count()) {
                tabs->setTabText(i, lines[i]);
            } else {
                tabs->addTab(lines[i]);
            }
        }
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(&control)) {
        memo->setPlainText(lines.join(QLatin1Char('\n')));
    } else if (auto* rich = qobject_cast<QTextEdit*>(&control)) {
        rich->setPlainText(lines.join(QLatin1Char('\n')));
    }
}

bool ControlParentFont(const QWidget& control)
{
    return !control.testAttribute(Qt::WA_SetFont);
}

void SetControlParentFont(QWidget& control, bool parentFont)
{
    if (parentFont == ControlParentFont(control)) {
        return;
    }
    if (parentFont) {
        // A default QFont has an empty resolve mask, so the control keeps no font attribute of its
        // own and inherits them all again.
        control.setFont(QFont());
    } else {
        // Pins the font in use now. Marking every attribute as resolved makes Qt treat the copy as
        // the control's own font, even if it was wholly inherited, so later changes of the
        // parent's font no longer reach it.
        QFont own = control.font();
        own.setResolveMask(QFont::AllPropertiesResolved);
        control.setFont(own);
    }
}

bool ControlParentBiDiMode(const QWidget& control)
{
    return !control.testAttribute(Qt::WA_SetLayoutDirection);
}

void SetControlParentBiDiMode(QWidget& control, bool parentBiDiMode)
{
    if (parentBiDiMode == ControlParentBiDiMode(control)) {
        return;
    }
    if (parentBiDiMode) {
        // An invalid QVariant removes the dynamic property; otherwise ControlBiDiMode would go on
        // answering the old mode instead of the inherited direction.
        control.setProperty("BiDiMode", QVariant());
        control.unsetLayoutDirection();
    } else {
        // Setting the direction already in effect changes nothing on screen, but marks it as the
        // control's own, so it no longer follows the parent.
        control.setLayoutDirection(control.layoutDirection());
    }
}

int ControlBiDiMode(const QWidget& control)
{
    // The stored mode comes first because Qt's direction cannot tell modes 1, 2 and 3 apart;
    // without it the answer is only 0 or 1.
    QVariant stored = Stored(control, "BiDiMode");
    if (stored.isValid()) {
        return stored.toInt();
    }
    return control.layoutDirection() == Qt::RightToLeft ? 1 : 0;
}

void SetControlBiDiMode(QWidget& control, int mode)
{
    control.setProperty("BiDiMode", mode);
    // Also ends inheritance, for mode 0 as well: ControlParentBiDiMode answers false from here on.
    control.setLayoutDirection(mode == 0 ? Qt::LeftToRight : Qt::RightToLeft);
}

int ControlFontCharset(const QObject& control)
{
    QVariant stored = Stored(control, "FontCharset");
    return stored.isValid() ? stored.toInt() : kDefaultCharset;
}

void SetControlFontCharset(QObject& control, int charset)
{
    control.setProperty("FontCharset", charset);
}

int ControlImeMode(const QObject& control)
{
    QVariant stored = Stored(control, "ImeMode");
    return stored.isValid() ? stored.toInt() : kImeDontCare;
}

void SetControlImeMode(QObject& control, int mode)
{
    control.setProperty("ImeMode", mode);
}

QString ControlImeName(const QObject& control)
{
    return Stored(control, "ImeName").toString();
}

void SetControlImeName(QObject& control, const QString& name)
{
    control.setProperty("ImeName", name);
}

// Qt's pointSize() is -1 for a font sized in pixels, which leads to the second case: 9 points give
// 9, 12 pixels give -12.
int FontFileSize(const QFont& font)
{
    if (font.pointSize() > 0) {
        return font.pointSize();
    }
    return font.pixelSize() > 0 ? -font.pixelSize() : 0;
}

// The inverse of FontFileSize; a size of 0 leaves the font unchanged.
void SetFontFileSize(QFont& font, int size)
{
    if (size > 0) {
        font.setPointSize(size);
    } else if (size < 0) {
        // The smallest integer has no positive counterpart.
        font.setPixelSize(size == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -size);
    }
}

// The last line gets its line end too, so trailing empty lines survive the way back: "a" and an
// empty line become "a\r\n\r\n", which TextToLines splits into two lines again.
QString LinesToText(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines) {
        text += line;
        text += QLatin1String("\r\n");
    }
    return text;
}

QStringList TextToLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        QChar c = text[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines << text.mid(start, i - start);
            // Skipping the LF makes CR LF one line end; otherwise "a\r\nb" would yield an empty
            // line between a and b.
            if (c == QLatin1Char('\r') && i + 1 < size && text[i + 1] == QLatin1Char('\n')) {
                ++i;
            }
            start = i + 1;
        }
    }
    // Text after the last line end forms a final line. When the text stops at a line end, start
    // equals size and nothing is added; an empty text gives an empty list.
    if (start < size) {
        lines << text.mid(start);
    }
    return lines;
}
