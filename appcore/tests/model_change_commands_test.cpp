/*
 * Runs the commands that edit existing model elements and checks the model after the run, after
 * undo and often after redo. The fixture builds a class with three attributes, and the tests hand
 * commands to Run and step back and forth through the shared Engine. Much of the checking concerns
 * order and links from the other side: an undo has to bring back the place of an item in a list
 * and the partner of a reference, not just a value. Refused commands are checked to leave the
 * model as it was, and the collection edits share one table of cases. The action kind tests extend
 * the fixture with a message that holds a call action.
 */
#include "appcore/commands/change_action_kind_command.h"
#include "appcore/commands/change_models_commands.h"
#include "appcore/commands/change_type_expression_command.h"
#include "appcore/commands/collection_item_commands.h"
#include "appcore/tests/command_fixture.h"
#include "umlmodel/generated/uml_association_class.h"
#include "umlmodel/generated/uml_attribute.h"
#include "umlmodel/generated/uml_call_action.h"
#include "umlmodel/generated/uml_class.h"
#include "umlmodel/generated/uml_component.h"
#include "umlmodel/generated/uml_message.h"
#include "umlmodel/generated/uml_node.h"
#include "umlmodel/generated/uml_operation.h"
#include "umlmodel/generated/uml_package.h"
#include "umlmodel/generated/uml_parameter.h"
#include "umlmodel/generated/uml_send_action.h"
#include "umlmodel/generated/uml_stimulus.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// Starts each test with class A holding x, y, z in that order. The setup edits the model directly,
// not through commands, so the history holds nothing of it.
class ModelChangeTest : public CommandTest {
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        A = NewClass("A");
        for (const char* name : { "x", "y", "z" }) {
            auto* attribute = New<PUMLAttribute>("UMLAttribute");
            attribute->SetName(name);
            A->AddAttribute(attribute);
        }
    }

    // The index is looked up at the time of the call, so after a command has moved items the same
    // index gives another attribute: with x deleted, Attr(0) is y.
    PUMLAttribute* Attr(int index) const { return A->GetAttributeAt(index); }
    // The names of the class's attributes.
    static std::string Attributes(const PUMLClass* c)
    {
        // Names are joined without a separator, which stays readable only while each name is one
        // letter; "zxy" then shows both content and order.
        std::string names;
        for (int i = 0; i < c->GetAttributeCount(); ++i)
            names += c->GetAttributeAt(i)->GetName();
        return names;
    }
    template <class T> T* Make() { return new T; }

    PUMLClass* A = nullptr;
};

TEST_F(ModelChangeTest, AttributeChangeUndoesEachModelsOwnValue)
{
    // The new class keeps its default visibility, which the check after the undo expects to be
    // vkPublic. The three models thus start from three different values, and an undo that restored
    // one common value would fail.
    PUMLClass* b = NewClass("B");
    PUMLClass* c = NewClass("C");
    A->SetVisibility(vkProtected);
    c->SetVisibility(vkPackage);
    auto* command = Make<PChangeModelsAttributeCommand>();
    command->Initialize(SetOf({ A, b, c }), "Visibility", "vkPrivate");
    int notified = 0;
    command->OnModelsChanged = [&](PCommand*, POrderedSet& models) { notified += models.GetCount(); };
    ASSERT_TRUE(Run(command));
    EXPECT_EQ(A->GetVisibility(), vkPrivate);
    EXPECT_EQ(b->GetVisibility(), vkPrivate);
    EXPECT_EQ(c->GetVisibility(), vkPrivate);
    Engine.Undo();
    EXPECT_EQ(A->GetVisibility(), vkProtected);
    EXPECT_EQ(b->GetVisibility(), vkPublic);
    EXPECT_EQ(c->GetVisibility(), vkPackage);
    // Three models are reported by the run and three more by the undo, so the handler has to be
    // called in both directions.
    EXPECT_EQ(notified, 6);
}

