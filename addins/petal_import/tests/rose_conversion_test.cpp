// A petal file of every element, relationship and behaviour kind the conversion makes
// (tests/data/rose_every_kind.mdl), imported into a project of the approach "Rational" and
// checked element by element.
#include "addins/petal_import/messages/ilvaset_messages.h"
#include "addins/petal_import/tests/rose_import_fixture.h"

namespace MC = MORVANE::Client;
using M = ilvaset::TIlvasetMessage;

namespace {

// Imports the same fixture afresh for every test of this class, so each test reads a newly
// converted project and none depends on another. Elements are then found by their path of names
// from the project root, or by index inside an owner. Because many checks go by index or compare
// whole name lists, adding, removing or reordering one element in the fixture can shift the
// expectations of several tests at once.
class RoseConversionTest : public RoseImportTest {
protected:
    void SetUp() override
    {
        // The override replaces the base SetUp, so it has to be called by hand, and before Import
        // puts the fixture to use.
        RoseImportTest::SetUp();
        Import(ReadFixture("rose_every_kind.mdl"));
    }
    MC::UMLClass Customer() const { return Get<MC::UMLClass>({ "Logical View", "Customer" }); }
};

// Flattens each parameter to "name:type=default/direction", so one comparison covers count, order
// and all four values. A parameter qty of type int with default 1 gives "qty:int=1/" and then the
// number of its direction; an empty default leaves nothing between "=" and "/".
std::vector<std::string> ParameterLines(const MC::UMLOperation& operation)
{
    std::vector<std::string> lines;
    for (int i = 0; i < operation.GetParameterCount(); ++i) {
        const MC::UMLParameter parameter = operation.GetParameterAt(i);
        lines.push_back(parameter.GetName() + ":" + parameter.GetTypeExpression() + "="
            + parameter.GetDefaultValue() + "/" + std::to_string(parameter.GetDirectionKind()));
    }
    return lines;
}

} // namespace

TEST_F(RoseConversionTest, RootViewsFillTheFourModelsOfTheApproach)
{
    // Comparing whole vectors checks the number and order of the owned elements as well as their
    // names.
    EXPECT_EQ(OwnedNames(Project),
        (std::vector<std::string> { "Use Case View", "Logical View", "Component View", "Deployment View" }));
    // The empty string holds the place of an unnamed element, which can be reached only by its
    // index, here 2.
    EXPECT_EQ(OwnedNames(Get<MC::UMLModel>({ "Use Case View" })),
        (std::vector<std::string> { "Clerk", "Sell", "" }));
    // Relationships are owned elements too: "helps" and "buys" stand in the same list as the
    // classes and the package, after them.
    EXPECT_EQ(OwnedNames(Get<MC::UMLModel>({ "Logical View" })),
        (std::vector<std::string> { "Customer", "Order", "Util", "List", "name-changed", "Dup", "Dup_",
            "Item", "Sales", "Flow", "", "", "helps", "buys" }));
    EXPECT_EQ(
        OwnedNames(Get<MC::UMLModel>({ "Component View" })), (std::vector<std::string> { "Core", "Parts" }));
    // A package nested in the component view is fetched as a subsystem, while "Sales" in the
    // logical view is fetched as a plain package.
    EXPECT_EQ(OwnedNames(Get<MC::UMLSubsystem>({ "Component View", "Parts" })),
        std::vector<std::string> { "Part" });
    EXPECT_EQ(OwnedNames(Get<MC::UMLModel>({ "Deployment View" })),
        (std::vector<std::string> { "Server", "Printer", "" }));
    EXPECT_EQ(
        OwnedNames(Get<MC::UMLPackage>({ "Logical View", "Sales" })), std::vector<std::string> { "Invoice" });
    // The project is named after the file and notes where the file came from.
    EXPECT_EQ(Project.GetTitle(), "model");
    // Both lines end in a carriage return and line feed, the last one included, and the comparison
    // is exact.
    EXPECT_EQ(
        Project.GetDocumentation(), "Original Written: Morvane test fixture\r\nRose Petal Version: 47\r\n");
    EXPECT_EQ(Project.GetAttachmentCount(), 0);
}

