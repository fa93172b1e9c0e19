// Models whose Java is hard to name right, generated with every style option and compiled with
// javac: bases and member types across packages, nested types, same-named classes in two
// packages, classes named like packages, interfaces with static and private operations, a
// composite whose part navigates back, constructors under other names and documentation that
// holds what javac reads as escapes. And the models no Java can express: each refused with
// its reason, nothing written for it.
#include "addins/java/messages/wendrel_messages.h"
#include "addins/java/tests/code_generator_fixture.h"

#include "addins/kit/client/operation_text.h"
#include "addins/kit/testing/golden_file.h"
#include "addins/kit/text/identifiers.h"
#include "automation/generated/client/uml_association.h"
#include "automation/generated/client/uml_association_end.h"
#include "automation/generated/client/uml_enumeration.h"
#include "automation/generated/client/uml_enumeration_literal.h"
#include "automation/generated/client/uml_generalization.h"
#include "automation/generated/client/uml_realization.h"
#include "automation/generated/client/uml_template_parameter.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <tuple>

namespace {

namespace MC = MORVANE::Client;
namespace fs = std::filesystem;
using wendrel::TWendrelMessage;

class CodeGeneratorCompileTest : public CodeGeneratorTest {
protected:
    MC::UMLOperation Constructor(const MC::UMLClassifier& owner, const char* name) const
    {
        MC::UMLOperation made = Operation(owner, name);
        made.SetStereotype2("UMLStandard", "create");
        return made;
    }
    MC::UMLAttribute Typed(
        const MC::UMLClassifier& owner, const char* name, const MC::UMLClassifier& type) const
    {
        const MC::UMLAttribute made = Attribute(owner, name, "");
        made.SetType_(type);
        return made;
    }
    MC::UMLEnumeration Enumeration(const MC::UMLNamespace& owner, const char* name) const
    {
        const MC::UMLEnumeration made = Factory.CreateEnumeration(owner);
        made.SetName(name);
        Factory.CreateEnumerationLiteral(made).SetName("ONE");
        Factory.CreateEnumerationLiteral(made).SetName("TWO");
        return made;
    }

    // The model; answers the classifiers to generate.
    std::vector<MC::UMLModelElement> BuildModel()
    {
        const MC::UMLPackage app = Package(Model, "app");
        const MC::UMLPackage core = Package(app, "core");
        const MC::UMLPackage util = Package(Model, "util");
        const MC::UMLPackage shop = Package(Model, "shop");
        const MC::UMLPackage dup = Package(Model, "Dup");
        const MC::UMLPackage p1 = Package(dup, "P1");
        const MC::UMLPackage p2 = Package(dup, "P2");
        const MC::UMLPackage probe = Package(Model, "probe");
        const MC::UMLPackage sub = Package(probe, "sub");

        // Bases across packages, an interface with a static, a private and an abstract
        // operation, documented with what javac would read as escapes.
        const MC::UMLClass money = Class(util, "Money");
        const MC::UMLClass shape = Class(util, "Shape");
        shape.SetIsAbstract(true);
        const MC::UMLOperation area = Operation(shape, "area");
        area.SetIsAbstract(true);
        Result(area, "double");
        const MC::UMLInterface api = Interface(core, "Api");
        api.SetDocumentation("Reads C:\\users\\u0041, \\u00e9 and \\\\u as written; a*/b.");
        const MC::UMLOperation make = Operation(api, "make");
        make.SetOwnerScope(MORVANE::skClassifier);
        Result(make, "").SetType_(api);
        make.SetDocumentation("Makes one \\uXYZ.");
        const MC::UMLOperation helper = Operation(api, "helper");
        helper.SetVisibility(MORVANE::vkPrivate);
        Parameter(helper, "path", "String").SetDocumentation("a path such as \\u");
        const MC::UMLOperation run = Operation(api, "run");
        run.SetIsAbstract(true);
        Result(run, "int").SetDocumentation("\\unit count");
        const MC::UMLClass impl = Class(core, "Impl");
        Factory.CreateRealization(core, impl, api);

        // Member types named from another package, and from inside their outer class.
        const MC::UMLClass outer = Class(app, "Outer");
        const MC::UMLClass inner = Class(outer, "Inner");
        inner.SetTaggedValueAsBoolean("Java", "JavaClass", "JavaStatic", true);
        const MC::UMLEnumeration mode = Enumeration(outer, "Mode");
        const MC::UMLInterface listener = Interface(outer, "Listener");
        Parameter(Operation(listener, "heard"), "mode", "").SetType_(mode);
        Typed(outer, "first", inner);
        const MC::UMLClass uses = Class(core, "Uses");
        Factory.CreateGeneralization(core, shape, uses);
        Typed(uses, "inner", inner);
        Typed(uses, "mode", mode);
        Factory.CreateRealization(core, uses, listener);

        // A class named like a package: inside it and in its package, "util" is that class.
        Class(shop, "util");
        const MC::UMLClass cart = Class(shop, "Cart");
        Typed(cart, "total", money);
        Factory.CreateGeneralization(shop, shape, cart);
        const MC::UMLClass probeClass = Class(probe, "probe");
        const MC::UMLClass x = Class(sub, "X");
        Typed(probeClass, "x", x);
        Typed(x, "owner", probeClass);

        // Same-named classes in two packages, one of them imported where the other is near.
        const MC::UMLClass item1 = Class(p1, "Item");
        const MC::UMLClass item2 = Class(p2, "Item");
        Typed(item1, "twin", item2);
        const MC::UMLClass user = Class(p2, "User");
        Typed(user, "mine", item2);
        Typed(user, "other", item1);
        Import(user, item1);

        // A composite whose part navigates back to its whole; a constructor under another
        // name; an enumeration; a class of the unnamed package that names them.
        const MC::UMLClass order = Class(shop, "Order");
        const MC::UMLClass line = Class(shop, "Line");
        const MC::UMLAssociation lines = Factory.CreateAssociation(shop, order, line);
        lines.GetConnectionAt(0).SetAggregation(MORVANE::akComposite);
        lines.GetConnectionAt(0).SetName("order");
        lines.GetConnectionAt(1).SetName("lines");
        lines.GetConnectionAt(1).SetTaggedValueAsInteger("Java", "JavaDimensions", "JavaDimensions", 1);
        Parameter(Constructor(order, "OldOrder"), "id", "int");
        Attribute(order, "history", "java.util.List<Line>");
        const MC::UMLEnumeration size = Enumeration(shop, "Size");
        size.GetLiteralAt(0).SetDocumentation("Ends */ early?");
        Typed(line, "size", size);
        const MC::UMLClass main = Class(Model, "Main");
        Typed(main, "order", order);
        Typed(main, "util", money);

        return { money, shape, api, impl, outer, uses, Class(shop, "Spare"), cart, probeClass, x, item1,
            item2, user, order, line, size, main, shop.FindByName("util").As<MC::UMLClassifier>() };
    }

    // Generates into a fresh folder and compiles every file there with javac.
    void GenerateAndCompile(const std::vector<MC::UMLModelElement>& elements, const std::string& style)
    {
        Generator.SetTargetDirectory((Target.Path() / style).string());
        Generate(elements);
        for (const std::string& event : Events)
            EXPECT_EQ(event.rfind("failed", 0), std::string::npos) << style << ": " << event;
        for (const std::string& line : Logged)
            EXPECT_EQ(line.find("오류"), std::string::npos) << style << ": " << line;
        if (!kit::ToolOnPath("javac")) {
            std::cout << "javac is not on PATH: the generated files are not compiled\n";
            return;
        }
        std::vector<std::string> argv { "javac", "-encoding", "UTF-8", "-d",
            (Classes.Path() / style).string() };
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(Target.Path() / style))
            if (entry.is_regular_file())
                argv.push_back(entry.path().string());
        const kit::TToolRun compiled = kit::RunTool(argv, Target.Path() / style);
        ASSERT_TRUE(compiled.Started);
        EXPECT_EQ(compiled.ExitCode, 0) << style << "\n" << compiled.Output;
    }

    // Generates the cases' elements in turn: each is written, or refused with its `Refused` text
    // (empty: written), and the log holds those refusals alone.
    template <class TCases> void GenerateWrittenOrRefused(const TCases& cases)
    {
        std::vector<MC::UMLModelElement> chosen;
        std::vector<std::string> expectedEvents, expectedLog;
        for (const auto& c : cases) {
            const std::string name = c.Written.GetName();
            chosen.push_back(c.Written);
            expectedEvents.push_back("+" + name);
            expectedEvents.push_back((c.Refused.empty() ? "ok " : "failed ") + name);
            if (!c.Refused.empty())
                expectedLog.push_back(
                    wendrel::FormatMsg(TWendrelMessage::ERR_CODE_GEN_ERROR, { name, c.Refused }));
        }
        Generate(chosen);
        EXPECT_EQ(Events, expectedEvents);
        ASSERT_GE(Logged.size(), 2u);
        EXPECT_EQ(std::vector<std::string>(Logged.begin() + 1, Logged.end() - 1), expectedLog);
    }

    // The files written below the target, relative to it and sorted.
    std::vector<std::string> WrittenFiles() const
    {
        std::vector<std::string> found;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(Target.Path()))
            if (entry.is_regular_file())
                found.push_back(fs::relative(entry.path(), Target.Path()).generic_string());
        std::sort(found.begin(), found.end());
        return found;
    }

    // javac over the written files named (relative to the target); nothing where it is missing.
    void ExpectCompiles(const std::vector<std::string>& files, bool warnings = true) const
    {
        if (!kit::ToolOnPath("javac"))
            return;
        std::vector<std::string> argv { "javac", "-encoding", "UTF-8" };
        if (!warnings)
            argv.push_back("-nowarn");
        argv.insert(argv.end(), { "-d", Classes.Path().string() });
        for (const std::string& file : files)
            argv.push_back((Target.Path() / file).string());
        const kit::TToolRun compiled = kit::RunTool(argv);
        ASSERT_TRUE(compiled.Started);
        EXPECT_EQ(compiled.ExitCode, 0) << compiled.Output;
    }

    TempDir Classes;
};

TEST_F(CodeGeneratorCompileTest, EveryStyleCompiles)
{
    IncludeJavaProfile();
    const std::vector<MC::UMLModelElement> elements = BuildModel();
    Generator.SetHeaderComment("// @e of C:\\users\\@e, \\u0041\r\n");
    const struct {
        const char* Style;
        bool Tabs, BraceOnNewLine, JavaDoc, EmptyJavaDoc, UnnamedEnds;
    } styles[] = {
        { "plain", false, false, false, false, false },
        { "all", true, true, true, true, true },
        { "tabs", true, true, false, false, false },
        { "doc", false, false, true, true, true },
    };
    for (const auto& style : styles) {
        Generator.SetUseTabs(style.Tabs);
        Generator.SetIndentWidth(style.Tabs ? 0 : 4);
        Generator.SetBraceOnNewLine(style.BraceOnNewLine);
        Generator.SetCreateJavaDoc(style.JavaDoc);
        Generator.SetCreateEmptyJavaDoc(style.EmptyJavaDoc);
        Generator.SetCreateUnnamedAssociationEnds(style.UnnamedEnds);
        GenerateAndCompile(elements, style.Style);
    }
}

