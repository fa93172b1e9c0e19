#include "automation/server/uml_factory_auto.h"

#include "appcore/application/morvane_application.h"
#include "appcore/factory/uml_factory.h"
#include "framework/core/class_registry.h"
#include "framework/model/model.h"
#include "framework/views/diagram_view.h"
#include "framework/views/view.h"
#include "umlmodel/generated/uml_diagram.h"

namespace {

PModel* FindModel(MORVANE::IElement* argument)
{
    return dynamic_cast<PModel*>(ResolveElement(argument, "Model"));
}

// The new element's wrapper through the member's interface; a wrapper without it fails.
void HandOutCreated(PObject* created, REFIID iid, void** result)
{
    HandOutWrapper(created, iid, result);
    if (created && created->GetAutomationObject() && !*result)
        throw Exception("Interface not supported");
}

// Whether the wrapper class of that view meta class offers the interface; learnt from a
// wrapper made for the question and let go at once.
bool WrapperOffers(const std::string& viewClass, REFIID iid)
{
    const PClassRegistryEntry* entry = GlobalClassRegistry().FindByName("P" + viewClass);
    PAutoObject* made = entry && entry->GetAutomationClass()
        ? entry->GetAutomationClass()(entry->GetInterfaceID())
        : nullptr;
    auto* wrapper = dynamic_cast<PAutoWrapper*>(made);
    if (!wrapper)
        return false;
    wrapper->AddRef();
    void* probe = nullptr;
    const bool offers = SUCCEEDED(wrapper->GetUnknown()->QueryInterface(iid, &probe));
    if (offers)
        static_cast<IUnknown*>(probe)->Release();
    wrapper->Release();
    return offers;
}

} // namespace

HRESULT PUMLFactoryAuto::CreateViewElement(REFIID iid, void** result, MORVANE::IElement* diagramView,
    MORVANE::IElement* model, const char* kind, MORVANE::IElement* tail, MORVANE::IElement* head)
{
    if (!result)
        return E_POINTER;
    *result = nullptr;
    return Guard([&] {
        if (!diagramView)
            throw Exception("The diagram view of a new view is required");
        auto* target = dynamic_cast<PDiagramView*>(ResolveElement(diagramView, "DiagramView"));
        if (!target)
            return;
        PModel* shown = FindModel(model);
        const bool ofModel = *kind == '\0';
        if (ofModel && !shown)
            throw Exception("The model of a new view is required");
        // Decided before anything is made, so a refusal leaves the diagram as it was.
        const std::string viewClass = PUMLFactory::ViewClassFor(target, shown, kind);
        if (viewClass.empty())
            throw Exception("No view of this element can be made on this diagram");
        if (!WrapperOffers(viewClass, iid))
            throw Exception("Interface not supported");
        PView* created = AutoApplication().CreateView(target, shown, kind,
            dynamic_cast<PView*>(ResolveElement(tail, "View")),
            dynamic_cast<PView*>(ResolveElement(head, "View")));
        HandOutCreated(created, iid, result);
    });
}

HRESULT PUMLFactoryAuto::CreateModelElement(REFIID iid, void** result, MORVANE::IElement* owner,
    const char* kind, int code, MORVANE::IElement* tail, MORVANE::IElement* head, MORVANE::IElement* extra)
{
    if (!result)
        return E_POINTER;
    *result = nullptr;
    return Guard([&] {
        if (!owner)
            throw Exception("The owner of a new element is required");
        PModel* found = FindModel(owner);
        if (!found)
            return;
        PModel* created = AutoApplication().CreateModel(
            found, kind, code, FindModel(tail), FindModel(head), -1, FindModel(extra));
        HandOutCreated(created, iid, result);
    });
}

HRESULT PUMLFactoryAuto::CreateDiagramElement(
    REFIID iid, void** result, MORVANE::IElement* owner, const char* kind)
{
    if (!result)
        return E_POINTER;
    *result = nullptr;
    return Guard([&] {
        if (!owner)
            throw Exception("The owner of a new diagram is required");
        if (PModel* found = FindModel(owner))
            HandOutCreated(AutoApplication().CreateDiagram(found, kind, false), iid, result);
    });
}

HRESULT PUMLFactoryAuto::CreateModel(MORVANE::IUMLNamespace* AOwner, MORVANE::IUMLModel** ReturnValue)
{
    return Model(ReturnValue, AOwner, "Model");
}

HRESULT PUMLFactoryAuto::CreateSubsystem(MORVANE::IUMLNamespace* AOwner, MORVANE::IUMLSubsystem** ReturnValue)
{
    return Model(ReturnValue, AOwner, "Subsystem");
}

HRESULT PUMLFactoryAuto::CreatePackage(MORVANE::IUMLNamespace* AOwner, MORVANE::IUMLPackage** ReturnValue)
{
    return Model(ReturnValue, AOwner, "Package");
}

HRESULT PUMLFactoryAuto::CreateClass(MORVANE::IUMLNamespace* AOwner, MORVANE::IUMLClass** ReturnValue)
{
    return Model(ReturnValue, AOwner, "Class");
}

