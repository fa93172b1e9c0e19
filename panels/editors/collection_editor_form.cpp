/*
 * Edits the collections of one model element in a tool window, with one tab per row of
 * CollectionPages and only the tabs that fit the element visible. Open attaches the element, shows
 * its pages and fills them through Refresh. Commands from the tool bars, the menu and drag and
 * drop change no model data themselves: they call an event such as OnItemMove, and Refresh fills
 * the lists again. AfterChange only restores selection and focus. Rows hold raw element pointers,
 * so Refresh has to run after changes of the model, even when the form is hidden.
 */
#include "panels/editors/collection_editor_form.h"

#include "diagrams/views/element_images.h"
#include "framework/core/html_help.h"
#include "framework/core/ordered_set.h"
#include "framework/extensions/extensible_model.h"
#include "framework/model/model.h"
#include "nls/messages/message_table.h"
#include "nls/nls_startup.h"
#include "panels/editors/collection_pages.h"
#include "panels/editors/editor_placement.h"
#include "panels/editors/editor_texts.h"
#include "panels/selectors/element_pickers.h"
#include "platform/qt/controls/help_topic.h"
#include "platform/qt/images/image_list.h"
#include "umlmodel/uml_text.h"

#include <QAction>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Role under which column 0 of a row keeps its element as a void pointer. The row neither owns the
// element nor notices its end, so a stored pointer can be relied on only until the model changes.
constexpr int kElementRole = Qt::UserRole;

// The element kinds of the triggers page's four insert buttons and menu items.
constexpr const char* kTriggerKinds[] = { "SignalEvent", "CallEvent", "TimeEvent", "ChangeEvent" };
constexpr const char* kTriggerHints[]
    = { "Singal Event 삽입", "Call Event 삽입", "Time Event 삽입", "Change Event 삽입" };
// Picture, kind and hint are matched by position, as are the names and captions in
// BuildContextMenu; a reordering has to cover them all.
constexpr int kTriggerPictures[] = { 68, 69, 70, 71 };
// Index of the triggers row in CollectionPages, which is also its tab index; moving that row means
// changing this number too.
constexpr int kTriggersPage = 13;

} // namespace

// One page: its tool bar and its list.
struct TCollectionEditorForm::TPage {
    QWidget* Sheet = nullptr;
    QToolBar* Bar = nullptr;
    QTreeWidget* List = nullptr;
    std::vector<QAction*> InsertActions;
    QAction* DeleteAction = nullptr;
    // Up and down are null on the relations page and are created together elsewhere, so a test of
    // one covers both.
    QAction* UpAction = nullptr;
    QAction* DownAction = nullptr;
    // Whether the page applies to the present element. GetActivePage checks it, so a current tab
    // that does not apply counts as no page.
    bool Shown = false;
};

TCollectionEditorForm::TCollectionEditorForm(QWidget* parent)
    : QWidget(parent, Qt::Tool)
    , FPageControl(new QTabWidget(this))
    , FContextMenu(new QMenu(this))
    , FCloseButton(new QPushButton(QStringLiteral("닫기"), this))
    , FHelpButton(new QPushButton(QStringLiteral("도움말(&H)"), this))
{
    setObjectName("CollectionEditorForm");
    resize(420, 360);
    FPageControl->setObjectName("CollectionPageControl");
    // The window widens to show every tab of the element, rather than hiding some behind arrows.
    FPageControl->setUsesScrollButtons(false);
    FCloseButton->setObjectName("CloseButton");
    FHelpButton->setObjectName("HelpButton");
    // Every page is a tab in tab order; the element's kind decides which are visible.
    for (int page = 0; page < static_cast<int>(CollectionPages().size()); ++page) {
        // BuildPage appends to FPages and the tab is added at once, so the page number, the index
        // in FPages and the tab index stay equal; GetActivePage and IsPageShown rely on it.
        BuildPage(page);
        FPageControl->addTab(
            FPages.back()->Sheet, QString::fromUtf8(CollectionPages()[static_cast<size_t>(page)].Caption));
        FPageControl->setTabVisible(page, false);
    }
    BuildContextMenu();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(FCloseButton);
    buttons->addWidget(FHelpButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FPageControl, 1);
    layout->addLayout(buttons);
    connect(FCloseButton, &QPushButton::clicked, this, &QWidget::hide);
    SetHelpTopic(this, "ref_win_coledit.htm");
    connect(FHelpButton, &QPushButton::clicked, this, [this] { ShowHelpTopic(HelpTopicOf(this)); });
    // Connected after the pages and the menu exist, since the handler looks up menu actions by
    // name and uses them unchecked. Changing the tab drops the new page's selection, so no command
    // acts on a row chosen during an earlier visit.
    connect(FPageControl, &QTabWidget::currentChanged, this, [this] {
        if (QTreeWidget* list = GetList(GetActivePage())) {
            list->clearSelection();
            list->setCurrentItem(nullptr);
        }
        UpdateContextMenu();
        UpdateControls();
    });
    for (auto key : { Qt::Key_Escape })
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, this, &QWidget::hide);
    LocalizeForm(this, "NLS\\COLEDT.LNG");
    Detach();
}

