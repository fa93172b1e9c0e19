/*
 * Creates diagrams by kind name under different owners and checks where they end up. Static kinds
 * sit directly in the owner, while interaction and state kinds may need a container first; the
 * factory makes it and reports the outermost new one through the Created reference, or null if
 * none was needed. Each call to Make overwrites Created, so a test must read it before the next
 * call. Refused requests have to throw and leave the number of live elements as it was.
 */
#include "appcore/factory/uml_factory.h"
#include "appcore/factory/uml_factory_errors.h"
#include "appcore/factory/uml_view_defaults.h"
#include "appcore/tests/command_fixture.h"
#include "framework/model/meta_class.h"
#include "framework/model/meta_exceptions.h"
#include "framework/views/diagram_view.h"
#include "umlmodel/generated/uml_classes.h"

#include <string>

namespace {

class UMLFactoryDiagramTest : public CommandTest {
protected:
    void TearDown() override
    {
        // UMLViewDefaults hands out shared state that one of the tests changes, so it goes back to
        // a fresh value here; otherwise later tests would build diagrams with the altered
        // settings.
        UMLViewDefaults() = TUMLViewDefaults();
        CommandTest::TearDown();
    }
    PUMLDiagram* Make(PModel* owner, std::string_view kind)
    {
        return Factory.CreateDiagramByKind(owner, kind, Created);
    }
    static int Live(const std::string& metaClass)
    {
        return GlobalMetaModel()->FindMetaClass(metaClass)->GetInclusiveInstanceCount();
    }

    PUMLFactory Factory;
    PModel* Created = nullptr;
};

TEST_F(UMLFactoryDiagramTest, StaticDiagramsGoWithTheOwner)
{
    for (const char* kind : { "ClassDiagram", "UseCaseDiagram", "ComponentDiagram", "DeploymentDiagram" }) {
        PUMLDiagram* diagram = Make(Package, kind);
        ASSERT_NE(diagram, nullptr) << kind;
        EXPECT_EQ(Created, nullptr);
        EXPECT_EQ(diagram->GetDiagramOwner(), Package);
        EXPECT_EQ(diagram->GetName(), std::string(kind) + "1");
        ASSERT_NE(diagram->GetDiagramView(), nullptr);
        EXPECT_EQ(diagram->GetDiagramView()->GetClassName(), "UML" + std::string(kind) + "View");
    }
    // Numbering is per kind: the four diagrams above all ended in 1, and a second class diagram in
    // the same package gets 2.
    EXPECT_EQ(Make(Package, "ClassDiagram")->GetName(), "ClassDiagram2");
}

TEST_F(UMLFactoryDiagramTest, SequenceDiagramInAPackageMakesBothInstanceSets)
{
    // Set before the diagram is made, because the factory copies this default into the new
    // diagram; the value 1 reads back below as "mskTypeOnly".
    UMLViewDefaults().MessageSignature = 1;
    PUMLDiagram* diagram = Make(Package, "SequenceDiagram");
    auto* set = dynamic_cast<PUMLCollaborationInstanceSet*>(Created);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->PModel::GetOwner(), Package);
    EXPECT_EQ(set->GetName(), "CollaborationInstanceSet1");
    ASSERT_EQ(set->GetInteractionInstanceSetCount(), 1);
    EXPECT_EQ(diagram->GetDiagramOwner(), set->GetInteractionInstanceSetAt(0));
    EXPECT_EQ(diagram->MOF_GetAttribute("ShowSequenceNumber"), "True");
    EXPECT_EQ(diagram->MOF_GetAttribute("MessageSignature"), "mskTypeOnly");
    EXPECT_EQ(diagram->MOF_GetAttribute("ShowActivation"), "True");

    // Starting from an instance set, only the inner level is missing, so Created is now the
    // interaction instance set itself.
    PUMLDiagram* inSet = Make(set, "CollaborationDiagram");
    ASSERT_NE(Created, nullptr);
    EXPECT_EQ(Created->GetClassName(), "UMLInteractionInstanceSet");
    EXPECT_EQ(inSet->GetDiagramOwner(), Created);
    // Kept in a local because the following call finds a suitable owner, makes no container and
    // sets Created to null.
    PModel* interactions = Created;
    Make(interactions, "SequenceDiagram");
    EXPECT_EQ(Created, nullptr);
}

TEST_F(UMLFactoryDiagramTest, RoleAndStateDiagramsMakeTheirContainers)
{
    PUMLClass* c = NewClass("C");
    PUMLDiagram* roles = Make(c, "CollaborationRoleDiagram");
    auto* collaboration = dynamic_cast<PUMLCollaboration*>(Created);
    ASSERT_NE(collaboration, nullptr);
    EXPECT_EQ(roles->GetDiagramOwner(), collaboration->GetInteractionAt(0));
    EXPECT_FALSE(roles->GetMetaClass()->ExistsAttribute("ShowActivation"));
    EXPECT_EQ(roles->MOF_GetAttribute("ShowSequenceNumber"), "True");

    PUMLDiagram* chart = Make(c, "StatechartDiagram");
    auto* machine = dynamic_cast<PUMLStateMachine*>(Created);
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(machine->GetTop()->GetName(), "TOP");
    EXPECT_EQ(chart->GetDiagramOwner(), machine);
    // The machine can hold the chart directly, and the first chart already took number 1 in it.
    PUMLDiagram* sameMachine = Make(machine, "StatechartDiagram");
    EXPECT_EQ(Created, nullptr);
    EXPECT_EQ(sameMachine->GetName(), "StatechartDiagram2");

    Make(c, "ActivityDiagram");
    EXPECT_EQ(Created->GetClassName(), "UMLActivityGraph");
}

TEST_F(UMLFactoryDiagramTest, RefusedDiagramsLeaveNothingBehind)
{
    auto* attribute = New<PUMLAttribute>("UMLAttribute");
    NewClass("C")->AddAttribute(attribute);
    PUMLDiagram* diagram = Make(Package, "ClassDiagram");
    // The baseline is taken after all valid objects exist, so any later difference comes from a
    // refused call.
    const int elements = Live("Element");
    EXPECT_THROW(Make(Package, "Nonsense"), EMetaClassifierNotExist);
    // "Model" is a kind the factory knows for model elements, but as a diagram kind it is refused
    // like an unknown word.
    EXPECT_THROW(Make(Package, "Model"), EMetaClassifierNotExist);
    EXPECT_THROW(Make(attribute, "SequenceDiagram"), EUMLFactoryParamError);
    EXPECT_THROW(Make(diagram, "StatechartDiagram"), EUMLFactoryParamError) << "no model element";
    EXPECT_EQ(Live("Element"), elements);
    EXPECT_EQ(Created, nullptr);
}

} // namespace
