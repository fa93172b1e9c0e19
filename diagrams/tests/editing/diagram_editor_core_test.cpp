/*
 * Checks the editor's own behaviour: settings, zoom, grid dots, panning and scrolling during a
 * drag. The test editor keeps counters and a Trace of scrolls and popups, and the fixture's mouse
 * callbacks write to the same Trace, so a test can compare the order of reports and scrolls in one
 * list. Drawing goes to a recording canvas, from which the grid dots are read back. The scroll
 * timer is stepped by calling Tick, so no test has to wait.
 */
#include "diagrams/testing/editing/test_diagram_editor.h"
#include "platform/device/recording_canvas.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace {

class DiagramEditorCoreTest : public ::testing::Test {
protected:
    DiagramEditorCoreTest()
    {
        Editor.OnDiagramMouseDown
            = [this](PCustomDiagramEditor&, TMouseButton, TShiftState, int32_t x, int32_t y) {
                  Editor.Trace.push_back("Down " + std::to_string(x) + "," + std::to_string(y));
              };
        Editor.OnDiagramMouseMove = [this](PCustomDiagramEditor&, TShiftState, int32_t x, int32_t y) {
            Editor.Trace.push_back("Move " + std::to_string(x) + "," + std::to_string(y));
        };
        Editor.OnDiagramMouseUp
            = [this](PCustomDiagramEditor&, TMouseButton, TShiftState, int32_t x, int32_t y) {
                  Editor.Trace.push_back("Up " + std::to_string(x) + "," + std::to_string(y));
              };
    }

    // The grid dots drawn over r, as points of the device.
    std::set<std::pair<int32_t, int32_t>> Dots(const TRect& r)
    {
        // Drops what was recorded before, so the result holds the dots of this call alone.
        Recording.Clear();
        Editor.DrawGrid(Editor.GetCanvas(), r);
        std::set<std::pair<int32_t, int32_t>> dots;
        for (const std::string& line : Recording.Lines()) {
            int32_t x = 0, y = 0;
            char comma = 0;
            // Skips the name of the drawing call and reads "x,y" after the first blank. Lines of
            // other calls are passed over, and the set makes the order of drawing irrelevant.
            std::istringstream in(line.substr(line.find(' ') + 1));
            if (line.rfind("SetPixel", 0) == 0 && in >> x >> comma >> y)
                dots.insert({ x, y });
        }
        return dots;
    }

    // Declared before Editor, which is given its address: members are built in this order and
    // destroyed in reverse, so the canvas outlives the editor.
    TRecordingCanvas Recording;
    // The first test sets these same values again, grid 5 by 5 and size 5000 by 5000, and expects
    // no repaint. Keep the two in step.
    TTestDiagramEditor Editor { nullptr, &Recording, { 5, 5, 5000, 5000, true } };
};

TEST_F(DiagramEditorCoreTest, SettingTheSameValueAgainRepaintsNothing)
{
    Editor.SetGridSize(5, 5);
    Editor.SetShowGrid(true);
    Editor.SetDiagramWidth(5000);
    Editor.SetDiagramHeight(5000);
    Editor.SetZoom(100, 100);
    EXPECT_EQ(Editor.Redraws, 0);
    EXPECT_EQ(Editor.ContentChanges, 0);
    Editor.SetGridSize(10, 5);
    Editor.SetShowGrid(false);
    EXPECT_EQ(Editor.Redraws, 2);
    Editor.SetZoomPercent(50);
    Editor.SetDiagramWidth(4000);
    // A change of zoom and a change of size each count once. The content is measured after
    // zooming: 4000 at 50 % is 2000 wide, and the unchanged height of 5000 becomes 2500.
    EXPECT_EQ(Editor.ContentChanges, 2);
    EXPECT_EQ(Editor.GetContentWidth(), 2000);
    EXPECT_EQ(Editor.GetContentHeight(), 2500);
}

TEST_F(DiagramEditorCoreTest, GridAndZoomNeverReachZero)
{
    Editor.SetGridSize(0, -3);
    EXPECT_EQ(Editor.GetGridSize().Width, 1);
    EXPECT_EQ(Editor.GetGridSize().Height, 1);
    Editor.SetZoomPercent(0);
    EXPECT_EQ(Editor.GetZoomPercent(), 1);
    // A denominator of 0 is raised to 1, which leaves 5/1, or 500 %.
    Editor.SetZoom(5, 0);
    EXPECT_EQ(Editor.GetZoomFactor().Denominator, 1);
    EXPECT_EQ(Editor.GetZoomPercent(), 500);
    // 1/1000 would be 0.1 %. The factor itself is held at 1/100, not just the reported percentage,
    // as the conversion below shows: 3,4 becomes 300,400 and not 3000,4000.
    Editor.SetZoom(1, 1000);
    EXPECT_EQ(Editor.GetZoomPercent(), 1);
    // Conversions and the grid still work at the smallest zoom.
    EXPECT_EQ(Editor.UnzoomPoint(3, 4, NoGrid), (TPoint { 300, 400 }));
    EXPECT_FALSE(Dots({ 0, 0, 50, 50 }).empty());
}

