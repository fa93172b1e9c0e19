/*
 * Tests how a diagram becomes a metafile picture: which views are framed, where they land inside
 * the frame, and what happens when no picture can be made. Each test fills a fresh diagram view
 * through the fixture's helpers, then checks the box, the metafile or the saved file. Three
 * outcomes are kept apart: a null or false result when there is nothing to frame, EPictureTooLarge
 * for a box above the pixel limit, and EPictureFailed when drawing throws.
 */
#include "diagrams/testing/view_fixture.h"
#include "diagrams/views/diagram_pictures.h"
#include "diagrams/views/picture_exceptions.h"
#include "framework/drawing/canvas.h"
#include "framework/views/diagram_view.h"
#include "framework/views/edge_label_view.h"
#include "framework/views/edge_view.h"
#include "framework/views/label_view.h"
#include "nls/messages/message_table.h"
#include "platform/device/recording_canvas.h"
#include "platform/files/file_io.h"
#include "platform/metafile/emf_writer.h"
#include "platform/metafile/metafile.h"
#include "platform/metafile/wmf_writer.h"
#include "platform/rtl/exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

namespace {

// A view that fails while it is drawn.
class TBrokenView : public PNodeView {
    MORVANE_DECLARE_CLASS(TBrokenView)
public:
    // Throws the general Exception, which the failure test expects to reach the caller as
    // EPictureFailed: the picture code has to translate what a view throws.
    void DrawObject(PCanvas&) override { throw Exception("broken"); }
};

MORVANE_DEFINE_CLASS(TBrokenView, PNodeView)

class DiagramPicturesTest : public UMLViewTest {
protected:
    void SetUp() override
    {
        UMLViewTest::SetUp();
        Diagram = New<PDiagramView>("UMLClassDiagramView");
    }

    // Leaves the size to arranging, so a test that needs the right or bottom edge must have the
    // diagram arranged first.
    PView* Node(int32_t left, int32_t top)
    {
        auto* node = New<PNodeView>("UMLClassView");
        node->SetLeft(left);
        node->SetTop(top);
        Diagram->AddOwnedView(node);
        return node;
    }

    PLabelView* Label(int32_t left, int32_t top, const std::string& text)
    {
        auto* label = New<PLabelView>("LabelView");
        label->SetLeft(left);
        label->SetTop(top);
        label->SetText(text);
        Diagram->AddOwnedView(label);
        return label;
    }

    // Replays the records on a canvas that notes each call as text, so tests can compare drawing
    // in the picture's own coordinates.
    static std::vector<std::string> Lines(const TMetafile& metafile)
    {
        TRecordingCanvas played;
        metafile.Play(played);
        return played.Lines();
    }

    PDiagramView* Diagram = nullptr;
};

TEST_F(DiagramPicturesTest, NothingToFrameGivesNoPicture)
{
    EXPECT_EQ(CreateDiagramMetafile(nullptr, false, true), nullptr);
    EXPECT_EQ(CreateDiagramMetafile(Diagram, false, true), nullptr);
    PLabelView* label = Label(10, 10, "x");
    EXPECT_EQ(CreateDiagramMetafile(Diagram, true, true), nullptr);
    // Views that are all hidden frame nothing either.
    label->SetVisible(false);
    EXPECT_EQ(DiagramPictureBox(Diagram, false), std::nullopt);
    EXPECT_EQ(CreateDiagramMetafile(Diagram, false, false), nullptr);
    TempDir dir;
    // Nothing to frame is reported as false, not as an exception, and must not leave an empty file
    // behind.
    EXPECT_FALSE(SaveDiagramMetafile(Diagram, dir.Path() / "empty.emf", true));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "empty.emf"));
}

