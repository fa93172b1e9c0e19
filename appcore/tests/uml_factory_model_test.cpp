/*
 * Creates model elements by kind name and checks their collection, default name and links. One
 * integer code carries the variant of a kind, such as the pseudostate kind, the action slot or the
 * message direction, and its meaning depends on the kind and owner. The first and second arguments
 * are the ends of a relationship, and their order decides the direction. The tests build their
 * owners mostly with the factory itself, starting from the fixture's Package. Bad owners or ends
 * must throw with no new element left alive, which the tests check by comparing live instance
 * counts before and after.
 */
#include "appcore/factory/uml_factory.h"
#include "appcore/factory/uml_factory_errors.h"
#include "appcore/tests/command_fixture.h"
#include "framework/model/meta_class.h"
#include "umlmodel/generated/uml_classes.h"

#include <functional>
#include <string>
#include <vector>

namespace {

class UMLFactoryModelTest : public CommandTest {
protected:
    // The defaults describe the plain case: code 0, no ends, no context, and index -1, which
    // appends to the owner's collection.
    PModel* Make(PModel* owner, std::string_view kind, int code = 0, PModel* first = nullptr,
        PModel* second = nullptr, int index = -1, PModel* context = nullptr)
    {
        return Factory.CreateModelByKind(owner, kind, code, first, second, index, context);
    }
    template <class T> T* Make(PModel* owner, std::string_view kind, int code = 0)
    {
        // The inner call cannot pick this template again, because T cannot be deduced from the
        // arguments, so it reaches the plain overload. A wrong type is reported but not fatal: the
        // caller then gets null.
        auto* made = dynamic_cast<T*>(Make(owner, kind, code));
        EXPECT_NE(made, nullptr) << kind;
        return made;
    }
    static int Live(const std::string& metaClass)
    {
        return GlobalMetaModel()->FindMetaClass(metaClass)->GetInclusiveInstanceCount();
    }

