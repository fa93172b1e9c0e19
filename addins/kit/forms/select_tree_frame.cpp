/*
 * Fills a tree from the model and keeps the user's ticks apart from the frame's own. BuildTree
 * walks from FRoot through AddOwnedElements, and AddItem pairs each item with a node kept in
 * FNodes, whose address the item carries and NodeOf reads back. Root, kinds, images and the two
 * show flags are read while the tree is built, so they must be set before BuildTree. Ticks made by
 * the frame go through SetChecked, which raises FChanging; ItemChanged reports a tick only while
 * that counter is zero.
 */
#include "addins/kit/forms/select_tree_frame.h"

#include "addins/kit/forms/framework_units.h"
#include "automation/generated/client/document.h"
#include "automation/generated/client/uml_namespace.h"
#include "automation/generated/client/uml_project.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace kit {

namespace MC = MORVANE::Client;

namespace {

// Holds the address of the item's PMetaTreeNode as a quintptr. FNodes owns the node, so the
// address is good only until ClearTree.
constexpr int kNodeRole = Qt::UserRole;
// The check state the frame last saw, to tell tick changes from other changes of an item.
constexpr int kSeenCheckRole = Qt::UserRole + 1;

// A namespace that is neither a class nor an interface: its owned elements are shown.
bool IsOpened(const MC::Element& element)
{
    return element.IsKindOf("UMLNamespace") && !element.IsKindOf("UMLClass")
        && !element.IsKindOf("UMLInterface");
}

} // namespace

TSelectTreeFrame::TSelectTreeFrame(QWidget* parent, TSelectTreeVariant variant)
    : QFrame(parent)
    , FSelectTree(new QTreeWidget(this))
    , FVariant(variant)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FSelectTree);
    FSelectTree->setObjectName(QStringLiteral("SelectTree"));
    FSelectTree->setHeaderHidden(true);
    FSelectTree->header()->setMinimumHeight(22);
    FSelectTree->setSelectionMode(QAbstractItemView::SingleSelection);
    FSelectTree->setRootIsDecorated(true);
    FSelectTree->setUniformRowHeights(true);
    FSelectTree->setIconSize(QSize(16, 16));
    FSelectTree->setStyleSheet(QStringLiteral("QTreeWidget::item { height: 17px; }"));
    connect(
        FSelectTree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) { ItemChanged(item); });
    // OnSelectionChange is looked up when the signal arrives, so it may be assigned after
    // construction. When the selection becomes empty it gets a null item.
    connect(FSelectTree, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (OnSelectionChange)
            OnSelectionChange(FSelectTree, SelectedItem());
    });
    // Read once: this list serves IsFrameworkUnit for the whole life of the frame.
    FFrameworkUnits = LoadFrameworkUnits();
}

TSelectTreeFrame::~TSelectTreeFrame() = default;

void TSelectTreeFrame::AddKinds(std::initializer_list<std::string_view> kinds)
{
    for (const std::string_view kind : kinds)
        FKinds.emplace_back(kind);
}

bool TSelectTreeFrame::HasKind(std::string_view kind) const
{
    return std::find(FKinds.begin(), FKinds.end(), kind) != FKinds.end();
}

// AddItem sets the icon when it makes an item, so items already in the tree keep their old one
// until BuildTree runs again.
void TSelectTreeFrame::SetImages(std::vector<QIcon> images)
{
    if (images.empty())
        return;
    FImages = std::move(images);
}

// The position in kKinds is both the answer and the index AddItem uses in FImages, so reordering
// the names would change the icons.
int TSelectTreeFrame::KindImage(std::string_view metaClassName) const
{
    static constexpr std::string_view kKinds[] = { "UMLProject", "UMLModel", "UMLSubsystem", "UMLPackage",
        "UMLClass", "UMLInterface", "UMLEnumeration" };
    for (int i = 0; i < 7; ++i)
        if (kKinds[i] == metaClassName)
            return i == 6 && FVariant == TSelectTreeVariant::Java ? -1 : i;
    return -1;
}

bool TSelectTreeFrame::HasCheckbox(const QTreeWidgetItem* item)
{
    return item && (item->flags() & Qt::ItemIsUserCheckable);
}

bool TSelectTreeFrame::IsChecked(const QTreeWidgetItem* item)
{
    return HasCheckbox(item) && item->checkState(0) == Qt::Checked;
}

