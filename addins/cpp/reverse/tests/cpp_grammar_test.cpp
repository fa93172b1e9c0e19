/*
 * Parses short C++ texts with the grammar and checks the labelled tree, the recovery from
 * unreadable declarations, the keyword table and the handling of malformed input. The tests go
 * through one fixture: ParseText loads and parses a text, then Value looks up the text of a node
 * by a path pattern, while AllRepaired and Nested judge the errors and the tree as a whole. A
 * later ParseText on the same fixture replaces the input, so results must be read before the next
 * call.
 */
#include "addins/cpp/reverse/parser/cpp_grammar.h"
#include "addins/cpp/reverse/parser/directive_remover.h"
#include "addins/cpp/reverse/tests/tree_dump.h"
#include "addins/kit/parse/tree_helpers.h"

#include <gtest/gtest.h>

#include <chrono>

namespace kestrum {
namespace {

class CppGrammarTest : public ::testing::Test {
protected:
    void ParseText(std::string text)
    {
        Control.SetGrammar(&Grammar);
        Control.SetInputString(std::move(text));
        Control.Parse();
    }
    std::string Dump() const { return testing::DumpTree(Control, Control.GetRoot()); }
    std::string Value(std::string_view pattern) const
    {
        return kit::FindValue(Control, Control.GetRoot(), pattern);
    }
    // Severity 3 is what these tests take as a repaired error. The result is also true when there
    // are no errors, so a test that expects an error has to check the count as well.
    bool AllRepaired() const
    {
        for (int n = 0; n < Control.GetNumErrors(); ++n)
            if (Control.GetErrorSeverity(n) != 3)
                return false;
        return true;
    }

    // Every node inside its parent, children in the order of the text.
    bool Nested() const
    {
        const ParseTree& tree = Control.GetTree();
        // An explicit stack instead of recursion, since the malformed cases nest thousands of
        // levels deep and could exhaust the call stack.
        std::vector<ParseNodeId> pending { tree.GetRoot() };
        while (!pending.empty()) {
            const ParseNodeId node = pending.back();
            pending.pop_back();
            const int end = tree.GetValuePos(node) + static_cast<int>(tree.GetValue(node).size());
            int last = tree.GetValuePos(node);
            for (int n = 0; n < tree.GetNumChildren(node); ++n) {
                const ParseNodeId child = tree.GetChild(node, n);
                const int pos = tree.GetValuePos(child);
                // Each child must start no earlier than the sibling before it and end within the
                // parent. Only start positions of siblings are compared, so two children may share
                // a start, as an empty node and its neighbour can.
                if (pos < last || pos + static_cast<int>(tree.GetValue(child).size()) > end)
                    return false;
                last = pos;
                pending.push_back(child);
            }
        }
        return true;
    }

