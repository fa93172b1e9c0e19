/*
 * Runs the project manager on real files in a temporary folder: creating, opening, saving and
 * closing projects, and working with units, frameworks, profiles, fragments and backups. A test
 * prepares its files with the ProjectTest helpers, makes one change and then looks at the results
 * from outside: file contents, events in order, message boxes, log lines and the number of live
 * elements. Saves skip documents that are not modified, hence the marks set before them. Events
 * are recorded only after the preparation, so the lists show the tested step alone. Tests of
 * failures compare the state afterwards with the state before.
 */
#include "appcore/project/approach.h"
#include "appcore/project/backup_copy.h"
#include "appcore/tests/project_fixture.h"
#include "framework/extensions/extension_exceptions.h"
#include "framework/extensions/extension_manager.h"
#include "framework/extensions/tagged_value.h"
#include "framework/model/meta_model.h"
#include "framework/persistence/persistence_exceptions.h"
#include "nls/messages/message_table.h"
#include "platform/files/file_io.h"
#include "platform/rtl/strings.h"
#include "umlmodel/generated/uml_classes.h"
#include "umlmodel/uml_project_document.h"
#include "umlmodel/uml_unit_document.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Adds to the project fixture an installable profile, a log of the manager's events and a way to
// make the project differ from its file.
class ProjectManagerTest : public ProjectTest {
protected:
    // An installed profile of that name, with one tag definition set "Tags" of one text tag "note".
    void InstallProfile(const std::string& name)
    {
        const fs::path file = Dir.Write("profiles/" + name + ".xml",
            "<MORVANEPROFILE><HEADER><NAME>" + name + "</NAME><DISPLAYNAME>" + name
                + "</DISPLAYNAME></HEADER><BODY><TAGDEFINITIONSETLIST><TAGDEFINITIONSET><NAME>Tags</NAME>"
                  "<BASECLASSES><BASECLASS>UMLModelElement</BASECLASS></BASECLASSES><TAGDEFINITIONLIST>"
                  "<TAGDEFINITION><NAME>note</NAME><TAGTYPE>String</TAGTYPE></TAGDEFINITION>"
                  "</TAGDEFINITIONLIST></TAGDEFINITIONSET></TAGDEFINITIONSETLIST></BODY></MORVANEPROFILE>");
        // Installing makes the profile known but does not include it in a project; a test calls
        // IncludeProfile for that. The log is cleared so that lines from loading do not mix with
        // the test's own.
        RegisterItem("Profiles", name, file.parent_path(), file.filename().string());
        GlobalExtensionManager()->LoadProfiles();
        Logs.clear();
    }

    // Every event of the manager, in order.
    void RecordEvents()
    {
        // Builds one handler per event, each remembering its own word. A test that sets one of
        // these handlers again afterwards replaces the recording and must add the word itself if
        // it wants it in the list.
        auto record
            = [this](const char* name) { return [this, name](PProjectManager&) { Events.push_back(name); }; };
        Manager.OnProjectOpened = record("opened");
        Manager.OnProjectSaved = record("saved");
        Manager.OnProjectClosing = record("closing");
        Manager.OnProjectClosed = record("closed");
        Manager.OnReleaseHistory = record("release history");
        // Document events carry just the file name, not the folder, because the temporary folder
        // differs from run to run.
        Manager.OnDocumentModified = [this](PProjectManager&, PDocument& document) {
            Events.push_back("modified " + fs::path(document.GetFileName()).filename().string());
        };
        Manager.OnDocumentSaved = [this](PProjectManager&, PDocument& document) {
            Events.push_back("document saved " + fs::path(document.GetFileName()).filename().string());
        };
        // Unit events also name the package, as in "separated Alpha", so that events of different
        // units can be told apart.
        auto unit = [this](const char* name) {
            return [this, name](PProjectManager&, PUMLPackage& package) {
                Events.push_back(std::string(name) + " " + package.GetName());
            };
        };
        Manager.OnUnitSeparated = unit("separated");
        Manager.OnUnitMerged = unit("merged");
        Manager.OnUnitOpened = unit("unit opened");
    }

    // Changes the title as well as the mark: the mark makes a save write, and the longer title
    // makes the new bytes differ from the old ones, which the backup tests rely on.
    void Touch()
    {
        Manager.GetProject()->SetTitle(Manager.GetProject()->GetTitle() + "+");
        Manager.GetProjectDocument()->SetModified(true);
    }

    std::vector<std::string> Events;
};

std::string LoadingFailed(const std::string& file)
{
    // Built from the same message table as the program's text, so the expectation follows the
    // wording and language in use.
    return FormatMessageText(TMessageKey::ERR_FILE_LOADING_FAILED, { file });
}

TEST_F(ProjectManagerTest, AnUnknownApproachGivesAnEmptyUntitledProject)
{
    EXPECT_TRUE(Manager.GetProjectClosed());
    EXPECT_EQ(Manager.GetDocumentCount(), 0);
    // A name that is no known approach is not an error. It gives a project without any structure,
    // and the factory is not called.
    Manager.NewProject("Nowhere");
    ASSERT_FALSE(Manager.GetProjectClosed());
    EXPECT_EQ(Manager.GetProject()->GetTitle(), "Untitled");
    EXPECT_EQ(Manager.GetProject()->GetOwnedElementCount(), 0);
    // The project's own document counts as a document and stands at index 0. With no units, index
    // 1 is already out of range and throws.
    EXPECT_EQ(Manager.GetDocumentCount(), 1);
    EXPECT_EQ(Manager.GetDocumentRootAt(0), Manager.GetProject());
    EXPECT_EQ(Manager.GetProjectDocument()->GetFileName(), "");
    EXPECT_FALSE(Manager.IsModified());
    EXPECT_TRUE(Factory.Calls.empty());
    EXPECT_THROW(Manager.GetDocumentRootAt(1), EListError);
}

TEST_F(ProjectManagerTest, AnApproachBuildsItsStructureThroughTheFactory)
{
    // Comes before the approach, whose structure refers to this framework by name. It also uses
    // the manager for a project of its own, so it has to be done before events are recorded.
    InstallFramework("Lib", { "LibCore" });
    // A model with a default diagram, a nested subsystem that imports the framework, and a package
    // without a name. The listed profile is not installed, so trying to include it could not go
    // unnoticed.
    Dir.Write("approaches/layers.xml",
        "<MORVANEAPPROACH><HEADER><NAME>Layers</NAME><DISPLAYNAME>Layers</DISPLAYNAME></HEADER><BODY>"
        "<IMPORTPROFILES><PROFILE>NotIncluded</PROFILE></IMPORTPROFILES><MODELSTRUCTURE>"
        "<MODEL name=\"Design\"><DIAGRAM name=\"Main\" type=\"Class\" defaultDiagram=\"True\"/>"
        "<SUBSYSTEM name=\"Billing\"><IMPORTFRAMEWORK name=\"Lib\"/><DIAGRAM name=\"Nodes\" "
        "type=\"Deployment\"/>"
        "</SUBSYSTEM><PACKAGE/></MODEL></MODELSTRUCTURE></BODY></MORVANEAPPROACH>");
    RegisterItem("Approaches", "Layers", Dir.Path() / "approaches", "layers.xml");
    Approaches.LoadApproaches();
    RecordEvents();

    Manager.NewProject("Layers");
    // Nothing was open before, so no closing events appear. The unit brought in by the framework
    // raises no event of its own either.
    EXPECT_EQ(Events, (std::vector<std::string> { "opened" }));
    // The structure is walked depth first in the order of the file. "ClassDiagram in Design" and
    // not "in Model1" shows that an element gets its name before its children are made. LibCore is
    // missing from the list, as it is read from a file and not made by the factory.
    EXPECT_EQ(Factory.Calls,
        (std::vector<std::string> { "Model in ", "ClassDiagram in Design", "Subsystem in Design",
            "DeploymentDiagram in Billing", "Package in Design" }));
    PUMLProject* project = Manager.GetProject();
    ASSERT_EQ(project->GetOwnedElementCount(), 1);
    auto* design = dynamic_cast<PUMLModel*>(project->GetOwnedElementAt(0));
    ASSERT_NE(design, nullptr);
    EXPECT_EQ(design->GetName(), "Design");
    ASSERT_EQ(design->GetOwnedDiagramCount(), 1);
    EXPECT_EQ(design->GetOwnedDiagramAt(0)->GetName(), "Main");
    EXPECT_TRUE(design->GetOwnedDiagramAt(0)->IsDefaultDiagram());
    auto* billing = dynamic_cast<PUMLSubsystem*>(design->GetOwnedElementAt(0));
    ASSERT_NE(billing, nullptr);
    // The framework's unit sits in the subsystem, as a unit of the project.
    ASSERT_EQ(billing->GetOwnedElementCount(), 1);
    EXPECT_EQ(billing->GetOwnedElementAt(0)->GetName(), "LibCore");
    EXPECT_EQ(Manager.GetUnitDocumentCount(), 1);
    // A diagram without the defaultDiagram attribute is not the default one.
    EXPECT_FALSE(billing->GetOwnedDiagramAt(0)->IsDefaultDiagram());
    // A package without a name gets that empty name.
    EXPECT_EQ(design->GetOwnedElementAt(1)->GetName(), "");
    // The approach's profiles stay with it.
    EXPECT_EQ(Manager.GetProjectDocument()->GetIncludedProfileCount(), 0);
    EXPECT_TRUE(Port.Requests.empty());
}

