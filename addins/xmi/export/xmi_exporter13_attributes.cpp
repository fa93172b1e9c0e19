// The attribute pass: the XML attributes, references and value sub-elements of every element
// the element pass made, writer by writer along the meta classes.
#include "addins/xmi/export/export_exceptions.h"
#include "addins/xmi/export/xmi_exporter13.h"
#include "addins/xmi/messages/hulvern_messages.h"
#include "addins/xmi/xmi/xmi_text.h"
#include "platform/rtl/strings.h"

#include <cctype>

namespace hulvern {

namespace MC = MORVANE::Client;
using M = THulvernMessage;

namespace {

struct TLiteral {
    const char* Model;
    const char* Xmi;
};

template <size_t N> std::string Mapped(const TLiteral (&map)[N], std::string_view literal)
{
    for (const TLiteral& entry : map)
        if (literal == entry.Model)
            return entry.Xmi;
    return {};
}

} // namespace

std::string PXMIExporter13::VisibilityText(std::string_view literal)
{
    static const TLiteral map[] = { { "vkPublic", "public" }, { "vkProtected", "protected" },
        { "vkPrivate", "private" }, { "vkPackage", "public" } };
    return Mapped(map, literal);
}

std::string PXMIExporter13::ScopeText(std::string_view literal)
{
    static const TLiteral map[] = { { "skInstance", "instance" }, { "skClassifier", "classifier" } };
    return Mapped(map, literal);
}

std::string PXMIExporter13::ChangeabilityText(std::string_view literal)
{
    static const TLiteral map[]
        = { { "ckChangeable", "changeable" }, { "ckFrozen", "frozen" }, { "ckAddOnly", "addOnly" } };
    return Mapped(map, literal);
}

std::string PXMIExporter13::OrderingText(std::string_view literal)
{
    static const TLiteral map[] = { { "okUnordered", "unordered" }, { "okOrdered", "ordered" } };
    return Mapped(map, literal);
}

std::string PXMIExporter13::AggregationText(std::string_view literal)
{
    static const TLiteral map[]
        = { { "akNone", "none" }, { "akAggregate", "aggregate" }, { "akComposite", "composite" } };
    return Mapped(map, literal);
}

std::string PXMIExporter13::ConcurrencyText(std::string_view literal)
{
    static const TLiteral map[] = { { "cckSequential", "sequential" }, { "cckGuarded", "guarded" },
        { "cckConcurrent", "concurrent" } };
    return Mapped(map, literal);
}

std::string PXMIExporter13::DirectionText(std::string_view literal)
{
    static const TLiteral map[]
        = { { "pdkIn", "in" }, { "pdkInout", "inout" }, { "pdkOut", "out" }, { "pdkReturn", "return" } };
    return Mapped(map, literal);
}

std::string PXMIExporter13::PseudostateKindText(std::string_view literal)
{
    // Fork and join are told apart by the transitions, not by the literal.
    static const TLiteral map[] = { { "pkChoice", "branch" }, { "pkDeepHistory", "deepHistory" },
        { "pkSynchronization", "" }, { "pkInitial", "initial" }, { "pkJunction", "junction" },
        { "pkShallowHistory", "shallowHistory" }, { "pkDecision", "branch" } };
    return Mapped(map, literal);
}

std::vector<std::pair<std::string, std::string>> PXMIExporter13::MultiplicityRanges(std::string_view text)
{
    // Blanks and control characters are dropped wherever they stand, so "0 .. *" is one range;
    // items are comma-separated and may be quoted; a comma at the end adds an empty item.
    std::vector<std::string> items;
    std::string item;
    bool quoted = false;
    bool any = false;
    for (const char c : text) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (c == ',' && !quoted) {
            items.push_back(item);
            item.clear();
            any = true;
        } else if (static_cast<unsigned char>(c) > ' ') {
            item += c;
            any = true;
        }
    }
    if (any)
        items.push_back(item);
    const auto bound
        = [](std::string value) { return value == "*" || SameText(value, "n") ? std::string("-1") : value; };
    std::vector<std::pair<std::string, std::string>> ranges;
    for (const std::string& entry : items) {
        const size_t dots = entry.find("..");
        if (dots == std::string::npos)
            ranges.emplace_back(bound(entry), bound(entry));
        else
            ranges.emplace_back(bound(entry.substr(0, dots)), bound(entry.substr(dots + 2)));
    }
    return ranges;
}

