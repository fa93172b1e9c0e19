/*
 * Tests the commands that read a line of UML notation and apply it to a general element,
 * attribute, operation, classifier role, object or message. Apply runs a command on one element
 * and ApplyTo on a list; both tell whether something was applied. When the result is false, the
 * engine's last error holds the reason, or is empty if the text would change nothing. Most tests
 * apply a text, check each part of the element, then undo and redo to see that names, types and
 * the lists kept by the types return together.
 */
#include "appcore/commands/apply_expression_commands.h"
#include "appcore/commands/apply_operation_expression_command.h"
#include "appcore/tests/apply_fixture.h"
#include "nls/messages/message_table.h"
#include "umlmodel/generated/uml_attribute.h"
#include "umlmodel/generated/uml_call_action.h"
#include "umlmodel/generated/uml_class.h"
#include "umlmodel/generated/uml_classifier_role.h"
#include "umlmodel/generated/uml_collaboration.h"
#include "umlmodel/generated/uml_create_action.h"
#include "umlmodel/generated/uml_generalization.h"
#include "umlmodel/generated/uml_interaction.h"
#include "umlmodel/generated/uml_message.h"
#include "umlmodel/generated/uml_model_element.h"
#include "umlmodel/generated/uml_object.h"
#include "umlmodel/generated/uml_operation.h"
#include "umlmodel/generated/uml_package.h"
#include "umlmodel/generated/uml_parameter.h"
#include "umlmodel/generated/uml_send_action.h"
#include "umlmodel/generated/uml_signal.h"
#include "umlmodel/generated/uml_stimulus.h"

#include <string>
#include <vector>

namespace {

// Package holds Integer, Item and A (attributes x and y, operation f(a, b)); MakeMessage
// adds a collaboration whose message M goes from role Sender to role Receiver (base A).
class ApplyExpressionTest : public ApplyTest {
protected:
    void SetUp() override
    {
        ApplyTest::SetUp();
        Integer = NewClass("Integer");
        Item = NewClass("Item");
        A = NewClass("A");
        X = AddAttribute(A, "x");
        Y = AddAttribute(A, "y");
        F = AddOperation(A, "f");
        AddParameter(F, "a");
        AddParameter(F, "b");
    }

    // The helpers build the model directly and not through the engine, so they leave no undo steps
    // and a test's history starts at 0.
    PUMLAttribute* AddAttribute(PUMLClass* owner, const std::string& name)
    {
        auto* attribute = New<PUMLAttribute>("UMLAttribute");
        attribute->SetName(name);
        owner->AddAttribute(attribute);
        return attribute;
    }
    PUMLOperation* AddOperation(PUMLClass* owner, const std::string& name)
    {
        auto* operation = New<PUMLOperation>("UMLOperation");
        operation->SetName(name);
        owner->AddOperation(operation);
        return operation;
    }
    PUMLParameter* AddParameter(PUMLOperation* operation, const std::string& name)
    {
        auto* parameter = New<PUMLParameter>("UMLParameter");
        parameter->SetName(name);
        operation->AddParameter(parameter);
        return parameter;
    }
    // The message comes back without an action. Tests add the kind they need, because that decides
    // what the message's name is looked up as. Only the receiver gets a base, whose operations a
    // call can find.
    PUMLMessage* MakeMessage()
    {
        auto* collaboration = NewIn<PUMLCollaboration>(Package, "UMLCollaboration", "C");
        auto* sender = NewIn<PUMLClassifierRole>(collaboration, "UMLClassifierRole", "Sender");
        auto* receiver = NewIn<PUMLClassifierRole>(collaboration, "UMLClassifierRole", "Receiver");
        receiver->SetBase(A);
        auto* interaction = New<PUMLInteraction>("UMLInteraction");
        collaboration->AddInteraction(interaction);
        auto* message = New<PUMLMessage>("UMLMessage");
        message->SetName("M");
        interaction->AddMessage(message);
        message->SetSender(sender);
        message->SetReceiver(receiver);
        return message;
    }

    const std::string& Error() const { return Engine.GetLastError(); }
    // Expected errors are taken from the message table by key, so a change of wording does not
    // break the tests.
    static std::string Text(TMessageKey key) { return MessageText(key); }

