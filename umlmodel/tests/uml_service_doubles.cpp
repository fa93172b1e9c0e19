/*
 * Builds UML elements and diagrams from a kind word, and remembers what was last copied. A
 * creation request turns the word into a metaclass name, has the metamodel instantiate it, links
 * the result into its owner and only then numbers its name, because the number depends on what the
 * owner already holds. A diagram request may first make the state machine or interaction that the
 * diagram needs, and it reports the outermost element made that way. The clipboard part shares no
 * state with the factory.
 */
#include "umlmodel/tests/uml_service_doubles.h"

#include "framework/model/meta_model.h"
#include "framework/views/diagram_view.h"
#include "umlmodel/generated/uml_classes.h"

#include <set>

namespace {

// Place casts what it makes for these kinds to PUMLStateVertex without a check, so only vertex
// kinds belong here. The transparent comparator lets contains() take a string_view without
// building a string.
const std::set<std::string, std::less<>> VertexKinds { "CompositeState", "State", "ActionState", "Activity",
    "SubactivityState", "SubmachineState", "FinalState", "Pseudostate" };
const std::set<std::string, std::less<>> EventKinds { "SignalEvent", "CallEvent", "TimeEvent",
    "ChangeEvent" };

// "State" gives "UMLCompositeState" and "Swimlane" gives "UMLPartition", while "Pseudostate"
// merely gains the prefix. Unknown words are not refused here.
std::string MetaClassOf(std::string_view kind)
{
    if (kind == "State")
        return "UMLCompositeState";
    if (kind == "Activity")
        return "UMLActionState";
    if (kind == "Swimlane")
        return "UMLPartition";
    return "UML" + std::string(kind);
}

// The machine's top state, or the composite state itself.
PUMLCompositeState* VertexPlace(PModel* owner)
{
    // A null result means that the owner cannot hold vertices; Place turns it into an error.
    if (auto* machine = dynamic_cast<PUMLStateMachine*>(owner))
        return dynamic_cast<PUMLCompositeState*>(machine->GetTop());
    return dynamic_cast<PUMLCompositeState*>(owner);
}

template <class T> T* Require(PModel* owner)
{
    // A null owner is refused too, since dynamic_cast of null gives null.
    auto* typed = dynamic_cast<T*>(owner);
    if (!typed)
        throw EFactoryDoubleError("wrong owner");
    return typed;
}

} // namespace

PModel* TUMLFactoryDouble::Make(std::string_view metaClassName)
{
    return static_cast<PModel*>(FMetaModel.CreateInstance(metaClassName));
}

PModel* TUMLFactoryDouble::CreateModelByKind(PModel* owner, std::string_view kind, const TCreation& creation)
{
    PModel* element = Place(owner, kind, creation);
    AssignDefaultName(element, kind);
    return element;
}

// Each branch checks the owner, and for a transition both ends, before it calls Make, so a refused
// request leaves no unlinked element behind. The result is linked but still unnamed.
PModel* TUMLFactoryDouble::Place(PModel* owner, std::string_view kind, const TCreation& creation)
{
    const std::string metaClassName = MetaClassOf(kind);
    if (kind == "StateMachine" || kind == "ActivityGraph") {
        auto* context = Require<PUMLModelElement>(owner);
        auto* machine = static_cast<PUMLStateMachine*>(Make(metaClassName));
        auto* top = static_cast<PUMLCompositeState*>(Make("UMLCompositeState"));
        // VertexPlace sends the machine's vertices into this state, so the machine needs it from
        // the start. Its name is fixed, not numbered.
        machine->SetTop(top);
        top->SetName("TOP");
        // Index is read for machines and activity graphs only; the other branches ignore it.
        if (creation.Index < 0)
            context->AddBehavior(machine);
        else
            context->InsertBehavior(creation.Index, machine);
        return machine;
    }
    if (VertexKinds.contains(kind)) {
        PUMLCompositeState* place = VertexPlace(owner);
        if (!place)
            throw EFactoryDoubleError("wrong owner");
        auto* vertex = static_cast<PUMLStateVertex*>(Make(metaClassName));
        if (auto* pseudostate = dynamic_cast<PUMLPseudostate*>(vertex))
            pseudostate->SetPseudostateKind(static_cast<UMLPseudostateKind>(creation.PseudostateKind));
        place->AddSubvertex(vertex);
        return vertex;
    }
    if (kind == "TemplateParameter") {
        if (!dynamic_cast<PUMLClass*>(owner) && !dynamic_cast<PUMLCollaboration*>(owner))
            throw EFactoryDoubleError("wrong owner");
        auto* parameter = static_cast<PUMLTemplateParameter*>(Make(metaClassName));
        static_cast<PUMLModelElement*>(owner)->AddTemplateParameter(parameter);
        return parameter;
    }
    if (kind == "Transition") {
        auto* machine = Require<PUMLStateMachine>(owner);
        auto* source = dynamic_cast<PUMLStateVertex*>(creation.Source);
        auto* target = dynamic_cast<PUMLStateVertex*>(creation.Target);
        // A null end and an end that is no vertex, such as another transition, are refused alike.
        if (!source || !target)
            throw EFactoryDoubleError("wrong ends");
        auto* transition = static_cast<PUMLTransition*>(Make(metaClassName));
        transition->SetSource(source);
        transition->SetTarget(target);
        machine->AddTransition(transition);
        return transition;
    }
    if (EventKinds.contains(kind)) {
        auto* transition = Require<PUMLTransition>(owner);
        auto* event = static_cast<PUMLEvent*>(Make(metaClassName));
        transition->AddTrigger(event);
        return event;
    }
    if (kind == "Partition" || kind == "Swimlane") {
        auto* graph = Require<PUMLActivityGraph>(owner);
        auto* partition = static_cast<PUMLPartition*>(Make(metaClassName));
        graph->AddPartition(partition);
        return partition;
    }
    throw EFactoryDoubleError("no such kind");
}

