/*
 * Derives what the quick dialogs show from the runtime type of a model element, found by
 * dynamic_cast, and keeps no state between calls. Hints depend on the type alone, while the other
 * functions follow links from the element to its classifier, action or owning interaction. Each
 * such link may be missing, and the functions then fall back to the unchanged text, the struct
 * defaults or a null owner.
 */
#include "panels/quick_dialogs/quick_dialog_texts.h"

#include "panels/quick_dialogs/compartment_items.h"
#include "platform/rtl/strings.h"
#include "umlmodel/generated/uml_classes.h"

std::string NameEditHint(const PModel* element)
{
    if (dynamic_cast<const PUMLObject*>(element) || dynamic_cast<const PUMLClassifierRole*>(element))
        return "<<stereotype>> name : type";
    return "<<stereotype>> name";
}

std::string ItemEditHint(const PModel* item)
{
    switch (ItemKindOf(item)) {
    case TItemKind::Attribute:
        return "<<stereotype>> name : type [multiplicity ordered] = initialValue";
    case TItemKind::Operation:
        return "<<stereotype>> name (parameters) : returnType";
    default:
        return "<<stereotype>> name";
    }
}

// Only objects and classifier roles can have a type to show, so other elements get their text back
// untrimmed.
std::string RefreshClassifierText(const std::string& text, const PModel* element)
{
    const PUMLClassifier* classifier = nullptr;
    if (const auto* object = dynamic_cast<const PUMLObject*>(element))
        classifier = object->GetClassifier();
    else if (const auto* role = dynamic_cast<const PUMLClassifierRole*>(element))
        classifier = role->GetBase();
    if (!classifier)
        return text;
    // With classifier Basket, " order : Cart " is trimmed, cut to "order " and becomes "order :
    // Basket"; a plain "order" has nothing to cut and becomes "order: Basket".
    std::string shown = Trim(text);
    if (const size_t colon = shown.rfind(':'); colon != std::string::npos)
        shown.erase(colon);
    return shown + ": " + classifier->GetName();
}

TMessageActionInfo MessageActionInfoOf(const PModel* message)
{
    TMessageActionInfo info;
    PUMLAction* action = nullptr;
    if (const auto* m = dynamic_cast<const PUMLMessage*>(message)) {
        action = m->GetAction();
        // A message's receiver is a role, whose base is the classifier; a stimulus's receiver is
        // an object, which has its classifier directly.
        info.ReceiverClassifier = m->GetReceiver() ? m->GetReceiver()->GetBase() : nullptr;
    } else if (const auto* s = dynamic_cast<const PUMLStimulus*>(message)) {
        action = s->GetAction();
        info.ReceiverClassifier = s->GetReceiver() ? s->GetReceiver()->GetClassifier() : nullptr;
    }
    info.Action = action;
    // Without an action the target stays None and both hints keep their defaults, but the
    // receiver's classifier is already filled in.
    if (!action)
        return info;
    // Holds for every action that is not a call; the call branch below replaces it.
    info.NewOperationHint = TMessageKey::TXT_CALL_ACTION_WARN;
    if (auto* call = dynamic_cast<PUMLCallAction*>(action)) {
        info.Current = call->GetOperation();
        if (info.ReceiverClassifier) {
            info.Target = TMessageTargetKind::Operation;
            info.TargetHint = TMessageKey::TXT_CALL_ACTION_OPERATION;
            info.NewOperationHint = TMessageKey::TXT_ADD_OPERATION;
        } else {
            // An operation is chosen from the receiver's classifier, so without one the target
            // stays None and both buttons show the warning. Current still reports an operation set
            // earlier.
            info.TargetHint = info.NewOperationHint = TMessageKey::TXT_CALL_ACTION_OPERATION_WARN;
        }
    } else if (auto* send = dynamic_cast<PUMLSendAction*>(action)) {
        info.Current = send->GetSignal();
        info.Target = TMessageTargetKind::Signal;
        info.TargetHint = TMessageKey::TXT_SEND_ACTION_SIGNAL;
    } else if (auto* create = dynamic_cast<PUMLCreateAction*>(action)) {
        info.Current = create->GetInstantiation();
        info.Target = TMessageTargetKind::Instantiation;
        info.TargetHint = TMessageKey::TXT_CREATE_ACTION_INSTANTIATION;
    } else {
        info.TargetHint = TMessageKey::TXT_CREATE_ACTION_INSTANTIATION_WARN;
    }
    return info;
}

TSequenceNumbers SequenceNumbersOf(const PModel* message)
{
    // Indexes are 0-based and the shown position is 1-based: the third of five stimuli has index 2
    // and gives { 5, 3 }.
    if (const auto* s = dynamic_cast<const PUMLStimulus*>(message)) {
        if (const PUMLInteractionInstanceSet* set = s->GetInteractionInstanceSet())
            return { set->GetParticipatingStimulusCount(),
                set->IndexOfParticipatingStimulus(const_cast<PUMLStimulus*>(s)) + 1 };
    } else if (const auto* m = dynamic_cast<const PUMLMessage*>(message)) {
        if (const PUMLInteraction* interaction = m->GetInteraction())
            return { interaction->GetMessageCount(),
                interaction->IndexOfMessage(const_cast<PUMLMessage*>(m)) + 1 };
    }
    // The empty braces take the struct's defaults, Count 0 and Current -1.
    return {};
}

// The collection name is set from the message's type before its owner is known, so it can be
// filled while the result is null. Test the pointer, not the name.
PModel* MessageOrderOwner(const PModel* message, std::string& collectionName)
{
    if (const auto* s = dynamic_cast<const PUMLStimulus*>(message)) {
        collectionName = "ParticipatingStimuli";
        return s->GetInteractionInstanceSet();
    }
    if (const auto* m = dynamic_cast<const PUMLMessage*>(message)) {
        collectionName = "Messages";
        return m->GetInteraction();
    }
    collectionName.clear();
    return nullptr;
}
