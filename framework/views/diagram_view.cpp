/*
 * Keeps the top-level views of a diagram in drawing order, beside a separate set of the selected
 * ones, and arranges, draws and hit-tests them. Drawing walks the owned views from first to last
 * and hit tests from last to first, so what is drawn on top is found first. Update sets a flag
 * that makes the next Draw arrange everything, even on a settled viewport. Views point back here
 * as their owner and as the owner of their selection, so those links have to change together with
 * the two sets.
 */
#include "framework/views/diagram_view.h"

#include "framework/drawing/canvas.h"
#include "framework/drawing/plane_geometry.h"
#include "framework/model/diagram.h"
#include "framework/model/element_cast.h"
#include "framework/model/visitor.h"
#include "platform/rtl/exceptions.h"

MORVANE_DEFINE_CLASS(PDiagramView, PView)

namespace {

bool CanBeSelected(const PView* view)
{
    return view->GetVisible() && view->GetEnabled() && view->GetSelectable();
}

// The walk goes on into sub-views whether or not the view itself was taken.
template <class Pick> void SelectTree(PView* view, const Pick& pick)
{
    // The flags are asked first, so pick is not called for a hidden, disabled or unselectable
    // view. Nothing is unmarked on the way: SelectAll and SelectInRect add to the selection there
    // is.
    if (CanBeSelected(view) && pick(view))
        view->SetSelected(true);
    for (int i = 0; i < view->GetSubViewCount(); ++i)
        SelectTree(view->GetSubViewAt(i), pick);
}

} // namespace

PDiagramView::PDiagramView() = default;

PDiagramView::~PDiagramView() = default;

void PDiagramView::BeforeDestruction()
{
    // The selected views may live on, so their links are cut while this object still exists;
    // otherwise they would point at a freed selection.
    PView::BeforeDestruction();
    ForgetSelection();
}

void PDiagramView::ForgetSelection()
{
    // The fields are written directly, which leaves the set unchanged while the loop walks it; it
    // is emptied in one go afterwards.
    for (PObject* item : FSelectedViews) {
        PView* view = static_cast<PView*>(item);
        view->FSelectionOwner = nullptr;
        view->FSelected = false;
    }
    FSelectedViews.Clear();
}

void PDiagramView::SetDiagram(PDiagram* diagram)
{
    if (diagram == FDiagram)
        return;
    PDiagram* old = FDiagram;
    // Cleared before the old diagram is told: a SetDiagram(nullptr) coming back from there finds
    // equal pointers and returns at once. The new pointer is likewise set before its diagram is
    // told.
    FDiagram = nullptr;
    if (old && old->GetDiagramView() == this)
        old->SetDiagramView(nullptr);
    FDiagram = diagram;
    if (diagram) {
        // The diagram owns its view: no view owns or contains it besides.
        if (FOwnerDiagramView)
            FOwnerDiagramView->RemoveOwnedView(this);
        if (PView* container = GetContainerView())
            container->RemoveContainedView(this);
        diagram->SetDiagramView(this);
    }
}

void PDiagramView::AddOwnedView(PView* view)
{
    InsertOwnedView(GetOwnedViewCount(), view);
}

void PDiagramView::InsertOwnedView(int index, PView* view)
{
    // An ignored view returns before the index is looked at, so a bad index raises only for a view
    // that would really be inserted.
    if (!view || FOwnedViews.Contains(view) || !CanTakeAsPart(view))
        return;
    // An index equal to the count appends. The check comes before the view is detached, so after a
    // raise it is still where it was.
    if (index < 0 || index > GetOwnedViewCount())
        RaiseListIndexError(index);
    if (PView* container = view->FContainerView)
        container->RemoveContainedView(view);
    if (PDiagramView* other = view->FOwnerDiagramView)
        other->RemoveOwnedView(view);
    FOwnedViews.Insert(index, view);
    // Has to follow the removal above, in which the old owner clears this same link.
    view->FOwnerDiagramView = this;
}

void PDiagramView::RemoveOwnedView(PView* view)
{
    if (!view)
        return;
    FOwnedViews.Remove(view);
    // A view that belongs to another diagram view keeps its owner.
    if (view->FOwnerDiagramView == this)
        view->FOwnerDiagramView = nullptr;
}

void PDiagramView::DeleteOwnedView(int index)
{
    // Nil is how GetOwnedViewAt reports an index out of range.
    PView* view = GetOwnedViewAt(index);
    if (!view)
        RaiseListIndexError(index);
    RemoveOwnedView(view);
}

void PDiagramView::ClearOwnedViews()
{
    // From the end, so that a removal shifts no index still to come.
    for (int i = GetOwnedViewCount() - 1; i >= 0; --i)
        DeleteOwnedView(i);
}

void PDiagramView::SelectAll()
{
    for (int i = 0; i < GetOwnedViewCount(); ++i)
        SelectTree(GetOwnedViewAt(i), [](PView*) { return true; });
}

// Walks backwards, so that a view dropping out of the set in LeaveSelection shifts no index still
// to be visited.
void PDiagramView::DeselectAll()
{
    // A view that became unselectable in the meantime loses its mark as well.
    for (int i = GetSelectedViewCount() - 1; i >= 0; --i)
        GetSelectedViewAt(i)->LeaveSelection();
    FSelectedViews.Clear();
}

