// Files that are XMI but wrong inside: dangling references, cycles, missing pieces. They are
// reported element by element, never crash, and a file refused as a whole changes nothing.
#include "addins/xmi/tests/xmi_import_fixture.h"
#include "addins/xmi/xmi/xmi_exceptions.h"

namespace MC = MORVANE::Client;

TEST_F(XmiImportTest, DanglingReferencesAreReportedAndSkipped)
{
    // Each element here lacks something different: A and AU name an owner that does not exist, G
    // has no parent to point to, AS has a single end, IN has no context and T joins two classes
    // outside any state machine. The two tagged values have no element to land on; the import has
    // to get past them and still reach the diagram.
    Import(Wrap(R"(
        <UML:Class xmi.id="A" name="A" namespace="NOWHERE"/>
        <UML:Class xmi.id="B" name="B"><UML:Classifier.feature>
          <UML:Attribute xmi.id="AT" name="x" type="GHOST"/>
          <UML:Attribute xmi.id="AU" name="y" owner="ALSO_GHOST"/>
        </UML:Classifier.feature></UML:Class>
        <UML:Generalization xmi.id="G" child="A" parent="GHOST"/>
        <UML:Association xmi.id="AS"><UML:Association.connection><UML:AssociationEnd type="A"/></UML:Association.connection></UML:Association>
        <UML:Interaction xmi.id="IN" context="GHOST"/>
        <UML:Transition xmi.id="T" source="A" target="B"/>
        <UML:Stereotype xmi.id="S" name="x" extendedElement="GHOST"/>)",
        R"(<UML:TaggedValue tag="documentation" value="d" modelElement="GHOST"/>
           <UML:TaggedValue tag="documentation" value="d"/>
           <UML:Diagram xmi.id="D" diagramType="ClassDiagram" owner="M1">
             <UML:Diagram.element><UML:DiagramElement xmi.id="V" subject="GHOST"/></UML:Diagram.element>
           </UML:Diagram>)"));
    // A namespace that names nothing falls back to the nesting, and says so.
    EXPECT_EQ(OwnedNames(Target), (std::vector<std::string> { "A", "B" }));
    EXPECT_EQ(LogLinesWith(
                  "XMI 요소 \"UML:Class\" (xmi.id: A)의 \"namespace\" 참조가 가리키는 \"NOWHERE\"가 파일에 "
                  "없으므로, 포함 관계에 따라 소유자를 정했습니다.")
                  .size(),
        1u);
    // AU is an attribute, yet its missing owner is handled like the missing namespace of A: the
    // class it is nested in, B, takes it.
    EXPECT_EQ(
        LogLinesWith("(xmi.id: AU)의 \"owner\" 참조가 가리키는 \"ALSO_GHOST\"가 파일에 없으므로").size(), 1u);
    EXPECT_TRUE(Adapter->FindElement("AU"));
    // Unlike a missing owner, a missing end has no nesting to fall back on, so these four are not
    // made at all.
    EXPECT_FALSE(Adapter->FindElement("G"));
    EXPECT_FALSE(Adapter->FindElement("AS"));
    EXPECT_FALSE(Adapter->FindElement("IN"));
    EXPECT_FALSE(Adapter->FindElement("T"));
    EXPECT_EQ(LogLinesWith("(xmi.id: G)를 변환하지 못했습니다.").size(), 1u);
    EXPECT_EQ(LogLinesWith("(xmi.id: AS)를 변환하지 못했습니다.").size(), 1u);
    // IN and T are nested in the model, but a model cannot stand in for the collaboration or state
    // machine they need. The log therefore gives the kind of owner that could not be determined.
    EXPECT_EQ(LogLinesWith("(xmi.id: IN)를 변환하지 못했습니다. (이유): \"생성에 필요한 Collaboration을 "
                           "결정할 수 없습니다.\"")
                  .size(),
        1u);
    EXPECT_EQ(LogLinesWith("(xmi.id: T)를 변환하지 못했습니다. (이유): \"생성에 필요한 State Machine을 "
                           "결정할 수 없습니다.\"")
                  .size(),
        1u);
    // The owner M1 exists, so the diagram is made; its one element shows GHOST, so it gets no
    // view.
    EXPECT_EQ(Adapter->GetDiagrams().GetCount(), 1u);
    EXPECT_EQ(Adapter->GetViews().GetCount(), 0u);
}

