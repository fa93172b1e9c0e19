#pragma once

#include "diagrams/handlers/handler.h"
#include "diagrams/manipulators/select_handler_events.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct PClassInfo;

// A palette tool: a drag on the diagram shows a dotted rectangle (or line, for relationships)
// and at the release requests an element of its kind between the two points, in drag order.
// Relationships are checked against the relation rules first; a refusal is shown and ends the
// tool without a request. Tools that frame containers do so while the pointer hovers.
class PCreateHandler : public PHandler {
public:
    using CreateElementEvent = std::function<void(
        const std::string& kind, int32_t argument, int32_t x1, int32_t y1, int32_t x2, int32_t y2)>;
    using ToolFinishedEvent = std::function<void(PCreateHandler& sender)>;

    PCreateHandler(std::string name, std::string kind, bool lineFeedback,
        std::vector<const PClassInfo*> highlightClasses, int32_t argument);

    const std::string& GetKind() const { return FKind; }
    int32_t GetArgument() const { return FArgument; }
    bool GetLineFeedback() const { return FLineFeedback; }
    const std::vector<const PClassInfo*>& GetHighlightClasses() const { return FHighlightClasses; }
    // Diagram units.
    TPoint GetStartPoint() const { return FStart; }
    TPoint GetCurrentPoint() const { return FCurrent; }

    void HighlightContainer(PDiagramView* diagramView, PCanvas& canvas, int32_t x, int32_t y) override;
    void MouseDown(PCustomDiagramEditor& editor, PCanvas& canvas, TMouseButton button, TShiftState shift,
        int32_t x, int32_t y) override;
    void MouseMove(
        PCustomDiagramEditor& editor, PCanvas& canvas, TShiftState shift, int32_t x, int32_t y) override;
    void MouseUp(PCustomDiagramEditor& editor, PCanvas& canvas, TMouseButton button, TShiftState shift,
        int32_t x, int32_t y) override;

    CreateElementEvent OnCreateElement;
    // A relationship was refused.
    ToolFinishedEvent OnToolFinished;
    // After the tool added one view: nil view and the release point, in diagram units.
    PSelectHandlerEvents::QuickDialogEvent OnQuickDialog;

private:
    void CreateElement(PDiagramView& diagramView, PCanvas& canvas, TPoint from, TPoint to);
    void DrawFeedback(PCanvas& canvas, TPoint to) const;
    void HideHighlight(PCanvas& canvas);

    std::string FKind;
    int32_t FArgument;
    bool FLineFeedback;
    std::vector<const PClassInfo*> FHighlightClasses;
    TPoint FStart;
    TPoint FCurrent;
    bool FDrawn = false;
    TPoint FOverlayPoint;
};

// Whether a tool of the kind joins two views, so that the relation rules must allow it first.
bool IsConnectionKind(const std::string& kind);