TEST_F(ProjectManagerTest, ARefusedCloseChangesNothing)
{
    // Must run before the refusing handler is set, since it closes and replaces projects itself.
    WriteProject(Dir.Path() / "P.mvj", { "Alpha" }, true);
    Manager.NewProject("");
    PUMLProject* project = Manager.GetProject();
    Touch();
    RecordEvents();
    bool asked = false;
    // The handler is given true and refuses by setting false, so a handler that does nothing lets
    // the project close.
    Manager.OnCloseQuery = [&](PProjectManager&, bool& canClose) {
        EXPECT_TRUE(canClose);
        asked = true;
        canClose = false;
    };
    EXPECT_FALSE(Manager.CloseProject());
    EXPECT_TRUE(asked);
    // Creating and opening go through the same question. When refused they return quietly, and the
    // checks below find the very same project, still modified, with no event raised.
    Manager.NewProject("");
    Manager.OpenProject((Dir.Path() / "P.mvj").string());
    EXPECT_EQ(Manager.GetProject(), project);
    EXPECT_TRUE(Manager.IsModified());
    EXPECT_FALSE(Manager.GetProjectClosed());
    EXPECT_TRUE(Events.empty());
}

TEST_F(ProjectManagerTest, ClosingReleasesTheHistoryWhileTheModelLives)
{
    WriteProject(Dir.Path() / "P.mvj", { "Alpha", "Beta" }, true);
    RecordEvents();
    const std::string guid = FindPackage("Beta")->GetGuid();
    std::vector<bool> alive;
    // Takes the place of the recording handler and adds the word itself. It looks up Beta by its
    // guid to see whether the model still exists at that moment, which a history holding
    // references to elements depends on.
    Manager.OnReleaseHistory = [&](PProjectManager&) {
        Events.push_back("release history");
        alive.push_back(GlobalMetaModel()->FindInstanceByGuid(guid) != nullptr);
    };
    EXPECT_TRUE(Manager.CloseProject());
    // The order is the contract: history is released after the closing event and before the closed
    // one, while the elements are alive.
    EXPECT_EQ(Events, (std::vector<std::string> { "closing", "release history", "closed" }));
    EXPECT_EQ(alive, (std::vector<bool> { true }));
    EXPECT_TRUE(Manager.GetProjectClosed());
    EXPECT_EQ(Manager.GetDocumentCount(), 0);
    EXPECT_EQ(Manager.GetUnitDocumentCount(), 0);
    EXPECT_EQ(Manager.GetProject(), nullptr);
    // Closing frees the units' packages along with the project, not just the documents.
    EXPECT_EQ(LiveElementCount(), 0);
    // Closed already: nothing is asked.
    EXPECT_TRUE(Manager.CloseProject());
    EXPECT_EQ(Events.size(), 3u);
}

TEST_F(ProjectManagerTest, SavingWritesABackupOfThePreviousContent)
{
    // The extension is in capitals to show that it is recognised in any case: A.MVJ still gets the
    // backup A.~vj and not a second extension.
    WriteProject(Dir.Path() / "A.MVJ", { "Alpha" }, false);
    const std::string before = ReadText(Dir.Path() / "A.MVJ");
    Touch();
    ASSERT_TRUE(Manager.SaveProject());
    EXPECT_EQ(ReadText(Dir.Path() / "A.~vj"), before);
    EXPECT_NE(ReadText(Dir.Path() / "A.MVJ"), before);
    EXPECT_FALSE(Manager.IsModified());

    // The next save replaces the backup with what was saved last.
    const std::string second = ReadText(Dir.Path() / "A.MVJ");
    // A read-only mark on the old backup must not stop the next save from replacing it.
    SetFileReadOnly(Dir.Path() / "A.~vj", true);
    Touch();
    ASSERT_TRUE(Manager.SaveProject());
    EXPECT_EQ(ReadText(Dir.Path() / "A.~vj"), second);

    Manager.SetBackupEnabled(false);
    // The old backup is removed first. Otherwise the check below could not tell a backup left over
    // from one newly made.
    fs::remove(Dir.Path() / "A.~vj");
    Touch();
    ASSERT_TRUE(Manager.SaveProject());
    EXPECT_FALSE(fs::exists(Dir.Path() / "A.~vj"));
}

TEST_F(ProjectManagerTest, AUnitSaveKeepsABackupToo)
{
    WriteProject(Dir.Path() / "P.mvj", { "Alpha" }, true);
    const std::string before = ReadText(Dir.Path() / "Alpha.mvu");
    PUMLPackage* alpha = FindPackage("Alpha");
    // The setter alone does not mark the unit's document. The save that follows therefore has
    // nothing to do and still returns true.
    alpha->SetDocumentation("changed");
    EXPECT_TRUE(Manager.SaveUnit(alpha));
    // Not modified: nothing is written.
    EXPECT_FALSE(fs::exists(Dir.Path() / "Alpha.~vu"));
    Manager.GetUnitDocumentAt(0)->SetModified(true);
    EXPECT_TRUE(Manager.IsUnitsModified());
    EXPECT_TRUE(Manager.SaveUnit(alpha));
    // The backup has the bytes from before the change, and the unit file has the new
    // documentation.
    EXPECT_EQ(ReadText(Dir.Path() / "Alpha.~vu"), before);
    EXPECT_NE(ReadText(Dir.Path() / "Alpha.mvu").find("changed"), std::string::npos);
    EXPECT_FALSE(Manager.IsUnitsModified());
}

TEST_F(ProjectManagerTest, SavingAnUnmodifiedProjectWritesNothingButTellsSaved)
{
    WriteProject(Dir.Path() / "P.mvj", { "Alpha" }, false);
    // What the file holds stays as it is, whatever it is.
    Dir.Write("P.mvj", "untouched");
    RecordEvents();
    EXPECT_TRUE(Manager.SaveProject());
    EXPECT_EQ(ReadText(Dir.Path() / "P.mvj"), "untouched");
    EXPECT_FALSE(fs::exists(Dir.Path() / "P.~vj"));
    // A listener to "saved" cannot conclude that a file was written. The event for the single
    // document is absent here, because no document was.
    EXPECT_EQ(Events, (std::vector<std::string> { "saved" }));
}

TEST_F(ProjectManagerTest, AProjectNeverSavedNeedsAName)
{
    Manager.NewProject("");
    Touch();
    // Without a file name the save throws and does not ask for one. The mark stays, so the change
    // still counts as unsaved.
    EXPECT_THROW(Manager.SaveProject(), Exception);
    EXPECT_TRUE(Manager.IsModified());
}

TEST_F(ProjectManagerTest, SaveAsClearsReadOnlyAndRefusesAUnitsFile)
{
    WriteProject(Dir.Path() / "P.mvj", { "Alpha" }, true);
    // The target exists, is read-only and belongs to another content, so the save must clear the
    // mark, back up "old" and take over the name.
    const fs::path copy = Dir.Write("Copy.mvj", "old");
    SetFileReadOnly(copy, true);
    ASSERT_TRUE(Manager.SaveProjectAs(copy.string()));
    EXPECT_EQ(Manager.GetProjectDocument()->GetFileName(), copy.string());
    EXPECT_EQ(ReadText(Dir.Path() / "Copy.~vj"), "old");
    EXPECT_FALSE(IsFileReadOnly(copy));
    // The unit's line now counts from the new file's folder, which is the same.
    EXPECT_NE(ReadText(copy).find(">Alpha.mvu<"), std::string::npos);

    const std::string unit = ReadText(Dir.Path() / "Alpha.mvu");
    // The extra "." makes the path differ as text while it names the same file. The refusal must
    // therefore compare files and not strings, and it must come before the unit's bytes are
    // touched.
    EXPECT_THROW(Manager.SaveProjectAs((Dir.Path() / "." / "Alpha.mvu").string()), Exception);
    EXPECT_EQ(ReadText(Dir.Path() / "Alpha.mvu"), unit);

    // A write that fails keeps the name the project had.
    EXPECT_THROW(Manager.SaveProjectAs((Dir.Path() / "none" / "X.mvj").string()), Exception);
    EXPECT_EQ(Manager.GetProjectDocument()->GetFileName(), copy.string());
}