    PUMLFactory Factory;
};

// Every namespace kind goes into the package's owned elements with the kind as its name word.
TEST_F(UMLFactoryModelTest, NamespaceKindsAreOwnedAndNamed)
{
    for (const char* kind : { "Model", "Subsystem", "Package", "Class", "Interface", "Enumeration", "Signal",
             "Exception", "Component", "ComponentInstance", "Node", "NodeInstance", "Actor", "UseCase" }) {
        PModel* made = Make(Package, kind);
        ASSERT_NE(made, nullptr) << kind;
        EXPECT_EQ(made->GetClassName(), std::string("UML") + kind);
        // All fourteen kinds share one package and still end in 1, so numbers are counted per name
        // word. "Component1" and "ComponentInstance1" do not disturb each other.
        EXPECT_EQ(made->GetName(), std::string(kind) + "1");
        // The new element must be the last one, which is what the default index of -1 means.
        EXPECT_EQ(Package->IndexOfOwnedElement(dynamic_cast<PUMLModelElement*>(made)),
            Package->GetOwnedElementCount() - 1);
    }
}

TEST_F(UMLFactoryModelTest, DefaultNameTakesTheFirstFreeNumber)
{
    NewClass("Class1");
    NewClass("Class3");
    // With 1 and 3 taken, the gap at 2 is filled first; the next call finds 1 to 3 in use and
    // moves on to 4.
    EXPECT_EQ(Make(Package, "Class")->GetName(), "Class2");
    EXPECT_EQ(Make(Package, "Class")->GetName(), "Class4");
    NewClass("class5");
    EXPECT_EQ(Make(Package, "Class")->GetName(), "Class5") << "names compare case-sensitively";
    // Without an owner there are no siblings to collide with, so "Class1" is given again although
    // the package already has one. Nothing owns the object, so the test has to free it.
    auto* loose = New<PUMLClass>("UMLClass");
    Factory.AssignDefaultName(loose, "Class");
    EXPECT_EQ(loose->GetName(), "Class1");
    FreeObject(loose);
}

// Where a kind goes in a non-namespace owner, and the name it gets. Owners are made by the
// factory itself, starting from the test's package.
using OwnerMaker = std::function<PModel*(PUMLFactory& factory, PModel* package)>;

// Creates with code 0 and no ends, which suits kinds that need only an owner.
PModel* In(PUMLFactory& factory, PModel* owner, std::string_view kind)
{
    return factory.CreateModelByKind(owner, kind, 0, nullptr, nullptr, -1, nullptr);
}
OwnerMaker Chain(std::vector<std::string_view> kinds)
{
    // The list is captured by value because the maker runs long after Chain has returned. The
    // views inside it stay valid since they refer to string literals. Each new element becomes the
    // owner of the next, so { "Class", "Operation" } yields an operation inside a class inside the
    // package.
    return [kinds](PUMLFactory& factory, PModel* owner) {
        for (std::string_view kind : kinds)
            owner = In(factory, owner, kind);
        return owner;
    };
}
// An association cannot come from Chain because it needs its two ends passed in. Here one class
// serves as both, and the end at index 1 is returned as the owner.
PModel* AssociationEnd(PUMLFactory& factory, PModel* package)
{
    PModel* a = In(factory, package, "Class");
    PModel* association = factory.CreateModelByKind(package, "Association", 0, a, a, -1, nullptr);
    return static_cast<PUMLAssociation*>(association)->GetConnectionAt(1);
}

// One row of the placement table. Owner is a function rather than an element because rows are
// built when the tests are registered, before there is a factory or a package.
struct PlacementCase {
    const char* Name;
    OwnerMaker Owner;
    const char* Kind;
    int Code;
    // The reference from the owner to the element that holds the new one; empty: the owner.
    const char* Via;
    const char* Collection;
    const char* ExpectedName;
};

class UMLFactoryPlacementTest : public UMLFactoryModelTest,
                                public testing::WithParamInterface<PlacementCase> { };

TEST_P(UMLFactoryPlacementTest, GoesToItsCollection)
{
    const PlacementCase& c = GetParam();
    PModel* owner = c.Owner(Factory, Package);
    ASSERT_NE(owner, nullptr);
    PModel* made = Make(owner, c.Kind, c.Code);
    ASSERT_NE(made, nullptr);
    // An empty Via means the owner holds the new element itself. Otherwise the reference is
    // followed first: for a state made in a state machine, "Top" leads to the top state, whose
    // "Subvertices" must contain it.
    PElement* holder = *c.Via ? owner->MOF_GetReference(c.Via) : owner;
    ASSERT_NE(holder, nullptr);
    EXPECT_GE(holder->MOF_IndexOfCollectionItem(c.Collection, made), 0);
    EXPECT_EQ(made->GetName(), c.ExpectedName);
}

// The owner can change both the collection and the name word: an "Attribute" in an association end
// lands in "Qualifiers" as "Qualifier1". For a pseudostate the code chooses the name, so 1 gives
// "Initial1", while 9 lies outside the known codes and leaves the name empty. The last argument
// uses Name as the test name, so names must be unique and contain only characters GoogleTest
// accepts there.
INSTANTIATE_TEST_SUITE_P(Rows, UMLFactoryPlacementTest,
    testing::Values(
        PlacementCase { "Attribute", Chain({ "Class" }), "Attribute", 0, "", "Attributes", "Attribute1" },
        PlacementCase { "Operation", Chain({ "Class" }), "Operation", 0, "", "Operations", "Operation1" },
        PlacementCase { "Qualifier", AssociationEnd, "Attribute", 0, "", "Qualifiers", "Qualifier1" },
        PlacementCase {
            "StateMachine", Chain({ "Class" }), "StateMachine", 0, "", "Behaviors", "StateMachine1" },
        PlacementCase { "StateInMachine", Chain({ "Class", "StateMachine" }), "State", 0, "Top",
            "Subvertices", "State1" },
        PlacementCase { "InitialPseudostate", Chain({ "Class", "ActivityGraph" }), "Pseudostate", 1, "Top",
            "Subvertices", "Initial1" },
        PlacementCase { "PseudostateOutsideTheCodes", Chain({ "Class", "StateMachine" }), "Pseudostate", 9,
            "Top", "Subvertices", "" },
        PlacementCase {
            "Swimlane", Chain({ "Class", "ActivityGraph" }), "Swimlane", 0, "", "Partitions", "Swimlane1" },
        PlacementCase {
            "Parameter", Chain({ "Class", "Operation" }), "Parameter", 0, "", "Parameters", "Parameter1" },
        PlacementCase { "Literal", Chain({ "Enumeration" }), "EnumerationLiteral", 0, "", "Literals",
            "EnumerationLiteral1" },
        PlacementCase { "TemplateParameter", Chain({ "Class" }), "TemplateParameter", 0, "",
            "TemplateParameters", "TemplateParameter1" },
        PlacementCase { "CollaborationOfAnOperation", Chain({ "Class", "Operation" }), "Collaboration", 0, "",
            "OwnedCollaborations", "Collaboration1" },
        PlacementCase { "InteractionInCollaboration", Chain({ "Class", "Collaboration" }), "Interaction", 0,
            "", "Interactions", "Interaction1" },
        PlacementCase { "RoleInInteraction", Chain({ "Class", "Collaboration", "Interaction" }),
            "ClassifierRole", 0, "Context", "OwnedElements", "ClassifierRole1" },
        PlacementCase { "ObjectInInteractionInstanceSet",
            Chain({ "Class", "CollaborationInstanceSet", "InteractionInstanceSet" }), "Object", 0, "Context",
            "ParticipatingInstances", "Object1" }),
    [](const testing::TestParamInfo<PlacementCase>& info) { return info.param.Name; });

TEST_F(UMLFactoryModelTest, StateMachinesComeWithTheirTopState)
{
    auto* machine = Make<PUMLStateMachine>(NewClass("C"), "StateMachine");
    // Nobody asked for this state: the factory makes it along with the machine, and elements
    // created in the machine go into it.
    auto* top = dynamic_cast<PUMLCompositeState*>(machine->GetTop());
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->GetName(), "TOP");
    auto* state = Make<PUMLCompositeState>(top, "CompositeState");
    EXPECT_EQ(state->GetContainerState(), top);
    auto* initial = Make<PUMLPseudostate>(machine, "Pseudostate", 1);
    EXPECT_EQ(initial->GetPseudostateKind(), pkInitial);
}

