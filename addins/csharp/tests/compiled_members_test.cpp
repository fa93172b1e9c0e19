// What C# makes of members and nested types the model gives plainly: an operation that meets an
// inherited abstract one, a type nested in a struct or an interface, overloads that differ in
// ref against out, documentation holding markup characters. The files written are compiled
// with mcs where it is on PATH.
#include "addins/csharp/codegen/code_generator.h"
#include "addins/csharp/messages/dellaq_messages.h"
#include "addins/csharp/reverse/translate/rev_engine.h"
#include "addins/csharp/tests/dellaq_host_fixture.h"

#include "addins/kit/client/operation_text.h"
#include "addins/kit/testing/golden_file.h"
#include "addins/kit/testing/model_maker.h"
#include "automation/generated/client/uml_generalization.h"
#include "automation/generated/client/uml_model.h"
#include "automation/generated/client/uml_realization.h"
#include "platform/files/file_io.h"
#include "platform/testing/temp_dir.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace MC = MORVANE::Client;
namespace fs = std::filesystem;
using dellaq::PCodeGenerator;
using dellaq::TCSharpCodeGenOptions;
using dellaq::TDellaqMessage;

class CompiledMembersTest : public DellaqHostTest {
protected:
    void SetUp() override
    {
        DellaqHostTest::SetUp();
        InstallProfiles(true);
        Make = std::make_unique<kit::TModelMaker>(Factory);
        Model = Make->Package(Project, "M");
    }
    void TearDown() override
    {
        if (Generator)
            Generator->SetApplication({});
        Generator.reset();
        Make.reset();
        DellaqHostTest::TearDown();
    }

    // A run over `elements` into a fresh target, one file each; answers the file of `file`.
    std::string Generate(const std::vector<MC::UMLModelElement>& elements, const char* file,
        TCSharpCodeGenOptions options = {})
    {
        fs::remove_all(Target.Path());
        fs::create_directories(Target.Path());
        Generator = std::make_unique<PCodeGenerator>();
        Generator->SetApplication(App);
        options.OneFilePerElement = true;
        Generator->SetOptions(options);
        Generator->SetTargetDirectory(Target.Path().string());
        Generator->SetRootPackage(Model);
        Logged.clear();
        Failed.clear();
        Generator->OnLog = [this](PCodeGenerator&, const std::string& text) { Logged.push_back(text); };
        Generator->OnProgress = [this](PCodeGenerator&, const MC::UMLModelElement& element,
                                    dellaq::TProgressState state, int, int) {
            if (state == dellaq::TProgressState::Failed)
                Failed.push_back(element.GetName());
        };
        for (const MC::UMLModelElement& element : elements)
            Generator->AddElement(element);
        Generator->Generate();
        return fs::exists(Target.Path() / file) ? ReadFileBytes(Target.Path() / file) : std::string();
    }

    // mcs over every file written, as one library, with `extra` arguments: its output when it
    // failed, empty when it compiled (or without mcs).
    std::string CompileErrors(std::vector<std::string> extra = {}) const
    {
        if (!kit::ToolOnPath("mcs"))
            return {};
        TempDir output;
        std::vector<std::string> command { "mcs", "-target:library", "-nologo",
            "-out:" + (output.Path() / "Probe.dll").string() };
        for (std::string& argument : extra)
            command.push_back(std::move(argument));
        for (const auto& entry : fs::recursive_directory_iterator(Target.Path()))
            if (entry.is_regular_file() && entry.path().extension() == ".cs")
                command.push_back(entry.path().string());
        const kit::TToolRun run = kit::RunTool(command);
        if (!run.Started)
            return "mcs did not start";
        return run.ExitCode == 0 ? std::string() : run.Output;
    }

    enum class TKind { Method, Property, Indexer, Event };
    // A member f of `owner` of the kind with `type` as its result (an indexer's "this" takes an
    // int), with the one accessor `only` names ("get" or "set"), both without.
    MC::UMLOperation Member(const MC::UMLClassifier& owner, TKind kind, const std::string& type,
        int visibility = MORVANE::vkPublic, bool abstract = false, const std::string& only = {}) const
    {
        const MC::UMLOperation made
            = Make->Operation(owner, kind == TKind::Indexer ? "this" : "f", visibility, abstract);
        const char* stereotypes[] = { "", "CSharpProperty", "CSharpIndexer", "CSharpEvent" };
        if (kind != TKind::Method)
            made.SetStereotype2("CSharp", stereotypes[static_cast<int>(kind)]);
        if (kind == TKind::Indexer)
            Make->Parameter(made, "i", "int");
        Make->Result(made, kind == TKind::Event ? "System.Action<" + type + ">" : type);
        if (!only.empty())
            made.SetTaggedValueAsBoolean(
                "CSharp", "CSharpOperation", only == "get" ? "CSharpGetter" : "CSharpSetter", true);
        return made;
    }

    std::unique_ptr<kit::TModelMaker> Make;
    MC::UMLPackage Model;
    TempDir Target;
    std::unique_ptr<PCodeGenerator> Generator;
    std::vector<std::string> Logged;
    std::vector<std::string> Failed;
};

// A class's own operation with the signature of an abstract one it inherits, however far up
// through abstract classes, overrides it without the override tag: "sealed override" when it
// is a leaf, "abstract override" where it stays abstract. Another parameter type, or ref
// against out, is another signature; a tagged operation keeps its words.
TEST_F(CompiledMembersTest, AnOperationMatchingAnInheritedAbstractOneOverridesIt)
{
    // An operation with a result and one parameter of `type` passed as `direction`.
    const auto declare = [&](const MC::UMLClass& owner, const char* name, const char* result,
                             const char* type, int direction = MORVANE::pdkIn, bool abstract = false) {
        const MC::UMLOperation made = Make->Operation(owner, name, 0, abstract);
        if (*type)
            Make->Parameter(made, "s", type, direction);
        if (*result)
            Make->Result(made, result);
        return made;
    };
    const MC::UMLClass shape = Make->Class(Model, "Shape");
    shape.SetIsAbstract(true);
    declare(shape, "area", "int", "int", MORVANE::pdkIn, true);
    declare(shape, "perimeter", "int", "", MORVANE::pdkIn, true);
    declare(shape, "fill", "", "int", MORVANE::pdkInout, true);
    declare(shape, "draw", "", "")
        .SetTaggedValueAsBoolean("CSharp", "CSharpOperation", "CSharpVirtual", true);
    const MC::UMLClass polygon = Make->Class(Model, "Polygon");
    polygon.SetIsAbstract(true);
    Make->Generalize(Model, shape, polygon);
    declare(polygon, "perimeter", "int", "", MORVANE::pdkIn, true);
    const MC::UMLClass square = Make->Class(Model, "Square");
    Make->Generalize(Model, polygon, square);
    declare(square, "area", "int", "int");
    declare(square, "area", "int", "long");
    declare(square, "perimeter", "int", "").SetIsLeaf(true);
    declare(square, "fill", "", "int", MORVANE::pdkInout);
    declare(square, "draw", "", "")
        .SetTaggedValueAsBoolean("CSharp", "CSharpOperation", "CSharpOverride", true);
    declare(square, "clear", "", "")
        .SetTaggedValueAsBoolean("CSharp", "CSharpOperation", "CSharpVirtual", true);

    const std::string polygonText = Generate({ shape, polygon, square }, "Polygon.cs");
    EXPECT_NE(polygonText.find("\tpublic override abstract int perimeter();\r\n"), std::string::npos)
        << polygonText;
    const std::string text = ReadFileBytes(Target.Path() / "Square.cs");
    for (const char* line : { "\tpublic override int area(int s){\r\n", "\tpublic int area(long s){\r\n",
             "\tpublic sealed override int perimeter(){\r\n", "\tpublic override void fill(ref int s){\r\n",
             "\tpublic override void draw(){\r\n", "\tpublic virtual void clear(){\r\n" })
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    EXPECT_EQ(text.find("override int area(long"), std::string::npos) << text;
    EXPECT_EQ(CompileErrors(), "");
}

