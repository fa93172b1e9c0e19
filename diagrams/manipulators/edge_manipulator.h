#pragma once

#include "diagrams/manipulators/manipulator.h"
#include "framework/drawing/points.h"
#include "framework/views/edge_view.h"

#include <cstdint>

// Reshapes an edge view by one of its points or segments, or drags one of its ends to another
// view. Oblique lines move the grabbed point (a press between points adds one there);
// rectilinear lines move an end with its neighbour or a segment across, with one elbow added so
// the far end stays put. At the release: reshape, reconnect, or nothing when an end is
// dropped where no view lies.
class PEdgeManipulator : public PManipulator {
public:
    using PManipulator::PManipulator;

    // 0 the tail end, 1 the head end, 2 an inner point or a segment.
    static constexpr int TailEndPart = 0, HeadEndPart = 1, InnerPart = 2;

    const PPoints& GetWorkingPoints() const { return FWorking; }
    // The grabbed point (or the first point of the grabbed segment); -1 when nothing is.
    int32_t GetGrabbedIndex() const { return FGrabbed; }
    int GetGrabbedPart() const { return FPart; }

protected:
    void BeginManipulation(
        PCustomDiagramEditor& editor, PCanvas& canvas, int32_t x, int32_t y, PView* view) override;
    void DrawFeedback(PCustomDiagramEditor& editor, PCanvas& canvas) override;
    void ContinueManipulation(PCustomDiagramEditor& editor, int32_t& dx, int32_t& dy) override;
    void EndManipulation(PCustomDiagramEditor& editor, PCanvas& canvas, int32_t totalDx, int32_t totalDy,
        PView* view) override;

    // The box whose centre an oblique line's end starts from during the drag; false when that
    // end has none.
    virtual bool GetEndBox(PEdgeView& edge, PCanvas& canvas, bool tail, TRect& box) const;

private:
    void BeginOblique(PEdgeView& edge, PCanvas& canvas, TPoint press);
    void BeginRectilinear(PEdgeView& edge, PCanvas& canvas, TPoint press);
    // The grid rule on both coordinates of a working point against its initial place, inside
    // the diagram; dx, dy become what was applied.
    TPoint DragPoint(const PCustomDiagramEditor& editor, int32_t index, int32_t& dx, int32_t& dy);
    void InsertElbow();
    void Set(int32_t index, TPoint point);

    PPoints FWorking;
    PPoints FInitial;
    int32_t FGrabbed = -1;
    int FPart = InnerPart;
    LineStyleKind FLineStyle = lsOblique;
    bool FElbowAdded = false;
};
