/*
 * Holds what views share: their place in the view tree, links to them from other views, selection,
 * inherited style, drawing and hit testing. A view sits in a parent's sub-view list and may also
 * be a contained view of that parent or be owned by a diagram view. The methods that change these
 * relations update both sides together, so lists and back pointers must not be edited apart. Draw
 * arranges the tree before painting it, while Move, Accept and GetViewAt walk the sub-views
 * recursively.
 */
#include "framework/views/view.h"

#include "framework/drawing/canvas.h"
#include "framework/drawing/plane_geometry.h"
#include "framework/drawing/zoom.h"
#include "framework/model/element_cast.h"
#include "framework/model/model.h"
#include "framework/model/visitor.h"
#include "framework/views/diagram_view.h"
#include "framework/views/view_limits.h"
#include "platform/rtl/colors.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/exceptions.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

MORVANE_DEFINE_CLASS(PView, PElement)

namespace {

// Grows a box in 64 bits, so the empty box's extremes cannot wrap.
struct PWideBox {
    int64_t Left, Top, Right, Bottom;

    PWideBox(const TRect& box, int64_t margin)
        : Left(box.Left - margin)
        , Top(box.Top - margin)
        , Right(box.Right + margin)
        , Bottom(box.Bottom + margin)
    {
    }
};

} // namespace

// The empty box is neutral, so a union over many boxes can start from it without stretching the
// result.
TRect UnionBoxes(const TRect& a, const TRect& b)
{
    if (IsEmptyBox(a))
        return b;
    if (IsEmptyBox(b))
        return a;
    return CombineRects(a, b);
}

// Keeps both directions in step: the link names the view, and the view lists the link so that it
// can clear it when it goes away.
void PViewLink::Set(PView* view)
{
    if (view == FView)
        return;
    if (FView) {
        // From the back: views are mostly freed in the reverse order of their making.
        std::vector<PViewLink*>& links = FView->FLinks;
        if (const auto it = std::find(links.rbegin(), links.rend(), this); it != links.rend()) {
            *it = links.back();
            // The last entry has taken the place of the removed one, which avoids shifting the
            // list but does not preserve its order.
            links.pop_back();
        }
    }
    FView = view;
    if (view)
        view->FLinks.push_back(this);
}

PView::PView() = default;

PView::~PView()
{
    // BeforeDestruction has normally emptied the list already; this catches a link set after it,
    // which would otherwise point to a freed view.
    ReleaseLinks();
}

void PView::ReleaseLinks()
{
    // Writes the pointer directly: Set would remove entries from FLinks while this loop walks it.
    for (PViewLink* link : FLinks)
        link->FView = nullptr;
    FLinks.clear();
}

void PView::BeforeDestruction()
{
    // Edges and parasitic views that name this view lose it before anything else goes.
    ReleaseLinks();
    LeaveSelection();
    PElement::BeforeDestruction();
    // Plain sub-views are not owned here: they only lose their parent.
    if (FParent)
        FParent->RemoveSubView(this);
    // From the back, because each removal shortens the list and would shift the indices still to
    // come.
    for (int i = FSubViews.GetCount() - 1; i >= 0; --i)
        RemoveSubView(GetSubViewAt(i));
}

void PView::Disconnect()
{
    // A deleted view is no longer drawn as selected.
    LeaveSelection();
    PElement::Disconnect();
}

// Uses the remembered owner, not GetDiagramView, since the view may have changed its place since
// it was selected. Unlike SetSelected, it also clears the mark on a view that is not selectable.
void PView::LeaveSelection()
{
    if (FSelectionOwner)
        FSelectionOwner->FSelectedViews.Remove(this);
    FSelectionOwner = nullptr;
    FSelected = false;
}

// The old model is left before the new one is joined. If RemoveView calls back with nil, or
// AddView with the new model, the equality test ends the call there.
void PView::SetModel(PModel* model)
{
    if (model == FModel)
        return;
    // Set before calling out, so the model's side finds the link made and stops there.
    PModel* old = FModel;
    FModel = nullptr;
    if (old)
        old->RemoveView(this);
    FModel = model;
    if (model)
        model->AddView(this);
}