TEST_F(XmiImportTest, CyclesOfOwnershipEndWithoutLoop)
{
    // P and Q name each other as namespace, while R, C and SM name themselves. P is made first,
    // when Q does not exist yet, so P goes into the target by nesting. By the time Q is made P
    // exists, and Q's reference can be followed.
    Import(Wrap(R"(
        <UML:Package xmi.id="P" name="P" namespace="Q"/>
        <UML:Package xmi.id="Q" name="Q" namespace="P"/>
        <UML:Package xmi.id="R" name="R" namespace="R"/>
        <UML:Class xmi.id="C" name="C" namespace="C"/>
        <UML:Generalization xmi.id="G1" child="C" parent="C"/>
        <UML:StateMachine xmi.id="SM" name="m" context="SM"/>)"));
    // A reference to an element not made yet resolves to nothing; the nesting decides.
    // The program takes the generalization of a class by itself; it owns no name.
    EXPECT_EQ(OwnedNames(Target), (std::vector<std::string> { "P", "R", "C", "" }));
    // The generalization from C to C is a loop too, but not one of ownership, so it is imported as
    // written.
    EXPECT_EQ(Adapter->FindElement("G1").GetClassName(), "UMLGeneralization");
    EXPECT_EQ(
        OwnedNames(Adapter->FindElement("P").As<MC::UMLNamespace>()), (std::vector<std::string> { "Q" }));
    // The state machine is made, but must not end up as its own context.
    EXPECT_FALSE(Adapter->FindElement("SM").As<MC::UMLStateMachine>().GetContext().IsSameObject(
        Adapter->FindElement("SM")));
    // Each reference the nesting overrode is told once; Q's was followed.
    const std::string cycle = "참조가 돌고 돌아 자신을 가리키므로, 포함 관계에 따라 소유자를 정했습니다.";
    // The four are P, R, C and SM. The loop below finds one line for each, so together the checks
    // leave no room for a line about Q.
    EXPECT_EQ(LogLinesWith(cycle).size(), 4u);
    for (const char* told :
        { "\"UML:Package\" (xmi.id: P)의 \"namespace\"", "\"UML:Package\" (xmi.id: R)의 \"namespace\"",
            "\"UML:Class\" (xmi.id: C)의 \"namespace\"", "\"UML:StateMachine\" (xmi.id: SM)의 \"context\"" })
        EXPECT_EQ(LogLinesWith(std::string(told) + " " + cycle).size(), 1u) << told;
}

TEST_F(XmiImportTest, OneIdentifierOnTwoElementsIsToldAndNamesTheLaterOne)
{
    // Two classes and an interface share "D", and the attribute that refers to "D" comes after all
    // three. The two diagrams share "DG" and have no elements, so just the message about them can
    // be checked.
    Import(Wrap(R"(
        <UML:Class xmi.id="D" name="First"/>
        <UML:Class xmi.id="D" name="Second"/>
        <UML:Interface xmi.id="D" name="Third"/>
        <UML:Class xmi.id="E" name="User"><UML:Classifier.feature>
          <UML:Attribute xmi.id="AT" name="x" type="D"/>
        </UML:Classifier.feature></UML:Class>)",
        R"(<UML:Diagram xmi.id="DG" name="Overview" diagramType="ClassDiagram" owner="M1"/>
           <UML:Diagram xmi.id="DG" name="Details" diagramType="ClassDiagram" owner="M1"/>)"));
    // A shared identifier does not merge or drop elements; all three are made under their own
    // names.
    EXPECT_EQ(OwnedNames(Target), (std::vector<std::string> { "First", "Second", "Third", "User" }));
    // Once for the identifier, however many elements share it.
    EXPECT_EQ(
        LogLinesWith(
            "XMI 요소 \"UML:Class\"와 \"UML:Class\"가 같은 xmi.id \"D\"를 가집니다. 이 xmi.id를 가리키는 "
            "참조는 나중에 만든 요소로 연결됩니다.")
            .size(),
        1u);
    // The check above matches the pair of classes. This shorter text would also match a line about
    // the class and the interface, so a count of one shows that the third element adds no line.
    EXPECT_EQ(LogLinesWith("같은 xmi.id \"D\"").size(), 1u);
    // The interface was made last, so the type "D" leads to it.
    EXPECT_EQ(Get<MC::UMLAttribute>("AT").GetType_().GetName(), "Third");
    // Two diagrams: the views of both find the first.
    EXPECT_EQ(
        LogLinesWith(
            "다이어그램 \"Overview\"와 \"Details\"가 같은 xmi.id \"DG\"를 가집니다. 두 다이어그램의 뷰는 "
            "모두 앞의 다이어그램에 그려집니다.")
            .size(),
        1u);
}

TEST_F(XmiImportTest, ExtensionsOfUml14ThatAreNotReadAreCountedInTheLog)
{
    // The stereotypes of C1 and C3 are given on the class alone, once as a child and once as an
    // attribute. S2 names C2 in extendedElement as well. TV1 and TV2 both stand inside C1, one
    // with child elements and one with plain attributes.
    Import(Wrap(R"(
        <UML:Stereotype xmi.id="S1" name="entity"/>
        <UML:Stereotype xmi.id="S2" name="control" extendedElement="C2"/>
        <UML:TagDefinition xmi.id="TD1" name="author"/>
        <UML:Class xmi.id="C1" name="Order">
          <UML:ModelElement.stereotype><UML:Stereotype xmi.idref="S1"/></UML:ModelElement.stereotype>
          <UML:ModelElement.taggedValue>
            <UML:TaggedValue xmi.id="TV1"><UML:TaggedValue.dataValue>me</UML:TaggedValue.dataValue>
              <UML:TaggedValue.type><UML:TagDefinition xmi.idref="TD1"/></UML:TaggedValue.type></UML:TaggedValue>
            <UML:TaggedValue xmi.id="TV2" tag="documentation" value="d"/>
          </UML:ModelElement.taggedValue>
        </UML:Class>
        <UML:Class xmi.id="C2" name="Clerk" stereotype="S2"/>
        <UML:Class xmi.id="C3" name="Till" stereotype="S1"/>)"));
    // Clerk's stereotype is also written the 1.3 way, and read.
    EXPECT_EQ(Get<MC::UMLClass>("C2").GetStereotypeName(), "control");
    // The two stereotypes counted are those of C1 and C3; C2 is left out because its stereotype
    // arrived through S2. Both tagged values count, TV2 too, although its tag and value are
    // written as attributes.
    EXPECT_EQ(
        LogLinesWith("요소 쪽에서 지정한 스테레오타입 2개와 요소 안에 쓰인 태그 값 2개(UML 1.4 형식)는 읽지 "
                     "않았습니다.")
            .size(),
        1u);
    // A file of UML 1.3 alone has no such line.
    Host->TakeLog();
    // The log has just been emptied; otherwise the line from the first import would still be found
    // and the check below would fail.
    Import(ReadFixture("structure.xmi"));
    EXPECT_TRUE(LogLinesWith("(UML 1.4 형식)").empty());
}

TEST_F(XmiImportTest, WhatIsMissingMakesNothingHappen)
{
    // No model: nothing is created; the diagram finds no owner and the tagged value no element.
    Import(R"(<XMI><XMI.content>
        <UML:TaggedValue tag="documentation" value="d" modelElement="M1"/>
        <UML:Diagram xmi.id="D" diagramType="ClassDiagram" owner="M1"/>
      </XMI.content></XMI>)");
    // The tagged value names M1, which this file does not contain. The target must not be taken
    // for it, so its documentation stays empty.
    EXPECT_EQ(Target.GetOwnedElementCount(), 0);
    EXPECT_EQ(Target.GetDocumentation(), "");
    EXPECT_EQ(LogLinesWith(
                  "(xmi.id: D)을 생성하지 못했습니다. (이유): \"생성에 필요한 Owner를 결정할 수 없습니다.\"")
                  .size(),
        1u);

    // A model without identifier: the target is not registered, so top-level elements find no namespace.
    Import(R"(<XMI><XMI.content><UML:Model><UML:Namespace.ownedElement>
        <UML:Class xmi.id="C" name="C"/></UML:Namespace.ownedElement></UML:Model></XMI.content></XMI>)");
    // The target is still empty from the first import, so zero again means that C was not made.
    EXPECT_EQ(Target.GetOwnedElementCount(), 0);
    EXPECT_EQ(
        LogLinesWith(
            "(xmi.id: C)를 변환하지 못했습니다. (이유): \"생성에 필요한 Namespace를 결정할 수 없습니다.\"")
            .size(),
        1u);

    // Without a target nothing happens at all.
    Adapter = std::make_unique<hulvern::PXMIToMorvaneAdapter>();
    // The adapter is set up by hand because Import would replace an empty target with Target.
    // Document still holds the model loaded just before, so the missing target is the one thing
    // that can stop the run.
    Adapter->SetApplication(App);
    Adapter->SetDocument(&Document);
    int reports = 0;
    Adapter->OnProgress = [&](int, int, const std::string&) { ++reports; };
    Adapter->ImportXmi({});
    // This callback counts reports without text too, which the one in Import ignores, so zero
    // means the run ended before its first report.
    EXPECT_EQ(reports, 0);
}

TEST_F(XmiImportTest, AFileRefusedAsAWholeChangesNothing)
{
    // The count is taken after SetUp, so it already includes Target.
    const int before = Project.GetOwnedElementCount();
    const std::string notXmi = "<Project><XMI.content><UML:Model xmi.id=\"M\"/></XMI.content></Project>";
    // The content is well placed, but the root element is "Project" instead of "XMI".
    EXPECT_THROW(Import(notXmi), hulvern::EXmiFormatError);
    // Here the root is right and the fault lies in the XML itself, an entity that is not declared.
    // Both cases end in the same exception type.
    EXPECT_THROW(Import(Wrap("<UML:Class xmi.id=\"C\" name=\"&undeclared;\"/>")), hulvern::EXmiFormatError);
    EXPECT_EQ(Project.GetOwnedElementCount(), before);
    EXPECT_EQ(Target.GetOwnedElementCount(), 0);
}

TEST_F(XmiImportTest, ReferencesToOtherDocumentsAreSkippedAndLogged)
{
    // An href appears in two roles: on elements that stand in the content themselves, and on the
    // package inside Invoice that serves as a reference to its namespace.
    Import(Wrap(R"(
        <UML:Package xmi.id="P" name="local"/>
        <UML:Package href="profile.xml#PK1"/>
        <UML:Class href="other.xmi|C9"/>
        <UML:Class xmi.id="C" name="Invoice">
          <UML:ModelElement.namespace><UML:Package href="other.xmi#P9"/></UML:ModelElement.namespace>
        </UML:Class>)"));
    // The two elements with an href leave nothing behind, not even a nameless one. Invoice loses
    // just its namespace reference and is placed by nesting.
    EXPECT_EQ(OwnedNames(Target), (std::vector<std::string> { "local", "Invoice" }));
    EXPECT_EQ(LogLinesWith("XMI 요소 \"UML:Package\"는 다른 문서의 요소 \"profile.xml#PK1\"를 가리키므로 "
                           "변환되지 않습니다.")
                  .size(),
        1u);
    // The file name may be followed by "|" as well as "#", and the reference is logged as it was
    // written. The next check shows that a reference nested in an element is logged too.
    EXPECT_EQ(LogLinesWith("\"other.xmi|C9\"").size(), 1u);
    EXPECT_EQ(LogLinesWith("\"other.xmi#P9\"").size(), 1u);
}
