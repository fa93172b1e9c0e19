/*
 * Shows a modal window while a pattern script runs and carries the person's wish to stop back to
 * the run. It has no thread of its own: once shown, it paints and hears Cancel when the run calls
 * in. Started shows it, StopRequested handles waiting events and returns the flag that reject
 * sets, TakingBack changes the message and blocks Cancel, and Finished hides it.
 */
#include "addins/patterns/wizards/script_progress_form.h"

#include "addins/kit/forms/add_in_language.h"
#include "addins/patterns/messages/sorvik_messages.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace sorvik {

namespace {

// Often enough for Cancel to answer at once, seldom enough to cost the script nothing.
constexpr std::chrono::milliseconds kPumpInterval { 50 };

} // namespace

TScriptProgressForm::TScriptProgressForm(const std::string& patternName, QWidget* parent)
    : QDialog(parent)
    , FLastPump(Clock::now())
{
    setObjectName("ScriptProgressForm");
    setWindowTitle(QString::fromUtf8("패턴 적용"));
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    FMessageLabel = new QLabel(
        QString::fromStdString(FormatMsg(TSorvikMessage::MSG_PATTERN_APPLY_START, { patternName })), this);
    FMessageLabel->setObjectName("MessageLabel");
    auto* bar = new QProgressBar(this);
    bar->setObjectName("ProgressBar");
    bar->setRange(0, 0); // how long a script takes is not known
    bar->setTextVisible(false);
    FCancelButton = new QPushButton(QString::fromUtf8("취소"), this);
    FCancelButton->setObjectName("CancelButton");
    FCancelButton->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(FCancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FMessageLabel);
    layout->addWidget(bar);
    layout->addLayout(buttons);
    setMinimumWidth(360);

    kit::LocalizeOrKeep(TNLSDeliverable::Sorvik, SorvikLanguageFileName, this);
    connect(FCancelButton, &QPushButton::clicked, this, [this] { reject(); });
}

// A run that ends without Finished would leave the wait cursor on the application's stack;
// FBusyCursor tells whether one is still to be popped.
TScriptProgressForm::~TScriptProgressForm()
{
    if (FBusyCursor)
        QApplication::restoreOverrideCursor();
}

void TScriptProgressForm::Started()
{
    show();
    raise();
    FLastPump = Clock::now();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool TScriptProgressForm::StopRequested()
{
    if (!isVisible())
        Started();
    const Clock::time_point now = Clock::now();
    // Asked 30 ms after the last pump, it just returns the flag; from 50 ms on it handles events,
    // so a click on Cancel counts in this same call.
    if (now - FLastPump >= kPumpInterval) {
        FLastPump = now;
        QApplication::processEvents();
    }
    return FCancelled;
}

void TScriptProgressForm::TakingBack()
{
    FMessageLabel->setText(QString::fromStdString(Msg(TSorvikMessage::MSG_PATTERN_TAKING_BACK)));
    FCancelButton->setEnabled(false);
    if (!isVisible()) {
        show();
        raise();
    }
    // Override cursors stack, so a second TakingBack must not push one that the single restore
    // would leave behind.
    if (!FBusyCursor) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        FBusyCursor = true;
    }
    // The program answers nothing while it takes the run back: what is shown now stays.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TScriptProgressForm::Finished()
{
    if (FBusyCursor) {
        QApplication::restoreOverrideCursor();
        FBusyCursor = false;
    }
    hide();
}

// QDialog::reject would hide the window; here only the flag changes, and StopRequested hands it to
// the run.
void TScriptProgressForm::reject()
{
    FCancelled = true;
    FCancelButton->setEnabled(false);
}

} // namespace sorvik
