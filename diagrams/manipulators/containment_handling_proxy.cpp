/*
 * Keeps one highlighted container in step with the pointer during a drag. TrackOne and TrackMany
 * work out the container and pass it to Track, which swaps the frames. Begin and End only reset
 * the state and draw nothing, so Hide and GetContainer have to be called before End forgets the
 * container.
 */
#include "diagrams/manipulators/containment_handling_proxy.h"

#include "framework/core/typed_range.h"
#include "framework/model/model.h"
#include "framework/views/diagram_view.h"

namespace {

PView* TargetOrNone(PView* target)
{
    return dynamic_cast<PDiagramView*>(target) ? nullptr : target;
}

} // namespace

void PContainmentHandlingProxy::Begin()
{
    FArmed = true;
    FContainer = nullptr;
}

void PContainmentHandlingProxy::End()
{
    FArmed = false;
    FContainer = nullptr;
}

bool PContainmentHandlingProxy::CanMoveInto(PView* view, PView* container)
{
    return view && container && view->GetModel() && container->GetModel() && container->CanContainView(view)
        && container->GetModel()->CanContain(view->GetModel());
}

// True for an empty set; TrackMany turns that case away itself before it reads the first view.
bool PContainmentHandlingProxy::CanMoveAllInto(const POrderedSet& views, PView* container)
{
    for (PView* view : PTypedRange<PView>(views))
        if (!CanMoveInto(view, container))
            return false;
    return true;
}

void PContainmentHandlingProxy::Track(PCanvas& canvas, PView* container)
{
    // The old frame goes before the new one is drawn, even when the container is unchanged, so the
    // exclusive-or calls stay paired.
    if (FContainer)
        FContainer->HideHighlight(canvas);
    FContainer = container;
    if (FContainer)
        FContainer->ShowHighlight(canvas);
}

void PContainmentHandlingProxy::TrackOne(PCanvas& canvas, PView* view, PView* target)
{
    if (!FArmed || !view)
        return;
    target = TargetOrNone(target);
    if (!target)
        Track(canvas, nullptr);
    else
        Track(canvas, CanMoveInto(view, target) ? target : view->GetContainerView());
}

void PContainmentHandlingProxy::TrackMany(PCanvas& canvas, const POrderedSet& views, PView* target)
{
    if (!FArmed || views.IsEmpty())
        return;
    target = TargetOrNone(target);
    if (!target)
        Track(canvas, nullptr);
    else
        Track(canvas,
            CanMoveAllInto(views, target) ? target : static_cast<PView*>(views.GetAt(0))->GetContainerView());
}

// The container is kept, so GetContainer still answers after the frame is gone.
void PContainmentHandlingProxy::Hide(PCanvas& canvas)
{
    if (FArmed && FContainer)
        FContainer->HideHighlight(canvas);
}
