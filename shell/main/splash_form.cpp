/*
 * Shows a borderless picture with a status line while the program starts. The constructor prepares
 * the picture, size, place and hide timer; ShowNow then puts the window on screen without waiting
 * for the message loop.
 */
#include "shell/main/splash_form.h"

#include "shell/dialogs/program_picture.h"

#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace {

constexpr int SplashWidth = 420;
constexpr int SplashHeight = 260;

} // namespace

TSplashForm::TSplashForm()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , FPicture(ProgramPicture(QSize(SplashWidth, SplashHeight)))
    , FTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("SplashForm"));
    setFixedSize(SplashWidth, SplashHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // rect() has its final size only after setFixedSize, so the centring must follow it.
        move(screen->geometry().center() - rect().center());
    }
    FTimer->setSingleShot(true);
    FTimer->setInterval(HideAfterMs);
    connect(FTimer, &QTimer::timeout, this, &QWidget::hide);
    FTimer->start();
}

void TSplashForm::ShowNow()
{
    show();
    raise();
    // show() alone would leave the painting to later events; repaint() paints at once, and the
    // event pass leaves mouse and key input queued.
    repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TSplashForm::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawPixmap(0, 0, FPicture);
    QFont status = font();
    status.setPixelSize(15);
    painter.setFont(status);
    painter.setPen(QColor(0x9f, 0xb6, 0xd3));
    painter.drawText(
        QRect(110, 212, 180, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("시작하는 중..."));
}