TEST_F(DiagramEditorCoreTest, ZoomPercentIsRounded)
{
    // Two thirds are 66.67 %, so cutting off the fraction would give 66.
    Editor.SetZoom(2, 3);
    EXPECT_EQ(Editor.GetZoomPercent(), 67);
}

TEST_F(DiagramEditorCoreTest, GridDotsThinOutAsTheZoomShrinks)
{
    // Zoom 50 % with grid 5: every fourth grid step, 20 units, 10 pixels apart.
    Editor.SetZoomPercent(50);
    // The rectangle is in zoomed pixels and its right and bottom edges belong to it, which is why
    // 30 and 20 carry dots.
    auto dots = Dots({ 0, 0, 30, 20 });
    EXPECT_EQ(dots,
        (std::set<std::pair<int32_t, int32_t>> { { 0, 0 }, { 10, 0 }, { 20, 0 }, { 30, 0 }, { 0, 10 },
            { 10, 10 }, { 20, 10 }, { 30, 10 }, { 0, 20 }, { 10, 20 }, { 20, 20 }, { 30, 20 } }));
    // Grid 1 at 100 %: every tenth unit; grid 20: every grid line.
    Editor.SetZoomPercent(100);
    Editor.SetGridSize(1, 1);
    EXPECT_TRUE(
        Dots({ 0, 0, 25, 0 }) == (std::set<std::pair<int32_t, int32_t>> { { 0, 0 }, { 10, 0 }, { 20, 0 } }));
    Editor.SetGridSize(20, 20);
    EXPECT_TRUE(
        Dots({ 0, 0, 45, 0 }) == (std::set<std::pair<int32_t, int32_t>> { { 0, 0 }, { 20, 0 }, { 40, 0 } }));
    // The canvas may record the colour as a number or by name; either is accepted.
    EXPECT_TRUE(Recording.Lines().front().find("$00C0C0C0") != std::string::npos
        || Recording.Lines().front().find("clSilver") != std::string::npos)
        << Recording.Lines().front();
    // Scrolled: the dots land where the visible area shows them.
    Editor.GetCanvas().OriginX = -100;
    EXPECT_TRUE(Dots({ 100, 0, 145, 0 })
        == (std::set<std::pair<int32_t, int32_t>> { { 0, 0 }, { 20, 0 }, { 40, 0 } }));
    Editor.SetShowGrid(false);
    EXPECT_TRUE(Dots({ 0, 0, 100, 100 }).empty());
}

TEST_F(DiagramEditorCoreTest, ARightPressReportsTheActionBeforeTheMenu)
{
    Editor.MouseDown(TMouseButton::Right, ssRight, 40, 50);
    EXPECT_EQ(Editor.Trace, (std::vector<std::string> { "Down 40,50", "Popup" }));
    EXPECT_EQ(Editor.Focuses, 1);
}

TEST_F(DiagramEditorCoreTest, CtrlDragPansWithoutReportingMouseActions)
{
    // Starts away from the origin, so that there is room to scroll left and up as well.
    Editor.Visible = { 100, 100, 900, 700 };
    Editor.MouseDown(TMouseButton::Left, ssCtrl | ssLeft, 400, 300);
    EXPECT_TRUE(Editor.GetPanMode());
    EXPECT_EQ(Editor.Cursor, TCursorKind::SizeAll);
    // The pointer moves 30 left and 20 up: the view follows it, and the paint-box point under the
    // pointer stays the anchor.
    Editor.MouseMove(ssCtrl | ssLeft, 370, 280);
    EXPECT_EQ(Editor.Visible.Left, 130);
    EXPECT_EQ(Editor.Visible.Top, 120);
    // The x is 390. After the view scrolled by 30, a pointer at rest would read 370 + 30 = 400,
    // the anchor again; 10 further left is 390, and the view scrolls by those 10 from 130 to 140.
    Editor.MouseMove(ssCtrl | ssLeft, 400 - 30 + 30 - 10, 300);
    EXPECT_EQ(Editor.Visible.Left, 140);
    Editor.MouseUp(TMouseButton::Left, ssCtrl, 390, 300);
    EXPECT_FALSE(Editor.GetPanMode());
    EXPECT_EQ(Editor.Cursor, TCursorKind::Default);
    EXPECT_EQ(Editor.Trace, (std::vector<std::string> { "Scroll 130,120", "Scroll 140,120" }));
}