HRESULT PUMLFactoryAuto::CreateInterface(MORVANE::IUMLNamespace* AOwner, MORVANE::IUMLInterface** ReturnValue)
{
    return Model(ReturnValue, AOwner, "Interface");
}

HRESULT PUMLFactoryAuto::CreateEnumeration(
    MORVANE::IUMLNamespace* AOwner, MORVANE::IUMLEnumeration** ReturnValue)
{
    return Model(ReturnValue, AOwner, "Enumeration");
}

HRESULT PUMLFactoryAuto::CreateSignal(MORVANE::IUMLNamespace* AOwner, MORVANE::IUMLSignal** ReturnValue)
{
    return Model(ReturnValue, AOwner, "Signal");
}

HRESULT PUMLFactoryAuto::CreateException(MORVANE::IUMLNamespace* AOwner, MORVANE::IUMLException** ReturnValue)
{
    return Model(ReturnValue, AOwner, "Exception");
}

HRESULT PUMLFactoryAuto::CreateComponent(MORVANE::IUMLNamespace* AOwner, MORVANE::IUMLComponent** ReturnValue)
{
    return Model(ReturnValue, AOwner, "Component");
}

HRESULT PUMLFactoryAuto::CreateComponentInstance(
    MORVANE::IUMLNamespace* AOwner, MORVANE::IUMLComponentInstance** ReturnValue)
{
    return Model(ReturnValue, AOwner, "ComponentInstance");
}

HRESULT PUMLFactoryAuto::CreateNode(MORVANE::IUMLNamespace* AOwner, MORVANE::IUMLNode** ReturnValue)
{
    return Model(ReturnValue, AOwner, "Node");
}

HRESULT PUMLFactoryAuto::CreateNodeInstance(
    MORVANE::IUMLNamespace* AOwner, MORVANE::IUMLNodeInstance** ReturnValue)
{
    return Model(ReturnValue, AOwner, "NodeInstance");
}

HRESULT PUMLFactoryAuto::CreateUseCase(MORVANE::IUMLNamespace* AOwner, MORVANE::IUMLUseCase** ReturnValue)
{
    return Model(ReturnValue, AOwner, "UseCase");
}

HRESULT PUMLFactoryAuto::CreateActor(MORVANE::IUMLNamespace* AOwner, MORVANE::IUMLActor** ReturnValue)
{
    return Model(ReturnValue, AOwner, "Actor");
}

HRESULT PUMLFactoryAuto::CreateActivityGraph(
    MORVANE::IUMLModelElement* AContext, MORVANE::IUMLActivityGraph** ReturnValue)
{
    return Model(ReturnValue, AContext, "ActivityGraph");
}

HRESULT PUMLFactoryAuto::CreateStateMachine(
    MORVANE::IUMLModelElement* AContext, MORVANE::IUMLStateMachine** ReturnValue)
{
    return Model(ReturnValue, AContext, "StateMachine");
}

HRESULT PUMLFactoryAuto::CreateCompositeState(
    MORVANE::IUMLCompositeState* AOwnerState, MORVANE::IUMLCompositeState** ReturnValue)
{
    return Model(ReturnValue, AOwnerState, "CompositeState");
}

HRESULT PUMLFactoryAuto::CreateCollaboration(
    MORVANE::IUMLClassifier* AOwner, MORVANE::IUMLCollaboration** ReturnValue)
{
    return Model(ReturnValue, AOwner, "Collaboration");
}

HRESULT PUMLFactoryAuto::CreateCollaboration2(
    MORVANE::IUMLOperation* AOwner, MORVANE::IUMLCollaboration** ReturnValue)
{
    return Model(ReturnValue, AOwner, "Collaboration");
}

HRESULT PUMLFactoryAuto::CreateCollaborationInstanceSet(
    MORVANE::IUMLClassifier* AOwner, MORVANE::IUMLCollaborationInstanceSet** ReturnValue)
{
    return Model(ReturnValue, AOwner, "CollaborationInstanceSet");
}

HRESULT PUMLFactoryAuto::CreateCollaborationInstanceSet2(
    MORVANE::IUMLOperation* AOwner, MORVANE::IUMLCollaborationInstanceSet** ReturnValue)
{
    return Model(ReturnValue, AOwner, "CollaborationInstanceSet");
}

HRESULT PUMLFactoryAuto::CreateInteraction(
    MORVANE::IUMLCollaboration* ACollaboration, MORVANE::IUMLInteraction** ReturnValue)
{
    return Model(ReturnValue, ACollaboration, "Interaction");
}

HRESULT PUMLFactoryAuto::CreateInteractionInstanceSet(
    MORVANE::IUMLCollaborationInstanceSet* ACollaborationInstanceSet,
    MORVANE::IUMLInteractionInstanceSet** ReturnValue)
{
    return Model(ReturnValue, ACollaborationInstanceSet, "InteractionInstanceSet");
}

