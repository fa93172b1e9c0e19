#include "framework/model/meta_model.h"
#include "umlmodel/rules/state_machines.h"
#include "umlmodel/testing/uml_model_fixture.h"
#include "umlmodel/tests/top_state.h"
#include "umlmodel/tests/uml_service_doubles.h"

// The capability rules on models shaped as the element factory makes them, and the paste
// check on what the clipboard holds.

namespace {

class UMLServicesTest : public UMLModelTest {
protected:
    void SetUp() override
    {
        UMLModelTest::SetUp();
        FFactory = std::make_unique<TUMLFactoryDouble>(MetaModel());
        FProject = New<PUMLPackage>("UMLPackage");
    }

    TUMLFactoryDouble& Factory() { return *FFactory; }
    PUMLPackage* Project() const { return FProject; }

private:
    std::unique_ptr<TUMLFactoryDouble> FFactory;
    PUMLPackage* FProject = nullptr;
};

// A machine comes with its top state, below which every vertex made in the machine hangs;
// the top state is neither deleted nor moved, the others move within the machine only.
TEST_F(UMLServicesTest, AStateMachineAsTheFactoryMakesIt)
{
    auto* klass = New<PUMLClass>("UMLClass");
    Project()->AddOwnedElement(klass);
    auto* machine = Factory().Create<PUMLStateMachine>(klass, "StateMachine");
    ASSERT_NE(machine, nullptr);
    PUMLCompositeState* top = TopState(machine);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->GetName(), "TOP");
    EXPECT_EQ(machine->GetName(), "StateMachine1");

    auto* state = Factory().Create<PUMLCompositeState>(machine, "State");
    auto* nested = Factory().Create<PUMLCompositeState>(state, "CompositeState");
    auto* initial = static_cast<PUMLPseudostate*>(
        Factory().CreateModelByKind(machine, "Pseudostate", { -1, pkInitial }));
    PModel* transition = Factory().CreateModelByKind(machine, "Transition", { -1, 0, initial, state });
    EXPECT_EQ(top->GetSubvertexCount(), 2);
    EXPECT_EQ(state->GetContainerState(), top);
    EXPECT_EQ(initial->GetPseudostateKind(), pkInitial);
    EXPECT_EQ(GetStateMachineOfVertex(nested), machine);
    EXPECT_EQ(machine->GetOwnedModelCount(), 2) << "the top state and the transition";
    EXPECT_THROW(Factory().CreateModelByKind(machine, "Transition", { -1, 0, initial, transition }),
        EFactoryDoubleError);

    EXPECT_FALSE(top->CanDelete());
    EXPECT_TRUE(state->CanDelete());
    EXPECT_FALSE(top->CanRelocateTo(state));
    EXPECT_FALSE(initial->CanRelocateTo(machine));
    EXPECT_TRUE(initial->CanRelocateTo(state));
    EXPECT_FALSE(transition->CanRelocateTo(state));
    auto* otherMachine = Factory().Create<PUMLStateMachine>(klass, "StateMachine");
    EXPECT_EQ(otherMachine->GetName(), "StateMachine2");
    EXPECT_FALSE(initial->CanRelocateTo(TopState(otherMachine)));
    auto* event = Factory().CreateModelByKind(transition, "SignalEvent", {});
    EXPECT_TRUE(event->CanRelocateTo(Factory().CreateModelByKind(
        otherMachine, "Transition", { -1, 0, TopState(otherMachine), TopState(otherMachine) })));
}

