#pragma once

#include "addins/java/codegen/code_generator.h"
#include "addins/kit/forms/code_gen_wizard.h"

class QCheckBox;
class QPlainTextEdit;
class QSpinBox;

namespace wendrel {

// The Java code-generation wizard (form CodeGenWizardForm): base package, the classes and
// interfaces to generate, the output folder, the options and the run with its report. It owns
// one generator, fills it page by page and sends the run's log to the program's output panel.
// Options are read from the schema "MORVANESOFTWARE.Java" each time the option page is
// entered and never written back. Captions come from "WENDREL.LNG" beside the add-in.
class TCodeGenWizardForm : public kit::TCodeGenWizard {
public:
    explicit TCodeGenWizardForm(QWidget* parent = nullptr);
    ~TCodeGenWizardForm() override;

    // The program, for the wizard and its generator.
    void SetApplication(MORVANE::Client::MorvaneApplication application) override;
    PCodeGenerator& GetGenerator() { return FGenerator; }

    QCheckBox* GetAssocEndCheckBox() const { return FAssocEndCheckBox; }
    QCheckBox* GetGenJavaDocCheckBox() const { return FGenJavaDocCheckBox; }
    QCheckBox* GetGenEmptyJavaDocCheckBox() const { return FGenEmptyJavaDocCheckBox; }
    QCheckBox* GetBraceAtNewLineCheckBox() const { return FBraceAtNewLineCheckBox; }
    QCheckBox* GetUseSpaceCheckBox() const { return FUseSpaceCheckBox; }
    QSpinBox* GetSpaceMagEditSpin() const { return FSpaceMagEditSpin; }
    QPlainTextEdit* GetHeaderCommentMemo() const { return FHeaderCommentMemo; }

protected:
    void BuildOptionPage(QWidget* page) override;
    void ReadOptions() override;
    void ApplyOptions() override;
    void Generate() override;
    void RootPackageChosen() override;
    void ElementsChosen() override;

private:
    // Which controls may be used, from the two check boxes that govern others.
    void UpdateOptionControls();

    PCodeGenerator FGenerator;
    QCheckBox* FAssocEndCheckBox = nullptr;
    QCheckBox* FGenJavaDocCheckBox = nullptr;
    QCheckBox* FGenEmptyJavaDocCheckBox = nullptr;
    QCheckBox* FBraceAtNewLineCheckBox = nullptr;
    QCheckBox* FUseSpaceCheckBox = nullptr;
    QSpinBox* FSpaceMagEditSpin = nullptr;
    QPlainTextEdit* FHeaderCommentMemo = nullptr;
};

} // namespace wendrel
