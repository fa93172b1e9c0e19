// The property table: each row a small file and what the element made of it must answer.
#include "addins/xmi/tests/xmi_import_fixture.h"
#include "addins/xmi/xmi/xmi_text.h"

#include <functional>

namespace MC = MORVANE::Client;
using namespace MORVANE;

namespace {

// One row of the table. Each row runs in a program of its own, so rows can reuse identifiers such
// as "C" and "X" without affecting one another.
struct TPropertyCase {
    // Shown with a failure to tell which row it came from.
    const char* Name;
    const char* Model; // inside the model's owned elements; the element checked is "X"
    // Called while the program that made the element is still running; the handle is of no use
    // after the next TearDown.
    std::function<void(const MC::Element& x)> Check;
};

// Placed before the model of each row, so a row can refer to a class as "K" and a data type as
// "DT". A row should not give these identifiers to its own elements, since references go to the
// element made later.
const char* const kOwner = R"(<UML:Class xmi.id="K" name="Owner"/><UML:DataType xmi.id="DT" name="int"/>)";

} // namespace

TEST_F(XmiImportTest, PropertyTable)
{
    const TPropertyCase cases[] = {
        { "visibility attribute", R"(<UML:Class xmi.id="X" name="A" visibility="protected"/>)",
            [](const MC::Element& x) { EXPECT_EQ(x.As<MC::UMLClass>().GetVisibility(), vkProtected); } },
        { "value child wins over attribute",
            R"(<UML:Class xmi.id="X" name="A" visibility="protected"><UML:ModelElement.visibility xmi.value="private"/></UML:Class>)",
            [](const MC::Element& x) { EXPECT_EQ(x.As<MC::UMLClass>().GetVisibility(), vkPrivate); } },
        { "unknown literal sets the default", R"(<UML:Class xmi.id="X" name="A" visibility="package"/>)",
            [](const MC::Element& x) { EXPECT_EQ(x.As<MC::UMLClass>().GetVisibility(), vkPublic); } },
        { "boolean in any case", R"(<UML:Class xmi.id="X" name="A" isLeaf="True" isRoot="1"/>)",
            [](const MC::Element& x) {
                // "True" is accepted despite its capital letter, while "1" is not read as true and
                // leaves the flag off.
                EXPECT_TRUE(x.As<MC::UMLClass>().GetIsLeaf());
                EXPECT_FALSE(x.As<MC::UMLClass>().GetIsRoot());
            } },
        { "declaration-only flag", R"(<UML:Class xmi.id="X" name="A" isSpecification="true"/>)",
            [](const MC::Element& x) { EXPECT_TRUE(x.As<MC::UMLClass>().GetIsSpecification()); } },
        { "classifier without name", R"(<UML:Class xmi.id="X"/>)",
            [](const MC::Element& x) { EXPECT_EQ(x.As<MC::UMLClass>().GetName(), ""); } },
        { "non-classifier without name", R"(<UML:Dependency xmi.id="X" client="K" supplier="K"/>)",
            [](const MC::Element& x) { EXPECT_EQ(x.As<MC::UMLDependency>().GetName(), ""); } },
        { "name child wins over attribute",
            R"(<UML:Package xmi.id="X" name="attr"><UML:ModelElement.name>child</UML:ModelElement.name></UML:Package>)",
            [](const MC::Element& x) { EXPECT_EQ(x.As<MC::UMLPackage>().GetName(), "child"); } },
        { "attribute scope, type and multiplicity child form",
            R"(<UML:Class xmi.id="C" name="C"><UML:Classifier.feature><UML:Attribute xmi.id="X" name="a">
                 <UML:Feature.ownerScope xmi.value="classifier"/>
                 <UML:StructuralFeature.changeability xmi.value="addOnly"/>
                 <UML:StructuralFeature.type><UML:Class xmi.idref="K"/></UML:StructuralFeature.type>
                 <UML:StructuralFeature.multiplicity><UML:Multiplicity><UML:Multiplicity.range>
                   <UML:MultiplicityRange><UML:MultiplicityRange.lower xmi.value="0"/><UML:MultiplicityRange.upper xmi.value="-1"/></UML:MultiplicityRange>
                 </UML:Multiplicity.range></UML:Multiplicity></UML:StructuralFeature.multiplicity>
               </UML:Attribute></UML:Classifier.feature></UML:Class>)",
            [](const MC::Element& x) {
                // All four values come from child elements here. The type child is a reference by
                // xmi.idref, so the answer is the class K, whose name is "Owner".
                const MC::UMLAttribute a = x.As<MC::UMLAttribute>();
                EXPECT_EQ(a.GetOwnerScope(), skClassifier);
                EXPECT_EQ(a.GetChangeability(), ckAddOnly);
                EXPECT_EQ(a.GetType_().GetName(), "Owner");
                // An upper bound of -1 stands for no limit, so lower 0 and upper -1 are written as
                // "0..*".
                EXPECT_EQ(a.GetMultiplicity(), "0..*");
            } },
        { "data type sets the type expression only",
            R"(<UML:Class xmi.id="C" name="C"><UML:Classifier.feature><UML:Attribute xmi.id="X" name="a" type="DT"/></UML:Classifier.feature></UML:Class>)",
            [](const MC::Element& x) {
                // DT is a data type, so its name "int" becomes the text of the type and no element
                // is linked. In the row above, a class used as type is linked as an element.
                EXPECT_EQ(x.As<MC::UMLAttribute>().GetTypeExpression(), "int");
                EXPECT_FALSE(x.As<MC::UMLAttribute>().GetType_());
            } },
        { "operation flags and concurrency",
            R"(<UML:Class xmi.id="C" name="C"><UML:Classifier.feature><UML:Operation xmi.id="X" name="op" concurrency="concurrent" isLeaf="true" isRoot="true" isQuery="false"/></UML:Classifier.feature></UML:Class>)",
            [](const MC::Element& x) {
                // The value false for isQuery is written out in the file, so this covers reading
                // "false" and not just a missing attribute.
                const MC::UMLOperation o = x.As<MC::UMLOperation>();
                EXPECT_EQ(o.GetConcurrency(), cckConcurrent);
                EXPECT_TRUE(o.GetIsLeaf());
                EXPECT_TRUE(o.GetIsRoot());
                EXPECT_FALSE(o.GetIsQuery());
            } },
        { "parameter kind and default",
            R"(<UML:Class xmi.id="C" name="C"><UML:Classifier.feature><UML:Operation xmi.id="O" name="op">
                 <UML:BehavioralFeature.parameter><UML:Parameter xmi.id="X" name="p" kind="out" type="K">
                 <UML:Parameter.defaultValue><UML:Expression body="nil"/></UML:Parameter.defaultValue></UML:Parameter>
                 </UML:BehavioralFeature.parameter></UML:Operation></UML:Classifier.feature></UML:Class>)",
            [](const MC::Element& x) {
                // The default value is taken from the body of the nested expression, and the type
                // from the attribute form of the reference.
                const MC::UMLParameter p = x.As<MC::UMLParameter>();
                EXPECT_EQ(p.GetDirectionKind(), pdkOut);
                EXPECT_EQ(p.GetDefaultValue(), "nil");
                EXPECT_EQ(p.GetType_().GetName(), "Owner");
            } },
        { "template parameter of a class",
            R"(<UML:Class xmi.id="C" name="List"><UML:ModelElement.templateParameter>
                 <UML:TemplateParameter xmi.id="X" modelElement2="TP" defaultElement="K"/></UML:ModelElement.templateParameter></UML:Class>
               <UML:Parameter xmi.id="TP" name="T" type="DT"/>)",
            [](const MC::Element& x) {
                // The template parameter has no name of its own. Name and type come from the
                // parameter TP, which stands later in the file, so the reference has to be
                // resolved after TP has been read. The type is the name of DT, "int", and the
                // default is the class K.
                const MC::UMLTemplateParameter t = x.As<MC::UMLTemplateParameter>();
                EXPECT_EQ(t.GetName(), "T");
                EXPECT_EQ(t.GetParameterType(), "int");
                EXPECT_EQ(t.GetDefaultElement().GetName(), "Owner");
            } },
        { "signal contexts by reference list",
            R"(<UML:Class xmi.id="C" name="C"><UML:Classifier.feature><UML:Operation xmi.id="O1" name="a"/><UML:Operation xmi.id="O2" name="b"/></UML:Classifier.feature></UML:Class>
               <UML:Signal xmi.id="X" name="S" context="O1 O2 NONE"/>)",
            [](const MC::Element& x) { EXPECT_EQ(x.As<MC::UMLSignal>().GetContextCount(), 2); } },
        { "enumeration stereotype in another case",
            R"(<UML:Class xmi.id="X" name="E"/><UML:Stereotype xmi.id="S" name=" Enumeration " baseClass="Classifier" extendedElement="X"/>)",
            [](const MC::Element& x) {
                // The stereotype turns the class into an enumeration although it follows the class
                // in the file, so the kind of element cannot be settled from the class tag alone.
                // The name is matched without its outer spaces; the stored name loses those spaces
                // but keeps its capital letter.
                EXPECT_EQ(x.GetClassName(), "UMLEnumeration");
                EXPECT_EQ(x.As<MC::UMLEnumeration>().GetStereotypeName(), "Enumeration");
            } },
        { "node instance and component instance",
            R"(<UML:NodeInstance xmi.id="X" name="box" classifier="K"><UML:NodeInstance.resident><UML:ComponentInstance xmi.idref="CI"/></UML:NodeInstance.resident></UML:NodeInstance>
               <UML:ComponentInstance xmi.id="CI" name="app"/>)",
            [](const MC::Element& x) {
                // The resident CI is declared after the node instance that refers to it, and must
                // still be counted.
                EXPECT_EQ(x.As<MC::UMLNodeInstance>().GetResidentCount(), 1);
                EXPECT_EQ(x.As<MC::UMLInstance>().GetClassifier().GetName(), "Owner");
            } },
    };
    for (const TPropertyCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The test framework has already called SetUp once, so each pass first takes down the
        // program it finds and then starts another. The last one is left for the framework's own
        // TearDown, which keeps the calls paired.
        TearDown();
        SetUp();
        Import(Wrap(std::string(kOwner) + c.Model));
        const MC::Element x = Adapter->FindElement("X");
        // A missing element ends the whole test here, because the check would work on an empty
        // handle; the rows after it do not run. A failed expectation inside a check lets the table
        // go on.
        ASSERT_TRUE(x);
        c.Check(x);
    }
}

