#pragma once

#include "framework/persistence/document_input_stream.h"

#include <string_view>

// Base of the UML file readers.
class PUMLDocumentInputStream : public PDocumentInputStream {
public:
    using PDocumentInputStream::PDocumentInputStream;

protected:
    // For CreateDocument, before the document is made: a body whose element is not of the
    // kind the file stands for (a fragment opened as a project, say) raises
    // EInvalidFileFormat (message ERR_INVALID_MODEL_FILE), and the load then frees what it
    // read. An empty body passes.
    void CheckDocumentElement(std::string_view kind, std::string_view refusedKind = {}) const;
};
