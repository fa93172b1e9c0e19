#pragma once

#include <QPersistentModelIndex>
#include <QPoint>
#include <QTreeView>
#include <functional>

class QMenu;
class QMimeData;
class QTimer;

// The scroll a drag asks for with the pointer at that height of a view of that height: -1 (up)
// within 10 pixels of the top, 1 (down) within 10 pixels of the bottom, 0 elsewhere.
int DragScrollDirection(int y, int height);

// The explorers' tree view: in-place label editing whose starting text a handler may replace
// (and whose result goes to a handler instead of the model), a selection change reported
// after a delay, drags of the current item within the view with a check per target and
// scrolling near the edges, a context menu on a right press, Enter acting as a double click,
// and a white or button-face ground for enabled and disabled.
class TTreeViewEx : public QTreeView {
    Q_OBJECT
public:
    using TIndexEvent = std::function<void(TTreeViewEx& sender, const QModelIndex& item)>;
    using TEnterEditEvent
        = std::function<void(TTreeViewEx& sender, const QModelIndex& item, QString& selText)>;
    using TEditedEvent
        = std::function<void(TTreeViewEx& sender, const QModelIndex& item, const QString& text)>;
    using TStartDragEvent = std::function<QMimeData*(TTreeViewEx& sender, const QModelIndex& item)>;
    using TDragOverEvent
        = std::function<bool(TTreeViewEx& sender, const QModelIndex& dragged, const QModelIndex& target)>;
    using TDragDropEvent
        = std::function<void(TTreeViewEx& sender, const QModelIndex& dragged, const QModelIndex& target)>;

    explicit TTreeViewEx(QWidget* parent = nullptr);
    ~TTreeViewEx() override;

    void setModel(QAbstractItemModel* model) override;

    // Milliseconds between the last selection change and OnChange.
    int GetChangeDelay() const { return FChangeDelay; }
    void SetChangeDelay(int milliseconds) { FChangeDelay = milliseconds; }
    // Shown on a right press on an item; not owned, may be nil.
    QMenu* GetPopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(QMenu* menu) { FPopupMenu = menu; }
    // Enabled on a white ground, disabled on the button face.
    void SetEnabledLook(bool enabled);
    // The selection is cleared whenever the focus leaves the frame for another widget (a
    // context menu or another window taking the keyboard is no exit).
    void ClearSelectionWhenLeaving(QWidget* frame);

    // Starts editing the item's label; false when it cannot be edited.
    bool EditItem(const QModelIndex& item);
    // The item whose label is being edited; invalid when none.
    QModelIndex GetEditedItem() const { return FEditedItem; }
    // The item being dragged; invalid outside a drag.
    QModelIndex GetDraggedItem() const { return FDraggedItem; }

    // The edit box got its text: the handler may replace it (the box starts with the item's
    // text otherwise).
    TEnterEditEvent OnEnterEdit;
    // The edit box was left.
    TIndexEvent OnExitEdit;
    // The edit was confirmed with that text; without a handler the text goes to the model.
    TEditedEvent OnEdited;
    // The current item changed (or was pressed again), after the change delay; invalid when
    // nothing is current. Removing the current item leaves no current item: no neighbour
    // becomes current (and is announced) unasked.
    TIndexEvent OnChange;
    // Double click, or Enter, on the current item.
    TIndexEvent OnDblClick;
    // The data a drag of the item carries; without a handler, or with nil, a bare item drag.
    TStartDragEvent OnStartDrag;
    // Whether the dragged item may be dropped on the target (items of this view only).
    TDragOverEvent OnDragOver;
    TDragDropEvent OnDragDrop;
    // A drag of this view's item ended, dropped or not.
    TIndexEvent OnEndDrag;

protected:
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    // One step of the scrolling near the edges during a drag.
    void DragScrollTick();

private:
    friend class TTreeViewExDelegate;
    void EnterEdit(const QModelIndex& item, QString& text);
    void ExitEdit();
    bool AcceptsDrop(QDropEvent* event) const;
    void StopDragScroll();

    int FChangeDelay = 0;
    QTimer* FChangeTimer;
    QTimer* FDragScrollTimer;
    QMenu* FPopupMenu = nullptr;
    QPersistentModelIndex FEditedItem;
    bool FExitSent = true;
    QPersistentModelIndex FDraggedItem;
    QPoint FDragPoint;
};
