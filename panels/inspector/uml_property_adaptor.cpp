/*
 * Serves the property grid for UML elements by sorting each key into a way of handling it. The
 * table in Keys decides this, apart from the End1. and End2. prefixes, which lead to an end of an
 * association or link. Reading goes straight to the element through its MOF methods. Writing does
 * not: edits and button clicks are passed to handlers such as OnAttributeChange, and without a
 * handler they have no effect. The pickers given to SetPickers let the buttons ask the user for a
 * model element or stereotype first.
 */
#include "panels/inspector/uml_property_adaptor.h"

#include "framework/core/ordered_set.h"
#include "framework/extensions/extensible_model.h"
#include "framework/extensions/extension_manager.h"
#include "framework/extensions/profile.h"
#include "framework/extensions/stereotype.h"
#include "framework/model/model.h"
#include "nls/messages/message_table.h"
#include "panels/inspector/uml_property_rows.h"
#include "panels/inspector/uml_property_texts.h"
#include "panels/selectors/element_pickers.h"
#include "panels/selectors/element_selection.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/format.h"
#include "platform/rtl/string_hash.h"
#include "umlmodel/generated/uml_classes.h"

namespace {

// How a key is read and written.
enum class TKey : uint8_t {
    Attribute, // the attribute of that name, as text
    Enumeration, // the attribute of that name, as display text
    // Kept by PExtensibleModel; an element that is not one reads as empty.
    Stereotype,
    Collection, // "(Collection)[n]"; the button opens the collection editor
    Reference, // the referenced element's name; the button picks another
    // The name of the Type_ reference, or the TypeExpression text when no reference is set.
    Type,
    // Read from the class of the message's or stimulus's action; empty without an action.
    ActionKind,
    EndMember, // End1./End2.: the member of the association's or link's end
    SingleAttribute, // set on one element only (ParameterType, ShowSequenceNumber, ShowActivation)
    MessageSignature,
};

// Built at the first call and shared from then on. A key missing here reads as empty, and its
// edits and button clicks are dropped, so a new property needs an entry unless it begins with
// End1. or End2.
const StringMap<TKey>& Keys()
{
    static const StringMap<TKey> keys = [] {
        StringMap<TKey> map;
        for (const char* key :
            { "Name", "IsSpecification", "IsAbstract", "IsRoot", "IsLeaf", "IsActive", "IsMultiInstance",
                "IsInstantiable", "IsDynamic", "DynamicArguments", "DynamicMultiplicity", "IsConcurrent",
                "InitialValue", "Multiplicity", "IsNavigable", "CollaborationMultiplicity", "Specification",
                "IsQuery", "DefaultValue", "GuardCondition", "Target", "IsAsynchronous", "Script", "When",
                "ChangeExpression", "Discriminator", "Condition", "Mapping", "Title", "Author", "Company",
                "Copyright", "DefaultDiagram", "Arguments", "Return", "Iteration", "Branch" })
            map[key] = TKey::Attribute;
        for (const char* key : { "Visibility", "PseudostateKind", "Changeability", "TargetScope", "Ordering",
                 "Aggregation", "OwnerScope", "Concurrency", "DirectionKind" })
            map[key] = TKey::Enumeration;
        for (const char* key : { "Attributes", "Operations", "TemplateParameters", "Literals", "Residents",
                 "DeployedComponents", "EntryActions", "DoActions", "ExitActions", "Qualifiers", "Parameters",
                 "Effects", "Triggers", "RaisedSignals" })
            map[key] = TKey::Collection;
        for (const char* key : { "Classifier", "Participant", "Client", "Supplier", "Parent", "Child",
                 "Operation", "Signal", "Instantiation", "SubMachine", "Base" })
            map[key] = TKey::Reference;
        for (const char* key : { "ParameterType", "ShowSequenceNumber", "ShowActivation" })
            map[key] = TKey::SingleAttribute;
        map["Stereotype"] = TKey::Stereotype;
        map["Type"] = TKey::Type;
        map["ActionKind"] = TKey::ActionKind;
        map["MessageSignature"] = TKey::MessageSignature;
        return map;
    }();
    return keys;
}

// The prefix is tested first, so "End2.Visibility" is an EndMember although the table holds only
// "Visibility". When the answer is false, kind has not been set and must not be read.
bool KindOf(const std::string& key, TKey& kind)
{
    if (key.starts_with("End1.") || key.starts_with("End2.")) {
        kind = TKey::EndMember;
        return true;
    }
    auto found = Keys().find(key);
    if (found == Keys().end())
        return false;
    kind = found->second;
    return true;
}

// The collection a collection key stands for.
std::string CollectionName(const std::string& key)
{
    // DoActions is the one key that differs from its collection's name; both the count in
    // ReadValue and the collection editor get the converted name.
    return key == "DoActions" ? "DoActivities" : key;
}

// The reference a reference key stands for.
std::string ReferenceName(const std::string& key)
{
    // The key and the reference differ in the case of one letter.
    return key == "SubMachine" ? "Submachine" : key;
}

// Null gives an empty name, so callers need not test for an unset reference.
std::string ElementName(const PElement* element)
{
    auto* model = dynamic_cast<const PModel*>(element);
    return model ? model->GetName() : std::string();
}

// Connection 0 or 1 of an association (an association end) or a link (a link end).
PElement* EndOf(PElement* element, const std::string& key)
{
    // For other elements the end keys read as empty, and edits to them are dropped.
    if (!element || !(element->IsKindOf("UMLAssociation") || element->IsKindOf("UMLLink")))
        return nullptr;
    // Callers come here only with keys that KindOf took for an end, so what is not End1. is End2.
    return element->MOF_GetCollectionItem("Connections", key.starts_with("End1.") ? 0 : 1);
}

// Null for several elements as well as for none; callers use it to drop edits that are meant for a
// single element.
PElement* OnlyElement(const POrderedSet& elements)
{
    return elements.GetCount() == 1 ? static_cast<PElement*>(elements.GetAt(0)) : nullptr;
}

} // namespace

