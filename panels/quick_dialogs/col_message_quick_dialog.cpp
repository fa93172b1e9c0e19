/*
 * Extends the message dialog with a box of sequence numbers, where choosing one moves the message
 * at once instead of waiting for Enter. The list is rebuilt from the model on each load, and item
 * i always stands for number i + 1. FCurrentSequenceNumber holds the number last loaded or chosen,
 * which lets a repeated choice be ignored.
 */
#include "panels/quick_dialogs/col_message_quick_dialog.h"

#include "framework/views/node_view.h"
#include "panels/quick_dialogs/quick_dialog_manager.h"
#include "panels/quick_dialogs/quick_dialog_texts.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QToolButton>

PColMessageQuickDialog::PColMessageQuickDialog(PQuickDialogManager& manager, QWidget* parent)
    : PMessageQuickDialog(manager, parent)
{
}

void PColMessageQuickDialog::SetupControls()
{
    PMessageQuickDialog::SetupControls();
    // Text typed into the box must not become an item, or an index would no longer match a
    // position.
    ComboBox->setInsertPolicy(QComboBox::NoInsert);
}

void PColMessageQuickDialog::LayoutMessageBar()
{
    LayoutBar({ LeftButton1, LeftButton2, ComboBox, NameEdit, RightButton1 });
}

TPoint PColMessageQuickDialog::BarPlace() const
{
    const auto* view = dynamic_cast<const PNodeView*>(GetView());
    // The bar's lower edge meets the node's top; a view that is no node view gives the zero point.
    return view ? TPoint { view->GetLeft(), view->GetTop() - BarHeight } : TPoint {};
}

void PColMessageQuickDialog::ResetControls()
{
    PMessageQuickDialog::ResetControls();
    ComboBox->clear();
    ComboBox->setEditText({});
    ComboBox->setToolTip(QStringLiteral("Sequence Number"));
}

void PColMessageQuickDialog::LoadElement()
{
    PMessageQuickDialog::LoadElement();
    FillSequenceNumbers();
}

void PColMessageQuickDialog::FillSequenceNumbers()
{
    const TSequenceNumbers numbers = SequenceNumbersOf(GetElement());
    FCurrentSequenceNumber = numbers.Current;
    ComboBox->clear();
    for (int n = 1; n <= numbers.Count; ++n)
        ComboBox->addItem(QString::number(n));
    // A position of 0 selects nothing.
    ComboBox->setCurrentIndex(FCurrentSequenceNumber >= 1 ? FCurrentSequenceNumber - 1 : -1);
}

void PColMessageQuickDialog::ComboBoxEnter()
{
    if (IsTargetAlive())
        ApplyQuickDialog();
}

void PColMessageQuickDialog::ComboBoxClick()
{
    const int i = ComboBox->currentIndex();
    // Index is from 0 and number from 1: with current number 3, index 2 is ignored, while index 0
    // passes 0 to the manager and makes the current number 1.
    if (i < 0 || i + 1 == FCurrentSequenceNumber || !IsTargetAlive())
        return;
    std::string collection;
    PModel* owner = MessageOrderOwner(GetElement(), collection);
    if (!owner)
        return;
    GetManager().ChangeMessageOrder(owner, GetElement(), i, collection);
    FCurrentSequenceNumber = i + 1;
}

void PColMessageQuickDialog::ComboBoxKeyDown(int key, Qt::KeyboardModifiers shift)
{
    if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter)
        DispatchKey(key, shift);
}