HRESULT PUMLFactoryAuto::CreateActionState(
    MORVANE::IUMLCompositeState* AOwnerState, MORVANE::IUMLActionState** ReturnValue)
{
    return Model(ReturnValue, AOwnerState, "ActionState");
}

HRESULT PUMLFactoryAuto::CreateSubactivityState(
    MORVANE::IUMLCompositeState* AOwnerState, MORVANE::IUMLSubactivityState** ReturnValue)
{
    return Model(ReturnValue, AOwnerState, "SubactivityState");
}

HRESULT PUMLFactoryAuto::CreatePseudostate(
    MORVANE::IUMLCompositeState* AOwnerState, MORVANE::IUMLPseudostate** ReturnValue)
{
    return Model(ReturnValue, AOwnerState, "Pseudostate");
}

HRESULT PUMLFactoryAuto::CreateFinalState(
    MORVANE::IUMLCompositeState* AOwnerState, MORVANE::IUMLFinalState** ReturnValue)
{
    return Model(ReturnValue, AOwnerState, "FinalState");
}

HRESULT PUMLFactoryAuto::CreatePartition(
    MORVANE::IUMLActivityGraph* AActivityGraph, MORVANE::IUMLPartition** ReturnValue)
{
    return Model(ReturnValue, AActivityGraph, "Partition");
}

HRESULT PUMLFactoryAuto::CreateSubmachineState(
    MORVANE::IUMLCompositeState* AOwnerState, MORVANE::IUMLSubmachineState** ReturnValue)
{
    return Model(ReturnValue, AOwnerState, "SubmachineState");
}

HRESULT PUMLFactoryAuto::CreateAttribute(
    MORVANE::IUMLClassifier* AClassifier, MORVANE::IUMLAttribute** ReturnValue)
{
    return Model(ReturnValue, AClassifier, "Attribute");
}

HRESULT PUMLFactoryAuto::CreateQualifier(
    MORVANE::IUMLAssociationEnd* AAssociationEnd, MORVANE::IUMLAttribute** ReturnValue)
{
    return Model(ReturnValue, AAssociationEnd, "Attribute");
}

HRESULT PUMLFactoryAuto::CreateOperation(
    MORVANE::IUMLClassifier* AClassifier, MORVANE::IUMLOperation** ReturnValue)
{
    return Model(ReturnValue, AClassifier, "Operation");
}

HRESULT PUMLFactoryAuto::CreateParameter(
    MORVANE::IUMLBehavioralFeature* ABehavioralFeature, MORVANE::IUMLParameter** ReturnValue)
{
    return Model(ReturnValue, ABehavioralFeature, "Parameter");
}

HRESULT PUMLFactoryAuto::CreateTemplateParameter(
    MORVANE::IUMLClass* AClass, MORVANE::IUMLTemplateParameter** ReturnValue)
{
    return Model(ReturnValue, AClass, "TemplateParameter");
}

HRESULT PUMLFactoryAuto::CreateTemplateParameter2(
    MORVANE::IUMLCollaboration* ACollaboration, MORVANE::IUMLTemplateParameter** ReturnValue)
{
    return Model(ReturnValue, ACollaboration, "TemplateParameter");
}

HRESULT PUMLFactoryAuto::CreateEnumerationLiteral(
    MORVANE::IUMLEnumeration* AEnumeration, MORVANE::IUMLEnumerationLiteral** ReturnValue)
{
    return Model(ReturnValue, AEnumeration, "EnumerationLiteral");
}

HRESULT PUMLFactoryAuto::CreateEntryAction(
    MORVANE::IUMLState* AState, MORVANE::IUMLUninterpretedAction** ReturnValue)
{
    return Model(ReturnValue, AState, "UninterpretedAction");
}

HRESULT PUMLFactoryAuto::CreateDoAction(
    MORVANE::IUMLState* AState, MORVANE::IUMLUninterpretedAction** ReturnValue)
{
    return Model(ReturnValue, AState, "UninterpretedAction", 1);
}

HRESULT PUMLFactoryAuto::CreateExitAction(
    MORVANE::IUMLState* AState, MORVANE::IUMLUninterpretedAction** ReturnValue)
{
    return Model(ReturnValue, AState, "UninterpretedAction", 2);
}

HRESULT PUMLFactoryAuto::CreateEffect(
    MORVANE::IUMLTransition* ATransition, MORVANE::IUMLUninterpretedAction** ReturnValue)
{
    return Model(ReturnValue, ATransition, "UninterpretedAction");
}

HRESULT PUMLFactoryAuto::CreateSignalEvent(
    MORVANE::IUMLTransition* ATransition, MORVANE::IUMLSignalEvent** ReturnValue)
{
    return Model(ReturnValue, ATransition, "SignalEvent");
}

HRESULT PUMLFactoryAuto::CreateCallEvent(
    MORVANE::IUMLTransition* ATransition, MORVANE::IUMLCallEvent** ReturnValue)
{
    return Model(ReturnValue, ATransition, "CallEvent");
}

HRESULT PUMLFactoryAuto::CreateTimeEvent(
    MORVANE::IUMLTransition* ATransition, MORVANE::IUMLTimeEvent** ReturnValue)
{
    return Model(ReturnValue, ATransition, "TimeEvent");
}

