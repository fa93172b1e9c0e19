/*
 * Runs tables of short texts through the notation parsers for general names, attributes,
 * operations, classifier roles, objects and messages, and checks the result code, the extracted
 * parts and the first error. A shared template drives one parser object through the accepted texts
 * and then the refused ones, so state left over from an earlier parse would show up as a wrong
 * part. The tests after the tables cover what a table cannot: very long input, a parser without a
 * grammar, and what one Parse call leaves behind for the next.
 */
#include "appcore/notation/attribute_expression_parser.h"
#include "appcore/notation/classifier_role_expression_parser.h"
#include "appcore/notation/general_name_expression_parser.h"
#include "appcore/notation/message_expression_parser.h"
#include "appcore/notation/object_expression_parser.h"
#include "appcore/notation/operation_expression_parser.h"

#include "platform/rtl/exceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Parts = std::vector<std::string>;

// A text that parses, with its code and its parts in field order.
struct Accepted {
    const char* Text;
    // In the tables, 4 goes with a text that needs no repair and 3 with one whose last closing
    // bracket is missing at the end, such as "a : int [0..1".
    int Code;
    // The order must match the list that the test's own partsOf function builds; an absent part is
    // an empty string, so absent and empty look the same here.
    Parts Expected;
};

// A text that does not: the first error's description and where it starts, given as the
// text it starts at (nullptr: at the end of the text).
struct Refused {
    const char* Text;
    const char* Description;
    // The first occurrence in the text counts, so this must be long enough to be found at the
    // right place. In "<<s>> -Order >> x" a plain ">>" would match at 3, while ">> x" matches at
    // 13, where the error starts.
    const char* At;
};

// Parser has to be named at the call: the compiler cannot deduce it from a lambda passed where a
// std::function is expected. The type also needs a default constructor, because a fresh instance
// serves as the picture of "no parts".
template <class Parser>
void CheckGrammar(const std::vector<Accepted>& accepted, const std::vector<Refused>& refused,
    const std::function<Parts(const Parser&)>& partsOf)
{
    // One object is reused for the whole table on purpose. A part that Parse failed to reset would
    // leak from one row into the next and break the comparison there.
    Parser parser;
    for (const Accepted& c : accepted) {
        EXPECT_EQ(parser.Parse(c.Text), c.Code) << '"' << c.Text << '"';
        EXPECT_EQ(partsOf(parser), c.Expected) << '"' << c.Text << '"';
    }
    for (const Refused& c : refused) {
        // A std::string is needed for the find and size calls below; both count bytes, which is
        // the unit the expected position is given in.
        const std::string text = c.Text;
        EXPECT_EQ(parser.Parse(text), PExpressionParser::prInvalid) << '"' << text << '"';
        // A refused text must leave the parser looking as if it had just been constructed. For
        // operations this covers the parameters too, since a leftover parameter would make the
        // list longer than that of the fresh parser.
        EXPECT_EQ(partsOf(parser), partsOf(Parser())) << "no parts for \"" << text << '"';
        // The next checks dereference the optional, which is undefined when it is empty, so this
        // one has to stop. ASSERT leaves CheckGrammar altogether, and the remaining refused rows
        // are then not run.
        ASSERT_TRUE(parser.GetTextError().has_value()) << '"' << text << '"';
        EXPECT_EQ(parser.GetTextError()->Description, c.Description) << '"' << text << '"';
        // A null marker means the error sits at the very end, trailing blanks included: for "o : "
        // that is 4, not 3. A marker that does not occur in the text gives npos, which matches no
        // real position, so a mistyped row fails.
        const size_t at = c.At ? text.find(c.At) : text.size();
        EXPECT_EQ(parser.GetTextError()->StartPos, static_cast<int>(at)) << '"' << text << '"';
    }
}

