/*
 * Feeds small C++ sources to the reverse engine and checks the model it builds, the states it
 * reports and the way each run ends. Apart from the first test, which builds an engine of its own,
 * the tests work on the fixture's Engine: they set options or replace callbacks, usually call
 * Reverse with file names and texts, and then read the records the callbacks left. A run has ended
 * by the time Reverse returns, so the records can be compared at once. The last recorded state
 * tells the outcome: 6 for a run carried to its end, 7 for a cancelled one and 8 for a failed one.
 */
#include "addins/cpp/tests/model_outline.h"
#include "addins/cpp/tests/reverse_test_fixture.h"

#include "addins/kit/model_builder/model_builder_exceptions.h"
#include "automation/generated/client/diagram_view.h"
#include "automation/generated/client/extension_manager.h"
#include "automation/generated/client/uml_class.h"
#include "automation/generated/client/uml_class_diagram.h"
#include "automation/generated/client/view.h"

namespace {

namespace MC = MORVANE::Client;
using StateList = std::vector<int>;

// Gives one class per line, numbered from 0: Classes(2, "K") yields K0 and K1, each with one field
// and one function. A count of 0 gives an empty text.
std::string Classes(int count, const std::string& prefix)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "class " + prefix + std::to_string(i) + " { int a; void f(int x); };\n";
    return text;
}

TEST_F(ReverseTest, WithoutATargetPackageTheEngineRefusesToRunAndReportsNothing)
{
    // A fresh engine is used because SetUp has already given the fixture's own engine a target
    // package.
    kestrum::PRevEngine engine;
    engine.SetApplication(App);
    bool reported = false;
    engine.OnProgress = [&](kestrum::PRevEngine&, int, const std::vector<std::string>&) { reported = true; };
    try {
        engine.Execute();
        FAIL() << "no error";
    } catch (const kit::ENotInitialized& error) {
        EXPECT_EQ(error.Message(), "Reverse engine is not initialized.");
    }
    // The refusal has to come before the first state is reported, so that a listener never sees a
    // run begin that cannot start.
    EXPECT_FALSE(reported);
}

TEST_F(ReverseTest, AnEmptyFileListStillDrawsTheOverviewOfWhatTheTargetHolds)
{
    // Made through the factory and not by the engine, so it gives the overview something to show
    // while Created stays 0.
    Factory.CreateClass(Target).SetName("Existing");
    Engine->CreateOverview = true;
    Engine->SetDiagramName("Overview of %s");
    Reverse({});
    // The numbers name states and do not count steps: in a full run 5 is reported before 4.
    EXPECT_EQ(States, (StateList { 0, 1, 2, 3, 5, 4, 6 }));
    EXPECT_EQ(Created, 0);
    ASSERT_EQ(Target.GetOwnedDiagramCount(), 1);
    EXPECT_EQ(Target.GetOwnedDiagramAt(0).GetName(), "Overview of Target");
    EXPECT_EQ(Opened, 1);
}

TEST_F(ReverseTest, APathIsTakenOnceButLetterCaseMakesAnotherFile)
{
    Engine->AddFile("/tmp/a/Shape.h");
    Engine->AddFile("/tmp/a/./Shape.h");
    Engine->AddFile("/tmp/A/shape.H");
    Engine->AddFile("/tmp/a/other.h");
    // Four paths were added, but "/tmp/a/./Shape.h" comes down to the first one, which leaves
    // three in the order they were first added.
    ASSERT_EQ(Engine->FileCount(), 3);
    EXPECT_EQ(Engine->FileAt(1), "/tmp/A/shape.H");
    EXPECT_EQ(Engine->FileAt(2), "/tmp/a/other.h");
}

