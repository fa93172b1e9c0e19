/*
 * Tests the C# grammar and the element builder on short sources written inline. The grammar tests
 * mostly go through TParsed, which parses on construction and then answers searches by dotted node
 * label; the builder tests turn text or temporary files into a model and read its types, members
 * and documentation. Larger sets of cases stand in tables that one loop walks, so a new construct
 * or a new error is usually one more row. The keyword table is taken from the parser's own
 * definition file and needs no copy here.
 */
#include "addins/csharp/reverse/codemodel/element_builder.h"
#include "addins/csharp/reverse/parser/cs_grammar.h"
#include "addins/kit/parse/parser_control.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace dellaq {
namespace {

// A finished parse of one text. Control is given the address of the Grammar beside it, so the two
// have to stay together for as long as the object is used. Errors are not checked here: a test
// that depends on a correct parse asks GetNumErrors itself.
struct TParsed {
    kit::PParserControl Control;
    PCSharpGrammar Grammar;
    explicit TParsed(std::string text)
    {
        Control.SetGrammar(&Grammar);
        Control.SetInputString(std::move(text));
        Control.Parse();
    }
    std::string Value(std::string_view pattern, ParseNodeId start = 0) const
    {
        const ParseNodeId node = Control.Find(pattern, start == 0 ? Control.GetRoot() : start);
        return node == 0 ? std::string("<none>") : std::string(Control.GetValue(node));
    }
    // The number of children of the node found, or -1 when there is none, so that a missing node
    // differs from one without children.
    int Children(std::string_view pattern) const
    {
        const ParseNodeId node = Control.Find(pattern, Control.GetRoot());
        return node == 0 ? -1 : Control.GetNumChildren(node);
    }
};

// Each declaration parses, and the search the element builder makes finds the text expected.
struct TDeclarationCase {
    const char* Source;
    // Where several nodes fit, the first in the text counts: for "F(ref int a, out int b, ...)"
    // the pattern "fixed_parameter.parameter_modifier" gives "ref".
    const char* Pattern;
    const char* Expected;
};

// Several rows guard a choice that is easy to get wrong. In "int x = F<int, int>(1)" the comma
// between angle brackets must not end the default value. A record is searched as a
// class_declaration and a record struct as a struct_declaration. In the "#if DEBUG" row the #else
// branch has a closing brace of its own, so the brackets pair only when that branch is dropped.
const TDeclarationCase kDeclarations[] = {
    { "namespace A.B.C { }", "qualified_identifier", "A.B.C" },
    { "using System.Collections.Generic;",
        "using_directive.using_namespace_directive.namespace_name.namespace_or_type_name",
        "System.Collections.Generic" },
    { "using Map = System.Collections.Generic.Dictionary<string, int>;",
        "using_alias_directive.namespace_or_type_name",
        "System.Collections.Generic.Dictionary<string, int>" },
    { "global using static System.Math;", "namespace_or_type_name", "System.Math" },
    { "namespace N; public class C { }",
        "namespace_declaration.namespace_body.type_declaration.class_declaration.cs_ident", "C" },
    { "public sealed partial class C<T> : Base<T>, IList<T> where T : class, new() { }",
        "class_base.class_type", "Base<T>" },
    { "public class C : IDisposable, IComparable<C> { }", "class_base.interface_type_list",
        "IDisposable, IComparable<C>" },
    { "struct P : IEquatable<P> { }", "struct_interfaces.interface_type_list.interface_type",
        "IEquatable<P>" },
    { "interface I : IA, IB { }", "interface_base.interface_type_list", "IA, IB" },
    { "enum E : byte { A = 1 << 2, B, C = A | B, }", "enum_base.integral_type", "byte" },
    { "enum E { A = 1 << 2, B, }", "enum_member_declaration.constant_expression", "1 << 2" },
    { "public delegate Task<int[]> Handler<T>(object sender, T e) where T : EventArgs;", "return_type.type",
        "Task<int[]>" },
    { "class C { private readonly Dictionary<string, List<int>> map = new(), other; }",
        "variable_initializer", "new()" },
    { "class C { int[] a, b = {1}; }", "variable_declarator.variable_initializer", "{1}" },
    { "class C { int[][,] a; }", "field_declaration.type", "int[][,]" },
    { "class C { string? Name { get; init; } = \"x\"; }", "property_declaration.variable_initializer",
        "\"x\"" },
    { "class C { public int Count => items.Count; }", "property_declaration.member_name", "Count" },
    { "class C { public async Task<(int a, string b)> LoadAsync(CancellationToken ct = default) { await x; } "
      "}",
        "method_header.return_type.type", "Task<(int a, string b)>" },
    { "class C { T Get<T>(params object[] args) where T : new() => default; }", "method_header.member_name",
        "Get" },
    { "class C { void IDisposable.Dispose() { } }", "method_header.member_name", "IDisposable.Dispose" },
    { "class C { void F(ref int a, out int b, in int c, this string d) { } }",
        "fixed_parameter.parameter_modifier", "ref" },
    { "class C { void F(Dictionary<int, string> map, int x = F<int, int>(1)) { } }", "default_argument",
        "F<int, int>(1)" },
    { "class C { public C(int a, int b) : base(a, b) { } }", "constructor_initializer", "base(a, b)" },
    { "class C { public C(string database) : this(database, 1) { } }",
        "constructor_initializer.argument_list", "database, 1" },
    { "class C { static C() { } }", "static_constructor_declaration.constructor_declarator.cs_ident", "C" },
    { "class C { ~C() { } }", "destructor_declaration.cs_ident", "C" },
    { "class C { public static implicit operator Money(decimal d) => new(d); }",
        "conversion_operator_declarator.conversion_operator_type", "implicit" },
    { "class C { public static Money operator +(Money a, Money b) { } }", "overloadable_binary_operator",
        "+" },
    { "class C { public static bool operator ==(C a, C b) => true; }", "overloadable_binary_operator", "==" },
    { "class C { public static C operator -(C a) => a; }", "unary_operator_declarator.operator_parameters",
        "(C a)" },
    { "class C { public int this[int i] { get => 1; } }", "indexer_declarator.type", "int" },
    { "class C { public event EventHandler<EventArgs>? A, B; }", "variable_declarators", "A, B" },
    { "class C { public event EventHandler Click { add { } remove { } } }", "event_declaration.member_name",
        "Click" },
    { "interface I { int this[int i] { get; set; } }", "interface_indexer_declaration.formal_parameter_list",
        "[int i]" },
    { "interface I { event EventHandler Changed; }", "interface_event_declaration.cs_ident", "Changed" },
    { "interface I { string Name { get; } }",
        "interface_property_declaration.interface_accessors.get_accessor", "get;" },
    { "interface I { void M(int x) { } static abstract I operator +(I a, I b); }",
        "interface_method_declaration.cs_ident", "M" },
    { "[Serializable, Obsolete(\"x\")]\npublic class C { }", "type_declaration.attributes",
        "[Serializable, Obsolete(\"x\")]" },
    { "class C { [Obsolete] public void F([CallerMemberName] string n = \"\") { } }",
        "fixed_parameter.cs_ident", "n" },
    { "public record Person(string Name, int Age) : Entity(Name);", "class_base.class_type", "Entity" },
    { "public readonly record struct Point(int X, int Y);", "struct_declaration.cs_ident", "Point" },
    { "public record Person(string Name, int[] Ages) : Entity(Name);",
        "record_parameters.formal_parameter_list.fixed_parameters.fixed_parameter.type", "string" },
    { "record struct P(int X, [property: Key] int Y) { }", "record_parameters.formal_parameter_list",
        "(int X, [property: Key] int Y)" },
    { "public class Service(ILogger logger, int retries = 3) : Base(logger) { }",
        "primary_constructor_parameters.formal_parameter_list.fixed_parameters.fixed_parameter.cs_ident",
        "logger" },
    { "struct S(int length);", "struct_declaration.primary_constructor_parameters", "(int length)" },
    { "public ref struct Span { }", "struct_modifiers", "public ref" },
    { "class C { string s = @\"say \"\"hi\"\" c:\\\" + $\"{a} {{x}} {b:N2} {(c ? \"y\" : \"z\")}\" + "
      "$@\"{d}\"; }",
        "variable_declarator.cs_ident", "s" },
    { "class C { string s = \"\"\"\n  raw \" text\n  \"\"\"; int n; }", "field_declaration.type", "string" },
    { "class C {\n#if DEBUG\n  int a;\n#else\n  int a; }\n#endif\n}",
        "field_declaration.variable_declarators", "a" },
    { "#region r\nclass C { }\n#endregion", "class_declaration.cs_ident", "C" },
    { "class C { unsafe int* p; fixed byte buf[16]; }", "field_declaration.type", "int*" },
    { "class C { int[] a; }", "field_declaration.type.rank_specifiers", "[]" },
    { "class C { int F(int x) { return x switch { 1 => 2, _ => 3 }; } }", "method_body",
        "{ return x switch { 1 => 2, _ => 3 }; }" },
    { "class C { required public string Name { get; set; } }", "method_header.method_modifiers",
        "required public" },
    { "class Outer { protected internal class Inner { } }",
        "class_body.type_declaration.class_declaration.cs_ident", "Inner" },
    { "extern alias Lib;\n[assembly: InternalsVisibleTo(\"T\")]\nclass C { }", "class_declaration.cs_ident",
        "C" },
};

TEST(CSharpGrammar, DeclarationsGiveTheNodesTheBuilderSearches)
{
    for (const TDeclarationCase& c : kDeclarations) {
        SCOPED_TRACE(c.Source);
        TParsed parsed(c.Source);
        // An assertion, not an expectation: the first row with a parse error ends the test, since
        // a search in its tree would prove little. The description at index 0 is asked for only
        // when there is an error.
        ASSERT_EQ(parsed.Control.GetNumErrors(), 0)
            << (parsed.Control.GetNumErrors() ? parsed.Control.GetErrorDescription(0) : "");
        EXPECT_EQ(parsed.Value(c.Pattern), c.Expected);
    }
}

// One row of the keyword table. Kind is the name of the kind as text, because the macro below
// turns its second argument into a string; the test compares it with names such as "Modifier".
struct TKeywordRow {
    const char* Word;
    std::string_view Kind;
};

// The definition file is included with CS_KEYWORD defined to produce one initializer per entry, so
// a word added there is tested here without a change. A new kind, however, needs its own branch in
// the test below, since a row whose kind no branch names is passed over.
constexpr TKeywordRow kKeywordRows[] = {
#define CS_KEYWORD(word, kind) { word, #kind },
#include "addins/csharp/reverse/parser/cs_keywords.def"
#undef CS_KEYWORD
};

// Each word of the keyword table is read as its kind: a modifier before a member, a contextual
// modifier too but a name before ";", "ref" before "struct", and each type key opens its kind
// of declaration.
TEST(CSharpGrammar, ReadsEveryWordOfTheKeywordTableAsItsKind)
{
    for (const TKeywordRow& row : kKeywordRows) {
        const std::string word = row.Word;
        SCOPED_TRACE(word);
        // For a modifier w the text is "class C { w int x; }": w must come out as the modifier and
        // x as the field's name, so w was not taken for a type.
        if (row.Kind == "Modifier" || row.Kind == "ContextualModifier") {
            const TParsed modifier("class C { " + word + " int x; }");
            EXPECT_EQ(modifier.Value("field_declaration.field_modifiers.modifier"), word);
            EXPECT_EQ(modifier.Value("variable_declarator.cs_ident"), "x");
        }
        // Starts a new chain instead of continuing the one above, so that a contextual modifier
        // goes through both checks: once before a member and once as the name in "class C { int w;
        // }".
        if (row.Kind == "ContextualModifier") {
            const TParsed name("class C { int " + word + "; }");
            EXPECT_EQ(name.Value("variable_declarator.cs_ident"), word);
        } else if (row.Kind == "Ref") {
            EXPECT_EQ(
                TParsed(word + " struct S { }").Value("struct_declaration.struct_modifiers.modifier"), word);
        } else if (row.Kind == "TypeKey") {
            // The label searched is built from the word itself: a type key "class" has to give a
            // node "class_declaration". Renaming such a node in the grammar breaks this row.
            EXPECT_EQ(
                TParsed(word + " T { }").Value("type_declaration." + word + "_declaration.cs_ident"), "T");
        } else if (row.Kind == "Delegate") {
            EXPECT_EQ(
                TParsed(word + " void D();").Value("type_declaration.delegate_declaration.cs_ident"), "D");
        } else if (row.Kind == "Record") {
            // A record has no label of its own; it comes out as a class_declaration. The parameter
            // list and the semicolon make a whole declaration without a body.
            EXPECT_EQ(TParsed(word + " R(int a);").Value("type_declaration.class_declaration.cs_ident"), "R");
        }
    }
}

TEST(CSharpGrammar, ListsHaveOneChildPerItem)
{
    TParsed parsed(
        "namespace A.B { public static partial class C : IA, IB { int[][,] x; public C(int a, int b) : "
        "base(a, b) { } } }");
    ASSERT_EQ(parsed.Control.GetNumErrors(), 0);
    // Separators are not children: "A.B" counts 2 and not 3, and "IA, IB" counts 2. The type
    // int[][,] has two rank specifiers, [] and [,], whatever the number of commas inside one.
    EXPECT_EQ(parsed.Children("qualified_identifier"), 2);
    EXPECT_EQ(parsed.Children("class_modifiers"), 3);
    EXPECT_EQ(parsed.Children("interface_type_list"), 2);
    EXPECT_EQ(parsed.Children("field_declaration.type.rank_specifiers"), 2);
    EXPECT_EQ(parsed.Children("argument_list"), 2);
    EXPECT_EQ(parsed.Children("formal_parameter_list.fixed_parameters"), 2);
    // The declaration is the last child of its type_declaration.
    const ParseNodeId typeDecl = parsed.Control.Find("type_declaration", parsed.Control.GetRoot());
    EXPECT_EQ(parsed.Control.GetLabel(
                  parsed.Control.GetChild(typeDecl, parsed.Control.GetNumChildren(typeDecl) - 1)),
        "class_declaration");
}

TEST(CSharpGrammar, CommentsStandAmongTheDeclarations)
{
    TParsed parsed(
        "/// <summary>\n/// Doc\n/// </summary>\nclass C {\n  // one\n  /* two */\n  int a; // three\n}");
    ASSERT_EQ(parsed.Control.GetNumErrors(), 0);
    const ParseNodeId typeDecl = parsed.Control.Find("type_declaration", parsed.Control.GetRoot());
    // A comment is a sibling node in front of the declaration it precedes, not a part of it. That
    // is why documentation is found by stepping back from the declaration.
    const ParseNodeId before = parsed.Control.GetPrevSibling(typeDecl);
    // Id 0 would mean that nothing stands before the declaration, and the label and text below
    // would have no node to read.
    ASSERT_NE(before, 0);
    EXPECT_EQ(parsed.Control.GetLabel(before), "disregarded_symbol");
    EXPECT_EQ(parsed.Control.GetValue(before), "/// <summary>\n/// Doc\n/// </summary>");
    const ParseNodeId field = parsed.Control.Find("field_declaration", parsed.Control.GetRoot());
    // The two comments are separated by blanks alone and so form one node. Its text runs from the
    // start of the first to the end of the last, with the line break and the indent between them.
    EXPECT_EQ(parsed.Control.GetValue(parsed.Control.GetPrevSibling(field)), "// one\n  /* two */");
    EXPECT_EQ(parsed.Control.GetLabel(parsed.Control.GetNextSibling(field)), "disregarded_symbol");
}

// Malformed text: an error with a position and a description, never a crash or a hang.
struct TMalformedCase {
    const char* Source;
    // Lines count from 1 and columns from 0: in "class C {" the brace is the ninth character and
    // is reported at column 8.
    int Line;
    int Column;
    // The start of the expected description; the parser may add more after it.
    const char* Description;
};

// The position is that of the character at fault. An unclosed bracket, literal or comment is
// reported where it opens, prefix included: in the "$" row column 10 is the "$" and not the quote.
// Something missing is reported at the token found in its place, or at the end of the text, as
// column 12 after the 12 characters of "using System".
const TMalformedCase kMalformed[] = {
    { "class C {", 1, 8, "Bracket not closed" },
    { "class C { } }", 1, 12, "Closing bracket without an opening one" },
    { "class C { void F() { ) }", 1, 21, "Brackets do not pair" },
    { "class C { string s = \"abc; }", 1, 21, "String literal not closed" },
    { "class C { /* open }", 1, 10, "Comment not closed" },
    { "class C { char c = 'x; }", 1, 19, "Character literal not closed" },
    { "class C {\n  int;\n}", 2, 5, "Member name expected" },
    { "namespace { }", 1, 10, "Namespace name expected" },
    { "namespace N { Console.WriteLine(1); }", 1, 14, "Type or namespace declaration expected" },
    { "class C { public void F() }", 1, 26, "Method body or \";\" expected" },
    { "class C { int x = ; }", 1, 18, "Value expected" },
    { "class C : { }", 1, 10, "Base type expected" },
    { "class { }", 1, 6, "Type name expected" },
    { "enum E { A B }", 1, 11, "\",\" or \"}\" expected" },
    { "class C { public C() : other() { } }", 1, 23, "\"base\" or \"this\" expected" },
    { "class C { int P { get; fly; } }", 1, 23, "\"set\" or \"get\" expected" },
    { "class C { $\"{a\" }", 1, 10, "Interpolated string not closed" },
    { "using System", 1, 12, "\";\" expected after a using directive" },
};

TEST(CSharpGrammar, MalformedTextGivesAClearError)
{
    for (const TMalformedCase& c : kMalformed) {
        SCOPED_TRACE(c.Source);
        PCSharpNamespace root;
        root.Name = ".";
        PCSharpElementBuilder builder;
        // BuildText reads no file, so this name need not exist; it is there to be found in the
        // message below.
        builder.SetFileName("bad.cs");
        std::vector<std::string> messages;
        builder.OnMessage = [&](const std::string& m) { messages.push_back(m); };
        EXPECT_FALSE(builder.BuildText(root, c.Source));
        EXPECT_EQ(builder.GetErrorLine(), c.Line);
        EXPECT_EQ(builder.GetErrorColumn(), c.Column);
        EXPECT_TRUE(builder.GetErrorDescription().starts_with(c.Description))
            << builder.GetErrorDescription();
        // One failed build sends exactly one message, and that message names the file.
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find("bad.cs"), std::string::npos);
        // A failed build must leave the root without types, although most of these texts begin
        // with a readable class header.
        EXPECT_EQ(root.Types().GetCount(), 0);
    }
}

