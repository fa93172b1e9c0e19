/*
 * Runs the project manager's COM object against real files in a temporary folder. The fixture
 * holds that object, and its helpers turn out-parameters into plain values. Where a call raises a
 * message box, a port created by the test answers it, so a declined question, or a box nobody can
 * see, comes back as a failed HRESULT with an error text. Several tests share one shape: a table
 * of calls is run from one state, and after each failure the project, its files or its units are
 * compared with what they were before.
 */
#include "appcore/application/morvane_application.h"
#include "appcore/project/approach_manager.h"
#include "appcore/project/framework_manager.h"
#include "automation/tests/automation_fixture.h"
#include "framework/model/model.h"
#include "framework/views/diagram_view.h"
#include "nls/messages/message_table.h"
#include "platform/files/file_io.h"
#include "platform/mcom/wide_string.h"
#include "platform/testing/temp_dir.h"
#include "platform/ui/message_port.h"
#include "platform/ui/recording_message_port.h"
#include "umlmodel/generated/uml_diagram.h"
#include "umlmodel/generated/uml_package.h"
#include "umlmodel/generated/uml_project.h"
#include "umlmodel/uml_project_document.h"
#include "umlmodel/uml_unit_document.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>

using namespace MORVANE;

namespace {

class ProjectManagerAutoTest : public AutomationTest {
protected:
    void SetUp() override
    {
        AutomationTest::SetUp();
        Application = NewApplicationObject();
        ASSERT_TRUE(Application);
        ASSERT_EQ(Application->get_ProjectManager(Projects.Receive()), S_OK);
    }
    // The project manager is released before the application object it came from, and both before
    // the base fixture ends.
    void TearDown() override
    {
        Projects = nullptr;
        Application = nullptr;
        AutomationTest::TearDown();
    }

    std::string File(const char* name) const { return (Dir.Path() / name).string(); }
    static WideString Text(const std::string& text) { return WideString(text); }
    // The checks here and in the next helpers are EXPECT, not ASSERT, since ASSERT needs a
    // function returning void. A failed read is reported and the start value returned.
    std::string FileName()
    {
        WideString name;
        EXPECT_EQ(Projects->get_FileName(name.Receive()), S_OK);
        return name.ToUtf8();
    }
    // Compared with VARIANT_FALSE because the true value of a VARIANT_BOOL is -1, not 1.
    bool Modified()
    {
        VARIANT_BOOL modified = VARIANT_FALSE;
        EXPECT_EQ(Projects->get_Modified(&modified), S_OK);
        return modified != VARIANT_FALSE;
    }
    int32_t UnitCount()
    {
        int32_t count = -1;
        EXPECT_EQ(Projects->GetUnitDocumentCount(&count), S_OK);
        return count;
    }
    // The object behind the wrapper, or nullptr with no project open. The pointer is borrowed and
    // good for comparing identities while that project is open.
    PObject* ProjectRead()
    {
        ComPtr<IUMLProject> project;
        EXPECT_EQ(Projects->get_Project(project.Receive()), S_OK);
        return ObjectOf(project.Get());
    }

    // The project saved as "p.mvj" with the package Sales stored in the unit "Sales.mvu".
    ComPtr<IUMLUnitDocument> SavedWithAUnit()
    {
        PModel* package = Create("Package", "Sales");
        ComPtr<IUMLUnitDocument> unit;
        EXPECT_EQ(Projects->SaveProjectAs(Text(File("p.mvj")).Get()), S_OK);
        EXPECT_EQ(Projects->SeparateUnit(
                      Wrap<IUMLPackage>(package).Get(), Text(File("Sales.mvu")).Get(), unit.Receive()),
            S_OK);
        // The second save writes the reference to the unit into the project file; the first ran
        // before the unit existed.
        EXPECT_EQ(Projects->SaveProject(), S_OK);
        return unit;
    }