TEST_F(ProjectManagerTest, OpenReadsUnitsAndRelaysDocumentEvents)
{
    WriteProject(Dir.Path() / "P.mvj", { "Alpha", "Beta" }, true);
    ASSERT_TRUE(Manager.CloseProject());
    RecordEvents();
    Manager.OpenProject((Dir.Path() / "P.mvj").string());
    ASSERT_FALSE(Manager.GetProjectClosed());
    // Opening raises one event for the project and none for its two units.
    EXPECT_EQ(Events, (std::vector<std::string> { "opened" }));
    ASSERT_EQ(Manager.GetUnitDocumentCount(), 2);
    EXPECT_EQ(Manager.GetDocumentCount(), 3);
    // Document indexes start with the project at 0, so the first unit is at 1. Unit indexes, used
    // further down, leave the project out: unit 1 is Beta.
    EXPECT_EQ(Manager.GetDocumentRootAt(1)->GetGuid(), FindPackage("Alpha")->GetGuid());
    EXPECT_EQ(FindPackage("Beta")->GetNamespace(), Manager.GetProject());
    EXPECT_TRUE(Port.Requests.empty());
    EXPECT_FALSE(Manager.IsModified());

    Events.clear();
    Manager.GetUnitDocumentAt(1)->SetModified(true);
    ASSERT_TRUE(Manager.SaveUnit(FindPackage("Beta")));
    EXPECT_EQ(Events, (std::vector<std::string> { "modified Beta.mvu", "document saved Beta.mvu" }));
}

TEST_F(ProjectManagerTest, ASaveOfSeveralUnitsStoppedHalfwayIsToldOfAtTheNextOpen)
{
    WriteProject(Dir.Path() / "P.mvj", { "Alpha", "Beta", "Gamma" }, true);
    // While several units are saved, a hidden file beside the project notes it: for P.mvj it is
    // ".P.mvj.saving". It stays when the save breaks off and is removed when the save completes.
    const fs::path record = Dir.Path() / ".P.mvj.saving";
    const auto modifyAll = [&] {
        for (int i = 0; i < Manager.GetUnitDocumentCount(); ++i)
            Manager.GetUnitDocumentAt(i)->SetModified(true);
    };
    // The second unit's file refuses the write: the first is new, the others are not.
    modifyAll();
    // Units are written in order, so Alpha is already new when Beta fails, and Gamma is not
    // reached. This is the mixed state the warning is about.
    SetFileReadOnly(Dir.Path() / "Beta.mvu", true);
    EXPECT_THROW(Manager.SaveAllUnits(), Exception);
    EXPECT_TRUE(fs::exists(record));
    // The marks are taken off so that the project closes as if nothing were pending. The record on
    // disk is all that remains of the broken save.
    for (int i = 0; i < Manager.GetUnitDocumentCount(); ++i)
        Manager.GetUnitDocumentAt(i)->SetModified(false);
    ASSERT_TRUE(Manager.CloseProject());
    Port.Requests.clear();
    Logs.clear();

    Manager.OpenProject((Dir.Path() / "P.mvj").string());
    // The message names all units of the save, including Alpha, which was written: the files are
    // to be checked together. The paths are joined by line breaks in the order of the units.
    const std::string told = FormatMessageText(TMessageKey::MSG_SAVE_INCOMPLETE,
        { (Dir.Path() / "P.mvj").string(),
            (Dir.Path() / "Alpha.mvu").string() + "\r\n" + (Dir.Path() / "Beta.mvu").string() + "\r\n"
                + (Dir.Path() / "Gamma.mvu").string() });
    EXPECT_EQ(Boxes(), (std::vector<std::string> { told }));
    // The warning goes to the log too, not just to a box.
    EXPECT_NE(std::find(Logs.begin(), Logs.end(), told), Logs.end());

    // A save that writes them all ends the warnings; one unit alone is one file and needs no record.
    SetFileReadOnly(Dir.Path() / "Beta.mvu", false);
    modifyAll();
    Manager.SaveAllUnits();
    EXPECT_FALSE(fs::exists(record));
    Manager.GetUnitDocumentAt(0)->SetModified(true);
    Manager.SaveAllUnits();
    EXPECT_FALSE(fs::exists(record));
    // Opening once more proves that the warning ended with the complete save and is not repeated
    // from some other trace.
    ASSERT_TRUE(Manager.CloseProject());
    Port.Requests.clear();
    Manager.OpenProject((Dir.Path() / "P.mvj").string());
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(ProjectManagerTest, AMissingUnitIsReportedAndSkippedEvenWithItsBareNameBeside)
{
    // The units lie in a subfolder while the project file lies above it, so the project lists them
    // with a folder part.
    fs::create_directories(Dir.Path() / "units");
    Manager.NewProject("");
    for (const char* name : { "Alpha", "Beta" }) {
        PUMLPackage* package = AddPackage(Manager.GetProject(), name);
        Manager.SeparateUnit(package, (Dir.Path() / "units" / (std::string(name) + ".mvu")).string())
            ->SetModified(true);
        ASSERT_TRUE(Manager.SaveUnit(package));
    }
    ASSERT_TRUE(Manager.SaveProjectAs((Dir.Path() / "P.mvj").string()));
    ASSERT_TRUE(Manager.CloseProject());
    // The file now lies beside the project under its bare name. A search that dropped the folder
    // part would find it there and open the wrong place's file.
    fs::rename(Dir.Path() / "units/Alpha.mvu", Dir.Path() / "Alpha.mvu");

    Manager.OpenProject((Dir.Path() / "P.mvj").string());
    ASSERT_FALSE(Manager.GetProjectClosed());
    // The message gives the path as the project file lists it, with a backslash, and not the full
    // path on disk. The open goes on and Beta is still read.
    EXPECT_EQ(Boxes(), (std::vector<std::string> { LoadingFailed("units\\Alpha.mvu") }));
    ASSERT_FALSE(Logs.empty());
    EXPECT_EQ(Logs[0], LoadingFailed("units\\Alpha.mvu"));
    EXPECT_EQ(Manager.GetUnitDocumentCount(), 1);
    EXPECT_EQ(FindPackage("Alpha"), nullptr);
    EXPECT_NE(FindPackage("Beta"), nullptr);
}

TEST_F(ProjectManagerTest, ASaveThatWouldDropAMissingUnitAsksFirst)
{
    WriteProject(Dir.Path() / "P.mvj", { "Alpha", "Beta" }, true);
    ASSERT_TRUE(Manager.CloseProject());
    // Opening skips the lost unit, so the project in memory no longer knows Alpha while the file
    // on disk still lists it. Saving would make that loss lasting.
    fs::remove(Dir.Path() / "Alpha.mvu");
    Manager.OpenProject((Dir.Path() / "P.mvj").string());
    const std::string before = ReadText(Dir.Path() / "P.mvj");
    RecordEvents();
    Port.Requests.clear();

    Touch();
    // With the answer no, SaveProject returns false, the file keeps its bytes, the project stays
    // modified and "saved" is not raised.
    Port.Answers = { TModalResult::mrNo };
    EXPECT_FALSE(Manager.SaveProject());
    ASSERT_EQ(Port.Requests.size(), 1u);
    EXPECT_EQ(Port.Requests[0].Kind, TMessageKind::Warning);
    // The default answer is the one that leaves the file alone.
    EXPECT_EQ(Port.Requests[0].DefaultResult, TModalResult::mrNo);
    EXPECT_NE(Port.Requests[0].Text.find("Alpha.mvu"), std::string::npos);
    EXPECT_EQ(ReadText(Dir.Path() / "P.mvj"), before);
    EXPECT_TRUE(Manager.IsModified());
    EXPECT_EQ(std::count(Events.begin(), Events.end(), "saved"), 0);

    Port.Answers = { TModalResult::mrYes };
    // With the answer yes the line of the lost unit is gone from the file. The next save has
    // nothing left to drop, so the count stays at two questions in all.
    EXPECT_TRUE(Manager.SaveProject());
    EXPECT_EQ(ReadText(Dir.Path() / "P.mvj").find("Alpha.mvu"), std::string::npos);
    Touch();
    EXPECT_TRUE(Manager.SaveProject());
    EXPECT_EQ(Port.Requests.size(), 2u);
}

TEST_F(ProjectManagerTest, AMissingProfileGivesOneMessageAndTheProjectOpens)
{
    InstallProfile("Known");
    WriteProject(Dir.Path() / "P.mvj", { "Alpha" }, false);
    // Includes the profile in the project and in the global extension manager. The file is saved
    // with it, so that opening has a profile to include again.
    Manager.IncludeProfile("Known");
    Touch();
    ASSERT_TRUE(Manager.SaveProject());
    ASSERT_TRUE(Manager.CloseProject());
    // Closing takes the project's profiles out of the global manager. Otherwise the count after
    // opening could include a leftover.
    EXPECT_EQ(GlobalExtensionManager()->GetIncludedProfileCount(), 0);
    std::string text = ReadText(Dir.Path() / "P.mvj");
    // Replacing zero characters inserts: the unknown profile is put in front of the known one, so
    // the test shows that reading goes on after the failure.
    text.replace(text.find("<KVR:PROFILE>Known"), 0, "<KVR:PROFILE>Gone</KVR:PROFILE>\r\n");
    Dir.Write("P.mvj", text);

    Manager.OpenProject((Dir.Path() / "P.mvj").string());
    ASSERT_FALSE(Manager.GetProjectClosed());
    const std::string message = FormatMessageText(TMessageKey::ERR_PROFILE_NOT_FOUND, { "Gone" });
    // One box and one log line, both with the same text. The project's own list then holds Known
    // alone.
    EXPECT_EQ(Boxes(), (std::vector<std::string> { message }));
    EXPECT_EQ(Logs, (std::vector<std::string> { message }));
    EXPECT_EQ(GlobalExtensionManager()->GetIncludedProfileCount(), 1);
    EXPECT_EQ(Manager.GetProjectDocument()->GetIncludedProfileCount(), 1);
    EXPECT_EQ(Manager.GetProjectDocument()->GetIncludedProfileAt(0), "Known");
}

TEST_F(ProjectManagerTest, AFailedOpenLeavesNothingBehind)
{
    InstallProfile("Known");
    WriteProject(Dir.Path() / "P.mvj", { "Alpha", "Beta" }, true);
    Manager.IncludeProfile("Known");
    Touch();
    ASSERT_TRUE(Manager.SaveProject());
    ASSERT_TRUE(Manager.CloseProject());
    // The text breaks off inside its elements and cannot be read. Alpha is listed before it and
    // the profile is included by the project, so there is earlier work to undo.
    Dir.Write("Beta.mvu", "<KVR:UNIT><KVR:BODY>");
    RecordEvents();

    EXPECT_ANY_THROW(Manager.OpenProject((Dir.Path() / "P.mvj").string()));
    EXPECT_TRUE(Manager.GetProjectClosed());
    EXPECT_EQ(Manager.GetDocumentCount(), 0);
    EXPECT_EQ(Manager.GetUnitDocumentCount(), 0);
    // Not merely closed: the elements already read are freed, the profile is taken out again, and
    // neither an opened nor a closed event tells of the attempt.
    EXPECT_EQ(LiveElementCount(), 0);
    EXPECT_EQ(GlobalExtensionManager()->GetIncludedProfileCount(), 0);
    EXPECT_TRUE(Events.empty());

    // A file that does not exist has its own exception type, different from a file of the wrong
    // format.
    EXPECT_THROW(Manager.OpenProject((Dir.Path() / "none.mvj").string()), EFileNotFound);
    EXPECT_TRUE(Manager.GetProjectClosed());
    // A project file whose body holds no project.
    Dir.Write(
        "Empty.mvj", "<KVR:PROJECT xmlns:KVR=\"urn:morvane:model\"><KVR:HEADER/><KVR:BODY/></KVR:PROJECT>");
    // The file is well formed and has the right root, but its body is empty, so the failure comes
    // from the content and not from the parser.
    EXPECT_THROW(Manager.OpenProject((Dir.Path() / "Empty.mvj").string()), EInvalidFileFormat);
    EXPECT_TRUE(Manager.GetProjectClosed());
    EXPECT_EQ(Manager.GetDocumentCount(), 0);
}

// A file that is there but cannot be opened as a project is refused before the open project
// is closed, as a missing one is: nothing is asked, nothing is lost.
TEST_F(ProjectManagerTest, AFileThatIsNoProjectIsRefusedBeforeTheProjectCloses)
{
    // Opening a pipe that has no writer blocks, so a check that simply read the file would hang
    // here. The kind of file has to be looked at first.
    const fs::path fifo = Dir.Path() / "pipe.mvj";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directories(Dir.Path() / "folder.mvj");
    Dir.Write("text.mvj", "not a model at all");
    // A readable model file with a unit's root, so it must be told apart from a project by what
    // its root says.
    Dir.Write("other.mvj", "<KVR:UNIT xmlns:KVR=\"urn:morvane:model\"><KVR:HEADER/><KVR:BODY/></KVR:UNIT>");
    Dir.Write("empty.mvj", "");
    Manager.NewProject("");
    PUMLProject* project = Manager.GetProject();
    Touch();
    RecordEvents();
    bool asked = false;
    Manager.OnCloseQuery = [&](PProjectManager&, bool&) { asked = true; };
    // A pipe, a folder, plain text, a unit, an empty file and a name that does not exist all have
    // to leave the same project open and modified.
    for (const char* name : { "pipe.mvj", "folder.mvj", "text.mvj", "other.mvj", "empty.mvj", "none.mvj" }) {
        EXPECT_ANY_THROW(Manager.OpenProject((Dir.Path() / name).string())) << name;
        EXPECT_EQ(Manager.GetProject(), project) << name;
        EXPECT_TRUE(Manager.IsModified()) << name;
    }
    // The question was not put even once, so the refusals came before the close began and not
    // after a close that was allowed.
    EXPECT_FALSE(asked);
    EXPECT_TRUE(Events.empty());
    // Each says what is wrong, as opening it used to after the close.
    EXPECT_THROW(Manager.OpenProject(fifo.string()), EInOutError);
    EXPECT_THROW(Manager.OpenProject((Dir.Path() / "other.mvj").string()), EInvalidFileFormat);
}

TEST_F(ProjectManagerTest, AnUnreadableProjectIsRefusedBeforeTheProjectCloses)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "every file is readable to root";
    WriteProject(Dir.Path() / "P.mvj", { "Alpha" }, true);
    // Takes away the owner's right to read as well, so the file is there but cannot be opened.
    fs::permissions(Dir.Path() / "P.mvj", fs::perms::none);
    Manager.NewProject("");
    PUMLProject* project = Manager.GetProject();
    EXPECT_THROW(Manager.OpenProject((Dir.Path() / "P.mvj").string()), EInOutError);
    EXPECT_EQ(Manager.GetProject(), project);
}

