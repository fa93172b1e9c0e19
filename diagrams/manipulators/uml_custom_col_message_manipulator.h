#pragma once

#include "diagrams/manipulators/parasitic_manipulator.h"

// Drags a collaboration message's arrow beside its link; the body moves without handles and the
// arrow line goes with it. At the release the placement rule of the message views turns the new
// centre into the angle and distance from the link's middle segment.
class PUMLCustomColMessageManipulator : public PParasiticManipulator {
public:
    using PParasiticManipulator::PParasiticManipulator;

    TPoint GetArrowBack() const { return FBack; }
    TPoint GetArrowTip() const { return FTip; }

protected:
    uint8_t SizingModeOf(const PNodeView& node) const override;
    void BeginManipulation(
        PCustomDiagramEditor& editor, PCanvas& canvas, int32_t x, int32_t y, PView* view) override;
    void DrawFeedback(PCustomDiagramEditor& editor, PCanvas& canvas) override;
    void ContinueManipulation(PCustomDiagramEditor& editor, int32_t& dx, int32_t& dy) override;
    void EndManipulation(PCustomDiagramEditor& editor, PCanvas& canvas, int32_t totalDx, int32_t totalDy,
        PView* view) override;

private:
    TPoint FBack;
    TPoint FTip;
};