// Each interaction diagram asked for on a collaboration gets an interaction of its own.
TEST_F(UMLServicesTest, InteractionDiagramsEachGetTheirOwnInteraction)
{
    auto* klass = New<PUMLClass>("UMLClass");
    Project()->AddOwnedElement(klass);
    PModel* created = nullptr;
    PUMLDiagram* first = Factory().CreateDiagramByKind(klass, "SequenceRoleDiagram", created);
    auto* collaboration = dynamic_cast<PUMLCollaboration*>(created);
    ASSERT_NE(collaboration, nullptr);
    PUMLDiagram* second = Factory().CreateDiagramByKind(collaboration, "CollaborationRoleDiagram", created);
    auto* interaction = dynamic_cast<PUMLInteraction*>(created);
    ASSERT_NE(interaction, nullptr);
    EXPECT_EQ(collaboration->GetInteractionCount(), 2);
    EXPECT_EQ(second->GetDiagramOwner(), interaction);
    EXPECT_EQ(interaction->GetName(), "Interaction2");
    EXPECT_EQ(first->GetName(), "SequenceRoleDiagram1");
    EXPECT_FALSE(interaction->CanContainDiagram(first));
    EXPECT_FALSE(first->CanRelocateTo(interaction));
    EXPECT_FALSE(first->CanCopy());

    PUMLDiagram* sequence = Factory().CreateDiagramByKind(klass, "SequenceDiagram", created);
    auto* instanceSet = dynamic_cast<PUMLCollaborationInstanceSet*>(created);
    ASSERT_NE(instanceSet, nullptr);
    EXPECT_EQ(klass->GetOwnedCollaborationInstanceSetAt(0), instanceSet);
    EXPECT_EQ(sequence->GetDiagramOwner()->PModel::GetOwner(), instanceSet);
}

// The clipboard's two header lines are what the target is asked about before Paste.
TEST_F(UMLServicesTest, PasteIsOfferedByTheCopiedKindAndContext)
{
    TModelClipboardDouble clipboard;
    auto* klass = New<PUMLClass>("UMLClass");
    Project()->AddOwnedElement(klass);
    EXPECT_FALSE(CanPasteModelData(*klass, clipboard)) << "nothing copied";

    PModel* created = nullptr;
    PUMLDiagram* statechart = Factory().CreateDiagramByKind(klass, "StatechartDiagram", created);
    auto* machine = dynamic_cast<PUMLStateMachine*>(created);
    ASSERT_NE(machine, nullptr);
    auto* otherMachine = Factory().Create<PUMLStateMachine>(klass, "StateMachine");
    ASSERT_TRUE(statechart->CanCopy());
    clipboard.WriteModelData(statechart);
    EXPECT_TRUE(CanPasteModelData(*machine, clipboard));
    EXPECT_FALSE(CanPasteModelData(*otherMachine, clipboard));

    PUMLDiagram* activity = Factory().CreateDiagramByKind(klass, "ActivityDiagram", created);
    auto* graph = dynamic_cast<PUMLActivityGraph*>(created);
    ASSERT_NE(graph, nullptr);
    clipboard.WriteModelData(activity);
    EXPECT_TRUE(CanPasteModelData(*graph, clipboard));
    EXPECT_FALSE(CanPasteModelData(*Factory().Create<PUMLActivityGraph>(klass, "ActivityGraph"), clipboard));

    // A state copied from a machine goes into a composite state, never into the machine.
    auto* state = Factory().Create<PUMLCompositeState>(machine, "CompositeState");
    auto* copied = Factory().Create<PUMLCompositeState>(machine, "State");
    clipboard.WriteModelData(copied);
    EXPECT_FALSE(CanPasteModelData(*machine, clipboard));
    EXPECT_TRUE(CanPasteModelData(*state, clipboard));

    // An interaction diagram comes back only into its own, emptied, interaction.
    PUMLDiagram* roles = Factory().CreateDiagramByKind(klass, "CollaborationRoleDiagram", created);
    auto* interaction = static_cast<PUMLInteraction*>(roles->GetDiagramOwner());
    clipboard.WriteModelData(roles);
    EXPECT_FALSE(CanPasteModelData(*interaction, clipboard));
    interaction->RemoveOwnedDiagram(roles);
    EXPECT_TRUE(CanPasteModelData(*interaction, clipboard));

    // Every element can own diagrams, but a class holds none of its own and a package no
    // statechart.
    PUMLDiagram* classes = Factory().CreateDiagramByKind(Project(), "ClassDiagram", created);
    clipboard.WriteModelData(classes);
    EXPECT_TRUE(klass->CanPaste("UMLClassDiagram", Project()->GetGuid()));
    EXPECT_FALSE(CanPasteModelData(*klass, clipboard));
    EXPECT_TRUE(CanPasteModelData(*Project(), clipboard));
    clipboard.WriteModelData(statechart);
    EXPECT_FALSE(CanPasteModelData(*Project(), clipboard));
    FreeObject(roles);
}

} // namespace
