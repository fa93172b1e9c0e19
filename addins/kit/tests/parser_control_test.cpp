/*
 * Runs the parser control over a small grammar and checks the tree, the searches, the errors and
 * the sources of input. The control is given a grammar and an input, then Parse lets the grammar
 * fill a tree with nested nodes and leaves, which the tests query by node id. Id 0 stands for no
 * node throughout, in navigation, searches and the node list. Most expectations rest on kSource,
 * whose two nested classes and three variables make direct children differ from deeper ones.
 */
#include "addins/kit/parse/parse_exceptions.h"
#include "addins/kit/parse/parser_control.h"
#include "addins/kit/parse/tree_helpers.h"

#include "platform/parsetree/text_scanner.h"
#include "platform/rtl/exceptions.h"
#include "platform/testing/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kit::PParserControl;

// A toy declaration grammar on the shared scanner:
//   unit        := decl*
//   decl        := "class" name body? ";"  (class_decl)  |  name name ";"  (var_decl)
//   body        := "{" decl* "}"
// Bodies nest; a stray token is an error of severity 1 at its place, and the parse goes on
// at the next ";". A missing "}" at the very end is repaired (severity 3).
class ToyGrammar : public kit::PGrammar {
public:
    // Positions in the tree are offsets into the tree's own input, which the scanner reads. The
    // status is Complete even when errors were added, so callers have to look at the error count
    // as well.
    void Parse(ParseTree& tree, kit::TParsePoll&) const override
    {
        TextScanner s(tree.GetInput());
        tree.Open(tree.InternSymbol("unit"), 0);
        Declarations(tree, s, false);
        tree.Close(s.End());
        tree.Finish(ParseStatus::Complete);
    }

private:
    // Reads declarations until the input ends or, inside a body, until its closing brace. Outside
    // a body a "}" has no such meaning and goes to Declaration as a stray token.
    static void Declarations(ParseTree& tree, TextScanner& s, bool inBody)
    {
        while (true) {
            s.SkipBlanksAndComments();
            if (s.AtEnd()) {
                // The values are code, severity, start and length; the length is 0 because no text
                // is at fault. Each open body reports its own missing brace, so "class A { class B
                // {" gives two of these errors.
                if (inBody)
                    tree.AddError({ 2, 3, static_cast<int>(s.Pos()), 0, "'}' supplied" });
                return;
            }
            // The brace is left unread; the caller accepts it so that it falls inside the body
            // node.
            if (inBody && s.Peek() == '}')
                return;
            Declaration(tree, s);
        }
    }

    // Reads one declaration and leaves its node closed on every path. The start is taken before
    // the kind is known and the node closes after the ";", which is why the value of the last
    // declaration in kSource is "char z;" with its semicolon.
    static void Declaration(ParseTree& tree, TextScanner& s)
    {
        const size_t begin = s.Pos();
        // The blank in the text looked for keeps a type name such as "classic" from being read as
        // the keyword.
        if (s.Looking("class ")) {
            tree.Open(tree.InternSymbol("class_decl"), begin);
            s.Advance(5);
            Name(tree, s, "class_name");
            s.SkipBlanksAndComments();
            if (s.Peek() == '{') {
                tree.Open(tree.InternSymbol("body"), s.Pos());
                s.Advance();
                Declarations(tree, s, true);
                // At the end of the input there is no brace to accept; Declarations has already
                // reported that, so the result is not checked.
                s.Accept("}");
                tree.Close(s.Pos());
            }
        } else {
            tree.Open(tree.InternSymbol("var_decl"), begin);
            Name(tree, s, "type_name");
            Name(tree, s, "var_name");
        }
        s.SkipBlanksAndComments();
        // At the end of the input the ";" is taken as read.
        if (!s.AtEnd() && !s.Accept(";")) {
            // What is skipped stays within the open node. In "int a\nint b;" the error is at
            // offset 6, and the text up to the ";" after b belongs to the declaration of a, so b
            // gets no node of its own.
            tree.AddError(
                { 1, 1, static_cast<int>(s.Pos()), static_cast<int>(s.CharLength()), "';' expected" });
            // Recovery at declaration level.
            s.ScanBalanced(";", TextScanner::Syntax::Code);
            s.Accept(";");
        }
        tree.Close(s.Pos());
    }

    // Adds a leaf only if an identifier is found. A missing name gives no error here; the tree
    // simply lacks the leaf.
    static void Name(ParseTree& tree, TextScanner& s, const char* symbol)
    {
        s.SkipBlanksAndComments();
        const size_t begin = s.Pos();
        if (s.ScanIdentifier())
            tree.AddLeaf(tree.InternSymbol(symbol), begin, s.Pos());
    }
};

const char* const kSource = "class A {\n"
                            "  int x;\n"
                            "  class B { long y; };\n"
                            "};\n"
                            "char z;\n";

class ParserControlTest : public testing::Test {
protected:
    void SetUp() override
    {
        C.SetGrammar(&G);
        C.SetInputString(kSource);
        C.Parse();
    }