// What the compiled files say: each name means the type the model means.
TEST_F(CodeGeneratorCompileTest, EachNameMeansTheTypeTheModelMeans)
{
    IncludeJavaProfile();
    GenerateAndCompile(BuildModel(), "plain");
    const auto lines = [this](const char* file) { return Lines(fs::path("plain") / file); };
    const auto has = [](const std::vector<std::string>& text, const std::string& line) {
        return std::find(text.begin(), text.end(), line) != text.end();
    };
    const struct {
        const char* File;
        std::vector<std::string> Lines;
    } cases[] = {
        // "util" is the class shop.util here: the package's types come in by import.
        { "shop/Cart.java",
            { "import util.Money;", "import util.Shape;", "public class Cart extends Shape {",
                "    public Money total;", "    public double area() {" } },
        { "probe/probe.java", { "import probe.sub.X;", "    public X x;" } },
        { "probe/sub/X.java", { "    public probe.probe owner;" } },
        // Item is the imported one in User's file: its own package's Item needs its full name.
        { "Dup/P2/User.java",
            { "import Dup.P1.Item;", "    public Dup.P2.Item mine;", "    public Item other;" } },
        { "Dup/P1/Item.java", { "    public Dup.P2.Item twin;" } },
        { "app/core/Uses.java",
            { "public class Uses extends util.Shape implements app.Outer.Listener {",
                "    public app.Outer.Inner inner;", "    public app.Outer.Mode mode;",
                "    public void heard(app.Outer.Mode mode) {" } },
        { "app/Outer.java", { "    public app.Outer.Inner first;" } },
        { "app/core/Api.java",
            { "    public static Api make() {", "        return null;",
                "    private void helper(String path) {", "    public abstract int run();" } },
        { "app/core/Impl.java", { "    public int run() {" } },
        { "shop/Order.java", { "    public Order(int id) {", "    public Line[] lines;" } },
        { "shop/Line.java", { "    public Order order;" } },
        { "Main.java", { "    public shop.Order order;", "    public util.Money util;" } },
    };
    for (const auto& c : cases) {
        const std::vector<std::string> text = lines(c.File);
        for (const std::string& line : c.Lines)
            EXPECT_TRUE(has(text, line)) << c.File << ": " << line;
    }
    // Neither stub of a static or private interface operation: only run is Impl's to write.
    for (const std::string& line : lines("app/core/Impl.java"))
        EXPECT_TRUE(line.find("make") == std::string::npos && line.find("helper") == std::string::npos)
            << line;
}

TEST_F(CodeGeneratorCompileTest, DocumentationReadsAsWrittenAndNeverEndsItsComment)
{
    IncludeJavaProfile();
    Generator.SetCreateJavaDoc(true);
    Generator.SetHeaderComment("// C:\\users\\@e \\u0041\\\\u\r\n");
    GenerateAndCompile(BuildModel(), "doc");
    const std::vector<std::string> api = Lines("doc/app/core/Api.java");
    const std::vector<std::string> expected[] = {
        // A backslash javac refuses, and every one that would start an escape in the model's
        // text; "*/" shown alike without closing the comment.
        { "// C:\\u005cusers\\Api \\u0041\\\\u", "" },
        { " * Reads C:\\u005cusers\\u005cu0041, \\u005cu00e9 and \\\\u as written; a*&#47;b." },
        { "     * Makes one \\u005cuXYZ." },
        { "     * @param    path  a path such as \\u005cu" },
        { "     * @return  \\u005cunit count" },
    };
    for (const std::vector<std::string>& piece : expected) {
        const auto at = std::search(api.begin(), api.end(), piece.begin(), piece.end());
        EXPECT_NE(at, api.end()) << piece.front();
    }
    const std::vector<std::string> size = Lines("doc/shop/Size.java");
    EXPECT_NE(std::find(size.begin(), size.end(), "     * Ends *&#47; early?"), size.end());
}

TEST_F(CodeGeneratorCompileTest, ATypeOfTheUnnamedPackageIsRefusedWhereANamedPackageNamesIt)
{
    const MC::UMLClass base = Class(Model, "Base");
    const MC::UMLPackage billing = Package(Model, "billing");
    const MC::UMLClass invoice = Class(billing, "Invoice");
    Typed(invoice, "base", base);
    const MC::UMLClass derived = Class(billing, "Derived");
    Factory.CreateGeneralization(billing, base, derived);
    const MC::UMLClass fine = Class(billing, "Fine");
    const MC::UMLClass main = Class(Model, "Main");
    Typed(main, "base", base);
    Typed(main, "fine", fine);
    Generate({ base, invoice, derived, fine, main });
    EXPECT_EQ(Events,
        (std::vector<std::string> { "+Base", "ok Base", "+Invoice", "failed Invoice", "+Derived",
            "failed Derived", "+Fine", "ok Fine", "+Main", "ok Main" }));
    const std::string why = wendrel::FormatMsg(
        TWendrelMessage::ERR_TYPE_IN_UNNAMED_PACKAGE, { base.GetPathname(), std::string("billing") });
    for (const char* name : { "Invoice", "Derived" })
        EXPECT_EQ(std::count(Logged.begin(), Logged.end(),
                      wendrel::FormatMsg(TWendrelMessage::ERR_CODE_GEN_ERROR, { std::string(name), why })),
            1)
            << name;
    EXPECT_FALSE(fs::exists(Target.Path() / "billing" / "Invoice.java"));
    EXPECT_FALSE(fs::exists(Target.Path() / "billing" / "Derived.java"));
    EXPECT_EQ(LineWith(File("Main.java"), " base;"), "    public Base base;");
}

TEST_F(CodeGeneratorCompileTest, ATypeNoNameReachesIsRefusedWithItsReason)
{
    // In shop.Cart, "util" is the class shop.util, and "Money" is shop's own Money: neither
    // util.Money nor an import of it can name the other Money.
    const MC::UMLPackage util = Package(Model, "util");
    const MC::UMLPackage shop = Package(Model, "shop");
    const MC::UMLClass money = Class(util, "Money");
    Class(shop, "util");
    Class(shop, "Money");
    const MC::UMLClass cart = Class(shop, "Cart");
    Typed(cart, "total", money);
    const MC::UMLClass till = Class(shop, "Till");
    Generate({ cart, till });
    EXPECT_EQ(Events, (std::vector<std::string> { "+Cart", "failed Cart", "+Till", "ok Till" }));
    const std::string why = wendrel::FormatMsg(
        TWendrelMessage::ERR_TYPE_NAME_HIDDEN, { money.GetPathname(), cart.GetPathname() });
    EXPECT_EQ(
        Logged.at(1), wendrel::FormatMsg(TWendrelMessage::ERR_CODE_GEN_ERROR, { std::string("Cart"), why }));
    EXPECT_FALSE(fs::exists(Target.Path() / "shop" / "Cart.java"));
}

// Java matches an inherited operation by its name and parameter types, allowing a narrower
// result: a class that declares it under other parameter names, or with a narrower result,
// implements it already; two interfaces asking for one signature ask for one method; an
// operation a superclass implements under other parameter names is implemented.
TEST_F(CodeGeneratorCompileTest, AnOperationImplementedUnderOtherNamesOrANarrowerResultGetsNoStub)
{
    const MC::UMLPackage pay = Package(Model, "pay");
    const MC::UMLInterface payer = Interface(pay, "Payer");
    Parameter(Operation(payer, "pay"), "amount", "int");
    Result(Operation(payer, "get"), "Object");
    const MC::UMLInterface other = Interface(pay, "Other");
    Parameter(Operation(other, "pay"), "sum", "int");
    const MC::UMLClass account = Class(pay, "Account");
    account.SetIsAbstract(true);
    const MC::UMLOperation settle = Operation(account, "settle");
    settle.SetIsAbstract(true);
    Parameter(settle, "note", "java.util.List<String>");
    const MC::UMLOperation total = Operation(account, "total");
    total.SetIsAbstract(true);
    Result(total, "Number");
    const auto implementer = [&](const char* name) {
        const MC::UMLClass made = Class(pay, name);
        Factory.CreateGeneralization(pay, account, made);
        Factory.CreateRealization(pay, made, payer);
        Factory.CreateRealization(pay, made, other);
        return made;
    };
    const MC::UMLClass card = implementer("Card");
    Parameter(Operation(card, "pay"), "value", "int");
    Result(Operation(card, "get"), "String");
    Parameter(Operation(card, "settle"), "text", "java.util.List< String >");
    Result(Operation(card, "total"), "Integer");
    const MC::UMLClass cash = implementer("Cash");
    const MC::UMLClass wallet = Class(pay, "Wallet");
    Factory.CreateRealization(pay, wallet, payer);
    Parameter(Operation(wallet, "pay"), "coins", "int");
    Result(Operation(wallet, "get"), "Object");
    const MC::UMLClass purse = Class(pay, "Purse");
    Factory.CreateGeneralization(pay, wallet, purse);
    Factory.CreateRealization(pay, purse, other);
    GenerateAndCompile({ payer, other, account, card, cash, wallet, purse }, "plain");
    const auto count = [this](const char* file, const std::string& piece) {
        const std::vector<std::string> lines = Lines(fs::path("plain") / file);
        return std::count_if(lines.begin(), lines.end(),
            [&](const std::string& line) { return line.find(piece) != std::string::npos; });
    };
    for (const char* piece : { " pay(", " get(", " settle(", " total(" }) {
        EXPECT_EQ(count("pay/Card.java", piece), 1) << piece;
        EXPECT_EQ(count("pay/Cash.java", piece), 1) << piece;
        EXPECT_EQ(count("pay/Purse.java", piece), 0) << piece;
    }
    EXPECT_EQ(count("pay/Card.java", "public void pay(int value) {"), 1);
    EXPECT_EQ(count("pay/Card.java", "public String get() {"), 1);
}

// Inside a class the member types its supertypes declare come before those of the classes
// around it: there a short name means the inherited one, and the model's own is named in full.
TEST_F(CodeGeneratorCompileTest, AShortNameIsWrittenOnlyWhereNoInheritedMemberTypeTakesIt)
{
    const MC::UMLPackage coll = Package(Model, "coll");
    const MC::UMLInterface map = Interface(coll, "Map");
    const MC::UMLInterface mapEntry = Interface(map, "Entry");
    const MC::UMLClass abstractMap = Class(coll, "AbstractMap");
    abstractMap.SetIsAbstract(true);
    Factory.CreateRealization(coll, abstractMap, map);
    const MC::UMLClass base = Class(coll, "Base");
    const MC::UMLClass hidden = Class(base, "Node");
    hidden.SetVisibility(MORVANE::vkPrivate);
    const MC::UMLClass treeMap = Class(coll, "TreeMap");
    const MC::UMLClass entry = Class(treeMap, "Entry");
    const MC::UMLClass node = Class(treeMap, "Node");
    const MC::UMLClass sub = Class(treeMap, "Sub");
    Factory.CreateGeneralization(treeMap, abstractMap, sub);
    Typed(sub, "e", entry);
    Typed(sub, "m", mapEntry);
    Typed(sub, "n", node);
    const MC::UMLClass view = Class(treeMap, "View");
    Factory.CreateGeneralization(treeMap, base, view);
    Typed(view, "n", node);
    GenerateAndCompile({ map, abstractMap, base, treeMap }, "plain");
    const std::vector<std::string> text = Lines("plain/coll/TreeMap.java");
    for (const char* line : { "        public coll.TreeMap.Entry e;", "        public coll.Map.Entry m;",
             "        public Node n;" })
        EXPECT_NE(std::find(text.begin(), text.end(), line), text.end()) << line;
    // A private member type of a superclass is not inherited: Node stays the outer class's.
    EXPECT_EQ(std::count(text.begin(), text.end(), "        public Node n;"), 2);
}