    TempDir Dir;
    ComPtr<IMorvaneApplication> Application;
    ComPtr<IProjectManager> Projects;
};

// Follows one project through its states: no file name, saved, changed and saved again. Creating a
// class is enough to set Modified, and SaveProject writes to the name given earlier.
TEST_F(ProjectManagerAutoTest, SavingUnderANameReportsTheFileAndTheModifiedState)
{
    EXPECT_EQ(ProjectRead(), Project);
    EXPECT_EQ(FileName(), "");
    ASSERT_EQ(Projects->SaveProjectAs(Text(File("p.mvj")).Get()), S_OK);
    EXPECT_EQ(FileName(), File("p.mvj"));
    EXPECT_FALSE(Modified());
    Create("Class", "Order");
    EXPECT_TRUE(Modified());
    ASSERT_EQ(Projects->SaveProject(), S_OK);
    EXPECT_FALSE(Modified());
    ComPtr<IUMLProjectDocument> document;
    ASSERT_EQ(Projects->get_ProjectDocument(document.Receive()), S_OK);
    EXPECT_EQ(ObjectOf(document.Get()), App->GetProjectDocument());
}

// With no project open each read still answers S_OK, with a null document, a null project, an
// empty name and 0 units, so a client tells the state from the values rather than from an error.
TEST_F(ProjectManagerAutoTest, WithoutAProjectReadsAnswerNothing)
{
    ASSERT_EQ(Projects->CloseProject(), S_OK);
    ComPtr<IUMLProjectDocument> document;
    ASSERT_EQ(Projects->get_ProjectDocument(document.Receive()), S_OK);
    EXPECT_FALSE(document);
    EXPECT_EQ(ProjectRead(), nullptr);
    EXPECT_EQ(FileName(), "");
    EXPECT_EQ(UnitCount(), 0);
}

// A close refused fails the new, open or close that needed it, and the project stays open:
// with the question the user declined, or, when the close asked nothing the user declined (the
// Save As dialog cancelled after Yes, a save that failed), with that the project stayed open.
TEST_F(ProjectManagerAutoTest, ARefusedCloseFailsTheCallAndKeepsTheProject)
{
    // Saved first, so that the OpenProject row below has a file to open.
    ASSERT_EQ(Projects->SaveProjectAs(Text(File("p.mvj")).Get()), S_OK);
    TRecordingMessagePort port;
    const std::string question = MessageText(TMessageKey::QUERY_SAVE_MODIFICATION);
    // As the window's close query asks: Yes saves, No closes unsaved, Cancel keeps the project.
    const auto asking = [&](PMorvaneApplication&, bool& canClose) {
        // mrCancel gives canClose false and stops the close; mrNo gives true, which the last part
        // of this test relies on.
        canClose = AskQuestion(question, true) != TModalResult::mrCancel;
    };
    const auto refusingUnasked = [](PMorvaneApplication&, bool& canClose) { canClose = false; };
    struct Refusal {
        const char* Name;
        PMorvaneApplication::CloseQueryEvent Query;
        std::string Failure;
    };
    const Refusal refusals[] = {
        { "declined", asking, FormatMessageText(TMessageKey::ERR_QUESTION_DECLINED, { question }) },
        { "unasked", refusingUnasked, MessageText(TMessageKey::ERR_PROJECT_NOT_CLOSED) },
    };
    // Each of these has to close the open project first, so one refused close must fail them all
    // alike.
    const std::pair<const char*, std::function<HRESULT()>> members[] = {
        { "CloseProject", [&] { return Projects->CloseProject(); } },
        { "NewProject", [&] { return Projects->NewProject(); } },
        { "NewProjectByApproach", [&] { return Projects->NewProjectByApproach(Text("").Get()); } },
        { "OpenProject", [&] { return Projects->OpenProject(Text(File("p.mvj")).Get()); } },
    };
    for (const Refusal& refusal : refusals)
        for (const auto& [member, call] : members) {
            App->OnProjectCloseQuery = refusal.Query;
            // Set again before each call, so each row starts with one answer, whether or not the
            // row before used its own.
            port.Answers = { TModalResult::mrCancel };
            EXPECT_EQ(call(), E_UNEXPECTED) << refusal.Name << " " << member;
            EXPECT_EQ(ErrorText(), refusal.Failure) << refusal.Name << " " << member;
            EXPECT_EQ(ProjectRead(), Project) << refusal.Name << " " << member;
        }

    // Answered No, the close goes on.
    App->OnProjectCloseQuery = asking;
    port.Answers = { TModalResult::mrNo };
    EXPECT_EQ(Projects->CloseProject(), S_OK);
    EXPECT_EQ(ProjectRead(), nullptr);
    // The query refers to the local question text, so it is taken off the application before that
    // goes out of scope.
    App->OnProjectCloseQuery = nullptr;
}

// Every other member that asks the user fails when the user declines (answers No): a save that
// would drop the units whose files could not be read, a delete of a unit's package. Nothing is
// written or deleted.
TEST_F(ProjectManagerAutoTest, AQuestionTheUserDeclinesFailsTheCallThatAskedIt)
{
    // Sales in "Sales.mvu" holding Inner in "Inner.mvu", Parts in "Parts.mvu"; the files of
    // Inner and Parts gone when the project opens again.
    PModel* sales = Create("Package", "Sales");
    PModel* inner = Create("Package", "Inner", sales);
    PModel* parts = Create("Package", "Parts");
    ASSERT_EQ(Projects->SaveProjectAs(Text(File("p.mvj")).Get()), S_OK);
    // Sales is split off before Inner, so Inner becomes a unit inside a unit: Sales.mvu refers to
    // Inner.mvu, while p.mvj refers to Sales.mvu and Parts.mvu.
    for (const auto& [package, name] : { std::pair { sales, "Sales.mvu" }, std::pair { inner, "Inner.mvu" },
             std::pair { parts, "Parts.mvu" } })
        ASSERT_NE(App->SeparateUnit(dynamic_cast<PUMLPackage*>(package), File(name)), nullptr) << name;
    // The files must name their units before two of those are removed: SaveProject covers the
    // project file and SaveAllUnits the unit files.
    ASSERT_EQ(Projects->SaveProject(), S_OK);
    ASSERT_EQ(Projects->SaveAllUnits(), S_OK);
    std::filesystem::remove(File("Inner.mvu"));
    std::filesystem::remove(File("Parts.mvu"));
    // Created before the open, since a unit file that is missing raises a box.
    TRecordingMessagePort port;
    ASSERT_EQ(Projects->OpenProject(Text(File("p.mvj")).Get()), S_OK);
    // Sales alone was read; the two whose files are gone are not listed.
    ASSERT_EQ(UnitCount(), 1);
    // The open made new objects, so Project and sales are looked up again. Pointers from before
    // the open must not be used, and inner and parts are not.
    Project = App->GetProject();
    sales = Project->FindByRelativePathname("Sales");
    ASSERT_NE(sales, nullptr);
    // Gives both the project and the Sales unit something unsaved, so a save that went ahead would
    // change their files.
    Create("Class", "Unsaved", Project);
    Create("Class", "Unsaved", sales);
    ComPtr<IUMLUnitDocument> salesUnit;
    ASSERT_EQ(Projects->GetUnitDocumentAt(0, salesUnit.Receive()), S_OK);
    const std::string project = ReadFileBytes(File("p.mvj"));
    const std::string salesFile = ReadFileBytes(File("Sales.mvu"));
    const ComPtr<IModel> salesModel = Wrap<IModel>(sales);

    // One call that asks a question. Asks must occur in the question's text: a save of the project
    // names Parts.mvu, whose reference is in the project file, and a save of the Sales unit names
    // Inner.mvu.
    struct Member {
        const char* Name;
        // What the question names.
        std::string Asks;
        std::function<HRESULT()> Call;
    };
    const Member members[] = {
        { "SaveProject", "Parts.mvu", [&] { return Projects->SaveProject(); } },
        { "SaveProjectAs", "Parts.mvu", [&] { return Projects->SaveProjectAs(Text(File("q.mvj")).Get()); } },
        { "SaveAllUnits", "Inner.mvu", [&] { return Projects->SaveAllUnits(); } },
        { "IDocument.Save", "Inner.mvu", [&] { return salesUnit->Save(); } },
        { "IDocument.SaveAs", "Inner.mvu", [&] { return salesUnit->SaveAs(Text(File("S.mvu")).Get()); } },
        { "DeleteModel", MessageText(TMessageKey::QUERY_DELETE_UNITS),
            [&] { return Application->DeleteModel(salesModel.Get()); } },
        { "DeleteSelectedModels", MessageText(TMessageKey::QUERY_DELETE_UNITS),
            [&] {
                // The selection is set inside the lambda because this call takes no element and
                // deletes whatever is selected at that moment.
                App->SelectModel(sales);
                return Application->DeleteSelectedModels();
            } },
        { "DeleteSelectedModelsAndViews", MessageText(TMessageKey::QUERY_DELETE_UNITS),
            [&] {
                App->SelectModel(sales);
                return Application->DeleteSelectedModelsAndViews();
            } },
    };
    for (const Member& member : members) {
        port.Requests.clear();
        port.Answers = { TModalResult::mrNo };
        EXPECT_EQ(member.Call(), E_UNEXPECTED) << member.Name;
        ASSERT_EQ(port.Requests.size(), 1u) << member.Name;
        const std::string& question = port.Requests[0].Text;
        EXPECT_NE(question.find(member.Asks), std::string::npos) << member.Name << ": " << question;
        // The client gets the whole question inside the error text, so it can see what was
        // declined.
        EXPECT_EQ(ErrorText(), FormatMessageText(TMessageKey::ERR_QUESTION_DECLINED, { question }))
            << member.Name;
        // The checks from here on cover the ways a row could have gone ahead: rewritten files, new
        // files, a deleted package and a dropped unit.
        EXPECT_EQ(ReadFileBytes(File("p.mvj")), project) << member.Name;
        EXPECT_EQ(ReadFileBytes(File("Sales.mvu")), salesFile) << member.Name;
        EXPECT_FALSE(std::filesystem::exists(File("q.mvj"))) << member.Name;
        EXPECT_FALSE(std::filesystem::exists(File("S.mvu"))) << member.Name;
        EXPECT_EQ(sales->GetOwner(), Project) << member.Name;
        EXPECT_EQ(UnitCount(), 1) << member.Name;
    }

    // Answered Yes, the save goes on and drops the unit.
    port.Answers = { TModalResult::mrYes };
    // Declining kept the reference to Parts.mvu; agreeing lets the save leave it out of p.mvj for
    // good.
    EXPECT_EQ(Projects->SaveProject(), S_OK);
    EXPECT_EQ(ReadFileBytes(File("p.mvj")).find("Parts.mvu"), std::string::npos);
}

TEST_F(ProjectManagerAutoTest, NewAndOpenReplaceTheProject)
{
    Create("Class", "Kept");
    ASSERT_EQ(Projects->SaveProjectAs(Text(File("p.mvj")).Get()), S_OK);

    // An unknown approach name is no error: the result is an empty project titled "Untitled".
    ASSERT_EQ(Projects->NewProjectByApproach(Text("no such approach").Get()), S_OK);
    const auto* fresh = dynamic_cast<PUMLProject*>(ProjectRead());
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->GetTitle(), "Untitled");
    EXPECT_EQ(fresh->MOF_GetCollectionCount("OwnedElements"), 0);