// An operation left public (as the model makes it) that implements an inherited abstract one
// overrides it with that one's access: the template method's protected step. What C# cannot
// override fails the class, naming the operations: another access the model sets, another
// result, a static operation, a private abstract one (where it is declared and where it would be
// overridden).
TEST_F(CompiledMembersTest, AnOverrideTakesTheAbstractOnesAccessOrFailsItsClass)
{
    const MC::UMLClass game = Make->Class(Model, "Game");
    game.SetIsAbstract(true);
    const MC::UMLOperation step = Make->Operation(game, "Step", MORVANE::vkProtected, true);
    const MC::UMLOperation score = Make->Operation(game, "Score", MORVANE::vkProtected, true);
    Make->Result(score, "int");
    Make->Operation(game, "Reset", MORVANE::vkPublic, true);
    const MC::UMLClass secret = Make->Class(Model, "Secret");
    secret.SetIsAbstract(true);
    const MC::UMLOperation hide = Make->Operation(secret, "Hide", MORVANE::vkPrivate, true);
    const auto text = [](const MC::UMLOperation& operation) {
        return operation.GetOwner().GetPathname() + "." + kit::ModelSignature(operation);
    };
    // Chess leaves its steps public: they are written protected.
    const MC::UMLClass chess = Make->Class(Model, "Chess");
    Make->Generalize(Model, game, chess);
    Make->Operation(chess, "Step");
    Make->Result(Make->Operation(chess, "Score"), "int");
    std::vector<MC::UMLModelElement> chosen { game, secret, chess };
    const struct {
        const char* Class;
        const char* Operation; // none for a class that declares nothing
        int Visibility;
        const char* Result;
        bool Static;
    } rows[] = {
        { "Hidden", "Step", MORVANE::vkPrivate, "", false },
        { "Counted", "Score", MORVANE::vkPublic, "long", false },
        { "Fixed", "Step", MORVANE::vkPublic, "", true },
        { "Open", nullptr, 0, "", false },
    };
    std::map<std::string, MC::UMLOperation> declared;
    for (const auto& row : rows) {
        const MC::UMLClass made = Make->Class(Model, row.Class);
        Make->Generalize(Model, row.Operation ? game : secret, made);
        chosen.push_back(made);
        if (!row.Operation)
            continue;
        const MC::UMLOperation operation = Make->Operation(made, row.Operation, row.Visibility);
        if (*row.Result)
            Make->Result(operation, row.Result);
        if (row.Static)
            operation.SetOwnerScope(MORVANE::skClassifier);
        declared[row.Class] = operation;
    }

    const std::string written = Generate(chosen, "Chess.cs");
    for (const char* line : { "\tprotected override void Step(){\r\n",
             "\tprotected override int Score(){\r\n", "\tpublic override void Reset(){\r\n" })
        EXPECT_NE(written.find(line), std::string::npos) << line << written;
    EXPECT_EQ(Failed, (std::vector<std::string> { "Secret", "Hidden", "Counted", "Fixed", "Open" }));
    const std::vector<std::string> reasons {
        dellaq::FormatMsg(TDellaqMessage::ERR_PRIVATE_ABSTRACT, { text(hide) }),
        dellaq::FormatMsg(TDellaqMessage::ERR_OVERRIDE_ACCESS,
            { text(declared["Hidden"]), "private", text(step), "protected" }),
        dellaq::FormatMsg(
            TDellaqMessage::ERR_OVERRIDE_RESULT, { text(declared["Counted"]), "long", text(score), "int" }),
        dellaq::FormatMsg(TDellaqMessage::ERR_STATIC_OVERRIDE, { text(declared["Fixed"]), text(step) }),
        dellaq::FormatMsg(TDellaqMessage::ERR_PRIVATE_ABSTRACT, { text(hide) }),
    };
    ASSERT_EQ(Logged.size(), reasons.size() + 1);
    for (size_t i = 0; i < reasons.size(); ++i)
        EXPECT_NE(Logged[i].find(reasons[i]), std::string::npos) << reasons[i] << "\n" << Logged[i];
    EXPECT_EQ(CompileErrors(), "");
}

