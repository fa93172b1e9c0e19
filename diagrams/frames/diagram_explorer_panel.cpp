/*
 * Keeps a tree of one root, a fixed node per diagram kind and a node per diagram below its kind,
 * and passes selection, opening and renaming on to the host through callbacks. Nodes hold plain
 * pointers to diagrams, and FDiagrams maps each diagram back to its node. Free notifications keep
 * both valid: whatever is inserted is registered, and it is unregistered on removal or dropped
 * when ObjectFreed reports its end. SetProject does not fill the tree; Rebuild does.
 */
#include "diagrams/frames/diagram_explorer_panel.h"

#include "diagrams/frames/diagram_explorer_kinds.h"
#include "framework/model/diagram.h"
#include "nls/flat_panel.h"
#include "platform/qt/controls/tree_view_ex.h"
#include "platform/qt/images/image_list.h"

#include <QLayout>
#include <QMenu>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

constexpr int RoleRole = Qt::UserRole + 1;
constexpr int KindRole = Qt::UserRole + 2;
constexpr int DiagramRole = Qt::UserRole + 3;
constexpr int ImageRole = Qt::UserRole + 4;
constexpr int FolderImage = 13;

// Items whose pictures come from the host's image list by index.
class TDiagramItems : public QStandardItemModel {
public:
    using QStandardItemModel::QStandardItemModel;

    void SetImages(const TImageList* images)
    {
        FImages = images;
        if (rowCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, 0));
    }

    // The index is stored in the item and turned into an icon when the view asks, so a new image
    // list applies without touching the items. Until a list is set the request goes to the base
    // model.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::DecorationRole && FImages)
            return FImages->GetIcon(QStandardItemModel::data(index, ImageRole).toInt());
        return QStandardItemModel::data(index, role);
    }

private:
    const TImageList* FImages = nullptr;
};

QStandardItem* NewItem(const QString& text, TDiagramExplorerPanel::TNodeRole role, int image)
{
    auto* item = new QStandardItem(text);
    item->setData(role, RoleRole);
    item->setData(image, ImageRole);
    // Diagram nodes alone can be renamed in place; the root and the kind nodes are fixed captions.
    item->setEditable(role == TDiagramExplorerPanel::nrDiagram);
    item->setDragEnabled(false);
    item->setDropEnabled(false);
    return item;
}

} // namespace

