/*
 * Loads the profiles, frameworks and approaches from the source tree's data folder through the
 * same managers the program uses, then builds projects from them. Setup turns each registry
 * template into a drop-in and only then asks the three managers to load, so a test starts with
 * everything registered and one batch of log lines in Logs. The tests look first at the loaded
 * definitions themselves, then at what NewProject and ImportFramework make of them. Many checks go
 * through the global meta model, which lists live instances by metaclass, instead of walking the
 * project tree.
 */
#include "appcore/project/approach.h"
#include "appcore/project/framework.h"
#include "appcore/project/model_structure_node.h"
#include "appcore/tests/project_fixture.h"
#include "framework/extensions/extension_manager.h"
#include "framework/extensions/profile.h"
#include "framework/extensions/stereotype.h"
#include "framework/extensions/tag_definition_set.h"
#include "framework/model/meta_class.h"
#include "framework/model/meta_model.h"
#include "framework/views/diagram_view.h"
#include "platform/files/file_io.h"
#include "platform/rtl/strings.h"
#include "umlmodel/generated/uml_classes.h"
#include "umlmodel/uml_project_document.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The data in data/, registered by its own drop-in templates, with the source folder
// standing in for the program's folder (the build lays the files out there the same way).
class ShippedDataTest : public ProjectTest {
protected:
    // The order matters: the base fixture is set up first, the drop-ins are written next, and the
    // loading comes last, because the managers can only find what has been registered by then.
    void SetUp() override
    {
        ProjectTest::SetUp();
        const fs::path data = fs::path(MORVANE_SOURCE_DIR) / "data";
        for (const auto& entry : fs::directory_iterator(data / "registry")) {
            const std::string name = entry.path().filename().string();
            // Anything else in the registry folder is passed over, so a template with another
            // ending would go untested without a failure here.
            if (!name.ends_with(".reg.in"))
                continue;
            // Dropping the last three characters removes ".in", so "X.reg.in" is written as
            // "X.reg". The placeholder for the program folder becomes the data folder, which makes
            // the registered paths point at the files in the source tree.
            WriteDropIn(name.substr(0, name.size() - 3),
                ReplaceAll(ReadFileBytes(entry.path()), "@MORVANE_PROGRAM_DIR@", data.string()));
        }
        GlobalExtensionManager()->LoadProfiles();
        Frameworks.LoadFrameworks();
        Approaches.LoadApproaches();
        // The program's own factory: diagrams come with their diagram views.
        Manager.SetFactory(nullptr);
    }

    // Includes the profiles a new project gets.
    void IncludeAutoIncludeProfiles()
    {
        // The project has to exist already, since the profiles are included through Manager; both
        // callers run NewProject first. Profiles without the auto-include flag stay available but
        // are not included.
        const PExtensionManager& extensions = *GlobalExtensionManager();
        for (int i = 0; i < extensions.GetAvailableProfileCount(); ++i)
            if (extensions.GetAvailableProfileAt(i)->GetAutoInclude())
                Manager.IncludeProfile(extensions.GetAvailableProfileAt(i)->GetName());
    }
};

// Recognises a failed load by the Korean word for "failure" in the log line. The match is on the
// exact text, so rewording that message would make the check pass without testing anything.
bool IsFailure(const std::string& line)
{
    return line.find("실패") != std::string::npos;
}

TEST_F(ShippedDataTest, EveryShippedFileLoads)
{
    // Logs is printed in full on failure, so the message of the file that did not load shows up in
    // the test output.
    EXPECT_TRUE(std::none_of(Logs.begin(), Logs.end(), IsFailure)) << ::testing::PrintToString(Logs);
    const PExtensionManager& extensions = *GlobalExtensionManager();
    // This one is fatal because the next line dereferences the same lookup.
    ASSERT_NE(extensions.FindAvailableProfile("UMLStandard"), nullptr);
    EXPECT_TRUE(extensions.FindAvailableProfile("UMLStandard")->GetAutoInclude());
    EXPECT_NE(Frameworks.FindFramework("Collections"), nullptr);
    EXPECT_NE(Approaches.FindApproach("UseCaseDriven"), nullptr);
    // Ties the log to the result: each loaded profile, framework and approach accounts for exactly
    // one line. With 2 profiles, 3 frameworks and 1 approach, Logs must hold 6 lines. An extra
    // message during setup breaks the equality even if it reports no failure.
    EXPECT_EQ(static_cast<int>(Logs.size()),
        extensions.GetAvailableProfileCount() + Frameworks.GetAvailableFrameworkCount()
            + Approaches.GetAvailableApproachCount());
}

