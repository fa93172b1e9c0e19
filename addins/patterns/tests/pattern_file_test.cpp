// Pattern files and the repository: what loads, what is refused, and how the folders are listed.
#include "addins/patterns/messages/sorvik_messages.h"
#include "addins/patterns/patterns/pattern_def.h"
#include "platform/testing/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

namespace sorvik {
namespace {

// Both pieces are inserted unescaped, so a case can pass broken attributes or any child elements
// it needs.
std::string Param(const std::string& attributes, const std::string& body = "")
{
    return "<P " + attributes + ">" + body + "</P>";
}

// Wraps the parameters in a file that is otherwise complete, so a refusal comes from the
// parameters. The help, script and description values are checked again in AreReadAsWritten.
std::string PatternFile(const std::string& parameters)
{
    return R"(<?xml version="1.0" encoding="UTF-8"?><PATTERN help="h.html" script="s.js">)"
           "<DESCRIPTION>About it</DESCRIPTION><PARAMETERS>"
        + parameters + "</PARAMETERS></PATTERN>";
}

// One file and the verdict expected for it. The label names the test and appears in its failure
// message, so labels must stay distinct after the name generator has replaced their punctuation.
struct TFileCase {
    const char* Label;
    std::string Text;
    bool Valid;
};

class PatternFileTest : public ::testing::TestWithParam<TFileCase> { };

// Writes the case's text to a fresh folder and loads it through EnsureLoaded, the way a listed
// pattern is read on first use.
TEST_P(PatternFileTest, LoadsOrRefusesTheFile)
{
    const TempDir dir;
    dir.Write("p.PAT", GetParam().Text);
    PPattern pattern;
    pattern.Folder = dir.Path();
    pattern.FileName = "p.PAT";
    if (GetParam().Valid) {
        EXPECT_NO_THROW(pattern.EnsureLoaded()) << GetParam().Label;
        EXPECT_TRUE(pattern.Loaded);
    } else {
        // The message is checked as well as the type, which EXPECT_THROW alone would not do. An
        // exception of another type is not caught here and fails the test.
        try {
            pattern.EnsureLoaded();
            FAIL() << GetParam().Label << " loaded";
        } catch (const EIllegal_XML_DOC& e) {
            EXPECT_EQ(std::string(e.what()), Msg(TSorvikMessage::ERR_INVALID_FORMED_XML));
        }
        EXPECT_FALSE(pattern.Loaded);
        // A refused file must leave no parameters behind, even when the fault comes after some
        // were read; otherwise a second attempt would add to them.
        EXPECT_EQ(pattern.GetParameterCount(), 0);
    }
}

// A valid set of Integer attributes, so the cases that use it differ just in the default value or
// the surrounding elements.
const std::string kInt = R"(id="n" caption="N" type="Integer")";

// The cases come in near pairs that pin down one rule each. Element and attribute names, types and
// kinds are case-sensitive, while a Boolean value is not; blanks around a type are accepted. A
// Class element needs a default, but an Attribute, which can only be chosen, and an element list
// do not. An enumeration's default must equal one of its trimmed literals exactly. Ids go into the
// generated script as they stand, so a statement, a prelude variable such as owner, or a reserved
// word is refused.
INSTANTIATE_TEST_SUITE_P(Files, PatternFileTest,
    ::testing::Values(TFileCase { "no parameters", R"(<PATTERN help="h" script="s"/>)", true },
        TFileCase { "root in lower case", R"(<pattern help="h" script="s"/>)", false },
        TFileCase { "no help", R"(<PATTERN script="s"/>)", false },
        TFileCase { "no script", R"(<PATTERN help="h"/>)", false },
        TFileCase { "not XML", "<PATTERN help=", false },
        TFileCase { "type with blanks",
            PatternFile(Param(R"(id="n" caption="N" type=" Integer ")", "<DEFAULTVALUE>1</DEFAULTVALUE>")),
            true },
        TFileCase { "type in lower case",
            PatternFile(Param(R"(id="n" caption="N" type="integer")", "<DEFAULTVALUE>1</DEFAULTVALUE>")),
            false },
        TFileCase { "integer 12a", PatternFile(Param(kInt, "<DEFAULTVALUE>12a</DEFAULTVALUE>")), false },
        TFileCase { "integer -5", PatternFile(Param(kInt, "<DEFAULTVALUE>-5</DEFAULTVALUE>")), true },
        TFileCase { "integer 0x1F", PatternFile(Param(kInt, "<DEFAULTVALUE>0x1F</DEFAULTVALUE>")), true },
        TFileCase { "integer $1F", PatternFile(Param(kInt, "<DEFAULTVALUE>$1F</DEFAULTVALUE>")), true },
        TFileCase {
            "integer too big", PatternFile(Param(kInt, "<DEFAULTVALUE>2147483648</DEFAULTVALUE>")), false },
        TFileCase { "boolean TRUE",
            PatternFile(Param(R"(id="b" caption="B" type="Boolean")", "<DEFAULTVALUE>TRUE</DEFAULTVALUE>")),
            true },
        TFileCase { "boolean yes",
            PatternFile(Param(R"(id="b" caption="B" type="Boolean")", "<DEFAULTVALUE>yes</DEFAULTVALUE>")),
            false },
        TFileCase { "string empty default",
            PatternFile(Param(R"(id="s" caption="S" type="String")", "<DEFAULTVALUE></DEFAULTVALUE>")),
            false },
        TFileCase {
            "string without default", PatternFile(Param(R"(id="s" caption="S" type="String")")), false },
        TFileCase { "class without default",
            PatternFile(Param(R"(id="c" caption="C" type="Element" elementKind="Class")")), false },
        TFileCase { "attribute without default",
            PatternFile(Param(R"(id="a" caption="A" type="Element" elementKind="Attribute")")), true },
        TFileCase { "list without default",
            PatternFile(Param(R"(id="l" caption="L" type="ElementList" elementKind="Class")")), true },
        TFileCase { "unknown kind",
            PatternFile(Param(R"(id="c" caption="C" type="Element" elementKind="class")",
                "<DEFAULTVALUE>X</DEFAULTVALUE>")),
            false },
        TFileCase { "enumeration b of a, b",
            PatternFile(Param(R"(id="e" caption="E" type="Enumeration")",
                "<DEFAULTVALUE>b</DEFAULTVALUE><LITERALS><LITERAL> a </LITERAL><LITERAL> b "
                "</LITERAL></LITERALS>")),
            true },
        TFileCase { "enumeration B of a, b",
            PatternFile(Param(R"(id="e" caption="E" type="Enumeration")",
                "<DEFAULTVALUE>B</DEFAULTVALUE><LITERALS><LITERAL>a</LITERAL><LITERAL>b</LITERAL></"
                "LITERALS>")),
            false },
        TFileCase { "enumeration without literal",
            PatternFile(Param(R"(id="e" caption="E" type="Enumeration")",
                "<DEFAULTVALUE>a</DEFAULTVALUE><LITERALS><!-- a --><X>a</X></LITERALS>")),
            false },
        TFileCase { "enumeration without literals",
            PatternFile(Param(R"(id="e" caption="E" type="Enumeration")", "<DEFAULTVALUE>a</DEFAULTVALUE>")),
            false },
        TFileCase { "comment among parameters",
            PatternFile("<!-- note -->" + Param(kInt, "<DEFAULTVALUE>1</DEFAULTVALUE>")), false },
        TFileCase { "element in a description",
            PatternFile(Param(kInt, "<DESCRIPTION>a<B/></DESCRIPTION><DEFAULTVALUE>1</DEFAULTVALUE>")),
            false },
        TFileCase { "empty id",
            PatternFile(Param(R"(id=" " caption="N" type="Integer")", "<DEFAULTVALUE>1</DEFAULTVALUE>")),
            false },
        TFileCase { "empty caption",
            PatternFile(Param(R"(id="n" caption="" type="Integer")", "<DEFAULTVALUE>1</DEFAULTVALUE>")),
            false },
        TFileCase { "id not an identifier",
            PatternFile(Param(R"(id="a-b" caption="N" type="Integer")", "<DEFAULTVALUE>1</DEFAULTVALUE>")),
            false },
        TFileCase { "id of a script line",
            PatternFile(
                Param(R"p(id="x;alert(1)" caption="N" type="Integer")p", "<DEFAULTVALUE>1</DEFAULTVALUE>")),
            false },
        TFileCase { "id of the prelude",
            PatternFile(Param(R"(id="owner" caption="N" type="Integer")", "<DEFAULTVALUE>1</DEFAULTVALUE>")),
            false },
        TFileCase { "id a reserved word",
            PatternFile(Param(R"(id="var" caption="N" type="Integer")", "<DEFAULTVALUE>1</DEFAULTVALUE>")),
            false }),
    [](const ::testing::TestParamInfo<TFileCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in a test name, so other
        // characters are replaced: "integer -5" becomes "integer__5". The cast matters because
        // isalnum is undefined for negative char values.
        std::string name;
        for (const char c : std::string(info.param.Label))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// Loads three parameters of different types from one file and checks which blanks survive and
// which children are skipped.
TEST(PatternFileFields, AreReadAsWritten)
{
    const TempDir dir;
    dir.Write("p.PAT",
        PatternFile(Param(R"(id=" count " caption=" Count " type="Integer")",
                        "<DESCRIPTION> How many </DESCRIPTION><DEFAULTVALUE> 42 </DEFAULTVALUE>")
            + Param(R"(id="e" caption="E" type="Enumeration")",
                "<DEFAULTVALUE>b</DEFAULTVALUE><LITERALS><LITERAL> a "
                "</LITERAL><X>z</X><LITERAL>b</LITERAL></LITERALS>")
            + Param(R"(id="m" caption="M" type="ElementList" elementKind="Operation")")));
    PPattern pattern;
    pattern.Folder = dir.Path();
    pattern.FileName = "p.PAT";
    pattern.EnsureLoaded();
    EXPECT_EQ(pattern.HelpFile, "h.html");
    EXPECT_EQ(pattern.ScriptFile, "s.js");
    EXPECT_EQ(pattern.Description, "About it");
    // An assertion that ends the test, because the lookups below would throw for a missing
    // parameter.
    ASSERT_EQ(pattern.GetParameterCount(), 3);
    const PPatternParameter& count = pattern.GetParameterAt(0);
    EXPECT_EQ(count.Id, "count");
    EXPECT_EQ(count.Caption, "Count");
    // The description keeps its blanks, unlike the id, the caption and the default value around
    // it.
    EXPECT_EQ(count.Description, " How many ");
    EXPECT_EQ(count.DefaultValue, "42");
    EXPECT_EQ(count.ParamType, TParamType::Integer);
    // The X element between the literals is passed over, and " a " is stored trimmed.
    EXPECT_EQ(pattern.GetParameterAt(1).Literals, (std::vector<std::string> { "a", "b" }));
    EXPECT_EQ(pattern.GetParameterAt(2).ElementKind, TElementKind::Operation);
    // A missing default is allowed for an element list and reads as empty text.
    EXPECT_EQ(pattern.GetParameterAt(2).DefaultValue, "");
}

// A failed read must not mark the pattern as loaded. The same object then picks up a corrected
// file without the library being listed again.
TEST(PatternFileFields, ABrokenFileIsReadAgainNextTime)
{
    const TempDir dir;
    dir.Write("p.PAT", "<PATTERN");
    PPattern pattern;
    pattern.Folder = dir.Path();
    pattern.FileName = "p.PAT";
    EXPECT_THROW(pattern.EnsureLoaded(), EIllegal_XML_DOC);
    dir.Write("p.PAT", R"(<PATTERN help="h" script="s"/>)");
    EXPECT_NO_THROW(pattern.EnsureLoaded());
    EXPECT_TRUE(pattern.Loaded);
}

// Covers both notations and the edges of the range. Each hexadecimal prefix gives the same number:
// 1F is 1 * 16 + 15 = 31.
TEST(PatternIntegers, ParseAsThe32BitValue)
{
    EXPECT_EQ(ParseInteger("42"), 42);
    EXPECT_EQ(ParseInteger("-5"), -5);
    EXPECT_EQ(ParseInteger("$1F"), 31);
    EXPECT_EQ(ParseInteger("x1F"), 31);
    EXPECT_EQ(ParseInteger("0x1F"), 31);
    // The lowest value has no positive counterpart in 32 bits, so a parser that read the digits
    // first and negated afterwards in that width would fail here.
    EXPECT_EQ(ParseInteger("-2147483648"), INT32_MIN);
    // One above the largest value, 2147483647: refused, not wrapped round to a negative number.
    EXPECT_EQ(ParseInteger("2147483648"), std::nullopt);
    EXPECT_EQ(ParseInteger("4 2"), std::nullopt);
    EXPECT_EQ(ParseInteger(""), std::nullopt);
    // A prefix without digits is no number.
    EXPECT_EQ(ParseInteger("0x"), std::nullopt);
}

// The names of a folder's items, folders marked with a slash.
std::vector<std::string> Listed(const PPatternFolder& folder)
{
    std::vector<std::string> names;
    // The slash keeps a folder apart from a pattern of the same name in the expected lists.
    for (const auto& node : folder.Items)
        names.push_back(dynamic_cast<const PPatternFolder*>(node.get()) ? node->Name + "/" : node->Name);
    return names;
}

// Builds a small repository on disk and checks the tree made from it, then changes the disk and
// loads again.
TEST(PatternRepository, ListsPatternFilesAndFirstLevelFolders)
{
    const TempDir dir;
    const std::filesystem::path repository = dir.Path() / kRepositoryFolder;
    // The files are empty and would be refused as patterns, which does no harm here because
    // listing does not read them.
    dir.Write("Pattern Repository/q.PAT", "");
    dir.Write("Pattern Repository/x.pat", "");
    dir.Write("Pattern Repository/notes.txt", "");
    dir.Write("Pattern Repository/.hidden.PAT", "");
    // Lies two levels down, to show that deeper folders get no node of their own.
    dir.Write("Pattern Repository/A/B/p.PAT", "");
    dir.Write("Pattern Repository/A/r.PAT", "");
    dir.Write("Pattern Repository/.Hidden/h.PAT", "");
    // A read-only file is a pattern like any other.
    const std::filesystem::path readOnly = dir.Write("Pattern Repository/ro.PAT", "");
    // Octal 0444 leaves read permission for everyone and write permission for no one.
    chmod(readOnly.c_str(), 0444);

    PPatternManager manager;
    ASSERT_TRUE(manager.Load(dir.Path()));
    const PPatternFolder& root = manager.GetRoot();
    EXPECT_EQ(root.Name, "Pattern Repository");
    EXPECT_EQ(root.Path, repository);
    // The folder comes first and the patterns follow by name, without their extension. The
    // extension matches in either letter case, while the text file and the names that begin with a
    // dot are left out.
    EXPECT_EQ(Listed(root), (std::vector<std::string> { "A/", "q", "ro", "x" }));
    // A cast to a reference throws when the node is of another type, so a wrong order fails the
    // test here.
    const auto& a = dynamic_cast<const PPatternFolder&>(*root.Items[0]);
    // The pattern from A/B is listed directly in A, before r.
    EXPECT_EQ(Listed(a), (std::vector<std::string> { "p", "r" }));
    const auto& p = dynamic_cast<const PPattern&>(*a.Items[0]);
    EXPECT_EQ(p.FileName, "p.PAT");
    // The pattern keeps the folder it really lies in, not the one it is listed under, because its
    // help and script paths are resolved from there.
    EXPECT_EQ(p.Folder, repository / "A" / "B");
    EXPECT_FALSE(p.Loaded);

    // Loading again starts from nothing.
    std::filesystem::remove(repository / "q.PAT");
    // The removed pattern must vanish and the others must not appear twice, so the old tree has to
    // be cleared before the scan.
    ASSERT_TRUE(manager.Load(dir.Path()));
    EXPECT_EQ(Listed(manager.GetRoot()), (std::vector<std::string> { "A/", "ro", "x" }));
}

// The temporary folder exists but holds no repository folder. The root can still be used
// afterwards, so a caller may show the empty tree without a special case.
TEST(PatternRepository, AMissingFolderGivesAnEmptyTree)
{
    const TempDir dir;
    PPatternManager manager;
    EXPECT_FALSE(manager.Load(dir.Path()));
    EXPECT_EQ(manager.GetRoot().GetCount(), 0);
}

} // namespace
} // namespace sorvik