    ASSERT_EQ(Projects->OpenProject(Text(File("p.mvj")).Get()), S_OK);
    const auto* opened = dynamic_cast<PUMLProject*>(ProjectRead());
    ASSERT_NE(opened, nullptr);
    EXPECT_NE(opened->FindByRelativePathname("Kept"), nullptr);
    // Opening starts with an empty history, so the count of 1 at the end is the class "Unsaved"
    // alone.
    EXPECT_EQ(UndoCount(), 0);

    // A file that is not there is refused before the open project is closed: nothing is lost.
    Create("Class", "Unsaved", App->GetProject());
    EXPECT_EQ(Projects->OpenProject(Text(File("missing.mvj")).Get()), E_UNEXPECTED);
    EXPECT_NE(ErrorText().find("missing.mvj"), std::string::npos) << ErrorText();
    const auto* still = dynamic_cast<PUMLProject*>(ProjectRead());
    // Compares the pointers: the project must be the very object opened above, not one read again.
    ASSERT_EQ(still, opened);
    EXPECT_NE(still->FindByRelativePathname("Unsaved"), nullptr);
    EXPECT_EQ(UndoCount(), 1);
}

// A file that is there but cannot be opened as a project is refused as a missing one is,
// before the open project is closed.
TEST_F(ProjectManagerAutoTest, AFileThatIsNoProjectKeepsTheOpenProject)
{
    // Opening a pipe for reading normally blocks until a writer comes, so a call that tried to
    // read it would hang the test; it has to be refused without that.
    ASSERT_EQ(mkfifo(File("pipe.mvj").c_str(), 0600), 0);
    std::filesystem::create_directories(File("folder.mvj"));
    Dir.Write("text.mvj", "not a model at all");
    // Well-formed XML, but its root is a unit, not a project.
    Dir.Write("unit.mvj", "<KVR:UNIT xmlns:KVR=\"urn:morvane:model\"><KVR:HEADER/><KVR:BODY/></KVR:UNIT>");
    Create("Class", "Unsaved", App->GetProject());
    const int steps = UndoCount();
    for (const char* name : { "pipe.mvj", "folder.mvj", "text.mvj", "unit.mvj" }) {
        EXPECT_EQ(Projects->OpenProject(Text(File(name)).Get()), E_UNEXPECTED) << name;
        EXPECT_NE(ErrorText(), "") << name;
        const auto* still = dynamic_cast<PUMLProject*>(ProjectRead());
        ASSERT_EQ(still, Project) << name;
        EXPECT_NE(still->FindByRelativePathname("Unsaved"), nullptr) << name;
        EXPECT_EQ(UndoCount(), steps) << name;
    }
}

