#pragma once

#include "addins/kit/forms/meta_tree_node.h"

#include <QFrame>
#include <QIcon>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QTreeWidget;

namespace kit {

// Which kind-to-image table a tree uses: the Java one has no image for enumerations.
enum class TSelectTreeVariant { Standard, Java };

// A frame showing part of the model as a tree of packages and classifiers, optionally with
// check boxes, for picking one element or ticking many. It reads the model through the
// client handles and leaves out the units of installed frameworks.
//
// - Items are made for the owned elements of Root whose meta-class name is one of Kinds
//   (exact names); a namespace that is neither a class nor an interface is opened, so nested
//   classifiers never appear.
// - The frame owns the nodes of its items (PMetaTreeNode) and frees them in ClearTree.
// - OnItemChecked comes only for ticks the user makes; the frame's own operations (CheckAll,
//   CheckChildren, SelectElement...) raise nothing, so a listener may call them freely.
class TSelectTreeFrame : public QFrame {
public:
    explicit TSelectTreeFrame(
        QWidget* parent = nullptr, TSelectTreeVariant variant = TSelectTreeVariant::Standard);
    ~TSelectTreeFrame() override;

    QTreeWidget* GetSelectTree() const { return FSelectTree; }

    const MORVANE::Client::UMLModelElement& GetRoot() const { return FRoot; }
    void SetRoot(MORVANE::Client::UMLModelElement root) { FRoot = std::move(root); }
    const std::vector<std::string>& GetKinds() const { return FKinds; }
    void AddKind(std::string kind) { FKinds.push_back(std::move(kind)); }
    void AddKinds(std::initializer_list<std::string_view> kinds);
    bool HasKind(std::string_view kind) const;

    // The images items show by KindImage; an empty list keeps the ones set before.
    void SetImages(std::vector<QIcon> images);
    void SetShowCheckboxes(bool show) { FShowCheckboxes = show; }
    void SetShowRootItem(bool show) { FShowRootItem = show; }

    std::function<void(QTreeWidgetItem* item)> OnItemChecked;
    std::function<void(QObject* sender, QTreeWidgetItem* item)> OnSelectionChange;

    // 0 project, 1 model, 2 subsystem, 3 package, 4 class, 5 interface, 6 enumeration (-1 in
    // the Java variant), -1 for any other meta-class.
    int KindImage(std::string_view metaClassName) const;
    int CheckedCount() const;
    QTreeWidgetItem* SelectedItem() const;
    // The node of an item of this tree; null for none.
    PMetaTreeNode* NodeOf(const QTreeWidgetItem* item) const;
    // Every item, parents before children, siblings in order.
    std::vector<QTreeWidgetItem*> Items() const;
    static bool HasCheckbox(const QTreeWidgetItem* item);
    static bool IsChecked(const QTreeWidgetItem* item);

    // The root element of a document whose file is one of the framework units.
    bool IsFrameworkUnit(const MORVANE::Client::Element& element) const;

    // Frees the nodes, removes the items and forgets Root.
    void ClearTree();
    // Empties the tree (Root stays) and fills it from Root.
    void BuildTree();
    void ExpandAll();

    // Selects the first item, in item order, whose element has the path name of `element`
    // and ticks it when check boxes are shown.
    // Clears the selection first; an empty handle or an element without item selects nothing.
    void SelectElement(const MORVANE::Client::Model& element);
    void CheckAll();
    void UncheckAll();
    void CheckChildren(QTreeWidgetItem* item);
    void UncheckChildren(QTreeWidgetItem* item);
    // Ticks the ancestors up to the first one that is ticked or has no check box.
    void CheckParents(QTreeWidgetItem* item);
    // Unticks each ticked ancestor left without a ticked child, walking up.
    void UncheckParents(QTreeWidgetItem* item);

private:
    QTreeWidgetItem* AddItem(QTreeWidgetItem* parent, const MORVANE::Client::UMLModelElement& element,
        const std::string& text, bool checkable);
    void AddOwnedElements(QTreeWidgetItem* parent, const MORVANE::Client::UMLModelElement& owner);
    void SetChecked(QTreeWidgetItem* item, bool checked);
    void SetDescendantsChecked(QTreeWidgetItem* item, bool checked);
    void ItemChanged(QTreeWidgetItem* item);

    QTreeWidget* FSelectTree;
    TSelectTreeVariant FVariant;
    MORVANE::Client::UMLModelElement FRoot;
    std::vector<std::string> FKinds { "UMLProject" };
    std::vector<std::string> FFrameworkUnits;
    std::vector<QIcon> FImages;
    std::vector<std::unique_ptr<PMetaTreeNode>> FNodes;
    bool FShowCheckboxes = false;
    bool FShowRootItem = true;
    // Set while the frame itself changes items: no OnItemChecked then.
    int FChanging = 0;
};

} // namespace kit
