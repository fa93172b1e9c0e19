/*
 * Connects a tree view to the explorer behind it: what the user does in the view reaches the
 * explorer as calls on nodes, and the explorer's changes come back through the item model. Element
 * changes are taken in at once when they come singly, and gathered into batches when they stream
 * in while the tree is visible. A batch ends by timer, by age, or early when input or a question
 * about the tree needs it up to date. Requests to show an element are kept as one pending element,
 * selected once the panel is visible and its row can exist.
 */
#include "panels/explorer/model_explorer_panel.h"

#include "diagrams/editor/element_drag.h"
#include "framework/model/model.h"
#include "nls/flat_panel.h"
#include "panels/explorer/model_explorer.h"
#include "panels/explorer/model_explorer_item_model.h"
#include "panels/explorer/tree_node.h"
#include "platform/qt/controls/tree_view_ex.h"

#include <QLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A batch is taken in once no change came for this long, or once it has waited the longest.
constexpr int QueueQuietMs = 25;
// Counted from the first change of a batch, so an unbroken stream cannot put the update off for
// good.
constexpr auto QueueLongest = std::chrono::milliseconds(150);
// Changes come one per turn of the event loop when the next one follows a turn this soon.
constexpr auto QueueStreamGap = std::chrono::milliseconds(100);

} // namespace

// The item model holds a reference to the explorer, so the explorer has to be constructed before
// it and outlive it.
TModelExplorerPanel::TModelExplorerPanel(QWidget* parent)
    : TFrame(parent)
    , FExplorer(std::make_unique<PModelExplorer>())
    , FClientPanel(new TFlatPanel(this))
    , FTreeView(new TTreeViewEx(FClientPanel))
    , FItemModel(new TModelExplorerItemModel(*FExplorer, this))
    , FQueueTimer(new QTimer(this))
    , FTurnTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("ModelExplorerPanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FClientPanel);
    FClientPanel->setObjectName(QStringLiteral("ClientPanel"));
    FClientPanel->layout()->addWidget(FTreeView);
    FTreeView->setObjectName(QStringLiteral("ModelTreeView"));
    FTreeView->setFrameShape(QFrame::NoFrame);
    FTreeView->setIndentation(19);
    FTreeView->SetChangeDelay(50);
    FTreeView->setModel(FItemModel);
    ConnectTree();
    FTreeView->ClearSelectionWhenLeaving(this);
    FQueueTimer->setSingleShot(true);
    connect(FQueueTimer, &QTimer::timeout, this, [this] { QueueTimeout(); });
    // With an interval of zero it fires when the event loop is next free, so the time it records
    // is the end of the turn in which a change was taken in.
    FTurnTimer->setSingleShot(true);
    FTurnTimer->setInterval(0);
    connect(
        FTurnTimer, &QTimer::timeout, this, [this] { FTurnAfterChange = std::chrono::steady_clock::now(); });
    // Keys and focus go to the view itself, mouse and drag events to its viewport, so both are
    // watched.
    FTreeView->installEventFilter(this);
    FTreeView->viewport()->installEventFilter(this);
}

TModelExplorerPanel::~TModelExplorerPanel()
{
    // The view lets go of the item model before the explorer it follows ends.
    FTreeView->setModel(nullptr);
    // Deleted by hand: left to its parent, it would go in the QObject destructor, after the
    // explorer member is already gone.
    delete FItemModel;
    FItemModel = nullptr;
}

PTreeNode* TModelExplorerPanel::NodeAt(const QModelIndex& index) const
{
    return TModelExplorerItemModel::NodeOf(index);
}

void TModelExplorerPanel::ConnectTree()
{
    TTreeViewEx& tree = *FTreeView;
    tree.OnChange = [this](TTreeViewEx&, const QModelIndex& item) { FExplorer->NodeSelected(NodeAt(item)); };
    tree.OnDblClick = [this](TTreeViewEx&, const QModelIndex& item) { FExplorer->NodeOpened(NodeAt(item)); };
    // The editor starts with the explorer's edit text, which may differ from the text of the row.
    // Without a node the text stays as given, but the explorer is still told that editing began.
    tree.OnEnterEdit = [this](TTreeViewEx&, const QModelIndex& item, QString& text) {
        if (PTreeNode* node = NodeAt(item))
            text = QString::fromStdString(FExplorer->GetEditText(node));
        FExplorer->LabelEditBegun();
    };
    tree.OnExitEdit
        = [this](TTreeViewEx&, const QModelIndex& item) { FExplorer->LabelEditEnded(NodeAt(item)); };
    tree.OnEdited = [this](TTreeViewEx&, const QModelIndex& item, const QString& text) {
        FExplorer->LabelEdited(NodeAt(item), text.toStdString());
    };
    tree.OnStartDrag = [this](TTreeViewEx&, const QModelIndex& item) -> QMimeData* {
        PTreeNode* node = NodeAt(item);
        FExplorer->BeginDrag(node);
        // The element's identity lets a diagram take it too.
        return node && node->GetModel() ? NewElementMimeData(node->GetModel()->GetGuid()) : nullptr;
    };
    tree.OnDragOver = [this](TTreeViewEx&, const QModelIndex&, const QModelIndex& target) {
        return FExplorer->CanDropOn(NodeAt(target));
    };
    // The drop passes no target on: the explorer hears of it through CanDropOn while dragging.
    tree.OnDragDrop = [this](TTreeViewEx&, const QModelIndex&, const QModelIndex&) { FExplorer->Drop(); };
    tree.OnEndDrag = [this](TTreeViewEx&, const QModelIndex&) { FExplorer->EndDrag(); };
}

