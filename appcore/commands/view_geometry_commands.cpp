/*
 * Four commands that move, place, resize and reroute views, all on one pattern. Initialize stores
 * the target and what undo needs, CanExecute refuses a change that would alter nothing, and
 * Reexecute and Unexecute apply the two sides and then call NotifyViewsChanged. Moving keeps no
 * earlier positions and undoes itself with the opposite offset, while the other three read the
 * earlier geometry from the view in Initialize. So Initialize has to run before the view changes,
 * and CanExecute has to pass before execution, because the later steps use the stored view pointer
 * without testing it.
 */
#include "appcore/commands/view_geometry_commands.h"

#include "appcore/commands/command_canvas.h"
#include "framework/views/diagram_view.h"
#include "framework/views/edge_view.h"
#include "framework/views/node_view.h"
#include "framework/views/parasitic_view.h"

#include <unordered_map>
#include <vector>

MORVANE_DEFINE_CLASS_NO_FACTORY(PMoveViewsCommand, PAbstractChangeViewsCommand)
MORVANE_DEFINE_CLASS_NO_FACTORY(PMoveParasiticViewCommand, PAbstractChangeViewsCommand)
MORVANE_DEFINE_CLASS_NO_FACTORY(PResizeNodeCommand, PAbstractChangeViewsCommand)
MORVANE_DEFINE_CLASS_NO_FACTORY(PReshapeEdgeCommand, PAbstractChangeViewsCommand)

// Moving views.

PMoveViewsCommand::~PMoveViewsCommand() = default;

// Besides the given views, the set receives each edge whose two ends are the same given node.
// Without a diagram view there is no drawing to search, so only the given views stay in the set.
void PMoveViewsCommand::Initialize(
    PDiagramView* diagramView, const POrderedSet& views, int32_t dx, int32_t dy)
{
    FDiagramView = diagramView;
    FDx = dx;
    FDy = dy;
    Views().Assign(views);
    if (!diagramView)
        return;
    // The loops of each node, found in one pass over the drawing.
    std::unordered_map<const PView*, std::vector<PEdgeView*>> loops;
    // One pass groups the loops by node, so the later walk needs a lookup per node rather than
    // another scan of the drawing. An edge with no head is passed over before its ends are
    // compared, since two null ends would also be equal.
    for (int i = 0; i < diagramView->GetOwnedViewCount(); ++i) {
        auto* edge = dynamic_cast<PEdgeView*>(diagramView->GetOwnedViewAt(i));
        if (edge && edge->GetHead() && edge->GetHead() == edge->GetTail() && views.Contains(edge->GetHead()))
            loops[edge->GetHead()].push_back(edge);
    }
    for (int i = views.GetCount() - 1; i >= 0; --i)
        if (auto* node = dynamic_cast<PNodeView*>(views.GetAt(i)))
            if (const auto found = loops.find(node); found != loops.end())
                for (PEdgeView* edge : found->second)
                    Views().Add(edge);
}

// One non-zero component is enough: an offset of 0 and 5 runs, one of 0 and 0 does not.
bool PMoveViewsCommand::CanExecute()
{
    return !Views().IsEmpty() && (FDx != 0 || FDy != 0);
}

void PMoveViewsCommand::MoveAll(int32_t dx, int32_t dy)
{
    PCanvas& canvas = CommandCanvas(FDiagramView);
    for (PObject* view : Views())
        static_cast<PView*>(view)->Move(canvas, dx, dy);
}

void PMoveViewsCommand::Reexecute()
{
    MoveAll(FDx, FDy);
    NotifyViewsChanged();
}

void PMoveViewsCommand::Unexecute()
{
    // Undo depends on the same set being moved again: an offset of 15 and -4 is undone by -15 and
    // 4, loops included.
    MoveAll(-FDx, -FDy);
    NotifyViewsChanged();
}

// Moving a label around its host.

PMoveParasiticViewCommand::~PMoveParasiticViewCommand() = default;

// A null view gives 0 for the old angle and distance, and CanExecute then refuses the command
// whatever the new values are.
void PMoveParasiticViewCommand::Initialize(PParasiticView* view, double alpha, double distance)
{
    FView = view;
    Views().Clear();
    Views().Add(view);
    FNewAlpha = alpha;
    FNewDistance = distance;
    FOldAlpha = view ? view->GetAlpha() : 0;
    FOldDistance = view ? view->GetDistance() : 0;
}

bool PMoveParasiticViewCommand::CanExecute()
{
    return FView && (FNewAlpha != FOldAlpha || FNewDistance != FOldDistance);
}

// Both values are set before the one notification, so it is never sent for a label with a new
// angle and its old distance.
void PMoveParasiticViewCommand::Place(double alpha, double distance)
{
    FView->SetAlpha(alpha);
    FView->SetDistance(distance);
    NotifyViewsChanged();
}

void PMoveParasiticViewCommand::Reexecute()
{
    Place(FNewAlpha, FNewDistance);
}

void PMoveParasiticViewCommand::Unexecute()
{
    Place(FOldAlpha, FOldDistance);
}

// Resizing a node.

PResizeNodeCommand::~PResizeNodeCommand() = default;

// The old rectangle is held as four edges, not as a corner and a size, to match the way Place
// writes it back.
void PResizeNodeCommand::Initialize(PNodeView* nodeView, const TRect& rect)
{
    FNodeView = nodeView;
    Views().Clear();
    Views().Add(nodeView);
    FNewRect = rect;
    if (nodeView)
        FOldRect = { nodeView->GetLeft(), nodeView->GetTop(), nodeView->GetRight(), nodeView->GetBottom() };
}

bool PResizeNodeCommand::CanExecute()
{
    return FNodeView && FNewRect != FOldRect;
}

void PResizeNodeCommand::Place(const TRect& rect)
{
    FNodeView->SetLeft(rect.Left);
    FNodeView->SetTop(rect.Top);
    FNodeView->SetRight(rect.Right);
    FNodeView->SetBottom(rect.Bottom);
    NotifyViewsChanged();
}

void PResizeNodeCommand::Reexecute()
{
    Place(FNewRect);
}

void PResizeNodeCommand::Unexecute()
{
    Place(FOldRect);
}

// Reshaping an edge.

PReshapeEdgeCommand::~PReshapeEdgeCommand() = default;

// The old route is cleared first, so a null edge does not keep the route of an earlier Initialize.
void PReshapeEdgeCommand::Initialize(PEdgeView* edgeView, const PPoints& points)
{
    FEdgeView = edgeView;
    Views().Clear();
    Views().Add(edgeView);
    FNewPoints.Assign(&points);
    FOldPoints.Clear();
    if (edgeView)
        FOldPoints.Assign(&edgeView->GetPoints());
}

bool PReshapeEdgeCommand::CanExecute()
{
    return FEdgeView && !FNewPoints.Equals(FOldPoints);
}

void PReshapeEdgeCommand::Reexecute()
{
    FEdgeView->SetPoints(FNewPoints);
    NotifyViewsChanged();
}

void PReshapeEdgeCommand::Unexecute()
{
    FEdgeView->SetPoints(FOldPoints);
    NotifyViewsChanged();
}
