// The engine and its bridge against objects of the component runtime, described by a small
// type library of their own.
#include "platform/mcom/bstr.h"
#include "platform/mcom/com_guard.h"
#include "platform/script/script_engine.h"
#include "platform/script/tests/script_test_node.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

using script::EScriptError;
using script::TScriptEngine;
using script::TScriptLimits;
using script::TScriptTypeLibrary;

class ScriptEngineTest : public ::testing::Test {
protected:
    ScriptEngineTest()
        : Library(TScriptTypeLibrary::FromJson(kLibraryJson))
        , Node(MakeComObject<TNode>())
    {
    }

    std::unique_ptr<TScriptEngine> NewEngine(TScriptLimits limits = {})
    {
        auto engine = std::make_unique<TScriptEngine>(Library, limits);
        engine->RegisterServer("Test.Node", Node.Get(), "ITestNode");
        return engine;
    }

    // Runs `code` with `node` bound; what the script leaves in Node.Name is its answer.
    std::string Answer(const std::string& code)
    {
        Node->Name = u"";
        NewEngine()->Run("var node = new ActiveXObject('Test.Node');\n" + code);
        BSTR name = SysAllocStringLen(Node->Name.data(), static_cast<UINT>(Node->Name.size()));
        std::string text = BstrToUtf8(name);
        SysFreeString(name);
        return text;
    }

    std::shared_ptr<const TScriptTypeLibrary> Library;
    ComPtr<TNode> Node;
};

TEST_F(ScriptEngineTest, PropertiesAreReadAndWrittenByNameInAnyCase)
{
    Node->Count = 41;
    EXPECT_EQ(Answer("node.NAME = 'x' + (node.count + 1) + node.Title;"), "x42Node");
    Answer("node.Count = 7; node.flag = true; node.Name = '한글 \"quoted\"';");
    EXPECT_EQ(Node->Count, 7);
    EXPECT_EQ(Node->Flag, VARIANT_TRUE);
    EXPECT_EQ(Node->Name, u"한글 \"quoted\"");
}

TEST_F(ScriptEngineTest, ArgumentsAreConvertedToTheDeclaredTypes)
{
    // long from text and number, BSTR from a number, VARIANT_BOOL from any value.
    EXPECT_EQ(Answer("node.Name = node.Add('40', 2);"), "42");
    EXPECT_EQ(Answer("node.Name = 12.5;"), "12.5");
    Answer("node.Flag = 'yes';");
    EXPECT_EQ(Node->Flag, VARIANT_TRUE);
    Answer("node.Flag = 0;");
    EXPECT_EQ(Node->Flag, VARIANT_FALSE);
    // VARIANT arguments keep their JavaScript kind: integer, double, text, boolean, null.
    EXPECT_EQ(Answer("node.Name = [node.Describe(1), node.Describe(1.5), node.Describe('a'), "
                     "node.Describe(true), node.Describe(null), node.Describe(node)].join(',');"),
        "3,5,8,11,1,9");
}

TEST_F(ScriptEngineTest, EnumerationsCrossAsNumbers)
{
    Answer("node.Shape = 2;");
    EXPECT_EQ(Node->Shape, tsTriangle);
    EXPECT_EQ(Answer("node.Name = typeof node.Shape + node.Shape;"), "number2");
    EXPECT_THROW(Answer("node.Shape = 9;"), EScriptError);
}

TEST_F(ScriptEngineTest, InterfacesPassBothWaysAndKeepTheirIdentity)
{
    EXPECT_EQ(Answer("var c = node.Child; c.Name = 'kid'; node.Name = node.Adopt(c);"), "kid");
    EXPECT_EQ(Answer("node.Name = String(node.Child === node.Child) + node.IsChild(node.Child) + "
                     "(node.AsBase() === node);"),
        "truetruetrue");
    // null passes as no object, and no object comes back as null.
    EXPECT_EQ(Answer("node.Name = node.Adopt(null) + (node.Nothing() === null);"), "nonetrue");
    EXPECT_FALSE(Node->Adopted);
    // An object declared by an ancestor still reaches the members of what it is.
    EXPECT_EQ(Answer("var b = node.AsBase(); b.Count = 5; node.Name = b.Title + b.count;"), "Node5");
}