PUMLDiagram* TUMLFactoryDouble::CreateDiagramByKind(
    PModel* element, std::string_view kind, PModel*& createdOwner)
{
    // Stays null when the element itself takes the diagram, as a package does with a class
    // diagram.
    createdOwner = nullptr;
    const std::string word(kind);
    PModel* owner = element;
    if (word == "SequenceDiagram" || word == "CollaborationDiagram")
        owner = InteractionPlace(element, "InteractionInstanceSet", "CollaborationInstanceSet", createdOwner);
    else if (word == "SequenceRoleDiagram" || word == "CollaborationRoleDiagram")
        owner = InteractionPlace(element, "Interaction", "Collaboration", createdOwner);
    else if (word == "StatechartDiagram" || word == "ActivityDiagram") {
        const char* machineKind = word == "StatechartDiagram" ? "StateMachine" : "ActivityGraph";
        if (element->GetClassName() != MetaClassOf(machineKind))
            owner = createdOwner = CreateModelByKind(element, machineKind, {});
    }
    auto* diagram = static_cast<PUMLDiagram*>(Make("UML" + word));
    diagram->SetDiagramView(static_cast<PDiagramView*>(FMetaModel.CreateInstance("DiagramView")));
    owner->AddOwnedDiagram(diagram);
    AssignDefaultName(diagram, word);
    return diagram;
}

// The element when it is of the owner's kind; else a new owner in it when it is of the
// set's kind; else a new owner in a new set made in it (a classifier or an operation).
PModel* TUMLFactoryDouble::InteractionPlace(
    PModel* element, const std::string& ownerKind, const std::string& setKind, PModel*& createdOwner)
{
    if (element->GetClassName() == MetaClassOf(ownerKind))
        return element;
    PModel* set = element;
    if (element->GetClassName() != MetaClassOf(setKind)) {
        set = createdOwner = Make(MetaClassOf(setKind));
        // The collection name is put together from the kind: "Collaboration" gives
        // "OwnedCollaborations".
        element->MOF_AddCollectionItem("Owned" + setKind + "s", set);
        AssignDefaultName(set, setKind);
    }
    PModel* owner = Make(MetaClassOf(ownerKind));
    set->MOF_AddCollectionItem(ownerKind + "s", owner);
    AssignDefaultName(owner, ownerKind);
    // If a set was made as well, it stays the one reported, being the outer of the two. This
    // relies on the caller having cleared createdOwner.
    if (!createdOwner)
        createdOwner = owner;
    return owner;
}

// Takes the first free number from 1 up: beside "StateMachine1" a new machine becomes
// "StateMachine2". A name the element itself holds counts as free, and without an owner the number
// is 1.
void TUMLFactoryDouble::AssignDefaultName(PModel* element, std::string_view word)
{
    const PModel* owner = element->PModel::GetOwner();
    for (int number = 1;; ++number) {
        const std::string name = std::string(word) + std::to_string(number);
        const PModel* holder = owner ? owner->FindByName(name) : nullptr;
        if (!holder || holder == element) {
            element->SetName(name);
            return;
        }
    }
}

// Copies strings and keeps no pointer, so the header stays readable after the element is freed. An
// element without an owner leaves an empty context.
void TModelClipboardDouble::WriteModelData(PModel* element)
{
    FHasData = true;
    FKind = element->GetClassName();
    const PModel* owner = element->PModel::GetOwner();
    FCopyContext = owner ? owner->GetGuid() : std::string();
}

bool TModelClipboardDouble::ReadModelDataHeader(std::string& kind, std::string& copyContext) const
{
    // Both outputs are written even when nothing was copied; they are then empty and the result is
    // false.
    kind = FKind;
    copyContext = FCopyContext;
    return FHasData;
}
