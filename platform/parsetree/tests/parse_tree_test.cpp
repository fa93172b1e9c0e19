/*
 * Checks the tree's building calls, queries and search patterns. Most cases share a fixture that
 * builds a small call tree by hand, in the order a parser would, and keeps the ids of a few nodes
 * to compare with. The others build their own trees to cover rollback, symbol ids across Reset,
 * line lookup and very deep nesting.
 */
#include "platform/parsetree/parse_tree.h"

#include "platform/rtl/exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// "f(a, g(b)) x" as a small call grammar would label it:
//   call f  [ args [ arg a ] [ arg [ call g [ args [ arg b ] ] ] ] ]   word x
class ParseTreeTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Interned before Reset, which must leave the ids usable.
        const int call = T.InternSymbol("call");
        const int name = T.InternSymbol("name");
        const int args = T.InternSymbol("args");
        const int arg = T.InternSymbol("arg");
        const int word = T.InternSymbol("word");
        // Byte offsets: f 0, ( 1, a 2, g 5, ( 6, b 7, ) 8, ) 9, x 11. Ids follow the calls below:
        // the root is 1, Start 2, A 5, Inner 8, B 11 and Word 13.
        T.Reset("f(a, g(b)) x");
        Start = T.Open(call, 0);
        T.AddLeaf(name, 0, 1);
        T.Open(args, 1);
        A = T.Open(arg, 2);
        T.AddLeaf(name, 2, 3);
        // Ends the first arg at 3, before the comma, so its value is "a".
        T.Close(3);
        T.Open(arg, 5);
        Inner = T.Open(call, 5);
        T.AddLeaf(name, 5, 6);
        T.Open(args, 6);
        B = T.Open(arg, 7);
        T.AddLeaf(name, 7, 8);
        // From here the closes run from the inside out: B at 8, then the inner args, the inner
        // call and the arg around it at 9, and the outer args and call at 10. The order matters,
        // since Close takes no node and ends whichever is innermost.
        T.Close(8);
        T.Close(9);
        T.Close(9);
        T.Close(9);
        T.Close(10);
        T.Close(10);
        Word = T.AddLeaf(word, 11, 12);
        T.Finish(ParseStatus::Complete);
    }

    // Collects the texts of the matches in the order FindNext gives them. The loop ends at 0, the
    // id that stands for no node.
    std::vector<std::string> Values(const char* pattern, ParseNodeId start)
    {
        std::vector<std::string> values;
        ParseSearch search = T.StartSearch(pattern, start);
        while (ParseNodeId node = search.FindNext())
            values.emplace_back(T.GetValue(node));
        return values;
    }

    ParseTree T;
    // Start is the outer call, A the first arg, Inner the call g(b), B the arg inside it and Word
    // the trailing x.
    ParseNodeId Start = 0, A = 0, Inner = 0, B = 0, Word = 0;
};

TEST_F(ParseTreeTest, NodesKeepTheirSpansLabelsAndPlaces)
{
    const ParseNodeId root = T.GetRoot();
    EXPECT_EQ(T.GetValue(root), "f(a, g(b)) x");
    EXPECT_EQ(T.GetLabel(root), "");
    EXPECT_EQ(T.GetChild(root, 0), Start);
    EXPECT_EQ(T.GetNumChildren(root), 2);
    EXPECT_EQ(T.GetLabel(Start), "call");
    EXPECT_EQ(T.GetValue(Start), "f(a, g(b))");
    EXPECT_EQ(T.GetValuePos(Inner), 5);
    EXPECT_EQ(T.GetValue(Inner), "g(b)");
    EXPECT_EQ(T.GetNodeDepth(root), 0);
    // The path down is call 1, args 2, arg 3, call 4, args 5, arg 6.
    EXPECT_EQ(T.GetNodeDepth(B), 6);
    EXPECT_EQ(T.GetParent(A), T.GetParent(T.GetNextSibling(A)));
    EXPECT_EQ(T.GetPrevSibling(A), 0);
    EXPECT_EQ(T.GetNextSibling(Word), 0);
    EXPECT_EQ(T.GetParent(root), 0);
    EXPECT_EQ(T.GetSymbolName(T.GetNodeSymbolID(Word)), "word");
    EXPECT_EQ(T.GetSymbolID("nothing"), -1);
}

