#pragma once

#include "umlmodel/generated/uml_enumerations.h"

#include <string>

class PModel;
class PUMLAction;
class PView;

// What the message and stimulus views of sequence and collaboration diagrams share.

// The action of a message or stimulus; nil for any other model.
const PUMLAction* MessageActionOf(const PModel* model);
bool IsReturnAction(const PUMLAction* action);
// A call, create or destroy action: the receiver becomes active.
bool ActivatesReceiver(const PUMLAction* action);
// A return, a send or an asynchronous action shows an open arrow head, any other a filled one.
bool HasOpenArrowHead(const PUMLAction* action);
// "<<create>>" and "<<destroy>>" for those actions, else the element's own stereotype.
std::string MessageStereotypeText(const PModel* model);

// The settings a diagram of messages keeps for their labels and activations.
struct PMessageDiagramSettings {
    bool ShowSequenceNumber = true;
    UMLMessageSignatureKind MessageSignature = mskNone;
    bool ShowActivation = true;
};
// Read from the diagram of the view's diagram view. A view without a diagram, or a setting
// the diagram's kind does not have, keeps the defaults a new diagram starts with.
PMessageDiagramSettings MessageDiagramSettingsOf(const PView& view);

// What a message view's name, stereotype and property labels show.
struct PMessageLabelTexts {
    std::string Name;
    std::string Stereotype;
    std::string Property;
};
PMessageLabelTexts MessageLabelTexts(const PModel* model, const PMessageDiagramSettings& settings);