TEST_F(ReverseTest, OverviewsForEveryPackageWithClassifiersInheritanceOnly)
{
    Engine->CreateOverview = true;
    Engine->SetDiagramName("Overview of %s");
    Engine->SetInheritanceOnly(true);
    Engine->SetFieldAsAssociation(true);
    std::vector<std::string> diagrams;
    Engine->OnDiagramCreated = [&](kestrum::PRevEngine&, const MC::UMLClassDiagram& diagram, int index,
                                   int count) {
        diagrams.push_back(diagram.GetName() + " " + std::to_string(index) + "/" + std::to_string(count));
    };
    // B both derives from A and points to it, so the model gets a generalization and, with fields
    // read as associations, an association. The package "empty" holds only a nested namespace and
    // no classifier, which is why it must get no diagram.
    Reverse({ { "o.h",
        "class Top { };\nnamespace empty { namespace core { class A { }; class B : public A { A* a; }; } "
        "}\n" } });
    EXPECT_EQ(States, (StateList { 0, 1, 2, 3, 5, 4, 6 }));
    // The index handed to the callback starts at 1, and the count is the total for the run, so the
    // last diagram reads 2/2.
    EXPECT_EQ(diagrams, (std::vector<std::string> { "Overview of Target 1/2", "Overview of core 2/2" }))
        << Joined(Messages);
    EXPECT_EQ(Opened, 2);
    EXPECT_EQ(At("empty").As<MC::UMLPackage>().GetOwnedDiagramCount(), 0);
    // Generalization lines stay, the association line went.
    const auto core = At("empty::core").As<MC::UMLPackage>();
    const MC::DiagramView view = core.GetOwnedDiagramAt(0).As<MC::UMLClassDiagram>().GetDiagramView();
    std::vector<std::string> kinds;
    for (int i = 0; i < view.GetOwnedViewCount(); ++i)
        kinds.push_back(view.GetOwnedViewAt(i).GetClassName());
    // Sorted so that the check does not depend on the order in which the views were drawn.
    std::sort(kinds.begin(), kinds.end());
    EXPECT_EQ(kinds, (std::vector<std::string> { "UMLClassView", "UMLClassView", "UMLGeneralizationView" }));
}

TEST_F(ReverseTest, AFileThatDoesNotParseIsReportedWithLineAndColumnAndTheRunGoesOn)
{
    // Bad is never closed, which makes bad.h fail. The map hands the files over in name order, so
    // the failure comes before good.h is read.
    Reverse({ { "bad.h", "class Good { };\nclass Bad { int x;\n" }, { "good.h", "class Fine { };\n" } });
    ASSERT_EQ(Failed.size(), 1u);
    EXPECT_NE(Failed[0].find("bad.h"), std::string::npos);
    // The search text is the Korean wording for a syntax error; the two words checked below stand
    // for line and column.
    const std::vector<std::string> errors = MessagesWith("구문 오류");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("bad.h"), std::string::npos);
    EXPECT_NE(errors[0].find("행"), std::string::npos);
    EXPECT_NE(errors[0].find("열"), std::string::npos);
    EXPECT_TRUE(At("Fine"));
    EXPECT_EQ(States.back(), 6);
}

TEST_F(ReverseTest, CancellingDuringTheAnalysisSkipsTranslationAndBrowserUpdate)
{
    // Ten files, f0.h to f9.h, with one class each: f0.h holds C0_0, f1.h holds C1_0, and so on.
    std::map<std::string, std::string> files;
    for (int i = 0; i < 10; ++i)
        files["f" + std::to_string(i) + ".h"] = Classes(1, "C" + std::to_string(i) + "_");
    std::vector<int> analysed;
    Engine->OnFileAnalyzing = [&](kestrum::PRevEngine& engine, int index, int, const std::string&) {
        analysed.push_back(index);
        if (index == 3)
            engine.Cancel();
    };
    Engine->CreateOverview = true;
    Reverse(files);
    EXPECT_EQ(analysed, (std::vector<int> { 1, 2, 3 }));
    // State 2 is missing, so cancelling on the third file ended the run before translation made
    // any element.
    EXPECT_EQ(States, (StateList { 0, 1, 7 }));
    EXPECT_EQ(Target.GetOwnedElementCount(), 0);
    EXPECT_FALSE(Engine->IsRunning());
}