int TSelectTreeFrame::CheckedCount() const
{
    const std::vector<QTreeWidgetItem*> items = Items();
    return static_cast<int>(std::count_if(items.begin(), items.end(), &TSelectTreeFrame::IsChecked));
}

QTreeWidgetItem* TSelectTreeFrame::SelectedItem() const
{
    const QList<QTreeWidgetItem*> selected = FSelectTree->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

// An item without the role data gives an invalid variant, which converts to 0 and so to null.
PMetaTreeNode* TSelectTreeFrame::NodeOf(const QTreeWidgetItem* item) const
{
    return item ? reinterpret_cast<PMetaTreeNode*>(item->data(0, kNodeRole).value<quintptr>()) : nullptr;
}

// The result is a snapshot, so callers can change ticks while looping over it. Its pointers die
// with ClearTree.
std::vector<QTreeWidgetItem*> TSelectTreeFrame::Items() const
{
    std::vector<QTreeWidgetItem*> items;
    for (QTreeWidgetItemIterator it(FSelectTree); *it; ++it)
        items.push_back(*it);
    return items;
}

bool TSelectTreeFrame::IsFrameworkUnit(const MC::Element& element) const
{
    if (!element.IsDocumentElement())
        return false;
    const MC::Document document = element.GetContainingDocument();
    return document && IsFrameworkUnitFile(FFrameworkUnits, document.GetFileName());
}

// The items go before FNodes, so no item is left in the tree with the address of a freed node.
// FChanging silences OnItemChecked only; OnSelectionChange can still run while the widget is
// emptied.
void TSelectTreeFrame::ClearTree()
{
    ++FChanging;
    FSelectTree->setUpdatesEnabled(false);
    FSelectTree->clear();
    FNodes.clear();
    FSelectTree->setUpdatesEnabled(true);
    --FChanging;
    FRoot = MC::UMLModelElement();
}

void TSelectTreeFrame::BuildTree()
{
    // ClearTree forgets FRoot, so a copy carries it across.
    MC::UMLModelElement root = FRoot;
    ClearTree();
    FRoot = root;
    if (!FRoot)
        return;
    ++FChanging;
    FSelectTree->setUpdatesEnabled(false);
    // Reading the model may throw. The counter and the painting are restored before the exception
    // goes on, or OnItemChecked would stay silent and the widget frozen. Items added so far
    // remain.
    try {
        // Stays null when the root item is hidden, and the owned elements then become top-level
        // items. The root is shown whatever its kind, as FKinds is not asked here.
        QTreeWidgetItem* rootItem = nullptr;
        if (FShowRootItem) {
            const bool isProject = FRoot.GetClassName() == "UMLProject";
            const std::string text = isProject ? FRoot.As<MC::UMLProject>().GetTitle() : FRoot.GetName();
            rootItem = AddItem(nullptr, FRoot, text, FShowCheckboxes);
        }
        if (IsOpened(FRoot))
            AddOwnedElements(rootItem, FRoot);
    } catch (...) {
        FSelectTree->setUpdatesEnabled(true);
        --FChanging;
        throw;
    }
    FSelectTree->setUpdatesEnabled(true);
    --FChanging;
}

// A skipped element takes its whole content with it: with only "UMLPackage" added to the kinds, a
// package inside an owned UMLModel does not appear, because that model is never opened.
void TSelectTreeFrame::AddOwnedElements(QTreeWidgetItem* parent, const MC::UMLModelElement& owner)
{
    for (const MC::UMLModelElement& element : owner.As<MC::UMLNamespace>().OwnedElements()) {
        if (!element || !HasKind(element.GetClassName()))
            continue;
        if (IsFrameworkUnit(element))
            continue;
        QTreeWidgetItem* item = AddItem(parent, element, element.GetName(), FShowCheckboxes);
        if (IsOpened(element))
            AddOwnedElements(item, element);
    }
}

// The item is in the tree from the start, so the changes below already emit itemChanged; BuildTree
// holds FChanging raised meanwhile.
QTreeWidgetItem* TSelectTreeFrame::AddItem(
    QTreeWidgetItem* parent, const MC::UMLModelElement& element, const std::string& text, bool checkable)
{
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(FSelectTree);
    item->setText(0, QString::fromStdString(text));
    const int image = KindImage(element.GetClassName());
    if (image >= 0 && image < static_cast<int>(FImages.size()))
        item->setIcon(0, FImages[static_cast<size_t>(image)]);
    if (checkable) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
    } else {
        item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
    }
    item->setData(0, kSeenCheckRole, static_cast<int>(item->checkState(0)));
    // The vector may move its pointers when it grows, but the nodes stay where they are on the
    // heap, so the stored address holds.
    FNodes.push_back(std::make_unique<PMetaTreeNode>(element, item));
    item->setData(0, kNodeRole, QVariant::fromValue(reinterpret_cast<quintptr>(FNodes.back().get())));
    return item;
}

