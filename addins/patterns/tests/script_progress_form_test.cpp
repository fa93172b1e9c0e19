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
        EXPECT_FALSE(form.isVisible());
        form.Started();
        ASSERT_TRUE(form.isVisible());
        EXPECT_FALSE(form.StopRequested());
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
    form.Started();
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
}

// The window is there from the moment the run starts, however soon it is first asked, so a
// script that runs away can always be stopped; a run that never asks still shows it.
TEST(ScriptProgressFormTest, TheWindowIsShownWhenTheRunStarts)
{
    TScriptProgressForm form("Singleton");
    form.Started();
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.isModal());
    form.Finished();
    EXPECT_FALSE(form.isVisible());

    TScriptProgressForm asked("Singleton");
    EXPECT_FALSE(asked.StopRequested());
    EXPECT_TRUE(asked.isVisible());
    asked.Finished();
}

} // namespace
} // namespace sorvik
