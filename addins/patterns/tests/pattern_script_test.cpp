// The script a pattern becomes, and applying it to the model through the automation interfaces.
#include "addins/kit/testing/golden_file.h"
#include "addins/patterns/messages/sorvik_messages.h"
#include "addins/patterns/patterns/pattern_script.h"
#include "addins/patterns/tests/sorvik_test_support.h"
#include "automation/generated/client/model.h"
#include "automation/generated/client/project_manager.h"
#include "automation/generated/client/uml_class.h"
#include "automation/generated/client/uml_interface.h"
#include "automation/generated/client/uml_operation.h"
#include "platform/rtl/strings.h"
#include "platform/testing/child_processes.h"
#include "platform/testing/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>

#include <signal.h>

namespace sorvik {
namespace {

namespace MC = MORVANE::Client;

// Pieces come back trimmed of surrounding blanks, and an empty piece between two commas is kept. A
// non-empty text replaces what the list held, while an empty text leaves the list alone.
TEST(SplitCommaList, SplitsAtEveryComma)
{
    // The two trailing cases differ by one blank. "a," ends right at its comma, so nothing follows
    // and the result is { "a" }; "a, " still has a character left after the comma, which is
    // trimmed to a second, empty piece.
    const struct {
        const char* Text;
        std::vector<std::string> Pieces;
    } cases[] = {
        { "a, b", { "a", "b" } },
        { "a,,b", { "a", "", "b" } },
        { "a,", { "a" } },
        { "a, ", { "a", "" } },
        { " a ", { "a" } },
    };
    for (const auto& c : cases) {
        // The list starts with an old entry, so a version that appended without clearing would
        // fail every comparison.
        std::vector<std::string> list { "left over" };
        SplitCommaList(c.Text, list);
        EXPECT_EQ(list, c.Pieces) << c.Text;
    }
    // Empty text is the exception to the clearing above: the old entry survives, so a caller that
    // reuses a list must clear it itself if empty text is to mean no pieces.
    std::vector<std::string> untouched { "kept" };
    SplitCommaList("", untouched);
    EXPECT_EQ(untouched, std::vector<std::string> { "kept" });
}

// Builds a parameter in memory, as a pattern file would describe it. The id also becomes the name
// of the script variable, so it must be a valid JavaScript identifier, as in "var count = 31;".
// The kind defaults to Class, so an Element parameter that only has a name yields a class of that
// name.
std::unique_ptr<PPatternParameter> Parameter(
    const std::string& id, TParamType type, const std::string& value, TElementKind kind = TElementKind::Class)
{
    auto p = std::make_unique<PPatternParameter>();
    p->Id = id;
    p->Caption = id;
    p->ParamType = type;
    p->ElementKind = kind;
    p->Value = value;
    return p;
}

// Replaces from left to right and goes on searching behind the text just put in, so a replacement
// that contains the searched text is not replaced again. The searched text must not be empty: find
// would match at every position and the loop would not end.
std::string Replaced(std::string text, const std::string& what, const std::string& with)
{
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

// Adds to the host fixture what these tests repeat: a named class in the test package, and a
// pattern whose script is a file in a temporary directory. Tests that count elements compare with
// a count taken before the run, so they do not depend on what the fixture put in the package.
class PatternScriptTest : public SorvikHostTest {
protected:
    MC::UMLClass NewClass(const std::string& name)
    {
        MC::UMLClass created = Factory.CreateClass(Package);
        created.SetName(name);
        return created;
    }

    // The pattern holds only the folder and the file name, and the script is read when the text is
    // built, so the directory must outlive the pattern's use. Every pattern made here uses the
    // name p.js; two that are in use together need two directories.
    PPattern Pattern(const TempDir& dir, const std::string& script)
    {
        dir.Write("p.js", script);
        PPattern pattern;
        pattern.Name = "Probe";
        pattern.Folder = dir.Path();
        pattern.ScriptFile = "p.js";
        return pattern;
    }
};

TEST_F(PatternScriptTest, GeneratesTheScriptOfEveryKindOfParameter)
{
    const TempDir dir;
    PPattern pattern = Pattern(dir, "// the pattern's own lines\r\nvar done = true;");
    const MC::UMLClass first = NewClass("First");
    const MC::UMLClass second = NewClass("Second");
    // A leading $ marks a hexadecimal number and the blanks around it are ignored: $1F is 1 * 16 +
    // 15 = 31, the value checked for below.
    pattern.AddParameter(Parameter("count", TParamType::Integer, " $1F "));
    pattern.AddParameter(Parameter("on", TParamType::Boolean, "True"));
    pattern.AddParameter(Parameter("off", TParamType::Boolean, "yes"));
    // A quote, a backslash and a line break would each end or alter a JavaScript string literal if
    // copied as they are, so this value needs all three escaped.
    pattern.AddParameter(Parameter("text", TParamType::String, "say \"hi\"\\\r\nnow"));
    pattern.AddParameter(Parameter("choice", TParamType::Enumeration, "b"));
    // Both a chosen element and a name are given. The element wins and the name creates nothing,
    // which ChosenElementsAreFoundAndNamesCreated checks on the model.
    auto chosen = Parameter("chosen", TParamType::Element, "Ignored");
    chosen->AddElement(first);
    pattern.AddParameter(std::move(chosen));
    pattern.AddParameter(Parameter("created", TParamType::Element, "New \"One\"", TElementKind::Interface));
    // A list may mix both sources: the chosen elements come first, in the order they were added,
    // followed by elements created for the names in the value.
    auto list = Parameter("list", TParamType::ElementList, "A, B", TElementKind::Package);
    list->AddElement(first);
    list->AddElement(second);
    pattern.AddParameter(std::move(list));
    // Neither elements nor names: the empty list still needs its variable, since a pattern's
    // script may read its length.
    pattern.AddParameter(Parameter("none", TParamType::ElementList, ""));

    const TPatternScript script = BuildScript(pattern);
    const std::string text = script.Text();
    // The variables are declared inside the try block, in the order the parameters were added, so
    // a failure while an element is looked up or created still reaches the finally block.
    EXPECT_NE(text.find("try{\r\nvar count = 31;\r\n"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    // The classes get new GUIDs on each run, so they are swapped for fixed markers before the
    // comparison; otherwise the golden file could not match twice.
    std::string stable = Replaced(text, first.GetGuid(), "{GUID OF First}");
    stable = Replaced(stable, second.GetGuid(), "{GUID OF Second}");
    const kit::TGoldenComparison compared
        = kit::CompareWithGolden(stable, MORVANE_TEST_DATA_DIR "/golden/every_parameter.js");
    EXPECT_TRUE(compared.Matches) << compared.Message;
    // The pattern's own script starts on the line the text shows it on.
    const std::vector<std::string> lines = SplitLines(text);
    // An assertion, because the next line indexes with this number. Line numbers count from 1 and
    // the vector from 0, hence the subtraction there.
    ASSERT_GE(static_cast<int>(lines.size()), script.PatternScriptFirstLine);
    EXPECT_EQ(lines[static_cast<size_t>(script.PatternScriptFirstLine - 1)], "// the pattern's own lines");
}

TEST_F(PatternScriptTest, APatternWithoutParametersIsThePreludeItsScriptAndTheClosing)
{
    const TempDir dir;
    const TPatternScript script = BuildScript(Pattern(dir, "x();"));
    // The items are the parts of the text in order: the prelude, one for each parameter if there
    // are any, the script and the closing. With no parameters the script is therefore item 1,
    // which other tests rely on.
    ASSERT_EQ(script.Items.size(), 3U);
    // The file has no line end of its own; one is added so that the closing brace cannot land on
    // the script's last line, where a trailing // comment would swallow it.
    EXPECT_EQ(script.Items[1], "x();\r\n");
    // The finally block drops the reference to the application whether the script ends normally or
    // throws.
    EXPECT_EQ(script.Items[2], "}\r\nfinally{\r\n  app = null;\r\n}");
    EXPECT_EQ(script.PatternScriptFirstLine, 8);
}

TEST_F(PatternScriptTest, AScriptInASubFolderIsFoundWithEitherSeparator)
{
    const TempDir dir;
    dir.Write("scripts/p.js", "found();");
    PPattern pattern;
    pattern.Folder = dir.Path();
    // A backslash is an ordinary file name character on POSIX systems, so without conversion this
    // would look for one file with a backslash in its name.
    pattern.ScriptFile = "scripts\\p.js";
    EXPECT_EQ(BuildScript(pattern).Items[1], "found();\r\n");
    pattern.ScriptFile = "scripts/p.js";
    EXPECT_EQ(BuildScript(pattern).Items[1], "found();\r\n");
}

// A pattern file is data from elsewhere: its script name reaches no file outside the
// repository, whether by climbing out of it, by an absolute name or through a link.
TEST_F(PatternScriptTest, OnlyScriptsInsideTheRepositoryRun)
{
    const TempDir dir;
    // If this script ran, it would leave a class named Escaped in the package, so the absence of
    // that class at the end of each case shows that it did not.
    const std::filesystem::path outside
        = dir.Write("outside.js", "factory.CreateClass(owner).Name = 'Escaped';");
    // The literal "Pattern Repository" paths below must name this same folder: the links are
    // created under this path, and creating one fails if its directory does not exist.
    const std::filesystem::path repository = dir.Path() / kRepositoryFolder;
    dir.Write("Pattern Repository/A/p.PAT", "<PATTERN help=\"p.html\" script=\"inside.js\"/>");
    const std::filesystem::path inside = dir.Write("Pattern Repository/A/inside.js", "inside();");
    std::filesystem::create_directories(repository / "B");
    // Three links test the resolved path and not its spelling: a file link that leads out, a file
    // link from B to a script in A that stays inside, and a directory link that makes
    // "up/outside.js" look like a path below A.
    std::filesystem::create_symlink(outside, repository / "A" / "out.js");
    std::filesystem::create_symlink(inside, repository / "B" / "shared.js");
    std::filesystem::create_directory_symlink(dir.Path(), repository / "A" / "up");
    // Unlike the other tests, the pattern is loaded through the manager, because the rule concerns
    // the repository a pattern was loaded from.
    PPatternManager manager;
    ASSERT_TRUE(manager.Load(dir.Path()));
    // Folder B counts although it holds no pattern file. A is expected first, so item 0 is the
    // folder with the pattern.
    ASSERT_EQ(manager.GetRoot().GetCount(), 2);
    auto* folder = dynamic_cast<PPatternFolder*>(manager.GetRoot().GetItemAt(0));
    ASSERT_NE(folder, nullptr);
    auto* pattern = dynamic_cast<PPattern*>(folder->GetItemAt(0));
    ASSERT_NE(pattern, nullptr);
    // The pattern file is read now, before the loop sets script names by hand, so that a later
    // load cannot put its inside.js back.
    pattern->EnsureLoaded();

    enum class TOutcome { Runs, NotFound, Outside };
    // Paths are relative to folder A, so two steps up reach the temporary directory. Whether a
    // file exists counts before where it lies: "../../gone.js" also leads outside but is reported
    // as not found. "../A" exists but is a folder, so it is not found as a script either.
    const struct {
        std::string Script;
        TOutcome Outcome;
    } cases[] = {
        { "inside.js", TOutcome::Runs },
        { "..\\B\\shared.js", TOutcome::Runs }, // a link that stays inside
        { "../../outside.js", TOutcome::Outside },
        { "..\\..\\outside.js", TOutcome::Outside },
        { outside.string(), TOutcome::Outside },
        { "out.js", TOutcome::Outside },
        { "up/outside.js", TOutcome::Outside },
        { "../A", TOutcome::NotFound },
        { "../../gone.js", TOutcome::NotFound },
        { "", TOutcome::NotFound },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Script);
        pattern->ScriptFile = c.Script;
        // For permitted scripts only the text is built. Running it would fail, since no function
        // named inside is defined.
        if (c.Outcome == TOutcome::Runs) {
            EXPECT_EQ(BuildScript(*pattern).Items[1], "inside();\r\n");
            continue;
        }
        TRecordingBoxes boxes;
        try {
            ApplyPattern(*pattern, App, boxes);
            // Records the failure without leaving the test, so the remaining cases are still
            // tried.
            ADD_FAILURE() << "ran";
        } catch (const std::runtime_error& e) {
            // The person is told why the script does not run, naming it as the pattern does.
            EXPECT_EQ(std::string(e.what()),
                c.Outcome == TOutcome::NotFound
                    ? Msg(TSorvikMessage::ERR_JSCRIPT_NOT_FOUND)
                    : FormatMsg(TSorvikMessage::ERR_JSCRIPT_OUTSIDE_REPOSITORY, { c.Script }));
        }
        EXPECT_TRUE(boxes.Shown.empty());
        EXPECT_FALSE(Package.FindByName("Escaped"));
    }
}

TEST_F(PatternScriptTest, AMissingScriptFileIsRefusedBeforeAnythingHappens)
{
    const TempDir dir;
    PPattern pattern = Pattern(dir, "");
    pattern.ScriptFile = "gone.js";
    TRecordingBoxes boxes;
    // A script that cannot be read is reported by an exception to the caller, whereas a script
    // that fails while running ends in a message box and a normal return.
    try {
        ApplyPattern(pattern, App, boxes);
        FAIL() << "applied";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), Msg(TSorvikMessage::ERR_JSCRIPT_NOT_FOUND));
    }
    EXPECT_TRUE(boxes.Shown.empty());
    EXPECT_TRUE(
        Host->GetLog().empty() || Host->GetLog().back().find("패턴 적용을 시작") == std::string::npos);
}

TEST_F(PatternScriptTest, AppliesInTheDiagramsOwnerWithItsLogLines)
{
    const TempDir dir;
    PPattern pattern = Pattern(dir, "var op = factory.CreateOperation(target);\nop.Name = text;\n");
    // No element is chosen, so the run creates a class named Made in the diagram's owner before
    // the pattern's own lines use the variable target.
    pattern.AddParameter(Parameter("target", TParamType::Element, "Made"));
    pattern.AddParameter(Parameter("text", TParamType::String, "quote \" and \\ kept"));
    TRecordingBoxes boxes;
    // Drops what the fixture has logged so far, so the lines examined later come from this run.
    Host->TakeLog();
    ApplyPattern(pattern, App, boxes);
    // The text after << is evaluated only if the check fails, so Shown[0] is not read while the
    // list is empty.
    EXPECT_TRUE(boxes.Shown.empty()) << boxes.Shown[0].Text;
    const MC::UMLClass made = Package.FindByName("Made").As<MC::UMLClass>();
    ASSERT_TRUE(made);
    ASSERT_EQ(made.GetOperationCount(), 1);
    EXPECT_EQ(made.GetOperationAt(0).GetName(), "quote \" and \\ kept");
    const std::vector<std::string> log = Host->TakeLog();
    const auto has = [&](const std::string& text) {
        return std::any_of(log.begin(), log.end(),
            [&](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(has("패턴 적용을 시작합니다. (Probe 패턴)"));
    EXPECT_TRUE(has("패턴 적용을 완료하였습니다."));
    // The creation is told in the information panel, with a link to the new element.
    const auto& items = Host->GetMessageItems();
    // One message only: the class made for the parameter is told, while the operation that the
    // pattern's script made itself is not.
    ASSERT_EQ(items.size(), 1U);
    EXPECT_EQ(items[0].Text, "(UMLClass) \"Made\" 요소가 생성되었습니다.");
    EXPECT_EQ(items[0].LinkPathname, made.GetPathname());
    // Each change is the user's to undo.
    EXPECT_TRUE(App.CanUndo());
}

TEST_F(PatternScriptTest, AFailingScriptIsLoggedAndShownWithItsLine)
{
    const TempDir dir;
    PPattern pattern = Pattern(dir, "var op = factory.CreateOperation(target);\n\nop.NoSuchThing = 1;\n");
    pattern.AddParameter(Parameter("target", TParamType::Element, "Half"));
    TRecordingBoxes boxes;
    Host->TakeLog();
    ApplyPattern(pattern, App, boxes);
    ASSERT_EQ(boxes.Shown.size(), 1U);
    EXPECT_EQ(boxes.Shown[0].Kind, kit::TMessageKind::Error);
    // The line is counted in the pattern's own file, where the faulty assignment is third after an
    // empty line. In the generated text it stands further down, behind the prelude and the
    // variables.
    EXPECT_EQ(boxes.Shown[0].Text,
        "패턴 적용에 실패하였습니다.\r\n(에러 메세지: Object doesn't support this property or method: "
        "NoSuchThing "
        "(p.js, line 3))");
    // What was made before the failure is taken back.
    EXPECT_FALSE(Package.FindByName("Half"));
    const std::vector<std::string> log = Host->TakeLog();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
        return line.find("패턴 적용에 실패하였습니다.") != std::string::npos;
    }));
}

// A run is one step of the history: one Undo takes back every element, feature and property it
// made, and one Redo brings them back.
TEST_F(PatternScriptTest, OneUndoTakesBackAWholeRun)
{
    const TempDir dir;
    // The script sets a property, adds two kinds of feature and makes a relationship, so the
    // single undo and redo have to cover different sorts of change as well as the two classes made
    // for the parameters.
    PPattern pattern = Pattern(dir,
        "target.IsAbstract = true;\n"
        "var op = factory.CreateOperation(target); op.Name = 'Run'; op.IsAbstract = true;\n"
        "var at = factory.CreateAttribute(target); at.Name = 'state'; at.TypeExpression = 'int';\n"
        "factory.CreateGeneralization(owner, base, target);\n");
    pattern.AddParameter(Parameter("target", TParamType::Element, "Made"));
    pattern.AddParameter(Parameter("base", TParamType::Element, "Base"));
    // The count also catches elements that a search by name would miss, such as a generalization
    // without a name.
    const int before = Package.GetOwnedElementCount();
    TRecordingBoxes boxes;
    ApplyPattern(pattern, App, boxes);
    ASSERT_TRUE(boxes.Shown.empty()) << boxes.Shown[0].Text;
    ASSERT_TRUE(Package.FindByName("Made"));
    EXPECT_EQ(Package.FindByName("Made").As<MC::UMLClass>().GetOperationCount(), 1);

    App.Undo();
    EXPECT_EQ(Package.GetOwnedElementCount(), before);
    EXPECT_FALSE(Package.FindByName("Made"));
    EXPECT_FALSE(Package.FindByName("Base"));
    // The fixture's own elements must survive, which shows that the undo stopped where the run
    // began.
    EXPECT_TRUE(App.GetProject().FindByName("Design")) << "what came before the run stays";
    App.Redo();
    const MC::UMLClass made = Package.FindByName("Made").As<MC::UMLClass>();
    ASSERT_TRUE(made);
    EXPECT_TRUE(made.GetIsAbstract());
    EXPECT_EQ(made.GetOperationCount(), 1);
    EXPECT_EQ(made.GetAttributeCount(), 1);
    EXPECT_EQ(made.GetGeneralizationCount(), 1);
}

// A run that fails is taken back before the person is told, so the box stands over the model as
// it was.
TEST_F(PatternScriptTest, AFailedRunIsUndoneBeforeItsBox)
{
    const TempDir dir;
    PPattern pattern
        = Pattern(dir, "for (var i = 0; i < 5; i++) factory.CreateClass(owner).Name = 'C' + i;\nnope();\n");
    pattern.AddParameter(Parameter("target", TParamType::Element, "Half"));
    const int before = Package.GetOwnedElementCount();
    // Records how many elements the package holds at the moment a box is shown. That tests the
    // order of undoing and telling, which looking at the model after the run could not.
    struct TBoxes : kit::IMessageBoxes {
        MC::UMLPackage Package;
        std::vector<int> CountsShown;
        bool Show(kit::TMessageKind, const std::string&) override
        {
            CountsShown.push_back(Package.GetOwnedElementCount());
            return true;
        }
    } boxes;
    // A local struct cannot reach the fixture's members, so it is given its own handle to the same
    // package.
    boxes.Package = Package;
    ApplyPattern(pattern, App, boxes);
    // The vector has exactly one entry, so this also checks that a single box was shown.
    EXPECT_EQ(boxes.CountsShown, std::vector<int> { before });
    EXPECT_EQ(Package.GetOwnedElementCount(), before);
    // Nothing of the run is left to undo or redo by mistake in its place.
    EXPECT_FALSE(Package.FindByName("C0"));
}

// The person running a pattern may stop it; the run is then taken back like a failed one, and
// the progress is told it ended before the box shows.
TEST_F(PatternScriptTest, AStoppedRunIsUndone)
{
    const TempDir dir;
    PPattern pattern = Pattern(dir, "for (var i = 0;; i++) factory.CreateClass(owner).Name = 'C' + i;\n");
    struct TProgress : IScriptProgress {
        MC::UMLPackage Package;
        int Asked = 0;
        std::vector<std::string> Events;
        // The first five calls answer false without looking at the model. From the sixth on, the
        // stop waits for C3, so at least C0 to C3 exist and there is something to take back.
        bool StopRequested() override { return ++Asked > 5 && Package.FindByName("C3"); }
        void TakingBack() override
        {
            Events.push_back("taking back " + std::to_string(Package.GetOwnedElementCount()));
        }
        void Finished() override
        {
            Events.push_back("finished " + std::to_string(Package.GetOwnedElementCount()));
        }
    } progress;
    progress.Package = Package;
    // Writes to the progress object's list, so the order of its calls and the box can be read from
    // one sequence.
    struct TBoxes : kit::IMessageBoxes {
        std::vector<std::string>* Events = nullptr;
        bool Show(kit::TMessageKind, const std::string& text) override
        {
            Events->push_back(text);
            return true;
        }
    } boxes;
    boxes.Events = &progress.Events;
    const int before = Package.GetOwnedElementCount();
    ApplyPattern(pattern, App, boxes, &progress);
    ASSERT_EQ(progress.Events.size(), 3U);
    // Told while the run's elements are still there, so the window says so before the wait.
    EXPECT_EQ(progress.Events[0].rfind("taking back ", 0), 0U);
    // "taking back " is 12 characters long, so the count starts at index 12.
    EXPECT_GT(std::stoi(progress.Events[0].substr(12)), before);
    // The count is already the old one here, so Finished comes after the elements are gone and not
    // merely after the script stopped.
    EXPECT_EQ(progress.Events[1], "finished " + std::to_string(before));
    EXPECT_NE(progress.Events[2].find("The script was stopped before it ended."), std::string::npos)
        << progress.Events[2];
    EXPECT_EQ(Package.GetOwnedElementCount(), before);
}

// A run that fails or is stopped leaves the history as it was: no Redo brings any of it back,
// the Redo there was before still redoes its own step, and a saved project stays unmodified.
TEST_F(PatternScriptTest, AFailedOrStoppedRunLeavesTheHistoryAsItWas)
{
    const TempDir dir;
    // The failing script ends by calling an undefined function. The other loops for ever, so it
    // depends on the progress object to end it.
    const struct {
        const char* Way;
        const char* Script;
        bool Stop;
    } cases[] = {
        { "failed",
            "var c = factory.CreateClass(owner); c.Name = 'Half';\n"
            "factory.CreateAttribute(c).Name = 'a';\nnope();\n",
            false },
        { "stopped",
            "var c = factory.CreateClass(owner); c.Name = 'Half';\n"
            "for (var i = 0;; i++) factory.CreateAttribute(c).Name = 'a' + i;\n",
            true },
    };
    struct TProgress : IScriptProgress {
        bool Stop = false;
        int Asked = 0;
        // Asked counts only while Stop is set, and the eleventh call is the first to answer true.
        bool StopRequested() override { return Stop && ++Asked > 10; }
        void TakingBack() override { }
        void Finished() override { }
    };
    int run = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Way);
        // Both cases share one package, and the first case's class is brought back by its Redo, so
        // each needs its own name. The number is increased on the next line, so the name must be
        // made first.
        const std::string undone = "Undone" + std::to_string(run);
        const std::string project = (dir.Path() / ("p" + std::to_string(run++) + ".mvj")).string();
        PPattern pattern = Pattern(dir, c.Script);
        TProgress progress;
        progress.Stop = c.Stop;
        TRecordingBoxes boxes;

