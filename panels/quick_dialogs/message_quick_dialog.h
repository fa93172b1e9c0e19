#pragma once

#include "framework/core/object_handle.h"
#include "panels/quick_dialogs/general_quick_dialog.h"

// The dialog of a message or stimulus of a sequence diagram, in a bar over its label: the
// whole message text, visibility, the target of its action (operation, signal or classifier,
// picked through the manager's picker) and a new operation for a call.
class PMessageQuickDialog : public PGeneralQuickDialog {
    Q_OBJECT
public:
    PMessageQuickDialog(PQuickDialogManager& manager, QWidget* parent);

    PModel* GetCurrentOperation() const { return FCurrentOperation.Get(); }
    PModel* GetCurrentSignal() const { return FCurrentSignal.Get(); }
    PModel* GetCurrentInstantiation() const { return FCurrentInstantiation.Get(); }

    void SetupControls() override;
    void PlaceControls() override;
    void ResetControls() override;
    void BuildEditText() override;
    void ShowEditText() override;
    bool ApplyQuickDialog() override;
    void LeftButton1Click() override;
    void RightButton1Click() override;

protected:
    // The bar's controls from left to right.
    virtual void LayoutMessageBar();
    // Where the bar's top-left corner goes, in diagram units.
    virtual TPoint BarPlace() const;

private:
    PObjectHandle<PModel> FCurrentOperation;
    PObjectHandle<PModel> FCurrentSignal;
    PObjectHandle<PModel> FCurrentInstantiation;
};
