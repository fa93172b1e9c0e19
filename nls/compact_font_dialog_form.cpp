#include "nls/compact_font_dialog_form.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The 16 named colours, in the order of the dialog's colour-name properties.
const QColor kNamedColors[] = {
    QColor(0, 0, 0),
    QColor(128, 0, 0),
    QColor(0, 128, 0),
    QColor(128, 128, 0),
    QColor(0, 0, 128),
    QColor(128, 0, 128),
    QColor(0, 128, 128),
    QColor(128, 128, 128),
    QColor(192, 192, 192),
    QColor(255, 0, 0),
    QColor(0, 255, 0),
    QColor(255, 255, 0),
    QColor(0, 0, 255),
    QColor(255, 0, 255),
    QColor(0, 255, 255),
    QColor(255, 255, 255),
};
constexpr int kNamedColorCount = 16;

template <class T> T* Named(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

TCompactFontDialogForm::TCompactFontDialogForm(QWidget* parent)
    : QDialog(parent)
    , FFontName(Named(new QFontComboBox(this), "FontNameCombo"))
    , FFontSize(Named(new QComboBox(this), "FontSizeCombo"))
    , FBold(Named(new QCheckBox(QStringLiteral("굵게"), this), "BoldCheck"))
    , FItalic(Named(new QCheckBox(QStringLiteral("기울임꼴"), this), "ItalicCheck"))
    , FUnderline(Named(new QCheckBox(QStringLiteral("밑줄"), this), "UnderlineCheck"))
    , FStrikeOut(Named(new QCheckBox(QStringLiteral("취소선"), this), "StrikeOutCheck"))
    , FColor(Named(new QComboBox(this), "ColorCombo"))
    , FPreview(Named(new QLabel(this), "PreviewLabel"))
{
    setObjectName(QStringLiteral("CompactFontDialogForm"));
    setWindowTitle(QStringLiteral("글꼴"));
    FFontSize->setEditable(true);
    for (int size : { 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72 }) {
        FFontSize->addItem(QString::number(size));
    }
    FFontSize->setValidator(nullptr);
    FPreview->setAlignment(Qt::AlignCenter);
    FPreview->setMinimumHeight(48);

    auto* grid = new QGridLayout;
    grid->addWidget(Named(new QLabel(QStringLiteral("글꼴(&F):"), this), "FontNameLabel"), 0, 0);
    grid->addWidget(FFontName, 0, 1);
    grid->addWidget(Named(new QLabel(QStringLiteral("크기(&S):"), this), "FontSizeLabel"), 1, 0);
    grid->addWidget(FFontSize, 1, 1);
    grid->addWidget(Named(new QLabel(QStringLiteral("색(&C):"), this), "ColorLabel"), 2, 0);
    grid->addWidget(FColor, 2, 1);
    auto* styles = new QHBoxLayout;
    for (QCheckBox* box : { FBold, FItalic, FUnderline, FStrikeOut }) {
        styles->addWidget(box);
    }
    auto* preview = Named(new QGroupBox(QStringLiteral("미리 보기"), this), "PreviewGroup");
    (new QVBoxLayout(preview))->addWidget(FPreview);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(
        Named(new QPushButton(QStringLiteral("확인"), this), "OKButton"), QDialogButtonBox::AcceptRole);
    buttons->addButton(
        Named(new QPushButton(QStringLiteral("취소"), this), "CancelButton"), QDialogButtonBox::RejectRole);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(styles);
    layout->addWidget(preview);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(FFontName, &QFontComboBox::currentFontChanged, this, &TCompactFontDialogForm::UpdatePreview);
    connect(FFontSize, &QComboBox::currentTextChanged, this, &TCompactFontDialogForm::UpdatePreview);
    for (QCheckBox* box : { FBold, FItalic, FUnderline, FStrikeOut }) {
        connect(box, &QCheckBox::toggled, this, &TCompactFontDialogForm::UpdatePreview);
    }
    connect(FColor, &QComboBox::activated, this, &TCompactFontDialogForm::ColorChosen);
}

void TCompactFontDialogForm::SetColorNames(
    const QString& defaultName, const QStringList& names, const QString& customName)
{
    QColor selected = SelectedColor();
    FColor->clear();
    FColor->addItem(defaultName);
    for (int i = 0; i < kNamedColorCount; ++i) {
        FColor->addItem(i < names.size() ? names[i] : kNamedColors[i].name(), kNamedColors[i]);
    }
    FColor->addItem(customName);
    SetSelectedColor(selected);
}

void TCompactFontDialogForm::SetPreviewText(const QString& text)
{
    FPreview->setText(text);
}

QFont TCompactFontDialogForm::SelectedFont() const
{
    QFont font = FFontName->currentFont();
    bool ok = false;
    int size = FFontSize->currentText().toInt(&ok);
    if (ok && size > 0) {
        font.setPointSize(size);
    }
    font.setBold(FBold->isChecked());
    font.setItalic(FItalic->isChecked());
    font.setUnderline(FUnderline->isChecked());
    font.setStrikeOut(FStrikeOut->isChecked());
    return font;
}

void TCompactFontDialogForm::SetSelectedFont(const QFont& font)
{
    FFontName->setCurrentFont(font);
    FFontSize->setCurrentText(QString::number(font.pointSize() > 0 ? font.pointSize() : 9));
    FBold->setChecked(font.bold());
    FItalic->setChecked(font.italic());
    FUnderline->setChecked(font.underline());
    FStrikeOut->setChecked(font.strikeOut());
    UpdatePreview();
}

QColor TCompactFontDialogForm::SelectedColor() const
{
    int index = FColor->currentIndex();
    if (index == FColor->count() - 1 && index > 0) {
        return FCustomColor;
    }
    return FColor->itemData(index).value<QColor>();
}

void TCompactFontDialogForm::SetSelectedColor(const QColor& color)
{
    if (FColor->count() == 0) {
        return;
    }
    if (!color.isValid()) {
        FColor->setCurrentIndex(0);
    } else if (int index = FColor->findData(color); index > 0) {
        FColor->setCurrentIndex(index);
    } else {
        FCustomColor = color;
        FColor->setCurrentIndex(FColor->count() - 1);
    }
    UpdatePreview();
}

void TCompactFontDialogForm::ColorChosen(int index)
{
    if (index == FColor->count() - 1) {
        QColor chosen = QColorDialog::getColor(FCustomColor.isValid() ? FCustomColor : Qt::black, this);
        if (chosen.isValid()) {
            FCustomColor = chosen;
        }
    }
    UpdatePreview();
}

void TCompactFontDialogForm::UpdatePreview()
{
    FPreview->setFont(SelectedFont());
    QPalette palette = FPreview->palette();
    QColor color = SelectedColor();
    palette.setColor(
        QPalette::WindowText, color.isValid() ? color : this->palette().color(QPalette::WindowText));
    FPreview->setPalette(palette);
}
