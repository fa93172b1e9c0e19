#pragma once

#include "framework/core/object_handle.h"
#include "platform/qt/controls/frame.h"

#include <chrono>
#include <memory>

class PModel;
class PModelExplorer;
class POrderedSet;
class PTreeNode;
class QMenu;
class QTimer;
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

    // The host's reports of created and changed elements (the explorer's AddElements and
    // UpdateElements). While the tree is shown and they come one per turn of the event loop
    // (a script that makes thousands of elements), they are queued, and taken in once the
    // reports pause or at the latest every few tenths of a second: the rows are laid out and
    // drawn once per batch, not once per element. A change after a pause, or one of many made
    // in one turn (the widget lays out once for them anyway), is taken in at once. Anything
    // that reads or changes the tree, and the user's input in it, takes the queue in first.
    bool QueuesChanges() const;
    void AddElements(const POrderedSet& elements);
    void UpdateElements(const POrderedSet& elements);
    // The queue taken in now, then the element ShowElement asked for selected when the tree is
    // shown.
    void ApplyQueued();

    // The element of the current item; nil when none.
    PModel* GetSelectedElement() const;
    void SelectElement(PModel* element);
    // SelectElement once the event loop comes round (with changes queued: once they are taken
    // in), for the last element asked for by then: a script that makes thousands of elements,
    // each shown in the explorer, has the tree laid out once, not once per element. A hidden
    // tree waits until it is shown. Reading or editing the selection selects the element at
    // once.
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
    // The user's input in the tree takes the queue in first.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ConnectTree();
    PTreeNode* NodeAt(const class QModelIndex& index) const;
    // The element ShowElement asked for, selected now; nothing when there is none.
    void ShowPending() const;
    // After a change was queued: the first of a batch starts the timer, and a batch that has
    // waited its longest is taken in at once (a caller that never lets the event loop run).
    void ChangeQueued(bool first);
    void QueueTimeout();
    // After a change taken in at once: the next turn of the event loop is noted.
    void ChangeTakenIn();
    // The queue taken in with the item under the pointer kept there: the user aimed at the
    // rows as they were drawn.
    void ApplyQueuedUnder(const QPoint& point);

    std::unique_ptr<PModelExplorer> FExplorer;
    mutable PObjectHandle<PModel> FPendingShow;
    bool FShowQueued = false;
    TFlatPanel* FClientPanel;
    TTreeViewEx* FTreeView;
    TModelExplorerItemModel* FItemModel;
    QTimer* FQueueTimer;
    std::chrono::steady_clock::time_point FBatchStart;
    // Whether changes came since the timer was started.
    bool FChangesCame = false;
    // Fires at the turn of the event loop after a change taken in at once.
    QTimer* FTurnTimer;
    std::chrono::steady_clock::time_point FTurnAfterChange;
};
