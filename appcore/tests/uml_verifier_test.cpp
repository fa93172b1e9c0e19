/*
 * Builds small models and checks which verifier rules fail on which elements. The fixture's
 * helpers create elements and link them, and Verify() runs the full rule set and returns one line
 * per failure. The first tests cover registration, the order of events, repeated runs and the
 * global verifier. The rest is a table in which each case pairs a build function with the exact
 * failures expected. Those failures start with a rule number, which is the rule's place in the
 * registration order plus one, so moving a rule changes the expected text of many cases.
 */
#include "appcore/tests/command_fixture.h"
#include "appcore/verifier/uml_verifier.h"
#include "appcore/verifier/verifier_rules.h"
#include "nls/messages/message_table.h"
#include "umlmodel/generated/uml_classes.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Failures = std::vector<std::string>;

// A model is built in the fixture's package; every rule runs, and each failure reads
// "<rule number> <element name>".
class VerifierTest : public CommandTest {
protected:
    // Uses a new verifier for each call, so nothing carries over between runs. Failures come rule
    // by rule, and within one rule in the order in which the verifier visits the elements.
    Failures Verify()
    {
        PUMLVerifier verifier;
        RegisterVerifierRules(verifier);
        Failures failures;
        // The handler writes into the local list by reference, so it has to be set before Verify()
        // is called and is not used after this method returns.
        verifier.OnElementFailed = [&](PUMLVerifier* sender, PUMLVerifyItem* rule, PElement* element) {
            // IndexOfRule counts from 0 and the expected texts from 1: index 0 failing on "AB"
            // reads "1 AB".
            failures.push_back(std::to_string(sender->IndexOfRule(rule) + 1) + " "
                + dynamic_cast<PModel*>(element)->GetName());
        };
        verifier.Verify();
        // Compares the verifier's own count with the number of handler calls, so a failure that is
        // counted but not reported, or the reverse, shows up in every case.
        EXPECT_EQ(verifier.GetFailedCount(), static_cast<int>(failures.size()));
        return failures;
    }

    // Creates a named element without placing it anywhere. The caller adds it to its owner, or
    // leaves it alone where a case needs an element without one.
    template <class T> T* Named(const std::string& metaClass, const std::string& name)
    {
        T* element = New<T>(metaClass);
        element->SetName(name);
        return element;
    }

    // Attributes are public unless a case says otherwise, which matters for interfaces, where
    // hidden features fail a rule.
    PUMLAttribute* Attribute(
        PUMLClassifier* owner, const std::string& name, UMLVisibilityKind visibility = vkPublic)
    {
        auto* attribute = Named<PUMLAttribute>("UMLAttribute", name);
        attribute->SetVisibility(visibility);
        owner->AddAttribute(attribute);
        return attribute;
    }

    PUMLOperation* Operation(
        PUMLClassifier* owner, const std::string& name, UMLVisibilityKind visibility = vkPublic)
    {
        auto* operation = Named<PUMLOperation>("UMLOperation", name);
        operation->SetVisibility(visibility);
        owner->AddOperation(operation);
        return operation;
    }

    void Parameter(PUMLBehavioralFeature* feature, const std::string& name)
    {
        feature->AddParameter(Named<PUMLParameter>("UMLParameter", name));
    }

    // Adds an end to the association and then connects it to its participant. The ends keep the
    // order of the calls.
    PUMLAssociationEnd* End(PUMLAssociation* association, PUMLClassifier* participant,
        const std::string& name, UMLAggregationKind aggregation = akNone)
    {
        auto* end = Named<PUMLAssociationEnd>("UMLAssociationEnd", name);
        end->SetAggregation(aggregation);
        association->AddConnection(end);
        end->SetParticipant(participant);
        return end;
    }

    // The end named `tailName` joins `tail`, the one named `headName` joins `head`.
    PUMLAssociation* Associate(PUMLClassifier* tail, const std::string& tailName, PUMLClassifier* head,
        const std::string& headName, const std::string& name = "assoc")
    {
        auto* association = NewIn<PUMLAssociation>(Package, "UMLAssociation", name);
        // The tail is added first and so becomes the first connection.
        End(association, tail, tailName);
        End(association, head, headName);
        return association;
    }

    // The child comes first and the parent second; the cycle cases below depend on reading the
    // calls in that direction.
    void Generalize(PUMLGeneralizableElement* child, PUMLGeneralizableElement* parent)
    {
        auto* generalization = NewIn<PUMLGeneralization>(Package, "UMLGeneralization", "");
        generalization->SetChild(child);
        generalization->SetParent(parent);
    }

    // A machine of the meta class with a composite top state named "top"; without context it
    // stands alone.
    template <class T = PUMLStateMachine>
    T* Machine(
        const std::string& name, PUMLModelElement* context, const std::string& metaClass = "UMLStateMachine")
    {
        T* machine = Named<T>(metaClass, name);
        // The context may be null. Cases that test for a missing context rely on this.
        machine->SetContext(context);
        machine->SetTop(Named<PUMLCompositeState>("UMLCompositeState", "top"));
        return machine;
    }

    // The cast is unchecked. It holds for machines made by Machine(), whose top is a composite
    // state, but not for those that a case gives a simple top or none.
    static PUMLCompositeState* Top(PUMLStateMachine* machine)
    {
        return static_cast<PUMLCompositeState*>(machine->GetTop());
    }