        // Makes a step and undoes it, so that a Redo is waiting when the run starts. New changes
        // normally discard such a step, which is what a run that fails must not do.
        NewClass(undone);
        App.Undo();
        ASSERT_TRUE(App.CanRedo());
        ApplyPattern(pattern, App, boxes, &progress);
        ASSERT_EQ(boxes.Shown.size(), 1U);
        EXPECT_FALSE(Package.FindByName("Half"));
        EXPECT_TRUE(App.CanRedo());
        App.Redo();
        EXPECT_TRUE(Package.FindByName(undone)) << "the step undone before the run";
        EXPECT_FALSE(Package.FindByName("Half"));
        // That Redo was the last one: had the run left steps of its own, one would still be
        // offered here.
        EXPECT_FALSE(App.CanRedo());

        App.GetProjectManager().SaveProjectAs(project);
        ASSERT_FALSE(App.GetProjectManager().GetModified());
        // Run again on the saved project, where the test expects an empty history afterwards. The
        // progress object is the same and its count has passed 10, so in the stopped case this run
        // is stopped the first time it asks.
        ApplyPattern(pattern, App, boxes, &progress);
        EXPECT_FALSE(App.GetProjectManager().GetModified()) << "nothing changed";
        EXPECT_FALSE(App.CanUndo());
        EXPECT_FALSE(App.CanRedo());
    }
}