    // Collects the text of every match in the order found; the loop ends when FindNext answers 0.
    std::vector<std::string> Values(const char* pattern, ParseNodeId start)
    {
        std::vector<std::string> values;
        const int search = C.StartSearch(pattern, start);
        while (const ParseNodeId node = C.FindNext(search))
            values.emplace_back(C.GetValue(node));
        return values;
    }

    // Declared before C, so it is destroyed after the control that was given its address.
    ToyGrammar G;
    PParserControl C;
};

TEST_F(ParserControlTest, TheRootsFirstChildIsTheStartSymbol)
{
    EXPECT_EQ(C.Status(), ParseStatus::Complete);
    EXPECT_EQ(C.GetNumErrors(), 0);
    const ParseNodeId unit = C.GetChild(C.GetRoot(), 0);
    EXPECT_EQ(C.GetLabel(unit), "unit");
    // Only A and z count: x and B lie deeper, in the body of A.
    EXPECT_EQ(C.GetNumChildren(unit), 2);
    const ParseNodeId a = C.GetChild(unit, 0);
    const ParseNodeId z = C.GetChild(unit, 1);
    EXPECT_EQ(C.GetLabel(a), "class_decl");
    EXPECT_EQ(C.GetValuePos(z), static_cast<int>(std::string_view(kSource).find("char")));
    EXPECT_EQ(C.GetValue(z), "char z;");
    EXPECT_EQ(C.GetParent(z), unit);
    EXPECT_EQ(C.GetPrevSibling(z), a);
    EXPECT_EQ(C.GetPrevSibling(a), 0);
    EXPECT_EQ(C.GetNextSibling(a), z);
    EXPECT_EQ(C.GetSymbolName(C.GetNodeSymbolID(z)), "var_decl");
    EXPECT_EQ(C.GetChild(z, 5), 0);
}

TEST_F(ParserControlTest, LinesAndLineStartsGiveColumns)
{
    const int position = static_cast<int>(std::string_view(kSource).find("long"));
    const int line = C.GetInputLineNumber(position);
    EXPECT_EQ(line, 3);
    EXPECT_EQ(position - C.GetInputLinePos(line), 12);
    EXPECT_EQ(C.GetInputLinePos(1), 0);
}

TEST_F(ParserControlTest, SearchesFollowTheThreePatternForms)
{
    const ParseNodeId a = C.Find("class_decl", C.GetRoot());
    struct Case {
        const char* Pattern;
        ParseNodeId Start;
        std::vector<std::string> Expected;
    };
    // From a, a bare first step reaches the bodies of both A and B, hence x and y, while a leading
    // "." allows only the direct child and gives x. B lies below two class_decl nodes but is
    // listed once. An unknown symbol or an empty step matches nothing.
    const Case cases[] = {
        // A bare name: anywhere below the start, in the order of the text.
        { "class_name", C.GetRoot(), { "A", "B" } },
        // Dotted: a direct child at each further step.
        { "body.var_decl.var_name", a, { "x", "y" } },
        { ".body.var_decl.var_name", a, { "x" } },
        // A leading "/" starts at the root whatever the start node; "*" at any depth.
        { "/.unit.var_decl.var_name", a, { "z" } },
        { "/.*var_decl.type_name", a, { "int", "long", "char" } },
        { "/.*class_decl.*class_name", 0, { "A", "B" } },
        { "no_such_symbol", C.GetRoot(), {} },
        { "body..var_decl", a, {} },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Values(c.Pattern, c.Start), c.Expected) << c.Pattern;
    EXPECT_EQ(C.GetValue(C.Find("/.*var_name", 0)), "x");
}

TEST_F(ParserControlTest, ASearchEndsAtItsLastMatchAndUnknownIdsAnswerNone)
{
    const int search = C.StartSearch("var_name", C.GetRoot());
    // The source has three variables, x, y and z, so three calls succeed and each later one gives
    // 0.
    EXPECT_NE(C.FindNext(search), 0);
    EXPECT_NE(C.FindNext(search), 0);
    EXPECT_NE(C.FindNext(search), 0);
    EXPECT_EQ(C.FindNext(search), 0);
    EXPECT_EQ(C.FindNext(search), 0);
    EXPECT_EQ(C.FindNext(12345), 0);

    // A new parse ends the searches of the old tree.
    const int pending = C.StartSearch("var_name", C.GetRoot());
    C.Parse();
    EXPECT_EQ(C.FindNext(pending), 0);
}