TCollectionEditorForm::~TCollectionEditorForm()
{
    for (TPage* page : FPages)
        delete page;
}

// The relations page gets three columns and only a delete button. The other pages get insert,
// delete, up and down, drag and drop, and name editing. The list's signal handlers capture the
// page number, so they report the page they belong to whichever tab is in front, while the buttons
// act on the active page.
void TCollectionEditorForm::BuildPage(int number)
{
    const TCollectionPage& pageRow = CollectionPages()[static_cast<size_t>(number)];
    auto* page = new TPage;
    FPages.push_back(page);
    page->Sheet = new QWidget;
    page->Bar = new QToolBar(page->Sheet);
    page->Bar->setOrientation(Qt::Vertical);
    page->Bar->setIconSize(QSize(16, 16));
    page->List = new QTreeWidget(page->Sheet);
    page->List->setRootIsDecorated(false);
    page->List->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* layout = new QHBoxLayout(page->Sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page->Bar);
    layout->addWidget(page->List, 1);
    const QIcon deleteIcon = CommandIcon("EditDelete");
    if (number == kRelationsPage) {
        page->List->setColumnCount(3);
        page->List->setHeaderLabels(
            { QStringLiteral("이름"), QStringLiteral("역할"), QStringLiteral("상대 요소와 역할") });
        page->List->setColumnWidth(0, 180);
        page->List->setColumnWidth(1, 100);
        page->List->setColumnWidth(2, 170);
    } else {
        page->List->setColumnCount(1);
        page->List->setHeaderLabels({ QStringLiteral("컬렉션 요소") });
        page->List->setHeaderHidden(true);
        page->List->setDragDropMode(QAbstractItemView::DragDrop);
        page->List->setDefaultDropAction(Qt::MoveAction);
        // Qt delivers drops to the viewport of an item view, not to the view itself, so the filter
        // has to sit there for eventFilter to take them over.
        page->List->viewport()->installEventFilter(this);
        page->List->setEditTriggers(QAbstractItemView::EditKeyPressed);
        if (number == kTriggersPage) {
            for (int i = 0; i < 4; ++i) {
                QAction* insert = page->Bar->addAction(
                    SharedImageList().GetIcon(kTriggerPictures[i]), QStringLiteral("삽입"));
                insert->setToolTip(QString::fromUtf8(kTriggerHints[i]));
                const std::string kind = kTriggerKinds[i];
                connect(insert, &QAction::triggered, this, [this, kind] { InsertItem(kind); });
                page->InsertActions.push_back(insert);
            }
        } else {
            QAction* insert = page->Bar->addAction(
                SharedImageList().GetIcon(pageRow.InsertPicture), QStringLiteral("삽입"));
            insert->setToolTip(QStringLiteral("삽입"));
            connect(insert, &QAction::triggered, this, [this] { InsertItem(); });
            page->InsertActions.push_back(insert);
        }
        page->UpAction = nullptr;
    }
    page->DeleteAction = page->Bar->addAction(deleteIcon, QStringLiteral("삭제"));
    connect(page->DeleteAction, &QAction::triggered, this, [this] { DeleteItem(); });
    if (number != kRelationsPage) {
        page->UpAction = page->Bar->addAction(CommandIcon("FormatAlignmentTop"), QStringLiteral("위로 이동"));
        page->DownAction
            = page->Bar->addAction(CommandIcon("FormatAlignmentBottom"), QStringLiteral("아래로 이동"));
        connect(page->UpAction, &QAction::triggered, this, [this] { MoveItemUp(); });
        connect(page->DownAction, &QAction::triggered, this, [this] { MoveItemDown(); });
    }
    page->List->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(page->List, &QTreeWidget::customContextMenuRequested, this,
        [this, page](const QPoint& at) { FContextMenu->popup(page->List->viewport()->mapToGlobal(at)); });
    // Runs for the user's choices and for SelectIndex outside a refill; while FillList or
    // FillRelations rebuilds a list its signals are blocked, so a refill reports no selection.
    connect(page->List, &QTreeWidget::itemSelectionChanged, this, [this, number] {
        const int index = GetSelectedIndex(number);
        if (PModel* element = ItemElement(number, index); element && OnItemSelect)
            OnItemSelect(*this, PageOwnerModel(number),
                CollectionPages()[static_cast<size_t>(number)].Collection, element);
        UpdateControls();
    });
    // The delegate commits the text to the row before it closes the editor, so the row already
    // holds the new name here. An edit begun by StartEdit and then cancelled leaves the plain name
    // in the row, which RenameItem recognises as unchanged.
    connect(page->List->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this, number] {
        const int index = GetSelectedIndex(number);
        if (QTreeWidgetItem* item = GetList(number)->topLevelItem(index))
            RenameItem(number, index, item->text(0).toStdString());
    });
}

