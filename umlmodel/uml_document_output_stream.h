#pragma once

#include "framework/persistence/document_output_stream.h"

// Base of the UML file writers. Its filter keeps out of every UML file what views
// derive: values taken from the parent view, the geometry of views that cannot be
// selected, the offsets of parasitic views, the size of edge labels, and the link back
// to the owner diagram view (a view is written inside it).
class PUMLDocumentOutputStream : public PDocumentOutputStream {
public:
    using PDocumentOutputStream::PDocumentOutputStream;

    void FilterSlot(PObject* object, std::string_view slotName, bool& skip) override;
};
