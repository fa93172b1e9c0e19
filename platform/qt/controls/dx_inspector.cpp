#include "platform/qt/controls/dx_inspector.h"

#include "platform/qt/controls/dx_inspector_delegate.h"

#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A value cell shows at most this many characters, more than any cell is wide: the cell elides
// the rest with "…", and an unbroken value of a million characters took seconds at each paint.
// The editor still gets the whole text.
constexpr qsizetype kCellTextLimit = 1000;

constexpr int kCaptionRole = Qt::UserRole + 1;

// The memo of a popup row: a window of its own that closes when the user clicks elsewhere,
// and hands its text back once, when it closes.
class TdxPopupMemo : public QFrame {
public:
    TdxPopupMemo(QWidget* owner, const TdxInspectorRow& row, const QString& text,
        std::function<void(const QString&)> closed)
        : QFrame(owner, Qt::Popup)
        , FClosed(std::move(closed))
    {
        setAttribute(Qt::WA_DeleteOnClose);
        setFrameShape(QFrame::Box);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(2, 2, 2, 2);
        if (!row.GetPopupCaption().isEmpty())
            layout->addWidget(new QLabel(row.GetPopupCaption(), this));
        FMemo = new QPlainTextEdit(this);
        FMemo->setObjectName("PopupMemo");
        FMemo->setTabChangesFocus(false);
        if (!row.GetPopupFontFamily().isEmpty())
            FMemo->setFont(QFont(row.GetPopupFontFamily()));
        FMemo->setPlainText(text);
        layout->addWidget(FMemo);
        resize(row.GetPopupSize());
    }

    void ShowBelow(const QRect& cell, QWidget* view)
    {
        move(view->mapToGlobal(cell.bottomLeft()));
        show();
        FMemo->setFocus();
    }

protected:
    void hideEvent(QHideEvent* event) override
    {
        QFrame::hideEvent(event);
        if (auto closed = std::exchange(FClosed, nullptr))
            closed(FMemo->toPlainText());
    }

private:
    QPlainTextEdit* FMemo;
    std::function<void(const QString&)> FClosed;
};

} // namespace

TdxInspector::TdxInspector(QWidget* parent)
    : QTreeWidget(parent)
    , FDelegate(new TdxInspectorDelegate(*this))
{
    setColumnCount(2);
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setIndentation(10);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked
        | QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
        | QAbstractItemView::AnyKeyPressed);
    setItemDelegateForColumn(1, FDelegate);
    // A stretched last section never shrinks below its first width, which pushed the editors'
    // arrows and buttons past the right edge of a narrow grid; a stretching section does.
    header()->setStretchLastSection(false);
    header()->setMinimumSectionSize(1);
    header()->setSectionResizeMode(0, QHeaderView::Fixed);
    header()->setSectionResizeMode(1, QHeaderView::Stretch);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FitColumns();
    connect(this, &QTreeWidget::currentItemChanged, this,
        [this](QTreeWidgetItem* current, QTreeWidgetItem* previous) {
            HandleCurrentItemChanged(current, previous);
        });
    connect(qApp, &QApplication::focusChanged, this,
        [this](QWidget* old, QWidget* now) { HandleFocusChanged(old, now); });
}

TdxInspector::~TdxInspector()
{
    FClearing = true;
    disconnect(qApp, nullptr, this, nullptr);
}

void TdxInspector::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    QTreeWidget::scrollTo(index, hint);
    // Without a horizontal scroll bar a sideways shift (an editor made visible in a narrow
    // grid) could never be undone: the captions would stay cut off.
    horizontalScrollBar()->setValue(0);
}

TdxInspectorRow* TdxInspector::AddCategory(const QString& caption)
{
    auto* item = new QTreeWidgetItem(this);
    item->setFirstColumnSpanned(true);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    auto& row
        = *FRows.emplace_back(std::make_unique<TdxInspectorRow>(*this, TdxRowKind::Category, nullptr, item));
    item->setData(0, kCaptionRole, QVariant::fromValue(static_cast<void*>(&row)));
    row.SetCaption(caption);
    return &row;
}

TdxInspectorRow* TdxInspector::AddRow(TdxInspectorRow* category, TdxRowKind kind)
{
    auto* item = category ? new QTreeWidgetItem(category->GetItem()) : new QTreeWidgetItem(this);
    auto& row = *FRows.emplace_back(std::make_unique<TdxInspectorRow>(*this, kind, category, item));
    item->setData(0, kCaptionRole, QVariant::fromValue(static_cast<void*>(&row)));
    UpdateRow(row);
    return &row;
}