TEST_F(ShippedDataTest, ProfilesNameOnlyMetaClassesThatExist)
{
    const PExtensionManager& extensions = *GlobalExtensionManager();
    const PMetaModel& metaModel = *GlobalMetaModel();
    for (int p = 0; p < extensions.GetAvailableProfileCount(); ++p) {
        const PProfile& profile = *extensions.GetAvailableProfileAt(p);
        // A profile with neither stereotypes nor tag definition sets would pass the loops below
        // without a single check, so an empty one is refused here.
        EXPECT_GT(profile.GetStereotypeCount() + profile.GetTagDefinitionSetCount(), 0) << profile.GetName();
        // Base classes are stored as plain names, so a misspelt one only shows when it is looked
        // up in the meta model.
        for (int s = 0; s < profile.GetStereotypeCount(); ++s)
            for (int b = 0; b < profile.GetStereotypeAt(s)->GetBaseClassCount(); ++b)
                EXPECT_NE(metaModel.FindMetaClass(profile.GetStereotypeAt(s)->GetBaseClassAt(b)), nullptr)
                    << profile.GetName() << " " << profile.GetStereotypeAt(s)->GetName();
        for (int s = 0; s < profile.GetTagDefinitionSetCount(); ++s)
            for (int b = 0; b < profile.GetTagDefinitionSetAt(s)->GetBaseClassCount(); ++b)
                EXPECT_NE(
                    metaModel.FindMetaClass(profile.GetTagDefinitionSetAt(s)->GetBaseClassAt(b)), nullptr)
                    << profile.GetName() << " " << profile.GetTagDefinitionSetAt(s)->GetName();
    }
}

TEST_F(ShippedDataTest, TheStandardProfileHasWhatTheCodeEngineeringWrites)
{
    Manager.NewProject("");
    IncludeAutoIncludeProfiles();
    const PExtensionManager& extensions = *GlobalExtensionManager();
    // The metaclass is part of the lookup, so "create" has to be there for operations; having that
    // name on some other kind of element would not be enough.
    for (const auto& [name, metaClass] :
        std::vector<std::pair<const char*, const char*>> { { "create", "UMLOperation" },
            { "destroy", "UMLOperation" }, { "import", "UMLDependency" }, { "access", "UMLDependency" },
            { "entity", "UMLClass" }, { "control", "UMLClass" }, { "boundary", "UMLClass" } })
        EXPECT_NE(extensions.FindStereotype("UMLStandard", name, metaClass), nullptr) << name;
    EXPECT_NE(extensions.FindTagDefinition("UMLStandard", "Default", "persistence"), nullptr);
}

TEST_F(ShippedDataTest, EveryApproachBuildsAProjectWithADefaultDiagram)
{
    // Without this guard an empty list would skip the loop and the test would pass having checked
    // nothing.
    ASSERT_GT(Approaches.GetAvailableApproachCount(), 0);
    for (int a = 0; a < Approaches.GetAvailableApproachCount(); ++a) {
        const PApproach& approach = *Approaches.GetAvailableApproachAt(a);
        // The name inside the approach file and the name it was registered under must be the same,
        // as NewProject below is given the former.
        EXPECT_EQ(approach.GetName(), approach.GetRegistryName());
        EXPECT_FALSE(approach.GetDescription().empty()) << approach.GetName();
        Manager.NewProject(approach.GetName());
        EXPECT_TRUE(Port.Requests.empty()) << approach.GetName();
        EXPECT_GT(Manager.GetProject()->GetOwnedElementCount(), 0) << approach.GetName();
        int defaults = 0;
        // Diagrams are found through their base metaclass, whose inclusive instances cover the
        // derived diagram classes too. That reaches diagrams at any depth of the project without
        // recursion.
        const PMetaClass* diagrams = GlobalMetaModel()->FindMetaClass("UMLDiagram");
        for (int i = 0; i < diagrams->GetInclusiveInstanceCount(); ++i) {
            const auto* diagram = static_cast<const PDiagram*>(diagrams->GetInclusiveInstanceAt(i));
            EXPECT_NE(diagram->GetDiagramView(), nullptr) << diagram->GetName();
            // The bool adds 1 for a default diagram and 0 otherwise, so the sum is the number of
            // default diagrams.
            defaults += diagram->IsDefaultDiagram();
        }
        EXPECT_GT(defaults, 0) << approach.GetName();
    }
}

TEST_F(ShippedDataTest, TheUseCaseDrivenApproachHasItsModels)
{
    Manager.NewProject("UseCaseDriven");
    std::vector<std::string> models;
    for (int i = 0; i < Manager.GetProject()->GetOwnedElementCount(); ++i)
        models.push_back(Manager.GetProject()->GetOwnedElementAt(i)->GetName());
    // The vectors compare element by element, so the order counts as well as the names. The fixed
    // positions below depend on it: 0 is the use case model and 2 the design model.
    EXPECT_EQ(models,
        (std::vector<std::string> { "Use Case Model", "Analysis Model", "Design Model",
            "Implementation Model", "Deployment Model" }));
    auto* useCases = dynamic_cast<PUMLModel*>(Manager.GetProject()->GetOwnedElementAt(0));
    ASSERT_NE(useCases, nullptr);
    // Exactly one diagram is required before index 0 is read.
    ASSERT_EQ(useCases->GetOwnedDiagramCount(), 1);
    auto* main = dynamic_cast<PUMLUseCaseDiagram*>(useCases->GetOwnedDiagramAt(0));
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->GetName(), "Main");
    EXPECT_TRUE(main->IsDefaultDiagram());
    auto* design = dynamic_cast<PUMLModel*>(Manager.GetProject()->GetOwnedElementAt(2));
    ASSERT_NE(design, nullptr);
    std::vector<std::string> packages;
    for (int i = 0; i < design->GetOwnedElementCount(); ++i)
        packages.push_back(design->GetOwnedElementAt(i)->GetName());
    EXPECT_EQ(packages, (std::vector<std::string> { "Presentation", "Business", "Data" }));
}

