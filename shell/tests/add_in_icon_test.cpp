/*
 * Checks which files LoadAddInIcon turns into an icon: it writes real pictures, a broken file and
 * a pipe into a temporary folder and loads each one.
 */
#include "shell/addins/add_in_icon.h"

#include "platform/testing/temp_dir.h"

#include <QImage>
#include <gtest/gtest.h>
#include <sys/stat.h>

TEST(AddInIcon, OnlyIconsAndBitmapsThatReadGiveAPicture)
{
    TempDir dir;
    // The height is fixed at 16, so a width of 48 gives a strip of three square pictures.
    auto save = [&dir](const char* name, const char* format, int width) {
        QImage image(width, 16, QImage::Format_ARGB32);
        image.fill(Qt::blue);
        const auto path = dir.Path() / name;
        EXPECT_TRUE(image.save(QString::fromStdString(path.string()), format));
        return path;
    };
    const auto icon = save("addin.ico", "ico", 16);
    const auto strip = save("strip.BMP", "bmp", 48);
    const auto png = save("addin.png", "png", 16);
    const auto broken = dir.Write("broken.ico", "no icon");
    const auto pipe = dir.Path() / "pipe.ico";
    // A blocking open for reading would wait for a writer that never comes, so a regression here
    // shows as a hang.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);

    EXPECT_FALSE(LoadAddInIcon(icon).isNull());
    const QIcon first = LoadAddInIcon(strip);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.availableSizes().value(0), QSize(16, 16)); // the first picture of the strip
    EXPECT_TRUE(LoadAddInIcon(png).isNull());
    EXPECT_TRUE(LoadAddInIcon(broken).isNull());
    EXPECT_TRUE(LoadAddInIcon(pipe).isNull()); // never blocks on a pipe
    EXPECT_TRUE(LoadAddInIcon(dir.Path() / "missing.ico").isNull());
}