    // The control is given the grammar's address. Members are destroyed in reverse order, so
    // declaring the grammar first keeps it alive for as long as the control.
    PCppGrammar Grammar;
    kit::PParserControl Control;
};

TEST_F(CppGrammarTest, LabelsTheTreeAsTheReaderSearchesIt)
{
    ParseText("template <int> class T {};\n"
              "class Q_GUI_EXPORT W final : protected Base {\n"
              "  void f() throw(A, B);\n"
              "};\n");
    // The export macro is never defined in the text, yet it must parse without an error and get
    // its own node instead of being taken for the class name.
    EXPECT_EQ(Control.GetNumErrors(), 0) << Dump();
    EXPECT_EQ(
        Value("/.program.file_scope_decl.declarator.template_form.template_decl_arg_list.template_decl_arg"
              ".template_type_arg.type_form"),
        "int");
    EXPECT_EQ(Value("/*class_form.macro_using_list.macro_using.scoped_name"), "Q_GUI_EXPORT");
    EXPECT_EQ(Value("/*inheritance_form.access_form"), "protected");
    EXPECT_EQ(Value("/*class_definition.class_scope_decl.declarator.decl_item_list.decl_item.method_stuff"
                    ".throw_decl.arg_decl_list"),
        "A, B");
}

TEST_F(CppGrammarTest, RecoversADeclarationItCannotReadAndGoesOn)
{
    const std::string text = "class A {\n  int a;\n  + garbage ( ) ;\n  int b;\n};\nint x = ;\nclass B {};\n";
    ParseText(text);
    EXPECT_TRUE(AllRepaired()) << Dump();
    // This has to stop the test on failure, because the checks below use the count minus one as an
    // index.
    ASSERT_GE(Control.GetNumErrors(), 1);
    EXPECT_EQ(Value("/*RECOVER_IN_FILE_SCOPE_DECL"), "int x = ;");
    // The last error belongs to the later of the two bad declarations. It starts at "int x" and
    // covers the 9 characters of "int x = ;", semicolon included.
    EXPECT_EQ(Control.GetErrorStartPos(Control.GetNumErrors() - 1), static_cast<int>(text.find("int x")));
    EXPECT_EQ(Control.GetErrorNumChars(Control.GetNumErrors() - 1), 9);
    // Finding B after A shows that parsing resumed behind both bad declarations. The search ends
    // when FindNext returns a null node.
    const int classes = Control.StartSearch("/*class_form.scoped_name", 0);
    std::vector<std::string> names;
    while (const ParseNodeId node = Control.FindNext(classes))
        names.emplace_back(Control.GetValue(node));
    EXPECT_EQ(names, (std::vector<std::string> { "A", "B" }));
    EXPECT_EQ(Value("/*class_definition.class_scope_decl.RECOVER_IN_CLASS_SCOPE_DECL"), "+ garbage ( ) ;");
}

struct TKeywordRow {
    const char* Word;
    const char* Kind;
    bool BeforeWordOnly;
};

// The table is included with a macro that turns each entry into a row, so a word added to the
// table is tested without a change here. The kind is kept as text, and the last field is true only
// for entries marked BeforeWord.
constexpr TKeywordRow kKeywordRows[] = {
#define CPP_KEYWORD(word, kind, when) { word, #kind, std::string_view(#when) == "BeforeWord" },
#include "addins/cpp/reverse/parser/cpp_keywords.def"
#undef CPP_KEYWORD
};

// Each word of the keyword table is read as its kind: no keyword names a declaration, except
// the managed extensions' words, which are names unless another word follows.
TEST_F(CppGrammarTest, ReadsEveryWordOfTheKeywordTableAsItsKind)
{
    for (const TKeywordRow& row : kKeywordRows) {
        const std::string word = row.Word;
        const std::string_view kind = row.Kind;
        SCOPED_TRACE(word);
        // With a semicolon right behind it, no other word follows, so a BeforeWord entry must come
        // out as the declared name and the others must not.
        ParseText("int " + word + ";");
        if (row.BeforeWordOnly)
            EXPECT_EQ(Value("/*decl_item.declarator_name"), word) << Dump();
        else
            EXPECT_NE(Value("/*decl_item.declarator_name"), word) << Dump();
        // Each of these kinds is tried in a place where it is legal. Rows of another kind get only
        // the check above.
        if (kind == "Specifier") {
            ParseText(word + " int x;");
            EXPECT_EQ(Value("/*decl_attr_list.decl_attr"), word) << Dump();
        } else if (kind == "Basic") {
            ParseText(word + " x;");
            EXPECT_EQ(Value("/*type_name.basic_type"), word) << Dump();
        } else if (kind == "ClassKey") {
            ParseText(word + " A {};");
            EXPECT_EQ(Value("/*class_form.class_key"), word) << Dump();
        }
    }
}

// Texts no parser should trip over: each parses to the end without a crash or a hang, and
// those whose brackets do not pair report it with an error that is not repaired.
struct TMalformed {
    const char* Name;
    std::string Text;
    // True when the text must give no errors or only repaired ones; false when at least one
    // unrepaired error must remain.
    bool Whole;
};

class MalformedInputTest : public CppGrammarTest, public ::testing::WithParamInterface<TMalformed> { };

TEST_P(MalformedInputTest, FinishesWithErrorsInsteadOfFailing)
{
    // The clock covers the parse, the tree check and the directive remover together, so a step
    // that grows quadratically on the long inputs can break the limit.
    const auto start = std::chrono::steady_clock::now();
    ParseText(GetParam().Text);
    EXPECT_EQ(Control.Status(), ParseStatus::Complete);
    EXPECT_EQ(AllRepaired(), GetParam().Whole) << Dump();
    EXPECT_TRUE(Nested()) << Dump();
    PDirectiveRemover remover;
    remover.RunText(GetParam().Text);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

std::string Repeat(std::string_view piece, int count)
{
    std::string text;
    for (int n = 0; n < count; ++n)
        text += piece;
    return text;
}

// The false rows include an unclosed comment and an unclosed string as well as unpaired braces,
// while unpaired angle brackets count as readable. NullBytes passes its length because a plain
// literal would end at the first zero, after 9 characters; the 21 take in the literal's closing
// zero too. The names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, MalformedInputTest,
    ::testing::Values(TMalformed { "Empty", "", true }, TMalformed { "OnlyBlanks", " \n\t\r\n", true },
        TMalformed { "UnclosedClass", "class A { int a;", false },
        TMalformed { "StrayBrace", "}}} class A {};", false },
        TMalformed { "UnclosedComment", "class A {}; /* never ends", false },
        TMalformed { "UnclosedString", "char* s = \"abc\n;", false },
        TMalformed { "Keywords", "class struct union enum template typename operator ; ; ;", true },
        TMalformed { "AngleSoup", Repeat("a<", 20000) + ";", true },
        TMalformed { "CloseAngles", "A<B<C<D>>> x; " + Repeat(">", 5000), true },
        TMalformed { "DeepClasses", Repeat("struct S {", 3000) + Repeat("};", 3000), true },
        TMalformed { "DeepNamespaces", Repeat("namespace n {", 3000) + Repeat("}", 3000), true },
        TMalformed { "DeepParentheses", "void f" + Repeat("(", 20000) + Repeat(")", 20000) + ";", true },
        TMalformed { "DeepTemplates", "template <" + Repeat("template <", 3000) + "class", true },
        TMalformed { "MacrosEverywhere", Repeat("Q_OBJECT Q_PROPERTY(x) MACRO(a)(b)(c) ", 2000), true },
        TMalformed { "OperatorAtEnd", "class A { operator", false },
        TMalformed { "NullBytes", std::string("class A {\0 int a; };", 21), true },
        TMalformed { "HighBytes", "class \xc3\xa9t\xc3\xa9 { int \xff\xfe; };", true },
        TMalformed { "EmptyDefaultValue", "int f(x = \x10);", true },
        TMalformed { "LoneTokens", "~ :: ... -> && || ## # @ $ ` \\", true }),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kestrum