// The imports of other tools' models place their root views into these four models.
TEST_F(ShippedDataTest, TheRationalApproachHasItsFourViewModels)
{
    Manager.NewProject("Rational");
    std::vector<std::string> models;
    std::vector<std::string> diagrams;
    for (int i = 0; i < Manager.GetProject()->GetOwnedElementCount(); ++i) {
        auto* model = dynamic_cast<PUMLModel*>(Manager.GetProject()->GetOwnedElementAt(i));
        // Stops at the first element that is not a model, with its position in the message. The
        // cast of element 1 after the loop relies on this.
        ASSERT_NE(model, nullptr) << i;
        models.push_back(model->GetName());
        ASSERT_EQ(model->GetOwnedDiagramCount(), 1) << model->GetName();
        diagrams.push_back(model->GetOwnedDiagramAt(0)->GetMetaClass()->GetName());
    }
    // Names and diagram kinds are collected in the same pass, so equal positions belong together:
    // "Logical View" at 1 goes with "UMLClassDiagram" at 1.
    EXPECT_EQ(models,
        (std::vector<std::string> { "Use Case View", "Logical View", "Component View", "Deployment View" }));
    EXPECT_EQ(diagrams,
        (std::vector<std::string> {
            "UMLUseCaseDiagram", "UMLClassDiagram", "UMLComponentDiagram", "UMLDeploymentDiagram" }));
    auto* logical = dynamic_cast<PUMLModel*>(Manager.GetProject()->GetOwnedElementAt(1));
    EXPECT_TRUE(logical->GetOwnedDiagramAt(0)->IsDefaultDiagram());
}

TEST_F(ShippedDataTest, EveryFrameworkImportsWithItsReferencesAndStereotypes)
{
    ASSERT_GT(Frameworks.GetAvailableFrameworkCount(), 0);
    for (int f = 0; f < Frameworks.GetAvailableFrameworkCount(); ++f) {
        const PFramework& framework = *Frameworks.GetAvailableFrameworkAt(f);
        // Each framework gets a project of its own, and the profiles go in before the import so
        // that the stereotypes its elements name can be found.
        Manager.NewProject("");
        IncludeAutoIncludeProfiles();
        Manager.ImportFramework(Manager.GetProject(), framework.GetName());
        EXPECT_TRUE(Port.Requests.empty()) << framework.GetName();
        // The count must match this framework's unit files alone, so it also shows that units from
        // the previous round are gone after NewProject.
        EXPECT_EQ(Manager.GetUnitDocumentCount(), static_cast<int>(framework.GetUnitFiles().size()));
        const PMetaModel& metaModel = *GlobalMetaModel();
        for (const char* kind : { "UMLDependency", "UMLGeneralization" }) {
            const PMetaClass* relations = metaModel.FindMetaClass(kind);
            for (int i = 0; i < relations->GetInclusiveInstanceCount(); ++i) {
                auto* relation = static_cast<PUMLRelationship*>(relations->GetInclusiveInstanceAt(i));
                // One list of ends serves both kinds of relation. ExistsReference filters it by
                // the actual metaclass, so an end is read only where that class defines it, and an
                // end that exists must not be null.
                for (const char* end : { "Client", "Supplier", "Child", "Parent" }) {
                    if (relation->GetMetaClass()->ExistsReference(end)) {
                        EXPECT_NE(relation->MOF_GetReference(end), nullptr)
                            << framework.GetName() << " " << end;
                    }
                }
            }
        }
        const PMetaClass* elements = metaModel.FindMetaClass("UMLModelElement");
        for (int i = 0; i < elements->GetInclusiveInstanceCount(); ++i) {
            auto* element = static_cast<PUMLModelElement*>(elements->GetInclusiveInstanceAt(i));
            // Elements that name no profile have nothing to look up, so they are left out.
            if (element->GetStereotypeProfile().empty())
                continue;
            // The element's own metaclass is passed along with profile and stereotype name, so a
            // stereotype that exists but is not meant for this kind of element is caught too.
            EXPECT_NE(GlobalExtensionManager()->FindStereotype(element->GetStereotypeProfile(),
                          element->GetStereotypeName(), element->GetMetaClass()->GetName()),
                nullptr)
                << element->GetName() << " <<" << element->GetStereotypeName() << ">>";
        }
    }
}

} // namespace