HRESULT PUMLFactoryAuto::CreateChangeEvent(
    MORVANE::IUMLTransition* ATransition, MORVANE::IUMLChangeEvent** ReturnValue)
{
    return Model(ReturnValue, ATransition, "ChangeEvent");
}

HRESULT PUMLFactoryAuto::CreateClassifierRole(
    MORVANE::IUMLCollaboration* ACollaboration, MORVANE::IUMLClassifierRole** ReturnValue)
{
    return Model(ReturnValue, ACollaboration, "ClassifierRole");
}

HRESULT PUMLFactoryAuto::CreateObject(
    MORVANE::IUMLCollaborationInstanceSet* ACollaborationInstanceSet, MORVANE::IUMLObject** ReturnValue)
{
    return Model(ReturnValue, ACollaborationInstanceSet, "Object");
}

HRESULT PUMLFactoryAuto::CreateObject2(MORVANE::IUMLNamespace* AOwner, MORVANE::IUMLObject** ReturnValue)
{
    return Model(ReturnValue, AOwner, "Object");
}

HRESULT PUMLFactoryAuto::CreateTransition(MORVANE::IUMLStateMachine* AStateMachine,
    MORVANE::IUMLStateVertex* Source, MORVANE::IUMLStateVertex* Target, MORVANE::IUMLTransition** ReturnValue)
{
    return Model(ReturnValue, AStateMachine, "Transition", 0, Source, Target);
}

HRESULT PUMLFactoryAuto::CreateDependency(MORVANE::IUMLNamespace* AOwner, MORVANE::IUMLModelElement* Client,
    MORVANE::IUMLModelElement* Supplier, MORVANE::IUMLDependency** ReturnValue)
{
    return Model(ReturnValue, AOwner, "Dependency", 0, Client, Supplier);
}

HRESULT PUMLFactoryAuto::CreateRealization(MORVANE::IUMLNamespace* AOwner, MORVANE::IUMLModelElement* Client,
    MORVANE::IUMLModelElement* Supplier, MORVANE::IUMLRealization** ReturnValue)
{
    return Model(ReturnValue, AOwner, "Realization", 0, Client, Supplier);
}

HRESULT PUMLFactoryAuto::CreateAssociation(MORVANE::IUMLNamespace* AOwner, MORVANE::IUMLClassifier* End1,
    MORVANE::IUMLClassifier* End2, MORVANE::IUMLAssociation** ReturnValue)
{
    return Model(ReturnValue, AOwner, "Association", 0, End1, End2);
}

HRESULT PUMLFactoryAuto::CreateAssociationClass(MORVANE::IUMLNamespace* AOwner,
    MORVANE::IUMLAssociation* AAssociation, MORVANE::IUMLClass* AClass,
    MORVANE::IUMLAssociationClass** ReturnValue)
{
    return Model(ReturnValue, AOwner, "AssociationClass", 0, AAssociation, AClass);
}

HRESULT PUMLFactoryAuto::CreateGeneralization(MORVANE::IUMLNamespace* AOwner,
    MORVANE::IUMLGeneralizableElement* Parent, MORVANE::IUMLGeneralizableElement* Child,
    MORVANE::IUMLGeneralization** ReturnValue)
{
    return Model(ReturnValue, AOwner, "Generalization", 0, Child, Parent);
}

HRESULT PUMLFactoryAuto::CreateLink(MORVANE::IUMLCollaborationInstanceSet* ACollaborationInstanceSet,
    MORVANE::IUMLInstance* End1, MORVANE::IUMLInstance* End2, MORVANE::IUMLLink** ReturnValue)
{
    return Model(ReturnValue, ACollaborationInstanceSet, "Link", 0, End1, End2);
}

HRESULT PUMLFactoryAuto::CreateLink2(MORVANE::IUMLNamespace* ANamespace, MORVANE::IUMLInstance* End1,
    MORVANE::IUMLInstance* End2, MORVANE::IUMLLink** ReturnValue)
{
    return Model(ReturnValue, ANamespace, "Link", 0, End1, End2);
}

HRESULT PUMLFactoryAuto::CreateAssociationRole(MORVANE::IUMLCollaboration* ACollaboration,
    MORVANE::IUMLClassifierRole* End1, MORVANE::IUMLClassifierRole* End2,
    MORVANE::IUMLAssociationRole** ReturnValue)
{
    return Model(ReturnValue, ACollaboration, "AssociationRole", 0, End1, End2);
}

HRESULT PUMLFactoryAuto::CreateStimulus(MORVANE::IUMLInteractionInstanceSet* AInteractionInstanceSet,
    MORVANE::IUMLInstance* Sender, MORVANE::IUMLInstance* Receiver, MORVANE::UMLFactoryMessageKind Kind,
    MORVANE::IUMLStimulus** ReturnValue)
{
    return Model(ReturnValue, AInteractionInstanceSet, "Stimulus", static_cast<int>(Kind), Sender, Receiver);
}