TEST_F(ModelChangeTest, AttributeChangeSkipsModelsWithoutTheAttribute)
{
    auto* command = Make<PChangeModelsAttributeCommand>();
    // The package has no IsActive. It is passed over without making the command fail, and the
    // class beside it still changes.
    command->Initialize(SetOf({ Package, A }), "IsActive", "True");
    ASSERT_TRUE(Run(command));
    EXPECT_TRUE(A->GetIsActive());
    Engine.Undo();
    EXPECT_FALSE(A->GetIsActive());
}

TEST_F(ModelChangeTest, EmptyModelSetIsRefusedSilently)
{
    auto* attribute = Make<PChangeModelsAttributeCommand>();
    attribute->Initialize({}, "Name", "N");
    EXPECT_FALSE(Run(attribute));
    // An empty error text tells a refusal, where there is nothing to do, from a failure that has a
    // message to show.
    EXPECT_EQ(Engine.GetLastError(), "");
    auto* reference = Make<PChangeModelsReferenceCommand>();
    reference->Initialize({}, "Type_", A);
    EXPECT_FALSE(Run(reference));
}

TEST_F(ModelChangeTest, ReferenceUndoPutsModelsBackAtTheirPlaceInTheOldTarget)
{
    PUMLClass* type = NewClass("T");
    PUMLClass* other = NewClass("U");
    // Setting the type also enters the attribute in the type's own list of typed features, so that
    // list now reads x, y, z.
    for (int i = 0; i < 3; ++i)
        Attr(i)->SetType_(type);
    auto* command = Make<PChangeModelsReferenceCommand>();
    command->Initialize(SetOf({ Attr(0), Attr(1) }), "Type_", other);
    ASSERT_TRUE(Run(command));
    EXPECT_EQ(type->GetTypedFeatureCount(), 1);
    EXPECT_EQ(other->GetTypedFeatureCount(), 2);
    Engine.Undo();
    // After the run the old type lists only z. An undo that appended x and y would give z, x, y;
    // the loop asks for x, y, z, so each must return to its former index.
    ASSERT_EQ(type->GetTypedFeatureCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(type->GetTypedFeatureAt(i), Attr(i)) << i;
    EXPECT_EQ(other->GetTypedFeatureCount(), 0);
    Engine.Redo();
    EXPECT_EQ(Attr(1)->GetType_(), other);
}

TEST_F(ModelChangeTest, ReferenceUndoGivesAStolenPartnerBack)
{
    PUMLClass* b = NewClass("B");
    auto* associationClass = NewIn<PUMLAssociationClass>(Package, "UMLAssociationClass", "AC");
    associationClass->SetClassSide(A);
    auto* command = Make<PChangeModelsReferenceCommand>();
    // An association class has one class side, so giving it to b takes it from A, though A is not
    // among the models handed to the command. The undo has to restore that third element too.
    command->Initialize(SetOf({ b }), "AssociationClass", associationClass);
    ASSERT_TRUE(Run(command));
    EXPECT_EQ(associationClass->GetClassSide(), b);
    EXPECT_EQ(A->GetAssociationClass(), nullptr);
    Engine.Undo();
    EXPECT_EQ(associationClass->GetClassSide(), A);
    EXPECT_EQ(A->GetAssociationClass(), associationClass);
    EXPECT_EQ(b->GetAssociationClass(), nullptr);
}

// Each row edits the attributes x, y, z of class A (and of a class B with w) and checks the
// order after the command and after its undo.
struct CollectionCase {
    // Becomes the suffix of the test's name, so it must be unique and made of letters and digits
    // only, as GoogleTest requires.
    const char* Name;
    // A function rather than a finished command, because the table is built before a fixture
    // exists; the classes it works on are known only inside the running test.
    std::function<PCommand*(PUMLClass* a, PUMLClass* b)> Make;
    // Expected attribute names, joined as Attributes() gives them; an empty string means that the
    // class has none left.
    const char* AfterA;
    const char* AfterB;
};

// ModelChangeTest already brings in the test base class, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class CollectionCommandTest : public ModelChangeTest, public testing::WithParamInterface<CollectionCase> { };

TEST_P(CollectionCommandTest, UndoRestoresEveryPlace)
{
    // A second owner lets the cases that take an attribute from another class show both sides of
    // the move.
    PUMLClass* b = NewClass("B");
    auto* w = New<PUMLAttribute>("UMLAttribute");
    w->SetName("w");
    b->AddAttribute(w);
    ASSERT_TRUE(Run(GetParam().Make(A, b)));
    EXPECT_EQ(Attributes(A), GetParam().AfterA);
    EXPECT_EQ(Attributes(b), GetParam().AfterB);
    Engine.Undo();
    EXPECT_EQ(Attributes(A), "xyz");
    EXPECT_EQ(Attributes(b), "w");
    // The lists alone would not reveal an item that is back in place but still points to the wrong
    // owner.
    EXPECT_EQ(w->PModel::GetOwner(), b);
    Engine.Redo();
    EXPECT_EQ(Attributes(A), GetParam().AfterA);
    EXPECT_EQ(Attributes(b), GetParam().AfterB);
}

// Argument types are deduced from the call, so callers write std::string(...) and cast items to
// PElement* themselves. Returning the base pointer lets different commands share one table.
template <class T, class... Args> PCommand* Command(Args... args)
{
    auto* command = new T;
    command->Initialize(args...);
    return command;
}

INSTANTIATE_TEST_SUITE_P(Cases, CollectionCommandTest,
    testing::Values(CollectionCase { "DeleteFirst",
                        [](PUMLClass* a, PUMLClass*) {
                            // Deleting by index remembers the place: the undo gives "xyz", with x
                            // in front again.
                            return Command<PDeleteCollectionItemCommand>(a, std::string("Attributes"), 0);
                        },
                        "yz", "w" },
        CollectionCase { "InsertPresentItemElsewhere",
            [](PUMLClass* a, PUMLClass*) {
                // z is already in the list, so it is moved and not entered twice: xyz becomes zxy.
                return Command<PInsertCollectionItemCommand>(
                    a, std::string("Attributes"), 0, static_cast<PElement*>(a->GetAttributeAt(2)));
            },
            "zxy", "w" },
        CollectionCase { "AddPresentItem",
            [](PUMLClass* a, PUMLClass*) {
                // Adding an item that is already present moves it to the end.
                return Command<PAddCollectionItemCommand>(
                    a, std::string("Attributes"), static_cast<PElement*>(a->GetAttributeAt(0)));
            },
            "yzx", "w" },
        CollectionCase { "AddItemOfAnotherOwner",
            [](PUMLClass* a, PUMLClass* b) {
                // An attribute has one owner, so adding w here empties the other class.
                return Command<PAddCollectionItemCommand>(
                    a, std::string("Attributes"), static_cast<PElement*>(b->GetAttributeAt(0)));
            },
            "xyzw", "" },
        CollectionCase { "InsertItemOfAnotherOwner",
            [](PUMLClass* a, PUMLClass* b) {
                return Command<PInsertCollectionItemCommand>(
                    a, std::string("Attributes"), 1, static_cast<PElement*>(b->GetAttributeAt(0)));
            },
            "xwyz", "" },
        CollectionCase { "MoveFirstToLast",
            [](PUMLClass* a, PUMLClass*) {
                // The target index counts in the finished list: with x taken out, yz remains, and
                // x at index 2 gives yzx.
                return Command<PChangeCollectionItemOrderCommand>(
                    a, static_cast<PElement*>(a->GetAttributeAt(0)), std::string("Attributes"), 2);
            },
            "yzx", "w" },
        CollectionCase { "MoveToOwnIndex",
            [](PUMLClass* a, PUMLClass*) {
                // A move to the same index changes nothing but still counts as a successful
                // command.
                return Command<PChangeCollectionItemOrderCommand>(
                    a, static_cast<PElement*>(a->GetAttributeAt(1)), std::string("Attributes"), 1);
            },
            "xyz", "w" }),
    [](const testing::TestParamInfo<CollectionCase>& info) { return info.param.Name; });

// Unlike a deletion by index, a removal by item does not bring back the place: x was first, and
// after the undo the order is yzx.
TEST_F(ModelChangeTest, RemoveUndoAppendsTheItemAtTheEnd)
{
    auto* command = Make<PRemoveCollectionItemCommand>();
    command->Initialize(A, "Attributes", Attr(0));
    ASSERT_TRUE(Run(command));
    EXPECT_EQ(Attributes(A), "yz");
    Engine.Undo();
    EXPECT_EQ(Attributes(A), "yzx");
}

TEST_F(ModelChangeTest, RefusedCollectionEdits)
{
    PUMLClass* b = NewClass("B");
    auto* stranger = New<PUMLAttribute>("UMLAttribute");
    b->AddAttribute(stranger);
    // With three attributes the valid indexes are 0 to 2, so 3, the count itself, is already
    // refused. The stranger belongs to b, which must keep it when A is asked to remove or reorder
    // it.
    const std::vector<std::pair<const char*, PCommand*>> refused {
        { "add nothing",
            Command<PAddCollectionItemCommand>(A, std::string("Attributes"), (PElement*)nullptr) },
        { "insert nothing",
            Command<PInsertCollectionItemCommand>(A, std::string("Attributes"), 0, (PElement*)nullptr) },
        { "remove absent",
            Command<PRemoveCollectionItemCommand>(A, std::string("Attributes"), (PElement*)stranger) },
        { "delete past the end", Command<PDeleteCollectionItemCommand>(A, std::string("Attributes"), 3) },
        { "order to count",
            Command<PChangeCollectionItemOrderCommand>(A, (PElement*)Attr(0), std::string("Attributes"), 3) },
        { "order to negative",
            Command<PChangeCollectionItemOrderCommand>(
                A, (PElement*)Attr(0), std::string("Attributes"), -1) },
        { "order of an absent item",
            Command<PChangeCollectionItemOrderCommand>(
                A, (PElement*)stranger, std::string("Attributes"), 0) },
    };
    for (const auto& [what, command] : refused) {
        EXPECT_FALSE(Run(command)) << what;
        EXPECT_EQ(Engine.GetLastError(), "") << what;
    }
    EXPECT_EQ(Attributes(A), "xyz");
    EXPECT_EQ(stranger->PModel::GetOwner(), b);
    // A refused command leaves no entry in the history, so a later undo cannot meet an edit that
    // never took place.
    EXPECT_EQ(Engine.GetUndoCount(), 0);
}

TEST_F(ModelChangeTest, OrderChangeKeepsTheElementsPlaceInTheItemsOwnList)
{
    auto* first = NewIn<PUMLNode>(Package, "UMLNode", "N1");
    auto* second = NewIn<PUMLNode>(Package, "UMLNode", "N2");
    auto* component = NewIn<PUMLComponent>(Package, "UMLComponent", "C");
    auto* other = NewIn<PUMLComponent>(Package, "UMLComponent", "D");
    second->AddDeployedComponent(component);
    second->AddDeployedComponent(other);
    // Added to this node last, so the component's own list of locations reads second, first.
    first->AddDeployedComponent(component);
    ASSERT_EQ(component->GetDeploymentLocationAt(0), second);
    auto* command = Make<PChangeCollectionItemOrderCommand>();
    // Moves the component from index 0 to 1 within the second node. Done as a plain removal and
    // addition, this would also turn the component's own list into first, second; the checks hold
    // that list fixed through run and undo.
    command->Initialize(second, component, "DeployedComponents", 1);
    ASSERT_TRUE(Run(command));
    EXPECT_EQ(second->GetDeployedComponentAt(1), component);
    EXPECT_EQ(component->GetDeploymentLocationAt(0), second);
    Engine.Undo();
    EXPECT_EQ(second->GetDeployedComponentAt(0), component);
    EXPECT_EQ(component->GetDeploymentLocationAt(0), second);
    EXPECT_EQ(component->GetDeploymentLocationAt(1), first);
}

TEST_F(ModelChangeTest, TypeExpressionResolvesNormalisesAndUndoes)
{
    PUMLClass* customer = NewClass("Customer");
    PUMLClass* old = NewClass("Old");
    Attr(0)->SetTypeExpression("Old");
    Attr(0)->SetType_(old);
    // A second attribute of the old type makes the place matter: an undo that appended x would
    // leave y at index 0 of the old type's list.
    Attr(1)->SetType_(old);
    struct Case {
        std::string Text;
        PUMLClassifier* Given;
        std::string Expression;
        PUMLClassifier* Type;
    };
    // A path that resolves is shortened to the plain name, text that resolves to nothing is kept
    // while the type is cleared, and a given classifier wins over the text. Each round ends with
    // an undo, so each case starts from "Old".
    const std::vector<Case> cases {
        { "Package::Customer", nullptr, "Customer", customer },
        { "Customer", nullptr, "Customer", customer },
        { "Unknown", nullptr, "Unknown", nullptr },
        { "", nullptr, "", nullptr },
        { "ignored", customer, "Customer", customer },
    };
    for (const Case& c : cases) {
        auto* command = Make<PChangeTypeExpressionCommand>();
        command->Initialize(Attr(0), c.Text, c.Given);
        ASSERT_TRUE(Run(command)) << c.Text;
        EXPECT_EQ(Attr(0)->GetTypeExpression(), c.Expression) << c.Text;
        EXPECT_EQ(Attr(0)->GetType_(), c.Type) << c.Text;
        Engine.Undo();
        EXPECT_EQ(Attr(0)->GetTypeExpression(), "Old") << c.Text;
        EXPECT_EQ(old->GetTypedFeatureAt(0), Attr(0)) << c.Text;
    }
}

TEST_F(ModelChangeTest, TypeExpressionOfAParameterAndRefusalForOtherElements)
{
    auto* operation = New<PUMLOperation>("UMLOperation");
    A->AddOperation(operation);
    auto* parameter = New<PUMLParameter>("UMLParameter");
    operation->AddParameter(parameter);
    auto* command = Make<PChangeTypeExpressionCommand>();
    command->Initialize(parameter, "A", nullptr);
    ASSERT_TRUE(Run(command));
    EXPECT_EQ(parameter->GetType_(), A);
    auto* refused = Make<PChangeTypeExpressionCommand>();
    // A class has no type expression, so the command refuses it, whereas the attribute and the
    // parameter are accepted.
    refused->Initialize(A, "A", nullptr);
    EXPECT_FALSE(Run(refused));
}

// Links a message to a call action and the action to an operation of A, so that replacing the
// action has links on both sides to cut and to restore.
class ActionKindTest : public ModelChangeTest {
protected:
    void SetUp() override
    {
        ModelChangeTest::SetUp();
        Message = New<PUMLMessage>("UMLMessage");
        Call = New<PUMLCallAction>("UMLCallAction");
        Operation = New<PUMLOperation>("UMLOperation");
        A->AddOperation(Operation);
        Call->SetOperation(Operation);
        Message->SetAction(Call);
    }
    void TearDown() override
    {
        // The history goes first, while the message still exists, since its commands can hold
        // actions taken from or made for that message. The message was given no owner and is freed
        // by hand.
        Engine.ClearHistory();
        FreeObject(Message);
        ModelChangeTest::TearDown();
    }

    PUMLMessage* Message = nullptr;
    PUMLCallAction* Call = nullptr;
    PUMLOperation* Operation = nullptr;
};

TEST_F(ActionKindTest, SendReplacesTheCallActionAndUndoBringsItBack)
{
    auto* command = Make<PChangeActionKindCommand>();
    command->Initialize(Message, "SEND");
    std::vector<std::string> log;
    // The class name is read inside the handler, so the element must still be intact when this
    // event fires.
    command->OnElementsDeleting = [&](PCommand*, POrderedSet& models, POrderedSet& views) {
        log.push_back("deleting " + static_cast<PElement*>(models.GetAt(0))->GetClassName() + " "
            + std::to_string(views.GetCount()));
    };
    command->OnElementsDeleted = [&](PCommand*) { log.push_back("deleted"); };
    command->OnElementsCreated = [&](PCommand*, POrderedSet& models, POrderedSet&) {
        log.push_back("created " + static_cast<PElement*>(models.GetAt(0))->GetClassName());
    };
    ASSERT_TRUE(Run(command));
    auto* send = dynamic_cast<PUMLSendAction*>(Message->GetAction());
    ASSERT_NE(send, nullptr);
    EXPECT_EQ(Operation->GetCallActionCount(), 0);
    Engine.Undo();
    // The very same object returns, not a rebuilt one, and its link to the operation is restored
    // from both ends.
    EXPECT_EQ(Message->GetAction(), Call);
    EXPECT_EQ(Call->GetOperation(), Operation);
    EXPECT_EQ(Operation->GetCallActionAt(0), Call);
    Engine.Redo();
    // The redo puts back the send action made by the first run, so the pointer taken earlier
    // remains valid across the undo.
    EXPECT_EQ(Message->GetAction(), send);
    // Three events for each of run, undo and redo; the undo reports the same sequence with the two
    // classes swapped. No views are involved, hence the zeros.
    const std::vector<std::string> expected { "deleting UMLCallAction 0", "deleted", "created UMLSendAction",
        "deleting UMLSendAction 0", "deleted", "created UMLCallAction", "deleting UMLCallAction 0", "deleted",
        "created UMLSendAction" };
    EXPECT_EQ(log, expected);
}

TEST_F(ActionKindTest, UndoneCommandLeavingTheHistoryFreesTheNewAction)
{
    auto* command = Make<PChangeActionKindCommand>();
    command->Initialize(Message, "DESTROY");
    ASSERT_TRUE(Run(command));
    // From here on the message holds its call action again, and the new action is left to the
    // command.
    Engine.Undo();
    // The redo stack is dropped: the destroy action goes with it (the leak check sees it).
    auto* other = Make<PChangeModelsAttributeCommand>();
    other->Initialize(SetOf({ A }), "Name", "A2");
    ASSERT_TRUE(Run(other));
    EXPECT_EQ(Message->GetAction(), Call);
}

TEST_F(ActionKindTest, RefusesUnknownKindsAndMissingActions)
{
    auto* unknown = Make<PChangeActionKindCommand>();
    // Kinds are matched exactly: "CALL" is the accepted spelling, so "Call" is unknown.
    unknown->Initialize(Message, "Call");
    EXPECT_FALSE(Run(unknown));
    auto* stimulus = New<PUMLStimulus>("UMLStimulus");
    auto* withoutAction = Make<PChangeActionKindCommand>();
    // The kind is valid here, but the stimulus has no action to replace, which is enough for a
    // refusal.
    withoutAction->Initialize(stimulus, "CALL");
    EXPECT_FALSE(Run(withoutAction));
    auto* notAMessage = Make<PChangeActionKindCommand>();
    notAMessage->Initialize(A, "CALL");
    EXPECT_FALSE(Run(notAMessage));
    EXPECT_EQ(Message->GetAction(), Call);
    FreeObject(stimulus);
}

} // namespace
