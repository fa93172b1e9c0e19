#include "addins/petal_import/messages/ilvaset_messages.h"
#include "addins/petal_import/petal/petal_lexer.h"
#include "addins/petal_import/tests/petal_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace ilvaset {
namespace {

using testing::PetalFile;
using testing::TParsed;

// Goes from a property through its value node and the literal wrapper to the node that holds the
// data. The cast is unchecked, so the caller must know that the property holds a literal and not a
// list or an object. The index is the storage index, where 0 is the property written last.
NLiteralChild* LiteralOf(const NObject& object, int index)
{
    NNode* value = object.GetProperty(index)->GetValue();
    return static_cast<NLiteral*>(value->GetChild())->GetChild();
}

TEST(PetalLexerTest, TokensOfEveryKind)
{
    // Inside the string token a backslash before a quote gives the quote, and a double backslash
    // gives one. The two bar lines merge into one token although blanks stand before the second
    // bar; the x on the third line has no bar, so it ends that token and is a word of its own.
    TPetalLexer lexer("( ) , word_1 -12 3.5e2 @42 \"a \\\"q\\\" \\\\ b\" |one\n  |two\n x");
    const std::vector<std::pair<TPetalToken, std::string>> expected { { TPetalToken::LeftParen, "" },
        { TPetalToken::RightParen, "" }, { TPetalToken::Comma, "" }, { TPetalToken::Word, "word_1" },
        { TPetalToken::Number, "-12" }, { TPetalToken::Number, "3.5e2" }, { TPetalToken::Tag, "42" },
        { TPetalToken::String, "a \"q\" \\ b" }, { TPetalToken::MultiString, "one\r\ntwo" },
        { TPetalToken::Word, "x" }, { TPetalToken::End, "" } };
    for (const auto& [token, text] : expected) {
        EXPECT_EQ(lexer.Next(), token) << text;
        // An empty expected text means that GetText is not compared for this token, as for
        // brackets, commas and the end.
        if (!text.empty()) {
            EXPECT_EQ(lexer.GetText(), text);
        }
    }
}

TEST(PetalLexerTest, ErrorsEndTheScan)
{
    // Error comes once and End follows, even where text is left, as after "12abc", so a caller
    // that loops until End stops. The second text shows that a quoted string may not run over a
    // line end, although a closing quote follows on the next line.
    for (const char* text : { "\"open", "\"open\nnext\"", "@x", "#", "12abc", "-" }) {
        TPetalLexer lexer(text);
        EXPECT_EQ(lexer.Next(), TPetalToken::Error) << text;
        EXPECT_EQ(lexer.Next(), TPetalToken::End) << text;
    }
}

TEST(PetalParserTest, ObjectKeepsNamesTagAndPropertiesInReverseOrder)
{
    // The name a is written twice, with 1 and with 4, to show that duplicates are kept. Storage
    // runs from the last property to the first, so index 0 holds a = 4 and index 3 holds a = 1.
    TParsed parsed(PetalFile("(object Design \"first\" \"\" @12\n  a 1\n  b 2\n  c 3\n  a 4)"));
    ASSERT_TRUE(parsed.Ok) << (parsed.Errors.empty() ? "" : parsed.Errors[0]);
    const NObject& design = parsed.Design();
    EXPECT_EQ(design.GetTypeName(), "Design");
    ASSERT_EQ(design.NameCount(), 2);
    EXPECT_EQ(design.GetName(0), "first");
    EXPECT_EQ(design.GetName(1), "");
    EXPECT_EQ(design.GetTag(), 12);
    ASSERT_EQ(design.PropertyCount(), 4);
    const std::vector<std::pair<std::string, int>> stored { { "a", 4 }, { "c", 3 }, { "b", 2 }, { "a", 1 } };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(design.GetProperty(i)->GetName(), stored[static_cast<size_t>(i)].first);
        EXPECT_EQ(
            static_cast<NInteger*>(LiteralOf(design, i))->GetValue(), stored[static_cast<size_t>(i)].second);
    }
    // A lookup by name takes the match with the lowest index, so the value written last wins: 4,
    // not 1.
    EXPECT_EQ(RPetalReader::ReadInteger(design, "a"), 4);
    // Valid indexes are 0 to 3; the first one past the end throws.
    EXPECT_THROW(design.GetProperty(4), EListError);
    // The header object is counted along with the design, which makes 2.
    EXPECT_EQ(parsed.Builder.GetObjectCount(), 2);
}