// A name Java reserves cannot name a type, a member, a parameter or a package: the element
// fails with the name and where it stands, and nothing is written for it.
TEST_F(CodeGeneratorCompileTest, ANameJavaReservesFailsItsElement)
{
    const MC::UMLPackage shop = Package(Model, "shop");
    const MC::UMLClass fine = Class(shop, "Fine");
    const MC::UMLClass field = Class(shop, "Field");
    const MC::UMLAttribute package = Typed(field, "package", fine);
    const MC::UMLClass method = Class(shop, "Method");
    const MC::UMLOperation create = Operation(method, "new");
    const MC::UMLClass parameter = Class(shop, "Param");
    const MC::UMLParameter ofInt = Parameter(Operation(parameter, "take"), "int", "int");
    const MC::UMLClass type = Class(shop, "class");
    const MC::UMLEnumeration literal = Enumeration(shop, "Kind");
    literal.GetLiteralAt(1).SetName("default");
    const MC::UMLPackage reserved = Package(Model, "static");
    const MC::UMLClass inReserved = Class(reserved, "Inside");
    const MC::UMLClass user = Class(shop, "User");
    Typed(user, "inside", inReserved);
    Generate({ fine, field, method, parameter, type, literal, inReserved, user });
    EXPECT_EQ(Events,
        (std::vector<std::string> { "+Fine", "ok Fine", "+Field", "failed Field", "+Method", "failed Method",
            "+Param", "failed Param", "+class", "failed class", "+Kind", "failed Kind", "+Inside",
            "failed Inside", "+User", "failed User" }));
    const auto why = [](const std::string& element, const std::string& name, const MC::UMLModelElement& at) {
        return wendrel::FormatMsg(TWendrelMessage::ERR_CODE_GEN_ERROR,
            { element, wendrel::FormatMsg(TWendrelMessage::ERR_RESERVED_NAME, { name, at.GetPathname() }) });
    };
    EXPECT_EQ(Logged,
        (std::vector<std::string> { Logged.front(), why("Field", "package", package),
            why("Method", "new", create), why("Param", "int", ofInt), why("class", "class", type),
            why("Kind", "default", literal.GetLiteralAt(1)), why("Inside", "static", reserved),
            why("User", "static", reserved), Logged.back() }));
    for (const char* file : { "Field", "Method", "Param", "class", "Kind", "User" })
        EXPECT_FALSE(fs::exists(Target.Path() / "shop" / (std::string(file) + ".java"))) << file;
    EXPECT_FALSE(fs::exists(Target.Path() / "static" / "Inside.java"));
    EXPECT_TRUE(fs::exists(Target.Path() / "shop" / "Fine.java"));
}

// A name that is no Java identifier fails its element as a reserved one does, with the name and
// the element bearing it; an element with several such names is told every one, reserved ones
// among them. "$" and Korean letters are Java's, a right-to-left override is not and is shown
// escaped; what is written compiles.
TEST_F(CodeGeneratorCompileTest, NamesThatAreNoJavaIdentifiersFailTheirElementNamingEachOne)
{
    const MC::UMLPackage shop = Package(Model, "shop");
    const MC::UMLClass useCase = Class(shop, "<Use Case Name>");
    const MC::UMLClass several = Class(shop, "Several");
    const MC::UMLAttribute reserved = Attribute(several, "package", "int");
    const MC::UMLAttribute keyword = Attribute(several, "static", "int");
    const MC::UMLAttribute quoted = Attribute(several, "a&b\"c'd", "int");
    const MC::UMLAttribute dotted = Attribute(several, "a.b", "int");
    const MC::UMLOperation spaced = Operation(several, "two words");
    const MC::UMLParameter turned = Parameter(spaced, "ab\u202Ecd", "int");
    Attribute(several, "package", "int");
    const MC::UMLClass korean = Class(shop, "사용자");
    Attribute(korean, "금액$", "int");
    const MC::UMLClass user = Class(shop, "User");
    Typed(user, "kept", useCase);
    Generate({ useCase, several, korean, user });
    EXPECT_EQ(Events,
        (std::vector<std::string> { "+<Use Case Name>", "failed <Use Case Name>", "+Several",
            "failed Several", "+사용자", "ok 사용자", "+User", "failed User" }));
    const auto invalid = [](const std::string& name, const std::string& at) {
        return wendrel::FormatMsg(TWendrelMessage::ERR_INVALID_NAME, { name, at });
    };
    const auto failed = [](const std::string& element, const std::string& why) {
        return wendrel::FormatMsg(TWendrelMessage::ERR_CODE_GEN_ERROR, { element, why });
    };
    EXPECT_EQ(Logged,
        (std::vector<std::string> { Logged.front(),
            failed("<Use Case Name>", invalid("<Use Case Name>", useCase.GetPathname())),
            failed("Several",
                wendrel::FormatMsg(TWendrelMessage::ERR_RESERVED_NAME, { "package", reserved.GetPathname() })
                    + "\r\n"
                    + wendrel::FormatMsg(
                        TWendrelMessage::ERR_RESERVED_NAME, { "static", keyword.GetPathname() })
                    + "\r\n" + invalid("a&b\"c'd", quoted.GetPathname()) + "\r\n"
                    + invalid("a.b", dotted.GetPathname())
                    + "\r\n"
                    // The second "package" is no second reserved name, but a second field of one name.
                    + wendrel::FormatMsg(TWendrelMessage::ERR_FIELD_NAME_CLASH,
                        { reserved.GetPathname(), reserved.GetPathname() })
                    + "\r\n" + invalid("two words", spaced.GetPathname()) + "\r\n"
                    + invalid("ab\\u202Ecd", kit::VisibleName(turned.GetPathname()))),
            failed("User", invalid("<Use Case Name>", useCase.GetPathname())), Logged.back() }));
    std::vector<std::string> written;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(Target.Path()))
        if (entry.is_regular_file())
            written.push_back(fs::relative(entry.path(), Target.Path()).generic_string());
    EXPECT_EQ(written, (std::vector<std::string> { "shop/사용자.java" }));
    if (!kit::ToolOnPath("javac"))
        return;
    const kit::TToolRun compiled = kit::RunTool({ "javac", "-encoding", "UTF-8", "-d",
        Classes.Path().string(), (Target.Path() / "shop" / "사용자.java").string() });
    ASSERT_TRUE(compiled.Started);
    EXPECT_EQ(compiled.ExitCode, 0) << compiled.Output;
}

// Java tells methods apart by their names and the erasures of their parameter types only: two
// operations written as one method (or constructor) fail their class, naming both as the model
// gives them, and nothing is written for it; true overloads are written and compile.
TEST_F(CodeGeneratorCompileTest, OperationsJavaCannotTellApartFailTheirClass)
{
    IncludeJavaProfile();
    const MC::UMLPackage shop = Package(Model, "shop");
    const MC::UMLClass money = Class(shop, "Money");
    struct TOperationRow {
        const char* Name; // a constructor when empty
        const char* Parameter;
        const char* Type; // "#" for the class Money
        MORVANE::UMLParameterDirectionKind Direction = MORVANE::pdkIn;
        int Dimensions = 0;
        const char* Result = "";
    };
    const struct {
        const char* Class;
        TOperationRow First, Second;
        const char* FirstText;
        const char* SecondText;
    } cases[] = {
        { "Directions", { "take", "a", "int", MORVANE::pdkOut }, { "take", "b", "int", MORVANE::pdkInout },
            "take(out a : int)", "take(inout b : int)" },
        { "Results", { "take", "a", "int", MORVANE::pdkIn, 0, "int" },
            { "take", "b", "int", MORVANE::pdkIn, 0, "String" }, "take(a : int)", "take(b : int)" },
        { "Erasures", { "take", "a", "java.util.List<String>" }, { "take", "b", "java.util.List<Integer>" },
            "take(a : java.util.List<String>)", "take(b : java.util.List<Integer>)" },
        { "Arities", { "take", "a", "int..." }, { "take", "b", "int []" }, "take(a : int...)",
            "take(b : int [])" },
        { "Dimensions", { "take", "a", "int", MORVANE::pdkIn, 1 }, { "take", "b", "int[]" }, "take(a : int)",
            "take(b : int[])" },
        { "Spellings", { "take", "a", "#" }, { "take", "b", "Money" }, "take(a : Money)", "take(b : Money)" },
        { "Makers", { "", "a", "int" }, { "", "b", "int" }, "Makers(a : int)", "OldMakers(b : int)" },
        { "Overloads", { "take", "a", "int" }, { "take", "b", "long" }, nullptr, nullptr },
        { "Named", { "", "a", "int" }, { "Named", "b", "int" }, nullptr, nullptr },
    };
    std::vector<MC::UMLModelElement> chosen;
    std::vector<std::string> expectedEvents, expectedLog;
    for (const auto& c : cases) {
        const MC::UMLClass owner = Class(shop, c.Class);
        bool first = true;
        for (const TOperationRow& row : { c.First, c.Second }) {
            const std::string name = *row.Name ? row.Name : (first ? "" : "Old") + std::string(c.Class);
            const MC::UMLOperation operation
                = *row.Name ? Operation(owner, name) : Constructor(owner, name.c_str());
            const MC::UMLParameter parameter
                = Parameter(operation, row.Parameter, std::string_view(row.Type) == "#" ? "" : row.Type);
            if (std::string_view(row.Type) == "#")
                parameter.SetType_(money);
            parameter.SetDirectionKind(row.Direction);
            if (row.Dimensions > 0)
                parameter.SetTaggedValueAsInteger("Java", "JavaDimensions", "JavaDimensions", row.Dimensions);
            if (*row.Result)
                Result(operation, row.Result);
            first = false;
        }
        chosen.push_back(owner);
        expectedEvents.push_back("+" + std::string(c.Class));
        expectedEvents.push_back((c.FirstText ? "failed " : "ok ") + std::string(c.Class));
        if (c.FirstText)
            expectedLog.push_back(wendrel::FormatMsg(TWendrelMessage::ERR_CODE_GEN_ERROR,
                { c.Class,
                    wendrel::FormatMsg(TWendrelMessage::ERR_SAME_SIGNATURE,
                        { owner.GetPathname(), c.FirstText, c.SecondText }) }));
    }
    Generate(chosen);
    EXPECT_EQ(Events, expectedEvents);
    ASSERT_GE(Logged.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(Logged.begin() + 1, Logged.end() - 1), expectedLog);
    const std::vector<std::string> written { "shop/Named.java", "shop/Overloads.java" };
    EXPECT_EQ(WrittenFiles(), written);
    ExpectCompiles(written);
}

// Each constant of an enum calls a constructor: one without parameters when it passes nothing
// (the implicit one when the enum declares none, or one whose only parameter is of variable
// arity), one with parameters when it passes arguments, as many as it likes to a variable
// arity. A constant that no constructor fits fails its enum, named as Java would write it.
TEST_F(CodeGeneratorCompileTest, AnEnumConstantNoConstructorTakesFailsItsEnum)
{
    IncludeJavaProfile();
    const MC::UMLPackage shop = Package(Model, "shop");
    const struct {
        const char* Enum;
        std::vector<int> Constructors; // each one's parameter count, negative when the last spreads
        const char* Second; // what TWO passes; ONE passes 1 when a constructor takes it
        const char* Refused; // the constant refused, nullptr when none is
    } cases[] = {
        { "Bare", { 1 }, "", "TWO" },
        { "Unasked", {}, "2", "TWO(2)" },
        { "Plain", { 0 }, "2", "TWO(2)" },
        { "Implicit", {}, "", nullptr },
        { "Both", { 0, 1 }, "", nullptr },
        { "Passing", { 1 }, "2", nullptr },
        { "Spread", { -1 }, "2, 3", nullptr },
        { "SpreadNone", { -1 }, "", nullptr },
        { "SpreadAfter", { -2 }, "", "TWO" },
    };
    std::vector<MC::UMLModelElement> chosen;
    std::vector<std::string> expectedEvents, expectedLog, written;
    for (const auto& c : cases) {
        const MC::UMLEnumeration made = Enumeration(shop, c.Enum);
        bool takes = false;
        for (const int count : c.Constructors) {
            const MC::UMLOperation constructor = Constructor(made, c.Enum);
            for (int at = 0; at < std::abs(count); ++at) {
                const MC::UMLParameter parameter = Parameter(constructor, "p" + std::to_string(at), "int");
                if (at + 1 == -count)
                    parameter.SetTaggedValueAsBoolean("Java", "JavaParameter", "JavaVarArgs", true);
            }
            takes = takes || count != 0;
        }
        if (takes)
            made.GetLiteralAt(0).SetTaggedValueAsString(
                "Java", "JavaEnumLiteral", "JavaEnumLiteralArguments", "1");
        made.GetLiteralAt(1).SetTaggedValueAsString(
            "Java", "JavaEnumLiteral", "JavaEnumLiteralArguments", c.Second);
        chosen.push_back(made);
        expectedEvents.push_back("+" + std::string(c.Enum));
        expectedEvents.push_back((c.Refused ? "failed " : "ok ") + std::string(c.Enum));
        if (c.Refused)
            expectedLog.push_back(wendrel::FormatMsg(TWendrelMessage::ERR_CODE_GEN_ERROR,
                { c.Enum,
                    wendrel::FormatMsg(TWendrelMessage::ERR_ENUM_CONSTANT_CONSTRUCTOR,
                        { made.GetPathname(), c.Refused }) }));
        else
            written.push_back("shop/" + std::string(c.Enum) + ".java");
    }
    Generate(chosen);
    EXPECT_EQ(Events, expectedEvents);
    ASSERT_GE(Logged.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(Logged.begin() + 1, Logged.end() - 1), expectedLog);
    EXPECT_EQ(LineWith(File("shop/Passing.java"), "TWO"), "    TWO(2);");
    EXPECT_EQ(LineWith(File("shop/Spread.java"), "Spread("), "    Spread(int... p0) {");
    std::sort(written.begin(), written.end());
    EXPECT_EQ(WrittenFiles(), written);
    ExpectCompiles(written);
}

