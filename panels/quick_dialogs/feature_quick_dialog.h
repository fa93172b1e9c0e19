#pragma once

#include "panels/quick_dialogs/state_quick_dialog.h"

// The dialog of one compartment item (attribute, operation, literal or a state's action),
// over the item's row: its notation text and visibility, and buttons and keys that add,
// delete, reorder and walk through the items. Every step to another item applies first
// (deleting excepted), hides this dialog, raises its model event and opens the next one.
class PFeatureQuickDialog : public PStateQuickDialog {
    Q_OBJECT
public:
    PFeatureQuickDialog(PQuickDialogManager& manager, QWidget* parent);

    void SetupControls() override;
    void PlaceControls() override;
    void ResetControls() override;
    void BuildEditText() override;
    void ApplyAndInsert() override;
    void RightButton1Click() override;
    void RightButton2Click() override;
    void RightButton3Click() override;
    void RightButton4Click() override;
    void GoPrevious() override;
    void GoNext() override;
    void MoveFeatureUp() override;
    void MoveFeatureDown() override;
    void InsertFeature() override;
    void DeleteFeature() override;

protected:
    void ApplyExpression(PModel* element, const std::string& text) override;

private:
    // Where the item stands now: its owner, kind, position in its own list, and for an action
    // that list.
    struct TItemPlace {
        PModel* Item = nullptr;
        PModel* Owner = nullptr;
        TItemKind Kind = TItemKind::None;
        TActionPlace Actions;
        int Position = -1;
    };

    TItemKind Kind() const { return ItemKindOf(GetElement()); }
    PModel* Owner() const;
    int CurrentIndex() const;
    TActionPlace CurrentActionPlace() const;
    // False when the dialog's item is gone or in no list.
    bool FindPlace(TItemPlace& place) const;
    void Insert(bool after);
    void Move(int delta);
};