void PXMIExporter13::WriteMultiplicity(PXMIElement* e, std::string_view roleTag, std::string_view text)
{
    if (text.empty())
        return;
    const auto ranges = MultiplicityRanges(text);
    if (ranges.empty())
        return;
    PXMIElement* role = AddElement(roleTag, {}, false, e);
    PXMIElement* multiplicity = AddElement("UML:Multiplicity", {}, true, role);
    PXMIElement* rangeList = AddElement("UML:Multiplicity.range", {}, false, multiplicity);
    for (const auto& [lower, upper] : ranges) {
        PXMIElement* range = AddElement("UML:MultiplicityRange", {}, true, rangeList);
        SetAttribute(range, "lower", lower);
        SetAttribute(range, "upper", upper);
        SetAttribute(range, "multiplicity", multiplicity->GetXmiId());
    }
}

void PXMIExporter13::WriteExpression(
    PXMIElement* e, std::string_view roleTag, std::string_view body, std::string_view expressionTag)
{
    if (body.empty())
        return;
    PXMIElement* role = AddElement(roleTag, {}, false, e);
    PXMIElement* expression = AddElement(expressionTag, {}, true, role);
    SetAttribute(expression, "body", body);
}

PXMIElement* PXMIExporter13::PackageElementOf(PXMIElement* e)
{
    if (e->ModelElement && Is(e->ModelElement, "UMLPackage"))
        return e;
    PXMIElement* package = AncestorOfKind(e, "UMLPackage");
    if (!package)
        throw EXmiAssertionFailed("no package element above " + std::string(e->GetTag()));
    return package;
}

PXMIElement* PXMIExporter13::AncestorOfKind(const PXMIElement* e, std::string_view kind)
{
    for (PXMIElement* ancestor = e->Parent; ancestor; ancestor = ancestor->Parent)
        if (ancestor->ModelElement && KindOf(ancestor->ModelElement, kind))
            return ancestor;
    return nullptr;
}

PXMIElement* PXMIExporter13::FindOrCreateDataType(std::string_view typeName, PXMIElement* e)
{
    PXMIElement* root = PackageElementOf(e);
    while (PXMIElement* above = AncestorOfKind(root, "UMLPackage"))
        root = above;
    PXMIElement* container = GetOrAddChild(root, "UML:Namespace.ownedElement", false);
    // Data types are made only here, each named once: the first of a name answers.
    const auto found = FDataTypes.find(std::pair(static_cast<const PXMIElement*>(container), typeName));
    if (found != FDataTypes.end())
        return found->second;
    PXMIElement* made = AddElement("UML:DataType", {}, true, container);
    FDataTypes.emplace(std::pair(container, std::string(typeName)), made);
    SetAttribute(made, "name", typeName);
    SetAttribute(made, "visibility", "public");
    SetAttribute(made, "isSpecification", "false");
    SetAttribute(made, "isRoot", "false");
    SetAttribute(made, "isLeaf", "false");
    SetAttribute(made, "isAbstract", "false");
    return made;
}

PXMIElement* PXMIExporter13::CreateTemplateParameterElement(const MC::Element& parameter, PXMIElement* e)
{
    PXMIElement* package = AncestorOfKind(e, "UMLPackage");
    if (!package)
        throw EXmiAssertionFailed("no package element above a template parameter");
    PXMIElement* container = GetOrAddChild(package, "UML:Namespace.ownedElement", false);
    PXMIElement* made = AddElement("UML:Parameter", {}, true, container);
    SetAttribute(made, "name", ReadAttribute(parameter, "Name"));
    SetAttribute(made, "isSpecification", "false");
    SetAttribute(made, "kind", "in");
    const std::string type = ReadAttribute(parameter, "ParameterType");
    if (!type.empty())
        SetAttribute(made, "type", FindOrCreateDataType(type, made)->GetXmiId());
    return made;
}

