/*
 * Adds one text, the classifier's, to the base parser; GetPartPaths is the only base method it
 * overrides.
 */
#pragma once

#include "appcore/notation/expression_parser.h"

// "<<stereotype>> +name : classifier name" of an object.
class PObjectExpressionParser : public PExpressionParser {
public:
    PObjectExpressionParser();

    const std::string& GetClassifierText() const { return FClassifierText; }

protected:
    std::vector<PPartPath> GetPartPaths() override;

private:
    std::string FClassifierText;
};
