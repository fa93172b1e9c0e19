/*
 * Checks how a UML project is spread over a project file and unit files, and how it is put
 * together again. Most tests follow one path: build a model, split packages into units, save, free
 * the model, perhaps damage the written text, then load and compare. A loader reads the files,
 * reports what it skipped through a callback that fills Problems, and leaves references to a
 * resolver that runs afterwards. Refused files throw instead, and several tests then check that no
 * element and no pending reference stays behind. Paths lie in the fixture's own folder, except the
 * golden files, which are read but not written.
 */
#include "framework/extensions/tagged_value.h"
#include "framework/model/diagram.h"
#include "framework/model/meta_class.h"
#include "framework/model/meta_model.h"
#include "framework/persistence/persistence_exceptions.h"
#include "framework/persistence/reference_resolver.h"
#include "framework/views/diagram_view.h"
#include "framework/views/node_view.h"
#include "platform/files/file_io.h"
#include "platform/rtl/strings.h"
#include "umlmodel/testing/uml_document_fixture.h"
#include "umlmodel/uml_project_document.h"
#include "umlmodel/uml_project_document_input_stream.h"
#include "umlmodel/uml_unit_loader.h"
#include "umlmodel/uml_unit_operations.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// A readable identity of 24 characters.
std::string Id(const std::string& name)
{
    // "P4" becomes P4, twenty zeros and AA. The name may have at most 22 characters, as the
    // unsigned subtraction would wrap beyond that. Names that differ only in trailing zeros
    // collide: "P1" and "P10" give the same identity.
    return name + std::string(22 - name.size(), '0') + "AA";
}

fs::path GoldenDir()
{
    return fs::path(MORVANE_TEST_DATA_DIR) / "documents" / "golden";
}

class UnitFilesTest : public UMLDocumentTest {
protected:
    // Loads the project with all its units, resolves, keeps the document.
    PUMLProjectDocument* Load(const fs::path& file)
    {
        // The resolver is declared before the loader that refers to it, and so outlives it.
        PReferenceResolver resolver;
        PUMLUnitLoader loader(resolver);
        // Problems are appended and not cleared here, so a test that loads twice must clear the
        // list in between.
        loader.OnProblem = [this](const PUMLUnitProblem& problem) { Problems.push_back(problem); };
        PUMLProjectDocument* document = Keep(loader.LoadProject(file.string()));
        Profiles = loader.GetProfileList();
        // Resolving waits until the project and its units have been read, because a reference in
        // one file may point to an element in another.
        resolver.Resolve();
        return document;
    }

    PUMLUnitDocument* Split(PUMLPackage* package, const std::string& relative)
    {
        // The relative name may contain folders, as "Units/P1.mvu" does, so these are made before
        // the split.
        fs::create_directories((Dir.Path() / relative).parent_path());
        return SeparateUnit(package, (Dir.Path() / relative).string());
    }

    static PUMLPackage* OwnedPackage(const PUMLNamespace* owner, int index)
    {
        // Gives null when the element at that position is not a package. The callers use the
        // result directly, so they must know what lies at the index.
        return dynamic_cast<PUMLPackage*>(owner->GetOwnedElementAt(index));
    }

    std::vector<PUMLUnitProblem> Problems;
    std::vector<std::string> Profiles;
};

// The project of the golden files: a package kept in the project file with a class that
// carries a stereotype and a tagged value of the included profile and is shown in a class
// diagram, and a package split into a unit in a sub-folder; references cross both ways.
class GoldenTest : public UnitFilesTest {
protected:
    PUMLProjectDocument* Build(const fs::path& folder)
    {
        // The guids are set by hand so that the written text is the same on each run and can be
        // compared with files kept on disk.
        PUMLProjectDocument* document = NewProjectDocument(folder / "Project.mvj");
        PUMLProject* project = Project();
        project->SetGuid(Id("Project"));
        project->SetTitle("골든 프로젝트");
        // The characters &, < and > have a meaning in XML, so this author also covers escaping in
        // the golden text.
        project->SetAuthor("R&D <팀>");
        document->AddIncludedProfile("UMLStandard");

        // Creation order matters here: Domain comes before Design, and in Domain the class comes
        // before the dependency. The load test below fetches them by these positions, 0 and 1.
        auto* domain = NewOwned<PUMLPackage>(project, "UMLPackage", "Domain");
        domain->SetGuid(Id("Domain"));
        auto* customer = NewOwned<PUMLClass>(domain, "UMLClass", "Customer");
        customer->SetGuid(Id("Customer"));
        customer->SetStereotypeProfile("UMLStandard");
        customer->SetStereotypeName("entity");
        auto* tag = New<PTaggedValue>("TaggedValue");
        tag->SetGuid(Id("Tag"));
        tag->SetProfileName("UMLStandard");
        tag->SetTagDefinitionSetName("Default");
        tag->SetName("persistence");
        tag->SetDataValue("persistent");
        customer->AddTaggedValue(tag);

        auto* diagram = New<PDiagram>("UMLClassDiagram");
        diagram->SetGuid(Id("Diagram"));
        diagram->SetName("Main");
        diagram->SetDefaultDiagram(true);
        domain->AddOwnedDiagram(diagram);
        auto* diagramView = New<PDiagramView>("TestDiagramView");
        diagramView->SetGuid(Id("DiagramView"));
        diagram->SetDiagramView(diagramView);
        auto* node = New<PNodeView>("TestNodeView");
        node->SetGuid(Id("Node"));
        diagramView->AddOwnedView(node);
        node->SetModel(customer);
        node->SetLeft(40);
        node->SetTop(30);
        node->SetWidth(120);
        node->SetHeight(80);

        auto* design = NewOwned<PUMLPackage>(project, "UMLPackage", "Design");
        design->SetGuid(Id("Design"));
        auto* order = NewOwned<PUMLClass>(design, "UMLClass", "Order");
        order->SetGuid(Id("Order"));
        auto* buyer = New<PUMLAttribute>("UMLAttribute");
        buyer->SetGuid(Id("Buyer"));
        buyer->SetName("buyer");
        order->AddAttribute(buyer);
        buyer->SetType_(customer);
        auto* uses = NewOwned<PUMLDependency>(domain, "UMLDependency", "uses");
        uses->SetGuid(Id("Uses"));
        uses->SetClient(customer);
        uses->SetSupplier(order);

        // The split comes last, when the package already has its contents and the references into
        // and out of it are set.
        Split(design, "Units/Design.mvu");
        return document;
    }
};