TEST_F(RoseConversionTest, ClassifiersTakeTheirKindFromTheStereotype)
{
    EXPECT_TRUE(Get<MC::UMLActor>({ "Use Case View", "Clerk" }));
    // A stereotype that decided the kind does not stay on the element: Clerk and Order read back
    // empty. Util remains a class and keeps its stereotype text.
    EXPECT_EQ(Get<MC::UMLActor>({ "Use Case View", "Clerk" }).GetStereotypeName(), "");
    EXPECT_TRUE(Get<MC::UMLUseCase>({ "Use Case View", "Sell" }).GetIsAbstract());
    const MC::UMLInterface order = Get<MC::UMLInterface>({ "Logical View", "Order" });
    EXPECT_EQ(order.GetStereotypeName(), "");
    EXPECT_EQ(Get<MC::UMLClass>({ "Logical View", "Util" }).GetStereotypeName(), "utility");
    // A parameterized class stays a class whatever its stereotype says; its parameters are the
    // class's template parameters.
    const MC::UMLClass list = Get<MC::UMLClass>({ "Logical View", "List" });
    // ASSERT rather than EXPECT, because the next line indexes the list and must not run when it
    // is empty. The same pattern guards the indexed reads in the other tests.
    ASSERT_EQ(list.GetTemplateParameterCount(), 1);
    EXPECT_EQ(list.GetTemplateParameterAt(0).GetParameterType(), "class");
    EXPECT_EQ(Get<MC::UMLComponent>({ "Component View", "Core" }).GetName(), "Core");
    // Processors and devices both become nodes and differ here by stereotype alone. The comparison
    // is case sensitive: "Processor" has a capital, "device" has none.
    EXPECT_EQ(Get<MC::UMLNode>({ "Deployment View", "Server" }).GetStereotypeName(), "Processor");
    EXPECT_EQ(Get<MC::UMLNode>({ "Deployment View", "Server" }).GetConstraintAt(0).GetBody(), "fast");
    EXPECT_EQ(Get<MC::UMLNode>({ "Deployment View", "Printer" }).GetStereotypeName(), "device");
}

TEST_F(RoseConversionTest, FeaturesCarryTheirTypesValuesAndFlags)
{
    const MC::UMLClass customer = Customer();
    EXPECT_TRUE(customer.GetIsAbstract());
    EXPECT_EQ(customer.GetStereotypeName(), "entity");
    EXPECT_EQ(customer.GetDocumentation(), "Buys goods.");
    ASSERT_EQ(customer.GetAttributeCount(), 2);
    const MC::UMLAttribute name = customer.GetAttributeAt(0);
    EXPECT_EQ(name.GetName(), "name");
    // A type is carried in one of two ways: as text, like "String" here, or as a reference to a
    // model element, like the Item class for the second attribute.
    EXPECT_EQ(name.GetTypeExpression(), "String");
    // The quotation marks belong to the value, so the expected string has 14 characters: 12 of
    // text and the two quotes.
    EXPECT_EQ(name.GetInitialValue(), "\"first second\"");
    EXPECT_EQ(name.GetOwnerScope(), MORVANE::skClassifier);
    EXPECT_EQ(name.GetVisibility(), MORVANE::vkPrivate);
    const MC::UMLAttribute last = customer.GetAttributeAt(1);
    EXPECT_TRUE(last.GetType_().IsSameObject(Get<MC::UMLClass>({ "Logical View", "Item" })));
    // The two attributes differ in owner scope, so a conversion that gave every attribute the same
    // scope would fail one of the checks.
    EXPECT_EQ(last.GetOwnerScope(), MORVANE::skInstance);
    ASSERT_EQ(customer.GetOperationCount(), 1);
    const MC::UMLOperation order = customer.GetOperationAt(0);
    EXPECT_TRUE(order.GetIsAbstract());
    EXPECT_EQ(order.GetConcurrency(), MORVANE::cckGuarded);
    // The return type is a parameter of its own, named "Result", and comes first. Declared
    // parameters therefore start at index 1, where qty stands.
    EXPECT_EQ(ParameterLines(order),
        (std::vector<std::string> { "Result:void=/" + std::to_string(MORVANE::pdkReturn),
            "qty:int=1/" + std::to_string(MORVANE::pdkIn) }));
}