HRESULT PUMLFactoryAuto::CreateStimulus2(MORVANE::IUMLInteractionInstanceSet* AInteractionInstanceSet,
    MORVANE::IUMLInstance* Sender, MORVANE::IUMLInstance* Receiver, MORVANE::IUMLLink* CommunicationLink,
    MORVANE::UMLFactoryMessageKind Kind, MORVANE::IUMLStimulus** ReturnValue)
{
    return Model(ReturnValue, AInteractionInstanceSet, "Stimulus", static_cast<int>(Kind), Sender, Receiver,
        CommunicationLink);
}

HRESULT PUMLFactoryAuto::CreateMessage(MORVANE::IUMLInteraction* AInteraction,
    MORVANE::IUMLClassifierRole* Sender, MORVANE::IUMLClassifierRole* Receiver,
    MORVANE::UMLFactoryMessageKind Kind, MORVANE::IUMLMessage** ReturnValue)
{
    return Model(ReturnValue, AInteraction, "Message", static_cast<int>(Kind), Sender, Receiver);
}

HRESULT PUMLFactoryAuto::CreateMessage2(MORVANE::IUMLInteraction* AInteraction,
    MORVANE::IUMLClassifierRole* Sender, MORVANE::IUMLClassifierRole* Receiver,
    MORVANE::IUMLAssociationRole* CommunicationConnection, MORVANE::UMLFactoryMessageKind Kind,
    MORVANE::IUMLMessage** ReturnValue)
{
    return Model(ReturnValue, AInteraction, "Message", static_cast<int>(Kind), Sender, Receiver,
        CommunicationConnection);
}

HRESULT PUMLFactoryAuto::CreateInclude(MORVANE::IUMLNamespace* AOwner, MORVANE::IUMLUseCase* Includer,
    MORVANE::IUMLUseCase* Includee, MORVANE::IUMLInclude** ReturnValue)
{
    return Model(ReturnValue, AOwner, "Include", 0, Includer, Includee);
}

HRESULT PUMLFactoryAuto::CreateExtend(MORVANE::IUMLNamespace* AOwner, MORVANE::IUMLUseCase* Extender,
    MORVANE::IUMLUseCase* Extendee, MORVANE::IUMLExtend** ReturnValue)
{
    return Model(ReturnValue, AOwner, "Extend", 0, Extender, Extendee);
}

HRESULT PUMLFactoryAuto::CreateClassDiagram(MORVANE::IModel* AOwner, MORVANE::IUMLClassDiagram** ReturnValue)
{
    return Diagram(ReturnValue, AOwner, "ClassDiagram");
}

HRESULT PUMLFactoryAuto::CreateUseCaseDiagram(
    MORVANE::IModel* AOwner, MORVANE::IUMLUseCaseDiagram** ReturnValue)
{
    return Diagram(ReturnValue, AOwner, "UseCaseDiagram");
}

HRESULT PUMLFactoryAuto::CreateSequenceDiagram(
    MORVANE::IUMLInteractionInstanceSet* AOwner, MORVANE::IUMLSequenceDiagram** ReturnValue)
{
    return Diagram(ReturnValue, AOwner, "SequenceDiagram");
}

HRESULT PUMLFactoryAuto::CreateSequenceRoleDiagram(
    MORVANE::IUMLInteraction* AOwner, MORVANE::IUMLSequenceRoleDiagram** ReturnValue)
{
    return Diagram(ReturnValue, AOwner, "SequenceRoleDiagram");
}

HRESULT PUMLFactoryAuto::CreateCollaborationDiagram(
    MORVANE::IUMLInteractionInstanceSet* AOwner, MORVANE::IUMLCollaborationDiagram** ReturnValue)
{
    return Diagram(ReturnValue, AOwner, "CollaborationDiagram");
}

HRESULT PUMLFactoryAuto::CreateCollaborationRoleDiagram(
    MORVANE::IUMLInteraction* AOwner, MORVANE::IUMLCollaborationRoleDiagram** ReturnValue)
{
    return Diagram(ReturnValue, AOwner, "CollaborationRoleDiagram");
}

HRESULT PUMLFactoryAuto::CreateStatechartDiagram(
    MORVANE::IUMLStateMachine* AOwner, MORVANE::IUMLStatechartDiagram** ReturnValue)
{
    return Diagram(ReturnValue, AOwner, "StatechartDiagram");
}

HRESULT PUMLFactoryAuto::CreateActivityDiagram(
    MORVANE::IUMLActivityGraph* AOwner, MORVANE::IUMLActivityDiagram** ReturnValue)
{
    return Diagram(ReturnValue, AOwner, "ActivityDiagram");
}

HRESULT PUMLFactoryAuto::CreateComponentDiagram(
    MORVANE::IModel* AOwner, MORVANE::IUMLComponentDiagram** ReturnValue)
{
    return Diagram(ReturnValue, AOwner, "ComponentDiagram");
}