TEST_F(GoldenTest, SmallProjectWithOneUnitAndOneProfileIsWrittenAsTheGoldenFiles)
{
    PUMLProjectDocument* document = Build(Dir.Path());
    SaveAll(*document);
    // The whole text is compared, so a change in attribute order, line ends or escaping fails the
    // test as well. A deliberate format change needs new golden files.
    EXPECT_EQ(ReadText(Dir.Path() / "Project.mvj"), ReadText(GoldenDir() / "Project.mvj"));
    EXPECT_EQ(ReadText(Dir.Path() / "Units" / "Design.mvu"), ReadText(GoldenDir() / "Units" / "Design.mvu"));
}

TEST_F(GoldenTest, GoldenFilesLoadIntoTheSameModelAndSaveUnchanged)
{
    PUMLProjectDocument* document = Load(GoldenDir() / "Project.mvj");
    EXPECT_TRUE(Problems.empty());
    EXPECT_EQ(Profiles, std::vector<std::string> { "UMLStandard" });
    auto* project = dynamic_cast<PUMLProject*>(document->GetDocumentElement());
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->GetTitle(), "골든 프로젝트");
    ASSERT_EQ(project->GetOwnedElementCount(), 2);
    PUMLPackage* domain = OwnedPackage(project, 0);
    PUMLPackage* design = OwnedPackage(project, 1);
    ASSERT_EQ(document->GetSubUnitDocumentCount(), 1);
    PUMLUnitDocument* unit = document->GetSubUnitDocumentAt(0);
    // The package is the root of its own unit file and still the second element of the project, so
    // both the document tree and the ownership tree are checked.
    EXPECT_EQ(unit->GetDocumentElement(), design);
    EXPECT_EQ(unit->GetFileName(), (GoldenDir() / "Units" / "Design.mvu").string());
    EXPECT_EQ(design->GetContainingDocument(), unit);
    EXPECT_EQ(domain->GetContainingDocument(), document);

    auto* customer = dynamic_cast<PUMLClass*>(domain->GetOwnedElementAt(0));
    auto* uses = dynamic_cast<PUMLDependency*>(domain->GetOwnedElementAt(1));
    auto* order = dynamic_cast<PUMLClass*>(design->GetOwnedElementAt(0));
    ASSERT_TRUE(customer && uses && order);
    EXPECT_EQ(order->GetAttributeAt(0)->GetType_(), customer);
    EXPECT_EQ(uses->GetSupplier(), order);
    // Build links the node to the class from the view's side. Here the link is read from the
    // model's side, so loading must have restored both ends.
    EXPECT_EQ(customer->GetViewAt(0)->GetGuid(), Id("Node"));

    for (const auto& relative : { "Units", "" })
        fs::create_directories(Dir.Path() / relative);
    // Both documents still carry the names they were loaded from, and saving now would write over
    // the golden files. Each keeps its path relative to the golden folder, so Units/Design.mvu
    // stays in Units. The cast gives both list entries one type.
    for (PUMLUnitDocument* saved : { static_cast<PUMLUnitDocument*>(document), unit })
        saved->SetFileName((Dir.Path() / fs::relative(saved->GetFileName(), GoldenDir())).string());
    // The profile names come out of the loader, not the document, so they are added back before
    // saving. Otherwise the header would lack the profile and differ from the golden file.
    document->AddIncludedProfile(Profiles[0]);
    SaveAll(*document);
    EXPECT_EQ(ReadText(Dir.Path() / "Project.mvj"), ReadText(GoldenDir() / "Project.mvj"));
    EXPECT_EQ(ReadText(Dir.Path() / "Units" / "Design.mvu"), ReadText(GoldenDir() / "Units" / "Design.mvu"));
}