TEST_F(ProjectManagerAutoTest, UnitsAreSeparatedListedAndMergedBack)
{
    PModel* package = Create("Package", "Sales");
    ASSERT_EQ(Projects->SaveProjectAs(Text(File("p.mvj")).Get()), S_OK);
    const ComPtr<IUMLPackage> wrapped = Wrap<IUMLPackage>(package);

    ComPtr<IUMLUnitDocument> unit;
    ASSERT_EQ(Projects->SeparateUnit(wrapped.Get(), Text(File("Sales.mvu")).Get(), unit.Receive()), S_OK);
    ASSERT_TRUE(unit);
    ASSERT_EQ(UnitCount(), 1);
    ComPtr<IUMLUnitDocument> listed;
    ASSERT_EQ(Projects->GetUnitDocumentAt(0, listed.Receive()), S_OK);
    // The objects behind the wrappers are compared, so the test does not depend on getting the
    // same wrapper twice.
    EXPECT_EQ(ObjectOf(listed.Get()), ObjectOf(unit.Get()));
    VARIANT_BOOL unitsModified = VARIANT_TRUE;
    ASSERT_EQ(Projects->get_UnitsModified(&unitsModified), S_OK);
    EXPECT_EQ(unitsModified, VARIANT_FALSE);

    ComPtr<IUMLUnitDocument> none;
    EXPECT_EQ(Projects->GetUnitDocumentAt(1, none.Receive()), E_UNEXPECTED);
    EXPECT_EQ(ErrorText(), "List index out of bounds (1)");

    ASSERT_EQ(Projects->MergeUnit(wrapped.Get()), S_OK);
    EXPECT_EQ(UnitCount(), 0);
}