// A parameter whose "JavaVarArgs" is set is written with "..." for its last dimension (one at
// least), on the last parameter only: set on another, or on the result, it fails the class,
// naming the operation and the parameter. An interface's method and the stub implementing it
// both spread, and two methods spreading the same type are one to Java.
TEST_F(CodeGeneratorCompileTest, AVariableArityIsWrittenOnTheLastParameterOnly)
{
    IncludeJavaProfile();
    const MC::UMLPackage shop = Package(Model, "shop");
    const auto spread = [](const MC::UMLParameter& parameter) {
        parameter.SetTaggedValueAsBoolean("Java", "JavaParameter", "JavaVarArgs", true);
        return parameter;
    };
    const MC::UMLInterface sums = Interface(shop, "Sums");
    const MC::UMLOperation sum = Operation(sums, "sum");
    Parameter(sum, "first", "int").SetTaggedValueAsBoolean("Java", "JavaParameter", "JavaFinal", true);
    spread(Parameter(sum, "rows", "int"))
        .SetTaggedValueAsInteger("Java", "JavaDimensions", "JavaDimensions", 2);
    Result(sum, "int");
    const MC::UMLClass tools = Class(shop, "Tools");
    Factory.CreateRealization(shop, tools, sums);
    spread(Parameter(Operation(tools, "names"), "names", "String"));
    const MC::UMLClass middle = Class(shop, "Middle");
    const MC::UMLOperation take = Operation(middle, "take");
    spread(Parameter(take, "a", "int"));
    Parameter(take, "b", "int");
    const MC::UMLClass result = Class(shop, "Result");
    const MC::UMLOperation give = Operation(result, "give");
    spread(Result(give, "int"));
    const MC::UMLClass same = Class(shop, "Same");
    spread(Parameter(Operation(same, "take"), "a", "int"));
    Parameter(Operation(same, "take"), "b", "int[]");
    Generate({ sums, tools, middle, result, same });
    EXPECT_EQ(Events,
        (std::vector<std::string> { "+Sums", "ok Sums", "+Tools", "ok Tools", "+Middle", "failed Middle",
            "+Result", "failed Result", "+Same", "failed Same" }));
    ASSERT_GE(Logged.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(Logged.begin() + 1, Logged.end() - 1),
        (std::vector<std::string> { wendrel::FormatMsg(TWendrelMessage::ERR_CODE_GEN_ERROR,
                                        { "Middle",
                                            wendrel::FormatMsg(TWendrelMessage::ERR_VARIABLE_ARITY_NOT_LAST,
                                                { middle.GetPathname(), "take(a : int, b : int)", "a" }) }),
            wendrel::FormatMsg(TWendrelMessage::ERR_CODE_GEN_ERROR,
                { "Result",
                    wendrel::FormatMsg(TWendrelMessage::ERR_VARIABLE_ARITY_NOT_LAST,
                        { result.GetPathname(), "give()", "return" }) }),
            wendrel::FormatMsg(TWendrelMessage::ERR_CODE_GEN_ERROR,
                { "Same",
                    wendrel::FormatMsg(TWendrelMessage::ERR_SAME_SIGNATURE,
                        { same.GetPathname(), "take(a : int)", "take(b : int[])" }) }) }));
    EXPECT_EQ(
        LineWith(File("shop/Sums.java"), "sum("), "    public int sum(final int first, int[]... rows);");
    EXPECT_EQ(
        LineWith(File("shop/Tools.java"), "sum("), "    public int sum(final int first, int[]... rows) {");
    EXPECT_EQ(LineWith(File("shop/Tools.java"), "names("), "    public void names(String... names) {");
    if (!kit::ToolOnPath("javac"))
        return;
    // Called with several arguments, and with none.
    const TempDir caller;
    std::ofstream(caller.Path() / "Use.java")
        << "package shop;\nclass Use {\n    int use(Tools t) {\n        t.names(\"a\", \"b\");\n"
           "        t.names();\n        return t.sum(1, new int[0], new int[] { 2 });\n    }\n}\n";
    const kit::TToolRun compiled = kit::RunTool({ "javac", "-encoding", "UTF-8", "-d",
        Classes.Path().string(), (Target.Path() / "shop" / "Sums.java").string(),
        (Target.Path() / "shop" / "Tools.java").string(), (caller.Path() / "Use.java").string() });
    ASSERT_TRUE(compiled.Started);
    EXPECT_EQ(compiled.ExitCode, 0) << compiled.Output << File("shop/Tools.java");
}

// Java lets a method override or implement an inherited one only with as much access at least
// (an interface's methods are public) and static exactly when the other is, and override or hide
// none that is final: a class or enum whose own method, or whose superclass's method
// implementing an interface's, has less, is static apart or meets a final one fails naming both. A stub for
// what an interface asks is public whatever the visibility of the operations asking it; a superclass's
// private method implements nothing.
TEST_F(CodeGeneratorCompileTest, AMethodWithLessAccessOrStaticApartCannotImplementAndFailsItsClass)
{
    const MC::UMLPackage shop = Package(Model, "shop");
    const MC::UMLPackage far = Package(Model, "far");
    const MC::UMLInterface api = Interface(shop, "Api");
    const MC::UMLOperation asked = Operation(api, "f");
    const MC::UMLInterface more = Interface(shop, "More");
    Factory.CreateGeneralization(shop, api, more);
    // Made by hand: an interface's operation of package visibility is public all the same.
    const MC::UMLInterface loose = Interface(shop, "Loose");
    const MC::UMLOperation looseOperation = Operation(loose, "g");
    looseOperation.SetVisibility(MORVANE::vkPackage);
    const auto method = [&](const MC::UMLClassifier& owner, MORVANE::UMLVisibilityKind visibility,
                            bool isStatic = false, bool isAbstract = false) {
        const MC::UMLOperation made = Operation(owner, "f");
        made.SetVisibility(visibility);
        made.SetOwnerScope(isStatic ? MORVANE::skClassifier : MORVANE::skInstance);
        made.SetIsAbstract(isAbstract);
        return made;
    };
    const auto base = [&](const MC::UMLPackage& owner, const std::string& name, bool isAbstract = false) {
        const MC::UMLClass made = Class(owner, name);
        made.SetIsAbstract(isAbstract);
        return made;
    };
    const auto derived = [&](const char* name, const MC::UMLClass& parent, const MC::UMLInterface& realized) {
        const MC::UMLClass made = Class(shop, name);
        if (parent)
            Factory.CreateGeneralization(shop, parent, made);
        if (realized)
            Factory.CreateRealization(shop, made, realized);
        return made;
    };
    enum TWhy { Fine, Weaker, Static, Final };
    struct TCase {
        MC::UMLClassifier Written;
        TWhy Why;
        MC::UMLOperation Implementing, Implemented; // named by the refusal
        const char* Line = nullptr; // a line of the file written
    };
    std::vector<TCase> cases;
    std::vector<MC::UMLModelElement> alsoWritten { api, more, loose };
    for (const auto& [visibility, name] :
        { std::pair { MORVANE::vkProtected, "OwnProtected" }, std::pair { MORVANE::vkPrivate, "OwnPrivate" },
            std::pair { MORVANE::vkPackage, "OwnPackage" } }) {
        const MC::UMLClass made = derived(name, {}, api);
        cases.push_back({ made, Weaker, method(made, visibility), asked });
    }
    {
        const MC::UMLClass made = derived("OwnStatic", {}, api);
        cases.push_back({ made, Static, method(made, MORVANE::vkPublic, true), asked });
        const MC::UMLClass fine = derived("OwnPublic", {}, api);
        method(fine, MORVANE::vkPublic);
        cases.push_back({ fine, Fine, {}, {}, "    public void f() {" });
        const MC::UMLClass deep = derived("Deep", {}, more);
        cases.push_back({ deep, Weaker, method(deep, MORVANE::vkProtected), asked });
    }
    {
        const MC::UMLClass middle = base(shop, "Middle", true);
        Factory.CreateRealization(shop, middle, api);
        alsoWritten.push_back(middle);
        const MC::UMLClass made = derived("BelowMiddle", middle, {});
        cases.push_back({ made, Weaker, method(made, MORVANE::vkProtected), asked });
    }
    for (const auto& [name, visibility, isStatic, why] :
        { std::tuple { "BaseProtected", MORVANE::vkProtected, false, Weaker },
            std::tuple { "BasePackage", MORVANE::vkPackage, false, Weaker },
            std::tuple { "BaseStatic", MORVANE::vkPublic, true, Static } }) {
        const MC::UMLClass parent = base(shop, std::string(name) + "Parent");
        alsoWritten.push_back(parent);
        cases.push_back({ derived(name, parent, api), why, method(parent, visibility, isStatic), asked });
    }
    {
        const MC::UMLClass hidden = base(shop, "HiddenParent");
        method(hidden, MORVANE::vkPrivate);
        alsoWritten.push_back(hidden);
        cases.push_back({ derived("BasePrivate", hidden, api), Fine, {}, {}, "    public void f() {" });
        cases.push_back({ derived("LooseStub", {}, loose), Fine, {}, {}, "    public void g() {" });
        const MC::UMLClass narrow = base(shop, "NarrowParent", true);
        method(narrow, MORVANE::vkProtected, false, true);
        alsoWritten.push_back(narrow);
        cases.push_back({ derived("AbstractAndAsked", narrow, api), Fine, {}, {}, "    public void f() {" });
        // Overriding a superclass's method: as much access, static alike.
        const MC::UMLClass open = base(shop, "OpenParent");
        const MC::UMLOperation opened = method(open, MORVANE::vkProtected);
        alsoWritten.push_back(open);
        const MC::UMLClass narrower = derived("Narrower", open, {});
        cases.push_back({ narrower, Weaker, method(narrower, MORVANE::vkPackage), opened });
        const MC::UMLClass wider = derived("Wider", open, {});
        method(wider, MORVANE::vkPublic);
        cases.push_back({ wider, Fine, {}, {}, "    public void f() {" });
        const MC::UMLClass hiding = derived("Hiding", open, {});
        cases.push_back({ hiding, Static, method(hiding, MORVANE::vkProtected, true), opened });
        // Nor a final one, overridden or hidden.
        for (const auto& [name, isStatic] :
            { std::pair { "OverridesFinal", false }, std::pair { "HidesFinal", true } }) {
            const MC::UMLClass closed = base(shop, std::string(name) + "Parent");
            const MC::UMLOperation finalOne = method(closed, MORVANE::vkPublic, isStatic);
            finalOne.SetIsLeaf(true);
            alsoWritten.push_back(closed);
            const MC::UMLClass made = derived(name, closed, {});
            cases.push_back({ made, Final, method(made, MORVANE::vkPublic, isStatic), finalOne });
        }
        // A method of the package of another package does not reach the subclass.
        const MC::UMLClass distant = base(far, "Distant");
        method(distant, MORVANE::vkPackage);
        alsoWritten.push_back(distant);
        const MC::UMLClass apart = derived("Apart", distant, {});
        method(apart, MORVANE::vkPrivate);
        cases.push_back({ apart, Fine, {}, {}, "    private void f() {" });
        // A method a superclass declares abstract again is the class's to implement.
        const MC::UMLClass concrete = base(shop, "ConcreteBase");
        method(concrete, MORVANE::vkPublic);
        const MC::UMLClass again = base(shop, "AbstractAgain", true);
        Factory.CreateGeneralization(shop, concrete, again);
        method(again, MORVANE::vkPublic, false, true);
        alsoWritten.push_back(concrete);
        alsoWritten.push_back(again);
        cases.push_back({ derived("BelowAgain", again, {}), Fine, {}, {}, "    public void f() {" });
        // Nor does it implement an interface's method there: the class gets the stub.
        cases.push_back({ derived("Reaching", distant, api), Fine, {}, {}, "    public void f() {" });
    }
    {
        const MC::UMLEnumeration made = Enumeration(shop, "Kind");
        Factory.CreateRealization(shop, made, api);
        cases.push_back({ made, Weaker, method(made, MORVANE::vkPackage), asked });
    }
    std::vector<MC::UMLModelElement> chosen = alsoWritten;
    std::vector<std::string> expectedEvents, expectedLog, written;
    for (const MC::UMLModelElement& element : alsoWritten) {
        expectedEvents.push_back("+" + element.GetName());
        expectedEvents.push_back("ok " + element.GetName());
        written.push_back(fs::relative(Generator.FilePath(element.As<MC::UMLClassifier>()), Target.Path())
                              .generic_string());
    }
    for (const TCase& c : cases) {
        const std::string name = c.Written.GetName();
        chosen.push_back(c.Written);
        expectedEvents.push_back("+" + name);
        expectedEvents.push_back((c.Why == Fine ? "ok " : "failed ") + name);
        if (c.Why == Fine) {
            written.push_back("shop/" + name + ".java");
            continue;
        }
        expectedLog.push_back(wendrel::FormatMsg(TWendrelMessage::ERR_CODE_GEN_ERROR,
            { name,
                wendrel::FormatMsg(c.Why == Static ? TWendrelMessage::ERR_STATIC_MISMATCH
                        : c.Why == Final           ? TWendrelMessage::ERR_FINAL_OVERRIDDEN
                                                   : TWendrelMessage::ERR_WEAKER_ACCESS,
                    { c.Implementing.GetOwner().GetPathname(), kit::ModelSignature(c.Implementing),
                        c.Implemented.GetOwner().GetPathname(), kit::ModelSignature(c.Implemented) }) }));
    }
    Generate(chosen);
    EXPECT_EQ(Events, expectedEvents);
    ASSERT_GE(Logged.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(Logged.begin() + 1, Logged.end() - 1), expectedLog);
    for (const TCase& c : cases) {
        if (!c.Line)
            continue;
        EXPECT_EQ(LineWith(File("shop/" + c.Written.GetName() + ".java"), c.Line), c.Line)
            << c.Written.GetName();
    }
    std::sort(written.begin(), written.end());
    EXPECT_EQ(WrittenFiles(), written);
    ExpectCompiles(written);
}

