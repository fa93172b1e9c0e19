/*
 * Keeps two linked selections in step: a set of models held here, and the selected views, whose
 * state lives in the active diagram view. Public operations change one or both through the private
 * add, remove and clear helpers and then report through SelectionChanged, some of them only when
 * something really changed. A model entering the set is registered for a free notification and
 * unregistered when taken out, so new code should change FModels through those helpers.
 */
#include "diagrams/selection/selection_manager.h"

#include "diagrams/views/diagram_pictures.h"
#include "framework/core/class_info.h"
#include "framework/model/diagram.h"
#include "framework/model/model.h"
#include "framework/views/diagram_view.h"
#include "nls/messages/message_table.h"
#include "platform/rtl/exceptions.h"

PSelectionManager::PSelectionManager() = default;

PSelectionManager::~PSelectionManager()
{
    // Models and the diagram view can outlive the manager. Their registrations are withdrawn so
    // that a later free does not notify a destroyed listener.
    ClearModels();
    RemoveFreeNotification(FActiveDiagramView, this);
}

void PSelectionManager::ObjectFreed(PObject* object) noexcept
{
    // Models and the diagram view share this callback, so both places are tried. The object is
    // already going away, so its pointer only identifies it and is not dereferenced here.
    FModels.Remove(object);
    if (object == FActiveDiagramView)
        FActiveDiagramView = nullptr;
}

PModel* PSelectionManager::GetSelectedModelAt(int index) const
{
    // The cast holds because AddModel, the one place that adds to the set, takes a PModel.
    return static_cast<PModel*>(FModels.GetAt(index));
}

int PSelectionManager::GetSelectedViewCount() const
{
    return FActiveDiagramView ? FActiveDiagramView->GetSelectedViewCount() : 0;
}

PView* PSelectionManager::GetSelectedViewAt(int index) const
{
    if (!FActiveDiagramView)
        throw ERangeError(MessageText(TMessageKey::ERR_OUT_OF_RANGE));
    return FActiveDiagramView->GetSelectedViewAt(index);
}

bool PSelectionManager::IsModelSelected(const PModel* model) const
{
    return FModels.Contains(model);
}

void PSelectionManager::GetSelectedModels(POrderedSet& models) const
{
    models.Assign(FModels);
}

void PSelectionManager::GetSelectedViews(POrderedSet& views) const
{
    views.Clear();
    // Without an active diagram view the count is 0, so the null pointer is not reached.
    for (int i = 0; i < GetSelectedViewCount(); ++i)
        views.Add(FActiveDiagramView->GetSelectedViewAt(i));
}

void PSelectionManager::GetSelectedViewsOfClass(POrderedSet& views, const PClassInfo& viewClass) const
{
    views.Clear();
    for (int i = 0; i < GetSelectedViewCount(); ++i) {
        PView* view = FActiveDiagramView->GetSelectedViewAt(i);
        if (view->GetClass().InheritsFrom(viewClass))
            views.Add(view);
    }
}

PDiagram* PSelectionManager::GetActiveDiagram() const
{
    return FActiveDiagramView ? FActiveDiagramView->GetDiagram() : nullptr;
}

void PSelectionManager::SetActiveDiagramView(PDiagramView* diagramView)
{
    if (diagramView == FActiveDiagramView)
        return;
    // What the inspector and the menus act on is what the diagram in front shows selected:
    // an element selected on a diagram out of sight must not take the edits, nor that
    // diagram itself. A selected diagram hands its place to the one brought to the front.
    const POrderedSet before = FModels;
    PDiagram* left = GetActiveDiagram();
    const bool diagramSelected = left && FModels.Contains(left);
    // Must run before FActiveDiagramView is replaced, as the count and the views are still those
    // of the diagram being left. Models chosen without a view stay for now.
    for (int i = 0; i < GetSelectedViewCount(); ++i)
        RemoveModel(FActiveDiagramView->GetSelectedViewAt(i)->GetModel());
    RemoveModel(left);
    RemoveFreeNotification(FActiveDiagramView, this);
    FActiveDiagramView = diagramView;
    AddFreeNotification(diagramView, this);
    // Say the models are A, from a view on the old diagram, and P, picked in the explorer. If the
    // new diagram has B selected, the result is {B}; if it has no view selected, P alone remains.
    if (GetSelectedViewCount() > 0) {
        ClearModels();
        AddModelsOfSelectedViews(false);
    } else if (diagramSelected) {
        AddModel(GetActiveDiagram());
    }
    if (OnActiveDiagramChanged)
        OnActiveDiagramChanged(*this);
    // Comparing with the earlier set means that a model selected on both diagrams, which leaves
    // and comes back above, causes no event by itself.
    if (!HasModels(before))
        SelectionChanged();
}

void PSelectionManager::SelectModelsOfSelectedViews()
{
    const POrderedSet before = FModels;
    ClearModels();
    AddModelsOfSelectedViews(false);
    if (!HasModels(before))
        SelectionChanged();
}

bool PSelectionManager::HasModels(const POrderedSet& models) const
{
    // With equal counts and no duplicates, finding each given model in FModels is enough: {A, B}
    // matches {B, A}.
    if (models.GetCount() != FModels.GetCount())
        return false;
    for (PObject* model : models)
        if (!FModels.Contains(model))
            return false;
    return true;
}