TEST(GeneralNameExpressionParser, Texts)
{
    // Parts are trimmed but blanks inside a name stay, as in "Place Order". A visibility sign
    // counts at the front of the name only: "+Customer" splits into "+" and "Customer", while the
    // "+" in "x := x + 1" stays in the name. Empty or blank text is a complete text with empty
    // parts, and "<<>>" gives the same empty stereotype as none at all.
    const std::vector<Accepted> accepted = {
        { "Customer", 4, { "", "", "Customer" } },
        { "", 4, { "", "", "" } },
        { "   ", 4, { "", "", "" } },
        { "<<entity>> +Customer", 4, { "entity", "+", "Customer" } },
        { " << entity >>Customer ", 4, { "entity", "", "Customer" } },
        { "#Place Order", 4, { "", "#", "Place Order" } },
        { "~ 주문 처리", 4, { "", "~", "주문 처리" } },
        { "<<a::b>> x", 4, { "a::b", "", "x" } },
        { "x := x + 1", 4, { "", "", "x := x + 1" } },
        { "<<>> name", 4, { "", "", "name" } },
    };
    // An unclosed stereotype is not repaired. In "<<entity Customer" there is no telling where the
    // stereotype was meant to stop, so the error is placed at the end of the text instead of after
    // a guessed word.
    const std::vector<Refused> refused = {
        { "<<entity", "'>>' expected", nullptr },
        { "<<entity Customer", "'>>' expected", nullptr },
        // The text before the error is empty or blank: taking it would clear the name.
        { ">> x", "unexpected text", ">>" },
        { "   >> x", "unexpected text", ">>" },
        // Text left over after complete parts would be dropped unseen.
        { "Order <<tail", "unexpected text", "<<" },
        { "<<s>> -Order >> x", "unexpected text", ">> x" },
    };
    CheckGrammar<PGeneralNameExpressionParser>(accepted, refused, [](const PGeneralNameExpressionParser& p) {
        return Parts { p.GetStereotypeText(), p.GetVisibilityText(), p.GetNameText() };
    });
}