void TSelectTreeFrame::ExpandAll()
{
    FSelectTree->expandAll();
}

// setCheckState emits itemChanged at once, so ItemChanged runs while FChanging is raised and
// reports nothing. Null and items without a check box are ignored.
void TSelectTreeFrame::SetChecked(QTreeWidgetItem* item, bool checked)
{
    if (!HasCheckbox(item))
        return;
    ++FChanging;
    item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    item->setData(0, kSeenCheckRole, static_cast<int>(item->checkState(0)));
    --FChanging;
}

void TSelectTreeFrame::ItemChanged(QTreeWidgetItem* item)
{
    const int state = static_cast<int>(item->checkState(0));
    if (item->data(0, kSeenCheckRole).toInt() == state)
        return;
    // Stored before the handler is called. This setData emits itemChanged again, and the nested
    // call finds equal states and returns.
    item->setData(0, kSeenCheckRole, state);
    if (FChanging == 0 && OnItemChecked)
        OnItemChecked(item);
}

void TSelectTreeFrame::SelectElement(const MC::Model& element)
{
    FSelectTree->clearSelection();
    if (!element)
        return;
    const std::string path = element.GetPathname();
    for (QTreeWidgetItem* item : Items()) {
        const PMetaTreeNode* node = NodeOf(item);
        if (!node || node->GetElement().GetPathname() != path)
            continue;
        FSelectTree->setCurrentItem(item);
        item->setSelected(true);
        // The tick is added to those already set; other items keep theirs.
        if (FShowCheckboxes && HasCheckbox(item))
            SetChecked(item, true);
        return;
    }
}

void TSelectTreeFrame::CheckAll()
{
    for (QTreeWidgetItem* item : Items())
        SetChecked(item, true);
}

void TSelectTreeFrame::UncheckAll()
{
    for (QTreeWidgetItem* item : Items())
        SetChecked(item, false);
}

void TSelectTreeFrame::CheckChildren(QTreeWidgetItem* item)
{
    SetDescendantsChecked(item, true);
}

void TSelectTreeFrame::UncheckChildren(QTreeWidgetItem* item)
{
    SetDescendantsChecked(item, false);
}

// The item itself keeps its state, and null does nothing. Children are pushed last to first, so
// the first one is popped first. SetChecked passes over an item without a check box, but its
// children are still visited.
void TSelectTreeFrame::SetDescendantsChecked(QTreeWidgetItem* item, bool checked)
{
    std::vector<QTreeWidgetItem*> pending;
    for (int i = item ? item->childCount() - 1 : -1; i >= 0; --i)
        pending.push_back(item->child(i));
    while (!pending.empty()) {
        QTreeWidgetItem* next = pending.back();
        pending.pop_back();
        SetChecked(next, checked);
        for (int i = next->childCount() - 1; i >= 0; --i)
            pending.push_back(next->child(i));
    }
}

// Stopping at a ticked ancestor relies on those above it being ticked already, which holds as long
// as ticks are passed upward through this method.
void TSelectTreeFrame::CheckParents(QTreeWidgetItem* item)
{
    for (QTreeWidgetItem* parent = item ? item->parent() : nullptr; parent; parent = parent->parent()) {
        if (!HasCheckbox(parent) || IsChecked(parent))
            return;
        SetChecked(parent, true);
    }
}

// Call it after the item's own tick is off, since the children are read as they are now. Say Top
// holds Sub, Sub holds two items, and all are ticked. Unticking the first leaves Sub ticked
// because of the second, so Top stays too. Unticking the second clears Sub, and then Top if Sub
// was its only ticked child.
void TSelectTreeFrame::UncheckParents(QTreeWidgetItem* item)
{
    for (QTreeWidgetItem* parent = item ? item->parent() : nullptr; parent && IsChecked(parent);
         parent = parent->parent()) {
        bool anyChecked = false;
        for (int i = 0; i < parent->childCount() && !anyChecked; ++i)
            anyChecked = IsChecked(parent->child(i));
        if (!anyChecked)
            SetChecked(parent, false);
    }
}

} // namespace kit
