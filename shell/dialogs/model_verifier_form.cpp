/*
 * Runs the model verifier from a button and shows its progress while the run holds the calling
 * thread. Verify locks the dialog through SetBusy and calls FVerifier; the Show methods update the
 * fields and end in KeepDrawn, which lets the window redraw from time to time. FVerifying marks a
 * run: it blocks a second start, closing and rejecting, and outside a run KeepDrawn does nothing.
 * ShowPassedElement only notes the element, and its name is worked out when it is about to be
 * drawn.
 */
#include "shell/dialogs/model_verifier_form.h"

#include "appcore/verifier/uml_verifier.h"
#include "framework/model/model.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/message_port.h"
#include "shell/dialogs/verification_progress.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// How long the window may go undrawn during a run.
constexpr int DrawInterval = 40;

} // namespace

TModelVerifierForm::TModelVerifierForm(QWidget* parent)
    : TProgramDialog("ModelVerifierForm", QStringLiteral("모델 검사"), parent)
    , FVerifyingRuleNameLabel(Named(new QLabel(this), "VerifyingRuleNameLabel"))
    , FVerifyingElementNameLabel(Named(new QLabel(this), "VerifyingElementNameLabel"))
    , FVerificationProgressBar(Named(new QProgressBar(this), "VerificationProgressBar"))
    , FVerificationFailedCountLabel(Named(new QLabel(this), "VerificationFailedCountLabel"))
    , FVerifyButton(Named(new QPushButton(QStringLiteral("검사"), this), "VerifyButton"))
    , FCloseButton(Named(new QPushButton(QStringLiteral("닫기"), this), "CloseButton"))
{
    auto* band = Named(new QFrame(this), "TitlePanel");
    // A child widget paints its palette's window colour only with this set. The text colour is
    // fixed as well, so the title stays readable on white under a dark theme.
    band->setAutoFillBackground(true);
    QPalette white = band->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    band->setPalette(white);
    auto* title = Named(new QLabel(QStringLiteral("모델 검사"), band), "TitleLabel");
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto* description = Named(
        new QLabel(
            QStringLiteral("UML 표준 명세의 규칙에 따라 모델이 정확하게 표현되었는지를 검사합니다."), band),
        "DescriptionLabel");
    auto* bandRows = new QVBoxLayout(band);
    bandRows->addWidget(title);
    bandRows->addWidget(description);
    auto* bevel = Named(new QFrame(this), "TitleBevel");
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);

    // Long rule texts and path names must not widen the fixed dialog.
    for (QLabel* value :
        { FVerifyingRuleNameLabel, FVerifyingElementNameLabel, FVerificationFailedCountLabel }) {
        value->setFrameShape(QFrame::StyledPanel);
        value->setFrameShadow(QFrame::Sunken);
        value->setFixedWidth(380);
        // Rule texts and names are shown as typed; a label left to detect the format could take
        // angle brackets in them for markup.
        value->setTextFormat(Qt::PlainText);
    }
    FVerificationProgressBar->setRange(0, 100);
    // The bar alone shows how far a run has come. A run ends with it back at the start, where a
    // percentage would read as if nothing had been checked.
    FVerificationProgressBar->setTextVisible(false);
    FVerificationProgressBar->setFixedWidth(380);
    auto* rows = new QGridLayout;
    const auto addRow = [&](int row, const char* name, const QString& caption, QWidget* value) {
        rows->addWidget(Named(new QLabel(caption, this), name), row, 0);
        rows->addWidget(value, row, 1);
    };
    addRow(0, "RuleCaptionLabel", QStringLiteral("검사 규칙:"), FVerifyingRuleNameLabel);
    addRow(1, "ElementCaptionLabel", QStringLiteral("검사중인 요소:"), FVerifyingElementNameLabel);
    addRow(2, "ProgressCaptionLabel", QStringLiteral("검사 진행률:"), FVerificationProgressBar);
    addRow(3, "FailedCaptionLabel", QStringLiteral("검사 탈락:"), FVerificationFailedCountLabel);

    FVerifyButton->setDefault(true);
    FCloseButton->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(FVerifyButton);
    buttons->addWidget(FCloseButton);
    buttons->addWidget(NewHelpButton("ref_dialog_verification.htm"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 10);
    layout->addWidget(band);
    layout->addWidget(bevel);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(12, 6, 12, 0);
    body->addLayout(rows);
    body->addSpacing(8);
    body->addLayout(buttons);
    layout->addLayout(body);

    connect(FVerifyButton, &QPushButton::clicked, this, &TModelVerifierForm::Verify);
    connect(FCloseButton, &QPushButton::clicked, this, &TModelVerifierForm::reject);
    Finish("NLS\\MDLVERIF.LNG");
}

