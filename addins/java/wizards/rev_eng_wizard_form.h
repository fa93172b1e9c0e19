#pragma once

#include "addins/java/reverse/translate/java_reverse.h"
#include "addins/kit/forms/rev_engine_wizard.h"
#include "platform/rtl/string_hash.h"

#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace wendrel {

// The Java reverse-engineering wizard (form RevEngWizardForm): the source files, the package
// that receives the result, the options, and the run, which one driver performs while the
// run page shows its states, files and messages. The driver is made with the application;
// options are read from the schema "MORVANESOFTWARE.Java" when the wizard is prepared and
// never written back. Captions come from "WENDREL.LNG" beside the add-in.
class TRevEngWizardForm : public kit::TRevEngineWizard {
public:
    explicit TRevEngWizardForm(QWidget* parent = nullptr);
    ~TRevEngWizardForm() override;

    // The program, for the wizard and its driver (made here).
    void SetApplication(MORVANE::Client::MorvaneApplication application) override;
    PJavaReverse* GetReverse() const { return FReverse.get(); }

    QCheckBox* GetReverseJavaDocCheckBox() const { return FReverseJavaDocCheckBox; }
    QCheckBox* GetOmitInitialValueCheckBox() const { return FOmitInitialValueCheckBox; }
    QCheckBox* GetPublicMemberCheckBox() const { return FPublicMemberCheckBox; }
    QCheckBox* GetPackageMemberCheckBox() const { return FPackageMemberCheckBox; }
    QCheckBox* GetProtectedMemberCheckBox() const { return FProtectedMemberCheckBox; }
    QCheckBox* GetPrivateMemberCheckBox() const { return FPrivateMemberCheckBox; }
    QRadioButton* GetFieldAsAttrRadioButton() const { return FFieldAsAttrRadioButton; }
    QRadioButton* GetFieldAsAssocRadioButton() const { return FFieldAsAssocRadioButton; }
    QCheckBox* GetOverviewCheckBox() const { return FOverviewCheckBox; }
    QLineEdit* GetDiagramNameEdit() const { return FDiagramNameEdit; }
    QCheckBox* GetSuppressAttrCheckBox() const { return FSuppressAttrCheckBox; }
    QCheckBox* GetSuppressOperCheckBox() const { return FSuppressOperCheckBox; }
    QCheckBox* GetHideOperationSignatureCheckBox() const { return FHideOperationSignatureCheckBox; }
    QCheckBox* GetOnlyInheritanceCheckBox() const { return FOnlyInheritanceCheckBox; }

protected:
    void BuildOptionPage(QWidget* page) override;
    void ReadOptions() override;
    void UpdateOptionControls() override;
    void Run() override;
    void CancelRun() override;

private:
    void WireDriver();
    bool CheckProfile();
    void ApplyOptions();
    void ShowState(int state);
    void UpdateFileRow(const std::string& file, kit::TRowState state, int index, int count);

    std::unique_ptr<PJavaReverse> FReverse;
    // The report rows of each source file of the run.
    StringMap<std::vector<int>> FFileRows;
    // A stop confirmed before the driver started its run.
    bool FStopped = false;
    QCheckBox* FReverseJavaDocCheckBox = nullptr;
    QCheckBox* FOmitInitialValueCheckBox = nullptr;
    QCheckBox* FPublicMemberCheckBox = nullptr;
    QCheckBox* FPackageMemberCheckBox = nullptr;
    QCheckBox* FProtectedMemberCheckBox = nullptr;
    QCheckBox* FPrivateMemberCheckBox = nullptr;
    QRadioButton* FFieldAsAttrRadioButton = nullptr;
    QRadioButton* FFieldAsAssocRadioButton = nullptr;
    QCheckBox* FOverviewCheckBox = nullptr;
    QLabel* FDiagramNameLabel = nullptr;
    QLineEdit* FDiagramNameEdit = nullptr;
    QLabel* FDiagramNameExLabel = nullptr;
    QCheckBox* FSuppressAttrCheckBox = nullptr;
    QCheckBox* FSuppressOperCheckBox = nullptr;
    QCheckBox* FHideOperationSignatureCheckBox = nullptr;
    QCheckBox* FOnlyInheritanceCheckBox = nullptr;
};

} // namespace wendrel
