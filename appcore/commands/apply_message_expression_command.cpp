/*
 * Applies edited text to a message or stimulus, where the name in the text can mean either the
 * element's own name or the target of its action. Initialize loads four texts and the action's
 * present reference, parses the text and lets ResolveActionTarget decide between the two meanings.
 * The base class then writes or undoes the outcome and calls back OwnValuesChanged and
 * WriteOwnValues for the four texts, which share one index across TextSlots, FOldTexts and
 * FNewTexts.
 */
#include "appcore/commands/apply_expression_commands.h"

#include "appcore/notation/message_expression_parser.h"
#include "framework/model/model.h"
#include "umlmodel/generated/uml_call_action.h"
#include "umlmodel/generated/uml_classifier_role.h"
#include "umlmodel/generated/uml_create_action.h"
#include "umlmodel/generated/uml_instance.h"
#include "umlmodel/generated/uml_message.h"
#include "umlmodel/generated/uml_operation.h"
#include "umlmodel/generated/uml_send_action.h"
#include "umlmodel/generated/uml_signal.h"
#include "umlmodel/generated/uml_stimulus.h"
#include "umlmodel/uml_name_lookup.h"
#include "umlmodel/uml_query.h"

MORVANE_DEFINE_CLASS_NO_FACTORY(PApplyMessageExpressionCommnad, PAbstractApplyExpressionCommand)

namespace {

// The texts of messages and stimuli, in the order of the command's text fields.
constexpr const char* TextSlots[4] = { "Iteration", "Branch", "Return", "Arguments" };

// The classifier of the receiving role (its base) or instance; nil without one.
PUMLClassifier* ReceiverClassifier(const PUMLModelElement* element)
{
    if (const auto* message = dynamic_cast<const PUMLMessage*>(element))
        return message->GetReceiver() ? message->GetReceiver()->GetBase() : nullptr;
    if (const auto* stimulus = dynamic_cast<const PUMLStimulus*>(element))
        return stimulus->GetReceiver() ? stimulus->GetReceiver()->GetClassifier() : nullptr;
    return nullptr;
}

} // namespace

PApplyMessageExpressionCommnad::~PApplyMessageExpressionCommnad() = default;

void PApplyMessageExpressionCommnad::Initialize(const POrderedSet& elements, const std::string& text)
{
    PAbstractApplyExpressionCommand::Initialize(elements, text);
    auto* message = dynamic_cast<PUMLMessage*>(FElement);
    auto* stimulus = dynamic_cast<PUMLStimulus*>(FElement);
    if (!message && !stimulus) {
        Refuse(InternalErrorText);
        return;
    }
    for (size_t i = 0; i < std::size(TextSlots); ++i)
        FOldTexts[i] = FNewTexts[i] = FElement->MOF_GetAttribute(TextSlots[i]);
    FAction = message ? message->GetAction() : stimulus->GetAction();
    // Without an action, or with one of another kind, no reference is registered, so
    // ReferenceChanged stays false whatever FNewTarget becomes.
    if (auto* call = dynamic_cast<PUMLCallAction*>(FAction))
        UseReference(call, "Operation", call->GetOperation());
    else if (auto* send = dynamic_cast<PUMLSendAction*>(FAction))
        UseReference(send, "Signal", send->GetSignal());
    else if (auto* create = dynamic_cast<PUMLCreateAction*>(FAction))
        UseReference(create, "Instantiation", create->GetInstantiation());
    PMessageExpressionParser parser;
    if (!ParseText(parser, text))
        return;
    Guarded([&] {
        FParts.Take(parser);
        FNewTexts[0] = parser.GetIterationText();
        FNewTexts[1] = parser.GetBranchText();
        FNewTexts[2] = parser.GetReturnText();
        FNewTexts[3] = parser.GetArgumentsText();
        // A name that finds the action's target stays with the target: the message keeps
        // its own name. One that does not clears the target.
        const std::string messageName = FParts.NewName;
        // Take a message m1 whose call action has the operation pay. The text pay keeps both the
        // name m1 and the operation. The text foo, if no operation of the receiver has that name,
        // becomes the message's name and leaves the target null, so the action loses its
        // operation. An empty name clears the target as well.
        FNewTarget = nullptr;
        const bool resolved = !messageName.empty() && FAction && ResolveActionTarget(messageName);
        FParts.NewName = resolved ? FParts.OldName : messageName;
        // Stereotype and name are checked only when they change, so a value the element already
        // holds does not block an edit of its other parts.
        if (FParts.NewStereotype != FParts.OldStereotype)
            CheckElementName(FParts.NewStereotype);
        FParts.NewProfile = StereotypeProfileOf(*FElement, FParts.NewStereotype);
        if (FParts.NewName != FParts.OldName)
            CheckElementName(FParts.NewName);
    });
}

bool PApplyMessageExpressionCommnad::ResolveActionTarget(const std::string& messageName)
{
    // Tried before any search, so that among several targets of the same name the one already set
    // is kept.
    if (auto* old = dynamic_cast<PModel*>(FOldTarget); old && old->GetName() == messageName) {
        FNewTarget = old;
        return true;
    }
    if (dynamic_cast<PUMLCallAction*>(FAction)) {
        // A call is matched against the operations of the receiver's classifier, inherited ones
        // included, and by name alone: among overloads the first one collected wins. With no
        // receiver, or a receiver without a classifier, there is nothing to search and the name
        // becomes the message's own.
        PUMLClassifier* receiver = ReceiverClassifier(FElement);
        if (!receiver)
            return false;
        POrderedSet operations;
        CollectInheritedCollectionItems(receiver, "Operations", operations);
        for (PObject* item : operations)
            if (auto* operation = dynamic_cast<PUMLOperation*>(item);
                operation && operation->GetName() == messageName) {
                FNewTarget = operation;
                return true;
            }
        return false;
    }
    if (dynamic_cast<PUMLSendAction*>(FAction))
        FNewTarget = ResolveElementByName(FElement, messageName, "UMLSignal");
    else if (dynamic_cast<PUMLCreateAction*>(FAction))
        FNewTarget = ResolveElementByName(FElement, messageName, "UMLClassifier");
    // An action of any further kind arrives here with the null that Initialize set, and so counts
    // as not found.
    return FNewTarget != nullptr;
}

bool PApplyMessageExpressionCommnad::OwnValuesChanged() const
{
    for (size_t i = 0; i < std::size(TextSlots); ++i)
        if (FNewTexts[i] != FOldTexts[i])
            return true;
    return false;
}

void PApplyMessageExpressionCommnad::WriteOwnValues(bool newValues)
{
    // Equal texts are skipped in both directions, so undo touches just the slots that the run
    // wrote.
    for (size_t i = 0; i < std::size(TextSlots); ++i)
        if (FNewTexts[i] != FOldTexts[i])
            FElement->MOF_SetAttribute(TextSlots[i], newValues ? FNewTexts[i] : FOldTexts[i]);
}
