#pragma once

#include "diagrams/editing/custom_diagram_editor.h"

#include <algorithm>
#include <string>
#include <vector>

// A diagram editor without a widget: its visible area is a rectangle that scrolls within the
// zoomed diagram, and it counts what it was asked to do.
class TTestDiagramEditor : public PCustomDiagramEditor {
public:
    TTestDiagramEditor(
        PDiagramView* diagramView, TDeviceCanvas* device, const TDiagramEditorOptions& options = {})
        : PCustomDiagramEditor(diagramView, device, options)
    {
    }

    TRect GetVisibleRect() const override { return Visible; }
    void ScrollBy(int32_t dx, int32_t dy) override
    {
        const int32_t width = Visible.Right - Visible.Left, height = Visible.Bottom - Visible.Top;
        const int32_t left = std::clamp(Visible.Left + dx, 0, std::max(0, GetContentWidth() - width));
        const int32_t top = std::clamp(Visible.Top + dy, 0, std::max(0, GetContentHeight() - height));
        Visible = { left, top, left + width, top + height };
        GetCanvas().OriginX = -left;
        GetCanvas().OriginY = -top;
        Trace.push_back("Scroll " + std::to_string(left) + "," + std::to_string(top));
    }
    void Redraw() override { ++Redraws; }
    void SetScreenCursor(TCursorKind cursor) override { Cursor = cursor; }

    TRect Visible { 0, 0, 800, 600 };
    int Redraws = 0;
    int ContentChanges = 0;
    int Focuses = 0;
    TCursorKind Cursor = TCursorKind::Default;
    // Scrolls and context menus, in order, with what the host adds.
    std::vector<std::string> Trace;

protected:
    void ContentSizeChanged() override { ++ContentChanges; }
    void FocusEditor() override { ++Focuses; }
    void PopupContextMenu() override { Trace.push_back("Popup"); }
};