// Follows the action to its receiver: a message leads to the base of the receiving role, a
// stimulus to the classifier of the receiving instance. A gap anywhere on the way gives null.
PElement* CallActionTargetClassifier(PElement* callAction)
{
    auto* action = dynamic_cast<PUMLAction*>(callAction);
    if (!action)
        return nullptr;
    // A message decides alone: if it has no receiver, the stimulus is not tried.
    if (PUMLMessage* message = action->GetMessage()) {
        PUMLClassifierRole* receiver = message->GetReceiver();
        return receiver ? receiver->GetBase() : nullptr;
    }
    if (PUMLStimulus* stimulus = action->GetStimulus()) {
        PUMLInstance* receiver = stimulus->GetReceiver();
        return receiver ? receiver->GetClassifier() : nullptr;
    }
    return nullptr;
}

void PUMLPropertyAdaptor::SpecifyProperties(PElement* element, PPropertySpecifier& specifier)
{
    if (element)
        SpecifyUMLProperties(element->GetClassName(), specifier);
}

std::string PUMLPropertyAdaptor::GetPropertyValue(PElement* element, const std::string& key)
{
    if (!element)
        return {};
    // A key the element's class lacks reads as empty rather than breaking the refresh.
    try {
        return ReadValue(element, key);
    } catch (const Exception&) {
        return {};
    }
}

std::string PUMLPropertyAdaptor::ReadValue(PElement* element, const std::string& key)
{
    TKey kind;
    if (!KindOf(key, kind))
        return {};
    switch (kind) {
    case TKey::Attribute:
    case TKey::SingleAttribute:
        return element->MOF_GetAttribute(key);
    case TKey::Enumeration:
    case TKey::MessageSignature:
        // The grid gets display text, so SetPropertyValue has to turn an edited text back into the
        // literal.
        return LiteralToDisplayText(key, element->MOF_GetAttribute(key));
    case TKey::Stereotype: {
        auto* extensible = dynamic_cast<PExtensibleModel*>(element);
        return extensible ? extensible->GetStereotypeName() : std::string();
    }
    case TKey::Collection:
        return Format("(Collection)[%d]", { element->MOF_GetCollectionCount(CollectionName(key)) });
    case TKey::Reference:
        return ElementName(element->MOF_GetReference(ReferenceName(key)));
    case TKey::Type:
        // Tested first, so that an element of another class is not asked for Type_ or
        // TypeExpression.
        if (!element->IsKindOf("UMLStructuralFeature") && !element->IsKindOf("UMLParameter"))
            return {};
        if (PElement* type = element->MOF_GetReference("Type_"))
            return ElementName(type);
        return element->MOF_GetAttribute("TypeExpression");
    case TKey::ActionKind: {
        if (!element->IsKindOf("UMLMessage") && !element->IsKindOf("UMLStimulus"))
            return {};
        PElement* action = element->MOF_GetReference("Action");
        return action ? ActionKindText(action->GetClassName()) : std::string();
    }
    case TKey::EndMember: {
        PElement* end = EndOf(element, key);
        // "End1.Multiplicity" is cut after five characters and read as "Multiplicity" from the end
        // itself. The call goes through GetPropertyValue, so an Exception raised for a member the
        // end lacks gives empty text.
        return end ? GetPropertyValue(end, key.substr(5)) : std::string();
    }
    }
    return {};
}

