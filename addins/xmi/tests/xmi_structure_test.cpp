// The structure of a file: packages and classifiers with their features, made in the target, with
// their properties, stereotypes, constraints and tagged values.
#include "addins/xmi/tests/xmi_import_fixture.h"
#include "platform/files/file_io.h"

#include <filesystem>

namespace MC = MORVANE::Client;
using namespace MORVANE;

// Get looks an element up by the xmi.id the file gave it and hands it back as the client type
// asked for, so the ids here must match those in structure.xmi. GetClassName shows which kind of
// element was really made.
TEST_F(XmiImportTest, StructureBecomesElementsInTheTarget)
{
    // One import serves the whole test. Everything below, the log lines included, reads what this
    // single call left behind, so a second import here would change the counts that follow.
    Import(ReadFixture("structure.xmi"));

    // The file's model stands for the target, whose name stays.
    EXPECT_EQ(Target.GetName(), "Target");
    // The list is compared whole, so the order in which the elements stand in the target counts as
    // much as their names.
    EXPECT_EQ(OwnedNames(Target),
        (std::vector<std::string> { "domain", "Billing", "core.dll", "Server", "Clerk", "Sell" }));
    const MC::UMLPackage domain = Get<MC::UMLPackage>("P1");
    EXPECT_EQ(domain.GetVisibility(), vkProtected);
    // Three names differ from the file's, as the log lines at the end show: a second "Canvas"
    // became "Canvas_2", "{abstract} Figure" lost its braced part, and "a::b", which holds the
    // path separator, became "name-changed".
    EXPECT_EQ(OwnedNames(domain),
        (std::vector<std::string> { "Shape", "Canvas", "Canvas_2", "Figure", "name-changed", "Color",
            "Drawable", "Redraw", "DrawFailed" }));
    EXPECT_EQ(Get<MC::Element>("E1").GetClassName(), "UMLEnumeration");
    EXPECT_EQ(Get<MC::Element>("L1").GetClassName(), "UMLEnumerationLiteral");
    EXPECT_EQ(Get<MC::Element>("I1").GetClassName(), "UMLInterface");
    EXPECT_EQ(Get<MC::Element>("SG1").GetClassName(), "UMLSignal");
    EXPECT_EQ(Get<MC::Element>("EX1").GetClassName(), "UMLException");
    EXPECT_EQ(Get<MC::Element>("SS1").GetClassName(), "UMLSubsystem");
    EXPECT_TRUE(Get<MC::UMLSubsystem>("SS1").GetIsInstantiable());
    EXPECT_EQ(Get<MC::Element>("N1").GetClassName(), "UMLNode");
    EXPECT_EQ(Get<MC::Element>("AC1").GetClassName(), "UMLActor");
    EXPECT_EQ(Get<MC::Element>("UC1").GetClassName(), "UMLUseCase");
    // A reference element ("xmi.idref") is no definition: no nameless class is made of it.
    EXPECT_EQ(OwnedNames(Target).size(), 6u);

    const MC::UMLClass shape = Get<MC::UMLClass>("C1");
    EXPECT_TRUE(shape.GetIsAbstract());
    EXPECT_TRUE(shape.GetIsActive());
    EXPECT_EQ(shape.GetVisibility(), vkPrivate);
    EXPECT_EQ(shape.GetStereotypeName(), "entity");
    EXPECT_EQ(Get<MC::UMLClass>("C2").GetStereotypeName(), "entity");
    // An element without a stereotype answers with an empty name, as C2 below does for its missing
    // documentation.
    EXPECT_EQ(Get<MC::UMLEnumeration>("E1").GetStereotypeName(), "");
    EXPECT_EQ(shape.GetDocumentation(), "Anything drawn on a canvas.");
    EXPECT_EQ(Get<MC::UMLClass>("C2").GetDocumentation(), "");
    // An attachment goes to whatever element it names, as any element holds attachments.
    ASSERT_EQ(shape.GetAttachmentCount(), 1);
    EXPECT_EQ(shape.GetAttachmentAt(0), "http://example.org/shop");
    // The target stands for the file's model: its properties stay, attachments are added.
    ASSERT_EQ(Target.GetAttachmentCount(), 1);
    EXPECT_EQ(Target.GetAttachmentAt(0), "shop.doc");
    // ASSERT rather than EXPECT, so that the test stops before it asks for a constraint at an
    // index that does not exist.
    ASSERT_EQ(shape.GetConstraintCount(), 1);
    EXPECT_EQ(shape.GetConstraintAt(0).GetName(), "positive");
    EXPECT_EQ(shape.GetConstraintAt(0).GetBody(), "area >= 0");

    const MC::UMLAttribute area = Get<MC::UMLAttribute>("A1");
    // The file writes the name as "/area". The mark of a derived attribute is dropped, and the
    // change is logged once below.
    EXPECT_EQ(area.GetName(), "area");
    EXPECT_EQ(area.GetVisibility(), vkProtected);
    EXPECT_EQ(area.GetOwnerScope(), skClassifier);
    EXPECT_EQ(area.GetChangeability(), ckFrozen);
    EXPECT_EQ(area.GetMultiplicity(), "1..*");
    // A type no classifier stands for is kept as text: the expression is "double" and the type
    // reference stays empty. A2 below is the other case, where the reference leads to the very
    // element made for C2.
    EXPECT_EQ(area.GetTypeExpression(), "double");
    EXPECT_FALSE(area.GetType_());
    EXPECT_EQ(area.GetInitialValue(), "0.0");
    const MC::UMLAttribute canvas = Get<MC::UMLAttribute>("A2");
    // IsSameObject compares identity, so another class of the same name would not do. That matters
    // here, since two classes in the file are called "Canvas".
    EXPECT_TRUE(canvas.GetType_().IsSameObject(Get<MC::UMLClass>("C2")));
    EXPECT_EQ(canvas.GetOrdering(), okOrdered);
    EXPECT_EQ(Get<MC::UMLAttribute>("A3").GetTypeExpression(), "");
    EXPECT_EQ(Get<MC::UMLAttribute>("A3").GetTargetScope(), skClassifier);

    const MC::UMLOperation draw = Get<MC::UMLOperation>("O1");
    EXPECT_TRUE(draw.GetIsQuery());
    EXPECT_TRUE(draw.GetIsAbstract());
    EXPECT_EQ(draw.GetConcurrency(), cckGuarded);
    const MC::UMLParameter target = Get<MC::UMLParameter>("PA1");
    EXPECT_EQ(target.GetDirectionKind(), pdkInout);
    EXPECT_EQ(target.GetDefaultValue(), "screen");
    EXPECT_TRUE(target.GetType_().IsSameObject(Get<MC::UMLClass>("C2")));
    EXPECT_EQ(Get<MC::UMLParameter>("PA2").GetDirectionKind(), pdkReturn);
    EXPECT_EQ(Get<MC::UMLParameter>("PA2").GetTypeExpression(), "double");

    const MC::UMLComponent component = Get<MC::UMLComponent>("CP1");
    EXPECT_EQ(component.GetResidentCount(), 2);
    EXPECT_EQ(Get<MC::UMLNode>("N1").GetDeployedComponentCount(), 1);

    // What was changed or refused is in the log.
    EXPECT_EQ(LogLinesWith("(\"/area\" -> \"area\")").size(), 1u);
    EXPECT_EQ(LogLinesWith("(\"Canvas\" -> \"Canvas_2\")").size(), 1u);
    // A tag that neither UML nor an included profile defines has nowhere to go.
    EXPECT_EQ(LogLinesWith("태그 값 \"Documentation\"").size(), 1u);
    EXPECT_EQ(LogLinesWith("(\"a::b\" -> \"name-changed\")").size(), 1u);
    EXPECT_EQ(LogLinesWith("(\"{abstract} Figure\" -> \"Figure\")").size(), 1u);
    // An attribute whose classifier cannot be determined is not converted. The line names the
    // file's tag and id together with the reason, and the whole text is matched.
    EXPECT_EQ(LogLinesWith("XMI 요소 \"UML:Attribute\" (xmi.id: A9)를 변환하지 못했습니다. (이유): "
                           "\"생성에 필요한 Classifier를 결정할 수 없습니다.\"")
                  .size(),
        1u);
    // Methods are not converted, and the line is counted to be there exactly once.
    EXPECT_EQ(LogLinesWith("XMI 요소 \"UML:Method\"는 변환되지 않습니다.").size(), 1u);
}

