// The window over a running pattern script, offscreen, driven by a click, a key and its close
// box.
#include "addins/patterns/wizards/script_progress_form.h"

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