TEST_F(ParseTreeTest, NoNodeAnswersEmpty)
{
    // Zero, a negative id and an id past the last node take the same path through the validity
    // check.
    for (ParseNodeId none : { 0, -3, 999 }) {
        EXPECT_EQ(T.GetNumChildren(none), 0);
        EXPECT_EQ(T.GetChild(none, 0), 0);
        EXPECT_EQ(T.GetParent(none), 0);
        EXPECT_EQ(T.GetValue(none), "");
        EXPECT_EQ(T.GetValuePos(none), -1);
        EXPECT_EQ(T.GetLabel(none), "");
        EXPECT_EQ(T.Find("name", none), 0);
    }
    // Start has two children, name and args, so index 2 is the first one out of range.
    EXPECT_EQ(T.GetChild(Start, 2), 0);
    EXPECT_EQ(T.GetChild(Start, -1), 0);
}

TEST_F(ParseTreeTest, PatternsWalkChildrenOrAnyDepth)
{
    struct Case {
        const char* Pattern;
        std::vector<std::string> Values;
    };
    // All run from Start, the outer call, so x lies outside its subtree and ".word" finds nothing
    // while "/.word" does. "args.arg.name" skips g, because that name sits under a call and not
    // directly under an arg.
    const Case cases[] = {
        { ".name", { "f" } }, // direct children only
        { "name", { "f", "a", "g", "b" } }, // first step at any depth
        { ".*name", { "f", "a", "g", "b" } },
        { ".args.arg", { "a", "g(b)" } },
        { ".args.*arg", { "a", "g(b)", "b" } },
        { "args.arg.name", { "a", "b" } },
        { "*call.name", { "g" } }, // below the start node, never the node itself
        { "/.call.name", { "f" } },
        { "/.*call", { "f(a, g(b))", "g(b)" } },
        { ".word", {} },
        { "/.word", { "x" } },
        { ".unknown", {} },
        { "", {} },
        { ".", {} },
        { "args..arg", {} },
        { "args.", {} },
        { "*", {} },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Values(c.Pattern, Start), c.Values) << c.Pattern;
}

TEST_F(ParseTreeTest, NestedMatchesComeOnceInTextOrder)
{
    // Both calls reach the inner name through "*call"; it is reported once.
    EXPECT_EQ(Values("/.*call.*name", 0), (std::vector<std::string> { "f", "a", "g", "b" }));
    // The arg nodes below Start are a, g(b) and b, so two calls are used up before B is expected.
    EXPECT_EQ(T.Find("*arg", Start), A);
    ParseSearch search = T.StartSearch("*arg", Start);
    search.FindNext();
    search.FindNext();
    EXPECT_EQ(search.FindNext(), B);
    EXPECT_EQ(search.FindNext(), 0);
    EXPECT_EQ(search.FindNext(), 0);
}

TEST_F(ParseTreeTest, ErrorsAreKeptInOrder)
{
    EXPECT_EQ(T.GetNumErrors(), 0);
    EXPECT_TRUE(T.AllErrorsRepaired());
    // The fields are code, severity, start, length and text. Severity 3 counts as repaired, so the
    // first error keeps the answer true and the second, with severity 1, turns it false.
    T.AddError({ 1, 3, 12, 0, "')' expected" });
    EXPECT_TRUE(T.AllErrorsRepaired());
    T.AddError({ 2, 1, 4, 1, "unexpected text" });
    EXPECT_FALSE(T.AllErrorsRepaired());
    EXPECT_EQ(T.GetError(1).StartPos, 4);
    EXPECT_THROW(T.GetError(2), EListError);
    EXPECT_THROW(T.GetError(-1), EListError);
}

