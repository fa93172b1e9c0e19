/*
 * Works out which classifier an object or a classifier role stands for and draws its outline
 * accordingly. The name suffix and the actor test both go through ShownClassifierOf, so text and
 * stick figure agree on one classifier.
 */
#include "diagrams/views/object_view_parts.h"

#include "diagrams/views/generated/uml_general_node_view.h"
#include "diagrams/views/generated/uml_name_compartment_view.h"
#include "diagrams/views/stick_figure.h"
#include "framework/drawing/canvas.h"
#include "umlmodel/generated/uml_actor.h"
#include "umlmodel/generated/uml_class.h"
#include "umlmodel/generated/uml_classifier_role.h"
#include "umlmodel/generated/uml_instance.h"

PUMLClassifier* ShownClassifierOf(const PModel* model)
{
    if (const auto* instance = dynamic_cast<const PUMLInstance*>(model))
        return instance->GetClassifier();
    if (const auto* role = dynamic_cast<const PUMLClassifierRole*>(model))
        return role->GetBase();
    return nullptr;
}

bool IsActorShown(const PModel* model)
{
    // A cast of nil gives nil, so a missing model or classifier counts as no actor.
    return dynamic_cast<const PUMLActor*>(ShownClassifierOf(model)) != nullptr;
}

std::string ClassifierSuffix(const PModel* model)
{
    const PUMLClassifier* classifier = ShownClassifierOf(model);
    return classifier ? " : " + classifier->GetName() : std::string();
}

void DrawInstanceShape(PCanvas& canvas, const PUMLGeneralNodeView& view)
{
    const PUMLNameCompartmentView* name = view.GetNameCompartment();
    if (!name)
        return;
    view.ApplyPenAndBrush(canvas);
    if (IsActorShown(view.GetModel())) {
        DrawStickFigure(canvas, { view.GetLeft(), view.GetTop(), view.GetRight(), name->GetTop() });
        return;
    }
    const int32_t bottom = name->GetBottom();
    const auto* instance = dynamic_cast<const PUMLInstance*>(view.GetModel());
    // A model that is no instance leaves both pointers nil and gets a single box with the pen
    // unchanged.
    const auto* type = instance ? dynamic_cast<const PUMLClass*>(instance->GetClassifier()) : nullptr;
    if (type && type->GetIsActive())
        canvas.GetPen().Width = 2;
    // Drawn before the main box, which then paints over it; a left edge at 10 puts this one at 15.
    if (instance && instance->GetIsMultiInstance())
        canvas.Rectangle(view.GetLeft() + 5, view.GetTop() + 5, view.GetRight() + 5, bottom + 5);
    canvas.Rectangle(view.GetLeft(), view.GetTop(), view.GetRight(), bottom);
    // The pen belongs to the canvas, so a width of 2 would otherwise carry over into later
    // drawing.
    canvas.GetPen().Width = 1;
}