// Refuses a view that would close a cycle, by walking up from this view and looking for the
// candidate, this view included. A diagram surface that has a diagram is refused too.
bool PView::CanTakeAsPart(const PView* view) const
{
    if (const auto* surface = dynamic_cast<const PDiagramView*>(view); surface && surface->GetDiagram())
        return false;
    std::vector<const PView*> pending { this }, seen;
    while (!pending.empty()) {
        const PView* v = pending.back();
        pending.pop_back();
        if (v == view)
            return false;
        // Container and parent are usually the same view, so the walk meets views twice; the seen
        // list keeps each from being expanded again.
        if (std::find(seen.begin(), seen.end(), v) != seen.end())
            continue;
        seen.push_back(v);
        for (const PView* up : std::initializer_list<const PView*> {
                 v->FContainerView, v->FParent, static_cast<const PView*>(v->FOwnerDiagramView) })
            if (up)
                pending.push_back(up);
    }
    return true;
}

void PView::AddSubView(PView* view)
{
    if (!view || FSubViews.Contains(view) || !CanTakeAsPart(view))
        return;
    // A view has one parent at most, so it leaves the old parent's list before joining the new
    // one.
    if (view->FParent)
        view->FParent->FSubViews.Remove(view);
    FSubViews.Add(view);
    view->FParent = this;
}

void PView::RemoveSubView(PView* view)
{
    if (!view)
        return;
    // The parent pointer is cleared only if it names this view, so a view that now belongs
    // elsewhere keeps its parent.
    if (view->FParent == this)
        view->FParent = nullptr;
    FSubViews.Remove(view);
}

void PView::AddContainedView(PView* view)
{
    InsertContainedView(GetContainedViewCount(), view);
}

void PView::InsertContainedView(int index, PView* view)
{
    if (!view || FContainedViews.Contains(view) || !CanTakeAsPart(view))
        return;
    // Checked before the view is detached, so a bad index raises with the view still in its old
    // place. An index equal to the count appends.
    if (index < 0 || index > GetContainedViewCount())
        RaiseListIndexError(index);
    // A view is either owned by a diagram view or contained in another view, so both former ties
    // are cut first.
    if (view->FOwnerDiagramView)
        view->FOwnerDiagramView->RemoveOwnedView(view);
    if (view->FContainerView)
        view->FContainerView->RemoveContainedView(view);
    FContainedViews.Insert(index, view);
    view->FContainerView = this;
    // A contained view is also a sub-view; that is how it gets drawn, moved and hit-tested with
    // its container.
    AddSubView(view);
}

void PView::RemoveContainedView(PView* view)
{
    if (!view)
        return;
    if (view->FContainerView == this)
        view->FContainerView = nullptr;
    FContainedViews.Remove(view);
    RemoveSubView(view);
}

void PView::DeleteContainedView(int index)
{
    // An index that yields no view raises; otherwise the view is detached, not freed.
    PView* view = GetContainedViewAt(index);
    if (!view)
        RaiseListIndexError(index);
    RemoveContainedView(view);
}

void PView::ClearContainedViews()
{
    for (int i = GetContainedViewCount() - 1; i >= 0; --i)
        RemoveContainedView(GetContainedViewAt(i));
    FContainedViews.Clear();
}

// Nil just takes the view out of its container or diagram view.
void PView::SetContainerView(PView* view)
{
    if (view == FContainerView)
        return;
    if (FContainerView)
        FContainerView->RemoveContainedView(this);
    if (FOwnerDiagramView)
        FOwnerDiagramView->RemoveOwnedView(this);
    if (view)
        view->AddContainedView(this);
}

void PView::SetOwnerDiagramView(PDiagramView* diagramView)
{
    if (diagramView == FOwnerDiagramView)
        return;
    if (FOwnerDiagramView)
        FOwnerDiagramView->RemoveOwnedView(this);
    if (FContainerView)
        FContainerView->RemoveContainedView(this);
    if (diagramView)
        diagramView->AddOwnedView(this);
}

PDiagramView* PView::GetDiagramView() const
{
    // Only top-level views name their diagram view, so a nested view finds it through the nearest
    // ancestor that does.
    for (const PView* v = this; v; v = v->FParent)
        if (v->FOwnerDiagramView)
            return v->FOwnerDiagramView;
    return nullptr;
}

bool PView::IsNestedIn(const PView* view) const
{
    if (view == this)
        return false;
    // Follows containers only; being a plain sub-view does not count as nested.
    for (const PView* v = FContainerView; v; v = v->FContainerView)
        if (v == view)
            return true;
    return false;
}

