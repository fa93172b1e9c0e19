// The element creators: one per petal class, each making its element in the given owner in its
// sub-pass (containers, classifiers, features, states and diagrams in the first; relationships,
// links, messages, transitions, events and actions in the second) and handing its contents on.
#include "addins/petal_import/convert/rose_common.h"
#include "platform/rtl/strings.h"

namespace ilvaset {

namespace {

using Convert = std::function<void(RPetalObject*)>;

// Lists of owning and of plain pointers both work, through the RawOf overloads, and the order of
// the list is the order of creation. A null item is passed on and dropped by
// ConvertElementByClass.
template <class L> void HandOnEach(const L& items, const Convert& convert)
{
    for (const auto& item : items)
        convert(RawOf(item));
}

// Climbs from the vertex to the composite state around it and asks that one for the machine. The
// result is empty when a step of the way is missing; the callers turn that into an error of their
// own.
MC::UMLStateMachine StateMachineOfVertex(const MC::Element& vertex)
{
    const MC::UMLStateVertex typed = vertex.As<MC::UMLStateVertex>();
    const MC::UMLCompositeState container = typed ? typed.GetContainerState() : MC::UMLCompositeState();
    return container ? container.GetStateMachine() : MC::UMLStateMachine();
}

// The namespace that owns a relationship whose client is `element`.
MC::UMLNamespace RelationshipNamespace(const MC::Element& element)
{
    // The relationship is put beside its client, in the client's own namespace. For a client
    // directly under the project, such as the "Logical View" model, that would be the project, so
    // the client itself becomes the owner. A client that is no namespace then yields an empty
    // result, which CreateDirectedRelationship rejects.
    const MC::UMLModelElement modelElement = element.As<MC::UMLModelElement>();
    if (modelElement) {
        const MC::UMLNamespace owner = modelElement.GetNamespace();
        if (owner && !owner.IsKindOf("UMLProject"))
            return owner;
    }
    return KindOf(element, "UMLNamespace") ? element.As<MC::UMLNamespace>() : MC::UMLNamespace();
}

template <class T> T SupplierElement(const RPetalRelationship& relationship)
{
    // The supplier is found through the link stored on its petal object, so its creator must have
    // run before; this is why relationships wait for the second sub-pass. A null supplier, one
    // that made nothing and one of another kind end in the same error.
    const T supplier = ElementOf<T>(relationship.GetSupplier());
    if (!supplier)
        FailElement(M::ERR_INVALID_PARAM);
    return supplier;
}

// Rose writes a send event with every transition, most holding nothing but their quid: only one
// that says something is lost with it.
bool SaysSomething(const RSendEvent& sent)
{
    const REvent* event = sent.GetEvent();
    return !sent.GetName().empty() || !sent.GetParameters().empty() || !sent.GetTarget().empty()
        || !sent.GetDocumentation().empty() || !sent.GetStereotype().empty() || sent.ExternalDocsCount() > 0
        || (event && (!event->GetName().empty() || !event->GetParameters().empty()));
}

} // namespace

// CreateElement and this method call each other down the petal tree. Every object has its own try,
// so a failing attribute is logged and its siblings still follow, while a container that fails
// loses its contents too. Null is accepted, which lets callers hand on optional parts, such as a
// state machine, unchecked.
void RoseMorvaneAdapter::ConvertElementByClass(const Element& owner, RPetalObject* object, bool second)
{
    if (!object)
        return;
    ++FProgressCounter;
    DoProgress(FProgressCounter, 2 * FModelCount, Msg(M::MSG_CONVERT_MODEL));
    try {
        CreateElement(owner, *object, second);
    } catch (const Exception& failure) {
        DoLog(
            FormatMsg(M::ERR_ELEM_CONVERSION, { object->GetTypeName(), NameOf(*object), failure.Message() }));
    }
}

void RoseMorvaneAdapter::CreateElement(const Element& owner, RPetalObject& object, bool second)
{
    // In the first sub-pass `make` creates and stores the element; in both the contents follow
    // with what was stored, and a container without element is passed over with its contents.
    const auto container = [&](const auto& make, const auto& contents) {
        // A make that fails throws before Store, so the object keeps no element. The second
        // sub-pass then finds nothing at the test below and passes on silently, and the failure is
        // logged once.
        if (!second)
            Store(object, make());
        const MC::Element made = ElementOf<MC::Element>(&object);
        if (!made)
            return;
        // The items get the made element as owner and the same flag, so both sub-passes take the
        // same route and each creator decides whether the current one is its own.
        contents([&](RPetalObject* item) { ConvertElementByClass(made, item, second); });
    };
    const auto inNamespace = [&](std::string_view kind) {
        if (!second)
            return Required<MC::UMLNamespace>(owner, kind);
        return MC::UMLNamespace();
    };

    // The casts below are static and rest on the type tag naming the object's real class; a new
    // case has to cast to the class its tag belongs to.
    switch (object.GetPetalType()) {
    case TPetalType::Class_Category: {
        auto& category = static_cast<RClass_Category&>(object);
        container(
            [&] {
                const MC::UMLPackage made = FFactory.CreatePackage(inNamespace("UMLNamespace"));
                // Being part of make, the note is logged in the first sub-pass alone. The package
                // is made even if its contents were not loaded, so relationships that point to it
                // still find their end.
                NoteUnloadedUnit(category);
                return made;
            },
            [&](const Convert& convert) {
                // Models go before presentations: a mechanism among them then has its interaction
                // by the time a diagram that names it is created.
                HandOnEach(category.LogicalModels(), convert);
                HandOnEach(category.LogicalPresentations(), convert);
                convert(category.GetStateMachine());
                HandOnEach(category.VisibleCategories(), convert);
                HandOnEach(category.VisibleModules(), convert);
            });
        return;
    }
    case TPetalType::SubSystem: {
        auto& subsystem = static_cast<RSubSystem&>(object);
        container(
            [&] {
                const MC::UMLSubsystem made = FFactory.CreateSubsystem(inNamespace("UMLNamespace"));
                NoteUnloadedUnit(subsystem);
                return made;
            },
            [&](const Convert& convert) {
                HandOnEach(subsystem.PhysicalModels(), convert);
                HandOnEach(subsystem.VisibleModules(), convert);
                HandOnEach(subsystem.PhysicalPresentations(), convert);
            });
        return;
    }
    case TPetalType::module: {
        auto& module = static_cast<RModule&>(object);
        container([&] { return FFactory.CreateComponent(inNamespace("UMLNamespace")); },
            [&](const Convert& convert) {
                HandOnEach(module.VisibleModules(), convert);
                HandOnEach(module.RealizedInterfaces(), convert);
            });
        return;
    }
    case TPetalType::Class:
    case TPetalType::Class_Utility:
    case TPetalType::Instantiated_Class:
    case TPetalType::Instantiated_Class_Utility:
    case TPetalType::Metaclass:
    case TPetalType::Parameterized_Class:
    case TPetalType::Parameterized_Class_Utility:
        CreateClass(owner, static_cast<RClass&>(object), second);
        return;
    case TPetalType::ClassAttribute: {
        // The owner decides what the attribute becomes. Under a classifier it is a feature and
        // made at once. Under an association end it is a role's key and becomes a qualifier, in
        // the second sub-pass, because the ends do not exist sooner.
        if (KindOf(owner, "UMLClassifier")) {
            if (!second)
                Store(object, FFactory.CreateAttribute(owner.As<MC::UMLClassifier>()));
        } else if (KindOf(owner, "UMLAssociationEnd")) {
            if (second)
                Store(object, FFactory.CreateQualifier(owner.As<MC::UMLAssociationEnd>()));
        } else {
            FailElement(M::ERR_INVALID_PARAM);
        }
        return;
    }
    case TPetalType::Operation: {
        auto& operation = static_cast<ROperation&>(object);
        container(
            [&] {
                const MC::UMLOperation made
                    = FFactory.CreateOperation(Required<MC::UMLClassifier>(owner, "UMLClassifier"));
                // A result given as a class or as text yields a return parameter, made here and so
                // ahead of the listed ones. It is not stored on a petal object: "total(tax) :
                // Money" ends up with two parameters, of which only tax has a petal counterpart.
                if (operation.GetResultClass() || !operation.GetResult().empty())
                    FFactory.CreateParameter(made).SetDirectionKind(MORVANE::pdkReturn);
                return made;
            },
            [&](const Convert& convert) { HandOnEach(operation.Parameters(), convert); });
        return;
    }
    case TPetalType::Parameter: {
        if (second)
            return;
        // Template parameters come from a parameterized class, the others from an operation. The
        // petal type is the same for both, so the owner's kind has to tell them apart.
        if (KindOf(owner, "UMLClass"))
            Store(object, FFactory.CreateTemplateParameter(owner.As<MC::UMLClass>()));
        else
            Store(object,
                FFactory.CreateParameter(Required<MC::UMLBehavioralFeature>(owner, "UMLBehavioralFeature")));
        return;
    }
    case TPetalType::UseCase: {
        auto& useCase = static_cast<RUseCase&>(object);
        container([&] { return FFactory.CreateUseCase(inNamespace("UMLNamespace")); },
            [&](const Convert& convert) {
                HandOnEach(useCase.LogicalModels(), convert);
                HandOnEach(useCase.LogicalPresentations(), convert);
                convert(useCase.GetStateMachine());
                HandOnEach(useCase.Superclasses(), convert);
                HandOnEach(useCase.VisibleModules(), convert);
            });
        return;
    }
    case TPetalType::Device:
    case TPetalType::Processor: {
        auto& node = static_cast<RPetalDeploymentNode&>(object);
        const bool device = object.GetPetalType() == TPetalType::Device;
        container(
            [&] {
                if (!device)
                    Required<MC::UMLClassifier>(owner, "UMLClassifier");
                return FFactory.CreateNode(
                    device ? inNamespace("UMLNamespace") : owner.As<MC::UMLNamespace>());
            },
            [&](const Convert& convert) { HandOnEach(node.Connections(), convert); });
        return;
    }
    case TPetalType::ClassDiagram:
    case TPetalType::Tier_Diagram:
    case TPetalType::UseCaseDiagram:
    case TPetalType::Module_Diagram:
    case TPetalType::Process_Diagram:
    case TPetalType::State_Diagram:
    case TPetalType::ActivityDiagram:
    case TPetalType::InteractionDiagram:
    case TPetalType::ObjectDiagram:
        // The items inside the diagram are not handed on here: they are views, which
        // CreateDiagramViews places after both element sub-passes. Without diagram views the petal
        // diagram keeps no element.
        if (!second && FMakeDiagramView)
            CreateDiagram(owner, static_cast<RPetalDiagram&>(object));
        return;

    // Relationships
    case TPetalType::Association:
        CreateAssociation(owner, static_cast<RAssociation&>(object), second);
        return;
    case TPetalType::Role: {
        if (!second)
            return;
        // The end is read from the role's own link, which CreateAssociation stores before it hands
        // the role on; the owner passed in is not used. The keys become qualifiers in the
        // ClassAttribute case.
        const MC::UMLAssociationEnd end = ElementOf<MC::UMLAssociationEnd>(&object);
        if (!end)
            FailElement(M::ERR_INVALID_PARAM);
        for (const auto& key : static_cast<RRole&>(object).Keys())
            ConvertElementByClass(end, key, second);
        return;
    }
    case TPetalType::Dependency_Relationship:
    case TPetalType::Uses_Relationship:
    case TPetalType::Visibility_Relationship:
    case TPetalType::Module_Visibility_Relationship:
    case TPetalType::Inheritance_Relationship:
    case TPetalType::Realize_Relationship:
    case TPetalType::Connection_Relationship:
        if (second)
            CreateDirectedRelationship(owner, static_cast<RPetalRelationship&>(object));
        return;

    // Interactions
    case TPetalType::Mechanism: {
        auto& mechanism = static_cast<RMechanism&>(object);
        container(
            [&]() -> MC::Element {
                const MC::UMLClassifier classifier = Required<MC::UMLClassifier>(owner, "UMLClassifier");
                // This choice settles the rest of the interaction: a collaboration leads to
                // classifier roles, association roles and messages, an instance set to objects,
                // links and stimuli. The creators further down go by the kind of their owner and
                // do not read the flag again.
                if (FInstanceToRole) {
                    const MC::UMLCollaboration collaboration = FFactory.CreateCollaboration(classifier);
                    // The interaction is made together with its holder, here and in the other
                    // branch, because diagrams and messages later take the one at index 0 and fail
                    // without it.
                    FFactory.CreateInteraction(collaboration);
                    return collaboration;
                }
                const MC::UMLCollaborationInstanceSet set
                    = FFactory.CreateCollaborationInstanceSet(classifier);
                FFactory.CreateInteractionInstanceSet(set);
                return set;
            },
            [&](const Convert& convert) { HandOnEach(mechanism.LogicalModels(), convert); });
        return;
    }
    case TPetalType::Object: {
        auto& rose = static_cast<RObject&>(object);
        container(
            [&]() -> MC::Element {
                if (!owner)
                    FailElement(M::ERR_INVALID_PARAM);
                // Objects listed in a state machine arrive here through CreateStateMachine and get
                // a message of their own instead of the general one.
                if (owner.IsKindOf("UMLStateMachine") || owner.IsKindOf("UMLState"))
                    FailElement(M::ERR_OBJECT_NOT_SUPPORT);
                if (owner.IsKindOf("UMLCollaboration"))
                    return FFactory.CreateClassifierRole(owner.As<MC::UMLCollaboration>());
                return FFactory.CreateObject(
                    Required<MC::UMLCollaborationInstanceSet>(owner, "UMLCollaborationInstanceSet"));
            },
            [&](const Convert& convert) { HandOnEach(rose.Collaborators(), convert); });
        return;
    }
    case TPetalType::Link: {
        if (!second)
            return;
        auto& link = static_cast<RLink&>(object);
        MC::Element made;
        if (KindOf(owner, "UMLClassifierRole")) {
            // The association role belongs to the collaboration and not to the role that holds the
            // link, so the collaboration is looked up as that role's namespace.
            const MC::UMLNamespace collaboration = owner.As<MC::UMLModelElement>().GetNamespace();
            const MC::UMLClassifierRole supplier = SupplierElement<MC::UMLClassifierRole>(link);
            if (!KindOf(collaboration, "UMLCollaboration"))
                FailElement(M::ERR_INVALID_PARAM);
            made = FFactory.CreateAssociationRole(
                collaboration.As<MC::UMLCollaboration>(), owner.As<MC::UMLClassifierRole>(), supplier);
        } else if (KindOf(owner, "UMLObject")) {
            const MC::UMLCollaborationInstanceSet set
                = owner.As<MC::UMLInstance>().GetCollaborationInstanceSet();
            if (!ElementOf<MC::Element>(link.GetSupplier()) || !set)
                FailElement(M::ERR_INVALID_PARAM);
            made = FFactory.CreateLink(set, owner.As<MC::UMLObject>(), SupplierElement<MC::UMLObject>(link));
        } else {
            FailElement(M::ERR_INVALID_PARAM);
        }
        // Stored before the messages are handed on, because CreateMessage finds the link again
        // through the message's petal parent and rejects one without an element.
        Store(object, made);
        for (const auto& message : link.Messages())
            ConvertElementByClass(made, message, second);
        return;
    }
    case TPetalType::Message:
        if (second)
            CreateMessage(owner, static_cast<RMessage&>(object));
        return;

    // Behaviour
    case TPetalType::State_Machine:
        CreateStateMachine(owner, static_cast<RState_Machine&>(object), second);
        return;
    case TPetalType::State: {
        auto& state = static_cast<RState&>(object);
        container(
            [&]() -> MC::Element {
                const MC::UMLCompositeState in = VertexOwner(owner, false).As<MC::UMLCompositeState>();
                // A normal state is made composite even if it has no inner states, since
                // VertexOwner accepts nothing but a composite state as container. Whatever is
                // neither a normal nor an end state becomes a pseudostate.
                switch (state.GetStateType()) {
                case PetalStateType::Normal:
                    return FFactory.CreateCompositeState(in);
                case PetalStateType::EndState:
                    return FFactory.CreateFinalState(in);
                default:
                    return FFactory.CreatePseudostate(in);
                }
            },
            [&](const Convert& convert) {
                // Actions and transitions do nothing in the first sub-pass: a transition needs its
                // target, which may come later in the machine than its source.
                convert(state.GetStateMachine());
                HandOnEach(state.Actions(), convert);
                HandOnEach(state.Transitions(), convert);
            });
        return;
    }
    case TPetalType::ActivityState: {
        auto& state = static_cast<RActivityState&>(object);
        container(
            [&] { return FFactory.CreateActionState(VertexOwner(owner, true).As<MC::UMLCompositeState>()); },
            [&](const Convert& convert) {
                convert(state.GetStateMachine());
                HandOnEach(state.Actions(), convert);
                HandOnEach(state.Transitions(), convert);
            });
        return;
    }
    case TPetalType::Decision:
    case TPetalType::SynchronizationState: {
        auto& vertex = static_cast<RPetalStateVertex&>(object);
        // These vertices may stand in an activity graph or in a plain state machine, hence the
        // false. Both types become a pseudostate, and which sort it is is not set here.
        container(
            [&] { return FFactory.CreatePseudostate(VertexOwner(owner, false).As<MC::UMLCompositeState>()); },
            [&](const Convert& convert) { HandOnEach(vertex.Transitions(), convert); });
        return;
    }
    case TPetalType::Partition: {
        if (second)
            return;
        if (!owner)
            FailElement(M::ERR_INVALID_PARAM);
        // The owner may be a vertex, in which case the partition goes to the machine around it. If
        // that is a plain state machine and no activity graph, the swimlane message is raised.
        const MC::Element graph
            = KindOf(owner, "UMLStateVertex") ? MC::Element(StateMachineOfVertex(owner)) : owner;
        if (!KindOf(graph, "UMLActivityGraph"))
            FailElement(M::ERR_SWIMLANE_NOT_SUPPORT);
        Store(object, FFactory.CreatePartition(graph.As<MC::UMLActivityGraph>()));
        return;
    }
    case TPetalType::State_Transition: {
        if (!second)
            return;
        auto& transition = static_cast<RState_Transition&>(object);
        const MC::UMLStateVertex source = Required<MC::UMLStateVertex>(owner, "UMLStateVertex");
        const MC::UMLStateMachine machine = StateMachineOfVertex(source);
        if (!machine)
            FailElement(M::ERR_INVALID_PARAM);
        const MC::UMLTransition made
            = FFactory.CreateTransition(machine, source, SupplierElement<MC::UMLStateVertex>(transition));
        Store(object, made);
        // The three parts are made with the transition as owner, so it has to exist first. They go
        // through the isolating call one by one: a missing part is skipped, and a refused send
        // event leaves the transition and its other parts in place.
        ConvertElementByClass(made, transition.GetEvent(), second);
        ConvertElementByClass(made, transition.GetAction(), second);
        ConvertElementByClass(made, transition.GetSendEvent(), second);
        return;
    }
    case TPetalType::Event:
        if (second)
            Store(object, FFactory.CreateCallEvent(Required<MC::UMLTransition>(owner, "UMLTransition")));
        return;
    case TPetalType::action: {
        if (!second)
            return;
        // On a transition the action is the effect and its time is not asked for. In a state the
        // time chooses between entry, exit and do action, so an action without one is refused.
        if (KindOf(owner, "UMLTransition")) {
            Store(object, FFactory.CreateEffect(owner.As<MC::UMLTransition>()));
            return;
        }
        const MC::UMLState state = Required<MC::UMLState>(owner, "UMLState");
        const RActionTime* time = static_cast<RAction&>(object).GetActionTime();
        if (!time)
            FailElement(M::ERR_INVALID_PARAM);
        switch (time->GetWhen()) {
        case PetalActionWhen::Entry:
            Store(object, FFactory.CreateEntryAction(state));
            return;
        case PetalActionWhen::Exit:
            Store(object, FFactory.CreateExitAction(state));
            return;
        case PetalActionWhen::Activity:
            Store(object, FFactory.CreateDoAction(state));
            return;
        case PetalActionWhen::UponEvent:
            FailElement(M::ERR_EVENT_NOT_SUPPORT);
        }
        return;
    }
    case TPetalType::sendEvent:
        // Nothing is made here. The exception is the way to get the loss into the log, as
        // ConvertElementByClass catches it; the second sub-pass alone raises it, so the line
        // appears once.
        if (second && SaysSomething(static_cast<const RSendEvent&>(object)))
            FailElement(M::ERR_SEND_EVENT_NOT_SUPPORT);
        return;
    default:
        // Processes, action times and the plain objects make nothing.
        return;
    }
}

void RoseMorvaneAdapter::CreateClass(const Element& owner, RClass& object, bool second)
{
    if (!second) {
        const MC::UMLNamespace in = Required<MC::UMLNamespace>(owner, "UMLNamespace");
        // A parameterized class stays a class even with the stereotype "Actor" or "Interface",
        // because the Parameter case makes template parameters only under a UMLClass.
        const bool parameterized = object.GetPetalType() == TPetalType::Parameterized_Class
            || object.GetPetalType() == TPetalType::Parameterized_Class_Utility;
        const std::string& stereotype = object.GetStereotype();
        if (!parameterized && SameText(stereotype, "Actor"))
            Store(object, FFactory.CreateActor(in));
        else if (!parameterized && SameText(stereotype, "Interface"))
            Store(object, FFactory.CreateInterface(in));
        else
            Store(object, FFactory.CreateClass(in));
    }
    const MC::UMLClassifier made = ElementOf<MC::UMLClassifier>(&object);
    if (!made)
        return;
    const auto convert = [&](RPetalObject* item) { ConvertElementByClass(made, item, second); };
    HandOnEach(object.ClassAttributes(), convert);
    HandOnEach(object.NestedClasses(), convert);
    HandOnEach(object.Operations(), convert);
    convert(object.GetStateMachine());
    HandOnEach(object.RealizedInterfaces(), convert);
    HandOnEach(object.Superclasses(), convert);
    HandOnEach(object.UsedNodes(), convert);
    if (auto* parameterized = dynamic_cast<RParameterized_Class*>(&object))
        HandOnEach(parameterized->Parameters(), convert);
}

void RoseMorvaneAdapter::CreateDiagram(const Element& owner, RPetalDiagram& object)
{
    // The lambdas find the place where the diagram is to live. They throw on their own when there
    // is none, so a failed search leaves before anything is made or stored.
    const auto model = [&] {
        if (!owner)
            FailElement(M::ERR_INVALID_PARAM);
        const MC::Model typed = owner.As<MC::Model>();
        if (!typed)
            FailElement(M::ERR_INVALID_PARAM);
        return typed;
    };
    // A vertex as owner stands for the machine around it. This happens with a machine nested in a
    // state, for which CreateStateMachine hands on the state itself. The kind asked for matters:
    // an activity diagram under a plain state machine is refused.
    const auto machine = [&](std::string_view kind) {
        if (!owner)
            FailElement(M::ERR_INVALID_PARAM);
        const MC::Element found
            = KindOf(owner, "UMLStateVertex") ? MC::Element(StateMachineOfVertex(owner)) : owner;
        if (!KindOf(found, kind))
            FailElement(M::ERR_INVALID_PARAM);
        return found;
    };
    // Interaction diagrams live in the first interaction of their mechanism.
    const auto interaction = [&](RMechanism* mechanism) -> MC::Element {
        const MC::Element made = ElementOf<MC::Element>(mechanism);
        if (const MC::UMLCollaboration collaboration = made.As<MC::UMLCollaboration>()) {
            if (collaboration.GetInteractionCount() < 1)
                FailElement(M::ERR_INVALID_PARAM);
            return collaboration.GetInteractionAt(0);
        }
        const MC::UMLCollaborationInstanceSet set = made.As<MC::UMLCollaborationInstanceSet>();
        if (!set || set.GetInteractionInstanceSetCount() < 1)
            FailElement(M::ERR_INVALID_PARAM);
        return set.GetInteractionInstanceSetAt(0);
    };
    MC::Element made;
    switch (object.GetPetalType()) {
    case TPetalType::ClassDiagram:
    case TPetalType::Tier_Diagram:
        made = FFactory.CreateClassDiagram(model());
        break;
    case TPetalType::UseCaseDiagram:
        made = FFactory.CreateUseCaseDiagram(model());
        break;
    case TPetalType::Module_Diagram:
        made = FFactory.CreateComponentDiagram(model());
        break;
    case TPetalType::Process_Diagram:
        made = FFactory.CreateDeploymentDiagram(model());
        break;
    case TPetalType::State_Diagram:
        made = FFactory.CreateStatechartDiagram(machine("UMLStateMachine").As<MC::UMLStateMachine>());
        break;
    case TPetalType::ActivityDiagram:
        made = FFactory.CreateActivityDiagram(machine("UMLActivityGraph").As<MC::UMLActivityGraph>());
        break;
    case TPetalType::InteractionDiagram:
    case TPetalType::ObjectDiagram: {
        const bool sequence = object.GetPetalType() == TPetalType::InteractionDiagram;
        RMechanism* mechanism = sequence ? static_cast<RInteractionDiagram&>(object).GetMechanism()
                                         : static_cast<RObjectDiagram&>(object).GetMechanism();
        // Two questions lead to four diagrams: which petal type this is, and what the mechanism
        // became. An InteractionDiagram over a collaboration gives a sequence role diagram, an
        // ObjectDiagram over an instance set a plain collaboration diagram. The owner handed in
        // plays no part in these two cases.
        const MC::Element in = interaction(mechanism);
        if (const MC::UMLInteraction roles = in.As<MC::UMLInteraction>())
            made = sequence ? MC::Element(FFactory.CreateSequenceRoleDiagram(roles))
                            : MC::Element(FFactory.CreateCollaborationRoleDiagram(roles));
        else
            made = sequence
                ? MC::Element(FFactory.CreateSequenceDiagram(in.As<MC::UMLInteractionInstanceSet>()))
                : MC::Element(FFactory.CreateCollaborationDiagram(in.As<MC::UMLInteractionInstanceSet>()));
        break;
    }
    default:
        return;
    }
    Store(object, made);
}

void RoseMorvaneAdapter::CreateAssociation(const Element& owner, RAssociation& object, bool second)
{
    if (!second)
        return;
    const MC::UMLNamespace in = Required<MC::UMLNamespace>(owner, "UMLNamespace");
    // The association is created from exactly two ends, so one with a single role or with three is
    // refused and logged.
    if (object.RolesCount() != 2)
        FailElement(M::ERR_INVALID_ASSOC_ROLE);
    RRole* first = object.GetRoles(0);
    RRole* last = object.GetRoles(1);
    // The roles cross over: the last one gives the first end. With Customer as supplier of role 0
    // and Order as supplier of role 1, the association is created from Order to Customer, so
    // connection 0 goes to role 1 and connection 1 to role 0. The stores and the loop below must
    // keep this crossing, or a role's qualifiers land on the wrong end.
    const MC::UMLClassifier end1 = ElementOf<MC::UMLClassifier>(last->GetSupplier());
    if (!end1)
        FailElement(M::ERR_INVALID_ASSOC_ROLE);
    const MC::UMLClassifier end2 = ElementOf<MC::UMLClassifier>(first->GetSupplier());
    if (!end2)
        FailElement(M::ERR_INVALID_ASSOC_ROLE);
    const MC::UMLAssociation made = FFactory.CreateAssociation(in, end1, end2);
    Store(object, made);
    Store(*last, made.GetConnectionAt(0));
    Store(*first, made.GetConnectionAt(1));
    if (const MC::UMLClass associationClass = ElementOf<MC::UMLClass>(object.GetAssociationClass()))
        FFactory.CreateAssociationClass(in, made, associationClass);
    // The roles go last because the Role case reads the ends that were just stored on them.
    for (const auto& role : object.Roles())
        ConvertElementByClass(made.GetConnectionAt(role == first ? 1 : 0), role, second);
}

void RoseMorvaneAdapter::CreateDirectedRelationship(const Element& owner, RPetalRelationship& object)
{
    const TPetalType type = object.GetPetalType();
    // This is the kind asked of the client. The supplier's kind is checked by SupplierElement in
    // the branch that uses it, before the create call is made.
    const std::string_view ownerKind = type == TPetalType::Inheritance_Relationship
        ? "UMLGeneralizableElement"
        : type == TPetalType::Connection_Relationship ? "UMLClassifier"
                                                      : "UMLModelElement";
    if (!KindOf(owner, ownerKind))
        FailElement(M::ERR_INVALID_PARAM);
    const MC::UMLNamespace in = RelationshipNamespace(owner);
    if (!in)
        FailElement(M::ERR_INVALID_PARAM);
    MC::Element made;
    switch (type) {
    case TPetalType::Inheritance_Relationship:
        // The argument order differs from the other calls: the supplier, which is the general end,
        // comes before the owner, while realization and dependency take the client first.
        made = FFactory.CreateGeneralization(in, SupplierElement<MC::UMLGeneralizableElement>(object),
            owner.As<MC::UMLGeneralizableElement>());
        break;
    case TPetalType::Realize_Relationship:
        made = FFactory.CreateRealization(
            in, owner.As<MC::UMLModelElement>(), SupplierElement<MC::UMLModelElement>(object));
        break;
    case TPetalType::Connection_Relationship:
        made = FFactory.CreateAssociation(
            in, owner.As<MC::UMLClassifier>(), SupplierElement<MC::UMLClassifier>(object));
        break;
    default:
        made = FFactory.CreateDependency(
            in, owner.As<MC::UMLModelElement>(), SupplierElement<MC::UMLModelElement>(object));
        break;
    }
    Store(object, made);
}

void RoseMorvaneAdapter::CreateMessage(const Element& owner, RMessage& object)
{
    if (!KindOf(owner, "UMLLink") && !KindOf(owner, "UMLAssociationRole"))
        FailElement(M::ERR_INVALID_PARAM);
    MC::Element interaction;
    MC::Element link;
    MC::Element holder;
    MC::Element supplier;
    auto kind = MORVANE::mkSendAction;
    // Walks up the petal parents from message to link, object and mechanism. A parent of another
    // class gives null, which is carried along and leaves the elements empty. An exception
    // likewise leaves what was not yet found empty, and the test after the block turns each of
    // these cases into one error.
    try {
        auto* roseLink = dynamic_cast<RLink*>(object.GetParent());
        auto* roseObject = roseLink ? dynamic_cast<RObject*>(roseLink->GetParent()) : nullptr;
        auto* mechanism = roseObject ? dynamic_cast<RMechanism*>(roseObject->GetParent()) : nullptr;
        const MC::Element collaboration = ElementOf<MC::Element>(mechanism);
        if (const MC::UMLCollaboration roles = collaboration.As<MC::UMLCollaboration>())
            interaction = roles.GetInteractionAt(0);
        else if (const MC::UMLCollaborationInstanceSet set
            = collaboration.As<MC::UMLCollaborationInstanceSet>())
            interaction = set.GetInteractionInstanceSetAt(0);
        link = ElementOf<MC::Element>(roseLink);
        holder = ElementOf<MC::Element>(roseObject);
        supplier = ElementOf<MC::Element>(roseLink ? roseLink->GetSupplier() : nullptr);
        // Creation is asked first, so a message marked as creation with return synchronization
        // becomes a create action. Whatever matches neither test stays a send action.
        if (object.GetCreation())
            kind = MORVANE::mkCreateAction;
        else if (object.GetSynchronization() == PetalSynchronization::Return)
            kind = MORVANE::mkReturnAction;
    } catch (const Exception&) {
        // What was found so far decides below.
    }
    if (!interaction || !link || !holder || !supplier)
        FailElement(M::ERR_INVALID_PARAM);
    // The object that holds the link is its client. If A holds a link to B, a message from client
    // to supplier goes from A to B, and another direction value makes it go from B to A.
    const bool fromClient = object.GetDirection() == PetalMessageDirection::FromClientToSupplier;
    const MC::Element& sender = fromClient ? holder : supplier;
    const MC::Element& receiver = fromClient ? supplier : holder;
    if (owner.IsKindOf("UMLLink")) {
        // The four parties were found through the petal tree and not through the owner, so their
        // kinds are checked again before they are cast.
        if (!KindOf(interaction, "UMLInteractionInstanceSet") || !KindOf(holder, "UMLInstance")
            || !KindOf(supplier, "UMLInstance") || !KindOf(link, "UMLLink"))
            FailElement(M::ERR_INVALID_PARAM);
        Store(object,
            FFactory.CreateStimulus2(interaction.As<MC::UMLInteractionInstanceSet>(),
                sender.As<MC::UMLInstance>(), receiver.As<MC::UMLInstance>(), link.As<MC::UMLLink>(), kind));
        return;
    }
    if (!KindOf(interaction, "UMLInteraction") || !KindOf(holder, "UMLClassifierRole")
        || !KindOf(supplier, "UMLClassifierRole") || !KindOf(link, "UMLAssociationRole"))
        FailElement(M::ERR_INVALID_PARAM);
    Store(object,
        FFactory.CreateMessage2(interaction.As<MC::UMLInteraction>(), sender.As<MC::UMLClassifierRole>(),
            receiver.As<MC::UMLClassifierRole>(), link.As<MC::UMLAssociationRole>(), kind));
}

void RoseMorvaneAdapter::CreateStateMachine(const Element& owner, RState_Machine& object, bool second)
{
    MC::Element container;
    if (!second) {
        const MC::UMLModelElement context = Required<MC::UMLModelElement>(owner, "UMLModelElement");
        if (owner.IsKindOf("UMLState")) {
            // A machine nested in a state is not made; its states go into the state itself.
            DoLog(FormatMsg(M::ERR_ELEM_CONVERSION,
                { object.GetTypeName(), object.GetName(), Msg(M::ERR_STATE_MACHINE_NOT_SUPPORT) }));
            container = owner;
        } else {
            // The diagrams below the machine decide its kind. With activity diagrams alone it is
            // an activity graph; with state diagrams, with both or with neither it is a plain
            // state machine, and activity states and partitions directly in it are then refused by
            // their creators. The petal tree is searched, so the answer is the same whether or not
            // diagrams are being made.
            const bool activity
                = SubtreeHasType(&object, "ActivityDiagram") && !SubtreeHasType(&object, "State_Diagram");
            const MC::Element made = activity ? MC::Element(FFactory.CreateActivityGraph(context))
                                              : MC::Element(FFactory.CreateStateMachine(context));
            Store(object, made);
            DoLog(FormatMsg(M::ERR_STATE_ACTIVITY_NOT_SUPPORT,
                { object.GetName(), activity ? "UMLActivityGraph" : "UMLStateMachine" }));
            container = made;
        }
    } else {
        container = ElementOf<MC::Element>(&object);
        if (!container)
            return;
    }
    const auto convert = [&](RPetalObject* item) { ConvertElementByClass(container, item, second); };
    HandOnEach(object.Objects(), convert);
    HandOnEach(object.Partitions(), convert);
    HandOnEach(object.StateDiagrams(), convert);
    // VertexOwner turns a machine into its top state for these. The transitions that follow take
    // the element of their client as owner instead; when the client made nothing that owner is
    // empty, and the second sub-pass logs the transition as failed.
    HandOnEach(object.States(), convert);
    // Transitions the machine holds start at their client.
    for (const auto& transition : object.Transitions())
        ConvertElementByClass(ElementOf<MC::Element>(transition->GetClient()), transition, second);
}

void RoseMorvaneAdapter::NoteUnloadedUnit(const RPetalObject& object) const
{
    const auto note = [&](const auto& unit) {
        // A loaded flag that is absent counts as loaded, so the line is logged only for a unit
        // that says outright it was not.
        if (unit.GetIsUnit() && !unit.GetIsLoaded().value_or(true))
            DoLog(FormatMsg(M::ERR_UNIT_NOT_LOADED, { unit.GetName(), unit.GetFileName() }));
    };
    if (const auto* category = dynamic_cast<const RClass_Category*>(&object))
        note(*category);
    else if (const auto* subsystem = dynamic_cast<const RSubSystem*>(&object))
        note(*subsystem);
}

RoseMorvaneAdapter::Element RoseMorvaneAdapter::VertexOwner(const Element& owner, bool activity) const
{
    if (!owner)
        FailElement(M::ERR_INVALID_PARAM);
    Element in = owner;
    // A machine holds its states through its top state, so that one becomes the owner, while a
    // composite state is taken as it stands. The activity flag is tested against a machine alone;
    // inside a composite state it has no effect.
    if (owner.IsKindOf("UMLStateMachine")) {
        if (activity && !owner.IsKindOf("UMLActivityGraph"))
            FailElement(M::ERR_INVALID_PARAM);
        in = owner.As<MC::UMLStateMachine>().GetTop();
    }
    // Turns away owners that cannot hold states, such as a final state, and also a machine that
    // gives no top state.
    if (!KindOf(in, "UMLCompositeState"))
        FailElement(M::ERR_INVALID_PARAM);
    return in;
}

} // namespace ilvaset
