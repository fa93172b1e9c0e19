/*
 * Shows a font dialog and turns user actions into calls on a separate state object, which holds
 * the working font. Control runs in a circle: a handler passes the typed text, row or colour to
 * the state, then ShowListSelections reads the result back into the lists, boxes, buttons and
 * preview. The edits are rewritten only by ShowEditTexts, so typing is not disturbed. SetState has
 * to come before anything that reads the state, and the colour and font names have to be filled in
 * before selections are shown.
 */
#include "nls/compact_font_dialog_form.h"
#include "platform/qt/controls/named_widget.h"

#include "platform/qt/device/qt_colors.h"
#include "platform/qt/device/qt_text_metrics.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <iterator>

namespace {

// The 16 named colours, in the order of the dialog's colour-name properties.
constexpr TColor kNamedColors[] = { clBlack, clMaroon, clGreen, clOlive, clNavy, clPurple, clTeal, clGray,
    clSilver, clRed, clLime, clYellow, clBlue, clFuchsia, clAqua, clWhite };
// With these 16 the colour box holds 18 entries: custom at 0, the named colours at 1 to 16 and the
// no-colour entry at 17.
constexpr int kNamedColorCount = static_cast<int>(std::size(kNamedColors));
// The custom entry before the named colours.
constexpr int kCustomEntry = 0;

// The buddy makes the label's & shortcut move the focus to that control, as the F shortcut does
// for the name edit.
QLabel* Label(const QString& text, const char* name, QWidget* buddy, QWidget* parent)
{
    auto* label = Named(new QLabel(text, parent), name);
    label->setBuddy(buddy);
    return label;
}

QListWidget* List(const char* name, const QStringList& items, QWidget* parent)
{
    auto* list = Named(new QListWidget(parent), name);
    list->addItems(items);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

QIcon Swatch(TColor color)
{
    QPixmap pixmap(16, 12);
    pixmap.fill(ToQColor(color));
    return QIcon(pixmap);
}

// Entries carry their colour as item data, so a colour is found again without relying on its
// translated name.
TColor EntryColor(const QComboBox* box, int index)
{
    return box->itemData(index).toInt();
}

std::string Std(const QString& text)
{
    return text.toStdString();
}

TCheckState CheckStateOf(const QCheckBox* box)
{
    switch (box->checkState()) {
    case Qt::Checked:
        return TCheckState::Checked;
    case Qt::PartiallyChecked:
        return TCheckState::Grey;
    default:
        return TCheckState::Unchecked;
    }
}

// Tristate is switched on for grey but not off again here; ApplySettings sets it anew at the next
// preparation. Until then the user can click such a box back to grey.
void ShowCheckState(QCheckBox* box, TCheckState state)
{
    const QSignalBlocker blocker(box);
    if (state == TCheckState::Grey) {
        box->setTristate(true);
    }
    box->setCheckState(state == TCheckState::Checked ? Qt::Checked
            : state == TCheckState::Grey             ? Qt::PartiallyChecked
                                                     : Qt::Unchecked);
}

} // namespace

// Builds and wires the controls, but no state is attached yet: the handlers use FState unchecked,
// so SetState has to run before the user can reach them. Rows of the style list go to the state as
// style indexes (0 regular, 1 bold, 2 italic, 3 bold italic), so their order must not be changed
// here alone. FPreviewLabel takes FPreviewPanel as its parent, which requires the class to declare
// the panel first.
TCompactFontDialogForm::TCompactFontDialogForm(QWidget* parent)
    : QDialog(parent)
    , FFontNameEdit(Named(new QLineEdit(this), "FontNameEdit"))
    , FFontNameListBox(List("FontNameListBox", {}, this))
    , FFontStyleEdit(Named(new QLineEdit(this), "FontStyleEdit"))
    , FFontStyleListBox(List("FontStyleListBox",
          { QStringLiteral("보통"), QStringLiteral("굵게"), QStringLiteral("기울임꼴"),
              QStringLiteral("굵은 기울임꼴") },
          this))
    , FFontSizeEdit(Named(new QLineEdit(this), "FontSizeEdit"))
    , FFontSizeListBox(List("FontSizeListBox",
          { "8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26", "28", "36", "48" }, this))
    , FStrikeOutCheckBox(Named(new QCheckBox(QStringLiteral("취소선(&K)"), this), "StrikeOutCheckBox"))
    , FUnderlineCheckbox(Named(new QCheckBox(QStringLiteral("밑줄(&U)"), this), "UnderlineCheckbox"))
    , FFontColorBox(Named(new QComboBox(this), "FontColorBox"))
    , FPreviewPanel(Named(new QFrame(this), "PreviewPanel"))
    , FPreviewLabel(Named(new QLabel(FPreviewPanel), "PreviewLabel"))
    , FAcceptButton(Named(new QPushButton(QStringLiteral("확인"), this), "AcceptButton"))
    , FCancelButton(Named(new QPushButton(QStringLiteral("취소"), this), "CancelButton"))
    , FApplyButton(Named(new QPushButton(QStringLiteral("적용(&A)"), this), "ApplyButton"))
{
    setObjectName(QStringLiteral("CompactFontDialogForm"));
    setWindowTitle(QStringLiteral("글꼴"));
    resize(464, 229);

    auto* lists = new QGridLayout;
    lists->addWidget(Label(QStringLiteral("글꼴(&F):"), "FontNameLabel", FFontNameEdit, this), 0, 0);
    lists->addWidget(FFontNameEdit, 1, 0);
    lists->addWidget(FFontNameListBox, 2, 0);
    lists->addWidget(Label(QStringLiteral("글꼴 스타일(&Y):"), "FontStyleLabel", FFontStyleEdit, this), 0, 1);
    lists->addWidget(FFontStyleEdit, 1, 1);
    lists->addWidget(FFontStyleListBox, 2, 1);
    lists->addWidget(Label(QStringLiteral("크기(&S)"), "FontSizeLabel", FFontSizeEdit, this), 0, 2);
    lists->addWidget(FFontSizeEdit, 1, 2);
    lists->addWidget(FFontSizeListBox, 2, 2);
    lists->setColumnStretch(0, 3);
    lists->setColumnStretch(1, 2);
    lists->setColumnStretch(2, 1);

    auto* effects = Named(new QGroupBox(QStringLiteral("효과"), this), "FontEffectGoupBox");
    auto* effectLayout = new QGridLayout(effects);
    effectLayout->addWidget(FStrikeOutCheckBox, 0, 0, 1, 2);
    effectLayout->addWidget(FUnderlineCheckbox, 1, 0, 1, 2);
    effectLayout->addWidget(Label(QStringLiteral("색(&C):"), "ColorLabel", FFontColorBox, effects), 2, 0);
    effectLayout->addWidget(FFontColorBox, 2, 1);

    FPreviewPanel->setFrameStyle(QFrame::Box | QFrame::Plain);
    FPreviewPanel->setBackgroundRole(QPalette::Base);
    FPreviewPanel->setAutoFillBackground(true);
    auto* panelLayout = new QVBoxLayout(FPreviewPanel);
    panelLayout->addWidget(FPreviewLabel, 0, Qt::AlignCenter);
    auto* preview = Named(new QGroupBox(QStringLiteral("보기"), this), "PreviewGoupBox");
    (new QVBoxLayout(preview))->addWidget(FPreviewPanel);

    auto* lower = new QHBoxLayout;
    lower->addWidget(effects);
    lower->addWidget(preview, 1);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : { FAcceptButton, FCancelButton, FApplyButton }) {
        buttons->addWidget(button);
    }
    buttons->addStretch();
    FAcceptButton->setDefault(true);