void TCollectionEditorForm::BuildContextMenu()
{
    auto add = [this](const char* name, const char* caption, QKeySequence key, std::function<void()> run) {
        QAction* action = FContextMenu->addAction(QString::fromUtf8(caption));
        action->setObjectName(name);
        action->setShortcut(key);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // Adding the action to the form as well makes its shortcut work while the menu is closed.
        addAction(action);
        connect(action, &QAction::triggered, this, std::move(run));
        return action;
    };
    add("UndoItem", "되돌리기(&U)", QKeySequence(Qt::CTRL | Qt::Key_Z), [this] {
        if (CanUndo && CanUndo() && Undo)
            Undo();
    });
    add("RedoItem", "다시하기(&R)", QKeySequence(Qt::CTRL | Qt::Key_Y), [this] {
        if (CanRedo && CanRedo() && Redo)
            Redo();
    });
    add("EditNameItem", "요소 이름 편집(&N)", QKeySequence(Qt::Key_F2), [this] { StartEdit(); });
    FContextMenu->addSeparator()->setObjectName("SeparatorItem");
    add("InsertItem", "삽입(&I)", QKeySequence(Qt::CTRL | Qt::Key_Insert), [this] { InsertItem(); });
    const char* names[]
        = { "InsertSignalEventItem", "InsertCallEventItem", "InsertTimeEventItem", "InsertChangeEventItem" };
    const char* captions[]
        = { "Signal Event 삽입(&S)", "Call Event 삽입(&C)", "Time Event 삽입(&T)", "Change Event 삽입(&H)" };
    for (int i = 0; i < 4; ++i) {
        const std::string kind = kTriggerKinds[i];
        add(names[i], captions[i], {}, [this, kind] { InsertItem(kind); });
    }
    add("DeleteItem", "삭제(&D)", QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { DeleteItem(); });
    add("MoveUpItem", "위로 이동(&A)", QKeySequence(Qt::CTRL | Qt::Key_Up), [this] { MoveItemUp(); });
    add("MoveDownItem", "아래로 이동(&Z)", QKeySequence(Qt::CTRL | Qt::Key_Down), [this] { MoveItemDown(); });
}

