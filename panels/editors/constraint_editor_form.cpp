/*
 * Shows one element's constraints as rows of name and shortened body, and turns button presses and
 * double clicks into requests through the OnConstraint callbacks. Rows are filled in the element's
 * own order, so a row's index serves as the constraint's index. The element is fetched from its
 * handle on each use, but the rows are a copy: after SetElement, or after a handler has altered
 * the constraints, Refresh must run to bring rows, caption and buttons back in step. Open does
 * this before showing the window. Adding and editing share EditItem, which gathers the texts
 * before a request is raised.
 */
#include "panels/editors/constraint_editor_form.h"

#include "framework/core/html_help.h"
#include "framework/extensions/constraint.h"
#include "framework/extensions/extensible_model.h"
#include "nls/messages/message_table.h"
#include "nls/nls_startup.h"
#include "panels/editors/constraint_item_edit_form.h"
#include "panels/editors/constraint_rules.h"
#include "panels/editors/editor_placement.h"
#include "panels/editors/editor_texts.h"
#include "platform/qt/controls/help_topic.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QPushButton* Button(QWidget* parent, const char* name, const char* caption)
{
    // The captions are Korean text in plain char strings, so they are decoded as UTF-8. The parent
    // owns the button.
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(name);
    return button;
}

} // namespace

TConstraintEditorForm::TConstraintEditorForm(QWidget* parent)
    : QWidget(parent, Qt::Tool)
    , FListView(new QTreeWidget(this))
    , FAddButton(Button(this, "AddButton", "추가(&A)"))
    , FDeleteButton(Button(this, "DeleteButton", "삭제(&D)"))
    , FEditButton(Button(this, "EditButton", "편집(&E)"))
    , FMoveUpButton(Button(this, "MoveUpButton", "위로 이동(&U)"))
    , FMoveDownButton(Button(this, "MoveDownButton", "아래로 이동(&D)"))
    , FCloseButton(Button(this, "CloseButton", "닫기"))
    , FHelpButton(Button(this, "HelpButton", "도움말(&H)"))
{
    setObjectName("ConstraintEditorForm");
    setWindowTitle(QStringLiteral("제약사항 편집기"));
    resize(509, 248);
    auto* label = new QLabel(QStringLiteral("제약사항 목록(&C):"), this);
    label->setObjectName("ConstraintListLabel");
    label->setBuddy(FListView);
    FListView->setObjectName("ConstraintListView");
    FListView->setRootIsDecorated(false);
    FListView->setColumnCount(2);
    FListView->setHeaderLabels({ QStringLiteral("이름"), QStringLiteral("내용") });
    // The body column fills the rest: a stretched column set wider than the list scrolled an
    // empty list sideways.
    FListView->setColumnWidth(0, 150);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : { FAddButton, FDeleteButton, FEditButton, FMoveUpButton, FMoveDownButton })
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(FCloseButton);
    buttons->addWidget(FHelpButton);
    auto* row = new QHBoxLayout;
    row->addWidget(FListView, 1);
    row->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addLayout(row);

    // The default item dialog, built afresh for each run. The caller's strings are written only
    // after confirmation, so a cancelled edit leaves them as they were.
    EditItem = [this](std::string& name, std::string& body) {
        TConstraintItemEditForm form(this);
        form.SetConstraintName(name);
        form.SetConstraintBody(body);
        if (!form.Execute())
            return false;
        name = form.GetConstraintName();
        body = form.GetConstraintBody();
        return true;
    };
    connect(FAddButton, &QPushButton::clicked, this, [this] { AddConstraint(); });
    connect(FDeleteButton, &QPushButton::clicked, this, [this] { DeleteConstraint(); });
    connect(FEditButton, &QPushButton::clicked, this, [this] { EditConstraint(); });
    connect(FMoveUpButton, &QPushButton::clicked, this, [this] { MoveConstraintUp(); });
    connect(FMoveDownButton, &QPushButton::clicked, this, [this] { MoveConstraintDown(); });
    connect(FCloseButton, &QPushButton::clicked, this, &QWidget::hide);
    SetHelpTopic(this, "ref_win_constedit.htm");
    connect(FHelpButton, &QPushButton::clicked, this, [this] { ShowHelpTopic(HelpTopicOf(this)); });
    connect(FListView, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
    connect(FListView, &QTreeWidget::itemDoubleClicked, this, [this] { EditConstraint(); });
    // A plain QWidget, unlike QDialog, does not close on Escape by itself. Key_Enter is the
    // keypad's key, apart from Key_Return.
    for (auto key : { Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter })
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, this, &QWidget::hide);
    LocalizeForm(this, "NLS\\CONSTEDT.LNG");
    // Comes last because it uses the widgets built above. With no element set yet, it replaces the
    // fixed title by the caption for no element and turns the editing buttons off.
    Refresh();
}

PExtensibleModel* TConstraintEditorForm::GetElement() const
{
    return FElement.As<PExtensibleModel>();
}

void TConstraintEditorForm::SetElement(PExtensibleModel* element)
{
    // The rows and the caption still show the former element until Refresh runs.
    FElement.Reset(element);
}

void TConstraintEditorForm::Open(PExtensibleModel* element)
{
    SetElement(element);
    Refresh();
    // Placed before show so that the window does not appear elsewhere first. A window that already
    // has a place keeps it.
    PlaceCentred(*this);
    show();
    // Brings the window to the front when it was already open, where show alone changes nothing.
    raise();
}