TEST(AttributeExpressionParser, Texts)
{
    // Part order is stereotype, visibility, name, type, multiplicity, ordering, initial value.
    // Empty brackets belong to the type and filled ones are the multiplicity, so "int[][] [1..2]"
    // splits into "int[][]" and "1..2". A double colon does not end a name, the ordering word
    // keeps its case, and the first "=" outside brackets starts a value that runs to the end,
    // further "=" signs included.
    const std::vector<Accepted> accepted = {
        { "count", 4, { "", "", "count", "", "", "", "" } },
        { "<<id>> -count : Integer [0..* ordered] = 0", 4,
            { "id", "-", "count", "Integer", "0..*", "ordered", "0" } },
        { "count: Integer[0..*]", 4, { "", "", "count", "Integer", "0..*", "", "" } },
        { "names : List<Map<K, V>>[1..n unordered]", 4,
            { "", "", "names", "List<Map<K, V>>", "1..n", "unordered", "" } },
        { "buffer : char*[]", 4, { "", "", "buffer", "char*[]", "", "", "" } },
        { "flags [ORDERED]", 4, { "", "", "flags", "", "", "ORDERED", "" } },
        { "x [1, 3..5 sorted]", 4, { "", "", "x", "", "1, 3..5", "sorted", "" } },
        { "이름 : 문자열 = \"홍길동\"", 4, { "", "", "이름", "문자열", "", "", "\"홍길동\"" } },
        { "a = f(x, [1, 2]) = 3", 4, { "", "", "a", "", "", "", "f(x, [1, 2]) = 3" } },
        { "pkg::T : a::B", 4, { "", "", "pkg::T", "a::B", "", "", "" } },
        { "#total cost : unsigned long", 4, { "", "#", "total cost", "unsigned long", "", "", "" } },
        { "= 5", 4, { "", "", "", "", "", "", "5" } },
        { "a : int [0..1", 3, { "", "", "a", "int", "0..1", "", "" } },
        { "a [", 3, { "", "", "a", "", "", "", "" } },
        // Names and types take every character but the notation's delimiters.
        { "e-mail: int[0..1] = 5", 4, { "", "", "e-mail", "int", "0..1", "", "5" } },
        { "a : B-C", 4, { "", "", "a", "B-C", "", "", "" } },
        { "!a", 4, { "", "", "!a", "", "", "", "" } },
        { "-rate% : double", 4, { "", "-", "rate%", "double", "", "", "" } },
        { "ok? : bool = true", 4, { "", "", "ok?", "bool", "", "", "true" } },
        { "주문·번호(임시)! : 문자열-코드", 4, { "", "", "주문·번호(임시)!", "문자열-코드", "", "", "" } },
        { "grid : int[][] [1..2]", 4, { "", "", "grid", "int[][]", "1..2", "", "" } },
        { "f : void(*)(int, char) = 0", 4, { "", "", "f", "void(*)(int, char)", "", "", "0" } },
    };
    // A missing "]" at the end is repaired, but a missing ">" in a type is not. One word may
    // follow the range, so in "[0..1 x y]" the error starts at the second word, "y". In "T[2][3]"
    // the first filled bracket is taken as the multiplicity and the second is left over.
    const std::vector<Refused> refused = {
        { "a :", "type expected", nullptr },
        { "a : [1]", "type expected", "[" },
        { "a : int =", "value expected", nullptr },
        { "a [0..]", "multiplicity expected", "]" },
        { "a : List<int", "'>' expected", nullptr },
        { "<<a>", "'>>' expected", nullptr },
        // An error inside a part refuses the whole text instead of taking what came before.
        { "a : int [0..1 x y]", "']' expected", "y" },
        { "a : f(x]", "unexpected text", "]" },
        // So does text left over after complete parts: taking the parts before it would
        // clear the multiplicity and initial value the text goes on to give.
        { "e-mail: int] = 5", "unexpected text", "]" },
        { "x: T[2][3] = 5", "unexpected text", "[3]" },
        { "a : int ] x", "unexpected text", "]" },
        { "a : int [0..1] junk", "unexpected text", "junk" },
        { "a : b : c", "unexpected text", ": c" },
    };
    CheckGrammar<PAttributeExpressionParser>(accepted, refused, [](const PAttributeExpressionParser& p) {
        return Parts { p.GetStereotypeText(), p.GetVisibilityText(), p.GetNameText(), p.GetTypeText(),
            p.GetMultiplicityText(), p.GetOrderingText(), p.GetInitialValueText() };
    });
}

