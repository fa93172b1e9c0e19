// Model -> text -> parse -> apply -> the same model: the text a quick dialog shows for an
// element carries everything its command sets, so applying it to a fresh element of the same
// kind reproduces the element, and applying it to the element itself changes nothing.

#include "appcore/commands/apply_expression_commands.h"
#include "appcore/commands/apply_operation_expression_command.h"
#include "appcore/notation/notation_text.h"
#include "appcore/tests/apply_fixture.h"
#include "framework/model/meta_class.h"
#include "framework/model/meta_slot.h"
#include "umlmodel/generated/uml_attribute.h"
#include "umlmodel/generated/uml_call_action.h"
#include "umlmodel/generated/uml_class.h"
#include "umlmodel/generated/uml_classifier_role.h"
#include "umlmodel/generated/uml_collaboration.h"
#include "umlmodel/generated/uml_message.h"
#include "umlmodel/generated/uml_object.h"
#include "umlmodel/generated/uml_operation.h"
#include "umlmodel/generated/uml_package.h"
#include "umlmodel/generated/uml_parameter.h"
#include "umlmodel/generated/uml_send_action.h"
#include "umlmodel/generated/uml_signal.h"
#include "umlmodel/generated/uml_stimulus.h"
#include "umlmodel/uml_text.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using Slots = std::map<std::string, std::string>;

// Compares elements by their slots, a map from attribute or reference name to a string. A test
// fills an original and has its text generated, and Check applies that text to the original and to
// a fresh element of the same kind. Two different objects count as alike when their maps are
// equal.
class NotationRoundTripTest : public ApplyTest {
protected:
    void SetUp() override
    {
        ApplyTest::SetUp();
        // These classes can be named in the applied text. A fresh element starts without a type,
        // base or classifier, so it can reach the same class as the original only through that
        // name.
        Integer = NewClass("Integer");
        Item = NewClass("항목");
        A = NewClass("A");
        // Holds the fresh classes of the name test, so that one of them can take the original's
        // name without having it as a sibling.
        Elsewhere = NewIn<PUMLPackage>(Project, "UMLPackage", "Elsewhere");
    }

    // Every attribute the element's class declares but the derived ones, and the given
    // references as their targets' identities.
    static Slots SlotsOf(PElement* element, std::initializer_list<const char*> references = {})
    {
        Slots slots;
        const PMetaClass* metaClass = element->GetMetaClass();
        // Walking the meta class brings an attribute that is declared later into the comparison
        // without a change here.
        for (int i = 0; i < metaClass->GetMetaAttributeCount(); ++i)
            if (const PMetaAttribute* attribute = metaClass->GetMetaAttributeAt(i); !attribute->IsDerived())
                slots[attribute->GetName()] = element->MOF_GetAttribute(attribute->GetName());
        // References are compared only when the caller lists them. The GUID tells two classes with
        // the same name apart, and "(none)" keeps an unset reference in the map as a value of its
        // own.
        for (const char* reference : references) {
            PElement* target = element->MOF_GetReference(reference);
            slots[reference] = target ? target->GetGuid() : "(none)";
        }
        return slots;
    }
    // Parameters are keyed by index, as in "parameter 0 Name", so a missing, extra or reordered
    // parameter makes the maps differ.
    static Slots OperationSlots(PUMLOperation* operation)
    {
        Slots slots = SlotsOf(operation);
        for (int i = 0; i < operation->GetParameterCount(); ++i)
            for (const auto& [name, value] : SlotsOf(operation->GetParameterAt(i), { "Type_" }))
                slots["parameter " + std::to_string(i) + " " + name] = value;
        return slots;
    }
    // The dialogs show the visibility on a button; typed, it follows the stereotype.
    static std::string WithVisibility(std::string text, const PUMLModelElement& element)
    {
        // In "<<entity>> Order" the closing marks are found at 8, and 8 + 3 = 11 is the position
        // of the O: two for the marks and one for the character after them. A text with a
        // stereotype must therefore have at least one character behind it, or insert throws.
        // Without a stereotype the symbol goes to the front.
        const size_t at = text.starts_with("<<") ? text.find(">>") + 3 : 0;
        return text.insert(at, VisibilityToSymbol(element.GetVisibility()));
    }

