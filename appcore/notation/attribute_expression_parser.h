/*
 * Splits one line of attribute text into its parts: the base's Parse empties and refills the
 * strings through the addresses GetPartPaths hands out, and the getters return references whose
 * text the next Parse replaces.
 */
#pragma once

#include "appcore/notation/expression_parser.h"

// "<<stereotype>> +name : type [multiplicity ordering] = initial value".
class PAttributeExpressionParser : public PExpressionParser {
public:
    PAttributeExpressionParser();

    const std::string& GetTypeText() const { return FTypeText; }
    const std::string& GetMultiplicityText() const { return FMultiplicityText; }
    const std::string& GetOrderingText() const { return FOrderingText; }
    const std::string& GetInitialValueText() const { return FInitialValueText; }

protected:
    std::vector<PPartPath> GetPartPaths() override;

private:
    std::string FTypeText;
    std::string FMultiplicityText;
    // "[ordered]" fills this and leaves the multiplicity empty.
    std::string FOrderingText;
    std::string FInitialValueText;
};