TEST_F(XmiImportTest, AnOperationsTextIsReadFromItsAttributeOrItsChild)
{
    // The names as the writer makes them, from the program's slot.
    const std::string attribute = hulvern::XmiFeatureName("Specification");
    const std::string child = hulvern::XmiFeatureTag("Operation", "Specification");
    // Both forms stand directly in the model and reach class K through the owner attribute. The
    // raw string of the first form needs the delimiter x, because its text contains a parenthesis
    // followed by a quote, which would end a plain raw string early.
    const std::string forms[] = {
        R"(<UML:Operation xmi.id="X" name="draw" owner="K" )" + attribute + R"x(="void draw()"/>)x",
        R"(<UML:Operation xmi.id="X" name="draw" owner="K"><)" + child + ">void draw()</" + child
            + "></UML:Operation>",
    };
    for (const std::string& form : forms) {
        SCOPED_TRACE(form);
        // Both forms use the identifier "X" and the name "draw", so each needs an empty program;
        // otherwise the second would meet the operation made by the first.
        TearDown();
        SetUp();
        Import(Wrap(std::string(kOwner) + form));
        const MC::Element x = Adapter->FindElement("X");
        ASSERT_TRUE(x);
        // The same text is expected from both forms, so it must arrive without quotes or markup
        // around it.
        EXPECT_EQ(x.As<MC::UMLOperation>().GetSpecification(), "void draw()");
    }
}

