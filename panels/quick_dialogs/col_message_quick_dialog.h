#pragma once

#include "panels/quick_dialogs/message_quick_dialog.h"

// The message dialog of a collaboration diagram: besides the message text, the message's
// sequence number, whose choice moves the message within its interaction.
class PColMessageQuickDialog : public PMessageQuickDialog {
    Q_OBJECT
public:
    PColMessageQuickDialog(PQuickDialogManager& manager, QWidget* parent);

    int GetCurrentSequenceNumber() const { return FCurrentSequenceNumber; }

    void SetupControls() override;
    void ResetControls() override;
    void LoadElement() override;
    void ComboBoxEnter() override;
    void ComboBoxClick() override;
    void ComboBoxKeyDown(int key, Qt::KeyboardModifiers shift) override;

protected:
    void LayoutMessageBar() override;
    TPoint BarPlace() const override;

private:
    void FillSequenceNumbers();

    int FCurrentSequenceNumber = -1;
};