// Changes nothing itself: it sorts the edit by kind and passes it to the matching handler.
// Enumerations, the stereotype and attributes other than Name go out for the whole selection, the
// rest only for a single element.
void PUMLPropertyAdaptor::SetPropertyValue(
    const POrderedSet& elements, const std::string& key, const std::string& text)
{
    TKey kind;
    if (elements.IsEmpty() || !KindOf(key, kind))
        return;
    PElement* only = OnlyElement(elements);
    switch (kind) {
    case TKey::Attribute:
        // A name is not given to several elements at once, and it has a handler of its own.
        if (key == "Name") {
            if (only && OnNameChange)
                OnNameChange(*this, only, text);
        } else if (OnElementsAttributeChange) {
            OnElementsAttributeChange(*this, elements, key, text);
        }
        return;
    case TKey::Enumeration:
        if (OnElementsAttributeChange)
            OnElementsAttributeChange(*this, elements, key, DisplayTextToLiteral(key, text));
        return;
    case TKey::Stereotype: {
        // The profile is looked up by the first element's class and stays empty when the text is
        // empty or nothing is found. With the text "entity" and no such stereotype, the handler
        // still gets "entity", with an empty profile name.
        auto* first = static_cast<PElement*>(elements.GetAt(0));
        std::string profile;
        if (PExtensionManager* extensions = GlobalExtensionManager(); extensions && !text.empty())
            if (PStereotype* stereotype = extensions->FindFirstStereotype(text, first->GetClassName()))
                profile = stereotype->GetProfile() ? stereotype->GetProfile()->GetName() : std::string();
        if (OnStereotypeChange)
            OnStereotypeChange(*this, elements, profile, text);
        return;
    }
    case TKey::Type:
        // Typed text comes without a classifier, hence the null; the picker in
        // ClickReferenceButton can supply one.
        if (only && OnTypeChange)
            OnTypeChange(*this, only, "Type", text, nullptr);
        return;
    case TKey::EndMember: {
        PElement* end = only ? EndOf(only, key) : nullptr;
        const std::string member = key.substr(5);
        if (!end || !OnAttributeChange)
            return;
        // Plain members go out as typed, enumeration members as literals, and other members are
        // dropped. IsEnumerationKey and DisplayTextToLiteral get the key with its prefix, while
        // the handler gets the bare member with the end as its element.
        if (member == "Name" || member == "IsNavigable" || member == "Multiplicity")
            OnAttributeChange(*this, end, member, text);
        else if (IsEnumerationKey(key))
            OnAttributeChange(*this, end, member, DisplayTextToLiteral(key, text));
        return;
    }
    case TKey::ActionKind:
        if (only && OnActionKindChange)
            OnActionKindChange(*this, only, text);
        return;
    case TKey::SingleAttribute:
        if (only && OnAttributeChange)
            OnAttributeChange(*this, only, key, text);
        return;
    case TKey::MessageSignature:
        if (only && OnAttributeChange)
            OnAttributeChange(*this, only, key, DisplayTextToLiteral(key, text));
        return;
    // These are changed through their buttons, so text from the grid is dropped.
    case TKey::Collection:
    case TKey::Reference:
        return;
    }
}

void PUMLPropertyAdaptor::PropertyButtonClick(const POrderedSet& elements, const std::string& key)
{
    TKey kind;
    if (elements.IsEmpty() || !KindOf(key, kind))
        return;
    PElement* only = OnlyElement(elements);
    // The pickers lead to changes, so they open only in a writable grid. A stereotype can be
    // picked for several elements; the other buttons need exactly one.
    if (!GetReadOnly()) {
        if (key == "Stereotype") {
            // The order of the tests counts: the selected profile and name are read only after
            // Execute has succeeded.
            if (FStereotypes && FStereotypes->Execute(elements) && OnStereotypeChange)
                OnStereotypeChange(
                    *this, elements, FStereotypes->GetSelectedProfile(), FStereotypes->GetSelectedName());
        } else if (only) {
            // Collection keys come through here too and pass without effect, to be handled below.
            ClickReferenceButton(only, key);
        }
    }
    // Collections open also in a read-only grid; the collection editor shows them read-only.
    if (only && OnCollectionEdit) {
        // For an end's qualifiers the inspected element goes out with the full key, not the end
        // itself, so the handler has to choose the end by the prefix.
        if (kind == TKey::Collection)
            OnCollectionEdit(*this, only, CollectionName(key));
        else if (key == "End1.Qualifiers" || key == "End2.Qualifiers")
            OnCollectionEdit(*this, only, key);
    }
}