// An override is written with the access of the operation it overrides as that one is written,
// however far up its own access comes from: an abstract one (an abstract override in between
// left public), a virtual one (tagged overrides in between), or one a class between is given
// as an implementation. An operation tagged override with nothing above it in the model keeps
// its own. Where C# cannot write the override the class fails, naming both operations: an
// access the model sets apart from the written one, a result apart, an operation that is no
// abstract, virtual or override one, or a sealed one; and a private virtual one.
TEST_F(CompiledMembersTest, AnOverrideTakesTheAccessTheOverriddenOneIsWrittenWith)
{
    const struct {
        const char* Word;
        int Visibility;
        bool Internal;
    } accesses[] = { { "public", MORVANE::vkPublic, false }, { "protected", MORVANE::vkProtected, false },
        { "protected internal", MORVANE::vkProtected, true } };
    // What each class of a chain declares: its top, the classes between, its last.
    enum TDeclares { AbstractOne, VirtualOne, AbstractOverride, TaggedOverride, Untagged, Nothing };
    const struct {
        const char* Kind;
        TDeclares Top, First, Further, Last;
    } kinds[] = {
        { "Abstract", AbstractOne, AbstractOverride, AbstractOverride, Untagged },
        { "Implemented", AbstractOne, AbstractOverride, AbstractOverride, Nothing },
        { "Virtual", VirtualOne, TaggedOverride, TaggedOverride, TaggedOverride },
        { "Mixed", AbstractOne, Nothing, TaggedOverride, TaggedOverride },
    };
    const auto tag = [](const MC::UMLOperation& operation, const char* name) {
        operation.SetTaggedValueAsBoolean("CSharp", "CSharpOperation", name, true);
    };
    // The operation f a class declares, and the line its file is to hold for f.
    const auto declare = [&](const MC::UMLClass& owner, TDeclares what, const auto& access) -> std::string {
        const std::string word = access.Word;
        owner.SetIsAbstract(what == AbstractOne || what == AbstractOverride);
        if (what == Nothing)
            return "\t" + word + " override int f(){\r\n";
        const bool top = what == AbstractOne || what == VirtualOne;
        const MC::UMLOperation f
            = Make->Operation(owner, "f", top ? access.Visibility : MORVANE::vkPublic, owner.GetIsAbstract());
        Make->Result(f, "int");
        if (top && access.Internal)
            f.SetTaggedValueAsBoolean("CSharp", "CSharpClassMember", "CSharpInternal", true);
        if (what == VirtualOne)
            tag(f, "CSharpVirtual");
        if (what == TaggedOverride)
            tag(f, "CSharpOverride");
        return what == AbstractOne  ? "\t" + word + " abstract int f();\r\n"
            : what == VirtualOne    ? "\t" + word + " virtual int f(){\r\n"
            : owner.GetIsAbstract() ? "\t" + word + " override abstract int f();\r\n"
                                    : "\t" + word + " override int f(){\r\n";
    };
    std::vector<MC::UMLModelElement> chosen;
    std::vector<std::pair<std::string, std::string>> expected; // file, line
    for (const auto& kind : kinds)
        for (size_t a = 0; a < std::size(accesses); ++a)
            for (int depth = 1; depth <= 3; ++depth) {
                const std::string prefix = kind.Kind + std::to_string(a) + std::to_string(depth);
                MC::UMLClass above;
                for (int level = 0; level <= depth; ++level) {
                    const MC::UMLClass made = Make->Class(Model, prefix + "L" + std::to_string(level));
                    if (above)
                        Make->Generalize(Model, above, made);
                    const TDeclares what = level == 0 ? kind.Top
                        : level == depth              ? kind.Last
                        : level == 1                  ? kind.First
                                                      : kind.Further;
                    expected.emplace_back(made.GetName() + ".cs", declare(made, what, accesses[a]));
                    chosen.push_back(made);
                    above = made;
                }
            }
    // An override of what the model does not hold (the library's object).
    const MC::UMLClass named = Make->Class(Model, "Named");
    const MC::UMLOperation text = Make->Operation(named, "ToString", MORVANE::vkPublic);
    Make->Result(text, "string");
    tag(text, "CSharpOverride");
    chosen.push_back(named);
    expected.emplace_back("Named.cs", "\tpublic override string ToString(){\r\n");

    // Through a generic base, its type parameter given by the class.
    const MC::UMLClass holder = Make->Class(Model, "Holder");
    Make->TemplateParameter(holder, "T", "");
    const MC::UMLOperation use = Make->Operation(holder, "Use", MORVANE::vkProtected);
    Make->Parameter(use, "item", "T");
    tag(use, "CSharpVirtual");
    const MC::UMLClass counter = Make->Class(Model, "Counter");
    Factory.CreateGeneralization(Model, holder, counter)
        .SetTaggedValueAsString("CSharp", "CSharpBase", "CSharpTypeArguments", "int");
    Make->Parameter(Make->Operation(counter, "Use"), "item", "int");
    tag(counter.GetOperationAt(0), "CSharpOverride");
    chosen.push_back(holder);
    chosen.push_back(counter);
    expected.emplace_back("Counter.cs", "\tprotected override void Use(int item){\r\n");

    // Classes C# cannot write, by the operation f of their last class and the one it overrides.
    const auto path = [](const MC::UMLOperation& operation) {
        return operation.GetOwner().GetPathname() + "." + kit::ModelSignature(operation);
    };
    const struct {
        const char* Name;
        int TopKind; // 0 abstract, 1 virtual, 2 a plain operation
        int TopVisibility;
        int Between; // 0 none, 1 an abstract override left public, 2 a sealed override
        const char* Result;
        int Visibility;
        TDellaqMessage Reason;
        const char* Access; // the last one's access, then the overridden one's as written
        const char* MeantAccess;
    } refused[] = {
        { "Narrowed", 1, MORVANE::vkPublic, 0, "int", MORVANE::vkProtected,
            TDellaqMessage::ERR_OVERRIDE_ACCESS, "protected", "public" },
        { "Hidden", 0, MORVANE::vkProtected, 1, "int", MORVANE::vkPrivate,
            TDellaqMessage::ERR_OVERRIDE_ACCESS, "private", "protected" },
        { "Longer", 1, MORVANE::vkProtected, 0, "long", MORVANE::vkPublic,
            TDellaqMessage::ERR_OVERRIDE_RESULT, "", "" },
        { "Plain", 2, MORVANE::vkPublic, 0, "int", MORVANE::vkPublic,
            TDellaqMessage::ERR_OVERRIDE_NOT_VIRTUAL, "", "" },
        { "Sealed", 1, MORVANE::vkPublic, 2, "int", MORVANE::vkPublic,
            TDellaqMessage::ERR_OVERRIDE_NOT_VIRTUAL, "", "" },
    };
    std::vector<std::string> failed, reasons;
    for (const auto& row : refused) {
        const MC::UMLClass top = Make->Class(Model, std::string(row.Name) + "Top");
        top.SetIsAbstract(row.TopKind == 0);
        MC::UMLOperation meant = Make->Operation(top, "f", row.TopVisibility, row.TopKind == 0);
        Make->Result(meant, "int");
        if (row.TopKind == 1)
            tag(meant, "CSharpVirtual");
        MC::UMLClass above = top;
        if (row.Between != 0) {
            const MC::UMLClass between = Make->Class(Model, std::string(row.Name) + "Between");
            between.SetIsAbstract(row.Between == 1);
            Make->Generalize(Model, top, between);
            meant = Make->Operation(between, "f", MORVANE::vkPublic, row.Between == 1);
            Make->Result(meant, "int");
            if (row.Between == 2) {
                tag(meant, "CSharpOverride");
                meant.SetIsLeaf(true);
            }
            chosen.push_back(between);
            above = between;
        }
        const MC::UMLClass last = Make->Class(Model, row.Name);
        Make->Generalize(Model, above, last);
        const MC::UMLOperation f = Make->Operation(last, "f", row.Visibility);
        Make->Result(f, row.Result);
        tag(f, "CSharpOverride");
        chosen.push_back(top);
        chosen.push_back(last);
        failed.push_back(row.Name);
        switch (row.Reason) {
        case TDellaqMessage::ERR_OVERRIDE_RESULT:
            reasons.push_back(dellaq::FormatMsg(row.Reason, { path(f), row.Result, path(meant), "int" }));
            break;
        case TDellaqMessage::ERR_OVERRIDE_ACCESS:
            reasons.push_back(
                dellaq::FormatMsg(row.Reason, { path(f), row.Access, path(meant), row.MeantAccess }));
            break;
        default:
            reasons.push_back(dellaq::FormatMsg(row.Reason, { path(f), path(meant) }));
        }
    }
    // No private operation is virtual.
    const MC::UMLClass locked = Make->Class(Model, "Locked");
    const MC::UMLOperation g = Make->Operation(locked, "g", MORVANE::vkPrivate);
    tag(g, "CSharpVirtual");
    chosen.push_back(locked);
    failed.push_back("Locked");
    reasons.push_back(dellaq::FormatMsg(TDellaqMessage::ERR_PRIVATE_ABSTRACT, { path(g) }));

    Generate(chosen, "Named.cs");
    for (const auto& [file, line] : expected) {
        const std::string written = ReadFileBytes(Target.Path() / file);
        EXPECT_NE(written.find(line), std::string::npos) << file << ": " << line << written;
    }
    EXPECT_EQ(Failed, failed);
    for (const std::string& reason : reasons) {
        EXPECT_TRUE(std::any_of(Logged.begin(), Logged.end(), [&](const std::string& logged) {
            return logged.find(reason) != std::string::npos;
        })) << reason;
    }
    EXPECT_EQ(CompileErrors(), "");
}

// A class's own operation implements an interface's only where C# lets it: public, not static,
// a generic method with the same constraints. Otherwise the interface's is written beside it
// as an explicit member, which takes its constraints from the interface, as for another result.
TEST_F(CompiledMembersTest, AnOperationThatCannotImplementAnInterfacesGetsTheExplicitMemberBesideIt)
{
    const MC::UMLInterface shelf = Make->Interface(Model, "IShelf");
    Make->Result(Make->Operation(shelf, "Count"), "int");
    const MC::UMLOperation get = Make->Operation(shelf, "Get<T>");
    Make->Result(get, "T");
    get.SetTaggedValueAsString("CSharp", "CSharpGeneric", "CSharpConstraints", "where T : class");
    const struct {
        const char* Class;
        const char* Operation;
        int Visibility;
        bool Internal;
        bool Static;
        const char* Constraints;
        const char* Own; // the class's own as written
        const char* Explicit; // the explicit member, none where the own one implements
    } rows[] = {
        { "Open", "Count", MORVANE::vkPublic, false, false, "", "\tpublic int Count(){", nullptr },
        { "Guarded", "Count", MORVANE::vkProtected, false, false, "", "\tprotected int Count(){",
            "\tint IShelf.Count(){" },
        { "Closed", "Count", MORVANE::vkPrivate, false, false, "", "\tprivate int Count(){",
            "\tint IShelf.Count(){" },
        { "Inner", "Count", MORVANE::vkPublic, true, false, "", "\tinternal int Count(){",
            "\tint IShelf.Count(){" },
        { "Shared", "Count", MORVANE::vkPublic, false, true, "", "\tpublic static int Count(){",
            "\tint IShelf.Count(){" },
        { "Alike", "Get<U>", MORVANE::vkPublic, false, false, "where U : class",
            "\tpublic U Get<U>() where U : class{", nullptr },
        { "Loose", "Get<T>", MORVANE::vkPublic, false, false, "", "\tpublic T Get<T>(){",
            "\tT IShelf.Get<T>(){" },
        { "Other", "Get<T>", MORVANE::vkPublic, false, false, "where T : new()",
            "\tpublic T Get<T>() where T : new(){", "\tT IShelf.Get<T>(){" },
    };
    std::vector<MC::UMLModelElement> chosen { shelf };
    for (const auto& row : rows) {
        const MC::UMLClass made = Make->Class(Model, row.Class);
        Make->Realize(Model, made, shelf);
        // The interface's other operation, implemented by the class as it stands.
        const bool generic = std::string(row.Operation).starts_with("Get");
        if (generic) {
            Make->Result(Make->Operation(made, "Count", MORVANE::vkPublic), "int");
        } else {
            const MC::UMLOperation other = Make->Operation(made, "Get<T>", MORVANE::vkPublic);
            Make->Result(other, "T");
            other.SetTaggedValueAsString("CSharp", "CSharpGeneric", "CSharpConstraints", "where T : class");
        }
        const MC::UMLOperation own = Make->Operation(made, row.Operation, row.Visibility);
        Make->Result(own, generic ? std::string(row.Operation).substr(4, 1) : "int");
        if (row.Internal)
            own.SetTaggedValueAsBoolean("CSharp", "CSharpClassMember", "CSharpInternal", true);
        if (row.Static)
            own.SetOwnerScope(MORVANE::skClassifier);
        if (*row.Constraints)
            own.SetTaggedValueAsString("CSharp", "CSharpGeneric", "CSharpConstraints", row.Constraints);
        chosen.push_back(made);
    }

    Generate(chosen, "IShelf.cs");
    EXPECT_EQ(Failed, std::vector<std::string>());
    for (const auto& row : rows) {
        const std::string text = ReadFileBytes(Target.Path() / (std::string(row.Class) + ".cs"));
        EXPECT_NE(text.find(row.Own), std::string::npos) << row.Own << "\n" << text;
        EXPECT_EQ(text.find("IShelf.") != std::string::npos, row.Explicit != nullptr) << text;
        if (row.Explicit) {
            EXPECT_NE(text.find(row.Explicit), std::string::npos) << row.Explicit << "\n" << text;
        }
    }
    EXPECT_EQ(CompileErrors(), "");
}

