/*
 * Moves views by an offset into a container view or out onto the diagram, while the base class
 * relocates their elements. Initialize prepares that relocation and keeps a row for each view with
 * its old container, index and position. Reexecute and Unexecute both play the rows first, then
 * the base class's step, and raise OnViewsChanged last, when views and elements agree again.
 */
#include "appcore/commands/move_views_chaning_container_view_command.h"

#include "appcore/commands/command_canvas.h"
#include "framework/model/diagram.h"
#include "framework/views/diagram_view.h"
#include "framework/views/node_view.h"
#include "umlmodel/generated/uml_state.h"
#include "umlmodel/generated/uml_state_machine.h"
#include "umlmodel/generated/uml_statechart_diagram.h"

#include <algorithm>

MORVANE_DEFINE_CLASS_NO_FACTORY(PMoveViewsChaningContainerViewCommand, PRelocateModelsCommand)

namespace {

// Where the elements of views outside every container belong on that diagram.
PModel* BaseOwnerOf(const PDiagramView* diagramView)
{
    PDiagram* diagram = diagramView ? diagramView->GetDiagram() : nullptr;
    if (!diagram)
        return nullptr;
    // If the statechart's owner is no state machine, the plain diagram owner below serves.
    if (dynamic_cast<PUMLStatechartDiagram*>(diagram))
        if (auto* machine = dynamic_cast<PUMLStateMachine*>(diagram->GetDiagramOwner()))
            return machine->GetTop();
    return diagram->GetDiagramOwner();
}

} // namespace

PMoveViewsChaningContainerViewCommand::~PMoveViewsChaningContainerViewCommand() = default;

void PMoveViewsChaningContainerViewCommand::Initialize(
    PDiagramView* diagramView, const POrderedSet& views, int32_t dx, int32_t dy, PView* newContainer)
{
    POrderedSet models;
    for (PObject* object : views)
        if (auto* view = dynamic_cast<PView*>(object))
            models.Add(view->GetModel());
    PrepareRelocation(models, newContainer ? newContainer->GetModel() : BaseOwnerOf(diagramView));
    FChangedViews.Assign(views);
    FDiagramView = diagramView;
    FDx = dx;
    FDy = dy;
    FViewRows.clear();
    for (PObject* object : views) {
        auto* view = dynamic_cast<PView*>(object);
        if (!view)
            continue;
        auto* node = dynamic_cast<PNodeView*>(view);
        PView* container = view->GetContainerView();
        // The zeros are placeholders: a view without a container returns through FDrawingPlaces
        // and not by index, and a view that is no node is moved back by the offset.
        FViewRows.push_back({ view, container, container ? container->IndexOfContainedView(view) : 0,
            node ? node->GetLeft() : 0, node ? node->GetTop() : 0, newContainer });
    }
    FChangedViews.Add(newContainer);
    // Undo inserts in this order, so each index is valid when its turn comes: a and b taken from
    // a, b, c go back to 0 and then to 1. Rows of different containers may mix, as only the order
    // within one container matters.
    std::stable_sort(FViewRows.begin(), FViewRows.end(),
        [](const TViewRow& a, const TViewRow& b) { return a.OldIdx < b.OldIdx; });
    // A view outside every container goes back to its place in the drawing order, not to the
    // end of it.
    FDrawingPlaces.Record(views, FDrawnViews);
}

bool PMoveViewsChaningContainerViewCommand::CanExecute()
{
    // CanRelocate holds when there are no model rows, so views that stand for no element can still
    // be moved.
    return !FViewRows.empty() && CanRelocate()
        && std::all_of(FViewRows.begin(), FViewRows.end(), [](const TViewRow& row) {
               return !row.NewContainer || row.NewContainer->CanContainView(row.View);
           });
}

void PMoveViewsChaningContainerViewCommand::NotifyViewsChanged()
{
    if (OnViewsChanged)
        OnViewsChanged(this, FChangedViews);
}

void PMoveViewsChaningContainerViewCommand::Reexecute()
{
    PCanvas& canvas = CommandCanvas(FDiagramView);
    for (const TViewRow& row : FViewRows) {
        // The view leaves its old holder before it joins the new one; without a container, that
        // holder is the diagram view that owns it.
        if (row.OldContainer)
            row.OldContainer->RemoveContainedView(row.View);
        else if (PDiagramView* owner = row.View->GetOwnerDiagramView())
            owner->RemoveOwnedView(row.View);
        if (row.NewContainer)
            row.NewContainer->AddContainedView(row.View);
        else
            FDiagramView->AddOwnedView(row.View);
        row.View->Move(canvas, FDx, FDy);
    }
    PRelocateModelsCommand::Reexecute();
    NotifyViewsChanged();
}

void PMoveViewsChaningContainerViewCommand::Unexecute()
{
    PCanvas& canvas = CommandCanvas(FDiagramView);
    for (const TViewRow& row : FViewRows) {
        if (row.NewContainer)
            row.NewContainer->RemoveContainedView(row.View);
        // Moved back, so what the view contains comes back with it.
        if (auto* node = dynamic_cast<PNodeView*>(row.View))
            node->MoveTo(canvas, row.OldLeft, row.OldTop);
        else
            row.View->Move(canvas, -FDx, -FDy);
        // An index of 4 in a container that now holds two views becomes 2, the end.
        if (row.OldContainer)
            row.OldContainer->InsertContainedView(
                std::min(row.OldIdx, row.OldContainer->GetContainedViewCount()), row.View);
    }
    for (int i = 0; i < FDrawnViews.GetCount(); ++i)
        FDrawingPlaces.PutBack(FDrawnViews, i);
    PRelocateModelsCommand::Unexecute();
    NotifyViewsChanged();
}
