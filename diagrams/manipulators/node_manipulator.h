#pragma once

#include "diagrams/manipulators/manipulator.h"

#include <cstdint>

class PNodeView;

// Moves a node view by its body or resizes it by one of its eight handles, along the grid and
// inside the diagram, no smaller than its minimum size; reports the move (into the container
// the containment proxy tracked) or the new rectangle.
class PNodeManipulator : public PManipulator {
public:
    using PManipulator::PManipulator;

    // 0 to 7 a handle, BodyHandle the body.
    int GetHandle() const { return FHandle; }
    const TRect& GetWorkingRect() const { return FWorking; }
    bool MovesIntoContainers() const override;

protected:
    void BeginManipulation(
        PCustomDiagramEditor& editor, PCanvas& canvas, int32_t x, int32_t y, PView* view) override;
    void DrawFeedback(PCustomDiagramEditor& editor, PCanvas& canvas) override;
    void ContinueManipulation(PCustomDiagramEditor& editor, int32_t& dx, int32_t& dy) override;
    void EndManipulation(PCustomDiagramEditor& editor, PCanvas& canvas, int32_t totalDx, int32_t totalDy,
        PView* view) override;

    // The handles the view offers; none for a view that sizes itself.
    virtual uint8_t SizingModeOf(const PNodeView& node) const;
    // Moves or sizes at all.
    bool CanManipulate() const { return FMoveMode != 0 || FSizingMode != 0; }
    // A moved body is shifted back whole, a resized rectangle has its edges clamped.
    void HoldInside(const PCustomDiagramEditor& editor);
    // The working rectangle's centre, halves truncated.
    TPoint WorkingCentre() const;

private:
    void MoveBody(const PCustomDiagramEditor& editor, int32_t& dx, int32_t& dy);
    void Resize(const PCustomDiagramEditor& editor, int32_t& dx, int32_t& dy);

    uint8_t FMoveMode = 0;
    uint8_t FSizingMode = 0;
    int32_t FMinWidth = 0;
    int32_t FMinHeight = 0;
    int FHandle = 0;
    TRect FWorking;
    TRect FInitial;
    TRect FMinimum;
};