// An operation that a class between the one declaring it and the class written implements is not
// written into the class again: an abstract one a class between overrides, sealed or not, tagged
// or not, however deep, through a generic base; an interface's that a class above implements with
// a member that can (CanImplement) or whose interface it realizes, directly or through a base
// interface. Where a class between implements only one accessor, is abstract again, or implements
// it only protected, the class still gets it. Methods, properties, indexers and events alike.
TEST_F(CompiledMembersTest, AnOperationAClassBetweenImplementsIsNotWrittenBelowIt)
{
    enum TWay {
        Sealed, // abstract f, a sealed override of it between
        Tagged, // the same, the override tagged and not sealed
        Deeper, // an abstract class with nothing between the override and the class
        Generic, // the abstract one of a generic base, given int
        AbstractAgain, // an abstract override below the override
        GetterOnly, // the override between has only get of the abstract get and set
        BasePublic, // the class names the interface, a base has a public f
        BaseRealizes, // a base realizes the interface and gets its explicit member
        BaseInterface, // a base realizes an interface of the interface
        ClassInterface, // the class names an interface of the interface, a base has a public f
        AbstractBase, // a base has f public and abstract: the class overrides it
        BaseProtected, // a base has f protected only
    };
    enum TWritten { Nothing, Override, Explicit };
    const struct {
        TWay Way;
        TWritten Written;
        bool Accessors; // a way only properties and indexers have
    } ways[] = { { Sealed, Nothing, false }, { Tagged, Nothing, false }, { Deeper, Nothing, false },
        { Generic, Nothing, false }, { AbstractAgain, Override, false }, { GetterOnly, Override, true },
        { BasePublic, Nothing, false }, { BaseRealizes, Nothing, false }, { BaseInterface, Nothing, false },
        { ClassInterface, Nothing, false }, { AbstractBase, Override, false },
        { BaseProtected, Explicit, false } };
    const TKind kinds[] = { TKind::Method, TKind::Property, TKind::Indexer, TKind::Event };
    const auto tag = [](const MC::UMLOperation& operation, const char* name) {
        operation.SetTaggedValueAsBoolean("CSharp", "CSharpOperation", name, true);
    };
    std::vector<MC::UMLModelElement> chosen;
    std::vector<std::pair<std::string, TWritten>> expected; // the class written, what it gets
    for (const auto& way : ways)
        for (const TKind kind : kinds) {
            if (way.Accessors && kind != TKind::Property && kind != TKind::Indexer)
                continue;
            const std::string prefix
                = "W" + std::to_string(way.Way) + "K" + std::to_string(static_cast<int>(kind));
            const auto made = [&](const char* name, bool abstract, const MC::UMLClassifier& parent) {
                const MC::UMLClass cls = Make->Class(Model, prefix + name);
                cls.SetIsAbstract(abstract);
                if (parent)
                    Make->Generalize(Model, parent, cls);
                chosen.push_back(cls);
                return cls;
            };
            MC::UMLClass last;
            if (way.Way <= GetterOnly) {
                const MC::UMLClass top = made("Top", true, {});
                const bool generic = way.Way == Generic;
                if (generic)
                    Make->TemplateParameter(top, "T", "");
                Member(top, kind, generic ? "T" : "int", MORVANE::vkPublic, true);
                const MC::UMLClass between = made("Between", true, {});
                const MC::UMLGeneralization link = Factory.CreateGeneralization(Model, top, between);
                if (generic)
                    link.SetTaggedValueAsString("CSharp", "CSharpBase", "CSharpTypeArguments", "int");
                const MC::UMLOperation implementation = Member(
                    between, kind, "int", MORVANE::vkPublic, false, way.Way == GetterOnly ? "get" : "");
                if (way.Way == Sealed)
                    implementation.SetIsLeaf(true);
                if (way.Way == Tagged)
                    tag(implementation, "CSharpOverride");
                MC::UMLClass above = between;
                if (way.Way == Deeper || way.Way == AbstractAgain) {
                    above = made("Further", true, between);
                    if (way.Way == AbstractAgain)
                        Member(above, kind, "int", MORVANE::vkPublic, true);
                }
                last = made("Last", false, above);
            } else {
                const MC::UMLInterface shape = Make->Interface(Model, prefix + "I");
                Member(shape, kind, "int");
                chosen.push_back(shape);
                const MC::UMLClass base = made("Base", way.Way == AbstractBase, {});
                if (way.Way == BaseRealizes) {
                    Make->Realize(Model, base, shape);
                } else if (way.Way == BaseInterface) {
                    const MC::UMLInterface wider = Make->Interface(Model, prefix + "J");
                    Make->Generalize(Model, shape, wider);
                    chosen.push_back(wider);
                    Make->Realize(Model, base, wider);
                } else {
                    Member(base, kind, "int",
                        way.Way == BaseProtected ? MORVANE::vkProtected : MORVANE::vkPublic,
                        way.Way == AbstractBase);
                }
                last = made("Last", false, base);
                if (way.Way == ClassInterface) {
                    const MC::UMLInterface wider = Make->Interface(Model, prefix + "J");
                    Make->Generalize(Model, shape, wider);
                    chosen.push_back(wider);
                    Make->Realize(Model, last, wider);
                } else {
                    Make->Realize(Model, last, shape);
                }
            }
            expected.emplace_back(last.GetName(), way.Written);
        }

    Generate(chosen, "W0K0Last.cs");
    EXPECT_EQ(Failed, std::vector<std::string>());
    for (const auto& [name, written] : expected) {
        const std::string text = ReadFileBytes(Target.Path() / (name + ".cs"));
        const std::string prefix = name.substr(0, name.size() - 4);
        EXPECT_EQ(text.find(" override ") != std::string::npos, written == Override) << name << "\n" << text;
        EXPECT_EQ(text.find(prefix + "I.") != std::string::npos, written == Explicit) << name << "\n" << text;
    }
    EXPECT_EQ(CompileErrors(), "");
}

