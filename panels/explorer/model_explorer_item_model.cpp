/*
 * Presents the explorer's node tree to Qt views without copying it: an index carries the node's
 * pointer, and its row is the node's place among its siblings. Views read through index, parent
 * and data. Changes come the other way: the explorer, as the observed side, calls a Before and an
 * After method around each structural change, and these become Qt's begin and end calls. Before
 * methods read the old positions, so they must run while the tree is still unchanged.
 */
#include "panels/explorer/model_explorer_item_model.h"

#include "panels/common/shown_text.h"
#include "panels/explorer/model_explorer.h"
#include "panels/explorer/tree_node.h"
#include "platform/qt/images/image_list.h"

TModelExplorerItemModel::TModelExplorerItemModel(PModelExplorer& explorer, QObject* parent)
    : QAbstractItemModel(parent)
    , FExplorer(explorer)
{
    // The explorer is held by reference and must outlive this model, whose destructor calls it
    // again to unregister.
    FExplorer.SetObserver(this);
}

TModelExplorerItemModel::~TModelExplorerItemModel()
{
    FExplorer.SetObserver(nullptr);
}

void TModelExplorerItemModel::SetImages(const TImageList* images)
{
    if (images == FImages)
        return;
    // The layout signals make attached views lay out their rows again, as new pictures may differ
    // in size.
    emit layoutAboutToBeChanged();
    FImages = images;
    emit layoutChanged();
}

// The pointer is not checked against the tree, so an index may be used only while its node lives.
PTreeNode* TModelExplorerItemModel::NodeOf(const QModelIndex& index)
{
    return index.isValid() ? static_cast<PTreeNode*>(index.internalPointer()) : nullptr;
}

QModelIndex TModelExplorerItemModel::IndexOf(const PTreeNode* node) const
{
    return node ? createIndex(node->GetIndex(), 0, const_cast<PTreeNode*>(node)) : QModelIndex();
}

QModelIndex TModelExplorerItemModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0)
        return {};
    if (!parent.isValid())
        return row == 0 && FExplorer.GetRoot() ? IndexOf(FExplorer.GetRoot()) : QModelIndex();
    PTreeNode* node = NodeOf(parent);
    return node && node->GetChildAt(row) ? IndexOf(node->GetChildAt(row)) : QModelIndex();
}

QModelIndex TModelExplorerItemModel::parent(const QModelIndex& child) const
{
    const PTreeNode* node = NodeOf(child);
    return node ? IndexOf(node->GetParent()) : QModelIndex();
}

int TModelExplorerItemModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return FExplorer.GetRoot() ? 1 : 0;
    // By Qt's convention only column 0 has children.
    if (parent.column() != 0)
        return 0;
    return NodeOf(parent)->GetChildCount();
}

// Qt's default answers through rowCount, which would take a child count merely to draw a row's
// expander.
bool TModelExplorerItemModel::hasChildren(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return FExplorer.GetRoot() != nullptr;
    if (parent.column() != 0)
        return false;
    return NodeOf(parent)->HasChildren();
}

int TModelExplorerItemModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant TModelExplorerItemModel::data(const QModelIndex& index, int role) const
{
    const PTreeNode* node = NodeOf(index);
    if (!node)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // Elided at each paint: a name of a million characters took seconds each time.
        return ShownText(node->GetItemText(), kShownLineLimit).Text;
    // The whole text, without the limit put on the displayed one.
    case Qt::EditRole:
        return QString::fromStdString(node->GetItemText());
    case Qt::DecorationRole:
        if (FImages && node->GetImageIndex() >= 0)
            return FImages->GetIcon(node->GetImageIndex());
        return {};
    default:
        return {};
    }
}

Qt::ItemFlags TModelExplorerItemModel::flags(const QModelIndex& index) const
{
    const PTreeNode* node = NodeOf(index);
    if (!node)
        return Qt::NoItemFlags;
    // Every node accepts drops at this level; whether a target suits the dragged element is for
    // CanDropOn to say. Without an element there is nothing to rename or move, so editing and
    // dragging stay off.
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled;
    if (node->GetModel())
        flags |= Qt::ItemIsEditable | Qt::ItemIsDragEnabled;
    return flags;
}

bool TModelExplorerItemModel::setData(const QModelIndex&, const QVariant&, int)
{
    // Views cannot write through the model; edited labels go through the explorer's LabelEdited.
    return false;
}

void TModelExplorerItemModel::BeforeReset()
{
    beginResetModel();
}

void TModelExplorerItemModel::AfterReset()
{
    endResetModel();
}

void TModelExplorerItemModel::BeforeInsert(PTreeNode* parent, int row)
{
    // One row per call: a node that arrives with a subtree still counts as a single row of its
    // parent.
    beginInsertRows(IndexOf(parent), row, row);
}

void TModelExplorerItemModel::AfterInsert()
{
    endInsertRows();
}

void TModelExplorerItemModel::BeforeRemove(PTreeNode* node)
{
    beginRemoveRows(IndexOf(node->GetParent()), node->GetIndex(), node->GetIndex());
}

void TModelExplorerItemModel::AfterRemove()
{
    endRemoveRows();
}

void TModelExplorerItemModel::BeforeMove(PTreeNode* node, PTreeNode* newParent, int row)
{
    // Qt counts the target row with the node still in its old place: moving row 1 behind the last
    // of 4 siblings takes row 4, not 3. It refuses a move that changes nothing, such as row 2 to
    // row 2 or 3 of the same parent, or one into the node's own subtree. FMoving keeps the answer
    // so that AfterMove ends what was begun here.
    FMoving = beginMoveRows(
        IndexOf(node->GetParent()), node->GetIndex(), node->GetIndex(), IndexOf(newParent), row);
    // A move Qt cannot express is told as a reset instead.
    if (!FMoving)
        beginResetModel();
}

void TModelExplorerItemModel::AfterMove()
{
    if (FMoving)
        endMoveRows();
    else
        endResetModel();
}

void TModelExplorerItemModel::BeforeReorder(PTreeNode* parent)
{
    emit layoutAboutToBeChanged(
        { QPersistentModelIndex(IndexOf(parent)) }, QAbstractItemModel::VerticalSortHint);
}

// Needs the nodes to have their new indexes already. A child sorted from row 3 to row 0 still has
// a persistent index saying 3; it is replaced by one saying 0 with the same node, so selection and
// expansion follow the node.
void TModelExplorerItemModel::AfterReorder(PTreeNode* parent)
{
    // Persistent indexes of the parent's children take their new rows; deeper ones keep
    // theirs, since a row is counted within its own parent.
    const QModelIndexList persistent = persistentIndexList();
    for (const QModelIndex& index : persistent) {
        const PTreeNode* node = NodeOf(index);
        if (node && node->GetParent() == parent && node->GetIndex() != index.row())
            changePersistentIndex(
                index, createIndex(node->GetIndex(), index.column(), const_cast<PTreeNode*>(node)));
    }
    emit layoutChanged({ QPersistentModelIndex(IndexOf(parent)) }, QAbstractItemModel::VerticalSortHint);
}

void TModelExplorerItemModel::NodeChanged(PTreeNode* node)
{
    const QModelIndex index = IndexOf(node);
    // No roles are named, so views take text and picture alike as changed.
    emit dataChanged(index, index);
}