TEST_F(UMLFactoryModelTest, ActionsInAStateGoByCode)
{
    auto* machine = Make<PUMLStateMachine>(NewClass("C"), "StateMachine");
    // Kind "State" yields a composite state object, as the cast inside Make confirms.
    auto* state = Make<PUMLCompositeState>(machine, "State");
    const std::vector<std::pair<const char*, const char*>> expected { { "EntryActions", "EntryAction1" },
        { "DoActivities", "DoAction1" }, { "ExitActions", "ExitAction1" } };
    // Codes 0, 1 and 2 choose entry, do and exit. Each action is found at index 0 because every
    // code fills a different collection; code 1, for example, gives "DoAction1" in "DoActivities".
    for (int code = 0; code < 3; ++code) {
        PModel* action = Make(state, "UninterpretedAction", code);
        EXPECT_EQ(state->MOF_IndexOfCollectionItem(expected[static_cast<size_t>(code)].first, action), 0);
        EXPECT_EQ(action->GetName(), expected[static_cast<size_t>(code)].second);
    }
    // A code past the three slots still creates the action, but with no owner and no name, so it
    // must be freed by hand.
    PModel* loose = Make(state, "UninterpretedAction", 3);
    EXPECT_EQ(loose->GetOwner(), nullptr);
    EXPECT_EQ(loose->GetName(), "");
    FreeObject(loose);
    auto* target = Make<PUMLFinalState>(machine, "FinalState");
    auto* transition = dynamic_cast<PUMLTransition*>(Make(machine, "Transition", 0, state, target));
    ASSERT_NE(transition, nullptr);
    EXPECT_EQ(transition->GetName(), "");
    // In a transition the action becomes an effect. Code 2, which meant exit in a state, does not
    // select an exit slot here.
    EXPECT_EQ(Make(transition, "UninterpretedAction", 2)->GetName(), "Effect1");
    EXPECT_EQ(transition->GetEffectCount(), 1);
    auto* pseudostate = Make<PUMLPseudostate>(machine, "Pseudostate", 0);
    const int before = Live("UMLUninterpretedAction");
    // A pseudostate cannot hold actions. Unlike the unknown code above, this is an error and must
    // not leave an action behind.
    EXPECT_THROW(Make(pseudostate, "UninterpretedAction", 0), EUMLFactoryParamError);
    EXPECT_EQ(Live("UMLUninterpretedAction"), before);
}

