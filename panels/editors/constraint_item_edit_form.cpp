/*
 * Edits one constraint's name and body in a modal dialog, keeping the initial texts beside the
 * current ones to decide whether OK is enabled. The setters must come before Execute, which fills
 * the boxes through Prepare; from then on each change in a box refreshes the current texts and the
 * OK button.
 */
#include "panels/editors/constraint_item_edit_form.h"

#include "nls/nls_startup.h"
#include "panels/editors/constraint_rules.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TConstraintItemEditForm::TConstraintItemEditForm(QWidget* parent)
    : QDialog(parent)
    , FNameEdit(new QLineEdit(this))
    , FBodyMemo(new QPlainTextEdit(this))
    , FOKButton(new QPushButton(QStringLiteral("확인"), this))
    , FCancelButton(new QPushButton(QStringLiteral("취소"), this))
{
    setObjectName("ConstraintItemEditForm");
    setWindowTitle(QStringLiteral("제약사항"));
    resize(445, 243);
    auto* nameLabel = new QLabel(QStringLiteral("이름(&N):"), this);
    nameLabel->setObjectName("NameLabel");
    nameLabel->setBuddy(FNameEdit);
    auto* bodyLabel = new QLabel(QStringLiteral("내용(&B):"), this);
    bodyLabel->setObjectName("BodyLabel");
    bodyLabel->setBuddy(FBodyMemo);
    FNameEdit->setObjectName("NameEdit");
    FBodyMemo->setObjectName("BodyMemo");
    FOKButton->setObjectName("OKButton");
    FOKButton->setDefault(true);
    FOKButton->setEnabled(false);
    FCancelButton->setObjectName("CancelButton");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(FOKButton);
    buttons->addWidget(FCancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(nameLabel);
    layout->addWidget(FNameEdit);
    layout->addWidget(bodyLabel);
    layout->addWidget(FBodyMemo, 1);
    layout->addLayout(buttons);
    connect(FNameEdit, &QLineEdit::textChanged, this, [this] { TextChanged(); });
    connect(FBodyMemo, &QPlainTextEdit::textChanged, this, [this] { TextChanged(); });
    connect(FOKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(FCancelButton, &QPushButton::clicked, this, &QDialog::reject);
    LocalizeForm(this, "NLS\\CONSTITM.LNG");
}

void TConstraintItemEditForm::SetConstraintName(const std::string& name)
{
    FInitialName = name;
    FName = name;
}

void TConstraintItemEditForm::SetConstraintBody(const std::string& body)
{
    FInitialBody = body;
    FBody = body;
}

void TConstraintItemEditForm::Prepare()
{
    // Filling a box emits textChanged at once, and TextChanged reads both boxes. Without these
    // copies, setting the name would overwrite FBody with the memo's old text before it was shown.
    const std::string name = FName;
    const std::string body = FBody;
    FNameEdit->setText(QString::fromStdString(name));
    FBodyMemo->setPlainText(QString::fromStdString(body));
    // Puts back the texts as given: the memo returns "a\r\nb" as "a\nb".
    FName = name;
    FBody = body;
    // Computed here too, because setting a box to the text it already holds emits no signal.
    // Straight after the setters nothing differs, so OK starts off.
    FOKButton->setEnabled(CanAcceptConstraint(FInitialName, FInitialBody, FName, FBody));
    FNameEdit->setFocus();
}

bool TConstraintItemEditForm::Execute()
{
    Prepare();
    // The current texts hold what was typed even after a cancel, so callers should take them only
    // on true.
    return exec() == QDialog::Accepted;
}

void TConstraintItemEditForm::TextChanged()
{
    FName = FNameEdit->text().toStdString();
    FBody = FBodyMemo->toPlainText().toStdString();
    FOKButton->setEnabled(CanAcceptConstraint(FInitialName, FInitialBody, FName, FBody));
}