TEST_F(DiagramEditorCoreTest, PanningAtTheEndOfTheRangeDoesNotTurnAround)
{
    // At the left end a drag to the right cannot scroll; going back left must not scroll
    // right by what was not scrolled.
    Editor.MouseDown(TMouseButton::Left, ssCtrl | ssLeft, 100, 100);
    // This would need a left edge of -50, so the view stays at 0 and the anchor moves to 150. The
    // next move, to 140, is then 10 to the left of it and scrolls to 10. Measured from the old
    // anchor, 100, it would still count as a move to the right.
    Editor.MouseMove(ssCtrl | ssLeft, 150, 100);
    EXPECT_EQ(Editor.Visible.Left, 0);
    Editor.MouseMove(ssCtrl | ssLeft, 140, 100);
    EXPECT_EQ(Editor.Visible.Left, 10);
}

TEST_F(DiagramEditorCoreTest, ReleasingCtrlEndsPanning)
{
    Editor.MouseDown(TMouseButton::Left, ssCtrl | ssLeft, 100, 100);
    // The move that finds Ctrl released ends the panning and is not reported itself; reports
    // resume with the next one.
    Editor.MouseMove(ssLeft, 120, 100);
    EXPECT_FALSE(Editor.GetPanMode());
    Editor.MouseMove(ssLeft, 130, 100);
    EXPECT_EQ(Editor.Trace, (std::vector<std::string> { "Move 130,100" }));
}

TEST_F(DiagramEditorCoreTest, ADragOutsideTheVisibleAreaScrollsByAQuarterOfTheDistance)
{
    PScrollTimer& timer = Editor.GetScrollTimer();
    std::vector<bool> switched;
    // Records changes of the timer's state. Three moves outside the area must give a single true,
    // and the return inside a single false.
    timer.OnEnabledChanged = [&](bool on) { switched.push_back(on); };
    Editor.MouseDown(TMouseButton::Left, ssLeft, 400, 300);
    // Three pixels past the right edge: armed, but no step.
    Editor.MouseMove(ssLeft, 803, 300);
    EXPECT_TRUE(timer.GetEnabled());
    EXPECT_EQ(timer.GetStepX(), 0);
    timer.Tick();
    EXPECT_FALSE(Editor.IsAutoScrolling());
    // Eight past: two pixels a tick, the drag reported at the new right edge.
    Editor.MouseMove(ssLeft, 808, 300);
    EXPECT_EQ(timer.GetStepX(), 2);
    timer.Tick();
    EXPECT_TRUE(Editor.IsAutoScrolling());
    timer.Tick();
    EXPECT_EQ(Editor.Visible.Left, 4);
    // Beyond the top too (the view already at the top): a negative step, reported at the top.
    Editor.MouseMove(ssLeft, 900, -40);
    EXPECT_EQ(timer.GetStepX(), 24);
    EXPECT_EQ(timer.GetStepY(), -10);
    timer.Tick();
    // Back inside: the timer stops and moves are reported again.
    Editor.MouseMove(ssLeft, 500, 300);
    EXPECT_FALSE(timer.GetEnabled());
    Editor.MouseUp(TMouseButton::Left, 0, 500, 300);
    EXPECT_FALSE(Editor.IsAutoScrolling());
    // The moves to 808 and 900 don't appear; the ticks report the drag instead, at the last
    // visible pixel. With the left edge at 2 that is 2 + 800 - 1 = 801, and at 28 it is 827. The y
    // of the last tick is 0, as the view can't go higher.
    EXPECT_EQ(Editor.Trace,
        (std::vector<std::string> { "Down 400,300", "Move 803,300", "Scroll 2,0", "Move 801,300",
            "Scroll 4,0", "Move 803,300", "Scroll 28,0", "Move 827,0", "Move 500,300", "Up 500,300" }));
    EXPECT_EQ(switched, (std::vector<bool> { true, false }));
}

TEST_F(DiagramEditorCoreTest, APressOrReleaseStopsAutoScrollAndForgetsTheOverlay)
{
    Editor.MouseDown(TMouseButton::Left, ssLeft, 400, 300);
    Editor.MouseMove(ssLeft, 900, 300);
    // One tick is needed to get auto-scrolling under way, so that the release has something to
    // stop.
    Editor.GetScrollTimer().Tick();
    int overlays = 0;
    Editor.OnPaintOverlay = [&](PCustomDiagramEditor&, PCanvas&) { ++overlays; };
    Editor.MouseUp(TMouseButton::Left, 0, 900, 300);
    EXPECT_FALSE(Editor.GetScrollTimer().GetEnabled());
    EXPECT_FALSE(Editor.IsAutoScrolling());
    // The release drops the overlay callback itself, and the count of 0 shows that it was not
    // called on the way.
    EXPECT_FALSE(Editor.OnPaintOverlay);
    EXPECT_EQ(overlays, 0);
}

TEST_F(DiagramEditorCoreTest, MovesWithoutAButtonAreReportedAnywhere)
{
    // The point is outside the visible area, but without a button held there is no drag to follow:
    // the move is reported unchanged and the timer stays off.
    Editor.MouseMove(0, 900, 900);
    EXPECT_EQ(Editor.Trace, (std::vector<std::string> { "Move 900,900" }));
    EXPECT_FALSE(Editor.GetScrollTimer().GetEnabled());
}

} // namespace