void PXMIExporter13::WriteAttributes(const MC::Element& x)
{
    const std::string& className = ClassNameOf(x);
    if ((className == "UMLAssociation" || className == "UMLClass") && ReferenceOf(x, "AssociationClass"))
        return;
    if (RoseExtended && className == "UMLModel" && ReadAttribute(x, "Name") == "Deployment View") {
        const MC::Element owner = ReadReference(x, "Namespace");
        if (owner && ClassNameOf(owner) == "UMLProject" && FindOwnedModel(owner, "Logical View"))
            return;
    }
    PXMIElement* e = FindElementFor(x);
    if (!e)
        return;
    ++FCounter;
    ReportProgress(FCounter, FTotal, Msg(M::TXT_FILLOUT_XMI_ATTRIBUTE));
    if (Is(x, "Diagram")) {
        WriteDiagrams(x, e);
        return;
    }
    if (Is(x, "View")) {
        WriteViewAttributes(x, e);
        return;
    }
    WriteByClass(className, x, e);
}

void PXMIExporter13::WriteModelElement(const MC::Element& m, PXMIElement* e)
{
    WriteElementExtensions(m, e);
    SetAttributeFromModel(e, m, "Name", "name");
    SetMappedAttribute(e, m, &VisibilityText, "Visibility", "visibility");
    SetAttributeFromModel(e, m, "IsSpecification", "isSpecification");
    if (e->Parent)
        SetReferenceAttribute(e, m, "Namespace", "namespace");
    SetCollectionAttribute(e, m, "ClientDependencies", "clientDependency");
    SetCollectionAttribute(e, m, "SupplierDependencies", "supplierDependency");
}

void PXMIExporter13::WriteGeneralizable(const MC::Element& m, PXMIElement* e)
{
    WriteModelElement(m, e);
    SetAttributeFromModel(e, m, "IsRoot", "isRoot");
    SetAttributeFromModel(e, m, "IsLeaf", "isLeaf");
    SetAttributeFromModel(e, m, "IsAbstract", "isAbstract");
    SetCollectionAttribute(e, m, "Generalizations", "generalization");
    SetCollectionAttribute(e, m, "Specializations", "specialization");
}

void PXMIExporter13::WriteClassifier(const MC::Element& m, PXMIElement* e)
{
    WriteGeneralizable(m, e);
    SetCollectionAttribute(e, m, "Associations", "participant");
}

void PXMIExporter13::WriteClass(const MC::Element& m, PXMIElement* e)
{
    WriteClassifier(m, e);
    SetAttributeFromModel(e, m, "IsActive", "isActive");
}

void PXMIExporter13::WriteSignal(const MC::Element& m, PXMIElement* e)
{
    WriteClassifier(m, e);
    SetCollectionAttribute(e, m, "SendActions", "sendAction");
    SetCollectionAttribute(e, m, "Contexts", "context");
    if (RoseExtended && !Is(m, "UMLException"))
        AddStereotype(e, "signal");
}

void PXMIExporter13::WriteAssociationEnd(const MC::Element& m, PXMIElement* e)
{
    WriteModelElement(m, e);
    SetAttributeFromModel(e, m, "IsNavigable", "isNavigable");
    SetMappedAttribute(e, m, &OrderingText, "Ordering", "ordering");
    SetMappedAttribute(e, m, &AggregationText, "Aggregation", "aggregation");
    SetMappedAttribute(e, m, &ScopeText, "TargetScope", "targetScope");
    WriteMultiplicity(e, "UML:AssociationEnd.multiplicity", ReadAttribute(m, "Multiplicity"));
    SetMappedAttribute(e, m, &ChangeabilityText, "Changeability", "changeability");
    SetReferenceAttribute(e, m, "Association", "association");
    SetReferenceAttribute(e, m, "Participant", "type");
}

void PXMIExporter13::WriteFeature(const MC::Element& m, PXMIElement* e)
{
    WriteModelElement(m, e);
    SetMappedAttribute(e, m, &ScopeText, "OwnerScope", "ownerScope");
}

void PXMIExporter13::WriteTypeRule(const MC::Element& m, PXMIElement* e)
{
    if (const MC::Element& type = ReferenceOf(m, "Type_")) {
        if (const PXMIElement* typeElement = FindElementFor(type))
            SetAttribute(e, "type", typeElement->GetXmiId());
        else
            SetAttribute(e, "type", FindOrCreateDataType(ReadAttribute(type, "Name"), e)->GetXmiId());
        return;
    }
    const std::string expression = ReadAttribute(m, "TypeExpression");
    if (!expression.empty())
        SetAttribute(e, "type", FindOrCreateDataType(expression, e)->GetXmiId());
    else
        SetAttribute(e, "type", "");
}