TEST_F(RoseConversionTest, RelationshipsJoinTheConvertedEnds)
{
    const MC::UMLClass customer = Customer();
    const MC::UMLClass item = Get<MC::UMLClass>({ "Logical View", "Item" });
    ASSERT_EQ(item.GetGeneralizationCount(), 1);
    // Ends are compared by identity, not by name, so a second element that happened to be called
    // "Customer" would not pass.
    EXPECT_TRUE(item.GetGeneralizationAt(0).GetParent().IsSameObject(customer));
    const MC::UMLDependency helps = Get<MC::UMLDependency>({ "Logical View", "helps" });
    EXPECT_TRUE(helps.GetClient().IsSameObject(item));
    EXPECT_TRUE(helps.GetSupplier().IsSameObject(Get<MC::UMLClass>({ "Logical View", "Util" })));
    // A realization counts among the client dependencies. Index 0 is the one to Order; "helps" has
    // item as its client but Util as its supplier, so it is the other of the two.
    ASSERT_EQ(item.GetClientDependencyCount(), 2);
    EXPECT_TRUE(item.GetClientDependencyAt(0).IsKindOf("UMLRealization"));
    EXPECT_TRUE(item.GetClientDependencyAt(0).GetSupplier().IsSameObject(
        Get<MC::UMLInterface>({ "Logical View", "Order" })));

    // End 1 is the second role's class; the aggregate end takes composition from the part's
    // containment "By Value".
    const MC::UMLAssociation buys = Get<MC::UMLAssociation>({ "Logical View", "buys" });
    const MC::UMLAssociationEnd bought = buys.GetConnectionAt(0);
    const MC::UMLAssociationEnd buyer = buys.GetConnectionAt(1);
    EXPECT_TRUE(bought.GetParticipant().IsSameObject(item));
    EXPECT_EQ(bought.GetName(), "bought");
    EXPECT_EQ(bought.GetMultiplicity(), "0..*");
    ASSERT_EQ(bought.GetQualifierCount(), 1);
    EXPECT_EQ(bought.GetQualifierAt(0).GetName(), "code");
    // Both ends are checked, since composition set on the part's end instead would turn whole and
    // part around.
    EXPECT_EQ(bought.GetAggregation(), MORVANE::akNone);
    EXPECT_TRUE(buyer.GetParticipant().IsSameObject(customer));
    EXPECT_EQ(buyer.GetName(), "buyer");
    EXPECT_EQ(buyer.GetMultiplicity(), "1");
    EXPECT_EQ(buyer.GetAggregation(), MORVANE::akComposite);

    // This association has no name to look up, so it is taken by index: it follows "Server" and
    // "Printer" in the owned elements.
    const MC::UMLAssociation connection
        = Get<MC::UMLModel>({ "Deployment View" }).GetOwnedElementAt(2).As<MC::UMLAssociation>();
    ASSERT_TRUE(connection);
    EXPECT_TRUE(connection.GetConnectionAt(1).GetParticipant().IsSameObject(
        Get<MC::UMLNode>({ "Deployment View", "Printer" })));
    // "$UNNAMED$" names are no names.
    EXPECT_EQ(Get<MC::UMLModel>({ "Use Case View" }).GetOwnedElementAt(2).GetName(), "");
}

TEST_F(RoseConversionTest, AMechanismBecomesACollaborationWithItsInteraction)
{
    const MC::UMLModel logical = Get<MC::UMLModel>({ "Logical View" });
    ASSERT_EQ(logical.GetOwnedCollaborationCount(), 1);
    const MC::UMLCollaboration collaboration = logical.GetOwnedCollaborationAt(0);
    // The roles come first, which is what lets the lines below take shop from index 0 and stock
    // from index 1.
    EXPECT_EQ(OwnedNames(collaboration), (std::vector<std::string> { "shop", "stock", "" }));
    const MC::UMLClassifierRole shop = collaboration.GetOwnedElementAt(0).As<MC::UMLClassifierRole>();
    const MC::UMLClassifierRole stock = collaboration.GetOwnedElementAt(1).As<MC::UMLClassifierRole>();
    ASSERT_TRUE(shop && stock);
    EXPECT_TRUE(shop.GetBase().IsSameObject(Customer()));
    ASSERT_EQ(collaboration.GetInteractionCount(), 1);
    const MC::UMLInteraction interaction = collaboration.GetInteractionAt(0);
    ASSERT_EQ(interaction.GetMessageCount(), 2);
    const MC::UMLMessage order = interaction.GetMessageAt(0);
    EXPECT_EQ(order.GetName(), "order");
    EXPECT_TRUE(order.GetSender().IsSameObject(shop));
    EXPECT_TRUE(order.GetReceiver().IsSameObject(stock));
    // A reply runs from the supplier object back to the one that holds the link.
    const MC::UMLMessage ok = interaction.GetMessageAt(1);
    EXPECT_TRUE(ok.GetSender().IsSameObject(stock));
    EXPECT_TRUE(ok.GetReceiver().IsSameObject(shop));
    // A reply is an ordinary message whose action is a return action, so the direction alone would
    // not prove that it was converted as a reply.
    EXPECT_TRUE(ok.GetAction().IsKindOf("UMLReturnAction"));
}

