// Scripts run in the script host, a process of their own, against objects of this one.
#include "platform/script/script_runner.h"
#include "platform/script/tests/script_test_node.h"
#include "platform/testing/child_processes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <unistd.h>

namespace {

using script::EScriptError;
using script::TScriptLimits;
using script::TScriptRunner;
using RunnerTestClock = std::chrono::steady_clock;

std::vector<pid_t> OwnScriptHosts()
{
    return ChildProcesses("morvane-script-host");
}

class ScriptRunnerTest : public ::testing::Test {
protected:
    ScriptRunnerTest()
        : Node(MakeComObject<TNode>())
    {
    }
    ~ScriptRunnerTest() override { EXPECT_TRUE(OwnScriptHosts().empty()) << "a host outlived its run"; }

    std::unique_ptr<TScriptRunner> NewRunner(TScriptLimits limits = {})
    {
        auto runner
            = std::make_unique<TScriptRunner>(script::TScriptTypeLibrary::FromJson(kLibraryJson), limits);
        runner->RegisterServer("Test.Node", Node.Get(), "ITestNode");
        return runner;
    }
    void Run(const std::string& code, TScriptLimits limits = {})
    {
        NewRunner(limits)->Run("var node = new ActiveXObject('Test.Node');\n" + code);
    }
    // What the script leaves in Node.Name.
    std::string Answer(const std::string& code)
    {
        Node->Name = u"";
        Run(code);
        BSTR name = SysAllocStringLen(Node->Name.data(), static_cast<UINT>(Node->Name.size()));
        std::string text = BstrToUtf8(name);
        SysFreeString(name);
        return text;
    }

    ComPtr<TNode> Node;
};

TEST_F(ScriptRunnerTest, TheHostsScriptReachesTheProgramsObjectsAsTheEngineDoes)
{
    const struct {
        const char* Code;
        const char* Answer;
    } cases[] = {
        { "node.NAME = 'x' + (node.count + 1) + node.Title;", "x42Node" },
        { "node.Name = node.Add('40', 2);", "42" },
        { "node.Shape = 2; node.Flag = 'yes'; node.Name = typeof node.Shape + node.Shape + node.Flag;",
            "number2true" },
        { "node.Name = [node.Describe(1), node.Describe(1.5), node.Describe('a'), node.Describe(true), "
          "node.Describe(null), node.Describe(node)].join(',');",
            "3,5,8,11,1,9" },
        { "var c = node.Child; c.Name = 'kid'; node.Name = node.Adopt(c);", "kid" },
        { "node.Name = String(node.Child === node.Child) + node.IsChild(node.Child) + (node.AsBase() === "
          "node);",
            "truetruetrue" },
        // Declared as its ancestor, the object is asked which interfaces it has.
        { "var b = node.AsBase(); b.Count = 5; node.Name = b.Title + b.count;", "Node5" },
        { "node.Name = node.Adopt(null) + (node.Nothing() === null);", "nonetrue" },
        { "try { node.Fail('모델 오류'); } catch (e) { node.Name = e.message; }", "모델 오류" },
        { "try { node.Nmae = 'x'; } catch (e) { node.Name = e.message; }",
            "Object doesn't support this property or method: Nmae" },
        { "try { node.Shape = 9; } catch (e) { node.Name = e.message; }", "No such shape" },
        { "node.Name = new ActiveXObject('TEST.node') === node;", "true" },
        { "var s = '한b'; while (s.length < (1 << 20)) s += s; node.Name = s; node.Name = node.Name.length;",
            "1048576" },
    };
    // All in one run: each case's answer is kept, and all are given back at the end.
    std::string code = "var answers = [];\n";
    for (const auto& c : cases)
        code += std::string("node.Count = 41; node.Name = '';\n") + c.Code
            + "\nanswers.push(String(node.Name));\n";
    code += "node.Name = answers.join('\\u0001');";
    const std::string answers = Answer(code);
    size_t at = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Code);
        const size_t end = std::min(answers.find('\x01', at), answers.size());
        EXPECT_EQ(answers.substr(at, end - at), c.Answer);
        at = end + 1;
    }
    EXPECT_EQ(Node->Shape, tsTriangle);
    try {
        Run("\n\nnode.Fail('broken');");
        ADD_FAILURE() << "no error";
    } catch (const EScriptError& e) {
        EXPECT_EQ(std::string(e.what()), "broken");
        EXPECT_EQ(e.GetLine(), 4);
    }
    try {
        NewRunner()->Run("var a = 1;\nvar b = ;\n");
        ADD_FAILURE() << "no error";
    } catch (const EScriptError& e) {
        EXPECT_EQ(e.GetLine(), 2);
    }
}

TEST_F(ScriptRunnerTest, ObjectsAreReleasedWhenTheRunEnds)
{
    Run("var c = node.Child; c.Name = 'kept';");
    ASSERT_TRUE(Node->ChildNode);
    // Only the test's own references are left.
    Node->AddRef();
    EXPECT_EQ(Node->Release(), 1U);
    Node->ChildNode->AddRef();
    EXPECT_EQ(Node->ChildNode->Release(), 1U);
}