TEST(OperationExpressionParser, Texts)
{
    // The head parts, then "kind|name|type|default" per parameter.
    auto partsOf = [](const POperationExpressionParser& p) {
        // The four head parts come first and are present even when empty, so a parameter row
        // starts at index 4 of the expected list.
        Parts parts { p.GetStereotypeText(), p.GetVisibilityText(), p.GetNameText(), p.GetReturnTypeText() };
        // Parameters are appended in text order, so a row checks their number as well as their
        // content: "f(a, b" must give exactly the four head parts, "|a||" and "|b||".
        for (int i = 0; i < p.GetParameterCount(); ++i)
            parts.push_back(p.GetParameterKind(i) + "|" + p.GetParameterName(i) + "|" + p.GetParameterType(i)
                + "|" + p.GetParameterDefault(i));
        return parts;
    };
    // A direction word is a kind only when a name follows it: "f(in)" and "f(in: int)" declare a
    // parameter called "in", whereas "IN a" has kind "IN" as written. A parameter has no
    // multiplicity, so "int[10]" stays whole in its type. "operator()" alone is the name
    // "operator" with an empty list; it takes a second pair of brackets, as in "operator()(i: int,
    // j: int)", for the first pair to join the name.
    const std::vector<Accepted> accepted = {
        { "run", 4, { "", "", "run", "" } },
        { "run()", 4, { "", "", "run", "" } },
        { "<<create>> +Order(in id: Long, out items : List<Item>, inout note = \"a, b\") : Boolean", 4,
            { "create", "+", "Order", "Boolean", "in|id|Long|", "out|items|List<Item>|",
                "inout|note||\"a, b\"" } },
        { "f(x: int = g(1, 2), y) : int[]", 4, { "", "", "f", "int[]", "|x|int|g(1, 2)", "|y||" } },
        { "f(in)", 4, { "", "", "f", "", "|in||" } },
        { "f(return r : R, IN a)", 4, { "", "", "f", "", "return|r|R|", "IN|a||" } },
        { "계산(금액: 정수): 정수", 4, { "", "", "계산", "정수", "|금액|정수|" } },
        { "f : void", 4, { "", "", "f", "void" } },
        { "f(a: int", 3, { "", "", "f", "", "|a|int|" } },
        { "f(a, b", 3, { "", "", "f", "", "|a||", "|b||" } },
        { "f(a = g(1)", 3, { "", "", "f", "", "|a||g(1)" } },
        // A bracket inside a value is no reason to refuse a list left open at the end as long
        // as it takes nothing that would have been a later part.
        { "f(a = max(1, 2), b", 3, { "", "", "f", "", "|a||max(1, 2)", "|b||" } },
        { "f(a = g(1) + 2", 3, { "", "", "f", "", "|a||g(1) + 2" } },
        { "f(a = \"(1, b)\"", 3, { "", "", "f", "", "|a||\"(1, b)\"" } },
        { "f(a: int[2]", 3, { "", "", "f", "", "|a|int[2]|" } },
        // A bracket in a type that cannot have taken the list's closer.
        { "f(a: Map(int)", 3, { "", "", "f", "", "|a|Map(int)|" } },
        { "*f()", 4, { "", "", "*f", "" } },
        { "op(a: int[10], b): bool", 4, { "", "", "op", "bool", "|a|int[10]|", "|b||" } },
        { "operator==(o: T): bool", 4, { "", "", "operator==", "bool", "|o|T|" } },
        { "operator()(i: int, j: int)", 4, { "", "", "operator()", "", "|i|int|", "|j|int|" } },
        { "operator[](i)", 4, { "", "", "operator[]", "", "|i||" } },
        { "operator<<(out os: ostream&)", 4, { "", "", "operator<<", "", "out|os|ostream&|" } },
        { "operator()", 4, { "", "", "operator", "" } },
        { "is-valid?(in x-1: Map<K, V>, y%) : 결과-값", 4,
            { "", "", "is-valid?", "결과-값", "in|x-1|Map<K, V>|", "|y%||" } },
        { "f(cb: void(*)(int) = nullptr)", 4, { "", "", "f", "", "|cb|void(*)(int)|nullptr" } },
        { "f(in: int)", 4, { "", "", "f", "", "|in|int|" } },
    };
    // One missing closer at the end can be repaired, two cannot: "f(a = g(1)" is accepted with 3,
    // but "f(a = g(1" is refused. In a type "<" opens a bracket, so in "f(a: x<y)" the ")" arrives
    // while "<" is still open. With "= (1): Boolean" the inner bracket pairs with the sole ")",
    // and the return type would end up inside the default value.
    const std::vector<Refused> refused = {
        { "f(a,)", "parameter expected", ")" },
        { "f(a: )", "type expected", ")" },
        { "f(a = )", "value expected", ")" },
        { "f(a = g(1", "closing bracket or quote expected", nullptr },
        { "f(a = ])", "unexpected text", "]" },
        { "f(a) :", "type expected", nullptr },
        { "f(: int)", "name expected", ":" },
        { "f(a: int], b)", "unexpected text", "]" },
        { "f(a: x<y)", "unexpected text", ")" },
        { "f(a) : int ) x", "unexpected text", ") x" },
        { "f(a) x", "unexpected text", "x" },
        // A bracket opened inside a parameter that took the list's closer, and with it later
        // parameters or the return type, is refused where it opens, not repaired at the end.
        { "pay(amount: Real = (1, b: Integer)", "bracket swallows what follows", "(1" },
        { "pay(amount: Real = (1): Boolean", "bracket swallows what follows", "(1" },
        { "f(a, b = g(1, c)", "bracket swallows what follows", "(1" },
        { "f(a: List(K, b: V)", "bracket swallows what follows", "(K" },
        // A parameter's name holds no bracket, quote or colon, closed or not: the name would
        // hold what was meant as its type, or the type the rest of a quote.
        { "pay((a: int))", "bracket, quote or colon in a name", "(a" },
        { "pay(\"a: int\")", "bracket, quote or colon in a name", "\"a" },
        { "pay(<a: int>)", "bracket, quote or colon in a name", "<a" },
        { "pay('a: int')", "bracket, quote or colon in a name", "'a" },
        { "pay(x, a>: int)", "bracket, quote or colon in a name", ">" },
        { "pay(a[2]: int)", "bracket, quote or colon in a name", "[2" },
        { "pay(in {a}: int)", "bracket, quote or colon in a name", "{a" },
        { "f(a, b[2]", "bracket, quote or colon in a name", "[2" },
        { "f(a(1, b: V)", "bracket, quote or colon in a name", "(1" },
        { "op((a: int)", "bracket, quote or colon in a name", "(a" },
        { "m(a: List = [1, 2], b: S = \"s\", (c: C)", "bracket, quote or colon in a name", "(c" },
        { "f(in (a)", "bracket, quote or colon in a name", "(a" },
        { "f(a::b(c)", "bracket, quote or colon in a name", "(c" },
    };
    // No wrapper lambda is needed here, because partsOf already has the signature that
    // CheckGrammar expects.
    CheckGrammar<POperationExpressionParser>(accepted, refused, partsOf);
}

