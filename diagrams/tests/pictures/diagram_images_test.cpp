/*
 * These tests draw one small diagram to a bitmap, a BMP, a JPEG and an SVG, and read the results
 * back through Qt. SetUp installs the text metrics and builds the views, so a test can go straight
 * to drawing. DiagramPictureBox gives the expected size and the offset from diagram to picture
 * coordinates. Files go to a temporary folder, which also shows whether a refused save left
 * something behind.
 */
#include "diagrams/pictures/diagram_images.h"
#include "diagrams/pictures/jpeg_writer.h"
#include "diagrams/testing/view_fixture.h"
#include "diagrams/views/diagram_pictures.h"
#include "framework/views/diagram_view.h"
#include "framework/views/edge_view.h"
#include "framework/views/label_view.h"
#include "platform/files/file_io.h"
#include "platform/qt/device/qt_text_metrics.h"

#include <QColor>
#include <QImage>
#include <QSvgRenderer>

#include <gtest/gtest.h>

namespace {

// A diagram of a label and an edge between two boxes, measured as the program does.
class DiagramImagesTest : public UMLViewTest {
protected:
    void SetUp() override
    {
        // The metrics are installed before views are made and texts set, so layout done on the way
        // already measures with Qt.
        UMLViewTest::SetUp();
        SetDiagramTextMetrics(&Metrics);
        Diagram = New<PDiagramView>("UMLClassDiagramView");
        auto* a = Node(0, 0);
        auto* b = Node(200, 0);
        Edge = New<PEdgeView>("UMLDependencyView");
        Diagram->AddOwnedView(Edge);
        Edge->SetTail(a);
        Edge->SetHead(b);
        Text = New<PLabelView>("LabelView");
        Text->SetLeft(60);
        Text->SetTop(100);
        // Hangul beside Latin gives the SVG test two scripts in one label.
        Text->SetText("주문 Order");
        Diagram->AddOwnedView(Text);
    }

    void TearDown() override
    {
        // The setter was given the address of a member of this fixture, so it is cleared before
        // that member goes.
        SetDiagramTextMetrics(nullptr);
        UMLViewTest::TearDown();
    }

    PNodeView* Node(int32_t left, int32_t top)
    {
        auto* node = New<PNodeView>("UMLClassView");
        node->SetLeft(left);
        node->SetTop(top);
        Diagram->AddOwnedView(node);
        return node;
    }

    // With tolerance 4 a channel from 251 to 255 passes; the default 0 demands exactly 255.
    static bool IsWhite(QRgb pixel, int tolerance = 0)
    {
        return qRed(pixel) >= 255 - tolerance && qGreen(pixel) >= 255 - tolerance
            && qBlue(pixel) >= 255 - tolerance;
    }

