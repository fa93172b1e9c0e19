/*
 * Answers the questions that message and stimulus views share: which action stands behind the
 * model, how the arrow and the receiver follow from it, and what the labels say. The action's
 * class decides, found by dynamic casts that also accept null, so a model without an action needs
 * no special handling by callers. The diagram's settings are read separately and passed to the
 * function that gathers the label texts.
 */
#include "diagrams/views/message_parts.h"

#include "diagrams/views/message_text.h"
#include "diagrams/views/property_text.h"
#include "diagrams/views/view_parts.h"
#include "framework/extensions/extensible_model.h"
#include "framework/model/diagram.h"
#include "framework/model/meta_class.h"
#include "framework/views/diagram_view.h"
#include "umlmodel/generated/uml_call_action.h"
#include "umlmodel/generated/uml_create_action.h"
#include "umlmodel/generated/uml_destroy_action.h"
#include "umlmodel/generated/uml_message.h"
#include "umlmodel/generated/uml_return_action.h"
#include "umlmodel/generated/uml_send_action.h"
#include "umlmodel/generated/uml_stimulus.h"

const PUMLAction* MessageActionOf(const PModel* model)
{
    if (const auto* message = dynamic_cast<const PUMLMessage*>(model))
        return message->GetAction();
    if (const auto* stimulus = dynamic_cast<const PUMLStimulus*>(model))
        return stimulus->GetAction();
    return nullptr;
}

bool IsReturnAction(const PUMLAction* action)
{
    return dynamic_cast<const PUMLReturnAction*>(action) != nullptr;
}

bool ActivatesReceiver(const PUMLAction* action)
{
    // An asynchronous call action passes this test and still gets an open arrow head, as the two
    // questions are answered independently.
    return dynamic_cast<const PUMLCallAction*>(action) || dynamic_cast<const PUMLCreateAction*>(action)
        || dynamic_cast<const PUMLDestroyAction*>(action);
}

bool HasOpenArrowHead(const PUMLAction* action)
{
    // A missing action gives a filled head; the null test must stand before GetIsAsynchronous.
    return IsReturnAction(action) || dynamic_cast<const PUMLSendAction*>(action)
        || (action && action->GetIsAsynchronous());
}

std::string MessageStereotypeText(const PModel* model)
{
    // The action outranks the element's own stereotype: a message with a create action shows
    // "<<create>>" whatever stereotype it carries.
    const PUMLAction* action = MessageActionOf(model);
    if (dynamic_cast<const PUMLCreateAction*>(action))
        return "<<create>>";
    if (dynamic_cast<const PUMLDestroyAction*>(action))
        return "<<destroy>>";
    const auto* element = dynamic_cast<const PUMLModelElement*>(model);
    return element ? StereotypeText(element->GetStereotypeName()) : std::string();
}

PMessageDiagramSettings MessageDiagramSettingsOf(const PView& view)
{
    PMessageDiagramSettings settings;
    const PDiagramView* diagramView = view.GetDiagramView();
    // Each link may be missing, and the null is passed down the chain to the single test of kind.
    const PDiagram* diagram = diagramView ? diagramView->GetDiagram() : nullptr;
    const PMetaClass* kind = diagram ? diagram->GetMetaClass() : nullptr;
    if (!kind)
        return settings;
    // The attribute is looked up by name before it is read, so a kind lacking it keeps the
    // default. Only the exact text "True" turns a setting on; any other value reads as off.
    if (kind->ExistsAttribute("ShowSequenceNumber"))
        settings.ShowSequenceNumber = diagram->MOF_GetAttribute("ShowSequenceNumber") == "True";
    if (kind->ExistsAttribute("MessageSignature"))
        settings.MessageSignature = TextToMessageSignatureKind(diagram->MOF_GetAttribute("MessageSignature"));
    if (kind->ExistsAttribute("ShowActivation"))
        settings.ShowActivation = diagram->MOF_GetAttribute("ShowActivation") == "True";
    return settings;
}

PMessageLabelTexts MessageLabelTexts(const PModel* model, const PMessageDiagramSettings& settings)
{
    // The values fill the struct by position, so they must keep the order name, stereotype,
    // property. ShowActivation has no effect on the labels.
    return { FormatMessageText(model, settings.ShowSequenceNumber, settings.MessageSignature),
        MessageStereotypeText(model), GetPropertyText(dynamic_cast<const PExtensibleModel*>(model)) };
}
