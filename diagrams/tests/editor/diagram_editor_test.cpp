/*
 * Drives a real editor widget offscreen and checks the lines a recording host writes down, the
 * scroll position and the pixels of the surface the editor paints on. Input goes in two ways: Run
 * feeds steps to a named handler, while Send and QTest put Qt events on the viewport and so also
 * cover the way from the widget to the active handler. Tests read a tool's result from the host's
 * lines, which report a request such as a move with its distance. Host is built on the widget, and
 * the diagram view points to the editor's canvas, which together fix the order of teardown.
 */
#include "diagrams/editor/diagram_editor.h"
#include "diagrams/testing/editing/editing_fixture.h"
#include "framework/views/diagram_view.h"
#include "framework/views/edge_view.h"
#include "framework/views/node_view.h"

#include <QApplication>
#include <QDragMoveEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

// The widget on a class diagram of three classes and an association, drawn offscreen in a
// viewport of 600 x 400 over a drawing area of 1000 x 800.
class DiagramEditorTest : public EditingTest {
protected:
    void SetUp() override
    {
        EditingTest::SetUp();
        // A host left by the base class must go before the widget changes, since the new one is
        // tied to this editor.
        Host.reset();
        Widget = std::make_unique<PDiagramEditor>(
            nullptr, Diagram, TDiagramEditorOptions { 5, 5, 1000, 800, true });
        // The size is fixed and the scroll bars take no room, so the tests can count on a viewport
        // of 600 x 400 and scroll ranges of 1000 - 600 and 800 - 400.
        Widget->setFixedSize(600, 400);
        Widget->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        Widget->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        Widget->show();
        QApplication::processEvents();
        Host = std::make_unique<TRecordingHost>(*Processor, *Widget);
        Driven = Widget.get();
        A = AddClass("A", 100, 100);
        B = AddClass("B", 300, 100);
        C = AddClass("C", 100, 250);
        E = AddAssociation("E", A, B);
        Widget->Redraw();
    }

    void TearDown() override
    {
        // The host refers to the widget and goes first. The view is then taken off the editor's
        // canvas, which dies with the widget, and the base class comes last because the diagram is
        // still needed here.
        Host.reset();
        Diagram->SetCanvas(nullptr);
        Widget.reset();
        EditingTest::TearDown();
    }

    QWidget* Viewport() const { return Widget->viewport(); }

    // A mouse event of that type on the viewport, with the keys held.
    void Send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
        Qt::KeyboardModifiers keys = {}) const
    {
        // For a release, held must no longer contain the button let go. sendEvent returns after
        // the event is handled, so callers can check at once.
        QMouseEvent event(type, at, Viewport()->mapToGlobal(at), button, held, keys);
        QApplication::sendEvent(Viewport(), &event);
    }

    std::unique_ptr<PDiagramEditor> Widget;
    PNodeView* A = nullptr;
    PNodeView* B = nullptr;
    PNodeView* C = nullptr;
    PEdgeView* E = nullptr;
};

TEST_F(DiagramEditorTest, ADragLeavesNoFeedbackBehind)
{
    // Takes a deep copy of a freshly drawn surface, runs the whole gesture and compares without
    // another Redraw, which would wipe out leftovers and hide them. The pictures also match after
    // a node is dragged, so here the drag itself leaves the view where it was.
    const auto check = [this](const char* name, const char* handler, std::vector<PView*> selected,
                           const std::vector<TMouseStep>& steps) {
        Diagram->DeselectAll();
        for (PView* view : selected)
            view->SetSelected(true);
        Widget->Redraw();
        const QImage before = Widget->GetSurface().copy();
        Run(handler, steps);
        EXPECT_TRUE(Widget->GetSurface() == before) << name;
    };
    check("click on empty space", "SelectHandler", {}, { Press(500, 300), Release(500, 300) });
    check("rubber band", "SelectHandler", {},
        { Press(500, 300), DragTo(450, 200), DragTo(420, 180), Release(420, 180) });
    // The pointer ends 140 to the left of the press while A starts at 100, so this drag also takes
    // the group's feedback past the left edge.
    check("group", "SelectHandler", { A, B },
        { Press(150, 130), DragTo(170, 150), DragTo(10, 160), Release(10, 160) });
    check("click on one of a group", "SelectHandler", { A, B }, { Press(150, 130), Release(150, 130) });
    check("node", "SelectHandler", { A },
        { Press(150, 130), DragTo(180, 170), DragTo(200, 190), Release(200, 190) });
    check("handle", "SelectHandler", { A }, { Press(202, 162), DragTo(250, 200), Release(250, 200) });
    check("edge", "SelectHandler", { E },
        { Press(250, 130), DragTo(260, 180), DragTo(270, 190), Release(270, 190) });
    check("class tool", "ClassCreateHandler", {},
        { Press(400, 300), DragTo(450, 330), DragTo(460, 350), Release(460, 350) });
    check("association tool", "AssociationCreateHandler", {},
        { Press(150, 130), DragTo(200, 200), DragTo(350, 130), Release(350, 130) });
}

