/*
 * Gathers elements by visiting from given roots, then unlinks, relinks or frees them as one group.
 * A command collects first, takes mementos while the links are still intact, and only then
 * disconnects; restoring reads those mementos back by index. The owned order is put right after
 * the relinking.
 */
#include "framework/model/element_closure.h"

#include "framework/model/list_positions.h"

#include "framework/model/element.h"
#include "framework/model/memento.h"
#include "framework/model/model.h"
#include "framework/model/visitor.h"
#include "framework/views/view.h"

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
        // Under All the test short-circuits, so the cast is made only when views are to be left
        // out.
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
    FOwnedPlaces.Clear();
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
    FOwnedPlaces.Clear();
    FMementos.reserve(static_cast<size_t>(FElements.GetCount()));
    // Shared by the whole loop, so many models of one owner can be answered from one table.
    PListPositions positions;
    for (PObject* object : FElements) {
        FMementos.push_back(static_cast<PElement*>(object)->CreateMemento());
        FOwnedPlaces.Record(dynamic_cast<PModel*>(object), positions);
    }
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
    // Mementos pair with elements by index, so elements collected after TakeMementos have none and
    // are passed over.
    for (int i = 0; i < FElements.GetCount() && i < static_cast<int>(FMementos.size()); ++i)
        GetAt(i)->RestoreMemento(*FMementos[static_cast<size_t>(i)]);
}

void PElementClosure::RestoreOwnedOrder()
{
    FOwnedPlaces.Restore();
}

void PElementClosure::FreeAll()
{
    // Owners precede what they own, so going backwards frees parts ahead of their owners.
    for (int i = FElements.GetCount() - 1; i >= 0; --i)
        FreeObject(GetAt(i));
    Clear();
}
