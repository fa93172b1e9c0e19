#pragma once

#include <memory>

class PContainmentHandlingProxy;
class PEdgeManipulator;
class PManipulator;
class PNodeManipulator;
class PParasiticManipulator;
class PUMLCustomColMessageManipulator;
class PUMLCustomSeqMessageManipulator;
class PUMLQualifiedAssociationEdgeManipulator;
class PView;
struct PSelectHandlerEvents;

// One manipulator of each kind, all reporting through the select handler's events, and the
// choice of the one that drags a view.
class PManipulatorBinder {
public:
    PManipulatorBinder(PSelectHandlerEvents& events, PContainmentHandlingProxy& containment);
    ~PManipulatorBinder();
    PManipulatorBinder(const PManipulatorBinder&) = delete;
    PManipulatorBinder& operator=(const PManipulatorBinder&) = delete;

    // By the view's class, the most special first: an association showing a qualifier box,
    // any other association, a sequence message, a collaboration message, a label, a node, an
    // edge; nil for anything else.
    PManipulator* GetManipulator(PView* view) const;

private:
    std::unique_ptr<PNodeManipulator> FNode;
    std::unique_ptr<PParasiticManipulator> FParasitic;
    std::unique_ptr<PEdgeManipulator> FEdge;
    std::unique_ptr<PUMLQualifiedAssociationEdgeManipulator> FQualifiedAssociation;
    std::unique_ptr<PUMLCustomSeqMessageManipulator> FSeqMessage;
    std::unique_ptr<PUMLCustomColMessageManipulator> FColMessage;
};
