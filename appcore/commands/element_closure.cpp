/*
 * Gathers elements with all that a visitor finds from them, and snapshots, unlinks, restores or
 * frees them as one group. TakeMementos has to run after the last Collect and before
 * DisconnectAll, while the links to be saved still exist.
 */
#include "appcore/commands/element_closure.h"

#include "framework/model/element.h"
#include "framework/model/memento.h"
#include "framework/model/visitor.h"
#include "framework/views/view.h"

TElementClosure::TElementClosure() = default;
TElementClosure::~TElementClosure() = default;

void TElementClosure::Clear()
{
    FElements.Clear();
    FMementos.clear();
}

void TElementClosure::Collect(PElement* root, TFilter filter)
{
    // An element already here came with everything it owns.
    if (!root || FElements.Contains(root))
        return;
    PReferenceCollectionVisitor visitor;
    root->Accept(visitor);
    for (int i = 0; i < visitor.GetObjectCount(); ++i) {
        PElement* element = visitor.GetObjectAt(i);
        if (filter == TFilter::NoViews && dynamic_cast<PView*>(element))
            continue;
        FElements.Add(element);
    }
}

void TElementClosure::TakeMementos()
{
    FMementos.clear();
    FMementos.reserve(static_cast<size_t>(FElements.GetCount()));
    for (PObject* object : FElements)
        FMementos.push_back(static_cast<PElement*>(object)->CreateMemento());
}

PElement* TElementClosure::GetAt(int index) const
{
    return static_cast<PElement*>(FElements.GetAt(index));
}

void TElementClosure::DisconnectAll()
{
    for (PObject* object : FElements)
        static_cast<PElement*>(object)->Disconnect();
}

void TElementClosure::RestoreAll()
{
    // Snapshot i belongs to element i. The second bound stops the loop when there are fewer
    // snapshots than elements, for instance when none were taken.
    for (int i = 0; i < FElements.GetCount() && i < static_cast<int>(FMementos.size()); ++i)
        GetAt(i)->RestoreMemento(*FMementos[static_cast<size_t>(i)]);
}

void TElementClosure::FreeAll()
{
    // Runs backwards, so what was collected last is freed first; Clear then drops the pointers,
    // which no longer lead anywhere.
    for (int i = FElements.GetCount() - 1; i >= 0; --i)
        FreeObject(GetAt(i));
    Clear();
}
