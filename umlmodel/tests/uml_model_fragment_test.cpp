/*
 * Runs packages out to fragment files and back in, and checks both the text written and the live
 * model afterwards. The fixture builds one project around the package Exported, with one link that
 * stays inside it and one that leaves it. The export tests compare the package's position,
 * namespace and document before and after, since an export must leave the project as it was, even
 * when it fails. The import tests look for fresh guids, for links that reach only the imported
 * copy, and for a live element count that does not grow when reading fails.
 */
#include "framework/model/diagram.h"
#include "framework/persistence/persistence_exceptions.h"
#include "platform/files/file_io.h"
#include "platform/rtl/strings.h"
#include "umlmodel/testing/uml_document_fixture.h"
#include "umlmodel/uml_project_document.h"
#include "umlmodel/uml_unit_operations.h"

#include <gtest/gtest.h>

#include <set>

namespace fs = std::filesystem;

namespace {

// In a project: Before, Exported (a class A with an operation whose parameter is typed
// by class B inside, an attribute typed by Outside, and a diagram), and After; Outside
// is a class of the project.
class ModelFragmentTest : public UMLDocumentTest {
protected:
    void SetUp() override
    {
        UMLDocumentTest::SetUp();
        Document = NewProjectDocument(Dir.Path() / "Project.mvj");
        // First among the owned models, so positions there differ from those among the
        // owned elements.
        auto* diagram = New<PDiagram>("UMLClassDiagram");
        diagram->SetName("Diagram");
        Project()->AddOwnedDiagram(diagram);
        NewOwned<PUMLPackage>(Project(), "UMLPackage", "Before");
        // Owned models now run Diagram, Before, Exported, so this package is at 2 there but at 1
        // among the owned elements. Putting it back by the wrong kind of index would move it.
        Exported = NewOwned<PUMLPackage>(Project(), "UMLPackage", "Exported");
        Outside = NewOwned<PUMLClass>(Project(), "UMLClass", "Outside");
        // Owned elements end up as Before 0, Exported 1, Outside 2, After 3. With siblings behind
        // Exported, a package put back at the end of the list would be noticed.
        NewOwned<PUMLPackage>(Project(), "UMLPackage", "After");
        A = NewOwned<PUMLClass>(Exported, "UMLClass", "A");
        B = NewOwned<PUMLClass>(Exported, "UMLClass", "B");
        auto* operation = New<PUMLOperation>("UMLOperation");
        operation->SetName("run");
        A->AddOperation(operation);
        auto* parameter = New<PUMLParameter>("UMLParameter");
        parameter->SetName("b");
        operation->AddParameter(parameter);
        // B lies inside Exported, so an import has to turn this link towards the copy of B, not
        // towards B itself.
        parameter->SetType_(B);
        auto* attribute = New<PUMLAttribute>("UMLAttribute");
        attribute->SetName("outside");
        A->AddAttribute(attribute);
        // Outside is not part of the package, so an export can only name it, and an import leaves
        // the type of the copied attribute null.
        attribute->SetType_(Outside);
        auto* exportedDiagram = New<PDiagram>("UMLClassDiagram");
        Exported->AddOwnedDiagram(exportedDiagram);
    }

    // Guids of the subtree, the root included.
    static std::set<std::string> Guids(PModel* root)
    {
        // A set keeps a repeated guid once, so a copy in which two elements share a guid would
        // come out smaller than the original.
        std::set<std::string> guids { root->GetGuid() };
        for (int i = 0; i < root->GetOwnedModelCount(); ++i) {
            const std::set<std::string> part = Guids(root->GetOwnedModelAt(i));
            guids.insert(part.begin(), part.end());
        }
        return guids;
    }

    // Lists diagrams along with elements, in their order, so two equal results mean that nothing
    // was lost, added or moved.
    std::vector<std::string> OwnedModelNames(const PModel* owner) const
    {
        std::vector<std::string> names;
        for (int i = 0; i < owner->GetOwnedModelCount(); ++i)
            names.push_back(owner->GetOwnedModelAt(i)->GetName());
        return names;
    }