// Found by fuzzing: the units of a project file whose body holds no project were read,
// found no owner and were left in memory when the open was refused (the sanitizer build
// checks that nothing leaks).
TEST_F(ProjectManagerTest, AFileWithoutAProjectFreesTheUnitsItListed)
{
    WriteProject(Dir.Path() / "P.mvj", { "Alpha", "Beta" }, true);
    ASSERT_TRUE(Manager.CloseProject());
    std::string text = ReadText(Dir.Path() / "P.mvj");
    // Renaming the body's object hides the project from the reader, while the lines that list the
    // units stay intact. The 22 characters replaced are exactly the attribute searched for.
    const size_t at = text.find("name=\"DocumentElement\"");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 22, "name=\"SomethingElse\"");
    Dir.Write("P.mvj", text);

    EXPECT_THROW(Manager.OpenProject((Dir.Path() / "P.mvj").string()), EInvalidFileFormat);
    EXPECT_TRUE(Manager.GetProjectClosed());
    EXPECT_EQ(Manager.GetDocumentCount(), 0);
    // The units found no owner to free them, so they have to be freed by the failed open itself.
    EXPECT_EQ(LiveElementCount(), 0);
}

TEST_F(ProjectManagerTest, AUnitIndexBeyondItsOwnerIsAppended)
{
    WriteProject(Dir.Path() / "P.mvj", { "Alpha" }, true);
    ASSERT_TRUE(Manager.CloseProject());
    std::string text = ReadText(Dir.Path() / "P.mvj");
    // Changes the unit's place under its owner from 0 to 7, far past the end, as the project has
    // no other element.
    const size_t at = text.find("index=\"0\"");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 9, "index=\"7\"");
    Dir.Write("P.mvj", text);

    Manager.OpenProject((Dir.Path() / "P.mvj").string());
    ASSERT_FALSE(Manager.GetProjectClosed());
    EXPECT_EQ(FindPackage("Alpha")->GetNamespace(), Manager.GetProject());
    EXPECT_TRUE(Port.Requests.empty());
    // The odd index costs a log line that names the unit file, but no box and no failure.
    ASSERT_EQ(Logs.size(), 1u);
    EXPECT_NE(Logs[0].find("Alpha.mvu"), std::string::npos);
}

TEST_F(ProjectManagerTest, AUnitWithAnUnknownOwnerStaysApartAndGoesAtClose)
{
    WriteProject(Dir.Path() / "P.mvj", { "Alpha" }, true);
    ASSERT_TRUE(Manager.CloseProject());
    std::string text = ReadText(Dir.Path() / "P.mvj");
    // The search text has 7 characters, so the guid starts 7 further on. The new one has the same
    // 24 characters, which leaves the file well formed with an owner that exists nowhere.
    const size_t at = text.find("owner=\"");
    text.replace(at + 7, 24, "UnknownOwner00000000000A");
    Dir.Write("P.mvj", text);

    Manager.OpenProject((Dir.Path() / "P.mvj").string());
    PUMLPackage* alpha = FindPackage("Alpha");
    ASSERT_NE(alpha, nullptr);
    // The package is loaded and keeps its unit document, but no namespace holds it. FindPackage
    // sees it only because it searches the instance list and not the tree.
    EXPECT_EQ(alpha->GetNamespace(), nullptr);
    EXPECT_EQ(Manager.GetUnitDocumentCount(), 1);
    EXPECT_EQ(Logs.size(), 1u);
    // Freed with the project (the sanitizer build checks that nothing leaks).
    ASSERT_TRUE(Manager.CloseProject());
    EXPECT_EQ(LiveElementCount(), 0);
}