// A public property or indexer implements an interface's only with each of its accessors, and a
// method none: beside one with fewer (its own or a base's), the class gets the explicit member.
TEST_F(CompiledMembersTest, AMemberWithoutEachAccessorOfAnInterfacesGetsTheExplicitMemberBesideIt)
{
    const struct {
        const char* Wanted; // the interface's accessor, both where empty
        const char* Given; // the member's
        bool Method; // the member is a method
        bool Explicit;
    } rows[] = {
        { "", "get", false, true },
        { "", "set", false, true },
        { "get", "", false, false },
        { "", "", false, false },
        { "get", "get", false, false },
        { "get", "set", false, true },
        { "get", "", true, true },
    };
    std::vector<MC::UMLModelElement> chosen;
    std::vector<std::pair<std::string, bool>> expected; // the class written, explicit or not
    for (size_t r = 0; r < std::size(rows); ++r)
        for (const TKind kind : { TKind::Property, TKind::Indexer })
            for (const bool inBase : { false, true }) {
                const auto& row = rows[r];
                if (row.Method && kind == TKind::Indexer)
                    continue;
                const std::string prefix = "R" + std::to_string(r) + "K"
                    + std::to_string(static_cast<int>(kind)) + (inBase ? "B" : "O");
                const MC::UMLInterface shape = Make->Interface(Model, prefix + "I");
                Member(shape, kind, "int", MORVANE::vkPublic, false, row.Wanted);
                const MC::UMLClass made = Make->Class(Model, prefix + "C");
                Make->Realize(Model, made, shape);
                MC::UMLClass holder = made;
                if (inBase) {
                    holder = Make->Class(Model, prefix + "Base");
                    Make->Generalize(Model, holder, made);
                    chosen.push_back(holder);
                }
                Member(holder, row.Method ? TKind::Method : kind, "int", MORVANE::vkPublic, false, row.Given);
                chosen.push_back(shape);
                chosen.push_back(made);
                expected.emplace_back(prefix, row.Explicit);
            }

    Generate(chosen, "R0K1OC.cs");
    EXPECT_EQ(Failed, std::vector<std::string>());
    for (const auto& [prefix, explicitMember] : expected) {
        const std::string text = ReadFileBytes(Target.Path() / (prefix + "C.cs"));
        EXPECT_EQ(text.find(prefix + "I.") != std::string::npos, explicitMember) << prefix << "\n" << text;
    }
    EXPECT_EQ(CompileErrors(), "");
}

// An override whose result names the overridden one's type in other words is written: blanks, a
// System type by its keyword or its name, T? as Nullable<T>, a qualified and a short name of one
// type; over an abstract and over a virtual one, methods, properties and indexers alike. One whose
// result is another type fails its class, naming both operations, a class of the model named
// like a System type included.
TEST_F(CompiledMembersTest, AnOverrideWhoseResultNamesTheSameTypeInOtherWordsIsWritten)
{
    const MC::UMLPackage shop = Make->Package(Model, "Shop");
    Make->Import(Model, shop, Make->Package(Model, "System"));
    Make->Import(Model, shop, Make->Package(Model, "System.Collections.Generic"));
    const std::map<std::string, MC::UMLClass> classes { { "@Item", Make->Class(shop, "Item") },
        { "@Object", Make->Class(Make->Package(Model, "Game"), "Object") } };
    const struct {
        const char* Name;
        const char* Above; // "@" and a name: the class of the model
        const char* Below;
        bool Same;
    } rows[] = {
        { "Spaced", "Dictionary<string,int>", "Dictionary<string, int>", true },
        { "Named", "String", "string", true },
        { "Sized", "Int32", "int", true },
        { "Optional", "int?", "Nullable<int>", true },
        { "Qualified", "System.String", "string", true },
        { "Root", "object", "Object", true },
        { "Ranked", "List<int[]>", "List<int []>", true },
        { "Global", "global::System.Int32", "System.Int32", true },
        { "Long", "System.Collections.Generic.List<long>", "List<long>", true },
        { "Model", "@Item", "Shop.Item", true },
        { "Wider", "int", "long", false },
        { "Argument", "List<int>", "List<long>", false },
        { "Elsewhere", "@Object", "object", false },
    };
    // Each kind of member with the result `type`, abstract, virtual or an override.
    enum TWord { Abstract, Virtual, Override, Implicit };
    const auto declare = [&](const MC::UMLClass& owner, const std::string& type, TWord word) {
        std::vector<MC::UMLOperation> made;
        for (const char* name : { "F", "P", "this" }) {
            const MC::UMLOperation operation
                = Make->Operation(owner, name, MORVANE::vkPublic, word == Abstract);
            if (std::string(name) != "F")
                operation.SetStereotype2("CSharp", *name == 'P' ? "CSharpProperty" : "CSharpIndexer");
            if (*name == 't')
                Make->Parameter(operation, "i", "int");
            const MC::UMLParameter result = Make->Result(operation, type);
            if (type.starts_with("@")) {
                result.SetTypeExpression("");
                result.SetType_(classes.at(type));
            }
            if (word == Virtual || word == Override)
                operation.SetTaggedValueAsBoolean(
                    "CSharp", "CSharpOperation", word == Virtual ? "CSharpVirtual" : "CSharpOverride", true);
            made.push_back(operation);
        }
        return made;
    };
    std::vector<MC::UMLModelElement> chosen { classes.at("@Item"), classes.at("@Object") };
    std::vector<std::string> failed, reasons, written;
    const auto text = [](const MC::UMLOperation& operation) {
        return operation.GetOwner().GetPathname() + "." + kit::ModelSignature(operation);
    };
    for (const auto& row : rows)
        for (const bool virtualOne : { false, true }) {
            const std::string name = std::string(virtualOne ? "V" : "A") + row.Name;
            const MC::UMLClass top = Make->Class(shop, name + "Top");
            top.SetIsAbstract(!virtualOne);
            const MC::UMLClass last = Make->Class(shop, name);
            Make->Generalize(shop, top, last);
            const auto meant = declare(top, row.Above, virtualOne ? Virtual : Abstract);
            const auto below = declare(last, row.Below, virtualOne ? Override : Implicit);
            chosen.push_back(top);
            chosen.push_back(last);
            if (row.Same) {
                written.push_back(name);
                continue;
            }
            failed.push_back(name);
            reasons.push_back(dellaq::FormatMsg(TDellaqMessage::ERR_OVERRIDE_RESULT,
                { text(below[0]), row.Below, text(meant[0]),
                    row.Above[0] == '@' ? "Game.Object" : row.Above }));
        }

    Generate(chosen, "Item.cs");
    EXPECT_EQ(Failed, failed);
    for (const std::string& reason : reasons)
        EXPECT_TRUE(std::any_of(Logged.begin(), Logged.end(), [&](const std::string& logged) {
            return logged.find(reason) != std::string::npos;
        })) << reason;
    for (const std::string& name : written) {
        const std::string file = ReadFileBytes(Target.Path() / "Shop" / (name + ".cs"));
        EXPECT_NE(file.find("\tpublic override "), std::string::npos) << name << "\n" << file;
    }
    EXPECT_EQ(CompileErrors(), "");
}

// A property or indexer overrides only the accessors the overridden one has, its own or those it
// overrides in turn, and a concrete class each accessor the nearest declaration leaves abstract;
// otherwise its class fails, naming both. A class that implements what an abstract override with
// fewer accessors leaves gets every accessor the abstract declarations above have.
TEST_F(CompiledMembersTest, APropertyOverridesTheAccessorsItMayOrFailsItsClass)
{
    enum TBetween { None, Implemented, AbstractAgain };
    const struct {
        const char* Name;
        bool Virtual; // the top one virtual, else abstract
        const char* Top; // its one accessor, both where empty
        TBetween Between;
        const char* BetweenOnly;
        const char* Own; // the last class's own one, none where null
        bool AbstractClass; // the last class is abstract
        bool Refused;
    } rows[] = {
        { "Fewer", false, "", None, "", "get", false, true },
        { "FewerAbstract", false, "", None, "", "get", true, false },
        { "More", false, "get", None, "", "", false, true },
        { "MoreVirtual", true, "get", None, "", "", false, true },
        { "FewerVirtual", true, "", None, "", "get", false, false },
        { "Rest", false, "", Implemented, "get", "set", false, false },
        { "Stub", false, "", AbstractAgain, "get", nullptr, false, false },
        { "Alike", false, "", None, "", "", false, false },
    };
    std::vector<MC::UMLModelElement> chosen;
    std::vector<std::string> failed, reasons;
    const auto text = [](const MC::UMLOperation& operation) {
        return operation.GetOwner().GetPathname() + "." + kit::ModelSignature(operation);
    };
    for (const auto& row : rows)
        for (const TKind kind : { TKind::Property, TKind::Indexer }) {
            const std::string name = row.Name + std::string(kind == TKind::Property ? "P" : "I");
            const MC::UMLClass top = Make->Class(Model, name + "Top");
            top.SetIsAbstract(!row.Virtual);
            MC::UMLOperation meant = Member(top, kind, "int", MORVANE::vkPublic, !row.Virtual, row.Top);
            if (row.Virtual)
                meant.SetTaggedValueAsBoolean("CSharp", "CSharpOperation", "CSharpVirtual", true);
            chosen.push_back(top);
            MC::UMLClass above = top;
            if (row.Between != None) {
                above = Make->Class(Model, name + "Between");
                above.SetIsAbstract(true);
                Make->Generalize(Model, top, above);
                meant = Member(
                    above, kind, "int", MORVANE::vkPublic, row.Between == AbstractAgain, row.BetweenOnly);
                chosen.push_back(above);
            }
            const MC::UMLClass last = Make->Class(Model, name);
            last.SetIsAbstract(row.AbstractClass);
            Make->Generalize(Model, above, last);
            chosen.push_back(last);
            if (!row.Own)
                continue;
            const MC::UMLOperation own = Member(last, kind, "int", MORVANE::vkPublic, false, row.Own);
            if (row.Virtual)
                own.SetTaggedValueAsBoolean("CSharp", "CSharpOperation", "CSharpOverride", true);
            if (!row.Refused)
                continue;
            failed.push_back(name);
            reasons.push_back(dellaq::FormatMsg(TDellaqMessage::ERR_OVERRIDE_ACCESSORS,
                { text(own), *row.Own ? row.Own : "get, set", text(meant),
                    *row.Top ? row.Top : "get, set" }));
        }

    Generate(chosen, "StubP.cs");
    EXPECT_EQ(Failed, failed);
    for (const std::string& reason : reasons)
        EXPECT_TRUE(std::any_of(Logged.begin(), Logged.end(), [&](const std::string& logged) {
            return logged.find(reason) != std::string::npos;
        })) << reason;
    const std::string stub = ReadFileBytes(Target.Path() / "StubP.cs");
    EXPECT_NE(
        stub.find(
            "\tpublic override int f{\r\n\t\tget{\r\n\t\t\tthrow new System.NotImplementedException();\r\n"
            "\t\t}\r\n\t\tset{\r\n"),
        std::string::npos)
        << stub;
    EXPECT_EQ(CompileErrors(), "");
}

