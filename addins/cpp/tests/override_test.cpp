// What a class declares for the functions of the classes and interfaces above it: the stubs the
// generator writes only where nothing between implements the function, and overrides whose
// result C++ takes in place of the overridden one's. Each table's code is compiled by g++.
#include "addins/cpp/codegen/code_generator.h"
#include "addins/cpp/messages/kestrum_messages.h"
#include "addins/cpp/reverse/translate/rev_engine.h"
#include "addins/cpp/tests/kestrum_host_fixture.h"

#include "addins/kit/client/operation_text.h"
#include "addins/kit/testing/golden_file.h"
#include "addins/kit/testing/model_maker.h"
#include "automation/generated/client/uml_class_diagram.h"
#include "automation/generated/client/uml_interface.h"
#include "automation/generated/client/uml_operation.h"
#include "automation/generated/client/uml_parameter.h"
#include "platform/files/file_io.h"
#include "platform/testing/temp_dir.h"

#include <array>
#include <filesystem>
#include <map>

namespace {

namespace MC = MORVANE::Client;
namespace fs = std::filesystem;
using kestrum::PCodeGenerator;

std::string Trimmed(std::string_view text)
{
    const size_t from = text.find_first_not_of(' ');
    if (from == std::string_view::npos)
        return {};
    return std::string(text.substr(from, text.find_last_not_of(' ') + 1 - from));
}

// The text split at `separator` where no angle bracket or parenthesis is open.
std::vector<std::string> SplitOutside(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    int depth = 0;
    size_t from = 0;
    for (size_t at = 0; at <= text.size(); ++at) {
        const char c = at < text.size() ? text[at] : separator;
        if (c == '<' || c == '(')
            ++depth;
        else if (c == '>' || c == ')')
            --depth;
        else if (c == separator && depth == 0) {
            if (std::string part = Trimmed(text.substr(from, at - from)); !part.empty())
                parts.push_back(std::move(part));
            from = at + 1;
        }
    }
    return parts;
}

// The model of one row, a line per classifier in the order written:
// "class C : B, I { int get(); void m(unsigned) }" or "interface I { ... }". A base that is an
// interface is realized by a class. An operation is "[virtual |static ]result name(type, ...)[ const][ = 0]"
// ("virtual" tags it CppVirtual, "= 0" makes it abstract, "void" gives it no result); a type
// "@Name" is the row's classifier of that name, the text after it its pointer text.
class TRowModel {
public:
    TRowModel(const kit::TModelMaker& make, const MC::UMLPackage& package)
        : FMake(make)
        , FPackage(package)
    {
    }

    void Add(std::string_view line)
    {
        const size_t open = line.find('{');
        const std::string head = Trimmed(line.substr(0, open));
        const bool interface = head.starts_with("interface ");
        const size_t colon = head.find(':');
        const std::string name = Trimmed(
            head.substr(head.find(' ') + 1, colon == std::string::npos ? colon : colon - head.find(' ') - 1));
        const MC::UMLClassifier made = interface ? MC::UMLClassifier(FMake.Interface(FPackage, name))
                                                 : MC::UMLClassifier(FMake.Class(FPackage, name));
        Order.push_back(made);
        Named[name] = made;
        if (colon != std::string::npos)
            for (const std::string& base : SplitOutside(head.substr(colon + 1), ',')) {
                const MC::UMLClassifier parent = Named.at(base);
                if (!interface && parent.IsKindOf("UMLInterface"))
                    FMake.Realize(FPackage, made, parent);
                else
                    FMake.Generalize(FPackage, parent, made);
            }
        const std::string body(line.substr(open + 1, line.rfind('}') - open - 1));
        for (const std::string& operation : SplitOutside(body, ';'))
            AddOperation(made, operation);
    }

    // The classifiers reverse engineering made in the package instead.
    void Take()
    {
        for (const MC::UMLModelElement& owned : FPackage.OwnedElements())
            if (owned.IsKindOf("UMLClassifier")) {
                Order.push_back(owned);
                Named[owned.GetName()] = owned.As<MC::UMLClassifier>();
            }
    }

    std::vector<MC::UMLModelElement> Order;
    std::map<std::string, MC::UMLClassifier> Named;

private:
    void SetType(const MC::UMLParameter& parameter, const std::string& type)
    {
        if (!type.starts_with('@')) {
            parameter.SetTypeExpression(type);
            return;
        }
        size_t end = 1;
        while (end < type.size() && (std::isalnum(static_cast<unsigned char>(type[end])) || type[end] == '_'))
            ++end;
        parameter.SetTypeExpression("");
        parameter.SetType_(Named.at(type.substr(1, end - 1)));
        if (end < type.size())
            parameter.SetTaggedValueAsString("Cpp", "CppPointer", "CppPointer", Trimmed(type.substr(end)));
    }

