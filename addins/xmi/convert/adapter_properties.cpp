// The property pass: the UML properties of each XMI element copied onto what was made of it.
#include "addins/xmi/convert/adapter_common.h"
#include "addins/xmi/convert/xmi_enums.h"
#include "addins/xmi/convert/xmi_to_morvane_adapter.h"
#include "addins/xmi/xmi/xmi_text.h"

namespace hulvern {

namespace {

// The readings of the property table over one XMI element.
class TReader {
public:
    explicit TReader(const TXmiElement& node)
        : FNode(node)
    {
    }
    std::string V(std::string_view attribute, std::string_view child) const
    {
        return ReadValueProperty(FNode, attribute, child);
    }
    std::string T(std::string_view attribute, std::string_view child) const
    {
        return ReadTextProperty(FNode, attribute, child);
    }
    // The same for a feature of `metaClass` named by the program's slot.
    std::string Value(std::string_view metaClass, std::string_view slot) const
    {
        return V(XmiFeatureName(slot), XmiFeatureTag(metaClass, slot));
    }
    std::string Text(std::string_view metaClass, std::string_view slot) const
    {
        return T(XmiFeatureName(slot), XmiFeatureTag(metaClass, slot));
    }
    std::string E(std::string_view child) const { return ReadExpressionBody(Child(FNode, child)); }
    std::string Mult(std::string_view child) const { return ReadMultiplicity(Child(FNode, child)); }
    bool Has(std::string_view attribute, std::string_view child) const
    {
        return (!attribute.empty() && FNode.HasAttribute(attribute))
            || (!child.empty() && Child(FNode, child));
    }

private:
    TXmiElement FNode;
};

// Only a value that differs is written: most values of a file are those a new element has, and
// reading one costs the program a fraction of what a write that changes nothing does.
template <class T, class Value>
void SetIfPresent(const std::string& text, Value (*convert)(std::string_view), const T& target,
    Value (T::*getter)() const, void (T::*setter)(Value) const)
{
    if (text.empty())
        return;
    const Value value = convert(text);
    if ((target.*getter)() != value)
        (target.*setter)(value);
}

template <class T>
void SetTextIfPresent(const std::string& text, const T& target, void (T::*setter)(std::string_view) const)
{
    if (!text.empty())
        (target.*setter)(text);
}

} // namespace

bool PXMIToMorvaneAdapter::IsKind(const MC::Element& element, const char* kind, size_t length)
{
    if (element.GetInterface() != FKindElement || !FKindAnswers) {
        FKindAnswers = &FKindsByClass[element.GetClassName()];
        FKindElement = element.GetInterface();
    }
    TKindAnswers& answers = *FKindAnswers;
    const size_t mask = answers.size() - 1;
    // Never full: the adapter asks fewer kinds than there are places.
    for (size_t at = (reinterpret_cast<uintptr_t>(kind) >> 3) & mask, probes = 0; probes <= mask;
         at = (at + 1) & mask, ++probes) {
        TKindAnswer& answer = answers[at];
        if (answer.Kind == kind)
            return answer.Answer;
        if (!answer.Kind) {
            answer = { kind, element.IsKindOf(std::string_view(kind, length)) };
            return answer.Answer;
        }
    }
    return element.IsKindOf(std::string_view(kind, length));
}

void PXMIToMorvaneAdapter::SetElementProperties(const PXMIElementWrapper& entry)
{
    if (!entry.Element || !entry.Node || entry.Existing)
        return;
    const MC::Element& element = entry.Element;
    std::string display;
    try {
        display = IsKind(element, "Model") ? element.As<MC::Model>().GetPathname() : element.GetClassName();
        if (IsKind(element, "Model"))
            SetNameProperty(element, entry.Node);
        if (IsKind(element, "UMLModelElement"))
            SetModelElementProperties(element, entry.Node);
        SetFeatureProperties(element, entry.Node);
        SetRelationshipProperties(element, entry.Node);
        SetBehaviourProperties(element, entry.Node);
        SetCollaborationProperties(element, entry.Node);
        if (IsKind(element, "UMLSubsystem"))
            SetIfPresent(TReader(entry.Node).V("isInstantiable", "UML:Subsystem.isInstantiable"),
                &TextToBoolean, element.As<MC::UMLSubsystem>(), &MC::UMLSubsystem::GetIsInstantiable,
                &MC::UMLSubsystem::SetIsInstantiable);
        if (IsKind(element, "UMLDiagram")) {
            const std::string style = ReadDiagramStyle(entry.Node);
            if (style.find("Doc:") != std::string::npos)
                element.As<MC::Model>().SetDocumentation(style.size() > 4 ? style.substr(4) : std::string());
        }
    } catch (const std::exception& failure) {
        Log(FormatMsg(M::MSG_PROP_CONVERSION_FAILED, { display, FailureText(failure) }));
    }
}

void PXMIToMorvaneAdapter::SetNameProperty(const MC::Element& element, const TXmiElement& node)
{
    const std::string read = ReadName(node);
    std::string name = StripBracedPrefix(read);
    if (IsKind(element, "UMLAttribute"))
        name = StripDerivedMark(name);
    if (!IsValidName(name))
        name = Msg(M::TXT_INVALID_NAME_CHANGE_TO);
    const MC::Model model = element.As<MC::Model>();
    if (IsKind(element, "UMLClassifier")) {
        // The classifier bears no name while a free one is sought, so it never meets itself.
        model.SetName("");
        name = MakeUniqueName(element, name);
    }
    model.SetName(name);
    if (name != read)
        Log(FormatMsg(M::MSG_ELEM_NAME_CHANGED, { read, name }));
}

void PXMIToMorvaneAdapter::ReportNotConverted(const TXmiElement& node, std::string_view kind,
    std::string_view property, std::string_view attribute, std::string_view childTag) const
{
    if (TReader(node).Has(attribute, childTag))
        Log(FormatMsg(M::MSG_MODEL_ELEM_PROP_NOT_SUPPORT, { kind, property }));
}

void PXMIToMorvaneAdapter::SetModelElementProperties(const MC::Element& element, const TXmiElement& node)
{
    const TReader read(node);
    // Constraints by reference, then those written inside the element.
    std::vector<TXmiElement> constraints;
    for (const std::string& id : ReadReferenceIds(node, "constraint", {}))
        if (const PXMIElementWrapper* recorded = FConstraints.FindFirst(id))
            constraints.push_back(recorded->Node);
    const TXmiElement owned = Child(node, "UML:ModelElement.constraint");
    for (TXmiElement constraint = owned.FirstChild(); constraint; constraint = constraint.NextSibling())
        if (HasName(constraint, "UML:Constraint"))
            constraints.push_back(constraint);
    const MC::ExtensibleModel extensible = element.As<MC::ExtensibleModel>();
    for (const TXmiElement& constraint : constraints) {
        const std::string body = ReadExpressionBody(Child(constraint, "UML:Constraint.body"));
        if (!body.empty())
            extensible.AddConstraint(ReadName(constraint), body);
    }
    ReportNotConverted(node, "UMLModelElement", "templateParameter2", "templateParameter2",
        "UML:ModelElement.templateParameter2");
    ReportNotConverted(node, "UMLModelElement", "templateParameter3", "templateParameter3",
        "UML:ModelElement.templateParameter3");

    const MC::UMLModelElement modelElement = element.As<MC::UMLModelElement>();
    SetIfPresent(read.V("visibility", "UML:ModelElement.visibility"), &TextToVisibilityKind, modelElement,
        &MC::UMLModelElement::GetVisibility, &MC::UMLModelElement::SetVisibility);
    SetIfPresent(read.V("isSpecification", "UML:ModelElement.isSpecification"), &TextToBoolean, modelElement,
        &MC::UMLModelElement::GetIsSpecification, &MC::UMLModelElement::SetIsSpecification);

    if (IsKind(element, "UMLGeneralizableElement")) {
        const MC::UMLGeneralizableElement general = element.As<MC::UMLGeneralizableElement>();
        SetIfPresent(read.V("isRoot", "UML:GeneralizableElement.isRoot"), &TextToBoolean, general,
            &MC::UMLGeneralizableElement::GetIsRoot, &MC::UMLGeneralizableElement::SetIsRoot);
        SetIfPresent(read.V("isLeaf", "UML:GeneralizableElement.isLeaf"), &TextToBoolean, general,
            &MC::UMLGeneralizableElement::GetIsLeaf, &MC::UMLGeneralizableElement::SetIsLeaf);
        SetIfPresent(read.V("isAbstract", "UML:GeneralizableElement.isAbstract"), &TextToBoolean, general,
            &MC::UMLGeneralizableElement::GetIsAbstract, &MC::UMLGeneralizableElement::SetIsAbstract);
    }
    if (IsKind(element, "UMLClassifier")) {
        const MC::UMLClassifier classifier = element.As<MC::UMLClassifier>();
        for (const std::string& id :
            ReadReferenceIds(node, "powertypeRange", "UML:Classifier.powertypeRange"))
            for (const size_t at : FElements.PositionsOf(id))
                if (FElements.GetAt(at).Element.IsKindOf("UMLGeneralization"))
                    classifier.AddPowertypeGeneralization(
                        FElements.GetAt(at).Element.As<MC::UMLGeneralization>());
    }
    if (IsKind(element, "UMLClass"))
        SetIfPresent(read.V("isActive", "UML:Class.isActive"), &TextToBoolean, element.As<MC::UMLClass>(),
            &MC::UMLClass::GetIsActive, &MC::UMLClass::SetIsActive);
}

void PXMIToMorvaneAdapter::SetFeatureProperties(const MC::Element& element, const TXmiElement& node)
{
    const TReader read(node);
    // A type is a recorded data type, written as text, or a classifier of the file.
    const auto applyType
        = [&](const std::vector<std::string>& ids, const auto& target, auto setType, auto setExpression) {
              if (ids.empty())
                  return;
              const std::string& id = ids.front();
              const std::string typeName = FindDataTypeName(id);
              if (typeName.empty()) {
                  if (const MC::Element classifier = FindElementOfKind(id, "UMLClassifier"))
                      (target.*setType)(classifier.As<MC::UMLClassifier>());
                  return;
              }
              (target.*setExpression)(typeName == "<undefined>" ? std::string() : typeName);
          };

    if (IsKind(element, "UMLFeature"))
        SetIfPresent(read.V("ownerScope", "UML:Feature.ownerScope"), &TextToScopeKind,
            element.As<MC::UMLFeature>(), &MC::UMLFeature::GetOwnerScope, &MC::UMLFeature::SetOwnerScope);
    if (IsKind(element, "UMLStructuralFeature")) {
        const MC::UMLStructuralFeature feature = element.As<MC::UMLStructuralFeature>();
        SetIfPresent(read.V("changeability", "UML:StructuralFeature.changeability"), &TextToChangeableKind,
            feature, &MC::UMLStructuralFeature::GetChangeability,
            &MC::UMLStructuralFeature::SetChangeability);
        SetIfPresent(read.V("targetScope", "UML:StructuralFeature.targetScope"), &TextToScopeKind, feature,
            &MC::UMLStructuralFeature::GetTargetScope, &MC::UMLStructuralFeature::SetTargetScope);
        applyType(ReadReferenceIds(node, "type", "UML:StructuralFeature.type"), feature,
            &MC::UMLStructuralFeature::SetType_, &MC::UMLStructuralFeature::SetTypeExpression);
        SetTextIfPresent(read.Mult("UML:StructuralFeature.multiplicity"), feature,
            &MC::UMLStructuralFeature::SetMultiplicity);
    }
    if (IsKind(element, "UMLAssociationEnd")) {
        const MC::UMLAssociationEnd end = element.As<MC::UMLAssociationEnd>();
        SetIfPresent(read.V("isNavigable", "UML:AssociationEnd.isNavigable"), &TextToBoolean, end,
            &MC::UMLAssociationEnd::GetIsNavigable, &MC::UMLAssociationEnd::SetIsNavigable);
        SetIfPresent(read.V("ordering", "UML:AssociationEnd.ordering"), &TextToOrderingKind, end,
            &MC::UMLAssociationEnd::GetOrdering, &MC::UMLAssociationEnd::SetOrdering);
        SetIfPresent(read.V("aggregation", "UML:AssociationEnd.aggregation"), &TextToAggregationKind, end,
            &MC::UMLAssociationEnd::GetAggregation, &MC::UMLAssociationEnd::SetAggregation);
        SetIfPresent(read.V("targetScope", "UML:AssociationEnd.targetScope"), &TextToScopeKind, end,
            &MC::UMLAssociationEnd::GetTargetScope, &MC::UMLAssociationEnd::SetTargetScope);
        SetTextIfPresent(
            read.Mult("UML:AssociationEnd.multiplicity"), end, &MC::UMLAssociationEnd::SetMultiplicity);
        SetIfPresent(read.V("changeability", "UML:AssociationEnd.changeability"), &TextToChangeableKind, end,
            &MC::UMLAssociationEnd::GetChangeability, &MC::UMLAssociationEnd::SetChangeability);
    }
    if (IsKind(element, "UMLAttribute"))
        SetTextIfPresent(read.E("UML:Attribute.initialValue"), element.As<MC::UMLAttribute>(),
            &MC::UMLAttribute::SetInitialValue);
    if (IsKind(element, "UMLBehavioralFeature"))
        SetIfPresent(read.V("isQuery", "UML:BehavioralFeature.isQuery"), &TextToBoolean,
            element.As<MC::UMLBehavioralFeature>(), &MC::UMLBehavioralFeature::GetIsQuery,
            &MC::UMLBehavioralFeature::SetIsQuery);
    if (IsKind(element, "UMLOperation")) {
        const MC::UMLOperation operation = element.As<MC::UMLOperation>();
        SetIfPresent(read.Value("Operation", "Concurrency"), &TextToCallConcurrencyKind, operation,
            &MC::UMLOperation::GetConcurrency, &MC::UMLOperation::SetConcurrency);
        SetIfPresent(read.Value("Operation", "IsRoot"), &TextToBoolean, operation,
            &MC::UMLOperation::GetIsRoot, &MC::UMLOperation::SetIsRoot);
        SetIfPresent(read.Value("Operation", "IsLeaf"), &TextToBoolean, operation,
            &MC::UMLOperation::GetIsLeaf, &MC::UMLOperation::SetIsLeaf);
        SetIfPresent(read.Value("Operation", "IsAbstract"), &TextToBoolean, operation,
            &MC::UMLOperation::GetIsAbstract, &MC::UMLOperation::SetIsAbstract);
        SetTextIfPresent(
            read.Text("Operation", "Specification"), operation, &MC::UMLOperation::SetSpecification);
    }
    if (IsKind(element, "UMLParameter")) {
        const MC::UMLParameter parameter = element.As<MC::UMLParameter>();
        SetTextIfPresent(read.E("UML:Parameter.defaultValue"), parameter, &MC::UMLParameter::SetDefaultValue);
        SetIfPresent(read.V("kind", "UML:Parameter.kind"), &TextToParameterDirectionKind, parameter,
            &MC::UMLParameter::GetDirectionKind, &MC::UMLParameter::SetDirectionKind);
        applyType(ReadReferenceIds(node, "type", "UML:Parameter.type"), parameter,
            &MC::UMLParameter::SetType_, &MC::UMLParameter::SetTypeExpression);
    }
}

void PXMIToMorvaneAdapter::SetRelationshipProperties(const MC::Element& element, const TXmiElement& node)
{
    const TReader read(node);
    // Every reference that resolves to an element of `kind`, in file order.
    const auto each
        = [&](std::string_view attribute, std::string_view child, std::string_view kind, auto apply) {
              for (const std::string& id : ReadReferenceIds(node, attribute, child))
                  if (const MC::Element found = FindElementOfKind(id, kind))
                      apply(found);
          };
    const auto one = [&](std::string_view attribute, std::string_view child, std::string_view kind) {
        return ResolveByIds(ReadReferenceIds(node, attribute, child), kind);
    };

    if (IsKind(element, "UMLGeneralization")) {
        const MC::UMLGeneralization generalization = element.As<MC::UMLGeneralization>();
        SetTextIfPresent(read.T("discriminator", "UML:Generalization.discriminator"), generalization,
            &MC::UMLGeneralization::SetDiscriminator);
        if (const MC::Element powertype = one("powertype", "UML:Generalization.powertype", "UMLClassifier"))
            generalization.SetPowertype(powertype.As<MC::UMLClassifier>());
    }
    if (IsKind(element, "UMLRealization"))
        SetTextIfPresent(read.E("UML:Abstraction.mapping"), element.As<MC::UMLDependency>(),
            &MC::UMLDependency::SetMapping);
    if (IsKind(element, "UMLComponent")) {
        const MC::UMLComponent component = element.As<MC::UMLComponent>();
        const TXmiElement residents = Child(node, "UML:Component.residentElement");
        for (TXmiElement residence = residents.FirstChild(); residence; residence = residence.NextSibling())
            if (HasName(residence, "UML:ElementResidence"))
                for (const std::string& id :
                    ReadReferenceIds(residence, "resident", "UML:ElementResidence.resident"))
                    if (const MC::Element resident = FindElementOfKind(id, "UMLModelElement"))
                        component.AddResident(resident.As<MC::UMLModelElement>());
    }
    if (IsKind(element, "UMLNode")) {
        const MC::UMLNode deploymentNode = element.As<MC::UMLNode>();
        for (const std::string& id : ReadReferenceIds(node, "resident", "UML:Node.resident"))
            for (const size_t at : FElements.PositionsOf(id))
                if (FElements.GetAt(at).Element.IsKindOf("UMLComponent"))
                    deploymentNode.AddDeployedComponent(FElements.GetAt(at).Element.As<MC::UMLComponent>());
    }
    if (IsKind(element, "UMLTemplateParameter"))
        SetTemplateParameterProperties(element, node);
    if (IsKind(element, "UMLSignal")) {
        const MC::UMLSignal signal = element.As<MC::UMLSignal>();
        each("context", "UML:Signal.context", "UMLBehavioralFeature",
            [&](const MC::Element& found) { signal.AddContext(found.As<MC::UMLBehavioralFeature>()); });
        each("sendAction", "UML:Signal.sendAction", "UMLSendAction",
            [&](const MC::Element& found) { signal.AddSendAction(found.As<MC::UMLSendAction>()); });
    }
    if (IsKind(element, "UMLAction")) {
        ReportNotConverted(node, "UMLAction", "stimulus", "stimulus", "UML:Action.stimulus");
        const MC::UMLAction action = element.As<MC::UMLAction>();
        SetTextIfPresent(read.E("UML:Action.recurrence"), action, &MC::UMLAction::SetRecurrence);
        SetTextIfPresent(read.E("UML:Action.target"), action, &MC::UMLAction::SetTarget);
        SetIfPresent(read.V("isAsynchronous", "UML:Action.isAsynchronous"), &TextToBoolean, action,
            &MC::UMLAction::GetIsAsynchronous, &MC::UMLAction::SetIsAsynchronous);
        SetTextIfPresent(read.E("UML:Action.script"), action, &MC::UMLAction::SetScript);
    }
    if (IsKind(element, "UMLCreateAction"))
        if (const MC::Element classifier = one("instantiation", {}, "UMLClassifier"))
            element.As<MC::UMLCreateAction>().SetInstantiation(classifier.As<MC::UMLClassifier>());
    if (IsKind(element, "UMLLink")) {
        ReportNotConverted(node, "UMLLink", "stimulus", "stimulus", {});
        if (const MC::Element association = one("association", "UML:Link.association", "UMLAssociation"))
            element.As<MC::UMLLink>().SetAssociation(association.As<MC::UMLAssociation>());
    }
    if (IsKind(element, "UMLCallAction"))
        if (const MC::Element operation = one("operation", "UML:CallAction.operation", "UMLOperation"))
            element.As<MC::UMLCallAction>().SetOperation(operation.As<MC::UMLOperation>());
    if (IsKind(element, "UMLSendAction"))
        if (const MC::Element signal = one("signal", "UML:SendAction.signal", "UMLSignal"))
            element.As<MC::UMLSendAction>().SetSignal(signal.As<MC::UMLSignal>());
    if (IsKind(element, "UMLInstance")) {
        const MC::UMLInstance instance = element.As<MC::UMLInstance>();
        if (const MC::Element classifier = one("classifier", "UML:Instance.classifier", "UMLClassifier"))
            instance.SetClassifier(classifier.As<MC::UMLClassifier>());
        if (const MC::Element host
            = one("componentInstance", "UML:Instance.componentInstance", "UMLComponentInstance"))
            instance.SetComponentInstance(host.As<MC::UMLComponentInstance>());
    }
    if (IsKind(element, "UMLComponentInstance")) {
        const MC::UMLComponentInstance instance = element.As<MC::UMLComponentInstance>();
        each("resident", {}, "UMLInstance",
            [&](const MC::Element& found) { instance.AddResident(found.As<MC::UMLInstance>()); });
    }
    if (IsKind(element, "UMLNodeInstance")) {
        const MC::UMLNodeInstance instance = element.As<MC::UMLNodeInstance>();
        each("resident", "UML:NodeInstance.resident", "UMLComponentInstance",
            [&](const MC::Element& found) { instance.AddResident(found.As<MC::UMLComponentInstance>()); });
    }
    if (IsKind(element, "UMLExtend"))
        SetTextIfPresent(
            read.E("UML:Extend.condition"), element.As<MC::UMLExtend>(), &MC::UMLExtend::SetCondition);
}

void PXMIToMorvaneAdapter::SetBehaviourProperties(const MC::Element& element, const TXmiElement& node)
{
    const TReader read(node);
    const auto each
        = [&](std::string_view attribute, std::string_view child, std::string_view kind, auto apply) {
              for (const std::string& id : ReadReferenceIds(node, attribute, child))
                  if (const MC::Element found = FindElementOfKind(id, kind))
                      apply(found);
          };
    const auto one = [&](std::string_view attribute, std::string_view child, std::string_view kind) {
        return ResolveByIds(ReadReferenceIds(node, attribute, child), kind);
    };

    if (IsKind(element, "UMLEvent")) {
        ReportNotConverted(node, "UMLEvent", "parameter", {}, "UML:Event.parameter");
        const MC::UMLEvent event = element.As<MC::UMLEvent>();
        each("state", "UML:Event.state", "UMLState",
            [&](const MC::Element& found) { event.AddState(found.As<MC::UMLState>()); });
    }
    if (IsKind(element, "UMLState")) {
        const MC::UMLState state = element.As<MC::UMLState>();
        each("deferrableEvent", "UML:State.deferrableEvent", "UMLEvent",
            [&](const MC::Element& found) { state.AddDeferrableEvent(found.As<MC::UMLEvent>()); });
    }
    if (IsKind(element, "UMLCompositeState"))
        SetIfPresent(read.V("isConcurrent", "UML:CompositeState.isConcurrent"), &TextToBoolean,
            element.As<MC::UMLCompositeState>(), &MC::UMLCompositeState::GetIsConcurrent,
            &MC::UMLCompositeState::SetIsConcurrent);
    if (IsKind(element, "UMLTimeEvent"))
        SetTextIfPresent(
            read.E("UML:TimeEvent.when"), element.As<MC::UMLTimeEvent>(), &MC::UMLTimeEvent::SetWhen);
    if (IsKind(element, "UMLCallEvent"))
        if (const MC::Element operation = one("operation", "UML:CallEvent.operation", "UMLOperation"))
            element.As<MC::UMLCallEvent>().SetOperation(operation.As<MC::UMLOperation>());
    if (IsKind(element, "UMLSignalEvent"))
        if (const MC::Element signal = one("signal", "UML:SignalEvent.signal", "UMLSignal"))
            element.As<MC::UMLSignalEvent>().SetSignal(signal.As<MC::UMLSignal>());
    if (IsKind(element, "UMLTransition")) {
        // UML 1.3 writes the guard element inside its role; some writers leave it out.
        const TXmiElement role = Child(node, "UML:Transition.guard");
        TXmiElement expression = Child(role, "UML:Guard.expression");
        if (!expression)
            expression = Child(Child(role, "UML:Guard"), "UML:Guard.expression");
        SetTextIfPresent(ReadExpressionBody(expression), element.As<MC::UMLTransition>(),
            &MC::UMLTransition::SetGuardCondition);
    }
    if (IsKind(element, "UMLChangeEvent"))
        SetTextIfPresent(read.E("UML:ChangeEvent.changeExpression"), element.As<MC::UMLChangeEvent>(),
            &MC::UMLChangeEvent::SetChangeExpression);
    if (IsKind(element, "UMLPseudostate"))
        SetIfPresent(read.V("kind", "UML:Pseudostate.kind"), &TextToPseudostateKind,
            element.As<MC::UMLPseudostate>(), &MC::UMLPseudostate::GetPseudostateKind,
            &MC::UMLPseudostate::SetPseudostateKind);
    if (IsKind(element, "UMLSubmachineState"))
        if (const MC::Element machine
            = one("submachine", "UML:SubmachineState.submachine", "UMLStateMachine"))
            element.As<MC::UMLSubmachineState>().SetSubmachine(machine.As<MC::UMLStateMachine>());
    if (IsKind(element, "UMLPartition")) {
        const MC::UMLPartition partition = element.As<MC::UMLPartition>();
        each("contents", "UML:Partition.contents", "UMLModelElement",
            [&](const MC::Element& found) { partition.AddContent(found.As<MC::UMLModelElement>()); });
    }
    if (IsKind(element, "UMLSubactivityState")) {
        const MC::UMLSubactivityState state = element.As<MC::UMLSubactivityState>();
        SetIfPresent(read.V("isDynamic", "UML:SubactivityState.isDynamic"), &TextToBoolean, state,
            &MC::UMLSubactivityState::GetIsDynamic, &MC::UMLSubactivityState::SetIsDynamic);
        SetTextIfPresent(read.E("UML:SubactivityState.dynamicArguments"), state,
            &MC::UMLSubactivityState::SetDynamicArguments);
        SetTextIfPresent(read.Mult("UML:SubactivityState.dynamicMultiplicity"), state,
            &MC::UMLSubactivityState::SetDynamicMultiplicity);
    }
    if (IsKind(element, "UMLActionState")) {
        const MC::UMLActionState state = element.As<MC::UMLActionState>();
        SetIfPresent(read.V("isDynamic", "UML:ActionState.isDynamic"), &TextToBoolean, state,
            &MC::UMLActionState::GetIsDynamic, &MC::UMLActionState::SetIsDynamic);
        SetTextIfPresent(
            read.E("UML:ActionState.dynamicArguments"), state, &MC::UMLActionState::SetDynamicArguments);
        SetTextIfPresent(read.Mult("UML:ActionState.dynamicMultiplicity"), state,
            &MC::UMLActionState::SetDynamicMultiplicity);
    }
}

void PXMIToMorvaneAdapter::SetCollaborationProperties(const MC::Element& element, const TXmiElement& node)
{
    const TReader read(node);
    const auto each
        = [&](std::string_view attribute, std::string_view child, std::string_view kind, auto apply) {
              for (const std::string& id : ReadReferenceIds(node, attribute, child))
                  if (const MC::Element found = FindElementOfKind(id, kind))
                      apply(found);
          };
    const auto one = [&](std::string_view attribute, std::string_view child, std::string_view kind) {
        return ResolveByIds(ReadReferenceIds(node, attribute, child), kind);
    };

    if (IsKind(element, "UMLCollaboration"))
        ReportNotConverted(node, "UMLCollaboration", "constrainingElement", "constrainingElement",
            "UML:Collaboration.constrainingElement");
    if (IsKind(element, "UMLClassifierRole")) {
        const MC::UMLClassifierRole role = element.As<MC::UMLClassifierRole>();
        SetTextIfPresent(
            read.Mult("UML:ClassifierRole.multiplicity"), role, &MC::UMLClassifierRole::SetMultiplicity);
        if (const MC::Element base = one("base", "UML:ClassifierRole.base", "UMLClassifier"))
            role.SetBase(base.As<MC::UMLClassifier>());
        each("availableFeature", "UML:ClassifierRole.availableFeature", "UMLFeature",
            [&](const MC::Element& found) { role.AddAvailableFeature(found.As<MC::UMLFeature>()); });
        each("availableContents", "UML:ClassifierRole.availableContents", "UMLModelElement",
            [&](const MC::Element& found) { role.AddAvailableContent(found.As<MC::UMLModelElement>()); });
    }
    if (IsKind(element, "UMLAssociationRole")) {
        const MC::UMLAssociationRole role = element.As<MC::UMLAssociationRole>();
        SetTextIfPresent(
            read.Mult("UML:AssociationRole.multiplicity"), role, &MC::UMLAssociationRole::SetMultiplicity);
        if (const MC::Element base = one("base", "UML:AssociationRole.base", "UMLAssociation"))
            role.SetBase(base.As<MC::UMLAssociation>());
        each("message", "UML:AssociationRole.message", "UMLMessage",
            [&](const MC::Element& found) { role.AddMessage(found.As<MC::UMLMessage>()); });
    }
    if (IsKind(element, "UMLAssociationEndRole")) {
        const MC::UMLAssociationEndRole role = element.As<MC::UMLAssociationEndRole>();
        SetTextIfPresent(read.Mult("UML:AssociationEndRole.collaborationMultiplicity"), role,
            &MC::UMLAssociationEndRole::SetCollaborationMultiplicity);
        if (const MC::Element base = one("base", "UML:AssociationEndRole.base", "UMLAssociationEnd"))
            role.SetBase(base.As<MC::UMLAssociationEnd>());
        each("availableQualifier", "UML:AssociationEndRole.availableQualifier", "UMLAttribute",
            [&](const MC::Element& found) { role.AddAvailableQualifier(found.As<MC::UMLAttribute>()); });
    }
    if (IsKind(element, "UMLMessage")) {
        const MC::UMLMessage message = element.As<MC::UMLMessage>();
        if (const MC::Element activator = one("activator", "UML:Message.activator", "UMLMessage"))
            message.SetActivator(activator.As<MC::UMLMessage>());
        if (const MC::Element predecessor = one("predecessor", "UML:Message.predecessor", "UMLMessage"))
            message.SetPredecessor(predecessor.As<MC::UMLMessage>());
    }
}

void PXMIToMorvaneAdapter::SetTemplateParameterProperties(const MC::Element& element, const TXmiElement& node)
{
    const MC::UMLTemplateParameter parameter = element.As<MC::UMLTemplateParameter>();
    const auto firstId = [&](std::string_view attribute, std::string_view child) {
        const std::vector<std::string> ids = ReadReferenceIds(node, attribute, child);
        return ids.empty() ? std::string() : ids.front();
    };
    std::string id = firstId("modelElement2", "UML:TemplateParameter.modelElement2");
    if (id.empty())
        id = firstId("modelElement", "UML:TemplateParameter.modelElement");
    if (const PXMIElementWrapper* wrapped = FParameters.FindFirst(id)) {
        if (const std::string name = Attr(wrapped->Node, "name"); !name.empty())
            parameter.SetName(name);
        const std::vector<std::string> typeIds
            = ReadReferenceIds(wrapped->Node, "type", "UML:Parameter.type");
        if (!typeIds.empty()) {
            std::string typeName = FindDataTypeName(typeIds.front());
            if (typeName.empty())
                if (const MC::Element type = FindElementOfKind(typeIds.front(), "Model"))
                    typeName = type.As<MC::Model>().GetName();
            if (!typeName.empty())
                parameter.SetParameterType(typeName);
        }
    }
    const std::string defaultId = firstId("defaultElement", "UML:TemplateParameter.defaultElement");
    if (defaultId.empty())
        return;
    if (const PXMIElementWrapper* wrapped = FParameters.FindFirst(defaultId))
        SetTextIfPresent(ReadExpressionBody(Child(wrapped->Node, "UML:Parameter.defaultValue")), parameter,
            &MC::UMLTemplateParameter::SetDefaultValue);
    if (const MC::Element found = FindElementOfKind(defaultId, "UMLModelElement"))
        parameter.SetDefaultElement(found.As<MC::UMLModelElement>());
}

} // namespace hulvern