TEST_F(DiagramPicturesTest, TheMetafileFramesTheArrangedViewsWithAMargin)
{
    // Not open in any editor: the diagram view has no canvas of its own.
    ASSERT_EQ(Diagram->GetCanvas(), nullptr);
    Label(100, 50, "Order");
    PLabelView* last = Label(300, 200, "Line");
    const std::unique_ptr<TMetafile> metafile = CreateDiagramMetafile(Diagram, false, true);
    ASSERT_NE(metafile, nullptr);
    EXPECT_TRUE(metafile->Enhanced());
    // Arranged before the box is taken: the label is one text line (13 with fixed metrics) high.
    EXPECT_EQ(last->GetHeight(), 13);
    // The margin is 20 on each side: left 100 - 20 = 80 and top 50 - 20 = 30. Edges are inclusive,
    // so the lower label ends at 200 + 13 - 1 = 212 and the box at 232. That is why the width and
    // height below add 1: 232 - 30 + 1 = 203.
    EXPECT_EQ(DiagramPictureBox(Diagram, false), (TRect { 80, 30, last->GetRight() + 20, 232 }));
    EXPECT_EQ(metafile->Width(), last->GetRight() + 20 - 80 + 1);
    EXPECT_EQ(metafile->Height(), 232 - 30 + 1);
    const std::vector<std::string> lines = Lines(*metafile);
    // Drawing is shifted so that the box's corner becomes the origin: 100 - 80 = 20 and 50 - 30 =
    // 20, then 300 - 80 = 220 and 200 - 30 = 170 for the second label.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "TextOut 20,20 \"Order\""), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "TextOut 220,170 \"Line\""), lines.end());
}

TEST_F(DiagramPicturesTest, SelectedLabelsAreFramedButNotDrawnOnTheirOwn)
{
    auto* a = New<PNodeView>("UMLClassView");
    auto* b = New<PNodeView>("UMLClassView");
    a->SetLeft(0);
    a->SetTop(0);
    b->SetLeft(200);
    b->SetTop(0);
    auto* edge = New<PEdgeView>("UMLDependencyView");
    for (PView* view : std::initializer_list<PView*> { a, b, edge })
        Diagram->AddOwnedView(view);
    edge->SetTail(a);
    edge->SetHead(b);
    auto* label = New<PEdgeLabelView>("EdgeLabelView");
    label->SetText("uses");
    label->SetLeft(100);
    label->SetTop(60);
    Diagram->AddOwnedView(label);
    label->SetSelected(true);

    const std::unique_ptr<TMetafile> labelsOnly = CreateDiagramMetafile(Diagram, true, false);
    ASSERT_NE(labelsOnly, nullptr);
    EXPECT_FALSE(labelsOnly->Enhanced());
    // The label measures 24 by 13, and 40 is the margin of 20 on both sides. The picture has a
    // size yet holds no records.
    EXPECT_EQ(labelsOnly->Width(), 24 + 40);
    EXPECT_EQ(labelsOnly->Height(), 13 + 40);
    EXPECT_TRUE(labelsOnly->Records().empty());

    // With the edge selected it is drawn, relative to the selection's box.
    edge->SetSelected(true);
    const std::unique_ptr<TMetafile> withEdge = CreateDiagramMetafile(Diagram, true, false);
    ASSERT_NE(withEdge, nullptr);
    EXPECT_FALSE(withEdge->Records().empty());
}

TEST_F(DiagramPicturesTest, AFailureWhileDrawingIsReportedWithTheMessageTablesText)
{
    Label(0, 0, "fine");
    // Made with plain new instead of the fixture's New, so the test frees it itself at the end.
    auto* broken = new TBrokenView;
    broken->SetLeft(10);
    broken->SetTop(10);
    Diagram->AddOwnedView(broken);
    try {
        CreateDiagramMetafile(Diagram, false, true);
        ADD_FAILURE() << "a picture that could not be made was reported as made";
    } catch (const EPictureFailed& error) {
        EXPECT_EQ(error.Message(), MessageText(TMessageKey::ERR_DGM_PICTURE_FAILED));
    }
    TempDir dir;
    EXPECT_THROW(SaveDiagramMetafile(Diagram, dir.Path() / "broken.emf", true), EPictureFailed);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "broken.emf"));
    // Taken off the diagram before it is freed, so that the diagram does not keep a pointer to a
    // deleted view.
    Diagram->RemoveOwnedView(broken);
    FreeObject(broken);
}