void TdxInspector::SetDividerPos(int position)
{
    FDividerPos = position;
    FitColumns();
}

void TdxInspector::ClearRows()
{
    // Closing the editor first, so that a half-typed text is dropped with its row.
    FClearing = true;
    if (QWidget* editor = FDelegate->GetOpenEditor())
        closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    clear();
    FRows.clear();
    ++FGeneration;
    FCaptionNeed = 0;
    FClearing = false;
    FitColumns();
}

TdxInspectorRow* TdxInspector::GetRowAt(int index) const
{
    return index >= 0 && index < GetRowCount() ? FRows[index].get() : nullptr;
}

TdxInspectorRow* TdxInspector::RowOf(const QTreeWidgetItem* item) const
{
    return item ? static_cast<TdxInspectorRow*>(item->data(0, kCaptionRole).value<void*>()) : nullptr;
}

TdxInspectorRow* TdxInspector::RowOf(const QModelIndex& index) const
{
    return RowOf(itemFromIndex(index.siblingAtColumn(0)));
}

TdxInspectorRow* TdxInspector::GetFocusedRow() const
{
    return RowOf(currentItem());
}

void TdxInspector::SetFocusedRow(TdxInspectorRow* row)
{
    setCurrentItem(row ? row->GetItem() : nullptr, row && !row->IsCategory() ? 1 : 0);
}

// Rows changed in a run are drawn once, when the event loop comes round, without holding the
// grid's painting: letting it go again would redraw every row even when no text changed, as
// when the values are refreshed after each of a script's edits.
void TdxInspector::BeginUpdate()
{
    ++FUpdateCount;
}

void TdxInspector::EndUpdate()
{
    if (FUpdateCount > 0 && --FUpdateCount == 0)
        FitColumns();
}

void TdxInspector::FullExpand()
{
    expandAll();
}

void TdxInspector::SetRowImages(const QList<QIcon>& images)
{
    FRowImages = images;
    for (auto& row : FRows)
        UpdateRow(*row);
}

void TdxInspector::PostEditor()
{
    if (QWidget* editor = FDelegate->GetOpenEditor()) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void TdxInspector::commitData(QWidget* editor)
{
    if (editor && editor == FDelegate->GetOpenEditor())
        QTreeWidget::commitData(editor);
}

void TdxInspector::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (editor && editor == FDelegate->GetOpenEditor())
        QTreeWidget::closeEditor(editor, hint);
}

bool TdxInspector::HoldsEditor(const QWidget& editor, const TdxInspectorRow& row) const
{
    const QModelIndex index = indexFromItem(row.GetItem(), 1);
    return indexWidget(index) == &editor || indexWidget(index.siblingAtColumn(0)) == &editor;
}

bool TdxInspector::IsEditing() const
{
    return FDelegate->GetOpenEditor() != nullptr;
}

void TdxInspector::CommitText(TdxInspectorRow& row, const QString& text)
{
    if (FClearing || row.GetReadOnly() || text == row.GetText())
        return;
    row.SetText(text);
    // Handlers are copied before they run: one may rebuild the rows, and the row with them.
    if (auto handler = OnEdited)
        handler(row);
}

void TdxInspector::ToggleCheck(TdxInspectorRow& row)
{
    if (row.GetKind() != TdxRowKind::Check || row.GetReadOnly())
        return;
    row.SetText(row.IsChecked() ? QStringLiteral("False") : QStringLiteral("True"));
    if (auto handler = row.OnToggleClick)
        handler(row);
}

void TdxInspector::ChooseItem(TdxInspectorRow& row, const QString& value)
{
    if (row.GetReadOnly())
        return;
    row.SetText(value);
    if (auto handler = row.OnCloseUp)
        handler(row);
}

void TdxInspector::ClickButton(TdxInspectorRow& row)
{
    if (auto handler = row.OnButtonClick)
        handler(row);
}

void TdxInspector::OpenPopup(TdxInspectorRow& row)
{
    QString text = row.GetText();
    if (row.OnPopup)
        row.OnPopup(row, text);
    QTreeWidgetItem* item = row.GetItem();
    auto* memo = new TdxPopupMemo(
        this, row, text, [this, item, generation = FGeneration](const QString& closedText) {
            // The rows may have been rebuilt while the memo was open.
            if (TdxInspectorRow* current = generation == FGeneration ? RowOf(item) : nullptr;
                current && current->OnPopupClose) {
                auto handler = current->OnPopupClose;
                handler(*current, closedText);
            }
        });
    memo->ShowBelow(visualItemRect(item), viewport());
}