    // Applies the original's text to itself (nothing changes, so the command is refused
    // without a message) and, with its visibility, to the fresh element (which becomes like
    // it).
    template <class Command>
    void Check(PUMLModelElement* original, PUMLModelElement* fresh, const std::string& text,
        bool withVisibility, const std::function<Slots(PUMLModelElement*)>& slotsOf)
    {
        // Taken before the first Apply, this map serves twice: as the state the original must keep
        // and as the state the fresh element must reach.
        const Slots before = slotsOf(original);
        // False alone could also mean that the text did not parse. The empty error on the next
        // line tells "nothing to change" from a real failure.
        EXPECT_FALSE(Apply<Command>(original, text)) << text;
        EXPECT_EQ(Engine.GetLastError(), "") << text;
        EXPECT_EQ(slotsOf(original), before) << text;
        // Only the fresh element gets the symbol. The original already has its visibility, and its
        // text without one must leave that alone.
        const std::string full = withVisibility ? WithVisibility(text, *original) : text;
        EXPECT_TRUE(Apply<Command>(fresh, full)) << full << ": " << Engine.GetLastError();
        // All slots have to match, so one that the text does not carry must already be equal in
        // both elements. A test that sets such a slot on the original alone fails here.
        EXPECT_EQ(slotsOf(fresh), before) << full;
    }

    // The default name is one that the applied text has to replace, even when the original's name
    // is empty.
    PUMLAttribute* NewAttribute(PUMLClass* owner, const std::string& name = "fresh")
    {
        auto* attribute = New<PUMLAttribute>("UMLAttribute");
        attribute->SetName(name);
        owner->AddAttribute(attribute);
        return attribute;
    }
    // Starts without parameters, so those found on a fresh operation after Apply come from the
    // text.
    PUMLOperation* NewOperation(PUMLClass* owner, const std::string& name = "fresh")
    {
        auto* operation = New<PUMLOperation>("UMLOperation");
        operation->SetName(name);
        owner->AddOperation(operation);
        return operation;
    }
    // The type can be given as a class, as free text or not at all. The order of the calls sets
    // the index under which OperationSlots files the parameter.
    void AddParameter(PUMLOperation* operation, UMLParameterDirectionKind kind, const std::string& name,
        PUMLClassifier* type, const std::string& typeExpression, const std::string& defaultValue)
    {
        auto* parameter = New<PUMLParameter>("UMLParameter");
        parameter->SetDirectionKind(kind);
        parameter->SetName(name);
        parameter->SetType_(type);
        parameter->SetTypeExpression(typeExpression);
        parameter->SetDefaultValue(defaultValue);
        operation->AddParameter(parameter);
    }

    PUMLClass* Integer = nullptr;
    PUMLClass* Item = nullptr;
    // Owns the attributes and operations under test, and also serves as a parameter type, a base
    // and a classifier.
    PUMLClass* A = nullptr;
    PUMLPackage* Elsewhere = nullptr;
};

TEST_F(NotationRoundTripTest, Names)
{
    struct Row {
        const char* Stereotype;
        UMLVisibilityKind Visibility;
        const char* Name;
    };
    // Each of the four visibilities appears once. The last row has neither stereotype nor name, so
    // the visibility is all that its text has to bring across.
    const Row rows[] = {
        { "", vkPublic, "Customer" },
        { "entity", vkPrivate, "주문 관리" },
        { "boundary", vkPackage, "Place Order" },
        { "", vkProtected, "" },
    };
    for (const Row& row : rows) {
        PUMLClass* original = NewClass(row.Name);
        original->SetStereotypeName(row.Stereotype);
        original->SetVisibility(row.Visibility);
        PUMLClass* fresh = NewClass("fresh", Elsewhere);
        // No references are listed, since a class's name expression points to no other element.
        Check<PApplyGeneralNameExpressionCommand>(original, fresh, GetNameExpressionText(*original), true,
            [](PUMLModelElement* e) { return SlotsOf(e); });
    }
}