TDiagramExplorerPanel::TDiagramExplorerPanel(QWidget* parent)
    : TFrame(parent)
    , FClientPanel(new TFlatPanel(this))
    , FTreeView(new TTreeViewEx(FClientPanel))
    , FItems(new TDiagramItems(this))
{
    setObjectName(QStringLiteral("DiagramExplorerPanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FClientPanel);
    FClientPanel->setObjectName(QStringLiteral("ClientPanel"));
    FClientPanel->layout()->addWidget(FTreeView);
    FTreeView->setObjectName(QStringLiteral("DiagramTreeView"));
    FTreeView->setFrameShape(QFrame::NoFrame);
    FTreeView->setIndentation(19);
    FTreeView->SetChangeDelay(50);
    FTreeView->setDragEnabled(false);
    FTreeView->setModel(FItems);
    BuildKinds();

    TTreeViewEx& tree = *FTreeView;
    // The host also hears of a move to the root or a kind node, then with a null diagram. Double
    // clicks and renames on such nodes are dropped instead.
    tree.OnChange = [this](TTreeViewEx&, const QModelIndex& node) {
        if (OnDiagramSelected)
            OnDiagramSelected(*this, DiagramOf(node));
    };
    tree.OnDblClick = [this](TTreeViewEx&, const QModelIndex& node) {
        if (PDiagram* diagram = DiagramOf(node); diagram && OnOpenDiagram)
            OnOpenDiagram(*this, diagram);
    };
    tree.OnEnterEdit = [this](TTreeViewEx&, const QModelIndex& node, QString&) {
        if (OnDiagramEditEnter)
            OnDiagramEditEnter(*this, DiagramOf(node));
    };
    tree.OnExitEdit = [this](TTreeViewEx&, const QModelIndex& node) {
        if (OnDiagramEditExit)
            OnDiagramEditExit(*this, DiagramOf(node));
    };
    // The new text goes to the host and no item is changed here; UpdateDiagramName sets a caption
    // from the diagram's own name.
    tree.OnEdited = [this](TTreeViewEx&, const QModelIndex& node, const QString& text) {
        if (PDiagram* diagram = DiagramOf(node); diagram && OnRenameDiagram)
            OnRenameDiagram(*this, diagram, text.toStdString());
    };
    FTreeView->ClearSelectionWhenLeaving(this);
}

TDiagramExplorerPanel::~TDiagramExplorerPanel()
{
    // A diagram or project that outlives the panel would otherwise report its end to a destroyed
    // object. SetProject(nullptr) withdraws the project's registration in the same way.
    for (const auto& [diagram, item] : FDiagrams)
        RemoveFreeNotification(const_cast<PObject*>(diagram), this);
    SetProject(nullptr);
}

void TDiagramExplorerPanel::BuildKinds()
{
    FTreeView->setUpdatesEnabled(false);
    FRoot = NewItem(QStringLiteral("Diagrams"), nrRoot, FolderImage);
    FItems->appendRow(FRoot);
    const auto kinds = DiagramExplorerKinds();
    // Kinds are appended in table order, so the row of a kind node equals its kind index.
    // KindIndex and Insert rely on this when they call child(kind).
    for (size_t kind = 0; kind < kinds.size(); ++kind) {
        QStandardItem* item = NewItem(QString::fromUtf8(kinds[kind].Caption), nrKind, FolderImage);
        // The kind lives in the node's data: captions may be translated.
        item->setData(static_cast<int>(kind), KindRole);
        FRoot->appendRow(item);
    }
    FTreeView->setUpdatesEnabled(true);
    FTreeView->expand(FRoot->index());
}

// ---- what a node stands for ----------------------------------------------------------------

TDiagramExplorerPanel::TNodeRole TDiagramExplorerPanel::RoleOf(const QModelIndex& node)
{
    return static_cast<TNodeRole>(node.data(RoleRole).toInt());
}

int TDiagramExplorerPanel::KindOf(const QModelIndex& node)
{
    // An invalid index would read as role 0, so validity is tested first. The answer for other
    // nodes is -1 because 0 is a real kind.
    return node.isValid() && RoleOf(node) == nrKind ? node.data(KindRole).toInt() : -1;
}

PDiagram* TDiagramExplorerPanel::DiagramOf(const QModelIndex& node)
{
    if (!node.isValid() || RoleOf(node) != nrDiagram)
        return nullptr;
    // Insert stored the address of a PDiagram as an integer, so it must be read back as that same
    // type.
    return reinterpret_cast<PDiagram*>(node.data(DiagramRole).value<quintptr>());
}

QModelIndex TDiagramExplorerPanel::KindIndex(int kind) const
{
    // A kind out of range, such as -1, has no child and gives an invalid index.
    return FRoot->child(kind) ? FRoot->child(kind)->index() : QModelIndex();
}

QStandardItem* TDiagramExplorerPanel::ItemOf(const PDiagram* diagram) const
{
    const auto found = FDiagrams.find(diagram);
    return found == FDiagrams.end() ? nullptr : found->second;
}

PDiagram* TDiagramExplorerPanel::GetSelectedDiagram() const
{
    return DiagramOf(FTreeView->currentIndex());
}

// ---- following the project -----------------------------------------------------------------

void TDiagramExplorerPanel::SetProject(PModel* project)
{
    if (project == FProject)
        return;
    RemoveFreeNotification(FProject, this);
    FProject = project;
    AddFreeNotification(FProject, this);
}

// Without a project the tree is left as it is; emptying it is the job of Clear.
void TDiagramExplorerPanel::Rebuild()
{
    if (!FProject)
        return;
    FTreeView->setUpdatesEnabled(false);
    ClearDiagrams();
    const std::vector<std::vector<PDiagram*>> byKind = CollectDiagramsByKind(FProject);
    // A diagram that is an instance of several kinds appears in several lists. The first list to
    // name it wins, as FDiagrams has room for one node per diagram.
    for (size_t kind = 0; kind < byKind.size(); ++kind)
        for (PDiagram* diagram : byKind[kind])
            if (!ItemOf(diagram))
                Insert(diagram, static_cast<int>(kind));
    FTreeView->expand(FRoot->index());
    FTreeView->setUpdatesEnabled(true);
}

void TDiagramExplorerPanel::Clear()
{
    FTreeView->setUpdatesEnabled(false);
    // The current node is given up before the rows go; otherwise the view would move it to a
    // neighbour while they are being removed.
    FTreeView->setCurrentIndex(QModelIndex());
    FTreeView->clearSelection();
    ClearDiagrams();
    FTreeView->setUpdatesEnabled(true);
}

void TDiagramExplorerPanel::ClearDiagrams()
{
    for (const auto& [diagram, item] : FDiagrams)
        RemoveFreeNotification(const_cast<PObject*>(diagram), this);
    // The map is emptied before the rows, because removing rows deletes the items it points to.
    // The kind nodes themselves stay.
    FDiagrams.clear();
    for (int kind = 0; kind < FRoot->rowCount(); ++kind)
        FRoot->child(kind)->removeRows(0, FRoot->child(kind)->rowCount());
}

void TDiagramExplorerPanel::AddDiagram(PDiagram* diagram)
{
    // A null diagram or one of no known kind gives -1 and is ignored, and so is one already in the
    // tree. A new node goes last under its kind and is scrolled into view.
    const int kind = DiagramExplorerKindOf(diagram);
    if (kind < 0 || ItemOf(diagram))
        return;
    FTreeView->scrollTo(Insert(diagram, kind)->index());
}

// The kind must be a valid table index and the diagram must not be listed yet; AddDiagram and
// Rebuild check both. Node, map entry and free notification are made together, and RemoveDiagram
// undoes all three.
QStandardItem* TDiagramExplorerPanel::Insert(PDiagram* diagram, int kind)
{
    QStandardItem* item = NewItem(QString::fromStdString(diagram->GetName()), nrDiagram,
        DiagramExplorerKinds()[static_cast<size_t>(kind)].ImageIndex);
    item->setData(QVariant::fromValue(reinterpret_cast<quintptr>(diagram)), DiagramRole);
    FRoot->child(kind)->appendRow(item);
    FDiagrams.emplace(diagram, item);
    AddFreeNotification(diagram, this);
    return item;
}

void TDiagramExplorerPanel::RemoveDiagram(PDiagram* diagram)
{
    QStandardItem* item = ItemOf(diagram);
    if (!item)
        return;
    RemoveFreeNotification(diagram, this);
    Forget(diagram);
}

// Does not unregister the free notification: RemoveDiagram has done so before the call, and in
// ObjectFreed the object is already going away. The map entry is erased first because removeRow
// deletes the item.
void TDiagramExplorerPanel::Forget(const PObject* diagram)
{
    const auto found = FDiagrams.find(diagram);
    if (found == FDiagrams.end())
        return;
    QStandardItem* item = found->second;
    FDiagrams.erase(found);
    item->parent()->removeRow(item->row());
}

void TDiagramExplorerPanel::UpdateDiagramName(PDiagram* diagram)
{
    if (QStandardItem* item = ItemOf(diagram))
        item->setText(QString::fromStdString(diagram->GetName()));
}

// The pointer serves just for comparison and lookup, since the object is being destroyed.
// FDiagrams is keyed by PObject, so no cast to PDiagram is needed, and an object without a node is
// ignored by Forget.
void TDiagramExplorerPanel::ObjectFreed(PObject* object) noexcept
{
    if (object == FProject)
        FProject = nullptr;
    Forget(object);
}

// ---- the widget ----------------------------------------------------------------------------

void TDiagramExplorerPanel::SetImages(const TImageList* images)
{
    // The cast holds because the constructor creates FItems as a TDiagramItems.
    static_cast<TDiagramItems*>(FItems)->SetImages(images);
}

void TDiagramExplorerPanel::SetPopupMenu(QMenu* menu)
{
    FTreeView->SetPopupMenu(menu);
}

void TDiagramExplorerPanel::SetEnabled(bool enabled)
{
    setEnabled(enabled);
    FTreeView->SetEnabledLook(enabled);
}
