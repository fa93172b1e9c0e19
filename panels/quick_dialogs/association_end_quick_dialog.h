#pragma once

#include "panels/quick_dialogs/general_quick_dialog.h"

#include <string>

// One end of an association (or association role) in a bar at the click: aggregation and
// navigability popup, visibility, the role name and the multiplicity box. The multiplicity
// is applied whenever the focus moves between the two texts, before either popup and on
// Enter; Esc applies nothing.
class PAssociationEndQuickDialog : public PGeneralQuickDialog {
    Q_OBJECT
public:
    PAssociationEndQuickDialog(PQuickDialogManager& manager, QWidget* parent);

    int GetCurrentAggregation() const { return FCurrentAggregation; }
    bool GetCurrentNavigable() const { return FCurrentNavigable; }
    const std::string& GetCurrentMultiplicity() const { return FCurrentMultiplicity; }

    void SetupControls() override;
    void PlaceControls() override;
    void ResetControls() override;
    void LoadElement() override;
    void ApplyAndClose() override;
    void ApplyAndInsert() override;
    void LeftButton1Click() override;
    void LeftButton2Click() override;
    void NameEditEnter() override;
    void ComboBoxEnter() override;
    void ComboBoxClick() override;
    void ComboBoxKeyDown(int key, Qt::KeyboardModifiers shift) override;
    void AssociationItemClick(int position) override;
    void NavigableClick() override;

    void ApplyMultiplicity();

protected:
    bool IsDispatchedKey(int key) const override;

private:
    void ShowAggregationGlyph();
    void ShowNavigable();
    void ShowMultiplicity();

    int FCurrentAggregation = -1;
    bool FCurrentNavigable = false;
    std::string FCurrentMultiplicity;
};
