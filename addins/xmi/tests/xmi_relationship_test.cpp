// What connects the elements of a file: made after every element exists, between the right ends.
#include "addins/xmi/tests/xmi_import_fixture.h"

namespace MC = MORVANE::Client;
using namespace MORVANE;

// Imports XMI documents and checks that associations, generalizations, dependencies, use case
// relationships, roles and links join the elements their identifiers name. Each test runs an
// import first and then fetches the results by xmi.id, comparing ends by object identity and not
// by name. What could not be made is checked through the import log, where a message has to appear
// exactly once, and in one case through the adapter's count of losses. The first test reads a
// fixture file, the others build their document in place.
TEST_F(XmiImportTest, RelationshipsConnectTheirEnds)
{
    Import(ReadFixture("relationships.xmi"));
    const MC::UMLClass order = Get<MC::UMLClass>("C1");
    const MC::UMLClass line = Get<MC::UMLClass>("C2");
    const MC::UMLClass document = Get<MC::UMLClass>("C3");
    const MC::UMLClass product = Get<MC::UMLClass>("C4");

    const MC::UMLAssociation holds = Get<MC::UMLAssociation>("AS1");
    EXPECT_EQ(holds.GetName(), "holds");
    const MC::UMLAssociationEnd first = Get<MC::UMLAssociationEnd>("AE1");
    const MC::UMLAssociationEnd second = Get<MC::UMLAssociationEnd>("AE2");
    // The end's own identifier has to lead to the very object the association holds, not to
    // another end with equal values.
    EXPECT_TRUE(first.IsSameObject(holds.GetConnectionAt(0)));
    EXPECT_TRUE(first.GetParticipant().IsSameObject(order));
    EXPECT_TRUE(second.GetParticipant().IsSameObject(line));
    EXPECT_EQ(first.GetName(), "order");
    EXPECT_EQ(first.GetAggregation(), akComposite);
    EXPECT_FALSE(first.GetIsNavigable());
    EXPECT_EQ(first.GetMultiplicity(), "1");
    EXPECT_TRUE(second.GetIsNavigable());
    EXPECT_EQ(second.GetOrdering(), okOrdered);
    EXPECT_EQ(second.GetChangeability(), ckAddOnly);
    ASSERT_EQ(second.GetQualifierCount(), 1);
    EXPECT_EQ(second.GetQualifierAt(0).GetName(), "position");

    // The association class: its class part, its association part and itself.
    EXPECT_EQ(Adapter->FindElementOfKind("ACL1", "UMLClass").GetClassName(), "UMLClass");
    // One xmi.id stands for three objects here, so the kind decides which comes back; FindElement,
    // which takes no kind, gives the association class itself.
    EXPECT_EQ(Adapter->FindElementOfKind("ACL1", "UMLAssociation").GetClassName(), "UMLAssociation");
    EXPECT_EQ(Adapter->FindElement("ACL1").GetClassName(), "UMLAssociationClass");
    // The Korean text says that the element could not be converted because the connection could
    // not be set. The count of one also rules out a repeated report.
    EXPECT_EQ(
        LogLinesWith("(xmi.id: AS9)를 변환하지 못했습니다. (이유): \"연결을 설정할 수 없습니다.\"").size(),
        1u);

    const MC::UMLGeneralization isa = Get<MC::UMLGeneralization>("G1");
    EXPECT_TRUE(isa.GetChild().IsSameObject(order));
    EXPECT_TRUE(isa.GetParent().IsSameObject(document));
    EXPECT_EQ(isa.GetDiscriminator(), "kind");
    const MC::UMLGeneralization byReference = Get<MC::UMLGeneralization>("G2");
    EXPECT_TRUE(byReference.GetChild().IsSameObject(line));
    EXPECT_TRUE(byReference.GetPowertype().IsSameObject(product));

    const MC::UMLDependency uses = Get<MC::UMLDependency>("D1");
    // The class name is compared because the UMLDependency handle also accepts a realization, as
    // D2 below shows; a successful Get alone would not tell the two apart.
    EXPECT_EQ(uses.GetClassName(), "UMLDependency");
    EXPECT_TRUE(uses.GetClient().IsSameObject(order));
    EXPECT_TRUE(uses.GetSupplier().IsSameObject(product));
    // "Realize" in any letter case makes a realization, which takes no stereotype of its own.
    const MC::UMLDependency realization = Get<MC::UMLDependency>("D2");
    EXPECT_EQ(realization.GetClassName(), "UMLRealization");
    EXPECT_EQ(realization.GetMapping(), "print()");
    EXPECT_EQ(realization.GetStereotypeName(), "");
    EXPECT_EQ(Get<MC::UMLDependency>("D3").GetClassName(), "UMLDependency");
    EXPECT_EQ(Get<MC::UMLDependency>("D3").GetStereotypeName(), "trace");
    // Usage and permission have no class of their own in these checks: they are read through the
    // dependency handle, and the stereotype carries the kind.
    EXPECT_EQ(Get<MC::UMLDependency>("D4").GetStereotypeName(), "usage");
    EXPECT_EQ(Get<MC::UMLDependency>("D5").GetStereotypeName(), "permission");
    // A reference listing several identifiers takes the first that names an element.
    EXPECT_EQ(Get<MC::UMLDependency>("D6").GetStereotypeName(), "binding");
    EXPECT_TRUE(Get<MC::UMLDependency>("D6").GetClient().IsSameObject(line));
    // Ends given as reference elements.
    EXPECT_TRUE(Get<MC::UMLDependency>("D7").GetClient().IsSameObject(document));
    EXPECT_TRUE(Get<MC::UMLDependency>("D7").GetSupplier().IsSameObject(order));
    // D8 stands where the import does not convert a dependency, so it must be absent and also
    // reported. The log line says that the node "UML:Dependency" below
    // "UML:ModelElement.clientDependency" is not converted.
    EXPECT_FALSE(Adapter->FindElement("D8"));
    EXPECT_EQ(LogLinesWith("XMI 노드 \"UML:ModelElement.clientDependency\" 하위의 노드 \"UML:Dependency\"는 "
                           "변환되지 않습니다.")
                  .size(),
        1u);

    const MC::UMLInclude include = Get<MC::UMLInclude>("IN1");
    // UC1 is the base of both the include and the extend, while the other end differs in role and
    // in use case, so swapped ends would fail in either one.
    EXPECT_TRUE(include.GetBase().IsSameObject(Get<MC::UMLUseCase>("UC1")));
    EXPECT_TRUE(include.GetAddition().IsSameObject(Get<MC::UMLUseCase>("UC2")));
    const MC::UMLExtend extend = Get<MC::UMLExtend>("EX1");
    EXPECT_TRUE(extend.GetBase().IsSameObject(Get<MC::UMLUseCase>("UC1")));
    EXPECT_TRUE(extend.GetExtension().IsSameObject(Get<MC::UMLUseCase>("UC3")));
    EXPECT_EQ(extend.GetCondition(), "voucher given");
    // A link is made between its instances: one without ends cannot be.
    EXPECT_EQ(
        LogLinesWith("(xmi.id: LK1)를 변환하지 못했습니다. (이유): \"연결을 설정할 수 없습니다.\"").size(),
        1u);
}