TEST_F(DiagramEditorTest, FeedbackRedrawnWhileScrollingByItselfIsErasedToo)
{
    // There is no release, so the drag stays open over the following Run calls and the timer finds
    // it still going on.
    Run("SelectHandler", { Press(500, 300), DragTo(560, 350) });
    // Past the right edge: the timer steps twice, repainting what scrolls in with the band.
    Run("SelectHandler", { DragTo(640, 350) });
    ASSERT_TRUE(Widget->GetScrollTimer().GetEnabled());
    Widget->GetScrollTimer().Tick();
    Widget->GetScrollTimer().Tick();
    // The two ticks move the view from 0 to 20. The last visible column is then 20 + 599 = 619,
    // which is the right side of the area reported below.
    EXPECT_EQ(Widget->GetVisibleRect().Left, 20);
    EXPECT_TRUE(Widget->OnPaintOverlay);
    // The band ends where the last tick reported the drag: the visible edge.
    EXPECT_EQ(Run("SelectHandler", { Release(609, 350) }), Lines { "SelectArea 500,300,619,350" });
    // The view has scrolled, so a picture from before the drag is no use for comparison. A full
    // redraw afterwards gives the clean one.
    const QImage after = Widget->GetSurface().copy();
    Widget->Redraw();
    EXPECT_TRUE(Widget->GetSurface() == after);
}

TEST_F(DiagramEditorTest, MouseActionsOnTheWidgetReachTheHandlers)
{
    Processor->SetActiveHandler("SelectHandler");
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, QPoint(150, 130));
    EXPECT_EQ(Host->Events, Lines { "SelectView A" });
    Host->Events.clear();
    QTest::mousePress(Viewport(), Qt::LeftButton, {}, QPoint(150, 130));
    QTest::mouseMove(Viewport(), QPoint(170, 140));
    QTest::mouseMove(Viewport(), QPoint(190, 150));
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, QPoint(190, 150));
    // Two moves give one line with the whole distance, 190 - 150 and 150 - 130, written at the
    // release.
    EXPECT_EQ(Host->Events, Lines { "MoveView A 40,20" });
    Host->Events.clear();
    // A double click arrives as press, release, double-click press, release.
    const QPoint at(152, 131);
    Send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    Send(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
    // The events are sent one by one to allow this check between them: the double-click press
    // alone opens nothing, and the dialog is asked for on the release after it.
    EXPECT_TRUE(Host->Events.empty());
    Send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(Host->Events, Lines { "QuickDialog A 152,131" });
}

TEST_F(DiagramEditorTest, ToolsWorkOnTheScrolledAndZoomedDiagram)
{
    Widget->SetZoomPercent(200);
    Widget->ScrollBy(100, 60);
    EXPECT_EQ(Widget->GetVisibleRect().Left, 100);
    EXPECT_EQ(Widget->GetCanvas().OriginX, -100);
    Processor->SetActiveHandler("ClassCreateHandler");
    QTest::mousePress(Viewport(), Qt::LeftButton, {}, QPoint(100, 40));
    QTest::mouseMove(Viewport(), QPoint(200, 140));
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, QPoint(200, 140));
    // Points reach the host in diagram units: scroll offset added, then divided by the zoom. The
    // press gives (100 + 100) / 2 = 100 and (40 + 60) / 2 = 50, the release (200 + 100) / 2 = 150
    // and (140 + 60) / 2 = 100.
    EXPECT_EQ(Host->Events, Lines { "CreateElement Class 0 100,50,150,100" });
}

