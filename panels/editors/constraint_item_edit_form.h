#pragma once

#include <QDialog>

#include <string>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The dialog for one constraint's name and body; OK needs a name and a change.
class TConstraintItemEditForm : public QDialog {
    Q_OBJECT
public:
    explicit TConstraintItemEditForm(QWidget* parent = nullptr);

    // Each sets the initial and the current text.
    void SetConstraintName(const std::string& name);
    void SetConstraintBody(const std::string& body);
    const std::string& GetConstraintName() const { return FName; }
    const std::string& GetConstraintBody() const { return FBody; }
    // Puts the current texts into the boxes (line breaks kept) and runs modally; true for OK.
    bool Execute();
    // The boxes filled without the modal run (Execute's first half).
    void Prepare();

    QLineEdit* GetNameEdit() const { return FNameEdit; }
    QPlainTextEdit* GetBodyMemo() const { return FBodyMemo; }
    QPushButton* GetOKButton() const { return FOKButton; }

private:
    void TextChanged();

    QLineEdit* FNameEdit;
    QPlainTextEdit* FBodyMemo;
    QPushButton* FOKButton;
    QPushButton* FCancelButton;
    std::string FInitialName;
    std::string FInitialBody;
    std::string FName;
    std::string FBody;
};
