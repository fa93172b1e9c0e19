/*
 * Extends Qt's tree view with optional callbacks for changes of the current item, label edits,
 * double clicks and drags within the view. Changes pass through a single-shot timer, so a quick
 * series gives one OnChange. A label edit runs from the delegate through EnterEdit and
 * setModelData to ExitEdit, with FExitSent keeping the exit to one call. A drag sets FDraggedItem
 * before its blocking exec; the drag events read it meanwhile, and it is cleared before OnEndDrag.
 * A second timer scrolls while the pointer rests near the top or bottom edge.
 */
#include "platform/qt/controls/tree_view_ex.h"

#include "platform/qt/controls/focus_tracking.h"

#include <QDrag>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>

namespace {

// In pixels; the interval below is in milliseconds.
constexpr int kScrollBand = 10;
constexpr int kDragScrollInterval = 200;
// What a drag of an item carries when no handler gives it data.
constexpr char kTreeItemMimeType[] = "application/x-morvane-tree-item";

} // namespace

// Answers -1 to scroll up, 1 to scroll down and 0 for neither. With a height of 100, y from 0 to
// 10 gives -1, 90 to 100 gives 1, and the rest, including points outside, gives 0. Where the bands
// overlap in a very low view, the top one wins.
int DragScrollDirection(int y, int height)
{
    if (y >= 0 && y <= kScrollBand)
        return -1;
    if (height - y >= 0 && height - y <= kScrollBand)
        return 1;
    return 0;
}

// Gives the view the start and the end of each label edit.
class TTreeViewExDelegate : public QStyledItemDelegate {
public:
    explicit TTreeViewExDelegate(TTreeViewEx* view)
        : QStyledItemDelegate(view)
        , FView(view)
    {
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* edit = qobject_cast<QLineEdit*>(editor);
        // Asked again when the item changes during the edit: the typing stays.
        if (!edit || edit->property("morvaneEntered").toBool())
            return;
        // Marks the editor as filled, so OnEnterEdit runs once for each editor.
        edit->setProperty("morvaneEntered", true);
        QString text = index.data(Qt::DisplayRole).toString();
        // The handler gets the text by reference and may change what the editor starts with.
        FView->EnterEdit(index, text);
        edit->setText(text);
        edit->selectAll();
    }

    // With an OnEdited handler nothing is written to the model here; the handler gets the text and
    // decides. Without one, Qt's default stores it.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        auto* edit = qobject_cast<QLineEdit*>(editor);
        if (edit && FView->OnEdited)
            FView->OnEdited(*FView, index, edit->text());
        else
            QStyledItemDelegate::setModelData(editor, model, index);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        // Sent before the base class, which commits on a loss of focus, so here OnExitEdit comes
        // before OnEdited. When Enter ends the edit, the commit comes first and closeEditor sends
        // the exit afterwards.
        if (event->type() == QEvent::FocusOut)
            FView->ExitEdit();
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    TTreeViewEx* FView;
};

TTreeViewEx::TTreeViewEx(QWidget* parent)
    : QTreeView(parent)
    , FChangeTimer(new QTimer(this))
    , FDragScrollTimer(new QTimer(this))
{
    setItemDelegate(new TTreeViewExDelegate(this));
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(false);
    // Scrolling near the edges follows its own rule (DragScrollTick).
    setAutoScroll(false);
    FChangeTimer->setSingleShot(true);
    // Reads the current item when the timer fires, not when it was started, so the handler gets
    // the latest one. The index is invalid if nothing is current by then.
    connect(FChangeTimer, &QTimer::timeout, this, [this] {
        if (OnChange)
            OnChange(*this, currentIndex());
    });
    FDragScrollTimer->setInterval(kDragScrollInterval);
    connect(FDragScrollTimer, &QTimer::timeout, this, &TTreeViewEx::DragScrollTick);
}

TTreeViewEx::~TTreeViewEx() = default;

void TTreeViewEx::setModel(QAbstractItemModel* model)
{
    QTreeView::setModel(model);
    // QTreeView::setModel installs a new selection model, so the connection is made after it, for
    // each model anew.
    if (selectionModel())
        connect(selectionModel(), &QItemSelectionModel::currentChanged, FChangeTimer,
            [this] { FChangeTimer->start(FChangeDelay); });
}

void TTreeViewEx::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end)
{
    // Left alone, the view and its selection model would make a neighbour current, and the
    // holder would take it for the user's choice (an undone creation selecting some other
    // element, which the next Delete would then remove).
    QModelIndex removed = currentIndex();
    // Climbs from the current item to its ancestor directly under parent. If rows 2 to 3 go and
    // the current item lies deep below row 2, this ends at row 2, inside the range. It ends
    // invalid when the current item is not under parent.
    while (removed.isValid() && removed.parent() != parent) {
        removed = removed.parent();
    }
    if (removed.isValid() && removed.row() >= start && removed.row() <= end && selectionModel()) {
        // Must come before the base call, which would pick the neighbour. Clearing also changes
        // the current item, so OnChange follows with an invalid index.
        selectionModel()->clear();
    }
    QTreeView::rowsAboutToBeRemoved(parent, start, end);
}

void TTreeViewEx::SetEnabledLook(bool enabled)
{
    setEnabled(enabled);
    QPalette colours = palette();
    // Enabling sets white, whatever the background was before.
    colours.setColor(QPalette::Base, enabled ? QColor(Qt::white) : colours.color(QPalette::Button));
    setPalette(colours);
}

void TTreeViewEx::ClearSelectionWhenLeaving(QWidget* frame)
{
    TrackFrameFocus(frame, this, [this](bool entered) {
        if (!entered) {
            setCurrentIndex(QModelIndex());
            clearSelection();
        }
    });
}