void TModelExplorerPanel::SetImages(const TImageList* images)
{
    FItemModel->SetImages(images);
}

const TImageList* TModelExplorerPanel::GetImages() const
{
    return FItemModel->GetImages();
}

void TModelExplorerPanel::SetPopupMenu(QMenu* menu)
{
    FTreeView->SetPopupMenu(menu);
}

QMenu* TModelExplorerPanel::GetPopupMenu() const
{
    return FTreeView->GetPopupMenu();
}

void TModelExplorerPanel::RebuildTree(bool full, bool lock)
{
    if (lock)
        FTreeView->setUpdatesEnabled(false);
    FExplorer->RebuildTree(full);
    if (full && FExplorer->GetRoot())
        FTreeView->expand(FItemModel->IndexOf(FExplorer->GetRoot()));
    if (lock)
        FTreeView->setUpdatesEnabled(true);
}

// The pending element is forgotten first, so that a later show does not look for it in the emptied
// tree. The selection goes before the nodes it points to.
void TModelExplorerPanel::Clear()
{
    FPendingShow.Set(nullptr);
    FTreeView->setUpdatesEnabled(false);
    FTreeView->setCurrentIndex(QModelIndex());
    FTreeView->clearSelection();
    FExplorer->ClearTree();
    FTreeView->setUpdatesEnabled(true);
}

// Once something is queued, later changes must queue too, or they would overtake it. Otherwise a
// change queues only if an earlier turn took one in and ended under 100 ms ago: with a turn ended
// at 5 ms, a change at 60 ms queues and one at 120 ms does not. While the turn timer still runs,
// the change belongs to the same turn and is taken in directly.
bool TModelExplorerPanel::QueuesChanges() const
{
    return FTreeView->isVisible()
        && (FExplorer->HasQueued()
            || (!FTurnTimer->isActive()
                && std::chrono::steady_clock::now() - FTurnAfterChange < QueueStreamGap));
}

void TModelExplorerPanel::ChangeTakenIn()
{
    if (FTreeView->isVisible() && !FTurnTimer->isActive())
        FTurnTimer->start();
}

void TModelExplorerPanel::AddElements(const POrderedSet& elements)
{
    if (!QueuesChanges()) {
        FExplorer->AddElements(elements);
        ChangeTakenIn();
        return;
    }
    // Asked before queueing, since afterwards the queue is no longer empty.
    const bool first = !FExplorer->HasQueued();
    FExplorer->QueueAddElements(elements);
    ChangeQueued(first);
}

void TModelExplorerPanel::UpdateElements(const POrderedSet& elements)
{
    if (!QueuesChanges()) {
        FExplorer->UpdateElements(elements);
        ChangeTakenIn();
        return;
    }
    const bool first = !FExplorer->HasQueued();
    FExplorer->QueueUpdateElements(elements);
    ChangeQueued(first);
}

// A later change only sets a flag instead of restarting the timer. With changes at 0, 10 and 20 ms
// the timer fires at 25, sees the flag and runs again, and the batch is taken in at 50. When age
// ends the batch here, the timer is left running, and its timeout still shows a pending element.
void TModelExplorerPanel::ChangeQueued(bool first)
{
    const auto now = std::chrono::steady_clock::now();
    if (first) {
        FBatchStart = now;
        FChangesCame = false;
        FQueueTimer->start(QueueQuietMs);
    } else {
        FChangesCame = true;
        if (now - FBatchStart >= QueueLongest)
            FExplorer->ApplyQueued();
    }
}

void TModelExplorerPanel::QueueTimeout()
{
    if (FChangesCame && FExplorer->HasQueued()
        && std::chrono::steady_clock::now() - FBatchStart < QueueLongest) {
        FChangesCame = false;
        FQueueTimer->start(QueueQuietMs);
        return;
    }
    ApplyQueued();
}