TEST_F(ScriptEngineTest, AnInterfaceArgumentMustBeAnObject)
{
    try {
        Answer("node.Adopt('text');");
        FAIL() << "no error";
    } catch (const EScriptError& e) {
        EXPECT_EQ(std::string(e.what()), "Type mismatch: argument 1 of Adopt");
        EXPECT_EQ(e.GetLine(), 2);
    }
}

TEST_F(ScriptEngineTest, AFailingCallThrowsTheObjectsMessage)
{
    EXPECT_EQ(Answer("try { node.Fail('모델 오류'); } catch (e) { node.Name = e.message; }"), "모델 오류");
    try {
        Answer("\n\nnode.Fail('broken');");
        FAIL() << "no error";
    } catch (const EScriptError& e) {
        EXPECT_EQ(std::string(e.what()), "broken");
        EXPECT_EQ(e.GetLine(), 4);
    }
}

TEST_F(ScriptEngineTest, UnknownMembersAndServersAreRefused)
{
    EXPECT_EQ(Answer("try { node.Nmae = 'x'; } catch (e) { node.Name = e.message; }"),
        "Object doesn't support this property or method: Nmae");
    EXPECT_EQ(Answer("try { node.Nope(); } catch (e) { node.Name = e.message; }"),
        "Object doesn't support this property or method: Nope");
    EXPECT_EQ(
        Answer(
            "try { new ActiveXObject('Scripting.FileSystemObject'); } catch (e) { node.Name = e.message; }"),
        "Automation server can't create object");
    // The ProgID is found in any letter case.
    EXPECT_EQ(Answer("node.Name = new ActiveXObject('TEST.node') === node;"), "true");
}

TEST_F(ScriptEngineTest, TheScriptSeesNothingOfTheMachine)
{
    EXPECT_EQ(Answer("node.Name = [typeof require, typeof Duktape, typeof print, typeof process, "
                     "typeof module].join();"),
        "undefined,undefined,undefined,undefined,undefined");
}

TEST_F(ScriptEngineTest, SyntaxErrorsNameTheirLine)
{
    try {
        NewEngine()->Run("var a = 1;\nvar b = ;\n");
        FAIL() << "no error";
    } catch (const EScriptError& e) {
        EXPECT_EQ(e.GetLine(), 2);
        EXPECT_EQ(std::string(e.what()).find("(line"), std::string::npos) << e.what();
    }
}