// Finds an action by its object name and caches it in FActions; a name that was not found is
// searched again next time. UpdateControls and UpdateContextMenu use the result unchecked, so
// their names have to match those set in BuildContextMenu.
QAction* TCollectionEditorForm::GetAction(const std::string& name) const
{
    auto found = FActions.find(name);
    if (found == FActions.end() || !found->second)
        found = FActions.insert_or_assign(name, findChild<QAction*>(QString::fromStdString(name))).first;
    return found->second;
}

PModel* TCollectionEditorForm::GetElement() const
{
    return FElement.As<PModel>();
}

// The form does not delete the pickers. Until they are set, inserting on a page that picks
// existing elements does nothing.
void TCollectionEditorForm::SetPickers(PElementSelector* selector, PElementListSelector* list)
{
    FSelector = selector;
    FList = list;
}

void TCollectionEditorForm::Open(PModel* element, const std::string& pageKey)
{
    FElement.Reset(element);
    ShowPagesOf(element, pageKey);
    if (parentWidget())
        PlaceBeside(*this, *parentWidget());
    // Shown before the refresh, because Refresh returns at once for a hidden form that has an
    // element.
    show();
    raise();
    Refresh();
}

// Empties every list, decides each page's Shown flag and shows the matching tabs. The lists stay
// empty until they are filled by Refresh, so a caller has to continue with it or be inside it.
void TCollectionEditorForm::ShowPagesOf(PModel* element, const std::string& pageKey)
{
    std::vector<int> shown;
    for (size_t page = 0; page < FPages.size(); ++page) {
        FPages[page]->List->clear();
        const bool visible = IsPageShownFor(static_cast<int>(page), element);
        FPages[page]->Shown = visible;
        if (visible)
            shown.push_back(static_cast<int>(page));
    }
    // Showing and hiding tabs can move the current index. With signals blocked the currentChanged
    // handler does not run for each step, and UpdateContextMenu is called once at the end instead.
    const QSignalBlocker blocker(FPageControl);
    for (size_t page = 0; page < FPages.size(); ++page)
        FPageControl->setTabVisible(static_cast<int>(page), FPages[page]->Shown);
    const int active = PageForKey(pageKey, shown);
    if (active >= 0)
        FPageControl->setCurrentIndex(active);
    UpdateContextMenu();
}

bool TCollectionEditorForm::HasShownPage() const
{
    return std::any_of(FPages.begin(), FPages.end(), [](const TPage* page) { return page->Shown; });
}

void TCollectionEditorForm::Detach()
{
    FElement.Reset();
    Refresh();
}

int TCollectionEditorForm::GetActivePage() const
{
    const int page = FPageControl->currentIndex();
    return IsPageShown(page) ? page : -1;
}

bool TCollectionEditorForm::IsPageShown(int page) const
{
    return page >= 0 && page < static_cast<int>(FPages.size()) && FPages[static_cast<size_t>(page)]->Shown;
}

QTreeWidget* TCollectionEditorForm::GetList(int page) const
{
    return page >= 0 && page < static_cast<int>(FPages.size()) ? FPages[static_cast<size_t>(page)]->List
                                                               : nullptr;
}

int TCollectionEditorForm::GetSelectedIndex(int page) const
{
    QTreeWidget* list = GetList(page);
    const QList<QTreeWidgetItem*> selected = list ? list->selectedItems() : QList<QTreeWidgetItem*>();
    return selected.isEmpty() ? -1 : list->indexOfTopLevelItem(selected.first());
}

void TCollectionEditorForm::SelectIndex(int page, int index)
{
    QTreeWidget* list = GetList(page);
    if (!list)
        return;
    index = ClampIndex(index, list->topLevelItemCount());
    if (index < 0)
        return;
    list->clearSelection();
    list->topLevelItem(index)->setSelected(true);
    list->setCurrentItem(list->topLevelItem(index));
}

PModel* TCollectionEditorForm::PageOwnerModel(int page) const
{
    return dynamic_cast<PModel*>(PageOwner(page, GetElement()));
}

PModel* TCollectionEditorForm::ItemElement(int page, int index) const
{
    QTreeWidget* list = GetList(page);
    QTreeWidgetItem* item = list && index >= 0 ? list->topLevelItem(index) : nullptr;
    return item ? static_cast<PModel*>(item->data(0, kElementRole).value<void*>()) : nullptr;
}

