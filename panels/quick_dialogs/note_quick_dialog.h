#pragma once

#include "panels/quick_dialogs/abstract_quick_dialog.h"

// The multi-line text of a note or text view, edited over the view. Enter is a line break,
// Ctrl+Enter and a loss of focus store a changed text and close, Esc closes.
class PNoteQuickDialog : public PAbstractQuickDialog {
    Q_OBJECT
public:
    PNoteQuickDialog(PQuickDialogManager& manager, QWidget* parent);

    void SetupControls() override;
    void PlaceControls() override;
    void LoadElement() override;
    void ResetControls() override;
    void BuildEditText() override;
    void ShowEditText() override;
    int MeasureEditText() override;
    void FocusEditor() override;
    void NameEditKeyUp(int key, Qt::KeyboardModifiers shift) override;
    bool ApplyQuickDialog() override;
    void ApplyAndInsert() override;

protected:
    // As Ctrl+Enter: a changed text is stored and the dialog closes.
    void ApplyOnDeactivate() override;
    bool EditTakesLineBreaks() const override { return true; }
};