// An inherited operation is stubbed only where no class between the one declaring it and the
// class written implements it, final or not: an abstract class's operation implemented 1 to 3
// classes up, an interface's the class realizes itself, one a base class realizes, one reached
// through a superinterface; the implementing class abstract or not, the classes below it
// abstract or not; its parameter's type written in the same words, with "java.lang.", short
// where the declaration qualifies it, or as text naming the model's class. Where nothing on the
// way implements it, or a nearer class declares it abstract again, the class gets the stub.
// Every file compiles.
TEST_F(CodeGeneratorCompileTest, AnOperationAClassAboveImplementsGetsNoStub)
{
    const MC::UMLPackage tm = Package(Model, "tm");
    Import(tm, Package(Package(Model, "java"), "util"));
    const MC::UMLClass argument = Class(tm, "Arg");
    std::vector<MC::UMLModelElement> chosen { argument };
    // The parameter's type where the operation is declared, and where it is implemented.
    struct TSpelling {
        const char* Name;
        const char* Declared; // empty: the class Arg
        const char* Implemented;
    };
    const TSpelling spellings[] = { { "Same", "String", "String" }, { "Lang", "String", "java.lang.String" },
        { "Short", "java.util.List<String>", "List< String >" }, { "Text", "", "tm.Arg" } };
    const auto operation = [&](const MC::UMLClassifier& owner, const char* type) {
        const MC::UMLOperation made = Operation(owner, "m");
        const MC::UMLParameter parameter = Parameter(made, "p", type);
        if (!*type)
            parameter.SetType_(argument);
        return made;
    };
    const auto abstractClass = [&](const std::string& name) {
        const MC::UMLClass made = Class(tm, name);
        made.SetIsAbstract(true);
        chosen.push_back(made);
        return made;
    };
    const auto below = [&](const MC::UMLClass& parent, const std::string& name, bool isAbstract) {
        const MC::UMLClass made = isAbstract ? abstractClass(name) : Class(tm, name);
        if (!isAbstract)
            chosen.push_back(made);
        if (parent)
            Factory.CreateGeneralization(tm, parent, made);
        return made;
    };
    enum class TDeclared { AbstractClass, Interface, InterfaceOfBase, Superinterface };
    const std::pair<TDeclared, const char*> kinds[]
        = { { TDeclared::AbstractClass, "Abstract" }, { TDeclared::Interface, "Realized" },
              { TDeclared::InterfaceOfBase, "OfBase" }, { TDeclared::Superinterface, "Super" } };
    struct TRow {
        std::string Name;
        bool Stubbed;
    };
    std::vector<TRow> rows;
    for (const auto& [declared, kind] : kinds)
        for (int depth = 1; depth <= 3; ++depth)
            for (const auto& [variant, isFinal, abstractBetween] : { std::tuple { 0, true, true },
                     std::tuple { 1, false, true }, std::tuple { 2, false, false } }) {
                const TSpelling& spelling = spellings[(depth - 1 + variant) % 4];
                const std::string name = kind + std::to_string(depth) + (isFinal ? "Final" : "")
                    + (abstractBetween ? "Abstract" : "Concrete") + spelling.Name;
                MC::UMLClass top;
                MC::UMLInterface asked;
                if (declared == TDeclared::AbstractClass) {
                    top = abstractClass(name + "Top");
                    operation(top, spelling.Declared).SetIsAbstract(true);
                } else {
                    asked = Interface(tm, name + "Api");
                    operation(asked, spelling.Declared);
                    chosen.push_back(asked);
                }
                if (declared == TDeclared::Superinterface) {
                    const MC::UMLInterface sub = Interface(tm, name + "SubApi");
                    Factory.CreateGeneralization(tm, asked, sub);
                    chosen.push_back(sub);
                    asked = sub;
                }
                // The implementing class, `depth` - 1 classes below it, the class written.
                const MC::UMLClass implementing = below(top, name + "Impl", abstractBetween);
                operation(implementing, spelling.Implemented).SetIsLeaf(isFinal);
                MC::UMLClass at = implementing;
                for (int i = 2; i <= depth; ++i)
                    at = below(at, name + "Mid" + std::to_string(i), abstractBetween);
                const MC::UMLClass written = below(at, name, false);
                if (declared == TDeclared::InterfaceOfBase || declared == TDeclared::Superinterface)
                    Factory.CreateRealization(tm, implementing, asked);
                if (declared == TDeclared::Interface || declared == TDeclared::Superinterface)
                    Factory.CreateRealization(tm, written, asked);
                rows.push_back({ name, false });
            }
    {
        // Nothing between implements it.
        const MC::UMLClass top = abstractClass("UnimplementedTop");
        operation(top, "String").SetIsAbstract(true);
        below(below(top, "UnimplementedMid", true), "Unimplemented", false);
        rows.push_back({ "Unimplemented", true });
        // A nearer class declares it abstract again.
        const MC::UMLClass again = abstractClass("AgainTop");
        operation(again, "String").SetIsAbstract(true);
        const MC::UMLClass implementing = below(again, "AgainImpl", false);
        operation(implementing, "java.lang.String");
        const MC::UMLClass redeclaring = below(implementing, "AgainMid", true);
        operation(redeclaring, "String").SetIsAbstract(true);
        below(redeclaring, "Again", false);
        rows.push_back({ "Again", true });
    }
    Generate(chosen);
    for (const std::string& event : Events)
        EXPECT_EQ(event.rfind("failed", 0), std::string::npos) << event;
    std::vector<std::string> written;
    for (const MC::UMLModelElement& element : chosen)
        written.push_back("tm/" + element.GetName() + ".java");
    for (const TRow& row : rows)
        EXPECT_EQ(LineWith(File("tm/" + row.Name + ".java"), " m("),
            row.Stubbed ? "    public void m(String p) {" : "")
            << row.Name;
    ExpectCompiles(written);
}