    TQtTextMetrics Metrics;
    PDiagramView* Diagram = nullptr;
    PEdgeView* Edge = nullptr;
    PLabelView* Text = nullptr;
    TempDir Dir;
};

TEST_F(DiagramImagesTest, TheBitmapIsWhiteOutsideTheFigures)
{
    const std::optional<QImage> image = CreateDiagramBitmap(Diagram);
    ASSERT_TRUE(image.has_value());
    const std::optional<TRect> box = DiagramPictureBox(Diagram, false);
    ASSERT_TRUE(box.has_value());
    // Both edges belong to the box, hence the 1: Left 0 and Right 99 make 100 pixels.
    EXPECT_EQ(image->width(), box->Right - box->Left + 1);
    EXPECT_EQ(image->height(), box->Bottom - box->Top + 1);
    EXPECT_EQ(image->format(), QImage::Format_RGB32);
    // The figures lie inside the box without its margin: the margin band is white.
    for (int x = 0; x < image->width(); ++x) {
        for (int y = 0; y < image->height(); ++y) {
            // The margin is 20 pixels on each side.
            if (x < 20 || y < 20 || x >= image->width() - 20 || y >= image->height() - 20) {
                ASSERT_TRUE(IsWhite(image->pixel(x, y))) << x << "," << y;
            }
        }
    }
    // The label's text and the edge's line are drawn.
    int dark = 0;
    // Subtracting the box's corner turns diagram coordinates into pixel positions.
    for (int x = Text->GetLeft() - box->Left; x <= Text->GetRight() - box->Left; ++x)
        for (int y = Text->GetTop() - box->Top; y <= Text->GetBottom() - box->Top; ++y)
            dark += qGray(image->pixel(x, y)) < 128;
    EXPECT_GT(dark, 10);
    // The edge runs straight from the first box to the second along y = 24.
    const TPoint start = Edge->GetPoints().Point(0);
    EXPECT_EQ(start.y, 24);
    // Ten pixels right of the start lies past the first box's border, so the colour found there
    // comes from the edge.
    EXPECT_FALSE(IsWhite(image->pixel(start.x - box->Left + 10, start.y - box->Top)));
}

TEST_F(DiagramImagesTest, BitmapAndJpegFilesOpenWithQtsReaders)
{
    const std::optional<QImage> image = CreateDiagramBitmap(Diagram);
    ASSERT_TRUE(image.has_value());
    ASSERT_TRUE(SaveDiagramBitmap(Diagram, Dir.Path() / "d.bmp"));
    ASSERT_TRUE(SaveDiagramJpeg(Diagram, Dir.Path() / "d.jpg"));

    QImage bitmap;
    ASSERT_TRUE(bitmap.load(QString::fromStdString((Dir.Path() / "d.bmp").string()), "BMP"));
    EXPECT_EQ(bitmap.size(), image->size());
    // BMP loses nothing, so equality is exact; the conversion is needed because QImage also
    // compares formats.
    EXPECT_EQ(bitmap.convertToFormat(QImage::Format_RGB32), *image);

    QImage jpeg;
    ASSERT_TRUE(jpeg.load(QString::fromStdString((Dir.Path() / "d.jpg").string()), "JPG"));
    EXPECT_EQ(jpeg.size(), image->size());
    // JPEG is lossy, so a margin pixel may be slightly off white.
    EXPECT_TRUE(IsWhite(jpeg.pixel(2, 2), 4));
    // The start-of-image marker FF D8 is followed by the FF that opens the next marker.
    EXPECT_EQ(ReadFileBytes(Dir.Path() / "d.jpg").substr(0, 3), "\xFF\xD8\xFF");
}

TEST_F(DiagramImagesTest, TheSvgHoldsTheDrawingAtItsSize)
{
    ASSERT_TRUE(SaveDiagramSvg(Diagram, Dir.Path() / "d.svg"));
    const std::string text = ReadFileBytes(Dir.Path() / "d.svg");
    // Text runs are split by script.
    EXPECT_NE(text.find(">주문</text>"), std::string::npos);
    EXPECT_NE(text.find(">Order</text>"), std::string::npos);
    QSvgRenderer renderer(QString::fromStdString((Dir.Path() / "d.svg").string()));
    ASSERT_TRUE(renderer.isValid());
    const std::optional<TRect> box = DiagramPictureBox(Diagram, false);
    EXPECT_EQ(renderer.viewBox(), QRect(0, 0, box->Right - box->Left + 1, box->Bottom - box->Top + 1));
}

TEST_F(DiagramImagesTest, AnEmptyDiagramWritesNothing)
{
    auto* empty = New<PDiagramView>("UMLClassDiagramView");
    EXPECT_FALSE(CreateDiagramBitmap(empty).has_value());
    EXPECT_FALSE(CreateDiagramBitmap(nullptr).has_value());
    EXPECT_FALSE(SaveDiagramBitmap(empty, Dir.Path() / "e.bmp"));
    EXPECT_FALSE(SaveDiagramJpeg(empty, Dir.Path() / "e.jpg"));
    EXPECT_FALSE(SaveDiagramSvg(empty, Dir.Path() / "e.svg"));
    // A refused save creates no file, not even an empty one.
    EXPECT_TRUE(std::filesystem::is_empty(Dir.Path()));
}

TEST_F(DiagramImagesTest, JpegOfAnEmptyImageIsRefused)
{
    EXPECT_EQ(EncodeJpeg(QImage()), "");
    // One pixel is the smallest image, and it must still encode.
    QImage one(1, 1, QImage::Format_RGB32);
    one.fill(Qt::red);
    EXPECT_FALSE(EncodeJpeg(one).empty());
}

} // namespace
