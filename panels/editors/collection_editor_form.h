#pragma once

#include "panels/common/element_handle.h"
#include "platform/rtl/string_hash.h"

#include <QAction>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class PElementListSelector;
class PElementSelector;
class PModel;
class QAction;
class QMenu;
class QPushButton;
class QTabWidget;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class TImageList;

// The collection editor: a tool window of the main window (above it, under the program's modal
// dialogs) with one page per owned collection of the element (see collection_pages.h) and a
// last page of its relationships. It first opens beside its owner, the inspector. Items are
// inserted, deleted, reordered and renamed through events; the form changes nothing itself
// and is refreshed after every model change. It holds the element through a handle, so an
// element deleted or freed between two refreshes empties it instead of being read. Closing
// hides it.
class TCollectionEditorForm : public QWidget {
    Q_OBJECT
public:
    explicit TCollectionEditorForm(QWidget* parent = nullptr);
    ~TCollectionEditorForm() override;

    PModel* GetElement() const;
    // Shows the pages of the element, activates the page of the key (or the first shown),
    // shows the form and refreshes it.
    void Open(PModel* element, const std::string& pageKey);
    // No element: every page hidden.
    void Detach();
    void Refresh();
    bool GetReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool readOnly);
    void SetShowNameOnly(bool flag);
    void SetShowStereotype(bool flag);
    void SetShowVisibilityIcon(bool flag);
    void SetImages(const TImageList* images) { FImages = images; }
    // The pickers of the deployed components, residents and raised signals pages; not owned.
    void SetPickers(PElementSelector* selector, PElementListSelector* list);

    // The page on display (its number in collection_pages.h); -1 when none.
    int GetActivePage() const;
    bool IsPageShown(int page) const;
    QTreeWidget* GetList(int page) const;
    int GetSelectedIndex(int page) const;
    void SelectIndex(int page, int index);

    // The actions on the active page. `kind` names the element kind of the triggers page's
    // insert buttons; empty elsewhere.
    void InsertItem(const std::string& kind = {});
    void DeleteItem();
    void MoveItemUp();
    void MoveItemDown();
    // A label edited to `text` (the item keeps its shown text; the event carries the name).
    void RenameItem(int page, int index, const std::string& text);

    QAction* GetAction(const std::string& name) const;

    // The application's history, for the context menu's undo and redo; unset: not offered.
    std::function<bool()> CanUndo;
    std::function<bool()> CanRedo;
    std::function<void()> Undo;
    std::function<void()> Redo;

    std::function<void(TCollectionEditorForm&, PModel* owner, const std::string& collection,
        const std::string& kind, int code)>
        OnItemCreate;
    std::function<void(TCollectionEditorForm&, PModel* owner, const std::string& collection, PModel* element)>
        OnItemDelete;
    std::function<void(TCollectionEditorForm&, PModel* owner, const std::string& collection, PModel* element)>
        OnItemAdd;
    std::function<void(TCollectionEditorForm&, PModel* owner, const std::string& collection, PModel* element)>
        OnItemRemove;
    std::function<void(
        TCollectionEditorForm&, PModel* owner, const std::string& collection, PModel* element, int newIndex)>
        OnItemMove;
    std::function<void(TCollectionEditorForm&, PModel* owner, const std::string& collection, PModel* element)>
        OnItemSelect;
    std::function<void(TCollectionEditorForm&, PModel* element, const std::string& newName)> OnItemRename;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    struct TPage;
    void BuildPage(int page);
    // The pages of the element's kind, the key's (or the first) in front.
    void ShowPagesOf(PModel* element, const std::string& pageKey);
    bool HasShownPage() const;
    void BuildContextMenu();
    void FillList(int page);
    void FillRelations();
    void UpdateControls();
    void UpdateContextMenu();
    PModel* PageOwnerModel(int page) const;
    PModel* ItemElement(int page, int index) const;
    void AfterChange(int page, int index);
    bool PickItem(int page, PModel*& chosen);
    void StartEdit();

    QTabWidget* FPageControl;
    std::vector<TPage*> FPages;
    QMenu* FContextMenu;
    QPushButton* FCloseButton;
    QPushButton* FHelpButton;
    TElementHandle FElement;
    // The page in front when the element went, for its return by an undo.
    int FPageBeforeDetach = -1;
    bool FReadOnly = true;
    bool FShowNameOnly = false;
    bool FShowStereotype = true;
    bool FShowVisibilityIcon = true;
    const TImageList* FImages = nullptr;
    PElementSelector* FSelector = nullptr;
    PElementListSelector* FList = nullptr;
    // Actions found by name, kept: every refresh of the inspector sets their states, and
    // searching the form's children each time cost more than the rest of a model change.
    mutable StringMap<QPointer<QAction>> FActions;
};