void PSelectionManager::SelectModel(PModel* model)
{
    // Worked out before the clearing below. A model that is already the only one still counts as a
    // change while a view is selected, because that view is about to be deselected.
    const bool unchanged = GetSelectedViewCount() == 0
        && (model ? FModels.GetCount() == 1 && FModels.GetAt(0) == model : FModels.IsEmpty());
    ClearModels();
    AddModel(model);
    ClearViews();
    if (!unchanged)
        SelectionChanged();
}

void PSelectionManager::DeselectModel(PModel* model)
{
    if (!IsModelSelected(model))
        return;
    RemoveModel(model);
    SelectionChanged();
}

bool PSelectionManager::IsOnActiveDiagram(const PView* view) const
{
    return FActiveDiagramView && view && view->GetDiagramView() == FActiveDiagramView;
}

void PSelectionManager::SelectView(PView* view)
{
    // A null view passes this check when a diagram is active, and then both selections are simply
    // emptied.
    if (!FActiveDiagramView || (view && !IsOnActiveDiagram(view)))
        return;
    ClearModels();
    ClearViews();
    if (view) {
        view->SetSelected(true);
        AddModel(view->GetModel());
    }
    SelectionChanged();
}

void PSelectionManager::DeselectView(PView* view)
{
    if (view) {
        view->SetSelected(false);
        RemoveModel(view->GetModel());
    }
    SelectionChanged();
}

void PSelectionManager::SelectAdditionalView(PView* view)
{
    if (view && !IsOnActiveDiagram(view))
        return;
    if (view) {
        view->SetSelected(true);
        AddModel(view->GetModel());
    }
    SelectionChanged();
}

void PSelectionManager::SelectAdditionalModel(PModel* model)
{
    if (!model)
        return;
    AddModel(model);
    SelectionChanged();
}

void PSelectionManager::SelectArea(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (!FActiveDiagramView)
        return;
    SelectInArea(x1, y1, x2, y2);
    // The models are rebuilt from the views, so the views must be selected first. With A already
    // selected and B inside the rectangle, the models become {A, B}.
    ClearModels();
    AddModelsOfSelectedViews(true);
    SelectionChanged();
}

void PSelectionManager::SelectAdditionalArea(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (!FActiveDiagramView)
        return;
    SelectInArea(x1, y1, x2, y2);
    // The set is not cleared first, so models picked without a view survive.
    AddModelsOfSelectedViews(false);
    SelectionChanged();
}

void PSelectionManager::SelectAll()
{
    ClearViews();
    ClearModels();
    if (FActiveDiagramView) {
        FActiveDiagramView->SelectAll();
        AddModelsOfSelectedViews(false);
    }
    SelectionChanged();
}

void PSelectionManager::DeselectAll()
{
    ClearModels();
    ClearViews();
    SelectionChanged();
}

void PSelectionManager::DeselectAllModels()
{
    if (FModels.IsEmpty())
        return;
    ClearModels();
    SelectionChanged();
}

void PSelectionManager::DeselectAllViews()
{
    if (GetSelectedViewCount() == 0)
        return;
    ClearViews();
    SelectionChanged();
}

void PSelectionManager::DeselectElements(const POrderedSet& models, const POrderedSet& views)
{
    bool changed = false;
    for (PObject* item : models) {
        auto* model = dynamic_cast<PModel*>(item);
        if (model && IsModelSelected(model)) {
            RemoveModel(model);
            changed = true;
        }
    }
    for (PObject* item : views) {
        auto* view = dynamic_cast<PView*>(item);
        if (view && view->GetSelected()) {
            view->SetSelected(false);
            // The flag is read back, so a view that stays selected does not count as a change. The
            // call above stands apart from the || so that it runs even once changed is true.
            changed = changed || !view->GetSelected();
        }
    }
    if (changed)
        SelectionChanged();
}

void PSelectionManager::AddModel(PModel* model)
{
    // Null is dropped here, so callers can pass the model of a view that has none. The Contains
    // check keeps one registration per model, to match the single removal in RemoveModel.
    if (!model || FModels.Contains(model))
        return;
    FModels.Add(model);
    AddFreeNotification(model, this);
}

void PSelectionManager::RemoveModel(PModel* model)
{
    if (!model || !FModels.Contains(model))
        return;
    FModels.Remove(model);
    RemoveFreeNotification(model, this);
}

void PSelectionManager::ClearModels()
{
    // Has to come before the set is emptied, since the set is what tells which models are
    // registered.
    for (PObject* model : FModels)
        RemoveFreeNotification(model, this);
    FModels.Clear();
}

void PSelectionManager::ClearViews()
{
    if (FActiveDiagramView)
        FActiveDiagramView->DeselectAll();
}

void PSelectionManager::AddModelsOfSelectedViews(bool orDiagram)
{
    const int count = GetSelectedViewCount();
    for (int i = 0; i < count; ++i)
        AddModel(FActiveDiagramView->GetSelectedViewAt(i)->GetModel());
    // A caller passing orDiagram must already have checked for an active diagram view, as
    // SelectArea does; with false, a missing one just adds nothing.
    if (orDiagram && count == 0)
        AddModel(FActiveDiagramView->GetDiagram());
}

// The editor's canvas when the diagram is open in one; else the shared measuring canvas, so
// a script can select an area of a diagram no editor shows.
void PSelectionManager::SelectInArea(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    PCanvas* canvas = FActiveDiagramView->GetCanvas();
    FActiveDiagramView->SelectInRect(canvas ? *canvas : MeasuringCanvas(), x1, y1, x2, y2);
}

void PSelectionManager::SelectionChanged()
{
    // Calling an empty std::function throws, so an unset handler is skipped.
    if (OnSelectionChanged)
        OnSelectionChanged(*this);
}
