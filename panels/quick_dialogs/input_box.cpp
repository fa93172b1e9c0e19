/*
 * Shows a modal box that asks for one line of text. The form holds the widgets and derives its
 * vertical layout from the height of the prompt, while the wrapper around it converts between
 * std::string and QString. A caller sets the texts and the starting value, runs the box and then
 * reads the value from the form, which outlives its closing. QueryElementName runs that whole
 * sequence in one call.
 */
#include "panels/quick_dialogs/input_box.h"

#include "nls/messages/message_table.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

std::string S(const QString& text)
{
    return text.toStdString();
}

} // namespace

TInputBoxLayout ArrangeInputBox(int labelTop, int labelHeight, int editHeight, int buttonHeight)
{
    TInputBoxLayout layout;
    // Each position builds on the one above it, so a taller prompt moves everything below it down
    // by the same amount. With a label at 13 of height 26, an edit of 21 and buttons of 25, the
    // edit goes to 46, the buttons to 79 and the client area is 112 high.
    layout.EditTop = labelTop + labelHeight + 7;
    layout.ButtonTop = layout.EditTop + editHeight + 12;
    layout.ClientHeight = layout.ButtonTop + buttonHeight + 8;
    return layout;
}

TInputBoxForm::TInputBoxForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("InputBoxForm"));
    setWindowTitle(QStringLiteral("Title"));
    QFont formFont(QStringLiteral("MS Sans Serif"));
    formFont.setPixelSize(12);
    setFont(formFont);
    CaptionLabel = new QLabel(QStringLiteral("Caption"), this);
    CaptionLabel->setObjectName(QStringLiteral("CaptionLabel"));
    CaptionLabel->move(8, 13);
    ValueEdit = new QLineEdit(this);
    ValueEdit->setObjectName(QStringLiteral("ValueEdit"));
    ValueEdit->setGeometry(8, 32, 329, 21);
    OkButton = new QPushButton(QStringLiteral("확인(&O)"), this);
    OkButton->setObjectName(QStringLiteral("OkButton"));
    OkButton->setGeometry(152, 64, 89, 25);
    OkButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("취소(&C)"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setGeometry(248, 64, 89, 25);
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(346, 97);
    CaptionLabel->adjustSize();
    ValueEdit->setFocus();
}

void TInputBoxForm::SetCaption(const QString& caption)
{
    CaptionLabel->setText(caption);
    CaptionLabel->adjustSize();
    ArrangeControls();
}

void TInputBoxForm::ArrangeControls()
{
    // The label's top is read but not changed, so arranging again with the same prompt gives the
    // same places.
    const TInputBoxLayout layout
        = ArrangeInputBox(CaptionLabel->y(), CaptionLabel->height(), ValueEdit->height(), OkButton->height());
    ValueEdit->move(ValueEdit->x(), layout.EditTop);
    OkButton->move(OkButton->x(), layout.ButtonTop);
    CancelButton->move(CancelButton->x(), layout.ButtonTop);
    setFixedSize(width(), layout.ClientHeight);
}

// A parent must outlive the box: Qt deletes a parent's children with it, while FForm still owns
// the form.
TInputBox::TInputBox(QWidget* parent)
    : FForm(std::make_unique<TInputBoxForm>(parent))
{
}

TInputBox::~TInputBox() = default;

std::string TInputBox::GetCaption() const
{
    return S(FForm->CaptionLabel->text());
}

void TInputBox::SetCaption(const std::string& caption)
{
    // Message texts break their lines with CR LF.
    QString text = QString::fromStdString(caption);
    // GetCaption therefore gives such a prompt back with LF breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    FForm->SetCaption(text);
}

std::string TInputBox::GetTitle() const
{
    return S(FForm->windowTitle());
}

void TInputBox::SetTitle(const std::string& title)
{
    FForm->setWindowTitle(QString::fromStdString(title));
}

std::string TInputBox::GetValue() const
{
    return S(FForm->ValueEdit->text());
}

void TInputBox::SetValue(const std::string& value)
{
    FForm->ValueEdit->setText(QString::fromStdString(value));
}

std::string TInputBox::GetOKButtonCaption() const
{
    return S(FForm->OkButton->text());
}

void TInputBox::SetOKButtonCaption(const std::string& caption)
{
    FForm->OkButton->setText(QString::fromStdString(caption));
}

std::string TInputBox::GetCancelButtonCaption() const
{
    return S(FForm->CancelButton->text());
}

void TInputBox::SetCancelButtonCaption(const std::string& caption)
{
    FForm->CancelButton->setText(QString::fromStdString(caption));
}

bool TInputBox::Execute()
{
    // The starting value is selected so that typing replaces it. exec blocks in its own event loop
    // until the box is closed.
    FForm->ValueEdit->setFocus();
    FForm->ValueEdit->selectAll();
    return FForm->exec() == QDialog::Accepted;
}

bool QueryElementName(
    const std::string& title, const std::string& prompt, std::string& value, QWidget* parent)
{
    TInputBox box(parent);
    box.SetTitle(title);
    box.SetCaption(prompt);
    box.SetOKButtonCaption(MessageText(TMessageKey::TXT_OK));
    box.SetCancelButtonCaption(MessageText(TMessageKey::TXT_CANCEL));
    // The caller's value doubles as the starting text, and it is overwritten below on OK alone.
    box.SetValue(value);
    if (!box.Execute())
        return false;
    value = box.GetValue();
    return true;
}
