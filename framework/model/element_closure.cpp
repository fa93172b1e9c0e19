#include "framework/model/element_closure.h"

#include "framework/model/list_positions.h"

#include "framework/model/element.h"
#include "framework/model/memento.h"
#include "framework/model/model.h"
#include "framework/model/visitor.h"
#include "framework/views/view.h"

#include <algorithm>

namespace {

// Adds what it visits straight to the closure, skipping views when asked.
class TClosureVisitor : public PVisitor {
public:
    TClosureVisitor(POrderedSet& into, PElementClosure::TFilter filter)
        : FInto(into)
        , FFilter(filter)
    {
    }
    void Visit(PElement* element) override
    {
        if (FFilter == PElementClosure::TFilter::All || !dynamic_cast<PView*>(element))
            FInto.Add(element);
    }

private:
    POrderedSet& FInto;
    PElementClosure::TFilter FFilter;
};

} // namespace

PElementClosure::PElementClosure() = default;
PElementClosure::~PElementClosure() = default;

void PElementClosure::Clear()
{
    FElements.Clear();
    FMementos.clear();
    FOwnedPlaces.clear();
}

void PElementClosure::Collect(PElement* root, TFilter filter)
{
    // An element already here came with everything it owns.
    if (!root || FElements.Contains(root))
        return;
    TClosureVisitor visitor(FElements, filter);
    root->Accept(visitor);
}

void PElementClosure::TakeMementos()
{
    FMementos.clear();
    FOwnedPlaces.clear();
    FMementos.reserve(static_cast<size_t>(FElements.GetCount()));
    PListPositions positions;
    for (PObject* object : FElements) {
        FMementos.push_back(static_cast<PElement*>(object)->CreateMemento());
        auto* model = dynamic_cast<PModel*>(object);
        if (PModel* owner = model ? model->PModel::GetOwner() : nullptr)
            FOwnedPlaces.push_back({ owner, model, positions.IndexOfOwnedModel(owner, model) });
    }
    std::stable_sort(FOwnedPlaces.begin(), FOwnedPlaces.end(),
        [](const TOwnedPlace& a, const TOwnedPlace& b) { return a.Index < b.Index; });
}

PElement* PElementClosure::GetAt(int index) const
{
    return static_cast<PElement*>(FElements.GetAt(index));
}

void PElementClosure::DisconnectAll()
{
    for (PObject* object : FElements)
        static_cast<PElement*>(object)->Disconnect();
}

void PElementClosure::RestoreAll()
{
    for (int i = 0; i < FElements.GetCount() && i < static_cast<int>(FMementos.size()); ++i)
        GetAt(i)->RestoreMemento(*FMementos[static_cast<size_t>(i)]);
}

void PElementClosure::RestoreOwnedOrder()
{
    PListPositions positions;
    const bool inPlace = std::all_of(FOwnedPlaces.begin(), FOwnedPlaces.end(), [&](const TOwnedPlace& place) {
        return place.Model->PModel::GetOwner() != place.Owner
            || positions.IndexOfOwnedModel(place.Owner, place.Model) == place.Index;
    });
    if (inPlace)
        return;
    // All out first, then each in at its place, ascending: the parts that stayed keep their
    // order between them.
    std::vector<const TOwnedPlace*> moved;
    for (const TOwnedPlace& place : FOwnedPlaces)
        if (place.Model->PModel::GetOwner() == place.Owner) {
            place.Owner->RemoveOwnedModel(place.Model);
            moved.push_back(&place);
        }
    for (const TOwnedPlace* place : moved)
        place->Owner->InsertOwnedModel(
            std::min(place->Index, place->Owner->GetOwnedModelCount()), place->Model);
}

void PElementClosure::FreeAll()
{
    for (int i = FElements.GetCount() - 1; i >= 0; --i)
        FreeObject(GetAt(i));
    Clear();
}
