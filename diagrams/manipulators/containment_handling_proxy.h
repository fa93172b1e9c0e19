#pragma once

class PCanvas;
class POrderedSet;
class PView;

// Follows the container view under dragged views while the select handler moves them: it
// frames the view they would be moved into and answers it at the release. It draws its frame
// in exclusive-or, so showing and hiding alternate. The views are not owned.
class PContainmentHandlingProxy {
public:
    // Armed, no container.
    void Begin();
    // Disarmed, no container.
    void End();
    bool GetArmed() const { return FArmed; }
    // The container the dragged views would go into; nil: the diagram itself.
    PView* GetContainer() const { return FContainer; }

    // While armed: the target when it may take the view, the view's own container when it
    // refuses, the diagram (nil) without a target; framed. A target that is the diagram view
    // itself counts as none.
    void TrackOne(PCanvas& canvas, PView* view, PView* target);
    // The same for a set of views (not empty), falling back to the first view's container.
    void TrackMany(PCanvas& canvas, const POrderedSet& views, PView* target);
    // While armed: the container's frame is taken away.
    void Hide(PCanvas& canvas);

    // Both views have models, the container may hold the view and its model the view's model;
    // never a view into itself or into a view nested in it.
    static bool CanMoveInto(PView* view, PView* container);
    static bool CanMoveAllInto(const POrderedSet& views, PView* container);

private:
    void Track(PCanvas& canvas, PView* container);

    bool FArmed = true;
    PView* FContainer = nullptr;
};
