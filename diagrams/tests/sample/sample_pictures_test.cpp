/*
 * Each diagram of the sample project is drawn to a bitmap and compared with a recorded PNG. For
 * stable glyphs the fixture loads the bundled font, and the test puts it on the views before
 * drawing. A small share of changed pixels is tolerated; beyond it the picture and a difference
 * image go to the failure folder. In update mode the pictures are saved as the new goldens and
 * nothing is compared.
 */
#include "diagrams/pictures/diagram_images.h"
#include "diagrams/testing/sample_project.h"
#include "diagrams/views/diagram_pictures.h"
#include "framework/model/diagram.h"
#include "framework/views/view.h"
#include "platform/qt/device/qt_text_metrics.h"
#include "umlmodel/uml_project_document.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QImage>
#include <QString>

#include <algorithm>
#include <cstdlib>

namespace fs = std::filesystem;

namespace {

// Set before main() makes the application: fontconfig then knows the bundled font only.
const bool BundledFontsOnly = setenv("FONTCONFIG_FILE", MORVANE_SAMPLE_FONTS_CONF, 1) == 0;

// A pixel counts as changed when a channel moves by more than this; a picture may have this
// share of changed pixels (glyph edges of another FreeType build).
constexpr int ChannelTolerance = 48;
// For a picture of 1000 x 800 this allows 1600 changed pixels; the 1601st fails it.
constexpr double ChangedShare = 0.002;

// One channel is enough: a step of 48 still passes, 49 counts as changed.
bool Differs(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) > ChannelTolerance
        || std::abs(qGreen(a) - qGreen(b)) > ChannelTolerance
        || std::abs(qBlue(a) - qBlue(b)) > ChannelTolerance;
}

// Changed pixels in red over a pale copy of the expected picture.
QImage Difference(const QImage& actual, const QImage& expected, int& changed)
{
    // Both pictures must have the same size, since the loops run over the expected one and read
    // the actual one at the same places. The caller checks that first.
    changed = 0;
    QImage difference(expected.size(), QImage::Format_RGB32);
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x) {
            const QRgb e = expected.pixel(x, y);
            if (Differs(actual.pixel(x, y), e)) {
                ++changed;
                difference.setPixel(x, y, qRgb(255, 0, 0));
            } else {
                // Black becomes 192 and white 192 + 63 = 255, so the copy stays pale and the red
                // stands out.
                const int grey = 192 + qGray(e) / 4;
                difference.setPixel(x, y, qRgb(grey, grey, grey));
            }
        }
    return difference;
}

// The demonstration project drawn as the program draws its pictures, its texts in the bundled
// font and measured with it.
class SamplePicturesTest : public SampleProjectViewTest {
protected:
    SamplePicturesTest()
        : SampleProjectViewTest(Metrics)
    {
    }
    void SetUp() override
    {
        SampleProjectViewTest::SetUp();
        ASSERT_TRUE(BundledFontsOnly);
        const int font = QFontDatabase::addApplicationFont(QString::fromStdString(
            (fs::path(MORVANE_TEST_DATA_DIR) / "fonts" / "LiberationSans-Regular.ttf").string()));
        // Qt answers -1 when it cannot load the font. Stopping here keeps a fallback font from
        // showing up as changed pixels.
        ASSERT_GE(font, 0);
        Family = QFontDatabase::applicationFontFamilies(font).value(0).toStdString();
    }

    TQtTextMetrics Metrics;
    std::string Family;
};

TEST_F(SamplePicturesTest, DiagramsLookAsRecorded)
{
    // A fixed count keeps a diagram lost on loading from passing unnoticed.
    ASSERT_EQ(Diagrams.size(), 10u);
    for (PDiagram* diagram : Diagrams) {
        // The font has to be set before the bitmap is made, because text widths decide the layout
        // and so the picture's size.
        for (PView* view : ViewsOf(*diagram))
            view->SetFontFace(Family);
        const std::string name = GoldenName(*diagram);
        const std::optional<QImage> picture = CreateDiagramBitmap(diagram->GetDiagramView());
        ASSERT_TRUE(picture) << name;
        const fs::path golden = GoldenFolder() / (name + ".png");
        if (UpdatingGoldens()) {
            EXPECT_TRUE(picture->save(QString::fromStdString(golden.string()), "PNG")) << golden;
            // Going on here skips the comparison, which would read the file just written.
            continue;
        }
        QImage expected(QString::fromStdString(golden.string()));
        ASSERT_FALSE(expected.isNull()) << golden;
        expected = expected.convertToFormat(QImage::Format_RGB32);
        const fs::path actual = FailureFolder() / (name + ".png");
        // Pictures of different size cannot be compared pixel by pixel, so the actual one is saved
        // and the next diagram follows.
        if (picture->size() != expected.size()) {
            picture->save(QString::fromStdString(actual.string()), "PNG");
            ADD_FAILURE() << name << " is " << picture->width() << " x " << picture->height() << ", not "
                          << expected.width() << " x " << expected.height() << " as " << golden
                          << "; the picture is in " << actual;
            continue;
        }
        int changed = 0;
        const QImage difference = Difference(*picture, expected, changed);
        // Failures are added without leaving the loop, so one run reports the other diagrams too.
        if (changed > ChangedShare * expected.width() * expected.height()) {
            const fs::path differenceFile = FailureFolder() / (name + ".difference.png");
            picture->save(QString::fromStdString(actual.string()), "PNG");
            difference.save(QString::fromStdString(differenceFile.string()), "PNG");
            ADD_FAILURE() << name << ": " << changed << " pixels differ from " << golden
                          << "; the picture is in " << actual << ", the difference in " << differenceFile
                          << " (MORVANE_UPDATE_GOLDEN=1 writes the goldens again)";
        }
    }
}

} // namespace
