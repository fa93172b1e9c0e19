/*
 * Turns the three right-hand buttons of the classifier dialog into adders for a state's entry, do
 * and exit actions. Each click goes to the inherited AddItem with the same item kind, and the list
 * code alone tells them apart.
 */
#include "panels/quick_dialogs/state_quick_dialog.h"

#include "nls/messages/message_table.h"

#include <QToolButton>

PStateQuickDialog::PStateQuickDialog(PQuickDialogManager& manager, QWidget* parent)
    : PClassifierQuickDialog(manager, parent)
{
}

void PStateQuickDialog::SetupControls()
{
    PClassifierQuickDialog::SetupControls();
    // Comes after the base setup so that nothing done there can hide the button again.
    RightButton3->show();
}

void PStateQuickDialog::ResetControls()
{
    // Names the general dialog, not the direct base, so a classifier version of the reset is
    // bypassed.
    PGeneralQuickDialog::ResetControls();
    SetButton(RightButton1, imAddEntryAction, MessageText(TMessageKey::TXT_ADD_ENTRY_ACTION));
    SetButton(RightButton2, imAddDoActivity, MessageText(TMessageKey::TXT_ADD_DO_ACTION));
    SetButton(RightButton3, imAddExitAction, MessageText(TMessageKey::TXT_ADD_EXIT_ACTION));
}

void PStateQuickDialog::RightButton1Click()
{
    AddItem(TItemKind::Action, alEntry);
}

void PStateQuickDialog::RightButton2Click()
{
    AddItem(TItemKind::Action, alDo);
}

void PStateQuickDialog::RightButton3Click()
{
    AddItem(TItemKind::Action, alExit);
}