bool PView::CanContainView(PView* view) const
{
    // Refusing a view that already contains this one keeps containers free of cycles.
    // InsertContainedView does not ask this question, so a caller that cares about kinds must.
    return view && view != this && !IsNestedIn(view) && CanContainViewKind(view->GetClassName());
}

void PView::SetSelected(bool value)
{
    if (!FSelectable || value == FSelected)
        return;
    if (value) {
        // Without a diagram view the view is still marked selected, but stands in no selection
        // list.
        if (PDiagramView* diagramView = GetDiagramView()) {
            diagramView->FSelectedViews.Add(this);
            FSelectionOwner = diagramView;
        }
    } else if (FSelectionOwner) {
        FSelectionOwner->FSelectedViews.Remove(this);
        FSelectionOwner = nullptr;
    }
    FSelected = value;
}

// This and the five style getters below pass the from-parent flag, the own value and the getter
// itself to TakeFromParent.
TColor PView::GetLineColor() const
{
    return TakeFromParent(FLineColorFromParent, FLineColor, &PView::GetLineColor);
}

TColor PView::GetFillColor() const
{
    return TakeFromParent(FFillColorFromParent, FFillColor, &PView::GetFillColor);
}

TColor PView::GetFontColor() const
{
    return TakeFromParent(FFontColorFromParent, FFontColor, &PView::GetFontColor);
}

const std::string& PView::GetFontFace() const
{
    return TakeFromParent(FFontFaceFromParent, FFontFace, &PView::GetFontFace);
}

int PView::GetFontSize() const
{
    // Whatever a file or a paste held: text is drawn at sizes the drawing can take.
    return StoredViewFontSize(TakeFromParent(FFontSizeFromParent, FFontSize, &PView::GetFontSize));
}

TFontStyles PView::GetFontStyle() const
{
    return TakeFromParent(FFontStyleFromParent, FFontStyle, &PView::GetFontStyle);
}

// The canvas is shared, so style and mode are set along with the colours; what an earlier view
// left there would otherwise show in this one.
void PView::ApplyPenAndBrush(PCanvas& canvas) const
{
    TPen& pen = canvas.GetPen();
    pen.Color = GetLineColor();
    pen.Style = psSolid;
    pen.Mode = pmCopy;
    TBrush& brush = canvas.GetBrush();
    brush.Color = GetFillColor();
    brush.Style = bsSolid;
}

void PView::ApplyFont(PCanvas& canvas) const
{
    TFont& font = canvas.GetFont();
    font.SetName(GetFontFace());
    font.SetColor(GetFontColor());
    font.SetSize(GetFontSize());
    font.SetStyle(GetFontStyle());
}

// MoveObject shifts just this view, and the recursion shifts the sub-views. An override of
// MoveObject that moved sub-views as well would move them twice.
void PView::Move(PCanvas& canvas, int32_t dx, int32_t dy)
{
    if (dx == 0 && dy == 0)
        return;
    MoveObject(canvas, dx, dy);
    for (int i = 0; i < GetSubViewCount(); ++i)
        GetSubViewAt(i)->Move(canvas, dx, dy);
}

// The end of the owned list is the front. A contained view has no owner diagram view, so the call
// does nothing for it.
void PView::BringToFront()
{
    if (!FOwnerDiagramView)
        return;
    FOwnerDiagramView->FOwnedViews.Remove(this);
    FOwnerDiagramView->FOwnedViews.Add(this);
}

void PView::SendToBack()
{
    if (!FOwnerDiagramView)
        return;
    FOwnerDiagramView->FOwnedViews.Remove(this);
    FOwnerDiagramView->FOwnedViews.Insert(0, this);
}

bool PView::ContainsXY(PCanvas& canvas, int32_t x, int32_t y)
{
    return ContainsPoint(canvas, { x, y });
}

void PView::DrawObject(PCanvas&) { }
void PView::DrawSelection(PCanvas&) { }
void PView::DrawNoModelMark(PCanvas&) { }
void PView::MoveObject(PCanvas&, int32_t, int32_t) { }
void PView::ArrangeObject(PCanvas&) { }
void PView::InitializeView() { }
void PView::InitializeBounds(PCanvas&, int32_t, int32_t, int32_t, int32_t) { }