// AllEditTriggers opens the editor whichever triggers the view allows. Answers false for an
// invalid item or one that cannot be edited.
bool TTreeViewEx::EditItem(const QModelIndex& item)
{
    if (!item.isValid())
        return false;
    setCurrentIndex(item);
    return edit(item, QAbstractItemView::AllEditTriggers, nullptr);
}

void TTreeViewEx::EnterEdit(const QModelIndex& item, QString& text)
{
    FEditedItem = item;
    FExitSent = false;
    if (OnEnterEdit)
        OnEnterEdit(*this, item, text);
}

void TTreeViewEx::ExitEdit()
{
    if (FExitSent)
        return;
    // Set before the handler runs, so a handler that moves the focus does not cause a second call.
    FExitSent = true;
    if (OnExitEdit)
        OnExitEdit(*this, FEditedItem);
}

void TTreeViewEx::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Covers edits that end without a loss of focus. The edited item is forgotten only after this,
    // since the handler receives it.
    ExitEdit();
    QTreeView::closeEditor(editor, hint);
    FEditedItem = QPersistentModelIndex();
}

void TTreeViewEx::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex pressed = indexAt(event->position().toPoint());
    // The branch area (expand and collapse) selects nothing.
    const bool onItem = pressed.isValid() && visualRect(pressed).contains(event->position().toPoint());
    QTreeView::mousePressEvent(event);
    if (!onItem)
        return;
    if (currentIndex() != pressed)
        setCurrentIndex(pressed);
    // Pressing the current item announces it again.
    FChangeTimer->start(FChangeDelay);
    // Comes last, so the item under the pointer is already current when the menu opens.
    if (event->button() == Qt::RightButton && FPopupMenu)
        FPopupMenu->popup(event->globalPosition().toPoint());
}

void TTreeViewEx::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTreeView::mouseDoubleClickEvent(event);
    const QModelIndex clicked = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && clicked.isValid() && clicked == currentIndex() && OnDblClick)
        OnDblClick(*this, clicked);
}

void TTreeViewEx::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter acts as a double click, except during a label edit, where it belongs to the editor. It
    // is accepted even without a handler, so it does not travel on to a parent.
    if (enter && state() != QAbstractItemView::EditingState) {
        if (OnDblClick && currentIndex().isValid())
            OnDblClick(*this, currentIndex());
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void TTreeViewEx::startDrag(Qt::DropActions)
{
    const QModelIndex item = currentIndex();
    if (!item.isValid())
        return;
    FDraggedItem = item;
    QMimeData* data = OnStartDrag ? OnStartDrag(*this, item) : nullptr;
    if (!data) {
        // Qt starts no drag without data, so an empty entry is supplied. The drag takes ownership
        // of the data either way.
        data = new QMimeData;
        data->setData(QLatin1String(kTreeItemMimeType), QByteArray());
    }
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    // Returns only after the drop or a cancel.
    drag->exec(Qt::MoveAction | Qt::CopyAction | Qt::LinkAction, Qt::MoveAction);
    StopDragScroll();
    // Copied so that OnEndDrag still gets the item after the field is cleared. The handler runs
    // after a cancelled drag too.
    const QModelIndex dragged = FDraggedItem;
    FDraggedItem = QPersistentModelIndex();
    if (OnEndDrag)
        OnEndDrag(*this, dragged);
}

// Without an OnDragOver handler every target is refused, as are drags from elsewhere.
bool TTreeViewEx::AcceptsDrop(QDropEvent* event) const
{
    if (event->source() != this || !FDraggedItem.isValid())
        return false;
    const QModelIndex target = indexAt(event->position().toPoint());
    return target.isValid() && OnDragOver
        && OnDragOver(const_cast<TTreeViewEx&>(*this), FDraggedItem, target);
}

void TTreeViewEx::dragEnterEvent(QDragEnterEvent* event)
{
    // Only this view's own items; the target is checked as the pointer moves.
    if (event->source() == this)
        event->acceptProposedAction();
    else
        event->ignore();
}

void TTreeViewEx::dragMoveEvent(QDragMoveEvent* event)
{
    FDragPoint = event->position().toPoint();
    // Started only when idle: restarting at each move would put off the tick for as long as the
    // pointer keeps moving.
    if (event->source() == this && DragScrollDirection(FDragPoint.y(), viewport()->height()) != 0
        && !FDragScrollTimer->isActive())
        FDragScrollTimer->start();
    if (AcceptsDrop(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TTreeViewEx::dragLeaveEvent(QDragLeaveEvent* event)
{
    StopDragScroll();
    QTreeView::dragLeaveEvent(event);
}

void TTreeViewEx::dropEvent(QDropEvent* event)
{
    StopDragScroll();
    // Asked again for the exact drop point. The base class is not called, so Qt moves no rows
    // itself and the change is left to OnDragDrop.
    if (!AcceptsDrop(event)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    if (OnDragDrop)
        OnDragDrop(*this, FDraggedItem, indexAt(event->position().toPoint()));
}

// Uses the last point seen by dragMoveEvent, so scrolling goes on while the pointer rests, and
// stops by itself once that point is outside both bands.
void TTreeViewEx::DragScrollTick()
{
    const int direction = DragScrollDirection(FDragPoint.y(), viewport()->height());
    if (direction == 0 || !FDraggedItem.isValid()) {
        StopDragScroll();
        return;
    }
    verticalScrollBar()->triggerAction(
        direction < 0 ? QAbstractSlider::SliderSingleStepSub : QAbstractSlider::SliderSingleStepAdd);
}

void TTreeViewEx::StopDragScroll()
{
    FDragScrollTimer->stop();
}
