#pragma once

#include "framework/views/view.h"

class PDiagram;

// The drawing surface of a diagram: it owns the top-level views in drawing order (the
// last is drawn on top) and keeps the selection.
class PDiagramView : public PView {
    MORVANE_DECLARE_CLASS_REFERENCE(PDiagramView)
public:
    PDiagramView();

    PDiagram* GetDiagram() const { return FDiagram; }
    // Two-way with the diagram's DiagramView.
    void SetDiagram(PDiagram* diagram);

    // The editor's canvas; not owned.
    PCanvas* GetCanvas() const { return FCanvas; }
    void SetCanvas(PCanvas* canvas) { FCanvas = canvas; }

    int GetOwnedViewCount() const { return FOwnedViews.GetCount(); }
    // Nil out of range.
    PView* GetOwnedViewAt(int index) const { return static_cast<PView*>(FOwnedViews.GetAt(index)); }
    // The view leaves its container and its old diagram view; nil or present is ignored.
    void AddOwnedView(PView* view);
    // As AddOwnedView at a position; a bad index raises the list-index error.
    void InsertOwnedView(int index, PView* view);
    // The selection is left as it is.
    void RemoveOwnedView(PView* view);
    // A bad index raises the list-index error.
    void DeleteOwnedView(int index);
    void ClearOwnedViews();
    int IndexOfOwnedView(const PView* view) const { return FOwnedViews.IndexOf(view); }

    int GetSelectedViewCount() const { return FSelectedViews.GetCount(); }
    PView* GetSelectedViewAt(int index) const { return static_cast<PView*>(FSelectedViews.GetAt(index)); }
    void SelectAll();
    void DeselectAll();
    void SelectInRect(PCanvas& canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // The top owned view under the point, not looking into sub-views.
    PView* FindOwnedViewAt(PCanvas& canvas, int32_t x, int32_t y);
    TRect GetSelectionBounds(PCanvas& canvas);

    virtual void DrawDiagram(PCanvas& canvas);
    bool CanOwnView(const PView* view) const;
    // False here; each diagram kind lists the view kinds it accepts.
    virtual bool CanOwnViewKind(std::string_view metaClassName) const;
    virtual bool CanCopyViews() const;
    virtual bool CanDeleteViews() const;
    virtual bool CanPasteViews(std::string_view clipboardKind, std::string_view sourceGuid) const;
    // May a model element dragged from the explorer get a view here; false here.
    virtual bool CanAcceptModel(PModel* model) const;

    // Draws the owned views that can show in the canvas's viewport, having arranged every
    // one unless the viewport is settled and nothing was updated since.
    void Draw(PCanvas& canvas) override;
    // Arranges the owned views.
    void DrawObject(PCanvas& canvas) override;
    void Update() override;
    PView* GetViewAt(PCanvas& canvas, int32_t x, int32_t y) override;
    // The union of the visible owned views' boxes, from EmptyDiagramBox.
    TRect GetBoundingBox(PCanvas& canvas) override;
    bool ContainsPoint(PCanvas& canvas, TPoint point) override;
    bool OverlapsRect(PCanvas& canvas, const TRect& rect) override;

    void Accept(PVisitor& visitor) override;
    // The diagram.
    const PElement* GetDocumentHolder() const override;

    MORVANE_DECLARE_REFLECTION

protected:
    ~PDiagramView() override;
    void BeforeDestruction() override;

private:
    friend class PView;

    // Drops the views' links to this selection; they may outlive it.
    void ForgetSelection();

    PDiagram* FDiagram = nullptr;
    PCanvas* FCanvas = nullptr;
    // Set by Update, cleared once every view was arranged: until then a settled viewport
    // arranges everything all the same.
    bool FArrangeDue = true;
    POrderedSet FOwnedViews;
    POrderedSet FSelectedViews;
};