TEST_F(XmiImportTest, AssociationRolesReadTheirEndsUnderEitherConnectionTag)
{
    // UML 1.3 names the ends' container after the association; writers of roles (ours among them)
    // also name it after the role.
    for (const std::string connection : { "UML:Association.connection", "UML:AssociationRole.connection" }) {
        // The tag name is spliced in twice, after "<" and after "</", so the opening and closing
        // tags match in each pass. Both passes use the same identifiers, and the lookups below
        // must find what the latest import made.
        Import(Wrap(R"(<UML:Class xmi.id="K" name="Shipment"><UML:Namespace.ownedElement>
            <UML:Collaboration xmi.id="CO" name="Shipping"><UML:Namespace.ownedElement>
              <UML:ClassifierRole xmi.id="R1" name="clerk"/>
              <UML:ClassifierRole xmi.id="R2" name="store"/>
              <UML:AssociationRole xmi.id="L" name="line"><)"
            + connection + R"(>
                <UML:AssociationEndRole xmi.id="E1" name="from" type="R1"/>
                <UML:AssociationEndRole xmi.id="E2" name="to" type="R2"/></)"
            + connection + R"(></UML:AssociationRole>
            </UML:Namespace.ownedElement>
            <UML:Collaboration.interaction><UML:Interaction xmi.id="I" name="Ship"><UML:Interaction.message>
              <UML:Message xmi.id="MS" name="pack" sender="R1" receiver="R2" communicationConnection="L"/>
            </UML:Interaction.message></UML:Interaction></UML:Collaboration.interaction>
            </UML:Collaboration></UML:Namespace.ownedElement></UML:Class>)"));
        const MC::UMLAssociationRole line = Get<MC::UMLAssociationRole>("L");
        // Stops before the calls on the role if it was not made; the streamed tag name tells which
        // pass failed.
        ASSERT_TRUE(line) << connection;
        EXPECT_EQ(line.GetName(), "line");
        ASSERT_EQ(line.GetConnectionCount(), 2);
        EXPECT_TRUE(line.GetConnectionAt(0).GetParticipant().IsSameObject(Get<MC::UMLClassifierRole>("R1")));
        EXPECT_TRUE(line.GetConnectionAt(1).GetParticipant().IsSameObject(Get<MC::UMLClassifierRole>("R2")));
        EXPECT_TRUE(Get<MC::UMLAssociationEndRole>("E1").IsSameObject(line.GetConnectionAt(0)));
        EXPECT_EQ(Get<MC::UMLAssociationEndRole>("E2").GetName(), "to");
        // The message names the role by its identifier L, so this also shows that the role was
        // registered under its xmi.id when the message was connected.
        const MC::UMLMessage pack = Get<MC::UMLMessage>("MS");
        ASSERT_TRUE(pack) << connection;
        EXPECT_TRUE(pack.GetCommunicationConnection().IsSameObject(line)) << connection;
    }
}

