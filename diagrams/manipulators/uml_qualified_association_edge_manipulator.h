#pragma once

#include "diagrams/manipulators/edge_manipulator.h"

// The edge manipulator for an association that shows a qualifier box: an oblique line's end
// starts from the box's centre rather than the class's.
class PUMLQualifiedAssociationEdgeManipulator : public PEdgeManipulator {
public:
    using PEdgeManipulator::PEdgeManipulator;

protected:
    bool GetEndBox(PEdgeView& edge, PCanvas& canvas, bool tail, TRect& box) const override;
};
