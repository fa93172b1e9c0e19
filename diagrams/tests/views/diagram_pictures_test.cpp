#include "diagrams/testing/view_fixture.h"
#include "diagrams/views/diagram_pictures.h"
#include "framework/drawing/canvas.h"
#include "framework/views/diagram_view.h"
#include "framework/views/edge_label_view.h"
#include "framework/views/edge_view.h"
#include "framework/views/label_view.h"
#include "platform/device/recording_canvas.h"
#include "platform/files/file_io.h"
#include "platform/metafile/emf_writer.h"
#include "platform/metafile/metafile.h"
#include "platform/metafile/wmf_writer.h"
#include "platform/rtl/exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A view that fails while it is drawn.
class TBrokenView : public PNodeView {
    MORVANE_DECLARE_CLASS(TBrokenView)
public:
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

    PLabelView* Label(int32_t left, int32_t top, const std::string& text)
    {
        auto* label = New<PLabelView>("LabelView");
        label->SetLeft(left);
        label->SetTop(top);
        label->SetText(text);
        Diagram->AddOwnedView(label);
        return label;
    }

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
    EXPECT_EQ(DiagramPictureBox(Diagram, false), (TRect { 80, 30, last->GetRight() + 20, 232 }));
    EXPECT_EQ(metafile->Width(), last->GetRight() + 20 - 80 + 1);
    EXPECT_EQ(metafile->Height(), 232 - 30 + 1);
    const std::vector<std::string> lines = Lines(*metafile);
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
    EXPECT_EQ(labelsOnly->Width(), 24 + 40);
    EXPECT_EQ(labelsOnly->Height(), 13 + 40);
    EXPECT_TRUE(labelsOnly->Records().empty());

    // With the edge selected it is drawn, relative to the selection's box.
    edge->SetSelected(true);
    const std::unique_ptr<TMetafile> withEdge = CreateDiagramMetafile(Diagram, true, false);
    ASSERT_NE(withEdge, nullptr);
    EXPECT_FALSE(withEdge->Records().empty());
}

TEST_F(DiagramPicturesTest, AFailureWhileDrawingGivesNoPicture)
{
    Label(0, 0, "fine");
    auto* broken = new TBrokenView;
    broken->SetLeft(10);
    broken->SetTop(10);
    Diagram->AddOwnedView(broken);
    EXPECT_EQ(CreateDiagramMetafile(Diagram, false, true), nullptr);
    Diagram->RemoveOwnedView(broken);
    FreeObject(broken);
}

TEST_F(DiagramPicturesTest, SavesEitherKindAndReportsAFailedWrite)
{
    Label(0, 0, "주문");
    TempDir dir;
    ASSERT_TRUE(SaveDiagramMetafile(Diagram, dir.Path() / "d.emf", true));
    ASSERT_TRUE(SaveDiagramMetafile(Diagram, dir.Path() / "d.wmf", false));
    const std::unique_ptr<TMetafile> metafile = CreateDiagramMetafile(Diagram, false, true);
    EXPECT_EQ(ReadFileBytes(dir.Path() / "d.emf"), WriteEnhancedMetafile(*metafile));
    EXPECT_EQ(ReadFileBytes(dir.Path() / "d.wmf"), WriteWindowsMetafile(*metafile));
    EXPECT_ANY_THROW(SaveDiagramMetafile(Diagram, dir.Path() / "missing" / "d.emf", true));
}

} // namespace
