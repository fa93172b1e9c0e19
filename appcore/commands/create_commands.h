#pragma once

#include "appcore/commands/abstract_create_elements_command.h"

#include <cstdint>
#include <string>

class PDiagramView;
class PModel;
class PUMLDiagram;
class PView;

// The commands that create model elements, diagrams and views through the UML factory. Each
// makes and links its elements while it is set up (a factory refusal passes out of
// Initialize and nothing is made); the base takes the snapshots when it first runs.

// A model element by kind in an owner; the owner's views are the affected node views.
class PCreateModelCommand : public PAbstractCreateElementsCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PCreateModelCommand)
public:
    void Initialize(PModel* owner, const std::string& kind, int code, PModel* first, PModel* second,
        int index, PModel* context);

protected:
    ~PCreateModelCommand() override;
};

// A model element by kind, named as given (the default name when the name is empty).
class PCreateModelWithNameCommand : public PCreateModelCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PCreateModelWithNameCommand)
public:
    void Initialize(PModel* owner, const std::string& kind, const std::string& name);

protected:
    ~PCreateModelWithNameCommand() override;
};

// A diagram with its diagram view, and the containers made for it: the model set is the
// diagram, then the container, then a new collaboration's interaction.
class PCreateDiagramCommand : public PAbstractCreateElementsCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PCreateDiagramCommand)
public:
    void Initialize(PModel* owner, const std::string& kind);
    PUMLDiagram* GetDiagram() const;

protected:
    ~PCreateDiagramCommand() override;
};

// The palette's creation: an element with its view between two points.
class PCreateElementCommand : public PAbstractCreateElementsCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PCreateElementCommand)
public:
    void Initialize(PDiagramView* diagramView, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
        const std::string& kind, int code);

protected:
    ~PCreateElementCommand() override;
};
