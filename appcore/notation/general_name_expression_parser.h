#pragma once

#include "appcore/notation/expression_parser.h"

// "<<stereotype>> +name": the name of any element.
class PGeneralNameExpressionParser : public PExpressionParser {
public:
    PGeneralNameExpressionParser();

protected:
    std::vector<PPartPath> GetPartPaths() override;
};