TEST_F(XmiImportTest, ANewProjectTakesTheModelNameAndTheHeader)
{
    Import(ReadFixture("structure.xmi"), { .CreateDiagrams = false, .NewProject = true });
    EXPECT_EQ(Project.GetTitle(), "Shop");
    EXPECT_EQ(Project.GetCompany(), "Tulvo");
    EXPECT_EQ(Project.GetAuthor(), "Ana Reyes");
    EXPECT_EQ(Project.GetCopyright(), "(c) 2026 Tulvo");
}

// A model name the program refuses (a path) leaves the project's title; any other, colons and
// angle brackets included, becomes it.
TEST_F(XmiImportTest, AnInvalidModelNameLeavesTheProjectTitle)
{
    // The title is taken before the import, since the refused name must leave exactly this text
    // behind.
    const std::string title = Project.GetTitle();
    // Wrap's text carries the model name "Imported", eight characters long, which is swapped for
    // the name under test. Both calls of Wrap give the same text, so a position found in one holds
    // in the other. Were the word gone from Wrap, find would give npos and replace would throw.
    Import(Wrap("").replace(Wrap("").find("Imported"), 8, "a::b"), { .NewProject = true });
    EXPECT_EQ(Project.GetTitle(), title);
    // The entities are resolved when the file is read, so the title holds real angle brackets. A
    // single colon is no path separator and passes.
    Import(Wrap("").replace(Wrap("").find("Imported"), 8, "1:Shop &lt;main&gt;"), { .NewProject = true });
    EXPECT_EQ(Project.GetTitle(), "1:Shop <main>");
}

