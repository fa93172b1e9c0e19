/*
 * Shows the attachments of one model element in a list and turns toolbar actions, double clicks
 * and selection changes into callbacks. The editor does not change the element itself: each
 * command works out the element, index or text, calls its handler, and then sets the selection.
 * The list is a copy that Reload refills from the element, so handlers are expected to reload it
 * after a change. Button states are recomputed from the selection, the element and the read-only
 * and enabled flags whenever one of the editor's own methods changes them.
 */
#include "panels/editors/attachment_editor.h"

#include "framework/model/model.h"
#include "nls/flat_panel.h"
#include "panels/editors/attachment_item_edit_form.h"
#include "panels/editors/attachment_rules.h"
#include "platform/qt/images/image_list.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHeaderView>
#include <QLayout>
#include <QMenu>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Keeps the attachment's full text on its row, because the row displays a caption derived from it
// and commands need the original.
constexpr int kTextRole = Qt::UserRole;

QAction* AddItem(QToolBar* bar, const char* name, const char* caption, const char* picture)
{
    auto* action = bar->addAction(CommandIcon(picture), QString::fromUtf8(caption));
    action->setObjectName(name);
    action->setToolTip(QString::fromUtf8(caption));
    return action;
}

} // namespace

TAttachmentEditor::TAttachmentEditor(QWidget* parent)
    : TFrame(parent)
    , FToolbar(new QToolBar(this))
    , FClientPanel(new TFlatPanel(this))
    , FListView(new QTreeWidget(FClientPanel))
{
    setObjectName("AttachmentEditor");
    FToolbar->setObjectName("AttachmentsToolbar");
    FToolbar->setIconSize(QSize(16, 16));
    FToolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    FOpenItem = AddItem(FToolbar, "OpenAttachmentItem", "열기", "FileOpen");
    FAddItem = AddItem(FToolbar, "AddAttachmentItem", "추가", "FileNew");
    FDeleteItem = AddItem(FToolbar, "DeleteAttachmentItem", "삭제", "EditDelete");
    FEditItem = AddItem(FToolbar, "EditAttachmentItem", "편집", "FormatShowProperty");
    FMoveUpItem = AddItem(FToolbar, "MoveAttachmentUpItem", "위로 이동", "FormatAlignmentTop");
    FMoveDownItem = AddItem(FToolbar, "MoveAttachmentDownItem", "아래로 이동", "FormatAlignmentBottom");
    connect(FOpenItem, &QAction::triggered, this, [this] { OpenAttachment(); });
    connect(FAddItem, &QAction::triggered, this, [this] { AddAttachment(); });
    connect(FDeleteItem, &QAction::triggered, this, [this] { DeleteAttachment(); });
    connect(FEditItem, &QAction::triggered, this, [this] { EditAttachment(); });
    connect(FMoveUpItem, &QAction::triggered, this, [this] { MoveAttachmentUp(); });
    connect(FMoveDownItem, &QAction::triggered, this, [this] { MoveAttachmentDown(); });

    FClientPanel->setObjectName("ClientPanel");
    FListView->setObjectName("AttachmentListView");
    FListView->setHeaderHidden(true);
    FListView->setRootIsDecorated(false);
    FListView->setFrameShape(QFrame::NoFrame);
    FListView->setColumnCount(1);
    // Has the menu request delivered as an event, which eventFilter picks up.
    FListView->setContextMenuPolicy(Qt::DefaultContextMenu);
    // Both filters are needed: focus events reach the list itself, while context menu events
    // arrive at its viewport.
    FListView->installEventFilter(this);
    FListView->viewport()->installEventFilter(this);
    FClientPanel->layout()->addWidget(FListView);
    connect(FListView, &QTreeWidget::itemSelectionChanged, this, [this] { SelectionChanged(); });
    connect(FListView, &QTreeWidget::itemDoubleClicked, this, [this] { OpenAttachment(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FToolbar);
    layout->addWidget(FClientPanel, 1);

    // The default way to ask for a text, held in a replaceable function. It returns false on
    // cancel and leaves the text untouched, and Add and Edit rely on that to stop.
    EditItem = [this](std::string& text) {
        TAttachmentItemEditForm& form = ItemForm();
        form.SetText(text);
        if (!form.Execute())
            return false;
        text = form.GetText();
        return true;
    };
    UpdateButtons();
}

TAttachmentEditor::~TAttachmentEditor() = default;

TAttachmentItemEditForm& TAttachmentEditor::ItemForm()
{
    // Made once and reused.
    if (!FItemForm)
        FItemForm = new TAttachmentItemEditForm(this);
    return *FItemForm;
}

// Answers null once the element has been freed or has left the model, or if it is not a PModel, so
// each command asks again instead of keeping the pointer.
PModel* TAttachmentEditor::GetElement() const
{
    return FElement.As<PModel>();
}

// Changes only the target. The rows and buttons still show the previous element until Reload runs.
void TAttachmentEditor::SetElement(PModel* element)
{
    FElement.Reset(element);
}

void TAttachmentEditor::Reload()
{
    // Clearing and reselecting would otherwise report selection changes to OnSelectAttachment. As
    // SelectionChanged is silenced too, the buttons are updated explicitly at the end.
    const QSignalBlocker blocker(FListView);
    // Read before the rows are cleared. The position is kept, not the text, so after a reorder the
    // selection stays on the same row number, and it is dropped if the list became too short.
    const int selected = GetSelectedIndex();
    FListView->clear();
    if (PModel* element = GetElement()) {
        QFileIconProvider icons;
        for (int i = 0; i < element->GetAttachmentCount(); ++i) {
            const std::string& text = element->GetAttachmentAt(i);
            const TAttachmentListItem shown = AttachmentListItemOf(text);
            auto* item = new QTreeWidgetItem(FListView, { QString::fromStdString(shown.Caption) });
            item->setData(0, kTextRole, QString::fromStdString(text));
            switch (shown.Picture) {
            case TAttachmentPicture::URL:
                item->setIcon(0, SharedImageList().GetIcon(1));
                break;
            case TAttachmentPicture::FileIcon:
                item->setIcon(0, icons.icon(QFileInfo(QString::fromStdString(text))));
                break;
            case TAttachmentPicture::MissingFile:
                item->setIcon(0, SharedImageList().GetIcon(3));
                break;
            }
        }
    }
    if (selected >= 0 && selected < FListView->topLevelItemCount())
        FListView->topLevelItem(selected)->setSelected(true);
    UpdateButtons();
}

void TAttachmentEditor::SetReadOnly(bool readOnly)
{
    FReadOnly = readOnly;
    UpdateButtons();
}

void TAttachmentEditor::SetEnabled(bool enabled)
{
    // Comes before UpdateButtons, which reads isEnabled().
    setEnabled(enabled);
    QPalette palette = FListView->palette();
    // The colour is taken from the application palette rather than the list's own, so enabling
    // again brings back the normal background.
    palette.setColor(
        QPalette::Base, QApplication::palette().color(enabled ? QPalette::Base : QPalette::Button));
    FListView->setPalette(palette);
    UpdateButtons();
}

int TAttachmentEditor::GetSelectedIndex() const
{
    const QList<QTreeWidgetItem*> selected = FListView->selectedItems();
    return selected.isEmpty() ? -1 : FListView->indexOfTopLevelItem(selected.first());
}

void TAttachmentEditor::SelectIndex(int index)
{
    // An index outside the list, such as -1, finds no item below, so the call then just clears the
    // selection.
    FListView->clearSelection();
    if (QTreeWidgetItem* item = FListView->topLevelItem(index)) {
        item->setSelected(true);
        FListView->setCurrentItem(item);
    }
}

// Answers an empty text for an index outside the list, which lets UpdateButtons pass -1 when
// nothing is selected.
std::string TAttachmentEditor::TextAt(int index) const
{
    QTreeWidgetItem* item = FListView->topLevelItem(index);
    return item ? item->data(0, kTextRole).toString().toStdString() : std::string();
}

void TAttachmentEditor::UpdateButtons()
{
    const int selected = GetSelectedIndex();
    PModel* element = GetElement();
    // The count comes from the element, not from the rows, and is 0 without an element.
    const TAttachmentCommandStates states
        = AttachmentCommandStatesOf(isEnabled(), FReadOnly, element != nullptr, selected,
            element ? element->GetAttachmentCount() : 0, CanOpenAttachment(TextAt(selected)));
    FOpenItem->setEnabled(states.Open);
    FAddItem->setEnabled(states.Add);
    FEditItem->setEnabled(states.Edit);
    FDeleteItem->setEnabled(states.Delete);
    FMoveUpItem->setEnabled(states.MoveUp);
    FMoveDownItem->setEnabled(states.MoveDown);
}

void TAttachmentEditor::SelectionChanged()
{
    // The handler receives -1 when the selection was cleared. It runs before the buttons are
    // updated, so they reflect whatever it changed.
    if (OnSelectAttachment)
        OnSelectAttachment(*this, GetSelectedIndex());
    UpdateButtons();
}

void TAttachmentEditor::OpenAttachment()
{
    const int index = GetSelectedIndex();
    if (index < 0 || !OnOpenAttachment)
        return;
    const std::string text = TextAt(index);
    OnOpenAttachment(*this, text, IsAttachmentURL(text));
}

void TAttachmentEditor::AddAttachment()
{
    PModel* element = GetElement();
    // Offered as the starting text, ready to be completed as a web address or overwritten.
    std::string text = "http://";
    if (!element || !EditItem(text))
        return;
    FListView->setFocus();
    if (OnAddAttachment)
        OnAddAttachment(*this, element, text);
    // Picks the new attachment provided that the handler reloaded the list and the element appends
    // at the end.
    SelectIndex(FListView->topLevelItemCount() - 1);
}

void TAttachmentEditor::DeleteAttachment()
{
    PModel* element = GetElement();
    const int index = GetSelectedIndex();
    if (!element || index < 0)
        return;
    {
        // The item goes at once; the next reload shows the element's actual list.
        const QSignalBlocker blocker(FListView);
        // Taking the item out of the tree passes ownership to the caller, so it has to be deleted
        // here. Signals are blocked so that no handler sees the list before the element has been
        // changed.
        delete FListView->takeTopLevelItem(index);
    }
    if (OnDeleteAttachment)
        OnDeleteAttachment(*this, element, index);
    // Runs with signals active, so the handler hears of the new selection. The buttons are still
    // updated afterwards, because selecting nothing in an emptied list may report no change.
    SelectIndex(SelectionAfterDelete(index, FListView->topLevelItemCount()));
    UpdateButtons();
}

void TAttachmentEditor::EditAttachment()
{
    PModel* element = GetElement();
    const int index = GetSelectedIndex();
    if (!element || index < 0)
        return;
    std::string text = TextAt(index);
    if (!EditItem(text))
        return;
    // The row keeps its old text until the handler changes the element and reloads.
    if (OnChangeAttachment)
        OnChangeAttachment(*this, element, index, text);
    SelectIndex(index);
}

void TAttachmentEditor::MoveAttachmentUp()
{
    PModel* element = GetElement();
    const int index = GetSelectedIndex();
    if (!element || index < 0)
        return;
    // Row 0 has nowhere to go, so no move is requested. Row 2 asks for a move from 2 to 1, and the
    // selection then follows it to 1.
    if (index >= 1 && index <= FListView->topLevelItemCount() - 1 && OnMoveAttachment)
        OnMoveAttachment(*this, element, index, index - 1);
    SelectIndex(std::max(index - 1, 0));
}

void TAttachmentEditor::MoveAttachmentDown()
{
    PModel* element = GetElement();
    const int index = GetSelectedIndex();
    if (!element || index < 0)
        return;
    const int last = FListView->topLevelItemCount() - 1;
    if (index <= last - 1 && OnMoveAttachment)
        OnMoveAttachment(*this, element, index, index + 1);
    // With three rows, last is 2: row 1 moves and row 2 becomes selected, while row 2 requests no
    // move and min(3, 2) keeps it selected.
    SelectIndex(std::min(index + 1, last));
}

bool TAttachmentEditor::eventFilter(QObject* object, QEvent* event)
{
    // Only reported, not consumed, so the list still handles gaining the focus.
    if (object == FListView && event->type() == QEvent::FocusIn && OnEnter)
        OnEnter(*this);
    if (object == FListView->viewport() && event->type() == QEvent::ContextMenu && FContextMenu) {
        FContextMenu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        // Consumed, so the list does not handle the same request a second time. Without a context
        // menu set, the event takes its normal course.
        return true;
    }
    return TFrame::eventFilter(object, event);
}