// A failed run cannot take itself back without what another client changed in its group
// meanwhile: it keeps what it made and ends its group, one step that the user can undo, instead
// of leaving the group open (and undo with it) for good.
TEST_F(PatternScriptTest, AFailedRunWithAnotherClientsChangeInItsGroupEndsItsGroup)
{
    const TempDir dir;
    PPattern pattern = Pattern(dir, "factory.CreateClass(owner).Name = 'Half';\nnope();\n");
    struct TProgress : IScriptProgress {
        TAutomationTestHost* Host = nullptr;
        MC::UMLFactory Factory;
        MC::UMLPackage Package;
        bool StopRequested() override { return false; }
        // This call comes after the failure and before the undo, while the run's group is still
        // open, so a class made here as another client lands inside that group.
        void TakingBack() override
        {
            Host->AsClient(1, [&] { Factory.CreateClass(Package).SetName("Others"); });
        }
        void Finished() override { }
    } progress;
    progress.Host = Host.get();
    progress.Factory = Factory;
    progress.Package = Package;
    TRecordingBoxes boxes;
    ApplyPattern(pattern, App, boxes, &progress);
    ASSERT_EQ(boxes.Shown.size(), 1U);
    EXPECT_TRUE(Package.FindByName("Others")) << "another client's class is not the run's to take back";
    EXPECT_TRUE(Package.FindByName("Half"));
    ASSERT_TRUE(App.CanUndo()) << "the group is ended";
    // Both classes go with one Undo because they belong to the same group, though two clients made
    // them.
    App.Undo();
    EXPECT_FALSE(Package.FindByName("Others"));
    EXPECT_FALSE(Package.FindByName("Half"));
}