// An operation stereotyped CSharpIndexer is declared this[...] whatever it is called, and so is a
// property "this" with parameters, as reverse engineering read indexers before it kept their
// kind: in a class, in an interface and as its explicit member. Two of one signature, and one
// without parameters, fail their type.
TEST_F(CompiledMembersTest, IndexersAreWrittenAsIndexersOrFailTheirType)
{
    const auto indexer = [&](const MC::UMLClassifier& owner, const char* stereotype, const char* name,
                             const char* parameter, const char* type) {
        const MC::UMLOperation made = Make->Operation(owner, name, MORVANE::vkPublic);
        made.SetStereotype2("CSharp", stereotype);
        if (*parameter)
            Make->Parameter(made, parameter, type);
        Make->Result(made, "string");
        made.SetTaggedValueAsBoolean("CSharp", "CSharpOperation", "CSharpGetter", true);
        return made;
    };
    const MC::UMLClass read = Make->Class(Model, "Read");
    indexer(read, "CSharpProperty", "this", "i", "int");
    indexer(read, "CSharpProperty", "this", "key", "string");
    const MC::UMLClass named = Make->Class(Model, "Named");
    indexer(named, "CSharpIndexer", "Item", "i", "int");
    const MC::UMLInterface source = Make->Interface(Model, "ISource");
    indexer(source, "CSharpProperty", "this", "i", "int");
    const MC::UMLClass taker = Make->Class(Model, "Taker");
    Make->Realize(Model, taker, source);
    const MC::UMLClass twice = Make->Class(Model, "Twice");
    const MC::UMLOperation first = indexer(twice, "CSharpIndexer", "this", "a", "int");
    const MC::UMLOperation second = indexer(twice, "CSharpProperty", "this", "b", "int");
    const MC::UMLClass empty = Make->Class(Model, "Empty");
    const MC::UMLOperation bare = indexer(empty, "CSharpIndexer", "this", "", "");

    Generate({ read, named, source, taker, twice, empty }, "Read.cs");
    const struct {
        const char* File;
        const char* Line;
    } lines[] = {
        { "Read.cs", "\tpublic string this[int i]{\r\n\t\tget{" },
        { "Read.cs", "\tpublic string this[string key]{\r\n" },
        { "Named.cs", "\tpublic string this[int i]{\r\n" },
        { "ISource.cs", "\tstring this[int i]{\r\n\t\tget;\r\n\t}\r\n" },
        { "Taker.cs", "\tstring ISource.this[int i]{\r\n" },
    };
    for (const auto& line : lines) {
        const std::string text = ReadFileBytes(Target.Path() / line.File);
        EXPECT_NE(text.find(line.Line), std::string::npos) << line.Line << "\n" << text;
    }
    EXPECT_EQ(Failed, (std::vector<std::string> { "Twice", "Empty" }));
    const std::vector<std::string> reasons {
        dellaq::FormatMsg(TDellaqMessage::ERR_SAME_SIGNATURE,
            { twice.GetPathname(), kit::ModelSignature(first), kit::ModelSignature(second) }),
        dellaq::FormatMsg(TDellaqMessage::ERR_INDEXER_NO_PARAMETERS, { bare.GetPathname() }),
    };
    ASSERT_EQ(Logged.size(), reasons.size() + 1);
    for (size_t i = 0; i < reasons.size(); ++i)
        EXPECT_NE(Logged[i].find(reasons[i]), std::string::npos) << reasons[i] << "\n" << Logged[i];
    EXPECT_EQ(CompileErrors(), "");
}

// C# gives a name of a type's body to one member, methods overloading each other aside, and in a
// class none the class's own: fields, association ends, properties, events, methods and nested
// types that share a name fail their type, naming it and the name; overloads are written.
TEST_F(CompiledMembersTest, MembersSharingANameFailTheirType)
{
    enum TMember { Field, End, Property, Event, Method, Generic, Nested };
    const auto add = [&](const MC::UMLClassifier& owner, TMember kind, const char* name) {
        switch (kind) {
        case Field:
            Make->Attribute(owner, name, "int", MORVANE::vkPublic);
            break;
        case End:
            Make->Associate(Model, owner, Make->Class(Model, std::string(owner.GetName()) + "Peer"), name);
            break;
        case Property:
        case Event:
        case Method:
        case Generic: {
            const MC::UMLOperation made
                = Make->Operation(owner, kind == Generic ? std::string(name) + "<T>" : name);
            if (kind == Property)
                made.SetStereotype2("CSharp", "CSharpProperty");
            if (kind == Event)
                made.SetStereotype2("CSharp", "CSharpEvent");
            Make->Result(made, kind == Event ? "System.EventHandler" : kind == Generic ? "T" : "int");
            if (kind == Method)
                Make->Parameter(made, "x", owner.GetName() == "Overloads" ? "string" : "int");
            break;
        }
        case Nested:
            Make->Class(owner, name);
            break;
        }
    };
    const struct {
        const char* Type;
        bool Interface;
        TMember First, Second;
        const char* Name;
        bool Refused;
    } rows[] = {
        { "Fields", false, Field, Field, "x", true },
        { "FieldMethod", false, Field, Method, "x", true },
        { "PropertyMethod", false, Property, Method, "X", true },
        { "EventField", false, Event, Field, "Changed", true },
        { "NestedField", false, Nested, Field, "Inner", true },
        { "EndField", false, End, Field, "peer", true },
        { "Overloads", false, Method, Generic, "Take", false },
        { "IThing", true, Property, Method, "Size", true },
        { "IOverloads", true, Method, Generic, "Take", false },
    };
    std::vector<MC::UMLModelElement> chosen;
    std::vector<std::string> failed, reasons;
    for (const auto& row : rows) {
        const MC::UMLClassifier owner = row.Interface ? MC::UMLClassifier(Make->Interface(Model, row.Type))
                                                      : MC::UMLClassifier(Make->Class(Model, row.Type));
        add(owner, row.First, row.Name);
        add(owner, row.Second, row.Name);
        chosen.push_back(owner);
        if (row.Refused) {
            failed.push_back(row.Type);
            reasons.push_back(
                dellaq::FormatMsg(TDellaqMessage::ERR_MEMBER_NAME_TAKEN, { owner.GetPathname(), row.Name }));
        }
    }
    // In a class, no member takes the class's name; the overloads' own method of its name stays.
    const MC::UMLClass named = Make->Class(Model, "Named");
    Make->Attribute(named, "Named", "int");
    chosen.push_back(named);
    failed.push_back("Named");
    reasons.push_back(
        dellaq::FormatMsg(TDellaqMessage::ERR_MEMBER_NAMED_AS_TYPE, { named.GetPathname(), "Named" }));

    const std::string text = Generate(chosen, "Overloads.cs");
    for (const char* line : { "\tpublic int Take(string x){", "\tpublic T Take<T>(){" })
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    EXPECT_EQ(Failed, failed);
    ASSERT_EQ(Logged.size(), reasons.size() + 1);
    for (size_t i = 0; i < reasons.size(); ++i)
        EXPECT_NE(Logged[i].find(reasons[i]), std::string::npos) << reasons[i] << "\n" << Logged[i];
    EXPECT_EQ(CompileErrors(), "");
}

