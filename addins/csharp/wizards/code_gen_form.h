#pragma once

#include "addins/csharp/codegen/code_generator.h"
#include "addins/kit/forms/code_gen_wizard.h"

#include <functional>
#include <string>
#include <string_view>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QSpinBox;

namespace dellaq {

// Where the wizard reads its options from: the program's option store (schema
// "MORVANESOFTWARE.CSharp") unless set otherwise. A value that cannot be read is logged with
// ERR_INVALID_OPTION and counts as false, 0 or empty.
struct TCodeGenOptionSource {
    std::function<bool(std::string_view key)> ReadBoolean;
    std::function<int(std::string_view key)> ReadInteger;
    std::function<std::string(std::string_view key)> ReadText;
};

// The C# code-generation wizard: the kit's five pages with the C# option page, running a
// PCodeGenerator that lives as long as the form. Options are read once, when the form is
// prepared, and handed to the generator when the run starts; packages ticked on the element
// page are generated too (as folders).
class TCodeGenForm final : public kit::TCodeGenWizard {
public:
    explicit TCodeGenForm(QWidget* parent = nullptr);
    ~TCodeGenForm() override;

    PCodeGenerator& GetGenerator() { return FGenerator; }
    void SetOptionSource(TCodeGenOptionSource source) { FOptionSource = std::move(source); }

    // The option page's controls (form names as the language file knows them).
    QCheckBox* GetMemberCreateChkBox() const { return FMemberCreate; }
    QCheckBox* GetNoNameAssocChkBox() const { return FNoNameAssoc; }
    QCheckBox* GetDocToDocChkBox() const { return FDocToDoc; }
    QCheckBox* GetNilDocChk() const { return FNilDoc; }
    QCheckBox* GetTabSpaceChkBox() const { return FTabSpace; }
    QSpinBox* GetSpaceCntSpinEdit() const { return FSpaceCount; }
    QCheckBox* GetNewBraceChkBox() const { return FNewBrace; }
    QPlainTextEdit* GetHeaderCommentMemo() const { return FHeaderComment; }

protected:
    void BuildOptionPage(QWidget* page) override;
    void ReadOptions() override;
    void ApplyOptions() override;
    void Generate() override;
    void RootPackageChosen() override;
    void ElementsChosen() override;

private:
    TCodeGenOptionSource Source();
    void UpdateEnabledStates();

    PCodeGenerator FGenerator;
    TCodeGenOptionSource FOptionSource;

    QCheckBox* FMemberCreate = nullptr;
    QCheckBox* FNoNameAssoc = nullptr;
    QCheckBox* FDocToDoc = nullptr;
    QCheckBox* FNilDoc = nullptr;
    QCheckBox* FTabSpace = nullptr;
    QLabel* FSpaceLabel = nullptr;
    QSpinBox* FSpaceCount = nullptr;
    QCheckBox* FNewBrace = nullptr;
    QPlainTextEdit* FHeaderComment = nullptr;
};

} // namespace dellaq
