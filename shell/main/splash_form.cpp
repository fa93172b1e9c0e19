#include "shell/main/splash_form.h"

#include "platform/qt/images/image_list.h"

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
    , FPicture(NamedPicture("Splash", QSize(SplashWidth, SplashHeight)))
    , FTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("SplashForm"));
    setFixedSize(SplashWidth, SplashHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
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
    repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TSplashForm::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawPixmap(0, 0, FPicture);
    painter.setPen(Qt::white);
    QFont title = font();
    title.setPixelSize(34);
    title.setBold(true);
    painter.setFont(title);
    painter.drawText(QRect(28, 40, 230, 44), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Tulvo"));
    painter.drawText(QRect(28, 82, 230, 44), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Morvane"));
    QFont subtitle = font();
    subtitle.setPixelSize(15);
    painter.setFont(subtitle);
    painter.setPen(QColor(0xd6, 0xec, 0xff));
    painter.drawText(
        QRect(30, 132, 230, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("UML 모델링 도구"));
    painter.setPen(QColor(0x9f, 0xb6, 0xd3));
    painter.drawText(
        QRect(110, 212, 180, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("시작하는 중..."));
}
