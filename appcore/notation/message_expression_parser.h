#pragma once

#include "appcore/notation/expression_parser.h"

// "<<stereotype>> *[iteration][condition] return := name(arguments)" of a message or
// stimulus. Message text carries no visibility: that part stays empty.
class PMessageExpressionParser : public PExpressionParser {
public:
    PMessageExpressionParser();

    const std::string& GetArgumentsText() const { return FArgumentsText; }
    const std::string& GetIterationText() const { return FIterationText; }
    const std::string& GetBranchText() const { return FBranchText; }
    const std::string& GetReturnText() const { return FReturnText; }

protected:
    std::vector<PPartPath> GetPartPaths() override;

private:
    std::string FArgumentsText;
    std::string FIterationText;
    std::string FBranchText;
    std::string FReturnText;
};
