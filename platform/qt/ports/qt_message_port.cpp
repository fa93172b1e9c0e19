#include "platform/qt/ports/qt_message_port.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

#include <cstdio>

namespace {

struct TButtonRow {
    TMessageButton Button;
    QMessageBox::StandardButton Standard;
    TModalResult Result;
};

// In the order of TMessageButton, which is also the order the default button is chosen in.
constexpr TButtonRow ButtonRows[] = {
    { mbOK, QMessageBox::Ok, TModalResult::mrOK },
    { mbCancel, QMessageBox::Cancel, TModalResult::mrCancel },
    { mbYes, QMessageBox::Yes, TModalResult::mrYes },
    { mbNo, QMessageBox::No, TModalResult::mrNo },
    { mbAbort, QMessageBox::Abort, TModalResult::mrAbort },
    { mbRetry, QMessageBox::Retry, TModalResult::mrRetry },
    { mbIgnore, QMessageBox::Ignore, TModalResult::mrIgnore },
};

QMessageBox::Icon IconOf(TMessageKind kind)
{
    switch (kind) {
    case TMessageKind::Information:
        return QMessageBox::Information;
    case TMessageKind::Warning:
        return QMessageBox::Warning;
    case TMessageKind::Error:
        return QMessageBox::Critical;
    case TMessageKind::Confirmation:
        return QMessageBox::Question;
    case TMessageKind::Plain:
        break;
    }
    return QMessageBox::NoIcon;
}

bool HasWidgetApplication()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace

TModalResult TQtMessagePort::ShowMessage(const TMessageRequest& request)
{
    if (!HasWidgetApplication()) {
        std::fprintf(stderr, "%s\n", request.Text.c_str());
        return DefaultResultOf(request);
    }
    const QString caption = request.Caption.empty() ? QGuiApplication::applicationDisplayName()
                                                    : QString::fromStdString(request.Caption);
    QMessageBox box(IconOf(request.Kind), caption, QString::fromStdString(request.Text),
        QMessageBox::NoButton, request.OwnWindow ? nullptr : QApplication::activeWindow());
    if (request.OwnWindow) {
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    }
    const TModalResult preferred = DefaultResultOf(request);
    for (const TButtonRow& row : ButtonRows) {
        if (request.Buttons & row.Button) {
            QPushButton* button = box.addButton(row.Standard);
            if (row.Result == preferred) {
                box.setDefaultButton(button);
            }
        }
    }
    if (request.HasPosition) {
        box.move(request.X, request.Y);
    }
    // A busy cursor would hide that the box waits for an answer.
    const bool busy = QApplication::overrideCursor() != nullptr;
    if (busy) {
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    box.exec();
    if (busy) {
        QApplication::restoreOverrideCursor();
    }
    const auto clicked = box.standardButton(box.clickedButton());
    for (const TButtonRow& row : ButtonRows) {
        if (row.Standard == clicked) {
            return row.Result;
        }
    }
    // Closed with Esc or the window's close button: the box's escape answer.
    return (request.Buttons & mbCancel) ? TModalResult::mrCancel : preferred;
}

void TQtMessagePort::BeginBusy()
{
    if (HasWidgetApplication())
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

void TQtMessagePort::EndBusy()
{
    if (HasWidgetApplication())
        QApplication::restoreOverrideCursor();
}