    // The C++ type and the meta class name are given separately and have to match, since the
    // element is created by name and returned as T.
    template <class T>
    T* Vertex(PUMLCompositeState* container, const std::string& metaClass, const std::string& name)
    {
        T* vertex = Named<T>(metaClass, name);
        container->AddSubvertex(vertex);
        return vertex;
    }

    PUMLPseudostate* Pseudostate(
        PUMLCompositeState* container, UMLPseudostateKind kind, const std::string& name)
    {
        auto* vertex = Vertex<PUMLPseudostate>(container, "UMLPseudostate", name);
        vertex->SetPseudostateKind(kind);
        return vertex;
    }

    // Adds the transition to the machine before setting its ends. It has no trigger unless asked
    // for, because a trigger alone can make a transition or its source state fail.
    PUMLTransition* Transition(PUMLStateMachine* machine, PUMLStateVertex* source, PUMLStateVertex* target,
        const std::string& name = "t", bool triggered = false)
    {
        auto* transition = Named<PUMLTransition>("UMLTransition", name);
        machine->AddTransition(transition);
        transition->SetSource(source);
        transition->SetTarget(target);
        if (triggered)
            transition->AddTrigger(Named<PUMLSignalEvent>("UMLSignalEvent", "event"));
        return transition;
    }
};

// ----- Registration and the run ---------------------------------------------------------

TEST_F(VerifierTest, RegistersTheRulesInTheirFixedOrderWithTheirMessages)
{
    using enum TMessageKey;
    // Row i describes rule i + 1, the number used in the expected failures further down. A rule
    // added in the middle therefore shifts this table and those numbers together.
    const std::pair<const char*, TMessageKey> expected[] = {
        { "UMLAssociation", MSG_VERIFY_ASSOCIATION_1 },
        { "UMLAssociation", MSG_VERIFY_ASSOCIATION_2 },
        { "UMLBehavioralFeature", MSG_VERIFY_BEHAVIORALFEATURE_1 },
        { "UMLClassifier", MSG_VERIFY_CLASSIFIER_1 },
        { "UMLClassifier", MSG_VERIFY_CLASSIFIER_2 },
        { "UMLClassifier", MSG_VERIFY_CLASSIFIER_3 },
        { "UMLClassifier", MSG_VERIFY_CLASSIFIER_4 },
        { "UMLGeneralizableElement", MSG_VERIFY_GENERALIZABLEELEMENT_1 },
        { "UMLGeneralizableElement", MSG_VERIFY_GENERALIZABLEELEMENT_2 },
        { "UMLGeneralizableElement", MSG_VERIFY_GENERALIZABLEELEMENT_3 },
        { "UMLInterface", MSG_VERIFY_INTERFACE_1 },
        { "UMLComponentInstance", MSG_VERIFY_COMPONENTINSTANCE_1 },
        { "UMLNodeInstance", MSG_VERIFY_NODEINSTANCE_1 },
        { "UMLAssociationEndRole", MSG_VERIFY_ASSOCIATIONENDROLE_1 },
        { "UMLClassifierRole", MSG_VERIFY_CLASSIFIERROLE_1 },
        { "UMLClassifierRole", MSG_VERIFY_CLASSIFIERROLE_2 },
        { "UMLMessage", MSG_VERIFY_MESSAGE_1 },
        { "UMLActor", MSG_VERIFY_ACTOR_1 },
        { "UMLCompositeState", MSG_VERIFY_COMPOSITESTATE_1 },
        { "UMLCompositeState", MSG_VERIFY_COMPOSITESTATE_2 },
        { "UMLCompositeState", MSG_VERIFY_COMPOSITESTATE_3 },
        { "UMLCompositeState", MSG_VERIFY_COMPOSITESTATE_4 },
        { "UMLCompositeState", MSG_VERIFY_COMPOSITESTATE_5 },
        { "UMLFinalState", MSG_VERIFY_FINALSTATE_1 },
        { "UMLPseudostate", MSG_VERIFY_PSEUDOSTATE_1 },
        { "UMLPseudostate", MSG_VERIFY_PSEUDOSTATE_2 },
        { "UMLPseudostate", MSG_VERIFY_PSEUDOSTATE_3 },
        { "UMLPseudostate", MSG_VERIFY_PSEUDOSTATE_4 },
        { "UMLStateMachine", MSG_VERIFY_STATEMACHINE_1 },
        { "UMLStateMachine", MSG_VERIFY_STATEMACHINE_2 },
        { "UMLStateMachine", MSG_VERIFY_STATEMACHINE_3 },
        { "UMLStateMachine", MSG_VERIFY_STATEMACHINE_4 },
        { "UMLSubmachineState", MSG_VERIFY_SUBMACHINESTATE_1 },
        { "UMLTransition", MSG_VERIFY_TRANSITION_1 },
        { "UMLActivityGraph", MSG_VERIFY_ACTIVITYGRAPH_1 },
        { "UMLActionState", MSG_VERIFY_ACTIONSTATE_1 },
        { "UMLActionState", MSG_VERIFY_ACTIONSTATE_2 },
        { "UMLSubactivityState", MSG_VERIFY_SUBACTIVITYSTATE_1 },
    };
    PUMLVerifier verifier;
    RegisterVerifierRules(verifier);
    // Stops the test on a different count, since the loop below would otherwise read past the
    // table or past the last rule.
    ASSERT_EQ(verifier.GetRuleCount(), 38);
    for (int i = 0; i < 38; ++i) {
        const PUMLVerifyItem* rule = verifier.GetRuleAt(i);
        EXPECT_EQ(rule->MetaClassName, expected[i].first) << "rule " << i + 1;
        EXPECT_EQ(rule->Message, MessageText(expected[i].second)) << "rule " << i + 1;
        // A rule for an unknown meta class would visit no elements and never fail, so a misspelt
        // name has to be caught here.
        EXPECT_TRUE(GlobalMetaModel()->FindMetaClass(rule->MetaClassName)) << rule->MetaClassName;
        EXPECT_EQ(verifier.IndexOfRule(rule), i);
    }
    EXPECT_EQ(verifier.IndexOfRule(nullptr), -1);
    // The last valid index is 37, so 38 is the first one out of range.
    EXPECT_THROW(verifier.GetRuleAt(38), Exception);
}

