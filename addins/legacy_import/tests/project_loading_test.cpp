/*
 * Builds small project files as legacy stream text, writes them to a temporary folder and loads
 * them through PKelmoraMain. The fixture supplies two diagram files, and each test writes a
 * shop.mpj that names them by relative path. The first version lists folders as plain names and
 * file names, while the second nests folder objects. The tests compare the resulting folder tree
 * with the flat diagram list, and check how a missing diagram file is handled: by a callback in
 * the first version, by a failed load in the second.
 */
#include "addins/legacy_import/legacy/kelmora_main.h"
#include "addins/legacy_import/legacy/legacy_structure.h"
#include "addins/legacy_import/messages/nuvrek_messages.h"
#include "addins/legacy_import/stream/class_registry.h"
#include "addins/legacy_import/tests/legacy_fixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace nuvrek {

namespace {

namespace fs = std::filesystem;
using testing::TStreamWriter;

// A diagram of the third version with no views.
std::string EmptyDiagram(const std::string& name, int kind)
{
    // The signature is a raw line ahead of the object. The 3 passed to both field writers has to
    // agree with that signature, because the field layout depends on the version.
    TStreamWriter w;
    w.Raw("MORVANE3DIAGRAMV3").Begin("PDiagram", 1);
    testing::WriteViewFields(
        w, 3, testing::TViewFixture {}, [](TStreamWriter& o) { o.Nil(); }, [](TStreamWriter& o) { o.Nil(); });
    w.Integer(0);
    testing::WriteDiagramFields(w, 3, name, kind, {});
    w.End();
    return w.GetText();
}

// Writes the start that both project versions share, so that only the signature differs. The title
// comes first, and the documentation is a line count followed by that many lines, here one.
void WriteHeader(TStreamWriter& w, const char* signature)
{
    w.Raw(signature).String("Shop").String("unused").String("(c) Tulvo").String("Kim").String("Tulvo");
    w.Integer(1).String("About the shop");
}

// A folder object: name, four texts, documentation, a dropped text, then its items.
void BeginFolder(TStreamWriter& w, int id, const std::string& name, int itemCount)
{
    // Leaves the object open: the caller must write exactly itemCount items and then End(). In
    // each item an integer comes first, 1 before a diagram file name and 0 before a folder object
    // or a reference to one.
    w.Begin("PFolder", id).String(name);
    for (int i = 0; i < 4; ++i)
        w.String("");
    w.Integer(0).String("dropped").Integer(itemCount);
}

class ProjectLoading : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process ID keeps test programs that run at the same time out of each other's folder.
        FFolder = fs::temp_directory_path() / ("nuvrek_projects_" + std::to_string(::getpid()));
        fs::create_directories(FFolder / "diagrams");
        Write("diagrams/use.mdg", EmptyDiagram("Use cases", 0));
        Write("diagrams/class.mdg", EmptyDiagram("Classes", 1));
    }
    void TearDown() override { fs::remove_all(FFolder); }
    fs::path Write(const std::string& name, const std::string& bytes)
    {
        const fs::path path = FFolder / name;
        // The temporary stream is closed at the end of this statement, so the bytes are on disk
        // before a reader gets the path. Binary mode keeps the writer's CR LF line ends as they
        // are.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    static std::vector<std::string> DiagramNames(PProject& project)
    {
        std::vector<std::string> names;
        // The cast is unchecked and relies on the project's diagram list holding nothing but
        // PDiagram objects.
        for (PObject* item : project.GetDiagrams().Items())
            names.push_back(static_cast<PDiagram*>(item)->GetName());
        return names;
    }
    fs::path FFolder;
};

TEST_F(ProjectLoading, VersionOneReadsFoldersAndTheirDiagramFilesFromTheProjectFolder)
{
    TStreamWriter w;
    WriteHeader(w, "MORVANE3PROJECTV1");
    // Two folders follow, each as a name, a count of files and the file names.
    w.Integer(2).String("Analysis").Integer(1).String("diagrams/use.mdg");
    w.String("Design").Integer(1).String("diagrams/class.mdg");
    // The diagram names are relative to the project file, not to the directory the test runs in.
    // The load has to resolve them and still leave the process's current directory as it was.
    const fs::path before = fs::current_path();
    PKelmoraMain reader;
    std::vector<std::string> log;
    reader.OnLog = [&](const std::string& text) { log.push_back(text); };
    ASSERT_TRUE(reader.LoadProject(Write("shop.mpj", w.GetText()))) << reader.GetErrorText();
    EXPECT_EQ(fs::current_path(), before);
    PProject& project = *reader.GetProject();
    EXPECT_EQ(project.GetTitle(), "Shop");
    EXPECT_EQ(project.GetCompany(), "Tulvo");
    EXPECT_EQ(project.GetDocumentation().Lines(), std::vector<std::string> { "About the shop" });
    EXPECT_EQ(DiagramNames(project), (std::vector<std::string> { "Use cases", "Classes" }));
    ASSERT_EQ(project.GetRootFolder()->GetItems().Count(), 2);
    const auto* design = static_cast<const PFolder*>(project.GetRootFolder()->GetItems().ElementAt(1));
    EXPECT_EQ(design->GetName(), "Design");
    // Compares pointers: the folder and the flat list must refer to the same diagram object, not
    // to two loaded copies.
    EXPECT_EQ(design->GetItems().ElementAt(0), project.GetDiagrams().ElementAt(1));
    EXPECT_EQ(log.back(), Msg(TNuvrekMessage::MSG_STATUS_FILE_READING_COMPLETED));
}

