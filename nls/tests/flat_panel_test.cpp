/*
 * Renders panels into images without showing them and checks pixels: a frame one pixel wide in the
 * shadow colour, with the child or the panel's own colour inside it. Expected colours go through
 * the same system colour conversion that the panel's colours are compared with, so no RGB values
 * are fixed here.
 */
#include "nls/flat_panel.h"
#include "platform/qt/device/qt_colors.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLayout>
#include <QPixmap>

namespace {

QRgb Shadow()
{
    return ToQColor(clBtnShadow).rgb();
}

TEST(FlatPanel, FramesAFullSizeChildWithOneShadowPixel)
{
    TFlatPanel panel;
    panel.resize(40, 30);
    auto* child = new QWidget(&panel);
    child->setAutoFillBackground(true);
    QPalette palette = child->palette();
    palette.setColor(QPalette::Window, Qt::green);
    child->setPalette(palette);
    panel.layout()->addWidget(child);
    // The panel is never shown, so the layout has to be activated by hand before the child's
    // geometry is read. One pixel of frame on each side leaves 40 - 2 = 38 by 30 - 2 = 28.
    panel.layout()->activate();
    EXPECT_EQ(child->geometry(), QRect(1, 1, 38, 28));

    QImage image = panel.grab().toImage();
    const QRgb shadow = Shadow();
    for (QPoint p : { QPoint(0, 0), QPoint(20, 0), QPoint(39, 15), QPoint(20, 29), QPoint(0, 29) }) {
        EXPECT_EQ(image.pixel(p), shadow) << p.x() << "," << p.y();
    }
    // The child's outermost corners, (1, 1) and (38, 28), show that the frame is no thicker than
    // one pixel.
    EXPECT_EQ(image.pixel(1, 1), QColor(Qt::green).rgb());
    EXPECT_EQ(image.pixel(38, 28), QColor(Qt::green).rgb());
}

TEST(FlatPanel, ColourChangesOnlyTheInterior)
{
    TFlatPanel panel;
    panel.resize(10, 10);
    EXPECT_EQ(panel.Color(), ToQColor(clBtnFace));
    panel.SetColor(Qt::red);
    QImage image = panel.grab().toImage();
    EXPECT_EQ(image.pixel(5, 5), QColor(Qt::red).rgb());
    EXPECT_EQ(image.pixel(0, 5), Shadow());
}

TEST(FlatPanel, TinyPanelsShowOnlyTheFrame)
{
    // In these sizes every pixel lies on an edge: at 2x5, for example, columns 0 and 1 are the
    // left and right sides. No red may show through.
    for (QSize size : { QSize(1, 1), QSize(2, 2), QSize(2, 5), QSize(7, 1) }) {
        TFlatPanel panel;
        panel.SetColor(Qt::red);
        panel.resize(size);
        QImage image = panel.grab().toImage();
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                EXPECT_EQ(image.pixel(x, y), Shadow()) << size.width() << "x" << size.height();
            }
        }
    }
}

} // namespace