// A rule keeps the text that was valid when it was registered. The table is reset before the
// comparison, and the rule must still hold the changed text.
TEST_F(VerifierTest, RuleMessagesAreTheTextsOfTheirKeysWhenRegistered)
{
    SetMessageText(TMessageKey::MSG_VERIFY_ACTOR_1, "actors only with use cases");
    PUMLVerifier verifier;
    RegisterVerifierRules(verifier);
    ResetMessageTable();
    // Index 17 is rule 18, the one for actors.
    EXPECT_EQ(verifier.GetRuleAt(17)->Message, "actors only with use cases");
}

TEST_F(VerifierTest, RunReportsRulesAndElementsInOrder)
{
    NewClass("A");
    Named<PUMLInterface>("UMLInterface", "I");
    NewClass("B");
    PUMLVerifier verifier;
    // Passes for "A" alone, so each run of this rule shows both outcomes.
    verifier.AddRule(
        "UMLClassifier", "named A", [](PElement* e) { return dynamic_cast<PModel*>(e)->GetName() == "A"; });
    // No meta class has this name. The rule still starts and ends in the log, but no element is
    // visited in between.
    verifier.AddRule("UMLNoSuchClass", "never", [](PElement*) { return true; });
    // A rule without a check does not crash the run; its elements count as failed.
    verifier.AddRule("UMLInterface", "no check", nullptr);

    std::vector<std::string> log;
    auto ruleText = [&](PUMLVerifyItem* rule) { return rule->Message; };
    auto name = [](PElement* e) { return dynamic_cast<PModel*>(e)->GetName(); };
    verifier.OnVerifyStart = [&](PUMLVerifier*) { log.push_back("start"); };
    verifier.OnVerifyEnd
        = [&](PUMLVerifier* v) { log.push_back("end " + std::to_string(v->GetFailedCount())); };
    // An opening bracket marks the start of a rule and a closing one its end, so the log shows
    // which elements were visited inside which rule.
    verifier.OnRuleStart = [&](PUMLVerifier*, PUMLVerifyItem* r) { log.push_back("[" + ruleText(r)); };
    verifier.OnRuleEnd = [&](PUMLVerifier*, PUMLVerifyItem* r) { log.push_back(ruleText(r) + "]"); };
    verifier.OnElementPassed
        = [&](PUMLVerifier*, PUMLVerifyItem*, PElement* e) { log.push_back("+" + name(e)); };
    verifier.OnElementFailed
        = [&](PUMLVerifier*, PUMLVerifyItem*, PElement* e) { log.push_back("-" + name(e)); };
    verifier.Verify();

    // Own instances of a meta class come before those of its sub-meta-classes, in their
    // declaration order: interfaces, packages (then projects), classes.
    const std::vector<std::string> expected { "start", "[named A", "-I", "-Package", "-Project", "+A", "-B",
        "named A]", "[never", "never]", "[no check", "-I", "no check]", "end 5" };
    EXPECT_EQ(log, expected);
    EXPECT_EQ(verifier.GetFailedCount(), 5);
}

TEST_F(VerifierTest, FailedCountStartsAgainWithEachRun)
{
    PUMLVerifier verifier;
    bool pass = false;
    // The check captures the flag by reference, so the same rule can fail in the first run and
    // pass in the second.
    verifier.AddRule("UMLPackage", "", [&](PElement*) { return pass; });
    verifier.Verify();
    // Two elements fail although the rule names packages: the fixture's package and its project,
    // which counts as a package too.
    EXPECT_EQ(verifier.GetFailedCount(), 2);
    pass = true;
    verifier.Verify();
    EXPECT_EQ(verifier.GetFailedCount(), 0);
}

TEST_F(VerifierTest, GlobalVerifierHoldsTheRules)
{
    // The global verifier does not exist until it is asked for. If another test left one behind,
    // the test stops here.
    ASSERT_EQ(GlobalUMLVerifier(), nullptr);
    PUMLVerifier& verifier = CreateGlobalUMLVerifier();
    // A second call returns the existing object and does not register the rules again, as the
    // count of 38 confirms.
    EXPECT_EQ(&CreateGlobalUMLVerifier(), &verifier);
    EXPECT_EQ(GlobalUMLVerifier(), &verifier);
    EXPECT_EQ(verifier.GetRuleCount(), 38);
    // Frees the shared object so that later tests start without it.
    FreeGlobalUMLVerifier();
    EXPECT_EQ(GlobalUMLVerifier(), nullptr);
}

// ----- The rules on small models --------------------------------------------------------

class VerifierCaseTest;

