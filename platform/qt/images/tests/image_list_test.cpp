#include "platform/qt/images/image_list.h"

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

// Pixels that are not transparent: a picture that draws nothing has none.
int PaintedPixels(const QPixmap& pixmap)
{
    const QImage image = pixmap.toImage();
    int painted = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            painted += qAlpha(image.pixel(x, y)) != 0 ? 1 : 0;
        }
    }
    return painted;
}

} // namespace

TEST(SharedImageListTest, HoldsTheElementDiagramAndPaletteIndexes)
{
    const TImageList& list = SharedImageList();
    // Up to the deployment diagram (100), then the palette from 101 to the swimlane tool.
    EXPECT_EQ(list.GetCount(), 158);
    for (int index = 0; index < list.GetCount(); ++index) {
        EXPECT_GT(PaintedPixels(list.GetPixmap(index)), 10) << "picture " << index;
    }
}

TEST(SharedImageListTest, OutsideTheListIsNoPicture)
{
    const TImageList& list = SharedImageList();
    EXPECT_TRUE(list.GetIcon(-1).isNull());
    EXPECT_TRUE(list.GetIcon(list.GetCount()).isNull());
    EXPECT_TRUE(list.GetPixmap(-1).isNull());
}

TEST(SharedImageListTest, VariantsOfAKindDiffer)
{
    // A package, the same as a unit, and as a read-only unit must be told apart at a glance.
    const TImageList& list = SharedImageList();
    const QImage plain = list.GetPixmap(13).toImage();
    const QImage unit = list.GetPixmap(14).toImage();
    const QImage readOnly = list.GetPixmap(15).toImage();
    EXPECT_NE(plain, unit);
    EXPECT_NE(unit, readOnly);
    EXPECT_NE(list.GetPixmap(46).toImage(), list.GetPixmap(48).toImage());
}

TEST(CommandIconTest, ByItemName)
{
    EXPECT_FALSE(CommandIcon("FileOpen").isNull());
    EXPECT_TRUE(CommandIcon("NoSuchItem").isNull());
    EXPECT_TRUE(CommandIcon("").isNull());
}

TEST(NamedPictureTest, SplashIsDrawnAtItsSize)
{
    const QPixmap splash = NamedPicture("Splash", QSize(420, 260));
    ASSERT_FALSE(splash.isNull());
    EXPECT_EQ(splash.size(), QSize(420, 260));
    EXPECT_GT(PaintedPixels(splash), 420 * 260 / 2);
    EXPECT_TRUE(NamedPicture("Missing", QSize(10, 10)).isNull());
}

namespace {

// The mean grey of the painted pixels, weighted by their opacity over a white ground, as the
// picture shows on a light bar.
double ShownGrey(const QPixmap& pixmap)
{
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    double sum = 0;
    int painted = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) == 0) {
                continue;
            }
            const double alpha = qAlpha(pixel) / 255.0;
            sum += qGray(pixel) * alpha + 255 * (1 - alpha);
            ++painted;
        }
    }
    return painted ? sum / painted : 255;
}

} // namespace

TEST(DisabledIconTest, DarkPicturesGetALightDisabledForm)
{
    // Dark pictures the style's own disabled form left looking enabled.
    for (const char* item : { "EditFind", "EditUndo", "EditCut", "EditDelete", "ViewZoomZoomIn" }) {
        const QIcon icon = CommandIcon(item);
        ASSERT_FALSE(icon.isNull()) << item;
        const QPixmap normal = icon.pixmap(QSize(16, 16), QIcon::Normal);
        const QPixmap disabled = icon.pixmap(QSize(16, 16), QIcon::Disabled);
        ASSERT_EQ(disabled.size(), normal.size()) << item;
        EXPECT_GT(ShownGrey(disabled), ShownGrey(normal) + 40) << item;
        EXPECT_GT(ShownGrey(disabled), 170) << item;
    }
    // Every picture of the list, too, and at any size.
    const TImageList& list = SharedImageList();
    for (int index = 0; index < list.GetCount(); ++index) {
        const QPixmap disabled = list.GetIcon(index).pixmap(QSize(32, 32), QIcon::Disabled);
        EXPECT_EQ(disabled.size(), QSize(32, 32)) << index;
        EXPECT_GT(ShownGrey(disabled), ShownGrey(list.GetIcon(index).pixmap(QSize(32, 32)))) << index;
    }
}
