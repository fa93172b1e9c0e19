#pragma once

#include "framework/core/ordered_set.h"
#include "framework/model/element.h"
#include "platform/device/drawing_tools.h"
#include "platform/device/rect.h"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

class PCanvas;
class PDiagramView;
class PModel;
class PView;

// A view named by another view without being owned (an edge's end, a parasitic view's
// host). It turns nil when the named view is freed, so no address outlives its view.
class PViewLink {
public:
    PViewLink() = default;
    PViewLink(const PViewLink&) = delete;
    PViewLink& operator=(const PViewLink&) = delete;
    ~PViewLink() { Set(nullptr); }

    PView* Get() const { return FView; }
    void Set(PView* view);

private:
    friend class PView;
    PView* FView = nullptr;
};

// The box of a view without geometry of its own.
inline constexpr TRect EmptyViewBox { std::numeric_limits<int32_t>::max(),
    std::numeric_limits<int32_t>::max(), -std::numeric_limits<int32_t>::max(),
    -std::numeric_limits<int32_t>::max() };
// The starting box of diagram extents and selection bounds.
inline constexpr TRect EmptyDiagramBox { 10000, 10000, -10000, -10000 };

// An inverted box holds no point.
inline bool IsEmptyBox(const TRect& box)
{
    return box.Left > box.Right || box.Top > box.Bottom;
}
// The union of two boxes, where an empty one adds nothing: a diagram far from the origin
// keeps its own extent instead of growing to the empty starting box.
TRect UnionBoxes(const TRect& a, const TRect& b);

// The drawn representation of a model element: its place in the drawing tree (parent and
// sub-views) and in the containment tree (container and contained views), its colours,
// font and flags, and the frame of drawing, arranging, moving and hit-testing that the
// node, edge and label kinds and the notation views fill in. Coordinates are logical.
//
// A subclass draws its shape in DrawObject, lays itself out (computes its size) in
// ArrangeObject, shifts its geometry in MoveObject and answers its box in GetBoundingBox;
// Draw, Arrange, Move and the hit tests are built on these.
class PView : public PElement {
    MORVANE_DECLARE_CLASS_REFERENCE(PView)
public:
    PView();

    PModel* GetModel() const { return FModel; }
    // Two-way with the model's Views.
    void SetModel(PModel* model);

    PView* GetParent() const { return FParent; }
    int GetSubViewCount() const { return FSubViews.GetCount(); }
    // Nil out of range.
    PView* GetSubViewAt(int index) const { return static_cast<PView*>(FSubViews.GetAt(index)); }
    // The view leaves its old parent. Nil, a present view and a view that would close a
    // cycle (self or an ancestor) are ignored.
    void AddSubView(PView* view);
    void RemoveSubView(PView* view);

    PView* GetContainerView() const { return FContainerView; }
    void SetContainerView(PView* view);
    int GetContainedViewCount() const { return FContainedViews.GetCount(); }
    // Nil out of range.
    PView* GetContainedViewAt(int index) const { return static_cast<PView*>(FContainedViews.GetAt(index)); }
    // The view leaves its diagram view and its old container and becomes a contained view
    // and a sub-view. Nil, a present view and a view that would close a cycle are ignored.
    void AddContainedView(PView* view);
    // As AddContainedView at a position; a bad index raises the list-index error.
    void InsertContainedView(int index, PView* view);
    void RemoveContainedView(PView* view);
    // A bad index raises the list-index error.
    void DeleteContainedView(int index);
    void ClearContainedViews();
    int IndexOfContainedView(const PView* view) const { return FContainedViews.IndexOf(view); }

    PDiagramView* GetOwnerDiagramView() const { return FOwnerDiagramView; }
    void SetOwnerDiagramView(PDiagramView* diagramView);
    // The owner diagram view, else the parent's; nil when none.
    PDiagramView* GetDiagramView() const;

    bool IsNestedIn(const PView* view) const;
    bool CanContainView(PView* view) const;

    bool GetVisible() const { return FVisible; }
    void SetVisible(bool value) { FVisible = value; }
    bool GetEnabled() const { return FEnabled; }
    void SetEnabled(bool value) { FEnabled = value; }
    bool GetSelectable() const { return FSelectable; }
    void SetSelectable(bool value) { FSelectable = value; }
    bool GetSelected() const { return FSelected; }
    // Only a selectable view changes; it joins or leaves the selection of its diagram view.
    void SetSelected(bool value);

    // With its take-from-parent flag set, a getter first copies the parent's value.
    TColor GetLineColor() const;
    void SetLineColor(TColor value) { FLineColor = value; }
    TColor GetFillColor() const;
    void SetFillColor(TColor value) { FFillColor = value; }
    TColor GetFontColor() const;
    void SetFontColor(TColor value) { FFontColor = value; }
    const std::string& GetFontFace() const;
    void SetFontFace(const std::string& value) { FFontFace = value; }
    int GetFontSize() const;
    void SetFontSize(int value) { FFontSize = value; }
    // Bits fsBold, fsItalic, fsUnderline, fsStrikeOut.
    TFontStyles GetFontStyle() const;
    void SetFontStyle(TFontStyles value) { FFontStyle = value; }

