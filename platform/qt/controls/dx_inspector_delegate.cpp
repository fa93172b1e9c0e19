/*
 * Builds the widget that edits a value cell, moves text between it and the row, and paints check
 * and image cells. createEditor stores the row's pointer on the widget and records the widget as
 * the open editor; setEditorData fills it, setModelData hands its text to the grid, and
 * destroyEditor clears the record. Drop-down choices and button clicks reach the grid through
 * signal handlers instead. The row pointer is not owned and holds only while the grid keeps the
 * row, so the event filter checks the open editor and the drop-down's handler checks the grid's
 * generation.
 */
#include "platform/qt/controls/dx_inspector_delegate.h"

#include "platform/qt/controls/dx_inspector.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QSpinBox>
#include <QToolButton>

namespace {

constexpr const char* kRowProperty = "dxInspectorRow";

TdxInspectorRow* RowOfEditor(const QObject* editor)
{
    // A widget without the property yields null, which callers must test for.
    return static_cast<TdxInspectorRow*>(editor->property(kRowProperty).value<void*>());
}

// A text box with a small button at its right.
class TdxButtonEdit : public QWidget {
public:
    explicit TdxButtonEdit(QWidget* parent)
        : QWidget(parent)
        , FEdit(new QLineEdit(this))
        , FButton(new QToolButton(this))
    {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        FEdit->setFrame(false);
        // In a narrow cell the text gives way: the button keeps its place inside the cell.
        FEdit->setSizePolicy(QSizePolicy::Ignored, FEdit->sizePolicy().verticalPolicy());
        FButton->setText(QStringLiteral("..."));
        FButton->setObjectName("EditButton");
        layout->addWidget(FEdit, 1);
        layout->addWidget(FButton);
        // The view gives the focus to the outer widget; the proxy passes it on, so typing starts
        // in the text box.
        setFocusProxy(FEdit);
        // A plain child widget paints no background, and the cell's own text would show through
        // behind the editor.
        setAutoFillBackground(true);
    }

    QLineEdit* Edit() const { return FEdit; }
    QToolButton* Button() const { return FButton; }

private:
    QLineEdit* FEdit;
    QToolButton* FButton;
};

} // namespace

TdxInspectorDelegate::TdxInspectorDelegate(TdxInspector& grid)
    : QStyledItemDelegate(&grid)
    , FGrid(grid)
{
}

QWidget* TdxInspectorDelegate::createEditor(
    QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    TdxInspectorRow* row = FGrid.RowOf(index);
    if (!row)
        return nullptr;
    QWidget* editor = nullptr;
    switch (row->GetKind()) {
    case TdxRowKind::Text:
        editor = CreateTextEditor(parent);
        break;
    case TdxRowKind::Pick:
    case TdxRowKind::ImagePick:
        editor = CreateComboEditor(parent, *row);
        break;
    case TdxRowKind::ButtonText:
    case TdxRowKind::Popup:
        editor = CreateButtonEditor(parent, *row);
        break;
    case TdxRowKind::Spin:
        editor = CreateSpinEditor(parent, *row);
        break;
    case TdxRowKind::Category:
    case TdxRowKind::Check:
        // Check rows have no editor: the grid toggles them itself on a click or the space bar.
        return nullptr;
    }
    editor->setProperty(kRowProperty, QVariant::fromValue(static_cast<void*>(row)));
    editor->setObjectName("InplaceEditor");
    // The grid's commitData and closeEditor ignore a widget that is not the one recorded here.
    FOpenEditor = editor;
    return editor;
}

QWidget* TdxInspectorDelegate::CreateTextEditor(QWidget* parent) const
{
    auto* edit = new QLineEdit(parent);
    edit->setFrame(false);
    return edit;
}

QWidget* TdxInspectorDelegate::CreateComboEditor(QWidget* parent, TdxInspectorRow& row) const
{
    auto* combo = new QComboBox(parent);
    bool image = row.GetKind() == TdxRowKind::ImagePick;
    // An image row shows descriptions but stores item values, so typing is off: a typed
    // description would be committed as the value.
    combo->setEditable(!image && !row.GetDropDownOnly());
    // Enter finishes the typed text like any other edit; inserting it as an item would
    // report a choice of that item, whose data is empty, right after the text.
    combo->setInsertPolicy(QComboBox::NoInsert);
    const QStringList& items = row.GetItems();
    for (int i = 0; i < items.size(); ++i) {
        if (image)
            combo->addItem(row.ItemImage(i), row.ItemDescription(i), items[i]);
        else
            combo->addItem(items[i], items[i]);
    }
    TdxInspector* grid = &FGrid;
    TdxInspectorRow* target = &row;
    connect(combo, &QComboBox::activated, combo, [grid, target, combo](int index) {
        const QVariant data = combo->itemData(index);
        // Copied out before PostEditor, which closes the combo that holds it.
        const QString value = data.isValid() ? data.toString() : combo->itemText(index);
        // The editor goes first; its edit may rebuild the rows, and the row with them.
        const unsigned generation = grid->GetGeneration();
        grid->PostEditor();
        // An unchanged generation means ClearRows has not run, so the row pointer still holds.
        // After a rebuild the choice is dropped.
        if (grid->GetGeneration() == generation)
            grid->ChooseItem(*target, value);
    });
    return combo;
}

