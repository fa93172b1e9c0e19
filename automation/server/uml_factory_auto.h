#pragma once

#include "automation/generated/sdk/morvane.h"
#include "automation/wrappers/auto_frame.h"
#include "automation/wrappers/unbuilt_specials.h"

// IUMLFactory: every element a client creates goes through the application object's creation
// operations, one undo step each. Owners and ends are found by GUID among all models, so the
// factory's own checks decide what fits; an owner that names nothing creates nothing. The view
// members are not offered yet.
class PUMLFactoryAuto final : public MORVANE::IUMLFactoryUnbuilt<PAutoFrame<MORVANE::IUMLFactory>> {
public:
    using IUMLFactoryUnbuilt::IUMLFactoryUnbuilt;

    HRESULT CreateModel(MORVANE::IUMLNamespace* AOwner, MORVANE::IUMLModel** ReturnValue) override;
    HRESULT CreateSubsystem(MORVANE::IUMLNamespace* AOwner, MORVANE::IUMLSubsystem** ReturnValue) override;
    HRESULT CreatePackage(MORVANE::IUMLNamespace* AOwner, MORVANE::IUMLPackage** ReturnValue) override;
    HRESULT CreateClass(MORVANE::IUMLNamespace* AOwner, MORVANE::IUMLClass** ReturnValue) override;
    HRESULT CreateInterface(MORVANE::IUMLNamespace* AOwner, MORVANE::IUMLInterface** ReturnValue) override;
    HRESULT CreateEnumeration(
        MORVANE::IUMLNamespace* AOwner, MORVANE::IUMLEnumeration** ReturnValue) override;
    HRESULT CreateSignal(MORVANE::IUMLNamespace* AOwner, MORVANE::IUMLSignal** ReturnValue) override;
    HRESULT CreateException(MORVANE::IUMLNamespace* AOwner, MORVANE::IUMLException** ReturnValue) override;
    HRESULT CreateComponent(MORVANE::IUMLNamespace* AOwner, MORVANE::IUMLComponent** ReturnValue) override;
    HRESULT CreateComponentInstance(
        MORVANE::IUMLNamespace* AOwner, MORVANE::IUMLComponentInstance** ReturnValue) override;
    HRESULT CreateNode(MORVANE::IUMLNamespace* AOwner, MORVANE::IUMLNode** ReturnValue) override;
    HRESULT CreateNodeInstance(
        MORVANE::IUMLNamespace* AOwner, MORVANE::IUMLNodeInstance** ReturnValue) override;
    HRESULT CreateUseCase(MORVANE::IUMLNamespace* AOwner, MORVANE::IUMLUseCase** ReturnValue) override;
    HRESULT CreateActor(MORVANE::IUMLNamespace* AOwner, MORVANE::IUMLActor** ReturnValue) override;
    HRESULT CreateActivityGraph(
        MORVANE::IUMLModelElement* AContext, MORVANE::IUMLActivityGraph** ReturnValue) override;
    HRESULT CreateStateMachine(
        MORVANE::IUMLModelElement* AContext, MORVANE::IUMLStateMachine** ReturnValue) override;
    HRESULT CreateCompositeState(
        MORVANE::IUMLCompositeState* AOwnerState, MORVANE::IUMLCompositeState** ReturnValue) override;
    HRESULT CreateCollaboration(
        MORVANE::IUMLClassifier* AOwner, MORVANE::IUMLCollaboration** ReturnValue) override;
    HRESULT CreateCollaboration2(
        MORVANE::IUMLOperation* AOwner, MORVANE::IUMLCollaboration** ReturnValue) override;
    HRESULT CreateCollaborationInstanceSet(
        MORVANE::IUMLClassifier* AOwner, MORVANE::IUMLCollaborationInstanceSet** ReturnValue) override;
    HRESULT CreateCollaborationInstanceSet2(
        MORVANE::IUMLOperation* AOwner, MORVANE::IUMLCollaborationInstanceSet** ReturnValue) override;
    HRESULT CreateInteraction(
        MORVANE::IUMLCollaboration* ACollaboration, MORVANE::IUMLInteraction** ReturnValue) override;
    HRESULT CreateInteractionInstanceSet(MORVANE::IUMLCollaborationInstanceSet* ACollaborationInstanceSet,
        MORVANE::IUMLInteractionInstanceSet** ReturnValue) override;
    HRESULT CreateActionState(
        MORVANE::IUMLCompositeState* AOwnerState, MORVANE::IUMLActionState** ReturnValue) override;
    HRESULT CreateSubactivityState(
        MORVANE::IUMLCompositeState* AOwnerState, MORVANE::IUMLSubactivityState** ReturnValue) override;
    HRESULT CreatePseudostate(
        MORVANE::IUMLCompositeState* AOwnerState, MORVANE::IUMLPseudostate** ReturnValue) override;
    HRESULT CreateFinalState(
        MORVANE::IUMLCompositeState* AOwnerState, MORVANE::IUMLFinalState** ReturnValue) override;
    HRESULT CreatePartition(
        MORVANE::IUMLActivityGraph* AActivityGraph, MORVANE::IUMLPartition** ReturnValue) override;
    HRESULT CreateSubmachineState(
        MORVANE::IUMLCompositeState* AOwnerState, MORVANE::IUMLSubmachineState** ReturnValue) override;
    HRESULT CreateAttribute(
        MORVANE::IUMLClassifier* AClassifier, MORVANE::IUMLAttribute** ReturnValue) override;
    HRESULT CreateQualifier(
        MORVANE::IUMLAssociationEnd* AAssociationEnd, MORVANE::IUMLAttribute** ReturnValue) override;
    HRESULT CreateOperation(
        MORVANE::IUMLClassifier* AClassifier, MORVANE::IUMLOperation** ReturnValue) override;
    HRESULT CreateParameter(
        MORVANE::IUMLBehavioralFeature* ABehavioralFeature, MORVANE::IUMLParameter** ReturnValue) override;
    HRESULT CreateTemplateParameter(
        MORVANE::IUMLClass* AClass, MORVANE::IUMLTemplateParameter** ReturnValue) override;
    HRESULT CreateTemplateParameter2(
        MORVANE::IUMLCollaboration* ACollaboration, MORVANE::IUMLTemplateParameter** ReturnValue) override;
    HRESULT CreateEnumerationLiteral(
        MORVANE::IUMLEnumeration* AEnumeration, MORVANE::IUMLEnumerationLiteral** ReturnValue) override;
    HRESULT CreateEntryAction(
        MORVANE::IUMLState* AState, MORVANE::IUMLUninterpretedAction** ReturnValue) override;
    HRESULT CreateDoAction(
        MORVANE::IUMLState* AState, MORVANE::IUMLUninterpretedAction** ReturnValue) override;
    HRESULT CreateExitAction(
        MORVANE::IUMLState* AState, MORVANE::IUMLUninterpretedAction** ReturnValue) override;
    HRESULT CreateEffect(
        MORVANE::IUMLTransition* ATransition, MORVANE::IUMLUninterpretedAction** ReturnValue) override;
    HRESULT CreateSignalEvent(
        MORVANE::IUMLTransition* ATransition, MORVANE::IUMLSignalEvent** ReturnValue) override;
    HRESULT CreateCallEvent(
        MORVANE::IUMLTransition* ATransition, MORVANE::IUMLCallEvent** ReturnValue) override;
    HRESULT CreateTimeEvent(
        MORVANE::IUMLTransition* ATransition, MORVANE::IUMLTimeEvent** ReturnValue) override;
    HRESULT CreateChangeEvent(
        MORVANE::IUMLTransition* ATransition, MORVANE::IUMLChangeEvent** ReturnValue) override;
    HRESULT CreateClassifierRole(
        MORVANE::IUMLCollaboration* ACollaboration, MORVANE::IUMLClassifierRole** ReturnValue) override;
    HRESULT CreateObject(MORVANE::IUMLCollaborationInstanceSet* ACollaborationInstanceSet,
        MORVANE::IUMLObject** ReturnValue) override;
    HRESULT CreateObject2(MORVANE::IUMLNamespace* AOwner, MORVANE::IUMLObject** ReturnValue) override;
    HRESULT CreateTransition(MORVANE::IUMLStateMachine* AStateMachine, MORVANE::IUMLStateVertex* Source,
        MORVANE::IUMLStateVertex* Target, MORVANE::IUMLTransition** ReturnValue) override;
    HRESULT CreateDependency(MORVANE::IUMLNamespace* AOwner, MORVANE::IUMLModelElement* Client,
        MORVANE::IUMLModelElement* Supplier, MORVANE::IUMLDependency** ReturnValue) override;
    HRESULT CreateRealization(MORVANE::IUMLNamespace* AOwner, MORVANE::IUMLModelElement* Client,
        MORVANE::IUMLModelElement* Supplier, MORVANE::IUMLRealization** ReturnValue) override;
    HRESULT CreateAssociation(MORVANE::IUMLNamespace* AOwner, MORVANE::IUMLClassifier* End1,
        MORVANE::IUMLClassifier* End2, MORVANE::IUMLAssociation** ReturnValue) override;
    HRESULT CreateAssociationClass(MORVANE::IUMLNamespace* AOwner, MORVANE::IUMLAssociation* AAssociation,
        MORVANE::IUMLClass* AClass, MORVANE::IUMLAssociationClass** ReturnValue) override;
    HRESULT CreateGeneralization(MORVANE::IUMLNamespace* AOwner, MORVANE::IUMLGeneralizableElement* Parent,
        MORVANE::IUMLGeneralizableElement* Child, MORVANE::IUMLGeneralization** ReturnValue) override;
    HRESULT CreateLink(MORVANE::IUMLCollaborationInstanceSet* ACollaborationInstanceSet,
        MORVANE::IUMLInstance* End1, MORVANE::IUMLInstance* End2, MORVANE::IUMLLink** ReturnValue) override;
    HRESULT CreateLink2(MORVANE::IUMLNamespace* ANamespace, MORVANE::IUMLInstance* End1,
        MORVANE::IUMLInstance* End2, MORVANE::IUMLLink** ReturnValue) override;
    HRESULT CreateAssociationRole(MORVANE::IUMLCollaboration* ACollaboration,
        MORVANE::IUMLClassifierRole* End1, MORVANE::IUMLClassifierRole* End2,
        MORVANE::IUMLAssociationRole** ReturnValue) override;
    HRESULT CreateStimulus(MORVANE::IUMLInteractionInstanceSet* AInteractionInstanceSet,
        MORVANE::IUMLInstance* Sender, MORVANE::IUMLInstance* Receiver, MORVANE::UMLFactoryMessageKind Kind,
        MORVANE::IUMLStimulus** ReturnValue) override;
    HRESULT CreateStimulus2(MORVANE::IUMLInteractionInstanceSet* AInteractionInstanceSet,
        MORVANE::IUMLInstance* Sender, MORVANE::IUMLInstance* Receiver, MORVANE::IUMLLink* CommunicationLink,
        MORVANE::UMLFactoryMessageKind Kind, MORVANE::IUMLStimulus** ReturnValue) override;
    HRESULT CreateMessage(MORVANE::IUMLInteraction* AInteraction, MORVANE::IUMLClassifierRole* Sender,
        MORVANE::IUMLClassifierRole* Receiver, MORVANE::UMLFactoryMessageKind Kind,
        MORVANE::IUMLMessage** ReturnValue) override;
    HRESULT CreateMessage2(MORVANE::IUMLInteraction* AInteraction, MORVANE::IUMLClassifierRole* Sender,
        MORVANE::IUMLClassifierRole* Receiver, MORVANE::IUMLAssociationRole* CommunicationConnection,
        MORVANE::UMLFactoryMessageKind Kind, MORVANE::IUMLMessage** ReturnValue) override;
    HRESULT CreateInclude(MORVANE::IUMLNamespace* AOwner, MORVANE::IUMLUseCase* Includer,
        MORVANE::IUMLUseCase* Includee, MORVANE::IUMLInclude** ReturnValue) override;
    HRESULT CreateExtend(MORVANE::IUMLNamespace* AOwner, MORVANE::IUMLUseCase* Extender,
        MORVANE::IUMLUseCase* Extendee, MORVANE::IUMLExtend** ReturnValue) override;
    HRESULT CreateClassDiagram(MORVANE::IModel* AOwner, MORVANE::IUMLClassDiagram** ReturnValue) override;
    HRESULT CreateUseCaseDiagram(MORVANE::IModel* AOwner, MORVANE::IUMLUseCaseDiagram** ReturnValue) override;
    HRESULT CreateSequenceDiagram(
        MORVANE::IUMLInteractionInstanceSet* AOwner, MORVANE::IUMLSequenceDiagram** ReturnValue) override;
    HRESULT CreateSequenceRoleDiagram(
        MORVANE::IUMLInteraction* AOwner, MORVANE::IUMLSequenceRoleDiagram** ReturnValue) override;
    HRESULT CreateCollaborationDiagram(MORVANE::IUMLInteractionInstanceSet* AOwner,
        MORVANE::IUMLCollaborationDiagram** ReturnValue) override;
    HRESULT CreateCollaborationRoleDiagram(
        MORVANE::IUMLInteraction* AOwner, MORVANE::IUMLCollaborationRoleDiagram** ReturnValue) override;
    HRESULT CreateStatechartDiagram(
        MORVANE::IUMLStateMachine* AOwner, MORVANE::IUMLStatechartDiagram** ReturnValue) override;
    HRESULT CreateActivityDiagram(
        MORVANE::IUMLActivityGraph* AOwner, MORVANE::IUMLActivityDiagram** ReturnValue) override;
    HRESULT CreateComponentDiagram(
        MORVANE::IModel* AOwner, MORVANE::IUMLComponentDiagram** ReturnValue) override;
    HRESULT CreateDeploymentDiagram(
        MORVANE::IModel* AOwner, MORVANE::IUMLDeploymentDiagram** ReturnValue) override;

private:
    // A model element of that kind made by the application object and handed out as R.
    template <class R>
    HRESULT Model(R** result, MORVANE::IElement* owner, const char* kind, int code, MORVANE::IElement* tail,
        MORVANE::IElement* head, MORVANE::IElement* extra)
    {
        return CreateModelElement(
            IidOf<R>, reinterpret_cast<void**>(result), owner, kind, code, tail, head, extra);
    }
    template <class R> HRESULT Diagram(R** result, MORVANE::IElement* owner, const char* kind)
    {
        return CreateDiagramElement(IidOf<R>, reinterpret_cast<void**>(result), owner, kind);
    }
    HRESULT CreateModelElement(REFIID iid, void** result, MORVANE::IElement* owner, const char* kind,
        int code, MORVANE::IElement* tail, MORVANE::IElement* head, MORVANE::IElement* extra);
    HRESULT CreateDiagramElement(REFIID iid, void** result, MORVANE::IElement* owner, const char* kind);
};
