/*
 * Joins a font state to the modal form that edits it: the state is a member here, the form works
 * through a pointer to it, and the form's signals are handed on to the optional callbacks. Each
 * run refills the form from the texts, options and font, and does nothing once the form is gone.
 */
#include "nls/compact_font_dialog.h"

#include "nls/compact_font_dialog_form.h"

#include <QWidget>

TCompactFontDialog::TCompactFontDialog(QObject* owner)
    : QObject(owner)
    , FForm(new TCompactFontDialogForm(qobject_cast<QWidget*>(owner)))
{
    FForm->SetState(&FState);
    connect(FForm, &TCompactFontDialogForm::shown, this, [this] {
        if (OnShow) {
            OnShow(*this);
        }
    });
    connect(FForm, &TCompactFontDialogForm::closed, this, [this] {
        if (OnClose) {
            OnClose(*this);
        }
    });
    connect(FForm, &TCompactFontDialogForm::applied, this, [this] {
        if (OnApply) {
            OnApply(*this, FState.GetFont(), FState.GetIndeterminateParts());
        }
    });
}

TCompactFontDialog::~TCompactFontDialog()
{
    // A parent widget may have deleted the form already; the guarded pointer is then null and the
    // delete does nothing. Otherwise the form goes here, before the FState it points to.
    delete FForm.data();
}

const std::array<const char*, 19>& TCompactFontDialog::TextPropertyNames()
{
    static const std::array<const char*, 19> names = {
        "PreviewString",
        "ColorNameBlack",
        "ColorNameMaroon",
        "ColorNameGreen",
        "ColorNameOlive",
        "ColorNameNavy",
        "ColorNamePurple",
        "ColorNameTeal",
        "ColorNameGray",
        "ColorNameSilver",
        "ColorNameRed",
        "ColorNameLime",
        "ColorNameYellow",
        "ColorNameBlue",
        "ColorNameFuchsia",
        "ColorNameAqua",
        "ColorNameWhite",
        "DefaultColorString",
        "CustomColorString",
    };
    return names;
}

std::vector<QObject*> TCompactFontDialog::OwnedComponents() const
{
    if (!FForm) {
        return {};
    }
    return { FForm.data() };
}

void TCompactFontDialog::PrepareForm()
{
    if (!FForm) {
        return;
    }
    QStringList names;
    // Names 1 to 16 are the colours, in the order of the form's swatches; 0 is the preview text,
    // 17 and 18 the default and custom strings.
    for (size_t i = 1; i <= 16; ++i) {
        names << property(TextPropertyNames()[i]).toString();
    }
    FForm->SetColorNames(FCustomColorString, names, FDefaultColorString);
    FForm->SetPreviewText(FPreviewString);
    FForm->ApplySettings();
    FForm->FillFontNames();
    FState.Prepare();
}

bool TCompactFontDialog::Execute()
{
    if (!FForm) {
        return false;
    }
    PrepareForm();
    FForm->ShowListSelections();
    FForm->ShowEditTexts();
    return FForm->exec() == QDialog::Accepted;
}