// Memory running out ends the run as a failure with its message; nothing escapes the driver.
TEST_F(ReverseTest, RunningOutOfMemoryEndsTheRunWithAMessage)
{
    // The callback throws on the second file to stand for an allocation failure in the middle of
    // the analysis. By then a.h has been passed, yet the target must stay empty because elements
    // are made only after the analysis.
    Engine->OnFileAnalyzing = [](kestrum::PRevEngine&, int index, int, const std::string&) {
        if (index == 2)
            throw std::bad_alloc();
    };
    Reverse({ { "a.h", "class A { };\n" }, { "b.h", "class B { };\n" } });
    EXPECT_EQ(States, (StateList { 0, 1, 8 }));
    EXPECT_EQ(Messages, (std::vector<std::string> { "Not enough memory" }));
    EXPECT_FALSE(Engine->IsRunning());
    EXPECT_EQ(Target.GetOwnedElementCount(), 0);
}

TEST_F(ReverseTest, CancellingDuringTheFirstPassKeepsWhatWasMadeAndReleasesTheLock)
{
    int made = 0;
    // This replaces the fixture's counting handler, so the local counter is used here and Created
    // does not move.
    Engine->OnElementCreated = [&](kestrum::PRevEngine& engine, const MC::ExtensibleModel&) {
        if (++made == 5)
            engine.Cancel();
    };
    Engine->CreateOverview = true;
    Reverse({ { "many.h", Classes(20, "K") } });
    EXPECT_EQ(States, (StateList { 0, 1, 2, 5, 7 }));
    // Only bounds are checked: cancelling at the fifth element keeps some of the twenty classes
    // but not all of them.
    const int kept = Target.GetOwnedElementCount();
    EXPECT_GT(kept, 0);
    EXPECT_LT(kept, 20);
    EXPECT_EQ(Target.GetOwnedDiagramCount(), 0);
    // The bracket was closed: a change now reaches the program at once.
    const MC::UMLClass later = Factory.CreateClass(Target);
    EXPECT_EQ(Target.GetOwnedElementCount(), kept + 1);
    EXPECT_TRUE(App.CanUndo());
    (void)later;
}

TEST_F(ReverseTest, EveryElementMadeIsAnOrdinaryUndoableChange)
{
    Reverse({ { "u.h", "class U { int a; };\n" } });
    ASSERT_TRUE(At("U"));
    // The count check stops the loop as soon as the target is empty, so that it does not go on to
    // undo steps taken before the run.
    while (App.CanUndo() && Target.GetOwnedElementCount() > 0)
        App.Undo();
    EXPECT_EQ(Target.GetOwnedElementCount(), 0);
}

TEST_F(ReverseTest, ATranslationErrorIsLoggedAndTheDiagramsAreStillDrawn)
{
    // A managed class asks for a tag the project's profile lacks once it is excluded.
    App.GetExtensionManager().ExcludeProfile("Cpp");
    Engine->CreateOverview = true;
    Reverse({ { "gc.h", "__gc class Managed { };\nclass Plain { };\n" } });
    // Compared with a full run only state 3 is missing: the error cuts translation short, while
    // state 5, the drawing of diagrams and the normal end still follow.
    EXPECT_EQ(States, (StateList { 0, 1, 2, 5, 4, 6 }));
    // The failed tag ended the translation: the next class was not made.
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_NE(Messages[0].find("Cpp"), std::string::npos) << Messages[0];
    EXPECT_TRUE(At("Managed"));
    EXPECT_FALSE(At("Plain"));
    EXPECT_EQ(Target.GetOwnedDiagramCount(), 1);
}

} // namespace
