// The relationship pass: what connects the elements made by the creation pass.
#include "addins/xmi/convert/adapter_common.h"
#include "addins/xmi/convert/xmi_enums.h"
#include "addins/xmi/convert/xmi_to_morvane_adapter.h"

namespace hulvern {

namespace {

// Missing owner or end: the owner is named first.
void RequireOwnerAndEnds(
    const MC::Element& owner, const MC::Element& first, const MC::Element& second, M noOwner)
{
    // The converters call this before the factory, so a relationship with a missing part creates
    // nothing. They rely on Fail not returning, and the exception ends up in
    // CreateRelationshipByTag.
    if (!owner)
        Fail(noOwner);
    if (!first || !second)
        Fail(M::ERR_CREATE_ELEM_NO_CONN);
}

enum class TActionPosition { None, Entry, DoActivity, Exit, Effect };

// Climbs from the given node and lets the nearest role element decide. None means the action
// belongs to neither a state nor a transition, as with one written inside "UML:Message.action".
TActionPosition GetActionPosition(const TXmiElement& parent)
{
    for (TXmiElement at = parent; at; at = at.Parent()) {
        if (HasName(at, "UML:State.entry"))
            return TActionPosition::Entry;
        if (HasName(at, "UML:State.doActivity"))
            return TActionPosition::DoActivity;
        if (HasName(at, "UML:State.exit"))
            return TActionPosition::Exit;
        if (HasName(at, "UML:Transition.effect"))
            return TActionPosition::Effect;
    }
    return TActionPosition::None;
}

} // namespace

// Converts each child before going into its own children. Nested parts depend on this order: a
// qualifier needs the association end registered by its association, and an effect needs its
// transition.
void PXMIToMorvaneAdapter::CreateRelationshipByTag(const TXmiElement& node)
{
    for (TXmiElement child = node.FirstChild(); child; child = child.NextSibling()) {
        const std::string tag = NodeName(child);
        // Counted before any skipping, so references and external elements advance the progress as
        // well.
        ReportProgress(++FCurrentCount, FTotalCount);
        // Logged by the creation pass.
        if (IsExternalReference(child))
            continue;
        // A failure costs this one element: it is logged and counted, and the walk goes on with
        // its children and siblings. The recursion is outside the try, so a failure further down
        // is handled at its own level and not counted again here.
        try {
            // An element that only points at another ("xmi.idref") is a reference, not a definition.
            if (!child.HasAttribute("xmi.idref"))
                ConvertRelationship(child, tag);
        } catch (const std::exception& failure) {
            Log(FormatMsg(M::MSG_ELEM_CONVERSION_FAILED, { tag, XmiId(child), FailureText(failure) }));
            ++FLosses.Elements;
        }
        if (child.FirstChild())
            CreateRelationshipByTag(child);
    }
}

// Chooses the converter by tag. Tags without a branch are ignored without a message, since the
// walk brings every kind of node here, including plain containers.
void PXMIToMorvaneAdapter::ConvertRelationship(const TXmiElement& node, std::string_view tag)
{
    if (tag == "UML:Association")
        return ConvertAssociation(node);
    // Ordinary attributes arrive here too; ConvertQualifier drops those that are not inside a
    // qualifier element.
    if (tag == "UML:Attribute")
        return ConvertQualifier(node);
    if (tag == "UML:Transition")
        return ConvertTransition(node);
    // The owner may come from nesting, but parent and child must be named by the file. The factory
    // takes the parent before the child.
    if (tag == "UML:Generalization") {
        if (SkipIfEmbedded(node,
                { "UML:GeneralizableElement.generalization", "UML:GeneralizableElement.specialization",
                    "UML:Classifier.powertypeRange" }))
            return;
        const MC::Element owner
            = Resolve(node, "namespace", "UML:ModelElement.namespace", "UMLNamespace", true);
        const MC::Element parent
            = Resolve(node, "parent", "UML:Generalization.parent", "UMLGeneralizableElement", false);
        const MC::Element child
            = Resolve(node, "child", "UML:Generalization.child", "UMLGeneralizableElement", false);
        RequireOwnerAndEnds(owner, parent, child, M::ERR_CREATE_ELEM_NO_OWNER);
        RegisterElement(
            FFactory.CreateGeneralization(owner.As<MC::UMLNamespace>(),
                parent.As<MC::UMLGeneralizableElement>(), child.As<MC::UMLGeneralizableElement>()),
            node, false);
        return;
    }
    if (tag == "UML:Dependency")
        return ConvertDependency(node, {}, false);
    // An abstraction becomes a realization only when the stereotype "realize" is recorded for it;
    // otherwise it is treated as a plain dependency.
    if (tag == "UML:Abstraction")
        return ConvertDependency(node, {}, HasStereotype(node, "realize"));
    if (tag == "UML:Usage")
        return ConvertDependency(node, "usage", false);
    if (tag == "UML:Permission")
        return ConvertDependency(node, "permission", false);
    if (tag == "UML:Binding")
        return ConvertDependency(node, "binding", false);
    // The two share one path, but "base" changes places: it is the first end of an include and the
    // second end of an extend, whose first end is "extension". Swapping them would turn the
    // relationship round.
    if (tag == "UML:Include" || tag == "UML:Extend") {
        const bool include = tag == "UML:Include";
        if (include ? SkipIfEmbedded(node, { "UML:UseCase.include", "UML:UseCase.include2" })
                    : SkipIfEmbedded(
                        node, { "UML:UseCase.extend", "UML:UseCase.extend2", "UML:ExtensionPoint.extend" }))
            return;
        const MC::Element owner
            = Resolve(node, "namespace", "UML:ModelElement.namespace", "UMLNamespace", true);
        const MC::Element first = include
            ? Resolve(node, "base", "UML:Include.base", "UMLUseCase", false)
            : Resolve(node, "extension", "UML:Extend.extension", "UMLUseCase", false);
        const MC::Element second = include
            ? Resolve(node, "addition", "UML:Include.addition", "UMLUseCase", false)
            : Resolve(node, "base", "UML:Extend.base", "UMLUseCase", false);
        RequireOwnerAndEnds(owner, first, second, M::ERR_CREATE_ELEM_NO_OWNER);
        const MC::UMLNamespace ns = owner.As<MC::UMLNamespace>();
        if (include)
            RegisterElement(
                FFactory.CreateInclude(ns, first.As<MC::UMLUseCase>(), second.As<MC::UMLUseCase>()), node,
                false);
        else
            RegisterElement(
                FFactory.CreateExtend(ns, first.As<MC::UMLUseCase>(), second.As<MC::UMLUseCase>()), node,
                false);
        return;
    }
    if (tag == "UML:AssociationRole")
        return ConvertAssociationRole(node);
    if (tag == "UML:Message")
        return ConvertMessage(node);
    if (IsOneOf(node,
            { "UML:CallAction", "UML:SendAction", "UML:CreateAction", "UML:DestroyAction", "UML:ReturnAction",
                "UML:TerminateAction", "UML:UninterpretedAction" }))
        return ConvertAction(node, tag);
    if (IsOneOf(node, { "UML:SignalEvent", "UML:CallEvent", "UML:TimeEvent", "UML:ChangeEvent" }))
        return ConvertEvent(node, tag);
    if (tag == "UML:Link")
        return ConvertLink(node);
    // Reached only by tags that no branch above has taken. A stimulus is reported and nothing is
    // made for it.
    if (tag == "UML:Stimulus")
        ReportUnsupportedElement(node);
}

// Creates the association and then registers three things: the association and its two ends. The
// ends get entries of their own so that references to them, and qualifiers nested in them, can be
// resolved.
void PXMIToMorvaneAdapter::ConvertAssociation(const TXmiElement& node)
{
    if (SkipIfEmbedded(
            node, { "UML:AssociationEnd.association", "UML:Link.association", "UML:AssociationRole.base" }))
        return;
    const MC::Element owner = Resolve(node, "namespace", "UML:ModelElement.namespace", "UMLNamespace", true);
    const MC::Element first = ResolveAssociationEndType(node, false, "UML:AssociationEnd");
    const MC::Element second = ResolveAssociationEndType(node, true, "UML:AssociationEnd");
    RequireOwnerAndEnds(owner, first, second, M::ERR_CREATE_ELEM_NO_OWNER);
    const MC::UMLAssociation association = FFactory.CreateAssociation(
        owner.As<MC::UMLNamespace>(), first.As<MC::UMLClassifier>(), second.As<MC::UMLClassifier>());
    RegisterElement(association, node, false);
    const TXmiElement connection = ConnectionOf(node);
    // Connection 0 goes with the first end node and 1 with the second, the same order in which the
    // end types were given to the factory. Mixing them would attach qualifiers to the wrong end.
    RegisterElement(association.GetConnectionAt(0),
        PXMLUtil::Shared().FindChild(connection, "UML:AssociationEnd"), false);
    RegisterElement(association.GetConnectionAt(1),
        PXMLUtil::Shared().FindSecondChild(connection, "UML:AssociationEnd"), false);
}

void PXMIToMorvaneAdapter::ConvertLink(const TXmiElement& node)
{
    // A link between instances outside a collaboration, as in an object diagram (one inside a
    // collaboration is written as an association role).
    if (SkipIfEmbedded(node, { "UML:LinkEnd.link", "UML:Stimulus.communicationLink" }))
        return;
    const MC::Element owner = Resolve(node, "namespace", "UML:ModelElement.namespace", "UMLNamespace", true);
    const TXmiElement connection = Child(node, "UML:Link.connection");
    const TXmiElement firstEnd = PXMLUtil::Shared().FindChild(connection, "UML:LinkEnd");
    const TXmiElement secondEnd = PXMLUtil::Shared().FindSecondChild(connection, "UML:LinkEnd");
    // A missing end gives an empty instance, so a link with fewer than two ends fails in the check
    // below instead of being resolved from a null node.
    const auto instanceOf = [&](const TXmiElement& end) {
        return end ? Resolve(end, "instance", "UML:LinkEnd.instance", "UMLInstance", false) : MC::Element();
    };
    const MC::Element first = instanceOf(firstEnd);
    const MC::Element second = instanceOf(secondEnd);
    RequireOwnerAndEnds(owner, first, second, M::ERR_CREATE_ELEM_NO_OWNER);
    const MC::UMLLink link = FFactory.CreateLink2(
        owner.As<MC::UMLNamespace>(), first.As<MC::UMLInstance>(), second.As<MC::UMLInstance>());
    RegisterElement(link, node, false);
    RegisterElement(link.GetConnectionAt(0), firstEnd, false);
    RegisterElement(link.GetConnectionAt(1), secondEnd, false);
}

// Works like ConvertAssociation, with "UML:AssociationEndRole" as the end tag and stricter demands
// on the owner and ends.
void PXMIToMorvaneAdapter::ConvertAssociationRole(const TXmiElement& node)
{
    if (SkipIfEmbedded(node, { "UML:Message.communicationConnection" }))
        return;
    const MC::Element owner = Resolve(node, "namespace", "UML:ModelElement.namespace", "UMLNamespace", true);
    const MC::Element first = ResolveAssociationEndType(node, false, "UML:AssociationEndRole");
    const MC::Element second = ResolveAssociationEndType(node, true, "UML:AssociationEndRole");
    RequireOwnerAndEnds(owner, first, second, M::ERR_CREATE_ELEM_NO_OWNER);
    // The lookups above accept any namespace and any classifier. Testing the narrower kinds here,
    // before the casts, gives a wrong kind its own error, distinct from that of a missing owner or
    // end.
    if (!owner.IsKindOf("UMLCollaboration") || !first.IsKindOf("UMLClassifierRole")
        || !second.IsKindOf("UMLClassifierRole"))
        Fail(M::ERR_CREATE_ASSOCIATION_ROLE);
    const MC::UMLAssociationRole role = FFactory.CreateAssociationRole(owner.As<MC::UMLCollaboration>(),
        first.As<MC::UMLClassifierRole>(), second.As<MC::UMLClassifierRole>());
    RegisterElement(role, node, false);
    const TXmiElement connection = ConnectionOf(node);
    RegisterElement(
        role.GetConnectionAt(0), PXMLUtil::Shared().FindChild(connection, "UML:AssociationEndRole"), false);
    RegisterElement(role.GetConnectionAt(1),
        PXMLUtil::Shared().FindSecondChild(connection, "UML:AssociationEndRole"), false);
}

// Serves dependencies, abstractions, usages, permissions and bindings. An empty stereotype means
// plain, and with realization set the stereotype is not used.
void PXMIToMorvaneAdapter::ConvertDependency(
    const TXmiElement& node, std::string_view stereotype, bool realization)
{
    // Which containers cause a skip depends on the case: the client and supplier containers for a
    // plain dependency, the binding container for a binding. Realizations, usages and permissions
    // are converted wherever they stand.
    if (!realization) {
        const bool plain = stereotype.empty();
        if (plain
            && SkipIfEmbedded(
                node, { "UML:ModelElement.clientDependency", "UML:ModelElement.supplierDependency" }))
            return;
        if (stereotype == "binding" && SkipIfEmbedded(node, { "UML:ModelElement.binding" }))
            return;
    }
    const MC::Element owner = Resolve(node, "namespace", "UML:ModelElement.namespace", "UMLNamespace", true);
    const MC::Element client = Resolve(node, "client", "UML:Dependency.client", "UMLModelElement", false);
    const MC::Element supplier
        = Resolve(node, "supplier", "UML:Dependency.supplier", "UMLModelElement", false);
    RequireOwnerAndEnds(owner, client, supplier, M::ERR_CREATE_ELEM_NO_OWNER);
    const MC::UMLNamespace ns = owner.As<MC::UMLNamespace>();
    // A realization is made by a different factory call and leaves here, before the stereotype
    // step.
    if (realization) {
        RegisterElement(FFactory.CreateRealization(
                            ns, client.As<MC::UMLModelElement>(), supplier.As<MC::UMLModelElement>()),
            node, false);
        return;
    }
    const MC::UMLDependency dependency
        = FFactory.CreateDependency(ns, client.As<MC::UMLModelElement>(), supplier.As<MC::UMLModelElement>());
    RegisterElement(dependency, node, false);
    // The tag's meaning is kept as a stereotype: a "UML:Usage" ends up as a dependency with the
    // stereotype "usage".
    if (!stereotype.empty())
        dependency.SetStereotype(stereotype);
}

void PXMIToMorvaneAdapter::ConvertQualifier(const TXmiElement& node)
{
    if (!HasName(node.Parent(), "UML:AssociationEnd.qualifier"))
        return;
    // Without an "associationEnd" attribute the end comes from nesting. The climb passes
    // "UML:AssociationEnd.qualifier" if it has no identifier and stops at the end that
    // ConvertAssociation registered. If the end has no identifier, it reaches the association
    // instead, which is not of the kind, and the qualifier fails.
    const MC::Element end = Resolve(node, "associationEnd", {}, "UMLAssociationEnd", true);
    if (!end)
        Fail(M::ERR_CREATE_ELEM_NO_ASSOC_END);
    RegisterElement(FFactory.CreateQualifier(end.As<MC::UMLAssociationEnd>()), node, false);
}

// The state machine may be named or come from nesting, while source and target have to be named.
// Registering the transition is what lets its events and effects be attached later in the walk.
void PXMIToMorvaneAdapter::ConvertTransition(const TXmiElement& node)
{
    if (SkipIfEmbedded(node,
            { "UML:Event.transition", "UML:StateVertex.outgoing", "UML:StateVertex.incoming",
                "UML:State.internalTransition", "UML:Guard.transition" }))
        return;
    const MC::Element machine
        = Resolve(node, "stateMachine", "UML:Transition.stateMachine", "UMLStateMachine", true);
    const MC::Element source = Resolve(node, "source", "UML:Transition.source", "UMLStateVertex", false);
    const MC::Element target = Resolve(node, "target", "UML:Transition.target", "UMLStateVertex", false);
    RequireOwnerAndEnds(machine, source, target, M::ERR_CREATE_ELEM_NO_STATE_MACHINE);
    RegisterElement(FFactory.CreateTransition(machine.As<MC::UMLStateMachine>(),
                        source.As<MC::UMLStateVertex>(), target.As<MC::UMLStateVertex>()),
        node, false);
}

void PXMIToMorvaneAdapter::ConvertEvent(const TXmiElement& node, std::string_view tag)
{
    // An event is created on a transition, so the transition has to be registered by the time the
    // event is reached.
    const MC::Element found = ResolveEventTransition(node);
    if (!found)
        Fail(M::ERR_CREATE_ELEM_NO_TRANSITION);
    const MC::UMLTransition transition = found.As<MC::UMLTransition>();
    if (tag == "UML:SignalEvent")
        RegisterElement(FFactory.CreateSignalEvent(transition), node, false);
    else if (tag == "UML:CallEvent")
        RegisterElement(FFactory.CreateCallEvent(transition), node, false);
    else if (tag == "UML:TimeEvent")
        RegisterElement(FFactory.CreateTimeEvent(transition), node, false);
    else
        RegisterElement(FFactory.CreateChangeEvent(transition), node, false);
}

void PXMIToMorvaneAdapter::ConvertAction(const TXmiElement& node, std::string_view tag)
{
    const TXmiElement parent = node.Parent();
    if (!parent || (tag == "UML:SendAction" && HasName(parent, "UML:Signal.sendAction")))
        return;
    const TActionPosition position = GetActionPosition(parent);
    // Leaves without an error, since actions outside states and transitions are expected. Those
    // belonging to messages are handled in ConvertMessage.
    if (position == TActionPosition::None)
        return;
    if (position == TActionPosition::Effect) {
        // An effect hangs on the transition around it. The other three positions need the
        // enclosing state, which is looked up further down.
        const MC::Element transition = ResolveEnclosingTransition(parent);
        if (!transition)
            Fail(M::ERR_CREATE_ELEM_NO_TRANSITION);
        RegisterElement(FFactory.CreateEffect(transition.As<MC::UMLTransition>()), node, false);
        return;
    }
    const MC::Element found = ResolveEnclosingState(node);
    if (!found)
        Fail(M::ERR_CREATE_ELEM_NO_OWNER_STATE);
    const MC::UMLState state = found.As<MC::UMLState>();
    if (position == TActionPosition::Entry)
        RegisterElement(FFactory.CreateEntryAction(state), node, false);
    else if (position == TActionPosition::DoActivity)
        RegisterElement(FFactory.CreateDoAction(state), node, false);
    else
        RegisterElement(FFactory.CreateExitAction(state), node, false);
}

// Settles the message kind first, because the factory needs it at creation, then resolves the
// interaction and both roles. The interaction may come from nesting; sender and receiver must be
// named.
void PXMIToMorvaneAdapter::ConvertMessage(const TXmiElement& node)
{
    if (SkipIfEmbedded(node,
            { "UML:ClassifierRole.message1", "UML:ClassifierRole.message2", "UML:AssociationRole.message",
                "UML:Message.activator", "UML:Message.predecessor", "UML:Message.message3",
                "UML:Message.message4" }))
        return;
    // The action: by reference, or the first action element written inside "UML:Message.action"
    // (by its own identifier or by reference).
    std::string actionId = Attr(node, "action");
    if (actionId.empty()) {
        const TXmiElement holder = Child(node, "UML:Message.action");
        // Stops at the first child that yields an identifier. A child with neither "xmi.id" nor
        // "xmi.idref" is passed over and the next one is tried.
        for (TXmiElement inside = holder.FirstChild(); inside && actionId.empty();
             inside = inside.NextSibling()) {
            actionId = XmiId(inside);
            if (actionId.empty())
                actionId = Attr(inside, "xmi.idref");
        }
    }
    const PXMIElementWrapper* action = FActions.FindFirst(actionId);
    // A call is the fallback, both for a message without a known action and for action tags not
    // listed below, such as "UML:TerminateAction".
    MORVANE::UMLFactoryMessageKind kind = MORVANE::mkCallAction;
    if (action) {
        if (HasName(action->Node, "UML:SendAction"))
            kind = MORVANE::mkSendAction;
        else if (HasName(action->Node, "UML:ReturnAction"))
            kind = MORVANE::mkReturnAction;
        else if (HasName(action->Node, "UML:CreateAction"))
            kind = MORVANE::mkCreateAction;
        else if (HasName(action->Node, "UML:DestroyAction"))
            kind = MORVANE::mkDestroyAction;
    }
    // A recognised stereotype on the message overrides the kind taken from its action. The name is
    // lowercased first because GetStereotypeName returns it as written.
    if (const std::string stereotype = LowerCase(GetStereotypeName(node));
        IsMessageKindStereotype(stereotype))
        kind = TextToMessageKind(stereotype);

    const MC::Element interaction
        = Resolve(node, "interaction", "UML:Message.interaction", "UMLInteraction", true);
    const MC::Element sender = Resolve(node, "sender", "UML:Message.sender", "UMLClassifierRole", false);
    const MC::Element receiver
        = Resolve(node, "receiver", "UML:Message.receiver", "UMLClassifierRole", false);
    // The connection is optional: it is left out of the check below, and its absence only selects
    // the factory call that takes no association role.
    const MC::Element connection = Resolve(
        node, "communicationConnection", "UML:Message.communicationConnection", "UMLAssociationRole", false);
    RequireOwnerAndEnds(interaction, sender, receiver, M::ERR_CREATE_ELEM_NO_INTERACTION);
    const MC::UMLMessage message = connection
        ? FFactory.CreateMessage2(interaction.As<MC::UMLInteraction>(), sender.As<MC::UMLClassifierRole>(),
            receiver.As<MC::UMLClassifierRole>(), connection.As<MC::UMLAssociationRole>(), kind)
        : FFactory.CreateMessage(interaction.As<MC::UMLInteraction>(), sender.As<MC::UMLClassifierRole>(),
            receiver.As<MC::UMLClassifierRole>(), kind);
    RegisterElement(message, node, false);
    // The message brings its own action in the model. Entering that action under the file's action
    // node lets references to the action's identifier reach it, which ConvertAction does not do
    // for actions inside messages.
    if (action)
        if (const MC::UMLAction own = message.GetAction())
            RegisterElement(own, action->Node, false);
}

} // namespace hulvern