    PUMLProjectDocument* Document = nullptr;
    PUMLPackage* Exported = nullptr;
    PUMLClass* Outside = nullptr;
    PUMLClass* A = nullptr;
    PUMLClass* B = nullptr;
};

TEST_F(ModelFragmentTest, ExportWritesThePackageAloneAndPutsItBack)
{
    const std::vector<std::string> before = OwnedModelNames(Project());
    const fs::path file = Dir.Path() / "Exported.mvf";
    ExportModelFragment(Exported, file.string());

    // The comparison takes in everything ahead of the body literally, so the CR LF line ends, the
    // version number and the empty header are all fixed by it.
    const std::string text = ReadText(file);
    EXPECT_EQ(text.substr(0, text.find("<KVR:BODY>")),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "<KVR:MODELFRAGMENT xmlns:KVR=\"urn:morvane:model\" version=\"1\">\r\n"
        "<KVR:HEADER>\r\n</KVR:HEADER>\r\n");
    EXPECT_NE(
        text.find("<KVR:OBJ name=\"DocumentElement\" type=\"UMLPackage\" guid=\"" + Exported->GetGuid()),
        std::string::npos);
    // The link to the owning project must stay out of the file, as the owner is not exported. The
    // link to Outside is written with its path name, and a sibling such as Before must not appear
    // at all.
    EXPECT_EQ(text.find("name=\"Namespace\">" + Project()->GetGuid()), std::string::npos);
    EXPECT_NE(text.find("pathname=\"Project::Outside\""), std::string::npos);
    EXPECT_EQ(text.find("\"Before\""), std::string::npos);

    EXPECT_EQ(Exported->GetNamespace(), Project());
    EXPECT_EQ(Project()->IndexOfOwnedElement(Exported), 1);
    EXPECT_EQ(OwnedModelNames(Project()), before);
    // The package heads no document of its own, before or after, but still lies in the project's
    // document. A document left attached by the export would show here.
    EXPECT_EQ(Exported->GetDocument(), nullptr);
    EXPECT_EQ(Exported->GetContainingDocument(), Document);
}

TEST_F(ModelFragmentTest, AFailedExportPutsThePackageBackToo)
{
    // As a separate unit the package has a document of its own before the export, so a failure has
    // to restore that link as well, seen from both the package and the unit.
    PUMLUnitDocument* unit = SeparateUnit(Exported, (Dir.Path() / "Exported.mvu").string());
    const std::vector<std::string> before = OwnedModelNames(Project());
    // The folder "missing" does not exist, so the file cannot be created.
    EXPECT_ANY_THROW(ExportModelFragment(Exported, (Dir.Path() / "missing" / "Exported.mvf").string()));
    const fs::path readOnly = Dir.Write("ReadOnly.mvf", "old");
    SetFileReadOnly(readOnly, true);
    EXPECT_THROW(ExportModelFragment(Exported, readOnly.string()), EReadOnlyFile);
    EXPECT_EQ(ReadText(readOnly), "old");

    EXPECT_EQ(Project()->IndexOfOwnedElement(Exported), 1);
    EXPECT_EQ(OwnedModelNames(Project()), before);
    EXPECT_EQ(Exported->GetDocument(), unit);
    EXPECT_EQ(unit->GetDocumentElement(), Exported);
}

TEST_F(ModelFragmentTest, AnExportOntoAFileOfTheProjectIsRefused)
{
    auto* after = dynamic_cast<PUMLPackage*>(Project()->GetOwnedElementAt(3));
    ASSERT_NE(after, nullptr);
    PUMLUnitDocument* unit = SeparateUnit(after, (Dir.Path() / "After.mvu").string());
    // Both files must exist with their real content before the refused exports, so that the texts
    // read next can prove them untouched.
    SaveAll(*Document);
    const std::string projectText = ReadText(Document->GetFileName());
    const std::string unitText = ReadText(unit->GetFileName());
    // The project file and the file of a unit both count as taken. Only the end of the message is
    // compared, because the text in front of it depends on the file.
    for (const std::string& taken : { Document->GetFileName(), unit->GetFileName() })
        EXPECT_TRUE(MessageOf<Exception>([&] {
            ExportModelFragment(Exported, taken);
        }).ends_with("은(는) 이미 프로젝트에서 사용 중입니다."))
            << taken;
    EXPECT_EQ(ReadText(Document->GetFileName()), projectText);
    EXPECT_EQ(ReadText(unit->GetFileName()), unitText);
    EXPECT_EQ(Project()->IndexOfOwnedElement(Exported), 1);
}

TEST_F(ModelFragmentTest, AnExportHoldsTheUnitsInsideThePackage)
{
    auto* inner = NewOwned<PUMLPackage>(Exported, "UMLPackage", "Inner");
    NewOwned<PUMLClass>(inner, "UMLClass", "InUnit");
    PUMLUnitDocument* unit = SeparateUnit(inner, (Dir.Path() / "Inner.mvu").string());
    const fs::path file = Dir.Path() / "Exported.mvf";
    ExportModelFragment(Exported, file.string());
    // The content of the inner unit is written into the fragment itself, while the project keeps
    // Inner as a separate unit.
    EXPECT_NE(ReadText(file).find(">InUnit<"), std::string::npos);
    EXPECT_EQ(inner->GetDocument(), unit);

    auto* target = NewOwned<PUMLPackage>(Project(), "UMLPackage", "Target");
    PUMLPackage* imported = ImportModelFragment(target, file.string());
    ASSERT_NE(imported, nullptr);
    // A is at 0 and B at 1, so Inner, added last, is at 2. Its copy has no document: the split
    // into units does not come over with the fragment.
    auto* copy = dynamic_cast<PUMLPackage*>(imported->GetOwnedElementAt(2));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetName(), "Inner");
    EXPECT_EQ(copy->GetOwnedElementCount(), 1);
    EXPECT_EQ(copy->GetDocument(), nullptr);
}