// A script that makes elements without end is stopped at the bound of what the program may grow
// by, named in the box, and what it made is taken back, with the window saying so meanwhile.
TEST_F(PatternScriptTest, ARunIsBoundedInWhatItMakes)
{
    const TempDir dir;
    PPattern pattern
        = Pattern(dir, "var n = 0;\nwhile (true) { factory.CreateClass(owner).Name = 'Made' + n++; }\n");
    struct TProgress : IScriptProgress {
        MC::UMLPackage Package;
        std::vector<std::string> Events;
        bool StopRequested() override { return false; }
        void TakingBack() override { Events.push_back("taking back"); }
        void Finished() override { Events.push_back("finished"); }
    } progress;
    progress.Package = Package;
    // Starts from the shipped limits and changes two. The long time makes sure that the growth
    // bound ends this endless loop, and the small bound keeps the test short.
    script::TScriptLimits limits = PatternScriptLimits();
    limits.Time = std::chrono::minutes(10);
    // 16 shifted left by 20 bits is 16,777,216 bytes, the 16 MB that the message names.
    limits.GrowthBytes = size_t { 16 } << 20;
    const int before = Package.GetOwnedElementCount();
    TRecordingBoxes boxes;
    ApplyPattern(pattern, App, boxes, &progress, limits);
    ASSERT_EQ(boxes.Shown.size(), 1U);
    EXPECT_NE(boxes.Shown[0].Text.find("grow by more than 16 MB"), std::string::npos) << boxes.Shown[0].Text;
    EXPECT_EQ(progress.Events, (std::vector<std::string> { "taking back", "finished" }));
    EXPECT_EQ(Package.GetOwnedElementCount(), before);
    EXPECT_FALSE(App.CanRedo());
    // The run above used its own bound, so the shipped one is checked separately.
    EXPECT_FALSE(PatternScriptLimits().GrowthBytes == 0) << "the shipped run is bounded too";
}

