#pragma once

#include "framework/persistence/xml_slot_reader.h"
#include "platform/rtl/string_hash.h"
#include "platform/xml/xml_element.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class PReferenceResolver;

// Reads element trees in the object vocabulary from the children of an XML element (the
// body of a file, or a clipboard payload). Objects are made by their stored meta-class
// name and identity through the global meta-model; references are queued with the
// resolver and answered as nil, to be linked once everything is read.
//
// A read that fails frees every element it made (and drops the references it queued), so
// nothing half-read stays findable by identity.
class PXMLObjectReader : public PXMLSlotReader {
public:
    // The resolver is not owned; without one, references are not kept.
    PXMLObjectReader(XmlElement node, PReferenceResolver* resolver);
    ~PXMLObjectReader() override;

    PElement* GetCurrentElement() const { return FCurrentElement; }
    XmlElement GetCurrentNode() const { return FCurrentNode; }
    // The first child of the current node whose "name" attribute is exactly `name`.
    XmlElement FindChild(std::string_view name) const;

    PElement* ReadObject(std::string_view name, PElement* defaultObject) override;
    PElement* ReadEndReference(
        const PMetaAssociationEnd& end, std::string_view name, PElement* defaultTarget) override;
    int GetSlotCount() override;

protected:
    PStoredSlot FindStoredSlot(std::string_view name) override;
    PElement* GetHolder() const override { return FCurrentElement; }

private:
    using ChildIndex = StringMap<XmlElement>;

    void IndexChildren();
    // Frees what the failed outermost read made and drops what it queued.
    void DiscardCreated();

    PReferenceResolver* FResolver;
    XmlElement FCurrentNode;
    PElement* FCurrentElement = nullptr;
    ChildIndex FChildIndex;
    int FSlotCount = 0;
    // Every element made, in order, until the outermost read is over.
    std::vector<PElement*> FCreated;
    int FQueuedBefore = 0;
    int FDepth = 0;
    PNestingLink FNestingLink;
    PNestingLinkFinder FNestingLinks;
    // What the last FindStoredSlot answered views.
    std::optional<std::string> FSlotType;
    std::optional<std::string> FSlotText;
};
