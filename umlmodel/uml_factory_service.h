#pragma once

#include <string_view>

class PModel;
class PUMLDiagram;

// What the UML model relies on from the element factory, which the application core
// implements. Kinds are kind words: meta-class names without the leading "UML"
// ("StateMachine", "CompositeState", "SequenceRoleDiagram"). A refused owner or ends, and a
// kind without meta class, raise exceptions derived from Exception, and nothing is made.
class PUMLFactoryService {
public:
    virtual ~PUMLFactoryService() = default;

    struct TCreation {
        // The position in the owner's collection; appended when negative.
        int Index = -1;
        // The UMLPseudostateKind ordinal of a new pseudostate.
        int PseudostateKind = 0;
        // The two ends of a new transition.
        PModel* Source = nullptr;
        PModel* Target = nullptr;
    };

    // A new element of the kind in the owner, with its default name. A state machine or
    // activity graph comes with a new composite top state named "TOP", and a vertex made
    // in a machine goes into the Subvertices of that top state: no other vertex is ever
    // owned by a machine directly.
    virtual PModel* CreateModelByKind(PModel* owner, std::string_view kind, const TCreation& creation) = 0;
    // A new diagram of the kind with its diagram view and default name, placed with the
    // element, or in the owner that its kind needs and that the element is not: an
    // interaction diagram asked for on a collaboration or collaboration instance set gets a
    // new interaction or interaction instance set (each owns at most one diagram), a
    // statechart or activity diagram a new machine. `createdOwner` receives the first
    // owner made on the way, nil when none.
    virtual PUMLDiagram* CreateDiagramByKind(PModel* element, std::string_view kind, PModel*& createdOwner)
        = 0;
    // The word followed by the first number from 1 that no other element of the element's
    // owner has as its exact name; the word and "1" without owner.
    virtual void AssignDefaultName(PModel* element, std::string_view word) = 0;
};