// A struct's and an interface's nested types are written inside them and named through them,
// as a class's are; chosen alone, one brings its owner's file instead of a file of its own.
TEST_F(CompiledMembersTest, TypesNestedInAStructOrAnInterfaceAreWrittenInsideIt)
{
    const MC::UMLClass point = Make->Class(Model, "S");
    point.SetStereotype2("CSharp", "CSharpStruct");
    const MC::UMLEnumeration mode = Make->Enumeration(point, "Mode", { "Fast", "Slow" });
    const MC::UMLClass hidden = Make->Class(point, "Hidden");
    Make->Attribute(point, "mode", mode);
    const MC::UMLClass user = Make->Class(Model, "User");
    Make->Attribute(user, "mode", mode);
    Make->Attribute(user, "hidden", hidden);

    const std::string text = Generate({ mode, point, hidden, user }, "S.cs");
    EXPECT_EQ(text,
        "public struct S {\r\n\tpublic Mode mode ;\r\n\tpublic enum Mode "
        "{\r\n\t\tFast,\r\n\t\tSlow\r\n\t}\r\n"
        "\tpublic class Hidden {\r\n\t}\r\n}\r\n");
    EXPECT_NE(
        ReadFileBytes(Target.Path() / "User.cs").find("\tpublic S.Mode mode ;\r\n\tpublic S.Hidden hidden ;"),
        std::string::npos);
    EXPECT_FALSE(fs::exists(Target.Path() / "S"));
    EXPECT_EQ(Failed, std::vector<std::string>());
    EXPECT_EQ(CompileErrors(), "");

    // Types in interfaces are C# of 8 and later, which mcs does not read: the text only.
    const MC::UMLInterface listener = Make->Interface(Model, "IListener");
    const MC::UMLEnumeration kind = Make->Enumeration(listener, "Kind", { "Once" });
    Make->Parameter(Make->Operation(listener, "Heard"), "kind", "").SetType_(kind);
    const MC::UMLClass ear = Make->Class(Model, "Ear");
    Make->Realize(Model, ear, listener);
    EXPECT_EQ(Generate({ kind, ear }, "IListener.cs"),
        "public interface IListener {\r\n\tvoid Heard(Kind kind);\r\n\tpublic enum Kind "
        "{\r\n\t\tOnce\r\n\t}\r\n}\r\n");
    EXPECT_NE(ReadFileBytes(Target.Path() / "Ear.cs").find("void IListener.Heard(IListener.Kind kind){"),
        std::string::npos);
    EXPECT_FALSE(fs::exists(Target.Path() / "IListener"));
}

// C# cannot declare two overloads that differ only in ref against out: the type fails with a
// text naming the operation and both parameter lists, and the run goes on; a value against
// ref is a true overload.
TEST_F(CompiledMembersTest, OverloadsDifferingOnlyInRefAgainstOutFailTheirType)
{
    const MC::UMLClass taker = Make->Class(Model, "Taker");
    const MC::UMLOperation take = Make->Operation(taker, "take");
    Make->Parameter(take, "x", "int", MORVANE::pdkOut);
    Make->Parameter(Make->Operation(taker, "take"), "x", "int", MORVANE::pdkInout);
    const MC::UMLInterface source = Make->Interface(Model, "ISource");
    Make->Parameter(Make->Operation(source, "take"), "x", "int", MORVANE::pdkInout);
    Make->Parameter(Make->Operation(source, "take"), "x", "int", MORVANE::pdkOut);
    const MC::UMLClass keeper = Make->Class(Model, "Keeper");
    Make->Parameter(Make->Operation(keeper, "take"), "x", "int");
    Make->Parameter(Make->Operation(keeper, "take"), "x", "int", MORVANE::pdkInout);

    EXPECT_NE(Generate({ taker, source, keeper }, "Keeper.cs").find("public void take(ref int x){"),
        std::string::npos);
    EXPECT_EQ(Failed, (std::vector<std::string> { "Taker", "ISource" }));
    const std::string refused = dellaq::DellaqMessages().Format(
        TDellaqMessage::ERR_REF_OUT_OVERLOADS, { take.GetPathname(), "out int x", "ref int x" });
    ASSERT_FALSE(Logged.empty());
    EXPECT_NE(Logged[0].find(refused), std::string::npos) << Logged[0];
    EXPECT_FALSE(fs::exists(Target.Path() / "Taker.cs"));
    EXPECT_FALSE(fs::exists(Target.Path() / "ISource.cs"));
    EXPECT_EQ(CompileErrors(), "");
}

// C# tells overloads apart by their names and parameter types, ref and out from a value: two
// operations of the same signature fail their type as ref against out does, naming both as the
// model gives them, whatever their results, "params", static or parameter names, and whether a
// type is a classifier or a text that writes it (a System type or its keyword); true overloads
// are written and compile.
TEST_F(CompiledMembersTest, OperationsCSharpCannotTellApartFailTheirType)
{
    struct TOperationRow {
        const char* Name; // a constructor when empty
        const char* Parameter;
        const char* Type;
        int Direction = MORVANE::pdkIn;
        const char* Result = "";
        bool Params = false;
        bool Static = false;
        const char* Typed = nullptr; // the path of the classifier that types the parameter
    };
    const struct {
        const char* Type;
        bool Interface;
        TOperationRow First, Second;
        const char* FirstText; // none for true overloads
        const char* SecondText;
    } cases[] = {
        { "Same", false, { "Take", "a", "int" }, { "Take", "b", "int" }, "Take(a : int)", "Take(b : int)" },
        { "Results", false, { "Take", "a", "int", MORVANE::pdkIn, "int" },
            { "Take", "b", "int", MORVANE::pdkIn, "string" }, "Take(a : int)", "Take(b : int)" },
        { "Refs", false, { "Take", "a", "int", MORVANE::pdkInout }, { "Take", "b", "int", MORVANE::pdkInout },
            "Take(inout a : int)", "Take(inout b : int)" },
        { "Params", false, { "Take", "a", "int", MORVANE::pdkIn, "", true }, { "Take", "b", "int[]" },
            "Take(a : int)", "Take(b : int[])" },
        { "Statics", false, { "Take", "a", "int", MORVANE::pdkIn, "", false, true }, { "Take", "b", "int" },
            "Take(a : int)", "Take(b : int)" },
        { "Makers", false, { "", "a", "int" }, { "", "b", "int" }, "Makers(a : int)", "Makers(b : int)" },
        { "ISame", true, { "Take", "a", "int" }, { "Take", "b", "int" }, "Take(a : int)", "Take(b : int)" },
        { "Typed", false, { "Take", "a", "", MORVANE::pdkIn, "", false, false, "Item" },
            { "Take", "b", "Item" }, "Take(a : Item)", "Take(b : Item)" },
        { "Aliased", false, { "Take", "a", "", MORVANE::pdkIn, "", false, false, "System::Int32" },
            { "Take", "b", "int" }, "Take(a : Int32)", "Take(b : int)" },
        { "Overloads", false, { "Take", "a", "int" }, { "Take", "b", "int", MORVANE::pdkInout }, nullptr,
            nullptr },
    };
    Make->Class(Model, "Item");
    Make->Class(Make->Package(Model, "System"), "Int32");
    std::vector<MC::UMLModelElement> chosen;
    std::vector<std::string> refused, expectedFailed;
    for (const auto& c : cases) {
        const MC::UMLClassifier owner = c.Interface ? MC::UMLClassifier(Make->Interface(Model, c.Type))
                                                    : MC::UMLClassifier(Make->Class(Model, c.Type));
        for (const TOperationRow& row : { c.First, c.Second }) {
            const MC::UMLOperation operation = Make->Operation(owner, *row.Name ? row.Name : c.Type);
            if (!*row.Name)
                operation.SetStereotype2("UMLStandard", "create");
            if (row.Static)
                operation.SetOwnerScope(MORVANE::skClassifier);
            const MC::UMLParameter parameter
                = Make->Parameter(operation, row.Parameter, row.Type, row.Direction);
            if (row.Typed)
                parameter.SetType_(Model.FindByRelativePathname(row.Typed).As<MC::UMLClassifier>());
            if (row.Params) {
                parameter.SetTaggedValueAsBoolean("CSharp", "CSharpParameter", "CSharpParams", true);
                parameter.SetTaggedValueAsInteger("CSharp", "CSharpDimension", "CSharpDimension", 1);
            }
            if (*row.Result)
                Make->Result(operation, row.Result);
        }
        chosen.push_back(owner);
        if (c.FirstText) {
            expectedFailed.push_back(c.Type);
            refused.push_back(dellaq::DellaqMessages().Format(
                TDellaqMessage::ERR_SAME_SIGNATURE, { owner.GetPathname(), c.FirstText, c.SecondText }));
        }
    }
    EXPECT_NE(Generate(chosen, "Overloads.cs").find("public void Take(ref int b){"), std::string::npos);
    EXPECT_EQ(Failed, expectedFailed);
    // One line for each type refused, and the run's end.
    ASSERT_EQ(Logged.size(), refused.size() + 1);
    for (size_t i = 0; i < refused.size(); ++i)
        EXPECT_NE(Logged[i].find(refused[i]), std::string::npos) << Logged[i];
    std::vector<std::string> written;
    for (const auto& entry : fs::directory_iterator(Target.Path()))
        written.push_back(entry.path().filename().string());
    EXPECT_EQ(written, std::vector<std::string> { "Overloads.cs" });
    EXPECT_EQ(CompileErrors(), "");
}