// One row of the table. Build receives the running test as its argument, because a table made
// before any test exists cannot hold a fixture of its own.
struct TVerifierCase {
    const char* Name;
    std::function<void(VerifierCaseTest&)> Build;
    // Compared as a whole, so order, number and text must all match. An empty list means that
    // every rule passes.
    Failures Expected;
};

// GoogleTest finds this function by the argument type and uses it to show the parameter by name
// instead of as raw bytes.
void PrintTo(const TVerifierCase& verifierCase, std::ostream* out)
{
    *out << verifierCase.Name;
}

// The build functions are not members, so they cannot reach the protected helpers. The using
// declarations make those names public here.
class VerifierCaseTest : public VerifierTest, public testing::WithParamInterface<TVerifierCase> {
public:
    // The table below builds through the fixture's helpers.
    using VerifierTest::Associate;
    using VerifierTest::Attribute;
    using VerifierTest::End;
    using VerifierTest::Generalize;
    using VerifierTest::Machine;
    using VerifierTest::Named;
    using VerifierTest::NewClass;
    using VerifierTest::NewIn;
    using VerifierTest::Operation;
    using VerifierTest::Package;
    using VerifierTest::Parameter;
    using VerifierTest::Pseudostate;
    using VerifierTest::Top;
    using VerifierTest::Transition;
    using VerifierTest::Vertex;
};

// Every rule runs on every case. A model must therefore satisfy all rules other than the ones it
// is meant to break.
TEST_P(VerifierCaseTest, FailsExactlyTheseElements)
{
    GetParam().Build(*this);
    EXPECT_EQ(Verify(), GetParam().Expected);
}

using T = VerifierCaseTest;

// A machine in class "C": top holds initial -> "s" -> final.
PUMLStateMachine* WellFormedMachine(T& t)
{
    // The class serves as context because a machine without one fails rule 29.
    auto* machine = t.Machine("m", t.NewClass("C"));
    auto* initial = t.Pseudostate(T::Top(machine), pkInitial, "init");
    auto* state = t.Vertex<PUMLSimpleState>(T::Top(machine), "UMLSimpleState", "s");
    auto* final = t.Vertex<PUMLFinalState>(T::Top(machine), "UMLFinalState", "end");
    t.Transition(machine, initial, state);
    // The trigger sits on the transition that leaves the simple state. On the one leaving the
    // initial state it would break rule 34.
    t.Transition(machine, state, final, "t", true);
    return machine;
}

// A collaboration "C" with roles "S" and "R" and an interaction "I" in it.
PUMLInteraction* Collaboration(T& t)
{
    auto* collaboration = t.NewIn<PUMLCollaboration>(t.Package, "UMLCollaboration", "C");
    // S is added first and R second, so Role() finds them at index 0 and 1.
    t.NewIn<PUMLClassifierRole>(collaboration, "UMLClassifierRole", "S");
    t.NewIn<PUMLClassifierRole>(collaboration, "UMLClassifierRole", "R");
    auto* interaction = t.Named<PUMLInteraction>("UMLInteraction", "I");
    interaction->SetContext(collaboration);
    return interaction;
}

// A null interaction leaves the message outside any interaction. A null sender or receiver stays
// null through the cast, which the case without a receiver uses.
PUMLMessage* Message(T& t, PUMLInteraction* interaction, PUMLModelElement* sender, PUMLModelElement* receiver)
{
    auto* message = t.Named<PUMLMessage>("UMLMessage", "msg");
    if (interaction)
        interaction->AddMessage(message);
    message->SetSender(dynamic_cast<PUMLClassifierRole*>(sender));
    message->SetReceiver(dynamic_cast<PUMLClassifierRole*>(receiver));
    return message;
}

// Works only for an interaction that has a context. The index counts the elements owned by the
// collaboration, and the result is null if the element there is not a role.
PUMLClassifierRole* Role(PUMLInteraction* interaction, int index)
{
    return dynamic_cast<PUMLClassifierRole*>(interaction->GetContext()->GetOwnedElementAt(index));
}

