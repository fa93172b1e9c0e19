#pragma once

#include "addins/cpp/reverse/parser/preprocess_grammar.h"
#include "addins/kit/parse/parser_control.h"

#include <filesystem>
#include <string>

namespace kestrum {

class PColumnedText;

// Takes the preprocessor directives out of a C++ source file before its declarations are
// parsed: every directive line goes, and of each conditional only the first branch stays.
// Nothing is expanded or included. The text left keeps the lines and columns it had in the
// file, so that a parse error points at the same place. A file whose directives do not parse
// (an #if without #endif, say) is passed on unchanged.
class PDirectiveRemover {
public:
    PDirectiveRemover();

    // The directive-free text of the file, every line ending with CR LF. Raises
    // EFileNotFound for a missing file, EInOutError for one that cannot be read (or is larger
    // than the parser control takes), EInvalidNode for a tree of the wrong shape.
    std::string Run(const std::filesystem::path& fileName);
    // The same for a text already read.
    std::string RunText(std::string text);
    // The poll the parse of the directives steps (none unless set); it must outlive the runs.
    void SetPoll(kit::TParsePoll* poll)
    {
        FPoll = poll;
        FParser.SetPoll(poll);
    }

private:
    std::string RemoveDirectives();
    void ProcessList(ParseNodeId node, PColumnedText& buffer);
    void ProcessUnit(ParseNodeId node, PColumnedText& buffer);
    void ProcessDirective(ParseNodeId node, PColumnedText& buffer);
    void ProcessConditional(ParseNodeId node, PColumnedText& buffer);
    void ProcessIfPart(ParseNodeId node, PColumnedText& buffer);
    void CopyBlock(ParseNodeId node, PColumnedText& buffer);

    PPreprocessGrammar FGrammar;
    kit::PParserControl FParser;
    kit::TParsePoll* FPoll = nullptr;
};

} // namespace kestrum