TEST(ClassifierRoleExpressionParser, Texts)
{
    // A slash before the name is accepted and dropped, so "/r : Order" and "r: Order" give the
    // same parts, and "/" alone gives four empty ones. After the colon a sign has no special
    // meaning: "+Order" is the classifier's text, not a visibility.
    const std::vector<Accepted> accepted = {
        { "/r : Order", 4, { "", "", "r", "Order" } },
        { "r: Order", 4, { "", "", "r", "Order" } },
        { ": Order", 4, { "", "", "", "Order" } },
        { "<<boundary>> -/Shop Front : 상점", 4, { "boundary", "-", "Shop Front", "상점" } },
        { "r", 4, { "", "", "r", "" } },
        { "/", 4, { "", "", "", "" } },
        { "r : +Order", 4, { "", "", "r", "+Order" } },
        { "@r-1 : Or?der", 4, { "", "", "@r-1", "Or?der" } },
    };
    // The colon promises a classifier, so a text that stops after it is refused instead of being
    // read as a bare name. The marker is ": X" and not ":" because the first colon in these rows
    // is a valid one.
    const std::vector<Refused> refused = {
        { "r :", "classifier name expected", nullptr },
        { "r : : X", "classifier name expected", ": X" },
        { "r : Order : X", "unexpected text", ": X" },
    };
    CheckGrammar<
        PClassifierRoleExpressionParser>(accepted, refused, [](const PClassifierRoleExpressionParser& p) {
        return Parts { p.GetStereotypeText(), p.GetVisibilityText(), p.GetNameText(), p.GetClassifierText() };
    });
}

TEST(ObjectExpressionParser, Texts)
{
    // Unlike the classifier role grammar, a leading slash has no meaning here and stays in the
    // name, as "/o" shows. A "#" is a visibility at the front only; in "주문#1" it is part of the
    // name.
    const std::vector<Accepted> accepted = {
        { "o : Order", 4, { "", "", "o", "Order" } },
        { "<<x>> #o", 4, { "x", "#", "o", "" } },
        { ":주문", 4, { "", "", "", "주문" } },
        { "/o : Order", 4, { "", "", "/o", "Order" } },
        { "주문#1 : 주문-A", 4, { "", "", "주문#1", "주문-A" } },
    };
    // The classifier may hold blanks, so "Order extra" is read as one name and the error starts at
    // the second colon, not at "extra".
    const std::vector<Refused> refused = {
        { "o : ", "classifier name expected", nullptr },
        { "o : Order extra : x", "unexpected text", ": x" },
    };
    CheckGrammar<PObjectExpressionParser>(accepted, refused, [](const PObjectExpressionParser& p) {
        return Parts { p.GetStereotypeText(), p.GetVisibilityText(), p.GetNameText(), p.GetClassifierText() };
    });
}