// Brings the form in line with the model. A hidden form with an element skips the work, as Open
// refreshes later, but a form without one goes on even when hidden, so that rows pointing to
// elements that are gone get removed.
void TCollectionEditorForm::Refresh()
{
    if (!isVisible() && GetElement())
        return;
    PModel* element = GetElement();
    if (!element) {
        // An element deleted or freed since the last refresh: every page goes.
        if (HasShownPage())
            FPageBeforeDetach = GetActivePage();
        const QSignalBlocker blocker(FPageControl);
        for (size_t page = 0; page < FPages.size(); ++page) {
            // A page that went already costs nothing again: with no element, every refresh
            // after a change of the model comes here.
            if (!FPages[page]->Shown && FPages[page]->List->topLevelItemCount() == 0
                && !FPageControl->isTabVisible(static_cast<int>(page)))
                continue;
            FPages[page]->Shown = false;
            FPages[page]->List->clear();
            FPageControl->setTabVisible(static_cast<int>(page), false);
        }
    } else if (!HasShownPage()) {
        // The element is back (its deletion undone): its pages come back with it, the one
        // in front before it went in front again.
        const int page = FPageBeforeDetach;
        // FPageBeforeDetach was stored only while pages were still shown, so repeated refreshes
        // without an element did not overwrite it with -1. An index outside FPages gives an empty
        // key, leaving the choice to PageForKey.
        ShowPagesOf(element,
            page >= 0 && page < static_cast<int>(FPages.size())
                ? CollectionPages()[static_cast<size_t>(page)].Key
                : "");
    }
    // Without an element nothing may be edited. The flag is taken from the element here each time,
    // so a value given to SetReadOnly lasts only until the next refresh that gets this far.
    FReadOnly = !element || element->IsReadOnly();
    for (size_t page = 0; page < FPages.size(); ++page)
        if (FPages[page]->Shown)
            static_cast<int>(page) == kRelationsPage ? FillRelations() : FillList(static_cast<int>(page));
    setWindowTitle(QString::fromStdString(EditorCaption(MessageText(TMessageKey::TXT_COLLEDIT_TITLE), element,
        MessageText(TMessageKey::TXT_COLLEDIT_NO_MODEL))));
    UpdateControls();
}

void TCollectionEditorForm::FillList(int page)
{
    QTreeWidget* list = GetList(page);
    PElement* owner = PageOwner(page, GetElement());
    if (!owner)
        return;
    const char* collection = CollectionPages()[static_cast<size_t>(page)].Collection;
    std::vector<PElement*> items;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        items.push_back(static_cast<PElement*>(list->topLevelItem(i)->data(0, kElementRole).value<void*>()));
    std::vector<PElement*> wanted;
    for (int i = 0; i < owner->MOF_GetCollectionCount(collection); ++i)
        wanted.push_back(owner->MOF_GetCollectionItem(collection, i));
    // At this point items holds the elements of the old rows and wanted those now in the
    // collection. The rows below are built from items, so the collection's content reaches the
    // list through UpdateItemsInPlace, which also answers the index to select.
    const int selected = UpdateItemsInPlace(items, wanted, GetSelectedIndex(page));
    // The list is filled anew in the order found; the selection follows its element.
    const QSignalBlocker blocker(list);
    list->clear();
    const TImageList& images = FImages ? *FImages : SharedImageList();
    for (PElement* item : items) {
        auto* extensible = dynamic_cast<PExtensibleModel*>(item);
        const std::string text
            = GetElementDisplayText(extensible, FShowStereotype, !FShowVisibilityIcon, false, !FShowNameOnly);
        auto* row = new QTreeWidgetItem(list, { QString::fromStdString(text) });
        row->setIcon(0, images.GetIcon(GetElementImageIndex(item, true, true, true)));
        row->setData(0, kElementRole, QVariant::fromValue(static_cast<void*>(item)));
        // New tree items are not editable by default, so a read-only form leaves the flag out and
        // the edit key has no effect.
        row->setFlags(row->flags() | (FReadOnly ? Qt::ItemFlags() : Qt::ItemIsEditable));
    }
    if (selected >= 0)
        SelectIndex(page, selected);
}

