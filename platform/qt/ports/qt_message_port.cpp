#include "platform/qt/ports/qt_message_port.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSet>
#include <QSpacerItem>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <vector>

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

// Where the box's frame goes: under the area, or above it when the screen has no room under
// it; within the screen.
QPoint FramePositionBeside(const QSize& frameSize, const TScreenArea& area)
{
    const QRect target(area.Left, area.Top, std::max(1, area.Width), std::max(1, area.Height));
    QPoint at(target.left(), target.bottom() + 1 + BesideGap);
    const QScreen* screen = QGuiApplication::screenAt(target.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect room = screen->availableGeometry();
        const int above = target.top() - BesideGap - frameSize.height();
        if (at.y() + frameSize.height() > room.bottom() + 1 && above >= room.top())
            at.setY(above);
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() + 1 - frameSize.width())));
    }
    return at;
}

// Keeps the box beside the area with the frame a window manager puts around it, which is known
// only once the box is shown: placed by its client area, the title bar would cover the area.
// A child of the box, gone with it before its window.
class TBesidePlacement : public QObject {
public:
    TBesidePlacement(QMessageBox& box, const TScreenArea& area)
        : QObject(&box)
        , FBox(box)
        , FArea(area)
    {
        box.winId();
        FFrame = Frame();
        box.move(FramePositionBeside(box.sizeHint().expandedTo(box.minimumSizeHint()).grownBy(FFrame), area));
        box.installEventFilter(this);
        box.windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Expose:
        case QEvent::Move:
        case QEvent::Resize:
            if (FBox.isVisible() && Frame() != FFrame) {
                FFrame = Frame();
                const QPoint frame = FramePositionBeside(FBox.size().grownBy(FFrame), FArea);
                FBox.windowHandle()->setPosition(frame + QPoint(FFrame.left(), FFrame.top()));
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    QMargins Frame() const { return FBox.windowHandle() ? FBox.windowHandle()->frameMargins() : QMargins(); }

    QMessageBox& FBox;
    TScreenArea FArea;
    QMargins FFrame;
};

// The window a box belongs to: the one the request names, else the active one; none for a
// box of its own.
QWidget* OwnerOf(const TMessageRequest& request)
{
    if (request.OwnWindow)
        return nullptr;
    if (request.OwnerWindow)
        if (QWidget* owner = QWidget::find(static_cast<WId>(request.OwnerWindow)))
            return owner->window();
    return QApplication::activeWindow();
}

// While a box runs, the windows it belongs to stay: one asked meanwhile to delete itself (a dialog
// that closes as it loses the activation to the box, or as a script takes its element away) is
// deleted once the box has ended and the code that showed it has returned to its own loop.
// Deleted under the box, it would take the box, its child, with it, and the code under the box
// (the window's own, often) would go on in freed memory.
class TOwnerKeeper : public QObject {
public:
    explicit TOwnerKeeper(QWidget* owner)
    {
        for (QWidget* window = owner; window; window = window->parentWidget()) {
            window->installEventFilter(this);
            FKept.emplace_back(window);
        }
    }

    ~TOwnerKeeper() override
    {
        for (const QPointer<QWidget>& window : FKept)
            if (window)
                window->removeEventFilter(this);
        // Asked again from here: the deletion waits for the loop the box was shown from.
        for (const QPointer<QWidget>& window : FKept)
            if (window && FHeld.contains(window.data()))
                window->deleteLater();
    }

    TOwnerKeeper(const TOwnerKeeper&) = delete;
    TOwnerKeeper& operator=(const TOwnerKeeper&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::DeferredDelete)
            return false;
        FHeld.insert(watched);
        return true;
    }

private:
    std::vector<QPointer<QWidget>> FKept;
    QSet<QObject*> FHeld;
};

} // namespace

TModalResult TQtMessagePort::ShowMessage(const TMessageRequest& request)
{
    if (!HasWidgetApplication()) {
        std::fprintf(stderr, "%s\n", request.Text.c_str());
        return DefaultResultOf(request);
    }
    const QString caption = request.Caption.empty() ? QGuiApplication::applicationDisplayName()
                                                    : QString::fromStdString(request.Caption);
    QWidget* owner = OwnerOf(request);
    TOwnerKeeper keeper(owner);
    // On the heap: a window deleted outright under the box (no deferred deletion to hold)
    // takes the box with it, which ends the box's loop; a box on the stack would be freed twice.
    QPointer<QMessageBox> box = new QMessageBox(
        IconOf(request.Kind), caption, QString::fromStdString(request.Text), QMessageBox::NoButton, owner);
    const auto freeBox = qScopeGuard([&box] { delete box.data(); });
    if (request.OwnWindow) {
        box->setWindowFlag(Qt::WindowStaysOnTopHint);
    }
    const TModalResult preferred = DefaultResultOf(request);
    for (const TButtonRow& row : ButtonRows) {
        if (request.Buttons & row.Button) {
            QPushButton* button = box->addButton(row.Standard);
            if (row.Result == preferred) {
                box->setDefaultButton(button);
            }
        }
    }
    FitTitle(*box);
    if (request.Beside) {
        new TBesidePlacement(*box, *request.Beside);
    }
    // A busy cursor would hide that the box waits for an answer.
    const bool busy = QApplication::overrideCursor() != nullptr;
    if (busy) {
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    box->exec();
    if (busy) {
        QApplication::restoreOverrideCursor();
    }
    const auto clicked = box ? box->standardButton(box->clickedButton()) : QMessageBox::NoButton;
    for (const TButtonRow& row : ButtonRows) {
        if (row.Standard == clicked) {
            return row.Result;
        }
    }
    // Closed with Esc or the window's close button, or gone with its window: the box's escape
    // answer.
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
