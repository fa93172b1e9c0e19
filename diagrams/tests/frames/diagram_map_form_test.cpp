/*
 * Checks the small map window that shows a whole diagram with the editor's visible area as a
 * rectangle on it. ShowAt computes the plan, paints the picture and hides the cursor, DragTo moves
 * the rectangle and raises OnMapScroll, and Release takes everything back. The map does not scroll
 * the editor itself, so the fixture's callback plays the host: it records each distance and passes
 * it on to the editor. The plan and the picture can be read at each stage, which is how the tests
 * follow the drag.
 */
#include "diagrams/editor/diagram_editor.h"
#include "diagrams/frames/diagram_map_form.h"
#include "diagrams/frames/frames_exceptions.h"
#include "diagrams/tests/frames/frames_fixture.h"
#include "framework/model/diagram.h"
#include "framework/views/diagram_view.h"
#include "framework/views/node_view.h"

#include <QApplication>
#include <QGuiApplication>

#include <gmock/gmock.h>

namespace {

// The defaulted comparison lets two whole lists of geometries be compared in one check.
struct TGeometry {
    int32_t Left, Top, Width, Height;
    bool operator==(const TGeometry&) const = default;
};

// An editor of 400 x 300 over a class diagram of three classes in a drawing area of 2000 x 1000.
class DiagramMapFormTest : public FramesTest {
protected:
    void SetUp() override
    {
        FramesTest::SetUp();
        Diagram = NewDiagram(Project, "UMLClassDiagram", "Main");
        // The views stand at 100,100, then 500,300, then 900,500, so the diagram reaches well
        // beyond the 400 x 300 editor and there is something to scroll to.
        for (int i = 0; i < 3; ++i)
            Views.push_back(AddClassView(Diagram, "Class" + std::to_string(i), 100 + 400 * i, 100 + 200 * i));
        Editor = std::make_unique<PDiagramEditor>(
            nullptr, Diagram->GetDiagramView(), TDiagramEditorOptions { 5, 5, 2000, 1000, true });
        Editor->resize(400, 300);
        Editor->show();
        QApplication::processEvents();
        Editor->Redraw();
        Map = std::make_unique<TDiagramMapForm>();
        // The distances arrive in the editor's pixels, already converted from map pixels, and can
        // go to ScrollBy as they are.
        Map->OnMapScroll = [this](TDiagramMapForm&, int32_t dx, int32_t dy) {
            Scrolls.push_back({ dx, dy });
            Editor->ScrollBy(dx, dy);
        };
    }

    void TearDown() override
    {
        // The map points to the editor and goes first. The view must be off the editor's canvas
        // before the editor takes that canvas with it.
        Map.reset();
        Diagram->GetDiagramView()->SetCanvas(nullptr);
        Editor.reset();
        FramesTest::TearDown();
    }

    // The viewport's pixels on white.
    static int NavyPixels(const QImage& picture)
    {
        int navy = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                navy += picture.pixel(x, y) == qRgb(0, 0, 128) ? 1 : 0;
        return navy;
    }

    std::vector<TGeometry> Geometry() const
    {
        std::vector<TGeometry> all;
        for (const PNodeView* view : Views)
            all.push_back({ view->GetLeft(), view->GetTop(), view->GetWidth(), view->GetHeight() });
        return all;
    }

