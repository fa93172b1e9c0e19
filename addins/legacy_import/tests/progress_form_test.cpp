/*
 * Exercises the two-bar progress form through its setters and then through a rendered picture. The
 * two bars keep separate positions in percent but share one text, which the last non-empty name
 * wins. A second test checks that neither a close request nor the Escape key hides the form.
 */
#include "addins/legacy_import/forms/progress_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QProgressBar>
#include <QTest>

#include <cstdlib>

namespace nuvrek {

namespace {

TEST(ProgressForm, BothBarsShowTheTextGivenLastAndTheirOwnPositions)
{
    TProgressForm form(nullptr);
    form.ShowModal();
    EXPECT_EQ(form.windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(form.size(), QSize(346, 151));

    form.SetImportingText("reading");
    // One of three is 33.3 percent, held as the whole number 33.
    form.SetImportingProgress(1, 3, "a.mdg");
    EXPECT_EQ(form.ImportingText(), "reading");
    EXPECT_EQ(form.ImportingPosition(), 33);
    EXPECT_EQ(form.BarText(), "a.mdg");

    form.SetConvertingText("converting");
    // An empty name moves the position only, so the shared text stays "a.mdg" below.
    form.SetConvertingProgress(2, 2, "");
    EXPECT_EQ(form.ConvertingPosition(), 100);
    EXPECT_EQ(form.BarText(), "a.mdg");
    form.SetConvertingProgress(1, 10, "Orders");
    EXPECT_EQ(form.ConvertingPosition(), 10);
    EXPECT_EQ(form.BarText(), "Orders");
    EXPECT_EQ(form.ImportingPosition(), 33);

    form.ResetImporting();
    EXPECT_EQ(form.ImportingPosition(), 0);
    // One of two puts the fill's edge mid-bar, between the sampled columns 135 and 295.
    form.SetImportingProgress(1, 2, "");
    const QImage picture = form.grab().toImage();
    if (const char* folder = std::getenv("NUVREK_SCREENSHOTS"))
        picture.save(QString(folder) + "/progress_form.png");
    // The filled half of the reading bar is blue, the rest white.
    EXPECT_EQ(picture.pixelColor(75 + 60, 28 + 12).blue(), 255);
    EXPECT_EQ(picture.pixelColor(75 + 60, 28 + 12).red(), 0);
    EXPECT_EQ(picture.pixelColor(75 + 220, 28 + 12), QColor(Qt::white));
}

TEST(ProgressForm, TheUserCannotCloseItWhileAnImportRuns)
{
    TProgressForm form(nullptr);
    form.ShowModal();
    // QWidget::close() hides a widget that accepts the close event, so staying visible means the
    // form refused it.
    form.close();
    EXPECT_TRUE(form.isVisible());
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.windowFlags() & Qt::WindowCloseButtonHint);
}

} // namespace

} // namespace nuvrek
