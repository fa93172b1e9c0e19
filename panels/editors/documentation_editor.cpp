/*
 * Shows an element's documentation in a memo and reports an edited text when the memo loses focus.
 * SetElement leaves the memo alone, so Reload must follow before the next PostEdit; otherwise the
 * former element's text would be compared with the new one's and reported for it.
 */
#include "panels/editors/documentation_editor.h"

#include "framework/model/model.h"
#include "nls/flat_panel.h"
#include "panels/common/shown_text.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TDocumentationEditor::TDocumentationEditor(QWidget* parent)
    : TFrame(parent)
    , FClientPanel(new TFlatPanel(this))
    , FMemo(new QPlainTextEdit(FClientPanel))
{
    setObjectName("DocumentationEditor");
    FClientPanel->setObjectName("ClientPanel");
    FMemo->setObjectName("DocumentationMemo");
    FMemo->setFrameShape(QFrame::NoFrame);
    // Tab types a tab character here instead of leaving the memo, so it does not post the edit.
    FMemo->setTabChangesFocus(false);
    FMemo->installEventFilter(this);
    FClientPanel->layout()->addWidget(FMemo);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FClientPanel);
}

PModel* TDocumentationEditor::GetElement() const
{
    return FElement.As<PModel>();
}

void TDocumentationEditor::SetElement(PModel* element)
{
    FElement.Reset(element);
}

void TDocumentationEditor::Reload()
{
    PModel* element = GetElement();
    if (!element)
        return;
    TShownText shown = ShownText(element->GetDocumentation(), kShownDocumentationLimit);
    FMemo->setPlainText(shown.Text);
    FCut = shown.Cut;
    // Either reason alone locks the memo; FCut is renewed at each Reload that has an element.
    FMemo->setReadOnly(FReadOnly || FCut);
}

namespace {

// The memo knows only line feeds: a text read from a file with CR LF is no change.
std::string WithLineFeeds(std::string text)
{
    std::erase(text, '\r');
    return text;
}

} // namespace

void TDocumentationEditor::PostEdit()
{
    PModel* element = GetElement();
    // A cut text written back would lose the rest of the documentation.
    if (!element || !OnDocumentationChange || FReadOnly || FCut)
        return;
    const std::string text = FMemo->toPlainText().toStdString();
    if (text != WithLineFeeds(element->GetDocumentation()))
        OnDocumentationChange(*this, element, text);
}

void TDocumentationEditor::SetReadOnly(bool readOnly)
{
    FReadOnly = readOnly;
    // Lifting read-only must not unlock a text that is shown cut.
    FMemo->setReadOnly(readOnly || FCut);
}

void TDocumentationEditor::SetEnabled(bool enabled)
{
    setEnabled(enabled);
    QPalette palette = FMemo->palette();
    // Taken from the application's palette, not the memo's, so enabling brings back the normal
    // background after the button colour was set.
    palette.setColor(
        QPalette::Base, QApplication::palette().color(enabled ? QPalette::Base : QPalette::Button));
    FMemo->setPalette(palette);
}

bool TDocumentationEditor::eventFilter(QObject* object, QEvent* event)
{
    if (object == FMemo) {
        if (event->type() == QEvent::FocusIn && OnEnter)
            OnEnter(*this);
        else if (event->type() == QEvent::FocusOut)
            PostEdit();
    }
    // The event is passed on, so the memo still handles its own focus changes.
    return TFrame::eventFilter(object, event);
}