TEST_F(ModelFragmentTest, ImportGivesFreshIdentitiesAndLinksOnlyInside)
{
    const fs::path file = Dir.Path() / "Exported.mvf";
    ExportModelFragment(Exported, file.string());
    auto* target = NewOwned<PUMLPackage>(Project(), "UMLPackage", "Target");
    // Takes position 0 in the target, so the two imports at 1 and 2 show that each one is added at
    // the end.
    NewOwned<PUMLClass>(target, "UMLClass", "Existing");

    PUMLPackage* first = ImportModelFragment(target, file.string());
    PUMLPackage* second = ImportModelFragment(target, file.string());
    ASSERT_TRUE(first && second);
    EXPECT_EQ(target->GetOwnedElementCount(), 3);
    EXPECT_EQ(target->GetOwnedElementAt(1), first);
    EXPECT_EQ(target->GetOwnedElementAt(2), second);
    EXPECT_EQ(first->GetDocument(), nullptr);
    EXPECT_EQ(first->GetContainingDocument(), Document);

    const std::set<std::string> original = Guids(Exported);
    const std::set<std::string> copy = Guids(first);
    const std::set<std::string> again = Guids(second);
    EXPECT_EQ(copy.size(), original.size());
    // Guids must differ from the originals and also between two imports of the same file, or the
    // project would hold two elements with one identity.
    for (const std::string& guid : copy) {
        EXPECT_FALSE(original.count(guid)) << guid;
        EXPECT_FALSE(again.count(guid)) << guid;
    }

    auto* a = dynamic_cast<PUMLClass*>(first->GetOwnedElementAt(0));
    auto* b = dynamic_cast<PUMLClass*>(first->GetOwnedElementAt(1));
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, A);
    EXPECT_EQ(a->GetOperationAt(0)->GetParameterAt(0)->GetType_(), b);
    EXPECT_EQ(a->GetAttributeAt(0)->GetType_(), nullptr);
    EXPECT_EQ(A->GetAttributeAt(0)->GetType_(), Outside);
    // The one typed feature is the original attribute. Had either import linked its copy to
    // Outside, the count would be 2 or 3.
    EXPECT_EQ(Outside->GetTypedFeatureCount(), 1);
    EXPECT_EQ(first->GetOwnedDiagramCount(), 1);
}

// A damaged fragment names a part of its own package as the package's namespace: the
// link is left out and the import completes, where it once raised and left the read
// elements alive.
TEST_F(ModelFragmentTest, ANamespaceLinkIntoOwnPartsIsLeftOutOnImport)
{
    const fs::path file = Dir.Path() / "Exported.mvf";
    ExportModelFragment(Exported, file.string());
    auto* target = NewOwned<PUMLPackage>(Project(), "UMLPackage", "Target");
    // An import of the undamaged file measures how many live elements one import adds; the damaged
    // one must add exactly as many.
    int count = LiveElementCount();
    ASSERT_NE(ImportModelFragment(target, file.string()), nullptr);
    const int added = LiveElementCount() - count;

    const std::string start = "type=\"UMLPackage\" guid=\"" + Exported->GetGuid() + "\">\r\n";
    const std::string text = ReadText(file);
    // Without this match the replacement would change nothing and the test would pass on an
    // undamaged file.
    ASSERT_NE(text.find(start), std::string::npos);
    WriteFileAtomic(file,
        ReplaceAll(text, start, start + "<KVR:REF name=\"Namespace\">" + A->GetGuid() + "</KVR:REF>\r\n"));
    // Counted again because the first import is still alive in the target, where it also holds
    // position 0.
    count = LiveElementCount();
    PUMLPackage* imported = ImportModelFragment(target, file.string());
    ASSERT_NE(imported, nullptr);
    EXPECT_EQ(LiveElementCount() - count, added);
    EXPECT_EQ(imported->GetNamespace(), target);
    EXPECT_EQ(target->GetOwnedElementAt(1), imported);
    ASSERT_EQ(imported->GetOwnedElementCount(), 2);
    EXPECT_EQ(imported->GetOwnedElementAt(0)->GetNamespace(), imported);
}

TEST_F(ModelFragmentTest, AFailedImportLeavesNothingBehind)
{
    const fs::path file = Dir.Path() / "Exported.mvf";
    ExportModelFragment(Exported, file.string());
    const std::string text = ReadText(file);
    // Half the text breaks off inside the document, so the import has to fail on reading, and
    // whatever it made by then must be gone.
    WriteFileAtomic(file, text.substr(0, text.size() / 2));
    const int count = LiveElementCount();
    EXPECT_ANY_THROW(ImportModelFragment(Exported, file.string()));
    EXPECT_EQ(LiveElementCount(), count);

    // A project file is no fragment.
    Save(*Document);
    EXPECT_THROW(ImportModelFragment(Exported, Document->GetFileName()), EInvalidFileFormat);
    // The file is still the cut one, so getting this message shows that the target is judged
    // before the file is read.
    EXPECT_EQ(MessageOf<Exception>([&] { ImportModelFragment(nullptr, file.string()); }),
        "명령 수행에 적절한 요소가 아닙니다.");
    // The project itself cannot be exported as a fragment, although it owns the packages that can.
    EXPECT_EQ(MessageOf<Exception>([&] { ExportModelFragment(Project(), file.string()); }),
        "명령 수행에 적절한 요소가 아닙니다.");
}

} // namespace