TEST_F(DiagramEditorTest, CtrlDragPansTheView)
{
    Processor->SetActiveHandler("SelectHandler");
    // Starting at 200 of 400 leaves room to scroll either way, so the pan is not cut short by an
    // end of the range.
    Widget->ScrollBy(200, 200);
    // The scroll values grow by what the pointer goes back: 200 + (300 - 250) = 250 and 200 + (200
    // - 170) = 230. The select handler is active but must report nothing.
    Send(QEvent::MouseButtonPress, { 300, 200 }, Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
    Send(QEvent::MouseMove, { 250, 170 }, Qt::NoButton, Qt::LeftButton, Qt::ControlModifier);
    Send(QEvent::MouseButtonRelease, { 250, 170 }, Qt::LeftButton, Qt::NoButton, Qt::ControlModifier);
    // The drawing follows the pointer 50 left and 30 up.
    EXPECT_EQ(Widget->horizontalScrollBar()->value(), 250);
    EXPECT_EQ(Widget->verticalScrollBar()->value(), 230);
    EXPECT_EQ(Viewport()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_TRUE(Host->Events.empty());
}

TEST_F(DiagramEditorTest, TheViewScrollsOverTheZoomedDiagramOnly)
{
    EXPECT_EQ(Widget->horizontalScrollBar()->maximum(), 1000 - 600);
    // At 50 % the drawing measures 500 x 400. It fits the viewport, so nothing is left to scroll,
    // and x = 550 in the click below lies beside it.
    Widget->SetZoomPercent(50);
    EXPECT_EQ(Widget->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(Widget->verticalScrollBar()->maximum(), 0);
    // Beside the drawing area a press finds nothing to report.
    Processor->SetActiveHandler("SelectHandler");
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, QPoint(550, 300));
    EXPECT_TRUE(Host->Events.empty());
}

TEST_F(DiagramEditorTest, ARepaintShowsTheGridAndTheDiagram)
{
    // This is a reference, so the last check sees the surface as SetShowGrid repainted it, with no
    // Redraw called in between. The mask leaves the alpha byte out of the comparisons.
    const QImage& surface = Widget->GetSurface();
    // Grid 5 at 100 %: a dot every 10 pixels, white between them.
    EXPECT_EQ(surface.pixel(10, 10) & 0xFFFFFF, 0xC0C0C0u);
    EXPECT_EQ(surface.pixel(15, 10) & 0xFFFFFF, 0xFFFFFFu);
    // A's frame.
    EXPECT_EQ(surface.pixel(100, 130) & 0xFFFFFF, 0x000000u);
    Widget->SetShowGrid(false);
    EXPECT_EQ(surface.pixel(10, 10) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(DiagramEditorTest, ADragFromOutsideThisProgramIsRefused)
{
    bool asked = false;
    // The host would accept anything, so a refusal can only come from the editor itself, before it
    // asks.
    Widget->OnElementDragOver = [&](PDiagramEditor&, const TElementDrag&, bool& accept, std::string&) {
        asked = true;
        accept = true;
    };
    QMimeData data;
    data.setData(ElementMimeType, "guid");
    // The event is made by hand with no QDrag running, so it has no source widget in this program.
    // The right MIME type alone does not make it an element drag.
    QDragMoveEvent move(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(Viewport(), &move);
    EXPECT_FALSE(asked);
    EXPECT_FALSE(move.isAccepted());
    EXPECT_FALSE(ElementDragOf(move).has_value());
}

TEST_F(DiagramEditorTest, TheMapButtonSitsInTheCornerAndReportsItsPress)
{
    auto* button = Widget->findChild<QWidget*>("MapButton");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->size(), QSize(15, 15));
    // The extent is asked of the style, as it differs between styles. With 16, for example, the
    // button stands at 600 - 16 - 18 = 566, and its 15 pixels end 3 short of the strip kept for
    // the scroll bar.
    const int extent = Widget->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Widget.get());
    EXPECT_EQ(button->pos(), QPoint(600 - extent - 18, 400 - extent - 18));
    QPoint pressed;
    Widget->OnMapButtonPress = [&](PDiagramEditor&, const QPoint& screen) { pressed = screen; };
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(7, 7));
    EXPECT_EQ(pressed, button->mapToGlobal(QPoint(7, 7)));
    // The same press goes on as moves and a release to the host, wherever the pointer is.
    std::vector<QPoint> followed;
    Widget->OnMapButtonMove = [&](PDiagramEditor&, const QPoint& screen) { followed.push_back(screen); };
    // The release is stored negated, so one list shows both the order of the calls and which
    // callback made each entry.
    Widget->OnMapButtonRelease = [&](PDiagramEditor&, const QPoint& screen) { followed.push_back(-screen); };
    QTest::mouseMove(button, QPoint(-40, 30));
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(-50, 35));
    ASSERT_EQ(followed.size(), 2u);
    EXPECT_EQ(followed[0], button->mapToGlobal(QPoint(-40, 30)));
    EXPECT_EQ(followed[1], -button->mapToGlobal(QPoint(-50, 35)));
}

TEST_F(DiagramEditorTest, TheTabPictureFollowsTheDiagramKind)
{
    // The fixture's view has no PDiagram behind it yet, and without one there is no picture.
    EXPECT_EQ(Widget->GetDiagramImageIndex(), -1);
    auto* diagram = New<PDiagram>("UMLStatechartDiagram");
    diagram->SetDiagramView(Diagram);
    EXPECT_EQ(Widget->GetDiagramImageIndex(), 97);
    // The link is undone so that the fixture's own view goes into teardown as it came.
    diagram->SetDiagramView(nullptr);
}

} // namespace
