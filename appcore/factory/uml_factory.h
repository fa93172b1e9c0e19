#pragma once

#include "umlmodel/uml_factory_service.h"

#include <cstdint>
#include <string>
#include <string_view>

class PCanvas;
class PDiagramView;
class PModel;
class PUMLDiagram;
class PView;

// Makes UML model elements, diagrams and views from kind names: the meta-class names without
// "UML" ("Class", "ClassDiagram", "ClassView"). It places each new element in the right
// collection of its owner, names it, wires the ends of relationships, and gives new views
// their minimum size and the default appearance (UMLViewDefaults()).
//
// Owners, ends and end views that do not fit the kind raise EUMLFactoryParamError,
// EUMLFactoryLinkError or EUMLFactoryCreateError before anything is made; a kind outside the
// tables makes nothing and answers nil. What a call makes is linked into the model at once:
// the create commands call the factory while they are set up, which makes it undoable.
//
// Views are placed and hit-tested on their diagram view's canvas, or, for a diagram that no
// editor shows, on the measuring canvas the program installs; without either a node view is
// only put at the rectangle's top-left corner and no view is found at a point.
class PUMLFactory : public PUMLFactoryService {
public:
    // The first end is the element at the tail of a drawn relationship, the second at its
    // head. A negative index appends. Kind codes: the pseudostate kind, an uninterpreted
    // action's list in its state, the association's navigability and aggregation, the
    // action and direction of a message or stimulus (0 to 9). The context element is the
    // link of a stimulus or the association role of a message.
    PModel* CreateModelByKind(PModel* owner, std::string_view kind, int code, PModel* first, PModel* second,
        int index, PModel* context);
    // A diagram and its diagram view, named by the kind, placed with the owner or in the
    // container its kind needs, made on the way and handed out through `createdContainer`
    // (nil when none). A kind without meta class raises EMetaClassifierNotExist.
    PUMLDiagram* CreateDiagramByKind(
        PModel* owner, std::string_view kind, PModel*& createdContainer) override;
    // An empty view kind takes DefaultViewKindOf(model). Edge views join the tail-side and
    // head-side views; nil for a view kind outside the table and for a message or stimulus
    // view on a diagram that shows none.
    PView* CreateViewByKind(PDiagramView* diagramView, PModel* model, std::string_view viewKind,
        PView* tailSide, PView* headSide, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // CreateViewByKind with the views found at the two points as tail and head side.
    PView* CreateViewBetweenPoints(PDiagramView* diagramView, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
        PModel* model, std::string_view viewKind);
    // The palette's creation: a new element in the diagram's owner (or in the state shown at
    // the first point, for states) with its view; ends are the models of the views at the
    // two points. If the view cannot be made the element is taken away again.
    PView* CreateModelAndView(PDiagramView* diagramView, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
        std::string_view kind, int code);
    // The view kind for the model's class, the most specific first; empty when none.
    static std::string DefaultViewKindOf(const PModel* model);
    // The meta class of the view CreateViewByKind would make on that diagram (its checks of
    // the model and ends aside); empty when it would make none. Lets a caller that needs one
    // particular kind refuse before anything is made.
    static std::string ViewClassFor(
        const PDiagramView* diagramView, const PModel* model, std::string_view viewKind);
    void AssignDefaultName(PModel* model, std::string_view word) override;

    // The model's service: the index, a transition's ends, and a pseudostate's kind by its
    // UMLPseudostateKind ordinal.
    PModel* CreateModelByKind(PModel* owner, std::string_view kind, const TCreation& creation) override;

    // For diagram views without a canvas of their own; not owned, nil to remove.
    void SetMeasuringCanvas(PCanvas* canvas) { FMeasuringCanvas = canvas; }

private:
    PCanvas* CanvasOf(const PDiagramView* diagramView) const;
    PView* ViewAt(PDiagramView* diagramView, int32_t x, int32_t y) const;

    PCanvas* FMeasuringCanvas = nullptr;
};

// The program's one factory.
PUMLFactory& UMLFactory();
