#include "platform/qt/ports/qt_message_port.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QWindow>

#include <algorithm>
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

// A window manager's title bar holds the title beside its icon and buttons.
constexpr int TitleBarExtras = 160;
// Between the box and what it is about.
constexpr int BesideGap = 4;

// The box is wide enough for its title in a window manager's title bar, which would cut it
// short otherwise.
void FitTitle(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    QFont font = box.font();
    font.setBold(true);
    const int need = QFontMetrics(font).horizontalAdvance(box.windowTitle()) + TitleBarExtras;
    grid->addItem(new QSpacerItem(need, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0,
        1, grid->columnCount());
}

// Under the area, or above it when the screen has no room under it; within the screen.
void PlaceBeside(QMessageBox& box, const TScreenArea& area)
{
    const QRect target(area.Left, area.Top, std::max(1, area.Width), std::max(1, area.Height));
    // With the frame the platform puts around it, where it tells.
    box.winId();
    const QMargins frame = box.windowHandle() ? box.windowHandle()->frameMargins() : QMargins();
    const QSize size = box.sizeHint().expandedTo(box.minimumSizeHint()).grownBy(frame);
    QPoint at(target.left(), target.bottom() + 1 + BesideGap);
    const QScreen* screen = QGuiApplication::screenAt(target.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect room = screen->availableGeometry();
        const int above = target.top() - BesideGap - size.height();
        if (at.y() + size.height() > room.bottom() + 1 && above >= room.top())
            at.setY(above);
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() + 1 - size.width())));
    }
    box.move(at);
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
    FitTitle(box);
    if (request.Beside) {
        PlaceBeside(box, *request.Beside);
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