TEST(MessageExpressionParser, Texts)
{
    // The parts are listed as stereotype, name, arguments, iteration, branch, return, which is not
    // the order they are written in. Messages have no visibility, so "+op" is a name. Arguments
    // stay one string with their inner brackets, and a bracket inside quotes does not close the
    // list: the arguments of op("a)") are the quoted text "a)".
    const std::vector<Accepted> accepted = {
        { "foo", 4, { "", "foo", "", "", "", "" } },
        { "<<call>> *[i := 1..n][x > 0] r := op(a, (b))", 4,
            { "call", "op", "a, (b)", "i := 1..n", "x > 0", "r" } },
        { "[ready] go()", 4, { "", "go", "", "", "ready", "" } },
        { "*[all]", 4, { "", "", "", "all", "", "" } },
        { "op(\"a)\")", 4, { "", "op", "\"a)\"", "", "", "" } },
        { "결과 := 조회(번호)", 4, { "", "조회", "번호", "", "", "결과" } },
        { "op(x", 3, { "", "op", "x", "", "", "" } },
        { "[x] op(g(a) + 1", 3, { "", "op", "g(a) + 1", "", "x", "" } },
        { "+op", 4, { "", "+op", "", "", "", "" } },
        { "r-1 := get-item?(x)", 4, { "", "get-item?", "x", "", "", "r-1" } },
        // Nameless messages keep their return and arguments.
        { "(x)", 4, { "", "", "x", "", "", "" } },
        { "*[k] r := (y, z)", 4, { "", "", "y, z", "k", "", "r" } },
        // A C++ operator called keeps its symbols.
        { "operator[](i)", 4, { "", "operator[]", "i", "", "", "" } },
        { "s := operator<<(x)", 4, { "", "operator<<", "x", "", "", "s" } },
    };
    // Two descriptions tell apart how an iteration or branch clause was left open. In "*[a[1]
    // op()" the only "]" closes the inner bracket and "op()" would fall into the clause, so the
    // error points at "[1]". In "*[a[1]" nothing follows that could be swallowed, so it points at
    // the outer "[a". Missing closers are repaired just for the arguments of a named message, as
    // in "op(x".
    const std::vector<Refused> refused = {
        { "op(x]", "unexpected text", "]" },
        { "* op", "'[' expected", "op" },
        { "r := ", "name expected", nullptr },
        { ":= op", "name expected", ":=" },
        { "op(\"x)", "closing bracket or quote expected", nullptr },
        { "op(x) junk", "unexpected text", "junk" },
        // A clause left open whose inner bracket took its closer and the parts after it.
        { "*[a[1] op()", "bracket swallows what follows", "[1]" },
        { "[x[1] > 0", "bracket swallows what follows", "[1]" },
        { "*[i][x[2] op", "bracket swallows what follows", "[2]" },
        // The name follows the clauses: a clause left open at the end would hold it.
        { "[x > 1 foo(a)", "bracket left open", "[x" },
        { "*[i foo(a)", "bracket left open", "[i" },
        { "*[i := 1..n 1.2: r := m(x, y)", "bracket left open", "[i" },
        { "*[i", "bracket left open", "[i" },
        { "*[a[1]", "bracket left open", "[a" },
        { "*[i][x", "bracket left open", "[x" },
        // A message's name holds no bracket, quote or colon; nor are the arguments of a nameless
        // message repaired, whose bracket left open would have been part of its name.
        { "[x] r := (foo(a)", "bracket left open", "(foo" },
        { "(foo(a)", "bracket left open", "(foo" },
        { "r := (x", "bracket left open", "(x" },
        { "[x] r := (foo(a", "closing bracket or quote expected", nullptr },
        { "foo[1](a)", "bracket, quote or colon in a name", "[1" },
        { "x] foo", "bracket, quote or colon in a name", "]" },
        { "\"foo\"(a)", "bracket, quote or colon in a name", "\"foo" },
        { "r := 'foo'", "bracket, quote or colon in a name", "'foo" },
        { "1.2: m(x)", "bracket, quote or colon in a name", ": m" },
        { "[x] <foo>", "bracket, quote or colon in a name", "<foo" },
        { "{a} foo(x)", "bracket, quote or colon in a name", "{a" },
    };
    // There is no visibility part in this list, so its rows have six entries where an attribute
    // row has seven.
    CheckGrammar<PMessageExpressionParser>(accepted, refused, [](const PMessageExpressionParser& p) {
        return Parts { p.GetStereotypeText(), p.GetNameText(), p.GetArgumentsText(), p.GetIterationText(),
            p.GetBranchText(), p.GetReturnText() };
    });
}

