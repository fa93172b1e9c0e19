#pragma once

#include "panels/common/element_handle.h"

#include <QDialog>

#include <functional>
#include <string>

class PElementListSelector;
class PExtensibleModel;
class PModel;
class PTagDefinition;
class QAction;
class QPushButton;
class QTreeWidget;
class QTabWidget;
class TImageList;

// The modal dialog that edits a collection tagged value: the referenced elements in a list,
// add (picked from the element list), delete, move up and move down, each an event; the list
// is reloaded when the model changed. Element and tag are held only while it runs.
class TTaggedValueCollectionEditorForm : public QDialog {
    Q_OBJECT
public:
    explicit TTaggedValueCollectionEditorForm(QWidget* parent = nullptr);

    // Raises EInvalidTagType for a tag that is not a collection; otherwise runs modally.
    void Execute(PExtensibleModel* element, PTagDefinition* tag);
    // The set-up of Execute without the modal run; Finish forgets both.
    void Prepare(PExtensibleModel* element, PTagDefinition* tag);
    void Finish();
    void Reload();
    void SetReadOnly(bool readOnly);
    void SetImages(const TImageList* images) { FImages = images; }
    void SetPicker(PElementListSelector* list) { FList = list; }

    void AddItem();
    void DeleteItem();
    void MoveItemUp();
    void MoveItemDown();
    int GetSelectedIndex() const;
    void SelectIndex(int index);
    QTreeWidget* GetListView() const { return FListView; }
    QAction* GetAddButton() const { return FAddButton; }
    QAction* GetDeleteButton() const { return FDeleteButton; }
    QAction* GetMoveUpButton() const { return FMoveUpButton; }
    QAction* GetMoveDownButton() const { return FMoveDownButton; }

    using ItemEvent = std::function<void(TTaggedValueCollectionEditorForm&, PExtensibleModel* element,
        const std::string& profile, const std::string& set, const std::string& tag, PModel* item)>;
    ItemEvent OnItemAdd;
    ItemEvent OnItemRemove;
    std::function<void(TTaggedValueCollectionEditorForm&, PExtensibleModel* element,
        const std::string& profile, const std::string& set, const std::string& tag, PModel* item, int index)>
        OnItemMove;

private:
    void UpdateButtons();
    PModel* ItemAt(int index) const;
    bool Names(std::string& profile, std::string& set, std::string& tag) const;
    // Runs `raise` with the selected item and its index, when one is selected and may change.
    void RaiseForSelected(const std::function<void(PExtensibleModel*, const std::string&, const std::string&,
            const std::string&, PModel*, int)>& raise);

    QTabWidget* FTabs;
    QTreeWidget* FListView;
    QAction* FAddButton;
    QAction* FDeleteButton;
    QAction* FMoveUpButton;
    QAction* FMoveDownButton;
    QPushButton* FCloseButton;
    TElementHandle FElement;
    PTagDefinition* FTag = nullptr;
    bool FReadOnly = false;
    const TImageList* FImages = nullptr;
    PElementListSelector* FList = nullptr;
};