// Rows follow the rule numbers roughly in ascending order. Where a rule has a near miss that must
// pass, that model stands beside the failing one.
const TVerifierCase Cases[] = {
    { "EmptyModelPassesEveryRule", [](T&) {}, {} },
    { "WellFormedModelPassesEveryRule",
        [](T& t) {
            auto* a = t.NewClass("A");
            auto* b = t.NewClass("B");
            t.Attribute(a, "x");
            t.Attribute(a, "y");
            // The name x occurs in A and in B, which is fine, as attributes are compared within
            // one class.
            t.Attribute(b, "x");
            auto* f = t.Operation(a, "f");
            t.Parameter(f, "p");
            t.Parameter(f, "q");
            // Two parameters without names do not count as named alike.
            t.Parameter(f, "");
            t.Parameter(f, "");
            t.Associate(a, "a", b, "b");
            t.Generalize(b, a);
            WellFormedMachine(t);
            auto* interaction = Collaboration(t);
            Message(t, interaction, Role(interaction, 0), Role(interaction, 1));
        },
        {} },

    // Association ends.
    { "EndsOfOneAssociationNamedAlike",
        [](T& t) { t.Associate(t.NewClass("A"), "x", t.NewClass("B"), "x", "AB"); }, { "1 AB" } },
    { "UnnamedEndsAreNotAlike", [](T& t) { t.Associate(t.NewClass("A"), "", t.NewClass("B"), ""); }, {} },
    { "SelfAssociationEndsAreNotOpposite",
        [](T& t) {
            // Attribute and both ends are called x. Only the clash between the ends is reported;
            // rules 6 and 7, which compare attributes with far ends, stay quiet for an association
            // from a class to itself.
            auto* a = t.NewClass("A");
            t.Attribute(a, "x");
            t.Associate(a, "x", a, "x", "AA");
        },
        { "1 AA" } },
    { "TwoAggregateEnds",
        [](T& t) {
            auto* association = t.NewIn<PUMLAssociation>(t.Package, "UMLAssociation", "AB");
            // A shared and a composite end count together: either kind on both sides is one too
            // many.
            t.End(association, t.NewClass("A"), "a", akAggregate);
            t.End(association, t.NewClass("B"), "b", akComposite);
        },
        { "2 AB" } },
    { "ParametersNamedAlike",
        [](T& t) {
            auto* f = t.Operation(t.NewClass("A"), "f");
            t.Parameter(f, "p");
            t.Parameter(f, "p");
        },
        { "3 f" } },

    // Classifiers and their opposite ends.
    { "DuplicateAttributesFailOncePerClass",
        [](T& t) {
            auto* a = t.NewClass("A");
            // Three equal names still give one failure for A, since the rule judges the class and
            // not each pair.
            t.Attribute(a, "x");
            t.Attribute(a, "x");
            t.Attribute(a, "x");
            auto* b = t.NewClass("B");
            t.Attribute(b, "y");
            t.Attribute(b, "y");
        },
        { "4 A", "4 B" } },
    { "OppositeEndsNamedAlike",
        [](T& t) {
            auto* a = t.NewClass("A");
            // The far ends, seen from A, are both named r. The near ends differ, so they play no
            // part in the failure.
            t.Associate(a, "a", t.NewClass("B"), "r");
            t.Associate(a, "a2", t.NewClass("C"), "r");
        },
        { "5 A" } },
    { "AttributeNamedLikeFarEnd",
        [](T& t) {
            auto* a = t.NewClass("A");
            // The clash is reported twice, once from the side of the attribute (rule 6) and once
            // from the side of the far end (rule 7).
            t.Attribute(a, "b");
            t.Associate(a, "a", t.NewClass("B"), "b");
        },
        { "6 A", "7 A" } },
    { "UnnamedAttributeAgainstUnnamedFarEnd",
        [](T& t) {
            auto* a = t.NewClass("A");
            // Here two empty names do count as equal, unlike unnamed parameters or the two ends of
            // one association. The next case shows that an empty name does not clash with a named
            // end.
            t.Attribute(a, "");
            t.Associate(a, "", t.NewClass("B"), "");
        },
        { "6 A", "7 A" } },
    { "UnnamedAttributeAgainstNamedFarEnd",
        [](T& t) {
            auto* a = t.NewClass("A");
            t.Attribute(a, "");
            t.Associate(a, "a", t.NewClass("B"), "b");
        },
        {} },
    { "AttributeNamedLikeOwnedElement",
        [](T& t) {
            auto* a = t.NewClass("A");
            // Inner is owned by A itself, so it shares a name with an attribute of its owner. No
            // association is involved and rule 7 passes.
            t.NewClass("Inner", a);
            t.Attribute(a, "Inner");
        },
        { "6 A" } },
    { "FarEndNamedLikeOwnedElement",
        [](T& t) {
            auto* a = t.NewClass("A");
            // The nested class b clashes with the far end b. A has no attributes, so rule 6 has
            // nothing to report.
            t.NewClass("b", a);
            t.Associate(a, "a", t.NewClass("B"), "b");
        },
        { "7 A" } },

    // Generalizations.
    { "RootWithParent",
        [](T& t) {
            auto* a = t.NewClass("A");
            a->SetIsRoot(true);
            // A is marked as root and still gets a parent, so the child is the element that fails.
            t.Generalize(a, t.NewClass("B"));
        },
        { "8 A" } },
    { "LeafWithChild",
        [](T& t) {
            auto* b = t.NewClass("B");
            b->SetIsLeaf(true);
            // Here the parent fails: B is marked as leaf but A derives from it.
            t.Generalize(t.NewClass("A"), b);
        },
        { "9 B" } },
    { "TwoClassCycleFailsBoth",
        [](T& t) {
            auto* a = t.NewClass("A");
            auto* b = t.NewClass("B");
            // The two calls close a ring, and each class reaches itself again through the other,
            // so both are reported.
            t.Generalize(a, b);
            t.Generalize(b, a);
        },
        { "10 A", "10 B" } },
    { "CycleAboveTheStartEnds",
        [](T& t) {
            auto* a = t.NewClass("A");
            auto* b = t.NewClass("B");
            auto* c = t.NewClass("C");
            // A leads into the ring of B and C but is not part of it. A walk that only stops on
            // meeting its start again would never end for A; it must end, and A must pass.
            t.Generalize(a, b);
            t.Generalize(b, c);
            t.Generalize(c, b);
        },
        { "10 B", "10 C" } },
    { "OwnParent",
        [](T& t) {
            auto* a = t.NewClass("A");
            // The shortest ring: the class is its own parent.
            t.Generalize(a, a);
        },
        { "10 A" } },
    { "DiamondIsNoCycle",
        [](T& t) {
            auto* a = t.NewClass("A");
            auto* b = t.NewClass("B");
            auto* c = t.NewClass("C");
            auto* d = t.NewClass("D");
            // From A, class D is reached twice, once through B and once through C. Meeting an
            // element twice on different paths is not a cycle, so nothing fails.
            t.Generalize(a, b);
            t.Generalize(a, c);
            t.Generalize(b, d);
            t.Generalize(c, d);
            t.Generalize(d, t.NewClass("E"));
        },
        {} },

    // Interfaces, instances, roles and actors.
    { "InterfaceWithHiddenFeatures",
        [](T& t) {
            auto* i = t.NewIn<PUMLInterface>(t.Package, "UMLInterface", "I");
            t.Attribute(i, "x", vkProtected);
            auto* j = t.NewIn<PUMLInterface>(t.Package, "UMLInterface", "J");
            t.Operation(j, "f", vkPrivate);
            auto* k = t.NewIn<PUMLInterface>(t.Package, "UMLInterface", "K");
            t.Attribute(k, "x");
            t.Operation(k, "f");
        },
        { "11 I", "11 J" } },
    { "InstancesOfTheirKinds",
        [](T& t) {
            auto* component = t.NewIn<PUMLComponent>(t.Package, "UMLComponent", "Comp");
            auto* node = t.NewIn<PUMLNode>(t.Package, "UMLNode", "Node");
            auto* a = t.NewClass("A");
            // Both kinds of instance are handled through their common base type, and the meta
            // class name decides which one is made.
            auto instance = [&](const char* metaClass, const char* name, PUMLClassifier* classifier) {
                t.NewIn<PUMLInstance>(t.Package, metaClass, name)->SetClassifier(classifier);
            };
            instance("UMLComponentInstance", "ci", component);
            instance("UMLComponentInstance", "ciOfClass", a);
            // An instance without any classifier fails just like one with the wrong kind.
            instance("UMLComponentInstance", "ciOfNone", nullptr);
            instance("UMLNodeInstance", "ni", node);
            instance("UMLNodeInstance", "niOfComponent", component);
        },
        { "12 ciOfClass", "12 ciOfNone", "13 niOfComponent" } },
    { "EndRoleOnAClass",
        [](T& t) {
            auto* role = t.NewIn<PUMLClassifierRole>(t.Package, "UMLClassifierRole", "R");
            auto* association = t.NewIn<PUMLAssociationRole>(t.Package, "UMLAssociationRole", "AR");
            // Adds end roles in place of the plain ends that End() would create.
            auto end = [&](const char* name, PUMLClassifier* participant) {
                auto* endRole = t.Named<PUMLAssociationEndRole>("UMLAssociationEndRole", name);
                association->AddConnection(endRole);
                endRole->SetParticipant(participant);
            };
            end("toRole", role);
            // The participant is a class and not a role, so this end fails while toRole passes.
            end("toClass", t.NewClass("A"));
        },
        { "14 toClass" } },
    { "RolesWithFeaturesOrRoleBase",
        [](T& t) {
            auto* base = t.NewIn<PUMLClassifierRole>(t.Package, "UMLClassifierRole", "Base");
            // A role based on a class is fine. OfRole below is based on this role instead, which
            // breaks rule 16, and Featured has an operation of its own, which breaks rule 15.
            base->SetBase(t.NewClass("A"));
            auto* featured = t.NewIn<PUMLClassifierRole>(t.Package, "UMLClassifierRole", "Featured");
            t.Operation(featured, "f");
            t.NewIn<PUMLClassifierRole>(t.Package, "UMLClassifierRole", "OfRole")->SetBase(base);
        },
        { "15 Featured", "16 OfRole" } },
    { "MessageBetweenRolesOfItsCollaboration",
        [](T& t) {
            auto* interaction = Collaboration(t);
            Message(t, interaction, Role(interaction, 0), Role(interaction, 1));
        },
        {} },
    { "MessageToARoleElsewhere",
        [](T& t) {
            auto* interaction = Collaboration(t);
            // This role lies in the package and not in the collaboration of the interaction, so
            // the message leads outside.
            auto* stranger = t.NewIn<PUMLClassifierRole>(t.Package, "UMLClassifierRole", "Stranger");
            Message(t, interaction, Role(interaction, 0), stranger);
        },
        { "17 msg" } },
    { "MessageWithoutReceiver",
        [](T& t) {
            auto* interaction = Collaboration(t);
            Message(t, interaction, Role(interaction, 0), nullptr);
        },
        { "17 msg" } },
    { "MessageOutsideAnInteraction",
        [](T& t) {
            auto* interaction = Collaboration(t);
            // Both roles are valid, but the message belongs to no interaction, so there is no
            // collaboration to compare them with.
            Message(t, nullptr, Role(interaction, 0), Role(interaction, 1));
        },
        { "17 msg" } },
    { "MessageOfAnInteractionWithoutContext",
        [](T& t) {
            auto* interaction = Collaboration(t);
            auto* alone = t.Named<PUMLInteraction>("UMLInteraction", "Alone");
            // The message has an interaction, but that one has no context. The roles come from
            // another collaboration and cannot make up for it.
            Message(t, alone, Role(interaction, 0), Role(interaction, 1));
        },
        { "17 msg" } },
    { "ActorsPartners",
        [](T& t) {
            auto* actor = t.NewIn<PUMLActor>(t.Package, "UMLActor", "User");
            // Use case, subsystem and class are accepted as partners of an actor; the node of the
            // second actor is not. All ends are unnamed, and rule 5 does not treat the three empty
            // far names as alike.
            t.Associate(actor, "", t.NewIn<PUMLUseCase>(t.Package, "UMLUseCase", "Use"), "");
            t.Associate(actor, "", t.NewIn<PUMLSubsystem>(t.Package, "UMLSubsystem", "Sub"), "");
            t.Associate(actor, "", t.NewClass("A"), "");
            auto* stranger = t.NewIn<PUMLActor>(t.Package, "UMLActor", "Admin");
            t.Associate(stranger, "", t.NewIn<PUMLNode>(t.Package, "UMLNode", "Server"), "");
        },
        { "18 Admin" } },

    // State machines.
    { "WellFormedMachine", [](T& t) { WellFormedMachine(t); }, {} },
    { "TwoInitialStates",
        [](T& t) {
            auto* machine = t.Machine("m", t.NewClass("C"));
            // The top state fails for holding two initial states. Of the two, i1 fails as well
            // because two transitions leave it, while i2 has none and passes.
            auto* first = t.Pseudostate(T::Top(machine), pkInitial, "i1");
            t.Pseudostate(T::Top(machine), pkInitial, "i2");
            auto* state = t.Vertex<PUMLSimpleState>(T::Top(machine), "UMLSimpleState", "s");
            // Each initial state is judged on its own transitions.
            t.Transition(machine, first, state);
            t.Transition(machine, first, state);
        },
        { "19 top", "25 i1" } },
    { "TwoHistoriesOfEachKind",
        [](T& t) {
            auto* top = T::Top(t.Machine("m", t.NewClass("C")));
            // The deep pair sits in top and the shallow pair in inner, so the two rules fail on
            // different states and can be told apart.
            t.Pseudostate(top, pkDeepHistory, "d1");
            t.Pseudostate(top, pkDeepHistory, "d2");
            auto* inner = t.Vertex<PUMLCompositeState>(top, "UMLCompositeState", "inner");
            t.Pseudostate(inner, pkShallowHistory, "s1");
            t.Pseudostate(inner, pkShallowHistory, "s2");
        },
        { "20 top", "21 inner" } },
    { "ConcurrentStates",
        [](T& t) {
            auto* top = T::Top(t.Machine("m", t.NewClass("C")));
            auto* good = t.Vertex<PUMLCompositeState>(top, "UMLCompositeState", "good");
            // A concurrent state needs at least two composite substates: good has two and passes,
            // lone has one and fails rule 22.
            good->SetIsConcurrent(true);
            t.Vertex<PUMLCompositeState>(good, "UMLCompositeState", "r1");
            t.Vertex<PUMLCompositeState>(good, "UMLCompositeState", "r2");
            auto* lone = t.Vertex<PUMLCompositeState>(top, "UMLCompositeState", "lone");
            lone->SetIsConcurrent(true);
            t.Vertex<PUMLCompositeState>(lone, "UMLCompositeState", "r3");
            auto* mixed = t.Vertex<PUMLCompositeState>(top, "UMLCompositeState", "mixed");
            mixed->SetIsConcurrent(true);
            t.Vertex<PUMLCompositeState>(mixed, "UMLCompositeState", "r4");
            t.Vertex<PUMLCompositeState>(mixed, "UMLCompositeState", "r5");
            // With r4 and r5 there are enough regions, so rule 22 passes. The simple state among
            // them is what breaks rule 23.
            t.Vertex<PUMLSimpleState>(mixed, "UMLSimpleState", "simple");
        },
        { "22 lone", "23 mixed" } },
    { "FinalStateWithOutgoing",
        [](T& t) {
            auto* machine = t.Machine("m", t.NewClass("C"));
            auto* final = t.Vertex<PUMLFinalState>(T::Top(machine), "UMLFinalState", "end");
            // A transition leaves the final state, which is an end point and may have none going
            // out.
            t.Transition(machine, final, t.Vertex<PUMLSimpleState>(T::Top(machine), "UMLSimpleState", "s"));
        },
        { "24 end" } },
    { "PseudostateTransitions",
        [](T& t) {
            auto* machine = t.Machine("m", t.NewClass("C"));
            auto* top = T::Top(machine);
            auto* s = t.Vertex<PUMLSimpleState>(top, "UMLSimpleState", "s");
            auto* entered = t.Pseudostate(top, pkInitial, "entered");
            // The initial state is entered by a transition, which is a second way to fail rule 25
            // besides having two going out.
            t.Transition(machine, s, entered);
            auto* history = t.Pseudostate(top, pkShallowHistory, "history");
            // Two transitions leave the history state, one more than rule 26 accepts.
            t.Transition(machine, history, s);
            t.Transition(machine, history, s);
            auto* junction = t.Pseudostate(top, pkJunction, "junction");
            // The junction has a way out but none in, and the choice below a way in but none out.
            // The state named through has one of each and passes both rules.
            t.Transition(machine, junction, s);
            auto* choice = t.Pseudostate(top, pkChoice, "choice");
            t.Transition(machine, s, choice);
            auto* through = t.Pseudostate(top, pkJunction, "through");
            t.Transition(machine, s, through);
            t.Transition(machine, through, s);
        },
        { "25 entered", "26 history", "27 junction", "28 choice" } },
    { "MachineContexts",
        [](T& t) {
            // A machine needs a context, and it must be of an accepted kind: the operation passes,
            // the collaboration does not.
            t.Machine("none", nullptr);
            t.Machine("ofOperation", t.Operation(t.NewClass("C"), "f"));
            t.Machine("ofCollaboration", t.NewIn<PUMLCollaboration>(t.Package, "UMLCollaboration", "Collab"));
        },
        { "29 none", "29 ofCollaboration" } },
    { "TopOfOtherKinds",
        [](T& t) {
            // Built by hand, because Machine() always sets a composite top. The contexts are set
            // so that rule 29 stays out of the result.
            auto* simple = t.Named<PUMLStateMachine>("UMLStateMachine", "simpleTop");
            simple->SetContext(t.NewClass("C"));
            simple->SetTop(t.Named<PUMLSimpleState>("UMLSimpleState", "top"));
            // No top: rule 30 reports it, and rules 31 and 32 have nothing more to say.
            t.Named<PUMLStateMachine>("UMLStateMachine", "noTop")->SetContext(t.NewClass("D"));
        },
        { "30 simpleTop", "30 noTop" } },
    { "TopStateWithOutgoing",
        [](T& t) {
            auto* machine = t.Machine("m", t.NewClass("C"));
            // The transition starts at the top state itself. Its target lies inside, which does
            // not excuse it.
            t.Transition(
                machine, T::Top(machine), t.Vertex<PUMLSimpleState>(T::Top(machine), "UMLSimpleState", "s"));
        },
        { "32 m" } },
    { "ConcurrentSubmachineState",
        [](T& t) {
            auto* machine = t.Machine("m", t.NewClass("C"));
            auto* sub = t.Vertex<PUMLSubmachineState>(T::Top(machine), "UMLSubmachineState", "sub");
            sub->SetIsConcurrent(true);
            // Two composite regions keep the rules for concurrent states satisfied, so that rule
            // 33 is the only one to fail.
            t.Vertex<PUMLCompositeState>(sub, "UMLCompositeState", "r1");
            t.Vertex<PUMLCompositeState>(sub, "UMLCompositeState", "r2");
        },
        { "33 sub" } },
    { "TriggersOnTransitionsFromAndToPseudostates",
        [](T& t) {
            auto* machine = t.Machine("m", t.NewClass("C"));
            auto* top = T::Top(machine);
            auto* s = t.Vertex<PUMLSimpleState>(top, "UMLSimpleState", "s");
            auto* junction = t.Pseudostate(top, pkJunction, "j");
            // The trigger on the way out of the pseudostate fails, the one on the way in passes.
            // With one transition each way, the junction itself meets its own rules.
            t.Transition(machine, junction, s, "leaving", true);
            t.Transition(machine, s, junction, "entering", true);
        },
        { "34 leaving" } },
    { "ActivityGraphContexts",
        [](T& t) {
            // A package is an accepted context for an activity graph, and rule 29 lets it pass as
            // well. Without a context the graph fails twice, once as a state machine and once as
            // an activity graph.
            t.Machine<PUMLActivityGraph>("ofPackage", t.Package, "UMLActivityGraph");
            t.Machine<PUMLActivityGraph>(
                "ofOperation", t.Operation(t.NewClass("C"), "f"), "UMLActivityGraph");
            t.Machine<PUMLActivityGraph>("none", nullptr, "UMLActivityGraph");
        },
        { "29 none", "35 none" } },
    { "ActionStates",
        [](T& t) {
            auto* graph = t.Machine<PUMLActivityGraph>("g", t.Package, "UMLActivityGraph");
            auto* top = T::Top(graph);
            auto* quiet = t.Vertex<PUMLActionState>(top, "UMLActionState", "quiet");
            auto* busy = t.Vertex<PUMLActionState>(top, "UMLActionState", "busy");
            // The exit action alone makes this state fail rule 36.
            busy->AddExitAction(t.Named<PUMLUninterpretedAction>("UMLUninterpretedAction", "exit"));
            auto* triggered = t.Vertex<PUMLActionState>(top, "UMLActionState", "triggered");
            t.Transition(graph, quiet, triggered);
            // Both states have a transition going out, but only this one carries a trigger, so
            // triggered fails rule 37 and quiet passes.
            t.Transition(graph, triggered, quiet, "t", true);
        },
        { "36 busy", "37 triggered" } },
    { "SubactivityStates",
        [](T& t) {
            auto* graph = t.Machine<PUMLActivityGraph>("g", t.Package, "UMLActivityGraph");
            auto* top = T::Top(graph);
            // A missing submachine is accepted. Rule 38 looks at the kind of the submachine once
            // there is one: an activity graph passes, a plain state machine fails.
            t.Vertex<PUMLSubactivityState>(top, "UMLSubactivityState", "noSubmachine");
            t.Vertex<PUMLSubactivityState>(top, "UMLSubactivityState", "ofGraph")
                ->SetSubmachine(t.Machine<PUMLActivityGraph>("other", t.Package, "UMLActivityGraph"));
            t.Vertex<PUMLSubactivityState>(top, "UMLSubactivityState", "ofMachine")
                ->SetSubmachine(t.Machine("machine", t.NewClass("C")));
        },
        { "38 ofMachine" } },
};

// The row name becomes part of the test name, so names in the table have to be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Rules, VerifierCaseTest, testing::ValuesIn(Cases),
    [](const testing::TestParamInfo<TVerifierCase>& info) { return std::string(info.param.Name); });

} // namespace