// A document whose file was deleted outside the program holds what is only in memory: its own
// Modified says so as the project manager's does, until a save writes the file again.
TEST_F(ProjectManagerAutoTest, ADocumentWhoseFileWasDeletedReadsAsModifiedUntilSaved)
{
    const ComPtr<IUMLUnitDocument> unit = SavedWithAUnit();
    ASSERT_TRUE(unit);
    ComPtr<IUMLProjectDocument> project;
    ASSERT_EQ(Projects->get_ProjectDocument(project.Receive()), S_OK);
    const auto documentModified = [](IDocument* document) {
        VARIANT_BOOL modified = VARIANT_FALSE;
        EXPECT_EQ(document->get_Modified(&modified), S_OK);
        return modified != VARIANT_FALSE;
    };
    ASSERT_FALSE(Modified());

    // The unit comes first. SaveProject alone must bring back either file, the unit's as well as
    // the project's own.
    for (const char* name : { "Sales.mvu", "p.mvj" }) {
        // The name is compared through std::string, as comparing two const char* would compare
        // addresses. The cast gives both branches of the conditional one type.
        IDocument* document
            = name == std::string("p.mvj") ? static_cast<IDocument*>(project.Get()) : unit.Get();
        std::filesystem::remove(File(name));
        EXPECT_TRUE(documentModified(document)) << name;
        EXPECT_TRUE(Modified()) << name;
        ASSERT_EQ(Projects->SaveProject(), S_OK) << name;
        EXPECT_TRUE(std::filesystem::is_regular_file(File(name))) << name;
        EXPECT_FALSE(documentModified(document)) << name;
        EXPECT_FALSE(Modified()) << name;
    }
}

// A port with nobody to show a box to, as the program's while its window is hidden: a client's
// call that runs takes the box; the program's own boxes, outside any, are shown.
class TNobodyToAsk : public PMessagePort {
public:
    // Puts itself in place on construction and restores the previous port on destruction, so such
    // ports must be nested: the last one made is the first to go.
    TNobodyToAsk()
        : FPrevious(GetMessagePort())
    {
        SetMessagePort(this);
    }
    ~TNobodyToAsk() override { SetMessagePort(FPrevious); }

    TModalResult ShowMessage(const TMessageRequest& request) override
    {
        // The innermost call gets the text, so with nested calls the box is laid to the one
        // running at that moment.
        if (TClientCall* call = TClientCall::Innermost())
            call->Keep(request.Text);
        else
            Shown.push_back(request.Text);
        // Returns the request's default result, so the code that raised the box can go on without
        // waiting.
        return DefaultResultOf(request);
    }

    std::vector<std::string> Shown;

private:
    PMessagePort* FPrevious;
};

// A box raised in a client's call that nobody can see is that call's failure, once the call has
// gone on as after the box: the project opens without the unit whose file is missing.
TEST_F(ProjectManagerAutoTest, ABoxNobodyCanSeeIsTheFailureOfTheClientsCall)
{
    ASSERT_TRUE(SavedWithAUnit());
    std::filesystem::remove(File("Sales.mvu"));

    TNobodyToAsk boxes;
    // The call fails and yet has done its work: the error text names the missing unit, while the
    // checks after it find the project open under its file name, with no unit.
    EXPECT_EQ(Projects->OpenProject(Text(File("p.mvj")).Get()), E_UNEXPECTED);
    EXPECT_EQ(ErrorText(), FormatMessageText(TMessageKey::ERR_FILE_LOADING_FAILED, { "Sales.mvu" }));
    EXPECT_EQ(FileName(), File("p.mvj"));
    EXPECT_NE(ProjectRead(), nullptr);
    EXPECT_EQ(UnitCount(), 0);
    EXPECT_TRUE(boxes.Shown.empty());

    // A call that raises none answers as ever; the program's own boxes are shown.
    EXPECT_EQ(Application->ClearHistory(), S_OK);
    // No client's call is running here, so the box takes the other branch of the port.
    ShowErrorBox("the program's own");
    EXPECT_EQ(boxes.Shown, std::vector<std::string> { "the program's own" });
}