TEST(ParseTree, RollbackDropsAFailedAlternative)
{
    ParseTree t;
    const int item = t.InternSymbol("item");
    const int other = t.InternSymbol("other");
    t.Reset("ab");
    const ParseNodeId start = t.Open(item, 0);
    // Taken with two nodes, no errors and two open entries, the root and start.
    const ParseTree::Mark mark = t.GetMark();
    t.Open(other, 0);
    t.AddLeaf(other, 0, 1);
    t.AddError({ 0, 1, 1, 1, "no" });
    // Drops nodes 3 and 4 and the error, and takes the still open `other` node off the open list,
    // so the next leaf lands under start again.
    t.Rollback(mark);
    const ParseNodeId kept = t.AddLeaf(item, 1, 2);
    t.Finish(ParseStatus::Complete);
    EXPECT_EQ(t.GetNumErrors(), 0);
    EXPECT_EQ(t.GetNumChildren(start), 1);
    EXPECT_EQ(t.GetChild(start, 0), kept);
    // The name is still interned after the rollback, so this shows that the nodes are gone, not
    // the symbol.
    EXPECT_EQ(t.Find("other", t.GetRoot()), 0);
    // Finish closed the start node at the end of the input.
    EXPECT_EQ(t.GetValue(start), "ab");
    EXPECT_EQ(t.Status(), ParseStatus::Complete);
}

TEST(ParseTree, ResetKeepsSymbolIds)
{
    ParseTree t;
    const int id = t.InternSymbol("x");
    t.Reset("new");
    EXPECT_EQ(t.InternSymbol("x"), id);
    EXPECT_EQ(t.GetNumChildren(t.GetRoot()), 0);
    EXPECT_EQ(t.Status(), ParseStatus::Unknown);
}

TEST(ParseTree, LinesOfTheInput)
{
    ParseTree t;
    // The lines start at 0, 3, 6 and 7; the third is empty and there is no fifth.
    t.Reset("ab\ncd\n\nef");
    EXPECT_EQ(t.GetInputLineNumber(0), 1);
    EXPECT_EQ(t.GetInputLineNumber(2), 1); // the line break belongs to its line
    EXPECT_EQ(t.GetInputLineNumber(3), 2);
    EXPECT_EQ(t.GetInputLineNumber(7), 4);
    EXPECT_EQ(t.GetInputLineNumber(-5), 1);
    EXPECT_EQ(t.GetInputLinePos(2), 3);
    EXPECT_EQ(t.GetInputLinePos(3), 6);
    EXPECT_EQ(t.GetInputLinePos(4), 7);
    EXPECT_EQ(t.GetInputLinePos(5), -1);
    EXPECT_EQ(t.GetInputLinePos(0), -1);
}

TEST(ParseTree, DeepTreesAreQueriedWithoutRecursion)
{
    ParseTree t;
    const int level = t.InternSymbol("level");
    const int leaf = t.InternSymbol("leaf");
    constexpr int depth = 200000;
    t.Reset(std::string(depth, 'x'));
    // Each level opens inside the one before and none is closed here, so Finish has to close all
    // 200000 of them.
    for (int i = 0; i < depth; ++i)
        t.Open(level, static_cast<size_t>(i));
    t.AddLeaf(leaf, depth - 1, depth);
    t.Finish(ParseStatus::Complete);
    const ParseNodeId found = t.Find("/.*leaf", 0);
    // The levels take depths 1 to 200000, which puts the leaf one deeper.
    EXPECT_EQ(t.GetNodeDepth(found), depth + 1);
    EXPECT_EQ(t.GetValue(found), "x");
    EXPECT_EQ(t.StartSearch("/.*level", 0).FindNext(), t.GetChild(t.GetRoot(), 0));
}

} // namespace
