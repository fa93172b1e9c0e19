// A new project made from the "Rational" approach: the file's root views mapped onto the
// project's, nodes and deployment diagrams in its "Deployment View", and the tidying of the
// approach's own "Main" diagrams.
#include "addins/xmi/tests/xmi_import_fixture.h"
#include "platform/files/file_io.h"

#include <filesystem>

namespace MC = MORVANE::Client;

namespace {

// Imports one small XMI file into a project that already has four root packages and compares where
// its elements and diagrams end up. SetUp builds the packages, each with an empty "Main" class
// diagram, and both tests then import the same text with "Logical View" as the target. They differ
// in the NewProject option: with it the file's diagrams take the place of empty ones and the root
// stereotype is cleared, without it both stay. Results are looked up by xmi.id or by root name, so
// the import comes before those checks.
class XmiRationalTest : public XmiImportTest {
protected:
    // The root views the approach gives a project, each with its "Main" class diagram.
    void SetUp() override
    {
        // The base set-up goes first, because the lines below work on the Host, App, Project,
        // Factory and Target that the base fixture supplies.
        XmiImportTest::SetUp();
        const std::filesystem::path profiles
            = std::filesystem::path(MORVANE_SOURCE_DIR) / "data" / "profiles";
        const std::filesystem::path dropIns = Host->GetRegistryDir() / "machine.d";
        std::filesystem::create_directories(dropIns);
        // The registration has to be on disk before LoadProfiles is called, and IncludeProfile
        // then refers to the profile by the key name written here.
        WriteFileAtomic(dropIns / "profile-UMLStandard.reg",
            "MORVANE REGISTRY 1\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\MORVANE "
            "SOFTWARE\\MORVANE\\Profiles\\UMLStandard]\n"
            "\"Path\"=\""
                + profiles.string() + "\"\n\"FileName\"=\"UMLStandard.xml\"\n");
        Host->LoadProfiles();
        App.GetExtensionManager().IncludeProfile("UMLStandard");
        // The base fixture's target model is removed so that the project holds the four root
        // packages alone; the first test counts exactly four owned elements. The handle is reset
        // so that it no longer refers to a deleted model.
        App.DeleteModel(Target);
        Target = {};
        for (const char* name : { "Use Case View", "Logical View", "Component View", "Deployment View" }) {
            const MC::UMLPackage root = Factory.CreatePackage(Project);
            root.SetName(name);
            Factory.CreateClassDiagram(root).SetName("Main");
        }
        // Gives the tests something to see cleared or kept: the first expects an empty stereotype
        // after its import, the second still expects this one.
        Root("Use Case View").SetStereotype("useCaseModel");
    }

    MC::UMLPackage Root(std::string_view name) const { return Project.FindByName(name).As<MC::UMLPackage>(); }
    // Gives each diagram as its name and its view count in the owner's order, so that diagrams
    // sharing a name can be told apart: "Main:0" is an empty one, "Main:1" one that draws a single
    // view.
    static std::vector<std::string> DiagramNames(const MC::Model& owner)
    {
        std::vector<std::string> names;
        for (const MC::Diagram& diagram : owner.OwnedDiagrams())
            names.push_back(
                diagram.GetName() + ":" + std::to_string(diagram.GetDiagramView().GetOwnedViewCount()));
        return names;
    }
};

// Each diagram here draws one element, so a diagram that came from the file reads as ":1" in
// DiagramNames. The class and the node stand directly under the model, beside the packages, which
// makes their root view the import's choice.
const char* const kRationalFile = R"(<?xml version="1.0"?>
<XMI xmi.version="1.1" xmlns:UML="href://org.omg/UML/1.3"><XMI.content>
  <UML:Model xmi.id="M1" name="Shop"><UML:Namespace.ownedElement>
    <UML:Class xmi.id="C1" name="Order"/>
    <UML:Package xmi.id="P1" name="Use Case View"><UML:Namespace.ownedElement>
      <UML:Actor xmi.id="AC1" name="Clerk"/>
    </UML:Namespace.ownedElement></UML:Package>
    <UML:Package xmi.id="P2" name="Component View"/>
    <UML:Package xmi.id="P3" name="Logical View"/>
    <UML:Node xmi.id="N1" name="Server"/>
  </UML:Namespace.ownedElement></UML:Model>
  <UML:Diagram xmi.id="D1" name="Main" diagramType="ClassDiagram" owner="M1">
    <UML:Diagram.element><UML:DiagramElement xmi.id="V1" subject="C1" geometry="300,300,150,90"/></UML:Diagram.element>
  </UML:Diagram>
  <UML:Diagram xmi.id="D2" name="Main" diagramType="ClassDiagram" owner="P2">
    <UML:Diagram.element><UML:DiagramElement xmi.id="V2" subject="C1" geometry="300,300,150,90"/></UML:Diagram.element>
  </UML:Diagram>
  <UML:Diagram xmi.id="D3" name="Servers" diagramType="DeploymentDiagram" owner="M1">
    <UML:Diagram.element><UML:DiagramElement xmi.id="V3" subject="N1" geometry="300,300,150,90"/></UML:Diagram.element>
  </UML:Diagram>
</XMI.content></XMI>)";

} // namespace