TEST(PetalParserTest, ObjectWithoutNamesOrTag)
{
    TParsed parsed(PetalFile("(object Design)"));
    ASSERT_TRUE(parsed.Ok);
    EXPECT_EQ(parsed.Design().NameCount(), 0);
    EXPECT_EQ(parsed.Design().GetTag(), 0);
    EXPECT_EQ(parsed.Design().PropertyCount(), 0);
}

TEST(PetalParserTest, EveryLiteralKind)
{
    // What follows an opening bracket decides the kind: a number starts a location, a string
    // starts a tuple, and the words value, list and object name theirs.
    TParsed parsed(PetalFile("(object Design\n"
                             "  b1 TRUE\n  b2 false\n"
                             "  v (value cardinality \"0..n\")\n"
                             "  vm (value Text\n|line one\n|line two\n)\n"
                             "  loc (-10, 20)\n"
                             "  tup (\"Arial\" 12)\n"
                             "  tag @7\n"
                             "  s \"plain\"\n"
                             "  ms \n|L1\n|L2\n|L3\n"
                             "  one \n|only\n"
                             "  f 0.25\n  f2 -1.5e1\n"
                             "  i -42\n"
                             "  l (list Points (1, 2) (3, 4) \"x\")\n"
                             "  o (object Font size 9))"));
    ASSERT_TRUE(parsed.Ok) << (parsed.Errors.empty() ? "" : parsed.Errors[0]);
    const NObject& d = parsed.Design();
    EXPECT_TRUE(RPetalReader::ReadBoolean(d, "b1"));
    EXPECT_FALSE(RPetalReader::ReadBoolean(d, "b2"));
    EXPECT_EQ(RPetalReader::ReadValue(d, "v"), "0..n");
    EXPECT_EQ(RPetalReader::ReadValue(d, "vm"), "line one\r\nline two");
    EXPECT_EQ(RPetalReader::ReadLocation(d, "loc").X, -10);
    EXPECT_EQ(RPetalReader::ReadLocation(d, "loc").Y, 20);
    // Asking FindProperty for the kind Tuple is what makes the unchecked casts valid. The tuple
    // sits two steps below the value, since the literal wrapper lies between.
    const auto* tuple = static_cast<NTuple*>(static_cast<NLiteral*>(
        RPetalReader::FindProperty(d, "tup", TPetalValueKind::Tuple)->GetValue()->GetChild())
                                                 ->GetChild());
    EXPECT_EQ(tuple->GetText(), "Arial");
    EXPECT_EQ(tuple->GetNumber(), 12);
    // With the kind None the lookup goes by name alone, here and for "i" further down.
    EXPECT_EQ(
        RPetalReader::TagOfProperty(d, *RPetalReader::FindProperty(d, "tag", TPetalValueKind::None)), 7);
    EXPECT_EQ(RPetalReader::ReadString(d, "s"), "plain");
    // Lines of a multi-line string are joined with the program's line break, CR LF.
    EXPECT_EQ(RPetalReader::ReadString(d, "ms"), "L1\r\nL2\r\nL3");
    EXPECT_EQ(RPetalReader::ReadString(d, "one"), "only");
    EXPECT_DOUBLE_EQ(RPetalReader::ReadFloat(d, "f"), 0.25);
    EXPECT_DOUBLE_EQ(RPetalReader::ReadFloat(d, "f2"), -15.0);
    EXPECT_EQ(RPetalReader::ReadInteger(d, "i"), -42);
    // List items keep the order of the file, unlike properties: item 1 is (3, 4), so its X is 3.
    const NList& list = RPetalReader::ReadList(d, "l");
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.GetItem(0)->GetChild()->GetKind(), TPetalValueKind::Location);
    EXPECT_EQ(
        static_cast<NLocation*>(static_cast<NLiteral*>(list.GetItem(1)->GetChild())->GetChild())->GetX(), 3);
    EXPECT_EQ(list.GetItem(2)->GetChild()->GetKind(), TPetalValueKind::String);
    EXPECT_EQ(RPetalReader::ReadObject(d, "o").GetTypeName(), "Font");
    // A lookup is by name and kind: the wrong kind counts as absent.
    EXPECT_FALSE(RPetalReader::HasProperty(d, "i", TPetalValueKind::String));
    // There are two different failures: asking for a string named "i" finds nothing, while finding
    // "i" by name alone succeeds and the reading of its integer as a string then fails on the
    // type.
    EXPECT_THROW(RPetalReader::ReadString(d, "i"), EPropertyNotFound);
    EXPECT_THROW(
        RPetalReader::StringOfProperty(d, *RPetalReader::FindProperty(d, "i", TPetalValueKind::None)),
        EInvalidPropertyType);
}

