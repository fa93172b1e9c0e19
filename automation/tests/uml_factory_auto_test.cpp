/*
 * Drives the UML factory through its automation interfaces and checks the result on the model and
 * view objects behind the wrappers. The base fixture activates the application and fetches the
 * factory and the project; the derived ones add a caller that works by name through IDispatch, and
 * a class diagram with two class views. A typical test notes the undo count, calls the factory,
 * unwraps the result and compares its owner, references or edge ends. Refusals are checked for
 * their error text and for leaving the undo history as it was.
 */
#include "appcore/application/morvane_application.h"
#include "automation/server/automation_server.h"
#include "automation/tests/automation_fixture.h"
#include "automation/wrappers/auto_wrapper.h"
#include "framework/model/model.h"
#include "framework/views/diagram_view.h"
#include "framework/views/edge_view.h"
#include "nls/messages/message_table.h"
#include "platform/mcom/activation.h"
#include "platform/mcom/variant.h"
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
        // The class has to be registered before the activation below can find it.
        TAutomationServer::RegisterClassFactory();
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // use these pointers without checking them.
        ASSERT_EQ(CoCreateInstance(CLSID_MorvaneApplication, nullptr, CLSCTX_LOCAL_SERVER,
                      IID_IMorvaneApplication, Application.ReceiveVoid()),
            S_OK);
        ASSERT_EQ(Application->get_UMLFactory(Factory.Receive()), S_OK);
        ASSERT_EQ(Application->GetProject(ProjectWrapper.Receive()), S_OK);
    }
    void TearDown() override
    {
        // Released here, in the reverse order of SetUp, because the members themselves are
        // destroyed after TearDown. By then the base fixture has already taken its own state down.
        ProjectWrapper = nullptr;
        Factory = nullptr;
        Application = nullptr;
        AutomationTest::TearDown();
    }

    // Asks the wrapper for the name as a client would, whereas ModelOf reaches past it to the
    // object.
    static std::string ClassNameOf(IElement* element)
    {
        WideString name;
        element->GetClassName(name.Receive());
        return name.ToUtf8();
    }
    // Gives null when the object behind the wrapper is not a model, for instance a view.
    static PModel* ModelOf(IUnknown* wrapper) { return dynamic_cast<PModel*>(ObjectOf(wrapper)); }

    ComPtr<IMorvaneApplication> Application;
    ComPtr<IUMLFactory> Factory;
    // The automation side of the project; the tests compare owners with Project, the model object
    // behind it.
    ComPtr<IUMLProject> ProjectWrapper;
};