// The three texts nest thousands of levels deep through classes, namespaces and interpolated
// strings. Code that recurses once per level without a bound could exhaust the stack, which ends
// the whole test process instead of failing one check. How many errors are reported is left open;
// at least one is required.
TEST(CSharpGrammar, DeepNestingIsAnErrorNotACrash)
{
    std::string text;
    for (int i = 0; i < 5000; ++i)
        text += "class C" + std::to_string(i) + " { ";
    text += std::string(5000 * 2, '}');
    TParsed parsed(text);
    ASSERT_GE(parsed.Control.GetNumErrors(), 1);
    text.clear();
    for (int i = 0; i < 100000; ++i)
        text += "namespace A { ";
    TParsed open(text);
    EXPECT_GE(open.Control.GetNumErrors(), 1);
    // Each $"{ opens a string and a hole in it, and the hole begins with the next string, so the
    // lexer itself has to cope with the 20000 levels before the grammar sees a token.
    std::string interpolated = "class C { string s = ";
    for (int i = 0; i < 20000; ++i)
        interpolated += "$\"{";
    TParsed strings(interpolated);
    EXPECT_GE(strings.Control.GetNumErrors(), 1);
}

} // namespace
} // namespace dellaq

namespace dellaq {
namespace {

// Looks at the types directly in `ns`, not at nested types or child namespaces. The pointer
// belongs to the namespace and is good while that lives; nullptr when no type has the name.
const PCSharpClassType* TypeNamed(const PCSharpNamespace& ns, const std::string& name)
{
    for (const auto& t : ns.Types())
        if (t->Name == name)
            return t;
    return nullptr;
}

TEST(CSharpElementBuilder, OnlyTheSummaryDirectlyBeforeADeclarationDocumentsIt)
{
    PCSharpNamespace root;
    PCSharpElementBuilder builder;
    ASSERT_TRUE(builder.BuildText(root, R"(namespace N {
/// <summary>Doc A</summary>
class A {
    /// <summary>
    /// Field f.
    /// Second line.
    /// </summary>
    int f;
    int g;
    // a plain comment
    /// <summary>M</summary>
    [Obsolete]
    void M() { }
    /// <remarks>no summary</remarks>
    void R() { }
}
/// <summary>Attributed</summary>
[Serializable]
public class B { }
})"));
    const PCSharpNamespace* n = root.FindNamespace("N");
    ASSERT_NE(n, nullptr);
    const PCSharpClassType* a = TypeNamed(*n, "A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Documentation, "Doc A");
    ASSERT_EQ(a->Fields().GetCount(), 2);
    // The slashes, the indent and the line breaks next to the tags are gone, while the break
    // between the two lines of text stays.
    EXPECT_EQ(a->Fields().GetAt(0)->Documentation, "Field f.\nSecond line.");
    // The comment of f must not be carried over to g, which has none of its own.
    EXPECT_EQ(a->Fields().GetAt(1)->Documentation, "");
    ASSERT_EQ(a->Members().GetCount(), 2);
    // The plain comment and the summary before M form one group, and the summary is still found in
    // it. The attribute between the comment and the method does not part them either.
    EXPECT_EQ(a->Members().GetAt(0)->Documentation, "M");
    // A comment without a summary gives an empty text, not the text of its remarks.
    EXPECT_EQ(a->Members().GetAt(1)->Documentation, "");
    EXPECT_EQ(TypeNamed(*n, "B")->Documentation, "Attributed");
}

TEST(CSharpElementBuilder, ModifiersAndInitializersReadAsWritten)
{
    struct TCase {
        std::vector<std::string> Words;
        TCsAccessibility Expected;
    };
    // "protected internal" is one level in either order, and "private protected" is read as
    // Protected. Words such as "static" do not count, so { "static" } falls back to the default
    // given in the call, here Private.
    const TCase cases[] = {
        { { "protected", "internal" }, TCsAccessibility::ProtectedInternal },
        { { "internal", "protected" }, TCsAccessibility::ProtectedInternal },
        { { "private", "protected" }, TCsAccessibility::Protected },
        { { "static", "public" }, TCsAccessibility::Public },
        { { "internal" }, TCsAccessibility::Internal },
        { { "static" }, TCsAccessibility::Private },
    };
    for (const TCase& c : cases)
        EXPECT_EQ(AccessibilityOf(c.Words, TCsAccessibility::Private), c.Expected)
            << testing::PrintToString(c.Words);

    PCSharpNamespace root;
    PCSharpElementBuilder builder;
    ASSERT_TRUE(builder.BuildText(root, R"(class C {
    public C(string database) : this(database, 1) { }
    public C(string a, int b) : base(a, b) { }
    void F(ref int a, out int b, params object[] c) { }
    int this[int i] { get; }
    event EventHandler A, B;
    int[] x, y = {1};
    static C() { }
    public static implicit operator Money(decimal d) => default;
})"));
    const PCSharpClassType* c = TypeNamed(root, "C");
    ASSERT_NE(c, nullptr);
    std::vector<std::string> members;
    for (const auto& m : c->Members())
        members.push_back(m->Name + "/" + std::to_string(static_cast<int>(m->Kind)));
    // The number is the value of the member's Kind, so reordering that enum changes this list: 5
    // constructor, 0 method, 2 indexer, 3 event, 4 operator. One event declaration with two names
    // gives two members, the conversion operator is named after its target type, and the static
    // constructor adds no entry. Fields are kept apart and do not appear.
    EXPECT_EQ(members, (std::vector<std::string> { "C/5", "C/5", "F/0", "this/2", "A/3", "B/3", "Money/4" }));
    // The static_casts from here on are not checked at run time; they rely on the order listed
    // above, with constructors at 0 and 1, the indexer at 3, event A at 4 and the operator at 6.
    const auto* thisInit = static_cast<const PCSharpConstructor*>(c->Members().GetAt(0));
    EXPECT_EQ(thisInit->InitializerKind, TCsInitializerKind::This);
    EXPECT_EQ(thisInit->InitializerText, "this(database, 1)");
    // The arguments are split at the comma and trimmed, while InitializerText keeps the keyword
    // and the parentheses as written.
    EXPECT_EQ(thisInit->InitializerArguments, (std::vector<std::string> { "database", "1" }));
    EXPECT_EQ(static_cast<const PCSharpConstructor*>(c->Members().GetAt(1))->InitializerKind,
        TCsInitializerKind::Base);
    const PCSharpClassTypeMember* f = c->Members().GetAt(2);
    ASSERT_EQ(f->Parameters().GetCount(), 3);
    EXPECT_EQ(f->Parameters().GetAt(0)->Kind, TCsParameterKind::Ref);
    EXPECT_EQ(f->Parameters().GetAt(1)->Kind, TCsParameterKind::Out);
    EXPECT_EQ(f->Parameters().GetAt(2)->Kind, TCsParameterKind::Params);
    EXPECT_EQ(f->Parameters().GetAt(2)->Rank, 1);
    // An indexer with "get" alone reads as Second, and an event declared without an accessor block
    // as None.
    EXPECT_EQ(
        static_cast<const PCSharpProperty*>(c->Members().GetAt(3))->AccessorKind, TCsAccessorKind::Second);
    EXPECT_EQ(static_cast<const PCSharpEvent*>(c->Members().GetAt(4))->AccessorKind, TCsAccessorKind::None);
    const auto* money = static_cast<const PCSharpOperator*>(c->Members().GetAt(6));
    EXPECT_EQ(money->ConversionKind, TCsConversionKind::Implicit);
    EXPECT_EQ(money->TypeName, "Money");
    EXPECT_TRUE(money->IsStatic);
    EXPECT_EQ(money->Accessibility, TCsAccessibility::Public);
    ASSERT_EQ(c->Fields().GetCount(), 2);
    // In "int[] x, y = {1}" both names share the type, but the initial value belongs to y, the
    // field at index 1.
    EXPECT_EQ(c->Fields().GetAt(1)->TypeName, "int[]");
    EXPECT_EQ(c->Fields().GetAt(1)->Rank, 1);
    EXPECT_EQ(c->Fields().GetAt(1)->InitialValue, "{1}");
    // Namespaces meet across declarations.
    PCSharpNamespace merged;
    // The same two namespaces are written once with a dot and once nested, and built into one
    // root. There must be a single A holding a single B, not one for each spelling.
    ASSERT_TRUE(builder.BuildText(merged, "namespace A.B { }"));
    ASSERT_TRUE(builder.BuildText(merged, "namespace A { namespace B { } }"));
    ASSERT_EQ(merged.Namespaces().GetCount(), 1);
    EXPECT_EQ(merged.Namespaces().GetAt(0)->Namespaces().GetCount(), 1);
}

TEST(CSharpElementBuilder, FilesWithAByteOrderMarkReadInUtf8AndUtf16)
{
    const std::string text = "using System;\r\n/// <summary>Grüße</summary>\r\nclass Größe { int 값; }\r\n";
    // The mark U+FEFF is part of this text, whereas the UTF-8 variant gets its three bytes when
    // the list of files is made.
    std::u16string wide
        = u"\uFEFFusing System;\r\n/// <summary>Grüße</summary>\r\nclass Größe { int 값; }\r\n";
    std::string little;
    std::string big;
    // Each unit is split by shifting, so the result does not depend on the byte order of the
    // machine: U+FEFF becomes FF FE in `little` and FE FF in `big`.
    for (const char16_t c : wide) {
        little += static_cast<char>(c & 0xFF);
        little += static_cast<char>(c >> 8);
        big += static_cast<char>(c >> 8);
        big += static_cast<char>(c & 0xFF);
    }
    // The process id keeps test runs that go on at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("dellaq_bom_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    for (const auto& [name, bytes] : std::vector<std::pair<std::string, std::string>> {
             { "utf8.cs", "\xEF\xBB\xBF" + text }, { "le.cs", little }, { "be.cs", big } }) {
        SCOPED_TRACE(name);
        {
            // The stream lives in a block of its own, so it is closed and its bytes are written
            // out before the builder opens the file.
            std::ofstream out(folder / name, std::ios::binary);
            out << bytes;
        }
        PCSharpNamespace root;
        PCSharpElementBuilder builder;
        builder.SetFileName(folder / name);
        ASSERT_TRUE(builder.BuildFile(root)) << builder.GetErrorDescription();
        ASSERT_EQ(root.Usings().GetCount(), 1);
        EXPECT_EQ(root.Usings().GetAt(0)->Target, "System");
        // The names are compared with the same literals for the three files, so the model holds
        // one encoding whatever the file was stored in.
        const PCSharpClassType* type = TypeNamed(root, "Größe");
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->Documentation, "Grüße");
        EXPECT_EQ(type->Fields().GetAt(0)->Name, "값");
    }
    std::filesystem::remove_all(folder);
}

