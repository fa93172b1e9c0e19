#include "umlmodel/testing/uml_model_fixture.h"
#include "umlmodel/uml_name_lookup.h"

#include <string>

namespace {

// A project with packages P, Q and R; P owns class K with attribute a.
class UMLNameLookupTest : public UMLModelTest {
protected:
    void SetUp() override
    {
        UMLModelTest::SetUp();
        Project = New<PUMLProject>("UMLProject");
        Project->SetName("Project");
        P = Owned<PUMLPackage>("UMLPackage", "P", Project);
        Q = Owned<PUMLPackage>("UMLPackage", "Q", Project);
        R = Owned<PUMLPackage>("UMLPackage", "R", Project);
        K = Owned<PUMLClass>("UMLClass", "K", P);
        A = New<PUMLAttribute>("UMLAttribute");
        A->SetName("a");
        A->SetOwner(K);
    }

    template <class T> T* Owned(const std::string& metaClassName, const std::string& name, PUMLNamespace* ns)
    {
        T* element = New<T>(metaClassName);
        element->SetName(name);
        element->SetNamespace(ns);
        return element;
    }
    PUMLDependency* Depend(
        PUMLModelElement* client, PUMLModelElement* supplier, const std::string& stereotype)
    {
        auto* dependency = New<PUMLDependency>("UMLDependency");
        dependency->SetClient(client);
        dependency->SetSupplier(supplier);
        dependency->SetStereotypeName(stereotype);
        return dependency;
    }