TEST_F(UnitFilesTest, FileNamesWithAmpersandAndKoreanAreEscapedAndReadBack)
{
    PUMLProjectDocument* document = NewProjectDocument(Dir.Path() / "Project.mvj");
    auto* package = NewOwned<PUMLPackage>(Project(), "UMLPackage", "설계");
    NewOwned<PUMLClass>(package, "UMLClass", "주문");
    Split(package, "R&D 설계/모델 & 뷰.mvu");
    SaveAll(*document);
    // The leading > and the closing tag pin the complete entry: a path relative to the project
    // file, with a backslash as separator and each & escaped.
    EXPECT_NE(ReadText(document->GetFileName()).find(">R&amp;D 설계\\모델 &amp; 뷰.mvu</KVR:UNIT>"),
        std::string::npos);
    // Frees the built model first, so that what is checked below can only come from the files.
    FreeObject(Project());

    PUMLProjectDocument* loaded = Load(Dir.Path() / "Project.mvj");
    EXPECT_TRUE(Problems.empty());
    ASSERT_EQ(loaded->GetSubUnitDocumentCount(), 1);
    EXPECT_EQ(
        loaded->GetSubUnitDocumentAt(0)->GetFileName(), (Dir.Path() / "R&D 설계" / "모델 & 뷰.mvu").string());
    auto* project = dynamic_cast<PUMLProject*>(loaded->GetDocumentElement());
    ASSERT_EQ(project->GetOwnedElementCount(), 1);
    EXPECT_EQ(dynamic_cast<PModel*>(project->GetOwnedElementAt(0)->GetOwnedModelAt(0))->GetName(), "주문");
}

TEST_F(UnitFilesTest, SplitPackagesLeaveTheContainerFileAndMergedOnesComeBack)
{
    PUMLProjectDocument* document = NewProjectDocument(Dir.Path() / "Project.mvj");
    auto* outer = NewOwned<PUMLPackage>(Project(), "UMLPackage", "Outer");
    auto* inner = NewOwned<PUMLPackage>(outer, "UMLPackage", "Inner");
    auto* other = NewOwned<PUMLPackage>(Project(), "UMLPackage", "Other");
    PUMLUnitDocument* innerUnit = Split(inner, "Inner.mvu");
    PUMLUnitDocument* otherUnit = Split(other, "Other.mvu");
    // Outer has no file of its own yet, so the unit of Inner hangs directly under the project.
    EXPECT_EQ(innerUnit->GetParentUnitDocument(), document);

    // The new unit takes over the units inside its package, and only those.
    PUMLUnitDocument* outerUnit = Split(outer, "Outer.mvu");
    EXPECT_EQ(innerUnit->GetParentUnitDocument(), outerUnit);
    EXPECT_EQ(otherUnit->GetParentUnitDocument(), document);
    // The list was Inner, Other. Inner moves under the new unit and Outer is appended, which
    // leaves Other, Outer, hence position 1 below.
    ASSERT_EQ(document->GetSubUnitDocumentCount(), 2);
    EXPECT_EQ(document->GetSubUnitDocumentAt(1), outerUnit);
    EXPECT_EQ(inner->GetContainingDocument(), innerUnit);

    SaveAll(*document);
    const std::string projectText = ReadText(document->GetFileName());
    // Even the guid must be missing: the entry for Outer names the project as owner, so nothing in
    // the project file mentions the package by identity.
    EXPECT_EQ(projectText.find(outer->GetGuid()), std::string::npos);
    EXPECT_NE(projectText.find(">Outer.mvu</KVR:UNIT>"), std::string::npos);
    const std::string outerText = ReadText(outerUnit->GetFileName());
    // Owner and index record where the package goes back on loading. Inner is the first element of
    // Outer, hence index 0.
    EXPECT_NE(outerText.find("<KVR:UNIT owner=\"" + outer->GetGuid() + "\" index=\"0\">Inner.mvu</KVR:UNIT>"),
        std::string::npos);
    // The unit file keeps no link to the namespace, and its package stays in place.
    EXPECT_EQ(outerText.find("name=\"Namespace\""), std::string::npos);
    EXPECT_EQ(outer->GetNamespace(), Project());

    // Merging removes the unit of Outer but not the one nested in it. Inner returns to the
    // project, so the count stays at two, now Other and Inner.
    MergeUnit(outer);
    EXPECT_EQ(outer->GetDocument(), nullptr);
    EXPECT_EQ(innerUnit->GetParentUnitDocument(), document);
    EXPECT_EQ(document->GetSubUnitDocumentCount(), 2);
    EXPECT_EQ(outer->GetNamespace(), Project());
    // The guid of Outer is back in the project text, and the entry for Inner has moved there from
    // the unit file, with its owner and index unchanged.
    const std::string merged = Save(*document);
    EXPECT_NE(merged.find("guid=\"" + outer->GetGuid() + "\""), std::string::npos);
    EXPECT_NE(merged.find("<KVR:UNIT owner=\"" + outer->GetGuid() + "\" index=\"0\">Inner.mvu</KVR:UNIT>"),
        std::string::npos);
}