TEST_F(DiagramPicturesTest, PicturesAboveThePixelLimitAreRefusedWithTheirSize)
{
    struct Case {
        int32_t nearLeft;
        int32_t farLeft;
        int32_t farTop;
    } cases[] = {
        // A little above 8192 by 8192 with the margins: just above 64 Mi pixels.
        { 0, 8200, 8200 },
        // Views at both ends of the plane: a width more than 32 bits hold, counted without overflow.
        { -2'000'000'000, 2'000'000'000, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.farLeft);
        // Without this the first case's views would still be part of the box in the second.
        Diagram->ClearOwnedViews();
        // Class views: labels cannot be selected.
        PView* near = Node(c.nearLeft, 0);
        PView* far = Node(c.farLeft, c.farTop);
        ArrangeDiagramViews(*Diagram);
        const TRect views = Diagram->GetBoundingBox(MeasuringCanvas());
        // The first operand is widened before the subtraction, since 2,000,000,000 -
        // (-2,000,000,000) does not fit a signed 32-bit integer. The 41 is two margins of 20 plus
        // 1 for the inclusive edges.
        const int64_t width = int64_t { views.Right } - views.Left + 41;
        const int64_t height = int64_t { views.Bottom } - views.Top + 41;
        // The first case passes the limit by little: each side is at least 8200 + 40 = 8240, and
        // 8240 * 8240 = 67,897,600 exceeds 8192 * 8192 = 67,108,864.
        ASSERT_GT(width * height, MaxPicturePixels);
        const std::string refusal = FormatMessageText(TMessageKey::ERR_DGM_PICTURE_TOO_LARGE,
            { static_cast<long long>(width), static_cast<long long>(height) });
        for (const bool selectedOnly : { false, true }) {
            // In the second round both views are selected, so the selection has the same box as
            // the whole diagram and must be refused with the same text.
            near->SetSelected(selectedOnly);
            far->SetSelected(selectedOnly);
            try {
                DiagramPictureBox(Diagram, selectedOnly);
                ADD_FAILURE() << "no refusal";
            } catch (const EPictureTooLarge& error) {
                EXPECT_EQ(error.Message(), refusal);
            }
        }
        EXPECT_THROW(CreateDiagramMetafile(Diagram, false, true), EPictureTooLarge);
        near->SetSelected(false);
        far->SetSelected(false);
    }
    // Well within the limit the box is given, its size counted the same way.
    Diagram->ClearOwnedViews();
    Label(0, 0, "a");
    Label(4000, 4000, "b");
    ArrangeDiagramViews(*Diagram);
    const TRect views = Diagram->GetBoundingBox(MeasuringCanvas());
    const std::optional<TRect> box = DiagramPictureBox(Diagram, false);
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(PictureSizeOf(*box).Width, int64_t { views.Right } - views.Left + 41);
    EXPECT_EQ(PictureSizeOf(*box).Height, int64_t { views.Bottom } - views.Top + 41);
}

TEST_F(DiagramPicturesTest, SavesEitherKindAndReportsAFailedWrite)
{
    Label(0, 0, "주문");
    TempDir dir;
    ASSERT_TRUE(SaveDiagramMetafile(Diagram, dir.Path() / "d.emf", true));
    ASSERT_TRUE(SaveDiagramMetafile(Diagram, dir.Path() / "d.wmf", false));
    // Both files are compared with one picture made as enhanced, so the test also requires that
    // the enhanced flag does not change what the Windows metafile writer puts out.
    const std::unique_ptr<TMetafile> metafile = CreateDiagramMetafile(Diagram, false, true);
    EXPECT_EQ(ReadFileBytes(dir.Path() / "d.emf"), WriteEnhancedMetafile(*metafile));
    EXPECT_EQ(ReadFileBytes(dir.Path() / "d.wmf"), WriteWindowsMetafile(*metafile));
    // A missing folder raises an exception; a false result would wrongly say that there was
    // nothing to frame.
    EXPECT_ANY_THROW(SaveDiagramMetafile(Diagram, dir.Path() / "missing" / "d.emf", true));
}

} // namespace