TEST_F(NotationRoundTripTest, Attributes)
{
    struct Row {
        const char* Stereotype;
        UMLVisibilityKind Visibility;
        const char* Name;
        PUMLClassifier* Type;
        const char* TypeExpression;
        const char* Multiplicity;
        UMLOrderingKind Ordering;
        const char* InitialValue;
    };
    // Where a class is given, the type text is its name, and applying it must find that class
    // again. The other rows must keep the text and leave the reference unset. Several values hold
    // a comma that must not split them: the multiplicity "1..n, 3", the nested Map type and the
    // quoted text in its initial value.
    const Row rows[] = {
        { "", vkPublic, "count", Integer, "Integer", "", okUnordered, "0" },
        { "id", vkPrivate, "번호", nullptr, "unsigned long", "0..*", okOrdered, "-1" },
        { "", vkProtected, "items", Item, "항목", "1..n, 3", okOrdered, "" },
        { "key", vkPackage, "map", nullptr, "Map<String, List<항목>>", "1", okUnordered,
            "new Map(\"a, b\")" },
        { "", vkPublic, "", nullptr, "", "", okUnordered, "" },
    };
    for (const Row& row : rows) {
        PUMLAttribute* original = NewAttribute(A);
        original->SetStereotypeName(row.Stereotype);
        original->SetVisibility(row.Visibility);
        original->SetName(row.Name);
        original->SetType_(row.Type);
        original->SetTypeExpression(row.TypeExpression);
        original->SetMultiplicity(row.Multiplicity);
        original->SetOrdering(row.Ordering);
        original->SetInitialValue(row.InitialValue);
        // Shares its owner with the original, so the command must accept a name that a sibling
        // attribute already has.
        PUMLAttribute* fresh = NewAttribute(A);
        // Type_ has to be listed, because a reference is not among the attributes and a lost type
        // would otherwise go unnoticed.
        Check<PApplyAttributeExpressionCommand>(original, fresh, GetAttributeExpressionText(*original), true,
            [](PUMLModelElement* e) { return SlotsOf(e, { "Type_" }); });
    }
}

TEST_F(NotationRoundTripTest, Operations)
{
    PUMLOperation* original = NewOperation(A);
    original->SetName("주문생성");
    original->SetStereotypeName("create");
    original->SetVisibility(vkPrivate);
    // The return parameter has no name and is added first, so the parsed text has to put it back
    // at index 0, ahead of the others.
    AddParameter(original, pdkReturn, "", Item, "", "");
    AddParameter(original, pdkIn, "수량", Integer, "", "1");
    AddParameter(original, pdkOut, "result", nullptr, "List<항목>", "");
    // The quoted default holds a comma and a pair of parentheses; neither may end the parameter or
    // the list.
    AddParameter(original, pdkInout, "note", nullptr, "String", "\"a, (b)\"");
    // The cast holds because Check passes only the two operations given here to the function.
    Check<PApplyOperationExpressionCommnad>(original, NewOperation(A), GetOperationExpressionText(*original),
        true, [](PUMLModelElement* e) { return OperationSlots(static_cast<PUMLOperation*>(e)); });

    PUMLOperation* plain = NewOperation(A);
    plain->SetName("run");
    PUMLOperation* fresh = NewOperation(A);
    // Covers an operation with nothing but a name. Only the fresh element is applied to, without a
    // visibility symbol, so both keep the visibility they were created with.
    ASSERT_TRUE(Apply<PApplyOperationExpressionCommnad>(fresh, GetOperationExpressionText(*plain)));
    EXPECT_EQ(OperationSlots(fresh), OperationSlots(plain));
}

