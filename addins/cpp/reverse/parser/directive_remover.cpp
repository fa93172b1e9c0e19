/*
 * Parses a source text into a tree of directives and plain blocks, then copies the blocks that
 * stay into a PColumnedText at their old lines. Run and RunText both load the parser and end in
 * RemoveDirectives, which walks the tree from list to unit to directive. Units are visited in text
 * order, which the buffer needs because it refuses to write before what it holds.
 */
#include "addins/cpp/reverse/parser/directive_remover.h"

#include "addins/cpp/reverse/parser/columned_text.h"
#include "addins/cpp/reverse/parser/parser_exceptions.h"
#include "addins/kit/parse/read_source.h"
#include "addins/kit/parse/tree_helpers.h"
#include "platform/files/file_io.h"

namespace kestrum {

using kit::ExpectNode;
using kit::SymbolNameOf;

PDirectiveRemover::PDirectiveRemover()
{
    FParser.SetGrammar(&FGrammar);
}

std::string PDirectiveRemover::Run(const std::filesystem::path& fileName)
{
    // Checked before the read, so that a missing file gets its own exception type.
    if (!FileExists(fileName))
        throw EFileNotFound("File not found.");
    // Read here rather than by the parser, so that a file that cannot be read fails instead
    // of passing on as an empty text.
    kit::TParsePoll none;
    FParser.SetInputString(
        kit::ReadSourceFile(fileName, kit::PParserControl::kMaxInputBytes, FPoll ? *FPoll : none));
    return RemoveDirectives();
}

std::string PDirectiveRemover::RunText(std::string text)
{
    FParser.SetInputString(std::move(text));
    return RemoveDirectives();
}

std::string PDirectiveRemover::RemoveDirectives()
{
    FParser.Parse();
    // Both tests are needed: PPreprocessGrammar finishes with Complete even after it has added
    // errors.
    if (FParser.Status() == ParseStatus::Complete && FParser.GetNumErrors() == 0) {
        PColumnedText buffer(FPoll);
        const ParseNodeId unit = FParser.GetChild(FParser.GetRoot(), 0);
        ExpectNode(FParser, unit, "compilation_unit");
        // An empty text has no list under its unit, and the buffer then stays empty.
        if (FParser.GetNumChildren(unit) == 1)
            ProcessList(FParser.GetChild(unit, 0), buffer);
        return buffer.GetText();
    }
    // The text as it is, directives included, line by line.
    PColumnedText raw(FPoll);
    raw.Write(0, 0, FParser.GetTree().GetInput());
    return raw.GetText();
}

void PDirectiveRemover::ProcessList(ParseNodeId node, PColumnedText& buffer)
{
    ExpectNode(FParser, node, "awareness_unit_list");
    for (int n = 0, count = FParser.GetNumChildren(node); n < count; ++n)
        ProcessUnit(FParser.GetChild(node, n), buffer);
}

void PDirectiveRemover::ProcessUnit(ParseNodeId node, PColumnedText& buffer)
{
    ExpectNode(FParser, node, "awareness_unit");
    if (FParser.GetNumChildren(node) < 1)
        return;
    const ParseNodeId first = FParser.GetChild(node, 0);
    const std::string& symbol = SymbolNameOf(FParser, first);
    if (symbol == "directive")
        ProcessDirective(first, buffer);
    else if (symbol == "no_directive_block")
        CopyBlock(first, buffer);
}

void PDirectiveRemover::ProcessDirective(ParseNodeId node, PColumnedText& buffer)
{
    ExpectNode(FParser, node, "directive");
    if (FParser.GetNumChildren(node) < 1)
        return;
    const ParseNodeId first = FParser.GetChild(node, 0);
    // Includes, defines and other directives write nothing, which is how their lines disappear.
    if (SymbolNameOf(FParser, first) == "conditional")
        ProcessConditional(first, buffer);
}

void PDirectiveRemover::ProcessConditional(ParseNodeId node, PColumnedText& buffer)
{
    ExpectNode(FParser, node, "conditional");
    if (FParser.GetNumChildren(node) < 1)
        return;
    const ParseNodeId first = FParser.GetChild(node, 0);
    // Conditions are not evaluated, and later parts are not visited: "#if 0", A, "#else", B leaves
    // A.
    if (SymbolNameOf(FParser, first) == "if_part")
        ProcessIfPart(first, buffer);
}

void PDirectiveRemover::ProcessIfPart(ParseNodeId node, PColumnedText& buffer)
{
    ExpectNode(FParser, node, "if_part");
    // The branch's own list, not one of a conditional nested in it.
    const ParseNodeId list = FParser.Find(".awareness_unit_list", node);
    // A branch with nothing between its directives has no list, so there is nothing to copy.
    if (list != 0)
        ProcessList(list, buffer);
}

void PDirectiveRemover::CopyBlock(ParseNodeId node, PColumnedText& buffer)
{
    ExpectNode(FParser, node, "no_directive_block");
    const int position = FParser.GetValuePos(node);
    // The tree counts lines from 1, the buffer from 0.
    const int line = FParser.GetInputLineNumber(position);
    const int column = position - FParser.GetInputLinePos(line);
    buffer.Write(line - 1, column, FParser.GetValue(node));
}

} // namespace kestrum
