#include "appcore/notation/expression_parser.h"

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
        // No part is taken from before an error: one inside a part would apply what came
        // before it, and text left over after complete parts (the grammars pass trailing
        // blanks over, so it is never blank) would be dropped unseen: "e-mail: int] = 5"
        // would set the type and clear the multiplicity and initial value.
        if (!FParser.AllErrorsRepaired())
            return prInvalid;
        code = prRepaired;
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
