// The program's real message boxes: how wide they are and where they open.

#include "platform/qt/ports/qt_message_port.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPointer>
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

// The window a box belongs to is not freed under the box: one that closes itself meanwhile
// (deleted on close, as the quick dialogs are) stays until the box has ended and the code that
// showed it has gone on; one deleted outright ends the box, which answers as closed.
TEST(QtMessagePortTest, TheWindowABoxBelongsToIsNotFreedUnderTheBox)
{
    const struct {
        const char* Name;
        // What happens to the window while the box is up: deleted now, or later (closing).
        bool Outright;
        // The box belongs to a window owned by the one that goes.
        bool ByItsOwner;
    } cases[] = {
        { "the window closes itself", false, false },
        { "the window's owner closes itself", false, true },
        { "the window is deleted outright", true, false },
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Name);
        QPointer<QWidget> gone = new QWidget;
        gone->setAttribute(Qt::WA_DeleteOnClose);
        gone->setGeometry(100, 100, 300, 200);
        QPointer<QWidget> owner = gone;
        if (each.ByItsOwner) {
            owner = new QWidget(gone, Qt::Dialog);
            owner->setGeometry(150, 150, 200, 100);
        }
        gone->show();
        owner->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(owner));
        TMessageRequest request;
        request.Text = "도움말 파일을 열 수 없습니다.";
        request.Buttons = mbYes | mbNo | mbCancel;
        request.DefaultResult = TModalResult::mrYes;
        request.OwnerWindow = owner->winId();

        QPointer<QMessageBox> box;
        bool ownerDuringBox = false;
        QTimer step;
        int stage = 0;
        QObject::connect(&step, &QTimer::timeout, [&] {
            auto* up = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (stage == 0 && up && up->isVisible()) {
                box = up;
                EXPECT_EQ(up->parentWidget(), owner.data());
                if (each.Outright) {
                    delete gone.data();
                } else {
                    gone->close();
                }
                stage = 1;
            } else if (stage == 1) {
                // Time enough for a deferred deletion to have run in the box's loop.
                if (!each.Outright) {
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                    ownerDuringBox = !owner.isNull() && !gone.isNull() && box && box->isVisible();
                    if (QAbstractButton* no = box ? box->button(QMessageBox::No) : nullptr)
                        QTest::mouseClick(no, Qt::LeftButton, {}, no->rect().center());
                }
                stage = 2;
                step.stop();
            }
        });
        step.start(20);
        TQtMessagePort port;
        const TModalResult answer = port.ShowMessage(request);
        step.stop();
        if (each.Outright) {
            EXPECT_TRUE(gone.isNull());
            EXPECT_TRUE(box.isNull()) << "the box went with its window";
            EXPECT_EQ(answer, TModalResult::mrCancel) << "the box's escape answer";
            continue;
        }
        EXPECT_TRUE(ownerDuringBox) << "the window stayed while the box was up";
        EXPECT_EQ(answer, TModalResult::mrNo);
        EXPECT_FALSE(owner.isNull()) << "the caller goes on with the window it showed the box over";
        EXPECT_TRUE(gone && !gone->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(gone.isNull()) << "deleted once the box has ended";
        EXPECT_TRUE(owner.isNull());
        delete gone.data();
    }
}