HRESULT PUMLFactoryAuto::CreateDeploymentDiagram(
    MORVANE::IModel* AOwner, MORVANE::IUMLDeploymentDiagram** ReturnValue)
{
    return Diagram(ReturnValue, AOwner, "DeploymentDiagram");
}

HRESULT PUMLFactoryAuto::CreateNoteView(
    MORVANE::IUMLDiagramView* ADiagramView, MORVANE::IUMLNoteView** ReturnValue)
{
    return View(ReturnValue, ADiagramView, nullptr, "NoteView");
}

HRESULT PUMLFactoryAuto::CreateTextView(
    MORVANE::IUMLDiagramView* ADiagramView, MORVANE::IUMLTextView** ReturnValue)
{
    return View(ReturnValue, ADiagramView, nullptr, "TextView");
}

HRESULT PUMLFactoryAuto::CreateNoteLinkView(MORVANE::IUMLDiagramView* ADiagramView,
    MORVANE::IUMLNoteView* ANote, MORVANE::IView* LinkTo, MORVANE::IUMLNoteLinkView** ReturnValue)
{
    return View(ReturnValue, ADiagramView, nullptr, "NoteLinkView", LinkTo, ANote);
}

HRESULT PUMLFactoryAuto::CreateModelView(
    MORVANE::IUMLDiagramView* ADiagramView, MORVANE::IUMLModel* AModel, MORVANE::IUMLModelView** ReturnValue)
{
    return View(ReturnValue, ADiagramView, AModel);
}

HRESULT PUMLFactoryAuto::CreateSubsystemView(MORVANE::IUMLDiagramView* ADiagramView,
    MORVANE::IUMLSubsystem* AModel, MORVANE::IUMLSubsystemView** ReturnValue)
{
    return View(ReturnValue, ADiagramView, AModel);
}

HRESULT PUMLFactoryAuto::CreatePackageView(MORVANE::IUMLDiagramView* ADiagramView,
    MORVANE::IUMLPackage* AModel, MORVANE::IUMLPackageView** ReturnValue)
{
    return View(ReturnValue, ADiagramView, AModel);
}

HRESULT PUMLFactoryAuto::CreateClassView(
    MORVANE::IUMLDiagramView* ADiagramView, MORVANE::IUMLClass* AModel, MORVANE::IUMLClassView** ReturnValue)
{
    return View(ReturnValue, ADiagramView, AModel);
}

HRESULT PUMLFactoryAuto::CreateInterfaceView(MORVANE::IUMLDiagramView* ADiagramView,
    MORVANE::IUMLInterface* AModel, MORVANE::IUMLInterfaceView** ReturnValue)
{
    return View(ReturnValue, ADiagramView, AModel);
}

HRESULT PUMLFactoryAuto::CreateEnumerationView(MORVANE::IUMLDiagramView* ADiagramView,
    MORVANE::IUMLEnumeration* AModel, MORVANE::IUMLEnumerationView** ReturnValue)
{
    return View(ReturnValue, ADiagramView, AModel);
}

HRESULT PUMLFactoryAuto::CreateSignalView(MORVANE::IUMLDiagramView* ADiagramView, MORVANE::IUMLSignal* AModel,
    MORVANE::IUMLSignalView** ReturnValue)
{
    return View(ReturnValue, ADiagramView, AModel);
}

HRESULT PUMLFactoryAuto::CreateExceptionView(MORVANE::IUMLDiagramView* ADiagramView,
    MORVANE::IUMLException* AModel, MORVANE::IUMLExceptionView** ReturnValue)
{
    return View(ReturnValue, ADiagramView, AModel);
}

HRESULT PUMLFactoryAuto::CreateComponentView(MORVANE::IUMLDiagramView* ADiagramView,
    MORVANE::IUMLComponent* AModel, MORVANE::IUMLComponentView** ReturnValue)
{
    return View(ReturnValue, ADiagramView, AModel);
}

HRESULT PUMLFactoryAuto::CreateComponentInstanceView(MORVANE::IUMLDiagramView* ADiagramView,
    MORVANE::IUMLComponentInstance* AModel, MORVANE::IUMLComponentInstanceView** ReturnValue)
{
    return View(ReturnValue, ADiagramView, AModel);
}

HRESULT PUMLFactoryAuto::CreateNodeView(
    MORVANE::IUMLDiagramView* ADiagramView, MORVANE::IUMLNode* AModel, MORVANE::IUMLNodeView** ReturnValue)
{
    return View(ReturnValue, ADiagramView, AModel);
}

HRESULT PUMLFactoryAuto::CreateNodeInstanceView(MORVANE::IUMLDiagramView* ADiagramView,
    MORVANE::IUMLNodeInstance* AModel, MORVANE::IUMLNodeInstanceView** ReturnValue)
{
    return View(ReturnValue, ADiagramView, AModel);
}

HRESULT PUMLFactoryAuto::CreateActorView(
    MORVANE::IUMLDiagramView* ADiagramView, MORVANE::IUMLActor* AModel, MORVANE::IUMLActorView** ReturnValue)
{
    return View(ReturnValue, ADiagramView, AModel);
}

