#include "appcore/application/morvane_application.h"
#include "automation/server/automation_server.h"
#include "automation/tests/automation_fixture.h"
#include "automation/wrappers/auto_wrapper.h"
#include "framework/model/model.h"
#include "nls/messages/message_table.h"
#include "platform/mcom/activation.h"
#include "platform/mcom/wide_string.h"
#include "umlmodel/generated/uml_project.h"

#include <functional>

using namespace MORVANE;

namespace {

class UMLFactoryAutoTest : public AutomationTest {
protected:
    void SetUp() override
    {
        AutomationTest::SetUp();
        TAutomationServer::RegisterClassFactory();
        ASSERT_EQ(CoCreateInstance(CLSID_MorvaneApplication, nullptr, CLSCTX_LOCAL_SERVER,
                      IID_IMorvaneApplication, Application.ReceiveVoid()),
            S_OK);
        ASSERT_EQ(Application->get_UMLFactory(Factory.Receive()), S_OK);
        ASSERT_EQ(Application->GetProject(ProjectWrapper.Receive()), S_OK);
    }
    void TearDown() override
    {
        ProjectWrapper = nullptr;
        Factory = nullptr;
        Application = nullptr;
        AutomationTest::TearDown();
    }

    static std::string ClassNameOf(IElement* element)
    {
        WideString name;
        element->GetClassName(name.Receive());
        return name.ToUtf8();
    }
    static PModel* ModelOf(IUnknown* wrapper) { return dynamic_cast<PModel*>(ObjectOf(wrapper)); }

    ComPtr<IMorvaneApplication> Application;
    ComPtr<IUMLFactory> Factory;
    ComPtr<IUMLProject> ProjectWrapper;
};

TEST_F(UMLFactoryAutoTest, ModelMembersCreateTheirKindInTheOwnerAsOneUndoStep)
{
    struct Case {
        const char* Member;
        const char* MetaClass;
        std::function<HRESULT(IUMLFactory&, IUMLProject*, IElement**)> Create;
    };
    const Case cases[] = {
        { "CreateClass", "UMLClass",
            [](IUMLFactory& f, IUMLProject* o, IElement** r) {
                return f.CreateClass(o, reinterpret_cast<IUMLClass**>(r));
            } },
        { "CreatePackage", "UMLPackage",
            [](IUMLFactory& f, IUMLProject* o, IElement** r) {
                return f.CreatePackage(o, reinterpret_cast<IUMLPackage**>(r));
            } },
        { "CreateActor", "UMLActor",
            [](IUMLFactory& f, IUMLProject* o, IElement** r) {
                return f.CreateActor(o, reinterpret_cast<IUMLActor**>(r));
            } },
        { "CreateStateMachine", "UMLStateMachine",
            [](IUMLFactory& f, IUMLProject* o, IElement** r) {
                return f.CreateStateMachine(o, reinterpret_cast<IUMLStateMachine**>(r));
            } },
        { "CreateClassDiagram", "UMLClassDiagram",
            [](IUMLFactory& f, IUMLProject* o, IElement** r) {
                return f.CreateClassDiagram(o, reinterpret_cast<IUMLClassDiagram**>(r));
            } },
    };
    for (const Case& c : cases) {
        const int before = UndoCount();
        ComPtr<IElement> created;
        ASSERT_EQ(c.Create(*Factory.Get(), ProjectWrapper.Get(), created.Receive()), S_OK) << c.Member;
        ASSERT_TRUE(created) << c.Member;
        EXPECT_EQ(ClassNameOf(created.Get()), c.MetaClass);
        EXPECT_EQ(ModelOf(created.Get())->GetOwner(), Project) << c.Member;
        EXPECT_EQ(UndoCount(), before + 1) << c.Member;
    }
}

TEST_F(UMLFactoryAutoTest, EndsTakeTheirRolesAndKindsDecideThePlace)
{
    ComPtr<IUMLClass> parent, child, other;
    ASSERT_EQ(Factory->CreateClass(ProjectWrapper.Get(), parent.Receive()), S_OK);
    ASSERT_EQ(Factory->CreateClass(ProjectWrapper.Get(), child.Receive()), S_OK);
    ComPtr<IUMLGeneralization> generalization;
    ASSERT_EQ(Factory->CreateGeneralization(
                  ProjectWrapper.Get(), parent.Get(), child.Get(), generalization.Receive()),
        S_OK);
    PModel* made = ModelOf(generalization.Get());
    EXPECT_EQ(made->MOF_GetReference("Parent"), ModelOf(parent.Get()));
    EXPECT_EQ(made->MOF_GetReference("Child"), ModelOf(child.Get()));

    // A qualifier asked of a class is an attribute of the class.
    ComPtr<IUMLAttribute> attribute;
    ASSERT_EQ(
        Factory->CreateQualifier(reinterpret_cast<IUMLAssociationEnd*>(parent.Get()), attribute.Receive()),
        S_OK);
    EXPECT_EQ(ModelOf(attribute.Get())->MOF_GetReference("Owner"), ModelOf(parent.Get()));
}

TEST_F(UMLFactoryAutoTest, OwnersThatNameNothingCreateNothingAndNullOwnersFail)
{
    ComPtr<IUMLClass> gone;
    ASSERT_EQ(Factory->CreateClass(ProjectWrapper.Get(), gone.Receive()), S_OK);
    App->DeleteModel(ModelOf(gone.Get()));
    App->ClearHistory();
    const int before = UndoCount();
    ComPtr<IUMLClass> created;
    // A wrapper whose element has ended names nothing.
    EXPECT_EQ(Factory->CreateClass(reinterpret_cast<IUMLNamespace*>(gone.Get()), created.Receive()), S_OK);
    EXPECT_FALSE(created);
    ComPtr<IUMLPackage> detached;
    EXPECT_EQ(Factory->CreatePackage(nullptr, detached.Receive()), E_UNEXPECTED);
    EXPECT_FALSE(detached);
    EXPECT_EQ(UndoCount(), before);

    // The factory's own checks: an operation cannot own a class.
    ComPtr<IUMLOperation> operation;
    ASSERT_EQ(Factory->CreateOperation(
                  reinterpret_cast<IUMLClassifier*>(ProjectWrapper.Get()), operation.Receive()),
        S_OK);
    EXPECT_EQ(Factory->CreateClass(reinterpret_cast<IUMLNamespace*>(operation.Get()), created.Receive()),
        E_UNEXPECTED);
    EXPECT_EQ(ErrorText(), MessageText(TMessageKey::ERR_FACTORY_PARAM));
}

TEST_F(UMLFactoryAutoTest, ASequenceDiagramOutsideAnInteractionIsOneUndoStepWithItsContainers)
{
    ComPtr<IUMLPackage> package;
    ASSERT_EQ(Factory->CreatePackage(ProjectWrapper.Get(), package.Receive()), S_OK);
    const int before = UndoCount();
    ComPtr<IUMLSequenceDiagram> diagram;
    ASSERT_EQ(Factory->CreateSequenceDiagram(
                  reinterpret_cast<IUMLInteractionInstanceSet*>(package.Get()), diagram.Receive()),
        S_OK);
    ASSERT_TRUE(diagram);
    EXPECT_EQ(UndoCount(), before + 1);
    EXPECT_EQ(ModelOf(package.Get())->MOF_GetCollectionCount("OwnedCollaborationInstanceSets"), 1);
    ASSERT_EQ(Application->Undo(), S_OK);
    EXPECT_EQ(ModelOf(package.Get())->MOF_GetCollectionCount("OwnedCollaborationInstanceSets"), 0);
}

} // namespace
