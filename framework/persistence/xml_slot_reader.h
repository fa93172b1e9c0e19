#pragma once

#include "framework/model/object_reader.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class PElement;
class PMetaAssociationEnd;
class PMetaClass;
class PReferenceResolver;
struct PReferenceResolveItem;

// What an object reader found stored under a slot name, however it reads the file: the
// XML element's local name ("ATTR", "REF", "OBJ"), its "type" attribute and its text (no
// text is not an empty one).
struct PStoredSlot {
    bool Found = false;
    std::string_view Kind;
    std::optional<std::string_view> Type;
    std::optional<std::string_view> Text;
};

// The object readers' common part: attribute slots read and checked alike, whether the
// file was read as a tree or as a stream. Subclasses find the stored slots and read objects
// and references.
class PXMLSlotReader : public PObjectReader {
public:
    int ReadInteger(std::string_view name, int defaultValue) override;
    bool ReadBoolean(std::string_view name, bool defaultValue) override;
    double ReadReal(std::string_view name, double defaultValue) override;
    std::string ReadString(std::string_view name, const std::string& defaultValue) override;
    std::string ReadUserDefined(
        std::string_view typeName, std::string_view name, const std::string& defaultValue) override;
    // Finds the end by the holder's meta class ("Items[2]" is an item of "Items"); a name
    // that names none raises as linking it would.
    PElement* ReadReference(std::string_view name, PElement* defaultTarget) final;

protected:
    // The first slot stored under the name; Found false when there is none.
    virtual PStoredSlot FindStoredSlot(std::string_view name) = 0;
    // The element whose slots are being read; nil when there is none.
    virtual PElement* GetHolder() const = 0;

private:
    // The ATTR slot of that name and type; Found false when there is none. A slot of another
    // kind raises "<ATTR> is required", of another type `typeError` (nil: the user-defined
    // type's message, made only then, as loads read user-defined slots by the hundred thousand).
    PStoredSlot FindAttribute(std::string_view name, std::string_view type, const char* typeError);
};

// The reference the holder's end stores (an item of it for a collection), from the stored
// texts; the path name shared through the resolver that will link it.
PReferenceResolveItem StoredReference(PReferenceResolver& resolver, PElement* holder,
    const PMetaAssociationEnd& end, std::string_view guid, std::string_view pathname);
// Frees what a failed read made: only the elements that no other of them owns, since each
// takes its parts. Never raises: the failure that led here is the one to report.
void DiscardReadElements(const std::vector<PElement*>& elements);

// The reference back to its owner that a part read from inside the owner need not queue:
// nesting it in the owner's composite end links it already.
struct PNestingLink {
    // Empty when there is none.
    std::string_view Slot;
    const std::string* OwnerGuid = nullptr;

    bool Covers(std::string_view slot, std::string_view guid) const
    {
        return OwnerGuid && slot == Slot && guid == *OwnerGuid;
    }
};
// For the part stored as `itemName` ("OwnedElements[3]") in the owner (nil for none). The
// parts of one end come one after another: the end found last is kept for the next.
class PNestingLinkFinder {
public:
    PNestingLink Find(const PElement* owner, std::string_view itemName);

private:
    const PMetaClass* FClass = nullptr;
    std::string FSlot;
    const PMetaAssociationEnd* FEnd = nullptr;
};