void PXMIExporter13::WriteStructuralFeature(const MC::Element& m, PXMIElement* e)
{
    WriteFeature(m, e);
    WriteMultiplicity(e, "UML:StructuralFeature.multiplicity", ReadAttribute(m, "Multiplicity"));
    SetMappedAttribute(e, m, &ChangeabilityText, "Changeability", "changeability");
    SetMappedAttribute(e, m, &ScopeText, "TargetScope", "targetScope");
    // A type with an element of its own is written before the ordering and found once; the
    // type rule has the other cases.
    const MC::Element& type = ReferenceOf(m, "Type_");
    const PXMIElement* target = type ? FindElementFor(type) : nullptr;
    if (target)
        SetAttribute(e, "type", target->GetXmiId());
    AddTaggedValue(e, "ordering", OrderingText(ReadAttribute(m, "Ordering")));
    if (!target)
        WriteTypeRule(m, e);
}

void PXMIExporter13::WriteBehavioralFeature(const MC::Element& m, PXMIElement* e)
{
    WriteFeature(m, e);
    SetAttributeFromModel(e, m, "IsQuery", "isQuery");
}

void PXMIExporter13::WriteInstance(const MC::Element& m, PXMIElement* e)
{
    WriteModelElement(m, e);
    SetReferenceAttribute(e, m, "Classifier", "classifier");
    SetCollectionAttribute(e, m, "LinkEnds", "linkEnd");
    SetCollectionAttribute(e, m, "SendingStimuli", "stimulus3");
    SetCollectionAttribute(e, m, "ReceivingStimuli", "stimulus2");
    if (ReadAttribute(m, "IsMultiInstance") == "True")
        AddTaggedValue(e, "isMultiInstance", "true");
}

void PXMIExporter13::WriteMessageLike(const MC::Element& m, PXMIElement* e, std::string_view)
{
    for (const auto& [model, tag] :
        { std::pair { "Arguments", "arguments" }, std::pair { "Return", "return" },
            std::pair { "Iteration", "iteration" }, std::pair { "Branch", "branch" } }) {
        const std::string text = ReadAttribute(m, model);
        if (!text.empty())
            AddTaggedValue(e, tag, text);
    }
    if (!RoseExtended)
        return;
    if (const MC::Element action = ReadReference(m, "Action")) {
        const std::string& actionClass = ClassNameOf(action);
        if (actionClass == "UMLSendAction")
            AddStereotype(e, "asynchronous");
        else if (actionClass == "UMLReturnAction")
            AddStereotype(e, "return");
    }
}

void PXMIExporter13::WriteAction(const MC::Element& m, PXMIElement* e)
{
    WriteModelElement(m, e);
    WriteExpression(e, "UML:Action.target", ReadAttribute(m, "Target"), "UML:ObjectSetExpression");
    SetAttributeFromModel(e, m, "IsAsynchronous", "isAsynchronous");
    SetReferenceAttribute(e, m, "Stimulus", "stimulus");
    WriteExpression(e, "UML:Action.script", ReadAttribute(m, "Script"), "UML:ActionExpression");
}

void PXMIExporter13::WriteStateVertex(const MC::Element& m, PXMIElement* e)
{
    WriteModelElement(m, e);
    SetReferenceAttribute(e, m, "ContainerState", "container");
    SetCollectionAttribute(e, m, "Outgoings", "outgoing");
    SetCollectionAttribute(e, m, "Incomings", "incoming");
}

void PXMIExporter13::WriteState(const MC::Element& m, PXMIElement* e)
{
    WriteStateVertex(m, e);
    SetReferenceAttribute(e, m, "StateMachine", "stateMachine");
}

void PXMIExporter13::WriteCompositeState(const MC::Element& m, PXMIElement* e)
{
    WriteState(m, e);
    if (e->GetTag() == "UML:CompositeState")
        SetAttributeFromModel(e, m, "IsConcurrent", "isConcurrent");
}

