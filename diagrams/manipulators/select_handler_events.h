#pragma once

#include <cstdint>
#include <functional>
#include <utility>

class PEdgeView;
class PNodeView;
class PParasiticView;
class PPoints;
class PView;

// The requests of the select handler and its manipulators, in order; one listener each, which
// the host turns into selection changes and application-object operations. Coordinates are
// diagram units; alpha is in radians. Points stay the sender's: a listener copies them.
struct PSelectHandlerEvents {
    using ViewEvent = std::function<void(PView* view)>;
    using AreaEvent = std::function<void(int32_t x1, int32_t y1, int32_t x2, int32_t y2)>;
    using QuickDialogEvent = std::function<void(PView* view, int32_t x, int32_t y)>;
    using MoveViewEvent = std::function<void(PView* view, int32_t dx, int32_t dy)>;
    using MoveViewIntoEvent = std::function<void(PView* view, int32_t dx, int32_t dy, PView* container)>;
    using MoveViewsEvent = std::function<void(int32_t dx, int32_t dy)>;
    using MoveViewsIntoEvent = std::function<void(int32_t dx, int32_t dy, PView* container)>;
    using MoveParasiticViewEvent = std::function<void(PParasiticView* view, double alpha, double distance)>;
    using ResizeNodeEvent
        = std::function<void(PNodeView* view, int32_t left, int32_t top, int32_t right, int32_t bottom)>;
    using ReshapeEdgeEvent = std::function<void(PEdgeView* edge, const PPoints& points)>;
    using ReconnectEdgeEvent
        = std::function<void(PEdgeView* edge, const PPoints& points, PView* newEnd, bool tailEnd)>;

    ViewEvent OnSelectView;
    ViewEvent OnDeselectView;
    ViewEvent OnSelectAdditionalView;
    AreaEvent OnSelectArea;
    // The view's quick dialog at the point; nil view: the view a tool has just made.
    QuickDialogEvent OnQuickDialog;
    MoveViewEvent OnMoveView;
    // Container nil: the diagram itself.
    MoveViewIntoEvent OnMoveViewInto;
    MoveViewsEvent OnMoveSelectedViews;
    MoveViewsIntoEvent OnMoveSelectedViewsInto;
    MoveParasiticViewEvent OnMoveParasiticView;
    ResizeNodeEvent OnResizeNode;
    ReshapeEdgeEvent OnReshapeEdge;
    ReconnectEdgeEvent OnReconnectEdge;
};

// Calls the listener when there is one.
template <class Event, class... Args> void Fire(const Event& event, Args&&... args)
{
    if (event)
        event(std::forward<Args>(args)...);
}
