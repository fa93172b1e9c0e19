// The window over a running pattern script, offscreen, driven by a click, a key and its close
// box.
#include "addins/patterns/messages/sorvik_messages.h"
#include "addins/patterns/wizards/script_progress_form.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace sorvik {
namespace {

TEST(ScriptProgressFormTest, CancelEscapeAndTheCloseBoxStopTheScript)
{
    const struct {
        const char* Way;
        void (*Stop)(TScriptProgressForm& form);
    } cases[] = {
        { "Cancel",
            [](TScriptProgressForm& form) { QTest::mouseClick(form.GetCancelButton(), Qt::LeftButton); } },
        { "Escape", [](TScriptProgressForm& form) { QTest::keyClick(&form, Qt::Key_Escape); } },
        { "close box", [](TScriptProgressForm& form) { form.close(); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Way);
        TScriptProgressForm form("Composite");
        form.ShowDelay = std::chrono::milliseconds(0);
        EXPECT_FALSE(form.isVisible());
        EXPECT_FALSE(form.StopRequested());
        ASSERT_TRUE(form.isVisible());
        EXPECT_TRUE(form.isModal());
        EXPECT_NE(form.findChild<QLabel*>("MessageLabel")->text().indexOf("Composite"), -1);
        c.Stop(form);
        EXPECT_TRUE(form.StopRequested());
        // It goes when the script has ended, not before.
        EXPECT_TRUE(form.isVisible());
        form.Finished();
        EXPECT_FALSE(form.isVisible());
    }
}

// Once the run failed or was stopped, the window says that it is being taken back, with Cancel
// disabled, painted before the program is busy taking it back.
TEST(ScriptProgressFormTest, TakingBackIsShown)
{
    TScriptProgressForm form("Composite");
    form.ShowDelay = std::chrono::milliseconds(0);
    EXPECT_FALSE(form.StopRequested());
    QTest::mouseClick(form.GetCancelButton(), Qt::LeftButton);
    form.TakingBack();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.findChild<QLabel*>("MessageLabel")->text().toStdString(),
        Msg(TSorvikMessage::MSG_PATTERN_TAKING_BACK));
    EXPECT_FALSE(form.GetCancelButton()->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor,
        Qt::WaitCursor);
    form.Finished();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // A run too short to show the window shows none for its taking back either.
    TScriptProgressForm quick("Singleton");
    quick.ShowDelay = std::chrono::hours(1);
    quick.TakingBack();
    EXPECT_FALSE(quick.isVisible());
    quick.Finished();
}

TEST(ScriptProgressFormTest, AShortRunShowsNoWindow)
{
    TScriptProgressForm form("Singleton");
    form.ShowDelay = std::chrono::hours(1);
    EXPECT_FALSE(form.StopRequested());
    EXPECT_FALSE(form.isVisible());
    form.Finished();
    EXPECT_FALSE(form.isVisible());
}

} // namespace
} // namespace sorvik