HRESULT PUMLFactoryAuto::CreateUseCaseView(MORVANE::IUMLDiagramView* ADiagramView,
    MORVANE::IUMLUseCase* AModel, MORVANE::IUMLUseCaseView** ReturnValue)
{
    return View(ReturnValue, ADiagramView, AModel);
}

HRESULT PUMLFactoryAuto::CreateCollaborationView(MORVANE::IUMLDiagramView* ADiagramView,
    MORVANE::IUMLCollaboration* AModel, MORVANE::IUMLCollaborationView** ReturnValue)
{
    return View(ReturnValue, ADiagramView, AModel);
}

HRESULT PUMLFactoryAuto::CreateCollaborationInstanceSetView(MORVANE::IUMLDiagramView* ADiagramView,
    MORVANE::IUMLCollaborationInstanceSet* AModel, MORVANE::IUMLCollaborationInstanceSetView** ReturnValue)
{
    return View(ReturnValue, ADiagramView, AModel);
}

HRESULT PUMLFactoryAuto::CreateGeneralizationView(MORVANE::IUMLDiagramView* ADiagramView,
    MORVANE::IUMLGeneralization* AModel, MORVANE::IView* Parent, MORVANE::IView* Child,
    MORVANE::IUMLGeneralizationView** ReturnValue)
{
    return View(ReturnValue, ADiagramView, AModel, "", Child, Parent);
}

HRESULT PUMLFactoryAuto::CreateAssociationView(MORVANE::IUMLDiagramView* ADiagramView,
    MORVANE::IUMLAssociation* AModel, MORVANE::IView* End1, MORVANE::IView* End2,
    MORVANE::IUMLAssociationView** ReturnValue)
{
    return View(ReturnValue, ADiagramView, AModel, "", End1, End2);
}

HRESULT PUMLFactoryAuto::CreateLinkView(MORVANE::IUMLDiagramView* ADiagramView, MORVANE::IUMLLink* AModel,
    MORVANE::IView* End1, MORVANE::IView* End2, MORVANE::IUMLLinkView** ReturnValue)
{
    return View(ReturnValue, ADiagramView, AModel, "", End1, End2);
}

HRESULT PUMLFactoryAuto::CreateAssociationRoleView(MORVANE::IUMLDiagramView* ADiagramView,
    MORVANE::IUMLAssociationRole* AModel, MORVANE::IView* End1, MORVANE::IView* End2,
    MORVANE::IUMLAssociationRoleView** ReturnValue)
{
    return View(ReturnValue, ADiagramView, AModel, "", End1, End2);
}

HRESULT PUMLFactoryAuto::CreateAssociationClassView(MORVANE::IUMLDiagramView* ADiagramView,
    MORVANE::IUMLAssociationClass* AModel, MORVANE::IView* AssociationView, MORVANE::IView* ClassView,
    MORVANE::IUMLAssociationClassView** ReturnValue)
{
    return View(ReturnValue, ADiagramView, AModel, "", AssociationView, ClassView);
}

HRESULT PUMLFactoryAuto::CreateDependencyView(MORVANE::IUMLDiagramView* ADiagramView,
    MORVANE::IUMLDependency* AModel, MORVANE::IView* Client, MORVANE::IView* Supplier,
    MORVANE::IUMLDependencyView** ReturnValue)
{
    return View(ReturnValue, ADiagramView, AModel, "", Client, Supplier);
}

HRESULT PUMLFactoryAuto::CreateRealizationView(MORVANE::IUMLDiagramView* ADiagramView,
    MORVANE::IUMLRealization* AModel, MORVANE::IView* Client, MORVANE::IView* Supplier,
    MORVANE::IUMLRealizationView** ReturnValue)
{
    return View(ReturnValue, ADiagramView, AModel, "", Client, Supplier);
}

HRESULT PUMLFactoryAuto::CreateIncludeView(MORVANE::IUMLDiagramView* ADiagramView,
    MORVANE::IUMLInclude* AModel, MORVANE::IView* Base, MORVANE::IView* Addition,
    MORVANE::IUMLIncludeView** ReturnValue)
{
    return View(ReturnValue, ADiagramView, AModel, "", Base, Addition);
}

HRESULT PUMLFactoryAuto::CreateExtendView(MORVANE::IUMLDiagramView* ADiagramView, MORVANE::IUMLExtend* AModel,
    MORVANE::IView* Base, MORVANE::IView* Extension, MORVANE::IUMLExtendView** ReturnValue)
{
    return View(ReturnValue, ADiagramView, AModel, "", Extension, Base);
}

HRESULT PUMLFactoryAuto::CreateObjectView(MORVANE::IUMLDiagramView* ADiagramView, MORVANE::IUMLObject* AModel,
    MORVANE::IUMLColObjectView** ReturnValue)
{
    return View(ReturnValue, ADiagramView, AModel);
}

HRESULT PUMLFactoryAuto::CreateSeqObjectView(MORVANE::IUMLSequenceDiagramView* ADiagramView,
    MORVANE::IUMLObject* AModel, MORVANE::IUMLSeqObjectView** ReturnValue)
{
    return View(ReturnValue, ADiagramView, AModel);
}

