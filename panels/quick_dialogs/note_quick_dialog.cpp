/*
 * Edits the text of a note directly over its view, working on the view rather than on a model
 * element. Loading trims the view's text and shows it with LF line breaks; applying turns the
 * breaks back into CR LF, trims again and passes a changed text to the manager. The stored edit
 * text is the reference for that comparison, so it has to keep the trimmed CR LF form.
 */
#include "panels/quick_dialogs/note_quick_dialog.h"

#include "diagrams/views/generated/uml_custom_text_view.h"
#include "panels/quick_dialogs/quick_dialog_choice.h"
#include "panels/quick_dialogs/quick_dialog_manager.h"
#include "platform/qt/device/qt_colors.h"
#include "platform/rtl/strings.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>

#include <algorithm>

namespace {

// The views keep their lines joined by CR LF.
std::string WithLineEnds(const std::string& text, const char* lineEnd)
{
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        // The CR of a pair is skipped and its LF writes the line end, so a pair counts once, as
        // does a lone CR or LF. With "\n" as the line end, "a\r\nb\rc" becomes "a\nb\nc".
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        if (text[i] == '\n' || text[i] == '\r')
            result += lineEnd;
        else
            result += text[i];
    }
    return result;
}

} // namespace

PNoteQuickDialog::PNoteQuickDialog(PQuickDialogManager& manager, QWidget* parent)
    : PAbstractQuickDialog(manager, parent)
{
}

void PNoteQuickDialog::SetupControls()
{
    LeftPanel->hide();
    RightPanel->hide();
    BasePanel->hide();
    ComboBox->hide();
    MiddlePanel->show();
    NameEdit->show();
}

void PNoteQuickDialog::PlaceControls()
{
    const auto* view = dynamic_cast<const PNodeView*>(GetView());
    if (!view)
        return;
    const double z = ViewZoom(view);
    NameEdit->setMinimumWidth(0);
    NameEdit->setMaximumWidth(MaxEditWidth);
    // A view with no extent, or one that truncates to nothing at a small zoom, still gets an edit
    // of one pixel.
    NameEdit->resize(std::max(1, Truncated((view->GetRight() - view->GetLeft()) * z)),
        std::max(1, Truncated(z * (view->GetBottom() - view->GetTop()))));
    // Only the height is fixed, which leaves the width free to grow up to MaxEditWidth.
    NameEdit->setFixedHeight(NameEdit->height());
    LayoutPanels();
    PlaceAt(Truncated(z * view->GetLeft()) + GetOrigin().x, Truncated(z * view->GetTop()) + GetOrigin().y);
}

void PNoteQuickDialog::LoadElement()
{
    // The order matters: resetting blanks the stored text, building fills it and showing reads it.
    ResetControls();
    BuildEditText();
    ShowEditText();
}

void PNoteQuickDialog::ResetControls()
{
    SetEditText({});
    NameEdit->clear();
    NameEdit->setToolTip(QStringLiteral("text"));
}

void PNoteQuickDialog::BuildEditText()
{
    const auto* view = dynamic_cast<const PUMLCustomTextView*>(GetView());
    // Trimmed on the right just as ApplyQuickDialog does, so blanks at the end of an untouched
    // note do not look like an edit.
    SetEditText(view ? TrimRight(view->GetText()) : std::string());
}

void PNoteQuickDialog::ShowEditText()
{
    NameEdit->clear();
    const PView* view = GetView();
    if (GetEditText().empty() || !view)
        return;
    NameEdit->setFont(ViewFont(*view, true));
    QPalette colours = NameEdit->palette();
    colours.setColor(QPalette::Text, ToQColor(view->GetFontColor()));
    NameEdit->setPalette(colours);
    SetShownText(WithLineEnds(GetEditText(), "\n"));
}

// Measures in the edit's current font, so ShowEditText must have set the view's font first. An
// empty edit measures 0.
int PNoteQuickDialog::MeasureEditText()
{
    // The widest line, so the note's edit widens with its longest line.
    const QFontMetrics metrics(NameEdit->font());
    int widest = 0;
    for (QTextBlock line = NameEdit->document()->begin(); line.isValid(); line = line.next())
        widest = std::max(widest, metrics.horizontalAdvance(line.text()));
    return widest;
}

void PNoteQuickDialog::FocusEditor()
{
    ClipToPanels();
    activateWindow();
    raise();
    NameEdit->setFocus();
    // textCursor returns a copy, so the moved cursor must be set back to take effect.
    QTextCursor end = NameEdit->textCursor();
    end.movePosition(QTextCursor::End);
    NameEdit->setTextCursor(end);
}

void PNoteQuickDialog::ApplyOnDeactivate()
{
    ApplyAndInsert();
}

void PNoteQuickDialog::NameEditKeyUp(int key, Qt::KeyboardModifiers shift)
{
    // Esc closes and Ctrl+Enter stores; Enter alone only broke the line (ApplyAndClose does
    // nothing here).
    if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter)
        DispatchKey(key, shift);
}

bool PNoteQuickDialog::ApplyQuickDialog()
{
    const std::string text = TrimRight(WithLineEnds(NameEdit->toPlainText().toStdString(), "\r\n"));
    if (text != GetEditText() && GetView()) {
        // The host shows what goes wrong; the note goes on as if stored.
        GetManager().ChangeNoteText(GetView(), text);
        // Remembering the new text makes a second apply, for example from a loss of focus, find
        // nothing to store.
        SetEditText(text);
    }
    SetEditModified(false);
    return true;
}

void PNoteQuickDialog::ApplyAndInsert()
{
    ApplyQuickDialog();
    // Closed rather than kept hidden: nothing would show it again.
    close();
}