TEST_F(ProjectManagerAutoTest, PackageArgumentsAreCheckedBeforeAnythingHappens)
{
    // Deleted, then freed with the history by the save.
    PModel* gone = Create("Package", "Gone");
    // The wrapper is taken while the package still exists and held past its end, which gives a
    // reference to nothing.
    const ComPtr<IUMLPackage> goneWrapper = Wrap<IUMLPackage>(gone);
    App->DeleteModel(gone);
    // A project can be passed where a package is expected, but it cannot be made a unit or merged,
    // so both calls below refuse it with the same message.
    const ComPtr<IUMLPackage> project = Wrap<IUMLPackage>(Project);
    ASSERT_EQ(Projects->SaveProjectAs(Text(File("p.mvj")).Get()), S_OK);

    // An ended package is refused as its own members refuse it.
    ComPtr<IUMLUnitDocument> unit;
    EXPECT_EQ(
        Projects->SeparateUnit(goneWrapper.Get(), Text(File("g.mvu")).Get(), unit.Receive()), E_UNEXPECTED);
    EXPECT_EQ(ErrorText(), "The object of this automation object no longer exists");
    EXPECT_FALSE(unit);
    EXPECT_FALSE(std::filesystem::exists(File("g.mvu")));
    EXPECT_EQ(Projects->SeparateUnit(nullptr, Text(File("n.mvu")).Get(), unit.Receive()), E_UNEXPECTED);
    EXPECT_EQ(ErrorText(), "A package is required");
    EXPECT_EQ(Projects->SeparateUnit(project.Get(), Text(File("p.mvu")).Get(), unit.Receive()), E_UNEXPECTED);
    EXPECT_EQ(ErrorText(), MessageText(TMessageKey::ERR_IMPROPER_ELEMENET));
    EXPECT_EQ(Projects->MergeUnit(project.Get()), E_UNEXPECTED);
    EXPECT_EQ(ErrorText(), MessageText(TMessageKey::ERR_IMPROPER_ELEMENET));
    EXPECT_EQ(UnitCount(), 0);
    EXPECT_EQ(
        Projects->SaveProjectAs(Text((Dir.Path() / "no folder" / "p.mvj").string()).Get()), E_UNEXPECTED);
    EXPECT_EQ(ErrorText(), MessageText(TMessageKey::ERR_DIRECTORY_NOT_FOUND));
    EXPECT_EQ(FileName(), File("p.mvj"));
}

TEST_F(ProjectManagerAutoTest, AnOpenedUnitIsTheLastListed)
{
    PModel* package = Create("Package", "Sales");
    Create("Class", "Order", package);
    ASSERT_EQ(Projects->SaveProjectAs(Text(File("p.mvj")).Get()), S_OK);
    ComPtr<IUMLUnitDocument> unit;
    ASSERT_EQ(Projects->SeparateUnit(
                  Wrap<IUMLPackage>(package).Get(), Text(File("Sales.mvu")).Get(), unit.Receive()),
        S_OK);
    unit = nullptr;

    ASSERT_EQ(Projects->NewProject(), S_OK);
    // The fixture's pointer still names the closed project, so it is renewed before elements are
    // made for the new one.
    Project = App->GetProject();
    PModel* base = Create("Package", "Base");
    ComPtr<IUMLUnitDocument> opened;
    ASSERT_EQ(
        Projects->OpenUnit(Wrap<IUMLPackage>(base).Get(), Text(File("Sales.mvu")).Get(), opened.Receive()),
        S_OK);
    ASSERT_TRUE(opened);
    ComPtr<IUMLUnitDocument> last;
    // A client finds the unit it has just opened at count - 1; here one unit is listed, so that is
    // index 0.
    ASSERT_EQ(Projects->GetUnitDocumentAt(UnitCount() - 1, last.Receive()), S_OK);
    EXPECT_EQ(ObjectOf(last.Get()), ObjectOf(opened.Get()));
    EXPECT_NE(App->GetProject()->FindByRelativePathname("Base::Sales::Order"), nullptr);
    // Opening a unit leaves nothing to undo, not even the creation of Base just before it.
    EXPECT_EQ(UndoCount(), 0);
}