TEST_F(UMLFactoryModelTest, RelationshipsJoinTheirEnds)
{
    PUMLClass* a = NewClass("A");
    PUMLClass* b = NewClass("B");
    // The first end is where the relation starts: the child here and the client of a realization.
    auto* generalization = dynamic_cast<PUMLGeneralization*>(Make(Package, "Generalization", 0, a, b));
    ASSERT_NE(generalization, nullptr);
    EXPECT_EQ(generalization->GetChild(), a);
    EXPECT_EQ(generalization->GetParent(), b);
    auto* realization = dynamic_cast<PUMLRealization*>(Make(Package, "Realization", 0, a, b));
    EXPECT_EQ(realization->GetClient(), a);
    EXPECT_EQ(realization->GetSupplier(), b);
    auto* u = NewIn<PUMLUseCase>(Package, "UMLUseCase", "U");
    auto* v = NewIn<PUMLUseCase>(Package, "UMLUseCase", "V");
    // Extend and include read their ends differently. The first is the extension for an extend but
    // the base for an include, so base is v in one and u in the other.
    auto* extend = dynamic_cast<PUMLExtend*>(Make(Package, "Extend", 0, u, v));
    EXPECT_EQ(extend->GetExtension(), u);
    EXPECT_EQ(extend->GetBase(), v);
    auto* include = dynamic_cast<PUMLInclude*>(Make(Package, "Include", 0, u, v));
    EXPECT_EQ(include->GetBase(), u);
    EXPECT_EQ(include->GetAddition(), v);
}

TEST_F(UMLFactoryModelTest, AssociationCodesSetNavigabilityAndAggregation)
{
    PUMLClass* a = NewClass("A");
    PUMLClass* b = NewClass("B");
    struct Case {
        int Code;
        bool Navigable0;
        UMLAggregationKind Aggregation1;
    };
    // Codes 0 to 3 are plain, directed, aggregate and composite. Directed only clears navigability
    // at end 0, and aggregation appears only at end 1. Code 7 has no meaning of its own and gives
    // the same result as 0 instead of an error.
    for (const Case& c : { Case { 0, true, akNone }, Case { 1, false, akNone }, Case { 2, true, akAggregate },
             Case { 3, true, akComposite }, Case { 7, true, akNone } }) {
        auto* association = dynamic_cast<PUMLAssociation*>(Make(Package, "Association", c.Code, a, b));
        ASSERT_NE(association, nullptr);
        ASSERT_EQ(association->GetConnectionCount(), 2);
        PUMLAssociationEnd* end0 = association->GetConnectionAt(0);
        PUMLAssociationEnd* end1 = association->GetConnectionAt(1);
        EXPECT_EQ(end0->GetParticipant(), a);
        EXPECT_EQ(end1->GetParticipant(), b);
        EXPECT_EQ(end0->GetIsNavigable(), c.Navigable0) << c.Code;
        EXPECT_TRUE(end1->GetIsNavigable()) << c.Code;
        EXPECT_EQ(end0->GetAggregation(), akNone) << c.Code;
        EXPECT_EQ(end1->GetAggregation(), c.Aggregation1) << c.Code;
        EXPECT_EQ(association->GetName(), "");
    }
}