TEST_F(RoseConversionTest, AStatechartBecomesAStateMachineOfItsClass)
{
    const MC::UMLClass customer = Customer();
    ASSERT_EQ(customer.GetBehaviorCount(), 1);
    const MC::UMLStateMachine machine = customer.GetBehaviorAt(0);
    // An activity graph is also a state machine, so holding the behavior as UMLStateMachine does
    // not tell the two apart; the kind has to be ruled out explicitly.
    EXPECT_FALSE(machine.IsKindOf("UMLActivityGraph"));
    EXPECT_EQ(machine.GetName(), "Life");
    const MC::UMLCompositeState top = machine.GetTop().As<MC::UMLCompositeState>();
    // The states hang under the machine's top state, in the order start, open, final. Transitions
    // are held by the machine itself.
    ASSERT_EQ(top.GetSubvertexCount(), 3);
    const MC::UMLPseudostate start = top.GetSubvertexAt(0).As<MC::UMLPseudostate>();
    ASSERT_TRUE(start);
    EXPECT_EQ(start.GetPseudostateKind(), MORVANE::pkInitial);
    const MC::UMLCompositeState open = top.GetSubvertexAt(1).As<MC::UMLCompositeState>();
    ASSERT_TRUE(open);
    EXPECT_EQ(open.GetEntryActionCount(), 1);
    EXPECT_EQ(open.GetExitActionCount(), 1);
    EXPECT_TRUE(top.GetSubvertexAt(2).IsKindOf("UMLFinalState"));
    ASSERT_EQ(machine.GetTransitionCount(), 2);
    const MC::UMLTransition first = machine.GetTransitionAt(0);
    EXPECT_EQ(first.GetName(), "open");
    EXPECT_TRUE(first.GetSource().IsSameObject(start));
    EXPECT_TRUE(first.GetTarget().IsSameObject(open));
    EXPECT_EQ(first.GetTriggerCount(), 1);
    EXPECT_EQ(first.GetEffectCount(), 1);
    EXPECT_EQ(machine.GetTransitionAt(1).GetGuardCondition(), "paid");
    // What the program has no place for is named in the log; the run went on.
    EXPECT_EQ(Logged(Msg(M::ERR_EVENT_NOT_SUPPORT)).size(), 1u);
    EXPECT_EQ(Logged(Msg(M::ERR_SEND_EVENT_NOT_SUPPORT)).size(), 1u);
    EXPECT_EQ(Logged(FormatMsg(M::ERR_STATE_ACTIVITY_NOT_SUPPORT, { "Life", "UMLStateMachine" })).size(), 1u);
}

TEST_F(RoseConversionTest, AMachineOfOnlyActivityDiagramsBecomesAnActivityGraph)
{
    const MC::UMLClass flow = Get<MC::UMLClass>({ "Logical View", "Flow" });
    ASSERT_EQ(flow.GetBehaviorCount(), 1);
    const MC::UMLActivityGraph graph = flow.GetBehaviorAt(0).As<MC::UMLActivityGraph>();
    ASSERT_TRUE(graph);
    // The lane is held by the graph as a partition and is not one of the three subvertices counted
    // below.
    ASSERT_EQ(graph.GetPartitionCount(), 1);
    EXPECT_EQ(graph.GetPartitionAt(0).GetName(), "Lane");
    const MC::UMLCompositeState top = graph.GetTop().As<MC::UMLCompositeState>();
    ASSERT_EQ(top.GetSubvertexCount(), 3);
    EXPECT_TRUE(top.GetSubvertexAt(0).IsKindOf("UMLActionState"));
    // Decisions and synchronizations are both pseudostates, so the cast alone does not distinguish
    // them; the kind does.
    EXPECT_EQ(top.GetSubvertexAt(1).As<MC::UMLPseudostate>().GetPseudostateKind(), MORVANE::pkDecision);
    EXPECT_EQ(
        top.GetSubvertexAt(2).As<MC::UMLPseudostate>().GetPseudostateKind(), MORVANE::pkSynchronization);
    EXPECT_EQ(graph.GetTransitionCount(), 2);
    EXPECT_EQ(
        Logged(FormatMsg(M::ERR_STATE_ACTIVITY_NOT_SUPPORT, { "Steps", "UMLActivityGraph" })).size(), 1u);
}