    auto* body = new QVBoxLayout;
    body->addLayout(lists, 1);
    body->addLayout(lower);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);

    // A replaceable hook: it receives the starting colour and overwrites it only when it returns
    // true. A cancelled QColorDialog gives an invalid colour, which becomes false.
    ChooseCustomColor = [this](TColor& color) {
        const QColor chosen = QColorDialog::getColor(ToQColor(color), this);
        if (!chosen.isValid()) {
            return false;
        }
        color = RGBColor(chosen.red(), chosen.green(), chosen.blue());
        return true;
    };

    // textEdited fires for typing but not for setText, so ShowEditTexts can rewrite the edits
    // without coming back through these handlers.
    connect(FFontNameEdit, &QLineEdit::textEdited, this, &TCompactFontDialogForm::NameEdited);
    connect(FFontStyleEdit, &QLineEdit::textEdited, this, &TCompactFontDialogForm::StyleEdited);
    connect(FFontSizeEdit, &QLineEdit::textEdited, this, &TCompactFontDialogForm::SizeEdited);
    // currentRowChanged also fires for changes made from code, which is why SelectRow and
    // FillFontNames block the list's signals.
    for (QListWidget* list : { FFontNameListBox, FFontStyleListBox, FFontSizeListBox }) {
        connect(list, &QListWidget::currentRowChanged, this, [this, list] { ListChosen(list); });
    }
    connect(FStrikeOutCheckBox, &QCheckBox::clicked, this, [this] {
        FState->StrikeOutClicked(CheckStateOf(FStrikeOutCheckBox));
        ShowListSelections();
    });
    connect(FUnderlineCheckbox, &QCheckBox::clicked, this, [this] {
        FState->UnderlineClicked(CheckStateOf(FUnderlineCheckbox));
        ShowListSelections();
    });
    // activated comes from the user only, and also when the current entry is picked again, so the
    // custom entry can reopen the colour chooser.
    connect(FFontColorBox, &QComboBox::activated, this, &TCompactFontDialogForm::ColorChosen);
    connect(FAcceptButton, &QPushButton::clicked, this, &TCompactFontDialogForm::AcceptClicked);
    connect(FCancelButton, &QPushButton::clicked, this, &TCompactFontDialogForm::reject);
    connect(FApplyButton, &QPushButton::clicked, this, &TCompactFontDialogForm::ApplyClicked);
}