TEST_F(UnitFilesTest, MisusedUnitOperationsChangeNothing)
{
    NewProjectDocument(Dir.Path() / "Project.mvj");
    auto* package = NewOwned<PUMLPackage>(Project(), "UMLPackage", "P");
    auto* loose = New<PUMLPackage>("UMLPackage");
    const std::string improper = "명령 수행에 적절한 요소가 아닙니다.";
    // The refused targets are the project itself, a package that belongs to nothing, and null.
    // They share one message with merging a package that is no unit.
    EXPECT_EQ(MessageOf<Exception>([&] { SeparateUnit(Project(), "x.mvu"); }), improper);
    EXPECT_EQ(MessageOf<Exception>([&] { SeparateUnit(loose, "x.mvu"); }), improper);
    EXPECT_EQ(MessageOf<Exception>([&] { SeparateUnit(nullptr, "x.mvu"); }), improper);
    EXPECT_EQ(MessageOf<Exception>([&] { MergeUnit(package); }), improper);
    EXPECT_EQ(MessageOf<Exception>([&] { MergeUnit(Project()); }), improper);
    // A real split is needed from here on, so that the next call meets a package that already has
    // its unit.
    PUMLUnitDocument* unit = Split(package, "P.mvu");
    EXPECT_EQ(MessageOf<Exception>([&] { SeparateUnit(package, "y.mvu"); }), improper);
    // A unit package in no namespace would be written nowhere once merged.
    Project()->RemoveOwnedElement(package);
    EXPECT_EQ(MessageOf<Exception>([&] { MergeUnit(package); }), improper);
    // The refused merge must leave the unit attached, or the package would lose its file as well
    // as its namespace.
    EXPECT_EQ(package->GetDocument(), unit);
}

TEST_F(UnitFilesTest, AUnitIsRefusedAFileThatTheProjectAlreadyWritesTo)
{
    PUMLProjectDocument* document = NewProjectDocument(Dir.Path() / "Project.mvj");
    auto* package = NewOwned<PUMLPackage>(Project(), "UMLPackage", "P");
    auto* other = NewOwned<PUMLPackage>(Project(), "UMLPackage", "Q");
    Split(package, "Units/P.mvu");
    // A name in use says so; no name at all is an invalid one.
    const std::string inUse = "은(는) 이미 프로젝트에서 사용 중입니다.";
    // The second name reaches the file of P by a detour through "..", so comparing the strings
    // alone would miss it. The message quotes the name as it was given.
    for (const std::string& taken :
        { document->GetFileName(), (Dir.Path() / "Units" / ".." / "Units" / "P.mvu").string() })
        EXPECT_EQ(
            MessageOf<Exception>([&] { SeparateUnit(other, taken); }), "파일 \"" + taken + "\"" + inUse);
    EXPECT_TRUE(MessageOf<Exception>([&] { SeparateUnit(other, ""); }).starts_with("잘못된 파일명 입니다."));
    // The refusals must come before anything is changed: Q still has no document and the project
    // still lists one unit.
    EXPECT_EQ(other->GetDocument(), nullptr);
    EXPECT_EQ(document->GetSubUnitDocumentCount(), 1);
    // This name is relative and still clashes, because it is counted from the folder of the
    // project file.
    EXPECT_TRUE(MessageOf<Exception>([&] { SeparateUnit(other, "Units/P.mvu"); }).ends_with(inUse));
}

TEST_F(UnitFilesTest, ARelativeUnitNameCountsFromTheListingFilesFolder)
{
    PUMLProjectDocument* document = NewProjectDocument(Dir.Path() / "Project.mvj");
    auto* package = NewOwned<PUMLPackage>(Project(), "UMLPackage", "P");
    fs::create_directories(Dir.Path() / "Units");
    // Where the header says the unit is, whatever the current folder.
    PUMLUnitDocument* unit = SeparateUnit(package, "Units/../Units/P.mvu");
    // The detour is gone from the stored name, so the header below lists the short form as well.
    EXPECT_EQ(unit->GetFileName(), (Dir.Path() / "Units" / "P.mvu").string());
    SaveAll(*document);
    EXPECT_NE(ReadText(document->GetFileName()).find(">Units\\P.mvu</KVR:UNIT>"), std::string::npos);
}

TEST_F(UnitFilesTest, PathNamesIntoSubUnitsOfAUnitStayWhole)
{
    PUMLProjectDocument* document = NewProjectDocument(Dir.Path() / "Project.mvj");
    auto* outer = NewOwned<PUMLPackage>(Project(), "UMLPackage", "Outer");
    auto* user = NewOwned<PUMLClass>(outer, "UMLClass", "User");
    auto* inner = NewOwned<PUMLPackage>(outer, "UMLPackage", "Inner");
    auto* used = NewOwned<PUMLClass>(inner, "UMLClass", "Used");
    auto* attribute = New<PUMLAttribute>("UMLAttribute");
    user->AddAttribute(attribute);
    // The reference goes from a class in Outer to one in Inner, two packages that end up in
    // separate files.
    attribute->SetType_(used);
    Split(inner, "Inner.mvu");
    PUMLUnitDocument* outerUnit = Split(outer, "Outer.mvu");
    SaveAll(*document);
    // The path starts at the project and runs through both packages, although neither the project
    // nor Inner is stored in this file.
    EXPECT_NE(ReadText(outerUnit->GetFileName()).find("pathname=\"Project::Outer::Inner::Used\""),
        std::string::npos);
}

