/*
 * Notes the index of each view in its diagram view and puts views back there one at a time. Record
 * fills `kept` and the two member lists in step, so PutBack needs that same set with its order
 * unchanged.
 */
#include "appcore/commands/drawing_places.h"

#include "framework/views/diagram_view.h"

#include <algorithm>
#include <tuple>

void TDrawingPlaces::Record(const POrderedSet& views, POrderedSet& kept)
{
    std::vector<std::tuple<int, PView*, PDiagramView*>> owned;
    for (PObject* object : views) {
        auto* view = dynamic_cast<PView*>(object);
        if (PDiagramView* diagramView = view ? view->GetOwnerDiagramView() : nullptr)
            owned.emplace_back(diagramView->IndexOfOwnedView(view), view, diagramView);
    }
    std::stable_sort(owned.begin(), owned.end(),
        [](const auto& a, const auto& b) { return std::get<0>(a) < std::get<0>(b); });
    // Emptied only after `views` has been read.
    kept.Clear();
    FDiagramViews.clear();
    FIndices.clear();
    for (const auto& [index, view, diagramView] : owned) {
        kept.Add(view);
        FDiagramViews.push_back(diagramView);
        FIndices.push_back(index);
    }
}

void TDrawingPlaces::PutBack(const POrderedSet& kept, int i) const
{
    auto* view = static_cast<PView*>(kept.GetAt(i));
    PDiagramView* diagramView = FDiagramViews[static_cast<size_t>(i)];
    // Taken out first, so the count that limits the index below does not include the view itself.
    diagramView->RemoveOwnedView(view);
    diagramView->InsertOwnedView(
        std::min(FIndices[static_cast<size_t>(i)], diagramView->GetOwnedViewCount()), view);
}