TEST_F(ParserControlTest, TreeHelpersAnswerFromTheControl)
{
    const ParseNodeId a = C.Find("class_decl", C.GetRoot());
    EXPECT_TRUE(kit::HasNode(C, a, "body.class_decl"));
    // The variables of A are children of its body, not of the class node, so the direct step finds
    // none.
    EXPECT_FALSE(kit::HasNode(C, a, ".var_decl"));
    EXPECT_EQ(kit::SymbolNameOf(C, a), "class_decl");
    EXPECT_EQ(kit::FindValue(C, a, ".class_name"), "A");
    EXPECT_EQ(kit::FindValue(C, a, ".no_such"), "");
    EXPECT_TRUE(kit::IsNullNode(0));
    EXPECT_FALSE(kit::IsNullNode(a));

    EXPECT_NO_THROW(kit::ExpectNode(C, a, "class_decl"));
    EXPECT_NO_THROW(kit::ExpectNode(C, a, { "var_decl", "class_decl" }));
    try {
        kit::ExpectNode(C, a, "var_decl");
        ADD_FAILURE() << "no EInvalidNode";
    } catch (const kit::EInvalidNode& error) {
        // One expected symbol and a list of them have different messages, and the text is compared
        // in full, including the carriage return.
        EXPECT_EQ(error.Message(), "\"class_decl\" is unexpected node.\rNode \"var_decl\" expected");
    }
    try {
        kit::ExpectNode(C, a, { "body", "var_decl" });
        ADD_FAILURE() << "no EInvalidNode";
    } catch (const kit::EInvalidNode& error) {
        EXPECT_EQ(error.Message(), "\"class_decl\" is unexptected node.");
    }
}

TEST(ParserControlErrorsTest, ErrorsCarrySeverityPositionAndLength)
{
    ToyGrammar grammar;
    PParserControl c;
    c.SetGrammar(&grammar);
    c.SetInputString("int a\nint b;\nclass C { int d;");
    c.Parse();
    EXPECT_EQ(c.Status(), ParseStatus::Complete);
    ASSERT_EQ(c.GetNumErrors(), 2);
    EXPECT_EQ(c.GetErrorSeverity(0), 1);
    EXPECT_EQ(c.GetErrorCode(0), 1);
    EXPECT_EQ(c.GetErrorDescription(0), "';' expected");
    EXPECT_EQ(c.GetErrorDetail(0, "StartPos"), "6");
    EXPECT_EQ(c.GetErrorDetail(0, "NumChars"), "1");
    EXPECT_EQ(c.GetErrorStartPos(0), 6);
    EXPECT_EQ(c.GetErrorDetail(0, "Other"), "");
    EXPECT_EQ(c.GetInputLineNumber(c.GetErrorStartPos(0)), 2);
    // The missing "}" at the end is repaired: severity 3, no span.
    EXPECT_EQ(c.GetErrorSeverity(1), 3);
    EXPECT_EQ(c.GetErrorNumChars(1), 0);
    EXPECT_THROW(c.GetErrorSeverity(2), EListError);
    // Recovery went on after the error: the class is still read.
    EXPECT_EQ(kit::FindValue(c, c.GetRoot(), "class_name"), "C");
}

TEST(ParserControlErrorsTest, InputComesFromAFileOrFailsClearly)
{
    ToyGrammar grammar;
    TempDir dir;
    PParserControl c;
    c.SetGrammar(&grammar);
    c.SetInputFilename(dir.Write("a.h", "class K;"));
    c.Parse();
    EXPECT_EQ(c.Status(), ParseStatus::Complete);
    EXPECT_EQ(kit::FindValue(c, c.GetRoot(), "class_name"), "K");

    c.SetInputFilename(dir.Path() / "missing.h");
    c.Parse();
    // A file that cannot be read does not throw: it shows as the Error status with one error
    // naming the file, and a search then finds nothing.
    EXPECT_EQ(c.Status(), ParseStatus::Error);
    ASSERT_EQ(c.GetNumErrors(), 1);
    EXPECT_NE(c.GetErrorDescription(0).find("missing.h"), std::string::npos);
    EXPECT_EQ(c.Find("class_name", c.GetRoot()), 0);

    // Parsed again, the text given once is read again.
    c.SetInputString("class A { int x; };");
    c.Parse();
    const int nodes = c.GetNumChildren(c.GetRoot());
    c.Parse();
    EXPECT_EQ(c.Status(), ParseStatus::Complete);
    // An equal count shows that the second parse replaced the tree instead of adding to it.
    EXPECT_EQ(c.GetNumChildren(c.GetRoot()), nodes);
    EXPECT_EQ(c.GetTree().GetInput(), "class A { int x; };");

    PParserControl noGrammar;
    noGrammar.SetInputString("int a;");
    noGrammar.Parse();
    EXPECT_EQ(noGrammar.Status(), ParseStatus::Error);
    EXPECT_EQ(noGrammar.GetNumErrors(), 1);
}

TEST(GmrNodeListTest, KeepsFirstAdditionsInOrderWithoutNoneOrDuplicates)
{
    kit::PGmrNodeList list;
    list.Add(0);
    EXPECT_EQ(list.GetItemCount(), 0);
    list.Add(7);
    list.Add(3);
    list.Add(7);
    list.Add(0);
    list.Add(9);
    // The second 7 neither moves the first nor adds an entry, and both zeros are dropped.
    EXPECT_EQ(std::vector<ParseNodeId>(list.begin(), list.end()), (std::vector<ParseNodeId> { 7, 3, 9 }));
    EXPECT_EQ(list.GetItemAt(1), 3);
    EXPECT_THROW(list.GetItemAt(3), EListError);
    list.Clear();
    EXPECT_EQ(list.GetItemCount(), 0);
}

} // namespace
