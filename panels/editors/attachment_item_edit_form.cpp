/*
 * Lets the user type or browse for one attachment and returns it as text. SetText stores the
 * starting text, Execute puts it in the edit and runs the dialog, and GetText gives the result.
 * Every change of the edit, typed or chosen, passes through TextChanged, which copies the edit
 * into FCurrentText and decides whether OK is enabled.
 */
#include "panels/editors/attachment_item_edit_form.h"

#include "nls/nls_startup.h"
#include "panels/editors/attachment_rules.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TAttachmentItemEditForm::TAttachmentItemEditForm(QWidget* parent)
    : QDialog(parent)
    , FLocationEdit(new QLineEdit(this))
    , FOpenDialogButton(new QToolButton(this))
    , FOKButton(new QPushButton(QStringLiteral("확인"), this))
    , FCancelButton(new QPushButton(QStringLiteral("취소"), this))
{
    setObjectName("AttachmentItemEditForm");
    setWindowTitle(QStringLiteral("첨부"));
    auto* label = new QLabel(QStringLiteral("파일 또는URL(&F):"), this);
    label->setObjectName("LocationLabel");
    label->setBuddy(FLocationEdit);
    FLocationEdit->setObjectName("LocationEdit");
    FOpenDialogButton->setObjectName("OpenDialogButton");
    FOpenDialogButton->setText(QStringLiteral("..."));
    FOpenDialogButton->setAutoRaise(true);
    FOKButton->setObjectName("OKButton");
    FOKButton->setDefault(true);
    FOKButton->setEnabled(false);
    FCancelButton->setObjectName("CancelButton");

    auto* location = new QHBoxLayout;
    location->addWidget(FLocationEdit, 1);
    location->addWidget(FOpenDialogButton);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(FOKButton);
    buttons->addWidget(FCancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addLayout(location);
    layout->addLayout(buttons);
    resize(380, 110);

    connect(FLocationEdit, &QLineEdit::textChanged, this, [this] { TextChanged(); });
    connect(FOKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(FCancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(FOpenDialogButton, &QToolButton::clicked, this, [this] {
        // The file dialog answers an empty name when cancelled, and the text already typed is then
        // kept.
        const QString file = QFileDialog::getOpenFileName(this, {}, {}, QStringLiteral("All files(*.*) (*)"));
        if (!file.isEmpty())
            ChooseFile(file.toStdString());
    });
    LocalizeForm(this, "NLS\\ATTCHITM.LNG");
}

void TAttachmentItemEditForm::SetText(const std::string& text)
{
    // Only the two strings change here; the edit is not filled until Prepare runs, so SetText must
    // come before Execute.
    FInitialText = text;
    FCurrentText = text;
}

void TAttachmentItemEditForm::Prepare()
{
    FLocationEdit->setText(QString::fromStdString(FCurrentText));
    // Called directly because QLineEdit emits no textChanged when the new text equals the old one,
    // as when an empty text meets an empty edit; OK would then keep the state of an earlier
    // initial text.
    TextChanged();
}

bool TAttachmentItemEditForm::Execute()
{
    Prepare();
    return exec() == QDialog::Accepted;
}

void TAttachmentItemEditForm::ChooseFile(const std::string& fileName)
{
    FLocationEdit->setText(QString::fromStdString(fileName));
}

void TAttachmentItemEditForm::TextChanged()
{
    FCurrentText = FLocationEdit->text().toStdString();
    FOKButton->setEnabled(CanAcceptAttachmentText(FInitialText, FCurrentText));
}