void PView::Draw(PCanvas& canvas)
{
    if (!FVisible)
        return;
    // Each sub-view arranges again in its own Draw. By then this view has its final box, so a view
    // hanging on it is placed from current bounds.
    Arrange(canvas);
    DrawObject(canvas);
    for (int i = 0; i < GetSubViewCount(); ++i)
        GetSubViewAt(i)->Draw(canvas);
    if (!FModel)
        DrawNoModelMark(canvas);
}

void PView::Arrange(PCanvas& canvas)
{
    // Sub-views go first, so ArrangeObject can rely on their sizes.
    for (int i = 0; i < GetSubViewCount(); ++i)
        GetSubViewAt(i)->Arrange(canvas);
    ArrangeObject(canvas);
}

void PView::Update()
{
    if (!FModel)
        return;
    // Follows contained views, not other sub-views, and stops at a view without a model.
    for (int i = 0; i < GetContainedViewCount(); ++i)
        GetContainedViewAt(i)->Update();
}

PView* PView::GetViewAt(PCanvas& canvas, int32_t x, int32_t y)
{
    // From the back, because later sub-views are drawn over earlier ones. They are asked before
    // this view's own box, so a sub-view that sticks out can still be hit.
    for (int i = GetSubViewCount() - 1; i >= 0; --i) {
        PView* view = GetSubViewAt(i);
        // A hidden or unselectable sub-view is skipped with its whole subtree, and the point may
        // then fall to this view.
        if (view->FVisible && view->FSelectable)
            if (PView* found = view->GetViewAt(canvas, x, y))
                return found;
    }
    return ContainsPoint(canvas, { x, y }) ? this : nullptr;
}

bool PView::CanContainViewKind(std::string_view) const
{
    // By default a view accepts no kind, so CanContainView stays false until a class answers
    // otherwise.
    return false;
}

void PView::ShowHighlight(PCanvas& canvas)
{
    const TRect box = GetBoundingBox(canvas);
    if (IsEmptyBox(box))
        return;
    canvas.DrawHighlightRect(
        Saturate(int64_t { box.Left } - 1), Saturate(int64_t { box.Top } - 1), box.Right, box.Bottom);
}

void PView::HideHighlight(PCanvas& canvas)
{
    // Hiding repeats the drawing call of ShowHighlight, so the bounding box must be the same for
    // both calls.
    ShowHighlight(canvas);
}

TRect PView::GetBoundingBox(PCanvas&)
{
    return EmptyViewBox;
}

bool PView::ContainsPoint(PCanvas& canvas, TPoint point)
{
    TRect box = GetBoundingBox(canvas);
    if (IsEmptyBox(box))
        return false;
    int64_t margin = 0;
    // Box and point are both zoomed, so the margin is the same number of pixels at any zoom. A
    // selected box from 10 to 59 then takes x from 3 to 65, the right edge being exclusive.
    if (FSelected) {
        // The handles around a selected view are part of it; they are sized in pixels.
        ZoomRect(canvas.ZoomFactor, NoGrid, box);
        ZoomPoint(canvas.ZoomFactor, NoGrid, point);
        margin = 7;
    }
    const PWideBox wide(box, margin);
    return point.x >= wide.Left && point.x < wide.Right && point.y >= wide.Top && point.y < wide.Bottom;
}

bool PView::OverlapsRect(PCanvas& canvas, const TRect& rect)
{
    const TRect box = GetBoundingBox(canvas);
    if (IsEmptyBox(box))
        return false;
    TRect r = rect;
    // The rectangle may be given from any corner; the comparisons below need left and top to be
    // the smaller values.
    NormalizeRect(r.Left, r.Top, r.Right, r.Bottom);
    const PWideBox wide(box, FSelected ? 5 : 0);
    // Touching edges count as overlap. For a selected view the margin of 5 is in the rectangle's
    // own units, not zoomed as in ContainsPoint.
    return r.Left <= wide.Right && wide.Left <= r.Right && r.Top <= wide.Bottom && wide.Top <= r.Bottom;
}

void PView::Accept(PVisitor& visitor)
{
    // The view is visited before its sub-views, which follow in list order.
    visitor.Visit(this);
    for (int i = 0; i < GetSubViewCount(); ++i)
        GetSubViewAt(i)->Accept(visitor);
}

const PElement* PView::GetDocumentHolder() const
{
    return GetDiagramView();
}