    PUMLProject* Project = nullptr;
    PUMLPackage* P = nullptr;
    PUMLPackage* Q = nullptr;
    PUMLPackage* R = nullptr;
    PUMLClass* K = nullptr;
    PUMLAttribute* A = nullptr;
};

TEST_F(UMLNameLookupTest, OwningPackageIsTheNearestPackageAbove)
{
    auto* subsystem = Owned<PUMLSubsystem>("UMLSubsystem", "S", P);
    auto* inner = Owned<PUMLClass>("UMLClass", "Inner", K);
    auto* inSubsystem = Owned<PUMLClass>("UMLClass", "X", subsystem);
    auto* lonely = New<PUMLClass>("UMLClass");
    const struct {
        const PModel* Element;
        const PUMLPackage* Expected;
    } cases[] = { { A, P }, { K, P }, { inner, P }, { P, Project }, { inSubsystem, subsystem },
        { subsystem, P }, { Project, nullptr }, { lonely, nullptr }, { nullptr, nullptr } };
    for (const auto& row : cases)
        EXPECT_EQ(GetOwningPackage(row.Element), row.Expected)
            << (row.Element ? row.Element->GetName() : std::string("nil"));
}

TEST_F(UMLNameLookupTest, OwnedElementByExactName)
{
    auto* first = Owned<PUMLClass>("UMLClass", "T", P);
    Owned<PUMLInterface>("UMLInterface", "T", P);
    PUMLModelElement* found = nullptr;
    EXPECT_TRUE(FindOwnedElementByName("T", P, found));
    EXPECT_EQ(found, first);

    PUMLModelElement* untouched = K;
    EXPECT_FALSE(FindOwnedElementByName("t", P, untouched));
    EXPECT_FALSE(FindOwnedElementByName("a", P, untouched));
    EXPECT_FALSE(FindOwnedElementByName("T", nullptr, untouched));
    EXPECT_EQ(untouched, K);
}

TEST_F(UMLNameLookupTest, ResolutionStepsInOrder)
{
    // Made first, so that the look-up by meta class meets it before the others.
    auto* inR = Owned<PUMLClass>("UMLClass", "T", R);
    auto* inQ = Owned<PUMLClass>("UMLClass", "T", Q);
    auto* inP = Owned<PUMLClass>("UMLClass", "T", P);
    auto* inK = Owned<PUMLClass>("UMLClass", "T", K);
    Depend(P, Q, "Import");

    const struct {
        const char* Title;
        const PModel* Context;
        const char* Name;
        const PUMLElement* Expected;
    } cases[] = {
        { "a class's own elements come first", K, "T", inK },
        { "then those of the owning package", A, "T", inP },
        { "a package context finds its own", P, "T", inP },
    };
    for (const auto& row : cases)
        EXPECT_EQ(ResolveElementByName(row.Context, row.Name, "UMLClassifier"), row.Expected) << row.Title;

    // Without P's and K's "T": through the import, or by meta class.
    inP->SetNamespace(R);
    inK->SetNamespace(R);
    EXPECT_EQ(ResolveElementByName(A, "T", "UMLClassifier"), inQ);
    // The package owning a package context is the one whose imports count: the project's.
    EXPECT_EQ(ResolveElementByName(P, "T", "UMLClassifier"), inR);
    Depend(Project, Q, "access");
    EXPECT_EQ(ResolveElementByName(P, "T", "UMLClassifier"), inQ);
}

TEST_F(UMLNameLookupTest, OnlyImportAndAccessDependenciesCountInAnyLetterCase)
{
    auto* inR = Owned<PUMLClass>("UMLClass", "T", R);
    auto* inQ = Owned<PUMLClass>("UMLClass", "T", Q);
    const struct {
        const char* Stereotype;
        const PUMLElement* Expected;
    } cases[] = { { "import", inQ }, { "Import", inQ }, { "IMPORT", inQ }, { "aCCess", inQ }, { "use", inR },
        { "", inR }, { "imports", inR } };
    for (const auto& row : cases) {
        PUMLDependency* dependency = Depend(P, Q, row.Stereotype);
        EXPECT_EQ(ResolveElementByName(A, "T", "UMLClassifier"), row.Expected) << row.Stereotype;
        dependency->SetClient(nullptr);
    }
}

TEST_F(UMLNameLookupTest, ImportedClassifiersAndPackagesInDependencyOrder)
{
    auto* ping = Owned<PUMLSignal>("UMLSignal", "Ping", R);
    auto* pong = Owned<PUMLSignal>("UMLSignal", "Pong", R);
    // Not directly under the project, so no path name finds it.
    auto* library = Owned<PUMLPackage>("UMLPackage", "Lib", R);
    Owned<PUMLClass>("UMLClass", "Ping", library);
    auto* empty = Owned<PUMLPackage>("UMLPackage", "Empty", R);
    // A package that misses goes on with the next dependency; a classifier answers only
    // for its own name; a package supplier is searched, never matched by its name.
    Depend(P, empty, "import");
    Depend(P, pong, "import");
    Depend(P, ping, "access");
    Depend(P, library, "import");
    const struct {
        const char* Name;
        const char* MetaClass;
        const PUMLElement* Expected;
    } cases[] = { { "Ping", "UMLSignal", ping }, { "Ping", "UMLClassifier", ping },
        { "Pong", "UMLClass", pong }, { "Lib", "UMLSignal", nullptr }, { "Empty", "UMLSignal", nullptr } };
    for (const auto& row : cases)
        EXPECT_EQ(ResolveElementByName(A, row.Name, row.MetaClass), row.Expected) << row.Name;
}

TEST_F(UMLNameLookupTest, MetaClassStepAndPathNames)
{
    auto* model = Owned<PUMLModel>("UMLModel", "Model", Project);
    auto* types = Owned<PUMLPackage>("UMLPackage", "Types", model);
    auto* integer = Owned<PUMLDataType>("UMLDataType", "Integer", types);
    auto* diagram = New<PUMLClassDiagram>("UMLClassDiagram");
    diagram->SetName("Main");
    Project->AddOwnedDiagram(diagram);

    const struct {
        const PModel* Context;
        const char* Name;
        const char* MetaClass;
        const PUMLElement* Expected;
    } cases[] = {
        { A, "Integer", "UMLClassifier", integer },
        { A, "Integer", "UMLSignal", nullptr },
        { A, "Integer", "NoSuchMetaClass", nullptr },
        { A, "Model::Types::Integer", "UMLClassifier", integer },
        { A, "::Model::Types::Integer", "UMLClassifier", integer },
        { A, "::Model::Types", "UMLSignal", types },
        { A, "Model::Integer", "UMLClassifier", nullptr },
        { A, "::Model::Types::Integer::", "UMLClassifier", nullptr },
        // Directly under the project when the meta class step is passed over.
        { A, "Model", "NoSuchMetaClass", model },
        { A, "::Model", "UMLSignal", model },
        { integer, "Q", "UMLSignal", Q },
        // Found by path but no UML element.
        { A, "Main", "UMLSignal", nullptr },
        { nullptr, "Integer", "UMLClassifier", nullptr },
        { nullptr, "::Model", "UMLClassifier", nullptr },
    };
    for (const auto& row : cases)
        EXPECT_EQ(ResolveElementByName(row.Context, row.Name, row.MetaClass), row.Expected)
            << row.Name << " as " << row.MetaClass;
}

TEST_F(UMLNameLookupTest, TheMetaClassStepFindsOnlyClassifiersOfTheContextsProject)
{
    // Made first, so the meta class lists them first: one taken out of the model (as a
    // deletion keeps it for undo) and one of another project.
    auto* deleted = New<PUMLClass>("UMLClass");
    deleted->SetName("Gone");
    auto* other = New<PUMLProject>("UMLProject");
    Owned<PUMLClass>("UMLClass", "Elsewhere", other);
    EXPECT_EQ(ResolveElementByName(A, "Gone", "UMLClassifier"), nullptr);
    EXPECT_EQ(ResolveElementByName(A, "Elsewhere", "UMLClassifier"), nullptr);
    auto* inside = Owned<PUMLClass>("UMLClass", "Gone", Q);
    EXPECT_EQ(ResolveElementByName(A, "Gone", "UMLClassifier"), inside);
    // A context outside any project (just made) finds what a project holds, and only that.
    auto* loose = New<PUMLAttribute>("UMLAttribute");
    EXPECT_EQ(ResolveElementByName(loose, "Gone", "UMLClassifier"), inside);
    EXPECT_NE(ResolveElementByName(loose, "Elsewhere", "UMLClassifier"), nullptr);
}

TEST_F(UMLNameLookupTest, AContextWithoutPackageSkipsThoseSteps)
{
    auto* lonely = New<PUMLClass>("UMLClass");
    lonely->SetName("Lonely");
    auto* nested = New<PUMLClass>("UMLClass");
    nested->SetName("Nested");
    nested->SetNamespace(lonely);
    auto* attribute = New<PUMLAttribute>("UMLAttribute");
    attribute->SetOwner(lonely);
    EXPECT_EQ(ResolveElementByName(lonely, "Nested", "UMLSignal"), nested);
    // From the attribute: no package, so the path is taken from the top owner, Lonely.
    EXPECT_EQ(ResolveElementByName(attribute, "Nested", "UMLSignal"), nested);
    EXPECT_EQ(ResolveElementByName(attribute, "Lonely", "UMLClassifier"), lonely);
    EXPECT_EQ(ResolveElementByName(attribute, "Lonely", "UMLSignal"), nullptr);
}

} // namespace
