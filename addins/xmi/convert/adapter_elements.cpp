// The creation pass: one model element per supported XMI element, by tag, in document order.
#include "addins/kit/model_builder/factory_members.h"
#include "addins/xmi/convert/adapter_common.h"
#include "addins/xmi/convert/xmi_to_morvane_adapter.h"
#include "addins/xmi/xmi/xmi_text.h"

namespace hulvern {

namespace {

// Namespaces that the factory's member for their kind makes in a namespace owner.
struct TNamespaceRow {
    // The full tag with its prefix, compared exactly with the node's name.
    std::string_view Tag;
    // Parent tags under which the element is not created. The list does not own its strings, so
    // rows belong in a static table like the one below.
    std::initializer_list<std::string_view> SkippedInside;
    // Called with the factory and the owner that RequireNamespace found; ConvertElement registers
    // the result.
    kit::TFactoryMember<MC::UMLNamespace> Create;
};

// A kind fits in this table if its factory member needs nothing but a namespace. Kinds with
// another owner or a special case have their own branch in ConvertElement.
const TNamespaceRow kNamespaceRows[] = {
    { "UML:Interface", {}, kit::FactoryMemberFor<MC::UMLNamespace>("UMLInterface") },
    { "UML:Signal", { "UML:SendAction.signal", "UML:Reception.signal", "UML:SignalEvent.signal" },
        kit::FactoryMemberFor<MC::UMLNamespace>("UMLSignal") },
    { "UML:Exception", {}, kit::FactoryMemberFor<MC::UMLNamespace>("UMLException") },
    { "UML:Component", { "UML:Node.resident", "UML:ElementResidence.implementationLocation" },
        kit::FactoryMemberFor<MC::UMLNamespace>("UMLComponent") },
    { "UML:ComponentInstance", { "UML:NodeInstance.resident", "UML:Instance.componentInstance" },
        kit::FactoryMemberFor<MC::UMLNamespace>("UMLComponentInstance") },
    { "UML:UseCase",
        { "UML:Extend.base", "UML:Extend.extension", "UML:Include.addition", "UML:Include.base",
            "UML:ExtensionPoint.useCase" },
        kit::FactoryMemberFor<MC::UMLNamespace>("UMLUseCase") },
    { "UML:Actor", {}, kit::FactoryMemberFor<MC::UMLNamespace>("UMLActor") },
};

// States that the factory's member for their kind makes in an owner state.
struct TStateRow {
    std::string_view Tag;
    kit::TFactoryMember<MC::UMLCompositeState> Create;
};

// Several tags may share a kind: a call state is made as a UMLActionState, and simple and plain
// states are made as a UMLCompositeState.
const TStateRow kStateRows[] = {
    { "UML:ActionState", kit::FactoryMemberFor<MC::UMLCompositeState>("UMLActionState") },
    { "UML:CallState", kit::FactoryMemberFor<MC::UMLCompositeState>("UMLActionState") },
    { "UML:SubactivityState", kit::FactoryMemberFor<MC::UMLCompositeState>("UMLSubactivityState") },
    { "UML:SubmachineState", kit::FactoryMemberFor<MC::UMLCompositeState>("UMLSubmachineState") },
    { "UML:CompositeState", kit::FactoryMemberFor<MC::UMLCompositeState>("UMLCompositeState") },
    { "UML:SimpleState", kit::FactoryMemberFor<MC::UMLCompositeState>("UMLCompositeState") },
    { "UML:State", kit::FactoryMemberFor<MC::UMLCompositeState>("UMLCompositeState") },
};

// These tags make no element in this pass and are not reported. Stereotypes and data types, for
// example, were already filed by CollectModelNodes.
constexpr std::string_view kPassiveTags[]
    = { "UML:Stereotype", "UML:TaggedValue", "UML:DataType", "UML:ActionSequence", "UML:Guard" };

// Each node with one of these tags is logged and counted as a lost element, unlike the passive
// tags above.
constexpr std::string_view kUnsupportedTags[]
    = { "UML:Method", "UML:PresentationElement", "UML:SynchState", "UML:StubState", "UML:ClassifierInState",
          "UML:Flow", "UML:Instance", "UML:DataValue", "UML:AttributeLink", "UML:LinkObject", "UML:Argument",
          "UML:Reception", "UML:UseCaseInstance", "UML:ExtensionPoint", "UML:ElementImport" };

} // namespace

// Goes from the parent down, so an owner is registered before the elements nested in it ask for it
// through Resolve. The node passed in is not converted itself; CreateElements has registered the
// root beforehand.
void PXMIToMorvaneAdapter::CreateElementByTag(const TXmiElement& node)
{
    for (TXmiElement child = node.FirstChild(); child; child = child.NextSibling()) {
        const std::string tag = NodeName(child);
        ReportProgress(++FCurrentCount, FTotalCount);
        if (IsExternalReference(child)) {
            Log(FormatMsg(M::MSG_EXTERNAL_REFERENCE_SKIPPED, { tag, Attr(child, "href") }));
            // This leaves out the whole subtree of an external reference. An element that fails to
            // convert is treated differently, as its children are still visited below.
            continue;
        }
        try {
            // An element that only points at another ("xmi.idref") is a reference, not a definition.
            if (!child.HasAttribute("xmi.idref"))
                ConvertElement(child, tag);
        } catch (const std::exception& failure) {
            Log(FormatMsg(M::MSG_ELEM_CONVERSION_FAILED, { tag, XmiId(child), FailureText(failure) }));
            ++FLosses.Elements;
        }
        // The descent does not depend on the result above. Wrapper nodes such as
        // "UML:Namespace.ownedElement" make nothing themselves but hold the elements to be
        // created.
        if (child.FirstChild())
            CreateElementByTag(child);
    }
}

// Looks at the direct parent alone. If its tag is among the roles, the skip is logged and true
// tells the caller to stop; it is not counted in FLosses.
bool PXMIToMorvaneAdapter::SkipIfEmbedded(
    const TXmiElement& node, std::initializer_list<std::string_view> roles) const
{
    const TXmiElement parent = node.Parent();
    if (!parent || !IsOneOf(parent, roles))
        return false;
    Log(FormatMsg(M::MSG_ELEM_NOT_SUPPORT_EMBEDDING, { NodeName(parent), NodeName(node) }));
    return true;
}

void PXMIToMorvaneAdapter::ReportUnsupportedElement(const TXmiElement& node) const
{
    Log(FormatMsg(M::MSG_ELEM_NOT_SUPPORT, { NodeName(node) }));
    ++FLosses.Elements;
}

// Callers convert the result with As without testing it, so a missing namespace has to end in Fail
// here and not in an empty return. CreateElementByTag then logs the element and counts it as lost.
MC::Element PXMIToMorvaneAdapter::RequireNamespace(const TXmiElement& node) const
{
    MC::Element owner = Resolve(node, "namespace", "UML:ModelElement.namespace", "UMLNamespace", true);
    if (!owner)
        Fail(M::ERR_CREATE_ELEM_NO_NAMESPACE);
    return owner;
}

// The first matching tag decides and ends the call. A tag that matches no branch, row or list
// falls through to the end without a message, which is what happens to wrapper nodes.
void PXMIToMorvaneAdapter::ConvertElement(const TXmiElement& node, std::string_view tag)
{
    if (tag == "UML:Model" || tag == "UML:Subsystem" || tag == "UML:Package") {
        if (tag == "UML:Package" && SkipIfEmbedded(node, { "UML:ElementImport.package" }))
            return;
        // This comes before the namespace lookup because a mapped view already has its place in
        // the project and needs no owner from the file.
        if (MapRationalView(node))
            return;
        const MC::UMLNamespace owner = RequireNamespace(node).As<MC::UMLNamespace>();
        if (tag == "UML:Model")
            RegisterElement(FFactory.CreateModel(owner), node, false);
        else if (tag == "UML:Subsystem")
            RegisterElement(FFactory.CreateSubsystem(owner), node, false);
        else
            RegisterElement(FFactory.CreatePackage(owner), node, false);
        return;
    }
    if (tag == "UML:Class")
        return ConvertClass(node);
    if (tag == "UML:AssociationClass")
        return ConvertAssociationClass(node);
    for (const TNamespaceRow& row : kNamespaceRows) {
        if (tag != row.Tag)
            continue;
        // Tested before the owner is looked up, so an embedded element is logged as embedded and
        // not as one without a namespace.
        if (SkipIfEmbedded(node, row.SkippedInside))
            return;
        RegisterElement(row.Create(FFactory, RequireNamespace(node).As<MC::UMLNamespace>()), node, false);
        return;
    }
    if (tag == "UML:Node" || tag == "UML:NodeInstance") {
        const bool instance = tag == "UML:NodeInstance";
        // When the node is mapped to the "Deployment View", neither the embedding test nor the
        // namespace lookup below is made.
        if (MapRationalNode(node, instance))
            return;
        if (SkipIfEmbedded(node,
                { instance ? "UML:ComponentInstance.nodeInstance" : "UML:Component.deploymentLocation" }))
            return;
        const MC::UMLNamespace owner = RequireNamespace(node).As<MC::UMLNamespace>();
        // Both branches are wrapped in MC::Element because the two factory members return
        // different types and the conditional needs a common one.
        RegisterElement(instance ? MC::Element(FFactory.CreateNodeInstance(owner))
                                 : MC::Element(FFactory.CreateNode(owner)),
            node, false);
        return;
    }
    if (tag == "UML:ActivityGraph" || tag == "UML:StateMachine") {
        const bool graph = tag == "UML:ActivityGraph";
        if (graph ? SkipIfEmbedded(node, { "UML:Partition.activityGraph" })
                  : SkipIfEmbedded(node,
                      { "UML:State.stateMachine", "UML:Transition.stateMachine",
                          "UML:SubmachineState.submachine" }))
            return;
        // The context may be any model element, such as a class or an operation, so no narrower
        // kind is asked for.
        const MC::Element context
            = Resolve(node, "context", "UML:StateMachine.context", "UMLModelElement", true);
        if (!context)
            Fail(M::ERR_CREATE_ELEM_NO_CONTEXT);
        const MC::UMLModelElement owner = context.As<MC::UMLModelElement>();
        RegisterElement(graph ? MC::Element(FFactory.CreateActivityGraph(owner))
                              : MC::Element(FFactory.CreateStateMachine(owner)),
            node, false);
        return;
    }
    if (tag == "UML:Collaboration")
        return ConvertCollaboration(node);
    if (tag == "UML:Interaction") {
        if (SkipIfEmbedded(node, { "UML:Message.interaction" }))
            return;
        const MC::Element collaboration
            = Resolve(node, "context", "UML:Interaction.context", "UMLCollaboration", true);
        if (!collaboration)
            Fail(M::ERR_CREATE_ELEM_NO_COLLABORATION);
        RegisterElement(FFactory.CreateInteraction(collaboration.As<MC::UMLCollaboration>()), node, false);
        return;
    }
    if (tag == "UML:Pseudostate")
        return ConvertPseudostate(node);
    if (tag == "UML:FinalState")
        return ConvertFinalState(node);
    for (const TStateRow& row : kStateRows) {
        if (tag != row.Tag)
            continue;
        // Tried first, because a top state has no container state and would fail at the owner
        // lookup below.
        if (MapTopState(node))
            return;
        // Just these three tags are tested for standing inside a container role; the action, call,
        // subactivity and submachine states go straight to the owner lookup.
        const bool plainState = tag == "UML:CompositeState" || tag == "UML:SimpleState" || tag == "UML:State";
        if (plainState && SkipIfEmbedded(node, { "UML:StateVertex.container" }))
            return;
        const MC::Element owner
            = Resolve(node, "container", "UML:StateVertex.container", "UMLCompositeState", true);
        if (!owner)
            Fail(M::ERR_CREATE_ELEM_NO_OWNER_STATE);
        RegisterElement(row.Create(FFactory, owner.As<MC::UMLCompositeState>()), node, false);
        return;
    }
    if (tag == "UML:Partition") {
        const MC::Element graph
            = Resolve(node, "activityGraph", "UML:Partition.activityGraph", "UMLActivityGraph", true);
        if (!graph)
            Fail(M::ERR_CREATE_ELEM_NO_ACTIVITY_GRAPH);
        RegisterElement(FFactory.CreatePartition(graph.As<MC::UMLActivityGraph>()), node, false);
        return;
    }
    if (tag == "UML:Attribute")
        return ConvertAttribute(node);
    if (tag == "UML:Operation") {
        if (SkipIfEmbedded(node,
                { XmiFeatureTag("Method", "Specification"), XmiFeatureTag("CallAction", "Operation"),
                    XmiFeatureTag("CallEvent", "Operation"),
                    XmiFeatureTag("Collaboration", "RepresentedOperation") }))
            return;
        // The owner may be any classifier, so operations of classes and interfaces take the same
        // path.
        const MC::Element owner = Resolve(node, "owner", "UML:Feature.owner", "UMLClassifier", true);
        if (!owner)
            Fail(M::ERR_CREATE_ELEM_NO_CLASSIFIER);
        RegisterElement(FFactory.CreateOperation(owner.As<MC::UMLClassifier>()), node, false);
        return;
    }
    if (tag == "UML:Parameter") {
        if (SkipIfEmbedded(node, { "UML:Event.parameter", "UML:ObjectFlowState.parameter" }))
            return;
        // Parameters of events, templates and the like have no behavioral feature: not ours.
        const MC::Element feature = Resolve(
            node, "behavioralFeature", "UML:Parameter.behavioralFeature", "UMLBehavioralFeature", true);
        if (feature)
            RegisterElement(FFactory.CreateParameter(feature.As<MC::UMLBehavioralFeature>()), node, false);
        return;
    }
    if (tag == "UML:TemplateParameter")
        return ConvertTemplateParameter(node);
    if (tag == "UML:ClassifierRole") {
        // The usual namespace attribute is read, but the kind is narrowed to a collaboration, as
        // the factory member needs one. A role in an ordinary package therefore fails.
        const MC::Element collaboration
            = Resolve(node, "namespace", "UML:ModelElement.namespace", "UMLCollaboration", true);
        if (!collaboration)
            Fail(M::ERR_CREATE_ELEM_NO_COLLABORATION);
        RegisterElement(FFactory.CreateClassifierRole(collaboration.As<MC::UMLCollaboration>()), node, false);
        return;
    }
    if (tag == "UML:Object") {
        const MC::Element owner
            = Resolve(node, "namespace", "UML:ModelElement.namespace", "UMLNamespace", true);
        if (!owner)
            Fail(M::ERR_CREATE_ELEM_NO_OWNER);
        RegisterElement(FFactory.CreateObject2(owner.As<MC::UMLNamespace>()), node, false);
        return;
    }
    if (tag == "UML:ObjectFlowState") {
        // An object flow state is accepted as the top state of a machine; anywhere else it is
        // reported as unsupported and counted.
        if (!MapTopState(node))
            ReportUnsupportedElement(node);
        return;
    }
    if (tag == "UML:Comment") {
        // A comment is no model element here. It is kept in FComments until ConvertNoteViews draws
        // it as a note on a diagram.
        RegisterNode(FComments, node);
        return;
    }
    for (const std::string_view passive : kPassiveTags)
        if (tag == passive)
            return;
    // Reached after every branch above has declined the tag, so adding support for a kind means
    // giving it a branch or row and taking its tag off this list.
    for (const std::string_view unsupported : kUnsupportedTags)
        if (tag == unsupported)
            return ReportUnsupportedElement(node);
}

// Lets the two named views of the file stand for those the project already has, so their contents
// land there and no second view of the same name appears. False means that nothing was registered
// and the caller creates the element as usual.
bool PXMIToMorvaneAdapter::MapRationalView(const TXmiElement& node)
{
    if (!FUseRationalApproach)
        return false;
    const std::string name = ReadName(node);
    // The comparison is exact. A package called "Logical View" is not mapped here and goes through
    // ordinary creation.
    if (name != "Use Case View" && name != "Component View")
        return false;
    const MC::Model existing = FProject.FindByName(name);
    if (!existing)
        return false;
    // The last argument is true as it is for the import target in CreateElements: in both cases
    // the element existed before the import.
    RegisterElement(existing, node, true);
    return true;
}

// Unlike MapRationalView this creates a new element; what is mapped is its owner. The namespace
// given in the file is not read, so nodes from different packages all end up directly in the
// "Deployment View".
bool PXMIToMorvaneAdapter::MapRationalNode(const TXmiElement& node, bool instance)
{
    if (!FUseRationalApproach)
        return false;
    const MC::Model deployment = FProject.FindByName("Deployment View");
    if (!deployment || !deployment.IsKindOf("UMLNamespace"))
        return false;
    const MC::UMLNamespace owner = deployment.As<MC::UMLNamespace>();
    RegisterElement(
        instance ? MC::Element(FFactory.CreateNodeInstance(owner)) : MC::Element(FFactory.CreateNode(owner)),
        node, false);
    return true;
}

// The machine has its top state from the factory, so the file's top state is registered for that
// one and no second state is made. False means that the node is not a top state; a top state whose
// machine cannot supply one fails.
bool PXMIToMorvaneAdapter::MapTopState(const TXmiElement& node)
{
    const TXmiElement parent = node.Parent();
    if (!HasName(parent, "UML:StateMachine.top"))
        return false;
    // The path leads from the state over the "UML:StateMachine.top" wrapper to the machine. The
    // machine is found by its id because the creation pass has handled it before its contents.
    const MC::Element machine = FindElementOfKind(XmiId(parent.Parent()), "UMLStateMachine");
    MC::UMLCompositeState top;
    if (machine)
        top = machine.As<MC::UMLStateMachine>().GetTop().As<MC::UMLCompositeState>();
    if (!top)
        Fail(M::ERR_CREATE_ELEM_NO_TOP_STATE);
    // States nested in this node name it by its id as their container, and this entry leads them
    // to the machine's own top state.
    RegisterElement(top, node, false);
    return true;
}

// A class with the stereotype "enumeration" becomes an enumeration. The choice matters later, as
// ConvertAttribute goes by the owner's kind and then makes literals and not attributes.
void PXMIToMorvaneAdapter::ConvertClass(const TXmiElement& node)
{
    const MC::UMLNamespace owner = RequireNamespace(node).As<MC::UMLNamespace>();
    if (HasStereotype(node, "enumeration"))
        RegisterElement(FFactory.CreateEnumeration(owner), node, false);
    else
        RegisterElement(FFactory.CreateClass(owner), node, false);
}

// One node yields up to three elements under the same id: the class, the association, and the
// association class that joins them. They can be told apart because each lookup names the kind it
// wants.
void PXMIToMorvaneAdapter::ConvertAssociationClass(const TXmiElement& node)
{
    ConvertClass(node);
    const std::string id = XmiId(node);
    const MC::Element classPart = FindElementOfKind(id, "UMLClass");
    ConvertAssociation(node);
    const MC::Element associationPart = FindElementOfKind(id, "UMLAssociation");
    const MC::Element owner = Resolve(node, "namespace", "UML:ModelElement.namespace", "UMLNamespace", true);
    // The factory needs both parts and the namespace for the join; if one is missing, the parts
    // that were made stay as they are.
    if (classPart && associationPart && owner)
        RegisterElement(FFactory.CreateAssociationClass(owner.As<MC::UMLNamespace>(),
                            associationPart.As<MC::UMLAssociation>(), classPart.As<MC::UMLClass>()),
            node, false);
}

void PXMIToMorvaneAdapter::ConvertCollaboration(const TXmiElement& node)
{
    if (SkipIfEmbedded(node, { "UML:Interaction.context" }))
        return;
    MC::Element made;
    // The classifier is tried first, and the operation is looked up only when no classifier
    // resolves. If both are given, the collaboration belongs to the classifier.
    if (const MC::Element classifier = Resolve(
            node, "representedClassifier", "UML:Collaboration.representedClassifier", "UMLClassifier", true))
        made = FFactory.CreateCollaboration(classifier.As<MC::UMLClassifier>());
    else if (const MC::Element operation = Resolve(node, "representedOperation",
                 "UML:Collaboration.representedOperation", "UMLOperation", true))
        made = FFactory.CreateCollaboration2(operation.As<MC::UMLOperation>());
    // Without a classifier or an operation there is nothing to own the collaboration; a namespace
    // alone is not enough.
    if (!made)
        Fail(M::ERR_CREATE_ELEM_NO_OWNER);
    RegisterElement(made, node, false);
}

void PXMIToMorvaneAdapter::ConvertTemplateParameter(const TXmiElement& node)
{
    // Any model element is accepted at first, so that a missing owner and an owner of an unfit
    // kind get different messages below.
    const MC::Element owner
        = Resolve(node, "modelElement", "UML:TemplateParameter.modelElement", "UMLModelElement", true);
    if (!owner)
        Fail(M::ERR_CREATE_ELEM_NO_PARAM);
    if (owner.IsKindOf("UMLClass"))
        RegisterElement(FFactory.CreateTemplateParameter(owner.As<MC::UMLClass>()), node, false);
    else if (owner.IsKindOf("UMLCollaboration"))
        RegisterElement(FFactory.CreateTemplateParameter2(owner.As<MC::UMLCollaboration>()), node, false);
    else
        Fail(M::ERR_CREATE_TEMPLATE_PARAM);
}

void PXMIToMorvaneAdapter::ConvertAttribute(const TXmiElement& node)
{
    // Qualifiers are the relationship pass's.
    if (HasName(node.Parent(), "UML:AssociationEnd.qualifier"))
        return;
    if (SkipIfEmbedded(node, { "UML:AttributeLink.attribute", "UML:AssociationEndRole.availableQualifier" }))
        return;
    const MC::Element owner = Resolve(node, "owner", "UML:Feature.owner", "UMLClassifier", true);
    if (!owner)
        Fail(M::ERR_CREATE_ELEM_NO_CLASSIFIER);
    // The kind of the owner decides: an attribute of a class that ConvertClass made into an
    // enumeration becomes a literal.
    if (owner.IsKindOf("UMLEnumeration"))
        RegisterElement(FFactory.CreateEnumerationLiteral(owner.As<MC::UMLEnumeration>()), node, false);
    else
        RegisterElement(FFactory.CreateAttribute(owner.As<MC::UMLClassifier>()), node, false);
}

void PXMIToMorvaneAdapter::ConvertPseudostate(const TXmiElement& node)
{
    // Some files write a final state as a pseudostate of kind "final". It gets the same treatment
    // as a "UML:FinalState", including the test for a top state.
    if (ReadValueProperty(node, "kind", "UML:Pseudostate.kind") == "final")
        return ConvertFinalState(node);
    const MC::Element owner
        = Resolve(node, "container", "UML:StateVertex.container", "UMLCompositeState", true);
    if (!owner)
        Fail(M::ERR_CREATE_ELEM_NO_OWNER_STATE);
    RegisterElement(FFactory.CreatePseudostate(owner.As<MC::UMLCompositeState>()), node, false);
}

// Called for the tag "UML:FinalState" and by ConvertPseudostate for the kind "final".
void PXMIToMorvaneAdapter::ConvertFinalState(const TXmiElement& node)
{
    if (MapTopState(node))
        return;
    const MC::Element owner
        = Resolve(node, "container", "UML:StateVertex.container", "UMLCompositeState", true);
    // A final state that is not a top state must lie in a composite state; without one it is
    // logged and counted as lost by CreateElementByTag.
    if (!owner)
        Fail(M::ERR_CREATE_ELEM_NO_OWNER_STATE);
    RegisterElement(FFactory.CreateFinalState(owner.As<MC::UMLCompositeState>()), node, false);
}

} // namespace hulvern