    PDiagram* Diagram = nullptr;
    std::vector<PNodeView*> Views;
    std::unique_ptr<PDiagramEditor> Editor;
    std::unique_ptr<TDiagramMapForm> Map;
    std::vector<TPoint> Scrolls;
};

TEST_F(DiagramMapFormTest, WithoutAnEditorTheMapCannotBeComputed)
{
    EXPECT_THROW(Map->ComputeMap(), EInvalidDiagramEditor);
    // EXPECT_THROW does not hand over the exception, so a second call catches it to read the
    // message.
    try {
        Map->ComputeMap();
    } catch (const EInvalidDiagramEditor& error) {
        EXPECT_EQ(error.Message(), "Target diagram editor not found.");
    }
    Map->SetTargetEditor(Editor.get());
    Editor.reset();
    EXPECT_EQ(Map->GetTargetEditor(), nullptr) << "a closed editor is forgotten";
    Diagram->GetDiagramView()->SetCanvas(nullptr);
}

TEST_F(DiagramMapFormTest, PaintingTheMapChangesNoView)
{
    // Geometry copies the numbers, so a view moved or resized by the painting would show up as a
    // difference.
    const std::vector<TGeometry> before = Geometry();
    Map->SetTargetEditor(Editor.get());
    Map->ShowAt(Editor->mapToGlobal(QPoint(380, 280)));
    EXPECT_EQ(Geometry(), before);
    // The diagram is wider than it is high and far below 20000, so its width gets the full 200
    // pixels.
    EXPECT_EQ(Map->GetPlan().Width, 200);
    EXPECT_EQ(Map->GetPicture().width(), 200);
    // Something of the diagram is drawn: not every pixel is white.
    const QImage& picture = Map->GetPicture();
    bool drawn = false;
    for (int y = 0; y < picture.height() && !drawn; ++y)
        for (int x = 0; x < picture.width() && !drawn; ++x)
            drawn = picture.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_TRUE(drawn);
    Map->Release();
}

TEST_F(DiagramMapFormTest, TheViewportFollowsThePressAndScrollsTheEditor)
{
    Map->SetTargetEditor(Editor.get());
    const QPoint press = Editor->mapToGlobal(QPoint(380, 280));
    Map->ShowAt(press);
    EXPECT_TRUE(Map->isVisible());
    EXPECT_TRUE(Map->IsViewportDrawn());
    // Asserted because the next line dereferences it; Qt returns null when no override cursor is
    // set.
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BlankCursor);
    // This is a copy and keeps the state at the press, while later GetPlan calls show the moved
    // viewport.
    const TDiagramMapPlan plan = Map->GetPlan();
    EXPECT_EQ(plan.Viewport.Left, 0);
    const int32_t scale = plan.Scale;

    const QImage before = Map->GetPicture().copy();
    Map->DragTo(press + QPoint(10, 4));
    ASSERT_EQ(Scrolls.size(), 1u);
    // Map pixels become editor pixels by 100 / scale: at a scale of 20, for example, 10 and 4
    // would scroll by 50 and 20.
    EXPECT_EQ(Scrolls[0], (TPoint { 10 * 100 / scale, 4 * 100 / scale }));
    EXPECT_EQ(Map->GetPlan().Viewport.Left, 10);
    EXPECT_NE(Map->GetPicture(), before) << "the viewport moved on the picture";
    EXPECT_GT(NavyPixels(Map->GetPicture()), 0);
    // Back past the top-left corner: the viewport stops at the origin.
    Map->DragTo(press + QPoint(-50, -50));
    ASSERT_EQ(Scrolls.size(), 2u);
    EXPECT_LT(Scrolls[1].x, 0);
    EXPECT_EQ(Editor->GetVisibleRect().Left, 0) << "the scroll takes the editor back to its origin";
    EXPECT_EQ(Editor->GetVisibleRect().Top, 0);
    EXPECT_EQ(Map->GetPlan().Viewport.Left, 0);
    EXPECT_EQ(Map->GetPlan().Viewport.Top, 0);
    // Far right: no further than the drawing area.
    Map->DragTo(press + QPoint(1000, 0));
    // The limit comes from the drawing area's width at 100 % zoom, not from the width of the
    // picture. At scale 10 it would be 2000 * 10 / 100 = 200.
    EXPECT_EQ(Map->GetPlan().Viewport.Right, MapViewportLimit(100, 2000, scale));

    Map->Release();
    EXPECT_FALSE(Map->isVisible());
    EXPECT_FALSE(Map->IsViewportDrawn());
    EXPECT_EQ(NavyPixels(Map->GetPicture()), 0) << "the viewport is erased";
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the cursor is back";
}

} // namespace