// A due stop ends the run within moments whatever the engine is doing: collecting a long chain of
// objects the script keeps (in time quadratic in its length), or searching a long text for a long
// needle, one built-in call that neither allocates nor looks at the limits.
TEST_F(ScriptRunnerTest, ADueStopEndsTheRunWhateverTheEngineIsDoing)
{
    const char* chain = "var c = {}, kept = c;\nnode.Count = 1;\nfor (;;) { c.a = {}; c = c.a; }\n";
    const char* search = "var s = 'a'; while (s.length < (4 << 20)) s += s;\n"
                         "var needle = s.substring(0, 32768) + 'b';\n"
                         "node.Count = 1;\ns.indexOf(needle);\nnode.Count = 2;\n";
    const struct {
        const char* Code;
        bool ByCancel;
    } cases[] = { { chain, true }, { search, false } };
    for (const auto& [code, byCancel] : cases) {
        SCOPED_TRACE(code);
        SCOPED_TRACE(byCancel ? "Cancel" : "time");
        TScriptLimits limits;
        limits.MemoryBytes = size_t { 1 } << 30;
        limits.Time
            = byCancel ? std::chrono::milliseconds(std::chrono::minutes(10)) : std::chrono::milliseconds(500);
        RunnerTestClock::time_point due = RunnerTestClock::now() + limits.Time;
        if (byCancel) {
            // Cancel is pressed 300 ms after the script is busy.
            due = RunnerTestClock::time_point::max();
            limits.StopRequested = [&] {
                if (Node->Count == 1 && due == RunnerTestClock::time_point::max())
                    due = RunnerTestClock::now() + std::chrono::milliseconds(300);
                return RunnerTestClock::now() >= due;
            };
        }
        Node->Count = 0;
        try {
            Run(code, limits);
            ADD_FAILURE() << "no error";
        } catch (const EScriptError& e) {
            EXPECT_EQ(std::string(e.what()),
                byCancel ? "The script was stopped before it ended."
                         : "The script ran longer than 500 ms and was stopped.");
        }
        EXPECT_LT(RunnerTestClock::now() - due, std::chrono::seconds(2));
        // The search never came to its end; on a busy machine the time may be up before it began.
        if (byCancel)
            EXPECT_EQ(Node->Count, 1);
        else
            EXPECT_LE(Node->Count, 1);
    }
}

// A stop that became due while the script went to its end stops it all the same: Cancel pressed
// during the script's last call, or its time up then.
TEST_F(ScriptRunnerTest, AStopDueWhenTheScriptEndsStopsIt)
{
    for (const bool byCancel : { false, true }) {
        SCOPED_TRACE(byCancel ? "Cancel" : "time");
        bool pressed = false;
        TScriptLimits limits;
        limits.Time = std::chrono::milliseconds(byCancel ? 60000 : 200);
        limits.StopRequested = [&] { return pressed; };
        Node->OnAdd = [&] {
            pressed = byCancel;
            if (!byCancel)
                std::this_thread::sleep_for(std::chrono::milliseconds(400));
            return true;
        };
        try {
            Run("node.Add(1, 2);", limits);
            ADD_FAILURE() << "no error";
        } catch (const EScriptError& e) {
            EXPECT_EQ(std::string(e.what()),
                byCancel ? "The script was stopped before it ended."
                         : "The script ran longer than 200 ms and was stopped.");
        }
    }
    Node->OnAdd = nullptr;
}

TEST_F(ScriptRunnerTest, AHostKilledFromOutsideFailsTheRun)
{
    Node->OnAdd = [] {
        for (const pid_t host : OwnScriptHosts())
            kill(host, SIGKILL);
        return true;
    };
    try {
        Run("node.Add(1, 2);\nnode.Count = 7;");
        ADD_FAILURE() << "no error";
    } catch (const EScriptError& e) {
        EXPECT_EQ(std::string(e.what()), "The script's host program ended before the script did (signal 9).");
        EXPECT_EQ(e.GetLine(), 0);
    }
    EXPECT_NE(Node->Count, 7);
    Node->OnAdd = nullptr;
}

// A host says only what the program takes: a call of an object it was never given, a message
// longer than any, cut short or of no known kind ends the run saying so, and nothing else happens.
TEST_F(ScriptRunnerTest, WhatTheHostMayNotSayEndsTheRun)
{
    const std::string refused
        = "The script's host program sent a message the program does not take; the script was stopped.";
    const struct {
        const char* Code;
        std::string Message; // empty: the run succeeds
    } cases[] = {
        { "add", "" },
        { "unknown handle", refused },
        { "too long", refused },
        { "unknown message", refused },
        { "short call", refused },
        { "bad line", refused },
        { "exit", "The script's host program ended before the script did (exit status 0)." },
        { "silent", "The script ran longer than 500 ms and was stopped." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Code);
        TScriptLimits limits;
        limits.Time = std::chrono::milliseconds(c.Code == std::string("silent") ? 500 : 20000);
        auto runner = NewRunner(limits);
        runner->SetHost(MORVANE_TEST_DATA_DIR "/stand_in_host.py");
        Node->Adds = 0;
        try {
            runner->Run(c.Code);
            EXPECT_EQ(c.Message, "");
            EXPECT_EQ(Node->Adds, 1);
        } catch (const EScriptError& e) {
            EXPECT_EQ(std::string(e.what()), c.Message);
            EXPECT_EQ(Node->Adds, 0);
        }
    }
    auto runner = NewRunner();
    runner->SetHost("/nonexistent/morvane-script-host");
    try {
        runner->Run("");
        ADD_FAILURE() << "no error";
    } catch (const EScriptError& e) {
        EXPECT_EQ(std::string(e.what()),
            "The script's host program /nonexistent/morvane-script-host could not be started: No such file "
            "or "
            "directory");
    }
}

TEST(ScriptHostPathTest, TheHostIsFoundBesideTheProgram)
{
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(script::ScriptHostPath(), program.parent_path() / "morvane-script-host");
}

} // namespace