void PXMIExporter13::WriteSubmachineState(const MC::Element& m, PXMIElement* e)
{
    WriteCompositeState(m, e);
    SetReferenceAttribute(e, m, "Submachine", "submachine");
}

void PXMIExporter13::WriteDependency(const MC::Element& m, PXMIElement* e)
{
    WriteModelElement(m, e);
    SetReferenceAttribute(e, m, "Client", "client");
    SetReferenceAttribute(e, m, "Supplier", "supplier");
}

void PXMIExporter13::WriteTemplateParameter(const MC::Element& m, PXMIElement* e)
{
    WriteElementExtensions(m, e);
    SetAttributeFromModel(e, m, "Name", "name");
    SetReferenceAttribute(e, m, "Template", "modelElement");
    SetAttribute(e, "modelElement2", CreateTemplateParameterElement(m, e)->GetXmiId());
    const std::string defaultValue = ReadAttribute(m, "DefaultValue");
    if (!defaultValue.empty()) {
        PXMIElement* holder = CreateTemplateParameterElement(m, e);
        WriteExpression(holder, "UML:Parameter.defaultValue", defaultValue, "UML:Expression");
        SetAttribute(e, "defaultElement", holder->GetXmiId());
    }
}

void PXMIExporter13::WriteComponentResidences(const MC::Element& m, PXMIElement* e)
{
    const std::span<const MC::Element> residents = Items(m, "Residents");
    if (residents.empty())
        return;
    PXMIElement* container = AddElement("UML:Component.residentElement", {}, false, e);
    for (const MC::Element& resident : residents) {
        PXMIElement* residence = AddElement("UML:ElementResidence", {}, true, container);
        if (PXMIElement* residentElement = resident ? FindElementFor(resident) : nullptr) {
            AddAttributeValue(residence, "resident", residentElement->GetXmiId());
            AddAttributeValue(residentElement, "elementResidence", residence->GetXmiId());
        }
        AddAttributeValue(residence, "implementationLocation", e->GetXmiId());
    }
}

void PXMIExporter13::WriteGuard(const MC::Element& m, PXMIElement* e)
{
    const std::string guardText = ReadAttribute(m, "GuardCondition");
    if (guardText.empty())
        return;
    PXMIElement* role = AddElement("UML:Transition.guard", {}, false, e);
    PXMIElement* guard = AddElement("UML:Guard", {}, true, role);
    SetAttribute(guard, "transition", e->GetXmiId());
    PXMIElement* expressionRole = AddElement("UML:Guard.expression", {}, false, guard);
    PXMIElement* expression = AddElement("UML:BooleanExpression", {}, true, expressionRole);
    SetAttribute(expression, "body", guardText);
}

