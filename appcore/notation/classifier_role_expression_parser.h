#pragma once

#include "appcore/notation/expression_parser.h"

// "<<stereotype>> +/name : classifier name" of a classifier role.
class PClassifierRoleExpressionParser : public PExpressionParser {
public:
    PClassifierRoleExpressionParser();

    const std::string& GetClassifierText() const { return FClassifierText; }

protected:
    std::vector<PPartPath> GetPartPaths() override;

private:
    std::string FClassifierText;
};