void TCompactFontDialogForm::SetColorNames(
    const QString& customName, const QStringList& names, const QString& noColorName)
{
    const QSignalBlocker blocker(FFontColorBox);
    FFontColorBox->clear();
    // Holds clDefault until ShowListSelections or ColorChosen stores a colour in it.
    FFontColorBox->addItem(customName, clDefault);
    for (int i = 0; i < kNamedColorCount; ++i) {
        // A list of fewer than 16 names leaves the remaining swatches unnamed instead of being
        // read past its end.
        const QString name = i < names.size() ? names[i] : QString();
        FFontColorBox->addItem(Swatch(kNamedColors[i]), name, kNamedColors[i]);
    }
    FFontColorBox->addItem(noColorName, clNone);
}

// Only stored here; the label takes the text at the next UpdatePreview.
void TCompactFontDialogForm::SetPreviewText(const QString& text)
{
    FPreviewText = text;
}

// Replaces the rows with the families known now, which drops the selection; ShowListSelections has
// to run afterwards to find the font's row again.
void TCompactFontDialogForm::FillFontNames()
{
    const QSignalBlocker blocker(FFontNameListBox);
    FFontNameListBox->clear();
    FFontNameListBox->addItems(QFontDatabase::families());
}

// Decides which controls can be used or seen, from the state's disabled parts, mixed parts and
// options. What the controls contain is left to ShowListSelections and ShowEditTexts.
void TCompactFontDialogForm::ApplySettings()
{
    const bool name = !FState->IsDisabled(fpFontName);
    const bool style = !FState->IsDisabled(fpFontStyle);
    const bool size = !FState->IsDisabled(fpFontSize);
    const bool effect = !FState->IsDisabled(fpFontEffect);
    // The name list goes with its edit: a disabled part must come back as it was given.
    FFontNameEdit->setEnabled(name);
    FFontNameListBox->setEnabled(name);
    FFontStyleEdit->setEnabled(style);
    FFontStyleListBox->setEnabled(style);
    FFontSizeEdit->setEnabled(size);
    FFontSizeListBox->setEnabled(size);
    FFontColorBox->setEnabled(!FState->IsDisabled(fpFontColor));
    FStrikeOutCheckBox->setEnabled(effect);
    FUnderlineCheckbox->setEnabled(effect);
    // Grey is offered only where the effects came in mixed.
    const bool mixedEffects = (FState->GetIndeterminateParts() & fpFontEffect) != 0;
    FStrikeOutCheckBox->setTristate(mixedEffects);
    FUnderlineCheckbox->setTristate(mixedEffects);
    FPreviewPanel->setEnabled(!(FState->GetOptions() & foNoPreview));
    FApplyButton->setVisible((FState->GetOptions() & foApplyButton) != 0);
}