TEST(PetalParserTest, DepthsGrowDownwards)
{
    TParsed parsed(PetalFile("(object Design l (list x (object Class a 1)))"));
    ASSERT_TRUE(parsed.Ok);
    const NObject& design = parsed.Design();
    // The checks follow one path from the design down to the inner object's property. They compare
    // neighbours only, so the depth numbers themselves may change as long as they grow at each
    // step.
    const NProperty& property = *design.GetProperty(0);
    const NList& list = *static_cast<NList*>(property.GetValue()->GetChild());
    const NObject& item = *static_cast<NObject*>(list.GetItem(0)->GetChild());
    EXPECT_LT(design.GetDepth(), property.GetDepth());
    EXPECT_LT(property.GetDepth(), list.GetDepth());
    EXPECT_LT(list.GetDepth(), list.GetItem(0)->GetDepth());
    EXPECT_LT(list.GetItem(0)->GetDepth(), item.GetDepth());
    EXPECT_LT(item.GetDepth(), item.GetProperty(0)->GetDepth());
}

TEST(PetalParserTest, TextsAreDecodedFromTheCharSet)
{
    struct Case {
        int CharSet;
        std::string Bytes;
        std::string Utf8;
    };
    const std::vector<Case> cases {
        { 0, "caf\xE9 \x80", "caf\xC3\xA9 \xE2\x82\xAC" },
        { 129, "\xC7\xD1\xB1\xDB", "\xED\x95\x9C\xEA\xB8\x80" }, // 한글
        { 134, "\xD6\xD0\xCE\xC4", "\xE4\xB8\xAD\xE6\x96\x87" }, // 中文
        { 204, "\xCC\xE8\xF0", "\xD0\x9C\xD0\xB8\xD1\x80" }, // Мир
    };
    for (const Case& c : cases) {
        // The same bytes go in as an object name, a quoted string, a bar line and a value text, so
        // a place that skips the decoding shows up by itself.
        TParsed parsed(PetalFile("(object Design \"" + c.Bytes + "\" s \"" + c.Bytes + "\" m\n|" + c.Bytes
                + "\n v (value T \"" + c.Bytes + "\"))",
            c.CharSet));
        ASSERT_TRUE(parsed.Ok) << c.CharSet;
        EXPECT_EQ(parsed.Builder.GetCharSet(), c.CharSet);
        EXPECT_EQ(parsed.Design().GetName(0), c.Utf8) << c.CharSet;
        EXPECT_EQ(RPetalReader::ReadString(parsed.Design(), "s"), c.Utf8) << c.CharSet;
        EXPECT_EQ(RPetalReader::ReadString(parsed.Design(), "m"), c.Utf8) << c.CharSet;
        EXPECT_EQ(RPetalReader::ReadValue(parsed.Design(), "v"), c.Utf8) << c.CharSet;
    }
    // The header's own texts are decoded too, once its charSet is known.
    TParsed header("(object Petal _written \"\xC7\xD1\" charSet 129)\n(object Design)");
    ASSERT_TRUE(header.Ok);
    // The text stands before charSet in the header, so it cannot have been decoded with the right
    // code page at the moment it was scanned.
    EXPECT_EQ(RPetalReader::ReadString(*header.Builder.GetHeader().GetObject(), "_written"), "\xED\x95\x9C");
    // A byte the code page does not map becomes U+FFFD.
    TParsed unmapped(PetalFile("(object Design s \"a\x81z\")"));
    EXPECT_EQ(RPetalReader::ReadString(unmapped.Design(), "s"), "a\xEF\xBF\xBDz");
}