// Joins count copies of piece with nothing between them; a count of 0 gives an empty string.
std::string Repeat(const std::string& piece, size_t count)
{
    std::string text;
    for (size_t i = 0; i < count; ++i)
        text += piece;
    return text;
}

TEST(ExpressionParser, LongTextsAreGradedWithoutRecursion)
{
    // 64 KB of nesting and repetition: brackets are counted, never recursed into.
    constexpr size_t n = 64 * 1024;
    // With n = 65536, n / 3 is 21845 copies of "a, ", and the final "z" makes 21846 parameters,
    // which is where the + 1 below comes from. The closing piece matters: a list ending in a comma
    // would be refused with "parameter expected".
    POperationExpressionParser operation;
    EXPECT_EQ(operation.Parse("f(" + Repeat("a, ", n / 3) + "z)"), PExpressionParser::prClean);
    EXPECT_EQ(operation.GetParameterCount(), static_cast<int>(n / 3) + 1);
    // Far more than one closer is missing in this text and the next, so neither can be repaired
    // and both must be refused.
    EXPECT_EQ(operation.Parse("f(a = " + std::string(n, '(')), PExpressionParser::prInvalid);
    EXPECT_EQ(operation.Parse("f(a: " + std::string(n, '<')), PExpressionParser::prInvalid);
    PAttributeExpressionParser attribute;
    EXPECT_EQ(attribute.Parse("a [" + Repeat("1..2, ", n / 6) + "3]"), PExpressionParser::prClean);
    // An attribute's initial value runs to the end of the text without its brackets having to
    // balance, so the same kind of input that an operation's default value refuses is clean here.
    EXPECT_EQ(attribute.Parse("a = " + std::string(n, '[')), PExpressionParser::prClean);
    PMessageExpressionParser message;
    EXPECT_EQ(message.Parse("*[" + std::string(n, '[')), PExpressionParser::prInvalid);
    // An even number of quotes pairs up into 32768 empty strings, which leaves just the ")"
    // missing, and that is repaired. This depends on n being even: an odd count would leave a
    // quote open, and the message table shows such a text refused.
    EXPECT_EQ(message.Parse("m(" + std::string(n, '"')), PExpressionParser::prRepaired);
    PGeneralNameExpressionParser general;
    EXPECT_EQ(general.Parse(Repeat("<<", n)), PExpressionParser::prInvalid);
    EXPECT_EQ(general.Parse(Repeat("x ", n)), PExpressionParser::prClean);
    // The 2 * n characters end in a blank, which is trimmed from the name, hence one less.
    EXPECT_EQ(general.GetNameText().size(), 2 * n - 1);
}