TEST_F(RoseConversionTest, EachFailureIsOneLogLineAndTheRunGoesOn)
{
    // The lines stand in the order they are logged, with the diagram's failure after those of the
    // model elements. The reason is formatted first and passed as the last argument of the outer
    // message.
    const std::vector<std::string> expected {
        FormatMsg(M::ERR_STATE_ACTIVITY_NOT_SUPPORT, { "Life", "UMLStateMachine" }),
        FormatMsg(M::ERR_STATE_ACTIVITY_NOT_SUPPORT, { "Steps", "UMLActivityGraph" }),
        FormatMsg(M::ERR_ELEM_CONVERSION, { "action", "ring", Msg(M::ERR_EVENT_NOT_SUPPORT) }),
        FormatMsg(M::ERR_ELEM_CONVERSION, { "sendEvent", "notify", Msg(M::ERR_SEND_EVENT_NOT_SUPPORT) }),
        FormatMsg(M::ERR_ELEM_CONVERSION, { "Association", "broken", Msg(M::ERR_INVALID_ASSOC_ROLE) }),
        FormatMsg(M::ERR_VIEW_CONVERSION,
            { "UMLActivityDiagram", "ActivityDiagram1", "DataFlowView",
                Msg(M::ERR_DATA_TOKEN_VIEW_NOT_SUPPORT) }),
    };
    // Comparing the whole log means that an extra, repeated or reordered line fails as surely as a
    // missing one.
    EXPECT_EQ(Log, expected);
    // What the reader reports is collected apart from the conversion log. It must stay empty, and
    // its contents are printed if it does not.
    EXPECT_TRUE(ReadErrors.empty()) << ::testing::PrintToString(ReadErrors);
}

TEST_F(RoseConversionTest, ProgressRunsThroughThePassesInOrder)
{
    ASSERT_GE(Progress.size(), 4u);
    // The first entry is compared whole, with its counter at 0/0. The next three are compared by
    // their beginning only, so their counters may vary.
    EXPECT_EQ(Progress[0], Msg(M::MSG_PREPARE_PROCESS) + " 0/0");
    // With a start position of 0, rfind can match only at the beginning of the text: it returns 0
    // for a prefix and npos otherwise.
    EXPECT_EQ(Progress[1].rfind(Msg(M::MSG_CONVERT_MODEL), 0), 0u) << Progress[1];
    EXPECT_EQ(Progress[2].rfind(Msg(M::MSG_CONVERT_VIEW), 0), 0u) << Progress[2];
    EXPECT_EQ(Progress[3].rfind(Msg(M::MSG_CONVERT_PROP), 0), 0u) << Progress[3];
    // These are lower bounds, so the fixture can grow without touching them: 51 models and 31
    // views are the smallest counts that pass.
    EXPECT_GT(Adapter->GetModelCount(), 50);
    EXPECT_GT(Adapter->GetViewCount(), 30);
}

// Objects instead of roles: a collaboration instance set with its objects, link and stimuli.
TEST_F(RoseImportTest, InstancesStayInstancesWhenAsked)
{
    // The test uses the base fixture because RoseConversionTest would already have imported the
    // file in SetUp without this option. Here the only import is the one that turns InstanceToRole
    // off.
    Import(ReadFixture("rose_every_kind.mdl"), { .InstanceToRole = false });
    const MC::UMLModel logical = Get<MC::UMLModel>({ "Logical View" });
    // The instance set replaces the collaboration rather than joining it; the default import of
    // the same file gives one collaboration.
    EXPECT_EQ(logical.GetOwnedCollaborationCount(), 0);
    ASSERT_EQ(logical.GetOwnedCollaborationInstanceSetCount(), 1);
    const MC::UMLCollaborationInstanceSet set = logical.GetOwnedCollaborationInstanceSetAt(0);
    ASSERT_EQ(set.GetParticipatingInstanceCount(), 2);
    const MC::UMLObject shop = set.GetParticipatingInstanceAt(0).As<MC::UMLObject>();
    ASSERT_TRUE(shop);
    EXPECT_TRUE(shop.GetClassifier().IsSameObject(Get<MC::UMLClass>({ "Logical View", "Customer" })));
    ASSERT_EQ(set.GetInteractionInstanceSetCount(), 1);
    // The two stimuli are the counterparts of the two messages, "order" and its reply, in the
    // import with roles.
    EXPECT_EQ(set.GetInteractionInstanceSetAt(0).GetParticipatingStimulusCount(), 2);
    // Its diagrams are sequence and collaboration diagrams of objects.
    EXPECT_EQ(set.GetInteractionInstanceSetAt(0).GetOwnedDiagramCount(), 2);
    EXPECT_TRUE(set.GetInteractionInstanceSetAt(0).GetOwnedDiagramAt(0).IsKindOf("UMLSequenceDiagram"));
}