TEST_F(ProjectManagerAutoTest, ModelFragmentsGoOutAndComeBack)
{
    PModel* package = Create("Package", "Sales");
    Create("Class", "Order", package);
    ASSERT_EQ(
        Projects->ExportModelFragment(Wrap<IUMLPackage>(package).Get(), Text(File("Sales.mvf")).Get()), S_OK);
    PModel* target = Create("Package", "Copy");
    ASSERT_EQ(
        Projects->ImportModelFragment(Wrap<IUMLPackage>(target).Get(), Text(File("Sales.mvf")).Get()), S_OK);
    // The fragment carries the package itself, not just its contents, so a whole Sales appears
    // inside Copy.
    EXPECT_NE(Project->FindByRelativePathname("Copy::Sales::Order"), nullptr);
}

TEST_F(ProjectManagerAutoTest, RegisteredFrameworksAreListedByTheNamesImportTakes)
{
    // A minimal framework whose registered key "Key", NAME "Lib" and DISPLAYNAME "Lib types" all
    // differ, so the test can tell which one is listed.
    const auto file = Dir.Write("fw/lib.xml",
        "<?xml version=\"1.0\"?><MORVANEFRAMEWORK><HEADER><NAME>Lib</NAME><DISPLAYNAME>Lib types"
        "</DISPLAYNAME></HEADER></MORVANEFRAMEWORK>");
    ASSERT_TRUE(
        GlobalFrameworkManager()->AddFramework("Key", (Dir.Path() / "fw").string(), "", file.string()));
    int32_t frameworks = -1;
    ASSERT_EQ(Projects->GetAvailableFrameworkCount(&frameworks), S_OK);
    ASSERT_EQ(frameworks, 1);
    WideString name;
    ASSERT_EQ(Projects->GetAvailableFrameworkAt(0, name.Receive()), S_OK);
    EXPECT_EQ(name.ToUtf8(), "Lib");
    // The listed name is passed straight back to the import; the project serves as a package here,
    // though it cannot be made a unit.
    EXPECT_EQ(Projects->ImportFramework(Wrap<IUMLPackage>(Project).Get(), name.Get()), S_OK);
    EXPECT_EQ(Projects->ImportFramework(nullptr, name.Get()), E_UNEXPECTED);

    WideString none;
    EXPECT_EQ(Projects->GetAvailableFrameworkAt(1, none.Receive()), E_UNEXPECTED);
    EXPECT_EQ(ErrorText(), "List index out of bounds (1)");
    int32_t approaches = -1;
    ASSERT_EQ(Projects->GetAvailableApproachCount(&approaches), S_OK);
    EXPECT_EQ(approaches, GlobalApproachManager()->GetAvailableApproachCount());
    // The count itself is the first index past the end, whatever the number of approaches
    // available.
    EXPECT_EQ(Projects->GetAvailableApproachAt(approaches, none.Receive()), E_UNEXPECTED);
    EXPECT_EQ(ErrorText(), "List index out of bounds (" + std::to_string(approaches) + ")");
}

} // namespace

