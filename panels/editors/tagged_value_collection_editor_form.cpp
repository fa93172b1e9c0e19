/*
 * Edits the list of models held by one collection tag, reporting each add, delete or move as an
 * event instead of changing the element. Prepare binds an element and a tag and loads the list,
 * and Finish releases both; Execute wraps the two around the modal run. The list is a copy of the
 * tagged value, so whoever handles an event has to call Reload to make the change visible. Button
 * states depend on the selection, the row count and the read-only flag, and are worked out afresh
 * whenever one of these changes.
 */
#include "panels/editors/tagged_value_collection_editor_form.h"

#include "diagrams/views/element_images.h"
#include "framework/extensions/extensible_model.h"
#include "framework/extensions/profile.h"
#include "framework/extensions/tag_definition.h"
#include "framework/extensions/tag_definition_set.h"
#include "framework/extensions/tagged_value.h"
#include "nls/messages/message_table.h"
#include "nls/nls_startup.h"
#include "panels/editors/editor_texts.h"
#include "panels/editors/editors_exceptions.h"
#include "panels/selectors/element_pickers.h"
#include "platform/qt/images/image_list.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QAction* AddButton(QToolBar* bar, const char* name, const char* caption, const char* picture)
{
    QAction* action = bar->addAction(CommandIcon(picture), QString::fromUtf8(caption));
    action->setObjectName(name);
    return action;
}

} // namespace

TTaggedValueCollectionEditorForm::TTaggedValueCollectionEditorForm(QWidget* parent)
    : QDialog(parent)
    , FTabs(new QTabWidget(this))
    , FListView(new QTreeWidget)
    , FCloseButton(new QPushButton(QStringLiteral("닫기"), this))
{
    setObjectName("TaggedValueCollectionEditorForm");
    setWindowTitle(QStringLiteral("컬렉션 확장 속성값 편집기"));
    resize(360, 300);
    auto* sheet = new QWidget;
    sheet->setObjectName("TagColTabSheet");
    auto* bar = new QToolBar(sheet);
    bar->setOrientation(Qt::Vertical);
    FAddButton = AddButton(bar, "AddButton", "추가", "FileNew");
    FDeleteButton = AddButton(bar, "DeleteButton", "삭제", "EditDelete");
    FMoveUpButton = AddButton(bar, "MoveUpButton", "위로 이동", "FormatAlignmentTop");
    FMoveDownButton = AddButton(bar, "MoveDownButton", "아래로 이동", "FormatAlignmentBottom");
    FListView->setObjectName("TagColListView");
    FListView->setHeaderHidden(true);
    FListView->setRootIsDecorated(false);
    auto* sheetLayout = new QHBoxLayout(sheet);
    sheetLayout->addWidget(bar);
    sheetLayout->addWidget(FListView, 1);
    // The caption is empty until Prepare puts the tag's name there.
    FTabs->addTab(sheet, QString());
    FCloseButton->setObjectName("CloseButton");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(FCloseButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FTabs, 1);
    layout->addLayout(buttons);
    connect(FAddButton, &QAction::triggered, this, [this] { AddItem(); });
    connect(FDeleteButton, &QAction::triggered, this, [this] { DeleteItem(); });
    connect(FMoveUpButton, &QAction::triggered, this, [this] { MoveItemUp(); });
    connect(FMoveDownButton, &QAction::triggered, this, [this] { MoveItemDown(); });
    connect(FListView, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
    // Each change is reported as it is made, so closing has nothing to confirm or undo.
    connect(FCloseButton, &QPushButton::clicked, this, &QDialog::accept);
    LocalizeForm(this, "NLS\\TAGCOLED.LNG");
}

void TTaggedValueCollectionEditorForm::Prepare(PExtensibleModel* element, PTagDefinition* tag)
{
    // Checked before any field is set, so a refused tag leaves the earlier binding and list alone.
    // A null tag is refused in the same way as one of another type.
    if (!tag || tag->GetTagType() != tkCollection)
        throw EInvalidTagType(MessageText(TMessageKey::ERR_INVALID_TAG_TYPE));
    FElement.Reset(element);
    FTag = tag;
    FTabs->setTabText(0, QString::fromStdString(tag->GetName()));
    Reload();
}

void TTaggedValueCollectionEditorForm::Execute(PExtensibleModel* element, PTagDefinition* tag)
{
    Prepare(element, tag);
    exec();
    // With the element and tag released, the add, delete and move methods find nothing to act on
    // and return without an event.
    Finish();
}

void TTaggedValueCollectionEditorForm::Finish()
{
    FElement.Reset();
    FTag = nullptr;
}

// Gives the three names by which events and GetTaggedValue identify the tag. The result is false
// with the strings untouched when no tag is bound or its set has no profile.
bool TTaggedValueCollectionEditorForm::Names(std::string& profile, std::string& set, std::string& tag) const
{
    PTagDefinitionSet* owner = FTag ? FTag->GetTagDefinitionSet() : nullptr;
    if (!owner || !owner->GetProfile())
        return false;
    profile = owner->GetProfile()->GetName();
    set = owner->GetName();
    tag = FTag->GetName();
    return true;
}

void TTaggedValueCollectionEditorForm::Reload()
{
    // Read before the list is cleared, as clearing loses it. The selection is kept by position:
    // after item 1 of three is deleted, the item that followed it is selected.
    const int selected = GetSelectedIndex();
    // Stays in force to the end of the method, so no selection change reaches UpdateButtons while
    // the list is half filled.
    const QSignalBlocker blocker(FListView);
    FListView->clear();
    auto* element = FElement.As<PExtensibleModel>();
    std::string profile;
    std::string set;
    std::string tag;
    if (element && Names(profile, set, tag))
        if (PTaggedValue* value = element->GetTaggedValue(profile, set, tag)) {
            const TImageList& images = FImages ? *FImages : SharedImageList();
            for (int i = 0; i < value->GetReferenceValueCount(); ++i) {
                PExtensibleModel* item = value->GetReferenceValueAt(i);
                auto* row = new QTreeWidgetItem(FListView, { QString::fromStdString(item->GetName()) });
                row->setIcon(0, images.GetIcon(GetElementImageIndex(item, false, false, false)));
                // The row carries its model's pointer so that ItemAt can return it. The pointer is
                // not owned, so the list has to be reloaded when items go away.
                row->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(item)));
            }
        }
    // Past the end, as after deleting the last row, there is no such item and nothing is selected.
    if (QTreeWidgetItem* item = FListView->topLevelItem(selected))
        item->setSelected(true);
    // Called directly because the blocked signals cannot do it.
    UpdateButtons();
}

