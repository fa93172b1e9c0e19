#pragma once

#include "framework/persistence/object_xml_writer.h"

#include <unordered_set>

class PElement;

// The object writer of clipboard payloads. It differs in how it writes references, so that a
// pasted copy links to what the original linked to without taking anything away from it:
// - a nil target gives an empty reference (unless nil is the default);
// - a target outside the copied elements that points back at the object being written
//   through a reference of its own, where neither end is composite, gives an empty
//   reference: pasting it would steal that one-to-one link from the original. A target
//   inside the copy keeps the reference, which the paste turns to the copy's own element;
// - a model element in a document carries its path name as well as its identity (the writer
//   has no current document), so a payload pasted into another project finds elements by
//   path.
class PClipboardWriter : public PXMLObjectWriter {
public:
    using PXMLObjectWriter::PXMLObjectWriter;

    // Every element of each tree is part of the copy.
    void AddCopiedTree(PElement* root);

    void WriteReference(std::string_view name, PElement* target, PElement* defaultTarget) override;

private:
    bool RefersBack(const PElement& target) const;

    std::unordered_set<const PElement*> FCopied;
};