void TModelExplorerPanel::ApplyQueued()
{
    FExplorer->ApplyQueued();
    if (FTreeView->isVisible())
        ShowPending();
}

// Keeps the row under the pointer where it was, so that a click hits what the user aimed at. The
// persistent index follows the row through the changes and turns invalid if it is removed. If
// three rows of 20 pixels come in above, the row moves by 60: the bar advances 60 when scrolling
// by pixel, or 3 when scrolling by item.
void TModelExplorerPanel::ApplyQueuedUnder(const QPoint& point)
{
    const QPersistentModelIndex aimed = FTreeView->indexAt(point);
    const int top = aimed.isValid() ? FTreeView->visualRect(aimed).top() : 0;
    FExplorer->ApplyQueued();
    if (!aimed.isValid())
        return;
    const QRect now = FTreeView->visualRect(aimed);
    const int moved = now.top() - top;
    // A row hidden under a collapsed parent has an empty rectangle, which gives no position and
    // would divide by zero below.
    if (moved == 0 || now.height() <= 0)
        return;
    QScrollBar* bar = FTreeView->verticalScrollBar();
    bar->setValue(bar->value()
        + (FTreeView->verticalScrollMode() == QAbstractItemView::ScrollPerPixel ? moved
                                                                                : moved / now.height()));
}

// The queue is taken in before the view handles the event, which is then passed on as usual.
bool TModelExplorerPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (FExplorer->HasQueued()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (watched == FTreeView->viewport()) {
                ApplyQueuedUnder(static_cast<QMouseEvent*>(event)->position().toPoint());
                break;
            }
            [[fallthrough]];
        case QEvent::KeyPress:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            FExplorer->ApplyQueued();
            break;
        default:
            break;
        }
    }
    return TFrame::eventFilter(watched, event);
}

// Pending work is settled first, even while hidden, so the answer agrees with the latest
// ShowElement.
PModel* TModelExplorerPanel::GetSelectedElement() const
{
    FExplorer->ApplyQueued();
    ShowPending();
    const PTreeNode* node = NodeAt(FTreeView->currentIndex());
    return node ? node->GetModel() : nullptr;
}

void TModelExplorerPanel::ShowElement(PModel* element)
{
    FPendingShow.Set(element);
    // The queue's timer shows it once the element's row is there.
    if (FShowQueued || (FExplorer->HasQueued() && FQueueTimer->isActive()))
        return;
    // One posted call serves all requests of a turn; each overwrites the pending element, so only
    // the last is shown.
    FShowQueued = true;
    QTimer::singleShot(0, this, [this] {
        FShowQueued = false;
        if (FTreeView->isVisible())
            ShowPending();
    });
}

void TModelExplorerPanel::ShowPending() const
{
    PModel* element = FPendingShow.Get();
    if (!element)
        return;
    // SelectElement forgets what was pending.
    const_cast<TModelExplorerPanel*>(this)->SelectElement(element);
}

void TModelExplorerPanel::showEvent(QShowEvent* event)
{
    TFrame::showEvent(event);
    ShowPending();
}

// Dropping the pending element first lets a direct selection win over an earlier request. Without
// a node for the element, the current selection stays.
void TModelExplorerPanel::SelectElement(PModel* element)
{
    FPendingShow.Set(nullptr);
    const PTreeNode* node = FExplorer->RevealTreeNode(element);
    if (!node)
        return;
    const QModelIndex index = FItemModel->IndexOf(node);
    FTreeView->setCurrentIndex(index);
    FTreeView->scrollTo(index);
}

void TModelExplorerPanel::FocusElement(PModel* element)
{
    FTreeView->setFocus();
    SelectElement(element);
}

// A nil element means the current row, which is why a pending selection has to be made before it
// is read.
bool TModelExplorerPanel::EditElementName(PModel* element)
{
    FExplorer->ApplyQueued();
    ShowPending();
    if (!element)
        return FTreeView->EditItem(FTreeView->currentIndex());
    const PTreeNode* node = FExplorer->RevealTreeNode(element);
    return node && FTreeView->EditItem(FItemModel->IndexOf(node));
}

void TModelExplorerPanel::ExpandElement(PModel* element, bool recurse)
{
    const PTreeNode* node = FExplorer->RevealTreeNode(element);
    if (!node)
        return;
    const QModelIndex index = FItemModel->IndexOf(node);
    // Expanding recursively asks every node below for its rows, which makes the children of the
    // whole subtree.
    if (recurse)
        FTreeView->expandRecursively(index);
    else
        FTreeView->expand(index);
}

void TModelExplorerPanel::SetEnabled(bool enabled)
{
    setEnabled(enabled);
    FTreeView->SetEnabledLook(enabled);
}
