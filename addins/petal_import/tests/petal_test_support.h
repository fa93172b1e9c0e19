#pragma once

#include "addins/petal_import/petal/petal_ast_builder.h"
#include "addins/petal_import/petal/petal_objects.h"
#include "addins/petal_import/petal/petal_reader.h"

#include <string>
#include <vector>

namespace ilvaset::testing {

// A petal file of a header and the given design object text.
inline std::string PetalFile(const std::string& design, int charSet = 0)
{
    return "(object Petal\n    version 47\n    _written \"test\"\n    charSet " + std::to_string(charSet)
        + ")\n\n" + design + "\n";
}

// The builder's parse of a text, with what it reported.
struct TParsed {
    RPetalASTBuilder Builder;
    std::vector<std::string> Errors;
    bool Ok = false;

    explicit TParsed(std::string text)
    {
        Builder.OnError
            = [this](RPetalASTBuilder&, const std::string& message) { Errors.push_back(message); };
        Ok = Builder.BuildSyntaxTreeFromText(std::move(text));
    }
    NObject& Design() const { return *Builder.GetDesign().GetObject(); }
};

// A document read from a text, with what the reader reported.
struct TRead {
    RPetalDocument Document;
    std::vector<std::string> Errors;
    bool Ok = false;

    explicit TRead(std::string text)
    {
        RPetalReader reader(Document);
        reader.OnError = [this](RPetalReader&, const std::string& message) { Errors.push_back(message); };
        Ok = reader.ReadPetalText(std::move(text));
    }
    RDesign& Design() const { return *Document.GetDesign(); }
    std::string AllErrors() const
    {
        std::string all;
        for (const std::string& error : Errors)
            all += error + "\n";
        return all;
    }
};

} // namespace ilvaset::testing