// A script that keeps a long chain of objects (which the engine's collector marks in time
// quadratic in its length, and three times more as the engine goes) or searches a long text for
// a long needle (one built-in call that neither allocates nor looks at the limits) is stopped at
// its time whatever the engine is doing, and so is one whose script host is killed: what it made
// is taken back. Before, such runs went on for minutes, past their limit, and were applied.
TEST_F(PatternScriptTest, ARunEndsAtItsStopWhateverTheEngineIsDoing)
{
    // Each script first makes a class, so there is a change to take back however the run ends.
    const std::string half = "factory.CreateClass(owner).Name = 'Half';\n";
    // The number must agree with the 1000 ms set for these cases below.
    const std::string timeUp = "The script ran longer than 1000 ms and was stopped.";
    // In "chain", kept holds the first object, so no link can be collected. In "search", s doubles
    // 22 times to 4,194,304 letters, and the needle of 32,768 letters a and a final b matches
    // nowhere, so the search goes on to the end of the text.
    const struct {
        const char* Way;
        std::string Script;
        bool KillHost;
        std::string Message;
    } cases[] = {
        { "chain", half + "var c = {}, kept = c;\nfor (;;) { c.a = {}; c = c.a; }\n", false, timeUp },
        { "search",
            half
                + "var s = 'a'; while (s.length < (4 << 20)) s += s;\ns.indexOf(s.substring(0, 32768) + "
                  "'b');\n",
            false, timeUp },
        { "host killed", half + "for (;;) {}\n", true,
            "The script's host program ended before the script did (signal 9)." },
    };
    struct TProgress : IScriptProgress {
        MC::UMLPackage Package;
        bool KillHost = false;
        // Uses the regular question as a hook. It waits until Half exists, so the host dies after
        // changing the model, and it still answers false, so the run ends through the host's death
        // and not through a requested stop.
        bool StopRequested() override
        {
            if (KillHost && Package.FindByName("Half"))
                for (const pid_t host : ChildProcesses("morvane-script-host"))
                    kill(host, SIGKILL);
            return false;
        }
        void TakingBack() override { }
        void Finished() override { }
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Way);
        const TempDir dir;
        PPattern pattern = Pattern(dir, c.Script);
        TProgress progress;
        progress.Package = Package;
        progress.KillHost = c.KillHost;
        script::TScriptLimits limits = PatternScriptLimits();
        // The killed case gets 20 seconds so that its time limit cannot be what ends it. Finishing
        // within the 4 seconds checked below then shows that the host's death was noticed at once
        // and not waited out.
        limits.Time = std::chrono::milliseconds(c.KillHost ? 20000 : 1000);
        const int before = Package.GetOwnedElementCount();
        TRecordingBoxes boxes;
        const auto start = std::chrono::steady_clock::now();
        ApplyPattern(pattern, App, boxes, &progress, limits);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
        ASSERT_EQ(boxes.Shown.size(), 1U);
        EXPECT_NE(boxes.Shown[0].Text.find(c.Message), std::string::npos) << boxes.Shown[0].Text;
        EXPECT_EQ(Package.GetOwnedElementCount(), before);
        EXPECT_FALSE(App.CanRedo());
    }
}

