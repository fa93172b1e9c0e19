#pragma once

#include "panels/common/element_handle.h"
#include "platform/qt/controls/frame.h"

#include <functional>
#include <string>

class PModel;
class QAction;
class QMenu;
class QToolBar;
class QTreeWidget;
class TFlatPanel;
class TAttachmentItemEditForm;

// The inspector's attachments tab: the inspected element's attachments (URLs and file
// paths) in a list with a tool bar of six commands. Every change is an event; the list is
// reloaded from the element when the model changed.
class TAttachmentEditor : public TFrame {
    Q_OBJECT
public:
    explicit TAttachmentEditor(QWidget* parent = nullptr);
    ~TAttachmentEditor() override;

    PModel* GetElement() const;
    void SetElement(PModel* element);
    void Reload();
    bool GetReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool readOnly);
    void SetEnabled(bool enabled);
    // -1 when nothing is selected.
    int GetSelectedIndex() const;
    void SelectIndex(int index);
    // Kept for the host, which opens addresses in a browser window of their own when set.
    bool GetOpenInNewBrowser() const { return FOpenInNewBrowser; }
    void SetOpenInNewBrowser(bool flag) { FOpenInNewBrowser = flag; }
    // The host's attachments menu, shown for the list's context menu; may be null.
    void SetContextMenu(QMenu* menu) { FContextMenu = menu; }

    // The six commands, bound to the tool bar and callable by the host's menu.
    void OpenAttachment();
    void AddAttachment();
    void DeleteAttachment();
    void EditAttachment();
    void MoveAttachmentUp();
    void MoveAttachmentDown();

    QTreeWidget* GetListView() const { return FListView; }
    QAction* GetOpenItem() const { return FOpenItem; }
    QAction* GetAddItem() const { return FAddItem; }
    QAction* GetDeleteItem() const { return FDeleteItem; }
    QAction* GetEditItem() const { return FEditItem; }
    QAction* GetMoveUpItem() const { return FMoveUpItem; }
    QAction* GetMoveDownItem() const { return FMoveDownItem; }

    // Runs the item dialog on the text; true with the new text when confirmed (tests replace it).
    std::function<bool(std::string& text)> EditItem;

    std::function<void(TAttachmentEditor& sender, const std::string& location, bool isURL)> OnOpenAttachment;
    std::function<void(TAttachmentEditor& sender, PModel* element, const std::string& location)>
        OnAddAttachment;
    std::function<void(TAttachmentEditor& sender, PModel* element, int index)> OnDeleteAttachment;
    std::function<void(TAttachmentEditor& sender, PModel* element, int index, const std::string& location)>
        OnChangeAttachment;
    std::function<void(TAttachmentEditor& sender, PModel* element, int fromIndex, int toIndex)>
        OnMoveAttachment;
    // An item of the list changed (its selection included).
    std::function<void(TAttachmentEditor& sender, int index)> OnSelectAttachment;
    std::function<void(TAttachmentEditor& sender)> OnEnter;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void UpdateButtons();
    void SelectionChanged();
    // The full text of the attachment at the index; empty outside the list.
    std::string TextAt(int index) const;
    TAttachmentItemEditForm& ItemForm();

    QToolBar* FToolbar;
    QAction* FOpenItem;
    QAction* FAddItem;
    QAction* FDeleteItem;
    QAction* FEditItem;
    QAction* FMoveUpItem;
    QAction* FMoveDownItem;
    TFlatPanel* FClientPanel;
    QTreeWidget* FListView;
    QMenu* FContextMenu = nullptr;
    TAttachmentItemEditForm* FItemForm = nullptr;
    TElementHandle FElement;
    bool FReadOnly = false;
    bool FOpenInNewBrowser = false;
};
