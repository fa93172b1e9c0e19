#pragma once

#include "panels/quick_dialogs/compartment_items.h"
#include "panels/quick_dialogs/general_quick_dialog.h"

// A subsystem's name dialog, with a button that adds an operation. The base of the
// dialogs that add items to compartments: Down walks to the first item.
class PSubsystemQuickDialog : public PGeneralQuickDialog {
    Q_OBJECT
public:
    PSubsystemQuickDialog(PQuickDialogManager& manager, QWidget* parent);

    void SetupControls() override;
    void PlaceControls() override;
    void ResetControls() override;
    void RightButton2Click() override;
    void GoNext() override;

protected:
    // Adds an item of the kind at the end of its list; with its compartment shown the text
    // is applied first and the new item's dialog opens, with it hidden only the item is added.
    void AddItem(TItemKind kind, int actionList = -1);
    // Hides the dialog and asks the manager for the next one.
    void OpenNext(const TQuickDialogChoice& next);
};