TEST(PetalParserTest, ProgressReportsPositionsUpToTheLength)
{
    // The design must be long enough for many reports; 500 classes give the bounds below something
    // to measure.
    std::string design = "(object Design l (list x";
    for (int i = 0; i < 500; ++i)
        design += " (object Class \"C" + std::to_string(i) + "\" quid \"Q\")";
    design += "))";
    const std::string text = PetalFile(design);
    RPetalASTBuilder builder;
    std::vector<std::pair<int32_t, int32_t>> progress;
    builder.OnProgress
        = [&](RPetalASTBuilder&, int32_t position, int32_t maximum, const std::string& message) {
              progress.emplace_back(position, maximum);
              EXPECT_EQ(message, Msg(TIlvasetMessage::MSG_ON_PARSING));
          };
    ASSERT_TRUE(builder.BuildSyntaxTreeFromText(text));
    // This must stop the test when it fails, since back() on an empty vector is undefined.
    ASSERT_GE(progress.size(), 10u);
    EXPECT_LE(progress.size(), 110u);
    for (size_t i = 1; i < progress.size(); ++i)
        EXPECT_LT(progress[i - 1].first, progress[i].first);
    EXPECT_EQ(progress.back().first, static_cast<int32_t>(text.size()));
    EXPECT_EQ(progress.back().second, static_cast<int32_t>(text.size()));
}

// Malformed input: a clear error with line and column, no tree, no crash.
TEST(PetalParserTest, SyntaxErrorsStopWithLineAndColumn)
{
    struct Case {
        const char* Name;
        std::string Text;
        int Line;
        int Column;
        const char* Words;
    };
    const std::string header = "(object Petal version 47 charSet 0)\n";
    // The position is that of the token that does not fit. In "(object Design a 1))" the bracket
    // closing the design is column 19, so the extra one is column 20. An unterminated string is
    // reported at its opening quote, and a missing bracket where the text ends.
    const std::vector<Case> cases {
        { "missing closing bracket", header + "(object Design\n  a (list x (object Class\n", 4, 1,
            "\")\" closing the object is missing" },
        { "extra closing bracket", header + "(object Design a 1))\n", 2, 20, "after the design" },
        { "unterminated string", header + "(object Design\n  s \"open\n  t 1)", 3, 5, "closing quote" },
        { "no design part", header, 2, 1, "design object is missing" },
        { "empty file", "", 1, 1, "header object is missing" },
        { "header is no object", "(list x)\n(object Design)", 1, 2, "must be one object" },
        { "type name missing", header + "(object \"x\")", 2, 9, "type name" },
        { "stray character", header + "(object Design a #)", 2, 18, "unexpected character" },
        { "value missing", header + "(object Design a )", 2, 18, "value expected" },
        { "bad location", header + "(object Design a (1 2))", 2, 21, "\",\"" },
        { "tuple without number", header + "(object Design a (\"x\" y))", 2, 23, "number expected" },
        { "unknown bracket word", header + "(object Design a (thing 1))", 2, 19, "\"object\", \"list\"" },
        { "three parts", header + "(object Design)\n(object Design)", 3, 1, "after the design" },
    };
    for (const Case& c : cases) {
        TParsed parsed(c.Text);
        EXPECT_FALSE(parsed.Ok) << c.Name;
        ASSERT_NE(parsed.Builder.GetSyntaxError(), nullptr) << c.Name;
        const TPetalSyntaxError& error = *parsed.Builder.GetSyntaxError();
        EXPECT_EQ(error.Line, c.Line) << c.Name << ": " << error.Description;
        EXPECT_EQ(error.Column, c.Column) << c.Name << ": " << error.Description;
        EXPECT_NE(error.Description.find(c.Words), std::string::npos) << c.Name << ": " << error.Description;
        ASSERT_EQ(parsed.Errors.size(), 1u) << c.Name;
        // The message handed to OnError is built from the same line, column and description that
        // GetSyntaxError gives, so the two must not drift apart.
        EXPECT_EQ(parsed.Errors[0],
            FormatMsg(TIlvasetMessage::ERR_PETAL_SYNTAX, { error.Line, error.Column, error.Description }));
        // Even a header that was read in full is dropped when the design fails.
        EXPECT_EQ(parsed.Builder.GetHeader().GetObject(), nullptr) << c.Name;
        EXPECT_EQ(parsed.Builder.GetDesign().GetObject(), nullptr) << c.Name;
    }
}