// Opens the picker that suits the key, then reports the choice to a handler. Four keys use the
// model selector; Operation, Signal and SubMachine use the list. If the picker is not set, or its
// Execute answers false, nothing is reported.
void PUMLPropertyAdaptor::ClickReferenceButton(PElement* element, const std::string& key)
{
    if (key == "Type" || key == "Classifier" || key == "Instantiation" || key == "Base") {
        if (!FSelector)
            return;
        // One selector serves four keys, so its kinds are set anew at each click.
        FSelector->Filter(TypeSelectorKinds());
        FSelector->ClearSelectableModels();
        FSelector->AddSelectableModels(TypeSelectorKinds());
        if (key == "Type") {
            // Starts the picker at the present type. A type held only as an expression has no
            // element to point at, so the current element is then not set.
            if (auto* current = dynamic_cast<PModel*>(element->MOF_GetReference("Type_")))
                FSelector->SetCurrentElement(current);
            // The selected text goes along with the classifier, which is null when the selected
            // model is not a PUMLClassifier.
            if (FSelector->Execute(MessageText(TMessageKey::TXT_ELEMSELTTL_TYPE), true) && OnTypeChange)
                OnTypeChange(*this, element, "Type", FSelector->GetSelectedText(),
                    dynamic_cast<PUMLClassifier*>(FSelector->GetSelectedModel()));
            return;
        }
        const TMessageKey title = key == "Classifier" ? TMessageKey::TXT_ELEMSELTTL_CLASSIFIER
            : key == "Instantiation"                  ? TMessageKey::TXT_ELEMSELTTL_INSTANTIATION
                                                      : TMessageKey::TXT_ELEMSELTTL_BASE;
        if (FSelector->Execute(MessageText(title), false) && OnReferenceChange)
            OnReferenceChange(*this, element, key, FSelector->GetSelectedModel());
        return;
    }
    if (!FList)
        return;
    if (key == "Operation") {
        if (!element->IsKindOf("UMLCallAction"))
            return;
        // Emptied first, since signals and state machines are listed in the same picker.
        FList->ClearListElements();
        // Without a receiver classifier the list is empty rather than failing.
        if (PElement* target = CallActionTargetClassifier(element))
            FList->AddListElementsByCollection(target, "Operations", true);
        // Null may be chosen, so the handler must be ready for a null model.
        FList->SetAllowNull(true);
        if (auto* current = dynamic_cast<PModel*>(element->MOF_GetReference("Operation")))
            FList->SetCurrentElement(current);
        if (FList->Execute(MessageText(TMessageKey::TXT_ELEMLSTTTL_OPERATION)) && OnReferenceChange)
            OnReferenceChange(*this, element, "Operation", FList->GetSelectedModel());
    } else if (key == "Signal" || key == "SubMachine") {
        const bool signal = key == "Signal";
        FList->ClearListElements();
        FList->AddListElementsByClass(signal ? "UMLSignal" : "UMLStateMachine", true);
        FList->SetAllowNull(true);
        // The key SubMachine goes out as "Submachine", the reference name that ReadValue uses too.
        if (FList->Execute(MessageText(
                signal ? TMessageKey::TXT_ELEMLSTTTL_SIGNAL : TMessageKey::TXT_ELEMLSTTTL_SUBMACHINE))
            && OnReferenceChange)
            OnReferenceChange(*this, element, signal ? "Signal" : "Submachine", FList->GetSelectedModel());
    }
}

// Each picker may be null: the buttons that need it then open nothing.
void PUMLPropertyAdaptor::SetPickers(
    PElementSelector* selector, PElementListSelector* list, PStereotypeSelector* stereotypes)
{
    FSelector = selector;
    FList = list;
    FStereotypes = stereotypes;
}
