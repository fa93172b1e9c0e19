#pragma once

#include "appcore/notation/expression_parser.h"

// "<<stereotype>> +name(kind name : type = default, ...) : return type". The parameters
// are four parallel lists in the order of the text.
class POperationExpressionParser : public PExpressionParser {
public:
    POperationExpressionParser();

    const std::string& GetReturnTypeText() const { return FReturnTypeText; }
    int GetParameterCount() const { return static_cast<int>(FParameterNames.size()); }
    // Indices from 0; out of range raises EListError.
    const std::string& GetParameterKind(int index) const;
    const std::string& GetParameterName(int index) const;
    const std::string& GetParameterType(int index) const;
    const std::string& GetParameterDefault(int index) const;

protected:
    std::vector<PPartPath> GetPartPaths() override;
    void ClearResult() override;
    void ReadResult() override;

private:
    std::string FReturnTypeText;
    std::vector<std::string> FParameterKinds;
    std::vector<std::string> FParameterNames;
    std::vector<std::string> FParameterTypes;
    std::vector<std::string> FParameterDefaults;
};