TEST_F(ProjectManagerTest, SeparateSaveAndMergeAUnit)
{
    WriteProject(Dir.Path() / "P.mvj", { "Alpha" }, false);
    RecordEvents();
    PUMLPackage* alpha = FindPackage("Alpha");
    // Splitting off writes nothing, so the folder may be made afterwards. It has to exist by the
    // time the unit is saved.
    PUMLUnitDocument* unit = Manager.SeparateUnit(alpha, "sub/Alpha.mvu");
    fs::create_directories(Dir.Path() / "sub");
    // A relative name counts from the folder of the project file.
    EXPECT_EQ(unit->GetFileName(), (Dir.Path() / "sub/Alpha.mvu").string());
    EXPECT_EQ(Manager.GetUnitDocumentCount(), 1);
    EXPECT_EQ(Manager.GetDocumentRootAt(1), alpha);
    // This mark raises the "modified Alpha.mvu" event in the list below.
    unit->SetModified(true);
    ASSERT_TRUE(Manager.SaveUnit(alpha));
    EXPECT_TRUE(fs::exists(Dir.Path() / "sub/Alpha.mvu"));

    const int owned = alpha->GetOwnedElementCount();
    // Merging only ends the package's life as a unit: it keeps its place and its content, and the
    // file stays on disk.
    Manager.MergeUnit(alpha);
    EXPECT_EQ(Manager.GetUnitDocumentCount(), 0);
    EXPECT_EQ(alpha->GetNamespace(), Manager.GetProject());
    EXPECT_EQ(alpha->GetOwnedElementCount(), owned);
    EXPECT_FALSE(alpha->IsDocumentElement());
    EXPECT_TRUE(fs::exists(Dir.Path() / "sub/Alpha.mvu"));
    EXPECT_EQ(Events,
        (std::vector<std::string> {
            "separated Alpha", "modified Alpha.mvu", "document saved Alpha.mvu", "merged Alpha" }));
    // The package is no longer a unit, so there is nothing to merge and the call throws.
    EXPECT_THROW(Manager.MergeUnit(alpha), Exception);
}

TEST_F(ProjectManagerTest, SaveUnitAsMovesTheUnitAndRefusesTheProjectFile)
{
    WriteProject(Dir.Path() / "P.mvj", { "Alpha" }, true);
    PUMLPackage* alpha = FindPackage("Alpha");
    // Writing the unit there would destroy the project, so the call throws and the unit keeps its
    // old file name.
    EXPECT_THROW(Manager.SaveUnitAs(alpha, (Dir.Path() / "P.mvj").string()), Exception);
    EXPECT_EQ(Manager.GetUnitDocumentAt(0)->GetFileName(), (Dir.Path() / "Alpha.mvu").string());
    // The unit was just saved and is not modified, yet it is written: a new name always needs a
    // new file. The old file stays, with the same bytes.
    ASSERT_TRUE(Manager.SaveUnitAs(alpha, (Dir.Path() / "Moved.mvu").string()));
    EXPECT_EQ(Manager.GetUnitDocumentAt(0)->GetFileName(), (Dir.Path() / "Moved.mvu").string());
    EXPECT_EQ(ReadText(Dir.Path() / "Moved.mvu"), ReadText(Dir.Path() / "Alpha.mvu"));
    EXPECT_FALSE(Manager.IsUnitsModified());
    // The project lists the new file from its next save on.
    Touch();
    ASSERT_TRUE(Manager.SaveProject());
    EXPECT_NE(ReadText(Dir.Path() / "P.mvj").find(">Moved.mvu<"), std::string::npos);
}

TEST_F(ProjectManagerTest, OpeningAUnitGivesAFreshCopyAndRefusesAFileAlreadyOpen)
{
    WriteProject(Dir.Path() / "P.mvj", { "Alpha" }, true);
    const fs::path spare = Dir.Path() / "Spare.mvu";
    // The copy holds the same guids as the open Alpha. Opening it unchanged would put two elements
    // with one identity into the model.
    fs::copy_file(Dir.Path() / "Alpha.mvu", spare);
    PUMLPackage* alpha = FindPackage("Alpha");
    PUMLPackage* target = AddPackage(Manager.GetProject(), "Target");
    RecordEvents();

    // This file already belongs to an open unit. The refusal comes before anything is added to the
    // target.
    EXPECT_THROW(Manager.OpenUnit(target, (Dir.Path() / "Alpha.mvu").string()), Exception);
    EXPECT_EQ(target->GetOwnedElementCount(), 0);

    PUMLUnitDocument* unit = Manager.OpenUnit(target, spare.string());
    auto* copy = dynamic_cast<PUMLPackage*>(unit->GetDocumentElement());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetNamespace(), target);
    EXPECT_EQ(copy->GetName(), "Alpha");
    // New identities are given all the way down, to the class inside as well as to the package.
    EXPECT_NE(copy->GetGuid(), alpha->GetGuid());
    EXPECT_NE(copy->GetOwnedElementAt(0)->GetGuid(), alpha->GetOwnedElementAt(0)->GetGuid());
    EXPECT_EQ(Manager.GetUnitDocumentCount(), 2);
    EXPECT_EQ(Events, (std::vector<std::string> { "unit opened Alpha" }));
    // After the open, Spare.mvu is itself a unit of the project, so a second open is refused like
    // the one of Alpha.mvu.
    EXPECT_THROW(Manager.OpenUnit(target, spare.string()), Exception);
}

TEST_F(ProjectManagerTest, AFrameworkIsImportedOnceWithItsProfilesAndReferences)
{
    InstallProfile("Needed");
    InstallFramework("Lib", { "Base", "Derived" }, { "Needed" });
    Manager.NewProject("");
    PUMLPackage* target = AddPackage(Manager.GetProject(), "Target");
    // Takes index 0, so the checks below show that the framework's units are appended behind what
    // is there.
    AddPackage(target, "Existing");

    Manager.ImportFramework(target, "Lib");
    ASSERT_EQ(target->GetOwnedElementCount(), 3);
    EXPECT_EQ(target->GetOwnedElementAt(1)->GetName(), "Base");
    EXPECT_EQ(target->GetOwnedElementAt(2)->GetName(), "Derived");
    EXPECT_EQ(Manager.GetUnitDocumentCount(), 2);
    EXPECT_EQ(Manager.GetProjectDocument()->GetIncludedProfileAt(0), "Needed");
    // A reference from one unit of the framework to the other is linked.
    const PMetaClass* dependencies = GlobalMetaModel()->FindMetaClass("UMLDependency");
    // One dependency is enough for two units, since the first has none to depend on. Its supplier
    // lies in the other file, so it can be linked only when both units are read.
    ASSERT_EQ(dependencies->GetInstanceCount(), 1);
    auto* uses = static_cast<PUMLDependency*>(dependencies->GetInstanceAt(0));
    ASSERT_NE(uses->GetSupplier(), nullptr);
    EXPECT_EQ(uses->GetSupplier()->GetName(), "BaseClass");
    EXPECT_TRUE(Port.Requests.empty());

    const int live = LiveElementCount();
    // The exact text the user sees, saying that the framework is already in the project. Comparing
    // it tells this refusal from other exceptions.
    const std::string refused = "프레임워크 \"Lib\"은(는) 이미 프로젝트에 들어 있습니다.";
    try {
        Manager.ImportFramework(target, "Lib");
        // Records the failure without leaving the test, so the checks after it still run.
        ADD_FAILURE() << "imported twice";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), refused);
    }
    // Merged back, the units are no files of the project any more: their identities still tell.
    Manager.MergeUnit(FindPackage("Base"));
    Manager.MergeUnit(FindPackage("Derived"));
    try {
        Manager.ImportFramework(AddPackage(Manager.GetProject(), "Other"), "Lib");
        ADD_FAILURE() << "imported twice";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), refused);
    }
    // The one more is the package "Other" made for the second attempt. The refused imports left
    // nothing behind.
    EXPECT_EQ(LiveElementCount(), live + 1);
    EXPECT_EQ(Manager.GetUnitDocumentCount(), 0);
}

TEST_F(ProjectManagerTest, AFrameworkWithAMissingProfileIsNotImported)
{
    // The framework asks for a profile that is not installed. That alone refuses the whole import,
    // although its unit file could be read.
    InstallFramework("Lib", { "Base" }, { "Absent" });
    Manager.NewProject("");
    PUMLPackage* target = AddPackage(Manager.GetProject(), "Target");
    EXPECT_THROW(Manager.ImportFramework(target, "Lib"), EProfileNotFound);
    EXPECT_EQ(target->GetOwnedElementCount(), 0);
    EXPECT_EQ(Manager.GetUnitDocumentCount(), 0);
}