void TCollectionEditorForm::FillRelations()
{
    QTreeWidget* list = GetList(kRelationsPage);
    PModel* element = GetElement();
    POrderedSet relations;
    CollectRelations(element, relations);
    // Read before the list is cleared; afterwards the selected relation is found again by its
    // pointer, and if it is gone nothing is selected.
    const int selected = GetSelectedIndex(kRelationsPage);
    PModel* selectedElement = ItemElement(kRelationsPage, selected);
    const QSignalBlocker blocker(list);
    list->clear();
    const TImageList& images = FImages ? *FImages : SharedImageList();
    for (PObject* object : relations) {
        auto* relationship = static_cast<PElement*>(object);
        const TRelationRow row = RelationRowOf(relationship, element);
        auto* item = new QTreeWidgetItem(list,
            { QString::fromStdString(row.Name), QString::fromStdString(row.Role),
                QString::fromStdString(row.Other) });
        item->setIcon(0, images.GetIcon(row.Picture));
        item->setData(0, kElementRole, QVariant::fromValue(static_cast<void*>(relationship)));
        if (relationship == selectedElement)
            item->setSelected(true);
    }
}

void TCollectionEditorForm::SetReadOnly(bool readOnly)
{
    FReadOnly = readOnly;
    UpdateControls();
}

// While the form is hidden with an element the refresh does nothing, and the new flag takes effect
// when Open fills the lists.
void TCollectionEditorForm::SetShowNameOnly(bool flag)
{
    FShowNameOnly = flag;
    Refresh();
}

void TCollectionEditorForm::SetShowStereotype(bool flag)
{
    FShowStereotype = flag;
    Refresh();
}

void TCollectionEditorForm::SetShowVisibilityIcon(bool flag)
{
    FShowVisibilityIcon = flag;
    Refresh();
}

// Sets every page's buttons from that page's own list, then the menu's actions from the page in
// front. With no page in front GetActivePage gives -1, which leads to no list and no selection, so
// ListButtonStatesOf is asked with false, -1 and 0.
void TCollectionEditorForm::UpdateControls()
{
    for (size_t number = 0; number < FPages.size(); ++number) {
        TPage* page = FPages[number];
        const int count = page->List->topLevelItemCount();
        const TListButtonStates states
            = ListButtonStatesOf(!FReadOnly, GetSelectedIndex(static_cast<int>(number)), count);
        page->List->setDragEnabled(!FReadOnly);
        for (QAction* insert : page->InsertActions)
            insert->setEnabled(states.Add);
        page->DeleteAction->setEnabled(states.Delete);
        if (page->UpAction) {
            page->UpAction->setEnabled(states.MoveUp);
            page->DownAction->setEnabled(states.MoveDown);
        }
    }
    const int active = GetActivePage();
    const TListButtonStates states = ListButtonStatesOf(!FReadOnly && active >= 0, GetSelectedIndex(active),
        GetList(active) ? GetList(active)->topLevelItemCount() : 0);
    GetAction("UndoItem")->setEnabled(CanUndo && CanUndo());
    GetAction("RedoItem")->setEnabled(CanRedo && CanRedo());
    PModel* selected = ItemElement(active, GetSelectedIndex(active));
    GetAction("EditNameItem")->setEnabled(selected && !selected->IsReadOnly() && !FReadOnly);
    for (const char* name : { "InsertItem", "InsertSignalEventItem", "InsertCallEventItem",
             "InsertTimeEventItem", "InsertChangeEventItem" })
        GetAction(name)->setEnabled(states.Add);
    GetAction("DeleteItem")->setEnabled(states.Delete);
    GetAction("MoveUpItem")->setEnabled(states.MoveUp);
    GetAction("MoveDownItem")->setEnabled(states.MoveDown);
}