    bool GetLineColorFromParent() const { return FLineColorFromParent; }
    void SetLineColorFromParent(bool value) { FLineColorFromParent = value; }
    bool GetFillColorFromParent() const { return FFillColorFromParent; }
    void SetFillColorFromParent(bool value) { FFillColorFromParent = value; }
    bool GetFontColorFromParent() const { return FFontColorFromParent; }
    void SetFontColorFromParent(bool value) { FFontColorFromParent = value; }
    bool GetFontFaceFromParent() const { return FFontFaceFromParent; }
    void SetFontFaceFromParent(bool value) { FFontFaceFromParent = value; }
    bool GetFontSizeFromParent() const { return FFontSizeFromParent; }
    void SetFontSizeFromParent(bool value) { FFontSizeFromParent = value; }
    bool GetFontStyleFromParent() const { return FFontStyleFromParent; }
    void SetFontStyleFromParent(bool value) { FFontStyleFromParent = value; }

    // Pen in the line colour, solid, copy mode; brush in the fill colour, solid.
    void ApplyPenAndBrush(PCanvas& canvas) const;
    void ApplyFont(PCanvas& canvas) const;

    // Unless both are 0: MoveObject on self, then Move on every sub-view.
    void Move(PCanvas& canvas, int32_t dx, int32_t dy);
    // Drawn last (on top) / first among the owner diagram view's views.
    void BringToFront();
    void SendToBack();
    bool ContainsXY(PCanvas& canvas, int32_t x, int32_t y);

    // Hooks for the subclasses; empty here.
    virtual void DrawObject(PCanvas& canvas);
    virtual void DrawSelection(PCanvas& canvas);
    virtual void DrawNoModelMark(PCanvas& canvas);
    virtual void MoveObject(PCanvas& canvas, int32_t dx, int32_t dy);
    virtual void ArrangeObject(PCanvas& canvas);
    // Builds the fixed sub-views once the view has its model.
    virtual void InitializeView();
    // The first geometry, from the two corners given at creation.
    virtual void InitializeBounds(PCanvas& canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

    // When visible: Arrange, DrawObject, Draw of every sub-view, then the missing-model
    // mark when the view has no model.
    virtual void Draw(PCanvas& canvas);
    virtual void Arrange(PCanvas& canvas);
    virtual void Update();
    // The topmost, innermost view under the point; nil when none.
    virtual PView* GetViewAt(PCanvas& canvas, int32_t x, int32_t y);
    virtual bool CanContainViewKind(std::string_view metaClassName) const;
    // An exclusive-or outline around the box; drawing it again erases it.
    virtual void ShowHighlight(PCanvas& canvas);
    virtual void HideHighlight(PCanvas& canvas);
    // EmptyViewBox here.
    virtual TRect GetBoundingBox(PCanvas& canvas);
    // In the box, right and bottom edges outside; a selected view counts its handles, 7
    // device pixels around the zoomed box. An empty box holds nothing.
    virtual bool ContainsPoint(PCanvas& canvas, TPoint point);
    // Shares a point with the box, grown by 5 when selected.
    virtual bool OverlapsRect(PCanvas& canvas, const TRect& rect);

    void Accept(PVisitor& visitor) override;
    void Disconnect() override;
    // The diagram view the view is drawn in.
    const PElement* GetDocumentHolder() const override;

    MORVANE_DECLARE_REFLECTION

protected:
    ~PView() override;
    void BeforeDestruction() override;

private:
    friend class PDiagramView;
    friend class PViewLink;

    // Every link that names this view forgets it.
    void ReleaseLinks();

    // Leaves the selection it is in, whatever became of its diagram view since.
    void LeaveSelection();
    // Whether view may become a sub-view, contained or owned view of this one: not when it
    // is this view or lies above it through containers, parents or owner diagram views,
    // which would close a cycle, nor when it is the diagram view of a diagram, which the
    // diagram owns.
    bool CanTakeAsPart(const PView* view) const;
    // The own field, first copied from the parent's getter when the flag is set.
    template <class T, class Getter> const T& TakeFromParent(bool fromParent, T& field, Getter getter) const
    {
        if (fromParent && FParent)
            field = (FParent->*getter)();
        return field;
    }

    PModel* FModel = nullptr;
    PView* FParent = nullptr;
    POrderedSet FSubViews;
    PView* FContainerView = nullptr;
    POrderedSet FContainedViews;
    PDiagramView* FOwnerDiagramView = nullptr;
    // The diagram view whose SelectedViews holds this view.
    PDiagramView* FSelectionOwner = nullptr;
    // The links that name this view; few per view, so a plain list.
    std::vector<PViewLink*> FLinks;

    bool FVisible = true;
    bool FEnabled = true;
    bool FSelected = false;
    bool FSelectable = true;

    // Taken over from the parent when read with the flag set.
    mutable TColor FLineColor = clBlack;
    mutable TColor FFillColor = clWhite;
    mutable TColor FFontColor = clBlack;
    mutable std::string FFontFace = "Tahoma";
    mutable int FFontSize = 8;
    mutable TFontStyles FFontStyle = 0;

    bool FLineColorFromParent = false;
    bool FFillColorFromParent = false;
    bool FFontFaceFromParent = false;
    bool FFontSizeFromParent = false;
    bool FFontColorFromParent = false;
    bool FFontStyleFromParent = false;
};