QWidget* TdxInspectorDelegate::CreateButtonEditor(QWidget* parent, TdxInspectorRow& row) const
{
    auto* editor = new TdxButtonEdit(parent);
    // A popup row's text changes through its memo alone. Read-only also makes setModelData skip
    // the box, so closing this editor commits nothing.
    editor->Edit()->setReadOnly(row.GetReadOnly() || row.GetKind() == TdxRowKind::Popup);
    TdxInspector* grid = &FGrid;
    TdxInspectorRow* target = &row;
    bool popup = row.GetKind() == TdxRowKind::Popup;
    // Enter, Tab, Esc and the focus leaving reach the text box, not the editor around it.
    editor->Edit()->installEventFilter(const_cast<TdxInspectorDelegate*>(this));
    connect(editor->Button(), &QToolButton::clicked, editor, [grid, target, popup] {
        if (popup)
            grid->OpenPopup(*target);
        else
            grid->ClickButton(*target);
    });
    return editor;
}

QWidget* TdxInspectorDelegate::CreateSpinEditor(QWidget* parent, TdxInspectorRow& row) const
{
    auto* spin = new QSpinBox(parent);
    spin->setFrame(false);
    spin->setRange(row.GetMinValue(), row.GetMaxValue());
    // A step of zero or less falls back to 1, so the arrows still move the value upwards and
    // downwards.
    spin->setSingleStep(row.GetStep() > 0 ? row.GetStep() : 1);
    return spin;
}

void TdxInspectorDelegate::setEditorData(QWidget* editor, const QModelIndex&) const
{
    TdxInspectorRow* row = RowOfEditor(editor);
    if (!row)
        return;
    const QString& text = row->GetText();
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        edit->setText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // Looks up the stored value, not the label. A text outside the list gives -1, which
        // selects nothing; an editable combo still shows that text through setEditText below.
        int index = combo->findData(text);
        combo->setCurrentIndex(index);
        if (combo->isEditable())
            combo->setEditText(text);
    } else if (auto* spin = qobject_cast<QSpinBox*>(editor)) {
        // Text that is not a number reads as 0, and the spin box clamps it: with a range of 5 to
        // 10 it shows 5.
        spin->setValue(text.toInt());
    } else if (auto* buttonEdit = dynamic_cast<TdxButtonEdit*>(editor)) {
        buttonEdit->Edit()->setText(text);
    }
}

void TdxInspectorDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex&) const
{
    TdxInspectorRow* row = RowOfEditor(editor);
    if (!row)
        return;
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        FGrid.CommitText(*row, edit->text());
    } else if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // A combo without typing has nothing to commit here; its choice arrives through the
        // activated handler and ChooseItem.
        if (combo->isEditable())
            FGrid.CommitText(*row, combo->currentText());
    } else if (auto* spin = qobject_cast<QSpinBox*>(editor)) {
        FGrid.CommitText(*row, spin->cleanText());
    } else if (auto* buttonEdit = dynamic_cast<TdxButtonEdit*>(editor)) {
        if (!buttonEdit->Edit()->isReadOnly())
            FGrid.CommitText(*row, buttonEdit->Edit()->text());
    }
}

void TdxInspectorDelegate::updateEditorGeometry(
    QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const
{
    editor->setGeometry(option.rect);
}

void TdxInspectorDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const
{
    // The base class deletes the widget later, so the guarded pointer would not be null yet. The
    // comparison keeps the record if another editor has opened meanwhile.
    if (FOpenEditor == editor)
        FOpenEditor = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
}

void TdxInspectorDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    TdxInspectorRow* row = FGrid.RowOf(index);
    // Other kinds need only the cell's text, which the base class paints. These two take their
    // state from the row itself.
    if (!row || (row->GetKind() != TdxRowKind::Check && row->GetKind() != TdxRowKind::ImagePick)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    if (row->GetKind() == TdxRowKind::Check) {
        item.features |= QStyleOptionViewItem::HasCheckIndicator;
        item.checkState = row->IsChecked() ? Qt::Checked : Qt::Unchecked;
    } else {
        // The cell holds the stored value, so the description is looked up here. With items "a"
        // and "b", the text "b" gives index 1 and its description, while "c" gives -1 and is
        // painted as it is.
        int itemIndex = static_cast<int>(row->GetItems().indexOf(row->GetText()));
        item.text = itemIndex >= 0 ? row->ItemDescription(itemIndex) : row->GetText();
        QIcon icon = row->ItemImage(itemIndex);
        if (!icon.isNull()) {
            item.features |= QStyleOptionViewItem::HasDecoration;
            item.icon = icon;
        }
    }
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
}

bool TdxInspectorDelegate::eventFilter(QObject* object, QEvent* event)
{
    QWidget* editor = qobject_cast<QWidget*>(object);
    if (auto* buttonEdit = dynamic_cast<TdxButtonEdit*>(object->parent())) {
        // The view lets an editor go by taking its filter off it; the text box inside keeps
        // this one, and what reaches it then (the focus it loses as the view takes the focus
        // back) is no edit of any row.
        editor = buttonEdit;
        const TdxInspectorRow* row = editor == FOpenEditor ? RowOfEditor(editor) : nullptr;
        if (!row || !FGrid.HoldsEditor(*editor, *row))
            return false;
    }
    // An editor let go belongs to no row any more: its row may be gone.
    if (!editor || editor != FOpenEditor)
        return false;
    if (event->type() == QEvent::KeyPress) {
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        TdxInspectorRow* row = RowOfEditor(editor);
        const QString text = keyEvent->text();
        // Only printable input is filtered, so Enter, Esc and Backspace still work. With a filter
        // that takes digits, "7" passes on and "x" is swallowed by returning true.
        if (row && row->KeyFilter && !text.isEmpty() && text[0].isPrint()) {
            for (QChar c : text)
                if (!row->KeyFilter(c))
                    return true;
        }
    }
    // Passes the outer editor, not the text box that got the event: the base class commits and
    // closes the widget it is given, and the view knows only the outer one.
    return QStyledItemDelegate::eventFilter(editor, event);
}
