/*
 * Shows a flat list of candidate elements and returns the chosen one, or null for "not specified".
 * Callers fill the candidates first, then Execute rebuilds the visible rows from them through
 * Prepare and runs the dialog modally. Rows refer to candidates by index, and candidates hold
 * handles, so an element freed in the meantime is noticed rather than used. UpdateControls keeps
 * the list and the OK button in step with the checkbox and the selection.
 */
#include "panels/selectors/element_list_form.h"

#include "diagrams/views/element_images.h"
#include "framework/core/html_help.h"
#include "framework/core/ordered_set.h"
#include "framework/model/model.h"
#include "nls/flat_panel.h"
#include "nls/messages/message_table.h"
#include "nls/nls_startup.h"
#include "panels/selectors/element_selection.h"
#include "platform/qt/controls/help_topic.h"
#include "platform/qt/images/image_list.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Item data under this role is the row's index in FCandidates, which can differ from the row
// number.
constexpr int kIndexRole = Qt::UserRole;

} // namespace

TElementListForm::TElementListForm(QWidget* parent)
    : QDialog(parent)
    , FListView(new QListWidget(this))
    , FNotSpecifiedBox(new QCheckBox(QStringLiteral("지정하지 않음(&N)"), this))
    , FOKButton(new QPushButton(QStringLiteral("확인"), this))
    , FCancelButton(new QPushButton(QStringLiteral("취소"), this))
    , FHelpButton(new QPushButton(QStringLiteral("도움말(&H)"), this))
{
    setObjectName("ElementListForm");
    setWindowTitle(QStringLiteral("요소 목록"));
    setFixedSize(516, 253);
    auto* panel = new TFlatPanel(this);
    panel->setObjectName("ClientPanel");
    FListView->setObjectName("ElementListView");
    FListView->setFrameShape(QFrame::NoFrame);
    FListView->setSelectionMode(QAbstractItemView::SingleSelection);
    panel->layout()->addWidget(FListView);
    FNotSpecifiedBox->setObjectName("NotSpecifiedCheckBox");
    FOKButton->setObjectName("OKButton");
    FOKButton->setDefault(true);
    FOKButton->setEnabled(false);
    FCancelButton->setObjectName("CancelButton");
    FHelpButton->setObjectName("HelpButton");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(FNotSpecifiedBox);
    buttons->addStretch(1);
    buttons->addWidget(FOKButton);
    buttons->addWidget(FCancelButton);
    buttons->addWidget(FHelpButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel, 1);
    layout->addLayout(buttons);

    connect(FListView, &QListWidget::itemSelectionChanged, this, [this] { UpdateControls(); });
    // A double click counts as OK only if OK is enabled, so it cannot accept what the button would
    // refuse.
    connect(FListView, &QListWidget::itemDoubleClicked, this, [this] {
        UpdateControls();
        if (FOKButton->isEnabled())
            accept();
    });
    connect(FNotSpecifiedBox, &QCheckBox::toggled, this, [this](bool ticked) { SetNotSpecified(ticked); });
    connect(FOKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(FCancelButton, &QPushButton::clicked, this, &QDialog::reject);
    SetHelpTopic(this, "ref_dialog_elemlist.htm");
    connect(FHelpButton, &QPushButton::clicked, this, [this] { ShowHelpTopic(HelpTopicOf(this)); });
    LocalizeForm(this, "NLS\\ELEMLST.LNG");
}

// Null is ignored and duplicates are kept. The text is taken now, so a later rename does not show
// until the element is added again.
void TElementListForm::AddCandidate(PElement* element)
{
    if (element)
        FCandidates.push_back({ ElementListText(element), TElementHandle(element) });
}

void TElementListForm::AddListElement(PModel* element)
{
    AddCandidate(element);
}

void TElementListForm::AddListElementsByCollection(
    PElement* element, const std::string& collectionName, bool showInherited)
{
    // The items are collected into a local set and added in its order, after the candidates
    // already listed. The cast below relies on each of them being a PElement.
    POrderedSet items;
    CollectListCollection(element, collectionName, showInherited, items);
    for (PObject* item : items)
        AddCandidate(static_cast<PElement*>(item));
}

void TElementListForm::AddListElementsByClass(const std::string& metaClassName, bool includeChildren)
{
    POrderedSet instances;
    CollectInstances(metaClassName, includeChildren, instances);
    for (PObject* item : instances)
        AddCandidate(static_cast<PElement*>(item));
}

void TElementListForm::SetAllowNull(bool allowNull)
{
    FAllowNull = allowNull;
    FNotSpecifiedBox->setVisible(allowNull);
}

void TElementListForm::SetCurrentElement(PModel* element)
{
    FCurrentElement.Reset(element);
}

std::vector<std::string> TElementListForm::GetCandidateTexts() const
{
    std::vector<std::string> texts;
    for (const TCandidate& candidate : FCandidates)
        texts.push_back(candidate.Text);
    return texts;
}

bool TElementListForm::Execute(const std::string& title)
{
    Prepare(title);
    return exec() == QDialog::Accepted;
}

// Can be called without the modal run; it rebuilds the rows from the candidates each time, so no
// selection survives from the previous run.
void TElementListForm::Prepare(const std::string& title)
{
    FListView->clear();
    const TImageList& images = FImages ? *FImages : SharedImageList();
    for (size_t i = 0; i < FCandidates.size(); ++i) {
        // A candidate freed since it was listed is left out.
        PElement* element = FCandidates[i].Element.Get();
        if (!element)
            continue;
        auto* item = new QListWidgetItem(images.GetIcon(GetElementImageIndex(element, true, true, true)),
            QString::fromStdString(FCandidates[i].Text));
        // With candidates A, B and C and B freed, rows 0 and 1 carry indexes 0 and 2, so row 1
        // still leads to C.
        item->setData(kIndexRole, static_cast<int>(i));
        FListView->addItem(item);
    }
    setWindowTitle(QString::fromStdString(
        title.empty() ? MessageText(TMessageKey::MSG_ELEMSELECTOR_DEFAULT_TITLE) : title));
    {
        // Unblocked, the change would call SetNotSpecified in the middle of the preparation.
        const QSignalBlocker blocker(FNotSpecifiedBox);
        FNotSpecifiedBox->setChecked(false);
    }
    // A current element that is not among the rows selects nothing, and OK then starts disabled.
    if (PElement* current = FCurrentElement.Get()) {
        for (int row = 0; row < FListView->count(); ++row)
            if (FCandidates[static_cast<size_t>(FListView->item(row)->data(kIndexRole).toInt())].Element.Get()
                == current) {
                FListView->setCurrentRow(row);
                FListView->setFocus();
                break;
            }
    }
    // Applies to one run only; the next starts without a current element unless it is set again.
    FCurrentElement.Reset();
    UpdateControls();
}

// Serves both the checkbox's own signal and direct calls. The blocker keeps a direct call from
// coming back here through toggled.
void TElementListForm::SetNotSpecified(bool ticked)
{
    {
        const QSignalBlocker blocker(FNotSpecifiedBox);
        FNotSpecifiedBox->setChecked(ticked);
    }
    // Unticking drops the old selection, so OK stays disabled until a row is picked. Ticking
    // leaves the row selected, but GetSelectedModel ignores it.
    if (!ticked)
        FListView->clearSelection();
    UpdateControls();
}

// Read the result before clearing or refilling the candidates, because the selected row only holds
// an index into them.
PModel* TElementListForm::GetSelectedModel() const
{
    if (FNotSpecifiedBox->isChecked())
        return nullptr;
    const QList<QListWidgetItem*> selected = FListView->selectedItems();
    // No selection maps to the size of the list, one past the last valid index, which the range
    // test below turns into null. The same test covers a row whose candidate has since been
    // cleared.
    const size_t index = selected.isEmpty() ? FCandidates.size()
                                            : static_cast<size_t>(selected.first()->data(kIndexRole).toInt());
    return index < FCandidates.size() ? FCandidates[index].Element.As<PModel>() : nullptr;
}

void TElementListForm::UpdateControls()
{
    // "Not specified" is a full answer on its own: it disables the list and enables OK with no row
    // selected.
    const bool notSpecified = FNotSpecifiedBox->isChecked();
    FListView->setEnabled(!notSpecified);
    FOKButton->setEnabled(notSpecified || !FListView->selectedItems().isEmpty());
}
