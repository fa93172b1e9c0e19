#pragma once

#include "framework/core/free_notification.h"
#include "framework/core/ordered_set.h"

#include <cstdint>
#include <functional>

class PDiagram;
class PDiagramView;
class PModel;
class PView;
struct PClassInfo;

// What the user has selected: the active diagram view, the views selected on it (kept by the
// diagram view itself, through each view's Selected flag) and a set of models, which holds
// the models of the selected views and models chosen without a view (in the explorer, or the
// diagram after an area selection that caught nothing). The set and the active diagram view
// are not owned; a model or diagram view that is freed leaves them silently, so nothing here
// ever names a freed element.
//
// Each operation fires its event as the rules beside it say; the two helpers ClearModels and
// ClearViews change the selection without an event.
class PSelectionManager : private PFreeNotificationListener {
public:
    using NotifyEvent = std::function<void(PSelectionManager& sender)>;

    PSelectionManager();
    ~PSelectionManager();
    PSelectionManager(const PSelectionManager&) = delete;
    PSelectionManager& operator=(const PSelectionManager&) = delete;

    NotifyEvent OnSelectionChanged;
    NotifyEvent OnActiveDiagramChanged;

    int GetSelectedModelCount() const { return FModels.GetCount(); }
    // Nil out of range.
    PModel* GetSelectedModelAt(int index) const;
    // 0 without an active diagram view.
    int GetSelectedViewCount() const;
    // Raises ERangeError without an active diagram view; nil out of range.
    PView* GetSelectedViewAt(int index) const;
    bool IsModelSelected(const PModel* model) const;
    // Each clears the set first.
    void GetSelectedModels(POrderedSet& models) const;
    void GetSelectedViews(POrderedSet& views) const;
    // Only views of the class or a subclass.
    void GetSelectedViewsOfClass(POrderedSet& views, const PClassInfo& viewClass) const;

    PDiagramView* GetActiveDiagramView() const { return FActiveDiagramView; }
    // The active diagram view's diagram; nil without one.
    PDiagram* GetActiveDiagram() const;
    // Fires OnActiveDiagramChanged when the view differs from the current one. The models
    // follow the diagram view brought to the front: those of the views selected on the one
    // left behind leave, and when the new one has views selected, their models are the
    // selection; OnSelectionChanged follows when the models changed. Each diagram view keeps
    // its own selected views. The diagram left behind leaves the models too; when it was
    // among them, the new one takes its place unless views are selected on it.
    void SetActiveDiagramView(PDiagramView* diagramView);
    // Models := those of the active diagram view's selected views, after views were selected
    // on the diagram view itself (a paste). Fires when the models change.
    void SelectModelsOfSelectedViews();

    // Models := {model} (none for nil), no view selected. Fires unless nothing changes.
    void SelectModel(PModel* model);
    // Fires when the model was selected.
    void DeselectModel(PModel* model);
    // With an active diagram view: the view alone and its model. Fires then. A view of
    // another diagram view changes nothing.
    void SelectView(PView* view);
    // The view and its model leave the selection. Always fires.
    void DeselectView(PView* view);
    // The view and its model join the selection. Fires unless the view is not one of the
    // active diagram view's, which changes nothing.
    void SelectAdditionalView(PView* view);
    // Fires unless the model is nil.
    void SelectAdditionalModel(PModel* model);
    // With an active diagram view: the views meeting the rectangle join the selected ones;
    // models := those of all selected views, or the diagram when no view is selected. Fires then.
    void SelectArea(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // As SelectArea, keeping the models and never adding the diagram.
    void SelectAdditionalArea(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // Every view tree of the active diagram view and their models. Always fires.
    void SelectAll();
    // Always fires.
    void DeselectAll();
    // Fires when there were models.
    void DeselectAllModels();
    // Keeps the models; fires when a view was selected.
    void DeselectAllViews();
    // Each given model that is selected leaves; each given view that is selected is
    // deselected. Fires when anything changed.
    void DeselectElements(const POrderedSet& models, const POrderedSet& views);

private:
    void ObjectFreed(PObject* object) noexcept override;
    bool IsOnActiveDiagram(const PView* view) const;

    void AddModel(PModel* model);
    void RemoveModel(PModel* model);
    void ClearModels();
    void ClearViews();
    // Models of the active diagram view's selected views; the diagram when there are none
    // and `orDiagram`.
    void AddModelsOfSelectedViews(bool orDiagram);
    void SelectInArea(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void SelectionChanged();
    // Whether the models are the given ones, in any order.
    bool HasModels(const POrderedSet& models) const;

    POrderedSet FModels;
    PDiagramView* FActiveDiagramView = nullptr;
};