TEST_F(ScriptEngineTest, ARunawayScriptIsStopped)
{
    TScriptLimits limits;
    limits.Time = std::chrono::milliseconds(200);
    const auto start = std::chrono::steady_clock::now();
    try {
        // Catching the stop does not help the script.
        NewEngine(limits)->Run("for (;;) { try { for (;;) {} } catch (e) {} }");
        FAIL() << "no error";
    } catch (const EScriptError& e) {
        EXPECT_NE(std::string(e.what()).find("was stopped"), std::string::npos) << e.what();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

// The time spent inside automation calls counts: a loop whose body is one slow call is stopped
// after the call that passed the limit, and a script that catches that error makes no further
// call.
TEST_F(ScriptEngineTest, TimeInsideAutomationCallsCounts)
{
    for (const char* code :
        { "for (;;) node.Add(1, 2);", "for (;;) { try { node.Add(1, 2); } catch (e) {} }" }) {
        SCOPED_TRACE(code);
        TScriptLimits limits;
        limits.Time = std::chrono::milliseconds(1);
        Node->Adds = 0;
        // Each call outlasts the whole limit; the hundredth would mean the limit went unseen.
        Node->OnAdd = [this] {
            if (Node->Adds >= 100)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            return true;
        };
        try {
            NewEngine(limits)->Run(std::string("var node = new ActiveXObject('Test.Node');\n") + code);
            ADD_FAILURE() << "no error";
        } catch (const EScriptError& e) {
            EXPECT_NE(std::string(e.what()).find("ran longer than 1 ms"), std::string::npos) << e.what();
        }
        EXPECT_LE(Node->Adds, 2);
    }
    Node->OnAdd = nullptr;
}

// The person running a script may stop it: asked between the engine's steps and after every
// automation call, whatever the script does meanwhile.
TEST_F(ScriptEngineTest, AStopRequestEndsTheRun)
{
    const struct {
        const char* Code;
        int StopAfterAdds; // -1: at the first question
        int Adds;
    } cases[] = {
        { "for (;;) {}", -1, 0 },
        { "for (;;) { try { for (;;) {} } catch (e) {} }", -1, 0 },
        { "for (;;) node.Add(1, 2);", 3, 3 },
        { "for (;;) { try { node.Add(1, 2); } catch (e) {} }", 3, 3 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Code);
        TScriptLimits limits;
        limits.Time = std::chrono::hours(1);
        int asked = 0;
        limits.StopRequested = [&] {
            ++asked;
            return c.StopAfterAdds < 0 || Node->Adds >= c.StopAfterAdds;
        };
        Node->Adds = 0;
        Node->OnAdd = [this] { return Node->Adds < 100; };
        try {
            NewEngine(limits)->Run(std::string("var node = new ActiveXObject('Test.Node');\n") + c.Code);
            ADD_FAILURE() << "no error";
        } catch (const EScriptError& e) {
            EXPECT_EQ(std::string(e.what()), "The script was stopped before it ended.");
        }
        EXPECT_EQ(Node->Adds, c.Adds);
        EXPECT_GT(asked, 0);
    }
    Node->OnAdd = nullptr;
}

// A script whose time goes to built-ins (a join, a concatenation) runs few instructions between
// two of the executor's checks: the limit and a stop request are looked at while the built-ins
// allocate too, so such a run is stopped soon after its limit, and the person running it is asked
// often enough for Cancel to answer.
TEST_F(ScriptEngineTest, TimeSpentInBuiltInsCounts)
{
    for (const char* code : {
             "for (;;) new Array(100000).join('y');",
             "for (;;) { try { new Array(100000).join('y'); } catch (e) {} }",
             "var kept = []; for (;;) kept.push(new Array(100000).join('y'));",
             "var s = ''; for (;;) s = (s + new Array(1000).join('y')).substring(0, 200000);",
         }) {
        SCOPED_TRACE(code);
        using Clock = std::chrono::steady_clock;
        TScriptLimits limits;
        limits.Time = std::chrono::milliseconds(1000);
        limits.MemoryBytes = size_t { 1 } << 30;
        std::vector<Clock::time_point> asked;
        limits.StopRequested = [&] {
            asked.push_back(Clock::now());
            return false;
        };
        const auto engine = NewEngine(limits);
        const Clock::time_point start = Clock::now();
        try {
            engine->Run(code);
            ADD_FAILURE() << "no error";
        } catch (const EScriptError& e) {
            EXPECT_EQ(std::string(e.what()), "The script ran longer than 1000 ms and was stopped.");
        }
        // Within about a second of the limit: one built-in's time at most, with room for a busy
        // machine (before, such a run went on for minutes).
        const auto took = Clock::now() - start;
        EXPECT_LT(took, limits.Time + std::chrono::seconds(2));
        // Asked every tenth of a second on average, and never left unasked for long.
        ASSERT_FALSE(asked.empty());
        EXPECT_GE(static_cast<long>(asked.size()),
            std::chrono::duration_cast<std::chrono::milliseconds>(took).count() / 100);
        Clock::duration longest = asked.front() - start;
        for (size_t i = 1; i < asked.size(); ++i)
            longest = std::max(longest, asked[i] - asked[i - 1]);
        EXPECT_LT(longest, std::chrono::seconds(1));
    }
}

// Asked to stop while it allocates in built-ins, a run stops at once.
TEST_F(ScriptEngineTest, AStopRequestEndsARunInBuiltIns)
{
    using Clock = std::chrono::steady_clock;
    TScriptLimits limits;
    limits.Time = std::chrono::hours(1);
    Clock::time_point stopAt = Clock::time_point::max();
    limits.StopRequested = [&] { return Clock::now() >= stopAt; };
    const auto engine = NewEngine(limits);
    stopAt = Clock::now() + std::chrono::milliseconds(300);
    try {
        engine->Run("for (;;) { try { new Array(100000).join('y'); } catch (e) {} }");
        FAIL() << "no error";
    } catch (const EScriptError& e) {
        EXPECT_EQ(std::string(e.what()), "The script was stopped before it ended.");
    }
    EXPECT_LT(Clock::now() - stopAt, std::chrono::seconds(2));
}

TEST_F(ScriptEngineTest, AScriptThatEatsMemoryIsStopped)
{
    TScriptLimits limits;
    limits.MemoryBytes = size_t { 8 } << 20;
    const auto start = std::chrono::steady_clock::now();
    try {
        NewEngine(limits)->Run("var s = 'x', kept = []; for (;;) { s = s + s; kept.push(s); }");
        FAIL() << "no error";
    } catch (const EScriptError& e) {
        EXPECT_NE(std::string(e.what()).find("memory"), std::string::npos) << e.what();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(8));
}

// A built-in that needs more memory than the run may have (a parse, a copy of a large text) is
// retried by the engine only after collecting its garbage; refused again, the run is stopped
// there and then, and catching the failure does not help the script. Before, a parse at the limit
// went on from one collection to the next for minutes, and a script that caught the failure went
// on.
TEST_F(ScriptEngineTest, NeedingMoreMemoryThanTheLimitStopsTheRunInsideTheBuiltIn)
{
    for (const char* code : {
             "var t = '{\"a\":[1,2]},'; for (var i = 0; i < 15; ++i) t += t; t = '[' + t + '{}]';\n"
             "node.Count = 1; try { JSON.parse(t); } catch (e) {}",
             "var o = []; for (var i = 0; i < 2000; ++i) o.push({ a: [i, 'b'] });\n"
             "var kept = []; node.Count = 1;\n"
             "try { for (;;) kept.push(JSON.parse(JSON.stringify(o))); } catch (e) {}",
             "var s = 'x', kept = []; node.Count = 1;\n"
             "try { for (;;) { s = s + s; kept.push(s); } } catch (e) {}",
         }) {
        SCOPED_TRACE(code);
        TScriptLimits limits;
        limits.Time = std::chrono::minutes(10);
        limits.MemoryBytes = size_t { 4 } << 20;
        Node->Count = 0;
        try {
            NewEngine(limits)->Run(
                std::string("var node = new ActiveXObject('Test.Node');\n") + code + "\nnode.Count = 2;");
            ADD_FAILURE() << "no error";
        } catch (const EScriptError& e) {
            EXPECT_EQ(std::string(e.what()), "The script needed more than 4 MB of memory and was stopped.");
        }
        EXPECT_EQ(Node->Count, 1) << "the script went on after the built-in";
    }
}

// A catastrophic regular expression makes the engine's matcher backtrack for seconds, running no
// instruction and allocating nothing: its limit and a stop request are looked at inside the
// match, which fails at once when the run is to stop. Before, the match went on to its end (or
// the matcher's own step limit) and the script after it ran.
TEST_F(ScriptEngineTest, ARunInsideOneRegularExpressionIsStopped)
{
    // A match of a second or more, well short of the matcher's step limit.
    const std::string prelude = "var node = new ActiveXObject('Test.Node');\n"
                                "var s = new Array(24).join('a') + 'b';\n"
                                "node.Count = 1;\n";
    const struct {
        const char* Match;
        bool ByCancel;
        const char* Message;
    } cases[] = {
        { "/(?:a+)+$/.test(s);", false, "The script ran longer than 100 ms and was stopped." },
        { "/(?:a+)+$/.test(s);", true, "The script was stopped before it ended." },
        { "s.replace(/(a+)+$/g, '');", false, "The script ran longer than 100 ms and was stopped." },
        { "try { s.match(/(a+)+$/); } catch (e) {}", true, "The script was stopped before it ended." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Match);
        SCOPED_TRACE(c.ByCancel ? "Cancel" : "time");
        TScriptLimits limits;
        limits.Time
            = c.ByCancel ? std::chrono::milliseconds(std::chrono::hours(1)) : std::chrono::milliseconds(100);
        // Cancel is pressed once the script is past its first call; the question that call
        // itself asks is the script's first after it.
        int askedSince = 0;
        limits.StopRequested = [&] { return c.ByCancel && Node->Count == 1 && ++askedSince > 1; };
        Node->Count = 0;
        try {
            NewEngine(limits)->Run(prelude + c.Match + "\nnode.Count = 2;");
            ADD_FAILURE() << "no error";
        } catch (const EScriptError& e) {
            EXPECT_EQ(std::string(e.what()), c.Message);
        }
        EXPECT_EQ(Node->Count, 1) << "the script went on after the match";
    }
}

// What a script makes through automation lives in the program, outside the script's own memory:
// the run is stopped once the program grew by the bound, whatever the script catches.
TEST_F(ScriptEngineTest, AScriptThatGrowsTheProgramIsStopped)
{
    for (const char* code :
        { "for (;;) node.Add(1, 2);", "for (;;) { try { node.Add(1, 2); } catch (e) {} }" }) {
        SCOPED_TRACE(code);
        TScriptLimits limits;
        limits.Time = std::chrono::hours(1);
        limits.GrowthBytes = size_t { 8 } << 20;
        std::vector<std::vector<char>> made;
        Node->Adds = 0;
        // Each call keeps a megabyte in the program; the thousandth would mean the bound went unseen.
        Node->OnAdd = [&] {
            if (Node->Adds >= 1000)
                return false;
            made.emplace_back(size_t { 1 } << 20, 'x');
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return true;
        };
        try {
            NewEngine(limits)->Run(std::string("var node = new ActiveXObject('Test.Node');\n") + code);
            ADD_FAILURE() << "no error";
        } catch (const EScriptError& e) {
            EXPECT_EQ(
                std::string(e.what()), "The script made the program grow by more than 8 MB and was stopped.");
        }
        EXPECT_GT(Node->Adds, 0);
        EXPECT_LT(Node->Adds, 1000);
    }
    Node->OnAdd = nullptr;
}

TEST_F(ScriptEngineTest, EachEngineStartsAfresh)
{
    NewEngine()->Run("var left = 1;");
    EXPECT_EQ(Answer("node.Name = typeof left;"), "undefined");
}

TEST_F(ScriptEngineTest, ObjectsAreReleasedWithTheEngine)
{
    {
        auto engine = NewEngine();
        engine->Run("var n = new ActiveXObject('Test.Node'); var c = n.Child;");
    }
    // Only the test's own reference is left.
    Node->AddRef();
    EXPECT_EQ(Node->Release(), 1U);
}

TEST(ScriptTypeLibraryTest, ABrokenDescriptionIsRefused)
{
    EXPECT_THROW(TScriptTypeLibrary::FromJson("{"), script::EScriptTypeLibraryError);
    EXPECT_THROW(TScriptTypeLibrary::FromJson("[]"), script::EScriptTypeLibraryError);
    EXPECT_THROW(TScriptTypeLibrary::FromJson(R"({"interfaces": [{"name": "I", "iid": "x"}]})"),
        script::EScriptTypeLibraryError);
}

TEST(ScriptTypeLibraryTest, ReadsTheProgramsDescription)
{
    std::ifstream file(MORVANE_SOURCE_DIR "/automation/generated/morvane_type_library.json");
    const std::string json((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto library = TScriptTypeLibrary::FromJson(json);
    const script::TScriptInterface* model = library->FindInterface("IUMLClass");
    ASSERT_NE(model, nullptr);
    const script::TScriptMemberSet name = library->Resolve(*model, "name");
    ASSERT_TRUE(name.Get && name.Put);
    EXPECT_EQ(name.Get->ResultType, "BSTR");
    EXPECT_TRUE(library->IsEnumeration("UMLVisibilityKind"));
}

} // namespace
