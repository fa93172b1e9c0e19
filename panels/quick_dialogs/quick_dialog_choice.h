#pragma once

#include "platform/device/rect.h"

class PCanvas;
class PModel;
class PPoints;
class PView;

// The kinds of quick dialog, one per dialog class.
enum class TQuickDialogClass {
    None,
    General,
    Subsystem,
    CustomObject,
    Classifier,
    State,
    Feature,
    AssociationEnd,
    Message,
    ColMessage,
    Note,
};

// Which dialog to open, over which view, for which element: the element is nil for the
// view's own model, and the index is the element's place in its compartment (-1 for name
// dialogs).
struct TQuickDialogChoice {
    TQuickDialogClass Class = TQuickDialogClass::None;
    PView* View = nullptr;
    PModel* Element = nullptr;
    int Index = -1;

    explicit operator bool() const { return Class != TQuickDialogClass::None; }
};

// The dialog for a double click at a point in diagram units. With hitTest false the
// element's own dialog opens (an association's or a state's name dialog); with it the item,
// end or label under the point decides. A label gives way to its host. Items are found on
// the canvas the view is drawn with.
TQuickDialogChoice SelectQuickDialogClass(PCanvas& canvas, PView* view, TPoint point, bool hitTest);

// Which end of a route a point is nearest to: 0 the first point (tail), 1 the last (head),
// -1 the middle of the middle segment. Ties go to the middle, then to the tail.
int NearestEnd(const PPoints& points, TPoint point);

// The item dialog for an attribute, operation, literal or uninterpreted action that the
// view shows in a visible, non-empty compartment; none otherwise. The index is the item's
// place in its list (an action's counted over entry, do and exit actions).
TQuickDialogChoice ChooseFeatureDialog(PView* view, PModel* element);

// The zoom of the diagram view the view is drawn on (a label's, or a view's inside a
// container, is that of the diagram it belongs to); 1 for a view on none.
double ViewZoom(const PView* view);
// A zoomed length in pixels: the fraction is dropped.
int32_t Truncated(double value);