TEST(CSharpGrammar, SymbolsTheFileDefinesDecideItsConditions)
{
    // In the first conditional OFF is undefined, "!ON" is false and "ON" is true, so c is kept and
    // the #else is dropped. The file says nothing about UNKNOWN, so there the first branch stays,
    // with e. The branches for a, b, d and f each carry an extra closing brace: reading any of
    // them would unbalance the class and show up as an error.
    TParsed parsed("#define ON\n#undef OFF\nclass C {\n#if OFF\n int a; }\n#elif !ON\n int b; }\n#elif ON\n "
                   "int c;\n#else\n "
                   "int d; }\n#endif\n#if UNKNOWN\n int e;\n#else\n int f; }\n#endif\n}");
    ASSERT_EQ(parsed.Control.GetNumErrors(), 0) << parsed.Control.GetErrorDescription(0);
    EXPECT_EQ(parsed.Value("field_declaration.variable_declarators"), "c");
    // The next sibling is the second field because no comment stands between the two; a comment
    // would be a node of its own there.
    const ParseNodeId second = parsed.Control.GetNextSibling(parsed.Control.Find("field_declaration", 1));
    EXPECT_EQ(parsed.Control.GetValue(parsed.Control.Find("variable_declarators", second)), "e");
}

} // namespace
} // namespace dellaq