TEST_F(ProjectLoading, VersionOneLetsTheUserIgnoreOrStopAtAMissingDiagram)
{
    TStreamWriter w;
    WriteHeader(w, "MORVANE3PROJECTV1");
    // The missing file comes first, so the second one shows whether reading goes on after the
    // failure.
    w.Integer(1).String("Only").Integer(2).String("diagrams/gone.mdg").String("diagrams/class.mdg");
    const fs::path path = Write("shop.mpj", w.GetText());

    PKelmoraMain ignoring;
    std::vector<std::string> asked;
    // Returning true skips the missing diagram and continues. One question is expected, since the
    // other file exists.
    ignoring.OnDiagramFailure = [&](const std::string& message) {
        asked.push_back(message);
        return true;
    };
    ASSERT_TRUE(ignoring.LoadProject(path)) << ignoring.GetErrorText();
    ASSERT_EQ(asked.size(), 1U);
    EXPECT_NE(asked[0].find("gone.mdg"), std::string::npos);
    EXPECT_EQ(DiagramNames(*ignoring.GetProject()), std::vector<std::string> { "Classes" });

    PKelmoraMain stopping;
    // Returning false stops the load. That counts as a cancellation and not as an error, hence the
    // empty error text.
    stopping.OnDiagramFailure = [](const std::string&) { return false; };
    EXPECT_FALSE(stopping.LoadProject(path));
    EXPECT_TRUE(stopping.IsCancelled());
    EXPECT_EQ(stopping.GetErrorText(), "");
}

TEST_F(ProjectLoading, VersionTwoWithOneUnnamedFolderTakesItAsTheRoot)
{
    TStreamWriter w;
    WriteHeader(w, "MORVANE3PROJECTV2");
    w.Integer(1);
    BeginFolder(w, 1, "", 2);
    w.Integer(1).String("diagrams/use.mdg");
    w.Integer(0);
    BeginFolder(w, 2, "Inner", 1);
    // This End() closes "Inner"; the next one closes the unnamed folder around it.
    w.Integer(1).String("diagrams/class.mdg").End();
    w.End();
    PKelmoraMain reader;
    ASSERT_TRUE(reader.LoadProject(Write("shop.mpj", w.GetText()))) << reader.GetErrorText();
    PProject& project = *reader.GetProject();
    EXPECT_EQ(project.GetRootFolder()->GetName(), "");
    EXPECT_EQ(project.GetFolders().Count(), 1);
    // The unnamed folder became the root itself, so its own two items, the diagram and "Inner",
    // are found directly below.
    EXPECT_EQ(project.GetRootFolder()->GetItems().Count(), 2);
    EXPECT_EQ(DiagramNames(project), (std::vector<std::string> { "Use cases", "Classes" }));
}

TEST_F(ProjectLoading, VersionTwoFolderThatHoldsItselfIsCollectedOnce)
{
    TStreamWriter w;
    WriteHeader(w, "MORVANE3PROJECTV2");
    w.Integer(2);
    BeginFolder(w, 1, "Loop", 2);
    // Refers back to folder 1 while that folder is still open, which makes a cycle. Following it
    // without remembering visited folders would never end.
    w.Integer(0).Reference("PFolder", 1);
    w.Integer(1).String("diagrams/use.mdg").End();
    BeginFolder(w, 2, "Plain", 0);
    w.End();
    PKelmoraMain reader;
    ASSERT_TRUE(reader.LoadProject(Write("shop.mpj", w.GetText()))) << reader.GetErrorText();
    EXPECT_EQ(DiagramNames(*reader.GetProject()), std::vector<std::string> { "Use cases" });
    // With two top folders neither replaces the root, so the root holds both "Loop" and "Plain".
    EXPECT_EQ(reader.GetProject()->GetRootFolder()->GetItems().Count(), 2);
}

TEST_F(ProjectLoading, VersionTwoMissingDiagramEndsTheLoadWithItsMessage)
{
    TStreamWriter w;
    WriteHeader(w, "MORVANE3PROJECTV2");
    w.Integer(1);
    BeginFolder(w, 1, "A", 1);
    // No OnDiagramFailure is set here, and the failure shows as a false result with the file's
    // name in the error text.
    w.Integer(1).String("diagrams/gone.mdg").End();
    PKelmoraMain reader;
    EXPECT_FALSE(reader.LoadProject(Write("shop.mpj", w.GetText())));
    EXPECT_NE(reader.GetErrorText().find("gone.mdg"), std::string::npos) << reader.GetErrorText();
}

} // namespace

} // namespace nuvrek