// Nameless classes, which the program takes side by side, stay nameless.
TEST_F(XmiImportTest, NameClashesAreNumberedAndLogged)
{
    std::string model;
    for (int i = 0; i < 4; ++i)
        model += "<UML:Class xmi.id=\"E" + std::to_string(i) + "\" name=\"Twin\"/>";
    // F comes after the four twins on purpose: by then its own name, "Twin_2", has been given to
    // the second of them.
    model += R"(<UML:Class xmi.id="F" name="Twin_2"/><UML:Class xmi.id="U1"/><UML:Class xmi.id="U2"/>)";
    Import(Wrap(model));
    // The first "Twin" keeps its name and the others are numbered from 2, giving "Twin_2" to
    // "Twin_4". F finds "Twin_2" taken and gets a number added to its full name, "Twin_2_2",
    // instead of moving on to "Twin_5". The order of the file is kept.
    EXPECT_EQ(OwnedNames(Target),
        (std::vector<std::string> { "Twin", "Twin_2", "Twin_3", "Twin_4", "Twin_2_2", "", "" }));
    // The log gives the name in the file and the name that replaced it, so a renamed element can
    // be traced back.
    EXPECT_EQ(LogLinesWith("(\"Twin\" -> \"Twin_4\")").size(), 1u);
    EXPECT_EQ(LogLinesWith("(\"Twin_2\" -> \"Twin_2_2\")").size(), 1u);
}
