#pragma once

#include "diagrams/manipulators/node_manipulator.h"

// Drags a label around its host: at the release the label's new centre is reported as an
// angle and a distance from the host's anchor line, the placement the label's arrange reads.
class PParasiticManipulator : public PNodeManipulator {
public:
    using PNodeManipulator::PNodeManipulator;

    // A label stays with its host; it never changes containers.
    bool MovesIntoContainers() const override { return false; }

protected:
    void EndManipulation(PCustomDiagramEditor& editor, PCanvas& canvas, int32_t totalDx, int32_t totalDy,
        PView* view) override;
    // The cursor back to the default; true when the label moved and may move, its working
    // rectangle then held inside the diagram.
    bool FinishMove(PCustomDiagramEditor& editor);
    // The line the angle is measured from: anchor a toward b; false when the label has no host
    // or its host no route.
    virtual bool GetReferenceLine(PView* view, TPoint& a, TPoint& b) const;
};