void TdxInspector::UpdateRow(TdxInspectorRow& row)
{
    QTreeWidgetItem* item = row.GetItem();
    QFont font = this->font();
    font.setBold(row.IsCategory() || row.GetBoldCaption());
    item->setFont(0, font);
    item->setText(0, row.GetCaption());
    QBrush brush = palette().brush(row.GetGray() ? QPalette::Disabled : QPalette::Active, QPalette::Text);
    item->setForeground(0, brush);
    item->setForeground(1, brush);
    int image = row.GetImageIndex();
    item->setIcon(0, image >= 0 && image < FRowImages.size() ? FRowImages[image] : QIcon());
    // A category's caption spans both columns.
    if (const int need = row.IsCategory() ? 0 : CaptionNeed(row); need > FCaptionNeed) {
        FCaptionNeed = need;
        if (FUpdateCount == 0)
            FitColumns();
    }
    if (row.IsCategory()) {
        item->setBackground(0, palette().button());
        return;
    }
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    bool opensEditor = row.GetKind() == TdxRowKind::ButtonText || row.GetKind() == TdxRowKind::Popup
        || (!row.GetReadOnly() && row.GetKind() != TdxRowKind::Check);
    if (opensEditor)
        flags |= Qt::ItemIsEditable;
    item->setFlags(flags);
    const QString& text = row.GetText();
    item->setText(1, text.size() > kCellTextLimit ? text.left(kCellTextLimit) + QChar(0x2026) : text);
}

void TdxInspector::mousePressEvent(QMouseEvent* event)
{
    QModelIndex index = indexAt(event->position().toPoint());
    TdxInspectorRow* row = RowOf(index);
    QTreeWidget::mousePressEvent(event);
    if (row && row->GetKind() == TdxRowKind::Check && index.column() == 1
        && event->button() == Qt::LeftButton)
        ToggleCheck(*row);
}

void TdxInspector::keyPressEvent(QKeyEvent* event)
{
    TdxInspectorRow* row = GetFocusedRow();
    if (row && row->GetKind() == TdxRowKind::Check && event->key() == Qt::Key_Space) {
        ToggleCheck(*row);
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void TdxInspector::drawRow(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QTreeWidget::drawRow(painter, option, index);
    // Grid lines between rows and between the two columns.
    painter->save();
    painter->setPen(palette().color(QPalette::Button));
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    if (TdxInspectorRow* row = RowOf(index); row && !row->IsCategory()) {
        int x = columnViewportPosition(1) - 1;
        painter->drawLine(x, option.rect.top(), x, option.rect.bottom());
    }
    painter->restore();
}

void TdxInspector::resizeEvent(QResizeEvent* event)
{
    QTreeWidget::resizeEvent(event);
    FitColumns();
}

int TdxInspector::CaptionNeed(const TdxInspectorRow& row) const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QModelIndex index = indexFromItem(row.GetItem(), 0);
    int depth = rootIsDecorated() ? 1 : 0;
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        ++depth;
    return depth * indentation() + itemDelegateForIndex(index)->sizeHint(option, index).width();
}

void TdxInspector::FitColumns()
{
    const int width = viewport()->width();
    // Room for a few characters beside a drop-down's arrow or an editor's button.
    const int valueLeast = fontMetrics().averageCharWidth() * 6
        + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) + 8;
    const int wanted = std::max(FDividerPos, FCaptionNeed);
    setColumnWidth(0, std::max(std::min(wanted, width - valueLeast), std::min(wanted, width / 3)));
}

void TdxInspector::HandleCurrentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous)
{
    if (FClearing)
        return;
    // Value rows are edited in the value column: moving onto one opens its editor.
    TdxInspectorRow* row = RowOf(current);
    if (row && !row->IsCategory() && currentColumn() != 1)
        setCurrentItem(current, 1);
    if (OnChangeNode)
        OnChangeNode(RowOf(previous), row);
}

void TdxInspector::HandleFocusChanged(QWidget* old, QWidget* now)
{
    bool wasInside = IsOwnWidget(old);
    bool isInside = IsOwnWidget(now);
    if (!wasInside && isInside && OnEnter)
        OnEnter();
    // A popup memo belongs to the grid: moving into it is no exit.
    if (wasInside && !isInside && now && OnExit)
        OnExit();
}

bool TdxInspector::IsOwnWidget(const QWidget* widget) const
{
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (w == this)
            return true;
    return false;
}