// A project with packages at 0, 1 (a unit), 2, 3 (a unit) and 4 (a unit), saved.
class UnitLoadTest : public UnitFilesTest {
protected:
    void SetUp() override
    {
        UnitFilesTest::SetUp();
        PUMLProjectDocument* document = NewProjectDocument(Dir.Path() / "Project.mvj");
        Project()->SetGuid(Id("Project"));
        for (int i = 0; i < 5; ++i)
            NewOwned<PUMLPackage>(Project(), "UMLPackage", "P" + std::to_string(i))
                ->SetGuid(Id("P" + std::to_string(i)));
        // Listed out of index order.
        for (int i : { 4, 1, 3 })
            Split(OwnedPackage(Project(), i), "Units/P" + std::to_string(i) + ".mvu");
        // The header now lists the units as 4, 1, 3. Attached in that order, P4 would ask for
        // index 4 while only P0 and P2 are in place, so the tests below depend on the loader
        // sorting first.
        SaveAll(*document);
        // The tests start with files and no live model, so they can edit the files first, and the
        // count of live elements starts at zero.
        FreeObject(Project());
    }

    void Edit(const std::string& relative, const std::string& from, const std::string& to)
    {
        const fs::path file = Dir.Path() / relative;
        // Nothing checks that the old text was found; without a match the file stays as it was.
        // The search text must therefore equal the written form exactly, including backslashes and
        // \r\n.
        WriteFileAtomic(file, ReplaceAll(ReadText(file), from, to));
    }

    std::vector<std::string> OwnedNames(const PUMLNamespace* owner) const
    {
        std::vector<std::string> names;
        for (int i = 0; i < owner->GetOwnedElementCount(); ++i)
            names.push_back(owner->GetOwnedElementAt(i)->GetName());
        return names;
    }

    const std::vector<std::string> AllFive { "P0", "P1", "P2", "P3", "P4" };
};

TEST_F(UnitLoadTest, UnitsAreAttachedInIncreasingOrderOfIndex)
{
    PUMLProjectDocument* document = Load(Dir.Path() / "Project.mvj");
    EXPECT_TRUE(Problems.empty());
    EXPECT_EQ(OwnedNames(Project()), AllFive);
    ASSERT_EQ(document->GetSubUnitDocumentCount(), 3);
    // The unit documents follow the index too: P1 comes first although the header lists P4 before
    // it.
    EXPECT_EQ(document->GetSubUnitDocumentAt(0)->GetDocumentElement()->GetGuid(), Id("P1"));
}

TEST_F(UnitLoadTest, EitherSeparatorAndAMissingIndexAreAccepted)
{
    Edit("Project.mvj", "Units\\P1.mvu", "Units/P1.mvu");
    // An entry without an index is appended without a report. P4 is the last package, so appending
    // puts it back in its old place.
    Edit("Project.mvj", " index=\"4\"", "");
    Load(Dir.Path() / "Project.mvj");
    EXPECT_TRUE(Problems.empty());
    EXPECT_EQ(OwnedNames(Project()), AllFive);
}

TEST_F(UnitLoadTest, UnknownOwnersAndIndexesOutOfRangeAreReported)
{
    Edit("Project.mvj", "owner=\"" + Id("Project") + "\" index=\"4\"",
        "owner=\"" + Id("Nobody") + "\" index=\"4\"");
    // An index that is too large is reported, but the unit is still attached at the end, so P3
    // remains in the list checked below. An unknown owner leaves nowhere to attach it.
    Edit("Project.mvj", "index=\"3\"", "index=\"99\"");
    Load(Dir.Path() / "Project.mvj");
    // In order of index: P4 (at 4) before P3 (at 99).
    ASSERT_EQ(Problems.size(), 2u);
    EXPECT_EQ(Problems[0].Kind, upUnknownOwner);
    EXPECT_EQ(Problems[0].Owner, Id("Nobody"));
    EXPECT_EQ(Problems[0].ListingFile, (Dir.Path() / "Project.mvj").string());
    // Both units were found and read, so the report holds the full path. Entries refused before
    // reading are reported with the name as it stands in the file, as later tests show.
    EXPECT_EQ(Problems[0].FileName, (Dir.Path() / "Units" / "P4.mvu").string());
    EXPECT_EQ(Problems[1].Kind, upIndexOutOfRange);
    EXPECT_EQ(Problems[1].Index, "99");
    EXPECT_EQ(OwnedNames(Project()), (std::vector<std::string> { "P0", "P1", "P2", "P3" }));
    // P4 was read and stays alive without a namespace, so it is found by identity though it is
    // missing from the project.
    PElement* unattached = MetaModel().FindInstanceByGuid(Id("P4"));
    ASSERT_NE(unattached, nullptr);
    EXPECT_EQ(dynamic_cast<PUMLPackage*>(unattached)->GetNamespace(), nullptr);
}

