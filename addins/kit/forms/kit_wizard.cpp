/*
 * Runs a modal dialog through a row of pages. The buttons call Next, Back, Finish and Cancel,
 * which ask the active page's hook first and then either move on through SetActivePage or close
 * the dialog. Hooks run inside Guarded, so a failure goes to HandlerFailed and the wizard stays
 * where it is when a button's hook fails. FActive is -1 until the first show, and FClosingAllowed
 * separates a close that was agreed to from one that still has to be asked about.
 */
#include "addins/kit/forms/kit_wizard.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace kit {

TWizardPage::TWizardPage(const QString& name, const QString& title, const QString& subtitle)
    : FTitle(title)
    , FSubtitle(subtitle)
{
    setObjectName(name);
}

bool TWizardPage::ShowsButton(TWizardButton button) const
{
    return std::find(FButtons.begin(), FButtons.end(), button) != FButtons.end();
}

TKitWizard::TKitWizard(QWidget* parent)
    : QDialog(parent)
    , FTitleLabel(new QLabel)
    , FSubtitleLabel(new QLabel)
    , FStack(new QStackedWidget)
{
    setModal(true);
    auto* header = new QFrame;
    header->setObjectName(QStringLiteral("Header"));
    header->setAutoFillBackground(true);
    QPalette palette = header->palette();
    palette.setColor(QPalette::Window, Qt::white);
    header->setPalette(palette);
    QFont titleFont = FTitleLabel->font();
    titleFont.setBold(true);
    FTitleLabel->setFont(titleFont);
    FSubtitleLabel->setIndent(16);
    auto* headerLayout = new QVBoxLayout(header);
    headerLayout->setContentsMargins(12, 8, 12, 8);
    headerLayout->addWidget(FTitleLabel);
    headerLayout->addWidget(FSubtitleLabel);
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto* bottomLine = new QFrame;
    bottomLine->setFrameShape(QFrame::HLine);
    bottomLine->setFrameShadow(QFrame::Sunken);

    // The order is that of TWizardButton, since GetButton and ShowButtons convert between the enum
    // value and the index.
    const char* names[] = { "ButtonBack", "ButtonNext", "ButtonFinish", "ButtonCancel" };
    const char* captions[] = { "< 뒤로(&B)", "다음(&N) >", "마침(&F)", "취소(&C)" };
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (int i = 0; i < 4; ++i) {
        FButtons[i] = new QPushButton(QString::fromUtf8(captions[i]));
        FButtons[i]->setObjectName(QString::fromLatin1(names[i]));
        // Without this a QDialog makes whichever button has the focus the default one; ShowButtons
        // gives that role to Next alone.
        FButtons[i]->setAutoDefault(false);
        buttons->addWidget(FButtons[i]);
        if (i == 2)
            buttons->addSpacing(8);
    }
    connect(FButtons[0], &QPushButton::clicked, this, [this] { Back(); });
    connect(FButtons[1], &QPushButton::clicked, this, [this] { Next(); });
    connect(FButtons[2], &QPushButton::clicked, this, [this] { Finish(); });
    connect(FButtons[3], &QPushButton::clicked, this, [this] { Cancel(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addWidget(line);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(12, 10, 12, 10);
    body->addWidget(FStack, 1);
    layout->addLayout(body, 1);
    layout->addWidget(bottomLine);
    auto* buttonRow = new QVBoxLayout;
    buttonRow->setContentsMargins(12, 8, 12, 0);
    buttonRow->addLayout(buttons);
    layout->addLayout(buttonRow);
}

void TKitWizard::AddPage(TWizardPage* page)
{
    // A page has the same position in FPages as in the order of adding, and that position is its
    // index. The stack becomes the widget's parent and deletes it.
    FPages.push_back(page);
    FStack->addWidget(page);
}

TWizardPage* TKitWizard::GetActivePage() const
{
    return FActive >= 0 ? FPages[static_cast<size_t>(FActive)] : nullptr;
}

QPushButton* TKitWizard::GetButton(TWizardButton button) const
{
    return FButtons[static_cast<int>(button)];
}

void TKitWizard::SetButtonEnabled(TWizardButton button, bool enabled)
{
    GetButton(button)->setEnabled(enabled);
}

bool TKitWizard::IsButtonEnabled(TWizardButton button) const
{
    return GetButton(button)->isEnabled();
}

void TKitWizard::SetButtonCaption(TWizardButton button, const QString& caption)
{
    GetButton(button)->setText(caption);
}

bool TKitWizard::Guarded(const std::function<void()>& handler)
{
    try {
        handler();
        return true;
    } catch (const std::exception& error) {
        // The base HandlerFailed answers false, so the exception is thrown again for the caller.
        // Only a subclass that answers true turns a failure into the result false. Exceptions not
        // derived from std::exception pass through untouched.
        if (!HandlerFailed(error))
            throw;
        return false;
    }
}

bool TKitWizard::HandlerFailed(const std::exception&)
{
    return false;
}

void TKitWizard::SetActivePage(int index)
{
    if (index < 0 || index >= GetPageCount())
        return;
    // The exit hook runs while FActive still names the old page. Its result is not looked at: a
    // failure that was reported does not stop the change of page.
    if (TWizardPage* old = GetActivePage(); old && old->OnExitPage)
        Guarded(old->OnExitPage);
    // Set before the hooks of the new page, which may ask for the active index to decide whether
    // the buttons are theirs to change.
    FActive = index;
    TWizardPage* page = GetActivePage();
    FTitleLabel->setText(page->GetTitle());
    FSubtitleLabel->setText(page->GetSubtitle());
    // The buttons are shared by the pages, so what the last page disabled is enabled again here.
    // This must precede OnEnterPage, or the states that hook sets would be lost.
    for (QPushButton* button : FButtons)
        button->setEnabled(true);
    ShowButtons();
    FStack->setCurrentWidget(page);
    // A page whose entry failed is shown as it is, without its work.
    if (page->OnEnterPage && !Guarded(page->OnEnterPage))
        return;
    if (page->OnPage)
        Guarded(page->OnPage);
}

void TKitWizard::ShowButtons()
{
    const TWizardPage* page = GetActivePage();
    for (int i = 0; i < 4; ++i) {
        const auto button = static_cast<TWizardButton>(i);
        bool shown = page && page->ShowsButton(button);
        // The first page has nowhere to go back to, even when its button list names Back.
        if (button == TWizardButton::Back && FActive == 0)
            shown = false;
        FButtons[i]->setVisible(shown);
    }
    if (page && page->ShowsButton(TWizardButton::Next))
        FButtons[1]->setDefault(true);
}

void TKitWizard::Next()
{
    TWizardPage* page = GetActivePage();
    // Next can be called without a click, so the disabled state a page has set is checked here as
    // well. On the last page nothing happens.
    if (!page || !IsButtonEnabled(TWizardButton::Next) || FActive + 1 >= GetPageCount())
        return;
    bool leave = true;
    // A page without the hook lets the user go on; a hook that fails counts as staying.
    if (page->OnNextButtonClick && !Guarded([&] { leave = page->OnNextButtonClick(); }))
        return;
    if (leave)
        SetActivePage(FActive + 1);
}

void TKitWizard::Back()
{
    if (FActive > 0 && IsButtonEnabled(TWizardButton::Back))
        SetActivePage(FActive - 1);
}

void TKitWizard::Finish()
{
    TWizardPage* page = GetActivePage();
    bool close = true;
    if (page && page->OnFinishButtonClick && !Guarded([&] { close = page->OnFinishButtonClick(); }))
        return;
    if (!close)
        return;
    // From here on reject and closeEvent pass straight to QDialog and ask nothing more.
    FClosingAllowed = true;
    accept();
}

void TKitWizard::Cancel()
{
    TWizardPage* page = GetActivePage();
    // A question that failed keeps the wizard open, as No does.
    bool close = true;
    if (page && page->OnCancelButtonClick && !Guarded([&] { close = page->OnCancelButtonClick(); }))
        return;
    if (!close)
        return;
    FClosingAllowed = true;
    QDialog::reject();
}

void TKitWizard::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only the first show picks the page; a wizard hidden and shown again keeps the one it had.
    if (FActive < 0 && !FPages.empty())
        SetActivePage(0);
}

void TKitWizard::reject()
{
    // Escape and the window's close button go the way of the Cancel button, when the page
    // has one; a page without it (a run) cannot be left so.
    if (FClosingAllowed) {
        QDialog::reject();
        return;
    }
    // A page without a usable Cancel gets its Finish instead, whose hook may still refuse. When
    // neither button is shown and enabled, the request is dropped.
    const TWizardPage* page = GetActivePage();
    if (page && page->ShowsButton(TWizardButton::Cancel) && IsButtonEnabled(TWizardButton::Cancel))
        Cancel();
    else if (page && page->ShowsButton(TWizardButton::Finish) && IsButtonEnabled(TWizardButton::Finish))
        Finish();
}

void TKitWizard::closeEvent(QCloseEvent* event)
{
    if (FClosingAllowed) {
        QDialog::closeEvent(event);
        return;
    }
    // The event is refused first, because the page's hook decides. If it agrees, Cancel or Finish
    // closes the dialog itself.
    event->ignore();
    reject();
}

} // namespace kit