// Selects a row without setting off ListChosen, which would write the row back to the state as if
// the user had picked it. A negative row leaves the list with no current row and nothing selected.
void TCompactFontDialogForm::SelectRow(QListWidget* list, int row)
{
    const QSignalBlocker blocker(list);
    if (row < 0) {
        list->clearSelection();
    }
    list->setCurrentRow(row);
}

// Gives the first row whose text is exactly equal, case included, or -1. In the size list "12"
// gives 4 and "13" gives -1.
int TCompactFontDialogForm::RowOf(const QListWidget* list, const QString& text)
{
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->text() == text) {
            return row;
        }
    }
    return -1;
}

// Brings the controls other than the three edits in line with the working font. Disabled parts are
// skipped, so their controls keep what they showed before.
void TCompactFontDialogForm::ShowListSelections()
{
    const TFont& font = FState->GetWorkFont();
    if (!FState->IsDisabled(fpFontName)) {
        // The row is -1, clearing the list, both when the names are mixed and when the font's name
        // is not listed.
        SelectRow(FFontNameListBox,
            FState->IsMixed(fpFontName) ? -1 : RowOf(FFontNameListBox, QString::fromStdString(font.Name())));
    }
    if (!FState->IsDisabled(fpFontSize)) {
        SelectRow(FFontSizeListBox,
            FState->IsMixed(fpFontSize) ? -1 : RowOf(FFontSizeListBox, QString::number(font.Size())));
    }
    if (!FState->IsDisabled(fpFontStyle)) {
        SelectRow(FFontStyleListBox, FState->GetStyleIndex());
    }
    if (!FState->IsDisabled(fpFontColor)) {
        const QSignalBlocker blocker(FFontColorBox);
        const TColor color = FState->GetShownColor();
        int index = -1;
        // Starts at 1 because the custom entry may still hold a colour from an earlier choice, and
        // stops at the first match. For clRed, tenth of the named colours, the index is 10; for
        // clNone it is 17.
        for (int i = kCustomEntry + 1; i < FFontColorBox->count() && index < 0; ++i) {
            index = EntryColor(FFontColorBox, i) == color ? i : -1;
        }
        if (index < 0) {
            // A colour without a name of its own is the custom entry's.
            FFontColorBox->setItemData(kCustomEntry, color);
            index = kCustomEntry;
        }
        FFontColorBox->setCurrentIndex(index);
    }
    if (!FState->IsDisabled(fpFontEffect)) {
        ShowCheckState(FStrikeOutCheckBox, FState->GetStrikeOutState());
        ShowCheckState(FUnderlineCheckbox, FState->GetUnderlineState());
    }
    // OK and Apply both end in the state's Accept, so both depend on the same test.
    const bool canConfirm = FState->CanConfirm();
    FAcceptButton->setEnabled(canConfirm);
    FApplyButton->setEnabled(canConfirm);
    UpdatePreview();
}

// Writes the working font into the edits, on opening and after a pick from a list. It must not run
// while the user types, as setText would replace the unfinished text and move the cursor.
void TCompactFontDialogForm::ShowEditTexts()
{
    const TFont& font = FState->GetWorkFont();
    if (!FState->IsDisabled(fpFontName)) {
        FFontNameEdit->setText(FState->IsMixed(fpFontName) ? QString() : QString::fromStdString(font.Name()));
    }
    if (!FState->IsDisabled(fpFontSize)) {
        FFontSizeEdit->setText(FState->IsMixed(fpFontSize) ? QString() : QString::number(font.Size()));
    }
    if (!FState->IsDisabled(fpFontStyle)) {
        const int style = FState->GetStyleIndex();
        // A negative index means there is no one style to name, so the edit is emptied and item()
        // is asked only for a real row.
        FFontStyleEdit->setText(style < 0 ? QString() : FFontStyleListBox->item(style)->text());
    }
    UpdatePreview();
}