void TConstraintEditorForm::Refresh()
{
    // Read before the list is cleared, since clearing destroys the selected item.
    const int selected = GetSelectedIndex();
    {
        // Keeps itemSelectionChanged from running UpdateButtons while the list is only partly
        // rebuilt.
        const QSignalBlocker blocker(FListView);
        FListView->clear();
        if (PExtensibleModel* element = GetElement())
            for (int i = 0; i < element->GetConstraintCount(); ++i) {
                PConstraint* constraint = element->GetConstraintAt(i);
                new QTreeWidgetItem(FListView,
                    { QString::fromStdString(constraint->GetName()),
                        QString::fromStdString(ConstraintBodySummary(constraint->GetBody())) });
            }
        // The selection is kept by position, not by constraint. With row 2 selected and only two
        // constraints left, topLevelItem(2) is null and nothing is selected; the same holds for
        // -1.
        if (QTreeWidgetItem* item = FListView->topLevelItem(selected))
            item->setSelected(true);
    }
    setWindowTitle(QString::fromStdString(EditorCaption(MessageText(TMessageKey::TXT_CONSTREDIT_TITILE),
        GetElement(), MessageText(TMessageKey::TXT_CONSTREDIT_NO_MODEL))));
    // Needed here because the blocked signals did not update the buttons.
    UpdateButtons();
}

void TConstraintEditorForm::SetReadOnly(bool readOnly)
{
    FReadOnly = readOnly;
    UpdateButtons();
}

int TConstraintEditorForm::GetSelectedIndex() const
{
    // The tree keeps its default single selection, so the first selected item is the only one.
    const QList<QTreeWidgetItem*> selected = FListView->selectedItems();
    return selected.isEmpty() ? -1 : FListView->indexOfTopLevelItem(selected.first());
}

void TConstraintEditorForm::SelectIndex(int index)
{
    // Clearing first means that an index outside the list, such as -1, leaves no selection.
    // Signals are not blocked here, so the buttons follow through itemSelectionChanged.
    FListView->clearSelection();
    if (QTreeWidgetItem* item = FListView->topLevelItem(index)) {
        item->setSelected(true);
        FListView->setCurrentItem(item);
    }
}

PConstraint* TConstraintEditorForm::SelectedConstraint() const
{
    PExtensibleModel* element = GetElement();
    const int index = GetSelectedIndex();
    // The index comes from the rows but the count from the element, which may have lost
    // constraints since the last Refresh. A row without a counterpart gives null. A non-null
    // result also means that the element exists, which the actions below rely on.
    return element && index >= 0 && index < element->GetConstraintCount() ? element->GetConstraintAt(index)
                                                                          : nullptr;
}

void TConstraintEditorForm::UpdateButtons()
{
    PExtensibleModel* element = GetElement();
    // The list depends on the element alone, not on read-only: rows can still be selected and
    // double-clicked to view a constraint whose buttons are off.
    FListView->setEnabled(element != nullptr);
    const TListButtonStates states = ListButtonStatesOf(
        element && !FReadOnly, GetSelectedIndex(), element ? element->GetConstraintCount() : 0);
    FAddButton->setEnabled(states.Add);
    FDeleteButton->setEnabled(states.Delete);
    // Editing needs just what deleting needs, a valid selected row, so it shares that state.
    FEditButton->setEnabled(states.Delete);
    FMoveUpButton->setEnabled(states.MoveUp);
    FMoveDownButton->setEnabled(states.MoveDown);
}

void TConstraintEditorForm::AddConstraint()
{
    PExtensibleModel* element = GetElement();
    std::string name;
    std::string body;
    // The tests run in order: without an element no dialog opens, and a cancelled dialog raises no
    // request. The list gains its row only at a later Refresh.
    if (element && EditItem(name, body) && OnConstraintAdd)
        OnConstraintAdd(*this, element, name, body);
}

void TConstraintEditorForm::DeleteConstraint()
{
    if (PConstraint* constraint = SelectedConstraint(); constraint && OnConstraintDelete)
        OnConstraintDelete(*this, GetElement(), constraint);
}

void TConstraintEditorForm::EditConstraint()
{
    PConstraint* constraint = SelectedConstraint();
    if (!constraint)
        return;
    // Copies for the dialog to alter, so the constraint itself stays untouched. The body is the
    // full text, not the summary shown in the list.
    std::string name = constraint->GetName();
    std::string body = constraint->GetBody();
    // Read-only is the application's to refuse: the dialog still shows the constraint.
    if (EditItem(name, body) && OnConstraintChange)
        OnConstraintChange(*this, GetElement(), constraint, name, body);
}

void TConstraintEditorForm::MoveConstraintUp()
{
    const int index = GetSelectedIndex();
    // The handler receives the wanted position: from row 2 it is asked for 1. Row 0 raises
    // nothing.
    if (PConstraint* constraint = SelectedConstraint(); constraint && index > 0 && OnConstraintMove)
        OnConstraintMove(*this, GetElement(), constraint, index - 1);
}

void TConstraintEditorForm::MoveConstraintDown()
{
    PExtensibleModel* element = GetElement();
    const int index = GetSelectedIndex();
    PConstraint* constraint = SelectedConstraint();
    // Testing the constraint first also guards the use of element, which may be null. With three
    // constraints, row 1 asks for position 2, while row 2 fails 2 < 2 and raises nothing.
    if (constraint && index < element->GetConstraintCount() - 1 && OnConstraintMove)
        OnConstraintMove(*this, element, constraint, index + 1);
}