TEST_F(UMLFactoryModelTest, MessageCodesChooseActionAndDirection)
{
    auto* collaboration = Make<PUMLCollaboration>(NewClass("C"), "Collaboration");
    auto* interaction = Make<PUMLInteraction>(collaboration, "Interaction");
    auto* a = Make<PUMLClassifierRole>(collaboration, "ClassifierRole");
    auto* b = Make<PUMLClassifierRole>(collaboration, "ClassifierRole");
    const std::vector<const char*> actions { "UMLCallAction", "UMLSendAction", "UMLReturnAction",
        "UMLCreateAction", "UMLDestroyAction" };
    // The code packs two choices: the remainder by 5 selects the action, and 5 or more swaps the
    // ends. Code 7 gives 7 % 5 = 2, a return action, sent from b to a although a was passed first.
    for (int code = 0; code < 10; ++code) {
        auto* message = dynamic_cast<PUMLMessage*>(Make(interaction, "Message", code, a, b));
        ASSERT_NE(message, nullptr);
        ASSERT_NE(message->GetAction(), nullptr);
        EXPECT_EQ(message->GetAction()->GetClassName(), actions[static_cast<size_t>(code % 5)]);
        EXPECT_EQ(message->GetAction()->GetName(), "");
        EXPECT_EQ(message->GetSender(), code < 5 ? a : b) << code;
        EXPECT_EQ(message->GetReceiver(), code < 5 ? b : a) << code;
        EXPECT_EQ(message->GetInteraction(), interaction);
    }
    const int before = Live("UMLMessage");
    // The values just outside 0 to 9 are refused, in contrast to association codes, where an
    // unknown one falls back to the plain form.
    for (int code : { -1, 10 })
        EXPECT_THROW(Make(interaction, "Message", code, a, b), EUMLFactoryParamError) << code;
    // The last argument is the context. A classifier role is not accepted there; the association
    // role used below is, and it becomes the message's communication connection.
    EXPECT_THROW(Make(interaction, "Message", 0, a, b, -1, a), EUMLFactoryParamError)
        << "context must be a role";
    EXPECT_EQ(Live("UMLMessage"), before);
    auto* role = Make(collaboration, "AssociationRole", 0, a, b);
    auto* message = dynamic_cast<PUMLMessage*>(Make(interaction, "Message", 0, a, b, -1, role));
    EXPECT_EQ(message->GetCommunicationConnection(), role);
}

TEST_F(UMLFactoryModelTest, LinksAndStimuliInInstanceSets)
{
    auto* set = Make<PUMLCollaborationInstanceSet>(NewClass("C"), "CollaborationInstanceSet");
    auto* interactions = Make<PUMLInteractionInstanceSet>(set, "InteractionInstanceSet");
    auto* a = Make<PUMLObject>(set, "Object");
    auto* b = Make<PUMLObject>(interactions, "Object");
    // Although b was created in the inner interaction instance set, it belongs to the enclosing
    // collaboration instance set, just like a.
    EXPECT_EQ(b->GetCollaborationInstanceSet(), set);
    auto* link = dynamic_cast<PUMLLink*>(Make(interactions, "Link", 0, a, b));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->GetCollaborationInstanceSet(), set);
    ASSERT_EQ(link->GetConnectionCount(), 2);
    EXPECT_EQ(link->GetConnectionAt(0)->GetInstance(), a);
    EXPECT_EQ(link->GetConnectionAt(1)->GetInstance(), b);
    // Stimuli use the same packing as messages: 6 % 5 = 1 selects the send action, and 6 being at
    // least 5 makes b the sender. The link passed as context becomes the communication link.
    auto* stimulus = dynamic_cast<PUMLStimulus*>(Make(interactions, "Stimulus", 6, a, b, -1, link));
    ASSERT_NE(stimulus, nullptr);
    EXPECT_EQ(stimulus->GetAction()->GetClassName(), "UMLSendAction");
    EXPECT_EQ(stimulus->GetSender(), b);
    EXPECT_EQ(stimulus->GetCommunicationLink(), link);
}

TEST_F(UMLFactoryModelTest, AssociationClassRule)
{
    PUMLClass* a = NewClass("A");
    PUMLClass* b = NewClass("B");
    PModel* association = Make(Package, "Association", 0, a, b);
    // An association class needs one association and one class, and they may be passed in either
    // order: this call puts the association first, the last one in the test puts it second.
    auto* first = dynamic_cast<PUMLAssociationClass*>(Make(Package, "AssociationClass", 0, association, a));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetAssociationSide(), association);
    EXPECT_EQ(first->GetClassSide(), a);
    const int before = Live("UMLAssociationClass");
    // The association already has its association class, so a second is refused even with the
    // unused class b.
    EXPECT_THROW(Make(Package, "AssociationClass", 0, b, association), EUMLFactoryCreateError);
    PModel* other = Make(Package, "Association", 0, a, b);
    // The same limit holds for the class side: a is taken, although the association is new.
    EXPECT_THROW(Make(Package, "AssociationClass", 0, a, other), EUMLFactoryCreateError);
    // Two classes contain no association at all, so this fails as a bad pair of ends, with a
    // different exception from the one for sides already in use.
    EXPECT_THROW(Make(Package, "AssociationClass", 0, a, b), EUMLFactoryLinkError);
    EXPECT_EQ(Live("UMLAssociationClass"), before);
    // Both sides are unused here, which shows that the refusals above did not mark b or the new
    // association as taken.
    auto* second = dynamic_cast<PUMLAssociationClass*>(Make(Package, "AssociationClass", 0, b, other));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetAssociationSide(), other);
}