TEST_F(UnitLoadTest, NegativeAndNonNumericIndexesAreReportedAndAppend)
{
    Edit("Project.mvj", "index=\"4\"", "index=\"-1\"");
    Edit("Project.mvj", "index=\"3\"", "index=\"three\"");
    Load(Dir.Path() / "Project.mvj");
    // P1 at its index; the other two appended in file order.
    ASSERT_EQ(Problems.size(), 2u);
    for (const PUMLUnitProblem& problem : Problems)
        EXPECT_EQ(problem.Kind, upIndexOutOfRange);
    // The header lists P4 before P3, so the reports and the appended packages both come in that
    // order.
    EXPECT_EQ(Problems[0].Index, "-1");
    EXPECT_EQ(Problems[1].Index, "three");
    EXPECT_EQ(OwnedNames(Project()), (std::vector<std::string> { "P0", "P1", "P2", "P4", "P3" }));
}

TEST_F(UnitLoadTest, AnOwnerInsideTheUnitItselfIsRefused)
{
    // P4 is named as its own owner. It exists once its file is read, but attaching it there would
    // make it contain itself, so the owner counts as unknown and the package is left out.
    Edit("Project.mvj", "owner=\"" + Id("Project") + "\" index=\"4\"",
        "owner=\"" + Id("P4") + "\" index=\"0\"");
    Load(Dir.Path() / "Project.mvj");
    ASSERT_EQ(Problems.size(), 1u);
    EXPECT_EQ(Problems[0].Kind, upUnknownOwner);
    EXPECT_EQ(OwnedNames(Project()), (std::vector<std::string> { "P0", "P1", "P2", "P3" }));
}

TEST_F(UnitLoadTest, AUnitListingItselfOrAnAncestorIsRefusedInsteadOfRead)
{
    // The three entries name the unit itself, the project that lists it, and the unit again by a
    // longer path without owner or index. Following any of them would read the same files without
    // end.
    Edit("Units/P1.mvu", "<KVR:SUBUNITS>\r\n</KVR:SUBUNITS>",
        "<KVR:SUBUNITS><KVR:UNIT owner=\"" + Id("P1")
            + "\" index=\"0\">P1.mvu</KVR:UNIT>"
              "<KVR:UNIT owner=\""
            + Id("P1")
            + "\" index=\"0\">..\\Project.mvj</KVR:UNIT>"
              "<KVR:UNIT>..\\Units\\.\\P1.mvu</KVR:UNIT></KVR:SUBUNITS>");
    Load(Dir.Path() / "Project.mvj");
    ASSERT_EQ(Problems.size(), 3u);
    for (const PUMLUnitProblem& problem : Problems) {
        EXPECT_EQ(problem.Kind, upRecursive);
        EXPECT_EQ(problem.ListingFile, (Dir.Path() / "Units" / "P1.mvu").string());
    }
    // The name is reported as written, with its backslash, because the file was refused before it
    // was read.
    EXPECT_EQ(Problems[1].FileName, "..\\Project.mvj");
    EXPECT_EQ(OwnedNames(Project()), AllFive);
    EXPECT_EQ(OwnedPackage(Project(), 1)->GetOwnedElementCount(), 0);
}

TEST_F(UnitLoadTest, AFileListedTwiceIsReadOnce)
{
    // The text must match the header entry exactly, as it is replaced by two copies of itself. The
    // second copy is reported and adds no sixth package.
    const std::string line = "<KVR:UNIT owner=\"" + Id("Project") + "\" index=\"4\">Units\\P4.mvu</KVR:UNIT>";
    Edit("Project.mvj", line, line + line);
    Load(Dir.Path() / "Project.mvj");
    ASSERT_EQ(Problems.size(), 1u);
    EXPECT_EQ(Problems[0].Kind, upDuplicate);
    EXPECT_EQ(OwnedNames(Project()), AllFive);
}

TEST_F(UnitLoadTest, MissingUnitFilesAreReportedAndTheRestLoads)
{
    // One unit loses its file, the other its name. P3 is reported first although the header lists
    // it last, again by index.
    fs::remove(Dir.Path() / "Units" / "P3.mvu");
    Edit("Project.mvj", ">Units\\P4.mvu<", "><");
    Load(Dir.Path() / "Project.mvj");
    ASSERT_EQ(Problems.size(), 2u);
    EXPECT_EQ(Problems[0].Kind, upFileNotFound);
    EXPECT_EQ(Problems[0].FileName, "Units\\P3.mvu");
    EXPECT_EQ(Problems[1].Kind, upFileNotFound);
    EXPECT_EQ(Problems[1].FileName, "");
    EXPECT_EQ(OwnedNames(Project()), (std::vector<std::string> { "P0", "P1", "P2" }));
}

