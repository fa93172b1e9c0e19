#pragma once

#include "panels/quick_dialogs/classifier_quick_dialog.h"

// A state's name dialog, with buttons that add an entry action, a do activity and an exit
// action; Down opens the first of them.
class PStateQuickDialog : public PClassifierQuickDialog {
    Q_OBJECT
public:
    PStateQuickDialog(PQuickDialogManager& manager, QWidget* parent);

    void SetupControls() override;
    void ResetControls() override;
    void RightButton1Click() override;
    void RightButton2Click() override;
    void RightButton3Click() override;
};