TEST(PetalParserTest, DeepNestingIsRefused)
{
    // None of the 100000 lists is closed, so the nesting error has to come before the one for a
    // missing bracket, and before recursion that deep could exhaust the stack.
    std::string deep = "(object Design a ";
    for (int i = 0; i < 100000; ++i)
        deep += "(list x ";
    TParsed parsed(PetalFile(deep));
    EXPECT_FALSE(parsed.Ok);
    ASSERT_NE(parsed.Builder.GetSyntaxError(), nullptr);
    EXPECT_NE(parsed.Builder.GetSyntaxError()->Description.find("nesting"), std::string::npos);

    // Nesting just inside the limit is read.
    std::string fits = "(object Design a ";
    // The design object is a level too: kMaxNesting - 2 lists and the design make kMaxNesting - 1
    // open brackets. The closing line below must match that count, one bracket per list and one
    // for the design.
    for (int i = 0; i < RPetalASTBuilder::kMaxNesting - 2; ++i)
        fits += "(list x ";
    fits += std::string(RPetalASTBuilder::kMaxNesting - 2, ')') + ")";
    EXPECT_TRUE(TParsed(PetalFile(fits)).Ok);
}

TEST(PetalParserTest, HugeStringIsRefusedWithoutReadingOn)
{
    // This is 50 MB in a single string, well over the limit of 16 MB.
    const std::string huge(50u << 20, 'x');
    TParsed parsed(PetalFile("(object Design s \"" + huge + "\")"));
    EXPECT_FALSE(parsed.Ok);
    ASSERT_NE(parsed.Builder.GetSyntaxError(), nullptr);
    EXPECT_EQ(parsed.Builder.GetSyntaxError()->Line, 6);
    EXPECT_NE(parsed.Builder.GetSyntaxError()->Description.find("16 MB"), std::string::npos);

    // Each bar line is 9 MB and would pass alone; together they make 18 MB, so the limit has to
    // hold for the joined text.
    TParsed lines(PetalFile(
        "(object Design s \n|" + std::string(9u << 20, 'a') + "\n|" + std::string(9u << 20, 'b') + "\n)"));
    EXPECT_FALSE(lines.Ok);
    ASSERT_NE(lines.Builder.GetSyntaxError(), nullptr);
    EXPECT_NE(lines.Builder.GetSyntaxError()->Description.find("16 MB"), std::string::npos);
}

// A value that cannot be read drops what holds it, is reported, and the parse goes on.
TEST(PetalParserTest, UnreadableValuesDropTheirPropertyOnly)
{
    // Six values fail: big and the tag t exceed 32 bits, loc and one list item have a fractional
    // coordinate, maybe is no boolean, and the tag of the object in o is too large, which costs
    // the whole property o.
    TParsed parsed(PetalFile("(object Design\n"
                             "  a 1\n"
                             "  big 99999999999\n"
                             "  loc (1.5, 2)\n"
                             "  word maybe\n"
                             "  l (list x (1, 2) (3.5, 4) (5, 6))\n"
                             "  t @99999999999\n"
                             "  o (object Class @99999999999 x 1)\n"
                             "  z 2)"));
    ASSERT_TRUE(parsed.Ok);
    const NObject& d = parsed.Design();
    std::vector<std::string> names;
    // Walks the indexes downwards to get the names in file order, since storage is reversed.
    for (int i = d.PropertyCount() - 1; i >= 0; --i)
        names.push_back(d.GetProperty(i)->GetName());
    EXPECT_EQ(names, (std::vector<std::string> { "a", "l", "z" }));
    // The item (3.5, 4) is dropped alone; the list and its two other items stay.
    EXPECT_EQ(RPetalReader::ReadList(d, "l").Count(), 2);
    ASSERT_EQ(parsed.Errors.size(), 6u);
    EXPECT_EQ(
        parsed.Errors[0], FormatMsg(TIlvasetMessage::ERR_PETAL_VALUE, { 8, 7, "integer outside 32 bits" }));
    EXPECT_NE(parsed.Errors[1].find("(9"), std::string::npos); // line 9
}

TEST(PetalParserTest, FileThatCannotBeOpenedIsReported)
{
    RPetalASTBuilder builder;
    std::vector<std::string> errors;
    // The handler has to be set before the build, which reports the failure while it runs.
    builder.OnError = [&](RPetalASTBuilder&, const std::string& message) { errors.push_back(message); };
    EXPECT_FALSE(builder.BuildSyntaxTree("/nonexistent/model.mdl"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], FormatMsg(TIlvasetMessage::MSG_FILE_NOT_FOUND, { "/nonexistent/model.mdl" }));
}

} // namespace
} // namespace ilvaset
