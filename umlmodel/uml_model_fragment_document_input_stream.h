#pragma once

#include "umlmodel/uml_document_input_stream.h"

// Reads a model-fragment file into a model-fragment document; its header holds nothing.
class PUMLModelFragmentDocumentInputStream : public PUMLDocumentInputStream {
public:
    using PUMLDocumentInputStream::PUMLDocumentInputStream;

    std::string_view GetRootName() const override { return "MODELFRAGMENT"; }

    // The body must hold a package (not a project).
    PObjectPtr<PDocument> CreateDocument() override;
};