// Java takes an override or implementation whose result is the inherited one's, in whatever
// words (blanks, java.lang or a package before the name, type arguments spaced, "int []", a
// dimension tag, the model's own class of java.lang), or a subtype of it (a subclass the model declares,
// String for Object, an array for Object or for an array of a supertype). A class whose method has another
// result fails naming both methods and results, however the inherited one reaches it: an interface it
// realizes, one 2 or 3 interfaces up, one its abstract base realizes, an abstract operation 1 or
// 3 classes up, a concrete superclass method, and so does an interface extending another; so
// does a class whose superclass's method would implement an interface's with another result,
// and a class or interface inheriting two operations of one signature whose results no one
// method returns. Where one inherited result stands for the
// others, the stub takes it. Every file written compiles.
TEST_F(CodeGeneratorCompileTest, AResultThatCannotStandForTheInheritedOneFailsItsClass)
{
    IncludeJavaProfile();
    const MC::UMLPackage shop = Package(Model, "shop");
    const MC::UMLPackage java = Package(Model, "java");
    Import(shop, Package(java, "util"));
    // A model that holds java.lang's own classes, as a reverse of the JDK's sources makes them.
    const MC::UMLPackage javaLang = Package(java, "lang");
    const MC::UMLClass langObject = Class(javaLang, "Object");
    const MC::UMLClass langNumber = Class(javaLang, "Number");
    const MC::UMLClass langString = Class(javaLang, "String");
    const MC::UMLClass shape = Class(shop, "Shape");
    const MC::UMLClass circle = Class(shop, "Circle");
    Factory.CreateGeneralization(shop, shape, circle);
    const MC::UMLInterface drawable = Interface(shop, "Drawable");
    Factory.CreateRealization(shop, circle, drawable);
    const MC::UMLClass money = Class(shop, "Money");
    std::vector<MC::UMLModelElement> chosen { shape, circle, drawable, money };
    struct TType {
        const char* Text = "";
        MC::UMLClassifier Element;
        int Dimensions = 0;
    };
    const auto result = [&](const MC::UMLOperation& operation, const TType& type) {
        if (!*type.Text && !type.Element)
            return;
        const MC::UMLParameter made = Result(operation, type.Text);
        if (type.Element)
            made.SetType_(type.Element);
        if (type.Dimensions > 0)
            made.SetTaggedValueAsInteger("Java", "JavaDimensions", "JavaDimensions", type.Dimensions);
    };
    const auto shown = [](const TType& type) {
        std::string text = type.Element ? type.Element.GetName() : *type.Text ? type.Text : "void";
        for (int i = 0; i < type.Dimensions; ++i)
            text += "[]";
        return text;
    };
    // Where the inherited operation is declared.
    enum class TPath {
        Interface,
        Superinterface2,
        Superinterface3,
        BaseRealizes,
        Abstract1,
        Abstract3,
        Concrete,
        Subinterface // the type written is an interface extending the one declaring it
    };
    const auto declare = [&](TPath path, const std::string& name, const TType& type) {
        const auto add = [&](const MC::UMLClassifier& made) {
            chosen.push_back(made);
            return made;
        };
        const auto abstractClass = [&](const std::string& className) {
            const MC::UMLClass made = Class(shop, className);
            made.SetIsAbstract(true);
            add(made);
            return made;
        };
        const bool inInterface
            = path != TPath::Abstract1 && path != TPath::Abstract3 && path != TPath::Concrete;
        const MC::UMLClassifier top = inInterface ? MC::UMLClassifier(add(Interface(shop, name + "Api")))
            : path == TPath::Concrete             ? MC::UMLClassifier(add(Class(shop, name + "Base")))
                                                  : MC::UMLClassifier(abstractClass(name + "Base"));
        const MC::UMLOperation declared = Operation(top, "f");
        declared.SetIsAbstract(path == TPath::Abstract1 || path == TPath::Abstract3);
        result(declared, type);
        const MC::UMLClassifier written = path == TPath::Subinterface
            ? MC::UMLClassifier(Interface(shop, name))
            : MC::UMLClassifier(Class(shop, name));
        MC::UMLClassifier at = top;
        const int interfacesBelow = path == TPath::Superinterface2 ? 1
            : path == TPath::Superinterface3                       ? 2
                                                                   : 0;
        for (int i = 1; i <= interfacesBelow; ++i) {
            const MC::UMLInterface sub = Interface(shop, name + "Api" + std::to_string(i));
            Factory.CreateGeneralization(shop, at, sub);
            at = add(sub);
        }
        if (path == TPath::BaseRealizes) {
            const MC::UMLClass base = abstractClass(name + "Base");
            Factory.CreateRealization(shop, base, at);
            at = base;
        }
        for (int i = 1; path == TPath::Abstract3 && i <= 2; ++i) {
            const MC::UMLClass middle = abstractClass(name + "Mid" + std::to_string(i));
            Factory.CreateGeneralization(shop, at, middle);
            at = middle;
        }
        if (at.IsKindOf("UMLInterface") && path != TPath::Subinterface)
            Factory.CreateRealization(shop, written, at);
        else
            Factory.CreateGeneralization(shop, at, written);
        return std::pair { written, declared };
    };
    struct TCase {
        MC::UMLClassifier Written;
        std::string Refused; // empty when written
    };
    std::vector<TCase> cases;
    const auto mismatch = [&](const MC::UMLOperation& implementing, const TType& own,
                              const MC::UMLOperation& implemented, const TType& inherited) {
        return wendrel::FormatMsg(TWendrelMessage::ERR_RESULT_MISMATCH,
            { implementing.GetOwner().GetPathname(), "f()", shown(own), implemented.GetOwner().GetPathname(),
                "f()", shown(inherited) });
    };
    const TPath paths[] = { TPath::Interface, TPath::Superinterface2, TPath::Superinterface3,
        TPath::BaseRealizes, TPath::Abstract1, TPath::Abstract3, TPath::Concrete, TPath::Subinterface };
    const struct {
        const char* Name;
        TType Own, Inherited;
        bool Refused;
    } results[] = {
        { "IntForString", { "int" }, { "String" }, true },
        { "VoidForInt", {}, { "int" }, true },
        { "IntForVoid", { "int" }, {}, true },
        { "IntForInteger", { "int" }, { "Integer" }, true },
        { "ObjectForString", { "Object" }, { "String" }, true },
        { "MoneyForShape", { "", money }, { "", shape }, true },
        { "ShapeForCircle", { "", shape }, { "", circle }, true },
        { "StringForMoney", { "String" }, { "", money }, true },
        { "IntsForLongs", { "int[]" }, { "long[]" }, true },
        { "StringsForString", { "String", {}, 1 }, { "String" }, true },
        { "ObjectsForStrings", { "Object[]" }, { "String[]" }, true },
        { "StringListForIntegerList", { "java.util.List<String>" }, { "java.util.List<Integer>" }, true },
        { "StringForObject", { "String" }, { "Object" }, false },
        { "CircleForShape", { "", circle }, { "", shape }, false },
        { "CircleForDrawable", { "", circle }, { "", drawable }, false },
        { "CircleForObject", { "", circle }, { "java.lang.Object" }, false },
        { "StringsForObjects", { "String[][]" }, { "Object[]" }, false },
        { "IntsForObject", { "int[]" }, { "Object" }, false },
        { "QualifiedString", { "java.lang.String" }, { "String" }, false },
        { "SpacedArguments", { "java.util.Map<String,Integer>" }, { "java.util.Map< String, Integer >" },
            false },
        { "ShortAndQualified", { "List<String>" }, { "java.util.List<java.lang.String>" }, false },
        { "SpacedArray", { "int []" }, { "int[]" }, false },
        { "TaggedArray", { "int", {}, 1 }, { "int[]" }, false },
        { "ArrayArgument", { "List<int[]>" }, { "java.util.List<int []>" }, false },
        { "ElementAndText", { "", money }, { "shop.Money" }, false },
        { "TextAndElement", { "Money" }, { "", money }, false },
        { "LangStringForLangObject", { "", langString }, { "", langObject }, false },
        { "IntsForLangObject", { "int[]" }, { "", langObject }, false },
        { "IntegerForLangNumber", { "Integer" }, { "", langNumber }, false },
        { "TextForLangString", { "String" }, { "", langString }, false },
        { "LangObjectForLangString", { "", langObject }, { "", langString }, true },
        { "IntegerForLangString", { "Integer" }, { "", langString }, true },
    };
    // Every result pair over the interface a class realizes; every path with a result refused
    // and one accepted.
    for (const auto& r : results) {
        for (const TPath path : paths) {
            const bool everyPath
                = std::string_view(r.Name) == "IntForString" || std::string_view(r.Name) == "CircleForShape";
            if (path != TPath::Interface && !everyPath)
                continue;
            const std::string name
                = r.Name + (path == TPath::Interface ? std::string() : std::to_string(int(path)));
            const auto [written, declared] = declare(path, name, r.Inherited);
            const MC::UMLOperation own = Operation(written, "f");
            result(own, r.Own);
            cases.push_back(
                { written, r.Refused ? mismatch(own, r.Own, declared, r.Inherited) : std::string() });
        }
    }
    {
        // A superclass's method that would implement the interface's for the class.
        const MC::UMLClass base = Class(shop, "IntBase");
        const MC::UMLOperation implementing = Operation(base, "f");
        result(implementing, { "int" });
        chosen.push_back(base);
        const MC::UMLInterface api = Interface(shop, "StringApi");
        const MC::UMLOperation asked = Operation(api, "f");
        result(asked, { "String" });
        chosen.push_back(api);
        const MC::UMLClass written = Class(shop, "InheritedIntForString");
        Factory.CreateGeneralization(shop, base, written);
        Factory.CreateRealization(shop, written, api);
        cases.push_back({ written, mismatch(implementing, { "int" }, asked, { "String" }) });
        // Two interfaces asking for one signature with results no one method returns.
        const MC::UMLInterface other = Interface(shop, "IntApi");
        const MC::UMLOperation otherAsked = Operation(other, "f");
        result(otherAsked, { "int" });
        chosen.push_back(other);
        const MC::UMLClass both = Class(shop, "BothApis");
        Factory.CreateRealization(shop, both, api);
        Factory.CreateRealization(shop, both, other);
        cases.push_back({ both,
            wendrel::FormatMsg(TWendrelMessage::ERR_INHERITED_RESULTS_CLASH,
                { both.GetPathname(), api.GetPathname(), "f()", "String", other.GetPathname(), "f()",
                    "int" }) });
        // So does an interface extending both; one extending an interface whose result stands
        // for the other's is written.
        const MC::UMLInterface bothInterface = Interface(shop, "BothApisInterface");
        Factory.CreateGeneralization(shop, api, bothInterface);
        Factory.CreateGeneralization(shop, other, bothInterface);
        cases.push_back({ bothInterface,
            wendrel::FormatMsg(TWendrelMessage::ERR_INHERITED_RESULTS_CLASH,
                { bothInterface.GetPathname(), api.GetPathname(), "f()", "String", other.GetPathname(), "f()",
                    "int" }) });
        const MC::UMLInterface objectApi = Interface(shop, "ObjectApi");
        result(Operation(objectApi, "f"), { "Object" });
        chosen.push_back(objectApi);
        const MC::UMLInterface narrowing = Interface(shop, "NarrowingInterface");
        Factory.CreateGeneralization(shop, objectApi, narrowing);
        Factory.CreateGeneralization(shop, api, narrowing);
        cases.push_back({ narrowing, {} });
        // An abstract operation whose Object the interface's String stands for: the stub returns String.
        const MC::UMLClass objects = Class(shop, "ObjectBase");
        objects.SetIsAbstract(true);
        const MC::UMLOperation general = Operation(objects, "f");
        general.SetIsAbstract(true);
        result(general, { "Object" });
        chosen.push_back(objects);
        const MC::UMLClass narrowed = Class(shop, "Narrowed");
        Factory.CreateGeneralization(shop, objects, narrowed);
        Factory.CreateRealization(shop, narrowed, api);
        cases.push_back({ narrowed, {} });
    }
    // What the cases stand on is written first.
    std::vector<TCase> all;
    for (const MC::UMLModelElement& element : chosen)
        all.push_back({ element.As<MC::UMLClassifier>(), {} });
    all.insert(all.end(), cases.begin(), cases.end());
    GenerateWrittenOrRefused(all);
    std::vector<std::string> written;
    for (const TCase& c : all)
        if (c.Refused.empty())
            written.push_back("shop/" + c.Written.GetName() + ".java");
    std::sort(written.begin(), written.end());
    EXPECT_EQ(WrittenFiles(), written);
    EXPECT_EQ(LineWith(File("shop/Narrowed.java"), " f("), "    public String f() {");
    ExpectCompiles(written);
}

// An interface's methods are public but for its private ones, and its fields public constants:
// a protected method, a field that is not public or has no value fails the interface, naming
// the member; what Java takes there is written and compiles.
TEST_F(CodeGeneratorCompileTest, AnInterfaceMemberJavaTakesNotThereFailsTheInterface)
{
    const MC::UMLPackage shop = Package(Model, "shop");
    const auto field
        = [&](const MC::UMLInterface& owner, MORVANE::UMLVisibilityKind visibility, const char* value) {
              const MC::UMLAttribute made = Attribute(owner, "LIMIT", "int");
              made.SetVisibility(visibility);
              made.SetInitialValue(value);
              return made;
          };
    const auto method = [&](const MC::UMLInterface& owner, MORVANE::UMLVisibilityKind visibility) {
        const MC::UMLOperation made = Operation(owner, "f");
        made.SetVisibility(visibility);
        return made;
    };
    struct TCase {
        MC::UMLInterface Written;
        std::string Refused; // empty when written
    };
    std::vector<TCase> cases;
    const auto access = [](const std::string& member, const char* keyword) {
        return wendrel::FormatMsg(TWendrelMessage::ERR_INTERFACE_MEMBER_ACCESS, { member, keyword });
    };
    {
        const MC::UMLInterface made = Interface(shop, "ProtectedMethod");
        method(made, MORVANE::vkProtected);
        cases.push_back({ made, access(made.GetPathname() + "::f()", "protected") });
    }
    for (const auto& [name, visibility, keyword] :
        { std::tuple { "ProtectedField", MORVANE::vkProtected, "protected" },
            std::tuple { "PrivateField", MORVANE::vkPrivate, "private" } }) {
        const MC::UMLInterface made = Interface(shop, name);
        cases.push_back({ made, access(field(made, visibility, "1").GetPathname(), keyword) });
    }
    {
        const MC::UMLInterface made = Interface(shop, "NoValue");
        cases.push_back({ made,
            wendrel::FormatMsg(TWendrelMessage::ERR_INTERFACE_FIELD_VALUE,
                { field(made, MORVANE::vkPublic, "").GetPathname() }) });
        const MC::UMLInterface fine = Interface(shop, "Fine");
        field(fine, MORVANE::vkPackage, "2");
        method(fine, MORVANE::vkPackage);
        const MC::UMLOperation hidden = method(fine, MORVANE::vkPrivate);
        hidden.SetName("g");
        cases.push_back({ fine, {} });
    }
    GenerateWrittenOrRefused(cases);
    EXPECT_EQ(WrittenFiles(), (std::vector<std::string> { "shop/Fine.java" }));
    ExpectCompiles({ "shop/Fine.java" });
}