TEST_F(ProjectManagerTest, AFailedFrameworkImportTakesBackTheProfilesItIncluded)
{
    InstallProfile("Kept");
    InstallProfile("Needed");
    // Both frameworks are installed before the project is made, since each installation uses the
    // manager for a project of its own.
    InstallFramework("Lib", { "Base", "Derived" }, { "Kept", "Needed" });
    // Lists a known profile before the unknown one, so that Needed may already be included when
    // Absent fails.
    InstallFramework("Half", { "Base" }, { "Needed", "Absent" });
    Manager.NewProject("");
    // Included by the project itself, and also asked for by Lib. The import must not take it away
    // when it cleans up.
    Manager.IncludeProfile("Kept");
    PUMLPackage* target = AddPackage(Manager.GetProject(), "Target");
    // Breaks the second unit, so the import fails late, after the profiles have been dealt with.
    Dir.Write("frameworks/Lib/Derived.mvu", "<KVR:UNIT><KVR:BODY>");
    const auto included = [this] {
        std::vector<std::string> names;
        for (int i = 0; i < Manager.GetProjectDocument()->GetIncludedProfileCount(); ++i)
            names.push_back(Manager.GetProjectDocument()->GetIncludedProfileAt(i));
        return names;
    };
    EXPECT_ANY_THROW(Manager.ImportFramework(target, "Lib"));
    EXPECT_EQ(included(), std::vector<std::string> { "Kept" }) << "the one included before stays";
    // The document and the global manager keep separate lists, so both are checked: Kept remains
    // and Needed is gone in each.
    EXPECT_EQ(GlobalExtensionManager()->GetIncludedProfileCount(), 1);
    EXPECT_EQ(GlobalExtensionManager()->FindIncludedProfile("Needed"), nullptr);

    EXPECT_THROW(Manager.ImportFramework(target, "Half"), EProfileNotFound);
    EXPECT_EQ(included(), std::vector<std::string> { "Kept" });
    EXPECT_EQ(GlobalExtensionManager()->FindIncludedProfile("Needed"), nullptr);
    EXPECT_EQ(target->GetOwnedElementCount(), 0);
}

TEST_F(ProjectManagerTest, AMissingFrameworkUnitIsReportedAndABrokenOneTakesTheImportBack)
{
    InstallFramework("Lib", { "Base", "Derived" });
    Manager.NewProject("");
    PUMLPackage* target = AddPackage(Manager.GetProject(), "Target");
    const fs::path base = Dir.Path() / "frameworks/Lib/Base.mvu";
    const std::string baseText = ReadText(base);
    // A unit that is absent is skipped with a box, in contrast to a broken one, which fails the
    // import further down.
    fs::remove(base);
    Manager.ImportFramework(target, "Lib");
    EXPECT_EQ(Boxes(), (std::vector<std::string> { LoadingFailed(base.string()) }));
    ASSERT_EQ(target->GetOwnedElementCount(), 1);
    EXPECT_EQ(target->GetOwnedElementAt(0)->GetName(), "Derived");

    // Puts the project back to where the framework counts as not imported: Derived stops being a
    // unit and is then freed. Otherwise the next import would be refused as a repeat.
    Manager.MergeUnit(FindPackage("Derived"));
    FreeObject(target->GetOwnedElementAt(0));
    Dir.Write("frameworks/Lib/Base.mvu", baseText);
    Dir.Write("frameworks/Lib/Derived.mvu", "<KVR:UNIT><KVR:BODY>");
    // Taken after the clean-up, so it holds just the project and the target. The failed import
    // must come back to this number, which means freeing Base, read before Derived broke.
    const int live = LiveElementCount();
    EXPECT_ANY_THROW(Manager.ImportFramework(target, "Lib"));
    EXPECT_EQ(target->GetOwnedElementCount(), 0);
    EXPECT_EQ(Manager.GetUnitDocumentCount(), 0);
    EXPECT_EQ(LiveElementCount(), live);
}

TEST_F(ProjectManagerTest, ModelFragmentsGoOutAndComeBackWithFreshIdentities)
{
    WriteProject(Dir.Path() / "P.mvj", { "Alpha" }, false);
    PUMLPackage* alpha = FindPackage("Alpha");
    const fs::path fragment = Dir.Write("Alpha.mvf", "old");
    // The export has to write over a file that exists and is read-only.
    SetFileReadOnly(fragment, true);
    std::vector<std::string> progress;
    Manager.OnWriteProgress = [&](PProjectManager&, const std::string& text, int position, int total) {
        progress.push_back(fs::path(text).filename().string() + " " + std::to_string(position) + "/"
            + std::to_string(total));
    };
    Manager.ExportModelFragment(alpha, fragment.string());
    EXPECT_FALSE(progress.empty());
    // The last report has the position equal to the total, which a progress display needs in order
    // to finish.
    EXPECT_EQ(progress.back(), "Alpha.mvf 2/2");
    EXPECT_EQ(alpha->GetNamespace(), Manager.GetProject());
    EXPECT_NE(ReadText(fragment).find("AlphaClass"), std::string::npos);
    // Nothing without a package or a name.
    Manager.ExportModelFragment(nullptr, fragment.string());
    // Both calls return without an exception and without writing.
    Manager.ExportModelFragment(alpha, "");
    // The project's own file is no fragment's, and the project is no fragment: the file keeps
    // its read-only mark.
    EXPECT_THROW(Manager.ExportModelFragment(alpha, (Dir.Path() / "P.mvj").string()), Exception);
    const fs::path locked = Dir.Write("Locked.mvf", "old");
    SetFileReadOnly(locked, true);
    // The refusal must come before the read-only mark is cleared, since clearing it first would
    // change a file that is not going to be written.
    EXPECT_THROW(Manager.ExportModelFragment(Manager.GetProject(), locked.string()), Exception);
    EXPECT_TRUE(IsFileReadOnly(locked));

    // Comes in beside the original, which is still in the project under the same name. New guids
    // let both exist.
    PUMLPackage* imported = Manager.ImportModelFragment(Manager.GetProject(), fragment.string());
    ASSERT_NE(imported, nullptr);
    EXPECT_EQ(imported->GetName(), "Alpha");
    EXPECT_NE(imported->GetGuid(), alpha->GetGuid());
    EXPECT_EQ(imported->GetNamespace(), Manager.GetProject());
}

TEST_F(ProjectManagerTest, AFragmentThatHoldsNoPackageIsRefused)
{
    Manager.NewProject("");
    // A well-formed fragment whose root element is a class. It can be read, so the refusal has to
    // come from checking the type afterwards.
    const fs::path file = Dir.Write("Class.mvf",
        "<KVR:MODELFRAGMENT xmlns:KVR=\"urn:morvane:model\" version=\"1\"><KVR:HEADER/><KVR:BODY>"
        "<KVR:OBJ name=\"DocumentElement\" type=\"UMLClass\" guid=\"Class0000000000000000AAA\">"
        "<KVR:ATTR name=\"Name\" type=\"string\">Lonely</KVR:ATTR></KVR:OBJ></KVR:BODY></KVR:MODELFRAGMENT>");
    const int live = LiveElementCount();
    EXPECT_THROW(Manager.ImportModelFragment(Manager.GetProject(), file.string()), EInvalidFileFormat);
    // The class that was read is freed again and does not stay alive without an owner.
    EXPECT_EQ(LiveElementCount(), live);
    EXPECT_EQ(Manager.GetProject()->GetOwnedElementCount(), 0);
}

TEST_F(ProjectManagerTest, ExcludingAProfileReleasesTheHistoryFirst)
{
    InstallProfile("Known");
    Manager.NewProject("");
    Manager.IncludeProfile("Known");
    PUMLPackage* package = AddPackage(Manager.GetProject(), "Alpha");
    // The value belongs to the profile only through its three names: profile Known, set Tags, tag
    // note, as InstallProfile defines them.
    auto* value = static_cast<PTaggedValue*>(GlobalMetaModel()->CreateInstance("TaggedValue"));
    value->SetProfileName("Known");
    value->SetTagDefinitionSetName("Tags");
    value->SetName("note");
    package->AddTaggedValue(value);
    std::vector<int> valuesWhenReleased;
    // Notes how many values the package has at the moment the history is released. A 1 means that
    // the release came before the values were removed.
    Manager.OnReleaseHistory
        = [&](PProjectManager&) { valuesWhenReleased.push_back(package->GetTaggedValueCount()); };

    // An unknown profile is refused before the history is released, so a mistyped name does not
    // cost the user the undo steps.
    EXPECT_THROW(Manager.ExcludeProfile("Other"), EProfileNotFound);
    EXPECT_TRUE(valuesWhenReleased.empty());
    Manager.ExcludeProfile("Known");
    EXPECT_EQ(valuesWhenReleased, (std::vector<int> { 1 }));
    // Excluding a profile removes the tagged values that belong to it, not just its entry in the
    // lists.
    EXPECT_EQ(package->GetTaggedValueCount(), 0);
    EXPECT_EQ(Manager.GetProjectDocument()->GetIncludedProfileCount(), 0);
    EXPECT_THROW(Manager.IncludeProfile("Other"), EProfileNotFound);
    EXPECT_EQ(Manager.GetProjectDocument()->GetIncludedProfileCount(), 0);
}

