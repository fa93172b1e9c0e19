#pragma once

#include "panels/quick_dialogs/subsystem_quick_dialog.h"

// The name dialog of a classifier (class, interface, signal, exception, actor, use case) or an
// enumeration, with buttons that add an attribute (a literal for an enumeration) and an
// operation.
class PClassifierQuickDialog : public PSubsystemQuickDialog {
    Q_OBJECT
public:
    PClassifierQuickDialog(PQuickDialogManager& manager, QWidget* parent);

    void SetupControls() override;
    void PlaceControls() override;
    void ResetControls() override;
    void RightButton1Click() override;
    void RightButton2Click() override;

protected:
    bool IsEnumeration() const;
};
