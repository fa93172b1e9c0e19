/*
 * Works out what a deletion takes along and changes the two given sets in place.
 * ComputeDeleteClosure alternates ModelPhase, which follows owned models, relationships and views,
 * with ViewPhase, which follows sub-views, edges and labels found through TAttachments. Both walk
 * a set by index while appending to it, so new members are visited in the same pass; this relies
 * on Add ignoring what is already present. CannotGo decides which models are dropped again, and
 * CanBeDeletedAlone asks it the same question with an empty set.
 */
#include "appcore/application/delete_closure.h"

#include "framework/core/ordered_set.h"
#include "framework/model/diagram.h"
#include "framework/model/document.h"
#include "framework/views/diagram_view.h"
#include "framework/views/edge_parasitic_view.h"
#include "framework/views/edge_view.h"
#include "umlmodel/generated/uml_model_element.h"
#include "umlmodel/uml_query.h"

#include <unordered_map>
#include <vector>

namespace {

// A part that cannot be deleted on its own.
bool IsDependentPart(const PModel* model)
{
    if (IsOf(model, "UMLAssociationEnd") || IsOf(model, "UMLLinkEnd"))
        return true;
    // An action counts as a part only while a stimulus or message refers to it, and a composite
    // state, below, only while it refers to a state machine.
    if (IsOf(model, "UMLAction"))
        return model->MOF_GetReference("Stimulus") || model->MOF_GetReference("Message");
    if (IsOf(model, "UMLCompositeState"))
        return model->MOF_GetReference("StateMachine") != nullptr;
    return false;
}

// Rule 1 of the model phase: the model leaves the set.
bool CannotGo(const PModel* model, const POrderedSet& models)
{
    if (IsOf(model, "UMLProject"))
        return true;
    // The qualified call bypasses any override of GetOwner, so this is the owner as PModel itself
    // reports it.
    return IsDependentPart(model) && !models.Contains(model->PModel::GetOwner());
}

} // namespace

bool CanBeDeletedAlone(const PModel* model)
{
    // With an empty set no owner is present, so a dependent part fails here. Null gives false.
    return model && !CannotGo(model, POrderedSet {});
}

namespace {

// The edges and the labels that hang on each view of a diagram view, in drawing order; built
// once per diagram view, so that each view finds its own without scanning the drawing.
class TAttachments {
public:
    const std::vector<PView*>& EdgesAt(PDiagramView* diagramView, const PView* view)
    {
        return Find(Of(diagramView).Edges, view);
    }
    const std::vector<PView*>& LabelsOn(PDiagramView* diagramView, const PView* edge)
    {
        return Find(Of(diagramView).Labels, edge);
    }

private:
    using TIndex = std::unordered_map<const PView*, std::vector<PView*>>;
    struct TDrawing {
        TIndex Edges;
        TIndex Labels;
    };

    const std::vector<PView*>& Find(const TIndex& index, const PView* view) const
    {
        const auto it = index.find(view);
        return it == index.end() ? FNone : it->second;
    }
    TDrawing& Of(PDiagramView* diagramView)
    {
        // Filled on the first request for a diagram view and then reused, so the drawing must not
        // change while this object lives. References handed out stay good as more drawings are
        // added, since unordered_map does not move its elements.
        auto [it, made] = FDrawings.try_emplace(diagramView);
        if (!made)
            return it->second;
        for (int i = 0; i < diagramView->GetOwnedViewCount(); ++i) {
            PView* owned = diagramView->GetOwnedViewAt(i);
            if (auto* edge = dynamic_cast<PEdgeView*>(owned)) {
                if (edge->GetTail())
                    it->second.Edges[edge->GetTail()].push_back(edge);
                // An edge from A to B is listed under both; one from A back to A is listed once.
                if (edge->GetHead() && edge->GetHead() != edge->GetTail())
                    it->second.Edges[edge->GetHead()].push_back(edge);
            }
            if (IsOf(owned, "UMLColStimulusView") || IsOf(owned, "UMLColMessageView"))
                if (PEdgeView* host = static_cast<PEdgeParasiticView*>(owned)->GetHostEdge())
                    it->second.Labels[host].push_back(owned);
        }
        return it->second;
    }

