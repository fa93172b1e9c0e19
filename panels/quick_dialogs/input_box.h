#pragma once

#include <QDialog>

#include <memory>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

// Where the input box's edit and buttons go below a prompt of some height, and the height
// of its client area; the width never changes.
struct TInputBoxLayout {
    int EditTop = 0;
    int ButtonTop = 0;
    int ClientHeight = 0;
};

TInputBoxLayout ArrangeInputBox(int labelTop, int labelHeight, int editHeight, int buttonHeight);

// The dialog of the input box: a prompt, an edit, OK (Enter) and Cancel (Esc).
class TInputBoxForm : public QDialog {
    Q_OBJECT
public:
    explicit TInputBoxForm(QWidget* parent = nullptr);

    QLabel* CaptionLabel;
    QLineEdit* ValueEdit;
    QPushButton* OkButton;
    QPushButton* CancelButton;

    // The prompt; a prompt of several lines pushes the edit and the buttons down.
    void SetCaption(const QString& caption);
    void ArrangeControls();
};

// Asks for one line of text in a modal box. The form is made with the component and freed
// with it; the properties read and write the form.
class TInputBox {
public:
    explicit TInputBox(QWidget* parent = nullptr);
    ~TInputBox();
    TInputBox(const TInputBox&) = delete;
    TInputBox& operator=(const TInputBox&) = delete;

    std::string GetCaption() const;
    void SetCaption(const std::string& caption);
    std::string GetTitle() const;
    void SetTitle(const std::string& title);
    std::string GetValue() const;
    void SetValue(const std::string& value);
    std::string GetOKButtonCaption() const;
    void SetOKButtonCaption(const std::string& caption);
    std::string GetCancelButtonCaption() const;
    void SetCancelButtonCaption(const std::string& caption);

    TInputBoxForm& GetForm() { return *FForm; }
    // True when the box was closed with OK.
    bool Execute();

private:
    std::unique_ptr<TInputBoxForm> FForm;
};

// Asks for an element's name with OK and Cancel in the message table's words; on OK the
// value takes the text (empty included). False on Cancel, leaving the value alone.
bool QueryElementName(
    const std::string& title, const std::string& prompt, std::string& value, QWidget* parent = nullptr);