TEST_F(XmiRationalTest, RootViewsAreMappedAndTheApproachsMainDiagramsTidied)
{
    // A "Main" the approach made that already holds a view is no longer the approach's own.
    const MC::Diagram componentMain = Root("Component View").GetOwnedDiagramAt(0);
    // This makes the diagram read "Main:1", exactly like the file's own for that package, so the
    // check further down needs both entries to show that it was kept.
    Factory.CreatePackageView(
        componentMain.GetDiagramView().As<MC::UMLDiagramView>(), Root("Component View"));

    Import(kRationalFile, { .CreateDiagrams = true, .NewProject = true, .UseRationalApproach = true },
        Root("Logical View"));

    // Still four: P1 and P2 became existing roots, and the class, the node and P3 went below roots
    // instead of beside them.
    EXPECT_EQ(Project.GetOwnedElementCount(), 4);
    // "Use Case View" and "Component View" of the file are the project's; "Logical View" is not mapped.
    EXPECT_TRUE(Get<MC::Element>("P1").IsSameObject(Root("Use Case View")));
    EXPECT_EQ(OwnedNames(Root("Use Case View")), (std::vector<std::string> { "Clerk" }));
    EXPECT_TRUE(Get<MC::Element>("P2").IsSameObject(Root("Component View")));
    // "Logical View" is the import's target, so the model's loose class lands in it, and P3
    // becomes a package of the same name inside it.
    EXPECT_EQ(OwnedNames(Root("Logical View")), (std::vector<std::string> { "Order", "Logical View" }));
    // The node stands next to the class in the file but does not follow it into the target.
    EXPECT_EQ(OwnedNames(Root("Deployment View")), (std::vector<std::string> { "Server" }));
    EXPECT_EQ(Root("Use Case View").GetStereotypeName(), "");

    // The approach's empty "Main" gives way to the file's; a "Main" with views stays.
    EXPECT_EQ(DiagramNames(Root("Logical View")), (std::vector<std::string> { "Main:1" }));
    EXPECT_TRUE(Root("Logical View").GetOwnedDiagramAt(0).GetDefaultDiagram());
    EXPECT_EQ(DiagramNames(Root("Component View")), (std::vector<std::string> { "Main:1", "Main:1" }));
    // No diagram in the file has P1 as its owner, so nothing replaces the empty one here.
    EXPECT_EQ(DiagramNames(Root("Use Case View")), (std::vector<std::string> { "Main:0" }));
    // The replaced diagram need not share the newcomer's name: the empty "Main" is gone although
    // the file's diagram is called "Servers".
    EXPECT_EQ(DiagramNames(Root("Deployment View")), (std::vector<std::string> { "Servers:1" }));
}

TEST_F(XmiRationalTest, NothingIsTidiedOutsideANewProject)
{
    Import(kRationalFile, { .CreateDiagrams = true, .NewProject = false, .UseRationalApproach = true },
        Root("Logical View"));
    // The empty diagram keeps its place and the file's is added after it, which gives two of one
    // name.
    EXPECT_EQ(DiagramNames(Root("Logical View")), (std::vector<std::string> { "Main:0", "Main:1" }));
    EXPECT_EQ(Root("Use Case View").GetStereotypeName(), "useCaseModel");
}