void TModelVerifierForm::showEvent(QShowEvent* event)
{
    // Clears what the last run left behind. No run is under way at a normal opening, so the
    // KeepDrawn calls in these methods return at once.
    ClearNames();
    ShowFailedCount(0);
    ShowProgress(0);
    FVerifyButton->setFocus();
    TProgramDialog::showEvent(event);
}

void TModelVerifierForm::Verify()
{
    if (!FVerifier || FVerifying) {
        return;
    }
    // The busy state comes first and the clock right after it, before the verifier can report
    // anything, so KeepDrawn measures from the start of this run.
    SetBusy(true);
    FSinceDrawn.start();
    // A button's click has no caller to hand a failure to: it is told here.
    try {
        FVerifier->Verify();
    } catch (const Exception& error) {
        // Released before the error box opens, so the box does not appear under the wait cursor.
        SetBusy(false);
        ShowErrorBox(error.what());
        return;
    }
    SetBusy(false);
}

void TModelVerifierForm::ShowVerificationEnded()
{
    ClearNames();
    ShowProgress(0);
    SetBusy(false);
}

void TModelVerifierForm::SetBusy(bool busy)
{
    // Override cursors are stacked, so each set needs exactly one restore. ShowVerificationEnded
    // and Verify may both release the same run; the second call stops here and does not take off a
    // cursor set elsewhere.
    if (busy == FVerifying) {
        return;
    }
    FVerifying = busy;
    FVerifyButton->setEnabled(!busy);
    FCloseButton->setEnabled(!busy);
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
        // Disabling the button took the focus from it, so it is given back for the next run.
        FVerifyButton->setFocus();
    }
}

void TModelVerifierForm::ShowRule(const std::string& ruleText)
{
    FVerifyingRuleNameLabel->setText(QText(ruleText));
    KeepDrawn();
}

void TModelVerifierForm::ShowPassedElement(const PElement* element)
{
    // Building a path name for every passed element would slow the run. Only the latest pointer is
    // kept, replacing one not yet shown, so the element must live until it is drawn or ClearNames
    // drops it.
    FPendingElement = element;
    KeepDrawn();
}

void TModelVerifierForm::ShowFailedCount(int failedCount)
{
    FVerificationFailedCountLabel->setText(QText(VerificationFailedCountText(failedCount)));
    KeepDrawn();
}

void TModelVerifierForm::ShowProgress(int percent)
{
    FVerificationProgressBar->setValue(percent);
    // A progress step shows the waiting element at once, without regard to the draw interval.
    ShowPendingElement();
    KeepDrawn();
}

void TModelVerifierForm::ClearNames()
{
    // The waiting element is dropped along with the texts; otherwise the next ShowProgress would
    // write its name back.
    FPendingElement = nullptr;
    FVerifyingRuleNameLabel->clear();
    FVerifyingElementNameLabel->clear();
}

void TModelVerifierForm::ShowPendingElement()
{
    if (FPendingElement) {
        const auto* model = dynamic_cast<const PModel*>(FPendingElement);
        // An element that is not a PModel has no path name to show and leaves the field empty.
        FVerifyingElementNameLabel->setText(model ? QText(model->GetPathname()) : QString());
        FPendingElement = nullptr;
    }
}

void TModelVerifierForm::KeepDrawn()
{
    // With calls 10, 25 and 41 milliseconds after the last drawing, the first two return here and
    // the third draws. FVerifying is tested first, so the clock is not read before a run has
    // started it.
    if (!FVerifying || FSinceDrawn.elapsed() < DrawInterval) {
        return;
    }
    ShowPendingElement();
    // Drawing and the window system's requests only: no click or key reaches the program
    // while the verifier walks the model.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
    // Restarted after the events are handled, so the time spent drawing does not count towards the
    // next interval.
    FSinceDrawn.restart();
}

void TModelVerifierForm::reject()
{
    // Escape arrives here as well as the close button, and during a run neither may end the
    // dialog.
    if (!FVerifying) {
        TProgramDialog::reject();
    }
}

void TModelVerifierForm::closeEvent(QCloseEvent* event)
{
    if (FVerifying) {
        // Ignoring the event keeps the window open until the run is over.
        event->ignore();
        return;
    }
    TProgramDialog::closeEvent(event);
}