void TCompactFontDialogForm::UpdatePreview()
{
    if (FState->GetOptions() & foNoPreview) {
        return;
    }
    const TFont& font = FState->GetWorkFont();
    FPreviewLabel->setText(FPreviewText);
    FPreviewLabel->setFont(ToQFont(font));
    QPalette palette = FPreviewLabel->palette();
    const TColor color = font.Color();
    // clNone and clDefault name no drawable colour, so the form's own text colour is used. Taking
    // it from the form rather than the label also undoes a colour set on the label by an earlier
    // call.
    palette.setColor(QPalette::WindowText,
        color == clNone || color == clDefault ? this->palette().color(QPalette::WindowText)
                                              : ToQColor(color));
    FPreviewLabel->setPalette(palette);
}

// An unlisted text gives -1 and leaves the selection as it was; the ShowListSelections call that
// ends each edit handler then settles it from the state.
int TCompactFontDialogForm::SelectListed(QListWidget* list, const QString& text)
{
    const int row = RowOf(list, text);
    if (row >= 0) {
        SelectRow(list, row);
    }
    return row;
}

void TCompactFontDialogForm::NameEdited(const QString& text)
{
    const int row = SelectListed(FFontNameListBox, text);
    // A half-typed name goes to the state too, marked false as not being in the list.
    FState->NameTextChanged(Std(text), row >= 0);
    ShowListSelections();
}

void TCompactFontDialogForm::StyleEdited(const QString& text)
{
    const int row = SelectListed(FFontStyleListBox, text);
    // The row doubles as the style index, -1 when the text matches none of the four style names.
    FState->StyleTextChanged(Std(text), row);
    ShowListSelections();
}

void TCompactFontDialogForm::SizeEdited(const QString& text)
{
    // The row is not needed: the state gets the raw text, so a size missing from the list, such as
    // 13, reaches it as well.
    SelectListed(FFontSizeListBox, text);
    FState->SizeTextChanged(Std(text));
    ShowListSelections();
}

void TCompactFontDialogForm::ListChosen(QListWidget* list)
{
    const int row = list->currentRow();
    // With no current row there is no item to read, and item(-1) would give a null pointer.
    if (row < 0) {
        return;
    }
    const std::string text = Std(list->item(row)->text());
    if (list == FFontNameListBox) {
        FState->NameChosen(text);
    } else if (list == FFontStyleListBox) {
        FState->StyleChosen(row);
    } else {
        // A picked size takes the same path as a typed one.
        FState->SizeTextChanged(text);
    }
    ShowListSelections();
    // Unlike typing, a pick has to change the edits too, so that they show the chosen row.
    ShowEditTexts();
}

// The custom entry asks for a colour first, while the other entries pass their stored colour
// straight to the state.
void TCompactFontDialogForm::ColorChosen(int index)
{
    if (index == kCustomEntry) {
        TColor color = EntryColor(FFontColorBox, kCustomEntry);
        // Neither value can start the colour chooser sensibly, so the working font's colour is
        // offered instead.
        if (color == clDefault || color == clNone) {
            color = FState->GetWorkFont().Color();
        }
        if (ChooseCustomColor && ChooseCustomColor(color)) {
            FFontColorBox->setItemData(kCustomEntry, color);
            FState->ColorChanged(color);
        }
    } else {
        FState->ColorChanged(EntryColor(FFontColorBox, index));
    }
    // After a cancelled choice the state is unchanged, and this moves the box from the custom
    // entry back to the colour in force.
    ShowListSelections();
}

void TCompactFontDialogForm::AcceptClicked()
{
    // The state has to be settled before accept(), which hides the form and so emits closed,
    // letting the close callback run.
    FState->Accept();
    accept();
}

// Escape and closing the window come here as well as the Cancel button, so the state is cancelled
// on those ways out too. The check allows for a form that was never given a state.
void TCompactFontDialogForm::reject()
{
    if (FState) {
        FState->Cancel();
    }
    QDialog::reject();
}

// Commits like OK but keeps the dialog open. Accept comes before the signal because the receiver
// reads the font and mixed parts from the state.
void TCompactFontDialogForm::ApplyClicked()
{
    FState->Accept();
    ShowListSelections();
    emit applied();
}

void TCompactFontDialogForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    emit shown();
}

// Hiding follows both accept() and reject(), so closed is emitted however the dialog ends, after
// the state has been accepted or cancelled.
void TCompactFontDialogForm::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    emit closed();
}