// The triggers page swaps the single insert item for the four event items, and the relations page
// has neither insert nor move items. The shortcut of a hidden action does not fire either, so this
// also decides which keys work.
void TCollectionEditorForm::UpdateContextMenu()
{
    const int active = GetActivePage();
    const bool any = active >= 0;
    const bool triggers = active == kTriggersPage;
    const bool relations = active == kRelationsPage;
    for (const char* name : { "UndoItem", "RedoItem", "EditNameItem", "SeparatorItem", "DeleteItem" })
        GetAction(name)->setVisible(any);
    GetAction("InsertItem")->setVisible(any && !triggers && !relations);
    for (const char* name :
        { "InsertSignalEventItem", "InsertCallEventItem", "InsertTimeEventItem", "InsertChangeEventItem" })
        GetAction(name)->setVisible(triggers);
    GetAction("MoveUpItem")->setVisible(any && !relations);
    GetAction("MoveDownItem")->setVisible(any && !relations);
}

// Runs after the event handlers, when the list may already have been refilled or shortened.
// SelectIndex therefore fits the index to the rows there are now, and an empty list gets no
// selection.
void TCollectionEditorForm::AfterChange(int page, int index)
{
    SelectIndex(page, index);
    if (QTreeWidget* list = GetList(page))
        list->setFocus();
    UpdateControls();
}

// Answers true only with an element chosen; a missing picker, a cancelled dialog and an empty
// choice all give false, and InsertItem then raises no event.
bool TCollectionEditorForm::PickItem(int page, PModel*& chosen)
{
    chosen = nullptr;
    const TPageInsert insert = CollectionPages()[static_cast<size_t>(page)].Insert;
    if (insert == TPageInsert::PickResident) {
        if (!FSelector)
            return false;
        // Every model-element kind of the explorer.
        const std::vector<std::string> kinds = ResidentKinds();
        FSelector->Filter(kinds);
        FSelector->ClearSelectableModels();
        FSelector->AddSelectableModels(kinds);
        if (!FSelector->Execute(MessageText(TMessageKey::MSG_COLLEDIT_SELECT_RESIDENT), false))
            return false;
        chosen = FSelector->GetSelectedModel();
        return chosen != nullptr;
    }
    if (!FList)
        return false;
    const bool signal = insert == TPageInsert::PickSignal;
    FList->ClearListElements();
    FList->AddListElementsByClass(signal ? "UMLSignal" : "UMLComponent", signal);
    FList->SetAllowNull(false);
    if (!FList->Execute(MessageText(
            signal ? TMessageKey::MSG_COLLEDIT_SELECT_SIGNAL : TMessageKey::MSG_COLLEDIT_SELECT_COMPONENT)))
        return false;
    chosen = FList->GetSelectedModel();
    return chosen != nullptr;
}

// The kind matters only on the triggers page, where the buttons pass one of kTriggerKinds;
// elsewhere the page's own row supplies it.
void TCollectionEditorForm::InsertItem(const std::string& kind)
{
    const int page = GetActivePage();
    if (page < 0 || page == kRelationsPage || FReadOnly)
        return;
    const TCollectionPage& pageRow = CollectionPages()[static_cast<size_t>(page)];
    PModel* owner = PageOwnerModel(page);
    if (!owner)
        return;
    // PageRemovesItems marks the pages whose items are existing elements chosen with a picker; the
    // other pages have a new element created. DeleteItem asks the same question to choose between
    // removing and deleting, so the two have to stay paired.
    if (PageRemovesItems(page)) {
        PModel* chosen = nullptr;
        if (!PickItem(page, chosen))
            return;
        if (OnItemAdd)
            OnItemAdd(*this, owner, pageRow.Collection, chosen);
    } else if (OnItemCreate) {
        OnItemCreate(*this, owner, pageRow.Collection,
            page == kTriggersPage ? kind : std::string(pageRow.Kind), pageRow.Code);
    }
    // Counted after the event: if the handler led to a refresh and the list grew from 3 rows to 4,
    // index 3, the new last row, is selected.
    AfterChange(page, GetList(page)->topLevelItemCount() - 1);
}

