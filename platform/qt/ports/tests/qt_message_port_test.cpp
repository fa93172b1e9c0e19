// The program's real message boxes: how wide they are and where they open.

#include "platform/qt/ports/qt_message_port.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <string>

namespace {

// Shows the request through the port and closes the box with Enter once it is up; the
// box's frame as it was shown.
QRect ShowAndClose(const TMessageRequest& request, QString* title = nullptr)
{
    TQtMessagePort port;
    QRect shown;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll.stop();
        shown = box->frameGeometry();
        if (title)
            *title = box->windowTitle();
        QTest::keyClick(box, Qt::Key_Return);
    });
    poll.start(10);
    port.ShowMessage(request);
    return shown;
}

} // namespace

// A window manager's title bar puts the title beside an icon and three buttons: a short
// message leaves the box wide enough for them all, so the title is not cut short.
TEST(QtMessagePortTest, ABoxIsWideEnoughForItsTitleInATitleBar)
{
    const struct {
        const char* Text;
        TMessageKind Kind;
    } boxes[] = {
        { "유효하지 않은 값입니다.", TMessageKind::Error },
        { "중복된 이름은 사용할 수 없습니다.", TMessageKind::Error },
        { "OK", TMessageKind::Plain },
    };
    for (const auto& each : boxes) {
        SCOPED_TRACE(each.Text);
        TMessageRequest request;
        request.Text = each.Text;
        request.Kind = each.Kind;
        request.Caption = "Tulvo Morvane";
        QString title;
        const QRect shown = ShowAndClose(request, &title);
        ASSERT_TRUE(shown.isValid());
        EXPECT_EQ(title, QStringLiteral("Tulvo Morvane"));
        QFont bold = QApplication::font();
        bold.setBold(true);
        // An icon and three buttons of 24 pixels each, and a little room between them.
        const int titleBar = QFontMetrics(bold).horizontalAdvance(title) + 4 * 24 + 24;
        EXPECT_GE(shown.width(), titleBar);
    }
}

// A box about an area opens under it, above it where the screen ends under it, and always
// on the screen; it never covers the area.
TEST(QtMessagePortTest, ABoxBesideAnAreaLeavesItInSight)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        const char* Name;
        QRect Area;
        bool Under;
    } areas[] = {
        { "near the top", QRect(screen.left() + 100, screen.top() + 100, 200, 23), true },
        { "at the bottom", QRect(screen.left() + 100, screen.bottom() - 30, 200, 23), false },
        { "at the right edge", QRect(screen.right() - 60, screen.top() + 200, 60, 23), true },
    };
    for (const auto& each : areas) {
        SCOPED_TRACE(each.Name);
        TMessageRequest request;
        request.Text = "구문을 정확하게 입력하십시오.";
        request.Beside = TScreenArea { each.Area.x(), each.Area.y(), each.Area.width(), each.Area.height() };
        const QRect shown = ShowAndClose(request);
        ASSERT_TRUE(shown.isValid());
        EXPECT_FALSE(shown.intersects(each.Area));
        EXPECT_TRUE(screen.contains(shown));
        if (each.Under)
            EXPECT_GT(shown.top(), each.Area.bottom());
        else
            EXPECT_LT(shown.bottom(), each.Area.top());
    }
}
