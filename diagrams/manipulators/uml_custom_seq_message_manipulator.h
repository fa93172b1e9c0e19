#pragma once

#include "diagrams/manipulators/manipulator.h"

#include <cstdint>

// Moves a sequence message up or down, or drags one of its ends to another object's lifeline.
// Messages stay horizontal; nothing snaps.
class PUMLCustomSeqMessageManipulator : public PManipulator {
public:
    using PManipulator::PManipulator;

    TPoint GetTailPoint() const { return FTail; }
    TPoint GetHeadPoint() const { return FHead; }
    // -1 none, 0 the tail end, above 0 the head end.
    int32_t GetGrabbedIndex() const { return FGrabbed; }

protected:
    void BeginManipulation(
        PCustomDiagramEditor& editor, PCanvas& canvas, int32_t x, int32_t y, PView* view) override;
    void DrawFeedback(PCustomDiagramEditor& editor, PCanvas& canvas) override;
    void ContinueManipulation(PCustomDiagramEditor& editor, int32_t& dx, int32_t& dy) override;
    void EndManipulation(PCustomDiagramEditor& editor, PCanvas& canvas, int32_t totalDx, int32_t totalDy,
        PView* view) override;

private:
    TPoint FTail;
    TPoint FHead;
    int32_t FGrabbed = -1;
};
