#pragma once

#include "umlmodel/uml_unit_document_output_stream.h"

// Writes a project file: root "PROJECT", the sub-unit section, then the names of the
// included profiles.
class PUMLProjectDocumentOutputStream : public PUMLUnitDocumentOutputStream {
public:
    using PUMLUnitDocumentOutputStream::PUMLUnitDocumentOutputStream;

    std::string GetRootName() const override;
    void WriteHeader(PDocument& document) override;
};
