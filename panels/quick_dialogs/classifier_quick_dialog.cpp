/*
 * Adds a first button to the subsystem name dialog, whose label and action both depend on whether
 * the element is an enumeration. ResetControls and RightButton1Click each ask IsEnumeration anew,
 * so the two must keep choosing alike.
 */
#include "panels/quick_dialogs/classifier_quick_dialog.h"

#include "nls/messages/message_table.h"
#include "umlmodel/generated/uml_classes.h"

#include <QFrame>
#include <QToolButton>

PClassifierQuickDialog::PClassifierQuickDialog(PQuickDialogManager& manager, QWidget* parent)
    : PSubsystemQuickDialog(manager, parent)
{
}

void PClassifierQuickDialog::SetupControls()
{
    PSubsystemQuickDialog::SetupControls();
    RightButton1->show();
}

void PClassifierQuickDialog::PlaceControls()
{
    PlaceOverName(1);
}

bool PClassifierQuickDialog::IsEnumeration() const
{
    // A null element also gives false, as dynamic_cast of null is null, and so gets the attribute
    // button.
    return dynamic_cast<const PUMLEnumeration*>(GetElement()) != nullptr;
}

void PClassifierQuickDialog::ResetControls()
{
    PSubsystemQuickDialog::ResetControls();
    if (IsEnumeration())
        SetButton(RightButton1, imAddLiteral, MessageText(TMessageKey::TXT_ADD_LITERAL));
    else
        SetButton(RightButton1, imAddAttribute, MessageText(TMessageKey::TXT_ADD_ATTRIBUTE));
}

void PClassifierQuickDialog::RightButton1Click()
{
    AddItem(IsEnumeration() ? TItemKind::Literal : TItemKind::Attribute);
}

void PClassifierQuickDialog::RightButton2Click()
{
    AddItem(TItemKind::Operation);
}
