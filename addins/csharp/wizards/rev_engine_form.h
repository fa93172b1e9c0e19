#pragma once

#include "addins/csharp/reverse/translate/rev_engine.h"
#include "addins/kit/forms/rev_engine_wizard.h"

#include <functional>
#include <string>
#include <string_view>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace dellaq {

// The C# reverse-engineering wizard: the kit's four pages (source files, target package,
// options, run) with the C# option page, running one PRevEngine that lives as long as the
// form. Options are read from the program's option store (schema "MORVANESOFTWARE.CSharp")
// when the form is prepared and only copied into the engine; they are never written back.
class TRevEngineForm final : public kit::TRevEngineWizard {
public:
    explicit TRevEngineForm(QWidget* parent = nullptr);
    ~TRevEngineForm() override;

    PRevEngine& GetEngine() { return FEngine; }
    // Where options come from in place of the program's store (tests).
    void SetOptionReader(std::function<bool(std::string_view)> readBoolean,
        std::function<std::string(std::string_view)> readText)
    {
        FReadBoolean = std::move(readBoolean);
        FReadText = std::move(readText);
    }

    QCheckBox* GetReverseCsDocCheckBox() const { return FReverseDoc; }
    QCheckBox* GetOmitInitialValueCheckBox() const { return FOmitInitialValue; }
    QCheckBox* GetPublicMemberCheckBox() const { return FPublic; }
    QCheckBox* GetInternalMemberCheckBox() const { return FInternal; }
    QCheckBox* GetProtectedMemberCheckBox() const { return FProtected; }
    QCheckBox* GetPrivateMemberCheckBox() const { return FPrivate; }
    QRadioButton* GetFieldAsAttrRadioButton() const { return FFieldAsAttribute; }
    QRadioButton* GetFieldAsAssocRadioButton() const { return FFieldAsAssociation; }
    QCheckBox* GetOverviewCheckBox() const { return FOverview; }
    QLineEdit* GetDiagramNameEdit() const { return FDiagramName; }
    QCheckBox* GetSuppressAttrCheckBox() const { return FSuppressAttributes; }
    QCheckBox* GetSuppressOperCheckBox() const { return FSuppressOperations; }
    QCheckBox* GetHideOperationSignatureCheckBox() const { return FHideSignature; }
    QCheckBox* GetOnlyInheritanceCheckBox() const { return FInheritanceOnly; }
    bool IsCancelRequested() const { return FCancelRequested; }

    // The option controls as engine options.
    TCSharpReverseOptions OptionsFromControls() const;

protected:
    void BuildOptionPage(QWidget* page) override;
    void ReadOptions() override;
    void UpdateOptionControls() override;
    void Run() override;
    void CancelRun() override;

private:
    void ConnectEngine();

    PRevEngine FEngine;
    std::function<bool(std::string_view)> FReadBoolean;
    std::function<std::string(std::string_view)> FReadText;
    bool FCancelRequested = false;
    bool FCreatingModel = false;
    bool FMakingDiagrams = false;
    int FPosition = 0;

    QCheckBox* FReverseDoc = nullptr;
    QCheckBox* FOmitInitialValue = nullptr;
    QCheckBox* FPublic = nullptr;
    QCheckBox* FInternal = nullptr;
    QCheckBox* FProtected = nullptr;
    QCheckBox* FPrivate = nullptr;
    QRadioButton* FFieldAsAttribute = nullptr;
    QRadioButton* FFieldAsAssociation = nullptr;
    QCheckBox* FOverview = nullptr;
    QLabel* FDiagramNameLabel = nullptr;
    QLineEdit* FDiagramName = nullptr;
    QLabel* FDiagramNameExample = nullptr;
    QCheckBox* FSuppressAttributes = nullptr;
    QCheckBox* FSuppressOperations = nullptr;
    QCheckBox* FHideSignature = nullptr;
    QCheckBox* FInheritanceOnly = nullptr;
};

} // namespace dellaq