TEST_F(UMLFactoryModelTest, RefusalsRaiseBeforeAnythingIsMade)
{
    PUMLClass* a = NewClass("A");
    struct Case {
        const char* Kind;
        PModel* Owner;
        PModel* First;
        PModel* Second;
        bool LinkError;
    };
    // Used both as an unsuitable owner and as an unsuitable end. It belongs to nothing, so it is
    // freed at the end of the test.
    auto* lonelyAttribute = New<PUMLAttribute>("UMLAttribute");
    const std::vector<Case> cases {
        { "Class", lonelyAttribute, nullptr, nullptr, false },
        { "Class", nullptr, nullptr, nullptr, false },
        { "Operation", lonelyAttribute, nullptr, nullptr, false },
        { "Interaction", a, nullptr, nullptr, false },
        { "Generalization", Package, a, nullptr, true },
        { "Generalization", Package, a, lonelyAttribute, true },
        { "Dependency", Package, nullptr, a, true },
        { "Association", Package, a, lonelyAttribute, true },
    };
    // LinkError separates the two groups: a missing or unsuitable owner raises the parameter
    // error, while a missing or unsuitable end raises the link error. The live count is taken anew
    // for each case so that a leftover is reported against the right kind.
    for (const Case& c : cases) {
        const int before = Live("UMLElement");
        if (c.LinkError)
            EXPECT_THROW(Make(c.Owner, c.Kind, 0, c.First, c.Second), EUMLFactoryLinkError) << c.Kind;
        else
            EXPECT_THROW(Make(c.Owner, c.Kind, 0, c.First, c.Second), EUMLFactoryParamError) << c.Kind;
        EXPECT_EQ(Live("UMLElement"), before) << c.Kind;
    }
    // An unknown kind returns null instead of throwing, so callers must check the result;
    // CreateDiagramByKind throws for such a name.
    EXPECT_EQ(Make(Package, "Nonsense"), nullptr);
    EXPECT_EQ(Make(Package, "class"), nullptr) << "kind names compare exactly";
    FreeObject(lonelyAttribute);
}

TEST_F(UMLFactoryModelTest, IndexPlacesTheElement)
{
    NewClass("A");
    NewClass("B");
    // Index 1 puts the interface into that zero-based position, whereas the default of -1 would
    // have placed it last, behind B.
    PModel* made = Make(Package, "Interface", 0, nullptr, nullptr, 1);
    EXPECT_EQ(Package->GetOwnedElementAt(1), made);
}

TEST_F(UMLFactoryModelTest, ServiceOfTheModel)
{
    // The call goes through the base interface, whose overload takes the optional values as one
    // braced argument, index first, then code and the two ends.
    PUMLFactoryService& service = Factory;
    auto* machine = Make<PUMLStateMachine>(NewClass("C"), "StateMachine");
    // The enumerator itself serves as the code, and it decides the default name as well as the
    // kind.
    PModel* junction
        = service.CreateModelByKind(machine, "Pseudostate", { -1, pkJunction, nullptr, nullptr });
    EXPECT_EQ(junction->GetName(), "Junction1");
    EXPECT_EQ(dynamic_cast<PUMLPseudostate*>(junction)->GetPseudostateKind(), pkJunction);
    // Empty braces leave every optional value at its default, which is enough for an element that
    // needs only an owner.
    PModel* final = service.CreateModelByKind(machine, "FinalState", {});
    auto* transition = dynamic_cast<PUMLTransition*>(
        service.CreateModelByKind(machine, "Transition", { -1, 0, junction, final }));
    ASSERT_NE(transition, nullptr);
    EXPECT_EQ(transition->GetSource(), junction);
    EXPECT_EQ(transition->GetTarget(), final);
}

} // namespace