// Names and types with the characters users write in them: everything but the notation's
// own delimiters comes back as it was.
TEST_F(NotationRoundTripTest, NamesAndTypesWithPunctuation)
{
    struct AttributeRow {
        UMLVisibilityKind Visibility;
        const char* Name;
        const char* TypeExpression;
        const char* Multiplicity;
        const char* InitialValue;
    };
    // Each row puts punctuation inside a value that must come back whole. With char[][] the
    // multiplicity is empty and has to stay so, which fails if the brackets of the type are read
    // as one. The braces of "{ {1}, {2} }" are nested and hold a comma, and the function pointer
    // type has parentheses and a comma.
    const AttributeRow attributes[] = {
        { vkPublic, "e-mail", "int", "0..1", "5" },
        { vkPrivate, "rate%", "double", "", "" },
        { vkProtected, "ok?", "bool", "", "true" },
        { vkPackage, "주문·번호(임시)!", "문자열-코드", "1", "\"가-나\"" },
        { vkPublic, "grid", "char[][]", "", "{ {1}, {2} }" },
        { vkPublic, "a", "B-C", "", "" },
        { vkPrivate, "handler", "void(*)(int, char)", "", "nullptr" },
    };
    for (const AttributeRow& row : attributes) {
        PUMLAttribute* original = NewAttribute(A);
        original->SetVisibility(row.Visibility);
        original->SetName(row.Name);
        original->SetTypeExpression(row.TypeExpression);
        original->SetMultiplicity(row.Multiplicity);
        original->SetInitialValue(row.InitialValue);
        // Generated only after all the setters, since the text reflects the attribute at the
        // moment of the call.
        const std::string text = GetAttributeExpressionText(*original);
        Check<PApplyAttributeExpressionCommand>(original, NewAttribute(A), text, true,
            [](PUMLModelElement* e) { return SlotsOf(e, { "Type_" }); });
    }

    struct ParameterRow {
        UMLParameterDirectionKind Kind;
        const char* Name;
        PUMLClassifier* Type;
        const char* TypeExpression;
        const char* Default;
    };
    struct OperationRow {
        const char* Name;
        std::vector<ParameterRow> Parameters;
    };
    // The name may contain the signs that follow it: in "operator()" the first pair of parentheses
    // belongs to the name and the next one opens the parameters, and "operator[]" ends in
    // brackets. The default "{1, 2}" must stay one value and not start a second parameter. The
    // last parameter of "is-valid?" has a direction and a name only.
    const OperationRow operations[] = {
        { "operator==", { { pdkReturn, "", Integer, "", "" }, { pdkIn, "o", A, "", "" } } },
        { "operator()",
            { { pdkReturn, "", nullptr, "bool", "" }, { pdkIn, "i", nullptr, "int", "" },
                { pdkIn, "j", nullptr, "int[10]", "" } } },
        { "operator[]", { { pdkIn, "index", nullptr, "size_t", "0" } } },
        { "is-valid?",
            { { pdkIn, "x-1", nullptr, "Map<K, V>", "{1, 2}" }, { pdkOut, "y%", nullptr, "", "" } } },
        { "계산!", { { pdkReturn, "", nullptr, "정수-값", "" }, { pdkInout, "금액·원", Item, "", "" } } },
    };
    // The operations pile up in one class, each fresh one ending with the name of its original, so
    // a repeated name must not be refused.
    for (const OperationRow& row : operations) {
        PUMLOperation* original = NewOperation(A, row.Name);
        for (const ParameterRow& parameter : row.Parameters)
            AddParameter(original, parameter.Kind, parameter.Name, parameter.Type, parameter.TypeExpression,
                parameter.Default);
        Check<PApplyOperationExpressionCommnad>(original, NewOperation(A),
            GetOperationExpressionText(*original), true,
            [](PUMLModelElement* e) { return OperationSlots(static_cast<PUMLOperation*>(e)); });
    }
}

TEST_F(NotationRoundTripTest, RolesAndObjects)
{
    // The original roles go into one collaboration and the fresh ones into the other, so a role
    // and its copy can have the same name under different owners.
    auto* collaboration = NewIn<PUMLCollaboration>(Package, "UMLCollaboration", "C");
    auto* other = NewIn<PUMLCollaboration>(Package, "UMLCollaboration", "D");
    struct Row {
        const char* Stereotype;
        UMLVisibilityKind Visibility;
        const char* Name;
        PUMLClassifier* Classifier;
    };
    // The rows cover name and classifier together, a classifier without a name and a name without
    // a classifier. In the last case the reference must stay "(none)" on both sides.
    const Row rows[] = {
        { "", vkPublic, "buyer", A },
        { "actor", vkProtected, "구매자", Item },
        { "", vkPrivate, "", A },
        { "x", vkPackage, "alone", nullptr },
    };
    for (const Row& row : rows) {
        auto* role = NewIn<PUMLClassifierRole>(collaboration, "UMLClassifierRole", row.Name);
        role->SetStereotypeName(row.Stereotype);
        role->SetVisibility(row.Visibility);
        role->SetBase(row.Classifier);
        Check<PApplyClassifierRoleExpressionCommand>(role,
            NewIn<PUMLClassifierRole>(other, "UMLClassifierRole", "fresh"), GetNameExpressionText(*role),
            true, [](PUMLModelElement* e) { return SlotsOf(e, { "Base" }); });

        // Unlike the roles, the object and its fresh counterpart share one owner, so here the
        // command has to accept the name of a sibling.
        auto* object = NewIn<PUMLObject>(Package, "UMLObject", row.Name);
        object->SetStereotypeName(row.Stereotype);
        object->SetVisibility(row.Visibility);
        object->SetClassifier(row.Classifier);
        Check<PApplyObjectExpressionCommand>(object, NewIn<PUMLObject>(Package, "UMLObject", "fresh"),
            GetNameExpressionText(*object), true,
            [](PUMLModelElement* e) { return SlotsOf(e, { "Classifier" }); });
    }
}