TEST_F(UMLFactoryAutoTest, ModelMembersCreateTheirKindInTheOwnerAsOneUndoStep)
{
    struct Case {
        const char* Member;
        const char* MetaClass;
        // One signature for all cases, so a single loop can create and check elements of different
        // interfaces.
        std::function<HRESULT(IUMLFactory&, IUMLProject*, IElement**)> Create;
    };
    const Case cases[] = {
        { "CreateClass", "UMLClass",
            [](IUMLFactory& f, IUMLProject* o, IElement** r) {
                // The cast changes the type but not the pointer, so it relies on the vtable of
                // IUMLClass beginning with the members of IElement. The loop later calls
                // GetClassName through that prefix.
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
        // Read anew for each case, since the creations add up: if the first case takes the count
        // from 0 to 1, the second must take it from 1 to 2.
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
    // Both ends are classes, so swapped arguments would succeed just as well. The two references
    // checked below are what tells parent from child.
    ASSERT_EQ(Factory->CreateGeneralization(
                  ProjectWrapper.Get(), parent.Get(), child.Get(), generalization.Receive()),
        S_OK);
    PModel* made = ModelOf(generalization.Get());
    EXPECT_EQ(made->MOF_GetReference("Parent"), ModelOf(parent.Get()));
    EXPECT_EQ(made->MOF_GetReference("Child"), ModelOf(child.Get()));

    // A qualifier asked of a class is an attribute of the class.
    ComPtr<IUMLAttribute> attribute;
    // The cast satisfies the C++ signature and nothing more: the object behind the pointer is
    // still a class, and the factory has to find that out at run time.
    ASSERT_EQ(
        Factory->CreateQualifier(reinterpret_cast<IUMLAssociationEnd*>(parent.Get()), attribute.Receive()),
        S_OK);
    EXPECT_EQ(ModelOf(attribute.Get())->MOF_GetReference("Owner"), ModelOf(parent.Get()));
}

TEST_F(UMLFactoryAutoTest, OwnersThatNameNothingCreateNothingAndNullOwnersFail)
{
    ComPtr<IUMLClass> gone;
    ASSERT_EQ(Factory->CreateClass(ProjectWrapper.Get(), gone.Receive()), S_OK);
    // The wrapper is still held while its element is deleted and the history cleared, so the
    // factory receives a live wrapper with no element behind it.
    App->DeleteModel(ModelOf(gone.Get()));
    App->ClearHistory();
    // Read after the setup, so creating and deleting the class does not count against the
    // refusals.
    const int before = UndoCount();
    ComPtr<IUMLClass> created;
    // A wrapper whose element has ended is refused as its own members refuse it.
    EXPECT_EQ(
        Factory->CreateClass(reinterpret_cast<IUMLNamespace*>(gone.Get()), created.Receive()), E_UNEXPECTED);
    // The refusals in this test share one HRESULT, so the text is what tells a vanished element
    // from an owner of the wrong kind.
    EXPECT_EQ(ErrorText(), "The object of this automation object no longer exists");
    EXPECT_FALSE(created);
    ComPtr<IUMLPackage> detached;
    EXPECT_EQ(Factory->CreatePackage(nullptr, detached.Receive()), E_UNEXPECTED);
    EXPECT_FALSE(detached);
    EXPECT_EQ(UndoCount(), before);

    // The factory's own checks: an operation cannot own a class.
    ComPtr<IUMLOperation> operation;
    // A creation that succeeds and so changes the undo history; the comparison with the earlier
    // count has to stay ahead of it.
    ASSERT_EQ(Factory->CreateOperation(
                  reinterpret_cast<IUMLClassifier*>(ProjectWrapper.Get()), operation.Receive()),
        S_OK);
    EXPECT_EQ(Factory->CreateClass(reinterpret_cast<IUMLNamespace*>(operation.Get()), created.Receive()),
        E_UNEXPECTED);
    EXPECT_EQ(ErrorText(), MessageText(TMessageKey::ERR_FACTORY_PARAM));
}

// Scripts call late-bound: an element of another interface than the one declared passes when
// it is an element, and the factory's own rules decide what it makes of it.
class UMLFactoryLateBoundTest : public UMLFactoryAutoTest {
protected:
    // Calls the factory's member `name` with one object, as a script does.
    HRESULT Call(const char* name, IUnknown* argument, ComPtr<IDispatch>& created)
    {
        const WideString text(name);
        // Points into the buffer of text, which must stay alive until the name has been looked up.
        OLECHAR* names[] = { text.Get() };
        DISPID id = DISPID_UNKNOWN;
        // An unknown name returns before anything is invoked, leaving created and ExceptionText as
        // they were.
        if (const HRESULT hr = Factory->GetIDsOfNames(IID_NULL, names, 1, 0, &id); FAILED(hr))
            return hr;
        VARIANT value;
        VariantInit(&value);
        // Tagged as a dispatch pointer though filled through punkVal, which shares the same union
        // storage. The argument must therefore be a pointer to an interface derived from
        // IDispatch.
        value.vt = VT_DISPATCH;
        value.punkVal = argument;
        // Gives the variant a reference of its own. VariantClear releases one, and without this
        // line that would be the caller's.
        argument->AddRef();
        // One positional argument and no named ones.
        DISPPARAMS params { &value, nullptr, 1, 0 };
        VARIANT result;
        VariantInit(&result);
        EXCEPINFO exception {};
        UINT position = 99;
        // The result is kept rather than returned at once, so the variants and strings below are
        // released after a failure as well.
        const HRESULT hr
            = Factory->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, &result, &exception, &position);
        VariantClear(&value);
        // Invoke hands the exception's strings over to its caller. The description is adopted by a
        // WideString, which frees it, and the other two are freed by hand; SysFreeString accepts
        // null.
        ExceptionText = WideString::Adopt(exception.bstrDescription).ToUtf8();
        SysFreeString(exception.bstrSource);
        SysFreeString(exception.bstrHelpFile);
        // Emptied first, so a refused call cannot leave the object of an earlier call in place.
        created = nullptr;
        // The object has to be taken over before VariantClear gives up the reference held by the
        // result.
        if (result.vt == VT_DISPATCH && result.pdispVal)
            created = ComPtr<IDispatch>(result.pdispVal);
        VariantClear(&result);
        return hr;
    }

    // The description from the last call that got as far as Invoke. It carries the factory's own
    // refusals; a wrong argument type is read from ErrorText() instead.
    std::string ExceptionText;
};

TEST_F(UMLFactoryLateBoundTest, ElementsOfAnotherInterfaceAreTakenWhereTheFactoryAcceptsThem)
{
    PModel* order = Create("Class", "Order");
    // The surroundings are built directly on the application, so the late-bound calls under test
    // are the first use of the factory members here.
    PModel* machine = App->CreateModel(order, "StateMachine", 0, nullptr, nullptr, -1, nullptr);
    ASSERT_NE(machine, nullptr);
    // The state machine comes with its top state: nothing in this test creates it, yet the
    // reference must be set.
    PModel* top = dynamic_cast<PModel*>(machine->MOF_GetReference("Top"));
    PModel* idle = App->CreateModel(machine, "CompositeState", 0, nullptr, nullptr, -1, nullptr);
    PModel* busy = App->CreateModel(machine, "CompositeState", 0, nullptr, nullptr, -1, nullptr);
    PModel* transition = App->CreateModel(machine, "Transition", 0, idle, busy, -1, nullptr);
    ASSERT_TRUE(top && idle && busy && transition);

    struct Row {
        const char* Member;
        PModel* Argument;
        const char* MetaClass; // of the element made
        const char* OwnerReference; // the made element's reference to where it went
        PModel* Owner;
    };
    // Three kinds of substitution: members for state actions get a transition, CreateEffect gets a
    // state, and members that make states get the whole machine. In the last kind the new state
    // lands in the machine's top state. For CreateEffect with idle, the action made must name idle
    // as its EntryState.
    const Row rows[] = {
        { "CreateEntryAction", transition, "UMLUninterpretedAction", "Transition", transition },
        { "CreateDoAction", transition, "UMLUninterpretedAction", "Transition", transition },
        { "CreateExitAction", transition, "UMLUninterpretedAction", "Transition", transition },
        { "CreateEffect", idle, "UMLUninterpretedAction", "EntryState", idle },
        { "CreateQualifier", order, "UMLAttribute", "Owner", order },
        { "CreateCompositeState", machine, "UMLCompositeState", "ContainerState", top },
        { "CreateActionState", machine, "UMLActionState", "ContainerState", top },
        { "CreateSubactivityState", machine, "UMLSubactivityState", "ContainerState", top },
        { "CreatePseudostate", machine, "UMLPseudostate", "ContainerState", top },
        { "CreateFinalState", machine, "UMLFinalState", "ContainerState", top },
        { "CreateSubmachineState", machine, "UMLSubmachineState", "ContainerState", top },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Member);
        const int before = UndoCount();
        ComPtr<IDispatch> created;
        // The temporary wrapper lives until the end of the full expression, so it outlasts the
        // call that uses its raw pointer.
        ASSERT_EQ(Call(row.Member, Wrap<IElement>(row.Argument).Get(), created), S_OK) << ExceptionText;
        ASSERT_TRUE(created);
        PModel* made = ModelOf(created.Get());
        EXPECT_EQ(made->GetClassName(), row.MetaClass);
        // The reference name differs by row because the place decides the role: the same kind of
        // action hangs on a transition by Transition and on a state by EntryState.
        EXPECT_EQ(made->MOF_GetReference(row.OwnerReference), row.Owner);
        EXPECT_EQ(UndoCount(), before + 1);
    }
}

TEST_F(UMLFactoryLateBoundTest, RefusalsNameTheRuleOrTheArgument)
{
    PModel* order = Create("Class", "Order");
    PModel* operation = App->CreateModel(order, "Operation", 0, nullptr, nullptr, -1, nullptr);
    ASSERT_NE(operation, nullptr);
    // Read after the class and operation exist, so both refusals below are measured against a
    // settled history.
    const int before = UndoCount();
    ComPtr<IDispatch> created;
    // An element the factory does not take as the owner: its own rule says so.
    EXPECT_EQ(Call("CreateClass", Wrap<IElement>(operation).Get(), created), DISP_E_EXCEPTION);
    // DISP_E_EXCEPTION means the member itself ran and refused; its reason travels in the
    // exception record that Call unpacks.
    EXPECT_EQ(ExceptionText, MessageText(TMessageKey::ERR_FACTORY_PARAM));
    // An object that is no element at all: which argument of which member.
    EXPECT_EQ(Call("CreateEntryAction", Application.Get(), created), DISP_E_TYPEMISMATCH);
    // Here the argument fails conversion to the declared interface, so the error is a type
    // mismatch. The message counts arguments from 1 and gives the parameter's name.
    EXPECT_EQ(ErrorText(), "Type mismatch: argument 1 (AState) of CreateEntryAction");
    EXPECT_FALSE(created);
    EXPECT_EQ(UndoCount(), before);
}

TEST_F(UMLFactoryAutoTest, ASequenceDiagramOutsideAnInteractionIsOneUndoStepWithItsContainers)
{
    ComPtr<IUMLPackage> package;
    ASSERT_EQ(Factory->CreatePackage(ProjectWrapper.Get(), package.Receive()), S_OK);
    // Taken once the package exists, so the difference covers the diagram and whatever containers
    // are made for it.
    const int before = UndoCount();
    ComPtr<IUMLSequenceDiagram> diagram;
    // A package is passed where an interaction instance set is declared. The factory accepts it
    // and creates the missing container inside the package.
    ASSERT_EQ(Factory->CreateSequenceDiagram(
                  reinterpret_cast<IUMLInteractionInstanceSet*>(package.Get()), diagram.Receive()),
        S_OK);
    ASSERT_TRUE(diagram);
    EXPECT_EQ(UndoCount(), before + 1);
    // The container shows in the package's own collection, which proves that more than the diagram
    // was made within the single step.
    EXPECT_EQ(ModelOf(package.Get())->MOF_GetCollectionCount("OwnedCollaborationInstanceSets"), 1);
    // One Undo must take the container away together with the diagram, leaving no empty shell in
    // the package.
    ASSERT_EQ(Application->Undo(), S_OK);
    EXPECT_EQ(ModelOf(package.Get())->MOF_GetCollectionCount("OwnedCollaborationInstanceSets"), 0);
}

// A class diagram in the project showing classes A (at the origin) and B.
class UMLFactoryViewAutoTest : public UMLFactoryAutoTest {
protected:
    void SetUp() override
    {
        UMLFactoryAutoTest::SetUp();
        // The order follows the dependencies: the diagram before its view, and the classes before
        // the class views that show them.
        ASSERT_EQ(Factory->CreateClassDiagram(ProjectWrapper.Get(), Diagram.Receive()), S_OK);
        ASSERT_EQ(Diagram->get_DiagramView(DiagramView.Receive()), S_OK);
        ASSERT_EQ(Factory->CreateClass(ProjectWrapper.Get(), A.Receive()), S_OK);
        ASSERT_EQ(Factory->CreateClass(ProjectWrapper.Get(), B.Receive()), S_OK);
        ASSERT_EQ(Factory->CreateClassView(Declared(), A.Get(), ViewA.Receive()), S_OK);
        ASSERT_EQ(Factory->CreateClassView(Declared(), B.Get(), ViewB.Receive()), S_OK);
        ASSERT_TRUE(ViewA && ViewB);
    }
    void TearDown() override
    {
        // Views go before the models they show and before their diagram. The base fixture comes
        // last, as it releases the factory and the application.
        ViewA = ViewB = nullptr;
        A = B = nullptr;
        DiagramView = nullptr;
        Diagram = nullptr;
        UMLFactoryAutoTest::TearDown();
    }
    // The diagram hands out an IDiagramView while the factory declares IUMLDiagramView. The cast
    // adds no reference, so the result is valid as long as DiagramView is held.
    IUMLDiagramView* Declared() const { return reinterpret_cast<IUMLDiagramView*>(DiagramView.Get()); }
    // Counts on the view object itself, so a view left behind by a refused call is noticed even
    // though no wrapper was returned.
    int ViewCount() const
    {
        return dynamic_cast<PDiagramView*>(ObjectOf(DiagramView.Get()))->GetOwnedViewCount();
    }
    // Gives null for a view that is not an edge.
    static PEdgeView* EdgeOf(IUnknown* wrapper) { return dynamic_cast<PEdgeView*>(ObjectOf(wrapper)); }

    ComPtr<IUMLClassDiagram> Diagram;
    ComPtr<IDiagramView> DiagramView;
    ComPtr<IUMLClass> A;
    ComPtr<IUMLClass> B;
    ComPtr<IUMLClassView> ViewA;
    ComPtr<IUMLClassView> ViewB;
};

TEST_F(UMLFactoryViewAutoTest, EdgeViewsJoinTheirEndsInTheMembersRoles)
{
    ComPtr<IUMLAssociation> association;
    ComPtr<IUMLGeneralization> generalization;
    ASSERT_EQ(
        Factory->CreateAssociation(ProjectWrapper.Get(), A.Get(), B.Get(), association.Receive()), S_OK);
    ASSERT_EQ(Factory->CreateGeneralization(ProjectWrapper.Get(), A.Get(), B.Get(), generalization.Receive()),
        S_OK);
    // Read after the two models are made, so the final comparison counts views alone.
    const int before = UndoCount();

    ComPtr<IUMLAssociationView> associationView;
    ASSERT_EQ(Factory->CreateAssociationView(
                  Declared(), association.Get(), ViewA.Get(), ViewB.Get(), associationView.Receive()),
        S_OK);
    ASSERT_TRUE(associationView);
    // For an association the argument order is the direction of the edge: first the tail, then the
    // head.
    EXPECT_EQ(EdgeOf(associationView.Get())->GetTail(), ObjectOf(ViewA.Get()));
    EXPECT_EQ(EdgeOf(associationView.Get())->GetHead(), ObjectOf(ViewB.Get()));
    // Parent first, but the edge runs from the child.
    ComPtr<IUMLGeneralizationView> generalizationView;
    ASSERT_EQ(Factory->CreateGeneralizationView(
                  Declared(), generalization.Get(), ViewA.Get(), ViewB.Get(), generalizationView.Receive()),
        S_OK);
    // ViewA and ViewB were passed in the same order as for the association, yet tail and head come
    // out reversed.
    EXPECT_EQ(EdgeOf(generalizationView.Get())->GetTail(), ObjectOf(ViewB.Get()));
    EXPECT_EQ(EdgeOf(generalizationView.Get())->GetHead(), ObjectOf(ViewA.Get()));

    ComPtr<IUMLNoteView> note;
    ComPtr<IUMLNoteLinkView> link;
    ASSERT_EQ(Factory->CreateNoteView(Declared(), note.Receive()), S_OK);
    ASSERT_EQ(Factory->CreateNoteLinkView(Declared(), note.Get(), ViewA.Get(), link.Receive()), S_OK);
    ASSERT_TRUE(link);
    // Drawn from the note to the other view.
    EXPECT_EQ(EdgeOf(link.Get())->GetTail(), ObjectOf(note.Get()));
    EXPECT_EQ(EdgeOf(link.Get())->GetHead(), ObjectOf(ViewA.Get()));
    // Four views were made, for the association, the generalization, the note and the note link,
    // at one undo step each. A count of 6 before has to be 10 now.
    EXPECT_EQ(UndoCount(), before + 4);
}

TEST_F(UMLFactoryViewAutoTest, AViewOfAnotherInterfaceIsRefusedBeforeItIsMade)
{
    ComPtr<IUMLUseCase> useCase;
    ComPtr<IUMLAttribute> attribute;
    ASSERT_EQ(Factory->CreateUseCase(ProjectWrapper.Get(), useCase.Receive()), S_OK);
    ASSERT_EQ(Factory->CreateAttribute(A.Get(), attribute.Receive()), S_OK);
    const int before = UndoCount();
    // Two counts are kept because they catch different leftovers: a view that stayed on the
    // diagram and a step that stayed in the history.
    const int views = ViewCount();
    struct Case {
        const char* Name;
        // The out pointer is supplied by the loop, so a view returned by mistake is seen there and
        // released with its ComPtr.
        std::function<HRESULT(IUMLClassView**)> Create;
        const char* Error;
    };
    const Case cases[] = {
        { "a use case as a class",
            [&](IUMLClassView** r) {
                // The cast gets a use case past the compiler, so the mismatch between its view and
                // IUMLClassView has to be found at run time.
                return Factory->CreateClassView(Declared(), reinterpret_cast<IUMLClass*>(useCase.Get()), r);
            },
            "Interface not supported" },
        { "an attribute, which no view shows",
            [&](IUMLClassView** r) {
                // This fails for another reason than the use case: an attribute has no view of its
                // own on the diagram, hence the different text.
                return Factory->CreateClassView(Declared(), reinterpret_cast<IUMLClass*>(attribute.Get()), r);
            },
            "No view of this element can be made on this diagram" },
        { "no model", [&](IUMLClassView** r) { return Factory->CreateClassView(Declared(), nullptr, r); },
            "The model of a new view is required" },
        { "no diagram view", [&](IUMLClassView** r) { return Factory->CreateClassView(nullptr, A.Get(), r); },
            "The diagram view of a new view is required" },
    };
    for (const Case& c : cases) {
        ComPtr<IUMLClassView> view;
        // The four cases share one HRESULT, so the error text checked next is what tells them
        // apart.
        EXPECT_EQ(c.Create(view.Receive()), E_UNEXPECTED) << c.Name;
        EXPECT_EQ(ErrorText(), c.Error) << c.Name;
        EXPECT_FALSE(view) << c.Name;
        EXPECT_EQ(ViewCount(), views) << c.Name;
        EXPECT_EQ(UndoCount(), before) << c.Name;
    }
    // A diagram view that names nothing makes nothing and is no failure.
    ComPtr<IUMLClassView> none;
    // A class stands in for the diagram view. Unlike the null diagram view above, this returns
    // S_OK with an empty result, so a caller has to test the pointer as well as the HRESULT.
    EXPECT_EQ(
        Factory->CreateClassView(reinterpret_cast<IUMLDiagramView*>(A.Get()), A.Get(), none.Receive()), S_OK);
    EXPECT_FALSE(none);
}

TEST_F(UMLFactoryViewAutoTest, ObjectViewsFollowTheDiagramKind)
{
    ComPtr<IUMLSequenceDiagram> sequence;
    // The project is no interaction instance set, so the factory makes the containers, as in the
    // test of the single undo step.
    ASSERT_EQ(Factory->CreateSequenceDiagram(
                  reinterpret_cast<IUMLInteractionInstanceSet*>(ProjectWrapper.Get()), sequence.Receive()),
        S_OK);
    ComPtr<IDiagramView> sequenceView;
    ASSERT_EQ(sequence->get_DiagramView(sequenceView.Receive()), S_OK);
    ComPtr<IModel> owner;
    // The diagram's owner is the container the factory has just made. The object goes there so
    // that it belongs with the diagram that will show it.
    ASSERT_EQ(sequence->get_DiagramOwner(owner.Receive()), S_OK);
    ComPtr<IUMLObject> object;
    ASSERT_EQ(
        Factory->CreateObject(reinterpret_cast<IUMLCollaborationInstanceSet*>(owner.Get()), object.Receive()),
        S_OK);
    ComPtr<IUMLColObjectView> collaborationKind;
    // The object is valid and so is the diagram; what fails is the declared result, since a
    // sequence diagram shows objects with another kind of view than IUMLColObjectView.
    EXPECT_EQ(Factory->CreateObjectView(reinterpret_cast<IUMLDiagramView*>(sequenceView.Get()), object.Get(),
                  collaborationKind.Receive()),
        E_UNEXPECTED);
    EXPECT_EQ(ErrorText(), "Interface not supported");
    ComPtr<IUMLSeqObjectView> sequenceKind;
    // The same object on the same diagram succeeds once the member for sequence views is used,
    // which shows that the refusal above came from the view's interface.
    ASSERT_EQ(Factory->CreateSeqObjectView(reinterpret_cast<IUMLSequenceDiagramView*>(sequenceView.Get()),
                  object.Get(), sequenceKind.Receive()),
        S_OK);
    EXPECT_TRUE(sequenceKind);
}

} // namespace