namespace {

// Names in the folder itself, not below it. They are sorted because directory_iterator gives no
// fixed order, and the test compares two such lists.
std::vector<std::string> FolderEntries(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Every member that takes a file name refuses one holding a NUL ("x\0.mvj" is "x" to the
// system) or any other character below U+0020 or U+007F: the file "x" beside it stays as it
// was, and nothing is written.
TEST_F(ProjectManagerAutoTest, AFileNameHoldingAControlCharacterIsRefusedByEveryMember)
{
    ASSERT_EQ(Projects->SaveProjectAs(Text(File("p.mvj")).Get()), S_OK);
    // Sets up what the calls below need, so that the name is the one reason for a refusal: a saved
    // project, a package, a unit, a diagram with a view and a fragment file.
    auto* package = dynamic_cast<PUMLPackage*>(Create("Package", "Parts"));
    auto* unitPackage = dynamic_cast<PUMLPackage*>(Create("Package", "Unit"));
    PModel* wheel = Create("Class", "Wheel", package);
    ASSERT_TRUE(package && unitPackage && wheel);
    PUMLUnitDocument* unit = App->SeparateUnit(unitPackage, File("Unit.mvu"));
    ASSERT_NE(unit, nullptr);
    PUMLDiagram* diagram = App->CreateDiagram(package, "ClassDiagram", false);
    ASSERT_NE(diagram, nullptr);
    ASSERT_NE(App->CreateViewOf(diagram->GetDiagramView(), wheel, 40, 40), nullptr);
    App->ExportModelFragment(package, File("Parts.mvf"));
    ASSERT_EQ(Projects->SaveProject(), S_OK);
    const std::filesystem::path x = Dir.Write("x", "the user's own");
    // Taken after the last file is written; a file created or removed later shows up as a
    // difference.
    const std::vector<std::string> entries = FolderEntries(Dir.Path());

    const ComPtr<IUMLPackage> parts = Wrap<IUMLPackage>(package);
    const ComPtr<IDocument> unitDocument = Wrap<IDocument>(unit);
    const ComPtr<IDiagramView> diagramView = Wrap<IDiagramView>(diagram->GetDiagramView());
    // Run takes the name as a BSTR, which carries its own length, so a NUL inside the name reaches
    // the member instead of ending the string.
    struct Member {
        const char* Name;
        const char* Extension;
        std::function<HRESULT(BSTR)> Run;
    };
    const Member members[] = {
        { "OpenProject", ".mvj", [&](BSTR name) { return Projects->OpenProject(name); } },
        { "SaveProjectAs", ".mvj", [&](BSTR name) { return Projects->SaveProjectAs(name); } },
        { "SeparateUnit", ".mvu",
            [&](BSTR name) {
                ComPtr<IUMLUnitDocument> made;
                return Projects->SeparateUnit(parts.Get(), name, made.Receive());
            } },
        { "OpenUnit", ".mvu",
            [&](BSTR name) {
                ComPtr<IUMLUnitDocument> made;
                return Projects->OpenUnit(parts.Get(), name, made.Receive());
            } },
        { "IDocument.SaveAs", ".mvu", [&](BSTR name) { return unitDocument->SaveAs(name); } },
        { "ExportModelFragment", ".mvf",
            [&](BSTR name) { return Projects->ExportModelFragment(parts.Get(), name); } },
        { "ImportModelFragment", ".mvf",
            [&](BSTR name) { return Projects->ImportModelFragment(parts.Get(), name); } },
        { "ExportDiagramAsBitmap", ".bmp",
            [&](BSTR name) { return diagramView->ExportDiagramAsBitmap(name); } },
        { "ExportDiagramAsMetafile", ".emf",
            [&](BSTR name) { return diagramView->ExportDiagramAsMetafile(name); } },
        { "ExportDiagramAsJPEG", ".jpg", [&](BSTR name) { return diagramView->ExportDiagramAsJPEG(name); } },
    };
    const std::string project = App->GetFileName();
    const int owned = package->GetOwnedElementCount();
    for (const Member& member : members)
        for (const char control : { '\0', '\t', '\n', '\x1F', '\x7F' }) {
            // std::string(1, control) keeps the NUL as a character, where appending the literal
            // "\0" would add nothing. With a tab and OpenProject the name ends in "x\t.mvj".
            const std::string name = File("x") + std::string(1, control) + member.Extension;
            const std::string label = std::string(member.Name) + " with character " + std::to_string(control);
            EXPECT_EQ(member.Run(Text(name).Get()), E_UNEXPECTED) << label;
            EXPECT_EQ(ErrorText(), MessageText(TMessageKey::ERR_INVALID_FILE_NAME)) << label;
            EXPECT_EQ(ReadFileBytes(x), "the user's own") << label;
            EXPECT_EQ(FolderEntries(Dir.Path()), entries) << label;
            EXPECT_EQ(App->GetFileName(), project) << label;
            // One unit, under its old name: SeparateUnit and OpenUnit added none, and SaveAs did
            // not move it.
            EXPECT_EQ(App->GetUnitDocumentCount(), 1) << label;
            EXPECT_EQ(unit->GetFileName(), File("Unit.mvu")) << label;
            // A fragment import or an opened unit would have added to this package.
            EXPECT_EQ(package->GetOwnedElementCount(), owned) << label;
        }

    // An attachment names a file (or an address) too.
    const ComPtr<IModel> model = Wrap<IModel>(package);
    for (const char control : { '\0', '\t', '\x7F' }) {
        const std::string name = File("x") + std::string(1, control) + ".txt";
        EXPECT_EQ(model->AddAttachment(Text(name).Get()), E_UNEXPECTED) << int(control);
        EXPECT_EQ(ErrorText(), MessageText(TMessageKey::ERR_INVALID_FILE_NAME)) << int(control);
        EXPECT_EQ(model->InsertAttachment(0, Text(name).Get()), E_UNEXPECTED) << int(control);
        EXPECT_EQ(package->GetAttachmentCount(), 0) << int(control);
    }
}

} // namespace