// An enum's constant is a field of the enum: a constant named like another constant or a field
// of its enum fails the enum, naming both; so do two fields of one name, from attributes or
// association ends, their type. A method may bear a field's name.
TEST_F(CodeGeneratorCompileTest, AFieldOrConstantNamedLikeAnotherFailsItsType)
{
    const MC::UMLPackage shop = Package(Model, "shop");
    const MC::UMLEnumeration twice = Enumeration(shop, "Twice");
    twice.GetLiteralAt(1).SetName("ONE");
    const MC::UMLEnumeration fielded = Enumeration(shop, "Fielded");
    const MC::UMLAttribute field = Attribute(fielded, "TWO", "int");
    const MC::UMLEnumeration fine = Enumeration(shop, "Fine");
    Attribute(fine, "count", "int");
    Result(Operation(fine, "ONE"), "int");
    const MC::UMLClass twins = Class(shop, "Twins");
    const MC::UMLAttribute first = Attribute(twins, "x", "int");
    const MC::UMLAttribute second = Attribute(twins, "x", "long");
    const MC::UMLClass pointing = Class(shop, "Pointing");
    const MC::UMLAttribute next = Attribute(pointing, "next", "int");
    const MC::UMLAssociation link = Factory.CreateAssociation(shop, pointing, twins);
    link.GetConnectionAt(1).SetName("next");
    const MC::UMLClass fineClass = Class(shop, "FineClass");
    Attribute(fineClass, "value", "int");
    Result(Operation(fineClass, "value"), "int");
    Generate({ twice, fielded, fine, twins, pointing, fineClass });
    EXPECT_EQ(Events,
        (std::vector<std::string> { "+Twice", "failed Twice", "+Fielded", "failed Fielded", "+Fine",
            "ok Fine", "+Twins", "failed Twins", "+Pointing", "failed Pointing", "+FineClass",
            "ok FineClass" }));
    const auto why = [](const char* name, TWendrelMessage key, const MC::UMLModelElement& one,
                         const MC::UMLModelElement& other) {
        return wendrel::FormatMsg(TWendrelMessage::ERR_CODE_GEN_ERROR,
            { name, wendrel::FormatMsg(key, { one.GetPathname(), other.GetPathname() }) });
    };
    const TWendrelMessage constant = TWendrelMessage::ERR_ENUM_CONSTANT_NAME_CLASH;
    ASSERT_GE(Logged.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(Logged.begin() + 1, Logged.end() - 1),
        (std::vector<std::string> { why("Twice", constant, twice.GetLiteralAt(1), twice.GetLiteralAt(0)),
            why("Fielded", constant, fielded.GetLiteralAt(1), field),
            why("Twins", TWendrelMessage::ERR_FIELD_NAME_CLASH, first, second),
            why("Pointing", TWendrelMessage::ERR_FIELD_NAME_CLASH, next, link.GetConnectionAt(1)) }));
    for (const char* file : { "Twice", "Fielded", "Twins", "Pointing" })
        EXPECT_FALSE(fs::exists(Target.Path() / "shop" / (std::string(file) + ".java"))) << file;
    ExpectCompiles({ "shop/Fine.java", "shop/FineClass.java" });
}

// Java takes no abstract method that is also static, final, private, native, synchronized or
// strictfp, none in a class that is not abstract, and no interface method that is final, native
// or synchronized, nor strictfp without a body: each fails its type naming the method and the
// modifiers. Those modifiers on methods with bodies are written and compile.
TEST_F(CodeGeneratorCompileTest, ModifiersJavaTakesNotTogetherFailTheType)
{
    IncludeJavaProfile();
    const MC::UMLPackage shop = Package(Model, "shop");
    enum TModifier { Static = 1, Final = 2, Private = 4, Native = 8, Synchronized = 16, Strictfp = 32 };
    const auto method
        = [&](const MC::UMLClassifier& owner, const char* name, bool isAbstract, int modifiers) {
              const MC::UMLOperation made = Operation(owner, name);
              made.SetIsAbstract(isAbstract);
              if (modifiers & Static)
                  made.SetOwnerScope(MORVANE::skClassifier);
              if (modifiers & Final)
                  made.SetIsLeaf(true);
              if (modifiers & Private)
                  made.SetVisibility(MORVANE::vkPrivate);
              if (modifiers & Native)
                  made.SetTaggedValueAsBoolean("Java", "JavaOperation", "JavaNative", true);
              if (modifiers & Synchronized)
                  made.SetConcurrency(MORVANE::cckGuarded);
              if (modifiers & Strictfp)
                  made.SetTaggedValueAsBoolean("Java", "JavaStrictfp", "JavaStrictfp", true);
              return made;
          };
    struct TCase {
        MC::UMLClassifier Written;
        std::string Refused; // empty when written
    };
    std::vector<TCase> cases;
    const auto path = [](const MC::UMLClassifier& owner, const MC::UMLOperation& operation) {
        return owner.GetPathname() + "::" + kit::ModelSignature(operation);
    };
    for (const auto& [name, modifiers, words] : { std::tuple { "AbstractStatic", int(Static), "static" },
             std::tuple { "AbstractFinal", int(Final), "final" },
             std::tuple { "AbstractPrivate", int(Private), "private" },
             std::tuple { "AbstractNative", int(Native), "native" },
             std::tuple { "AbstractSynchronized", int(Synchronized), "synchronized" },
             std::tuple { "AbstractStrictfp", int(Strictfp), "strictfp" },
             std::tuple { "AbstractTwice", Private | Static | Final, "private static final" } }) {
        const MC::UMLClass made = Class(shop, name);
        made.SetIsAbstract(true);
        cases.push_back({ made,
            wendrel::FormatMsg(TWendrelMessage::ERR_ABSTRACT_MODIFIER,
                { path(made, method(made, "f", true, modifiers)), words }) });
    }
    {
        const MC::UMLClass concrete = Class(shop, "Concrete");
        cases.push_back({ concrete,
            wendrel::FormatMsg(TWendrelMessage::ERR_ABSTRACT_IN_CONCRETE_CLASS,
                { path(concrete, method(concrete, "f", true, 0)), concrete.GetPathname() }) });
    }
    for (const auto& [name, modifiers, words] : { std::tuple { "FinalInInterface", int(Final), "final" },
             std::tuple { "NativeInInterface", int(Native), "native" },
             std::tuple { "SynchronizedInInterface", Static | Synchronized, "synchronized" },
             std::tuple { "StrictfpInInterface", int(Strictfp), "strictfp" } }) {
        const MC::UMLInterface made = Interface(shop, name);
        cases.push_back({ made,
            wendrel::FormatMsg(TWendrelMessage::ERR_INTERFACE_MEMBER_ACCESS,
                { path(made, method(made, "f", false, modifiers)), words }) });
    }
    {
        const MC::UMLClass fine = Class(shop, "Fine");
        fine.SetIsAbstract(true);
        method(fine, "a", true, 0);
        method(fine, "b", false, Static | Final | Synchronized | Strictfp);
        method(fine, "c", false, Native | Private);
        cases.push_back({ fine, {} });
        const MC::UMLInterface fineInterface = Interface(shop, "FineInterface");
        method(fineInterface, "a", true, 0);
        method(fineInterface, "b", false, Static | Strictfp);
        method(fineInterface, "c", false, Private | Strictfp);
        cases.push_back({ fineInterface, {} });
    }
    GenerateWrittenOrRefused(cases);
    const std::vector<std::string> fine { "shop/Fine.java", "shop/FineInterface.java" };
    EXPECT_EQ(WrittenFiles(), fine);
    ExpectCompiles(fine, false);
}