// A parser whose grammar could not be loaded.
class UnloadedParser : public PExpressionParser {
public:
    // The null passed to the base class stands for a missing grammar, and the test below relies on
    // it to make IsGrammarLoaded return false.
    UnloadedParser()
        : PExpressionParser(nullptr)
    {
    }

protected:
    // Ties the address of the field to fill to the path of its node. One real entry is enough to
    // let the test see that the name stays empty when nothing can be parsed.
    std::vector<PPartPath> GetPartPaths() override { return { { &FNameText, ".name" } }; }
};

TEST(ExpressionParser, WithoutGrammarEveryTextIsCodeZero)
{
    UnloadedParser parser;
    EXPECT_FALSE(parser.IsGrammarLoaded());
    EXPECT_EQ(parser.Parse("name"), PExpressionParser::prNotLoaded);
    // Empty text is clean for a loaded parser, so this shows that the missing grammar is reported
    // before the text itself is considered.
    EXPECT_EQ(parser.Parse(""), PExpressionParser::prNotLoaded);
    EXPECT_EQ(parser.GetNameText(), "");
}

TEST(ExpressionParser, EachParseStartsFromEmptyParts)
{
    POperationExpressionParser parser;
    // The text fills stereotype, parameters and return type, so the parse of an empty text further
    // down has something to clear.
    ASSERT_EQ(parser.Parse("<<s>> f(a, b, c) : int"), PExpressionParser::prClean);
    EXPECT_EQ(parser.GetParameterCount(), 3);
    EXPECT_EQ(parser.GetParameterName(2), "c");
    // Three parameters have the indexes 0 to 2; the first index past them throws instead of
    // returning an empty string.
    EXPECT_THROW(parser.GetParameterName(3), EListError);
    EXPECT_EQ(parser.Parse(""), PExpressionParser::prClean);
    EXPECT_EQ(parser.GetParameterCount(), 0);
    EXPECT_EQ(parser.GetStereotypeText(), "");
    EXPECT_EQ(parser.GetReturnTypeText(), "");
    EXPECT_FALSE(parser.GetTextError().has_value());
    // A repaired text still carries an error, with severity 3, although its parts are usable.
    // Callers therefore cannot take the presence of an error as a refusal and have to look at the
    // result code.
    ASSERT_EQ(parser.Parse("f(a"), PExpressionParser::prRepaired);
    EXPECT_EQ(parser.GetTextError()->Severity, 3);
    // The tree is available after a repair as well, and the first child of its root carries the
    // label of the grammar's rule.
    EXPECT_EQ(
        parser.GetParseTree().GetLabel(parser.GetParseTree().GetChild(parser.GetParseTree().GetRoot(), 0)),
        "operation_expression");
}

// The parts of the last clean parse do not survive a refused one, and the error tells where
// the text went wrong in the whole text's tree.
TEST(ExpressionParser, TextLeftOverIsRefusedWhereItStarts)
{
    PAttributeExpressionParser parser;
    // This fills name, type and initial value first; without it the checks for empty strings at
    // the end would pass even if a refused parse left old parts in place.
    ASSERT_EQ(parser.Parse("e-mail : int[0..1] = 5"), PExpressionParser::prClean);
    ASSERT_EQ(parser.Parse("e-mail : int] = 5"), PExpressionParser::prInvalid);
    EXPECT_EQ(parser.GetParseTree().GetInput(), "e-mail : int] = 5");
    // Counted from 0 in the whole text: "e-mail" takes 0 to 5, the colon is at 7, "int" takes 9 to
    // 11, and the stray bracket is at 12. Severity 2 marks the refusal, against 3 for a repair.
    EXPECT_EQ(parser.GetTextError()->StartPos, 12);
    EXPECT_EQ(parser.GetTextError()->Severity, 2);
    EXPECT_EQ(parser.GetNameText(), "");
    EXPECT_EQ(parser.GetTypeText(), "");
    EXPECT_EQ(parser.GetInitialValueText(), "");
}

} // namespace
