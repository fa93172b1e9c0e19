#pragma once

#include "umlmodel/uml_document_output_stream.h"

// Writes a model-fragment file: root "MODELFRAGMENT" and an empty header.
class PUMLModelFragmentDocumentOutputStream : public PUMLDocumentOutputStream {
public:
    using PUMLDocumentOutputStream::PUMLDocumentOutputStream;

    std::string GetRootName() const override;
};