    void AddOperation(const MC::UMLClassifier& owner, std::string text)
    {
        const bool isVirtual = text.starts_with("virtual ");
        if (isVirtual)
            text = text.substr(8);
        const bool isStatic = text.starts_with("static ");
        if (isStatic)
            text = text.substr(7);
        const size_t open = text.find('(');
        const size_t close = text.rfind(')');
        size_t start = open;
        while (start > 0
            && (std::isalnum(static_cast<unsigned char>(text[start - 1])) || text[start - 1] == '_'))
            --start;
        const std::string result = Trimmed(text.substr(0, start));
        const std::string tail = text.substr(close + 1);
        const MC::UMLOperation operation = FMake.Operation(
            owner, text.substr(start, open - start), 0, tail.find("= 0") != std::string::npos);
        if (isVirtual)
            operation.SetTaggedValueAsBoolean("Cpp", "CppVirtual", "CppVirtual", true);
        if (isStatic)
            operation.SetOwnerScope(MORVANE::skClassifier);
        if (tail.find("const") != std::string::npos)
            operation.SetTaggedValueAsBoolean("Cpp", "CppConst", "CppConst", true);
        int index = 0;
        for (const std::string& type : SplitOutside(text.substr(open + 1, close - open - 1), ','))
            SetType(FMake.Parameter(operation, "p" + std::to_string(index++), ""), type);
        if (!result.empty() && result != "void")
            SetType(FMake.Result(operation, ""), result);
    }

    const kit::TModelMaker& FMake;
    MC::UMLPackage FPackage;
};

class OverrideTest : public KestrumHostTest {
protected:
    void SetUp() override
    {
        KestrumHostTest::SetUp();
        InstallProfiles(true);
        Make = std::make_unique<kit::TModelMaker>(Factory);
        Root = Make->Package(Project, "Rows");
    }
    void TearDown() override
    {
        Root = {};
        Make.reset();
        KestrumHostTest::TearDown();
    }

    // Generates the row's classifiers below `target`, in the folder and namespace of their
    // package: "name ok" or "name failed" for each, and what the run logged between its first and
    // last line. What it wrote joins the files compiled together, each row's headers of derived
    // classes before those of their bases (so a header that misses an include fails), its
    // bodies after them.
    std::pair<std::vector<std::string>, std::vector<std::string>> GenerateRow(
        const TRowModel& row, const fs::path& target, const char* include)
    {
        PCodeGenerator generator;
        generator.SetApplication(App);
        kestrum::TCppCodeGenOptions options;
        options.PackageAsNamespace = true;
        options.NamespaceAsSubDirectory = true;
        options.DefaultHeaderInclude = include ? include : "";
        generator.SetOptions(options);
        generator.SetTargetDirectory(target.string());
        generator.SetRootPackage(Root);
        std::vector<std::string> logged;
        generator.OnLog = [&](PCodeGenerator&, const std::string& text) { logged.push_back(text); };
        std::vector<std::string> results;
        generator.OnGenerated
            = [&](PCodeGenerator&, const MC::UMLModelElement& element, bool succeeded, int, int) {
                  results.push_back(element.GetName() + (succeeded ? " ok" : " failed"));
              };
        for (const MC::UMLModelElement& element : row.Order)
            generator.AddElement(element);
        generator.Generate();
        for (const char* extension : { ".h", ".cpp" })
            for (auto at = row.Order.rbegin(); at != row.Order.rend(); ++at)
                if (const fs::path file = generator.HeaderPath(*at).replace_extension(extension);
                    fs::exists(file))
                    Written.push_back(file);
        return { results, std::vector<std::string>(logged.begin() + 1, logged.end() - 1) };
    }

    // g++ over what the rows wrote as one translation unit (each row in its namespace, the
    // standard headers read once): its output, empty when it compiled.
    std::string CompileRows() const
    {
        if (!kit::ToolOnPath("g++"))
            return {};
        std::string unit;
        for (const fs::path& file : Written)
            unit += "#include \"" + file.string() + "\"\n";
        const TempDir folder;
        const fs::path source = folder.Write("rows.cpp", unit);
        const kit::TToolRun run = kit::RunTool({ "g++", "-std=c++17", "-fsyntax-only", source.string() });
        return run.Started && run.ExitCode == 0 ? std::string() : run.Output;
    }

