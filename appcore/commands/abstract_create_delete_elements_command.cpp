/*
 * Gathers the elements that a creating or deleting command takes into or out of the model, and
 * unlinks, frees and reports them through two closures, one for models and one for views.
 * BeforeExecute fills the closures before it takes their snapshots, since a snapshot can cover
 * only what was collected. ExecuteOrPutBack runs that step and the first Reexecute, and marks the
 * command as not executed when either fails.
 */
#include "appcore/commands/abstract_create_delete_elements_command.h"

#include "framework/model/diagram.h"
#include "framework/views/diagram_view.h"

MORVANE_DEFINE_CLASS_NO_FACTORY(PAbstractCreateDeleteElementsCommand, PAbstractCommand)

PAbstractCreateDeleteElementsCommand::~PAbstractCreateDeleteElementsCommand() = default;

void PAbstractCreateDeleteElementsCommand::CollectClosures()
{
    FModelClosure.Clear();
    FViewClosure.Clear();
    // Constraints and tagged values go with the models that hold them: left out, they would
    // stay unlinked and never be freed.
    for (PObject* object : FModels)
        FModelClosure.Collect(static_cast<PElement*>(object), PElementClosure::TFilter::NoViews);
    for (PObject* object : FModels)
        if (auto* diagram = dynamic_cast<PDiagram*>(object))
            FViewClosure.Collect(diagram->GetDiagramView(), PElementClosure::TFilter::All);
    for (PObject* object : FViews)
        FViewClosure.Collect(static_cast<PElement*>(object), PElementClosure::TFilter::All);
}

void PAbstractCreateDeleteElementsCommand::BeforeExecute()
{
    CollectClosures();
    FModelClosure.TakeMementos();
    FViewClosure.TakeMementos();
}

void PAbstractCreateDeleteElementsCommand::FreeElements(bool stillLinked)
{
    if (stillLinked) {
        CollectClosures();
        FModelClosure.DisconnectAll();
        FViewClosure.DisconnectAll();
    }
    // The view closure goes first, while the models its views may refer to still exist. The two
    // sets are emptied afterwards because their pointers would dangle.
    FViewClosure.FreeAll();
    FModelClosure.FreeAll();
    FModels.Clear();
    FViews.Clear();
}

void PAbstractCreateDeleteElementsCommand::NotifyCreated()
{
    if (OnElementsCreated)
        OnElementsCreated(this, FModels, FViews);
}

void PAbstractCreateDeleteElementsCommand::NotifyDeleting()
{
    if (OnElementsDeleting)
        OnElementsDeleting(this, FModels, FViews);
}

void PAbstractCreateDeleteElementsCommand::NotifyDeleted()
{
    if (OnElementsDeleted)
        OnElementsDeleted(this);
}

void PAbstractCreateDeleteElementsCommand::ExecuteOrPutBack(const std::function<void()>& putBack)
{
    // BeforeExecute has a try of its own: when it fails, Reexecute has not unlinked anything yet,
    // so putBack is not called.
    try {
        BeforeExecute();
    } catch (...) {
        SetExecuted(false);
        throw;
    }
    try {
        Reexecute();
    } catch (...) {
        try {
            putBack();
        } catch (...) {
            // The failure that stopped the first run is the one to report.
        }
        SetExecuted(false);
        // The inner handler has ended by now, so this rethrows the exception of Reexecute and not
        // one from putBack.
        throw;
    }
}