void PDiagramView::SelectInRect(PCanvas& canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    // The corners may be given in any order.
    NormalizeRect(x1, y1, x2, y2);
    const TRect rect { x1, y1, x2, y2 };
    for (int i = 0; i < GetOwnedViewCount(); ++i)
        SelectTree(GetOwnedViewAt(i), [&](PView* view) { return view->OverlapsRect(canvas, rect); });
}

PView* PDiagramView::FindOwnedViewAt(PCanvas& canvas, int32_t x, int32_t y)
{
    for (int i = GetOwnedViewCount() - 1; i >= 0; --i) {
        PView* view = GetOwnedViewAt(i);
        // Unlike CanBeSelected this does not ask whether the view is enabled, so a disabled view
        // is found too.
        if (view->GetVisible() && view->GetSelectable() && view->ContainsXY(canvas, x, y))
            return view;
    }
    return nullptr;
}

TRect PDiagramView::GetSelectionBounds(PCanvas& canvas)
{
    TRect bounds = EmptyDiagramBox;
    for (int i = 0; i < GetSelectedViewCount(); ++i)
        bounds = UnionBoxes(bounds, GetSelectedViewAt(i)->GetBoundingBox(canvas));
    return bounds;
}

void PDiagramView::DrawDiagram(PCanvas& canvas)
{
    // Draw makes the same test, but without this one a hidden diagram would still show its
    // selection marks. They are drawn after all views so that no view covers them.
    if (!GetVisible())
        return;
    Draw(canvas);
    for (int i = 0; i < GetSelectedViewCount(); ++i)
        GetSelectedViewAt(i)->DrawSelection(canvas);
}

bool PDiagramView::CanOwnView(const PView* view) const
{
    return view && CanOwnViewKind(view->GetClassName());
}

bool PDiagramView::CanOwnViewKind(std::string_view) const
{
    return false;
}

bool PDiagramView::CanCopyViews() const
{
    return GetSelectedViewCount() > 0;
}

bool PDiagramView::CanDeleteViews() const
{
    return GetSelectedViewCount() > 0;
}

bool PDiagramView::CanPasteViews(std::string_view, std::string_view) const
{
    return true;
}

bool PDiagramView::CanAcceptModel(PModel*) const
{
    return false;
}

void PDiagramView::Draw(PCanvas& canvas)
{
    if (!GetVisible())
        return;
    Arrange(canvas);
    // After a change every view is arranged, so what is kept and saved is as without a
    // viewport. When nothing changed since, the views stand where that left them, and only
    // those that can show are arranged again, as they are drawn.
    const bool settled = canvas.IsViewportSettled() && !FArrangeDue;
    if (!settled) {
        // DrawObject only arranges here. The flag is cleared after it, so if arranging raises, the
        // next Draw arranges everything again.
        DrawObject(canvas);
        FArrangeDue = false;
    }
    for (int i = 0; i < GetOwnedViewCount(); ++i) {
        PView* view = GetOwnedViewAt(i);
        const TRect box = view->GetBoundingBox(canvas);
        // An empty box cannot tell where the view would show, so such a view is drawn rather than
        // skipped.
        if (IsEmptyBox(box) || canvas.MayShow(box))
            view->Draw(canvas);
    }
}

void PDiagramView::DrawObject(PCanvas& canvas)
{
    for (int i = 0; i < GetOwnedViewCount(); ++i)
        GetOwnedViewAt(i)->Arrange(canvas);
}

void PDiagramView::Update()
{
    FArrangeDue = true;
    for (int i = 0; i < GetOwnedViewCount(); ++i)
        GetOwnedViewAt(i)->Update();
}

PView* PDiagramView::GetViewAt(PCanvas& canvas, int32_t x, int32_t y)
{
    for (int i = GetOwnedViewCount() - 1; i >= 0; --i) {
        PView* view = GetOwnedViewAt(i);
        // A hidden or unselectable view takes its sub-views out of the search with it, whereas
        // SelectTree still visits them.
        if (view->GetVisible() && view->GetSelectable())
            if (PView* found = view->GetViewAt(canvas, x, y))
                return found;
    }
    // ContainsPoint is false in this class, so a point on empty ground gives nil unless a derived
    // class overrides it.
    return ContainsPoint(canvas, { x, y }) ? this : nullptr;
}

TRect PDiagramView::GetBoundingBox(PCanvas& canvas)
{
    TRect bounds = EmptyDiagramBox;
    for (int i = 0; i < GetOwnedViewCount(); ++i) {
        PView* view = GetOwnedViewAt(i);
        if (view->GetVisible())
            bounds = UnionBoxes(bounds, view->GetBoundingBox(canvas));
    }
    return bounds;
}

bool PDiagramView::ContainsPoint(PCanvas&, TPoint)
{
    return false;
}

bool PDiagramView::OverlapsRect(PCanvas&, const TRect&)
{
    return false;
}

void PDiagramView::Accept(PVisitor& visitor)
{
    PView::Accept(visitor);
    for (int i = 0; i < GetOwnedViewCount(); ++i)
        GetOwnedViewAt(i)->Accept(visitor);
}

const PElement* PDiagramView::GetDocumentHolder() const
{
    return FDiagram;
}

// "SelectedViews" is derived and read only: changes through reflection are ignored.