void TTaggedValueCollectionEditorForm::SetReadOnly(bool readOnly)
{
    FReadOnly = readOnly;
    UpdateButtons();
}

int TTaggedValueCollectionEditorForm::GetSelectedIndex() const
{
    const QList<QTreeWidgetItem*> selected = FListView->selectedItems();
    // The value -1 stands for no selection; ItemAt turns it into null and Reload then selects
    // nothing.
    return selected.isEmpty() ? -1 : FListView->indexOfTopLevelItem(selected.first());
}

// Signals are not blocked here, so a changed selection updates the buttons through the connected
// handler. An index outside the list only clears the selection.
void TTaggedValueCollectionEditorForm::SelectIndex(int index)
{
    FListView->clearSelection();
    if (QTreeWidgetItem* item = FListView->topLevelItem(index))
        item->setSelected(true);
}

PModel* TTaggedValueCollectionEditorForm::ItemAt(int index) const
{
    QTreeWidgetItem* item = FListView->topLevelItem(index);
    return item ? static_cast<PModel*>(item->data(0, Qt::UserRole).value<void*>()) : nullptr;
}

void TTaggedValueCollectionEditorForm::UpdateButtons()
{
    // The first argument says whether editing is allowed, so the read-only flag is passed
    // inverted.
    const TListButtonStates states
        = ListButtonStatesOf(!FReadOnly, GetSelectedIndex(), FListView->topLevelItemCount());
    FAddButton->setEnabled(states.Add);
    FDeleteButton->setEnabled(states.Delete);
    FMoveUpButton->setEnabled(states.MoveUp);
    FMoveDownButton->setEnabled(states.MoveDown);
}

void TTaggedValueCollectionEditorForm::AddItem()
{
    auto* element = FElement.As<PExtensibleModel>();
    std::string profile;
    std::string set;
    std::string tag;
    // The conditions are tested here too, so a direct call is held to the same rules as the
    // button.
    if (!element || !FList || FReadOnly || !Names(profile, set, tag))
        return;
    FList->ClearListElements();
    // With no reference type on the tag, any ExtensibleModel is offered.
    FList->AddListElementsByClass(
        FTag->GetReferenceType().empty() ? "ExtensibleModel" : FTag->GetReferenceType(), true);
    // An empty entry makes no sense in a collection, so null is not offered, and the selected
    // model is tested again before the event is raised.
    FList->SetAllowNull(false);
    if (FList->Execute(MessageText(TMessageKey::TXT_COLL_TAGGED_VALUE)) && FList->GetSelectedModel()
        && OnItemAdd)
        OnItemAdd(*this, element, profile, set, tag, FList->GetSelectedModel());
}

void TTaggedValueCollectionEditorForm::DeleteItem()
{
    // The index is ignored: the item alone tells the handler what to remove.
    RaiseForSelected([this](PExtensibleModel* element, const std::string& profile, const std::string& set,
                         const std::string& tag, PModel* item, int) {
        if (OnItemRemove)
            OnItemRemove(*this, element, profile, set, tag, item);
    });
}

void TTaggedValueCollectionEditorForm::MoveItemUp()
{
    RaiseForSelected([this](PExtensibleModel* element, const std::string& profile, const std::string& set,
                         const std::string& tag, PModel* item, int index) {
        // The event carries the position to move to, so item 2 is sent with 1. The first item has
        // nowhere to go and raises nothing.
        if (index > 0 && OnItemMove)
            OnItemMove(*this, element, profile, set, tag, item, index - 1);
    });
}

void TTaggedValueCollectionEditorForm::MoveItemDown()
{
    RaiseForSelected([this](PExtensibleModel* element, const std::string& profile, const std::string& set,
                         const std::string& tag, PModel* item, int index) {
        // With three rows the last index is 2, and 2 < 2 fails, so the last item raises nothing;
        // item 1 is sent with 2.
        if (index < FListView->topLevelItemCount() - 1 && OnItemMove)
            OnItemMove(*this, element, profile, set, tag, item, index + 1);
    });
}

// Holds the checks shared by delete and both moves, and calls the function only with an element, a
// selected item, editing allowed and a tag that can be named. Otherwise it returns silently. The
// strings are locals passed by reference, so a handler must copy what it wants to keep.
void TTaggedValueCollectionEditorForm::RaiseForSelected(const std::function<void(
        PExtensibleModel*, const std::string&, const std::string&, const std::string&, PModel*, int)>& raise)
{
    auto* element = FElement.As<PExtensibleModel>();
    std::string profile;
    std::string set;
    std::string tag;
    const int index = GetSelectedIndex();
    PModel* item = ItemAt(index);
    if (element && item && !FReadOnly && Names(profile, set, tag))
        raise(element, profile, set, tag, item, index);
}
