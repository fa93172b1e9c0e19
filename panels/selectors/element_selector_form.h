#pragma once

#include "panels/common/element_handle.h"
#include "panels/selectors/element_pickers.h"

#include <QDialog>

#include <string>
#include <vector>

class PUMLProject;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class TImageList;
class TModelExplorerPanel;
class TStaticText;

// The element selector: the project in an embedded model explorer filtered to some kinds,
// the data types of the included profiles, and "지정하지 않음". OK accepts an element only
// of one of the selectable kinds by its exact class name, a data type, or "not specified".
// One instance for the program's life; each run starts from what its caller set up.
class TElementSelectorForm : public QDialog, public PElementSelector {
    Q_OBJECT
public:
    explicit TElementSelectorForm(QWidget* parent = nullptr);
    ~TElementSelectorForm() override;

    // When different: the explorer shows it from the next run on. Not owned.
    void SetProject(PUMLProject* project);
    void SetImages(const TImageList* images);

    void Filter(const std::vector<std::string>& metaClassNames) override;
    void ClearSelectableModels() override { FSelectableKinds.clear(); }
    void AddSelectableModels(const std::vector<std::string>& metaClassNames) override;
    void AddSelectableModel(const std::string& metaClassName) { FSelectableKinds.push_back(metaClassName); }
    void RemoveSelectableModel(const std::string& metaClassName) override;
    bool GetAllowNull() const override { return FAllowNull; }
    void SetAllowNull(bool allowNull) override;
    void SetCurrentElement(PModel* element) override;
    bool Execute(const std::string& title, bool showDataTypes) override;
    PModel* GetSelectedModel() const override;
    std::string GetSelectedText() const override { return FSelectedText; }

    // Before the modal run: the dialog as it is when shown. Execute calls both around exec.
    void Prepare(const std::string& title, bool showDataTypes);
    void Finish();

    // What the user does.
    void ChooseElement(PModel* element);
    void ChooseDataType(int index);
    void SetNotSpecified(bool ticked);

    TModelExplorerPanel* GetExplorer() const { return FExplorer; }
    QComboBox* GetDataTypeBox() const { return FDataTypeBox; }
    QCheckBox* GetNotSpecifiedBox() const { return FNotSpecifiedBox; }
    TStaticText* GetStatusText() const { return FStatusText; }
    QPushButton* GetOKButton() const { return FOKButton; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void UpdateControls();

    QWidget* FExplorerPanel;
    TModelExplorerPanel* FExplorer;
    QLabel* FDataTypeLabel;
    QComboBox* FDataTypeBox;
    QCheckBox* FNotSpecifiedBox;
    TStaticText* FStatusText;
    QPushButton* FOKButton;
    QPushButton* FCancelButton;
    QPushButton* FHelpButton;
    std::vector<std::string> FSelectableKinds;
    TElementHandle FCurrentElement;
    TElementHandle FSelectedModel;
    std::string FSelectedText;
    bool FDataTypeChosen = false;
    bool FShowDataTypes = true;
    bool FAllowNull = true;
};