    // "kind:name:type:default" of each parameter; a type found as a classifier has an "@".
    static std::string Parameters(const PUMLOperation* operation)
    {
        std::string text;
        for (int i = 0; i < operation->GetParameterCount(); ++i) {
            const PUMLParameter* p = operation->GetParameterAt(i);
            // The kind prints as a number: in the texts below 0 is in or no word at all, 1 is
            // inout, 2 is out and 3 is the return parameter, which has no name. So "op(a: int[10],
            // b): bool" prints as "3::bool: 0:a:int[10]: 0:b::".
            text += (i ? " " : "") + std::to_string(p->GetDirectionKind()) + ":" + p->GetName() + ":"
                + (p->GetType_() ? "@" + p->GetType_()->GetName() : p->GetTypeExpression()) + ":"
                + p->GetDefaultValue();
        }
        return text;
    }

    PUMLClass* Integer = nullptr;
    PUMLClass* Item = nullptr;
    PUMLClass* A = nullptr;
    PUMLAttribute* X = nullptr;
    PUMLAttribute* Y = nullptr;
    PUMLOperation* F = nullptr;
};

TEST_F(ApplyExpressionTest, GeneralNameSetsStereotypeVisibilityAndNameAsOneStep)
{
    ASSERT_TRUE(Apply<PApplyGeneralNameExpressionCommand>(Item, "<<entity>> -Article"));
    EXPECT_EQ(Item->GetName(), "Article");
    EXPECT_EQ(Item->GetStereotypeName(), "entity");
    EXPECT_EQ(Item->GetVisibility(), vkPrivate);
    // One Undo has to put back all three parts, as they were set by one command.
    Engine.Undo();
    EXPECT_EQ(Item->GetName(), "Item");
    EXPECT_EQ(Item->GetStereotypeName(), "");
    EXPECT_EQ(Item->GetVisibility(), vkPublic);
    Engine.Redo();
    EXPECT_EQ(Item->GetName(), "Article");
    // Without a symbol the visibility stays.
    ASSERT_TRUE(Apply<PApplyGeneralNameExpressionCommand>(Item, "물품"));
    EXPECT_EQ(Item->GetVisibility(), vkPrivate);
    // Unlike the visibility, a stereotype that the text leaves out is cleared.
    EXPECT_EQ(Item->GetStereotypeName(), "");
}

TEST_F(ApplyExpressionTest, RefusalsCarryTheirMessageAndChangeNothing)
{
    // A false result alone does not mean a bad text. The first case repeats the current name and
    // gives false with an empty error; the others each give a message.
    struct Case {
        std::string Text;
        std::string Error;
    };
    const Case cases[] = {
        { "Item", "" }, // nothing would change
        { "A", Text(TMessageKey::ERR_NAME_CONFLICT) },
        { "<<a::b>> Item", Text(TMessageKey::ERR_ELEM_INVALID_NAME) },
        { "pkg::Item", Text(TMessageKey::ERR_ELEM_INVALID_NAME) },
        { "<<entity", Text(TMessageKey::ERR_CMD_EXPRESSION_PARSING) },
        { ">> Item", Text(TMessageKey::ERR_CMD_EXPRESSION_PARSING) },
        { "Article >> x", Text(TMessageKey::ERR_CMD_EXPRESSION_PARSING) },
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(Apply<PApplyGeneralNameExpressionCommand>(Item, c.Text)) << c.Text;
        EXPECT_EQ(Error(), c.Error) << c.Text;
        // Checked after each case, so that a part applied before the refusal shows up at the text
        // that caused it.
        EXPECT_EQ(Item->GetName(), "Item");
        EXPECT_EQ(Item->GetStereotypeName(), "");
    }
    EXPECT_EQ(Engine.GetUndoCount(), 0);
}

// Text that a name or type takes in full is applied in full; text with an error inside a
// part, or with text left over after complete parts, is refused whole, instead of applying
// what stood before the error and clearing what the text went on to give.
TEST_F(ApplyExpressionTest, NotationTextIsAppliedWholeOrNotAtAll)
{
    // The hyphen inside "e-mail" belongs to the name and is not read as a visibility symbol, which
    // stands in front of a name. The brackets after the type become the multiplicity.
    ASSERT_TRUE(Apply<PApplyAttributeExpressionCommand>(X, "e-mail: int[0..1] = 5"));
    EXPECT_EQ(X->GetName(), "e-mail");
    EXPECT_EQ(X->GetTypeExpression(), "int");
    EXPECT_EQ(X->GetMultiplicity(), "0..1");
    EXPECT_EQ(X->GetInitialValue(), "5");
    ASSERT_TRUE(Apply<PApplyAttributeExpressionCommand>(Y, "a : B-C"));
    EXPECT_EQ(Y->GetTypeExpression(), "B-C");
    // In a parameter the brackets stay in the type text, unlike those after an attribute's type
    // above.
    ASSERT_TRUE(Apply<PApplyOperationExpressionCommnad>(F, "op(a: int[10], b): bool"));
    EXPECT_EQ(Parameters(F), "3::bool: 0:a:int[10]: 0:b::");
    // The equals signs belong to the operation's name and do not start a value. A and Integer are
    // classes here, so both types are found and print with an "@".
    ASSERT_TRUE(Apply<PApplyOperationExpressionCommnad>(F, "operator==(o: A): Integer"));
    EXPECT_EQ(F->GetName(), "operator==");
    EXPECT_EQ(Parameters(F), "3::@Integer: 0:o:@A:");

    const int steps = Engine.GetUndoCount();
    // Each text starts well and breaks later: a word too many after the multiplicity, a bracket
    // closed by the wrong sign, one left open, one never opened, and a second pair after the
    // first.
    for (const char* text :
        { "x [0..1 x y]", "x : f(y]", "x : List<int", "e-mail: int] = 5", "x: T[2][3] = 5" }) {
        EXPECT_FALSE(Apply<PApplyAttributeExpressionCommand>(X, text)) << text;
        EXPECT_EQ(Error(), Text(TMessageKey::ERR_CMD_EXPRESSION_PARSING)) << text;
    }
    // Still the values of the first text applied above; the beginnings of the refused texts must
    // not have come through.
    EXPECT_EQ(X->GetName(), "e-mail");
    EXPECT_EQ(X->GetTypeExpression(), "int");
    EXPECT_EQ(X->GetMultiplicity(), "0..1");
    EXPECT_EQ(X->GetInitialValue(), "5");
    // The faults are a parameter without a name, a stray bracket, a parenthesis never closed, and
    // text left over after the return type.
    for (const char* text : { "g(: int)", "g(a: int], b)", "g(a = g(1", "g(a) : int ) x" }) {
        EXPECT_FALSE(Apply<PApplyOperationExpressionCommnad>(F, text)) << text;
        EXPECT_EQ(Error(), Text(TMessageKey::ERR_CMD_EXPRESSION_PARSING)) << text;
    }
    EXPECT_EQ(F->GetName(), "operator==");
    EXPECT_EQ(Parameters(F), "3::@Integer: 0:o:@A:");
    EXPECT_EQ(Engine.GetUndoCount(), steps);
}

// A parameter outside the operation is in no type's list of typed parameters: a saved file
// would name an element it does not hold.
TEST_F(ApplyExpressionTest, ParametersOutsideTheOperationLeaveTheirTypesLists)
{
    PUMLParameter* a = F->GetParameterAt(0);
    PUMLParameter* b = F->GetParameterAt(1);
    a->SetType_(Item);
    b->SetType_(Integer);
    PUMLParameter* other = AddParameter(AddOperation(A, "h"), "z");
    other->SetType_(Item);
    // Setting a type also enters the parameter in that type's list, in the order of the calls: a
    // is at 0 and the parameter of h at 1.
    ASSERT_EQ(Item->IndexOfTypedParameter(a), 0);
    // a goes, b stays, c comes with a type.
    ASSERT_TRUE(Apply<PApplyOperationExpressionCommnad>(F, "f(b: Integer, c: Item)"));
    ASSERT_EQ(F->GetParameterCount(), 2);
    PUMLParameter* c = F->GetParameterAt(1);
    EXPECT_EQ(a->GetType_(), nullptr);
    EXPECT_EQ(Item->IndexOfTypedParameter(a), -1);
    EXPECT_EQ(Item->GetTypedParameterCount(), 2) << "the other parameter and the new one";
    // When a leaves, the parameter of h moves up to 0, so c is added at 1.
    EXPECT_EQ(Item->IndexOfTypedParameter(c), 1);
    Engine.Undo();
    EXPECT_EQ(a->GetType_(), Item);
    // Undo must insert a at its old index. Adding it at the end would give the right members in
    // the wrong order, with a at 1.
    EXPECT_EQ(Item->IndexOfTypedParameter(a), 0) << "back in its place";
    EXPECT_EQ(Item->IndexOfTypedParameter(other), 1);
    EXPECT_EQ(Item->IndexOfTypedParameter(c), -1) << "the new one is outside";
    // c is out of the operation but must stay alive, since Redo brings back this same object with
    // its type.
    EXPECT_EQ(c->GetType_(), nullptr);
    EXPECT_EQ(Integer->GetTypedParameterCount(), 1);
    Engine.Redo();
    EXPECT_EQ(c->GetType_(), Item);
    EXPECT_EQ(Item->IndexOfTypedParameter(c), 1);
    EXPECT_EQ(Item->IndexOfTypedParameter(a), -1);
}

TEST_F(ApplyExpressionTest, WrongElementsAreAnInternalError)
{
    // Each command takes exactly one element of its own kind. Two elements, none, or one of
    // another kind all end in the same error, and the names checked at the end show that nothing
    // was applied.
    EXPECT_FALSE(ApplyTo<PApplyGeneralNameExpressionCommand>({ A, Item }, "B"));
    EXPECT_EQ(Error(), "Internal Error");
    EXPECT_FALSE(ApplyTo<PApplyGeneralNameExpressionCommand>({}, "B"));
    EXPECT_EQ(Error(), "Internal Error");
    EXPECT_FALSE(Apply<PApplyAttributeExpressionCommand>(F, "g"));
    EXPECT_EQ(Error(), "Internal Error");
    EXPECT_FALSE(Apply<PApplyOperationExpressionCommnad>(X, "g()"));
    EXPECT_EQ(Error(), "Internal Error");
    EXPECT_FALSE(ApplyTo<PApplyOperationExpressionCommnad>({ F, F->GetOwner() }, "g()"));
    EXPECT_EQ(Error(), "Internal Error");
    EXPECT_FALSE(Apply<PApplyClassifierRoleExpressionCommand>(A, "r"));
    EXPECT_EQ(Error(), "Internal Error");
    EXPECT_FALSE(Apply<PApplyObjectExpressionCommand>(A, "o"));
    EXPECT_EQ(Error(), "Internal Error");
    EXPECT_FALSE(Apply<PApplyMessageExpressionCommnad>(A, "m"));
    EXPECT_EQ(Error(), "Internal Error");
    EXPECT_EQ(F->GetName(), "f");
    EXPECT_EQ(X->GetName(), "x");
}

TEST_F(ApplyExpressionTest, AttributeTextSetsEveryPartAndUndoPutsThemBack)
{
    // Gives the ordering and multiplicity known values first, so that Undo is seen to restore them
    // and not just to clear them.
    X->SetOrdering(okOrdered);
    X->SetMultiplicity("1");
    // A sibling attribute's name is no conflict; a class's name in the attribute's type finds it.
    ASSERT_TRUE(Apply<PApplyAttributeExpressionCommand>(X, "<<id>> #y : Integer [0..* unordered] = 0"));
    EXPECT_EQ(X->GetName(), "y");
    EXPECT_EQ(X->GetVisibility(), vkProtected);
    EXPECT_EQ(X->GetType_(), Integer);
    // A type that is found is set both as a reference and as text.
    EXPECT_EQ(X->GetTypeExpression(), "Integer");
    EXPECT_EQ(X->GetMultiplicity(), "0..*");
    EXPECT_EQ(X->GetOrdering(), okUnordered);
    EXPECT_EQ(X->GetInitialValue(), "0");
    // The class lists the features typed by it, and this count has to follow the attribute: 1
    // after the text, 0 after Undo.
    EXPECT_EQ(Integer->GetTypedFeatureCount(), 1);
    Engine.Undo();
    EXPECT_EQ(X->GetName(), "x");
    EXPECT_EQ(X->GetType_(), nullptr);
    EXPECT_EQ(X->GetTypeExpression(), "");
    EXPECT_EQ(X->GetMultiplicity(), "1");
    EXPECT_EQ(X->GetOrdering(), okOrdered);
    EXPECT_EQ(X->GetInitialValue(), "");
    EXPECT_EQ(Integer->GetTypedFeatureCount(), 0);
}

TEST_F(ApplyExpressionTest, AttributeTypesAndOrderings)
{
    // A name that finds nothing is kept as the text alone.
    ASSERT_TRUE(Apply<PApplyAttributeExpressionCommand>(X, "x : unsigned long"));
    EXPECT_EQ(X->GetType_(), nullptr);
    EXPECT_EQ(X->GetTypeExpression(), "unsigned long");
    // Orderings other than the two words, in any case, keep the ordering.
    ASSERT_TRUE(Apply<PApplyAttributeExpressionCommand>(X, "x : unsigned long [1 ORDERED]"));
    EXPECT_EQ(X->GetOrdering(), okOrdered);
    ASSERT_TRUE(Apply<PApplyAttributeExpressionCommand>(X, "x : unsigned long [2 sorted]"));
    // An unknown ordering word is no error. The rest of the text still applies, as the
    // multiplicity of 2 shows, and the ordering is the one from the text before.
    EXPECT_EQ(X->GetOrdering(), okOrdered);
    EXPECT_EQ(X->GetMultiplicity(), "2");
    // No type text clears both.
    X->SetType_(Item);
    // The text describes the whole attribute, so the multiplicity it no longer gives is cleared
    // together with the type.
    ASSERT_TRUE(Apply<PApplyAttributeExpressionCommand>(X, "x"));
    EXPECT_EQ(X->GetType_(), nullptr);
    EXPECT_EQ(X->GetTypeExpression(), "");
    EXPECT_EQ(X->GetMultiplicity(), "");
    EXPECT_FALSE(Apply<PApplyAttributeExpressionCommand>(X, "x : a::B"));
    EXPECT_EQ(Error(), Text(TMessageKey::ERR_ELEM_INVALID_NAME));
}

TEST_F(ApplyExpressionTest, TheTypeShownByNameKeepsItsClassifier)
{
    // Another classifier of the same name elsewhere must not take the attribute's type.
    auto* other = NewIn<PUMLPackage>(Project, "UMLPackage", "Other");
    // Two classes are now called Twin, one in Other and one in the fixture's package. X is typed
    // by the first, while a search by name could just as well find the second.
    PUMLClass* twin = NewClass("Twin", other);
    NewClass("Twin");
    X->SetType_(twin);
    // The text says what X already shows, so nothing is applied and no error is set.
    EXPECT_FALSE(Apply<PApplyAttributeExpressionCommand>(X, "x: Twin"));
    EXPECT_EQ(Error(), "");
    // The added value makes the command really run, and so puts the kept type to the test: the
    // name in the text must not be looked up afresh.
    ASSERT_TRUE(Apply<PApplyAttributeExpressionCommand>(X, "x: Twin = 1"));
    EXPECT_EQ(X->GetType_(), twin);
}

TEST_F(ApplyExpressionTest, ATypeNameThatFindsNoClassifierKeepsTheTextAlone)
{
    // A package is a classifier in this model, and so a type like any other.
    struct Case {
        const char* MetaClass;
        const char* Name;
        // Whether the attribute's type should refer to the element, or only its name should be
        // kept as text.
        bool IsType;
    };
    const Case cases[] = {
        { "UMLCollaboration", "Team", false },
        { "UMLObject", "Clerk", false },
        { "UMLPackage", "Stock", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.MetaClass);
        auto* named = NewIn<PUMLModelElement>(Package, c.MetaClass, c.Name);
        const int before = Engine.GetUndoCount();
        ASSERT_TRUE(Apply<PApplyAttributeExpressionCommand>(Y, std::string("y : ") + c.Name + " [2]"));
        // The type text and the multiplicity are applied either way; only the reference depends on
        // the kind of element found.
        EXPECT_EQ(Y->GetType_(), c.IsType ? named : nullptr);
        EXPECT_EQ(Y->GetTypeExpression(), c.Name);
        EXPECT_EQ(Y->GetMultiplicity(), "2");
        EXPECT_EQ(Engine.GetUndoCount(), before + 1);
        // Also gives the next case an untyped attribute to start from.
        Engine.Undo();
        EXPECT_EQ(Y->GetType_(), nullptr);
        EXPECT_EQ(Y->GetTypeExpression(), "");
        EXPECT_EQ(Y->GetMultiplicity(), "");
    }
}

TEST_F(ApplyExpressionTest, OperationTextReplacesTheParametersReturnFirst)
{
    PUMLParameter* a = F->GetParameterAt(0);
    PUMLParameter* b = F->GetParameterAt(1);
    ASSERT_TRUE(Apply<PApplyOperationExpressionCommnad>(F, "+g(in p: Integer, out q : Thing = 2) : Item"));
    EXPECT_EQ(F->GetName(), "g");
    // The return type stands last in the text but its parameter comes first in the list. Thing
    // finds no classifier, so it prints without an "@".
    EXPECT_EQ(Parameters(F), "3::@Item: 0:p:@Integer: 2:q:Thing:2");
    // The new text does not name a, so it is taken out of the operation, not renamed to p.
    EXPECT_EQ(a->GetBehavioralFeature(), nullptr);
    Engine.Undo();
    EXPECT_EQ(F->GetName(), "f");
    ASSERT_EQ(F->GetParameterCount(), 2);
    // Undo has to put back the same objects in the same order, not new ones with equal names.
    EXPECT_EQ(F->GetParameterAt(0), a);
    EXPECT_EQ(F->GetParameterAt(1), b);
    Engine.Redo();
    EXPECT_EQ(Parameters(F), "3::@Item: 0:p:@Integer: 2:q:Thing:2");
    // The text gives every parameter: none left.
    ASSERT_TRUE(Apply<PApplyOperationExpressionCommnad>(F, "g"));
    // A name without parentheses is a full operation text too, and means no parameters.
    EXPECT_EQ(F->GetParameterCount(), 0);
}

TEST_F(ApplyExpressionTest, ParametersNamedAgainKeepTheirIdentityAndDocumentation)
{
    PUMLParameter* a = F->GetParameterAt(0);
    PUMLParameter* b = F->GetParameterAt(1);
    a->SetDocumentation("the first");
    b->SetDocumentation("the second");
    b->SetType_(Item);
    // Kept to show that the parameter survives as the same element: parameters are matched by
    // name, so the ones named again keep what the text cannot express, such as documentation.
    const std::string aGuid = a->GetGuid();
    // b moves in front, a takes a kind and a type, c is new; b keeps its shown type.
    ASSERT_TRUE(Apply<PApplyOperationExpressionCommnad>(F, "f(b: Item, inout a: Integer = 3, c)"));
    ASSERT_EQ(F->GetParameterCount(), 3);
    EXPECT_EQ(F->GetParameterAt(0), b);
    EXPECT_EQ(F->GetParameterAt(1), a);
    EXPECT_EQ(a->GetGuid(), aGuid);
    EXPECT_EQ(a->GetDocumentation(), "the first");
    EXPECT_EQ(Parameters(F), "0:b:@Item: 1:a:@Integer:3 0:c::");
    Engine.Undo();
    // Undo restores the old order, drops c and takes back a's kind, type and value; b keeps its
    // type throughout.
    EXPECT_EQ(Parameters(F), "0:a:: 0:b:@Item:");
    EXPECT_EQ(Integer->GetTypedParameterCount(), 0);
    EXPECT_EQ(Item->GetTypedParameterCount(), 1);
    Engine.Redo();
    Engine.Undo();
    // Clears the history while the step is undone. The parameters are back in the operation at
    // that point, so dropping the step must leave them whole.
    Engine.ClearHistory();
    EXPECT_EQ(F->GetParameterAt(1)->GetDocumentation(), "the second");
}

TEST_F(ApplyExpressionTest, OperationEventsNameTheParametersThatComeAndGo)
{
    std::vector<std::string> log;
    // Made by hand and not through Apply, because the handlers have to be attached before the
    // command runs.
    auto* command = new PApplyOperationExpressionCommnad;
    command->OnElementsDeleting = [&](PCommand*, POrderedSet& models, POrderedSet& views) {
        log.push_back(
            "deleting " + std::to_string(models.GetCount()) + " " + std::to_string(views.GetCount()));
    };
    command->OnElementsDeleted = [&](PCommand*) { log.push_back("deleted"); };
    command->OnElementsCreated = [&](PCommand*, POrderedSet& models, POrderedSet&) {
        log.push_back("created " + std::to_string(models.GetCount()));
    };
    command->OnModelsChanged = [&](PCommand*, POrderedSet& models) {
        log.push_back("changed " + static_cast<PModel*>(models.GetAt(0))->GetName());
    };
    POrderedSet set;
    set.Add(F);
    // Against the old parameters a and b, this text keeps a, drops b and adds c and d.
    command->Initialize(set, "f(a, c, d)");
    ASSERT_TRUE(Run(command));
    Engine.Undo();
    // The first four entries come from running: b is deleted, f changes, c and d are created. Undo
    // gives the same order with the roles swapped: two deleted, f changed, one created, which is
    // b.
    EXPECT_EQ(log,
        (std::vector<std::string> { "deleting 1 0", "deleted", "changed f", "created 2", "deleting 2 0",
            "deleted", "changed f", "created 1" }));
}

TEST_F(ApplyExpressionTest, OperationStereotypeProfiles)
{
    F->SetStereotypeName("s");
    F->SetStereotypeProfile("P");
    ASSERT_TRUE(Apply<PApplyOperationExpressionCommnad>(F, "<<s>> g()"));
    // Naming the stereotype the operation already has keeps its profile, although the text cannot
    // give one.
    EXPECT_EQ(F->GetStereotypeProfile(), "P");
    // A new stereotype that no included profile offers has none.
    ASSERT_TRUE(Apply<PApplyOperationExpressionCommnad>(F, "<<t>> g()"));
    EXPECT_EQ(F->GetStereotypeProfile(), "");
    Engine.Undo();
    EXPECT_EQ(F->GetStereotypeProfile(), "P");
    for (const char* refused :
        { "g(a::b)", "g(a: x::y)", "g() : r::s", "<<x::y>> g()", "g(a: int]", "g(a,)" }) {
        EXPECT_FALSE(Apply<PApplyOperationExpressionCommnad>(F, refused)) << refused;
        // The refusals have different reasons, qualified names as well as broken texts such as the
        // missing parameter after a comma, so only the presence of a message is checked.
        EXPECT_NE(Error(), "") << refused;
    }
    // What remains is the step that renamed f to g: the second one was undone, and no refusal
    // added any.
    EXPECT_EQ(Engine.GetUndoCount(), 1);
}

TEST_F(ApplyExpressionTest, RoleAndObjectFindTheirClassifiers)
{
    auto* collaboration = NewIn<PUMLCollaboration>(Package, "UMLCollaboration", "C");
    auto* role = NewIn<PUMLClassifierRole>(collaboration, "UMLClassifierRole", "r");
    // The slash marks the role name and is not part of it.
    ASSERT_TRUE(Apply<PApplyClassifierRoleExpressionCommand>(role, "/buyer : A"));
    EXPECT_EQ(role->GetName(), "buyer");
    EXPECT_EQ(role->GetBase(), A);
    // A role's base must exist: a name that finds nothing refuses the whole text, whereas an
    // attribute keeps such a type as plain text.
    EXPECT_FALSE(Apply<PApplyClassifierRoleExpressionCommand>(role, "/seller : Nothing"));
    EXPECT_EQ(Error(), Text(TMessageKey::ERR_CMD_CANNOT_FIND_BASEELEMENT));
    EXPECT_EQ(role->GetName(), "buyer");
    // The refused text left no step, so this takes back "/buyer : A".
    Engine.Undo();
    EXPECT_EQ(role->GetBase(), nullptr);
    EXPECT_EQ(role->GetName(), "r");

    auto* object = NewIn<PUMLObject>(Package, "UMLObject", "o");
    object->SetClassifier(Item);
    ASSERT_TRUE(Apply<PApplyObjectExpressionCommand>(object, "<<x>> o2 : A"));
    EXPECT_EQ(object->GetClassifier(), A);
    // Changing the classifier also takes the object out of the old classifier's list of instances.
    EXPECT_EQ(Item->GetInstanceCount(), 0);
    EXPECT_FALSE(Apply<PApplyObjectExpressionCommand>(object, "o2 : Nothing"));
    EXPECT_EQ(Error(), Text(TMessageKey::ERR_CMD_CANNOT_FIND_CLASSIFIER));
    // A colon promises a classifier, so nothing after it is an error. Without the colon, as in the
    // next text, the classifier is cleared.
    EXPECT_FALSE(Apply<PApplyObjectExpressionCommand>(object, "o : "));
    EXPECT_EQ(Error(), Text(TMessageKey::ERR_CMD_EXPRESSION_PARSING));
    ASSERT_TRUE(Apply<PApplyObjectExpressionCommand>(object, "o2"));
    EXPECT_EQ(object->GetClassifier(), nullptr);
    // Two texts were applied, and the two refused between them left no steps, so two Undo calls
    // reach the first state.
    Engine.Undo();
    Engine.Undo();
    EXPECT_EQ(object->GetClassifier(), Item);
    EXPECT_EQ(object->GetStereotypeName(), "");
}

TEST_F(ApplyExpressionTest, MessageNameFindsTheCalledOperationAndKeepsItsOwn)
{
    auto* parent = NewClass("Parent");
    PUMLOperation* inherited = AddOperation(parent, "inherited");
    auto* generalization = NewIn<PUMLGeneralization>(Package, "UMLGeneralization", "");
    // Makes Parent an ancestor of A, the receiver's base, so that its operation comes within reach
    // of the message.
    generalization->SetChild(A);
    generalization->SetParent(parent);
    PUMLMessage* message = MakeMessage();
    auto* call = New<PUMLCallAction>("UMLCallAction");
    message->SetAction(call);

    // Reads as stereotype, iteration, branch, return value, name and arguments. The arguments are
    // kept as one string and not split at the comma.
    ASSERT_TRUE(Apply<PApplyMessageExpressionCommnad>(message, "<<s>> *[i][x > 0] r := f(1, 2)"));
    EXPECT_EQ(call->GetOperation(), F);
    // When the name finds an operation, the action refers to it and the message keeps its own
    // name.
    EXPECT_EQ(message->GetName(), "M");
    EXPECT_EQ(message->GetIteration(), "i");
    EXPECT_EQ(message->GetBranch(), "x > 0");
    EXPECT_EQ(message->GetReturn(), "r");
    EXPECT_EQ(message->GetArguments(), "1, 2");
    // Operations of the receiver's ancestors count too.
    ASSERT_TRUE(Apply<PApplyMessageExpressionCommnad>(message, "inherited"));
    EXPECT_EQ(call->GetOperation(), inherited);
    // Iteration, like the other parts, is taken from the new text alone, so leaving it out clears
    // it.
    EXPECT_EQ(message->GetIteration(), "");
    // A name that finds nothing names the message and clears the operation.
    ASSERT_TRUE(Apply<PApplyMessageExpressionCommnad>(message, "ping"));
    EXPECT_EQ(call->GetOperation(), nullptr);
    EXPECT_EQ(message->GetName(), "ping");
    Engine.Undo();
    // The operation sits on the action and the name on the message, yet one Undo restores both.
    EXPECT_EQ(call->GetOperation(), inherited);
    EXPECT_EQ(message->GetName(), "M");
    Engine.Undo();
    EXPECT_EQ(call->GetOperation(), F);
    EXPECT_EQ(message->GetReturn(), "r");
    EXPECT_FALSE(Apply<PApplyMessageExpressionCommnad>(message, "f(x]"));
    EXPECT_EQ(Error(), Text(TMessageKey::ERR_CMD_EXPRESSION_PARSING));
}

TEST_F(ApplyExpressionTest, MessageNameFindsSignalsAndInstantiatedClassifiers)
{
    auto* signal = NewIn<PUMLSignal>(Package, "UMLSignal", "Ping");
    PUMLMessage* message = MakeMessage();
    auto* send = New<PUMLSendAction>("UMLSendAction");
    message->SetAction(send);
    ASSERT_TRUE(Apply<PApplyMessageExpressionCommnad>(message, "Ping"));
    // With a send action the same kind of text is looked up among signals, with the create action
    // below among classifiers. In both cases the result is stored on the action.
    EXPECT_EQ(send->GetSignal(), signal);
    EXPECT_EQ(message->GetName(), "M");

    auto* stimulus = New<PUMLStimulus>("UMLStimulus");
    auto* create = New<PUMLCreateAction>("UMLCreateAction");
    stimulus->SetAction(create);
    ASSERT_TRUE(Apply<PApplyMessageExpressionCommnad>(stimulus, "Item(3)"));
    EXPECT_EQ(create->GetInstantiation(), Item);
    EXPECT_EQ(stimulus->GetArguments(), "3");
    // Any other action kind, or none, takes the name as the message's.
    auto* bare = New<PUMLStimulus>("UMLStimulus");
    // A class called Item exists, but without an action there is nowhere to keep a reference to
    // it.
    ASSERT_TRUE(Apply<PApplyMessageExpressionCommnad>(bare, "Item"));
    EXPECT_EQ(bare->GetName(), "Item");
}

} // namespace
