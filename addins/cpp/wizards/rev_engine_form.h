/*
 * Declares the form that connects a page of reverse-engineering options with the driver it holds
 * by value. The kit's wizard calls the overridden steps: the page is built, the options are read
 * into it, and Run passes them to FEngine, whose events return through Progress. The getters
 * expose the driver and the controls to callers.
 */
#pragma once

#include "addins/cpp/reverse/translate/rev_engine.h"
#include "addins/cpp/wizards/option_source.h"
#include "addins/kit/forms/rev_engine_wizard.h"

#include <string>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace kestrum {

// The C++ reverse-engineering wizard: the kit's four pages with the C++ option page, running a
// PRevEngine that lives as long as the form. The run page shows the driver's events.
class TRevEngineForm final : public kit::TRevEngineWizard {
public:
    explicit TRevEngineForm(QWidget* parent = nullptr);
    ~TRevEngineForm() override;

    PRevEngine& GetEngine() { return FEngine; }
    // The source is consulted when ReadOptions runs, so it has to be set before that; setting it
    // later does not change controls already filled.
    void SetOptionSource(TOptionSource source) { FOptionSource = std::move(source); }

    QCheckBox* GetPublicCheckBox() const { return FPublic; }
    QCheckBox* GetProtectedCheckBox() const { return FProtected; }
    QCheckBox* GetPrivateCheckBox() const { return FPrivate; }
    QCheckBox* GetOmitInitialValueCheckBox() const { return FOmitInitialValue; }
    QRadioButton* GetAssociationRadioButton() const { return FAsAssociation; }
    QRadioButton* GetAttributeRadioButton() const { return FAsAttribute; }
    QCheckBox* GetOverviewCheckBox() const { return FOverview; }
    QLineEdit* GetDiagramNameEdit() const { return FDiagramName; }
    QCheckBox* GetSuppressAttributesCheckBox() const { return FSuppressAttributes; }
    QCheckBox* GetSuppressOperationsCheckBox() const { return FSuppressOperations; }
    QCheckBox* GetHideSignatureCheckBox() const { return FHideSignature; }
    QCheckBox* GetInheritanceOnlyCheckBox() const { return FInheritanceOnly; }

protected:
    void BuildOptionPage(QWidget* page) override;
    void ReadOptions() override;
    void UpdateOptionControls() override;
    void Run() override;
    void CancelRun() override;

private:
    // Called once, from the constructor, so that the handlers are in place before any run.
    void WireEngine();
    void Progress(int state, const std::vector<std::string>& args);

    PRevEngine FEngine;
    TOptionSource FOptionSource;

    // These are null until BuildOptionPage creates the controls, and the getters pass that null
    // on. Qt's parent widgets own the controls, so the form does not delete them.
    QCheckBox* FPublic = nullptr;
    QCheckBox* FProtected = nullptr;
    QCheckBox* FPrivate = nullptr;
    QCheckBox* FOmitInitialValue = nullptr;
    QRadioButton* FAsAssociation = nullptr;
    QRadioButton* FAsAttribute = nullptr;
    QCheckBox* FOverview = nullptr;
    QLabel* FDiagramNameLabel = nullptr;
    QLineEdit* FDiagramName = nullptr;
    QLabel* FDiagramNameExample = nullptr;
    QCheckBox* FSuppressAttributes = nullptr;
    QCheckBox* FSuppressOperations = nullptr;
    QCheckBox* FHideSignature = nullptr;
    QCheckBox* FInheritanceOnly = nullptr;
};

} // namespace kestrum