TEST_F(PatternScriptTest, ASyntaxErrorRunsNothing)
{
    const TempDir dir;
    PPattern pattern = Pattern(dir, "var = ;\n");
    // The element would be created by the generated text itself. That text is parsed as a whole
    // before any of it runs, so an error in the pattern's lines also keeps the parameters from
    // creating anything.
    pattern.AddParameter(Parameter("target", TParamType::Element, "Never"));
    TRecordingBoxes boxes;
    ApplyPattern(pattern, App, boxes);
    ASSERT_EQ(boxes.Shown.size(), 1U);
    // Syntax errors, too, are given as lines of the pattern's own file and not of the generated
    // text.
    EXPECT_NE(boxes.Shown[0].Text.find("line 1"), std::string::npos) << boxes.Shown[0].Text;
    EXPECT_FALSE(Package.FindByName("Never"));
}

TEST_F(PatternScriptTest, ChosenElementsAreFoundAndNamesCreated)
{
    const TempDir dir;
    // Writing the index into the documentation shows the order of the list as well as its
    // contents.
    PPattern pattern = Pattern(dir,
        "for (var i = 0; i < list.length; i++) list[i].Documentation = 'seen ' + i;\n"
        "single.Documentation = 'single';\n");
    const MC::UMLClass first = NewClass("First");
    // First is also a chosen element, but of this parameter only, so its documentation must stay
    // "single" and not be numbered by the loop.
    auto single = Parameter("single", TParamType::Element, "Other name");
    single->AddElement(first);
    pattern.AddParameter(std::move(single));
    auto list = Parameter("list", TParamType::ElementList, "Third, Fourth");
    list->AddElement(NewClass("Second"));
    pattern.AddParameter(std::move(list));
    TRecordingBoxes boxes;
    ApplyPattern(pattern, App, boxes);
    EXPECT_TRUE(boxes.Shown.empty()) << boxes.Shown[0].Text;
    EXPECT_EQ(first.GetDocumentation(), "single");
    EXPECT_FALSE(Package.FindByName("Other name"));
    // The chosen element takes index 0, and the names "Third, Fourth" follow as 1 and 2 in the
    // order they are written.
    EXPECT_EQ(Package.FindByName("Second").GetDocumentation(), "seen 0");
    EXPECT_EQ(Package.FindByName("Third").GetDocumentation(), "seen 1");
    EXPECT_EQ(Package.FindByName("Fourth").GetDocumentation(), "seen 2");
}

} // namespace
} // namespace sorvik