void TCollectionEditorForm::DeleteItem()
{
    const int page = GetActivePage();
    const int index = GetSelectedIndex(page);
    PModel* element = ItemElement(page, index);
    if (!element || FReadOnly)
        return;
    // Relations are not listed from one named collection, so the event gets the inspected element
    // and an empty collection name.
    if (page == kRelationsPage) {
        if (OnItemDelete)
            OnItemDelete(*this, GetElement(), "", element);
    } else {
        const char* collection = CollectionPages()[static_cast<size_t>(page)].Collection;
        auto& handler = PageRemovesItems(page) ? OnItemRemove : OnItemDelete;
        if (handler)
            handler(*this, PageOwnerModel(page), collection, element);
    }
    AfterChange(page, index);
}

// The position sent is the one the element should have afterwards: row 2 is sent as 1. The row
// itself is not moved here.
void TCollectionEditorForm::MoveItemUp()
{
    const int page = GetActivePage();
    const int index = GetSelectedIndex(page);
    PModel* element = ItemElement(page, index);
    if (!element || index <= 0 || page == kRelationsPage || FReadOnly)
        return;
    if (OnItemMove)
        OnItemMove(*this, PageOwnerModel(page), CollectionPages()[static_cast<size_t>(page)].Collection,
            element, index - 1);
    AfterChange(page, index - 1);
}

void TCollectionEditorForm::MoveItemDown()
{
    const int page = GetActivePage();
    const int index = GetSelectedIndex(page);
    PModel* element = ItemElement(page, index);
    // With 5 rows, index 3 passes since it is below 4, and index 4 is refused. GetList is used
    // unchecked because a non-null element proves that the list exists.
    if (!element || index >= GetList(page)->topLevelItemCount() - 1 || page == kRelationsPage || FReadOnly)
        return;
    if (OnItemMove)
        OnItemMove(*this, PageOwnerModel(page), CollectionPages()[static_cast<size_t>(page)].Collection,
            element, index + 1);
    AfterChange(page, index + 1);
}

void TCollectionEditorForm::RenameItem(int page, int index, const std::string& text)
{
    PModel* element = ItemElement(page, index);
    if (element && text != element->GetName() && OnItemRename)
        OnItemRename(*this, element, text);
}

void TCollectionEditorForm::StartEdit()
{
    const int page = GetActivePage();
    QTreeWidget* list = GetList(page);
    const int index = GetSelectedIndex(page);
    PModel* element = ItemElement(page, index);
    if (!list || !element || FReadOnly || page == kRelationsPage)
        return;
    // The edit box starts with the plain name, not the shown text.
    QTreeWidgetItem* item = list->topLevelItem(index);
    item->setText(0, QString::fromStdString(element->GetName()));
    list->editItem(item, 0);
}

// Takes over every drop on the collection lists. A drop is ignored and swallowed even when nothing
// was moved, which keeps the tree widget from rearranging rows itself; the order comes from the
// model. A drop from another widget or on a read-only form has no effect.
bool TCollectionEditorForm::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() == QEvent::Drop) {
        // A drag within one list moves the item there by an event; the list waits for the refresh.
        const int page = GetActivePage();
        QTreeWidget* list = GetList(page);
        auto* drop = static_cast<QDropEvent*>(event);
        if (list && object == list->viewport() && drop->source() == list && !FReadOnly) {
            const int index = GetSelectedIndex(page);
            QTreeWidgetItem* target = list->itemAt(drop->position().toPoint());
            // A drop below the last row hits no item and gives -1, so nothing moves. Dragging row
            // 0 onto row 3 sends 3 as the new position; dropping a row on itself sends no event
            // and only selects it again.
            const int targetIndex = target ? list->indexOfTopLevelItem(target) : -1;
            if (PModel* element = ItemElement(page, index);
                element && targetIndex >= 0 && targetIndex != index && OnItemMove)
                OnItemMove(*this, PageOwnerModel(page),
                    CollectionPages()[static_cast<size_t>(page)].Collection, element, targetIndex);
            if (targetIndex >= 0)
                AfterChange(page, targetIndex);
        }
        event->ignore();
        return true;
    }
    return QWidget::eventFilter(object, event);
}