// A link names its stimuli, and each stimulus its link: a stimulus that was made brings the
// link's side back, so only a link naming one that was not made has lost something, said once.
TEST_F(XmiImportTest, ALinksStimuliAreReportedOnlyWhenLost)
{
    // The identifier serves as the name too and, with "a" or "b" added, as the identifiers of the
    // ends: link("kept", "S1") has the ends "kepta" and "keptb".
    const auto link = [](const char* id, const char* stimulus) {
        return std::string("<UML:Link xmi.id=\"") + id + "\" name=\"" + id + "\" stimulus=\"" + stimulus
            + "\"><UML:Link.connection><UML:LinkEnd xmi.id=\"" + id + "a\" instance=\"O1\"/>"
            + "<UML:LinkEnd xmi.id=\"" + id + "b\" instance=\"O2\"/></UML:Link.connection></UML:Link>";
    };
    // S1 is a class, which is enough here: what counts is whether the identifier names an element
    // that was made. GHOST is defined nowhere in the document, so of the two links just one loses
    // its reference.
    Import(Wrap("<UML:Object xmi.id=\"O1\" name=\"first\"/><UML:Object xmi.id=\"O2\" name=\"second\"/>"
                "<UML:Class xmi.id=\"S1\" name=\"Made\"/>"
        + link("kept", "S1") + link("lost", "GHOST")));
    ASSERT_TRUE(Get<MC::UMLLink>("kept"));
    ASSERT_TRUE(Get<MC::UMLLink>("lost"));
    // The message says that the "stimulus" property of a "UMLLink" element is not converted. It
    // does not name the link, so the count is what shows that "kept" was not reported.
    EXPECT_EQ(LogLinesWith("\"UMLLink\" 타입 요소의 \"stimulus\" 속성은 변환되지 않습니다.").size(), 1u);
    EXPECT_EQ(Adapter->GetLosses().Properties, 1);
}