// A generic class (its template parameters) and a generic interface (its tag) are written with
// their type parameters, and named with the type arguments the model gives beside them: a
// type's in its type expression, a base's on the relationship. A name the model gives no (or
// not as many) type arguments, an association end at a generic class, a type nested in one
// named from outside, and constraints that are no "where" clauses fail their type, naming the
// element and the generic type; no alias imports a generic type.
TEST_F(CompiledMembersTest, GenericTypesNamedWithoutTheirTypeArgumentsFailTheirType)
{
    const MC::UMLPackage lib = Make->Package(Model, "Lib");
    const MC::UMLClass box = Make->Class(lib, "Box");
    Make->TemplateParameter(box, "T", "");
    const MC::UMLClass inner = Make->Class(box, "Inner");
    const MC::UMLInterface shelf = Make->Interface(lib, "IShelf");
    shelf.SetTaggedValueAsString("CSharp", "CSharpInterface", "CSharpTypeParameters", "in T");
    Make->Parameter(Make->Operation(shelf, "Put"), "item", "T");
    const auto realize = [&](const MC::UMLClass& client, const char* arguments) {
        const MC::UMLRealization made = Factory.CreateRealization(Model, client, shelf);
        if (arguments)
            made.SetTaggedValueAsString("CSharp", "CSharpBase", "CSharpTypeArguments", arguments);
        return made;
    };
    const MC::UMLClass good = Make->Class(Model, "Good");
    Make->Attribute(good, "box", box).SetTypeExpression("Lib.Box<int>");
    realize(good, "int");
    Make->Import(Model, good, box);
    std::vector<MC::UMLModelElement> chosen { box, shelf, good };
    std::vector<std::string> reasons;
    const auto refuse
        = [&](const char* name, const MC::UMLModelElement& bearer, const MC::UMLClassifier& type) {
              chosen.push_back(Model.FindByName(name).As<MC::UMLModelElement>());
              reasons.push_back(dellaq::FormatMsg(
                  TDellaqMessage::ERR_TYPE_ARGUMENTS, { bearer.GetPathname(), type.GetPathname(), "1" }));
          };
    const MC::UMLClass field = Make->Class(Model, "Field");
    refuse("Field", Make->Attribute(field, "box", box), box);
    const MC::UMLClass linked = Make->Class(Model, "Linked");
    refuse("Linked", Make->Associate(Model, linked, box, "box"), box);
    const MC::UMLClass bare = Make->Class(Model, "Bare");
    refuse("Bare", bare, shelf);
    realize(bare, nullptr);
    const MC::UMLClass two = Make->Class(Model, "Two");
    refuse("Two", two, shelf);
    realize(two, "int, string");
    const MC::UMLClass outside = Make->Class(Model, "Outside");
    refuse("Outside", Make->Attribute(outside, "inner", inner), box);
    const MC::UMLClass bad = Make->Class(Model, "Bad");
    Make->TemplateParameter(bad, "T", "");
    bad.SetTaggedValueAsString("CSharp", "CSharpGeneric", "CSharpConstraints", "where T : class { }");
    chosen.push_back(bad);
    reasons.push_back(dellaq::FormatMsg(
        TDellaqMessage::ERR_INVALID_CONSTRAINTS, { "where T : class { }", bad.GetPathname() }));

    const std::string text = Generate(chosen, "Good.cs");
    for (const char* line : { "public class Good : Lib.IShelf<int>{", "\tpublic Lib.Box<int> box ;",
             "\tvoid Lib.IShelf<int>.Put(int item){" })
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    EXPECT_EQ(text.find("using"), std::string::npos) << text;
    EXPECT_NE(ReadFileBytes(Target.Path() / "Lib" / "IShelf.cs").find("public interface IShelf<in T> {"),
        std::string::npos);
    EXPECT_EQ(Failed, (std::vector<std::string> { "Field", "Linked", "Bare", "Two", "Outside", "Bad" }));
    ASSERT_EQ(Logged.size(), reasons.size() + 1);
    for (size_t i = 0; i < reasons.size(); ++i)
        EXPECT_NE(Logged[i].find(reasons[i]), std::string::npos) << reasons[i] << "\n" << Logged[i];
    EXPECT_EQ(CompileErrors(), "");
}

// Documentation goes into an XML comment: plain text has its "&", "<" and ">" escaped, markup
// that is well-formed stays as it is; mcs reads every comment as well-formed XML.
TEST_F(CompiledMembersTest, DocumentationIsWrittenAsWellFormedXml)
{
    const MC::UMLClass list = Make->Class(Model, "Lists");
    list.SetDocumentation("Holds List<int> & Map<K,V>.");
    Make->Attribute(list, "first", "int").SetDocumentation("The <c>first</c> &lt; the second.");
    Make->Attribute(list, "second", "int").SetDocumentation("a<b\r\nc&d");
    TCSharpCodeGenOptions options;
    options.CreateCSharpDoc = true;
    const std::string text = Generate({ list }, "Lists.cs", options);
    for (const char* piece : { "/// Holds List&lt;int&gt; &amp; Map&lt;K,V&gt;.\r\n",
             "\t/// The <c>first</c> &lt; the second.\r\n", "\t/// a&lt;b\r\n\t/// c&amp;d\r\n" })
        EXPECT_NE(text.find(piece), std::string::npos) << piece << "\n" << text;
    TempDir docs;
    EXPECT_EQ(CompileErrors({ "-doc:" + (docs.Path() / "Probe.xml").string(), "-warnaserror+" }), "") << text;

    // Read back, the text comes as it went (lines joined by line feeds, as any).
    const MC::UMLModel back = Factory.CreateModel(Project);
    back.SetName("Back");
    dellaq::PRevEngine engine;
    engine.Application = App;
    engine.TargetPackage = back;
    engine.SourceFiles.push_back((Target.Path() / "Lists.cs").string());
    engine.Execute();
    const auto read = back.FindByName("Lists").As<MC::UMLClass>();
    ASSERT_TRUE(read);
    std::vector<std::string> texts { read.GetDocumentation() };
    for (const MC::UMLAttribute& attribute : read.Attributes())
        texts.push_back(attribute.GetDocumentation());
    EXPECT_EQ(texts,
        (std::vector<std::string> {
            "Holds List<int> & Map<K,V>.", "The <c>first</c> &lt; the second.", "a<b\nc&d" }));
}

} // namespace
