/*
 * Adds operations to a subsystem and moves from its name dialog to the dialogs of its items. The
 * typed text is applied before any move, and a failed apply stops the move. The next dialog is
 * always requested through the manager, with a target built from the current view.
 */
#include "panels/quick_dialogs/subsystem_quick_dialog.h"

#include "diagrams/views/generated/uml_list_compartment_view.h"
#include "nls/messages/message_table.h"
#include "panels/quick_dialogs/quick_dialog_manager.h"

#include <QComboBox>
#include <QFrame>
#include <QToolButton>

PSubsystemQuickDialog::PSubsystemQuickDialog(PQuickDialogManager& manager, QWidget* parent)
    : PGeneralQuickDialog(manager, parent)
{
}

void PSubsystemQuickDialog::SetupControls()
{
    // The casts give the list one element type, which the loop needs to deduce it from different
    // widget classes.
    for (QWidget* hidden : { static_cast<QWidget*>(LeftButton1), static_cast<QWidget*>(ComboBox),
             static_cast<QWidget*>(RightButton1), static_cast<QWidget*>(RightButton3),
             static_cast<QWidget*>(RightButton4) })
        hidden->hide();
    RightPanel->show();
    RightButton2->show();
}

void PSubsystemQuickDialog::PlaceControls()
{
    PlaceOverName(0);
}

void PSubsystemQuickDialog::ResetControls()
{
    PGeneralQuickDialog::ResetControls();
    SetButton(RightButton2, imAddOperation, MessageText(TMessageKey::TXT_ADD_OPERERATION));
}

void PSubsystemQuickDialog::RightButton2Click()
{
    AddItem(TItemKind::Operation);
}

void PSubsystemQuickDialog::GoNext()
{
    // With no first item the text is not applied and the dialog stays as it is.
    const TQuickDialogChoice first = FirstItemTarget(GetView());
    if (first && ApplyAndHide())
        GetManager().RequestNextDialog(*this, first);
}

void PSubsystemQuickDialog::OpenNext(const TQuickDialogChoice& next)
{
    Conceal();
    if (next)
        GetManager().RequestNextDialog(*this, next);
    else
        close();
}

void PSubsystemQuickDialog::AddItem(TItemKind kind, int actionList)
{
    PModel* owner = GetElement();
    if (!owner || !IsTargetAlive())
        return;
    // Only actions have a list code to pass on; other kinds send 0, so the default of -1 never
    // reaches CreateFeature for them.
    const int code = kind == TItemKind::Action ? actionList : 0;
    const PUMLListCompartmentView* compartment = CompartmentOf(GetView(), kind);
    if (!compartment || !compartment->GetVisible()) {
        // Nothing to open over: only the item is added.
        GetManager().CreateFeature(owner, ItemKindName(kind), -1, code);
        return;
    }
    // The name is applied before the item is created, so a failed apply adds nothing.
    if (!ApplyAndHide())
        return;
    GetManager().CreateFeature(owner, ItemKindName(kind), -1, code);
    // The new item is the last of its list, so its index is the count taken after creation less
    // one: a fourth operation has index 3.
    OpenNext(ItemTarget(GetView(), owner, kind, GetItemCount(owner, kind, actionList) - 1, actionList));
}
