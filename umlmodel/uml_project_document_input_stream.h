#pragma once

#include "umlmodel/uml_unit_document_input_stream.h"

#include <string>
#include <vector>

// Reads a project file into a project document: the sub-unit section as a unit file's,
// then the names of the included profiles in file order. Including them is the caller's.
class PUMLProjectDocumentInputStream : public PUMLUnitDocumentInputStream {
public:
    using PUMLUnitDocumentInputStream::PUMLUnitDocumentInputStream;

    const std::vector<std::string>& GetProfileList() const { return FProfileList; }

    std::string_view GetRootName() const override { return "PROJECT"; }

    // The body must hold a project.
    PObjectPtr<PDocument> CreateDocument() override;
    void ReadHeader(const XmlElement& header) override;

private:
    std::vector<std::string> FProfileList;
};
