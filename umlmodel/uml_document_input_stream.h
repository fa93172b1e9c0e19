#pragma once

#include "framework/persistence/document_input_stream.h"

#include <string_view>

// Base of the UML file readers.
class PUMLDocumentInputStream : public PDocumentInputStream {
public:
    using PDocumentInputStream::PDocumentInputStream;

    // The root element's name after "KVR:", which the files of the stream's kind have.
    virtual std::string_view GetRootName() const = 0;
    // Any other root (a well-formed file that is no model file of this kind) raises
    // EInvalidFileFormat (message ERR_INVALID_MODEL_FILE): read as an empty document, it
    // would be overwritten by the next save.
    void CheckRoot(std::string_view rootName) override;

protected:
    // For CreateDocument, before the document is made: a body whose element is not of the
    // kind the file stands for (a fragment opened as a project, say) raises
    // EInvalidFileFormat (message ERR_INVALID_MODEL_FILE), and the load then frees what it
    // read. An empty body passes.
    void CheckDocumentElement(std::string_view kind, std::string_view refusedKind = {}) const;
};