// Every class inherits Object's methods (an enum also Enum's), and an interface declares Object's
// public ones: a method of one of their signatures overrides it as Java takes no override if it
// is final there, has less access, is static or returns what cannot stand for its result. The
// class, interface or enum fails naming both; what Java takes is written and compiles, and a class
// gets no stub for what Object implements of an interface's.
TEST_F(CodeGeneratorCompileTest, AMethodJavaTakesNoOverrideOfObjectsFailsItsType)
{
    IncludeJavaProfile();
    const MC::UMLPackage shop = Package(Model, "shop");
    enum TKind { ClassKind, InterfaceKind, EnumKind };
    enum TWhy { Fine, Mismatch, Weaker, Static, Final };
    const struct {
        const char* Name;
        TKind Kind;
        const char* Method;
        std::vector<const char*> Parameters;
        const char* Result;
        MORVANE::UMLVisibilityKind Visibility;
        bool IsStatic;
        TWhy Why;
        const char* Owner;
        const char* Shown;
        const char* Inherited;
    } rows[] = {
        { "IntToString", ClassKind, "toString", {}, "int", MORVANE::vkPublic, false, Mismatch,
            "java.lang.Object", "toString()", "String" },
        { "ProtectedHashCode", ClassKind, "hashCode", {}, "int", MORVANE::vkProtected, false, Weaker,
            "java.lang.Object", "hashCode()", "" },
        { "StaticEquals", ClassKind, "equals", { "Object" }, "boolean", MORVANE::vkPublic, true, Static,
            "java.lang.Object", "equals(obj : Object)", "" },
        { "OwnGetClass", ClassKind, "getClass", {}, "Class<?>", MORVANE::vkPublic, false, Final,
            "java.lang.Object", "getClass()", "" },
        { "OwnWait", ClassKind, "wait", { "long" }, "", MORVANE::vkPublic, false, Final, "java.lang.Object",
            "wait(timeoutMillis : long)", "" },
        { "PrivateClone", ClassKind, "clone", {}, "Object", MORVANE::vkPrivate, false, Weaker,
            "java.lang.Object", "clone()", "" },
        { "IntFinalize", ClassKind, "finalize", {}, "int", MORVANE::vkProtected, false, Mismatch,
            "java.lang.Object", "finalize()", "void" },
        { "FineClass", ClassKind, "toString", {}, "java.lang.String", MORVANE::vkPublic, false, Fine },
        { "FineClone", ClassKind, "clone", {}, "FineClone", MORVANE::vkPublic, false, Fine },
        { "FineWait", ClassKind, "wait", { "String" }, "", MORVANE::vkPublic, false, Fine },
        { "IntToStringApi", InterfaceKind, "toString", {}, "int", MORVANE::vkPublic, false, Mismatch,
            "java.lang.Object", "toString()", "String" },
        { "StaticHashCodeApi", InterfaceKind, "hashCode", {}, "int", MORVANE::vkPublic, true, Static,
            "java.lang.Object", "hashCode()", "" },
        { "PrivateEqualsApi", InterfaceKind, "equals", { "Object" }, "boolean", MORVANE::vkPrivate, false,
            Weaker, "java.lang.Object", "equals(obj : Object)", "" },
        { "NotifyApi", InterfaceKind, "notify", {}, "", MORVANE::vkPublic, false, Final, "java.lang.Object",
            "notify()", "" },
        { "FineApi", InterfaceKind, "equals", { "Object" }, "boolean", MORVANE::vkPublic, false, Fine },
        { "IntCloneApi", InterfaceKind, "clone", {}, "int", MORVANE::vkPublic, false, Fine },
        { "HashCodeEnum", EnumKind, "hashCode", {}, "int", MORVANE::vkPublic, false, Final, "java.lang.Enum",
            "hashCode()", "" },
        { "NameEnum", EnumKind, "name", {}, "String", MORVANE::vkPublic, false, Final, "java.lang.Enum",
            "name()", "" },
        { "PackageToStringEnum", EnumKind, "toString", {}, "String", MORVANE::vkPackage, false, Weaker,
            "java.lang.Object", "toString()", "" },
        { "FineEnum", EnumKind, "toString", {}, "String", MORVANE::vkPublic, false, Fine },
    };
    struct TCase {
        MC::UMLClassifier Written;
        std::string Refused;
    };
    std::vector<TCase> cases;
    std::vector<std::string> written;
    for (const auto& row : rows) {
        MC::UMLClassifier type;
        if (row.Kind == ClassKind)
            type = Class(shop, row.Name);
        else if (row.Kind == InterfaceKind)
            type = Interface(shop, row.Name);
        else
            type = Enumeration(shop, row.Name);
        const MC::UMLOperation made = Operation(type, row.Method);
        for (const char* parameter : row.Parameters)
            Parameter(made, "p", parameter);
        if (*row.Result)
            Result(made, row.Result);
        made.SetVisibility(row.Visibility);
        made.SetOwnerScope(row.IsStatic ? MORVANE::skClassifier : MORVANE::skInstance);
        const std::string owner = type.GetPathname();
        const std::string signature = kit::ModelSignature(made);
        std::string refused;
        switch (row.Why) {
        case Fine:
            written.push_back(std::string("shop/") + row.Name + ".java");
            break;
        case Mismatch:
            refused = wendrel::FormatMsg(TWendrelMessage::ERR_RESULT_MISMATCH,
                { owner, signature, row.Result, row.Owner, row.Shown, row.Inherited });
            break;
        case Weaker:
        case Static:
            refused = wendrel::FormatMsg(
                row.Why == Weaker ? TWendrelMessage::ERR_WEAKER_ACCESS : TWendrelMessage::ERR_STATIC_MISMATCH,
                { owner, signature, row.Owner, row.Shown });
            break;
        case Final:
            refused = wendrel::FormatMsg(
                TWendrelMessage::ERR_FINAL_OVERRIDDEN, { owner, signature, row.Owner, row.Shown });
            break;
        }
        cases.push_back({ type, refused });
    }
    // Object implements what an interface asks of equals, hashCode and toString: no stub.
    const MC::UMLInterface compares = Interface(shop, "Compares");
    Result(Operation(compares, "compare"), "int");
    const MC::UMLOperation equals = Operation(compares, "equals");
    Parameter(equals, "obj", "java.lang.Object");
    Result(equals, "boolean");
    const MC::UMLClass comparer = Class(shop, "Comparer");
    Factory.CreateRealization(shop, comparer, compares);
    cases.push_back({ compares, {} });
    cases.push_back({ comparer, {} });
    written.insert(written.end(), { "shop/Compares.java", "shop/Comparer.java" });
    // A model holding java.lang's own Object: its methods override nothing (javac takes it only
    // in place of the platform's, so it is not compiled here).
    const MC::UMLClass object = Class(Package(Package(Model, "java"), "lang"), "Object");
    const MC::UMLOperation getClass = Operation(object, "getClass");
    getClass.SetIsLeaf(true);
    Result(getClass, "Class<?>");
    cases.push_back({ object, {} });
    GenerateWrittenOrRefused(cases);
    std::sort(written.begin(), written.end());
    std::vector<std::string> files = written;
    files.insert(files.begin(), "java/lang/Object.java");
    EXPECT_EQ(WrittenFiles(), files);
    EXPECT_EQ(LineWith(File("shop/Comparer.java"), "equals"), "");
    ExpectCompiles(written);
}

// A class holds its type parameters as template parameters: written, they are the class's, and
// its inner classes' (not a static nested one's). A type written as text that names a type
// variable the class written has not fails it, naming the member, the type, the variable and
// the class: the type parameter of the class declaring an operation stubbed below it, or a
// name no type of the file reaches, named as type variables are, where no import opens a
// library's package. A name an import brings in, and a type parameter the class has, are written.
TEST_F(CodeGeneratorCompileTest, ATypeVariableTheClassHasNotFailsIt)
{
    IncludeJavaProfile();
    const MC::UMLPackage shop = Package(Model, "shop");
    const auto typeParameter = [&](const MC::UMLClass& owner, const char* name) {
        Factory.CreateTemplateParameter(owner).SetName(name);
    };
    struct TCase {
        MC::UMLClassifier Written;
        std::string Refused;
    };
    std::vector<TCase> cases;
    std::vector<std::string> written;
    const auto refused = [&](const MC::UMLModelElement& member, const char* text, const char* name,
                             const MC::UMLClassifier& in) {
        return wendrel::FormatMsg(
            TWendrelMessage::ERR_TYPE_VARIABLE, { member.GetPathname(), text, name, in.GetPathname() });
    };
    // Where the variable stands: an attribute, a parameter, a result, a type argument; in the
    // class declaring it or in a stub.
    const MC::UMLClass box = Class(shop, "Box");
    typeParameter(box, "T");
    typeParameter(box, "U");
    Attribute(box, "item", "T");
    Parameter(Operation(box, "put"), "values", "java.util.List<? extends U>");
    const MC::UMLClass inner = Class(box, "Inner");
    Attribute(inner, "first", "T");
    cases.push_back({ box, {} });
    written.push_back("shop/Box.java");
    const MC::UMLClass holder = Class(shop, "Holder");
    holder.SetIsAbstract(true);
    typeParameter(holder, "T");
    const MC::UMLOperation take = Operation(holder, "take");
    take.SetIsAbstract(true);
    const MC::UMLParameter taken = Result(take, "T");
    cases.push_back({ holder, {} });
    written.push_back("shop/Holder.java");
    const MC::UMLClass concrete = Class(shop, "Concrete");
    Factory.CreateGeneralization(shop, holder, concrete);
    cases.push_back({ concrete, refused(taken, "T", "T", concrete) });
    const MC::UMLClass outer = Class(shop, "Outer");
    typeParameter(outer, "E");
    const MC::UMLClass nested = Class(outer, "Nested");
    nested.SetTaggedValueAsBoolean("Java", "JavaClass", "JavaStatic", true);
    const MC::UMLAttribute nestedItem = Attribute(nested, "item", "E");
    cases.push_back({ outer, refused(nestedItem, "E", "E", nested) });
    const MC::UMLClass nodes = Class(shop, "Nodes");
    const MC::UMLOperation truncate = Operation(nodes, "truncate");
    const MC::UMLParameter truncated = Result(truncate, "T_NODE");
    cases.push_back({ nodes, refused(truncated, "T_NODE", "T_NODE", nodes) });
    const MC::UMLClass listed = Class(shop, "Listed");
    listed.SetTaggedValueAsString("Java", "JavaCompilationUnit", "JavaImports", "java.util.List");
    const MC::UMLAttribute elements = Attribute(listed, "elements", "List<E>");
    cases.push_back({ listed, refused(elements, "List<E>", "E", listed) });
    // Names that reach a type: an import by name, one of the model, java.lang's.
    const MC::UMLClass fine = Class(shop, "Fine");
    fine.SetTaggedValueAsString("Java", "JavaCompilationUnit", "JavaImports", "java.net.URL, java.util.UUID");
    Parameter(Operation(fine, "open"), "at", "URL");
    Attribute(fine, "id", "UUID");
    Attribute(fine, "box", "Box");
    Attribute(fine, "count", "Integer[]");
    cases.push_back({ fine, {} });
    written.push_back("shop/Fine.java");
    GenerateWrittenOrRefused(cases);
    std::sort(written.begin(), written.end());
    EXPECT_EQ(WrittenFiles(), written);
    EXPECT_EQ(LineWith(File("shop/Box.java"), "class Box"), "public class Box<T, U> {");
    ExpectCompiles(written, false);
}

// Parameter types are one type where Java takes them so: a simple name means the type its
// source imports or its package holds, so "Date" under an import of java.sql.Date is no
// java.util.Date and the class gets the stub, written with the name that means the interface's
// type in its own file; under an import of java.util.Date, or named in full, it implements the
// interface's method. Every file compiles.
TEST_F(CodeGeneratorCompileTest, AShortParameterTypeMeansTheTypeItsSourceNames)
{
    IncludeJavaProfile();
    const MC::UMLPackage api = Package(Model, "api");
    const MC::UMLPackage impl = Package(Model, "impl");
    const MC::UMLInterface dated = Interface(api, "Dated");
    dated.SetTaggedValueAsString("Java", "JavaCompilationUnit", "JavaImports", "java.util.Date");
    const MC::UMLOperation at = Operation(dated, "at");
    Parameter(at, "when", "Date");
    Result(at, "int");
    const MC::UMLClass local = Class(api, "Local");
    const MC::UMLInterface localApi = Interface(api, "LocalApi");
    Parameter(Operation(localApi, "put"), "item", "Local");
    const struct {
        const char* Name;
        const char* Imports;
        const char* Declared; // nullptr: declares nothing
        const char* Realized;
        bool Stub;
    } rows[] = {
        { "SqlDated", "java.sql.Date", "Date", "Dated", true },
        { "UtilDated", "java.util.Date", "Date", "Dated", false },
        { "FullDated", "", "java.util.Date", "Dated", false },
        { "OnDemandDated", "java.util.*", "Date", "Dated", false },
        { "PlainDated", "", nullptr, "Dated", true },
        { "LocalUser", "", "api.Local", "LocalApi", false },
        { "OtherLocal", "", nullptr, "LocalApi", true },
    };
    struct TCase {
        MC::UMLClassifier Written;
        std::string Refused;
    };
    std::vector<TCase> cases { { dated, {} }, { local, {} }, { localApi, {} } };
    std::vector<std::string> written { "api/Dated.java", "api/Local.java", "api/LocalApi.java" };
    for (const auto& row : rows) {
        const MC::UMLClass made = Class(impl, row.Name);
        if (*row.Imports)
            made.SetTaggedValueAsString("Java", "JavaCompilationUnit", "JavaImports", row.Imports);
        const bool datedRow = std::string_view(row.Realized) == "Dated";
        Factory.CreateRealization(
            impl, made, datedRow ? MC::UMLClassifier(dated) : MC::UMLClassifier(localApi));
        if (row.Declared) {
            const MC::UMLOperation own = Operation(made, datedRow ? "at" : "put");
            Parameter(own, "when", row.Declared);
            if (datedRow)
                Result(own, "int");
        }
        cases.push_back({ made, {} });
        written.push_back(std::string("impl/") + row.Name + ".java");
    }
    GenerateWrittenOrRefused(cases);
    for (const auto& row : rows) {
        const std::string text = File(std::string("impl/") + row.Name + ".java");
        const size_t methods = std::string_view(row.Realized) == "Dated"
            ? (text.find(" at(") != std::string::npos)
                + (text.find(" at(", text.find(" at(") + 1) != std::string::npos)
            : (text.find(" put(") != std::string::npos)
                + (text.find(" put(", text.find(" put(") + 1) != std::string::npos);
        EXPECT_EQ(methods, (row.Declared ? 1u : 0u) + (row.Stub ? 1u : 0u)) << row.Name << "\n" << text;
    }
    EXPECT_EQ(
        LineWith(File("impl/SqlDated.java"), "java.util.Date"), "    public int at(java.util.Date when) {");
    ExpectCompiles(written);
}

} // namespace