TEST_F(NotationRoundTripTest, MessagesAndStimuli)
{
    auto* operation = NewOperation(A);
    operation->SetName("조회");
    auto* collaboration = NewIn<PUMLCollaboration>(Package, "UMLCollaboration", "C");
    auto* receiver = NewIn<PUMLClassifierRole>(collaboration, "UMLClassifierRole", "r");
    // The receiver leads to the class that owns the operation. A fresh message starts with no
    // operation in its call, so the name in the text is all it has to find the same one.
    receiver->SetBase(A);
    // Fresh messages come from here too and so have the receiver and an empty call action from the
    // start; the text supplies the rest.
    auto makeMessage = [&](const char* name) {
        auto* message = New<PUMLMessage>("UMLMessage");
        message->SetName(name);
        message->SetReceiver(receiver);
        auto* call = New<PUMLCallAction>("UMLCallAction");
        message->SetAction(call);
        return message;
    };
    // Adds the slots of the action to those of the message. The prefix keeps an attribute that
    // both declare from overwriting the message's value in the map.
    auto withAction = [](PUMLModelElement* e) {
        Slots slots = SlotsOf(e);
        auto* message = static_cast<PUMLMessage*>(e);
        for (const auto& [name, value] : SlotsOf(message->GetAction(), { "Operation" }))
            slots["action " + name] = value;
        return slots;
    };
    // A call found by name: the message's own name is empty, so the text's name is the
    // operation's.
    PUMLMessage* call = makeMessage("");
    call->SetStereotypeName("async");
    call->SetIteration("i := 1..n");
    call->SetBranch("x > 0");
    call->SetReturn("결과");
    // The arguments are one string, and the comma and the inner parentheses must come back as part
    // of it.
    call->SetArguments("a, (b)");
    static_cast<PUMLCallAction*>(call->GetAction())->SetOperation(operation);
    // Messages are checked without a visibility symbol, so original and fresh both keep the
    // visibility they were created with.
    Check<PApplyMessageExpressionCommnad>(
        call, makeMessage(""), GetMessageExpressionText(*call), false, withAction);
    // A name that calls nothing is the message's own.
    PUMLMessage* named = makeMessage("notify");
    // The only operation of the class has another name, so the call must stay without an operation
    // while the message takes the name.
    named->SetArguments("x");
    Check<PApplyMessageExpressionCommnad>(
        named, makeMessage(""), GetMessageExpressionText(*named), false, withAction);
    // Without a name the text still carries return and arguments, so applying it keeps them.
    for (const char* result : { "r", "" }) {
        // The second pass has an empty return, which leaves only the iteration and the arguments
        // to carry over.
        PUMLMessage* nameless = makeMessage("");
        nameless->SetIteration("k");
        nameless->SetReturn(result);
        nameless->SetArguments("y, z");
        Check<PApplyMessageExpressionCommnad>(
            nameless, makeMessage(""), GetMessageExpressionText(*nameless), false, withAction);
    }

    auto* signal = NewIn<PUMLSignal>(Package, "UMLSignal", "Ping");
    // A stimulus starts with a send action but no signal, so a fresh one has to find the signal
    // through its name in the text.
    auto makeStimulus = [&] {
        auto* stimulus = New<PUMLStimulus>("UMLStimulus");
        auto* send = New<PUMLSendAction>("UMLSendAction");
        stimulus->SetAction(send);
        return stimulus;
    };
    PUMLStimulus* stimulus = makeStimulus();
    static_cast<PUMLSendAction*>(stimulus->GetAction())->SetSignal(signal);
    stimulus->SetBranch("ready");
    Check<PApplyMessageExpressionCommnad>(
        stimulus, makeStimulus(), GetMessageExpressionText(*stimulus), false, [](PUMLModelElement* e) {
            // Of the action only the signal is compared, by identity; the other slots are those of
            // the stimulus itself.
            Slots slots = SlotsOf(e);
            const PUMLSignal* signal
                = static_cast<PUMLSendAction*>(static_cast<PUMLStimulus*>(e)->GetAction())->GetSignal();
            slots["signal"] = signal ? signal->GetGuid() : "(none)";
            return slots;
        });
}

} // namespace
