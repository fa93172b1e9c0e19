#pragma once

#include "nls/compact_font_state.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The window of TCompactFontDialog: face, style and size each as an edit over a list, the
// effects with the colour, a preview and OK, Cancel and Apply. It edits the working copies of
// the dialog's state; what a control shows is set without firing its own change signal, so only
// the user's changes reach the state.
class TCompactFontDialogForm : public QDialog {
    Q_OBJECT
public:
    explicit TCompactFontDialogForm(QWidget* parent = nullptr);

    // The state the controls edit; not owned, set before the form is shown.
    void SetState(TCompactFontState* state) { FState = state; }
    // Entry 0 the custom colour, then the 16 named colours in the order of their names, then
    // the entry that means no colour chosen.
    void SetColorNames(const QString& customName, const QStringList& names, const QString& noColorName);
    void SetPreviewText(const QString& text);
    // The system's font names.
    void FillFontNames();
    // Enabled states and the Apply button from the state's settings.
    void ApplySettings();

    // What the state holds, into the controls.
    void ShowListSelections();
    void ShowEditTexts();

    // Asks for a custom colour starting from the given one; true when one was chosen. The
    // colour chooser unless replaced (tests).
    std::function<bool(TColor& color)> ChooseCustomColor;

    QLineEdit* GetFontNameEdit() const { return FFontNameEdit; }
    QListWidget* GetFontNameListBox() const { return FFontNameListBox; }
    QLineEdit* GetFontStyleEdit() const { return FFontStyleEdit; }
    QListWidget* GetFontStyleListBox() const { return FFontStyleListBox; }
    QLineEdit* GetFontSizeEdit() const { return FFontSizeEdit; }
    QListWidget* GetFontSizeListBox() const { return FFontSizeListBox; }
    QCheckBox* GetStrikeOutCheckBox() const { return FStrikeOutCheckBox; }
    QCheckBox* GetUnderlineCheckbox() const { return FUnderlineCheckbox; }
    QComboBox* GetFontColorBox() const { return FFontColorBox; }
    QFrame* GetPreviewPanel() const { return FPreviewPanel; }
    QLabel* GetPreviewLabel() const { return FPreviewLabel; }
    QPushButton* GetAcceptButton() const { return FAcceptButton; }
    QPushButton* GetCancelButton() const { return FCancelButton; }
    QPushButton* GetApplyButton() const { return FApplyButton; }

    // Closing without OK drops the working copies.
    void reject() override;

signals:
    void applied();
    void shown();
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void NameEdited(const QString& text);
    void StyleEdited(const QString& text);
    void SizeEdited(const QString& text);
    void ListChosen(QListWidget* list);
    void ColorChosen(int index);
    void AcceptClicked();
    void ApplyClicked();
    void UpdatePreview();
    // Selects the row without firing the list's signals; -1 clears the selection.
    static void SelectRow(QListWidget* list, int row);
    // The row whose text is exactly the text; -1 when none.
    static int RowOf(const QListWidget* list, const QString& text);
    // Selects the row whose text is exactly the text, if any; its index or -1.
    static int SelectListed(QListWidget* list, const QString& text);

    TCompactFontState* FState = nullptr;
    QLineEdit* FFontNameEdit;
    QListWidget* FFontNameListBox;
    QLineEdit* FFontStyleEdit;
    QListWidget* FFontStyleListBox;
    QLineEdit* FFontSizeEdit;
    QListWidget* FFontSizeListBox;
    QCheckBox* FStrikeOutCheckBox;
    QCheckBox* FUnderlineCheckbox;
    QComboBox* FFontColorBox;
    QFrame* FPreviewPanel;
    QLabel* FPreviewLabel;
    QPushButton* FAcceptButton;
    QPushButton* FCancelButton;
    QPushButton* FApplyButton;
    QString FPreviewText;
};
