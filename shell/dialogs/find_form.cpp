/*
 * Asks for a text, an element type and case sensitivity, then runs the search and reports it
 * through events. Execute drives one round: show the dialog, raise OnFindStarted, call
 * FindElements, add the text to the history, raise OnFindFinished. FindElements can also be called
 * without the dialog; it then raises only OnElementFound.
 */
#include "shell/dialogs/find_form.h"

#include "framework/model/meta_model.h"
#include "shell/dialogs/element_finder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFindForm::TFindForm(QWidget* parent)
    : TProgramDialog("FindForm", QStringLiteral("찾기"), parent)
    , FFindComboBox(Named(new QComboBox(this), "FindComboBox"))
    , FElementTypeComboBox(Named(new QComboBox(this), "ElementTypeComboBox"))
    , FCaseSensitiveCheckBox(
          Named(new QCheckBox(QStringLiteral("대/소문자 구분(&S)"), this), "CaseSensitiveCheckBox"))
    , FOKButton(Named(new QPushButton(QStringLiteral("확인"), this), "OKButton"))
    , FCancelButton(Named(new QPushButton(QStringLiteral("취소"), this), "CancelButton"))
{
    FFindComboBox->setEditable(true);
    // Enter in an editable combo box would otherwise add the text by itself. Execute does the
    // adding, once per accepted search.
    FFindComboBox->setInsertPolicy(QComboBox::NoInsert);
    FFindComboBox->setMinimumWidth(260);
    // From the second entry on, the shown text is also the search's element type: "Class" leads to
    // the meta class "UMLClass". A new entry must therefore be a meta class name without its
    // "UML".
    FElementTypeComboBox->addItems({ QStringLiteral("모든 요소에서"), QStringLiteral("Model"),
        QStringLiteral("Subsystem"), QStringLiteral("Package"), QStringLiteral("Class"),
        QStringLiteral("Interface"), QStringLiteral("Enumeration"), QStringLiteral("Signal"),
        QStringLiteral("Exception"), QStringLiteral("Component"), QStringLiteral("Node"),
        QStringLiteral("Instance"), QStringLiteral("UseCase"), QStringLiteral("Actor") });
    FElementTypeComboBox->setCurrentIndex(0);

    auto* textLabel = Named(new QLabel(QStringLiteral("찾을 내용(&T):"), this), "TextToFindLabel");
    textLabel->setBuddy(FFindComboBox);
    auto* options = Named(new QGroupBox(QStringLiteral("옵션(&O)"), this), "OptionGroupBox");
    auto* typeLabel = Named(new QLabel(QStringLiteral("요소 타입(&E):"), options), "ElementTypeLabel");
    typeLabel->setBuddy(FElementTypeComboBox);
    auto* optionRows = new QGridLayout(options);
    optionRows->addWidget(typeLabel, 0, 0);
    optionRows->addWidget(FElementTypeComboBox, 0, 1);
    optionRows->addWidget(FCaseSensitiveCheckBox, 1, 0, 1, 2);

    FOKButton->setDefault(true);
    // Keeps Enter on the OK button even while Cancel has the focus.
    FCancelButton->setAutoDefault(false);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(FOKButton);
    buttons->addWidget(FCancelButton);
    buttons->addWidget(NewHelpButton("ref_dialog_find.htm"));
    buttons->addStretch(1);

    auto* fields = new QVBoxLayout;
    auto* textRow = new QHBoxLayout;
    textRow->addWidget(textLabel);
    textRow->addWidget(FFindComboBox, 1);
    fields->addLayout(textRow);
    fields->addWidget(options);
    fields->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addLayout(buttons);

    connect(FOKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(FCancelButton, &QPushButton::clicked, this, &QDialog::reject);
    Finish("NLS\\FINDFRM.LNG");
}

bool TFindForm::Execute()
{
    // Cleared before the dialog opens, so a cancelled round reports 0 hits and not those of the
    // round before.
    FFoundCount = 0;
    FFindComboBox->setFocus();
    if (exec() != QDialog::Accepted) {
        return false;
    }
    // Taken once, so the text searched for and the text put into the history are the same even if
    // a handler changes the box.
    const QString text = FFindComboBox->currentText();
    if (OnFindStarted) {
        OnFindStarted(*this);
    }
    FindElements(text.toStdString(), FElementTypeComboBox->currentText().toStdString(),
        FCaseSensitiveCheckBox->isChecked());
    // The history keeps repeats and lives as long as the program.
    FFindComboBox->insertItem(0, text);
    // Inserting at the top moves the current index down with the old entry; this makes the new
    // text current again.
    FFindComboBox->setCurrentIndex(0);
    if (OnFindFinished) {
        OnFindFinished(*this);
    }
    return true;
}

void TFindForm::FindElements(const std::string& text, const std::string& elementType, bool caseSensitive)
{
    FFoundCount = 0;
    const PMetaModel* metaModel = GlobalMetaModel();
    if (!metaModel) {
        return;
    }
    // The total is stored when the search returns, so GetFoundCount still answers 0 inside an
    // OnElementFound handler. Without a meta-model no search runs and the count stays 0.
    FFoundCount = FindElementsByName(*metaModel, text, elementType, caseSensitive, [this](PModel& model) {
        if (OnElementFound) {
            OnElementFound(*this, model);
        }
    });
}
