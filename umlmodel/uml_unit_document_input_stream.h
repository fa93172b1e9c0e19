#pragma once

#include "framework/core/table.h"
#include "umlmodel/uml_document_input_stream.h"

// Reads a unit file into a unit document, and its sub-unit section into a table with the
// text columns "FileName", "Owner" and "Index", one row per listed unit in file order
// (a missing value is an empty text). Attaching the units is the caller's.
class PUMLUnitDocumentInputStream : public PUMLDocumentInputStream {
public:
    PUMLUnitDocumentInputStream(const std::string& fileName, PReferenceResolver* resolver);

    const PTable& GetSubUnitTable() const { return FSubUnitTable; }

    std::string_view GetRootName() const override { return "UNIT"; }

    // The body must hold a package (not a project).
    PObjectPtr<PDocument> CreateDocument() override;
    void ReadHeader(const XmlElement& header) override;

private:
    PTable FSubUnitTable;
};
