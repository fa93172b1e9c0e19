#pragma once

#include "panels/quick_dialogs/subsystem_quick_dialog.h"

// The name dialog of an object or classifier role ("name : classifier"), with a button that
// creates a new class and makes it the element's classifier (an object's) or base (a role's).
class PCustomObjectQuickDialog : public PSubsystemQuickDialog {
    Q_OBJECT
public:
    PCustomObjectQuickDialog(PQuickDialogManager& manager, QWidget* parent);

    void ResetControls() override;
    void RightButton2Click() override;
    void GoNext() override;
};