    static size_t Occurrences(const std::string& text, std::string_view piece)
    {
        size_t count = 0;
        for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
            ++count;
        return count;
    }

    std::unique_ptr<kit::TModelMaker> Make;
    MC::UMLPackage Root;
    std::vector<fs::path> Written;
};

// A class declares the functions of the classes and interfaces above it that nothing between
// implements (overrides, final or not, reached through a class or an interface however deep),
// and only those: a class between that implements one, under whatever spelling of its
// parameters' types C++ takes for the same, leaves nothing to declare, and a stub there would
// override it (g++ refuses one below a final function).
TEST_F(OverrideTest, AClassImplementsOnlyWhatNoClassBetweenImplements)
{
    const struct {
        std::vector<const char*> Lines; // or, when empty, the model read from the source
        const char* Checked; // the class whose header is counted
        size_t Declared; // of " m(" in it
        const char* Final; // the class whose m is made final in its header, as its source has it
        const char* Include = nullptr;
        const char* Source = nullptr;
    } rows[] = {
        // The template-method idiom, the implementation one to three classes above.
        { { "class A { void m() = 0; void run() }", "class B : A { void m() }", "class C : B { }" }, "C", 0,
            nullptr },
        { { "class A { void m() = 0; void run() }", "class B : A { void m() }", "class C : B { }" }, "C", 0,
            "B" },
        { { "class A { void m() = 0 }", "class B : A { void m() }", "class X : B { }", "class C : X { }" },
            "C", 0, "B" },
        { { "class A { void m() = 0 }", "class B : A { void m() }", "class X : B { }", "class Y : X { }",
              "class C : Y { }" },
            "C", 0, "B" },
        // Interfaces, realized by the implementing class or by a class above it.
        { { "interface I { void m() }", "class B : I { void m() }", "class C : B { }" }, "C", 0, nullptr },
        { { "interface I { void m() }", "class B : I { void m() }", "class X : B { }", "class C : X { }" },
            "C", 0, "B" },
        { { "interface I { void m() }", "class A : I { void n() = 0 }", "class B : A { void m(); void n() }",
              "class C : B { }" },
            "C", 0, "B" },
        { { "interface J { void m() }", "interface I : J { }", "class B : I { void m() }",
              "class C : B { }" },
            "C", 0, "B" },
        // An abstract class between: what it implements is done, what it leaves the class does.
        { { "class A { void m() = 0; void n() = 0 }", "class B : A { void m() }",
              "class C : B { void n() }" },
            "C", 0, "B" },
        { { "class A { void m() = 0; void n() = 0 }", "class B : A { void m() }", "class C : B { }" }, "C", 0,
            "B" },
        // The same parameter types in other words.
        { { "class A { void m(unsigned int, long int, short int, signed) = 0 }",
              "class B : A { void m(unsigned, long, short, int) }", "class C : B { }" },
            "C", 0, "B" },
        { { "class A { void m(const int *, char const * const, int &) = 0 }",
              "class B : A { void m(int const*, const char*, int&) }", "class C : B { }" },
            "C", 0, "B" },
        { { "class A { void m(const std::string &, std::map<int,std::vector<int>>, ::std::string) = 0 }",
              "class B : A { void m(std::string const&, std::map<int, std::vector<int> >, std::string) }",
              "class C : B { }" },
            "C", 0, "B", "#include <map>\n#include <string>\n#include <vector>" },
        { { "class A { void m(std::string) = 0 }", "class B : A { void m(string) }", "class C : B { }" }, "C",
            0, "B", "#include <string>\nusing namespace std;" },
        // Nothing between implements it: the class does.
        { { "class A { void m() = 0 }", "class C : A { }" }, "C", 1, nullptr },
        { { "class A { void m() = 0 }", "class X : A { void n() = 0 }", "class C : X { void n() }" }, "C", 1,
            nullptr },
        { { "interface I { void m() }", "class C : I { }" }, "C", 1, nullptr },
        { { "interface I { void m() }", "class A : I { }", "class X : A { }", "class C : X { }" }, "C", 1,
            nullptr },
        { { "class A { void m(unsigned) = 0 }", "class B : A { void m(int) }", "class C : B { }" }, "C", 1,
            nullptr },
        // The idiom as real source has it, reverse-engineered.
        { {}, "File", 0, "Logging", "#include <string>",
            "class Handler {\npublic:\n    virtual ~Handler() {}\n"
            "    virtual void m(const std::string& text, unsigned int times) = 0;\n"
            "    virtual bool can() const = 0;\n    void run() { if (can()) m(\"run\", 1); }\n};\n"
            "class Logging : public Handler {\npublic:\n    void m(std::string const &text, unsigned times) "
            "final;\n};\n"
            "class File : public Logging {\npublic:\n    bool can() const override;\n};\n" },
    };
    TempDir target;
    int index = 0;
    for (const auto& row : rows) {
        const std::string label = "R" + std::to_string(++index);
        const MC::UMLPackage package = Make->Package(Root, label);
        TRowModel model(*Make, package);
        for (const char* line : row.Lines)
            model.Add(line);
        if (row.Source) {
            kestrum::PRevEngine engine;
            engine.SetApplication(App);
            engine.SetTargetPackage(package);
            engine.OpenDiagram = [](const MC::UMLClassDiagram&) {};
            const TempDir sources;
            engine.AddFile(sources.Write("handlers.h", row.Source).string());
            engine.Execute();
            model.Take();
        }
        const fs::path folder = target.Path() / label;
        const auto [results, logged] = GenerateRow(model, target.Path(), row.Include);
        std::vector<std::string> expected;
        for (const MC::UMLModelElement& element : model.Order)
            expected.push_back(element.GetName() + " ok");
        EXPECT_EQ(results, expected) << label;
        EXPECT_EQ(logged, std::vector<std::string>()) << label;
        EXPECT_EQ(Occurrences(ReadFileBytes(folder / (std::string(row.Checked) + ".h")), " m("), row.Declared)
            << label;
        if (row.Final) {
            // The middle class as the user's source has it, its implementation final.
            const fs::path header = folder / (std::string(row.Final) + ".h");
            std::string text = ReadFileBytes(header);
            const size_t at = text.find(");", text.find(" m("));
            ASSERT_NE(at, std::string::npos) << label;
            text.insert(at + 1, " final");
            WriteFileAtomic(header, text);
        }
    }
    EXPECT_EQ(CompileRows(), "");
}

// A function the class declares (its own, or one the generator writes into it for a base) that
// has the name, parameter types and const of a virtual one above it (an interface's, an abstract
// or virtual one, or one that overrides such), however deep, overrides it: its result must be
// the same type however it is written, or a pointer or reference to a class derived from the
// overridden one's; nor may a static function have that name and those parameter types.
// Otherwise the class fails, naming both functions (and their results).
TEST_F(OverrideTest, AFunctionThatCannotOverrideAVirtualOneAboveFailsItsClassNamingBoth)
{
    const char* const text = "#include <map>\n#include <string>\n#include <vector>";
    const struct {
        std::vector<const char*> Lines;
        const char* Failed; // the class that fails
        // Each refusal: the overriding class, function and result, the overridden one's; without
        // results, a static function beside a virtual one.
        std::vector<std::array<const char*, 6>> Refusals;
        const char* Include = nullptr;
    } rows[] = {
        // Interfaces, realized directly, through a class, or extended by an interface.
        { { "interface I { int get() }", "class C : I { bool get() }" }, "C",
            { { "C", "get()", "bool", "I", "get()", "int" } } },
        { { "interface I { int get() }", "class A : I { }", "class C : A { void get() }" }, "C",
            { { "C", "get()", "void", "I", "get()", "int" } } },
        { { "interface I { int get() }", "interface J : I { }", "interface K : J { long get() }" }, "K",
            { { "K", "get()", "long", "I", "get()", "int" } } },
        { { "interface I { int find(const std::string &) }",
              "class C : I { bool find(std::string const&) }" },
            "C",
            { { "C", "find(p0 : std::string const&)", "bool", "I", "find(p0 : const std::string &)",
                "int" } },
            text },
        // Abstract and virtual functions of classes, one to three classes above.
        { { "class A { int get() = 0 }", "class B : A { }", "class X : B { }",
              "class C : X { std::string get() }" },
            "C", { { "C", "get()", "std::string", "A", "get()", "int" } }, text },
        { { "class A { virtual int get() }", "class C : A { const int get() }" }, "C",
            { { "C", "get()", "const int", "A", "get()", "int" } } },
        { { "class A { virtual int get() }", "class B : A { int get() }", "class C : B { unsigned get() }" },
            "C",
            { { "C", "get()", "unsigned", "B", "get()", "int" },
                { "C", "get()", "unsigned", "A", "get()", "int" } } },
        // Classes by value never narrow, nor does a pointer to a class not derived.
        { { "class Shape { }", "class Circle : Shape { }", "class A { @Shape get() = 0 }",
              "class C : A { @Circle get() }" },
            "C", { { "C", "get()", "Circle", "A", "get()", "Shape" } } },
        { { "class Shape { }", "class Other { }", "class A { @Shape* get() = 0 }",
              "class C : A { @Other* get() }" },
            "C", { { "C", "get()", "Other*", "A", "get()", "Shape*" } } },
        // What the generator would write for one base overrides another's.
        { { "class A { int get() = 0 }", "interface I { bool get() }", "class C : A, I { }" }, "C",
            { { "C", "get()", "int", "I", "get()", "bool" } } },
        // A static function of a virtual one's name and parameter types, whatever its const and result.
        { { "class A { virtual void m() const }", "class C : A { static int m() }" }, "C",
            { { "C", "m()", nullptr, "A", "m()", nullptr } } },
        { { "interface I { int get(long) }", "class A : I { }", "class C : A { static int get(long) }" }, "C",
            { { "C", "get(p0 : long)", nullptr, "I", "get(p0 : long)", nullptr } } },
        // A pointer or reference to a derived class, its header included complete.
        { { "class Shape { }", "class Circle : Shape { }", "class A { @Shape* make() = 0 }",
              "class C : A { @Circle* make() }" },
            nullptr, {} },
        { { "class Shape { }", "class Circle : Shape { }", "interface I { @Shape& get() }", "class A : I { }",
              "class C : A { @Circle& get() }" },
            nullptr, {} },
        { { "interface I { @I* self() }", "class C : I { @C* self() }" }, nullptr, {} },
        // One type in other words, and names that may be aliases of what the other side says.
        { { "class A { unsigned int a() = 0; const int b() = 0; long int c() = 0; int * d() = 0; "
            "std::map<int,std::vector<int>> e() = 0; ::std::string f() = 0; char const * g() = 0; signed h() "
            "= 0 }",
              "class C : A { unsigned a(); int const b(); long c(); int* d(); std::map<int, std::vector<int> "
              "> e(); "
              "std::string f(); const char* g(); int h() }" },
            nullptr, {}, text },
        { { "class A { std::string get() = 0 }", "class C : A { string get() }" }, nullptr, {},
            "#include <string>\nusing namespace std;" },
        { { "class A { size_t get() = 0 }", "class C : A { unsigned long get() }" }, nullptr, {},
            "#include <cstddef>" },
        // A function that is not virtual is hidden, not overridden.
        { { "class A { int get(); void put() }", "class C : A { bool get(); static void put() }" }, nullptr,
            {} },
    };
    TempDir target;
    int index = 0;
    for (const auto& row : rows) {
        const std::string label = "V" + std::to_string(++index);
        const MC::UMLPackage package = Make->Package(Root, label);
        TRowModel model(*Make, package);
        for (const char* line : row.Lines)
            model.Add(line);
        const fs::path folder = target.Path() / label;
        const auto [results, logged] = GenerateRow(model, target.Path(), row.Include);
        std::vector<std::string> expected;
        for (const MC::UMLModelElement& element : model.Order)
            expected.push_back(
                element.GetName() + (row.Failed && element.GetName() == row.Failed ? " failed" : " ok"));
        EXPECT_EQ(results, expected) << label;
        std::vector<std::string> expectedLog;
        if (row.Failed) {
            std::string refusals;
            for (const auto& r : row.Refusals) {
                const std::string mine = model.Named.at(r[0]).GetPathname() + "::" + r[1];
                const std::string theirs = model.Named.at(r[3]).GetPathname() + "::" + r[4];
                refusals += (refusals.empty() ? "" : "\r\n")
                    + (r[2] ? kestrum::FormatMsg(
                           kestrum::TKestrumMessage::ERR_OVERRIDE_RESULT, { mine, r[2], theirs, r[5] })
                            : kestrum::FormatMsg(
                                kestrum::TKestrumMessage::ERR_STATIC_OVERRIDE, { mine, theirs }));
            }
            expectedLog.push_back(
                kestrum::FormatMsg(kestrum::TKestrumMessage::ERR_CODE_GEN_ERROR, { row.Failed, refusals }));
            EXPECT_FALSE(fs::exists(folder / (std::string(row.Failed) + ".h"))) << label;
        }
        EXPECT_EQ(logged, expectedLog) << label;
    }
    // A narrower result's class is complete where the override is declared.
    EXPECT_EQ(Occurrences(ReadFileBytes(target.Path() / "V13" / "C.h"), "#include \"Circle.h\""), 1u);
    EXPECT_EQ(CompileRows(), "");
}

} // namespace
