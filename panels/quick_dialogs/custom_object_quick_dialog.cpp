/*
 * Adds a step to the inherited name dialog that asks for a class name, has the manager create the
 * class as the element's classifier, and rewrites the classifier part of the text shown.
 */
#include "panels/quick_dialogs/custom_object_quick_dialog.h"

#include "nls/messages/message_table.h"
#include "panels/quick_dialogs/quick_dialog_manager.h"
#include "panels/quick_dialogs/quick_dialog_texts.h"
#include "umlmodel/generated/uml_classes.h"

#include <QPlainTextEdit>
#include <QToolButton>

namespace {

// The first owner that is a namespace but no collaboration: where the new class goes.
PModel* FindOwnerNamespace(const PModel* element)
{
    // The search starts at the element's owner, so the element itself is not considered; a null
    // element or a chain without a match gives null.
    for (PModel* owner = element ? element->GetOwner() : nullptr; owner; owner = owner->GetOwner())
        if (dynamic_cast<PUMLNamespace*>(owner) && !dynamic_cast<PUMLCollaboration*>(owner))
            return owner;
    return nullptr;
}

} // namespace

PCustomObjectQuickDialog::PCustomObjectQuickDialog(PQuickDialogManager& manager, QWidget* parent)
    : PSubsystemQuickDialog(manager, parent)
{
}

// The base runs first, so that this icon and hint for RightButton2 are the ones that remain.
void PCustomObjectQuickDialog::ResetControls()
{
    PSubsystemQuickDialog::ResetControls();
    SetButton(RightButton2, imNewClass, MessageText(TMessageKey::TXT_ADD_CLASS));
}

void PCustomObjectQuickDialog::RightButton2Click()
{
    PModel* element = GetElement();
    if (!element || !IsTargetAlive())
        return;
    std::string name;
    if (!QueryNewName(TMessageKey::TXT_INPUT_CLASS_NAME, name))
        return;
    PModel* owner = FindOwnerNamespace(element);
    if (!owner)
        return;
    GetManager().SetClassifierWithNewClass(owner, element, name);
    // The model change may have left the dialog without an element, so it is read again before the
    // text is refreshed.
    if (!GetElement())
        return;
    // What the user typed stays to be applied; only the classifier part follows the model.
    const bool modified = IsEditModified();
    // SetShownText comes between reading and restoring the modified flag, so ApplyQuickDialog
    // still raises the user's own edits later.
    SetShownText(RefreshClassifierText(GetShownText(), GetElement()));
    SetEditModified(modified);
    activateWindow();
    NameEdit->setFocus();
}

// Left empty on purpose of the override: the inherited step down does nothing in this dialog.
void PCustomObjectQuickDialog::GoNext() { }
