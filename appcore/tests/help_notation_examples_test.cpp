#include "appcore/notation/attribute_expression_parser.h"
#include "appcore/notation/classifier_role_expression_parser.h"
#include "appcore/notation/general_name_expression_parser.h"
#include "appcore/notation/message_expression_parser.h"
#include "appcore/notation/object_expression_parser.h"
#include "appcore/notation/operation_expression_parser.h"
#include "platform/files/file_io.h"
#include "platform/rtl/strings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One element of a help page: its attributes as written and its content.
struct THelpElement {
    std::string Attributes;
    std::string Content;
};

// Every <tag ...>...</tag> of the page; the pages never nest an element in one of its own kind.
std::vector<THelpElement> HelpElements(std::string_view page, std::string_view tag)
{
    std::vector<THelpElement> elements;
    const std::string open = "<" + std::string(tag);
    const std::string close = "</" + std::string(tag) + ">";
    for (size_t at = page.find(open); at != std::string_view::npos; at = page.find(open, at + 1)) {
        const size_t nameEnd = at + open.size();
        if (nameEnd >= page.size() || (page[nameEnd] != '>' && page[nameEnd] != ' '))
            continue;
        const size_t contentStart = page.find('>', nameEnd);
        const size_t contentEnd = page.find(close, contentStart);
        if (contentStart == std::string_view::npos || contentEnd == std::string_view::npos)
            break;
        elements.push_back({ std::string(page.substr(nameEnd, contentStart - nameEnd)),
            std::string(page.substr(contentStart + 1, contentEnd - contentStart - 1)) });
    }
    return elements;
}

// The value of attribute `name` among `attributes`, "" without it.
std::string HelpAttribute(std::string_view attributes, std::string_view name)
{
    const std::string start = " " + std::string(name) + "=\"";
    const size_t at = attributes.find(start);
    if (at == std::string_view::npos)
        return {};
    const size_t end = attributes.find('"', at + start.size());
    return std::string(attributes.substr(at + start.size(), end - at - start.size()));
}

// The text a reader sees: entities decoded, "&amp;" last so that "&amp;lt;" stays "&lt;".
std::string PageText(std::string_view html)
{
    std::string text = ReplaceAll(html, "&lt;", "<");
    text = ReplaceAll(text, "&gt;", ">");
    text = ReplaceAll(text, "&quot;", "\"");
    return ReplaceAll(text, "&amp;", "&");
}

struct THelpExample {
    std::string Page;
    std::string Kind;
    std::string Text;
};

// The examples of notation the pages give, each marked with its kind: a <code> or <pre> with
// data-notation holds one example a line.
std::vector<THelpExample> HelpExamples(const fs::path& page, const std::string& html)
{
    std::vector<THelpExample> examples;
    for (std::string_view tag : { "code", "pre" }) {
        for (const THelpElement& element : HelpElements(html, tag)) {
            const std::string kind = HelpAttribute(element.Attributes, "data-notation");
            if (kind.empty())
                continue;
            for (const std::string& line : SplitString(PageText(element.Content), '\n'))
                if (!Trim(line).empty())
                    examples.push_back({ page.filename().string(), kind, line });
        }
    }
    return examples;
}

fs::path HelpFolder()
{
    return fs::path(MORVANE_SOURCE_DIR) / "data" / "help";
}

std::vector<fs::path> HelpPages()
{
    std::vector<fs::path> pages;
    for (const auto& entry : fs::directory_iterator(HelpFolder()))
        if (entry.path().extension() == ".htm")
            pages.push_back(entry.path());
    return pages;
}

// The code of the parse of `text` as notation of `kind`; a multiplicity is parsed in the
// attribute text that carries it and must come back whole.
int ParseExample(const std::string& kind, const std::string& text)
{
    const auto parse = [&text](PExpressionParser&& parser) { return parser.Parse(text); };
    if (kind == "name")
        return parse(PGeneralNameExpressionParser());
    if (kind == "attribute")
        return parse(PAttributeExpressionParser());
    if (kind == "operation")
        return parse(POperationExpressionParser());
    if (kind == "object")
        return parse(PObjectExpressionParser());
    if (kind == "role")
        return parse(PClassifierRoleExpressionParser());
    if (kind == "message")
        return parse(PMessageExpressionParser());
    if (kind == "multiplicity") {
        PAttributeExpressionParser parser;
        const int code = parser.Parse("x [" + text + "]");
        return parser.GetMultiplicityText() == text ? code : PExpressionParser::prInvalid;
    }
    ADD_FAILURE() << "no parser for examples of kind \"" << kind << "\"";
    return PExpressionParser::prNotLoaded;
}

// What the help teaches to type is taken as it stands: every example parses without an error.
TEST(HelpNotationExamples, EveryExampleOnTheHelpPagesParses)
{
    std::set<std::string> kinds;
    int count = 0;
    for (const fs::path& page : HelpPages()) {
        for (const THelpExample& example : HelpExamples(page, ReadFileBytes(page))) {
            EXPECT_EQ(ParseExample(example.Kind, example.Text), PExpressionParser::prClean)
                << example.Page << ": " << example.Kind << " \"" << example.Text << '"';
            kinds.insert(example.Kind);
            ++count;
        }
    }
    EXPECT_EQ(kinds,
        (std::set<std::string> {
            "attribute", "message", "multiplicity", "name", "object", "operation", "role" }));
    EXPECT_GE(count, 40);
}

// So that no example escapes the test: every block of preformatted text on the pages says
// what it holds, notation examples (marked with their kind, or holding marked lines), the form
// of a notation ("syntax"), or the text of something else, a file or a script ("listing").
TEST(HelpNotationExamples, EveryPreformattedBlockSaysWhatItHolds)
{
    for (const fs::path& page : HelpPages()) {
        for (const THelpElement& block : HelpElements(ReadFileBytes(page), "pre")) {
            const std::string kind = HelpAttribute(block.Attributes, "data-notation");
            const std::string use = HelpAttribute(block.Attributes, "class");
            const bool holdsExamples = block.Content.find(" data-notation=\"") != std::string::npos;
            EXPECT_TRUE(!kind.empty() || holdsExamples || use == "syntax" || use == "listing")
                << page.filename().string() << ": <pre" << block.Attributes << ">" << block.Content;
        }
    }
}

// The help's examples of an ordering, typed as the help gives them, set it.
TEST(HelpNotationExamples, TheOrderingsOfTheHelpAreTaken)
{
    const std::string page = ReadFileBytes(HelpFolder() / "notation.htm");
    int count = 0;
    PAttributeExpressionParser parser;
    for (const THelpExample& example : HelpExamples("notation.htm", page)) {
        if (example.Kind != "attribute" || example.Text.find("ordered") == std::string::npos)
            continue;
        const std::string ordering
            = example.Text.find("unordered") != std::string::npos ? "unordered" : "ordered";
        ASSERT_EQ(parser.Parse(example.Text), PExpressionParser::prClean) << example.Text;
        EXPECT_EQ(parser.GetOrderingText(), ordering) << example.Text;
        ++count;
    }
    EXPECT_GE(count, 2);
}

} // namespace