TEST_F(ProjectManagerTest, UpdateDocumentsNoticesOutsideChanges)
{
    WriteProject(Dir.Path() / "P.mvj", { "Alpha" }, true);
    EXPECT_FALSE(Manager.GetUnitDocumentAt(0)->IsChangedOutside());
    const fs::path unit = Dir.Path() / "Alpha.mvu";
    // Only the file's time moves, its bytes stay the same: the time alone is enough to count as an
    // outside change.
    fs::last_write_time(unit, fs::last_write_time(unit) + std::chrono::seconds(2));
    Manager.UpdateDocuments();
    // Each document is judged by its own file, so the project's document stays unmarked.
    EXPECT_TRUE(Manager.GetUnitDocumentAt(0)->IsChangedOutside());
    EXPECT_FALSE(Manager.GetProjectDocument()->IsChangedOutside());
}

} // namespace

namespace {

// The mask drops the file type and keeps the permission bits, so a read-only regular file gives
// plain 0444.
mode_t PermissionsOf(const fs::path& file)
{
    struct stat st { };
    EXPECT_EQ(::stat(file.c_str(), &st), 0) << file;
    return st.st_mode & 07777;
}

// However the project is reached, the backup beside the name it was opened by holds the bytes
// the file had before the save: a link is followed to the file it names, never copied as a
// link (which would show the new version).
TEST_F(ProjectManagerTest, TheBackupHoldsThePreviousBytesHoweverTheProjectIsReached)
{
    // /dev/shm stands in for another file system where it is one.
    const fs::path shared = fs::path("/dev/shm") / ("morvane-backup-" + std::to_string(::getpid()));
    struct stat here { };
    struct stat there { };
    // Different device numbers mean different file systems. Where they are equal, or the folder is
    // absent or not writable, the case that needs a second one is skipped.
    const bool otherFileSystem = ::stat(Dir.Path().c_str(), &here) == 0 && ::stat("/dev/shm", &there) == 0
        && here.st_dev != there.st_dev && ::access("/dev/shm", W_OK) == 0;
    struct Case {
        const char* Label;
        // Real is where the bytes lie and Opened is the name given to the manager. They are equal
        // when no link is involved.
        fs::path Real;
        fs::path Opened;
        fs::path LinkText; // empty: the file itself is opened
    };
    const Case cases[] = {
        { "plain file", Dir.Path() / "plain/P.mvj", Dir.Path() / "plain/P.mvj", "" },
        { "link in the same folder", Dir.Path() / "same/real.mvj", Dir.Path() / "same/P.mvj", "real.mvj" },
        { "relative link into another folder", Dir.Path() / "store/real.mvj", Dir.Path() / "linked/P.mvj",
            "../store/real.mvj" },
        { "link into another file system", shared / "real.mvj", Dir.Path() / "far/P.mvj",
            shared / "real.mvj" },
    };
    for (const Case& c : cases) {
        // Tests whether the path begins with the shared folder, which is true for the last case
        // only.
        if (c.Real.string().rfind(shared.string(), 0) == 0 && !otherFileSystem)
            continue; // no second file system here
        fs::create_directories(c.Real.parent_path());
        fs::create_directories(c.Opened.parent_path());
        // The project is made under its real name and closed first. The link is added afterwards,
        // so the manager meets it only on opening.
        WriteProject(c.Real, { "Alpha" }, false);
        ASSERT_TRUE(Manager.CloseProject());
        if (!c.LinkText.empty())
            fs::create_symlink(c.LinkText, c.Opened);
        Manager.OpenProject(c.Opened.string());
        // The backup is expected beside the link and named after it, for example far/P.~vj, and
        // not beside the file the link names.
        const fs::path backup = c.Opened.parent_path() / "P.~vj";
        // The first save makes the backup and the second has to replace it. The bytes are read
        // anew before each save, so the backup must always be exactly one save behind.
        for (int save = 1; save <= 2; ++save) {
            const std::string before = ReadText(c.Real);
            Touch();
            ASSERT_TRUE(Manager.SaveProject()) << c.Label;
            EXPECT_EQ(ReadText(backup), before) << c.Label << ", save " << save;
            EXPECT_NE(ReadText(c.Real), before) << c.Label << ", save " << save;
        }
        // The save writes through the link. If it replaced the link by a file, the real file would
        // silently stay old.
        EXPECT_EQ(fs::is_symlink(c.Opened), !c.LinkText.empty()) << c.Label;
        ASSERT_TRUE(Manager.CloseProject());
    }
    // Clearing up must not fail the test, also where the shared folder was never made.
    std::error_code ignored;
    fs::remove_all(shared, ignored);
}

TEST_F(ProjectManagerTest, TheBackupOfAUnitReachedThroughALinkHoldsItsPreviousBytes)
{
    WriteProject(Dir.Path() / "P.mvj", { "Alpha" }, true);
    // The unit file moves into a store, and a relative link stands in its place.
    fs::create_directory(Dir.Path() / "store");
    fs::rename(Dir.Path() / "Alpha.mvu", Dir.Path() / "store/Alpha.mvu");
    // The link's text counts from the folder the link lies in, not from the current folder.
    fs::create_symlink("store/Alpha.mvu", Dir.Path() / "Alpha.mvu");
    const std::string before = ReadText(Dir.Path() / "store/Alpha.mvu");
    PUMLPackage* alpha = FindPackage("Alpha");
    alpha->SetDocumentation("changed");
    Manager.GetUnitDocumentAt(0)->SetModified(true);
    ASSERT_TRUE(Manager.SaveUnit(alpha));
    // As with a project, the backup lies beside the link, while the new text arrives in the store
    // and the link itself survives.
    EXPECT_EQ(ReadText(Dir.Path() / "Alpha.~vu"), before);
    EXPECT_NE(ReadText(Dir.Path() / "store/Alpha.mvu").find("changed"), std::string::npos);
    EXPECT_TRUE(fs::is_symlink(Dir.Path() / "Alpha.mvu"));
}

// A save under a new name clears the read-only mark of the file it replaces; when the save
// fails (here the disk is full), the file keeps its mark and its bytes.
TEST_F(ProjectManagerTest, AFailedSaveUnderANewNameLeavesAReadOnlyFileAsItWas)
{
    WriteProject(Dir.Path() / "P.mvj", { "Alpha" }, true);
    PUMLPackage* alpha = FindPackage("Alpha");
    struct Case {
        const char* Label;
        const char* File;
        // Wraps three different calls in one shape, so that they share the same checks.
        std::function<void(const fs::path&)> Save;
    };
    const Case cases[] = {
        { "SaveProjectAs", "Copy.mvj", [&](const fs::path& file) { Manager.SaveProjectAs(file.string()); } },
        { "SaveUnitAs", "Copy.mvu", [&](const fs::path& file) { Manager.SaveUnitAs(alpha, file.string()); } },
        { "ExportModelFragment", "Copy.mvf",
            [&](const fs::path& file) { Manager.ExportModelFragment(alpha, file.string()); } },
    };
    for (const Case& c : cases) {
        const fs::path file = Dir.Write(c.File, "old");
        // Read-only for everybody, so that the mode afterwards can be compared exactly.
        ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
        {
            // Room for 64 bytes is too little for any of the three files. The limit ends with the
            // block, before the next round writes its own file.
            const TFileSizeLimit full(64);
            EXPECT_THROW(c.Save(file), Exception) << c.Label;
        }
        EXPECT_EQ(ReadText(file), "old") << c.Label;
        EXPECT_EQ(PermissionsOf(file), 0444u) << c.Label;
    }
    // The failed saves must not have renamed the documents either.
    EXPECT_EQ(Manager.GetProjectDocument()->GetFileName(), (Dir.Path() / "P.mvj").string());
    EXPECT_EQ(Manager.GetUnitDocumentAt(0)->GetFileName(), (Dir.Path() / "Alpha.mvu").string());
}

// A unit whose file is missing counts as modified and is written from memory before any file
// that lists it: opened again, a file listing a unit that is nowhere would lose its package.
TEST_F(ProjectManagerTest, AUnitWithoutAFileIsWrittenBeforeAnyFileThatListsIt)
{
    WriteProject(Dir.Path() / "P.mvj", { "Alpha", "Beta" }, true);
    const fs::path alphaFile = Dir.Path() / "Alpha.mvu";
    const std::string alpha = ReadText(alphaFile);
    const std::string project = ReadText(Dir.Path() / "P.mvj");
    ASSERT_FALSE(Manager.IsModified());

    // A folder in its place: no file, and none can be written; the project file is not either.
    fs::remove(alphaFile);
    fs::create_directory(alphaFile);
    // Nothing was changed in the model: the absence of a regular file alone makes the unit, and
    // with it the project, count as modified.
    EXPECT_TRUE(Manager.IsModified());
    EXPECT_TRUE(Manager.IsUnitsModified());
    Touch();
    // The unit is tried first and cannot be written, so the project file that lists it is not
    // written either. The same order keeps Q.mvj from coming into being.
    EXPECT_ANY_THROW(Manager.SaveProject());
    EXPECT_THROW(Manager.SaveProjectAs((Dir.Path() / "Q.mvj").string()), Exception);
    EXPECT_FALSE(fs::exists(Dir.Path() / "Q.mvj"));
    EXPECT_EQ(Manager.GetProjectDocument()->GetFileName(), (Dir.Path() / "P.mvj").string());
    EXPECT_EQ(ReadText(Dir.Path() / "P.mvj"), project);
    EXPECT_TRUE(Manager.IsModified());

    // Gone: written from memory, without the question a file that is there would raise.
    fs::remove(alphaFile);
    ASSERT_TRUE(Manager.SaveProjectAs((Dir.Path() / "Q.mvj").string()));
    // The same bytes as before the file was lost, so nothing of the unit depended on the file
    // still being there.
    EXPECT_EQ(ReadText(alphaFile), alpha);
    EXPECT_TRUE(Port.Requests.empty());
    EXPECT_FALSE(Manager.IsModified());

    // A unit written on its own first writes a sub-unit it lists that has no file.
    PUMLPackage* beta = FindPackage("Beta");
    PUMLPackage* inner = AddPackage(beta, "Inner");
    // Gives Inner a document and a file name but writes no file yet, so Beta is about to list a
    // file that does not exist.
    Manager.SeparateUnit(inner, (Dir.Path() / "Inner.mvu").string());
    const std::string betaFile = ReadText(Dir.Path() / "Beta.mvu");
    dynamic_cast<PUMLUnitDocument*>(beta->GetDocument())->SetModified(true);
    ASSERT_TRUE(Manager.SaveUnit(beta));
    // Only Beta was asked to be saved. Inner.mvu appears because a unit that is listed has to
    // exist before the file that lists it.
    EXPECT_TRUE(fs::is_regular_file(Dir.Path() / "Inner.mvu"));
    EXPECT_NE(ReadText(Dir.Path() / "Beta.mvu"), betaFile);

    // Saving every unit writes one whose file went, changed or not, and a deeper one first.
    fs::remove(alphaFile);
    fs::remove(Dir.Path() / "Inner.mvu");
    // No document was marked here. The two lost files alone are the reason for writing.
    Manager.SaveAllUnits();
    EXPECT_EQ(ReadText(alphaFile), alpha);
    EXPECT_TRUE(fs::is_regular_file(Dir.Path() / "Inner.mvu"));
    EXPECT_FALSE(Manager.IsUnitsModified());
}

// The project file deleted while the project is open counts as modified, as a unit does: a save
// with nothing changed writes it again from memory, and the close question sees it.
TEST_F(ProjectManagerTest, AProjectWhoseFileWasDeletedIsWrittenByTheNextSave)
{
    WriteProject(Dir.Path() / "P.mvj", { "Alpha" }, true);
    const fs::path projectFile = Dir.Path() / "P.mvj";
    const std::string project = ReadText(projectFile);
    ASSERT_FALSE(Manager.IsModified());

    // A folder in its place cannot be written over.
    fs::remove(projectFile);
    fs::create_directory(projectFile);
    EXPECT_TRUE(Manager.IsModified());
    // The loss concerns the project file only. The units still have their files and do not count
    // as modified.
    EXPECT_FALSE(Manager.IsUnitsModified());
    // The folder is neither removed nor written into, and the project goes on counting as
    // modified.
    EXPECT_ANY_THROW(Manager.SaveProject());
    EXPECT_TRUE(fs::is_directory(projectFile));
    EXPECT_TRUE(Manager.IsModified());

    fs::remove(projectFile);
    bool asked = false;
    Manager.OnCloseQuery = [&](PProjectManager&, bool& canClose) {
        asked = true;
        canClose = false;
    };
    EXPECT_FALSE(Manager.CloseProject());
    EXPECT_TRUE(asked);
    Manager.OnCloseQuery = nullptr;
    // Nothing was marked since the last save, so only the absent file makes this write happen. No
    // question is asked on the way.
    ASSERT_TRUE(Manager.SaveProject());
    EXPECT_EQ(ReadText(projectFile), project);
    EXPECT_FALSE(Manager.IsModified());
    EXPECT_TRUE(Port.Requests.empty());
}

} // namespace

