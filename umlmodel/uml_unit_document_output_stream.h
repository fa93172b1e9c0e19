#pragma once

#include "umlmodel/uml_document_output_stream.h"

class PElement;

// Writes a unit file: root "UNIT", a header listing the sub-unit files with the owner and
// position of each sub-unit's package. The file keeps no link from its package to the
// namespace that owns it (the containing file records that), so the package stays where
// it is while it is written and path names into its own sub-units stay whole.
class PUMLUnitDocumentOutputStream : public PUMLDocumentOutputStream {
public:
    using PUMLDocumentOutputStream::PUMLDocumentOutputStream;

    std::string GetRootName() const override;
    void FilterSlot(PObject* object, std::string_view slotName, bool& skip) override;
    // The sub-unit section.
    void WriteHeader(PDocument& document) override;
    void WriteBody(PDocument& document) override;

private:
    PElement* FDocumentElement = nullptr;
};
