#pragma once

#include "framework/core/object_handle.h"
#include "platform/qt/controls/frame.h"

#include <memory>

class PModel;
class PModelExplorer;
class PTreeNode;
class QMenu;
class TFlatPanel;
class TImageList;
class TModelExplorerItemModel;
class TTreeViewEx;

// The model explorer frame: the explorer's tree in a flat panel (ModelTreeView). The
// explorer (GetExplorer) holds the tree, its operations and its events; the frame shows it,
// passes what the user does to it, and offers what needs the widget: selecting, focusing,
// editing and expanding an element's item, the update lock of a rebuild, pictures, the
// context menu and the enabled look. Focus leaving the frame clears the selection.
class TModelExplorerPanel : public TFrame {
    Q_OBJECT
public:
    explicit TModelExplorerPanel(QWidget* parent = nullptr);
    ~TModelExplorerPanel() override;

    PModelExplorer& GetExplorer() const { return *FExplorer; }
    TTreeViewEx* GetTreeView() const { return FTreeView; }
    TModelExplorerItemModel* GetItemModel() const { return FItemModel; }

    // The host's shared image list; not owned.
    void SetImages(const TImageList* images);
    const TImageList* GetImages() const;
    // Shown on a right press on an item; not owned, may be nil.
    void SetPopupMenu(QMenu* menu);
    QMenu* GetPopupMenu() const;

    // The explorer's rebuild, with the tree's painting held while it runs when locked; a
    // full one expands the root one level.
    void RebuildTree(bool full, bool lock);
    // No selection, no nodes.
    void Clear();

    // The element of the current item; nil when none.
    PModel* GetSelectedElement() const;
    void SelectElement(PModel* element);
    // SelectElement once the event loop comes round, for the last element asked for by then:
    // a script that makes thousands of elements, each shown in the explorer, has the tree laid
    // out once, not once per element. A hidden tree waits until it is shown. Reading or
    // editing the selection selects the element at once.
    void ShowElement(PModel* element);
    void FocusElement(PModel* element);
    // Starts editing the label of the element's item, or of the current item for nil;
    // whether editing started.
    bool EditElementName(PModel* element);
    void ExpandElement(PModel* element, bool recurse);
    // The frame and the tree, with the tree's ground white or button face.
    void SetEnabled(bool enabled);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ConnectTree();
    PTreeNode* NodeAt(const class QModelIndex& index) const;
    // The element ShowElement asked for, selected now; nothing when there is none.
    void ShowPending() const;

    std::unique_ptr<PModelExplorer> FExplorer;
    mutable PObjectHandle<PModel> FPendingShow;
    bool FShowQueued = false;
    TFlatPanel* FClientPanel;
    TTreeViewEx* FTreeView;
    TModelExplorerItemModel* FItemModel;
};