namespace {

// A folder is read in no fixed order, so the names are sorted to make two lists comparable.
// Comparing them before and after a step reveals temporary files left behind.
std::vector<std::string> FolderEntries(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The backup step does nothing where the backup would be the file itself: "x\0.mvj" is "x" to
// the system, and so is its backup name "x\0.~vj"; removing the old backup would remove "x".
TEST_F(ProjectManagerTest, NoBackupIsMadeWhereTheBackupWouldBeTheFileItself)
{
    const fs::path file = Dir.Write("x", "the user's own");
    // The length 6 keeps the zero character inside the string; without it the text would end after
    // "x". The system stops at that zero, so the file and its backup name are one file.
    MakeBackupCopy((Dir.Path() / std::string("x\0.mvj", 6)).string(), ".mvj", ".~vj");
    EXPECT_EQ(ReadText(file), "the user's own");
    EXPECT_EQ(FolderEntries(Dir.Path()), std::vector<std::string> { "x" });

    // A backup that is a second name of the file already holds its bytes and stays.
    const fs::path project = Dir.Write("P.mvj", "saved");
    // Two names for one file. Removing or rewriting the backup here could gain nothing, as it
    // already has the bytes to be kept.
    fs::create_hard_link(project, Dir.Path() / "P.~vj");
    MakeBackupCopy(project.string(), ".mvj", ".~vj");
    EXPECT_EQ(ReadText(Dir.Path() / "P.~vj"), "saved");
    EXPECT_EQ(ReadText(project), "saved");
}

// A save refused for want of room leaves the older backup as it was, since nothing newer was
// saved, and leaves nothing else behind; the save that then goes through makes the saved file
// the backup.
TEST_F(ProjectManagerTest, AFailedSaveLeavesTheOlderBackupAsItWas)
{
    WriteProject(Dir.Path() / "P.mvj", { "Alpha" }, true);
    PUMLPackage* alpha = FindPackage("Alpha");
    // Adds a character each time, so that every save has new bytes to write and the comparison
    // with the old ones means something.
    const auto touchUnit = [&] {
        alpha->SetDocumentation(alpha->GetDocumentation() + "+");
        Manager.GetUnitDocumentAt(0)->SetModified(true);
    };
    // Change makes the document differ, and Save runs once under the limit and once without it.
    // File and Backup are the names both runs are checked by.
    struct Case {
        const char* Label;
        const char* File;
        const char* Backup;
        std::function<void()> Change;
        std::function<void()> Save;
    };
    // The order counts: the last two cases move the project and the unit to new files, so the
    // cases that rely on the original names come before them.
    const Case cases[] = {
        { "SaveProject", "P.mvj", "P.~vj", [&] { Touch(); }, [&] { Manager.SaveProject(); } },
        { "SaveAllUnits", "Alpha.mvu", "Alpha.~vu", touchUnit, [&] { Manager.SaveAllUnits(); } },
        { "SaveUnit", "Alpha.mvu", "Alpha.~vu", touchUnit, [&] { Manager.SaveUnit(alpha); } },
        { "SaveProjectAs over a file", "Copy.mvj", "Copy.~vj", [&] { Touch(); },
            [&] { Manager.SaveProjectAs((Dir.Path() / "Copy.mvj").string()); } },
        { "SaveUnitAs over a file", "Copy.mvu", "Copy.~vu", touchUnit,
            [&] { Manager.SaveUnitAs(alpha, (Dir.Path() / "Copy.mvu").string()); } },
    };
    for (const Case& c : cases) {
        const fs::path file = Dir.Path() / c.File;
        const fs::path backup = Dir.Path() / c.Backup;
        // The targets of the two "over a file" cases do not exist yet. They get a content of their
        // own, which the later backup must show.
        if (!fs::exists(file))
            Dir.Write(c.File, "the file before");
        Dir.Write(c.Backup, "the older backup");
        const std::string before = ReadText(file);
        // Taken after the files above are written and before the save, so that a partly written
        // temporary file would show up as an extra name.
        const std::vector<std::string> entries = FolderEntries(Dir.Path());
        c.Change();
        {
            // Both the saved file and a fresh backup would need more than this. The older backup
            // must therefore not be given up before the new file is complete.
            const TFileSizeLimit full(64);
            EXPECT_THROW(c.Save(), Exception) << c.Label;
        }
        EXPECT_EQ(ReadText(backup), "the older backup") << c.Label;
        EXPECT_EQ(ReadText(file), before) << c.Label;
        EXPECT_EQ(FolderEntries(Dir.Path()), entries) << c.Label;

        // The same save again, without a new change: the failed one must have left the document
        // modified, or nothing would be written now.
        c.Save();
        // The older backup now gives way to the content the file had before this save.
        EXPECT_EQ(ReadText(backup), before) << c.Label;
        EXPECT_NE(ReadText(file), before) << c.Label;
    }
}

} // namespace
