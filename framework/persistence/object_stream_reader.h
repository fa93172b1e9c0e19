#pragma once

#include "framework/persistence/reference_resolver.h"
#include "framework/persistence/xml_slot_reader.h"
#include "platform/xml/xml_stream_reader.h"

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

class PElement;

// Reads element trees in the object vocabulary from the body of a file read as a stream,
// without a tree of the file. An object is made (by its stored meta-class name and
// identity) when its start tag is read, so elements are made in file order, and loaded
// when its end tag is read, from the slots stored directly in it: its parts are loaded by
// then. What it reads, refuses and queues is what the tree reader (PXMLObjectReader) would:
// references reach the resolver in the same order, an object its owner does not ask for is
// freed again, and the failure of an object is raised only when its owner asks for it.
// A read that fails frees every element it made, and so does the reader when it is freed
// before the element was taken: nothing half-read stays findable by identity.
class PXMLObjectStreamReader : public XmlStreamHandler {
public:
    // The resolver is not owned; without one, references are not kept.
    explicit PXMLObjectStreamReader(PReferenceResolver* resolver);
    ~PXMLObjectStreamReader() override;
    PXMLObjectStreamReader(const PXMLObjectStreamReader&) = delete;
    PXMLObjectStreamReader& operator=(const PXMLObjectStreamReader&) = delete;

    // The elements inside the body, not the body itself.
    void StartElement(std::string_view localName, std::string_view prefix,
        std::span<const XmlStreamAttribute> attributes) override;
    void EndElement() override;
    void Characters(std::string_view text) override;

    // Once the body has ended: the object stored as `name` in it, as ReadObject would
    // answer it (nil when there is none), with its references queued; every other object
    // of the body is freed. Raises what reading it raised.
    PElement* TakeObject(std::string_view name);

private:
    class TSlots;

    struct TEntry {
        enum Kind { Attr, Ref, Obj, Other };
        Kind EntryKind = Other;
        std::string LocalName;
        std::string Name;
        bool HasName = false;
        std::string Type;
        bool HasType = false;
        std::string Pathname;
        std::string Text;
        bool HasText = false;
        bool HasElementChildren = false;
        // Obj: the element made for it (nil when its type is no meta class), what loading it
        // raised, the references it and its parts queued, and whether its owner took it.
        PElement* Object = nullptr;
        std::exception_ptr Failure;
        PReferenceQueue Items;
        bool Taken = false;
        // Obj: where the element and those made inside it stand in FCreated.
        size_t CreatedBegin = 0;
        size_t CreatedEnd = 0;
    };
    // What an open element of the body is to the reader.
    struct TOpen {
        enum Kind { Frame, Entry, Ignored };
        Kind OpenKind;
        // Frame: the first of its entries; Entry: the entry.
        size_t Index;
        // Frame: the entry of its object.
        size_t Owner;
    };

    size_t NewEntry(std::string_view localName, std::span<const XmlStreamAttribute> attributes);
    // Makes the entry's element; false (with the failure kept for its owner) when its type
    // is no meta class.
    bool MakeObject(TEntry& entry);
    // Loads the object of the frame that ends, frees what it did not ask for and closes it.
    void CloseFrame(const TOpen& frame);
    // The entry's object for its owner's load: raises its failure, marks it taken and hands
    // its references on to `items`.
    static PElement* Take(TEntry& entry, PReferenceQueue& items);
    // Frees the objects of the entries that nothing took, with whatever was made inside them.
    void FreeUntaken(size_t firstEntry, size_t endEntry);
    void Discard(size_t createdBegin, size_t createdEnd);

    PReferenceResolver* FResolver;
    // The entries of the open frames, each frame's after its owner's; reused.
    std::vector<TEntry> FEntries;
    size_t FEntryCount = 0;
    std::vector<TOpen> FOpen;
    // Every element made and not freed, in the order made.
    std::vector<PElement*> FCreated;
    std::string FGuid;
    PNestingLinkFinder FNestingLinks;
    // The slot table of the object being loaded (entry index past its first, plus one; zero
    // is free), and whose it is.
    std::vector<uint32_t> FSlotIndex;
    const TSlots* FSlotIndexOwner = nullptr;
};
