/*
 * Checks the Java reader from outside, by feeding it texts and files and looking at the answer,
 * the model and the error it leaves. For the tables of declarations and keywords, DescribeAll
 * walks the package tree and Describe turns each type into one line of text, so a whole model is
 * compared as a single string. Other tests look into the model directly where that text leaves
 * things out, such as doc comments, imports and units. The parser keeps its model from one read to
 * the next, so table rows each get a new parser, while the tests of accumulation and of recovery
 * after an error reuse one on purpose.
 */
#include "addins/java/reverse/parser/java_parser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <sys/stat.h>

using namespace wendrel;

namespace {

// A compact picture of what the reader made, to compare against the table.
void Describe(const PJavaType& type, std::string& out);

// One character stands for each visibility, with "~" for a declaration that has no access
// modifier. The switch has no default, and the "?" after it is reached only by a value outside the
// four.
std::string Visibility(TJavaVisibility visibility)
{
    switch (visibility) {
    case TJavaVisibility::Public:
        return "+";
    case TJavaVisibility::Protected:
        return "#";
    case TJavaVisibility::Private:
        return "-";
    case TJavaVisibility::Package:
        return "~";
    }
    return "?";
}

// Letters come in the fixed order of these lines, not in source order, so "private static final"
// and "private final static" both give {fs}, and "transient volatile" gives {vt}. Expected texts
// in the tables have to follow this order.
std::string Flags(const PJavaMember& m)
{
    std::string flags;
    flags += m.IsAbstract ? "a" : "";
    flags += m.IsFinal ? "f" : "";
    flags += m.IsNative ? "n" : "";
    flags += m.IsStatic ? "s" : "";
    flags += m.IsStrictfp ? "p" : "";
    flags += m.IsSynchronized ? "y" : "";
    flags += m.IsVolatile ? "v" : "";
    flags += m.IsTransient ? "t" : "";
    // A member without flags adds nothing at all, not an empty pair of braces, which keeps plain
    // declarations short: "x:int" against "x{f}:int".
    return flags.empty() ? "" : "{" + flags + "}";
}

// Writes the number of array dimensions, not pairs of brackets: 2 gives "[2]" and 0 gives an empty
// text.
std::string Dims(int32_t dims)
{
    return dims > 0 ? "[" + std::to_string(dims) + "]" : "";
}

// Appends to `out` so that nested types can be written in place by recursion. Fields, methods and
// nested types are written in three groups, so the order between groups is not the source order:
// in "void f() {} int sealed;" the field still comes out first. Within a group the order is that
// of the model.
void Describe(const PJavaType& type, std::string& out)
{
    // Indexed by the numeric value of the type's kind, so the names must stay in the order of that
    // enumeration. A kind added there without a name here would read past the end of the array.
    static const char* Kinds[] = { "class", "interface", "enum", "record", "annotation" };
    out += Visibility(type.Visibility) + Kinds[static_cast<int>(type.Kind)] + " " + type.Name + Flags(type);
    if (!type.SuperClass.empty())
        out += " : " + type.SuperClass;
    for (const std::string& name : type.Implements)
        out += " ^" + name;
    out += " {";
    for (const auto& field : type.Fields) {
        out += " " + Visibility(field->Visibility) + field->Name + Flags(*field) + ":" + field->TypeName
            + Dims(field->Dimensions);
        // Arguments of an enumeration constant follow its type directly: A(1) in enum E becomes
        // "+A{fs}:E(1)". Constants without arguments, and with an empty list as in D(), show no
        // brackets.
        if (!field->ConstantArguments.empty())
            out += "(" + field->ConstantArguments + ")";
        if (!field->Initializer.empty())
            out += "=" + field->Initializer;
        out += ";";
    }
    for (const auto& method : type.Methods) {
        out += " " + Visibility(method->Visibility) + method->Name + Flags(*method) + "(";
        for (size_t i = 0; i < method->Parameters.size(); ++i) {
            const PJavaParameter& p = *method->Parameters[i];
            // The middle part is made a std::string because two plain character pointers cannot be
            // added. A variable-arity parameter counts as one array dimension and is marked as
            // well, so "int... n" is written "n:int[1]...".
            out += (i ? ", " : "") + std::string(p.IsFinal ? "final " : "") + p.Name + ":" + p.TypeName
                + Dims(p.Dimensions) + (p.IsVarArgs ? "..." : "");
        }
        out += ")";
        // Constructors have no result, so "C(int a)" ends at its bracket while a void method still
        // shows ":void". The dimensions are the sum of both places Java allows them: "int[] g()[]"
        // gives "int[2]".
        if (!method->IsConstructor)
            out += ":" + method->ResultType + Dims(method->Dimensions);
        for (const std::string& thrown : method->Throws)
            out += " !" + thrown;
        out += ";";
    }
    // Nested types are written inside the braces of their owner, one level of recursion for each
    // level of nesting.
    for (const auto& nested : type.NestedTypes) {
        out += " ";
        Describe(*nested, out);
    }
    out += " }";
}

// Gives one line for each top-level type, led by its full package name. A package that holds only
// subpackages, like "a" in "a.b", gets no line of its own, and a model without types gives an
// empty text.
std::string DescribeAll(const PJavaParser& parser)
{
    std::string out;
    // Held in a std::function because the lambda calls itself by name, which a lambda stored in an
    // auto variable cannot do in its own initialiser.
    std::function<void(const PJavaPackage&, const std::string&)> walk
        = [&](const PJavaPackage& package, const std::string& path) {
              // `path` is empty for a top-level package and otherwise ends in a dot: "a" is walked
              // with "", then its child "b" with "a.", giving "a.b".
              const std::string name = package.IsUnnamed ? "<unnamed>" : path + package.Name;
              for (const auto& type : package.Types) {
                  out += name + ": ";
                  Describe(*type, out);
                  out += "\n";
              }
              // A package's own types come before those of its subpackages, so the text depends on
              // the tree and not on which file was read first.
              for (const auto& sub : package.SubPackages)
                  walk(*sub, name + ".");
          };
    for (const auto& package : parser.Packages())
        walk(*package, "");
    return out;
}

// One row: a source text and the exact text DescribeAll must give for it. The name becomes part of
// the test's name, so it must be unique and hold no spaces or punctuation.
struct TDeclarationCase {
    const char* Name;
    const char* Source;
    const char* Expected;
};

// Some rows pin down what the model leaves out or adds. Type parameters, annotations, permits
// lists, initialiser blocks, receiver parameters and a record's compact constructor do not appear.
// Record components become private final fields, enumeration constants become public static final
// fields of the enumeration's own type, and interface members without a modifier are public. Array
// brackets after a name belong to that name alone: "int A = 1, B[] = {1, 2}" gives int for A and
// int[1] for B. Constant arguments lose comments and line breaks, but string contents stay.
const TDeclarationCase DeclarationCases[] = {
    { "PlainClass", "package a.b; public class C { int x; }", "a.b: +class C { ~x:int; }\n" },
    { "UnnamedPackage", "class C {}", "<unnamed>: ~class C { }\n" },
    { "ModifiersAndFields",
        "public abstract class C { private static final int A = 1, B[] = {1, 2}; protected transient "
        "volatile String s; }",
        "<unnamed>: +class C{a} { -A{fs}:int=1; -B{fs}:int[1]={1, 2}; #s{vt}:String; }\n" },
    { "MethodsAndConstructors",
        "class C { C(int a) {} public synchronized native void f(final String[] s, int... n) throws A, "
        "b.B; strictfp static int[] g()[] { return null; } }",
        "<unnamed>: ~class C { ~C(a:int); +f{ny}(final s:String[1], n:int[1]...):void !A !b.B; "
        "~g{sp}():int[2]; }\n" },
    { "Generics",
        "class C<T extends Comparable<? super T>, U> extends B<T> implements I<U>, J { Map<String, "
        "List<int[]>> m; <R> R map(Function<? super T, ? extends R> f) { return null; } <X> C(X x) {} }",
        "<unnamed>: ~class C : B<T> ^I<U> ^J { ~m:Map<String, List<int[]>>; ~map(f:Function<? super T, ? "
        "extends R>):R; ~C(x:X); }\n" },
    { "Annotations",
        "@Deprecated @SuppressWarnings({\"a\", \"b\"}) public class C { @Override public String toString() "
        "{ return \"\"; } @A(x = @B) java.util.@NonNull List<@NonNull String> l; void f(@P int x) {} }",
        "<unnamed>: +class C { ~l:java.util.List<String>; +toString():String; ~f(x:int):void; }\n" },
    { "AnnotationType",
        "public @interface Ann { String value() default \"x\"; int[] n() default {1}; int K = 3; }",
        "<unnamed>: +annotation Ann { +K:int=3; +value():String; +n():int[1]; }\n" },
    { "EnumWithBody",
        "enum E implements I { A(1) { void f() {} }, B, C( g(2,\n /* c */ \"),\") ) /* d */, D() ; private "
        "final int v; "
        "E() { this(0); } E(int v) { this.v = v; } abstract void f(); }",
        "<unnamed>: ~enum E ^I { +A{fs}:E(1); +B{fs}:E; +C{fs}:E(g(2, \"),\")); +D{fs}:E; -v{f}:int; ~E(); "
        "~E(v:int); ~f{a}():void; }\n" },
    { "EmptyEnums", "enum A {} enum B { X, } enum C { ; int y; }",
        "<unnamed>: ~enum A { }\n<unnamed>: ~enum B { +X{fs}:B; }\n<unnamed>: ~enum C { ~y:int; }\n" },
    { "Records",
        "public record P<T>(int x, T y, String... rest) implements Comparable<P<T>> { P { if (x < 0) throw "
        "new E(); } static int z; public int compareTo(P<T> o) { return 0; } }",
        "<unnamed>: +record P ^Comparable<P<T>> { -x{f}:int; -y{f}:T; -rest{f}:String[1]; ~z{s}:int; "
        "+compareTo(o:P<T>):int; }\n" },
    { "SealedAndPermits",
        "public sealed interface S permits A, B {} final class A implements S {} non-sealed class B "
        "implements S {}",
        "<unnamed>: +interface S { }\n<unnamed>: ~class A{f} ^S { }\n<unnamed>: ~class B ^S { }\n" },
    { "InterfaceMembers",
        "interface I extends J, K { int C = 1; void f(); default void g() {} private void h() {} static I "
        "of() { return null; } class N {} }",
        "<unnamed>: ~interface I ^J ^K { +C:int=1; +f():void; +g():void; -h():void; +of{s}():I; +class N { "
        "} }\n" },
    { "LambdasAndAnonymousClasses",
        "class C { Runnable r = () -> { int x = 1; }; Comparator<String> c = new Comparator<>() { public int "
        "compare(String a, String b) { return a.compareTo(b); } }; BiFunction<A, B, C> f = (a, b) -> a; "
        "List<String> l = Collections.<String, Integer>emptyList(); int q = a < b ? 1 : 2, w = 3; }",
        "<unnamed>: ~class C { ~r:Runnable=() -> { int x = 1; }; ~c:Comparator<String>=new Comparator<>() { "
        "public int compare(String a, String b) { return a.compareTo(b); } }; ~f:BiFunction<A, B, C>=(a, b) "
        "-> a; ~l:List<String>=Collections.<String, Integer>emptyList(); ~q:int=a < b ? 1 : 2; ~w:int=3; "
        "}\n" },
    { "GenericConstructionInInitializers",
        "class C { Map<K, V> m = new HashMap<K, List<V>>(), n = new java.util.TreeMap<@A K, V>() { }; int[] "
        "a = "
        "new int[] { 1, 2 }, b; }",
        "<unnamed>: ~class C { ~m:Map<K, V>=new HashMap<K, List<V>>(); ~n:Map<K, V>=new java.util.TreeMap<@A "
        "K, "
        "V>() { }; ~a:int[1]=new int[] { 1, 2 }; ~b:int[1]; }\n" },
    { "NestedTypesAndInitializers",
        "class O { static { init(); } { x = 2; } static class A { class B { interface C {} } } enum D { X } "
        "record R(int a) {} }",
        "<unnamed>: ~class O { ~class A{s} { ~class B { ~interface C { } } } ~enum D { +X{fs}:D; } ~record R "
        "{ -a{f}:int; } }\n" },
    { "UnicodeEscapes", "class \\u0043\\uu0044 { String s = \"\\\\u0041\"; char c = '\\u0041'; }",
        "<unnamed>: ~class CD { ~s:String=\"\\\\u0041\"; ~c:char='A'; }\n" },
    { "TextBlocksAndComments",
        "/* a } */ class C { // }\n String t = \"\"\"\n  a \"quoted\" } \\\"\"\" \n  \"\"\"; char c = '}'; }",
        "<unnamed>: ~class C { ~t:String=\"\"\"\n  a \"quoted\" } \\\"\"\" \n  \"\"\"; ~c:char='}'; }\n" },
    { "ReceiverParameterAndContextualWords",
        "class C { void f(C this, int record, int var) {} int sealed; record R() {} }",
        "<unnamed>: ~class C { ~sealed:int; ~f(record:int, var:int):void; ~record R { } }\n" },
};

class JavaParserDeclarationTest : public testing::TestWithParam<TDeclarationCase> { };

// The read is asserted, not just expected, so a syntax error is shown with its place and the row
// ends before an empty model is compared.
TEST_P(JavaParserDeclarationTest, ReadsDeclarations)
{
    PJavaParser parser;
    ASSERT_TRUE(parser.ParseText(GetParam().Source, "T.java"))
        << parser.GetErrorText() << " at " << parser.GetErrorLine() << ":" << parser.GetErrorColumn();
    EXPECT_EQ(DescribeAll(parser), GetParam().Expected);
}

// Names each test after its row, so that a failure shows "PlainClass" and not an index.
INSTANTIATE_TEST_SUITE_P(Table, JavaParserDeclarationTest, testing::ValuesIn(DeclarationCases),
    [](const testing::TestParamInfo<TDeclarationCase>& info) { return std::string(info.param.Name); });

// A row of the keyword table as text: the word as it stands in Java source, and the name of its
// kind.
struct TKeywordRow {
    const char* Word;
    const char* Kind;
};

// The table is included with JAVA_KEYWORD defined to make one row of each entry, and #kind turns
// the kind's token into a string, so no enumeration is needed here. Words added to the .def file
// are tested without a change to this list. The macro is undefined afterwards so that its meaning
// stays local to this array.
const TKeywordRow KeywordRows[] = {
#define JAVA_KEYWORD(word, kind) { word, #kind },
#include "addins/java/reverse/parser/java_keywords.def"
#undef JAVA_KEYWORD
};

// Each reserved word of the table names nothing, and is read as its kind: a modifier sets its
// flag or the visibility, a primitive is a type.
TEST(JavaParserTest, ReadsEveryWordOfTheKeywordTableAsItsKind)
{
    // For each modifier kind, how the field "int x" must look with that modifier before it.
    // Visibilities change the leading mark, and the others add a letter. Modifiers that Java
    // forbids on fields, such as abstract or native, are here too: the reader takes them without
    // complaint, and the test relies on that.
    const std::map<std::string, std::string> modifierFields { { "Public", "+x:int" },
        { "Protected", "#x:int" }, { "Private", "-x:int" }, { "Abstract", "~x{a}:int" },
        { "Final", "~x{f}:int" }, { "Native", "~x{n}:int" }, { "Static", "~x{s}:int" },
        { "Strictfp", "~x{p}:int" }, { "Synchronized", "~x{y}:int" }, { "Volatile", "~x{v}:int" },
        { "Transient", "~x{t}:int" } };
    for (const TKeywordRow& row : KeywordRows) {
        const std::string word = row.Word;
        SCOPED_TRACE(word);
        // First half of the check: the word stands where a field name is due, as in "class C { int
        // while; }", and must be refused with the word itself in the error.
        PJavaParser named;
        EXPECT_FALSE(named.ParseText("class C { int " + word + "; }", "T.java"));
        EXPECT_EQ(named.GetErrorText(), "identifier expected but '" + word + "' found");
        PJavaParser parser;
        // `field` stays in scope for the whole chain of branches, but only this one may use it, as
        // in the others it is the end iterator.
        if (const auto field = modifierFields.find(row.Kind); field != modifierFields.end()) {
            ASSERT_TRUE(parser.ParseText("class C { " + word + " int x; }", "T.java"))
                << parser.GetErrorText();
            EXPECT_EQ(DescribeAll(parser), "<unnamed>: ~class C { " + field->second + "; }\n");
        } else if (std::string_view(row.Kind) == "Primitive") {
            ASSERT_TRUE(parser.ParseText("class C { " + word + " x; }", "T.java")) << parser.GetErrorText();
            EXPECT_EQ(DescribeAll(parser), "<unnamed>: ~class C { ~x:" + word + "; }\n");
        } else {
            // Only modifiers, primitives and plain reserved words are known here, so an entry with
            // a new kind fails until this test says how such a word is read.
            EXPECT_EQ(std::string_view(row.Kind), "Reserved");
        }
    }
}

struct TMalformedCase {
    const char* Name;
    const char* Source;
    int Line;
    int Column;
    const char* Description;
};

// The place is that of the token that makes the error, or of the opener for something left open.
// In "class C { int x }" the '}' found in place of ';' is the 17th character. In OpenBrace the
// only '}' closes the method, so the class's own '{' at 1:9 is reported and not the later one. In
// EndInsideParameters the '}' meets an open '(' and so counts as having no partner, although a '{'
// is open further out.
const TMalformedCase MalformedCases[] = {
    { "OpenComment", "class C {}\n/* never closed", 2, 1, "comment is not closed" },
    { "OpenString", "class C { String s = \"abc;\n}", 1, 22, "string literal is not closed" },
    { "OpenTextBlock", "class C { String s = \"\"\"\nabc; }", 1, 22, "text block is not closed" },
    { "OpenBrace", "class C {\n  void f() {\n}", 1, 9, "'{' is not closed" },
    { "StrayCloser", "class C { void f() ) }", 1, 20, "')' has no opening partner" },
    { "MissingSemicolon", "class C { int x }", 1, 17, "';' expected but '}' found" },
    { "MissingName", "class { }", 1, 7, "identifier expected but '{' found" },
    { "KeywordAsName", "class C { int int; }", 1, 15, "identifier expected but 'int' found" },
    { "StatementAtTop", "x = 1;", 1, 1, "class, interface, enum or record expected but 'x' found" },
    { "InterfaceImplements", "interface I implements J {}", 1, 13, "'{' expected but 'implements' found" },
    { "BadTypeArguments", "class C { List<String x; }", 1, 23, "'>' expected but 'x' found" },
    { "EmptyInitializer", "class C { int x = ; }", 1, 19, "initializer expected but ';' found" },
    { "EndInsideParameters", "class C { void f(int a, }", 1, 25, "'}' has no opening partner" },
    { "EmptyText", "", 0, 0, "" },
};

class JavaParserMalformedTest : public testing::TestWithParam<TMalformedCase> { };

TEST_P(JavaParserMalformedTest, ReportsWhereAndWhy)
{
    const TMalformedCase& c = GetParam();
    PJavaParser parser;
    const bool ok = parser.ParseText(c.Source, "T.java");
    // The empty text still makes one package, the unnamed one, because a unit has to belong
    // somewhere.
    if (c.Line == 0) {
        // An empty file is a unit without types.
        EXPECT_TRUE(ok);
        ASSERT_EQ(parser.Packages().size(), 1u);
        EXPECT_TRUE(parser.Packages()[0]->Types.empty());
        return;
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(parser.GetErrorLine(), c.Line);
    EXPECT_EQ(parser.GetErrorColumn(), c.Column);
    EXPECT_EQ(parser.GetErrorText(), c.Description);
    EXPECT_TRUE(parser.Packages().empty()) << "a failed file adds nothing";
}

INSTANTIATE_TEST_SUITE_P(Table, JavaParserMalformedTest, testing::ValuesIn(MalformedCases),
    [](const testing::TestParamInfo<TMalformedCase>& info) { return std::string(info.param.Name); });

// Reads three good files and one bad one into the same parser. Class A goes to com.acme.util, B to
// its parent com.acme, C to the unnamed package, and D fails in a package that already exists.
TEST(JavaParserTest, FilesAccumulateInOnePackageTree)
{
    PJavaParser parser;
    ASSERT_TRUE(parser.ParseText("/** The package. */ package com.acme.util; import java.util.*; import "
                                 "static java.lang.Math.max; class A {}",
        "A.java"));
    ASSERT_TRUE(parser.ParseText(
        "package com.acme; import java.util.List; /** B's doc */ public class B {}", "B.java"));
    ASSERT_TRUE(parser.ParseText("class C {}", "C.java"));
    // The missing '}' comes to light only at the end of the text, after the package and the class
    // head were read. Nothing of them may reach the model, and the three earlier files must stay.
    EXPECT_FALSE(parser.ParseText("package com.acme; class D {", "D.java"));

    // Only first name segments count as top-level: "com", shared by A and B, and the unnamed
    // package, in the order the files brought them.
    ASSERT_EQ(parser.Packages().size(), 2u);
    const PJavaPackage& com = *parser.Packages()[0];
    EXPECT_EQ(com.Name, "com");
    EXPECT_FALSE(com.IsUnnamed);
    // A's file made "acme" as a mere step on the way to "util"; B's file must find that same
    // package and not add a second one.
    ASSERT_EQ(com.SubPackages.size(), 1u);
    const PJavaPackage& acme = *com.SubPackages[0];
    ASSERT_EQ(acme.Types.size(), 1u) << "the failed file D added nothing";
    EXPECT_EQ(acme.Types[0]->JavaDoc, "/** B's doc */");
    // A unit is kept by the package its file declares, so A.java is not listed here but under
    // util.
    ASSERT_EQ(acme.Units.size(), 1u);
    EXPECT_EQ(acme.Units[0]->FileName, "B.java");
    ASSERT_EQ(acme.Units[0]->Imports.size(), 1u);
    EXPECT_EQ(acme.Units[0]->Imports[0].Text, "java.util.List");
    EXPECT_FALSE(acme.Units[0]->Imports[0].OnDemand);

    const PJavaPackage& util = *acme.SubPackages[0];
    EXPECT_EQ(util.Name, "util");
    // A doc comment before the package declaration goes to the package itself, not to the first
    // type of the file.
    EXPECT_EQ(util.JavaDoc, "/** The package. */");
    const auto& imports = util.Units[0]->Imports;
    ASSERT_EQ(imports.size(), 2u);
    EXPECT_EQ(imports[0].Text, "java.util.*");
    EXPECT_TRUE(imports[0].OnDemand);
    // The star of an on-demand import is kept as the last segment, so code that resolves names
    // must check OnDemand before it takes that segment for a class.
    EXPECT_EQ(imports[0].Segments, (std::vector<std::string> { "java", "util", "*" }));
    EXPECT_TRUE(imports[1].Static);
    // Compares addresses: a type points back to the very unit its package owns, through which its
    // imports can be found.
    EXPECT_EQ(util.Types[0]->Unit, util.Units[0].get());

    EXPECT_TRUE(parser.Packages()[1]->IsUnnamed);
    // Comes last because `com`, `acme` and `util` refer into the model and must not be used once
    // it is emptied.
    parser.Clear();
    EXPECT_TRUE(parser.Packages().empty());
}

// Annotations and plain comments may stand between a doc comment and its declaration without
// parting them, as with f and m. A plain comment alone gives an empty text, as with g.
TEST(JavaParserTest, DocCommentsBelongToTheDeclarationThatFollows)
{
    PJavaParser parser;
    ASSERT_TRUE(
        parser.ParseText("class C {\n /** f */ @Deprecated int f;\n /* plain */ int g;\n /** m */\n "
                         "/* between */ void m() { /** inside */ int x; }\n int after;\n enum E { /** "
                         "a */ A }\n}",
            "C.java"));
    const PJavaType& c = *parser.Packages()[0]->Types[0];
    EXPECT_EQ(c.Fields[0]->JavaDoc, "/** f */");
    EXPECT_EQ(c.Fields[1]->JavaDoc, "");
    EXPECT_EQ(c.Methods[0]->JavaDoc, "/** m */");
    EXPECT_EQ(c.Fields[2]->JavaDoc, "") << "a comment inside a body goes with the body";
    // Enumeration constants are kept as fields, so their doc comments are found there.
    EXPECT_EQ(c.NestedTypes[0]->Fields[0]->JavaDoc, "/** a */");
}

// "open" and "module" are ordinary names elsewhere in Java, so the reader must recognise the
// declaration even after imports and an annotation.
TEST(JavaParserTest, ModuleDeclarationIsSkippedWithANotice)
{
    PJavaParser parser;
    ASSERT_TRUE(parser.ParseText("import a.B; @Deprecated open module m.x { requires transitive a; exports "
                                 "b to c; provides S with I; }",
        "module-info.java"));
    EXPECT_EQ(parser.GetNotice(), "module declaration skipped");
    // Unlike an empty text, a module declaration does not even bring the unnamed package.
    EXPECT_TRUE(parser.Packages().empty());
    ASSERT_TRUE(parser.ParseText("class A {}", "A.java"));
    // The notice speaks of the last read alone, so the next ordinary file must empty it.
    EXPECT_EQ(parser.GetNotice(), "");
}

// Types and type arguments are read by recursion, so depth costs stack. Both texts go 5000 levels
// deep, far over MaxDepth of 200, and must end in an error before the stack runs out.
TEST(JavaParserTest, DeepNestingIsAnErrorNotACrash)
{
    std::string generic = "class C { ";
    for (int i = 0; i < 5000; ++i)
        generic += "List<";
    generic += "X";
    for (int i = 0; i < 5000; ++i)
        generic += ">";
    generic += " f; }";
    PJavaParser parser;
    EXPECT_FALSE(parser.ParseText(generic, "G.java"));
    EXPECT_EQ(parser.GetErrorText(), "declarations are nested too deeply");

    // All 5000 classes are closed again, so the only thing wrong with the text is its depth and
    // the error cannot be one about an open brace.
    std::string classes;
    for (int i = 0; i < 5000; ++i)
        classes += "class C" + std::to_string(i) + " { ";
    classes += std::string(5000, '}');
    EXPECT_FALSE(parser.ParseText(classes, "N.java"));
    EXPECT_EQ(parser.GetErrorText(), "declarations are nested too deeply");

    // Deep brackets inside a body are only paired, never recursed into.
    const std::string body
        = "class B { void f() " + std::string(100000, '{') + std::string(100000, '}') + " }";
    EXPECT_TRUE(parser.ParseText(body, "B.java")) << parser.GetErrorText();
}

// Cuts one source, rich in kinds of declaration, after every character, so that the text ends in
// the middle of each construct in turn. Some prefixes are valid, such as "package p;", so the
// result itself is not fixed; what matters is that the read returns and that a failure has a text
// and a real line.
TEST(JavaParserTest, EveryPrefixOfAFileEndsWithAnAnswer)
{
    const std::string source = "package p; import java.util.*; /** d */ public final class C<T> extends B "
                               "implements I { private int[] a = {1}; C(int x) throws E { super(x); } enum "
                               "K { A, B } @interface N { int v() default 1; } record R(int q) {} }";
    // The bound is inclusive, so the empty text and the whole source are both tried.
    for (size_t length = 0; length <= source.size(); ++length) {
        PJavaParser parser;
        const bool ok = parser.ParseText(source.substr(0, length), "C.java");
        if (!ok) {
            EXPECT_FALSE(parser.GetErrorText().empty()) << length;
            EXPECT_GT(parser.GetErrorLine(), 0) << length;
        }
    }
}

TEST(JavaParserTest, UnreadableFileIsAFailure)
{
    PJavaParser parser;
    EXPECT_FALSE(parser.ParseFile("/nonexistent/folder/A.java"));
    EXPECT_NE(parser.GetErrorText().find("\"/nonexistent/folder/A.java\""), std::string::npos)
        << parser.GetErrorText();

    const std::filesystem::path path = std::filesystem::path(testing::TempDir()) / "Bom.java";
    // The temporary stream is destroyed at the end of this statement, which writes out and closes
    // the file before it is read. The UTF-8 byte order mark is a literal of its own because the
    // 'c' of "class" is a hex digit and would be taken into the \xBF escape.
    std::ofstream(path, std::ios::binary) << "\xEF\xBB\xBF"
                                          << "class Bom {}";
    // The mark must be passed over and not taken as part of the first word. The same parser is
    // used after its failure, so an earlier error must not stick.
    EXPECT_TRUE(parser.ParseFile(path.string())) << parser.GetErrorText();
    // The unit keeps the path as it was given, not just the last part of it.
    EXPECT_EQ(parser.Packages()[0]->Units[0]->FileName, path.string());
}

// A large file asks its poll as it is read, from the file's bytes to the last member; a poll
// that answers stop ends the read there, and the file adds nothing.
TEST(JavaParserTest, APollAskedAsAFileIsReadCanStopIt)
{
    // Twenty thousand members make the read long enough for many polls, and the brackets in each
    // initialiser give the bracket matching work too.
    std::string text = "package big; class Big {\n";
    for (int i = 0; i < 20000; ++i)
        text += "    /** f. */ int f" + std::to_string(i) + " = { 1, 2 }[0];\n";
    text += "}\n";
    const std::filesystem::path path = std::filesystem::path(testing::TempDir()) / "Big.java";
    std::ofstream(path, std::ios::binary) << text;

    PJavaParser parser;
    int asked = 0;
    // Answers go on for the first 999 questions and stop at the 1000th. A successful read thus
    // also proves an upper limit: the reader asks now and then, not for every token or member.
    parser.SetPoll(kit::TParsePoll([&] { return ++asked < 1000; }));
    ASSERT_TRUE(parser.ParseFile(path.string())) << parser.GetErrorText();
    ASSERT_GT(asked, 10);
    EXPECT_EQ(parser.Packages()[0]->Types[0]->Fields.size(), 20000u);

    // The model must be empty before the stopped reads, or the check that they add nothing would
    // see the first read's package.
    parser.Clear();
    const int whole = asked;
    // Stops at the very first question and then about halfway. If the whole read asked 40 times,
    // the second round answers go on 19 times and stops at the 20th.
    for (const int stopAt : { 1, whole / 2 }) {
        int left = stopAt;
        // The poll holds a reference to `left`, which lives for one round only. That works because
        // each round sets a new poll before it reads.
        parser.SetPoll(kit::TParsePoll([&] { return --left > 0; }));
        EXPECT_THROW(parser.ParseFile(path.string()), kit::EParseStopped) << stopAt;
        EXPECT_TRUE(parser.Packages().empty()) << stopAt;
    }
}

// What stands in a source file's place and is no source: each is refused at once, with
// the file's name and why, and adds nothing; none is read into memory or waited for.
TEST(JavaParserTest, OnlyRegularFilesOfBoundedSizeAreRead)
{
    namespace fs = std::filesystem;
    // 64 MB, the bound of every source reader.
    constexpr std::uintmax_t bound = 64u << 20;
    const fs::path folder = fs::path(testing::TempDir()) / "hostile";
    // Clears what an interrupted run may have left, since mkfifo and create_symlink both fail when
    // the name already exists.
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path large = folder / "Large.java";
    std::ofstream(large, std::ios::binary) << "class Large {}";
    // Sparse: costs no disk, but is one byte over the bound.
    fs::resize_file(large, bound + 1);
    // Opening a pipe for reading normally waits for a writer, and none ever comes here, so a
    // reader that opened it before looking at its kind would hang the test.
    const fs::path fifo = folder / "Fifo.java";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path device = folder / "Zero.java";
    // The file type must be judged by the link's target: reading /dev/zero never reaches an end,
    // and its reported size gives no warning of that.
    fs::create_symlink("/dev/zero", device);
    const fs::path directory = folder / "Folder.java";
    fs::create_directories(directory);
    struct TCase {
        fs::path Path;
        const char* Reason;
    };
    const TCase cases[] = {
        { large, "too large" },
        { fifo, "not a regular file" },
        { device, "not a regular file" },
        { directory, "not a regular file" },
    };
    // One parser takes all the cases in turn, so each error must replace the one before it: the
    // path looked for differs every time.
    PJavaParser parser;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Path.filename().string());
        EXPECT_FALSE(parser.ParseFile(c.Path.string()));
        EXPECT_NE(parser.GetErrorText().find(c.Path.string()), std::string::npos) << parser.GetErrorText();
        EXPECT_NE(parser.GetErrorText().find(c.Reason), std::string::npos) << parser.GetErrorText();
    }
    EXPECT_TRUE(parser.Packages().empty());
    fs::remove_all(folder);
}

} // namespace
