/*
 * Checks the tabbed area that holds one editor per open diagram, mainly through the order of the
 * events it raises. Opening makes or activates a tab, closing announces the diagram before its tab
 * goes, and each change of the active editor is reported on its own. Closed editors are not
 * deleted at once but by a deferred delete, so a test or the teardown has to send those events
 * itself. Several tests free diagrams under open or just closed editors, and the area must then
 * pass on null and not the dead diagram.
 */
#include "diagrams/editor/diagram_editor.h"
#include "diagrams/frames/working_area_frame.h"
#include "diagrams/tests/frames/frames_fixture.h"
#include "framework/model/diagram.h"
#include "framework/views/diagram_view.h"
#include "platform/rtl/exceptions.h"

#include <QApplication>
#include <QTabWidget>

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

// A working area shown offscreen over a project of three class diagrams, with every event it
// raises written down.
class WorkingAreaFrameTest : public FramesTest {
protected:
    void SetUp() override
    {
        FramesTest::SetUp();
        A = NewDiagram(Project, "UMLClassDiagram", "A");
        B = NewDiagram(Project, "UMLClassDiagram", "B");
        C = NewDiagram(Project, "UMLUseCaseDiagram", "C");
        Area = std::make_unique<TWorkingAreaFrame>();
        Area->resize(800, 600);
        Area->show();
        Area->OnDiagramOpened
            = [this](TWorkingAreaFrame&, PDiagram* diagram) { Log("opened " + Name(diagram)); };
        Area->OnDiagramClosing
            = [this](TWorkingAreaFrame&, PDiagram* diagram) { Log("closing " + Name(diagram)); };
        // The diagram is reached through the editor's view, and that link may already be cut, in
        // which case Name writes "nil". "none" means there is no active editor at all.
        Area->OnActiveEditorChanged = [this](TWorkingAreaFrame& area) {
            PDiagramEditor* editor = area.GetActiveEditor();
            Log("active " + (editor ? Name(editor->GetDiagramView()->GetDiagram()) : std::string("none")));
        };
    }

    void TearDown() override
    {
        Area.reset();
        // Editors go at the next turn of the event loop.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FramesTest::TearDown();
    }

    static std::string Name(const PDiagram* diagram) { return diagram ? diagram->GetName() : "nil"; }
    void Log(const std::string& line) { Events.push_back(line); }
    // Hands over the lines and leaves the list empty, so each check sees only what came since the
    // last one. Tests also call it just to forget the events of their preparation.
    std::vector<std::string> TakeEvents() { return std::exchange(Events, {}); }

    PDiagram* A = nullptr;
    PDiagram* B = nullptr;
    PDiagram* C = nullptr;
    std::unique_ptr<TWorkingAreaFrame> Area;
    std::vector<std::string> Events;
};

TEST_F(WorkingAreaFrameTest, OpeningMakesATabOrActivatesOne)
{
    Area->OpenDiagram(A);
    Area->OpenDiagram(B);
    // The new tab becomes active before the diagram is reported as opened, so a host handling
    // "opened" already finds the right active editor.
    EXPECT_THAT(TakeEvents(), ElementsAre("active A", "opened A", "active B", "opened B"));
    EXPECT_EQ(Area->GetOpenedDiagramCount(), 2);
    EXPECT_EQ(Area->GetPageControl()->tabText(1), QStringLiteral("B"));
    Area->OpenDiagram(B);
    EXPECT_TRUE(TakeEvents().empty()) << "the active diagram fires nothing";
    Area->OpenDiagram(A);
    // Going back to an open diagram reports "opened" again although no tab is added.
    EXPECT_THAT(TakeEvents(), ElementsAre("active A", "opened A"));
    EXPECT_EQ(Area->GetOpenedDiagramCount(), 2);
    EXPECT_EQ(Area->GetOpenedDiagramAt(0), A);
    EXPECT_EQ(Area->GetOpenedDiagramAt(1), B);
    EXPECT_THROW(Area->GetOpenedDiagramAt(2), EListError);
    // The view draws on the canvas of its own editor; closing has to undo this link.
    EXPECT_EQ(A->GetDiagramView()->GetCanvas(), &Area->FindEditor(A)->GetCanvas());
}

TEST_F(WorkingAreaFrameTest, ClosingADiagramWithoutATabDoesNothing)
{
    Area->OpenDiagram(A);
    TakeEvents();
    // B exists but has no tab. It is treated like null: no event and no change to the open tabs.
    Area->CloseDiagram(B);
    Area->CloseDiagram(nullptr);
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_EQ(Area->GetOpenedDiagramCount(), 1);
}

TEST_F(WorkingAreaFrameTest, ClosingTellsFirstAndLeavesTheViewWithoutTheEditorsCanvas)
{
    Area->OpenDiagram(A);
    Area->OpenDiagram(B);
    TakeEvents();
    Area->CloseDiagram(B);
    EXPECT_THAT(TakeEvents(), ElementsAre("closing B", "active A"));
    // The editor and its canvas are deleted later, so the view must be off the canvas by now or it
    // would keep a dangling pointer.
    EXPECT_EQ(B->GetDiagramView()->GetCanvas(), nullptr);
    Area->CloseActiveDiagram();
    EXPECT_THAT(TakeEvents(), ElementsAre("closing A", "active none"));
    EXPECT_EQ(Area->GetActiveEditor(), nullptr);
    EXPECT_EQ(Area->GetPageControl()->count(), 0);
}