HRESULT PUMLFactoryAuto::CreateClassifierRoleView(MORVANE::IUMLDiagramView* ADiagramView,
    MORVANE::IUMLClassifierRole* AModel, MORVANE::IUMLColClassifierRoleView** ReturnValue)
{
    return View(ReturnValue, ADiagramView, AModel);
}

HRESULT PUMLFactoryAuto::CreateSeqClassifierRoleView(MORVANE::IUMLSequenceRoleDiagramView* ADiagramView,
    MORVANE::IUMLClassifierRole* AModel, MORVANE::IUMLSeqClassifierRoleView** ReturnValue)
{
    return View(ReturnValue, ADiagramView, AModel);
}

HRESULT PUMLFactoryAuto::CreateStimulusView(MORVANE::IUMLCollaborationDiagramView* ADiagramView,
    MORVANE::IUMLStimulus* AModel, MORVANE::IView* LinkView, MORVANE::IUMLColStimulusView** ReturnValue)
{
    return View(ReturnValue, ADiagramView, AModel, "", LinkView);
}

HRESULT PUMLFactoryAuto::CreateSeqStimulusView(MORVANE::IUMLSequenceDiagramView* ADiagramView,
    MORVANE::IUMLStimulus* AModel, MORVANE::IView* Sender, MORVANE::IView* Receiver,
    MORVANE::IUMLSeqStimulusView** ReturnValue)
{
    return View(ReturnValue, ADiagramView, AModel, "", Sender, Receiver);
}

HRESULT PUMLFactoryAuto::CreateMessageView(MORVANE::IUMLCollaborationRoleDiagramView* ADiagramView,
    MORVANE::IUMLMessage* AModel, MORVANE::IView* AssociationRoleView,
    MORVANE::IUMLColMessageView** ReturnValue)
{
    return View(ReturnValue, ADiagramView, AModel, "", AssociationRoleView);
}

HRESULT PUMLFactoryAuto::CreateSeqMessageView(MORVANE::IUMLSequenceRoleDiagramView* ADiagramView,
    MORVANE::IUMLMessage* AModel, MORVANE::IView* Sender, MORVANE::IView* Receiver,
    MORVANE::IUMLSeqMessageView** ReturnValue)
{
    return View(ReturnValue, ADiagramView, AModel, "", Sender, Receiver);
}

HRESULT PUMLFactoryAuto::CreateStateView(MORVANE::IUMLStatechartDiagramView* ADiagramView,
    MORVANE::IUMLCompositeState* AModel, MORVANE::IUMLStateView** ReturnValue)
{
    return View(ReturnValue, ADiagramView, AModel);
}

HRESULT PUMLFactoryAuto::CreateSubmachineStateView(MORVANE::IUMLStatechartDiagramView* ADiagramView,
    MORVANE::IUMLSubmachineState* AModel, MORVANE::IUMLSubmachineStateView** ReturnValue)
{
    return View(ReturnValue, ADiagramView, AModel);
}

HRESULT PUMLFactoryAuto::CreatePseudostateView(MORVANE::IUMLDiagramView* ADiagramView,
    MORVANE::IUMLPseudostate* AModel, MORVANE::IUMLPseudostateView** ReturnValue)
{
    return View(ReturnValue, ADiagramView, AModel);
}

HRESULT PUMLFactoryAuto::CreateFinalStateView(MORVANE::IUMLDiagramView* ADiagramView,
    MORVANE::IUMLFinalState* AModel, MORVANE::IUMLFinalStateView** ReturnValue)
{
    return View(ReturnValue, ADiagramView, AModel);
}

HRESULT PUMLFactoryAuto::CreateActionStateView(MORVANE::IUMLActivityDiagramView* ADiagramView,
    MORVANE::IUMLActionState* AModel, MORVANE::IUMLActionStateView** ReturnValue)
{
    return View(ReturnValue, ADiagramView, AModel);
}

HRESULT PUMLFactoryAuto::CreateSubactivityStateView(MORVANE::IUMLActivityDiagramView* ADiagramView,
    MORVANE::IUMLSubactivityState* AModel, MORVANE::IUMLSubactivityStateView** ReturnValue)
{
    return View(ReturnValue, ADiagramView, AModel);
}

HRESULT PUMLFactoryAuto::CreateSwimlaneView(MORVANE::IUMLActivityDiagramView* ADiagramView,
    MORVANE::IUMLPartition* AModel, MORVANE::IUMLSwimlaneView** ReturnValue)
{
    return View(ReturnValue, ADiagramView, AModel);
}

HRESULT PUMLFactoryAuto::CreateTransitionView(MORVANE::IUMLDiagramView* ADiagramView,
    MORVANE::IUMLTransition* AModel, MORVANE::IView* Source, MORVANE::IView* Target,
    MORVANE::IUMLTransitionView** ReturnValue)
{
    return View(ReturnValue, ADiagramView, AModel, "", Source, Target);
}
