/*
 * Checks that a dialog's modal run can be handed to a replacement function and given back. The
 * same dialog is run three times: for real, through the runner, and for real again.
 */
#include "addins/kit/forms/modal_run.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QTimer>

#include <string>
#include <vector>

namespace {

// Answers 7 once the dialog shows modally.
int ShowAndClose(QDialog& dialog)
{
    // RunModal blocks until the dialog closes, so the close is queued beforehand and fires once
    // the dialog's event loop runs.
    QTimer::singleShot(0, &dialog, [&dialog] { dialog.done(7); });
    return kit::RunModal(dialog);
}

TEST(ModalRunTest, ARunnerReplacesTheModalRunUntilItIsTakenAway)
{
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("SomeForm"));
    std::vector<std::string> shown;
    bool wasVisible = false;

    EXPECT_EQ(ShowAndClose(dialog), 7);

    kit::SetModalRunner([&](QDialog& run) {
        shown.push_back(run.objectName().toStdString());
        wasVisible = run.isVisible();
        return 3;
    });
    EXPECT_EQ(kit::RunModal(dialog), 3);
    EXPECT_EQ(shown, std::vector<std::string> { "SomeForm" });
    // The runner's answer came back without the dialog ever being shown.
    EXPECT_FALSE(wasVisible);

    kit::SetModalRunner(nullptr);
    EXPECT_EQ(ShowAndClose(dialog), 7);
    // Still one entry: the last run did not reach the old runner.
    EXPECT_EQ(shown.size(), 1u);
}

} // namespace
