#pragma once

#include "automation/generated/sdk/morvane.h"
#include "automation/wrappers/auto_frame.h"

// IUMLFactory: every element a client creates goes through the application object's creation
// operations, one undo step each. Owners and ends are found by GUID among all models, so the
// factory's own checks decide what fits; an owner that names nothing creates nothing. A view
// member learns the view class first and refuses, with nothing made, when that class does not
// offer the member's result interface.
class PUMLFactoryAuto final : public PAutoFrame<MORVANE::IUMLFactory> {
public:
    using PAutoFrame::PAutoFrame;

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

    HRESULT CreateNoteView(
        MORVANE::IUMLDiagramView* ADiagramView, MORVANE::IUMLNoteView** ReturnValue) override;
    HRESULT CreateTextView(
        MORVANE::IUMLDiagramView* ADiagramView, MORVANE::IUMLTextView** ReturnValue) override;
    HRESULT CreateNoteLinkView(MORVANE::IUMLDiagramView* ADiagramView, MORVANE::IUMLNoteView* ANote,
        MORVANE::IView* LinkTo, MORVANE::IUMLNoteLinkView** ReturnValue) override;
    HRESULT CreateModelView(MORVANE::IUMLDiagramView* ADiagramView, MORVANE::IUMLModel* AModel,
        MORVANE::IUMLModelView** ReturnValue) override;
    HRESULT CreateSubsystemView(MORVANE::IUMLDiagramView* ADiagramView, MORVANE::IUMLSubsystem* AModel,
        MORVANE::IUMLSubsystemView** ReturnValue) override;
    HRESULT CreatePackageView(MORVANE::IUMLDiagramView* ADiagramView, MORVANE::IUMLPackage* AModel,
        MORVANE::IUMLPackageView** ReturnValue) override;
    HRESULT CreateClassView(MORVANE::IUMLDiagramView* ADiagramView, MORVANE::IUMLClass* AModel,
        MORVANE::IUMLClassView** ReturnValue) override;
    HRESULT CreateInterfaceView(MORVANE::IUMLDiagramView* ADiagramView, MORVANE::IUMLInterface* AModel,
        MORVANE::IUMLInterfaceView** ReturnValue) override;
    HRESULT CreateEnumerationView(MORVANE::IUMLDiagramView* ADiagramView, MORVANE::IUMLEnumeration* AModel,
        MORVANE::IUMLEnumerationView** ReturnValue) override;
    HRESULT CreateSignalView(MORVANE::IUMLDiagramView* ADiagramView, MORVANE::IUMLSignal* AModel,
        MORVANE::IUMLSignalView** ReturnValue) override;
    HRESULT CreateExceptionView(MORVANE::IUMLDiagramView* ADiagramView, MORVANE::IUMLException* AModel,
        MORVANE::IUMLExceptionView** ReturnValue) override;
    HRESULT CreateComponentView(MORVANE::IUMLDiagramView* ADiagramView, MORVANE::IUMLComponent* AModel,
        MORVANE::IUMLComponentView** ReturnValue) override;
    HRESULT CreateComponentInstanceView(MORVANE::IUMLDiagramView* ADiagramView,
        MORVANE::IUMLComponentInstance* AModel, MORVANE::IUMLComponentInstanceView** ReturnValue) override;
    HRESULT CreateNodeView(MORVANE::IUMLDiagramView* ADiagramView, MORVANE::IUMLNode* AModel,
        MORVANE::IUMLNodeView** ReturnValue) override;
    HRESULT CreateNodeInstanceView(MORVANE::IUMLDiagramView* ADiagramView, MORVANE::IUMLNodeInstance* AModel,
        MORVANE::IUMLNodeInstanceView** ReturnValue) override;
    HRESULT CreateActorView(MORVANE::IUMLDiagramView* ADiagramView, MORVANE::IUMLActor* AModel,
        MORVANE::IUMLActorView** ReturnValue) override;
    HRESULT CreateUseCaseView(MORVANE::IUMLDiagramView* ADiagramView, MORVANE::IUMLUseCase* AModel,
        MORVANE::IUMLUseCaseView** ReturnValue) override;
    HRESULT CreateCollaborationView(MORVANE::IUMLDiagramView* ADiagramView,
        MORVANE::IUMLCollaboration* AModel, MORVANE::IUMLCollaborationView** ReturnValue) override;
    HRESULT CreateCollaborationInstanceSetView(MORVANE::IUMLDiagramView* ADiagramView,
        MORVANE::IUMLCollaborationInstanceSet* AModel,
        MORVANE::IUMLCollaborationInstanceSetView** ReturnValue) override;
    HRESULT CreateGeneralizationView(MORVANE::IUMLDiagramView* ADiagramView,
        MORVANE::IUMLGeneralization* AModel, MORVANE::IView* Parent, MORVANE::IView* Child,
        MORVANE::IUMLGeneralizationView** ReturnValue) override;
    HRESULT CreateAssociationView(MORVANE::IUMLDiagramView* ADiagramView, MORVANE::IUMLAssociation* AModel,
        MORVANE::IView* End1, MORVANE::IView* End2, MORVANE::IUMLAssociationView** ReturnValue) override;
    HRESULT CreateLinkView(MORVANE::IUMLDiagramView* ADiagramView, MORVANE::IUMLLink* AModel,
        MORVANE::IView* End1, MORVANE::IView* End2, MORVANE::IUMLLinkView** ReturnValue) override;
    HRESULT CreateAssociationRoleView(MORVANE::IUMLDiagramView* ADiagramView,
        MORVANE::IUMLAssociationRole* AModel, MORVANE::IView* End1, MORVANE::IView* End2,
        MORVANE::IUMLAssociationRoleView** ReturnValue) override;
    HRESULT CreateAssociationClassView(MORVANE::IUMLDiagramView* ADiagramView,
        MORVANE::IUMLAssociationClass* AModel, MORVANE::IView* AssociationView, MORVANE::IView* ClassView,
        MORVANE::IUMLAssociationClassView** ReturnValue) override;
    HRESULT CreateDependencyView(MORVANE::IUMLDiagramView* ADiagramView, MORVANE::IUMLDependency* AModel,
        MORVANE::IView* Client, MORVANE::IView* Supplier, MORVANE::IUMLDependencyView** ReturnValue) override;
    HRESULT CreateRealizationView(MORVANE::IUMLDiagramView* ADiagramView, MORVANE::IUMLRealization* AModel,
        MORVANE::IView* Client, MORVANE::IView* Supplier,
        MORVANE::IUMLRealizationView** ReturnValue) override;
    HRESULT CreateIncludeView(MORVANE::IUMLDiagramView* ADiagramView, MORVANE::IUMLInclude* AModel,
        MORVANE::IView* Base, MORVANE::IView* Addition, MORVANE::IUMLIncludeView** ReturnValue) override;
    HRESULT CreateExtendView(MORVANE::IUMLDiagramView* ADiagramView, MORVANE::IUMLExtend* AModel,
        MORVANE::IView* Base, MORVANE::IView* Extension, MORVANE::IUMLExtendView** ReturnValue) override;
    HRESULT CreateObjectView(MORVANE::IUMLDiagramView* ADiagramView, MORVANE::IUMLObject* AModel,
        MORVANE::IUMLColObjectView** ReturnValue) override;
    HRESULT CreateSeqObjectView(MORVANE::IUMLSequenceDiagramView* ADiagramView, MORVANE::IUMLObject* AModel,
        MORVANE::IUMLSeqObjectView** ReturnValue) override;
    HRESULT CreateClassifierRoleView(MORVANE::IUMLDiagramView* ADiagramView,
        MORVANE::IUMLClassifierRole* AModel, MORVANE::IUMLColClassifierRoleView** ReturnValue) override;
    HRESULT CreateSeqClassifierRoleView(MORVANE::IUMLSequenceRoleDiagramView* ADiagramView,
        MORVANE::IUMLClassifierRole* AModel, MORVANE::IUMLSeqClassifierRoleView** ReturnValue) override;
    HRESULT CreateStimulusView(MORVANE::IUMLCollaborationDiagramView* ADiagramView,
        MORVANE::IUMLStimulus* AModel, MORVANE::IView* LinkView,
        MORVANE::IUMLColStimulusView** ReturnValue) override;
    HRESULT CreateSeqStimulusView(MORVANE::IUMLSequenceDiagramView* ADiagramView,
        MORVANE::IUMLStimulus* AModel, MORVANE::IView* Sender, MORVANE::IView* Receiver,
        MORVANE::IUMLSeqStimulusView** ReturnValue) override;
    HRESULT CreateMessageView(MORVANE::IUMLCollaborationRoleDiagramView* ADiagramView,
        MORVANE::IUMLMessage* AModel, MORVANE::IView* AssociationRoleView,
        MORVANE::IUMLColMessageView** ReturnValue) override;
    HRESULT CreateSeqMessageView(MORVANE::IUMLSequenceRoleDiagramView* ADiagramView,
        MORVANE::IUMLMessage* AModel, MORVANE::IView* Sender, MORVANE::IView* Receiver,
        MORVANE::IUMLSeqMessageView** ReturnValue) override;
    HRESULT CreateStateView(MORVANE::IUMLStatechartDiagramView* ADiagramView,
        MORVANE::IUMLCompositeState* AModel, MORVANE::IUMLStateView** ReturnValue) override;
    HRESULT CreateSubmachineStateView(MORVANE::IUMLStatechartDiagramView* ADiagramView,
        MORVANE::IUMLSubmachineState* AModel, MORVANE::IUMLSubmachineStateView** ReturnValue) override;
    HRESULT CreatePseudostateView(MORVANE::IUMLDiagramView* ADiagramView, MORVANE::IUMLPseudostate* AModel,
        MORVANE::IUMLPseudostateView** ReturnValue) override;
    HRESULT CreateFinalStateView(MORVANE::IUMLDiagramView* ADiagramView, MORVANE::IUMLFinalState* AModel,
        MORVANE::IUMLFinalStateView** ReturnValue) override;
    HRESULT CreateActionStateView(MORVANE::IUMLActivityDiagramView* ADiagramView,
        MORVANE::IUMLActionState* AModel, MORVANE::IUMLActionStateView** ReturnValue) override;
    HRESULT CreateSubactivityStateView(MORVANE::IUMLActivityDiagramView* ADiagramView,
        MORVANE::IUMLSubactivityState* AModel, MORVANE::IUMLSubactivityStateView** ReturnValue) override;
    HRESULT CreateSwimlaneView(MORVANE::IUMLActivityDiagramView* ADiagramView, MORVANE::IUMLPartition* AModel,
        MORVANE::IUMLSwimlaneView** ReturnValue) override;
    HRESULT CreateTransitionView(MORVANE::IUMLDiagramView* ADiagramView, MORVANE::IUMLTransition* AModel,
        MORVANE::IView* Source, MORVANE::IView* Target, MORVANE::IUMLTransitionView** ReturnValue) override;

private:
    // A model element of that kind made by the application object and handed out as R.
    template <class R>
    HRESULT Model(R** result, MORVANE::IElement* owner, const char* kind, int code = 0,
        MORVANE::IElement* tail = nullptr, MORVANE::IElement* head = nullptr,
        MORVANE::IElement* extra = nullptr)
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
    // A view on the diagram view: of the model when the kind is empty, else of the kind named.
    template <class R>
    HRESULT View(R** result, MORVANE::IElement* diagramView, MORVANE::IElement* model, const char* kind = "",
        MORVANE::IElement* tail = nullptr, MORVANE::IElement* head = nullptr)
    {
        return CreateViewElement(
            IidOf<R>, reinterpret_cast<void**>(result), diagramView, model, kind, tail, head);
    }
    HRESULT CreateViewElement(REFIID iid, void** result, MORVANE::IElement* diagramView,
        MORVANE::IElement* model, const char* kind, MORVANE::IElement* tail, MORVANE::IElement* head);
};
