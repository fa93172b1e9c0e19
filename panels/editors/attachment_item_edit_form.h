#pragma once

#include <QDialog>

#include <string>

class QLineEdit;
class QPushButton;
class QToolButton;

// The small dialog in which one attachment is typed or browsed for. OK is enabled only for
// a text that is not empty and differs from the one the dialog opened with.
class TAttachmentItemEditForm : public QDialog {
    Q_OBJECT
public:
    explicit TAttachmentItemEditForm(QWidget* parent = nullptr);

    // Both the initial and the current text.
    void SetText(const std::string& text);
    const std::string& GetText() const { return FCurrentText; }
    // Shows the current text and runs modally; true for OK.
    bool Execute();
    // The edit filled with the current text (Execute's first half).
    void Prepare();

    QLineEdit* GetLocationEdit() const { return FLocationEdit; }
    QPushButton* GetOKButton() const { return FOKButton; }
    // A file chosen with the browse button, as if typed.
    void ChooseFile(const std::string& fileName);

private:
    void TextChanged();

    QLineEdit* FLocationEdit;
    QToolButton* FOpenDialogButton;
    QPushButton* FOKButton;
    QPushButton* FCancelButton;
    std::string FInitialText;
    std::string FCurrentText;
};
