/*
 * Declares a wizard form that joins a page of C++ option controls to a PCodeGenerator it holds by
 * value. The overridden virtual methods are the form's side of the kit's wizard: building the
 * page, reading and applying the options, generating, and reacting to the chosen root package and
 * elements. Callers reach the generator and the controls through getters, and can replace the
 * place the options come from with SetOptionSource.
 */
#pragma once

#include "addins/cpp/codegen/code_generator.h"
#include "addins/cpp/wizards/option_source.h"
#include "addins/kit/forms/code_gen_wizard.h"

#include <functional>
#include <string>
#include <string_view>

// The header holds these only as pointers, so their names are enough; code that calls a control's
// methods has to include its Qt header itself.
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QTabWidget;

namespace kestrum {

using TCodeGenOptionSource = TOptionSource;

// The C++ code-generation wizard: the kit's five pages with the C++ option page, running a
// PCodeGenerator that lives as long as the form.
class TCodeGenForm final : public kit::TCodeGenWizard {
public:
    explicit TCodeGenForm(QWidget* parent = nullptr);
    ~TCodeGenForm() override;

    // Hands out the form's own generator, not a copy: a change made through the reference acts on
    // FGenerator, and the reference must not outlive the form.
    PCodeGenerator& GetGenerator() { return FGenerator; }
    // Replaces the whole source, so the callbacks have to come together in one value; a second
    // call does not add to the first.
    void SetOptionSource(TCodeGenOptionSource source) { FOptionSource = std::move(source); }

    // The option page's controls (form names as the language file knows them).
    QComboBox* GetHeaderExtComboBox() const { return FHeaderExt; }
    QComboBox* GetBodyExtComboBox() const { return FBodyExt; }
    QCheckBox* GetHeaderDirCheckBox() const { return FHeaderDirCheck; }
    QLineEdit* GetHeaderDirEdit() const { return FHeaderDir; }
    QCheckBox* GetBodyDirCheckBox() const { return FBodyDirCheck; }
    QLineEdit* GetBodyDirEdit() const { return FBodyDir; }
    QComboBox* GetFileNameFormatComboBox() const { return FFileNameFormat; }
    QCheckBox* GetNamespaceAsSubDirCheckBox() const { return FNamespaceAsSubDir; }
    QCheckBox* GetPackageAsNamespaceCheckBox() const { return FPackageAsNamespace; }
    QCheckBox* GetMsSpecificCheckBox() const { return FMsSpecific; }
    QCheckBox* GetManagedCppCheckBox() const { return FManagedCpp; }
    QComboBox* GetMemberOrderComboBox() const { return FMemberOrder; }
    QCheckBox* GetUseSpaceCheckBox() const { return FUseSpace; }
    QSpinBox* GetSpaceMagnitudeSpinEdit() const { return FSpaceMagnitude; }
    QCheckBox* GetBraceNewLineCheckBox() const { return FBraceNewLine; }
    QPlainTextEdit* GetHeaderCommentMemo() const { return FHeaderComment; }
    QPlainTextEdit* GetHeaderIncludeMemo() const { return FHeaderInclude; }
    QPlainTextEdit* GetBodyIncludeMemo() const { return FBodyInclude; }
    QTabWidget* GetOptionTabs() const { return FTabs; }

protected:
    void BuildOptionPage(QWidget* page) override;
    void ReadOptions() override;
    void ApplyOptions() override;
    void Generate() override;
    void RootPackageChosen() override;
    void ElementsChosen() override;

private:
    void UpdateEnabledStates();

    // Held by value, which is why the header needs the full code_generator.h and not just a
    // forward declaration.
    PCodeGenerator FGenerator;
    TCodeGenOptionSource FOptionSource;

    // The control pointers start as null and the getters return them unchecked, so a caller must
    // not use one before the option page has been built.
    QTabWidget* FTabs = nullptr;
    QComboBox* FHeaderExt = nullptr;
    QComboBox* FBodyExt = nullptr;
    QCheckBox* FHeaderDirCheck = nullptr;
    QLineEdit* FHeaderDir = nullptr;
    QCheckBox* FBodyDirCheck = nullptr;
    QLineEdit* FBodyDir = nullptr;
    QComboBox* FFileNameFormat = nullptr;
    QCheckBox* FNamespaceAsSubDir = nullptr;
    QCheckBox* FPackageAsNamespace = nullptr;
    QCheckBox* FMsSpecific = nullptr;
    QCheckBox* FManagedCpp = nullptr;
    QComboBox* FMemberOrder = nullptr;
    QCheckBox* FUseSpace = nullptr;
    // The one control without a getter, so only the form itself can reach it.
    QLabel* FSpaceLabel = nullptr;
    QSpinBox* FSpaceMagnitude = nullptr;
    QCheckBox* FBraceNewLine = nullptr;
    QPlainTextEdit* FHeaderComment = nullptr;
    QPlainTextEdit* FHeaderInclude = nullptr;
    QPlainTextEdit* FBodyInclude = nullptr;
};

} // namespace kestrum