TEST_F(XmiImportTest, ProgressFramesEveryPass)
{
    Import(ReadFixture("structure.xmi"));
    // Guards the index size() - 2 below, which would wrap round on a shorter list.
    ASSERT_GE(Progress.size(), 6u);
    EXPECT_EQ(Progress.front(), "XMI 불러오기 작업을 준비하고 있습니다. 잠시만 기다리십시오. 0/0");
    // The last two reports both stand at 100/100: first that the import is being finished, then
    // that it is complete.
    EXPECT_EQ(
        Progress[Progress.size() - 2], "XMI 가져오기를 마무리하고 있습니다. 잠시만 기다리십시오. 100/100");
    EXPECT_EQ(Progress.back(), "XMI 가져오기를 완료했습니다. 100/100");
    // Looked for anywhere in the list, since its place depends on how many reports the passes
    // before it make. The two blanks before "0/0" belong to the text compared.
    EXPECT_NE(std::find(Progress.begin(), Progress.end(),
                  "다이어그램과 뷰 요소들의 생성을 준비하고 있습니다.  0/0"),
        Progress.end());
}

// The order of the set-up matters: the profile and its registry entry are written first, then
// LoadProfiles reads them, then IncludeProfile makes the tags known to this project, and the
// import comes last.
TEST_F(XmiImportTest, TaggedValuesOfIncludedProfilesAreSetAndOthersLogged)
{
    // A profile of our own, installed as the program's set-up registers one.
    const std::filesystem::path folder = Host->GetRegistryDir() / "profiles";
    std::filesystem::create_directories(folder);
    // The set applies to UMLClass, which is why the package P further down cannot take "weight".
    // The four definitions cover a reference, a collection of references, an integer and a
    // boolean. The default of "checked" is False, so reading true proves the file's value arrived.
    WriteFileAtomic(folder / "Trace.xml", R"(<?xml version="1.0" encoding="UTF-8"?>
<MORVANEPROFILE version="1"><HEADER><NAME>Trace</NAME><DISPLAYNAME>Trace</DISPLAYNAME></HEADER><BODY><TAGDEFINITIONSETLIST>
  <TAGDEFINITIONSET><NAME>Tracing</NAME><BASECLASSES><BASECLASS>UMLClass</BASECLASS></BASECLASSES>
    <TAGDEFINITIONLIST>
      <TAGDEFINITION><NAME>owner</NAME><TAGTYPE>Reference</TAGTYPE><REFERENCETYPE>UMLClass</REFERENCETYPE></TAGDEFINITION>
      <TAGDEFINITION><NAME>sources</NAME><TAGTYPE>Collection</TAGTYPE><REFERENCETYPE>UMLClass</REFERENCETYPE></TAGDEFINITION>
      <TAGDEFINITION><NAME>weight</NAME><TAGTYPE>Integer</TAGTYPE></TAGDEFINITION>
      <TAGDEFINITION><NAME>checked</NAME><TAGTYPE>Boolean</TAGTYPE><DEFAULTDATAVALUE>False</DEFAULTDATAVALUE></TAGDEFINITION>
    </TAGDEFINITIONLIST></TAGDEFINITIONSET>
</TAGDEFINITIONSETLIST></BODY></MORVANEPROFILE>
)");
    std::filesystem::create_directories(Host->GetRegistryDir() / "machine.d");
    // The entry gives folder and file name apart, under a key that ends in the profile's name.
    WriteFileAtomic(Host->GetRegistryDir() / "machine.d" / "profile-Trace.reg",
        "MORVANE REGISTRY 1\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\MORVANE SOFTWARE\\MORVANE\\Profiles\\Trace]\n"
        "\"Path\"=\""
            + folder.string() + "\"\n\"FileName\"=\"Trace.xml\"\n");
    Host->LoadProfiles();
    App.GetExtensionManager().IncludeProfile("Trace");

    // The first text holds the model's elements, the second the tagged values, which name their
    // element through modelElement. References are written as xmi.id values: "B" is one, "B C"
    // two, parted by a blank.
    Import(Wrap(
        R"(<UML:Class xmi.id="A" name="A"/><UML:Class xmi.id="B" name="B"/><UML:Class xmi.id="C" name="C"/>
        <UML:Package xmi.id="P" name="P"/>)",
        R"(<UML:TaggedValue tag="owner" value="B" modelElement="A"/>
           <UML:TaggedValue tag="sources" value="B C" modelElement="A"/>
           <UML:TaggedValue tag="weight" value="7" modelElement="A"/>
           <UML:TaggedValue tag="checked" value="true" modelElement="A"/>
           <UML:TaggedValue tag="owner" value="1CWnI1NS9EWWRkcbbvqIDQAA" modelElement="B"/>
           <UML:TaggedValue tag="weight" value="3" modelElement="P"/>
           <UML:TaggedValue tag="persistence" value="persistent" modelElement="C"/>)"));
    const MC::UMLClass a = Get<MC::UMLClass>("A");
    EXPECT_TRUE(
        a.GetTaggedValueAsReference("Trace", "Tracing", "owner").IsSameObject(Get<MC::UMLClass>("B")));
    ASSERT_EQ(a.GetTaggedValueAsReferenceCount("Trace", "Tracing", "sources"), 2);
    // Index 1 is the second id of "B C", so the collection keeps the file's order.
    EXPECT_TRUE(
        a.GetTaggedValueAsReferenceAt("Trace", "Tracing", "sources", 1).IsSameObject(Get<MC::UMLClass>("C")));
    EXPECT_EQ(a.GetTaggedValueAsInteger("Trace", "Tracing", "weight"), 7);
    EXPECT_TRUE(a.GetTaggedValueAsBoolean("Trace", "Tracing", "checked"));
    // An element of another document, an element the tags do not apply to, a tag no included
    // profile defines: each logged with what it was meant for.
    EXPECT_EQ(Get<MC::UMLClass>("B").GetTaggedValueCount(), 0);
    // The "owner" of A was set and leaves no such line, so the one counted belongs to B, whose
    // value names no element of this file. The same holds for "weight", set on A and refused on P.
    EXPECT_EQ(LogLinesWith("태그 값 \"owner\"을(를) 요소 \"").size(), 1u);
    // The element is named by its path, which shows that B was made inside the target.
    EXPECT_EQ(LogLinesWith("::Target::B\"에 설정할 수 없어 가져오지 않았습니다.").size(), 1u);
    EXPECT_EQ(LogLinesWith("태그 값 \"weight\"을(를) 요소 \"").size(), 1u);
    EXPECT_EQ(LogLinesWith("태그 값 \"persistence\"을(를) 요소 \"").size(), 1u);
}
