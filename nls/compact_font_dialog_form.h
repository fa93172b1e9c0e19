#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;

// The window of TCompactFontDialog: font name, size, style, colour and a preview.
class TCompactFontDialogForm : public QDialog {
    Q_OBJECT
public:
    explicit TCompactFontDialogForm(QWidget* parent = nullptr);

    // Sets the colour list: the default colour, the 16 named colours (in the order of
    // their names), then the entry that opens the custom colour chooser.
    void SetColorNames(const QString& defaultName, const QStringList& names, const QString& customName);
    void SetPreviewText(const QString& text);

    QFont SelectedFont() const;
    void SetSelectedFont(const QFont& font);
    // Invalid for the default colour.
    QColor SelectedColor() const;
    void SetSelectedColor(const QColor& color);

private:
    void ColorChosen(int index);
    void UpdatePreview();

    QFontComboBox* FFontName;
    QComboBox* FFontSize;
    QCheckBox* FBold;
    QCheckBox* FItalic;
    QCheckBox* FUnderline;
    QCheckBox* FStrikeOut;
    QComboBox* FColor;
    QLabel* FPreview;
    QColor FCustomColor;
};