    std::unordered_map<const PDiagramView*, TDrawing> FDrawings;
    const std::vector<PView*> FNone {};
};

void ModelPhase(POrderedSet& models, POrderedSet& views, int from)
{
    int i = from;
    while (i < models.GetCount()) {
        auto* model = static_cast<PModel*>(models.GetAt(i));
        // Say a part P is at 0 and its owner O at 1, and O is itself a part whose owner is absent.
        // P passes, O is deleted at 1, the scan finds P stranded and sets i to 0, and P is deleted
        // too. With no stranded part i stays put, since the next model has moved into its place.
        if (CannotGo(model, models)) {
            models.Delete(i);
            // A part kept for this owner cannot stay without it: the first such is next.
            for (int k = 0; k < i; ++k)
                if (CannotGo(static_cast<PModel*>(models.GetAt(k)), models)) {
                    i = k;
                    break;
                }
            continue;
        }
        for (int k = 0; k < model->GetOwnedModelCount(); ++k)
            models.Add(model->GetOwnedModelAt(k));
        if (auto* element = dynamic_cast<PUMLModelElement*>(model))
            CollectAttachedRelationships(element, models);
        for (int k = 0; k < model->GetViewCount(); ++k)
            views.Add(model->GetViewAt(k));
        if (auto* diagram = dynamic_cast<PDiagram*>(model))
            if (PDiagramView* diagramView = diagram->GetDiagramView()) {
                views.Add(diagramView);
                for (int k = 0; k < diagramView->GetOwnedViewCount(); ++k)
                    views.Add(diagramView->GetOwnedViewAt(k));
            }
        ++i;
    }
}

void ViewPhase(POrderedSet& views, TAttachments& attachments, int from)
{
    int i = from;
    while (i < views.GetCount()) {
        auto* view = static_cast<PView*>(views.GetAt(i));
        for (int k = 0; k < view->GetSubViewCount(); ++k)
            views.Add(view->GetSubViewAt(k));
        if (PDiagramView* diagramView = view->GetDiagramView(); diagramView && diagramView != view) {
            for (PView* edge : attachments.EdgesAt(diagramView, view))
                views.Add(edge);
            const std::string_view label = IsOf(view, "UMLLinkView") ? "UMLColStimulusView"
                : IsOf(view, "UMLAssociationRoleView")               ? "UMLColMessageView"
                                                                     : "";
            if (!label.empty())
                for (PView* hosted : attachments.LabelsOn(diagramView, view))
                    if (IsOf(hosted, label))
                        views.Add(hosted);
        }
        // The check comes after the additions, so a read-only view that is dropped has still
        // passed on its sub-views, edges and labels, each judged later by its own document. A view
        // without a document is kept.
        const PDocument* document = view->GetContainingDocument();
        if (document && document->IsReadOnly()) {
            views.Delete(i);
            continue;
        }
        ++i;
    }
}

} // namespace

void ComputeDeleteClosure(POrderedSet& models, POrderedSet& views)
{
    TAttachments attachments;
    int modelsFrom = 0;
    int viewsFrom = 0;
    // A message or stimulus added for a view that goes takes its views on other diagrams
    // along (and what those take), so no view is left showing a deleted model.
    while (modelsFrom < models.GetCount() || viewsFrom < views.GetCount()) {
        ModelPhase(models, views, modelsFrom);
        ViewPhase(views, attachments, viewsFrom);
        // Taken before the loop below adds models, so the next round starts at exactly those.
        // Example: a message is shown in two diagrams and one of its views is given. Round one
        // adds the message; round two adds the other view, and if nothing further turns up the
        // counts match and the loop ends.
        modelsFrom = models.GetCount();
        viewsFrom = views.GetCount();
        // Only models grows in here, so walking views stays valid.
        for (PObject* object : views) {
            auto* view = static_cast<PView*>(object);
            if (IsOf(view, "UMLColMessageView") || IsOf(view, "UMLColStimulusView")
                || IsOf(view, "UMLSeqMessageView") || IsOf(view, "UMLSeqStimulusView"))
                models.Add(view->GetModel());
        }
    }
}