TEST_F(UnitLoadTest, ALineNamingADeviceIsReportedInsteadOfRead)
{
    // A device could be read without end (or, a pipe, wait for a writer).
    Edit("Project.mvj", ">Units\\P4.mvu<", ">/dev/null<");
    Load(Dir.Path() / "Project.mvj");
    ASSERT_EQ(Problems.size(), 1u);
    // On Unix-like systems /dev/null exists, so this kind of problem also covers a path that is
    // present but is no ordinary file.
    EXPECT_EQ(Problems[0].Kind, upFileNotFound);
    EXPECT_EQ(Problems[0].FileName, "/dev/null");
    EXPECT_EQ(OwnedNames(Project()), (std::vector<std::string> { "P0", "P1", "P2", "P3" }));
}

TEST_F(UnitLoadTest, AUnitsSubUnitIsAlsoLookedForBesideItsParent)
{
    auto* document = Load(Dir.Path() / "Project.mvj");
    auto* sub = NewOwned<PUMLPackage>(OwnedPackage(Project(), 1), "UMLPackage", "Sub");
    PUMLUnitDocument* unit = Split(sub, "Units/Gone/Sub.mvu");
    SaveAll(*document);
    // The file moves next to Project.mvj. That is neither the folder its entry names nor that of
    // P1.mvu, which lists it, so the loader has to look beside the parent of the listing unit.
    fs::rename(unit->GetFileName(), Dir.Path() / "Sub.mvu");
    FreeObject(Project());
    // Loading appends to this list, so reports of the first load would otherwise be counted again.
    Problems.clear();

    Load(Dir.Path() / "Project.mvj");
    EXPECT_TRUE(Problems.empty());
    ASSERT_EQ(OwnedPackage(Project(), 1)->GetOwnedElementCount(), 1);
    EXPECT_EQ(OwnedPackage(Project(), 1)->GetOwnedElementAt(0)->GetName(), "Sub");
    // A unit the project lists is not looked for elsewhere.
    fs::rename(Dir.Path() / "Units" / "P4.mvu", Dir.Path() / "P4.mvu");
    // P4.mvu now lies beside Project.mvj, where Sub.mvu was found before. Its entry is in the
    // project file itself, so it is reported as missing.
    FreeObject(Project());
    Problems.clear();
    Load(Dir.Path() / "Project.mvj");
    ASSERT_EQ(Problems.size(), 1u);
    EXPECT_EQ(Problems[0].Kind, upFileNotFound);
}

TEST_F(UnitLoadTest, AUnitOpenedAgainTakesItsOwnSubUnits)
{
    PUMLProjectDocument* document = Load(Dir.Path() / "Project.mvj");
    PUMLPackage* p1 = OwnedPackage(Project(), 1);
    Split(NewOwned<PUMLPackage>(p1, "UMLPackage", "Sub"), "Units/Sub.mvu");
    SaveAll(*document);

    // Until the copy gets fresh identities, its elements share them with the original.
    PReferenceResolver resolver;
    PUMLUnitLoader loader(resolver);
    // Index "-1" appends the copy after the five packages, hence position 5 below.
    PUMLUnitDocument* copy
        = loader.LoadUnitDocument(*document, Project()->GetGuid(), Dir.Path() / "Units" / "P1.mvu", "-1");
    auto* copyPackage = dynamic_cast<PUMLPackage*>(copy->GetDocumentElement());
    ASSERT_NE(copyPackage, nullptr);
    EXPECT_EQ(Project()->GetOwnedElementAt(5), copyPackage);
    EXPECT_EQ(copyPackage->GetGuid(), p1->GetGuid());
    // Original and copy share one guid, which the entry for Sub names as its owner. A search by
    // identity could attach the second Sub to p1, so both packages must end up with exactly one.
    EXPECT_EQ(copyPackage->GetOwnedElementCount(), 1);
    EXPECT_EQ(p1->GetOwnedElementCount(), 1);
    ASSERT_EQ(copy->GetSubUnitDocumentCount(), 1);
    EXPECT_EQ(copy->GetSubUnitDocumentAt(0)->GetDocumentElement(), copyPackage->GetOwnedElementAt(0));
}

TEST_F(UnitLoadTest, AMalformedUnitFailsTheLoadAndLeavesNothingBehind)
{
    // Without this end tag the file is no longer well-formed XML. Unlike a missing unit, that
    // stops the whole load instead of being reported.
    Edit("Units/P3.mvu", "</KVR:BODY>", "");
    PReferenceResolver resolver;
    PUMLUnitLoader loader(resolver);
    EXPECT_ANY_THROW(loader.LoadProject((Dir.Path() / "Project.mvj").string()));
    EXPECT_EQ(LiveElementCount(), 0);
    // Elements already read are freed on failure, so references still waiting in the resolver must
    // go too, or they would point to freed elements.
    EXPECT_EQ(resolver.GetItemCount(), 0);
}