TEST_F(WorkingAreaFrameTest, GridChangesReachEveryEditorAndKeepTheOtherSide)
{
    Area->OpenDiagram(A);
    Area->OpenDiagram(B);
    // B gets a height of its own. Setting the width for all must then give A 10 x 5 and B 10 x 8,
    // so each editor keeps its own other side instead of taking a common one.
    Area->FindEditor(B)->SetGridSize(5, 8);
    Area->SetGridWidth(10);
    EXPECT_EQ(Area->FindEditor(A)->GetGridSize().Width, 10);
    EXPECT_EQ(Area->FindEditor(A)->GetGridSize().Height, 5);
    EXPECT_EQ(Area->FindEditor(B)->GetGridSize().Width, 10);
    EXPECT_EQ(Area->FindEditor(B)->GetGridSize().Height, 8);
    Area->SetGridHeight(3);
    EXPECT_EQ(Area->FindEditor(B)->GetGridSize().Width, 10);
    EXPECT_EQ(Area->FindEditor(B)->GetGridSize().Height, 3);
    Area->SetDiagramWidth(7000);
    Area->SetShowGrid(false);
    EXPECT_EQ(Area->FindEditor(A)->GetDiagramWidth(), 7000);
    EXPECT_FALSE(Area->FindEditor(B)->GetShowGrid());
    Area->OpenDiagram(C);
    EXPECT_EQ(Area->FindEditor(C)->GetGridSize().Width, 10) << "a new editor takes the options";
    EXPECT_EQ(Area->FindEditor(C)->GetDiagramWidth(), 7000);
}

TEST_F(WorkingAreaFrameTest, ClosingTheProjectWithThreeOpenDiagramsTouchesNoFreedMemory)
{
    Area->OpenDiagram(A);
    Area->OpenDiagram(B);
    Area->OpenDiagram(C);
    TakeEvents();
    Area->CloseAllDiagrams();
    // Tabs close from the active last one backwards, and each closing makes the tab before it
    // active until none is left.
    EXPECT_THAT(TakeEvents(),
        ElementsAre("closing C", "active B", "closing B", "active A", "closing A", "active none"));
    // The order matters: the closed editors still wait for their deferred delete while the project
    // and its diagrams are freed, so their destructors run without a diagram to turn to.
    FreeObject(Project);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Area->GetOpenedDiagramCount(), 0);
}

TEST_F(WorkingAreaFrameTest, FreedDiagramsCloseTheirTabs)
{
    Area->OpenDiagram(A);
    Area->OpenDiagram(B);
    Area->OpenDiagram(C);
    TakeEvents();
    // The project goes without the host closing the tabs first.
    FreeObject(Project);
    EXPECT_EQ(Area->GetOpenedDiagramCount(), 0);
    EXPECT_EQ(Area->GetPageControl()->count(), 0);
    EXPECT_EQ(Area->GetActiveEditor(), nullptr);
    const std::vector<std::string> events = TakeEvents();
    // By the time a tab closes, its diagram is already on its way out, so the host gets null, once
    // for each of the three tabs.
    EXPECT_EQ(std::count(events.begin(), events.end(), "closing nil"), 3)
        << "the freed diagram is never passed on";
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // With no editor left, both calls must simply find nothing to do.
    Area->RefreshActiveEditor();
    Area->UpdateTabCaptions();
}

TEST_F(WorkingAreaFrameTest, RefreshClosesTheActiveEditorWhoseDiagramIsGone)
{
    Area->OpenDiagram(A);
    Area->OpenDiagram(B);
    TakeEvents();
    // Nothing has happened to B yet, so this first refresh is the counterpart to the one after
    // Disconnect.
    Area->RefreshActiveEditor();
    EXPECT_TRUE(TakeEvents().empty()) << "a live diagram is only read again";
    // Taken out of the model as an undone creation is.
    B->Disconnect();
    Area->RefreshActiveEditor();
    // The area learns of the loss only when it refreshes. B can no longer be named, so the closing
    // is reported with null and A takes over.
    EXPECT_THAT(TakeEvents(), ElementsAre("closing nil", "active A"));
    EXPECT_EQ(Area->GetOpenedDiagramCount(), 1);
    // A disconnected element is no instance any more: nothing else frees it.
    FreeObject(B);
    Area->CloseAllDiagrams();
    TakeEvents();
    // Without an active editor a refresh raises no event.
    Area->RefreshActiveEditor();
    EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(WorkingAreaFrameTest, DefaultDiagramsOpenAndCaptionsFollowNames)
{
    B->SetDefaultDiagram(true);
    C->SetDefaultDiagram(true);
    Area->OpenDefaultDiagrams();
    // The two are B and C; A is not marked and stays closed.
    EXPECT_EQ(Area->GetOpenedDiagramCount(), 2);
    B->SetName("Renamed");
    Area->UpdateTabCaptions();
    // The tab is looked up through its editor, so the check does not depend on the order in which
    // the default diagrams were opened.
    EXPECT_EQ(Area->GetPageControl()->tabText(Area->GetPageControl()->indexOf(Area->FindEditor(B))),
        QStringLiteral("Renamed"));
}

TEST_F(WorkingAreaFrameTest, SwitchingTabsChangesTheActiveEditor)
{
    Area->OpenDiagram(A);
    Area->OpenDiagram(B);
    TakeEvents();
    Area->GetPageControl()->setCurrentIndex(0);
    // Only the change of the active editor is reported; unlike OpenDiagram, a switch by tab raises
    // no "opened".
    EXPECT_THAT(TakeEvents(), ElementsAre("active A"));
    EXPECT_EQ(Area->GetActiveEditor(), Area->FindEditor(A));
}

} // namespace
