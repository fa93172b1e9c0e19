/*
 * Creates model elements, diagrams and views through the UML factory as commands. The factory does
 * its work inside Initialize, and the results go into the Models() and Views() sets inherited from
 * the base. No execute or undo step is defined here; these classes only fill the sets, and
 * PAbstractCreateElementsCommand supplies the rest.
 */
#include "appcore/commands/create_commands.h"

#include "appcore/factory/uml_factory.h"
#include "framework/views/view.h"
#include "umlmodel/generated/uml_collaboration.h"
#include "umlmodel/generated/uml_diagram.h"
#include "umlmodel/generated/uml_interaction.h"

MORVANE_DEFINE_CLASS_NO_FACTORY(PCreateModelCommand, PAbstractCreateElementsCommand)
MORVANE_DEFINE_CLASS_NO_FACTORY(PCreateModelWithNameCommand, PCreateModelCommand)
MORVANE_DEFINE_CLASS_NO_FACTORY(PCreateDiagramCommand, PAbstractCreateElementsCommand)
MORVANE_DEFINE_CLASS_NO_FACTORY(PCreateElementCommand, PAbstractCreateElementsCommand)

PCreateModelCommand::~PCreateModelCommand() = default;
PCreateModelWithNameCommand::~PCreateModelWithNameCommand() = default;
PCreateDiagramCommand::~PCreateDiagramCommand() = default;
PCreateElementCommand::~PCreateElementCommand() = default;

void PCreateModelCommand::Initialize(PModel* owner, const std::string& kind, int code, PModel* first,
    PModel* second, int index, PModel* context)
{
    Models().Add(UMLFactory().CreateModelByKind(owner, kind, code, first, second, index, context));
    AddModelViews(owner);
}

// Calls the factory directly and not the base form of Initialize, so that the name is set before
// the model joins the set.
void PCreateModelWithNameCommand::Initialize(PModel* owner, const std::string& kind, const std::string& name)
{
    PModel* model = UMLFactory().CreateModelByKind(owner, kind, 0, nullptr, nullptr, -1, nullptr);
    if (model && !name.empty())
        model->SetName(name);
    Models().Add(model);
    AddModelViews(owner);
}

void PCreateDiagramCommand::Initialize(PModel* owner, const std::string& kind)
{
    // Passed to the factory as a variable to fill in; it stays null unless the factory sets it.
    PModel* container = nullptr;
    // The diagram must go in first, because GetDiagram reads index 0.
    Models().Add(UMLFactory().CreateDiagramByKind(owner, kind, container));
    Models().Add(container);
    // The cast gives null for no container or one of another kind, and then no interaction is
    // added.
    if (auto* collaboration = dynamic_cast<PUMLCollaboration*>(container))
        Models().Add(collaboration->GetInteractionAt(0));
}

PUMLDiagram* PCreateDiagramCommand::GetDiagram() const
{
    // Null when the first model is not a PUMLDiagram.
    return dynamic_cast<PUMLDiagram*>(GetModels().GetAt(0));
}

void PCreateElementCommand::Initialize(PDiagramView* diagramView, int32_t x1, int32_t y1, int32_t x2,
    int32_t y2, const std::string& kind, int code)
{
    PView* view = UMLFactory().CreateModelAndView(diagramView, x1, y1, x2, y2, kind, code);
    // The model is reached through the view, so it can be asked for only when the factory returned
    // one.
    if (view)
        Models().Add(view->GetModel());
    Views().Add(view);
}
