#include "appcore/notation/expression_parser.h"

#include "appcore/notation/notation_grammars.h"
#include "platform/rtl/strings.h"

PExpressionParser::PExpressionParser(PNotationGrammar grammar)
    : FGrammar(grammar)
{
}

int PExpressionParser::Parse(std::string_view text)
{
    ClearResult();
    FTextError.reset();
    if (!FGrammar)
        return prNotLoaded;
    if (text.empty()) {
        FParser.Reset({});
        return prClean;
    }
    if (!RunGrammar(text))
        return prInvalid;
    int code = prClean;
    if (FParser.GetNumErrors() > 0) {
        FTextError = FParser.GetError(0);
        // Only text left over after complete parts leaves a part to take: an error inside a
        // part would apply what came before it and silently drop the rest.
        if (FParser.AllErrorsRepaired())
            code = prRepaired;
        else if (FTextError->Severity == necTrailingSeverity && IsPrefixClean(text))
            code = prPrefixClean;
        else
            return prInvalid;
    }
    ReadResult();
    return code;
}

bool PExpressionParser::RunGrammar(std::string_view text)
{
    FParser.Reset(std::string(text));
    FGrammar(FParser);
    return FParser.Status() == ParseStatus::Complete;
}

std::string PExpressionParser::GetNodeValue(ParseNodeId start, std::string_view path) const
{
    ParseSearch search = FParser.StartSearch(path, start);
    const ParseNodeId node = search.FindNext();
    return node == 0 ? std::string() : Trim(FParser.GetValue(node));
}

bool PExpressionParser::IsPrefixClean(std::string_view text)
{
    if (FParser.GetNumErrors() == 0)
        return false;
    // Positions count from 0 here, so the prefix is the error's position in bytes.
    const int startPos = FParser.GetError(0).StartPos;
    if (startPos < 0 || static_cast<size_t>(startPos) > text.size())
        return false;
    const std::string_view prefix = text.substr(0, static_cast<size_t>(startPos));
    if (Trim(prefix).empty())
        return false;
    return RunGrammar(prefix) && FParser.AllErrorsRepaired();
}

void PExpressionParser::ClearResult()
{
    for (const PPartPath& part : GetPartPaths())
        part.Field->clear();
}

void PExpressionParser::ReadResult()
{
    const ParseNodeId start = GetStartNode();
    for (const PPartPath& part : GetPartPaths())
        *part.Field = GetNodeValue(start, part.Path);
}

ParseNodeId PExpressionParser::GetStartNode() const
{
    return FParser.GetChild(FParser.GetRoot(), 0);
}