TEST_F(UnitLoadTest, AUnitFileOfAnotherKindFailsTheLoadNamingTheFile)
{
    const fs::path unit = Dir.Path() / "Units" / "P3.mvu";
    // The copy is well-formed and can be parsed, but it is a project file where a unit file is
    // expected.
    fs::copy_file(Dir.Path() / "Project.mvj", unit, fs::copy_options::overwrite_existing);
    PReferenceResolver resolver;
    PUMLUnitLoader loader(resolver);
    const std::string message
        = MessageOf<EInvalidFileFormat>([&] { loader.LoadProject((Dir.Path() / "Project.mvj").string()); });
    // The path of the unit comes first, followed by the general format error. The caller asked
    // only for the project, so the message has to say which file failed.
    EXPECT_EQ(message,
        "파일 \"" + unit.string()
            + "\"을(를) 로드할 수 없습니다.\r\n"
              "모델 파일을 읽는데 실패했습니다. 잘못된 파일 포맷입니다.");
    EXPECT_EQ(LiveElementCount(), 0);
    EXPECT_EQ(resolver.GetItemCount(), 0);
}

// A damaged file names one of the project's own parts as its namespace: linking that
// would make ownership a cycle, so the link is left out, as one whose target is missing,
// and the load completes.
TEST_F(UnitLoadTest, ANamespaceLinkIntoOwnPartsIsLeftOut)
{
    // The project is given its own child P0 as namespace, and P3 is given itself. Both links go in
    // directly after the start tag, so the search text includes the \r\n that ends it.
    const std::string start = "type=\"UMLProject\" guid=\"" + Id("Project") + "\">\r\n";
    Edit("Project.mvj", start, start + "<KVR:REF name=\"Namespace\">" + Id("P0") + "</KVR:REF>\r\n");
    Edit("Units/P3.mvu", "type=\"UMLPackage\" guid=\"" + Id("P3") + "\">\r\n",
        "type=\"UMLPackage\" guid=\"" + Id("P3") + "\">\r\n<KVR:REF name=\"Namespace\">" + Id("P3")
            + "</KVR:REF>\r\n");
    PUMLProjectDocument* document = Load(Dir.Path() / "Project.mvj");
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(Project()->GetNamespace(), nullptr);
    EXPECT_EQ(OwnedNames(Project()), AllFive);
    EXPECT_EQ(OwnedPackage(Project(), 0)->GetNamespace(), Project());
    EXPECT_EQ(OwnedPackage(Project(), 3)->GetNamespace(), Project());
    // The dropped links are not unit problems, so nothing is reported and the damage does not show
    // in this list.
    EXPECT_TRUE(Problems.empty());
}

// Any well-formed file used to open as an empty project, which the next save replaced.
TEST_F(UnitLoadTest, AFileWhoseRootIsNotTheReadersIsRefused)
{
    const fs::path foreign = Dir.Path() / "notes.xml";
    // The file has a header and a body element, yet its root is foreign, so a reader cannot go by
    // the inner elements alone.
    WriteFileAtomic(foreign, "<?xml version=\"1.0\"?>\n<notes><HEADER/><BODY/></notes>\n");
    Load(Dir.Path() / "Project.mvj");
    const fs::path fragment = Dir.Path() / "P2.mvf";
    ExportModelFragment(OwnedPackage(Project(), 2), fragment.string());
    // Counted after loading, because the project stays alive here; the check at the end compares
    // with this number and not with zero.
    const int count = LiveElementCount();
    const fs::path unit = Dir.Path() / "Units" / "P1.mvu";
    const std::string refused = "모델 파일을 읽는데 실패했습니다. 잘못된 파일 포맷입니다.";
    PReferenceResolver resolver;
    // Each reader is given the kinds it must refuse: the project reader gets a fragment and a
    // unit, the unit reader a fragment and a project, the import a unit. The foreign file goes to
    // all three.
    for (const fs::path& file : { foreign, fragment, unit }) {
        PUMLProjectDocumentInputStream project(file.string(), &resolver);
        EXPECT_EQ(MessageOf<EInvalidFileFormat>([&] { project.Load(); }), refused) << file;
    }
    for (const fs::path& file : { foreign, fragment, Dir.Path() / "Project.mvj" }) {
        PUMLUnitDocumentInputStream stream(file.string(), &resolver);
        EXPECT_EQ(MessageOf<EInvalidFileFormat>([&] { stream.Load(); }), refused) << file;
    }
    for (const fs::path& file : { foreign, unit }) {
        auto* target = OwnedPackage(Project(), 0);
        EXPECT_EQ(MessageOf<EInvalidFileFormat>([&] { ImportModelFragment(target, file.string()); }), refused)
            << file;
    }
    // One resolver served all the refused streams, so a single reference left by any of them would
    // show here.
    EXPECT_EQ(resolver.GetItemCount(), 0);
    EXPECT_EQ(LiveElementCount(), count) << "nothing was read";
}

TEST_F(UnitLoadTest, AFileOfAnotherKindIsRefused)
{
    PReferenceResolver resolver;
    PUMLUnitLoader loader(resolver);
    // Here the wrong kind is the file asked for, not a unit listed in it, so the load fails at
    // once and leaves no element alive.
    EXPECT_THROW(loader.LoadProject((Dir.Path() / "Units" / "P1.mvu").string()), EInvalidFileFormat);
    EXPECT_EQ(LiveElementCount(), 0);
}

} // namespace
