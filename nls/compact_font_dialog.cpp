#include "nls/compact_font_dialog.h"

#include "nls/compact_font_dialog_form.h"

#include <QWidget>

TCompactFontDialog::TCompactFontDialog(QObject* owner)
    : QObject(owner)
    , FForm(new TCompactFontDialogForm(qobject_cast<QWidget*>(owner)))
{
}

TCompactFontDialog::~TCompactFontDialog()
{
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

bool TCompactFontDialog::Execute()
{
    if (!FForm) {
        return false;
    }
    QStringList names;
    for (size_t i = 1; i <= 16; ++i) {
        names << property(TextPropertyNames()[i]).toString();
    }
    FForm->SetColorNames(FDefaultColorString, names, FCustomColorString);
    FForm->SetPreviewText(FPreviewString);
    FForm->SetSelectedFont(FFont);
    FForm->SetSelectedColor(FColor);
    if (FForm->exec() != QDialog::Accepted) {
        return false;
    }
    FFont = FForm->SelectedFont();
    FColor = FForm->SelectedColor();
    return true;
}