void PXMIExporter13::WriteByClass(std::string_view c, const MC::Element& m, PXMIElement* e)
{
    if (c == "UMLClass") {
        WriteClass(m, e);
    } else if (c == "UMLActor" || c == "UMLInterface") {
        WriteClassifier(m, e);
    } else if (c == "UMLCollaboration" || c == "UMLPackage") {
        WriteGeneralizable(m, e);
    } else if (c == "UMLEnumeration") {
        WriteClassifier(m, e);
        AddStereotype(e, "enumeration");
    } else if (c == "UMLSignal") {
        WriteSignal(m, e);
    } else if (c == "UMLException") {
        WriteSignal(m, e);
        if (RoseExtended)
            AddStereotype(e, "exception");
    } else if (c == "UMLComponent") {
        WriteClassifier(m, e);
        SetCollectionAttribute(e, m, "DeploymentLocations", "deploymentLocation");
        WriteComponentResidences(m, e);
    } else if (c == "UMLNode") {
        WriteClassifier(m, e);
        SetCollectionAttribute(e, m, "DeployedComponents", "resident");
    } else if (c == "UMLUseCase") {
        WriteClassifier(m, e);
        SetCollectionAttribute(e, m, "Extenders", "extend2");
        SetCollectionAttribute(e, m, "Extends", "extend");
        SetCollectionAttribute(e, m, "Includers", "include2");
        SetCollectionAttribute(e, m, "Includes", "include");
    } else if (c == "UMLClassifierRole") {
        WriteClassifier(m, e);
        WriteMultiplicity(e, "UML:ClassifierRole.multiplicity", ReadAttribute(m, "Multiplicity"));
        SetReferenceAttribute(e, m, "Base", "base");
        SetCollectionAttribute(e, m, "AvailableFeatures", "availableFeature");
        SetCollectionAttribute(e, m, "SenderClientMessages", "message2");
        SetCollectionAttribute(e, m, "ReceiverClientMessages", "message1");
    } else if (c == "UMLSubsystem") {
        WriteGeneralizable(m, e);
        SetAttributeFromModel(e, m, "IsInstantiable", "isInstantiable");
    } else if (c == "UMLModel") {
        WriteGeneralizable(m, e);
        if (RoseExtended) {
            const MC::Element owner = ReadReference(m, "Namespace");
            if (owner && ClassNameOf(owner) == "UMLProject") {
                const std::string name = ReadAttribute(m, "Name");
                if (name == "Use Case View")
                    AddStereotype(e, "useCaseModel");
                else if (name == "Logical View")
                    SetAttribute(e, "name", App.GetProjectManager().GetProject().GetTitle());
                else if (name == "Component View")
                    SetAttribute(e, "isInstantiable", "false");
            }
        }
    } else if (c == "UMLCollaborationInstanceSet" || c == "UMLAssociation") {
        WriteModelElement(m, e);
    } else if (c == "UMLAssociationClass") {
        if (const MC::Element side = ReadReference(m, "AssociationSide"))
            WriteModelElement(side, e);
        if (const MC::Element side = ReadReference(m, "ClassSide"))
            WriteClass(side, e);
    } else if (c == "UMLAssociationRole") {
        WriteModelElement(m, e);
        WriteMultiplicity(e, "UML:AssociationRole.multiplicity", ReadAttribute(m, "Multiplicity"));
        SetReferenceAttribute(e, m, "Base", "base");
        SetCollectionAttribute(e, m, "Messages", "message");
    } else if (c == "UMLDependency") {
        WriteDependency(m, e);
    } else if (c == "UMLRealization") {
        WriteDependency(m, e);
        AddStereotype(e, "realize");
        WriteExpression(e, "UML:Abstraction.mapping", ReadAttribute(m, "Mapping"), "UML:MappingExpression");
    } else if (c == "UMLGeneralization") {
        WriteModelElement(m, e);
        SetAttributeFromModel(e, m, "Discriminator", "discriminator");
        SetReferenceAttribute(e, m, "Child", "child");
        SetReferenceAttribute(e, m, "Parent", "parent");
    } else if (c == "UMLInclude") {
        WriteModelElement(m, e);
        SetReferenceAttribute(e, m, "Base", "base");
        SetReferenceAttribute(e, m, "Addition", "addition");
    } else if (c == "UMLExtend") {
        WriteModelElement(m, e);
        WriteExpression(e, "UML:Extend.condition", ReadAttribute(m, "Condition"), "UML:BooleanExpression");
        SetReferenceAttribute(e, m, "Base", "base");
        SetReferenceAttribute(e, m, "Extension", "extension");
    } else if (c == "UMLAssociationEnd") {
        WriteAssociationEnd(m, e);
    } else if (c == "UMLAssociationEndRole") {
        WriteAssociationEnd(m, e);
        WriteMultiplicity(e, "UML:AssociationEndRole.collaborationMultiplicity",
            ReadAttribute(m, "CollaborationMultiplicity"));
    } else if (c == "UMLAttribute") {
        WriteStructuralFeature(m, e);
        WriteExpression(e, "UML:Attribute.initialValue", ReadAttribute(m, "InitialValue"), "UML:Expression");
        SetReferenceAttribute(e, m, "AssociationEnd", "associationEnd");
        SetReferenceAttribute(e, m, "Owner", "owner");
    } else if (c == "UMLOperation") {
        WriteBehavioralFeature(m, e);
        SetMappedAttribute(e, m, &ConcurrencyText, "Concurrency", "concurrency");
        SetAttributeFromModel(e, m, "IsRoot", "isRoot");
        SetAttributeFromModel(e, m, "IsLeaf", "isLeaf");
        SetAttributeFromModel(e, m, "IsAbstract", "isAbstract");
        // Written only when there is one: a reader takes none as empty, and most have none.
        if (const std::string text = ReadAttribute(m, "Specification"); !text.empty())
            SetAttribute(e, XmiFeatureName("Specification"), text);
        SetReferenceAttribute(e, m, "Owner", "owner");
    } else if (c == "UMLParameter") {
        WriteModelElement(m, e);
        WriteExpression(e, "UML:Parameter.defaultValue", ReadAttribute(m, "DefaultValue"), "UML:Expression");
        SetMappedAttribute(e, m, &DirectionText, "DirectionKind", "kind");
        SetReferenceAttribute(e, m, "BehavioralFeature", "behavioralFeature");
        WriteTypeRule(m, e);
    } else if (c == "UMLEnumerationLiteral") {
        WriteModelElement(m, e);
        const PXMIElement* enumeration = FindElementFor(ReadReference(m, "Enumeration"));
        if (!enumeration)
            throw EXmiAssertionFailed("an enumeration literal without its enumeration");
        SetAttribute(e, "owner", enumeration->GetXmiId());
    } else if (c == "UMLTemplateParameter") {
        WriteTemplateParameter(m, e);
    } else if (c == "UMLNodeInstance") {
        WriteInstance(m, e);
    } else if (c == "UMLComponentInstance") {
        WriteInstance(m, e);
        SetReferenceAttribute(e, m, "NodeInstance", "nodeInstance");
        SetCollectionAttribute(e, m, "Residents", "resident");
    } else if (c == "UMLObject") {
        if (!InCollaborationInstanceSet(m, "")) {
            WriteInstance(m, e);
        } else {
            WriteModelElement(m, e);
            SetReferenceAttribute(e, m, "Classifier", "base");
            SetCollectionAttribute(e, m, "LinkEnds", "participant");
            SetCollectionAttribute(e, m, "SendingStimuli", "message2");
            SetCollectionAttribute(e, m, "ReceivingStimuli", "message1");
            WriteMultiplicity(e, "UML:ClassifierRole.multiplicity",
                ReadAttribute(m, "IsMultiInstance") == "True" ? "1..*" : "1");
            SetAttribute(e, "isRoot", "false");
            SetAttribute(e, "isLeaf", "false");
            SetAttribute(e, "isAbstract", "false");
        }
    } else if (c == "UMLLink") {
        WriteModelElement(m, e);
        if (InCollaborationInstanceSet(m, "")) {
            SetCollectionAttribute(e, m, "Stimuli", "message");
            WriteMultiplicity(e, "UML:AssociationRole.multiplicity", "1");
        } else {
            SetCollectionAttribute(e, m, "Stimuli", "stimulus");
        }
    } else if (c == "UMLLinkEnd") {
        WriteModelElement(m, e);
        if (InCollaborationInstanceSet(m, "Link")) {
            SetReferenceAttribute(e, m, "Instance", "type");
            SetReferenceAttribute(e, m, "Link", "association");
            SetAttribute(e, "isNavigable", "false");
            SetAttribute(e, "ordering", "unordered");
            SetAttribute(e, "aggregation", "none");
            SetAttribute(e, "targetScope", "instance");
            SetAttribute(e, "changeability", "changeable");
        } else {
            SetReferenceAttribute(e, m, "Instance", "instance");
            SetReferenceAttribute(e, m, "Link", "link");
        }
    } else if (c == "UMLMessage") {
        WriteModelElement(m, e);
        SetReferenceAttribute(e, m, "Sender", "sender");
        SetReferenceAttribute(e, m, "Receiver", "receiver");
        SetReferenceAttribute(e, m, "Interaction", "interaction");
        SetReferenceAttribute(e, m, "CommunicationConnection", "communicationConnection");
        WriteMessageLike(m, e, "Action");
    } else if (c == "UMLStimulus") {
        WriteModelElement(m, e);
        SetReferenceAttribute(e, m, "Sender", "sender");
        SetReferenceAttribute(e, m, "Receiver", "receiver");
        SetReferenceAttribute(e, m, "CommunicationLink", "communicationConnection");
        SetReferenceAttribute(e, m, "InteractionInstanceSet", "interaction");
        WriteMessageLike(m, e, "Action");
    } else if (c == "UMLInteraction" || c == "UMLInteractionInstanceSet") {
        WriteModelElement(m, e);
        SetReferenceAttribute(e, m, "Context", "context");
    } else if (c == "UMLDestroyAction" || c == "UMLReturnAction" || c == "UMLUninterpretedAction") {
        WriteAction(m, e);
    } else if (c == "UMLCallAction") {
        WriteAction(m, e);
        SetReferenceAttribute(e, m, "Operation", "operation");
    } else if (c == "UMLCreateAction") {
        WriteAction(m, e);
        SetReferenceAttribute(e, m, "Instantiation", "instantiation");
    } else if (c == "UMLSendAction") {
        WriteAction(m, e);
        SetReferenceAttribute(e, m, "Signal", "signal");
    } else if (c == "UMLEvent") {
        WriteModelElement(m, e);
        SetReferenceAttribute(e, m, "Transition", "transition");
    } else if (c == "UMLCallEvent" || c == "UMLSignalEvent" || c == "UMLChangeEvent" || c == "UMLTimeEvent") {
        WriteModelElement(m, e);
        SetReferenceAttribute(e, m, "Transition", "transition");
        if (c == "UMLCallEvent")
            SetReferenceAttribute(e, m, "Operation", "operation");
        else if (c == "UMLSignalEvent")
            SetReferenceAttribute(e, m, "Signal", "signal");
        else if (c == "UMLChangeEvent")
            WriteExpression(e, "UML:ChangeEvent.changeExpression", ReadAttribute(m, "ChangeExpression"),
                "UML:BooleanExpression");
        else
            WriteExpression(e, "UML:TimeEvent.when", ReadAttribute(m, "When"), "UML:TimeExpression");
    } else if (c == "UMLState" || c == "UMLSimpleState" || c == "UMLFinalState") {
        WriteState(m, e);
    } else if (c == "UMLActionState") {
        WriteState(m, e);
        SetAttributeFromModel(e, m, "IsDynamic", "isDynamic");
        WriteExpression(e, "UML:ActionState.dynamicArguments", ReadAttribute(m, "DynamicArguments"),
            "UML:ArgListsExpression");
        WriteMultiplicity(e, "UML:ActionState.dynamicMultiplicity", ReadAttribute(m, "DynamicMultiplicity"));
    } else if (c == "UMLCompositeState") {
        WriteCompositeState(m, e);
    } else if (c == "UMLSubmachineState" || c == "UMLSubmachineSate") {
        WriteSubmachineState(m, e);
    } else if (c == "UMLSubactivityState") {
        WriteSubmachineState(m, e);
        SetAttributeFromModel(e, m, "IsDynamic", "isDynamic");
        WriteExpression(e, "UML:SubactivityState.dynamicArguments", ReadAttribute(m, "DynamicArguments"),
            "UML:ArgListsExpression");
        WriteMultiplicity(
            e, "UML:SubactivityState.dynamicMultiplicity", ReadAttribute(m, "DynamicMultiplicity"));
    } else if (c == "UMLPseudostate") {
        WriteStateVertex(m, e);
        const std::string kind = ReadAttribute(m, "PseudostateKind");
        if (kind != "pkSynchronization") {
            SetAttribute(e, "kind", PseudostateKindText(kind));
        } else {
            const int32_t incoming = ReadCount(m, "Incomings");
            const int32_t outgoing = ReadCount(m, "Outgoings");
            if (incoming == 1 && outgoing >= 2)
                SetAttribute(e, "kind", "fork");
            else if (incoming >= 2 && outgoing == 1)
                SetAttribute(e, "kind", "join");
        }
    } else if (c == "UMLStateMachine" || c == "UMLActivityGraph") {
        WriteModelElement(m, e);
        SetReferenceAttribute(e, m, "Context", "context");
        SetCollectionAttribute(e, m, "SubmachineStates", "submachineState");
    } else if (c == "UMLPartition") {
        WriteModelElement(m, e);
        SetReferenceAttribute(e, m, "ActivityGraph", "activityGraph");
    } else if (c == "UMLTransition") {
        WriteModelElement(m, e);
        WriteGuard(m, e);
        SetReferenceAttribute(e, m, "StateMachine", "stateMachine");
        SetReferenceAttribute(e, m, "Source", "source");
        SetReferenceAttribute(e, m, "Target", "target");
    }
}

} // namespace hulvern
